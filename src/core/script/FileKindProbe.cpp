#include "script/FileKindProbe.h"

#include "base/AsciiText.h"
#include "mission/TextHelpers.h"
#include "script/Codec.h"
#include "script/Normalise.h"

#include <QFile>

#include <algorithm>

namespace ulv {

namespace {

// The longest keyword the loader looks for (its keyword window).
constexpr qsizetype KeywordWindow = 50;

const TKeywordTable& Keywords() {
    static const TKeywordTable table;
    return table;
}

} // namespace

int32_t CountMissionCommands(const QByteArray& bytes, TMissionFileKind kind) {
    const QByteArray plain = kind == TMissionFileKind::Encoded ? Scramble(bytes) : bytes;
    const TNormalisedScript script = NormaliseScript(DecodeMissionText(plain), true);
    const QString& text = script.Text;
    int32_t count = 0;
    for (const int32_t p : script.Commands) {
        const qsizetype start = qsizetype(p) - 1;
        const qsizetype end = std::min(text.size(), start + KeywordWindow);
        qsizetype blank = start + 1;
        while (blank < end && text[blank] != u' ')
            ++blank;
        if (blank >= end || blank == start + 1)
            continue;
        if (IsReaderKeyword(Keywords(), AsciiUpper(QStringView(text).sliced(start, blank - start))))
            ++count;
    }
    return count;
}

std::optional<TMissionFileKind> ReadableFileKind(const QString& fileName, TMissionFileKind chosen) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return chosen;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return chosen;
    if (CountMissionCommands(bytes, chosen) > 0)
        return chosen;
    const TMissionFileKind other =
        chosen == TMissionFileKind::Encoded ? TMissionFileKind::Plain : TMissionFileKind::Encoded;
    if (CountMissionCommands(bytes, other) > 0)
        return other;
    return std::nullopt;
}

} // namespace ulv
