#include "platform/GamePath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseSensitive;
#endif

// The absolute, clean form of a path in Qt's separators.
QString CleanAbsolute(const QString& path) {
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
}

// The entry of folder that stands for the component: the exact name when it exists, else the
// first entry equal to it ignoring letter case (file systems fold every letter, so the
// comparison is not limited to ASCII). Empty when there is none.
QString MatchEntry(const QDir& folder, const QString& component) {
    if (folder.exists(component))
        return component;
    const QStringList entries = folder.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(component, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

std::optional<QString> ResolveGamePath(const QString& gameDir, const QString& gamePath) {
    if (gameDir.isEmpty())
        return std::nullopt;
    QString path = gamePath;
    path.replace(u'\\', u'/');
    QStringList components;
    for (const QString& component : path.split(u'/', Qt::SkipEmptyParts)) {
        if (component.contains(u':'))
            return std::nullopt;
        if (component == u"."_s)
            continue;
        if (component == u".."_s) {
            if (components.isEmpty())
                return std::nullopt;
            components.removeLast();
            continue;
        }
        components.append(component);
    }

    const QString base = CleanAbsolute(gameDir);
    const auto below = [](const QString& folder, const QString& name) {
        return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
    };
    // A path that is on disk as written is what the matching below finds (each component's
    // exact name comes first): one look at the file system instead of one or more per folder.
    QString written = base;
    for (const QString& component : components)
        written = below(written, component);
    if (QFileInfo::exists(written))
        return QDir::toNativeSeparators(written);

    QString real = base;
    bool matching = true;
    for (const QString& component : components) {
        QString name = component;
        if (matching) {
            const QString entry = MatchEntry(QDir(real), component);
            if (entry.isEmpty())
                matching = false;
            else
                name = entry;
        }
        real = below(real, name);
    }
    return QDir::toNativeSeparators(real);
}

TGameFile LookUpGameFile(const QString& gameDir, const QString& gamePath) {
    if (gameDir.isEmpty())
        return {TGameFileKind::Missing, {}};
    const std::optional<QString> path = ResolveGamePath(gameDir, gamePath);
    if (!path)
        return {TGameFileKind::LeavesGameDir, {}};
    const QFileInfo info(*path);
    if (info.isFile())
        return {TGameFileKind::File, *path};
    return {info.exists() ? TGameFileKind::NotAFile : TGameFileKind::Missing, *path};
}

std::optional<QString> MakeGamePath(const QString& gameDir, const QString& realPath) {
    if (gameDir.isEmpty())
        return std::nullopt;
    const QStringList game = CleanAbsolute(gameDir).split(u'/', Qt::SkipEmptyParts);
    const QStringList real = CleanAbsolute(realPath).split(u'/', Qt::SkipEmptyParts);
    if (real.size() <= game.size())
        return std::nullopt;
    for (qsizetype i = 0; i < game.size(); ++i) {
        if (game[i].compare(real[i], FileNameCase) != 0)
            return std::nullopt;
    }
    return real.mid(game.size()).join(u'\\');
}

} // namespace ulv
