/*
 * Builds the wording of the common error report and passes guarded failures on to the mission. The
 * notes functions join a translated text to the contact address, and ErrorReportMessage falls back
 * on the first of them. TMissionReporter composes nothing: it unpacks the failure texts into the
 * mission's ReportError.
 */
#include "mission/Errors.h"

#include "i18n/Strings.h"
#include "mission/MissionData.h"

namespace ulv {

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
    // The labels are literals, so they stay in English while the texts from Rs follow the running
    // language.
    return Rs(umissionobjects_rsanerroroccoured) + nl + nl + QStringLiteral("Function: ") +
           function + nl + QStringLiteral("Type: ") + kindText + nl + QStringLiteral("Section: ") +
           section + nl + QStringLiteral("Last command proccessed: ") + last + nl + nl + note + nl +
           Rs(umissionobjects_rsitisrecomended);
}

void TMissionReporter::ReportFailure(const QString& function, TFailureKind kind,
                                     const TFailureTexts& texts) const {
    mission_.ReportError(function, kind, texts.Section, texts.LastCommand, texts.Notes);
}

} // namespace ulv
