/*
 * Builds parallel tables of English texts and keys from AllStrings.inc and keeps the current texts
 * in a third array of the same order, so one id indexes them all. A catalog overwrites only the
 * current array. The English one stays as built, since it supplies both the lookup keys and the
 * values to restore.
 */
#include "i18n/Strings.h"

#include "i18n/Catalog.h"

#include <array>
#include <iterator>

namespace ulv {

namespace {

// The English wording of every text, in id order. Source files are UTF-8.
constexpr const char* EnglishTexts[] = {
#define ULV_RS(unit, name, text) text,
#include "i18n/AllStrings.inc"
#undef ULV_RS
};
static_assert(std::size(EnglishTexts) == static_cast<std::size_t>(RsCount));

constexpr const char* Keys[] = {
#define ULV_RS(unit, name, text) #unit "." #name,
#include "i18n/AllStrings.inc"
#undef ULV_RS
};
static_assert(std::size(Keys) == std::size(EnglishTexts));

using TTextArray = std::array<QString, RsCount>;

const TTextArray& English() {
    static const TTextArray texts = [] {
        TTextArray result;
        for (int i = 0; i < RsCount; ++i)
            result[i] = QString::fromUtf8(EnglishTexts[i]);
        return result;
    }();
    return texts;
}

TTextArray& Current() {
    // Starts as a copy, so writing to it leaves English() intact.
    static TTextArray texts = English();
    return texts;
}

bool Valid(TRs id) {
    // TRs::Count is out of range too, so an id left at that value gives an empty text.
    const int index = static_cast<int>(id);
    return index >= 0 && index < RsCount;
}

} // namespace

QString Rs(TRs id) {
    if (!Valid(id))
        return {};
    return Current()[static_cast<int>(id)];
}

QString RsEnglish(TRs id) {
    if (!Valid(id))
        return {};
    return English()[static_cast<int>(id)];
}

QString RsKey(TRs id) {
    if (!Valid(id))
        return {};
    return QString::fromLatin1(Keys[static_cast<int>(id)]);
}

int ApplyCatalog(const TCatalog& catalog) {
    int translated = 0;
    TTextArray& current = Current();
    const TTextArray& english = English();
    for (int i = 0; i < RsCount; ++i) {
        // The lookup goes by the English wording, not the current value, so a second catalog can
        // still replace what the first one translated.
        if (const auto translation = catalog.Lookup(english[i])) {
            current[i] = *translation;
            ++translated;
        }
    }
    return translated;
}

bool LoadCatalog(const QString& path) {
    const std::optional<TCatalog> catalog = TCatalog::FromFile(path);
    if (!catalog)
        return false;
    ApplyCatalog(*catalog);
    return true;
}

void RestoreEnglishTexts() {
    Current() = English();
}

} // namespace ulv
