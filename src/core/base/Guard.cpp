/*
 * Runs guarded work for callers whose report texts already exist: a callable captures them by
 * reference, and RunGuardedLazily copies them only once a failure is reported.
 */
#include "base/Guard.h"

namespace ulv {

TFailureReporter::~TFailureReporter() = default;

bool RunGuarded(const TFailureReporter& reporter, const QString& function, const QString& section,
                const QString& lastCommand, const QString& notes,
                const std::function<void()>& work) {
    return RunGuardedLazily(
        reporter, function,
        [&] {
            return TFailureTexts{section, lastCommand, notes};
        },
        work);
}

} // namespace ulv
