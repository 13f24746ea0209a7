#pragma once

// Reader of GNU gettext .mo catalogs.
//
// A catalog maps an English text (msgid) to its translation (msgstr). The reader
// accepts both byte orders and revisions 0.x and 1.x of the format. Every table
// offset, string offset and length is checked against the file size, and every
// string must be followed by its terminating NUL inside the file, and no two
// strings may share a byte (msgfmt writes each string on its own; strings that
// overlap would make the reader decode the same bytes again for every entry that
// names them). Any violation rejects the whole catalog, so a damaged file never
// translates half the texts and the work stays in proportion to the file's size.
//
// The text encoding comes from the "charset=" of the header entry (the entry
// with the empty msgid): UTF-8 (also ASCII), ISO-8859-1, and the Windows code
// pages 1250, 1251 and 1252. A header without a charset means UTF-8; a charset
// the reader does not know rejects the catalog.
//
// Plural entries are looked up by their singular msgid and give their first
// form. Entries with a message context are ignored (the program looks texts up
// without context), and so are entries with an empty translation.

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <optional>

namespace ulv {

class TCatalog {
  public:
    // Larger files are not read at all.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

    // Nothing when the data is not a well-formed catalog.
    static std::optional<TCatalog> FromBytes(QByteArrayView data);

    // Nothing when the file is missing, unreadable, too large or not well formed.
    static std::optional<TCatalog> FromFile(const QString& path);

    // The translation of an English text, or nothing when the catalog lacks it.
    std::optional<QString> Lookup(const QString& msgid) const;

    qsizetype Size() const { return Translations.size(); }

  private:
    QHash<QString, QString> Translations;
};

} // namespace ulv
