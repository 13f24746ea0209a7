/*
 * Answers repeated node look-ups from kept results and goes back to the tree when its version
 * counters have moved. Each of them runs Check first, which empties whole tables. That is enough
 * for team nodes; the others also test their own entry with Holds and, if it fails, have
 * FindAndKeep overwrite it.
 */
#include "script/LookupCache.h"

#include "mission/MissionData.h"
#include "mission/MissionTree.h"

#include <algorithm>
#include <cstdint>

namespace ulv {

void TLookupCache::Check(const TMissionData& mission) {
    const TMissionTree& tree = mission.Tree();
    if (!checked_ || tree.TopLevelVersion() != topLevelVersion_) {
        teams_.clear();
        topLevelVersion_ = tree.TopLevelVersion();
    }
    // Entries are found by parent address, so they must go before a deleted parent's address can
    // be reused.
    if (!checked_ || tree.StructureVersion() != structureVersion_) {
        found_.Clear();
        missionType_ = TKept();
        structureVersion_ = tree.StructureVersion();
    }
    checked_ = true;
}

bool TLookupCache::Holds(const TMissionData& mission, const TKept& kept) {
    // A kept null node counts too, so a failed search is not repeated until its key's version
    // changes.
    return kept.IndexKey >= 0 && mission.Tree().KeyVersion(kept.IndexKey) == kept.Version;
}

TTreeNode* TLookupCache::FindAndKeep(const TMissionData& mission, const QString& prefix,
                                     const TTreeNode* parent, TKept& kept, int32_t knownKey) {
    const TMissionTree& tree = mission.Tree();
    kept.Node = tree.FindNode(prefix, parent, knownKey, kept.IndexKey);
    kept.Version = kept.IndexKey >= 0 ? tree.KeyVersion(kept.IndexKey) : 0;
    return kept.Node;
}

bool TLookupCache::KeptTeamNode(const TMissionData& mission, int32_t player, TTreeNode*& node) {
    Check(mission);
    const auto kept = teams_.find(player);
    if (kept == teams_.end())
        return false;
    node = kept->second;
    return true;
}

const TTreeNode* TLookupCache::MissionTypeNode(const TMissionData& mission) {
    Check(mission);
    if (Holds(mission, missionType_))
        return missionType_.Node;
    return FindAndKeep(mission, Rs(TRs::umissionobjects_rsmissiontype), nullptr, missionType_);
}

TTreeNode* TLookupCache::Find(const TMissionData& mission, int32_t key, const TTreeNode* parent,
                              QString (*prefixOf)(int32_t key)) {
    Check(mission);
    // A new entry starts with IndexKey -1, which Holds rejects, so it is searched for.
    TKept& kept = found_[{parent, key}];
    if (Holds(mission, kept))
        return kept.Node;
    // Check leaves prefixes_ alone, so a key must stand for the same text throughout.
    TPrefix& prefix = prefixes_[key];
    if (prefix.Text.isNull())
        prefix.Text = prefixOf(key);
    TTreeNode* found = FindAndKeep(mission, prefix.Text, parent, kept, prefix.IndexKey);
    prefix.IndexKey = kept.IndexKey;
    return found;
}

const TKeywordTable& TLookupCache::Keywords() const {
    static const TKeywordTable table;
    return table;
}

QString TLookupCache::TitlePrefix(int32_t key) {
    // Undoes TitleKey: title 7 gives 14, or 15 with the blank, and both halve to 7.
    const QString title = Rs(TRs(key / 2));
    return key % 2 != 0 ? u' ' + title : title;
}

} // namespace ulv
