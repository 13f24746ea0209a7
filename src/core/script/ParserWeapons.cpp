// Weapons in the barracks: "!ADD_WEAPON" weapon-code amount.
//
// The item goes under the team's " Weapons" category (its text has a leading blank), or in a
// multiplayer mission under that of the current starting-supplies group. A weapon item keeps no
// comment: its text is the amount and the weapon's name alone.

#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "script/ParserFamilies.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

namespace ulv {

namespace {

using enum TRs;

// Image of a weapon item: the weapon's game code + 67.
constexpr int32_t WeaponImageOffset = 67;

void HandleAddWeapon(TCommandContext& ctx) {
    const int32_t code = ctx.IntParam(1);
    const int32_t weapon =
        RequirePosition(ctx, WeaponListIndex(code), QStringLiteral("weapon code"), code);
    TTreeNode& category = RequireNode(ctx, u' ' + Rs(umissionobjects_rsweapons), &TeamParent(ctx));

    TGenericMissionObject& item = AppendItem(ctx, category, QStringLiteral("Unknown Weapon"),
                                             code + WeaponImageOffset, uvoWeapon);
    item.WeaponType = weapon;
    item.Amount = ctx.IntParam(2);
    item.Node->SetText(ctx.Param(2) + u' ' + ListAt(DialogText.WeaponNames, weapon));
}

} // namespace

void RegisterWeaponHandlers(THandlerTable& table) {
    SetHandler(table, uvoWeapon, &HandleAddWeapon);
}

} // namespace ulv
