#pragma once

// The services through which the core speaks to the screen. TMissionData holds one optional
// pointer to each (null = silent): the error sink (ports/ErrorSink.h) and the progress sink
// (ports/ProgressSink.h). Here: the loading display's scope over the progress sink.
// The marker factory and the map hooks hang on the mission's map (map/MissionMap.h).

#include "mission/Errors.h"
#include "ports/ProgressSink.h"

#include <QString>

namespace ulv {

// Shows the loading display (loading label, status, a hint) for the length of a load or save and
// restores it however the operation ends.
class TLoadingDisplay {
  public:
    explicit TLoadingDisplay(TProgressSink* sink);
    ~TLoadingDisplay();
    TLoadingDisplay(const TLoadingDisplay&) = delete;
    TLoadingDisplay& operator=(const TLoadingDisplay&) = delete;

  private:
    TProgressSink* sink_;
};

} // namespace ulv
