#pragma once

// The look-ups a load repeats for nearly every command, kept for the length of the load: the
// command index of each keyword (a hash table), the team node of the current player, the
// "Mission Type" node that says whether the mission is multiplayer, and the categories, groups
// and settings found by their titles below a team.
//
// A kept node is handed out only while the tree says the look-up would find it again: a team
// node while TMissionTree::TopLevelVersion stays, any other only for a prefix the look-up index
// keeps, while the version of its key and the tree's structure version stay. So a command that
// adds teams, adds, renames or removes a node that begins with the prefix, deletes any node or
// moves nodes makes the next look-up search afresh, and the results are always those of the
// plain look-ups. Fields of objects (MissionType) are read when asked, never kept.

#include "base/FlatMap.h"
#include "i18n/Strings.h"
#include "mission/TextHelpers.h"

#include <cstdint>
#include <unordered_map>

namespace ulv {

class TMissionData;
class TTreeNode;

class TLookupCache {
  public:
    // The table is made once per process: keywords never change.
    const TKeywordTable& Keywords() const;

    // The team node of a player when one is kept (TLoadState::FindTeamNode), and keeping one.
    bool KeptTeamNode(const TMissionData& mission, int32_t player, TTreeNode*& node);
    void KeepTeamNode(int32_t player, TTreeNode* node) { teams_[player] = node; }
    // The node TLoadState::IsMultiplayer reads (FindNode of "Mission Type").
    const TTreeNode* MissionTypeNode(const TMissionData& mission);
    // FindNode(prefixOf(key), parent) (parent nullptr: the whole tree). key names the prefix
    // (TitleKey for a title, any negative number for a caller's own prefix), and prefixOf makes
    // it when the look-up is not kept.
    TTreeNode* Find(const TMissionData& mission, int32_t key, const TTreeNode* parent,
                    QString (*prefixOf)(int32_t key));
    // The key of a title (after a blank when leadingBlank is set) and its prefix.
    static int32_t TitleKey(TRs title, bool leadingBlank) {
        return int32_t(title) * 2 + (leadingBlank ? 1 : 0);
    }
    static QString TitlePrefix(int32_t key);

  private:
    // A look-up result with the index key of its prefix and that key's version at the time.
    struct TKept {
        TTreeNode* Node = nullptr;
        int32_t IndexKey = -1;
        uint64_t Version = 0;
    };
    // The kept results by parent and key (a load keeps a few hundred; most commands look one up).
    struct TFoundKey {
        const TTreeNode* Parent = nullptr;
        int32_t Key = INT32_MIN; // no caller's key: the empty slot
        bool operator==(const TFoundKey&) const = default;
        uint64_t Hash() const { return MixPointer(Parent, uint64_t(uint32_t(Key)) << 32); }
    };
    // Drops what the tree's changes may have made stale.
    void Check(const TMissionData& mission);
    // The kept result, or false when there is none or it may be stale.
    static bool Holds(const TMissionData& mission, const TKept& kept);
    // FindNode(prefix, parent), kept in kept when the index keeps the prefix. knownKey: the
    // prefix's index key when known already, else -1.
    static TTreeNode* FindAndKeep(const TMissionData& mission, const QString& prefix,
                                  const TTreeNode* parent, TKept& kept, int32_t knownKey = -1);
    // The prefix of a caller's key and its index key, once it has been looked up: the first
    // look-up under each of many parents (a category in every supply group of every team) then
    // neither makes the prefix again nor looks for its key in the index.
    struct TPrefix {
        QString Text;
        int32_t IndexKey = -1;
    };
    std::unordered_map<int32_t, TPrefix> prefixes_;

    uint64_t topLevelVersion_ = 0;
    uint64_t structureVersion_ = 0;
    bool checked_ = false;
    std::unordered_map<int32_t, TTreeNode*> teams_;
    TKept missionType_;
    TFlatMap<TFoundKey, TKept> found_;
};

} // namespace ulv
