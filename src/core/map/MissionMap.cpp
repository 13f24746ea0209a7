#include "map/MissionMap.h"

#include "map/MapHooks.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"

#include <exception>

namespace ulv {

TMissionMap::TMissionMap(TMissionData& mission) : mission_(mission) {
    grid_.Attach(*this);
    mission_.AttachMap(*this);
}

TMissionMap::~TMissionMap() {
    if (!closing_)
        mission_.DetachMap(*this);
}

TMapOwner::~TMapOwner() = default;

void TMissionMap::ShownChanged() {
    if (closing_)
        return;
    if (operations_ > 0) {
        shownChanged_ = true;
        return;
    }
    if (quiet_)
        return;
    if (owner_)
        owner_->MapChanged(*this);
    else
        RefreshMap();
}

void TMissionMap::MarkEdited() {
    if (owner_)
        owner_->MapEdited(*this);
}

void TMissionMap::EditSelectedNode() {
    if (owner_ && !closing_)
        owner_->EditSelectedNode(*this);
}

void TMissionMap::DeleteSelectedNode() {
    if (owner_ && !closing_)
        owner_->DeleteSelectedNode(*this);
}

TMissionMap::TOperation::TOperation(TMissionMap& missionMap)
    : map_(missionMap), owner_(missionMap.owner_) {
    ++map_.operations_;
    if (owner_)
        owner_->MapOperationBegins();
}

TMissionMap::TOperation::~TOperation() {
    if (--map_.operations_ == 0 && map_.shownChanged_ && std::uncaught_exceptions() == 0) {
        map_.shownChanged_ = false;
        map_.ShownChanged();
    }
    if (owner_)
        owner_->MapOperationEnds();
}

void TMissionMap::RefreshMap() {
    if (quiet_ || closing_)
        return;
    grid_.Refresh(*this);
    if (hooks_)
        hooks_->RefreshMap(*this);
}

void TMissionMap::SetSelected(TGenericMissionObject* object) {
    selected_ = object;
    if (closing_)
        return;
    grid_.ShowSelected(*this, object);
    if (hooks_)
        hooks_->ShowSelection(*this, object);
}

TMapImage& TMissionMap::SelectionMarker() {
    if (!selectionImage_)
        selectionImage_ = std::make_unique<TMapImage>();
    return *selectionImage_;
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
    object.EnsureMarkers(markerFactory_);
}

void TMissionMap::ObjectFreed(const TGenericMissionObject& object) noexcept {
    // A removed node's object the grid followed is taken out by its next redraw.
    if (!grid_.Forget(&object))
        gridDirty_ = true;
    std::erase(moved_, &object);
    ShownChanged();
    if (selected_ == &object)
        SetSelected(nullptr);
}

void TMissionMap::ForgetObjects() noexcept {
    // Nothing of the grid names an object or a marker until it is built again from the tree.
    grid_.ForgetAll();
    gridDirty_ = true;
    moved_.clear();
}

void TMissionMap::AllObjectsFreed() noexcept {
    // What ObjectFreed of each would do: the grid lists none of them (it lists nothing now, and
    // rebuilds from the tree, which holds none, at the next redraw).
    ForgetObjects();
    ShownChanged();
    if (selected_)
        SetSelected(nullptr);
}

void TMissionMap::ReleaseMarkers() noexcept {
    if (closing_)
        return;
    ForgetObjects();
    mission_.Tree().ReleaseMarkers();
}

void TMissionMap::MissionClosing() noexcept {
    closing_ = true;
    quiet_ = true;
}

} // namespace ulv
