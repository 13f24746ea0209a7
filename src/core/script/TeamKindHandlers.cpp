// "!SET_HUMAN_PLAYER", "!SET_AI_PLAYER" (with the AI settings subtree) and "!SET_TACTIC".

#include "script/Handlers.h"

#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TeamSkeleton.h"
#include "mission/TeamText.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

namespace ulv {

using enum TRs;

namespace {

// A multiplayer mission's save does not write the team kinds, and a single-player one writes the
// line only while the team stays human.
void HandleSetHumanPlayer(TCommandContext& ctx) {
    const int32_t player = ctx.IntParam(1, 0);
    TTreeNode& team = RequireTeamNode(ctx, player);
    TGenericMissionObject& object = RequireObject(ctx, team);
    ctx.Load.CommandNotes.NamedTeam = player;
    if (ctx.Load.IsMultiplayer())
        ctx.Load.CommandNotes.NotSaved = Rs(ufiles_rssingleplayeronly);
    // A later "!SET_AI_PLAYER" of the team may make it an AI team.
    ctx.Load.CommandNotes.HumanTeam = &object;
    team.SetText(TeamNodeText(int64_t(player) + 1, TTeamKind::Human, object.Comment));
    team.SetImageIndex(2);
    object.TeamKind = TTeamKind::Human;
}

// A save writes the line only while the team is an AI team of a single-player mission.
void HandleSetAIPlayer(TCommandContext& ctx) {
    TTreeNode& team = CurrentTeamNode(ctx);
    TGenericMissionObject& object = RequireObject(ctx, team);
    ctx.Load.CommandNotes.AITeam = &object;
    if (ctx.Load.FindNode(umissionobjects_rsai, &team) != nullptr)
        return; // the team already has its AI part
    team.SetText(TeamNodeText(int64_t(ctx.Load.CurrentPlayer) + 1, TTeamKind::AI, object.Comment));
    team.SetImageIndex(3);
    object.TeamKind = TTeamKind::AI;
    AddAIGroup(ctx.Tree(), team);
}

void HandleSetTactic(TCommandContext& ctx) {
    TTreeNode& node = RequireNode(ctx, umissionobjects_rsmissiontype, nullptr);
    TGenericMissionObject& object = RequireObject(ctx, node);
    NoteSetting(ctx, node);
    const bool multiplayer = ctx.Load.IsMultiplayer();
    const TMissionType type =
        multiplayer ? TMissionType::MultiplayerAllFighting : TMissionType::AllFighting;
    node.SetText(TitledText(umissionobjects_rsmissiontype,
                            ListAt(DialogText.MissionTypeNames, int32_t(type))));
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
