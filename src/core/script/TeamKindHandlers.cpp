// "!SET_HUMAN_PLAYER", "!SET_AI_PLAYER" (with the AI settings subtree) and "!SET_TACTIC".

#include "script/Handlers.h"

#include "i18n/Strings.h"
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

void HandleSetHumanPlayer(TCommandContext& ctx) {
    const int32_t player = ctx.IntParam(1, 0);
    TTreeNode& team = RequireTeamNode(ctx, player);
    TGenericMissionObject& object = RequireObject(ctx, team);
    team.SetText(TeamNodeText(int64_t(player) + 1, 0, object.Comment));
    team.SetImageIndex(2);
    object.TeamKind = 0;
}

// One AI value node: its title, the starting value shown, its kind and Amount.
void AddAIValue(TCommandContext& ctx, TTreeNode& ai, TRs title, const QString& shown, int32_t image,
                int32_t kind, int32_t amount) {
    AppendItem(ctx, ai, TitledText(title, shown), image, kind).Amount = amount;
}

void AddAISubtree(TCommandContext& ctx, TTreeNode& team) {
    const QString byDefault = Rs(umissionobjects_rsdefault);
    TTreeNode& ai = AddGroup(ctx, team, Rs(umissionobjects_rsai), 3);
    AppendItem(ctx, ai, TitledText(umissionobjects_rsaiautobuild, Rs(umissionobjects_rsyesreal)),
               129, uvoAINoBuild)
        .Flag = false;

    TTreeNode& formations = AddGroup(ctx, ai, Rs(umissionobjects_rsaidefenceformations), 136);
    // The picture of each AI group is the tree icon of a troop type of that group.
    const int32_t groupTroops[] = {uvtAxeFighter, uvtLanceCarrier, uvtBowman, uvtScout};
    for (int32_t group = 0; group < 4; ++group) {
        TGenericMissionObject& formation =
            AppendItem(ctx, formations,
                       ListAt(DialogText.AITroupNames, group) + QLatin1String(": ") + byDefault,
                       CodeAt(TroupCodes, groupTroops[group]) + 86, uvoDefenceFormation);
        formation.AIGroupType = group;
        formation.Amount = -1;
        formation.Rows = -1;
    }
    AddCategory(ctx, ai, Rs(umissionobjects_rsaidefencepositions), 137, uvoAIDefence);
    AddCategory(ctx, ai, Rs(umissionobjects_rsaiattacks), 138, uvoAIAttack);
    TGenericMissionObject& start =
        AppendItem(ctx, ai, TitledText(umissionobjects_rsaistartposition, QStringLiteral("1,1")),
                   130, uvoAIStartPosition);
    start.X = 1;
    start.Y = 1;
    AddAIValue(ctx, ai, umissionobjects_rsairecruittimer, QStringLiteral("0"), 132,
               uvoAIRecrutTimer, 0);
    AddAIValue(ctx, ai, umissionobjects_rsaimaxrecruits, byDefault, 131, uvoAIMaxRecruts, -1);
    AddAIValue(ctx, ai, umissionobjects_rsaimaxlabours, byDefault, 133, uvoAIMaxLabours, -1);
    AddAIValue(ctx, ai, umissionobjects_rsaiserffactor, byDefault, 134, uvoAIMaxSerfs, -1);
    AddAIValue(ctx, ai, umissionobjects_rsaitowndefence, QStringLiteral("100"), 139,
               uvoAITownDefence, 100);
    AddAIValue(ctx, ai, umissionobjects_rsmaxtroops, byDefault, 135, uvoAIMaxTroups, -1);
}

void HandleSetAIPlayer(TCommandContext& ctx) {
    TTreeNode& team = CurrentTeamNode(ctx);
    if (ctx.Mission.FindNode(Rs(umissionobjects_rsai), &team) != nullptr)
        return; // the team already has its AI part
    TGenericMissionObject& object = RequireObject(ctx, team);
    team.SetText(TeamNodeText(int64_t(ctx.Mission.CurrentPlayer) + 1, 1, object.Comment));
    team.SetImageIndex(3);
    object.TeamKind = 1;
    AddAISubtree(ctx, team);
}

void HandleSetTactic(TCommandContext& ctx) {
    TTreeNode& node = RequireNode(ctx, Rs(umissionobjects_rsmissiontype), nullptr);
    TGenericMissionObject& object = RequireObject(ctx, node);
    const bool multiplayer = ctx.Mission.IsMultiplayer();
    const int32_t type = multiplayer ? ulvmMultiplayerAllFighting : ulvmAllFighting;
    node.SetText(
        TitledText(umissionobjects_rsmissiontype, ListAt(DialogText.MissionTypeNames, type)));
    node.SetImageIndex(multiplayer ? 151 : 4);
    object.MissionType = type;
}

} // namespace

void RegisterTeamKindHandlers(THandlerTable& table) {
    SetHandler(table, uvoHumanTeam, &HandleSetHumanPlayer);
    SetHandler(table, uvoAITeam, &HandleSetAIPlayer);
    SetHandler(table, uvoAllFighting, &HandleSetTactic);
}

} // namespace ulv
