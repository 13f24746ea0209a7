#pragma once

// Failure kinds, the project's exception type and the classifier that sorts any exception into
// the ladder of kinds. The error report and the guard that every guarded operation runs its work
// in are in mission/Errors.h.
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
#include <optional>
#include <stdexcept>

namespace ulv {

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

} // namespace ulv
