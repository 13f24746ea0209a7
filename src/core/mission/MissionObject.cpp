#include "mission/MissionObject.h"

#include "base/BlockPool.h"
#include "mission/MapLink.h"
#include "vocabulary/CommandKinds.h"
#include "vocabulary/Types.h"

#include <array>
#include <atomic>
#include <memory>
#include <utility>

namespace ulv {

namespace {
// Counted by every thread that makes or frees objects: the thread that frees a replaced mission
// counts down beside the window's thread. On a cache line of its own, so that those writes do not
// take away from the window's thread the line with the pools' addresses that it reads for every
// block it takes (the linker may place them beside the count).
struct alignas(64) TLiveCount {
    std::atomic<int> Value{0};
};
TLiveCount liveObjects;
} // namespace

TMapImage::~TMapImage() = default;

void* TMapImage::operator new(std::size_t size) {
    return TPooled<TMapImage>::Allocate(size);
}

void TMapImage::operator delete(void* block, std::size_t size) noexcept {
    TPooled<TMapImage>::Free(block, size);
}

// The map's number for the object's shape takes room the holder's pointers leave.
static_assert(sizeof(TObjectMarkers) <= 4 * sizeof(void*));

// Plain markers held in the holder's block: Main, TeamFlag, then Second. One block per object
// with markers, from a pool of its own.

template <std::size_t Count> struct TObjectMarkers::TPlain : TObjectMarkers {
    static void* operator new(std::size_t size) { return TPooled<TPlain>::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        TPooled<TPlain>::Free(block, size);
    }
    static TObjectMarkers* Make(TGenericMissionObject& owner) {
        auto* markers = new TPlain;
        markers->plain_ = Count;
        for (TMapImage& image : markers->Images)
            image.MissionObject = &owner;
        markers->Marker = &markers->Images[0];
        markers->TeamFlagMarker = &markers->Images[1];
        markers->Images[1].Visible = false;
        if constexpr (Count > 2)
            markers->SecondMarker = &markers->Images[2];
        return markers;
    }

    std::array<TMapImage, Count> Images;
};

std::size_t TObjectMarkers::PooledBlocks() {
    return TPooled<TPlain<2>>::Pool().Live() + TPooled<TPlain<3>>::Pool().Live() +
           TPooled<TObjectMarkers>::Pool().Live();
}

void* TObjectMarkers::operator new(std::size_t size) {
    return TPooled<TObjectMarkers>::Allocate(size);
}

void TObjectMarkers::operator delete(void* block, std::size_t size) noexcept {
    TPooled<TObjectMarkers>::Free(block, size);
}

TObjectMarkers* TObjectMarkers::Make(TGenericMissionObject& owner, bool second,
                                     TMarkerFactory* factory) {
    if (!factory)
        return second ? TPlain<3>::Make(owner) : TPlain<2>::Make(owner);
    // Filled aside and kept only once every marker is made.
    struct TFree {
        void operator()(TObjectMarkers* markers) const noexcept { Free(markers); }
    };
    std::unique_ptr<TObjectMarkers, TFree> markers(new TObjectMarkers);
    auto make = [&](TMarkerRole role, bool visible) {
        std::unique_ptr<TMapImage> marker = factory->CreateMarker(owner, role);
        if (!marker)
            marker = std::make_unique<TMapImage>();
        marker->MissionObject = &owner;
        marker->Visible = visible;
        return marker.release();
    };
    markers->Marker = make(TMarkerRole::Main, true);
    markers->TeamFlagMarker = make(TMarkerRole::TeamFlag, false);
    if (second)
        markers->SecondMarker = make(TMarkerRole::Second, true);
    return markers.release();
}

void TObjectMarkers::Free(TObjectMarkers* markers) noexcept {
    if (!markers)
        return;
    // Plain markers go with their block (they hold nothing of their own).
    if (markers->plain_ == 2) {
        delete static_cast<TPlain<2>*>(markers);
        return;
    }
    if (markers->plain_ == 3) {
        delete static_cast<TPlain<3>*>(markers);
        return;
    }
    // A factory's one at a time, in this order, each out of the holder while the others are
    // still in place.
    delete std::exchange(markers->Marker, nullptr);
    delete std::exchange(markers->SecondMarker, nullptr);
    delete std::exchange(markers->TeamFlagMarker, nullptr);
    delete markers;
}

TGenericMissionObject::TGenericMissionObject(int32_t kind, TTreeNode* node)
    : Kind(kind), Node(node) {
    ++liveObjects.Value;
}

void* TGenericMissionObject::operator new(std::size_t size) {
    return TPooled<TGenericMissionObject>::Allocate(size);
}

void TGenericMissionObject::operator delete(void* block, std::size_t size) noexcept {
    TPooled<TGenericMissionObject>::Free(block, size);
}

TGenericMissionObject::~TGenericMissionObject() {
    ReleaseMarkers();
    --liveObjects.Value;
}

bool TGenericMissionObject::HasMarkers(int32_t kind) {
    return CommandKind(kind).HasMarkers;
}

int TGenericMissionObject::InstanceCount() {
    return liveObjects.Value.load();
}

void TGenericMissionObject::EnsureMarkers(TMarkerFactory* factory) {
    if (!HasMarkers(Kind) || markers_)
        return;
    markers_ = TObjectMarkers::Make(*this, Kind == uvoBuilding, factory);
}

void TGenericMissionObject::ReleaseMarkers() noexcept {
    // Taken apart while the object still points to them, so that a marker that goes finds the
    // others in place.
    TObjectMarkers::Free(markers_);
    markers_ = nullptr;
}

} // namespace ulv
