// AI defence positions: "!SET_AI_DEFENSE" x y direction group radius line [// comment].
//
// One item per line under the current team's "AI Defence Positions" category (the team node
// itself also in a multiplayer mission: no starting-supplies group is involved). A line whose
// group token is not exactly "0" to "3", or whose team has no AI part, is not read.

#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TeamText.h"
#include "script/Handlers.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QStringBuilder>

#include <array>

namespace ulv {

namespace {

using enum TRs;

void HandleSetAIDefense(TCommandContext& ctx) {
    const int32_t group = RequireAIGroup(ctx, 4);
    const QString& name = ListAt(DialogText.AITroopNames, group);
    const int32_t image = AIGroupImage(group);
    const TPosition at = ReadPosition(ctx, 1);
    const int32_t direction = ctx.IntParam(3);
    const int32_t radius = ctx.IntParam(5);
    const int32_t line =
        RequireIdentityPosition(ctx.IntParam(6), AILineCount, ufiles_rscodedefenceline);

    TTreeNode& category = RequireTeamSetting(ctx, umissionobjects_rsaidefencepositions, true);
    ctx.Load.CommandNotes.AITeam = CurrentTeamNode(ctx).Data();
    TGenericMissionObject& defence =
        AppendItem(ctx, category, u"Unknown AI Defence", image, uvoAIDefence);
    defence.Comment = MarkedComment(ctx, 6);
    defence.AIGroupType = group;
    defence.X = at.X;
    defence.Y = at.Y;
    defence.Direction = direction;
    defence.Radius = radius;
    defence.AILine = line;
    defence.Node->SetText(name % AtText(ctx, 1) % CommentSuffix(defence.Comment));
}

} // namespace

void RegisterAIDefenceHandlers(THandlerTable& table) {
    SetHandler(table, uvoAIDefence, &HandleSetAIDefense);
}

} // namespace ulv
