#include "platform/FileNames.h"

#include <QDir>
#include <QFileInfo>

namespace ulv {

std::pair<QString, QString> SplitFileName(const QString& fileName) {
    const QString native = QDir::toNativeSeparators(fileName);
    const qsizetype cut = native.lastIndexOf(QDir::separator()) + 1;
    return {native.left(cut), native.mid(cut)};
}

bool SameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo first(a);
    const QFileInfo second(b);
    // One name names one file: the file system is asked for real names only for two names.
    if (QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath()))
        return true;
    return first.exists() && second.exists() &&
           first.canonicalFilePath() == second.canonicalFilePath();
}

} // namespace ulv
