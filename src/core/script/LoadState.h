#pragma once

// The state of one load: what the parser carries from one command to the next (the current
// player, the supplies group of a multiplayer team), what it notes about the command being read,
// the script being read and the look-ups kept for the length of the load. The mission holds none
// of it: a load makes one TLoadState for its mission and drops it at its end, so every load
// starts afresh.
//
// The look-ups FindNode of a title, FindTeamNode and IsMultiplayer answer exactly as the
// mission's own; with keeping switched on (LoadMission does) they keep their results in a
// TLookupCache (script/LookupCache.h) while the tree says they still hold.

#include "i18n/Strings.h"
#include "i18n/WrittenText.h"
#include "mission/LoadReport.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace ulv {

class TGenericMissionObject;
class TLookupCache;
class TMissionData;
class TTreeNode;
struct TNormalisedScript;

// What the parser noted while it read one command (with the commands it read for it: the roads
// of "!SET_STOCK", the soldier of "!SET_UNIT", the second word of a two-word keyword), which the
// loader turns into the line's entry of the load's report.
struct TCommandNotes {
    // A handler, an alias or the common tail took the command up.
    bool Taken = false;
    // The command failed with a fault of the program and was reported in the common error
    // report.
    bool Refused = false;
    // The line was not taken up (TLineRefusal): nothing of it reached the tree. Why: the first
    // refusal's reason (NotANumber or CannotApply) and detail.
    std::optional<TUnreadReason> NotTaken;
    QString NotTakenDetail;
    // Parameters (1..8) that the line lacks, each with the default it was read as.
    std::array<std::optional<int32_t>, 8> Missing;
    // Taken up, but a save does not write the line back as it stands: why (empty when it does).
    QString NotSaved;
    // The command keeps the line's comment: its object holds it and a save writes it again.
    bool CommentKept = false;
    // The comment a save writes on the command's line in place of the line's own (the name of a
    // ware, a goal's description), when it writes one of its own making.
    TWrittenText WrittenComment;
    // The team whose AI part the command read into: a save writes the line only while that team
    // is an AI team of a single-player mission.
    const TGenericMissionObject* AITeam = nullptr;
    // "!SET_MAX_PLAYER" added teams.
    bool AddedTeams = false;
    // The teams of a single-player mission that no "!SET_CURR_PLAYER" had selected when the
    // command read into them (the current team, and the partner of an alliance): the load drops
    // such a team at its end, and a save then writes the line only when one selected it since.
    std::array<const TGenericMissionObject*, 2> UnselectedTeams{};
    // The team "!SET_HUMAN_PLAYER" made human: a save writes the line only while it stays so.
    const TGenericMissionObject* HumanTeam = nullptr;
    // The command read into the Generic part of a single-player mission, whose mission-wide lines
    // a save writes with the first human team: not at all in a mission left without teams.
    bool MissionWide = false;
    // The setting the command gave its value: a node, and which of its values (0 its only one).
    // A later line that sets it again leaves this line out of a save.
    const TTreeNode* SetNode = nullptr;
    int32_t SetPart = 0;
    // An AI attack's position: a save writes it only while the attack's target is a position.
    const TGenericMissionObject* AttackPosition = nullptr;
    // A troop group's attack order: a save writes it only while the group does not move.
    const TGenericMissionObject* GroupAttack = nullptr;
    // The words after the keyword that a save writes back, where the handler counts them (the
    // values of a colour, which vary); -1 for the command's own count.
    int32_t Words = -1;
    // Where the command's item goes: the team (0-based) of the team part it read into, or -1 for
    // the mission-wide part; and the starting-supplies group of a multiplayer mission (0 none,
    // 1 medium, 2 many), or -1 when it went to no group.
    int32_t PlacedTeam = -1;
    int32_t PlacedSupply = -1;
    // A save writes the command in a form of its own that means the same: "!SET_STOCK" as a
    // storehouse and its three roads, "!SET_ATTACK" as "!ATTACK_POSITION", a soldier's
    // "!SET_UNIT" as a troop group of one.
    bool OwnForm = false;
    // The team (0-based) that a number of the line names, which a save writes with the team's
    // number in the saved mission: a team line's, an alliance's partner; -1 for none.
    int32_t NamedTeam = -1;
    // A goal: its line and the team its player number names, which a save keeps as it is.
    const TGenericMissionObject* Goal = nullptr;
};

class TLoadState {
  public:
    // A state that keeps no look-ups: every look-up searches the tree.
    explicit TLoadState(TMissionData& mission);
    ~TLoadState();
    TLoadState(const TLoadState&) = delete;
    TLoadState& operator=(const TLoadState&) = delete;

    TMissionData& Mission;

    // The 0-based player receiving the following commands and the starting supplies group
    // (0, 1, 2) of a multiplayer team.
    int32_t CurrentPlayer = 0;
    int32_t SuppliesVariant = 0;
    // What the parser noted about the command being read (ProcessCommand and the handlers set
    // it; the loader clears it before each command of the text and reads it after).
    TCommandNotes CommandNotes;
    // The normalised script being read (its quoted names), while the loader runs it; else null.
    const TNormalisedScript* Script = nullptr;
    // Commands whose processing failed and was reported, with this state.
    int32_t ReportedCommands = 0;
    // The line (0-based) of the command being read, where the loader knows it; else -1.
    int32_t Line = -1;
    // After a team line that was not read: why the commands of a team up to the next team line
    // are not read either (they would land in the team selected before it). Empty while the
    // current team is the one the last team line selected.
    QString UnreadTeam;

    // Starts keeping look-ups (a fresh cache), or stops and forgets them.
    void KeepLookups(bool keep);
    // The kept look-ups, or null while none are kept.
    TLookupCache* Cache() const { return cache_.get(); }

    // TMissionData::FindNode of a title (after a blank when leadingBlank is set), kept.
    TTreeNode* FindNode(TRs title, const TTreeNode* parent = nullptr,
                        bool leadingBlank = false) const;
    // TMissionData::FindNode of a prefix (never kept).
    TTreeNode* FindNode(const QString& prefix, const TTreeNode* parent = nullptr) const;
    // TMissionData::FindTeamNode, kept.
    TTreeNode* FindTeamNode(int32_t player) const;
    // TMissionData::IsMultiplayer, with the "Mission Type" node kept.
    bool IsMultiplayer() const;

  private:
    std::unique_ptr<TLookupCache> cache_;
};

} // namespace ulv
