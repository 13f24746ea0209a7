#include "mission/Errors.h"

#include "i18n/Strings.h"
#include "mission/MissionData.h"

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
    return QString();
}

TUlvError::TUlvError(TFailureKind kind, const QString& detail)
    : std::runtime_error(detail.toStdString()), kind_(kind) {}

QString TUlvError::Detail() const {
    return QString::fromStdString(what());
}

std::optional<TFailureKind> ClassifyFailure(const std::exception_ptr& failure) {
    if (!failure)
        return std::nullopt;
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
        return std::nullopt;
    }
}

std::optional<TFailureKind> ClassifyCurrentFailure() {
    return ClassifyFailure(std::current_exception());
}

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
