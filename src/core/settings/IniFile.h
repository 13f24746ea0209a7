#pragma once

// A small INI file: sections of "key=value" lines, kept in the order they were read or written.
//
// Reading a text:
//   - lines end in LF, CR LF or any number of CRs before the LF; a UTF-8 byte order mark at
//     the start is skipped;
//   - bytes that are valid UTF-8 are read as UTF-8; any other bytes (a file written by a program
//     of the Windows code page era) as Windows-1252, the code page of the Latin languages;
//   - blank lines and lines starting with ";" or "#" are ignored;
//   - "[Name]" starts a section; "key=value" adds a key to the current section (a key before
//     any section belongs to the section ""); other lines are ignored;
//   - section and key names are trimmed and compared ignoring the case of ASCII letters;
//   - a section named twice continues the first one; of a key named twice the first wins.
// Values are kept as written. Reading one gives it without the blanks around it and without
// one pair of double quotes enclosing it, so a value of one blank reads as the empty text. An
// existing key with an empty value reads as the empty text; only a missing key reads as the
// default.
//
// Writing: values are written as they are; a value holding a line break cannot be stored on
// one line and is written empty. The text is "[Section]" lines followed by "key=value" lines,
// a blank line between sections, LF line ends. A file is written in the encoding it was read in
// (UTF-8 for a new one; UTF-8 too when a Windows-1252 file now holds a character that code page
// lacks, so nothing is turned into "?"), whole, through QSaveFile: every byte is written and
// flushed before the new file takes the old one's place, so a failed write (a full disk) leaves
// the old file as it was.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ulv {

class TIniFile {
  public:
    TIniFile() = default;

    // Parses the text of an INI file.
    static TIniFile FromText(const QString& text);
    // The encodings a file is read and written in.
    enum class TEncoding { Utf8, Windows1252 };

    // Parses the bytes of a file: UTF-8 when they are valid UTF-8 (a leading byte order mark is
    // skipped), else Windows-1252. Encoding() then tells which.
    static TIniFile FromBytes(const QByteArray& bytes);
    // Reads a file; nothing when it cannot be opened or read (error gets the reason).
    static std::optional<TIniFile> ReadFile(const QString& path, QString* error = nullptr);

    // The whole file as text, and as the bytes WriteFile writes.
    QString ToText() const;
    QByteArray ToBytes() const;

    // The encoding the file was read in, which WriteFile writes it in again.
    TEncoding Encoding() const { return encoding_; }
    void SetEncoding(TEncoding encoding) { encoding_ = encoding; }
    // Writes the file whole through QSaveFile. False on failure (error gets the reason); the
    // old file is then untouched.
    bool WriteFile(const QString& path, QString* error = nullptr) const;

    // ---- Reading -------------------------------------------------------------------------
    bool HasSection(const QString& section) const;
    bool HasKey(const QString& section, const QString& key) const;
    // The value as read (blanks around it and one pair of enclosing quotes dropped), or
    // nothing when the key is missing.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    // The value, or def when the key is missing. An empty value is the empty text.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // A decimal integer (32 bits, optional sign); def when the key is missing, its value empty,
    // not a number or out of range.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // True when the value begins with "1", false for any other non-empty value; def when the
    // key is missing or its value empty.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    // Names in file order, as first written.
    QStringList Sections() const;
    QStringList Keys(const QString& section) const;

    // ---- Writing -------------------------------------------------------------------------
    // Sets the key (added at the end of its section, the section at the end of the file when
    // new). A value holding a CR or LF is stored empty.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    // "1" or "0".
    void WriteBool(const QString& section, const QString& key, bool value);

  private:
    struct TEntry {
        QString Key;
        QString Raw;
    };
    struct TSection {
        QString Name;
        std::vector<TEntry> Entries;
    };

    const TSection* FindSection(const QString& name) const;
    TSection& SectionForWriting(const QString& name);
    const TEntry* FindEntry(const QString& section, const QString& key) const;

    std::vector<TSection> sections_;
    TEncoding encoding_ = TEncoding::Utf8;
};

} // namespace ulv
