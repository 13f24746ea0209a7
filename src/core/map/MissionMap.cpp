#include "map/MissionMap.h"

#include "map/MapHooks.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"

namespace ulv {

TMissionMap::TMissionMap(TMissionData& mission) : mission_(mission) {
    Grid.Attach(*this);
}

TMissionMap::~TMissionMap() = default;

void TMissionMap::RefreshMap() {
    if (Busy || closing_)
        return;
    Grid.Refresh(*this);
    if (MapHooks)
        MapHooks->RefreshMap(*this);
}

void TMissionMap::SetSelected(TGenericMissionObject* object) {
    Selected = object;
    if (closing_)
        return;
    Grid.ShowSelected(*this, object);
    if (MapHooks)
        MapHooks->ShowSelection(*this, object);
}

void TMissionMap::EnsureMarkers() {
    markersWanted_ = true;
    for (TTreeNode* node = mission_.Tree().First(); node; node = node->GetNext()) {
        if (TGenericMissionObject* object = node->Data())
            EnsureMarkers(*object);
    }
}

void TMissionMap::EnsureMarkers(TGenericMissionObject& object) {
    markersWanted_ = true;
    object.EnsureMarkers(MarkerFactory);
}

void TMissionMap::ObjectFreed(const TGenericMissionObject& object) noexcept {
    Grid.Forget(&object);
    GridDirty = true;
    RefreshMap();
    if (Selected == &object)
        SetSelected(nullptr);
}

void TMissionMap::AllObjectsFreed() noexcept {
    // What ObjectFreed of each would do: the grid lists none of them (it lists nothing now, and
    // rebuilds from the tree, which holds none, at the next redraw).
    Grid.ForgetAll();
    GridDirty = true;
    RefreshMap();
    if (Selected)
        SetSelected(nullptr);
}

void TMissionMap::MissionClosing() noexcept {
    closing_ = true;
    Busy = true;
}

TMissionMap& MapOf(TMissionData& mission) {
    // The map side is the only one that attaches a map to a mission.
    if (TMapLink* attached = mission.AttachedMap())
        return static_cast<TMissionMap&>(*attached);
    auto map = std::make_unique<TMissionMap>(mission);
    TMissionMap& result = *map;
    mission.AttachMap(std::move(map));
    return result;
}

const TMissionMap& MapOf(const TMissionData& mission) {
    // Attaching adds the map's state beside the mission's own, which stays as it was; missions
    // are never const objects themselves.
    return MapOf(const_cast<TMissionData&>(mission));
}

} // namespace ulv
