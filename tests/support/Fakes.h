#pragma once

// Recording fakes of the services the core talks to, and a test mission that wires them up.
//
//   TTestMission mission;                  // a TMissionData with every fake
//   mission->Tree().Add("Generic");
//   ... mission.Errors.Messages, mission.Markers.Live(), mission.Hooks.Refreshes ...

#include "map/MapHooks.h"
#include "mission/LoadReport.h"
#include "mission/MissionData.h"
#include "mission/Services.h"
#include "script/LoadState.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

namespace ulv {

// Makes counted markers; counts how many of each role it made and how many are alive. For the
// objects of the kind FailingKind it fails as an exhausted memory does (std::bad_alloc): a fault
// of the program, for the tests of the error report.
class TRecordingMarkerFactory : public TMarkerFactory {
  public:
    TRecordingMarkerFactory();
    std::unique_ptr<TMapImage> CreateMarker(TGenericMissionObject& owner,
                                            TMarkerRole role) override;
    int Created(TMarkerRole role) const { return created_[std::size_t(role)]; }
    int CreatedTotal() const;
    // Markers made by this factory that are not yet freed.
    int Live() const { return *live_; }
    int32_t FailingKind = -1;

  private:
    std::array<int, 3> created_{};
    std::shared_ptr<int> live_;
};

// Keeps every message shown.
class TRecordingErrorSink : public TErrorSink {
  public:
    void ShowError(const QString& message) override { Messages << message; }
    QStringList Messages;
};

// Counts map presentations (and those that followed a rebuild of the mission's grid) and keeps
// every selection shown.
class TRecordingMapHooks : public TMapHooks {
  public:
    void RefreshMap(TMissionMap& missionMap) override;
    void ShowSelection(TMissionMap& missionMap, TGenericMissionObject* object) override;
    int Refreshes = 0;
    int GridRebuilds = 0;
    std::vector<TGenericMissionObject*> Selections;

  private:
    const TMissionMap* lastMission_ = nullptr;
    int64_t lastRebuilds_ = 0;
};

// Records the calls as lines: "ShowLoading 1", "SetStatus <text>", "ProcessEvents",
// "ShowHint 0".
class TRecordingProgressSink : public TProgressSink {
  public:
    void ShowLoading(bool show) override;
    void SetStatus(const QString& text) override;
    void ProcessEvents() override;
    bool HintShown() const override { return HintVisible; }
    void ShowHint(bool show) override;
    QStringList Events;
    bool HintVisible = false;
};

// A TMissionData on a tree of its own with all recording fakes: the objects attached to its tree
// get their markers from Markers, and its map presents through Hooks.
class TTestMission {
  public:
    TTestMission();
    ~TTestMission();
    TTestMission(const TTestMission&) = delete;
    TTestMission& operator=(const TTestMission&) = delete;

    TMissionData* operator->() { return data_.get(); }
    TMissionData& operator*() { return *data_; }
    TMissionData& Data() { return *data_; }
    // A parser state for this mission that lasts as long as it: commands processed one by one
    // share it, and after a load (LoadScript) it holds the state the load ended with.
    TLoadState& Load() { return *load_; }

    TRecordingErrorSink Errors;
    // The report of unread lines of the last load through LoadScript (ParserTestKit.h).
    std::vector<TUnreadLine> Unread;
    TRecordingMarkerFactory Markers;
    TRecordingMapHooks Hooks;
    TRecordingProgressSink Progress;

  private:
    std::unique_ptr<TMissionData> data_;
    std::unique_ptr<TLoadState> load_;
};

} // namespace ulv
