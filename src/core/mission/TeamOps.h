#pragma once

// The team operations of the tree editor: adding a team with the skeleton of its kind of
// mission, making a team the human team, deleting a team with the renumbering of the later
// teams and of every team's alliance entries. They act on the tree's selected node (a team
// node; AddNewTeam only needs a mission) and ask and refuse through host.Prompts().
//
// Teams are numbered 1 to TeamCount without gaps; the number in a team's text is its object's
// Player + 1 and is matched whole in every look-up ("Team 1" never finds "Team 10"). A team
// text is always rebuilt from number, kind and comment (TeamNodeText), an alliance entry's from
// number and state (AllianceEntryText), so digits in comments never change.

#include <cstdint>

namespace ulv {

class TMissionData;
class TTreeEditHost;
class TTreeNode;

// The largest number of teams a mission can have.
inline constexpr int32_t MaxTeams = 9;

// True for a top-level node carrying a team object (kind 15).
bool IsTeamNode(const TTreeNode* node);

// Add New Team: with fewer than MaxTeams teams, marks the document modified and appends team
// TeamCount + 1: in a multiplayer mission the multiplayer skeleton; otherwise an AI team
// ("Team N (AI) // ", picture 3, TeamKind 1, Flag off) with one enemy entry per existing team,
// its default colours, its groups and its AI group, and every existing team's Alliances gains
// the enemy entry for the new team. The selection stays; the map's grid is marked dirty (the
// Village page offers the new team after the redraw). False (nothing marked) at MaxTeams.
bool AddNewTeam(TMissionData& mission, TTreeEditHost& host);

// Set as Human on the selected team of a single-player mission: asks "Changing the human team
// number will delete all of the AI data. Is this ok?" (warning, Yes and No); on Yes refuses the
// human team ("That team is already human.", error, OK), else marks the document modified,
// turns every human team into an AI team (text, picture 3, TeamKind 1, a new AI group as its
// last child), makes the selected team human (text, picture 2, TeamKind 0) and deletes its own
// AI group (its direct child without object titled "AI") with everything below it. Team
// comments are kept in the texts; the map's grid is marked dirty. True when it changed the
// mission.
bool SetAsHuman(TMissionData& mission, TTreeEditHost& host);

// Delete Team on the selected team: refuses with two teams or fewer ("Cannot delete the second
// last team. ...", error, OK) and the human team ("Cannot delete the only human team. ...",
// error, OK), then asks "Are you sure you want to delete this team?" (warning, Yes and No). On
// Yes marks the document modified, selects "Generic", deletes the team with every object below
// it, renumbers the later teams (texts from number, kind and comment; Player - 1), and in a
// single-player mission removes every team's alliance entry for the deleted team and renumbers
// the entries of the later teams. Objects are freed with the map quiet and the map's grid is
// marked dirty. True when it deleted.
bool DeleteTeam(TMissionData& mission, TTreeEditHost& host);

// After team `removed` (1-based) has gone from a tree that had countBefore teams: the teams
// removed + 1 .. countBefore become one less (Player - 1; a human or AI team's text rebuilt from
// number, kind and comment, a multiplayer team's keeping what follows its "//"). With alliances
// set, every remaining team also loses its entry for the removed team, and its entries for the
// later teams are renumbered (Player - 1, text from number and state). The loader's drop of
// unused teams and Delete Team share it.
void RenumberTeamsAfter(TMissionData& mission, int64_t removed, int32_t countBefore,
                        bool alliances);

} // namespace ulv
