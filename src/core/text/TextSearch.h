#pragma once

// Searching and replacing in the script text, the engine behind Find, Find Next, Find Previous
// and Replace. It works on the whole text as one QString with character positions; lines end in
// "\r\n", "\n" or "\r". Line and column pairs are offered for the editor, which converts its own
// positions line by line.
//
// Case-insensitive matching folds the letters of every alphabet one to one ("Ä" = "ä",
// "Д" = "д"), so a match always has the length of the search text and positions stay as they are.
// An empty search text matches nothing.
//
// The editor holds the script as UTF-8, and TUtf8Search and SearchReplaceUtf8 search those bytes
// where they are, with positions in bytes: they match exactly where the search of the same text
// as UTF-16 matches, although a match may then differ in bytes from the search text ("k" ignoring
// case matches the Kelvin sign, three bytes).

#include <QByteArrayView>
#include <QFlags>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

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

// A search text to find in UTF-8 text: the text's code points compared one by one with the search
// text's (folded ignoring case, as above). Bytes that are not UTF-8 match nothing, nor does a
// search text with a lone surrogate (the editor's text, UTF-8, holds none). Made once, it finds
// the text again and again without being made anew.
class TUtf8Search {
  public:
    TUtf8Search(QStringView search, bool matchCase);
    // The first match that begins at or behind `from` (a byte position).
    std::optional<TTextRange> Forward(QByteArrayView text, qsizetype from) const;
    // The nearest match that ends at or before `before`.
    std::optional<TTextRange> Backward(QByteArrayView text, qsizetype before) const;

  private:
    // The bytes of a match that begins at `at` and ends at or before `end`; -1 for none.
    qsizetype MatchAt(const unsigned char* text, qsizetype end, qsizetype at) const;

    // The search text's code points, folded when case does not matter.
    std::vector<char32_t> search_;
    bool matchCase_ = false;
    // The fewest bytes a match can have; 0 when nothing can match.
    qsizetype shortest_ = 0;
    // Skips over the text: Forward looks at the byte at the end of a stretch of shortest_ bytes
    // and moves on by forwardShift_[byte]; Backward looks at the first byte of the stretch and
    // moves back by backwardShift_[byte] (Horspool's rule, for every byte a match can hold at
    // each place).
    std::array<qsizetype, 256> forwardShift_{};
    std::array<qsizetype, 256> backwardShift_{};
    // The bytes a match can begin with.
    std::array<bool, 256> firstByte_{};
};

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

// The same in UTF-8 text, as the editor holds it: every position (Match, Edit, Anchor, Caret and
// the caret given) counts bytes, EditText is the text to put in, and the line and column fields
// are left empty (the editor selects by bytes).
TSearchReplaceResult SearchReplaceUtf8(QByteArrayView text, QStringView search,
                                       QStringView replacement, TSynSearchOptions options,
                                       qsizetype caret);

} // namespace ulv
