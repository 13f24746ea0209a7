#pragma once

// How the editing commands read one script line: the indentation prefix before the first "!",
// the command text from there on, its first two words and the parameter tokens after them.

#include "base/AsciiText.h"
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace ulv {

struct TLineWords {
    // Everything before the first "!" (blanks, tabs or any other text). A line whose only "!"
    // is its last character, or that has none, has no prefix: the whole line is the command
    // text.
    QString Prefix;
    // The line from its first "!" on, every tab turned into a blank.
    QString CommandText;
    // The command text up to its first blank (all of it when it has none), the word after that
    // blank up to the next one, and the texts after the first and after the second word's blank.
    QString FirstWord;
    QString SecondWord;
    QString AfterFirst;
    QString AfterSecond;

    // The first word is a command word ("!" and what follows it).
    bool IsCommand() const { return FirstWord.startsWith(u'!'); }
    // A "//" comment holds the first "!": the loader starts no command there.
    bool InComment() const { return Prefix.contains(QLatin1String("//")); }
};

TLineWords ReadLineWords(const QString& line);

// The parameter tokens of a text: the runs between blanks and tabs, each with control
// characters at its ends removed. No length limit.
QStringList GetParams(const QString& text);

// The position in text right behind its count-th parameter token, as GetParams splits it: 0 for
// a count of 0, the text's end when it has fewer tokens.
qsizetype EndOfTokens(QStringView text, int32_t count);

} // namespace ulv
