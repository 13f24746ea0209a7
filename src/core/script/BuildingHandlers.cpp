// "!SET_HOUSE" and "!SET_HOUSE_DAMAGE".

#include "script/Handlers.h"

#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TextHelpers.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QStringBuilder>

namespace ulv {

using enum TRs;

namespace {

const TCodedItemKind House{&BuildingListIndex, "house code", u"Unknown Building", 6, uvoBuilding};

TTreeNode& BuildingsCategory(TCommandContext& ctx) {
    return RequireNode(ctx, umissionobjects_rsbuildings, &TeamParent(ctx));
}

void HandleSetHouse(TCommandContext& ctx) {
    auto [house, type] = AppendCodedItem(ctx, BuildingsCategory(ctx), House);
    house.Comment = MarkedComment(ctx, 3);
    house.BuildingType = type;
    ReadPosition(house, ctx, 2);
    house.Node->SetText(ListAt(DialogText.BuildingNames, type) % AtText(ctx, 2) %
                        CommentSuffix(house.Comment));
}

// The damage of the team's last house: its text keeps what stood before its comment, gains the
// damage as written and ends with the house's own comment.
void HandleSetHouseDamage(TCommandContext& ctx) {
    TTreeNode* house = LastItem(ctx, BuildingsCategory(ctx));
    if (house == nullptr)
        return; // no building of this team yet
    TGenericMissionObject& object = *house->Data();
    QString text = TextBefore(house->Text(), QStringLiteral("//"));
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    text.truncate(end);
    house->SetText(text % u' ' % Rs(umissionobjects_rswithdamage) % u' ' % ctx.Param(1) %
                   CommentSuffix(object.Comment));
    object.Damage = ctx.IntParam(1);
}

} // namespace

void RegisterBuildingHandlers(THandlerTable& table) {
    SetHandler(table, uvoBuilding, &HandleSetHouse);
    SetHandler(table, uvoBuildingDamage, &HandleSetHouseDamage);
}

} // namespace ulv
