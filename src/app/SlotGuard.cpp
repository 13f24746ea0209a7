#include "SlotGuard.h"

#include "base/Failure.h"
#include "mission/Errors.h"

#include <exception>

namespace ulv {

namespace {

// The error report's "Type: " text of the failure being handled.
QString CurrentFailureText() {
    if (const std::optional<TFailureKind> kind = ClassifyCurrentFailure())
        return FailureKindText(*kind);
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

} // namespace

bool GuardSlot(TErrorSink& sink, const QString& function, const std::function<void()>& work) {
    QString failure;
    try {
        work();
        return true;
    } catch (...) {
        failure = CurrentFailureText();
    }
    // Shown outside the catch block; a failure of the box itself must not escape either.
    try {
        sink.ShowError(ErrorReportMessage(function, failure, QString(), QString(), QString()));
    } catch (...) {
    }
    return false;
}

} // namespace ulv
