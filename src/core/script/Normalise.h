#pragma once

// Normalising a mission script before its commands are parsed, in one linear pass.
//
// Outside comments and quoted names:
// - tabs and double quotes become blanks; every line end character (CR, LF) stands between
//   blanks; every "!" gets a blank before it, so every keyword and parameter stands between
//   blanks;
// - a "//" glued to the token before it gets a blank before it, so it ends that token;
// - text read from a file also has its runs of blanks shortened (a run of n blanks becomes
//   ceil(n / 32) blanks) and then gets a second spacing pass, two more blanks around each line
//   end and one more before each "!"; script text from the editor gets one spacing pass only.
// A "//" comment runs to the end of its line and is kept exactly as written: no "!" inside it
// starts a command and nothing in it is replaced or spaced. A double-quoted name that closes on
// its own line is kept as written too: its "!" start no command and its "//" no comment; the
// quotes and blanks around it are spaced as elsewhere, and the name itself is recorded so that
// "!SET_MAP" reads it whole, blanks included.
// The end of the text ends a line: a text whose last character is not a line end is read as if a
// CR LF followed it.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace ulv {

struct TNormalisedScript {
    QString Text;
    // 1-based positions in Text of every "!" outside comments and quoted names, in order.
    std::vector<int32_t> Commands;
    // The quoted names: the 0-based index in Text where the name's first non-blank character
    // stands, and the name exactly as written between its quotes. In order of Index.
    struct TQuotedName {
        qsizetype Index;
        QString Name;
    };
    std::vector<TQuotedName> QuotedNames;
    // The line ends of the source, and the CR LF that ends a source whose last character is no
    // line end: every LF, and every CR that no LF follows at once (the same in Text, which keeps
    // them in order). The source and Text have at most one line more than this, so an index of
    // their lines is sized from it once.
    qsizetype LineEnds = 0;

    // The name whose first non-blank character stands at index, or null.
    const QString* QuotedNameAt(qsizetype index) const;
};

// fromFile: the text was read from a mission file (blank runs shortened, two spacing passes);
// otherwise it is script text from the editor (one spacing pass).
TNormalisedScript NormaliseScript(QStringView source, bool fromFile);

} // namespace ulv
