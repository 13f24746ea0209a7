#pragma once

// The guard that every guarded operation (load, parse one command, save, edit a tree item,
// follow the mouse over the map, a window's slot) runs its work in. A failure of a kind of the
// failure ladder (base/Failure.h) is handed to a reporter and counts as handled; any other
// failure passes on unchanged.

#include "base/Failure.h"

#include <QString>

#include <functional>
#include <optional>

namespace ulv {

// The texts of a failure report besides the function's name: the operation's stage, the last
// command it processed and the notes that end the report (empty: the common ones).
struct TFailureTexts {
    QString Section;
    QString LastCommand;
    QString Notes;
};

// Where the failures of guarded operations go (the mission's error report, the window's error
// box). A reporter may fail itself: that failure passes on out of the guard.
class TFailureReporter {
  public:
    virtual ~TFailureReporter();
    virtual void ReportFailure(const QString& function, TFailureKind kind,
                               const TFailureTexts& texts) const = 0;
};

// Runs work as a guarded operation. section and lastCommand are read when a failure happens,
// so the operation may keep changing them (its stage marker and last command) while it runs.
// - work completes: returns true, nothing is reported.
// - work fails with a ladder kind: reporter.ReportFailure(function, kind, {section,
//   lastCommand, notes}) is called once and RunGuarded returns false.
// - work fails outside the ladder (or the report itself fails): the exception passes on
//   unchanged.
// Guards nest: an inner guard handles its ladder failures, so the outer work goes on.
bool RunGuarded(const TFailureReporter& reporter, const QString& function, const QString& section,
                const QString& lastCommand, const QString& notes,
                const std::function<void()>& work);

// As RunGuarded, but the report's texts are made by texts() (a callable returning
// TFailureTexts), which runs only when a failure is reported. For operations that run very
// often, such as every command of a load: nothing is allocated while the work completes.
template <class Texts, class Work>
bool RunGuardedLazily(const TFailureReporter& reporter, const QString& function, Texts&& texts,
                      Work&& work) {
    std::optional<TFailureKind> kind;
    try {
        work();
        return true;
    } catch (...) {
        kind = ClassifyCurrentFailure();
        if (!kind)
            throw;
    }
    // Reported outside the catch block: the failure is handled, and a failure of the report
    // itself passes on as a new exception.
    reporter.ReportFailure(function, *kind, texts());
    return false;
}

} // namespace ulv
