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
#include "script/ParserFamilies.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

namespace ulv {

namespace {

using enum TRs;

// Image of a troop item: the troop type's game code + 86.
constexpr int32_t TroopImageOffset = 86;

// "!SET_GROUP" troop-code x y direction rows men [// comment]
void HandleSetGroup(TCommandContext& ctx) {
    const int32_t code = ctx.IntParam(1);
    const int32_t troop =
        RequirePosition(ctx, TroupListIndex(code), QStringLiteral("troop code"), code);
    TTreeNode& category = RequireNode(ctx, Rs(umissionobjects_rstroops), &TeamParent(ctx));

    TGenericMissionObject& group = AppendItem(ctx, category, QStringLiteral("Unknown Troop"),
                                              code + TroopImageOffset, uvoTroups);
    if (IsCommentMarker(ctx.Param(7)))
        group.Comment = LineComment(ctx, 6);
    group.TroopType = troop;
    group.X = ctx.IntParam(2);
    group.Y = ctx.IntParam(3);
    group.Direction = ctx.IntParam(4);
    group.Rows = ctx.IntParam(5);
    group.Amount = ctx.IntParam(6);
    group.AttackX = -1;
    group.AttackY = -1;
    group.MoveX = -1;
    group.MoveY = -1;
    group.FullCondition = false;

    group.Node->SetText(ctx.Param(6) + u' ' + ListAt(DialogText.TroupNames, troop) + u' ' +
                        Rs(umissionobjects_rsat) + u' ' + ctx.Param(2) + u',' + ctx.Param(3) +
                        QStringLiteral(" // ") + group.Comment);
}

// The last troop group of the current team's (or supply group's) "Troops" category, or null when
// the category holds none yet: an order before any group changes nothing.
TGenericMissionObject* LastTroopGroup(TCommandContext& ctx) {
    TTreeNode& category = RequireNode(ctx, Rs(umissionobjects_rstroops), &TeamParent(ctx));
    if (category.ChildCount() == 0)
        return nullptr;
    return &RequireObject(ctx, *category.Child(category.ChildCount() - 1));
}

// Appends an order to the group's text: the text is cut before its first "//" (the cut text ends
// with the blank that stood before it), the order follows, and the group's own comment closes it.
void AppendOrderText(TGenericMissionObject& group, const QString& order) {
    TTreeNode& node = *group.Node;
    node.SetText(TextBefore(node.Text(), QStringLiteral("//")) + order + QStringLiteral(" // ") +
                 group.Comment);
}

// "!SEND_GROUP" x y direction-after-move
void HandleSendGroup(TCommandContext& ctx) {
    TGenericMissionObject* group = LastTroopGroup(ctx);
    if (group == nullptr)
        return;
    AppendOrderText(*group,
                    Rs(umissionobjects_rsmovingto) + u' ' + ctx.Param(1) + u',' + ctx.Param(2));
    group->Moving = true;
    group->MoveX = ctx.IntParam(1);
    group->MoveY = ctx.IntParam(2);
    group->DirectionAfterMove = ctx.IntParam(3);
}

// "!ATTACK_POSITION" x y (the frame maps "!SET_ATTACK" here too)
void HandleAttackPosition(TCommandContext& ctx) {
    TGenericMissionObject* group = LastTroopGroup(ctx);
    if (group == nullptr)
        return;
    AppendOrderText(*group,
                    Rs(umissionobjects_rsattacking) + u' ' + ctx.Param(1) + u',' + ctx.Param(2));
    group->Attacking = true;
    group->AttackX = ctx.IntParam(1);
    group->AttackY = ctx.IntParam(2);
}

// "!SET_GROUP_FOOD": the group starts on full health.
void HandleSetGroupFood(TCommandContext& ctx) {
    TGenericMissionObject* group = LastTroopGroup(ctx);
    if (group == nullptr)
        return;
    AppendOrderText(*group, u' ' + Rs(umissionobjects_rsonfullhealth));
    group->FullCondition = true;
}

} // namespace

void RegisterTroopHandlers(THandlerTable& table) {
    SetHandler(table, uvoMoveTroups, &HandleSendGroup);
    SetHandler(table, uvoTroups, &HandleSetGroup);
    SetHandler(table, uvoTroupAttack, &HandleAttackPosition);
    SetHandler(table, uvoTroupFood, &HandleSetGroupFood);
}

} // namespace ulv
