/*
 * Sorts a caught exception into a failure kind and gives each kind its message text. A TUlvError
 * carries its own kind; standard library exceptions are matched by type. What matches neither
 * yields no kind, so a caller must handle the empty result.
 */
#include "base/Failure.h"

#include <filesystem>
#include <ios>
#include <new>
#include <system_error>
#include <version>
#if defined(__cpp_lib_format)
#include <format>
#endif

namespace ulv {

QString FailureKindText(TFailureKind kind) {
    switch (kind) {
    case TFailureKind::DivisionByZero:
        return QStringLiteral("Division by 0");
    case TFailureKind::InvalidInteger:
        return QStringLiteral("Invalid integer");
    case TFailureKind::MathError:
        return QStringLiteral("Mathamatical error");
    case TFailureKind::InputOutput:
        return QStringLiteral("Input output error");
    case TFailureKind::MemoryHeap:
        return QStringLiteral("Memory heap error");
    case TFailureKind::ExternalException:
        return QStringLiteral("External exception");
    case TFailureKind::AccessViolation:
        return QStringLiteral("Access Violation");
    case TFailureKind::Conversion:
        return QStringLiteral("Conversion error");
    case TFailureKind::Format:
        return QStringLiteral("Format error");
    case TFailureKind::OSError:
        return QStringLiteral("OS error");
    }
    // Reached only by a value outside the cases above, which gives a null string.
    return QString();
}

TUlvError::TUlvError(TFailureKind kind, const QString& detail)
    : std::runtime_error(detail.toStdString()), kind_(kind) {}

// The detail travels as UTF-8 in the runtime_error message, so non-ASCII characters survive the
// round trip.
QString TUlvError::Detail() const {
    return QString::fromStdString(what());
}

std::optional<TFailureKind> ClassifyFailure(const std::exception_ptr& failure) {
    // std::rethrow_exception requires a non-null pointer, so this test must come first.
    if (!failure)
        return std::nullopt;
    // Rethrowing lets the handlers pick by dynamic type, and the first match wins.
    // ios_base::failure and filesystem_error derive from system_error, so they must stay above it,
    // or both would come back as OSError.
    try {
        std::rethrow_exception(failure);
    } catch (const TUlvError& e) {
        return e.Kind();
    } catch (const std::bad_alloc&) {
        return TFailureKind::MemoryHeap;
    } catch (const std::ios_base::failure&) {
        return TFailureKind::InputOutput;
    } catch (const std::filesystem::filesystem_error&) {
        return TFailureKind::InputOutput;
    } catch (const std::system_error&) {
        return TFailureKind::OSError;
    } catch (const std::overflow_error&) {
        return TFailureKind::InvalidInteger;
    } catch (const std::range_error&) {
        return TFailureKind::InvalidInteger;
    } catch (const std::underflow_error&) {
        return TFailureKind::MathError;
    } catch (const std::invalid_argument&) {
        return TFailureKind::Conversion;
#if defined(__cpp_lib_format)
    } catch (const std::format_error&) {
        return TFailureKind::Format;
#endif
    } catch (...) {
        // Also catches thrown values that are not std::exception, so nothing thrown leaves this
        // function.
        return std::nullopt;
    }
}

std::optional<TFailureKind> ClassifyCurrentFailure() {
    // Outside a handler current_exception is null, and the result is empty.
    return ClassifyFailure(std::current_exception());
}

} // namespace ulv
