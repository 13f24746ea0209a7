#pragma once

// The common error report and the guard that every guarded operation (load, parse one command,
// save, edit a tree item, follow the mouse over the map) runs its work in. The failure kinds and
// their classifier are in base/Failure.h.

#include "base/Failure.h"

#include <QString>

#include <functional>
#include <optional>

namespace ulv {

class TMissionData;

// Where the error report's message goes (the app shows a modal error box; tests record it).
class TErrorSink {
  public:
    virtual ~TErrorSink();
    virtual void ShowError(const QString& message) = 0;
};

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

// Runs work as a guarded operation. section and lastCommand are read when a failure happens,
// so the operation may keep changing them (its stage marker and last command) while it runs.
// - work completes: returns true, nothing is reported.
// - work fails with a ladder kind: mission.ReportError(function, kind, section, lastCommand,
//   notes) is called once and RunGuarded returns false; the failure counts as handled.
// - work fails outside the ladder (or the report itself fails): the exception passes on
//   unchanged.
// Guards nest: an inner guard handles its ladder failures, so the outer work goes on.
bool RunGuarded(TMissionData& mission, const QString& function, const QString& section,
                const QString& lastCommand, const QString& notes,
                const std::function<void()>& work);

// The texts of a failure report that an operation builds only when a failure is reported.
struct TFailureTexts {
    QString Section;
    QString LastCommand;
    QString Notes;
};

// mission.ReportError(function, kind, texts...).
void ReportFailure(TMissionData& mission, const QString& function, TFailureKind kind,
                   const TFailureTexts& texts);

// As RunGuarded, but the section, last command and notes are made by texts() (a callable
// returning TFailureTexts), which runs only when a failure is reported. For operations that run
// very often, such as every command of a load.
template <class Texts, class Work>
bool RunGuardedLazily(TMissionData& mission, const QString& function, Texts&& texts, Work&& work) {
    std::optional<TFailureKind> kind;
    try {
        work();
        return true;
    } catch (...) {
        kind = ClassifyCurrentFailure();
        if (!kind)
            throw;
    }
    ReportFailure(mission, function, *kind, texts());
    return false;
}

} // namespace ulv
