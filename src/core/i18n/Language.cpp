/*
 * Turns a language code into the path of a catalog and hands that path to LoadCatalog. The code is
 * checked against the offered list before a path is built from it, then the folders are tried in
 * order. An empty path stands for "not found" and becomes false in LoadLanguageCatalog.
 */
#include "i18n/Language.h"

#include "i18n/Strings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace ulv {

const QStringList& OfferedLanguageCodes() {
    static const QStringList codes = {u"en"_s, u"de"_s, u"nl"_s, u"bs"_s, u"pl"_s, u"ru"_s};
    return codes;
}

bool IsOfferedLanguageCode(const QString& code) {
    return OfferedLanguageCodes().contains(code, Qt::CaseSensitive);
}

QString CatalogFileName(const QString& code) {
    return u"ulvedit."_s + code + u".mo"_s;
}

QStringList CatalogSearchDirs() {
    QStringList dirs;
    dirs.append(QDir::current().absoluteFilePath(u"lang"_s));
    // applicationDirPath needs an application object; without one, only the folder below the
    // current directory is searched.
    if (QCoreApplication::instance())
        dirs.append(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(u"lang"_s));
    return dirs;
}

QString FindCatalogFile(const QString& code, const QStringList& dirs) {
    if (!IsOfferedLanguageCode(code))
        return {};
    for (const QString& dir : dirs) {
        const QFileInfo file(QDir(dir).filePath(CatalogFileName(code)));
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return {};
}

QString FindCatalogFile(const QString& code) {
    return FindCatalogFile(code, CatalogSearchDirs());
}

bool LoadLanguageCatalog(const QString& code) {
    const QString path = FindCatalogFile(code);
    return !path.isEmpty() && LoadCatalog(path);
}

} // namespace ulv
