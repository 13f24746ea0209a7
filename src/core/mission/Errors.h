#pragma once

// The common error report: its message, its notes, where it is shown, and the mission's report
// as the reporter of guarded operations. The failure kinds and their classifier are in
// base/Failure.h, the guard itself in base/Guard.h.

#include "base/Failure.h"
#include "base/Guard.h"
#include "ports/ErrorSink.h"

#include <QString>

namespace ulv {

class TMissionData;

// The contact address that ends the two notes texts of the error report. It is a product
// setting and appended in code, so the translatable texts do not carry it.
inline constexpr const char* ContactEmail = "support@ulvardan-editor.example";

// The error report's notes for a failure in the program ("If you think this is a bug...") and
// for a failure caused by the mission being read ("This is probably because of a bug in the
// mission..."), each followed by the contact address, in the running language.
QString BugReportNotes();
QString MissionItemBugNotes();

// The error report's message, exactly as shown (CR LF line breaks, nothing after the last
// text). An empty lastCommand becomes "N/A", empty notes become BugReportNotes().
QString ErrorReportMessage(const QString& function, const QString& kindText, const QString& section,
                           const QString& lastCommand, const QString& notes);

// The mission's error report as the reporter of guarded operations:
// mission.ReportError(function, kind, texts...).
class TMissionReporter final : public TFailureReporter {
  public:
    explicit TMissionReporter(TMissionData& mission) : mission_(mission) {}
    void ReportFailure(const QString& function, TFailureKind kind,
                       const TFailureTexts& texts) const override;

  private:
    TMissionData& mission_;
};

} // namespace ulv
