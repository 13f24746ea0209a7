/*
 * Answers a load's tree look-ups through a cache while KeepLookups has one switched on, and
 * straight from the mission otherwise.
 */
#include "script/LoadState.h"

#include "mission/MissionData.h"
#include "mission/MissionTree.h"
#include "script/LookupCache.h"

namespace ulv {

TLoadState::TLoadState(TMissionData& mission) : Mission(mission) {}

// Defaulted here because unique_ptr needs the complete TLookupCache to delete it, and the header
// only declares that type.
TLoadState::~TLoadState() = default;

// Passing true again starts an empty cache, so pointers taken earlier from Cache() dangle after
// either call.
void TLoadState::KeepLookups(bool keep) {
    if (keep)
        cache_ = std::make_unique<TLookupCache>();
    else
        cache_.reset();
}

TTreeNode* TLoadState::FindNode(TRs title, const TTreeNode* parent, bool leadingBlank) const {
    if (cache_)
        return cache_->Find(Mission, TLookupCache::TitleKey(title, leadingBlank), parent,
                            &TLookupCache::TitlePrefix);
    return Mission.FindNode(title, parent, leadingBlank);
}

TTreeNode* TLoadState::FindNode(const QString& prefix, const TTreeNode* parent) const {
    return Mission.FindNode(prefix, parent);
}

TTreeNode* TLoadState::FindTeamNode(int32_t player) const {
    if (!cache_)
        return Mission.FindTeamNode(player);
    TTreeNode* node = nullptr;
    // The bool marks a hit, not the node: a null search result is handed to the cache too.
    if (!cache_->KeptTeamNode(Mission, player, node)) {
        node = Mission.FindTeamNode(player);
        cache_->KeepTeamNode(player, node);
    }
    return node;
}

bool TLoadState::IsMultiplayer() const {
    if (!cache_)
        return Mission.IsMultiplayer();
    return TMissionData::IsMultiplayerType(cache_->MissionTypeNode(Mission));
}

} // namespace ulv
