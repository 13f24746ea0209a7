#pragma once

// The script writer: generates the whole script of a mission tree, section by section, in the
// single-player or the multiplayer layout (chosen by the mission type), with the line formats of
// script/LineFormats.h.
//
// Saving is split in two: making the script or the file's bytes (MissionScriptText,
// MissionFileBytes) and writing a file (WriteMissionFile). SaveMission runs both as one guarded
// operation:
//   - shows the loading display through the mission's progress sink (loading labels; the hint
//     panel when it is not shown yet) and lets pending events through once; the display is
//     restored when the call ends, however it ends;
//   - generates the script inside the guard "Save Function" (stage markers "01: Headers",
//     "02: Player n Headers", "03: Player n Human Specific Code", "04: Player n AI Specific
//     Code", "05: Player n Common Code", "06: File Writing"; last command = the keyword of the
//     last line handled);
//   - text only: hands the script back through `text`; otherwise encodes it with the mission
//     code page, scrambles it (every byte XOR MissionFileMask) when `encode` is set and writes
//     the bytes through QSaveFile under the full file name: a failed save leaves an existing
//     file as it was. When `text` is given, it gets the file's text as a load reads it back
//     (characters the code page cannot hold are "?" there). A folder that refuses the temporary
//     file of QSaveFile is not written, also where the file in it may be written: the message
//     names the folder, and the file stays as it was.
//   - a file that cannot be written is told in a plain message through the error sink, which
//     names the file and the reason (permission denied, the disk is full, the folder does not
//     exist, ...), not in the error report;
//   - a mission without its Generic part (nothing was read, or no "!SET_MAP") is not written:
//     a plain message says so; nor is one with a team of more AI attacks than their numbers
//     0 to 999 allow (TMissionNotWritable), which a plain message names.
//   Returns true on success. On a failure it returns false and leaves `text` unchanged.
//   Failures outside the ladder pass on to the caller (after the display is restored).
//
// Re-reading the Script page's text into the tree before a save is the shell's step: it calls
// its re-read first when the Script page is shown.
//
// Nodes the layouts read are found by the beginnings of their texts (the running language's
// translatable texts, FindNode). A node or object that the layout needs but the tree lacks stops
// the generation with TUlvError(AccessViolation) (the only optional node is a team's
// "Max Troops (HLU Only)" item, whose line is then left out); a list position outside its list
// stops it with TUlvError(InvalidInteger). Either way the writer's guard reports it and no file
// is written or changed.

#include "i18n/Strings.h"
#include "mission/FileKind.h"
#include "mission/MissionTree.h"
#include "script/LineFormats.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ulv {

class TMissionData;
class TGenericMissionObject;

// ---- Saving -----------------------------------------------------------------------------------

// The whole script of the mission's tree, made under the guard "Save Function" with the loading
// display shown. Nothing, with the failure reported (a mission without its Generic part told in
// a plain message), when it could not be made.
std::optional<QString> MissionScriptText(TMissionData& mission);

// The same script in UTF-8, as the editor holds it: what MissionScriptText gives, encoded as its
// lines are made instead of through a text of UTF-16 characters twice its size.
std::optional<QByteArray> MissionScriptUtf8(TMissionData& mission);

// The bytes of the mission's file of the kind (Encoded: scrambled; Plain, and Text taken as
// Plain): the script encoded with the mission code page as its lines are made. When text is
// given and the bytes were made, it gets the file's text as a load reads it back. Nothing, with
// the failure reported, when they could not be made.
std::optional<QByteArray> MissionFileBytes(TMissionData& mission, TMissionFileKind kind,
                                           QString* text = nullptr);

// The bytes of the mission's plain file, as MissionFileBytes makes them, compared with text as
// they are made: when they are plain ASCII and spell text, character for character (the file
// then reads back as text in every code page), spellsText is set and the bytes are not kept (the
// array given is empty). Otherwise the bytes, as MissionFileBytes gives them. Nothing, with the
// failure reported, when they could not be made.
std::optional<QByteArray> PlainFileBytesUnlessText(TMissionData& mission, QStringView text,
                                                   bool& spellsText);

// A file that could not be written: its name and why, in the user's words. It is told in a plain
// message, not in the error report: a full disk or a folder without write permission is no fault
// of the program.
class TFileWriteFailure : public std::runtime_error {
  public:
    TFileWriteFailure(QString file, QString reason)
        : std::runtime_error("file not written"), File(std::move(file)), Reason(std::move(reason)) {
    }
    QString File;
    QString Reason;
};

// A mission whose script the writer cannot make as the game reads it: a team holds more AI
// attacks than their numbers (0 to 999) allow. Thrown by TScriptWriter::Generate before it
// writes anything; told in a plain message (Message, in the running language), not in the error
// report: the mission is as the user made or opened it, and nothing of it is dropped.
class TMissionNotWritable : public std::runtime_error {
  public:
    explicit TMissionNotWritable(QString message)
        : std::runtime_error("mission not writable"), Message(std::move(message)) {}
    QString Message;
};

// Writes the bytes to fileName through a save file, so that a failure leaves an existing file as
// it was; a folder that refuses the save file's temporary file is not written (the file in it is
// never written in place, where a crash would leave it half old and half new). Throws
// TFileWriteFailure when the file could not be written, TUlvError(InputOutput) without a name.
void WriteMissionFile(const QString& fileName, const QByteArray& bytes);

// Makes the script and writes it to fileName encoded or plain, or for Text hands it to *text
// (no file); a file save given text hands it the file's text, as the mission code page gives it
// back. Returns false, with the failure reported, no file changed and text untouched, when
// making or writing failed.
bool SaveMission(TMissionData& mission, const QString& fileName, TMissionFileKind kind,
                 QString* text = nullptr);

