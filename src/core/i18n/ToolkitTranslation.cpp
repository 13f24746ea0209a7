/*
 * Finds a Qt translation file for a language code, installs it and keeps its translator until the
 * next load. Qt does not take ownership of an installed translator, so the static pointer must
 * hold it for as long as it is in use.
 */
#include "i18n/ToolkitTranslation.h"

#include "i18n/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

// The translation installed now; replaced by the next load.
std::unique_ptr<QTranslator>& Installed() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

void RemoveInstalled() {
    std::unique_ptr<QTranslator>& translator = Installed();
    if (translator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

} // namespace

QString ToolkitTranslationName(const QString& code) {
    if (!IsOfferedLanguageCode(code) || code == u"en")
        return {};
    // "de" gives "qtbase_de", while "bs" gives "qtbase_hr".
    return u"qtbase_"_s + (code == u"bs" ? u"hr"_s : code);
}

QStringList ToolkitTranslationDirs() {
    QStringList dirs = {QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    if (QCoreApplication::instance())
        dirs.append(
            QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(u"translations"_s));
    return dirs;
}

QString LoadToolkitTranslation(const QString& code, const QStringList& dirs) {
    // The old translator goes first, so English or a failed search leaves none installed.
    RemoveInstalled();
    const QString name = ToolkitTranslationName(code);
    if (name.isEmpty() || !QCoreApplication::instance())
        return {};
    for (const QString& dir : dirs) {
        const QFileInfo file(QDir(dir).filePath(name + u".qm"_s));
        if (!file.isFile())
            continue;
        auto translator = std::make_unique<QTranslator>();
        // A file that cannot be loaded does not end the search; the next folder is tried.
        if (!translator->load(file.absoluteFilePath()))
            continue;
        QCoreApplication::installTranslator(translator.get());
        // Only ownership moves here; the object Qt was given keeps its address.
        Installed() = std::move(translator);
        return file.absoluteFilePath();
    }
    return {};
}

} // namespace ulv
