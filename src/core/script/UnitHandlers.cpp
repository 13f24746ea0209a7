// "!SET_UNIT" (citizens, animals, and single soldiers handed on as "!SET_GROUP") and
// "!SET_UNIT_BY_STOCK".

#include "script/Handlers.h"

#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

namespace ulv {

using enum TRs;

namespace {

QString PositionText(const TCommandContext& ctx) {
    return u' ' + Rs(umissionobjects_rsat) + u' ' + ctx.Param(2) + u',' + ctx.Param(3);
}

void AddCitizen(TCommandContext& ctx, int32_t code) {
    TTreeNode& category = RequireNode(ctx, Rs(umissionobjects_rsunits), &TeamParent(ctx));
    const int32_t type =
        RequirePosition(ctx, ListIndexOfCode(code, uvoUnit), QStringLiteral("citizen code"), code);
    TGenericMissionObject& unit =
        AppendItem(ctx, category, QStringLiteral("Unknown Unit"), code + 40, uvoUnit);
    unit.UnitType = type;
    unit.X = ctx.IntParam(2);
    unit.Y = ctx.IntParam(3);
    // A citizen keeps whatever follows its position on the line, marker or not.
    unit.Comment = LineComment(ctx, 3);
    unit.Node->SetText(ListAt(DialogText.UnitNames, type) + PositionText(ctx) +
                       QLatin1String(" // ") + unit.Comment);
}

void AddAnimal(TCommandContext& ctx, int32_t code) {
    TTreeNode& category = RequireNode(ctx, Rs(umissionobjects_rsanimals), &GenericNode(ctx));
    const int32_t type =
        RequirePosition(ctx, AnimalListIndex(code), QStringLiteral("animal code"), code);
    TGenericMissionObject& animal =
        AppendItem(ctx, category, QStringLiteral("Unknown Animal"), code + 31, uvoAnimals);
    if (IsCommentMarker(ctx.Param(4)))
        animal.Comment = LineComment(ctx, 3);
    animal.AnimalType = type;
    animal.X = ctx.IntParam(2);
    animal.Y = ctx.IntParam(3);
    animal.Node->SetText(ListAt(DialogText.AnimalNames, type) + PositionText(ctx) +
                         QLatin1String(" // ") + animal.Comment);
}

// One soldier: a troop group of one man in one row, facing direction 0. The line's comment is
// not handed on.
void HandOnTroop(TCommandContext& ctx) {
    const QString keyword = QStringLiteral("!SET_GROUP");
    const QString line = u' ' + keyword + u' ' + ctx.Param(1) + u' ' + ctx.Param(2) + u' ' +
                         ctx.Param(3) + QLatin1String(" 0 1 1");
    ctx.Mission.ProcessCommand(uvoTroups, line, keyword, 1);
}

void HandleSetUnit(TCommandContext& ctx) {
    const int32_t code = ctx.IntParam(1);
    if (code >= 0 && code <= 13)
        AddCitizen(ctx, code);
    else if (code >= 24 && code <= 31)
        AddAnimal(ctx, code);
    else if (code >= 14 && code <= 23)
        HandOnTroop(ctx);
}

void HandleSetUnitByStock(TCommandContext& ctx) {
    TTreeNode& category =
        RequireNode(ctx, Rs(umissionobjects_rsunitsatstorehouse), &TeamParent(ctx));
    const int32_t code = ctx.IntParam(1);
    const int32_t type =
        RequirePosition(ctx, ListIndexOfCode(code, uvoUnit), QStringLiteral("citizen code"), code);
    TGenericMissionObject& unit =
        AppendItem(ctx, category, QStringLiteral("Unknown unit at storehouse"), code + 40,
                   uvoUnitByStoreHouse);
    unit.Node->SetText(ListAt(DialogText.UnitNames, type));
    unit.UnitType = type;
}

} // namespace

void RegisterUnitHandlers(THandlerTable& table) {
    SetHandler(table, uvoUnit, &HandleSetUnit);
    SetHandler(table, uvoAnimals, &HandleSetUnit);
    SetHandler(table, uvoUnitByStoreHouse, &HandleSetUnitByStock);
}

} // namespace ulv
