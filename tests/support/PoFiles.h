#pragma once

// The translation template po/ulvedit.pot, made from the registry of translatable texts, and a
// reader of .po files for the tests that keep the catalogs complete.
//
// The template holds one entry per distinct English text, in the order of the text's first
// registration; its extracted comments ("#. ") name every "unit.name" that uses the text.
//
//   const QByteArray pot = PotText();             // what tools/writepot writes
//   const auto po = ReadPoFile("po/ulvedit.de.po");

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ulv::test {

// The .pot file's bytes (UTF-8, LF line ends).
QByteArray PotText();

// A text in the double quotes of a .po file: backslash, double quote, tab, CR and LF escaped.
QByteArray PoQuoted(const QString& text);

struct TPoEntry {
    QString Id;
    QString Str;
    QStringList Flags;       // "#, fuzzy" gives "fuzzy"
    QStringList Extracted;   // the "#. " comment lines
    bool HasContext = false; // a msgctxt was given
    bool HasPlural = false;  // a msgid_plural was given
};

// The entries of a .po or .pot text, the header (empty msgid) included. Nothing when the text is
// not in the simple form these catalogs use (msgctxt, msgid, msgid_plural, msgstr and
// msgstr[n] with quoted continuation lines, comments, blank lines between entries).
std::optional<QList<TPoEntry>> ParsePo(const QByteArray& text);

} // namespace ulv::test
