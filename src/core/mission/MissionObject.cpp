#include "mission/MissionObject.h"

#include "base/BlockPool.h"
#include "ports/MapLink.h"
#include "vocabulary/CommandKinds.h"
#include "vocabulary/Types.h"

#include <atomic>

namespace ulv {

namespace {
std::atomic<int> liveObjects{0};
} // namespace

TMapImage::~TMapImage() = default;

void* TMapImage::operator new(std::size_t size) {
    return TPooled<TMapImage>::Allocate(size);
}

void TMapImage::operator delete(void* block, std::size_t size) noexcept {
    TPooled<TMapImage>::Free(block, size);
}

void* TObjectMarkers::operator new(std::size_t size) {
    return TPooled<TObjectMarkers>::Allocate(size);
}

void TObjectMarkers::operator delete(void* block, std::size_t size) noexcept {
    TPooled<TObjectMarkers>::Free(block, size);
}

TGenericMissionObject::TGenericMissionObject(int32_t kind, TTreeNode* node)
    : Kind(kind), Node(node) {
    ++liveObjects;
}

void* TGenericMissionObject::operator new(std::size_t size) {
    return TPooled<TGenericMissionObject>::Allocate(size);
}

void TGenericMissionObject::operator delete(void* block, std::size_t size) noexcept {
    TPooled<TGenericMissionObject>::Free(block, size);
}

TGenericMissionObject::~TGenericMissionObject() {
    ReleaseMarkers();
    --liveObjects;
}

bool TGenericMissionObject::HasMarkers(int32_t kind) {
    return CommandKind(kind).HasMarkers;
}

int TGenericMissionObject::InstanceCount() {
    return liveObjects.load();
}

void TGenericMissionObject::EnsureMarkers(TMarkerFactory* factory) {
    if (!HasMarkers(Kind) || markers_)
        return;
    auto make = [&](TMarkerRole role, bool visible) {
        std::unique_ptr<TMapImage> marker =
            factory ? factory->CreateMarker(*this, role) : std::make_unique<TMapImage>();
        if (!marker)
            marker = std::make_unique<TMapImage>();
        marker->MissionObject = this;
        marker->Visible = visible;
        return marker;
    };
    // Filled aside and kept only once every marker is made.
    auto markers = std::make_unique<TObjectMarkers>();
    markers->Marker = make(TMarkerRole::Main, true);
    markers->TeamFlagMarker = make(TMarkerRole::TeamFlag, false);
    if (Kind == uvoBuilding)
        markers->SecondMarker = make(TMarkerRole::Second, true);
    markers_ = std::move(markers);
}

void TGenericMissionObject::ReleaseMarkers() noexcept {
    if (!markers_)
        return;
    // One at a time, in this order, while the others are still in place.
    markers_->Marker.reset();
    markers_->SecondMarker.reset();
    markers_->TeamFlagMarker.reset();
    markers_.reset();
}

} // namespace ulv