// ---- Generation -------------------------------------------------------------------------------

class TScriptWriter {
  public:
    explicit TScriptWriter(TMissionData& mission);
    ~TScriptWriter();
    // Writes the script straight into bytes, encoded for a mission file or in UTF-8 (Text()
    // stays empty).
    TScriptWriter(TMissionData& mission, QByteArray& bytes,
                  TLineWriter::TEncoding encoding = TLineWriter::TEncoding::MissionFile);

    // Appends the whole script of the mission's tree to Text(). Throws on failure; Section()
    // and LastCommand() then tell where it stopped. A team whose attacks would need numbers
    // above 999 throws TMissionNotWritable (naming every such team) before anything is
    // written.
    void Generate();

    // Bytes of a mission file only, before Generate: the bytes are compared with text (which
    // must outlive Generate) and not kept when they spell it (see PlainFileBytesUnlessText).
    void CompareWith(QStringView text);
    // After Generate: whether the bytes spelled the text given to CompareWith (and so are empty).
    bool SpellsText() const { return spellsText_ || out_.SpellsText(); }

    const QString& Text() const { return text_; }
    // The stage marker and the last-command value, kept up to date while Generate() runs (the
    // guard reads them when a failure happens).
    QString& Section() { return section_; }
    QString& LastCommand() { return lastCommand_; }

    // The prefixes the writer looks nodes up by, below teams and Generic that may hold many
    // nodes. Registered in the tree's look-up index before a load adds its first node, they are
    // filed as the nodes come, and the first save after the load walks no tree to index them.
    static std::vector<QString> LookupPrefixes();

    // The texts of the section headings the writer writes on lines of their own ("// Goals"),
    // each once.
    static std::span<const TRs> HeadingTexts();

    // Bytes of a large mission are written on several threads: the items of each large category
    // in parts of their own, put in their places once all are written. From MinNodes nodes in the
    // tree, for categories of at least MinChildren children, in parts of at most PartChildren
    // children. (Tests make them small, to write small missions so.)
    struct TParallelWriting {
        int32_t MinNodes = 20000;
        int32_t MinChildren = 64;
        int32_t PartChildren = 2048;
    };
    static TParallelWriting& ParallelWriting();

  private:
    struct TChildPart;

    // The script written with the large categories' items in parts (see TParallelWriting). False,
    // with the bytes as they were, when anything failed: the caller then writes it again in one
    // go, which fails where it did and tells where.
    bool GenerateInParts();
    void Layout();
    // Defers the children of a large category to parts, in the place they take in the bytes.
    template <class Format>
    void DeferChildren(TTreeNode& category, int32_t count, const QString& indent, Format format);
    // Writes every part, on as many threads as make sense; false when one failed.
    bool WriteParts();
    static bool WritePart(TChildPart& part, TLineWriter::TEncoding encoding) noexcept;
    // Puts the parts' bytes in their places among the bytes written from start on.
    void PutPartsInPlace(qsizetype start);
    // Writes count children (all: a count past the last) from the cursor on, the first at
    // position firstPosition of its category.
    template <class Format>
    static void WriteRange(TLineWriter& out, TChildCursor from, int32_t count,
                           int32_t firstPosition, Format& format);

    // Throws TMissionNotWritable when a team whose attacks the layout writes holds more than
    // AIAttackNumberCount of them: each is numbered by its place among the team's attacks.
    void CheckAttackNumbers() const;

    void WriteSinglePlayer();
    void WriteSinglePlayerHuman();
    void WriteSinglePlayerAI(TTreeNode& team);
    void WriteSinglePlayerCommon(TTreeNode& team);

    void WritePermissionSections(TTreeNode& parent, const QString& indent);
    void WriteCategorySections(TTreeNode& parent, const QString& indent);

    void WriteMultiplayer();
    void WriteSupplyBlock(TTreeNode& parent, const QString& indent, bool clearAllIndented);
    void WriteWaresToAll();

    // Write the children of a category node, one Write... format per child (straight into the
    // script).
    template <class Format>
    void WriteChildren(TTreeNode& category, const QString& indent, Format&& format);

    TTreeNode* Find(const QString& prefix, const TTreeNode* parent = nullptr) const;
    TTreeNode& Require(const QString& prefix, const TTreeNode* parent = nullptr) const;
    TTreeNode& RequireTeam(int32_t team) const;
    TTreeNode& RequireGeneric() const;
    static const TGenericMissionObject& ObjectOf(const TTreeNode& node);

    void Emit(const TScriptLine& line, const QString& indent = QString());
    void Heading(const QString& title, const QString& indent = QString());
    void Break();

    TMissionData& mission_;
    TMissionTree& tree_;
    QString text_;
    QByteArray* bytes_ = nullptr;
    TLineWriter::TEncoding encoding_ = TLineWriter::TEncoding::MissionFile;
    // Set while the layout is walked for GenerateInParts: large categories become parts.
    bool deferring_ = false;
    // The text the bytes are compared with (CompareWith), and whether bytes written in parts
    // spelled it.
    bool compare_ = false;
    QStringView compared_;
    bool spellsText_ = false;
    std::vector<std::unique_ptr<TChildPart>> parts_;
    QString section_;
    QString lastCommand_;
    TLineWriter out_;
    // The answers of the look-ups by prefix, below every parent, made at the first look-up of
    // each prefix: the tree stays as it is while the writer reads it.
    mutable QHash<QString, std::optional<TFirstMatches>> firstMatches_;
};

} // namespace ulv
