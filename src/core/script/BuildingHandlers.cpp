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

const TCodedItemKind House{&BuildingListIndex, ufiles_rscodehouse, u"Unknown Building", 6,
                           uvoBuilding};

TTreeNode& BuildingsCategory(TCommandContext& ctx) {
    return RequireNode(ctx, umissionobjects_rsbuildings, &TeamParent(ctx));
}

void HandleSetHouse(TCommandContext& ctx) {
    TTreeNode& category = BuildingsCategory(ctx);
    const TPosition at = ReadPosition(ctx, 2);
    auto [house, type] = AppendCodedItem(ctx, category, House);
    house.Comment = MarkedComment(ctx, 3);
    house.BuildingType = type;
    house.X = at.X;
    house.Y = at.Y;
    house.Node->SetText(ListAt(DialogText.BuildingNames, type) % AtText(ctx, 2) %
                        CommentSuffix(house.Comment));
}

// The damage of the team's last house: its text keeps what stood before its comment, gains the
// damage as written and ends with the house's own comment.
void HandleSetHouseDamage(TCommandContext& ctx) {
    const int32_t damage = ctx.IntParam(1);
    auto [house, object] = RequireLastItem(ctx, BuildingsCategory(ctx), ufiles_rsnobuildingbefore);
    NoteSetting(ctx, house);
    QString text = TextBefore(house.Text(), QStringLiteral("//"));
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    text.truncate(end);
    house.SetText(text % u' ' % Rs(umissionobjects_rswithdamage) % u' ' % ctx.Param(1) %
                  CommentSuffix(object.Comment));
    object.Damage = damage;
    // A house without damage has no damage line.
    if (damage == 0)
        ctx.Load.CommandNotes.NotSaved = Rs(ufiles_rsnolineforvalue).arg(damage);
}

} // namespace

void RegisterBuildingHandlers(THandlerTable& table) {
    SetHandler(table, uvoBuilding, &HandleSetHouse);
    SetHandler(table, uvoBuildingDamage, &HandleSetHouseDamage);
}

} // namespace ulv
