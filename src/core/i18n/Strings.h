#pragma once

// The registry of translatable texts.
//
// Every text the user interface shows in a human language is declared once, in
// src/core/i18n/strings/<unit>.inc, as ULV_RS(unit, name, "English text"). The
// registry gives each one an id `TRs::<unit>_<name>`, its English wording (which
// is also the key a translation catalog looks it up by) and a current value. The
// current value starts as the English wording; loading a catalog replaces the
// values of the texts that the catalog translates. Everybody reads the current
// value through Rs().
//
//     using enum TRs;
//     label->setText(Rs(umissionobjects_rsteam));

#include <QString>

namespace ulv {

class TCatalog;

// moc cannot follow the generated entries; it needs nothing of them.
enum class TRs : int {
#ifndef Q_MOC_RUN
#define ULV_RS(unit, name, text) unit##_##name,
#include "i18n/AllStrings.inc"
#undef ULV_RS
#endif
    Count
};

inline constexpr int RsCount = static_cast<int>(TRs::Count);

// The current value: the translation of the loaded catalog, else the English text.
QString Rs(TRs id);

// The English wording, whatever catalog is loaded.
QString RsEnglish(TRs id);

// "unit.name" of a text, for diagnostics and catalog tools.
QString RsKey(TRs id);

// Replaces the current value of every registered text whose English wording the
// catalog translates; the others keep their values. Returns how many texts got a
// translation.
int ApplyCatalog(const TCatalog& catalog);

// Reads the GNU .mo catalog at `path` and applies it. A missing, unreadable,
// truncated or malformed file changes nothing and returns false; nothing is
// reported (the program then simply runs with the texts it has).
bool LoadCatalog(const QString& path);

// Gives every text its English wording back (used by tests and tools).
void RestoreEnglishTexts();

} // namespace ulv
