#pragma once

// Writes GNU gettext .mo catalogs for tests, in either byte order.
//
// Entries are raw bytes in the catalog's own charset: a plural entry joins its
// forms with '\0' (msgid "one\0many", msgstr "form0\0form1"). The writer sorts
// the entries by msgid as msgfmt does and writes no hash table (its size is 0,
// which the format allows).

#include <QByteArray>
#include <QList>
#include <QString>

namespace ulv::test {

struct TMoEntry {
    QByteArray Id;
    QByteArray Str;
};

enum class TMoByteOrder { Little, Big };

// The header entry (empty msgid) naming the charset, as msgfmt writes it.
TMoEntry MoHeader(const QByteArray& charset);

QByteArray BuildMo(QList<TMoEntry> entries, TMoByteOrder order = TMoByteOrder::Little);

// Writes bytes to a file, creating its folder; false on failure.
bool WriteBytes(const QString& path, const QByteArray& bytes);

} // namespace ulv::test
