// "!SET_STREET", "!SET_FIELD", "!SET_WINEFIELD" (one tile of the current team each) and
// "!CENTER_SCREEN".

#include "script/Handlers.h"

#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "vocabulary/Types.h"

#include <QStringBuilder>

namespace ulv {

using enum TRs;

namespace {

struct TTileCommand {
    TRs Category;
    TRs Title;
    int32_t Image;
};

void AddTile(TCommandContext& ctx, const TTileCommand& command) {
    TTreeNode& category = RequireNode(ctx, command.Category, &TeamParent(ctx));
    const TPosition at = ReadPosition(ctx, 1);
    // The text does not depend on the object: the item is made with it rather than with a
    // placeholder that is replaced at once. (A concatenation of exactly two QStrings is made by
    // appending, which leaves spare room; with a view on one side it is built at its exact size.)
    TGenericMissionObject& tile = AppendItem(
        ctx, category, Rs(command.Title) % QStringView(AtText(ctx, 1)), command.Image, ctx.Index);
    tile.X = at.X;
    tile.Y = at.Y;
}

void HandleSetStreet(TCommandContext& ctx) {
    AddTile(ctx, {umissionobjects_rsroads, udialogtext_rsroadtitle, 35});
}

void HandleSetField(TCommandContext& ctx) {
    AddTile(ctx, {umissionobjects_rsploughfields, udialogtext_rsploughfieldtitle, 36});
}

void HandleSetWineField(TCommandContext& ctx) {
    AddTile(ctx, {umissionobjects_rswinefields, udialogtext_rswinefieldtitle, 37});
}

void HandleCenterScreen(TCommandContext& ctx) {
    TTreeNode& parent = ctx.Load.IsMultiplayer() ? CurrentTeamNode(ctx) : GenericNode(ctx);
    TTreeNode& node = RequireNode(ctx, umissionobjects_rscenterscreenat, &parent);
    const TPosition at = ReadPosition(ctx, 1);
    NoteSetting(ctx, node);
    node.SetText(Rs(umissionobjects_rscenterscreenat) % u' ' % ctx.Param(1) % u',' % ctx.Param(2));
    node.SetImageIndex(38);
    TGenericMissionObject& centre = ReplaceObject(ctx, node, uvoCenterScreen);
    centre.X = at.X;
    centre.Y = at.Y;
}

} // namespace

void RegisterTileHandlers(THandlerTable& table) {
    SetHandler(table, uvoRoad, &HandleSetStreet);
    SetHandler(table, uvoPloughfield, &HandleSetField);
    SetHandler(table, uvoWineField, &HandleSetWineField);
    SetHandler(table, uvoCenterScreen, &HandleCenterScreen);
}

} // namespace ulv
