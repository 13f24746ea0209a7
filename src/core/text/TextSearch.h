#pragma once

// Searching and replacing in the script text, the engine behind Find, Find Next, Find Previous
// and Replace. It works on the whole text as one QString with character positions; lines end in
// "\r\n", "\n" or "\r". Line and column pairs are offered for the editor, which converts its own
// positions line by line.
//
// Case-insensitive matching folds the letters of every alphabet one to one ("Ä" = "ä",
// "Д" = "д"), so a match always has the length of the search text and positions stay as they are.
// An empty search text matches nothing.

#include <QFlags>
#include <QString>
#include <QStringView>

#include <optional>

namespace ulv {

// The options of a search, kept by the Find and Replace forms; the values are those the forms
// have always stored.
enum TSynSearchOption : unsigned {
    ssoMatchCase = 1, // letters must match in case
    ssoBackwards = 4, // search from the start point towards the beginning of the text
    ssoEntireScope =
        8,           // start at the beginning of the text (its end when backwards), not the caret
    ssoReplace = 32, // replace the first match
    ssoReplaceAll = 64, // replace every match from the start point to the end of the text
};
Q_DECLARE_FLAGS(TSynSearchOptions, TSynSearchOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TSynSearchOptions)

// A stretch of the text: the characters from Start up to, not including, End.
struct TTextRange {
    qsizetype Start = 0;
    qsizetype End = 0;
    friend bool operator==(const TTextRange&, const TTextRange&) = default;
};

// A place in the text as a line and a column, both counted from 0 in characters. A column may
// lie beyond the end of its line (the caret in the blank space behind a line).
struct TTextPos {
    qsizetype Line = 0;
    qsizetype Column = 0;
    friend bool operator==(const TTextPos&, const TTextPos&) = default;
};

// The position of a line and column. A column beyond the line's end gives the line's end (before
// its line break); a line beyond the last gives the end of the text; negative values count as 0.
qsizetype TextPosition(QStringView text, TTextPos pos);

// The line and column of a position (clamped to the text).
TTextPos TextLineColumn(QStringView text, qsizetype position);

// The first match that begins at or behind `from`.
std::optional<TTextRange> FindForward(QStringView text, QStringView search, qsizetype from,
                                      bool matchCase);

// The nearest match that ends at or before `before`.
std::optional<TTextRange> FindBackward(QStringView text, QStringView search, qsizetype before,
                                       bool matchCase);

// What a search-and-replace did and what the editor has to do to show it.
struct TSearchReplaceResult {
    bool Found = false;   // a match was found (and, with a replace option, replaced)
    int Replacements = 0; // matches replaced
    TTextRange Match;     // the (first) match, in the text searched

    // The change to make: the characters Edit of the text searched become EditText. Nothing to
    // change when Changed() is false. EditFrom and EditTo are Edit's ends as line and column.
    TTextRange Edit;
    QString EditText;
    TTextPos EditFrom;
    TTextPos EditTo;
    bool Changed() const { return Replacements > 0; }

    // The selection afterwards, in the changed text: from Anchor to Caret, where the caret stands
    // (equal when nothing is selected). Only meaningful when Found.
    qsizetype Anchor = 0;
    qsizetype Caret = 0;
    TTextPos AnchorPos;
    TTextPos CaretPos;
};

// Searches `text` for `search` from `caret`, or from the beginning (the end when backwards) with
// ssoEntireScope.
// - Without a replace option, a match found becomes the selection: forwards the caret stands
//   behind it, backwards on its first character.
// - ssoReplace replaces the first match found and puts the caret behind the inserted text.
// - ssoReplaceAll replaces every match from the start point to the end of the text, going
//   forwards whatever ssoBackwards says, as one change; the caret ends behind the last insert.
//   Replaced text is not searched again.
// Nothing is found and nothing changes when the search text is empty or not in the text.
TSearchReplaceResult SearchReplace(QStringView text, QStringView search, QStringView replacement,
                                   TSynSearchOptions options, qsizetype caret);

// The same with the caret given as a line and column (a column beyond its line's end stands at
// the line's end).
TSearchReplaceResult SearchReplace(QStringView text, QStringView search, QStringView replacement,
                                   TSynSearchOptions options, TTextPos caret);

} // namespace ulv
