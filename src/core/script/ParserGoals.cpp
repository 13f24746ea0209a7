// Goals, lost goals and timed messages: mission-wide items under the Generic node.
//
// "!ADD_GOAL" serves two rows of the command table (goals and display messages): a first
// parameter that is exactly "2" makes the line a timed message, any other makes it a goal.
//   goal:      "!ADD_GOAL" condition-code status (unused) player
//   message:   "!ADD_GOAL" 2 (unused) message-number delay [// comment]
//   lost goal: "!ADD_LOST_GOAL" condition-code status (unused) player
// The player a goal concerns is its own parameter; CurrentPlayer plays no part.

#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "script/Handlers.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QStringBuilder>

namespace ulv {

namespace {

using enum TRs;

constexpr int32_t GoalImage = 124;
constexpr int32_t LostGoalImage = 123;
constexpr int32_t MessageImage = 125;

struct TGoalKind {
    TRs Category;
    const char16_t* Placeholder;
    int32_t Image;
    int32_t Kind;
};

// A value the game does not use, which a save writes as 0: a line with another value there is not
// saved as written. A value the line lacks is named with the values missing after it.
void NoteUnusedValue(TCommandContext& ctx, int n) {
    const QStringView value = ctx.Param(n);
    if (IsLineEnd(value) || IsCommentMarker(value) || StrToIntDef(value, -1) == 0)
        return;
    ctx.Load.CommandNotes.NotSaved = Rs(ufiles_rsunusedzero).arg(value.toString());
}

// The save writes the goal's description as the line's comment: its status, its condition and
// the player, as the script counts it.
void AddGoal(TCommandContext& ctx, const TGoalKind& goalKind) {
    const int32_t code = ctx.IntParam(1);
    const int32_t condition = RequirePosition(GoalListIndex(code), ufiles_rscodegoal, code);
    const int32_t status = ctx.IntParam(2);
    // The status number is itself the position in the status list (0 retain, 1 destroy).
    const bool statusKnown =
        status >= 0 && status < static_cast<int32_t>(DialogText.GoalStatusNames.size());
    RequirePosition(statusKnown ? status : NoPosition, ufiles_rscodegoalstatus, status);
    const int32_t player = ctx.IntParam(4);
    NoteUnusedValue(ctx, 3);
    ctx.Load.CommandNotes.WrittenComment = WrittenName(TWrittenNames::GoalStatus, status)
                                               .Then(WrittenName(TWrittenNames::Goals, condition))
                                               .Then(umissionobjects_rsofplayer)
                                               .Then(player);

    TTreeNode& category = RequireNode(ctx, goalKind.Category, &GenericNode(ctx));
    TGenericMissionObject& goal =
        AppendItem(ctx, category, goalKind.Placeholder, goalKind.Image, goalKind.Kind);
    ctx.Load.CommandNotes.Goal = &goal;
    goal.GoalStatus = status;
    goal.GoalType = condition;
    goal.Player = player;
    goal.Node->SetText(ListAt(DialogText.GoalStatusNames, status) % u' ' %
                       ListAt(DialogText.GoalNames, condition) % u' ' %
                       Rs(umissionobjects_rsofplayer) % u' ' %
                       QString::number(static_cast<qint64>(player) + 1));
}

void AddMessage(TCommandContext& ctx) {
    TTreeNode& category = RequireNode(ctx, umissionobjects_rsmessages, &GenericNode(ctx));
    const int32_t number = ctx.IntParam(3);
    const int32_t delay = ctx.IntParam(4);
    NoteUnusedValue(ctx, 2);
    TGenericMissionObject& message =
        AppendItem(ctx, category, u"Unknown Message", MessageImage, uvoSendMessage);
    message.Comment = MarkedComment(ctx, 4);
    message.MessageNumber = number;
    message.MessageDelay = delay;
    message.Node->SetText(Rs(umissionobjects_rsmessage) % u' ' % ctx.Param(3) % u' ' %
                          Rs(umissionobjects_rsafter) % u' ' % ctx.Param(4) % u' ' %
                          Rs(umissionobjects_rsseconds) % CommentSuffix(message.Comment));
}

// "!ADD_GOAL" (rows 19 and 34)
void HandleAddGoal(TCommandContext& ctx) {
    // Only the exact text "2" makes a message: "02" is a goal.
    if (ctx.Param(1) == QStringLiteral("2"))
        AddMessage(ctx);
    else
        AddGoal(ctx, {umissionobjects_rsgoals, u"Unknown Goal", GoalImage, uvoGoal});
}

// "!ADD_LOST_GOAL" (row 20)
void HandleAddLostGoal(TCommandContext& ctx) {
    AddGoal(ctx, {umissionobjects_rslostgoals, u"Unknown Lost Goal", LostGoalImage, uvoLostGoal});
}

} // namespace

void RegisterGoalHandlers(THandlerTable& table) {
    SetHandler(table, uvoGoal, &HandleAddGoal);
    SetHandler(table, uvoLostGoal, &HandleAddLostGoal);
    SetHandler(table, uvoSendMessage, &HandleAddGoal);
}

} // namespace ulv
