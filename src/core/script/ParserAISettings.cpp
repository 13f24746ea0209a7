// Team settings: "!RELEASE_ALL_HOUSES", and the settings of a computer-controlled team:
// "!SET_AI_START_POSITION" x y, "!SET_AI_NO_BUILD", the six AI values of the two-word keywords
// "!SET_AI_CHARACTER RECRUTS" ... "TOWN_DEFENSE" (one value each) and the formations of
// "!SET_AI_CHARACTER TROUP_PARAM" group men rows.
//
// Each rewrites one setting node that already stands below the team: "Allow All Buildings"
// (made by "!SET_MAX_PLAYER") or a node of the AI subtree (made by "!SET_AI_PLAYER"). None adds a
// node and none reads a comment. A team that lacks the node (no "!SET_AI_PLAYER" yet) is left as
// it is. The two-word keywords arrive through the tail's second dispatch, with their parameters
// after the second word.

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

// Turns an on/off setting node (when there is one) into its other state: the title with the
// state shown, the state's picture, and a new object of the setting's kind whose Flag is set.
void SwitchSetting(TCommandContext& ctx, TTreeNode* node, TRs title, TRs shown, int32_t image,
                   int32_t kind) {
    if (node == nullptr)
        return;
    node->SetText(TitledText(title, Rs(shown)));
    node->SetImageIndex(image);
    ReplaceObject(ctx, *node, kind).Flag = true;
}

// "!RELEASE_ALL_HOUSES": all buildings are allowed from the start. In a multiplayer mission the
// flag belongs to the current starting-supplies group, the one whose block the line stands in
// (and the one the writer writes it from again).
void HandleReleaseAllHouses(TCommandContext& ctx) {
    const TRs title = umissionobjects_rsallowallbuildings;
    SwitchSetting(ctx, ctx.Load.FindNode(title, &TeamParent(ctx)), title, umissionobjects_rsyesreal,
                  AllowAllBuildingsOnImage, uvoAllowAllBuildings);
}

// "!SET_AI_NO_BUILD": the AI does not build on its own.
void HandleSetAINoBuild(TCommandContext& ctx) {
    const TRs title = umissionobjects_rsaiautobuild;
    SwitchSetting(ctx, FindTeamSetting(ctx, title), title, umissionobjects_rsnoreal,
                  AIAutoBuildOffImage, uvoAINoBuild);
}

// "!SET_AI_START_POSITION" x y: the existing object keeps its identity (and with it its marker
// on the map); only its position changes.
void HandleSetAIStartPosition(TCommandContext& ctx) {
    TTreeNode* node = FindTeamSetting(ctx, umissionobjects_rsaistartposition);
    if (node == nullptr)
        return;
    TGenericMissionObject& object = RequireObject(ctx, *node);
    node->SetText(
        TitledText(umissionobjects_rsaistartposition, ctx.Param(1) % u',' % ctx.Param(2)));
    ReadPosition(object, ctx, 1);
}

// "!SET_AI_CHARACTER RECRUTS" value, and the five other single-value rows.
void HandleSetAIValue(TCommandContext& ctx) {
    const std::optional<TAIValue>& row = CommandKind(ctx.Index).AIValue;
    if (!row)
        return; // registered for the six rows only
    TTreeNode* node = FindTeamSetting(ctx, row->Title);
    if (node == nullptr)
        return;
    TGenericMissionObject& object = RequireObject(ctx, *node);
    node->SetText(TitledText(row->Title, ctx.Param(1).toString()));
    node->SetImageIndex(row->Image);
    object.Amount = ctx.IntParam(1);
}

// "!SET_AI_CHARACTER TROUP_PARAM" group men rows: the formation of one AI troop group.
void HandleSetTroopParam(TCommandContext& ctx) {
    const int32_t group = AIGroupOfToken(ctx.Param(1));
    if (group == NoPosition)
        return;
    const QString& name = ListAt(DialogText.AITroopNames, group);
    TTreeNode* node = FindTeamSetting(ctx, name);
    if (node == nullptr)
        return;
    node->SetText(name % QLatin1String(": ") % ctx.Param(3) % u' ' % Rs(umissionobjects_rsrows) %
                  QLatin1String(", ") % ctx.Param(2) % u' ' % Rs(umissionobjects_rsmen));
    TGenericMissionObject& object = ReplaceObject(ctx, *node, uvoDefenceFormation);
    object.AIGroupType = group;
    object.Amount = ctx.IntParam(2);
    object.Rows = ctx.IntParam(3);
}

} // namespace

int32_t AIGroupOfToken(QStringView token) {
    if (token.size() == 1 && token[0] >= u'0' && token[0] <= u'3')
        return token[0].unicode() - u'0';
    return NoPosition;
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
