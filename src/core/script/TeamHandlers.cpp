// "!SET_MAX_PLAYER" (the team nodes with their fixed subtrees) and "!SET_CURR_PLAYER".

#include "script/Handlers.h"

#include "i18n/Strings.h"
#include "mission/Errors.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "script/TeamText.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

namespace ulv {

using enum TRs;

namespace {

// The categories of a team's village, people and supplies (single-player: below the groups
// Village, People and Supplies; multiplayer: the same nodes, in the same order, below each
// supply group node).
void AddBuildingCategories(TCommandContext& ctx, TTreeNode& parent) {
    AddCategory(ctx, parent, Rs(umissionobjects_rsbuildings), 5, uvoBuilding);
    AddCategory(ctx, parent, Rs(umissionobjects_rsroads), 35, uvoRoad);
    AddCategory(ctx, parent, Rs(umissionobjects_rsploughfields), 36, uvoPloughfield);
    AddCategory(ctx, parent, Rs(umissionobjects_rswinefields), 37, uvoWineField);
    AddCategory(ctx, parent, Rs(umissionobjects_rsblockedbuildings), 64, uvoBlockHouse);
    AddCategory(ctx, parent, Rs(umissionobjects_rsallowedbuildings), 65, uvoAllowHouse);
    AddSettingOff(ctx, parent, umissionobjects_rsallowallbuildings, 126, uvoAllowAllBuildings);
}

void AddPeopleCategories(TCommandContext& ctx, TTreeNode& parent) {
    AddCategory(ctx, parent, Rs(umissionobjects_rsunits), 39, uvoUnit);
    AddCategory(ctx, parent, Rs(umissionobjects_rsunitsatstorehouse), 63, uvoUnitByStoreHouse);
    AddCategory(ctx, parent, Rs(umissionobjects_rstroops), 99, uvoTroups);
}

void AddSupplyCategories(TCommandContext& ctx, TTreeNode& parent) {
    AddCategory(ctx, parent, Rs(umissionobjects_rswares), 66, uvoWare);
    AddCategory(ctx, parent, Rs(umissionobjects_rswarestosecond), 95, uvoWareToSecond);
    AddCategory(ctx, parent, u' ' + Rs(umissionobjects_rsweapons), 97, uvoWeapon);
}

void AddSinglePlayerTeam(TCommandContext& ctx, int32_t team, int32_t teamCount) {
    TMissionTree& tree = ctx.Tree();
    const int32_t player = team - 1;
    TTreeNode& node = *tree.Add(Rs(umissionobjects_rsteam) + u' ' + QString::number(team));
    ctx.Mission.AddCurrPlayerObject(&node, player);

    TTreeNode& options = AddGroup(ctx, node, Rs(umissionobjects_rsplayeroptions), 140);
    TGenericMissionObject& alliances =
        AddCategory(ctx, options, Rs(umissionobjects_rsalliances), 116, uvoAlly);
    for (int32_t other = 0; other < teamCount; ++other) {
        if (other == player)
            continue;
        TGenericMissionObject& entry = AppendItem(
            ctx, *alliances.Node, AllianceEntryText(int64_t(other) + 1, uvalEnemy), 118, uvoAlly);
        entry.AllianceType = 0;
        entry.Player = other;
    }
    const int32_t colour = ColourIndexOfRemap(DefaultTeamRemap(player));
    AppendItem(ctx, options,
               TitledText(umissionobjects_rscolor, ListAt(DialogText.ColorInfo, colour).Name), 119,
               uvoTeamColor)
        .ColorIndex = colour;
    const int32_t minimap = ColourIndexOfPalette(DefaultTeamPaletteIndex(player));
    AppendItem(
        ctx, options,
        TitledText(umissionobjects_rsminimapcolor, ListAt(DialogText.ColorInfo, minimap).Name), 120,
        uvoMiniMapColor)
        .ColorIndex = minimap;

    AddBuildingCategories(ctx, AddGroup(ctx, node, Rs(umissionobjects_rsvillage), 141));
    AddPeopleCategories(ctx, AddGroup(ctx, node, Rs(umissionobjects_rspeople), 142));
    AddSupplyCategories(ctx, AddGroup(ctx, node, Rs(umissionobjects_rssupplies), 143));
}

void AddMultiplayerTeam(TCommandContext& ctx, int32_t team) {
    TMissionTree& tree = ctx.Tree();
    TTreeNode& node = *tree.Add(TeamNodeText(team, 2, QString()));
    node.SetImageIndex(2);
    auto object = std::make_unique<TGenericMissionObject>(uvoCurTeam, &node);
    object->TeamKind = 2;
    object->Flag = false;
    object->Player = team - 1;
    tree.SetData(&node, std::move(object));

    AddCentreItem(ctx, node);
    for (int32_t variant = 0; variant < SupplyVariantCount; ++variant) {
        TTreeNode& supplies =
            AddGroup(ctx, node, SupplyGroupText(variant), ListAt(SupplyGroupImages, variant));
        AddCategory(ctx, supplies, Rs(umissionobjects_rsclearups), 98, uvoClearUp);
        AddSettingOff(ctx, supplies, umissionobjects_rsclearentiremap, 149, uvoClearAll);
        AddBuildingCategories(ctx, supplies);
        AddPeopleCategories(ctx, supplies);
        AddSupplyCategories(ctx, supplies);
    }
}

void HandleSetMaxPlayer(TCommandContext& ctx) {
    const int32_t count = ctx.IntParam(1, 2);
    if (count < 1)
        return;
    // A crafted count must not exhaust memory (a single-player team's alliance list grows
    // with the number of teams): the teams of the whole mission are capped.
    const int64_t total = int64_t(ctx.Mission.TeamCount()) + count;
    if (total > MaxTeamCount)
        throw TUlvError(TFailureKind::InvalidInteger,
                        QStringLiteral("team count %1 exceeds the limit of %2 teams")
                            .arg(total)
                            .arg(MaxTeamCount));
    for (int32_t team = 1; team <= count; ++team) {
        if (ctx.Mission.IsMultiplayer())
            AddMultiplayerTeam(ctx, team);
        else
            AddSinglePlayerTeam(ctx, team, count);
    }
}

void HandleSetCurrPlayer(TCommandContext& ctx) {
    ctx.Mission.SuppliesVariant = 0;
    const int32_t player = ctx.IntParam(1, 0);
    ctx.Mission.CurrentPlayer = player;
    const bool multiplayer = ctx.Mission.IsMultiplayer();
    const bool hasComment = IsCommentMarker(ctx.Param(2));
    if (multiplayer && !hasComment)
        return; // nothing to store: a multiplayer team keeps no flag
    TTreeNode& team = RequireTeamNode(ctx, player);
    TGenericMissionObject& object = RequireObject(ctx, team);
    if (!multiplayer)
        object.Flag = true;
    if (hasComment) {
        object.Comment = LineComment(ctx, 1);
        if (object.TeamKind == 0)
            team.SetText(TeamNodeText(int64_t(player) + 1, 0, object.Comment));
    }
}

} // namespace

void RegisterTeamHandlers(THandlerTable& table) {
    SetHandler(table, uvoMaxTeams, &HandleSetMaxPlayer);
    SetHandler(table, uvoCurTeam, &HandleSetCurrPlayer);
}

} // namespace ulv
