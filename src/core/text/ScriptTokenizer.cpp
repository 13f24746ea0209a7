/*
 * Splits script text into styled tokens for the highlighter and holds the style table and keyword
 * list. One pass runs left to right: the first character at a position picks the kind of token,
 * and its end is where the next one starts. Words go through a binary search over a sorted copy of
 * the keyword list, built at first use. The only thing handed from one call to the next is the
 * returned state, so a text must be given the state that the text before it ended in.
 */
#include "text/ScriptTokenizer.h"

#include <algorithm>

namespace ulv {

using namespace std::string_view_literals;

// The rows must stand in the order of TScriptStyle, since a style's number is used directly as the
// index.
const std::array<TScriptStyleInfo, ScriptStyleCount> ScriptStyles = {{
    {"Default", qRgb(0x00, 0x00, 0x00), false},
    {"Identifier", qRgb(0x00, 0x00, 0x00), false},
    {"Keyword", qRgb(0x80, 0x00, 0x00), false}, // maroon
    {"Number", qRgb(0xFF, 0x00, 0xFF), true},   // fuchsia
    {"String", qRgb(0xFF, 0x00, 0x00), false},  // red
    {"Comment", qRgb(0x00, 0x00, 0xFF), true},  // blue
    {"Symbol", qRgb(0x00, 0x00, 0x00), false},
}};

const TScriptStyleInfo& ScriptStyleInfo(int style) {
    // The check comes before the cast to an unsigned index, where -1 would turn into a huge
    // number.
    if (style < 0 || style >= ScriptStyleCount)
        style = int(TScriptStyle::Default);
    return ScriptStyles[std::size_t(style)];
}

const std::array<std::u16string_view, 61> HighlightWords = {
    u"ADD_GOAL"sv,
    u"ADD_LOST_GOAL"sv,
    u"ADD_WARE"sv,
    u"ADD_WARE_TO_ALL"sv,
    u"ADD_WARE_TO_SECOND"sv,
    u"ADD_WEAPON"sv,
    u"ATTACK_POSITION"sv,
    u"BLOCK_HOUSE"sv,
    u"CENTER_SCREEN"sv,
    u"CLEAR_UP"sv,
    u"CONSTRUCTORS"sv,
    u"COPY_AI_ATTACK"sv,
    u"COUNTER"sv,
    u"DISTRIBUTE_MULTIPLAYER_POSITIONS"sv,
    u"ENABLE_PLAYER"sv,
    u"ENDIF"sv,
    u"IF"sv,
    u"MANY_WARES"sv,
    u"MAX_SOLDIER"sv,
    u"MEDIUM_WARES"sv,
    u"POSITION"sv,
    u"RECRUT_COUNT"sv,
    u"RECRUTS"sv,
    u"RELEASE_ALL_HOUSES"sv,
    u"RELEASE_HOUSE"sv,
    u"SEND_GROUP"sv,
    u"SET_AI_ATTACK"sv,
    u"SET_AI_CHARACTER"sv,
    u"SET_AI_DEFENSE"sv,
    u"SET_AI_NO_BUILD"sv,
    u"SET_AI_PLAYER"sv,
    u"SET_AI_START_POSITION"sv,
    u"SET_ALLIANCE"sv,
    u"SET_ATTACK"sv,
    u"SET_CURR_PLAYER"sv,
    u"SET_FIELD"sv,
    u"SET_GROUP"sv,
    u"SET_GROUP_FOOD"sv,
    u"SET_HOUSE"sv,
    u"SET_HOUSE_DAMAGE"sv,
    u"SET_HUMAN_PLAYER"sv,
    u"SET_MAP"sv,
    u"SET_MAP_COLOR"sv,
    u"SET_MAX_PLAYER"sv,
    u"SET_MULTIPLAYER"sv,
    u"SET_NEW_REMAP"sv,
    u"SET_STOCK"sv,
    u"SET_STREET"sv,
    u"SET_TACTIC"sv,
    u"SET_UNIT"sv,
    u"SET_UNIT_BY_STOCK"sv,
    u"SET_WINEFIELD"sv,
    u"TAKEALL"sv,
    u"TARGET"sv,
    u"TOTAL_AMOUNT"sv,
    u"TOWN_DEFENSE"sv,
    u"TROUP_AMOUNT"sv,
    u"TROUP_PARAM"sv,
    u"TYPE"sv,
    u"VALID_PLAYER"sv,
    u"WORKER_FACTOR"sv,
};

namespace {

// The list's own order puts "_" before the letters; the look-up needs plain code order.
const std::array<std::u16string_view, 61>& SortedHighlightWords() {
    // Sorted once, on a copy, so HighlightWords keeps its order. The list has RECRUT_COUNT before
    // RECRUTS; here RECRUTS comes first, as "S" (0x53) is below "_" (0x5F). Without this the
    // binary search could miss words.
    static const std::array<std::u16string_view, 61> sorted = [] {
        std::array<std::u16string_view, 61> words = HighlightWords;
        std::sort(words.begin(), words.end());
        return words;
    }();
    return sorted;
}

// The length of DISTRIBUTE_MULTIPLAYER_POSITIONS. A longer word added to the list would never be
// found unless this grows too.
constexpr std::size_t LongestHighlightWord = 32;

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool IsWordStart(QChar c) {
    return c.isLetter() || c == u'_';
}

bool IsWordChar(QChar c) {
    // Digits, "-", "?" and "!" continue a word but cannot begin one: "A-1" is one word, while "-1"
    // is a symbol and a number.
    return c.isLetter() || IsAsciiDigit(c) || c == u'_' || c == u'-' || c == u'?' || c == u'!';
}

bool IsLineBreak(QChar c) {
    return c == u'\n' || c == u'\r';
}

} // namespace

bool IsHighlightWord(QStringView word) {
    // The reader takes keywords in capitals only: a word in any other case is no keyword.
    if (word.isEmpty() || std::size_t(word.size()) > LongestHighlightWord)
        return false;
    // A view of the caller's characters, not a copy; it is needed only for this look-up.
    const std::u16string_view view(reinterpret_cast<const char16_t*>(word.utf16()),
                                   std::size_t(word.size()));
    const auto& sorted = SortedHighlightWords();
    return std::binary_search(sorted.begin(), sorted.end(), view);
}

TScriptLexState TokenizeScript(QStringView text, TScriptLexState state,
                               std::vector<TScriptToken>& tokens) {
    const qsizetype size = text.size();
    const auto add = [&tokens](qsizetype start, qsizetype end, TScriptStyle style) {
        tokens.push_back({start, end - start, style});
    };
    // The rest of a brace comment from `from`; true when it closes within the text.
    const auto braceComment = [&](qsizetype start, qsizetype from, qsizetype& end) {
        const qsizetype close = text.indexOf(u'}', from);
        end = close < 0 ? size : close + 1;
        add(start, end, TScriptStyle::Comment);
        return close >= 0;
    };

    qsizetype i = 0;
    if (state == TScriptLexState::BraceComment) {
        // Empty text is caught first, so that a blank line inside a comment adds no token of
        // length 0.
        if (size == 0 || !braceComment(0, 0, i))
            return TScriptLexState::BraceComment;
    }

    // Each branch moves i on by at least one character and adds one token from start to i, which
    // keeps the tokens free of gaps and the loop finite.
    while (i < size) {
        const qsizetype start = i;
        const QChar c = text[i];
        if (c == u'{') {
            if (!braceComment(start, start + 1, i))
                return TScriptLexState::BraceComment;
        } else if (c == u'/' && i + 1 < size && text[i + 1] == u'/') {
            // Stops before the line break, which the next round takes as default text. A "{" in
            // here opens no comment.
            i = std::find_if(text.begin() + i, text.end(), IsLineBreak) - text.begin();
            add(start, i, TScriptStyle::Comment);
        } else if (c == u'"') {
            ++i;
            // Stopping at a line break keeps an unclosed quote from colouring later lines.
            while (i < size && text[i] != u'"' && !IsLineBreak(text[i]))
                ++i;
            if (i < size && text[i] == u'"')
                ++i;
            add(start, i, TScriptStyle::String);
        } else if (c.isSpace()) {
            while (i < size && text[i].isSpace())
                ++i;
            add(start, i, TScriptStyle::Default);
        } else if (IsAsciiDigit(c)) {
            while (i < size && IsAsciiDigit(text[i]))
                ++i;
            add(start, i, TScriptStyle::Number);
        } else if (IsWordStart(c)) {
            // Takes the longest run before the look-up, so "IF!" is an identifier although "IF" is
            // a keyword.
            while (i < size && IsWordChar(text[i]))
                ++i;
            add(start, i,
                IsHighlightWord(text.sliced(start, i - start)) ? TScriptStyle::Keyword
                                                               : TScriptStyle::Identifier);
        } else {
            ++i;
            add(start, i, TScriptStyle::Symbol);
        }
    }
    return TScriptLexState::Normal;
}

} // namespace ulv
