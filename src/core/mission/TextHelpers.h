#pragma once

// Token helpers over the normalised script text. Positions are 1-based; a blank is the space
// character only. The edge behaviour follows "the first n characters" / "the last n characters"
// of a text: the whole text when n exceeds its length, the empty text when n <= 0.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ulv {

// The last character of the first p characters: the p-th character for 1 <= p <= length, the
// empty text for p <= 0, the last character for p > length (empty for the empty text).
QString CharAt(const QString& text, int32_t position);

// The text before the first place where delimiter begins, places 1 to length - 1 searched in
// order (a delimiter beginning only at the last character is not found). Empty when not found
// and when it begins at place 1. Case-sensitive.
QString TextBefore(const QString& text, const QString& delimiter);

// The first run of non-blank characters. A text without a non-blank character is returned
// unchanged (the empty text, or its blanks).
QString FirstToken(const QString& text);

// The 1-based position of the blank that ends the first token (leading blanks skipped). The
// length of the text when the token reaches the end or there is no non-blank character; 1 for
// the empty text. The rest after the token is text.right(length - FirstTokenEnd(text)).
int32_t FirstTokenEnd(const QString& text);

// The command index of a script keyword, "!" included, compared exactly (case-sensitive) with
// "!" + Keyword of every command table row, the last matching row winning; 0 when none matches.
// "!SET_AI_ATTACK" and "!COPY_AI_ATTACK" give 45 (uvoAIAttack), "!SET_MAP" gives 46 (uvoSetMap).
// Reads the process-wide command table DialogText.
int32_t CommandIndex(QStringView word);

class TKeywordTable;

// Whether the reader takes up a keyword as written (case-sensitive): a keyword of the command
// table, or one that the parser's common tail reads ("!IF", "!ENDIF", "!SET_AI_CHARACTER"
// followed by its second word, "!DISTRIBUTE_MULTIPLAYER_POSITIONS") or turns into another
// ("!SET_ATTACK").
bool IsReaderKeyword(const TKeywordTable& table, QStringView keyword);

// CommandIndex through a hash table of the keywords, built from DialogText as it stands when the
// table is made (the load look-ups keep one for the process).
class TKeywordTable {
  public:
    TKeywordTable();
    // CommandIndex(word).
    int32_t Index(QStringView word) const;
    // CommandIndex(first + " " + second), without building that text.
    int32_t Index(QStringView first, QStringView second) const;

  private:
    struct THash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view text) const {
            return std::hash<std::u16string_view>()(text);
        }
    };
    std::unordered_map<std::u16string, int32_t, THash, std::equal_to<>> indexes_;
    // Every beginning of a keyword that ends before one of its blanks ("!SET_AI_CHARACTER").
    std::unordered_map<std::u16string, int32_t, THash, std::equal_to<>> heads_;
    qsizetype longest_ = 0;
};

} // namespace ulv
