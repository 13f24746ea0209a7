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

#include <QStringBuilder>

namespace ulv {

using enum TRs;

namespace {

const TCodedItemKind Citizen{&UnitListIndex, "citizen code", u"Unknown Unit", 40, uvoUnit};
const TCodedItemKind Animal{&AnimalListIndex, "animal code", u"Unknown Animal", 31, uvoAnimals};
const TCodedItemKind StockUnit{&UnitListIndex, "citizen code", u"Unknown unit at storehouse", 40,
                               uvoUnitByStoreHouse};

void AddCitizen(TCommandContext& ctx) {
    TTreeNode& category = RequireNode(ctx, umissionobjects_rsunits, &TeamParent(ctx));
    auto [unit, type] = AppendCodedItem(ctx, category, Citizen);
    unit.UnitType = type;
    ReadPosition(unit, ctx, 2);
    // A citizen keeps whatever follows its position on the line, marker or not.
    unit.Comment = LineComment(ctx, 3);
    unit.Node->SetText(ListAt(DialogText.UnitNames, type) % AtText(ctx, 2) %
                       CommentSuffix(unit.Comment));
}

void AddAnimal(TCommandContext& ctx) {
    TTreeNode& category = RequireNode(ctx, umissionobjects_rsanimals, &GenericNode(ctx));
    auto [animal, type] = AppendCodedItem(ctx, category, Animal);
    animal.Comment = MarkedComment(ctx, 3);
    animal.AnimalType = type;
    ReadPosition(animal, ctx, 2);
    animal.Node->SetText(ListAt(DialogText.AnimalNames, type) % AtText(ctx, 2) %
                         CommentSuffix(animal.Comment));
}

// One soldier: a troop group of one man in one row, facing direction 0. The line's comment is
// not handed on.
void HandOnTroop(TCommandContext& ctx) {
    const QString keyword = QStringLiteral("!SET_GROUP");
    const QString line = u' ' % keyword % u' ' % ctx.Param(1) % u' ' % ctx.Param(2) % u' ' %
                         ctx.Param(3) % QLatin1String(" 0 1 1");
    ProcessCommand(ctx.Load, uvoTroops, line, keyword, 1);
}

void HandleSetUnit(TCommandContext& ctx) {
    const int32_t code = ctx.IntParam(1);
    if (code >= 0 && code <= 13)
        AddCitizen(ctx);
    else if (code >= 24 && code <= 31)
        AddAnimal(ctx);
    else if (code >= 14 && code <= 23)
        HandOnTroop(ctx);
    else // no citizen, animal or soldier: reported, nothing added
        FailNoPosition(ctx, QStringLiteral("unit code"), code);
}

void HandleSetUnitByStock(TCommandContext& ctx) {
    TTreeNode& category = RequireNode(ctx, umissionobjects_rsunitsatstorehouse, &TeamParent(ctx));
    auto [unit, type] = AppendCodedItem(ctx, category, StockUnit);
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
