// Alliances: "!SET_ALLIANCE" partner state.
//
// Every single-player team holds, under "Player Options" / "Alliances", one entry per other team,
// made as enemies by "!SET_MAX_PLAYER". State 1 turns the entry for the partner (0-based player
// number) into an alliance. The parser never sets an entry back to enemies: a line of another
// state, like one for a partner without an entry (the team itself, a team the mission does not
// have) or one in a multiplayer team (which has no alliances), is not read.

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
    const int32_t partner = ctx.IntParam(1);
    const int32_t state = ctx.IntParam(2);
    TTreeNode& alliances = RequireTeamSetting(ctx, umissionobjects_rsalliances);
    const int64_t partnerTeam = int64_t(partner) + 1;
    // " Team " + number + ":" so that partner 0 (" Team 1:") never finds the entry of team 10.
    TTreeNode* entry = ctx.Load.FindNode(AllianceEntryKey(partnerTeam) + u':', &alliances);
    if (entry == nullptr) {
        if (partner == ctx.Load.CurrentPlayer)
            RefuseLine(Rs(ufiles_rsallianceself));
        RefuseNoTeam(ctx, partner);
    }
    if (state != AllianceStateAllied)
        RefuseLine(Rs(ufiles_rsalliancestate));
    ctx.Load.CommandNotes.NamedTeam = partner;
    // The entry names the partner: when the partner's team is left out, so is the entry.
    if (const TTreeNode* partnerNode = ctx.Load.FindTeamNode(partner))
        NoteTeam(ctx, *partnerNode);
    NoteSetting(ctx, *entry);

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
