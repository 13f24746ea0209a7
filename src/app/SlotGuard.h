#pragma once

// The boundary of every slot that runs program code: no exception may cross Qt's event loop.
// GuardSlot runs the work; a failure that escapes it (a guarded operation passes on what lies
// outside the failure ladder) is shown in the common error report through the sink, and the
// program carries on.

#include <QString>

#include <functional>
#include <utility>

namespace ulv {

class TErrorSink;

// True when the work completed; false when it failed and the failure was shown.
bool GuardSlot(TErrorSink& sink, const QString& function, const std::function<void()>& work);

// The work as a guarded slot of a panel: a failure goes to the error sink the panel's host gives
// when the slot runs.
template <class THost>
std::function<void()> GuardedBy(THost& host, const QString& function, std::function<void()> work) {
    return
        [&host, function, work = std::move(work)] { GuardSlot(host.ErrorSink(), function, work); };
}

} // namespace ulv
