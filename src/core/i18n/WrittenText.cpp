/*
 * Recognises a text as the editor's own by composing it again in each known language and
 * comparing. TWrittenText keeps a short list of pieces and joins them with the wording of the
 * running language or of a given one. One shared TWrittenLanguages object reads the catalogs on
 * first use and also caches sets of heading texts. Outside the running language, a composed text
 * passes through the code page of its language and then the present mission code page before it is
 * compared.
 */
#include "i18n/WrittenText.h"

#include "i18n/Catalog.h"
#include "i18n/CodePage.h"
#include "i18n/Language.h"

#include <QHash>
#include <QSet>

#include <mutex>
#include <optional>
#include <vector>

namespace ulv {

namespace {

// An offered language: its mission code page and, but for English, its catalog when found.
struct TWrittenLanguage {
    QString Code;
    TCodePage Page = TCodePage::Windows1252;
    std::optional<TCatalog> Catalog;
    bool English = false;
};

// The offered languages, their catalogs read on first use, and the headings' texts in them.
class TWrittenLanguages {
  public:
    static TWrittenLanguages& Instance() {
        static TWrittenLanguages languages;
        return languages;
    }

    void SetDirs(const QStringList& dirs) {
        const std::lock_guard lock(mutex_);
        dirs_ = dirs;
        loaded_ = false;
        languages_.clear();
        // The cached headings were made from the old catalogs, so they must go together with them.
        headings_.clear();
    }

    // The languages whose texts are known: English and those whose catalog was found.
    const std::vector<TWrittenLanguage>& Languages() {
        // The lock covers the loading only. The returned reference is used after it is released,
        // so SetDirs must not run while a caller still reads the list.
        const std::lock_guard lock(mutex_);
        LoadLocked();
        return languages_;
    }

    // The texts, in every known language, as a file written then reads back in page.
    bool IsAnyTextIn(std::span<const TRs> texts, QStringView text, TCodePage page) {
        const std::lock_guard lock(mutex_);
        LoadLocked();
        THeadingTexts& known = headings_[{texts.data(), page}];
        // An empty set means it has not been built yet: English is among the languages, so a list
        // with at least one id leaves something in it.
        if (known.Texts.isEmpty()) {
            for (const TWrittenLanguage& language : languages_) {
                for (const TRs id : texts)
                    known.Texts.insert(AsReadBack(TextOf(language, id), language.Page, page));
            }
        }
        return known.Texts.contains(text.toString());
    }

    static QString TextOf(const TWrittenLanguage& language, TRs id) {
        const QString english = RsEnglish(id);
        if (language.English || !language.Catalog)
            return english;
        // A text the catalog lacks counts in its English wording, which is also what Rs() shows
        // for it after loading that catalog over the English texts.
        return language.Catalog->Lookup(english).value_or(english);
    }

    // A text written in a file in the code page written, read back in the code page read.
    static QString AsReadBack(const QString& text, TCodePage written, TCodePage read) {
        if (written == read)
            return text;
        // For example, a Polish "ł" is byte 0xB3 in Windows-1250, and that byte reads back as "³"
        // in Windows-1252.
        return DecodeCodePage(EncodeCodePage(text, written), read);
    }

  private:
    struct THeadingKey {
        // The list is identified by its address, not its contents or length, so callers must pass
        // lists that stay in place and unchanged, such as static arrays.
        const TRs* Texts;
        TCodePage Page;
        friend bool operator==(const THeadingKey&, const THeadingKey&) = default;
        friend size_t qHash(const THeadingKey& key, size_t seed = 0) {
            return qHashMulti(seed, key.Texts, int(key.Page));
        }
    };
    struct THeadingTexts {
        QSet<QString> Texts;
    };

    void LoadLocked() {
        if (loaded_)
            return;
        // Set before the search, so a language without a catalog is not looked for again until
        // SetDirs resets this.
        loaded_ = true;
        // A list that was set but is empty means no folders at all; only an unset one falls back
        // to the default folders.
        const QStringList dirs = dirs_ ? *dirs_ : CatalogSearchDirs();
        for (const QString& code : OfferedLanguageCodes()) {
            TWrittenLanguage language;
            language.Code = code;
            language.Page = CodePageForLanguage(code);
            language.English = code == QLatin1String("en");
            if (!language.English) {
                const QString path = FindCatalogFile(code, dirs);
                // The language is skipped, so an index into languages_ need not match the position
                // in OfferedLanguageCodes.
                if (path.isEmpty())
                    continue;
                language.Catalog = TCatalog::FromFile(path);
                if (!language.Catalog)
                    continue;
            }
            languages_.push_back(std::move(language));
        }
    }

