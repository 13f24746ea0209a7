/*
 * Cuts tokens out of script text and turns keywords into command indexes. The index look-up exists
 * twice and both must give the same answers: CommandIndex scans the command table on each call,
 * while TKeywordTable hashes the same words once, in its constructor. Index 0 stands for no match
 * in both.
 */
#include "mission/TextHelpers.h"

#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <algorithm>
#include <iterator>

namespace ulv {

namespace {
constexpr QChar Blank = QLatin1Char(' ');
} // namespace

QString CharAt(const QString& text, int32_t position) {
    if (position <= 0 || text.isEmpty())
        return QString();
    // A position past the end falls back to the last character: for "ABC" and 5, p becomes 3 and
    // the result is "C".
    const qsizetype p = std::min<qsizetype>(position, text.size());
    return QString(text[p - 1]);
}

QString TextBefore(const QString& text, const QString& delimiter) {
    // In "a:b" the colon is at 1, the last place allowed (3 - 2), and "a" is returned; in "ab:" it
    // is at 2 and counts as not found.
    const qsizetype at = text.indexOf(delimiter); // 0-based place of the first match
    // Places 1 .. length-1 (1-based) are searched, that is 0 .. length-2 here.
    if (at < 0 || at > text.size() - 2)
        return QString();
    return text.left(at);
}

QString FirstToken(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text[start] == Blank)
        ++start;
    if (start == text.size())
        return text;
    qsizetype end = start;
    while (end < text.size() && text[end] != Blank)
        ++end;
    return text.mid(start, end - start);
}

int32_t FirstTokenEnd(const QString& text) {
    if (text.isEmpty())
        return 1;
    qsizetype i = 0;
    while (i < text.size() && text[i] == Blank)
        ++i;
    while (i < text.size() && text[i] != Blank)
        ++i;
    // Returning the length makes the rest after the token empty. For "  AB C" the scan stops at
    // index 4 instead and returns 5, leaving "C".
    if (i >= text.size())
        return int32_t(text.size());
    return int32_t(i + 1);
}

int32_t CommandIndex(QStringView word) {
    int32_t result = 0;
    if (word.startsWith(QLatin1Char('!'))) {
        const QStringView keyword = word.mid(1);
        // The loop has no break on purpose: a later row with the same keyword must replace an
        // earlier one.
        for (int32_t i = 0; i < ObjectTypeCount; ++i) {
            if (keyword == DialogText.ObjectInfo[std::size_t(i)].Keyword)
                result = i;
        }
    }
    // Tested after the loop, so these fixed words override whatever a table row gave.
    if (word == QLatin1String("!SET_AI_ATTACK") || word == QLatin1String("!COPY_AI_ATTACK"))
        result = uvoAIAttack;
    if (word == QLatin1String("!SET_MAP"))
        result = uvoSetMap;
    return result;
}

namespace {
// Borrows the characters without copying; the view is valid only as long as the text behind it.
std::u16string_view View(QStringView text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}
} // namespace

TKeywordTable::TKeywordTable() {
    const auto add = [this](const QString& word, int32_t index) {
        indexes_[std::u16string(View(word))] = index;
        longest_ = std::max(longest_, word.size());
        // A keyword "!A B C" enters the heads "!A" and "!A B".
        for (qsizetype blank = word.indexOf(u' '); blank >= 0;
             blank = word.indexOf(u' ', blank + 1))
            heads_[std::u16string(View(word).substr(0, std::size_t(blank)))] = 0;
    };
    // Later rows win, as in CommandIndex.
    for (int32_t i = 0; i < ObjectTypeCount; ++i)
        add(u'!' + DialogText.ObjectInfo[std::size_t(i)].Keyword, i);
    add(QStringLiteral("!SET_AI_ATTACK"), uvoAIAttack);
    add(QStringLiteral("!COPY_AI_ATTACK"), uvoAIAttack);
    add(QStringLiteral("!SET_MAP"), uvoSetMap);
}

int32_t TKeywordTable::Index(QStringView word) const {
    const auto found = indexes_.find(View(word));
    return found == indexes_.end() ? 0 : found->second;
}

int32_t TKeywordTable::Index(QStringView first, QStringView second) const {
    const qsizetype length = first.size() + 1 + second.size();
    // Most pairs can be refused here, before anything is copied: the first word must be a known
    // head.
    if (length > longest_ || !heads_.contains(View(first)))
        return 0;
    char16_t buffer[256];
    // Keeps the copies below inside the buffer; 256 characters still fit.
    if (length > qsizetype(std::size(buffer)))
        return 0;
    std::copy(first.utf16(), first.utf16() + first.size(), buffer);
    buffer[first.size()] = u' ';
    std::copy(second.utf16(), second.utf16() + second.size(), buffer + first.size() + 1);
    return Index(QStringView(buffer, length));
}

// Index 0 alone does not refuse a word, since the ones named here are accepted whatever the table
// says.
bool IsReaderKeyword(const TKeywordTable& table, QStringView keyword) {
    return table.Index(keyword) != 0 || keyword == QLatin1String("!IF") ||
           keyword == QLatin1String("!ENDIF") || keyword == QLatin1String("!SET_AI_CHARACTER") ||
           keyword == QLatin1String("!SET_ATTACK") ||
           keyword == QLatin1String("!DISTRIBUTE_MULTIPLAYER_POSITIONS");
}

} // namespace ulv
