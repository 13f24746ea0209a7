#pragma once

// The folder where a fuzz target puts the files its reader reads. It is in memory where the
// system has such a folder (/dev/shm), so the files written for every input cost neither the
// disk nor a sync (a save file syncs on its commit); else it is in the temporary folder. It is
// made at the first call and removed when the target ends.

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

namespace ulv::fuzz {

inline QString ScratchFile(const QString& name) {
    static QTemporaryDir folder([] {
        const QFileInfo memory(QStringLiteral("/dev/shm"));
        const QString parent =
            memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
        return parent + QStringLiteral("/ulv-fuzz-XXXXXX");
    }());
    return folder.filePath(name);
}

} // namespace ulv::fuzz
