/*
 * Remembers the results of tree look-ups so that repeated ones need no search. Each public look-up
 * first calls Check, which drops what a changed tree version has made stale; Holds then compares
 * the version of the single index key behind a result. When that fails, FindAndKeep searches again
 * and records the node with its key and version.
 */
#include "mission/LookupCache.h"

#include "mission/MissionData.h"
#include "mission/MissionTree.h"

#include <algorithm>
#include <cstdint>

namespace ulv {

// The versions are compared separately, so a change of the top-level version alone costs only the
// kept teams.
void TLookupCache::Check(const TMissionData& mission) {
    const TMissionTree& tree = mission.Tree();
    if (!checked_ || tree.TopLevelVersion() != topLevelVersion_) {
        teams_.clear();
        topLevelVersion_ = tree.TopLevelVersion();
    }
    if (!checked_ || tree.StructureVersion() != structureVersion_) {
        // Clearing the slots in place keeps the table at its grown size.
        std::fill(found_.begin(), found_.end(), TSlot());
        foundCount_ = 0;
        missionType_ = TKept();
        structureVersion_ = tree.StructureVersion();
    }
    checked_ = true;
}

// A negative key means no index entry vouches for the result, so it is searched for again each
// time. A null node under a valid key does hold: "not found" is kept too.
bool TLookupCache::Holds(const TMissionData& mission, const TKept& kept) {
    return kept.IndexKey >= 0 && mission.Tree().KeyVersion(kept.IndexKey) == kept.Version;
}

TTreeNode* TLookupCache::FindAndKeep(const TMissionData& mission, const QString& prefix,
                                     const TTreeNode* parent, TKept& kept, int32_t knownKey) {
    const TMissionTree& tree = mission.Tree();
    kept.Node = tree.FindNode(prefix, parent, knownKey, kept.IndexKey);
    kept.Version = kept.IndexKey >= 0 ? tree.KeyVersion(kept.IndexKey) : 0;
    return kept.Node;
}

// The return value says whether an answer is kept; node is left untouched when it is false.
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
    // This reference is good only until the next call of Slot, which may move the table.
    TKept& kept = Slot(parent, key);
    if (Holds(mission, kept))
        return kept.Node;
    TPrefix& prefix = prefixes_[key];
    // The text is built once per key and reused for every parent, so prefixOf must depend on the
    // key alone.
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

TLookupCache::TKept& TLookupCache::Slot(const TTreeNode* parent, int32_t key) {
    // With 64 slots, the 33rd entry doubles the table to 128, as 33 * 2 exceeds 64. Sizes stay
    // powers of two, which the mask below needs.
    if ((foundCount_ + 1) * 2 > found_.size()) {
        // Grown to keep at least half the slots empty; the kept results move along.
        std::vector<TSlot> old(std::max<std::size_t>(64, found_.size() * 2));
        old.swap(found_);
        foundCount_ = 0;
        for (const TSlot& slot : old)
            if (slot.Key != EmptyKey)
                Slot(slot.Parent, slot.Key) = slot.Kept;
    }
    const std::size_t mask = found_.size() - 1;
    const uint64_t mixed =
        (uint64_t(reinterpret_cast<std::uintptr_t>(parent)) ^ (uint64_t(uint32_t(key)) << 32)) *
        0x9e3779b97f4a7c15ULL;
    // Half the slots are empty, so the probe always ends; slots are never freed singly, so an
    // empty one proves the pair absent.
    for (std::size_t at = std::size_t(mixed >> 40) & mask;; at = (at + 1) & mask) {
        TSlot& slot = found_[at];
        if (slot.Key == key && slot.Parent == parent)
            return slot.Kept;
        if (slot.Key == EmptyKey) {
            slot.Parent = parent;
            slot.Key = key;
            ++foundCount_;
            return slot.Kept;
        }
    }
}

QString TLookupCache::TitlePrefix(int32_t key) {
    // Key 14 gives text 7 as it is, key 15 the same text after a blank.
    const QString title = Rs(TRs(key / 2));
    return key % 2 != 0 ? u' ' + title : title;
}

} // namespace ulv
