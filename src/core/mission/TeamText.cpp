/*
 * Builds the texts of team, alliance, supply, setting and map-file nodes by joining translated
 * strings with values; it keeps no state of its own. AllianceEntryText begins with
 * AllianceEntryKey, so an entry can be found by its key whatever alliance type follows it.
 */
#include "mission/TeamText.h"

#include "i18n/Strings.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/ListAccess.h"
#include "vocabulary/Types.h"

#include <QStringBuilder>

namespace ulv {

using enum TRs;

QString TeamNodeText(int64_t team, TTeamKind teamKind, const QString& comment) {
    const QString base = Rs(umissionobjects_rsteam) + u' ' + QString::number(team);
    switch (teamKind) {
    case TTeamKind::Human:
        return base + QLatin1String(" (") + Rs(umain_rshuman) + QLatin1String(") // ") + comment;
    case TTeamKind::AI:
        return base + QLatin1String(" (") + Rs(umissionobjects_rsai) + QLatin1String(") // ") +
               comment;
    case TTeamKind::Multiplayer:
        // The comment argument is dropped here: a multiplayer team's text ends at the slashes.
        return base + QLatin1String(" //");
    case TTeamKind::NotSet:
        // Leaves for the bare base text, which a value outside the enumerators reaches as well.
        break;
    }
    return base;
}

QString AllianceEntryKey(int64_t team) {
    return u' ' + Rs(umissionobjects_rsteam) + u' ' + QString::number(team);
}

QString AllianceEntryText(int64_t team, int32_t allianceType) {
    return AllianceEntryKey(team) + QLatin1String(": ") +
           ListAt(DialogText.AllyNames, allianceType);
}

QString SupplyGroupText(int32_t variant) {
    TRs name;
    switch (variant) {
    case 0:
        name = umissionobjects_rsnone;
        break;
    case 1:
        name = umissionobjects_rssstroops;
        break;
    case 2:
        name = umissionobjects_rssstab;
        break;
    default:
        // An unknown variant yields an empty text rather than a failure, so a caller can test for
        // it.
        return QString();
    }
    return Rs(umissionobjects_rsstartingsupplies) % QLatin1StringView(": ") % Rs(name);
}

QString TitledText(TRs title, const QString& value) {
    return Rs(title) % QLatin1StringView(": ") % value;
}

QString CommentSuffix(const QString& comment) {
    return QLatin1StringView(" // ") % comment;
}

QString MapFileText(const QString& name) {
    return Rs(umissionobjects_rsmapfile) % QLatin1StringView(": \"") % name % u'"';
}

int32_t AIGroupImage(int32_t group) {
    constexpr std::array<int32_t, 4> groupTroops = {uvtAxeFighter, uvtLanceCarrier, uvtBowman,
                                                    uvtScout};
    // ListAt checks the group before any code is read. The offset 86 is the one TroopGroupLook
    // uses, so group 2 shows the same picture as a Bowman troop group.
    return CodeAt(TroopCodes, ListAt(groupTroops, group)) + 86;
}

} // namespace ulv
