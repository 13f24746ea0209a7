#pragma once

// The command lines of the script writer: one function per line format, turning a mission
// object (or a few plain values) into the text of its script line(s). Both layouts (single-player
// and multiplayer) use these formats unchanged; a layout decides which items it visits, adds the
// indentation in front of a line and the line break behind it.
//
// Values come from the object's fields. List positions are turned into the game's codes through
// the code tables and into names through the name lists of DialogText (running language), always
// bounds-checked: a position outside its list throws TUlvError(InvalidInteger), so the writer's
// guard reports the save instead of writing a line with garbage. The same holds for a ColorIndex
// outside 0..60.
//
// A function returns the line together with the writer's last-command value that goes with it
// (TScriptLine::Keyword). Some lines are written only under a condition; their function still
// returns the keyword when the last-command value changes "whether or not written", with an
// empty Text.
//
// The formats of the items (the children of categories, written in loops) also exist as Write...
// functions that put their lines through a TLineWriter straight into the script text, without a
// text per line. Each checks its list positions before it writes anything, so a failing item
// leaves no part of a line behind. The TScriptLine functions of the same formats collect what the
// Write... functions write.

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ulv {

class TGenericMissionObject;

struct TScriptLine {
    // The line without indentation and line end. Empty: no line is written.
    QString Text;
    // The writer's last-command value after this line. Empty: the value stays as it was.
    QString Keyword;
    // False for a line that always starts at the first column, whatever block it stands in
    // (the house damage line).
    bool Indented = true;
    // One more line break after the line's own, leaving a blank line (end of an AI attack block).
    bool BlankAfter = false;

    bool Written() const { return !Text.isEmpty(); }
};
using TScriptLines = std::vector<TScriptLine>;

// Where the Write... formats put their lines: into the writer's script text (each
// written line after the indentation unless it starts at the first column, with CR LF after it,
// and the writer's last-command value kept up to date), or into TScriptLines.
//
// Text is written in place: the string is opened over its whole capacity and the characters go
// straight into it, growing it when a piece does not fit; Flush cuts it to what was written (and
// so does the destructor, should writing stop early). Bytes of a file go through a buffer of
// characters that is encoded when it is full.
//
// The keywords of the item lines are literals: a line keeps a view of its keyword, and the
// last-command text is made of it only when somebody reads it (SettleLastCommand), not once per
// line.
class TLineWriter {
  public:
    TLineWriter(QString& text, QString& lastCommand)
        : text_(&text), lastCommand_(&lastCommand), out_(buffer_), length_(text.size()) {}
    // How lines written as bytes are encoded: for a mission file (MissionCodePage), or in UTF-8
    // (the script for the editor, which holds its text in UTF-8).
    enum class TEncoding { MissionFile, Utf8 };
    // Lines encoded into bytes as they are written.
    TLineWriter(QByteArray& bytes, QString& lastCommand,
                TEncoding encoding = TEncoding::MissionFile)
        : bytes_(&bytes), text_(&collected_), lastCommand_(&lastCommand),
          utf8_(encoding == TEncoding::Utf8), out_(buffer_), room_(Capacity) {}
    explicit TLineWriter(TScriptLines& lines) : lines_(&lines), text_(&collected_), out_(buffer_) {}
    TLineWriter(const TLineWriter&) = delete;
    TLineWriter& operator=(const TLineWriter&) = delete;
    ~TLineWriter() { Close(); }

    // The indentation of the lines that follow (it must outlive their writing).
    void SetIndent(const QString& indent) { indent_ = indent.isEmpty() ? nullptr : &indent; }

    // Begins a written line whose last-command value is keyword (empty: the value stays). A line
    // that is not indented starts at the first column in any block. The keyword's characters
    // must outlive the writer (a literal).
    TLineWriter& Line(QStringView keyword, bool indented = true) {
        keyword_ = keyword;
        indented_ = indented;
        if (lines_) [[unlikely]]
            length_ = 0; // the line is gathered from the start of its text
        else if (indented && indent_)
            *this << *indent_;
        return *this;
    }
    // Begins a line that starts with its keyword, and writes the keyword.
    TLineWriter& Command(QStringView keyword, bool indented = true) {
        Line(keyword, indented);
        return *this << keyword;
    }
    TLineWriter& operator<<(QLatin1StringView text) {
        PutUnits(text.data(), text.size());
        return *this;
    }
    TLineWriter& operator<<(QStringView text) {
        PutUnits(text.utf16(), text.size());
        return *this;
    }
    // A literal: its length is known where it is written, and so is the copy.
    template <std::size_t N> TLineWriter& operator<<(const char16_t (&text)[N]) {
        PutUnits(text, qsizetype(N - 1));
        return *this;
    }
    TLineWriter& operator<<(const QString& text) {
        // Through constData: QString::utf16 copies a literal's text to give it a terminating null.
        PutUnits(reinterpret_cast<const char16_t*>(text.constData()), text.size());
        return *this;
    }
    TLineWriter& operator<<(char16_t c) {
        if (length_ >= room_) [[unlikely]]
            Put(true);
        out_[length_++] = c;
        return *this;
    }
    TLineWriter& operator<<(int32_t number) {
        if (room_ - length_ < MaxNumberLength) [[unlikely]]
            Put(true);
        char16_t* out = out_ + length_;
        uint32_t rest = uint32_t(number);
        if (number < 0) {
            *out++ = u'-';
            rest = 0u - rest;
        }
        // Most numbers of a script are coordinates and codes below 1000: their digits are
        // written straight; longer ones backwards into a scratch array first.
        if (rest < 10) {
            *out++ = char16_t(u'0' + rest);
        } else if (rest < 100) {
            out[0] = char16_t(u'0' + rest / 10);
            out[1] = char16_t(u'0' + rest % 10);
            out += 2;
        } else if (rest < 1000) {
            out[0] = char16_t(u'0' + rest / 100);
            out[1] = char16_t(u'0' + rest / 10 % 10);
            out[2] = char16_t(u'0' + rest % 10);
            out += 3;
        } else {
            char16_t digits[10];
            int32_t count = 0;
            do {
                digits[count++] = char16_t(u'0' + rest % 10);
                rest /= 10;
            } while (rest != 0);
            while (count > 0)
                *out++ = digits[--count];
        }
        length_ = out - out_;
        return *this;
    }
    // Ends the line begun last; with blankAfter a blank line follows it.
    void End(bool blankAfter = false) {
        if (lines_) [[unlikely]] {
            EndCollected(blankAfter);
            return;
        }
        if (blankAfter)
            *this << u"\r\n\r\n";
        else
            *this << u"\r\n";
        if (!keyword_.isEmpty())
            lastKeyword_ = keyword_;
        if (comparing_)
            AskForExpected();
    }
    // A line that is not written: only the last-command value changes (empty: nothing).
    void Skip(QStringView keyword);
    // Sets the last-command value to a text of its own.
    void SetLastCommand(const QString& keyword);
    // Makes the last-command value the keyword of the last line written, when that came later
    // than the last SetLastCommand. Whoever reads the value calls it first.
    void SettleLastCommand();
    // Puts what is gathered into the text (or bytes), and settles the last-command value. Writing
    // ends with it: until then the text may lack the last lines (and hold characters not yet
    // written after them).
    void Flush();
    // Bytes only: puts what is gathered into the bytes, so that their size is where the next
    // characters go (a pair's first half kept back, as whenever the buffer is put out).
    void PutGathered() { Put(true); }
    // Bytes only: forgets what is gathered and the last line's keyword, to write again after the
    // bytes were cut back.
    void Restart() {
        length_ = 0;
        keyword_ = {};
        lastKeyword_ = {};
    }

    // Bytes of a mission file only, before anything is written: the bytes are compared with text
    // (which must outlive the writing) as they are made, and not kept while they are plain ASCII
    // and spell the text's beginning. At the first buffer that does not, the bytes get that
    // beginning (the very bytes written so far) and writing goes on as usual.
    void CompareWith(QStringView text) {
        comparing_ = true;
        expected_ = text.utf16();
        expectedSize_ = text.size();
        expectedAt_ = 0;
        AskForFirstExpected();
    }
    // Ends the comparison: the bytes get what was found to spell the text.
    void StopComparing();
    // After Flush: whether every byte written was plain ASCII and they spelled the text given to
    // CompareWith, whole (the bytes then hold nothing of them).
    bool SpellsText() const { return comparing_ && expectedAt_ == expectedSize_; }

  private:
    // The bytes of a file are gathered here and encoded a buffer at a time. Text grows by at least
    // as much at a time.
    static constexpr qsizetype Capacity = 2048;
    static constexpr qsizetype MaxNumberLength = 11; // "-2147483648"
    // Makes room for what comes next: puts the buffer out (bytes keep a pair's first half back
    // while more comes), or opens the text over more room. Without more to come, the text is cut
    // to what was written.
    void Put(bool more);
    // Cuts the text to what was written (nothing to do for bytes).
    void Close();
    // Whether the bytes of piece, the next ones, spell the text where the comparison stands (it
    // then goes past them); when they do not, the comparison ends (StopComparing).
    bool Compared(QStringView piece);
    // The text compared with lies in memory that the walk over the tree does not keep near. Its
    // characters are asked for a little at a time, ExpectedLead characters ahead of the line
    // written, so that they are at hand when the buffer is compared: two cache lines at every
    // line's end (a line being some 45 characters), the first ones when the comparison begins.
    static constexpr qsizetype ExpectedLead = 1024;
    static constexpr qsizetype CacheLineUnits = 64 / qsizetype(sizeof(char16_t));
    void AskForFirstExpected() const;
    // Always in line: a call of its own would be taken for one without effect, and left out.
    [[gnu::always_inline]] void AskForExpected() const {
        const qsizetype at = std::min(expectedAt_ + length_ + ExpectedLead, expectedSize_);
        __builtin_prefetch(expected_ + at);
        __builtin_prefetch(expected_ + std::min(at + CacheLineUnits, expectedSize_));
    }
    void EndCollected(bool blankAfter);
    // Appends characters (Latin-1 bytes or UTF-16 units) through the buffer. Most pieces are a
    // few characters and fit: they are copied in line, without a call.
    template <class Unit> void PutUnits(const Unit* units, qsizetype count) {
        if (count > room_ - length_) [[unlikely]] {
            PutUnitsInParts(units, count);
            return;
        }
        char16_t* out = out_ + length_;
        if constexpr (sizeof(Unit) == sizeof(char16_t)) {
            CopyUnits(out, units, count);
        } else {
            for (qsizetype i = 0; i < count; ++i)
                out[i] = char16_t(static_cast<unsigned char>(units[i]));
        }
        length_ += count;
    }
    // Out of line: a piece that does not fit is rare, and its loop needs no copy of each
    // caller's own.
    template <class Unit>
    [[gnu::noinline]] void PutUnitsInParts(const Unit* units, qsizetype count);
    // Copies count units. Most pieces of a line (a comment, a name, an indentation) are a few
    // units long: they are copied in line, as two copies of a fixed size that overlap, instead
    // of through a call.
    static void CopyUnits(char16_t* out, const char16_t* in, qsizetype count) {
        const auto copy = [&](qsizetype at, std::size_t units) {
            std::memcpy(out + at, in + at, units * sizeof(char16_t));
        };
        if (count > 16) {
            copy(0, std::size_t(count));
        } else if (count >= 8) {
            copy(0, 8);
            copy(count - 8, 8);
        } else if (count >= 4) {
            copy(0, 4);
            copy(count - 4, 4);
        } else if (count >= 2) {
            copy(0, 2);
            copy(count - 2, 2);
        } else if (count == 1) {
            out[0] = in[0];
        }
    }

    TScriptLines* lines_ = nullptr;
    QByteArray* bytes_ = nullptr;
    QString* text_;
    QString* lastCommand_ = nullptr;
    const QString* indent_ = nullptr;
    QString collected_;
    QStringView keyword_;
    // The keyword of the last line written, while the last-command text lags behind it.
    QStringView lastKeyword_;
    bool indented_ = true;
    bool utf8_ = false;
    // The text the bytes are compared with, and how much of it they spelled so far.
    bool comparing_ = false;
    const char16_t* expected_ = nullptr;
    qsizetype expectedSize_ = 0;
    qsizetype expectedAt_ = 0;
    // Where characters go: the buffer (bytes), or the text's own characters, opened up to room_
    // (text and TScriptLines; the buffer with no room while the text is not open). length_
    // counts the characters written there.
    char16_t* out_;
    qsizetype length_ = 0;
    qsizetype room_ = 0;
    char16_t buffer_[Capacity];
};

// A line of fixed text that is its own last-command value ("!ENDIF", "!IF MANY_WARES", ...).
TScriptLine FixedLine(const QString& text);

// ---- The item formats, written straight into the script ----------------------------------------

void WriteClearUpLine(TLineWriter& out, const TGenericMissionObject& item);
void WriteGoalLine(TLineWriter& out, const TGenericMissionObject& item);
void WriteLostGoalLine(TLineWriter& out, const TGenericMissionObject& item);
void WriteMessageLine(TLineWriter& out, const TGenericMissionObject& item);
void WriteAnimalLine(TLineWriter& out, const TGenericMissionObject& item);
void WriteWareToAllLine(TLineWriter& out, const TGenericMissionObject& item);
void WriteAIDefenceLine(TLineWriter& out, const TGenericMissionObject& item);
void WriteAIAttackLines(TLineWriter& out, const TGenericMissionObject& item, int32_t position);
void WriteAllianceLine(TLineWriter& out, const TGenericMissionObject& item);
void WriteBlockHouseLine(TLineWriter& out, const TGenericMissionObject& item);
void WriteAllowHouseLine(TLineWriter& out, const TGenericMissionObject& item);
void WriteBuildingLines(TLineWriter& out, const TGenericMissionObject& item);
void WriteRoadLine(TLineWriter& out, const TGenericMissionObject& item);
void WritePloughfieldLine(TLineWriter& out, const TGenericMissionObject& item);
void WriteWineFieldLine(TLineWriter& out, const TGenericMissionObject& item);
void WriteUnitLine(TLineWriter& out, const TGenericMissionObject& item);
void WriteUnitByStoreHouseLine(TLineWriter& out, const TGenericMissionObject& item);
void WriteWareLine(TLineWriter& out, const TGenericMissionObject& item);
void WriteWareToSecondLine(TLineWriter& out, const TGenericMissionObject& item);
void WriteWeaponLine(TLineWriter& out, const TGenericMissionObject& item);
void WriteTroopLines(TLineWriter& out, const TGenericMissionObject& item);

// ---- Mission header and team header -----------------------------------------------------------

// !SET_MAP "<MapFile>"
TScriptLine SetMapLine(const TGenericMissionObject& mapFileItem);
// !SET_TACTIC, written when the mission type is the all-fighting one of its layout (1 in a
// single-player mission, 3 in a multiplayer one); the last-command value changes either way.
TScriptLine SetTacticLine(const TGenericMissionObject& missionTypeItem, bool multiplayer);
// !SET_MAX_PLAYER <teamCount>
TScriptLine MaxPlayerLine(int32_t teamCount);
// !SET_CURR_PLAYER <team> //<Comment>; team counts from 0 (the layout's loop index).
TScriptLine CurrPlayerLine(int32_t team, const TGenericMissionObject& teamObject);
// !SET_HUMAN_PLAYER <team>
TScriptLine HumanPlayerLine(int32_t team);
// !ENABLE_PLAYER <team>
TScriptLine EnablePlayerLine(int32_t team);
// !SET_AI_PLAYER
TScriptLine AIPlayerLine();

// ---- Items of the Generic node ----------------------------------------------------------------

TScriptLine CenterScreenLine(const TGenericMissionObject& item);
TScriptLine ClearUpLine(const TGenericMissionObject& item);
// !CLEAR_UP 255 when the "Clear Entire Map" setting's Flag is set; nothing otherwise.
TScriptLine ClearAllLine(const TGenericMissionObject& setting);
TScriptLine GoalLine(const TGenericMissionObject& item);
TScriptLine LostGoalLine(const TGenericMissionObject& item);
TScriptLine MessageLine(const TGenericMissionObject& item);
TScriptLine AnimalLine(const TGenericMissionObject& item);
TScriptLine WareToAllLine(const TGenericMissionObject& item);

// ---- AI settings ------------------------------------------------------------------------------

TScriptLine AIStartPositionLine(const TGenericMissionObject& item);
// The AI value lines "!SET_AI_CHARACTER <word> <Amount>" of the kinds 24 (RECRUTS),
// 25 (RECRUT_COUNT), 26 (WORKER_FACTOR), 27 (CONSTRUCTORS) and 28 (MAX_SOLDIER); written unless
// Amount is -1 (Default) or item is null (a missing item); the keyword is returned either way.
TScriptLine AIValueLine(int32_t kind, const TGenericMissionObject* item);
// !SET_AI_CHARACTER TROUP_PARAM <group> <Amount> <Rows> // <AI group name>; group 0..3 is the
// formation's AI group (Melee, Anti-horse, Ranged, Mounted). Not written at Default.
TScriptLine DefenceFormationLine(int32_t group, const TGenericMissionObject& item);
TScriptLine AIDefenceLine(const TGenericMissionObject& item);
// Written always, Default (-1) included.
TScriptLine TownDefenceLine(const TGenericMissionObject& item);
// "!SET_AI_NO_BUILD " (trailing blank) when Flag is set; the last-command value stays.
TScriptLine AINoBuildLine(const TGenericMissionObject& item);
// The block of one AI attack; position is the attack's index among its category's children.
TScriptLines AIAttackLines(const TGenericMissionObject& item, int32_t position);

// ---- Team items -------------------------------------------------------------------------------

TScriptLine TeamColorLine(const TGenericMissionObject& item);
TScriptLine MiniMapColorLine(const TGenericMissionObject& item);
// Written only for an allied entry; the keyword is returned for every entry.
TScriptLine AllianceLine(const TGenericMissionObject& item);
TScriptLine BlockHouseLine(const TGenericMissionObject& item);
TScriptLine AllowHouseLine(const TGenericMissionObject& item);
// !RELEASE_ALL_HOUSES when the "Allow All Buildings" setting's Flag is set; nothing otherwise.
TScriptLine AllowAllBuildingsLine(const TGenericMissionObject& setting);
// !SET_HOUSE, then the damage line (never indented; written when Damage is not 0).
TScriptLines BuildingLines(const TGenericMissionObject& item);
TScriptLine RoadLine(const TGenericMissionObject& item);
TScriptLine PloughfieldLine(const TGenericMissionObject& item);
TScriptLine WineFieldLine(const TGenericMissionObject& item);
TScriptLine UnitLine(const TGenericMissionObject& item);
TScriptLine UnitByStoreHouseLine(const TGenericMissionObject& item);
TScriptLine WareLine(const TGenericMissionObject& item);
TScriptLine WareToSecondLine(const TGenericMissionObject& item);
TScriptLine WeaponLine(const TGenericMissionObject& item);
// !SET_GROUP, then !SEND_GROUP when Moving, otherwise !ATTACK_POSITION when Attacking, then
// !SET_GROUP_FOOD when FullCondition.
TScriptLines TroopLines(const TGenericMissionObject& item);

} // namespace ulv
