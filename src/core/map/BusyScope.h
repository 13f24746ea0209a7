#pragma once

// Keeps the map from being redrawn while the map's mouse and placing operations change the tree:
// sets the mission's Busy for the life of the scope and gives it its earlier value back however
// the scope ends.

#include "mission/MissionData.h"

namespace ulv {

class TBusyScope {
  public:
    explicit TBusyScope(TMissionData& mission) : mission_(mission), was_(mission.Busy) {
        mission.Busy = true;
    }
    ~TBusyScope() { mission_.Busy = was_; }
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

    bool WasBusy() const { return was_; }

  private:
    TMissionData& mission_;
    bool was_;
};

} // namespace ulv
