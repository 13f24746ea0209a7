#pragma once

// The loading display the core drives during a long operation: the loading and status labels,
// the hint panel, and letting pending window messages through.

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

} // namespace ulv
