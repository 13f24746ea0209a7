// Troop groups and their orders.
//
// "!SET_GROUP" places one troop group under the "Troops" category of the team (or, in a
// multiplayer mission, of its current starting-supplies group). The three orders that follow it
// in a script ("!SEND_GROUP", "!ATTACK_POSITION"/"!SET_ATTACK", "!SET_GROUP_FOOD") add no node:
// they amend the last group of that category, so a group and all its orders are one tree item.

#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TextHelpers.h"
#include "script/Handlers.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QStringBuilder>

namespace ulv {

namespace {

using enum TRs;

// The image of a troop item is the troop type's game code + 86.
const TCodedItemKind Troop{&TroopListIndex, ufiles_rscodetroop, u"Unknown Troop", 86, uvoTroops};

TTreeNode& TroopsCategory(TCommandContext& ctx) {
    return RequireNode(ctx, umissionobjects_rstroops, &TeamParent(ctx));
}

// "!SET_GROUP" troop-code x y direction rows men [// comment]
void HandleSetGroup(TCommandContext& ctx) {
    TTreeNode& category = TroopsCategory(ctx);
    const TPosition at = ReadPosition(ctx, 2);
    const int32_t direction = ctx.IntParam(4);
    const int32_t rows = ctx.IntParam(5);
    const int32_t men = ctx.IntParam(6);
    auto [group, troop] = AppendCodedItem(ctx, category, Troop);
    group.Comment = MarkedComment(ctx, 6);
    group.TroopType = troop;
    group.X = at.X;
    group.Y = at.Y;
    group.Direction = direction;
    group.Rows = rows;
    group.Amount = men;
    group.AttackX = -1;
    group.AttackY = -1;
    group.MoveX = -1;
    group.MoveY = -1;
    group.FullCondition = false;

    group.Node->SetText(ctx.Param(6) % u' ' % ListAt(DialogText.TroopNames, troop) %
                        AtText(ctx, 2) % CommentSuffix(group.Comment));
}

// The orders of a group, each written once.
enum TGroupOrder : int32_t { GroupMove = 1, GroupAttack, GroupFood };

// Appends an order to the text of the category's last group and returns the group's object; the
// line is refused when the team has no group yet. The text is cut before its first "//" (the
// cut text ends with the blank that stood before it), the order follows, and the group's own
// comment closes it; an order line's own comment is not read. The caller reads the order's
// numbers first.
TGenericMissionObject& AmendLastGroup(TCommandContext& ctx, const QString& order,
                                      TGroupOrder which) {
    auto [node, group] = RequireLastItem(ctx, TroopsCategory(ctx), ufiles_rsnogroupbefore);
    NoteSetting(ctx, node, which);
    node.SetText(TextBefore(node.Text(), QStringLiteral("//")) % order %
                 CommentSuffix(group.Comment));
    return group;
}

// "!SEND_GROUP" x y direction-after-move
void HandleSendGroup(TCommandContext& ctx) {
    const TPosition to = ReadPosition(ctx, 1);
    const int32_t direction = ctx.IntParam(3);
    TGenericMissionObject& group = AmendLastGroup(
        ctx, Rs(umissionobjects_rsmovingto) % u' ' % ctx.Param(1) % u',' % ctx.Param(2), GroupMove);
    group.Moving = true;
    group.MoveX = to.X;
    group.MoveY = to.Y;
    group.DirectionAfterMove = direction;
}

// "!ATTACK_POSITION" x y (the frame maps "!SET_ATTACK" here too)
void HandleAttackPosition(TCommandContext& ctx) {
    const TPosition target = ReadPosition(ctx, 1);
    TGenericMissionObject& group = AmendLastGroup(
        ctx, Rs(umissionobjects_rsattacking) % u' ' % ctx.Param(1) % u',' % ctx.Param(2),
        GroupAttack);
    // A group that moves is saved with its move only: whether it does, the end of the load tells.
    ctx.Load.CommandNotes.GroupAttack = &group;
    group.Attacking = true;
    group.AttackX = target.X;
    group.AttackY = target.Y;
}

// "!SET_GROUP_FOOD": the group starts on full health.
void HandleSetGroupFood(TCommandContext& ctx) {
    AmendLastGroup(ctx, u' ' + Rs(umissionobjects_rsonfullhealth), GroupFood).FullCondition = true;
}

} // namespace

void RegisterTroopHandlers(THandlerTable& table) {
    SetHandler(table, uvoMoveTroops, &HandleSendGroup);
    SetHandler(table, uvoTroops, &HandleSetGroup);
    SetHandler(table, uvoTroopAttack, &HandleAttackPosition);
    SetHandler(table, uvoTroopFood, &HandleSetGroupFood);
}

} // namespace ulv
