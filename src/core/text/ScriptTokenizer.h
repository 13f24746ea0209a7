#pragma once

// The tokenizer behind the script editor's highlighter, and the styles it draws with.
//
// - A word is a run of letters, digits and the characters "_", "-", "?" and "!" that begins with
//   a letter or "_". A word of the highlight list, written as the list writes it (in capitals,
//   as the reader takes keywords), is a keyword; any other word is a plain identifier. A "!" in
//   front of a command word is a symbol of its own, so in "!SET_UNIT" only SET_UNIT is a keyword.
// - A number is a run of digits.
// - Quoted text runs from a double quote to the next one, or to the end of its line.
// - Comments run from "//" to the end of the line, and from "{" to the next "}", which may stand
//   on a later line: the only state carried from one line to the next.
// - Blanks and line breaks are default text; every other character is a symbol.
//
// The editor restyles only what changed: it tokenizes a line (or several) given the state at its
// start and keeps the state at its end for the next line.

#include <QRgb>
#include <QStringView>

#include <array>
#include <string_view>
#include <vector>

namespace ulv {

// The highlighter's styles; the values are the editor's style numbers.
enum class TScriptStyle : int {
    Default = 0, // blanks and line breaks
    Identifier,  // a word not in the highlight list
    Keyword,     // a word of the highlight list
    Number,
    String,
    Comment,
    Symbol,
};
constexpr int ScriptStyleCount = 7;

// How a style is drawn: its name (for the editor's style description), colour and weight.
struct TScriptStyleInfo {
    const char* Name;
    QRgb Color;
    bool Bold;
};

// The style table, indexed by TScriptStyle.
extern const std::array<TScriptStyleInfo, ScriptStyleCount> ScriptStyles;

// The entry of a style; a number outside the table gives the default style's entry.
const TScriptStyleInfo& ScriptStyleInfo(int style);

// The state between lines: inside a brace comment or not.
enum class TScriptLexState : int {
    Normal = 0,
    BraceComment = 1,
};

// A piece of the text with one style: Length characters from Start.
struct TScriptToken {
    qsizetype Start;
    qsizetype Length;
    TScriptStyle Style;
    friend bool operator==(const TScriptToken&, const TScriptToken&) = default;
};

// The 61 words of the highlight list, in the list's own order.
extern const std::array<std::u16string_view, 61> HighlightWords;

// True when word is in the highlight list, in the list's case.
bool IsHighlightWord(QStringView word);

// Splits text, one line or several, into tokens that cover it in order without gaps, starting in
// state, and appends them to tokens. Returns the state at the end of text.
TScriptLexState TokenizeScript(QStringView text, TScriptLexState state,
                               std::vector<TScriptToken>& tokens);

} // namespace ulv
