#pragma once

// The texts the editor writes into a mission of its own making, in any offered language.
//
// A saved mission holds texts the editor wrote itself: section headings ("// Goals") and the
// names behind some commands ("!ADD_WARE 1 10 // Stone"), in the language that was running when
// it was saved. Read with another language running they are still the editor's own, not the
// user's. A TWrittenText says how the editor makes such a text (the registered texts and the
// numbers it joins), so that the text can be recognised in every offered language whose catalog
// is found: as a mission file written with that language running holds it (in that language's
// mission code page), read back in the mission code page of now.

#include "i18n/Strings.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <span>

namespace ulv {

// How a text stands to a text the editor writes.
enum class TWrittenMatch {
    None,         // it is not the editor's text
    Running,      // it is the editor's text in the running language
    OtherLanguage // it is the editor's text in another offered language
};

class TWrittenText {
  public:
    TWrittenText() = default;
    explicit TWrittenText(TRs text) { Then(text); }

    // Appends a piece, after one blank unless it is the first: a registered text, a text that is
    // the same in every language, or a number.
    TWrittenText& Then(TRs text);
    TWrittenText& Then(QLatin1StringView literal);
    TWrittenText& Then(int64_t number);
    // Appends the pieces of another text.
    TWrittenText& Then(const TWrittenText& text);

    bool IsEmpty() const { return count_ == 0; }

    // The text as the editor writes it now, in the running language.
    QString Text() const;

    // Whether text is this text as the editor writes it in some offered language.
    TWrittenMatch Match(QStringView text) const;

  private:
    enum class TPieceKind : uint8_t { Text, Literal, Number };
    struct TPiece {
        TPieceKind Kind = TPieceKind::Text;
        TRs Id = TRs::Count;
        QLatin1StringView Literal;
        int64_t Number = 0;
    };
    static constexpr int MaxPieces = 4;

    // The text in the language of the given index (WrittenLanguageCount), as a file written then
    // reads back now.
    QString TextIn(int language) const;
    // The pieces joined by blanks, each translatable piece given by textOf(id).
    template <typename TextOf> QString Joined(TextOf textOf) const;

    std::array<TPiece, MaxPieces> pieces_{};
    int count_ = 0;
};

// Whether text is one of the given registered texts, as the editor writes it in some offered
// language (a section heading it writes on a line of its own).
TWrittenMatch MatchWrittenTexts(std::span<const TRs> texts, QStringView text);

// Where the catalogs of the other offered languages are looked for: the folders the running
// language's catalog is looked for in (CatalogSearchDirs) unless set here. Setting them forgets
// the catalogs read so far.
void SetWrittenLanguageCatalogDirs(const QStringList& dirs);

} // namespace ulv
