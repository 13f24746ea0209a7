/*
 * Cuts one script line into the pieces the editing commands work on. ReadLineWords separates the
 * prefix from the command text and takes two words off its front. GetParams and EndOfTokens walk
 * the runs between blanks and tabs with the same rules, so a number of tokens from one can be
 * turned into a text position by the other.
 */
#include "editing/LineWords.h"

#include "mission/TextHelpers.h"

#include <limits>

namespace ulv {

namespace {

// The text up to the first blank (all of it when it has none) and the text after that blank.
void SplitWord(const QString& text, QString& word, QString& rest) {
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0) {
        word = text;
        rest.clear();
        return;
    }
    word = text.left(blank);
    rest = text.mid(blank + 1);
}

bool IsSeparator(QChar c) {
    return c == u' ' || c == u'\t';
}

// Without the control characters (code 32 and below) at either end.
QString TrimControls(QStringView text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start].unicode() <= u' ')
        ++start;
    while (end > start && text[end - 1].unicode() <= u' ')
        --end;
    return text.mid(start, end - start).toString();
}

} // namespace

TLineWords ReadLineWords(const QString& line) {
    TLineWords words;
    words.Prefix = TextBefore(line, QStringLiteral("!"));
    words.CommandText = line.mid(words.Prefix.size());
    // SplitWord looks for blanks alone, so the tabs must go first; otherwise a keyword and a value
    // with a tab between them would stay one word.
    words.CommandText.replace(u'\t', u' ');
    SplitWord(words.CommandText, words.FirstWord, words.AfterFirst);
    // Two blanks in a row make SecondWord empty here, unlike in GetParams, which skips a whole run
    // of separators.
    SplitWord(words.AfterFirst, words.SecondWord, words.AfterSecond);
    return words;
}

QStringList GetParams(const QString& text) {
    QStringList tokens;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size) {
        while (i < size && IsSeparator(text[i]))
            ++i;
        const qsizetype start = i;
        while (i < size && !IsSeparator(text[i]))
            ++i;
        // Separators at the end of the text leave start at size, and no empty token may come of
        // them.
        if (i > start)
            tokens << TrimControls(QStringView(text).mid(start, i - start));
    }
    return tokens;
}

// For "13 3 4" and a count of 2 the result is 4, right behind the "3".
qsizetype EndOfTokens(QStringView text, int32_t count) {
    qsizetype i = 0;
    const qsizetype size = text.size();
    for (int32_t n = 0; n < count && i < size; ++n) {
        while (i < size && IsSeparator(text[i]))
            ++i;
        while (i < size && !IsSeparator(text[i]))
            ++i;
    }
    return count <= 0 ? 0 : i;
}

} // namespace ulv
