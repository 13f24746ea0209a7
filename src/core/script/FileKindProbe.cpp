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
// The probe reads this many bytes at a time.
constexpr qint64 ProbeBlock = 64 * 1024;

const TKeywordTable& Keywords() {
    static const TKeywordTable table;
    return table;
}

// The commands of a normalised script; with first, counting stops at the first one (1 or 0).
int32_t CountCommands(const TNormalisedScript& script, bool first) {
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
        if (!IsReaderKeyword(Keywords(),
                             AsciiUpper(QStringView(text).sliced(start, blank - start))))
            continue;
        ++count;
        if (first)
            break;
    }
    return count;
}

bool IsLineEndByte(char c) {
    return c == '\r' || c == '\n';
}

// Whether the file, read from its start as kind, holds a command; nothing when it cannot be
// read. Whole lines are looked at a block at a time: a line's commands depend on that line alone
// (a comment, a quoted name and a keyword end with their line), so lines read apart give the
// commands of the whole text.
std::optional<bool> HoldsCommand(QIODevice& file, TMissionFileKind kind) {
    const bool encoded = kind == TMissionFileKind::Encoded;
    // The lines read and not looked at yet: the last line of a block continues in the next.
    QByteArray lines;
    QByteArray block(ProbeBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(block.data(), ProbeBlock);
        if (read < 0)
            return std::nullopt;
        if (read == 0)
            break;
        const qsizetype before = lines.size();
        lines.append(block.constData(), read);
        if (encoded) {
            for (qsizetype i = before; i < lines.size(); ++i)
                lines[i] = static_cast<char>(static_cast<quint8>(lines[i]) ^ MissionFileMask);
        }
        // The lines ended in this block are looked at; the rest waits for the next one.
        qsizetype end = lines.size();
        while (end > before && !IsLineEndByte(lines[end - 1]))
            --end;
        if (end == before)
            continue;
        const QByteArrayView whole(lines.constData(), end);
        if (CountCommands(NormaliseScript(DecodeMissionText(whole), true), true) > 0)
            return true;
        lines.remove(0, end);
    }
    return !lines.isEmpty() &&
           CountCommands(NormaliseScript(DecodeMissionText(lines), true), true) > 0;
}

} // namespace

int32_t CountMissionCommands(const QByteArray& bytes, TMissionFileKind kind) {
    const QByteArray plain = kind == TMissionFileKind::Encoded ? Scramble(bytes) : bytes;
    return CountCommands(NormaliseScript(DecodeMissionText(plain), true), false);
}

std::optional<TMissionFileKind> ReadableFileKind(const QString& fileName, TMissionFileKind chosen) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return chosen;
    return ReadableFileKind(file, chosen);
}

std::optional<TMissionFileKind> ReadableFileKind(QIODevice& file, TMissionFileKind chosen) {
    const std::optional<bool> asChosen = HoldsCommand(file, chosen);
    if (!asChosen || *asChosen)
        return chosen;
    if (!file.seek(0))
        return chosen;
    const TMissionFileKind other =
        chosen == TMissionFileKind::Encoded ? TMissionFileKind::Plain : TMissionFileKind::Encoded;
    const std::optional<bool> asOther = HoldsCommand(file, other);
    if (!asOther)
        return chosen;
    if (*asOther)
        return other;
    return std::nullopt;
}

} // namespace ulv
