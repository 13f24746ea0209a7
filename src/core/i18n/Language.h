#pragma once

// The user interface languages and where their catalogs are found.
//
// A language code comes from outside (the settings file); it becomes part of a
// file name only when it is one of the offered codes, so no setting can make the
// program read a file elsewhere. Catalogs are named lang/ulvedit.<code>.mo and
// are looked up below the current directory first, then beside the program.

#include <QString>
#include <QStringList>

namespace ulv {

// en, de, nl, bs, pl, ru, in the order of the language menu.
const QStringList& OfferedLanguageCodes();

// Whether the code is exactly one of the offered codes (lower case, no blanks).
bool IsOfferedLanguageCode(const QString& code);

// "ulvedit.<code>.mo".
QString CatalogFileName(const QString& code);

// The catalog folders in lookup order: lang/ below the current directory, then
// lang/ beside the program (when an application object exists).
QStringList CatalogSearchDirs();

// The first existing catalog file of the language in `dirs`; empty when the code
// is not an offered one or no folder holds its catalog.
QString FindCatalogFile(const QString& code, const QStringList& dirs);
QString FindCatalogFile(const QString& code);

// Finds and applies the language's catalog (LoadCatalog). False when the code is
// not offered or there is no usable catalog; the texts then stay as they are.
bool LoadLanguageCatalog(const QString& code);

} // namespace ulv
