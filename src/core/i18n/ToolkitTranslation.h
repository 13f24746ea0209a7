#pragma once

// The toolkit's own texts in the running language: the standard buttons, the file dialogs, the
// edit boxes' menus. They come from Qt's translation "qtbase_<code>.qm" in Qt's translations
// folder (on Debian from the package qt6-translations-l10n), or from "translations" beside the
// program. English needs none. Bosnian has none of its own; the toolkit's Croatian stands in,
// as the two languages write these words alike.
//
//   LoadToolkitTranslation(code);   // once at start, beside the program's own catalog

#include <QString>
#include <QStringList>

namespace ulv {

// "qtbase_<code>" for an offered language with a toolkit translation; empty for English and for
// a code that is not offered.
QString ToolkitTranslationName(const QString& code);

// Where the toolkit's translations are looked for, in order: Qt's translations folder, then
// "translations" beside the program (when an application object exists).
QStringList ToolkitTranslationDirs();

// Installs the language's toolkit translation from the first folder that holds it, in place of
// the one installed before (English removes it). Returns the file used; empty when there is
// none, when the file cannot be read or when no application object exists. Nothing is reported:
// the toolkit then speaks English.
QString LoadToolkitTranslation(const QString& code,
                               const QStringList& dirs = ToolkitTranslationDirs());

} // namespace ulv
