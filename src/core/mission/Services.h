#pragma once

// The interfaces through which the core speaks to the screen. TMissionData holds one optional
// pointer to each (null = silent):
//   TErrorSink     the common error report's message box          (mission/Errors.h)
//   TProgressSink  loading label, status caption, hint panel, letting pending events through
// The marker factory and the map hooks hang on the mission's map (map/MissionMap.h).

#include "mission/Errors.h"

#include <QString>

namespace ulv {

class TProgressSink {
  public:
    virtual ~TProgressSink();
    // Show or hide the loading label together with the status label.
    virtual void ShowLoading(bool show) = 0;
    // The status label's caption (a stage of the running operation).
    virtual void SetStatus(const QString& text) = 0;
    // Let pending window messages through so labels repaint during a long operation.
    virtual void ProcessEvents() = 0;
    // Whether the hint panel is shown.
    virtual bool HintShown() const = 0;
    // Show (a new random hint) or hide the hint panel.
    virtual void ShowHint(bool show) = 0;
};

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
