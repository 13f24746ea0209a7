// Alliances: "!SET_ALLIANCE" partner state.
//
// Every single-player team holds, under "Player Options" / "Alliances", one entry per other team,
// made as enemies by "!SET_MAX_PLAYER". State 1 turns the entry for the partner (0-based player
// number) into an alliance; any other state leaves it as it is. The parser never sets an entry
// back to enemies.

#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TeamText.h"
#include "script/Handlers.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

namespace ulv {

namespace {

using enum TRs;

constexpr int32_t AlliedImage = 117;
constexpr int32_t AllianceStateAllied = 1;

void HandleSetAlliance(TCommandContext& ctx) {
    // Multiplayer teams have no alliances: nothing to change.
    TTreeNode* alliances = FindTeamSetting(ctx, umissionobjects_rsalliances);
    if (alliances == nullptr)
        return;

    const int32_t partner = ctx.IntParam(1);
    const int64_t partnerTeam = int64_t(partner) + 1;
    // " Team " + number + ":" so that partner 0 (" Team 1:") never finds the entry of team 10.
    TTreeNode* entry = ctx.Load.FindNode(AllianceEntryKey(partnerTeam) + u':', alliances);
    // No entry: the team itself, a player beyond the last team, a single-team mission.
    if (entry == nullptr)
        return;
    if (ctx.IntParam(2) != AllianceStateAllied)
        return;

    entry->SetText(AllianceEntryText(partnerTeam, uvalAllied));
    entry->SetImageIndex(AlliedImage);
    TGenericMissionObject& object = ReplaceObject(ctx, *entry, uvoAlly);
    object.AllianceType = AllianceStateAllied;
    object.Player = partner;
}

} // namespace

void RegisterAllianceHandlers(THandlerTable& table) {
    SetHandler(table, uvoAlly, &HandleSetAlliance);
}

} // namespace ulv
