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

namespace ulv {

using enum TRs;

namespace {

TTreeNode& BuildingsCategory(TCommandContext& ctx) {
    return RequireNode(ctx, Rs(umissionobjects_rsbuildings), &TeamParent(ctx));
}

void HandleSetHouse(TCommandContext& ctx) {
    TTreeNode& category = BuildingsCategory(ctx);
    const int32_t code = ctx.IntParam(1);
    const int32_t type =
        RequirePosition(ctx, BuildingListIndex(code), QStringLiteral("house code"), code);
    TGenericMissionObject& house =
        AppendItem(ctx, category, QStringLiteral("Unknown Building"), code + 6, uvoBuilding);
    if (IsCommentMarker(ctx.Param(4)))
        house.Comment = LineComment(ctx, 3);
    house.BuildingType = type;
    house.X = ctx.IntParam(2);
    house.Y = ctx.IntParam(3);
    house.Node->SetText(ListAt(DialogText.BuildingNames, type) + u' ' + Rs(umissionobjects_rsat) +
                        u' ' + ctx.Param(2) + u',' + ctx.Param(3) + QLatin1String(" // ") +
                        house.Comment);
}

void HandleSetHouseDamage(TCommandContext& ctx) {
    TTreeNode& category = BuildingsCategory(ctx);
    if (category.ChildCount() == 0)
        return; // no building of this team yet
    TTreeNode& house = *category.Child(category.ChildCount() - 1);
    TGenericMissionObject& object = RequireObject(ctx, house);
    QString text = TextBefore(house.Text(), QStringLiteral("//"));
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    text.truncate(end);
    house.SetText(text + u' ' + Rs(umissionobjects_rswithdamage) + u' ' + ctx.Param(1) +
                  QLatin1String(" // ") + object.Comment);
    object.Damage = ctx.IntParam(1);
}

} // namespace

void RegisterBuildingHandlers(THandlerTable& table) {
    SetHandler(table, uvoBuilding, &HandleSetHouse);
    SetHandler(table, uvoBuildingDamage, &HandleSetHouseDamage);
}

} // namespace ulv
