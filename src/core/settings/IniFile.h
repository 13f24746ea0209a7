#pragma once

// A small INI file: sections of "key=value" lines, kept in the order they were read or written.
//
// Reading a text:
//   - lines end in LF or CR LF; a UTF-8 byte order mark at the start is skipped;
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
// a blank line between sections, LF line ends; files are UTF-8 and written whole through
// QSaveFile, so a failed write leaves the old file as it was.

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
    // Parses UTF-8 bytes (a leading byte order mark is skipped).
    static TIniFile FromUtf8(const QByteArray& bytes);
    // Reads a file; nothing when it cannot be opened or read (error gets the reason).
    static std::optional<TIniFile> ReadFile(const QString& path, QString* error = nullptr);

    // The whole file as text.
    QString ToText() const;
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
};

} // namespace ulv
