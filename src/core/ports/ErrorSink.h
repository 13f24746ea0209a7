#pragma once

// Where the error report's message goes: the app shows a modal error box; tests record it.

#include <QString>

namespace ulv {

class TErrorSink {
  public:
    virtual ~TErrorSink();
    virtual void ShowError(const QString& message) = 0;
};

} // namespace ulv
