/*
 * Recorders that stand in for the map's marker factory and hooks and for the progress display, and
 * a mission wired to them. They keep counts and events for a test to compare.
 */
#include "Fakes.h"

#include "MapOf.h"
#include "map/MissionMap.h"
#include "mission/MissionObject.h"

#include <new>

namespace ulv {

namespace {
// Shares ownership of the counter, so a marker that outlives its factory can still count itself
// out.
class TCountedMapImage : public TMapImage {
  public:
    explicit TCountedMapImage(std::shared_ptr<int> live) : live_(std::move(live)) { ++*live_; }
    ~TCountedMapImage() override { --*live_; }

  private:
    std::shared_ptr<int> live_;
};
} // namespace

TRecordingMarkerFactory::TRecordingMarkerFactory() : live_(std::make_shared<int>(0)) {}

std::unique_ptr<TMapImage> TRecordingMarkerFactory::CreateMarker(TGenericMissionObject& owner,
                                                                 TMarkerRole role) {
    // Thrown before anything is counted, so a failed creation leaves the totals as they were.
    if (owner.Kind == FailingKind)
        throw std::bad_alloc();
    ++created_[std::size_t(role)];
    return std::make_unique<TCountedMapImage>(live_);
}

int TRecordingMarkerFactory::CreatedTotal() const {
    return created_[0] + created_[1] + created_[2];
}

void TRecordingMapHooks::RefreshMap(TMissionMap& missionMap) {
    ++Refreshes;
    const int64_t rebuilds = missionMap.Grid().Rebuilds();
    // A mission other than the last one is compared with 0. Refreshes that see 2, 2 and 3 rebuilds
    // count two: several rebuilds between two refreshes count once.
    if (rebuilds != (&missionMap == lastMission_ ? lastRebuilds_ : 0))
        ++GridRebuilds;
    lastMission_ = &missionMap;
    lastRebuilds_ = rebuilds;
}

void TRecordingMapHooks::ShowSelection(TMissionMap&, TGenericMissionObject* object) {
    Selections.push_back(object);
}

void TRecordingProgressSink::ShowLoading(bool show) {
    Events << QStringLiteral("ShowLoading %1").arg(show ? 1 : 0);
}

void TRecordingProgressSink::SetStatus(const QString& text) {
    Events << QStringLiteral("SetStatus ") + text;
}

void TRecordingProgressSink::ProcessEvents() {
    Events << QStringLiteral("ProcessEvents");
}

void TRecordingProgressSink::ShowHint(bool show) {
    HintVisible = show;
    Events << QStringLiteral("ShowHint %1").arg(show ? 1 : 0);
}

TTestMission::TTestMission() : data_(std::make_unique<TMissionData>()) {
    data_->ErrorSink = &Errors;
    MapOf(*data_).SetMarkerFactory(&Markers);
    MapOf(*data_).SetHooks(&Hooks);
    data_->ProgressSink = &Progress;
    load_ = std::make_unique<TLoadState>(*data_);
}

TTestMission::~TTestMission() {
    // The load state was built on the data, so it goes first. Resetting both here also ends them
    // while the recorders they were wired to still exist, as members are destroyed after this
    // body.
    load_.reset();
    data_.reset();
}

} // namespace ulv
