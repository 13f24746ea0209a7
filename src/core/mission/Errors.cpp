#include "mission/Errors.h"

#include "i18n/Strings.h"
#include "mission/MissionData.h"

#include <optional>

namespace ulv {

TErrorSink::~TErrorSink() = default;

QString BugReportNotes() {
    using enum TRs;
    return Rs(umissionobjects_rsbugreport) + QLatin1String(ContactEmail);
}

QString MissionItemBugNotes() {
    using enum TRs;
    return Rs(umissionobjects_rsmissionitembugnotes) + QLatin1String(ContactEmail);
}

QString ErrorReportMessage(const QString& function, const QString& kindText, const QString& section,
                           const QString& lastCommand, const QString& notes) {
    using enum TRs;
    const QString nl = QStringLiteral("\r\n");
    const QString last = lastCommand.isEmpty() ? Rs(umissionobjects_rsna) : lastCommand;
    const QString note = notes.isEmpty() ? BugReportNotes() : notes;
    return Rs(umissionobjects_rsanerroroccoured) + nl + nl + QStringLiteral("Function: ") +
           function + nl + QStringLiteral("Type: ") + kindText + nl + QStringLiteral("Section: ") +
           section + nl + QStringLiteral("Last command proccessed: ") + last + nl + nl + note + nl +
           Rs(umissionobjects_rsitisrecomended);
}

void ReportFailure(TMissionData& mission, const QString& function, TFailureKind kind,
                   const TFailureTexts& texts) {
    mission.ReportError(function, kind, texts.Section, texts.LastCommand, texts.Notes);
}

bool RunGuarded(TMissionData& mission, const QString& function, const QString& section,
                const QString& lastCommand, const QString& notes,
                const std::function<void()>& work) {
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
    mission.ReportError(function, *kind, section, lastCommand, notes);
    return false;
}

} // namespace ulv
