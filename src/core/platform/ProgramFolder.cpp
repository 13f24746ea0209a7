#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace ulv {

const QString SettingsFileName = u"ulvedit.ini"_s;

QString WithTrailingSeparator(const QString& folder) {
    const QChar separator = QDir::separator();
    if (folder.endsWith(u'/') || folder.endsWith(separator))
        return folder;
    return folder + separator;
}

bool IsWritableFolder(const QString& folder) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(u"ulvedit-probe-XXXXXX"_s));
    return probe.open();
}

QString UserConfigFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir::toNativeSeparators(QDir(base).filePath(u"ulvmissionedit"_s));
}

QString DefaultUlvDir() {
#ifdef Q_OS_WIN
    return u"C:\\"_s;
#else
    return QDir::toNativeSeparators(QDir::homePath());
#endif
}

QString DefaultGameFolder() {
#ifdef Q_OS_WIN
    return u"C:\\Program Files\\Ulv - Highland Uprising"_s;
#else
    return QDir::toNativeSeparators(QDir::homePath());
#endif
}

TProgramLocations TProgramLocations::Detect() {
    return ForFolders(QCoreApplication::applicationDirPath(), UserConfigFolder());
}

TProgramLocations
TProgramLocations::ForFolders(const QString& programFolder, const QString& userConfigFolder,
                              const std::function<bool(const QString&)>& writable) {
    TProgramLocations locations;
    locations.ProgramFolder = WithTrailingSeparator(QDir::toNativeSeparators(programFolder));
    // A settings file beside the program is kept whatever the probe finds: a folder with no room
    // for the probe's file (no free inode, say) still holds the user's settings. A write that
    // fails there says so, as on a full disk, instead of the run starting afresh with a first
    // run and new settings elsewhere.
    const bool kept = QFileInfo(locations.ProgramFolder + SettingsFileName).isFile();
    const QString settingsFolder =
        kept || writable(programFolder)
            ? locations.ProgramFolder
            : WithTrailingSeparator(QDir::toNativeSeparators(userConfigFolder));
    locations.SettingsFile = settingsFolder + SettingsFileName;
    return locations;
}

} // namespace ulv
