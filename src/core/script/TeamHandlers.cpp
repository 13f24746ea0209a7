// "!SET_MAX_PLAYER" (the team nodes with their fixed subtrees) and "!SET_CURR_PLAYER".

#include "script/Handlers.h"

#include "i18n/Strings.h"
#include "mission/Errors.h"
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

void HandleSetMaxPlayer(TCommandContext& ctx) {
    const int32_t count = ctx.CountParam(1, 2);
    // A crafted count must not exhaust memory (a single-player team's alliance list grows with
    // the number of teams).
    if (count > MaxTeamCount)
        RefuseLine(Rs(ufiles_rstoomanyteams).arg(MaxTeamCount));
    // A repeated count adds only the teams still missing, so a mission never holds two teams of
    // one number; a count that adds none is not read (a mission without teams, whose save writes
    // the count 0, reads its 0 again).
    TMissionData& mission = ctx.Mission;
    const int32_t existing = mission.TeamCount();
    if (count <= existing && existing > 0)
        RefuseLine(Rs(ufiles_rsteamsalready).arg(existing));
    if (count <= existing)
        return;
    ctx.Load.CommandNotes.AddedTeams = true;
    if (ctx.Load.IsMultiplayer()) {
        for (int32_t team = existing + 1; team <= count; ++team)
            AddMultiplayerTeam(mission, team);
        return;
    }
    // The teams there already get the enemy entries of the new ones, as one count of this size
    // would have given them.
    for (int32_t player = 0; player < existing; ++player) {
        TTreeNode* team = ctx.Load.FindTeamNode(player);
        TTreeNode* alliances =
            team != nullptr ? ctx.Load.FindNode(umissionobjects_rsalliances, team) : nullptr;
        if (alliances == nullptr)
            continue;
        for (int32_t other = existing; other < count; ++other)
            AddAllianceEntry(ctx.Tree(), *alliances, other);
    }
    for (int32_t team = existing + 1; team <= count; ++team)
        AddSinglePlayerTeam(mission, team, count);
}

// The player is selected also when the mission has no team of that number: the line is not read,
// and neither are the team lines after it, where they would otherwise land in the team selected
// before.
void HandleSetCurrPlayer(TCommandContext& ctx) {
    const int32_t player = ctx.IntParam(1, 0);
    ctx.Load.SuppliesVariant = 0;
    ctx.Load.CurrentPlayer = player;
    const bool multiplayer = ctx.Load.IsMultiplayer();
    const bool hasComment = IsCommentMarker(ctx.Param(2));
    TTreeNode& team = RequireTeamNode(ctx, player);
    ctx.Load.CommandNotes.NamedTeam = player;
    if (multiplayer && !hasComment)
        return; // nothing to store: a multiplayer team keeps no flag
    TGenericMissionObject& object = RequireObject(ctx, team);
    if (!multiplayer)
        object.Flag = true;
    if (hasComment) {
        object.Comment = LineComment(ctx, 1);
        if (object.TeamKind == TTeamKind::Human)
            team.SetText(TeamNodeText(int64_t(player) + 1, TTeamKind::Human, object.Comment));
    }
}

} // namespace

void RegisterTeamHandlers(THandlerTable& table) {
    SetHandler(table, uvoMaxTeams, &HandleSetMaxPlayer);
    SetHandler(table, uvoCurTeam, &HandleSetCurrPlayer);
}

} // namespace ulv
