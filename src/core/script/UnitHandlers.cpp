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

const TCodedItemKind Citizen{&UnitListIndex, ufiles_rscodecitizen, u"Unknown Unit", 40, uvoUnit};
const TCodedItemKind Animal{&AnimalListIndex, ufiles_rscodeanimal, u"Unknown Animal", 31,
                            uvoAnimals};
const TCodedItemKind StockUnit{&UnitListIndex, ufiles_rscodecitizen, u"Unknown unit at storehouse",
                               40, uvoUnitByStoreHouse};

void AddCitizen(TCommandContext& ctx, TPosition at) {
    TTreeNode& category = RequireNode(ctx, umissionobjects_rsunits, &TeamParent(ctx));
    auto [unit, type] = AppendCodedItem(ctx, category, Citizen);
    unit.UnitType = type;
    unit.X = at.X;
    unit.Y = at.Y;
    // A citizen keeps whatever follows its position on the line, marker or not.
    unit.Comment = LineComment(ctx, 3);
    unit.Node->SetText(ListAt(DialogText.UnitNames, type) % AtText(ctx, 2) %
                       CommentSuffix(unit.Comment));
}

void AddAnimal(TCommandContext& ctx, TPosition at) {
    TTreeNode& category = RequireNode(ctx, umissionobjects_rsanimals, &GenericNode(ctx));
    auto [animal, type] = AppendCodedItem(ctx, category, Animal);
    animal.Comment = MarkedComment(ctx, 3);
    animal.AnimalType = type;
    animal.X = at.X;
    animal.Y = at.Y;
    animal.Node->SetText(ListAt(DialogText.AnimalNames, type) % AtText(ctx, 2) %
                         CommentSuffix(animal.Comment));
}

// A number parameter of the soldier's line as written, or the value it was read as when the line
// lacks it.
QString WrittenOr(const TCommandContext& ctx, int n, int32_t value) {
    const QStringView param = ctx.Param(n);
    return IsLineEnd(param) || IsCommentMarker(param) ? QString::number(value) : param.toString();
}

// One soldier: a troop group of one man in one row, facing direction 0. The line's comment is
// not handed on.
void HandOnTroop(TCommandContext& ctx, int32_t code, TPosition at) {
    const QString keyword = QStringLiteral("!SET_GROUP");
    const QString line = u' ' % keyword % u' ' % WrittenOr(ctx, 1, code) % u' ' %
                         WrittenOr(ctx, 2, at.X) % u' ' % WrittenOr(ctx, 3, at.Y) %
                         QLatin1String(" 0 1 1");
    ProcessCommand(ctx.Load, uvoTroops, line, keyword, 1);
    ctx.Load.CommandNotes.OwnForm = true;
}

void HandleSetUnit(TCommandContext& ctx) {
    const int32_t code = ctx.IntParam(1);
    if (code < 0 || code > 31) // no citizen, animal or soldier
        RefuseCode(ufiles_rscodeunit, code);
    const TPosition at = ReadPosition(ctx, 2);
    if (code <= 13)
        AddCitizen(ctx, at);
    else if (code >= 24)
        AddAnimal(ctx, at);
    else
        HandOnTroop(ctx, code, at);
}

void HandleSetUnitByStock(TCommandContext& ctx) {
    TTreeNode& category = RequireNode(ctx, umissionobjects_rsunitsatstorehouse, &TeamParent(ctx));
    auto [unit, type] = AppendCodedItem(ctx, category, StockUnit);
    const QString& name = ListAt(DialogText.UnitNames, type);
    ctx.Load.CommandNotes.WrittenComment = WrittenName(TWrittenNames::Units, type);
    unit.Node->SetText(name);
    unit.UnitType = type;
}

} // namespace

void RegisterUnitHandlers(THandlerTable& table) {
    SetHandler(table, uvoUnit, &HandleSetUnit);
    SetHandler(table, uvoAnimals, &HandleSetUnit);
    SetHandler(table, uvoUnitByStoreHouse, &HandleSetUnitByStock);
}

} // namespace ulv
