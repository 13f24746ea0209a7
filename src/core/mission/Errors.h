#pragma once

// Failure kinds, the project's exception type, the classifier that sorts any exception into the
// ladder of kinds, and the guard that every guarded operation (load, parse one command, save,
// edit a tree item, follow the mouse over the map) runs its work in.
//
// The ladder, in the order in which kinds are tested:
//   DivisionByZero     "Division by 0"        floating-point division by zero
//   InvalidInteger     "Invalid integer"      integer division by zero, range check, overflow
//   MathError          "Mathamatical error"   other floating-point failures
//   InputOutput        "Input output error"   file input or output
//   MemoryHeap         "Memory heap error"    memory exhausted, invalid pointer freed
//   ExternalException  "External exception"   operating-system exception without a better kind
//   AccessViolation    "Access Violation"     access to memory the program may not touch
//   Conversion         "Conversion error"     a text that is not a number, failed conversion
//   Format             "Format error"         malformed format string or arguments
//   OSError            "OS error"             a failed operating-system call
// The kind texts are fixed and never translated.
//
// Code that detects a failure of a ladder kind throws TUlvError with that kind. C++ raises no
// exception for an integer or floating-point division by zero or for an invalid memory access,
// so code that could meet one checks first and throws TUlvError (InvalidInteger for an integer
// division by zero and for a table index out of range, DivisionByZero for a floating-point
// division, AccessViolation where a missing object would otherwise be dereferenced).
//
// Standard exceptions are classified as follows (ClassifyFailure):
//   std::bad_alloc (and std::bad_array_new_length)      -> MemoryHeap
//   std::ios_base::failure, std::filesystem::filesystem_error -> InputOutput
//   other std::system_error                             -> OSError
//   std::overflow_error                                 -> InvalidInteger (the standard library
//                                                          throws it for integer overflow, e.g.
//                                                          std::bitset::to_ulong)
//   std::range_error                                    -> InvalidInteger (a value outside the
//                                                          range of its result type)
//   std::underflow_error                                -> MathError (floating-point underflow)
//   std::invalid_argument                               -> Conversion (std::stoi and friends on
//                                                          a text that is not a number)
//   std::format_error (where the library has it)        -> Format
// Everything else is outside the ladder: std::out_of_range (an index out of range, for example
// a tree node index), std::length_error, other std::logic_error, other std::runtime_error, and
// any exception not derived from std::exception. Such failures are never reported by a guard;
// they pass on to the guarded operation's caller.

#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

namespace ulv {

class TMissionData;

enum class TFailureKind {
    DivisionByZero,
    InvalidInteger,
    MathError,
    InputOutput,
    MemoryHeap,
    ExternalException,
    AccessViolation,
    Conversion,
    Format,
    OSError
};
inline constexpr int FailureKindCount = 10;

// The fixed (untranslated) text of a kind, as the error report's "Type: " line shows it.
QString FailureKindText(TFailureKind kind);

// The project's failure: a ladder kind and a detail text for diagnostics (the detail is not part
// of the error report's message).
class TUlvError : public std::runtime_error {
  public:
    TUlvError(TFailureKind kind, const QString& detail);
    TFailureKind Kind() const { return kind_; }
    QString Detail() const;

  private:
    TFailureKind kind_;
};

// The ladder kind of a failure, or nothing when it lies outside the ladder (see above).
std::optional<TFailureKind> ClassifyFailure(const std::exception_ptr& failure);
// The same for the exception currently being handled (call only inside a catch block).
std::optional<TFailureKind> ClassifyCurrentFailure();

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

} // namespace ulv
