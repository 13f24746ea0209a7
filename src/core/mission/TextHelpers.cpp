#include "mission/TextHelpers.h"

#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

namespace ulv {

namespace {
constexpr QChar Blank = QLatin1Char(' ');
} // namespace

QString CharAt(const QString& text, int32_t position) {
    if (position <= 0 || text.isEmpty())
        return QString();
    const qsizetype p = std::min<qsizetype>(position, text.size());
    return QString(text[p - 1]);
}

QString TextBefore(const QString& text, const QString& delimiter) {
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
    if (i >= text.size())
        return int32_t(text.size());
    return int32_t(i + 1);
}

int32_t CommandIndex(const QString& word) {
    int32_t result = 0;
    if (word.startsWith(QLatin1Char('!'))) {
        const QStringView keyword = QStringView(word).mid(1);
        for (int32_t i = 0; i < ObjectTypeCount; ++i) {
            if (keyword == DialogText.ObjectInfo[std::size_t(i)].Keyword)
                result = i;
        }
    }
    if (word == QLatin1String("!SET_AI_ATTACK") || word == QLatin1String("!COPY_AI_ATTACK"))
        result = uvoAIAttack;
    if (word == QLatin1String("!SET_MAP"))
        result = uvoSetMap;
    return result;
}

} // namespace ulv
