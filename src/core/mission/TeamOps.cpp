/*
 * Carries out the team edits of the mission tree: adding a team, switching which one is human and
 * deleting one. Each edit makes its checks, and asks the user where it must, before it marks the
 * document modified and touches nodes, so a refusal leaves the mission as it was. Team numbers
 * count from 1 here, while Player, FindTeamNode and AddAllianceEntry count from 0, hence the many
 * steps of one. A team's text and its object's fields hold the same number and kind, so they are
 * changed together.
 */
#include "mission/TeamOps.h"

#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TeamSkeleton.h"
#include "mission/TeamText.h"
#include "mission/TreeEditHost.h"
#include "mission/TreeOps.h"
#include "ports/Prompts.h"
#include "vocabulary/Types.h"

namespace ulv {

using enum TRs;

namespace {

constexpr TTeamKind HumanTeam = TTeamKind::Human;
constexpr TTeamKind AITeam = TTeamKind::AI;
constexpr TTeamKind MultiplayerTeam = TTeamKind::Multiplayer;
constexpr int32_t HumanTeamImage = 2;
constexpr int32_t AITeamImage = 3;

// The selected node when it is a team, else nullptr.
TTreeNode* SelectedTeam(TMissionData& mission) {
    TTreeNode* node = mission.Tree().Selected();
    return IsTeamNode(node) ? node : nullptr;
}

// The text of a team that now has the 1-based number.
QString RenumberedTeamText(const TTreeNode& team, const TGenericMissionObject& object,
                           int64_t number) {
    if (object.TeamKind == HumanTeam || object.TeamKind == AITeam)
        return TeamNodeText(number, object.TeamKind, object.Comment);
    // The comment is passed empty because a multiplayer team's comment is taken from its old text
    // below.
    QString text = TeamNodeText(number, object.TeamKind, QString());
    if (object.TeamKind == MultiplayerTeam) {
        // "Team N //" and whatever followed the marker (a comment set on the team).
        const qsizetype marker = team.Text().indexOf(QLatin1String("//"));
        // Skips the two slashes, which the new text already has: "Team 4 //abc" becomes "Team 3
        // //" plus "abc". The first marker decides, so slashes inside the comment survive.
        if (marker >= 0)
            text += team.Text().mid(marker + 2);
    }
    return text;
}

// The team's AI group: its direct child without an object titled "AI".
TTreeNode* AIGroupOf(TTreeNode& team) {
    const QString title = Rs(umissionobjects_rsai);
    for (TTreeNode* child = team.FirstChild(); child; child = child->NextSibling()) {
        // AddAIGroup makes this node without an object; a child that carries one is passed over
        // even if its title matches.
        if (child->Data() == nullptr && child->Text() == title)
            return child;
    }
    return nullptr;
}

int ErrorBox(TTreeEditHost& host, TRs text) {
    return host.Prompts().MessageDlg(Rs(text), TMsgDlgType::Error, mbOK);
}

bool Confirmed(TTreeEditHost& host, TRs text) {
    // Any answer other than Yes counts as a refusal.
    return host.Prompts().MessageDlg(Rs(text), TMsgDlgType::Warning, mbYes | mbNo) == mrYes;
}

} // namespace

bool IsTeamNode(const TTreeNode* node) {
    return node != nullptr && node->Parent() == nullptr && node->Data() != nullptr &&
           node->Data()->Kind == uvoCurTeam;
}

bool AddNewTeam(TMissionData& mission, TTreeEditHost& host) {
    const int32_t count = mission.TeamCount();
    if (count >= MaxTeams)
        return false;
    host.MarkModified();
    const int32_t number = count + 1;
    if (mission.IsMultiplayer()) {
        AddMultiplayerTeam(mission, number);
        MarkMapDirty(mission);
        return true;
    }
    TMissionTree& tree = mission.Tree();
    // The new team is counted in the last argument, so it gets an entry for each earlier one: as
    // team 3 it lists players 0 and 1.
    TTreeNode& team = AddSinglePlayerTeam(mission, number, number);
    TGenericMissionObject& object = *team.Data();
    object.TeamKind = AITeam;
    team.SetText(TeamNodeText(number, AITeam, object.Comment));
    team.SetImageIndex(AITeamImage);
    AddAIGroup(tree, team);

    const QString alliancesTitle = Rs(umissionobjects_rsalliances);
    // Alliances are kept on both sides: the earlier teams get an entry for the new one, whose
    // player is number - 1.
    for (int32_t other = 1; other < number; ++other) {
        TTreeNode* existing = mission.FindTeamNode(other - 1);
        if (existing == nullptr)
            continue;
        if (TTreeNode* alliances = mission.FindNode(alliancesTitle, existing))
            AddAllianceEntry(tree, *alliances, number - 1);
    }
    // The new team is one to choose on the Village page.
    MarkMapDirty(mission);
    return true;
}

bool SetAsHuman(TMissionData& mission, TTreeEditHost& host) {
    TTreeNode* team = SelectedTeam(mission);
    if (team == nullptr || mission.IsMultiplayer())
        return false;
    if (!Confirmed(host, umain_rschanginghuman))
        return false;
    TGenericMissionObject& chosen = *team->Data();
    if (chosen.TeamKind == HumanTeam) {
        ErrorBox(host, umain_rsthatteamhuman);
        return false;
    }
    host.MarkModified();
    TMissionTree& tree = mission.Tree();
    const int32_t count = mission.TeamCount();
    // The chosen team is not human yet, so this loop passes it over. It has to run before the
    // chosen team is made human, or that team would be turned back into an AI team.
    for (int32_t number = 1; number <= count; ++number) {
        TTreeNode* other = mission.FindTeamNode(number - 1);
        if (other == nullptr || other->Data() == nullptr || other->Data()->TeamKind != HumanTeam)
            continue;
        TGenericMissionObject& object = *other->Data();
        object.TeamKind = AITeam;
        other->SetText(TeamNodeText(number, AITeam, object.Comment));
        other->SetImageIndex(AITeamImage);
        AddAIGroup(tree, *other);
    }
    chosen.TeamKind = HumanTeam;
    team->SetText(TeamNodeText(int64_t(chosen.Player) + 1, HumanTeam, chosen.Comment));
    team->SetImageIndex(HumanTeamImage);
    if (TTreeNode* ai = AIGroupOf(*team))
        DeleteSubtree(mission, *ai);
    else
        MarkMapDirty(mission);
    return true;
}

void RenumberTeamsAfter(TMissionData& mission, int64_t removed, int32_t countBefore,
                        bool alliances) {
    TMissionTree& tree = mission.Tree();
    // Goes upwards so that a number is free before it is given out: with team 2 of 4 gone, 3
    // becomes 2 and then 4 becomes 3. Downwards, two teams would be called 3 for a while and a
    // look-up could take the wrong one.
    for (int64_t number = removed + 1; number <= countBefore; ++number) {
        TTreeNode* later = mission.FindTeamNode(static_cast<int32_t>(number - 1));
        if (later == nullptr || later->Data() == nullptr)
            continue;
        TGenericMissionObject& object = *later->Data();
        object.Player -= 1;
        later->SetText(RenumberedTeamText(*later, object, number - 1));
    }
    if (!alliances)
        return;
    const int32_t countAfter = mission.TeamCount();
    for (int32_t t = 1; t <= countAfter; ++t) {
        TTreeNode* remaining = mission.FindTeamNode(t - 1);
        if (remaining == nullptr)
            continue;
        // The removed team's entry goes first, because the entry after it is about to take over
        // that number.
        tree.Delete(tree.FindNumberedNode(AllianceEntryKey(removed), remaining));
        for (int64_t number = removed + 1; number <= countBefore; ++number) {
            // A team has no entry for itself. t is already the new number, so the old one is t +
            // 1: with team 2 removed, the former team 3 is t = 2 and skips number 3.
            if (number - 1 == t)
                continue;
            TTreeNode* entry = tree.FindNumberedNode(AllianceEntryKey(number), remaining);
            if (entry == nullptr || entry->Data() == nullptr)
                continue;
            TGenericMissionObject& ally = *entry->Data();
            ally.Player -= 1;
            entry->SetText(AllianceEntryText(number - 1, ally.AllianceType));
        }
    }
}

bool DeleteTeam(TMissionData& mission, TTreeEditHost& host) {
    TTreeNode* team = SelectedTeam(mission);
    if (team == nullptr)
        return false;
    const int32_t countBefore = mission.TeamCount();
    if (countBefore <= 2) {
        ErrorBox(host, umain_rscannotseclast);
        return false;
    }
    if (team->Data()->TeamKind == HumanTeam) {
        ErrorBox(host, umain_rscannotonlyhuman);
        return false;
    }
    if (!Confirmed(host, umain_rsaresuredeleteteam))
        return false;
    host.MarkModified();
    // Read before the deletion takes the team's object away; RenumberTeamsAfter needs the number
    // and the count as they were.
    const int64_t removed = int64_t(team->Data()->Player) + 1;
    TMissionTree& tree = mission.Tree();
    // Moves the selection off the team before its node goes.
    tree.SetSelected(mission.FindNode(Rs(umissionobjects_rsgeneric)));
    const bool multiplayer = mission.IsMultiplayer();
    RemoveQuietly(mission, [&] {
        tree.Delete(team);
        RenumberTeamsAfter(mission, removed, countBefore, !multiplayer);
    });
    return true;
}

} // namespace ulv
