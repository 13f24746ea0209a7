/*
 * Joins the translated team word and number, then lets the kind choose the suffix.
 */
#include "script/TeamText.h"

#include "i18n/Strings.h"

namespace ulv {

using enum TRs;

QString TeamNodeText(int64_t team, int32_t teamKind, const QString& comment) {
    const QString base = Rs(umissionobjects_rsteam) + u' ' + QString::number(team);
    switch (teamKind) {
    case 0:
        // An empty comment still leaves the trailing "// ".
        return base + QLatin1String(" (") + Rs(umain_rshuman) + QLatin1String(") // ") + comment;
    case 1:
        return base + QLatin1String(" (") + Rs(umissionobjects_rsai) + QLatin1String(") // ") +
               comment;
    // The comment argument is ignored here, as in the default case.
    case 2:
        return base + QLatin1String(" //");
    default:
        return base;
    }
}

} // namespace ulv
