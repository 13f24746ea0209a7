// Team settings: "!RELEASE_ALL_HOUSES", and the settings of a computer-controlled team:
// "!SET_AI_START_POSITION" x y, "!SET_AI_NO_BUILD", the six AI values of the two-word keywords
// "!SET_AI_CHARACTER RECRUTS" ... "TOWN_DEFENSE" (one value each) and the formations of
// "!SET_AI_CHARACTER TROUP_PARAM" group men rows.
//
// Each rewrites one setting node that already stands below the team: "Allow All Buildings"
// (made by "!SET_MAX_PLAYER") or a node of the AI subtree (made by "!SET_AI_PLAYER"). None adds a
// node and none reads a comment. A line for a team that lacks the node (no "!SET_AI_PLAYER" yet)
// is not read. The two-word keywords arrive through the tail's second dispatch, with their
// parameters after the second word.

#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "script/Handlers.h"
#include "vocabulary/CommandKinds.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QStringBuilder>

#include <optional>

namespace ulv {

namespace {

using enum TRs;

constexpr int32_t AllowAllBuildingsOnImage = 127;
constexpr int32_t AIAutoBuildOffImage = 128;

// Turns an on/off setting node into its other state: the title with the state shown, the
// state's picture, and a new object of the setting's kind whose Flag is set.
void SwitchSetting(TCommandContext& ctx, TTreeNode& node, TRs title, TRs shown, int32_t image,
                   int32_t kind) {
    NoteSetting(ctx, node);
    node.SetText(TitledText(title, Rs(shown)));
    node.SetImageIndex(image);
    ReplaceObject(ctx, node, kind).Flag = true;
}

// The setting node of the current team's AI part; the line is refused when the team has none.
// A save writes the line only while the team is an AI team.
TTreeNode& AISetting(TCommandContext& ctx, const QString& prefix) {
    TTreeNode& node = RequireTeamSetting(ctx, prefix, true);
    ctx.Load.CommandNotes.AITeam = CurrentTeamNode(ctx).Data();
    return node;
}

TTreeNode& AISetting(TCommandContext& ctx, TRs title) {
    TTreeNode& node = RequireTeamSetting(ctx, title, true);
    ctx.Load.CommandNotes.AITeam = CurrentTeamNode(ctx).Data();
    return node;
}

// "!RELEASE_ALL_HOUSES": all buildings are allowed from the start. In a multiplayer mission the
// flag belongs to the current starting-supplies group, the one whose block the line stands in
// (and the one the writer writes it from again).
void HandleReleaseAllHouses(TCommandContext& ctx) {
    const TRs title = umissionobjects_rsallowallbuildings;
    SwitchSetting(ctx, RequireNode(ctx, title, &TeamParent(ctx)), title, umissionobjects_rsyesreal,
                  AllowAllBuildingsOnImage, uvoAllowAllBuildings);
}

// "!SET_AI_NO_BUILD": the AI does not build on its own.
void HandleSetAINoBuild(TCommandContext& ctx) {
    const TRs title = umissionobjects_rsaiautobuild;
    SwitchSetting(ctx, AISetting(ctx, title), title, umissionobjects_rsnoreal, AIAutoBuildOffImage,
                  uvoAINoBuild);
}

// "!SET_AI_START_POSITION" x y: the existing object keeps its identity (and with it its marker
// on the map); only its position changes.
void HandleSetAIStartPosition(TCommandContext& ctx) {
    const TPosition at = ReadPosition(ctx, 1);
    TTreeNode& node = AISetting(ctx, umissionobjects_rsaistartposition);
    TGenericMissionObject& object = RequireObject(ctx, node);
    NoteSetting(ctx, node);
    node.SetText(TitledText(umissionobjects_rsaistartposition, ctx.Param(1) % u',' % ctx.Param(2)));
    object.X = at.X;
    object.Y = at.Y;
}

// "!SET_AI_CHARACTER RECRUTS" value, and the five other single-value rows.
void HandleSetAIValue(TCommandContext& ctx) {
    const std::optional<TAIValue>& row = CommandKind(ctx.Index).AIValue;
    if (!row)
        return; // registered for the six rows only
    const int32_t value = ctx.IntParam(1);
    TTreeNode& node = AISetting(ctx, row->Title);
    TGenericMissionObject& object = RequireObject(ctx, node);
    NoteSetting(ctx, node);
    node.SetText(TitledText(row->Title, ctx.Param(1).toString()));
    node.SetImageIndex(row->Image);
    object.Amount = value;
    // -1 is the value of a setting not set, which has no line; the town defence has one always.
    if (value == -1 && ctx.Index != uvoAITownDefence)
        ctx.Load.CommandNotes.NotSaved = Rs(ufiles_rsnolineforvalue).arg(value);
}

// "!SET_AI_CHARACTER TROUP_PARAM" group men rows: the formation of one AI troop group.
// The save writes the group's name as the line's comment.
void HandleSetTroopParam(TCommandContext& ctx) {
    const int32_t group = RequireAIGroup(ctx, 1);
    const QString& name = ListAt(DialogText.AITroopNames, group);
    const int32_t men = ctx.IntParam(2);
    const int32_t rows = ctx.IntParam(3);
    TTreeNode& node = AISetting(ctx, name);
    NoteSetting(ctx, node);
    ctx.Load.CommandNotes.WrittenComment = WrittenName(TWrittenNames::AITroops, group);
    node.SetText(name % QLatin1String(": ") % ctx.Param(3) % u' ' % Rs(umissionobjects_rsrows) %
                 QLatin1String(", ") % ctx.Param(2) % u' ' % Rs(umissionobjects_rsmen));
    TGenericMissionObject& object = ReplaceObject(ctx, node, uvoDefenceFormation);
    object.AIGroupType = group;
    object.Amount = men;
    object.Rows = rows;
    // -1 men is the formation of a group not set, which has no line.
    if (men == -1)
        ctx.Load.CommandNotes.NotSaved = Rs(ufiles_rsnolineforvalue).arg(men);
}

} // namespace

int32_t AIGroupOfToken(QStringView token) {
    if (token.size() == 1 && token[0] >= u'0' && token[0] <= u'3')
        return token[0].unicode() - u'0';
    return NoPosition;
}

int32_t RequireAIGroup(const TCommandContext& ctx, int n) {
    const QStringView token = ctx.Param(n);
    const int32_t group = AIGroupOfToken(token);
    if (group != NoPosition)
        return group;
    if (IsLineEnd(token) || IsCommentMarker(token))
        RefuseLine(Rs(ufiles_rsvaluemissing).arg(n));
    RefuseCode(ufiles_rscodeaigroup, token);
}

void RegisterAISettingHandlers(THandlerTable& table) {
    SetHandler(table, uvoAIStartPosition, &HandleSetAIStartPosition);
    SetHandler(table, uvoAIMaxRecruits, &HandleSetAIValue);
    SetHandler(table, uvoAIRecruitTimer, &HandleSetAIValue);
    SetHandler(table, uvoAIMaxSerfs, &HandleSetAIValue);
    SetHandler(table, uvoAIMaxLabours, &HandleSetAIValue);
    SetHandler(table, uvoAIMaxTroops, &HandleSetAIValue);
    SetHandler(table, uvoAITownDefence, &HandleSetAIValue);
    SetHandler(table, uvoAINoBuild, &HandleSetAINoBuild);
    SetHandler(table, uvoAllowAllBuildings, &HandleReleaseAllHouses);
    SetHandler(table, uvoDefenceFormation, &HandleSetTroopParam);
}

} // namespace ulv
