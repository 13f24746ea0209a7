// Weapons in the barracks: "!ADD_WEAPON" weapon-code amount.
//
// The item goes under the team's " Weapons" category (its text has a leading blank), or in a
// multiplayer mission under that of the current starting-supplies group. A weapon item keeps no
// comment: its text is the amount and the weapon's name alone.

#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "script/Handlers.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QStringBuilder>

namespace ulv {

namespace {

using enum TRs;

// The image of a weapon item is the weapon's game code + 67.
const TCodedItemKind Weapon{&WeaponListIndex, ufiles_rscodeweapon, u"Unknown Weapon", 67,
                            uvoWeapon};

// The save writes the weapon's name as the line's comment.
void HandleAddWeapon(TCommandContext& ctx) {
    TTreeNode& category = RequireNode(ctx, umissionobjects_rsweapons, &TeamParent(ctx), true);
    const int32_t amount = ctx.IntParam(2);
    auto [item, weapon] = AppendCodedItem(ctx, category, Weapon);
    const QString& name = ListAt(DialogText.WeaponNames, weapon);
    ctx.Load.CommandNotes.WrittenComment = WrittenName(TWrittenNames::Weapons, weapon);
    item.WeaponType = weapon;
    item.Amount = amount;
    item.Node->SetText(ctx.Param(2) % u' ' % name);
}

} // namespace

void RegisterWeaponHandlers(THandlerTable& table) {
    SetHandler(table, uvoWeapon, &HandleAddWeapon);
}

} // namespace ulv
