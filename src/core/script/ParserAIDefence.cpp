// AI defence positions: "!SET_AI_DEFENSE" x y direction group radius line [// comment].
//
// One item per line under the current team's "AI Defence Positions" category (the team node
// itself also in a multiplayer mission: no starting-supplies group is involved). A group token
// other than exactly "0" to "3" adds nothing and is not reported.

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
    const int32_t group = AIGroupOfToken(ctx.Param(4));
    if (group == NoPosition)
        return;
    const QString& name = ListAt(DialogText.AITroopNames, group);
    const int32_t image = AIGroupImage(group);
    const int32_t line =
        RequireIdentityPosition(ctx, ctx.IntParam(6), AILineCount, QStringLiteral("defence line"));

    TTreeNode& category =
        RequireNode(ctx, umissionobjects_rsaidefencepositions, &CurrentTeamNode(ctx));
    TGenericMissionObject& defence =
        AppendItem(ctx, category, u"Unknown AI Defence", image, uvoAIDefence);
    defence.Comment = MarkedComment(ctx, 6);
    defence.AIGroupType = group;
    ReadPosition(defence, ctx, 1);
    defence.Direction = ctx.IntParam(3);
    defence.Radius = ctx.IntParam(5);
    defence.AILine = line;
    defence.Node->SetText(name % AtText(ctx, 1) % CommentSuffix(defence.Comment));
}

} // namespace

void RegisterAIDefenceHandlers(THandlerTable& table) {
    SetHandler(table, uvoAIDefence, &HandleSetAIDefense);
}

} // namespace ulv
