#include "SlotGuard.h"

#include "base/Failure.h"
#include "base/Guard.h"
#include "mission/Errors.h"

#include <exception>

namespace ulv {

namespace {

// Shows the error report through the sink; a failure of the box itself ends here.
void Show(TErrorSink& sink, const QString& message) {
    try {
        sink.ShowError(message);
    } catch (...) {
    }
}

// The failures of the failure ladder, shown in the common error report.
class TSlotReporter final : public TFailureReporter {
  public:
    explicit TSlotReporter(TErrorSink& sink) : sink_(sink) {}
    void ReportFailure(const QString& function, TFailureKind kind,
                       const TFailureTexts& texts) const override {
        Show(sink_, ErrorReportMessage(function, FailureKindText(kind), texts.Section,
                                       texts.LastCommand, texts.Notes));
    }

  private:
    TErrorSink& sink_;
};

// The error report's "Type: " text of a failure outside the ladder: what the exception says.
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
        const QString none;
        return RunGuarded(TSlotReporter(sink), function, none, none, none, work);
    } catch (...) {
        failure = CurrentFailureText();
    }
    // Shown outside the catch block.
    Show(sink, ErrorReportMessage(function, failure, QString(), QString(), QString()));
    return false;
}

} // namespace ulv