    std::mutex mutex_;
    std::optional<QStringList> dirs_;
    bool loaded_ = false;
    std::vector<TWrittenLanguage> languages_;
    QHash<THeadingKey, THeadingTexts> headings_;
};

} // namespace

TWrittenText& TWrittenText::Then(TRs text) {
    // Pieces beyond MaxPieces are dropped without notice, so the limit must grow with the longest
    // text to be described.
    if (count_ < MaxPieces)
        pieces_[std::size_t(count_++)] = {TPieceKind::Text, text, {}, 0};
    return *this;
}

TWrittenText& TWrittenText::Then(QLatin1StringView literal) {
    if (count_ < MaxPieces)
        pieces_[std::size_t(count_++)] = {TPieceKind::Literal, TRs::Count, literal, 0};
    return *this;
}

TWrittenText& TWrittenText::Then(int64_t number) {
    if (count_ < MaxPieces)
        pieces_[std::size_t(count_++)] = {TPieceKind::Number, TRs::Count, {}, number};
    return *this;
}

TWrittenText& TWrittenText::Then(const TWrittenText& text) {
    // Copies only as many pieces as still fit: with three already held, just the first piece of
    // the other text is added.
    for (int i = 0; i < text.count_ && count_ < MaxPieces; ++i)
        pieces_[std::size_t(count_++)] = text.pieces_[std::size_t(i)];
    return *this;
}

template <typename TextOf> QString TWrittenText::Joined(TextOf textOf) const {
    QString text;
    for (int i = 0; i < count_; ++i) {
        const TPiece& piece = pieces_[std::size_t(i)];
        if (i > 0)
            text += u' ';
        switch (piece.Kind) {
        case TPieceKind::Text:
            // textOf is asked for Text pieces only, so it does not meet the TRs::Count that the
            // other kinds carry as a placeholder.
            text += textOf(piece.Id);
            break;
        case TPieceKind::Literal:
            text += piece.Literal;
            break;
        case TPieceKind::Number:
            text += QString::number(piece.Number);
            break;
        }
    }
    return text;
}

QString TWrittenText::Text() const {
    return Joined([](TRs id) { return Rs(id); });
}

QString TWrittenText::TextIn(int language) const {
    const std::vector<TWrittenLanguage>& languages = TWrittenLanguages::Instance().Languages();
    // The index must come from the size of Languages(); it is not checked here.
    const TWrittenLanguage& written = languages[std::size_t(language)];
    const QString text =
        Joined([&written](TRs id) { return TWrittenLanguages::TextOf(written, id); });
    return TWrittenLanguages::AsReadBack(text, written.Page, MissionCodePage());
}

TWrittenMatch TWrittenText::Match(QStringView text) const {
    if (IsEmpty())
        return TWrittenMatch::None;
    // The running language has to be tried first, because it can also be in the list below and
    // would then be reported as OtherLanguage.
    if (Text() == text)
        return TWrittenMatch::Running;
    const int count = int(TWrittenLanguages::Instance().Languages().size());
    for (int language = 0; language < count; ++language) {
        if (TextIn(language) == text)
            return TWrittenMatch::OtherLanguage;
    }
    return TWrittenMatch::None;
}

TWrittenMatch MatchWrittenTexts(std::span<const TRs> texts, QStringView text) {
    for (const TRs id : texts) {
        if (Rs(id) == text)
            return TWrittenMatch::Running;
    }
    // The cached set can hold the running language's texts as well, so this is asked only after
    // all of those have failed to match.
    return TWrittenLanguages::Instance().IsAnyTextIn(texts, text, MissionCodePage())
               ? TWrittenMatch::OtherLanguage
               : TWrittenMatch::None;
}

void SetWrittenLanguageCatalogDirs(const QStringList& dirs) {
    TWrittenLanguages::Instance().SetDirs(dirs);
}

} // namespace ulv
