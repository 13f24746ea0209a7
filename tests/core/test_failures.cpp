// Failure kinds, the classifier, the error report's message and the guarded-operation helper.

#include "Fakes.h"
#include "base/Guard.h"
#include "mission/Errors.h"
#include "mission/MissionData.h"

#include <QtTest>

#include <filesystem>
#include <functional>
#include <ios>
#include <new>
#include <stdexcept>
#include <system_error>

using namespace ulv;

namespace {

// Expected wording of the report's opening, compared character for character. The texts are
// written out here and not taken from the code under test, so a changed word there makes the
// comparisons fail.
const QString Opening = QStringLiteral(
    "An error has occoured. What ever was currently being processed will not have completed "
    "succesfully. Error Details:");
// The notes that the report is expected to carry when the caller passes empty notes;
// BugReportNotes() must return the same text.
const QString BugReport = QStringLiteral(
    "If you think this is a bug then please send me these details and the file you were working "
    "with at the time. My email: support@ulvardan-editor.example");
// The notes for failures while a mission's commands are processed. Callers pass them explicitly
// through MissionItemBugNotes(); they take the place of the general bug notes and are not added to
// them.
const QString MissionBugNotes = QStringLiteral(
    "This is probably because of a bug in the mission you are trying to open. If you want help "
    "then please send me these details and the file you were trying to open. My email: "
    "support@ulvardan-editor.example");
// Last paragraph of the report. No line ending follows it, which reportWithLastCommand checks
// separately.
const QString Closing = QStringLiteral("It is highly recommended for you to close the application "
                                       "before you continue to use it, to aviod memory leaks");

// Something that is not a std::exception at all.
struct TForeignFailure {};

// Keeps every failure a guard reports.
struct TRecordingReporter : TFailureReporter {
    // One call of ReportFailure with its three arguments, kept so that a test can look at them
    // after the guard has returned.
    struct TReport {
        QString Function;
        TFailureKind Kind;
        TFailureTexts Texts;
    };
    // Mutable because ReportFailure is const in the base: the guard reports through a const
    // reporter, and this one still has to add to its list.
    mutable QList<TReport> Reports;
    void ReportFailure(const QString& function, TFailureKind kind,
                       const TFailureTexts& texts) const override {
        Reports.push_back({function, kind, texts});
    }
};

} // namespace

// Qt Test runs the private slots as tests, in the order of their declaration. A slot whose name
// ends in _data is not a test itself; it supplies the rows for the slot of the same name without
// that ending.
class TestFailures : public QObject {
    Q_OBJECT

  private slots:
    void kindTexts();
    void classifier();
    void reportWithLastCommand();
    void reportWithoutLastCommand();
    void reportThroughMission();
    void reportWithoutSink();
    void guardReportsLadderKindOnce();
    void guardReadsMarkersAtFailureTime();
    void guardPassesOtherFailuresOn();
    void guardSilentOnSuccess();
    void guardsNest();
    void failureInsideReportPassesOn();
    void lazyGuardMakesTextsOnFailureOnly_data();
    void lazyGuardMakesTextsOnFailureOnly();
};

// Ties each kind's number to its text. The list is indexed by the numeric value of TFailureKind,
// so a kind inserted, removed or moved in the enumeration shows up here as a wrong text or a wrong
// count.
void TestFailures::kindTexts() {
    const QStringList expected = {"Division by 0",      "Invalid integer",
                                  "Mathamatical error", "Input output error",
                                  "Memory heap error",  "External exception",
                                  "Access Violation",   "Conversion error",
                                  "Format error",       "OS error"};
    // Checked before the loop, since a failed QCOMPARE leaves the function: with more kinds than
    // texts, expected[i] would run past the end of the list.
    QCOMPARE(FailureKindCount, int(expected.size()));
    for (int i = 0; i < FailureKindCount; ++i)
        QCOMPARE(FailureKindText(TFailureKind(i)), expected[i]);
    // Pins both ends of the numbering by name: ten kinds numbered 0 to 9. The loop above casts
    // plain numbers and so never checks which enumerator has which value.
    QCOMPARE(int(TFailureKind::DivisionByZero), 0);
    QCOMPARE(int(TFailureKind::OSError), 9);
}

// Throws a real exception for each case and asks the classifier for its kind. An empty optional
// means that the failure belongs to no kind, and a guard then lets it pass.
void TestFailures::classifier() {
    struct TCase {
        const char* Name;
        std::function<void()> Throw;
        // Empty for failures that must stay unclassified.
        std::optional<TFailureKind> Kind;
    };
    // Several types here derive from others with another result, so the classifier has to try the
    // derived ones first. For example, filesystem_error is a system_error but must give
    // InputOutput and not OSError, and overflow_error is a runtime_error, which by itself gives no
    // kind. Likewise, stoi on a word throws invalid_argument, a logic_error, and must give
    // Conversion while a plain logic_error gives nothing.
    const std::vector<TCase> cases = {
        {"project error keeps its kind",
         [] { throw TUlvError(TFailureKind::Format, "bad format"); }, TFailureKind::Format},
        {"project error access violation",
         [] { throw TUlvError(TFailureKind::AccessViolation, "x"); },
         TFailureKind::AccessViolation},
        {"bad_alloc", [] { throw std::bad_alloc(); }, TFailureKind::MemoryHeap},
        {"bad_array_new_length", [] { throw std::bad_array_new_length(); },
         TFailureKind::MemoryHeap},
        {"ios failure", [] { throw std::ios_base::failure("read"); }, TFailureKind::InputOutput},
        {"filesystem error",
         [] {
             // Built from an error code as the library itself would do it; the code says "no such
             // file", yet the expected kind follows from the exception's type.
             throw std::filesystem::filesystem_error(
                 "open", std::make_error_code(std::errc::no_such_file_or_directory));
         },
         TFailureKind::InputOutput},
        {"system error",
         [] { throw std::system_error(std::make_error_code(std::errc::permission_denied)); },
         TFailureKind::OSError},
        {"overflow", [] { throw std::overflow_error("x"); }, TFailureKind::InvalidInteger},
        {"range error", [] { throw std::range_error("x"); }, TFailureKind::InvalidInteger},
        {"underflow", [] { throw std::underflow_error("x"); }, TFailureKind::MathError},
        {"stoi on a word", [] { (void)std::stoi("abc"); }, TFailureKind::Conversion},
        {"index out of range", [] { throw std::out_of_range("node"); }, std::nullopt},
        {"length error", [] { throw std::length_error("x"); }, std::nullopt},
        {"logic error", [] { throw std::logic_error("x"); }, std::nullopt},
        {"plain runtime error", [] { throw std::runtime_error("x"); }, std::nullopt},
        {"not a std::exception", [] { throw TForeignFailure(); }, std::nullopt},
        {"an int", [] { throw 42; }, std::nullopt},
    };
    for (const TCase& c : cases) {
        std::optional<TFailureKind> kind;
        try {
            c.Throw();
            // Reached only when the case did not throw. QFAIL returns from the test function, so
            // it does not end up in the handler below.
            QFAIL(c.Name);
        } catch (...) {
            // Has to be called inside the handler, because the classifier takes no argument and
            // looks at the exception being handled at that moment.
            kind = ClassifyCurrentFailure();
            // The second way in, through an exception_ptr, must agree with the first for the same
            // exception.
            QCOMPARE(ClassifyFailure(std::current_exception()), kind);
        }
        // Compared by hand so that the message can name the case. An empty optional is printed as
        // -1, which is no kind's number.
        if (kind != c.Kind)
            QFAIL(qPrintable(QStringLiteral("%1: got %2").arg(c.Name).arg(kind ? int(*kind) : -1)));
    }
    // A null exception_ptr holds no exception, so it must give no kind and must not be rethrown.
    QCOMPARE(ClassifyFailure(nullptr), std::nullopt);
}

// The complete message with all parts given: opening text, an empty line, four labelled lines,
// another empty line, the notes and the closing text.
void TestFailures::reportWithLastCommand() {
    const QString message =
        ErrorReportMessage("Command Processing Function", "Invalid integer", "02: Adding Node",
                           "!SET_HOUSE at index 120", MissionItemBugNotes());
    // Every line ends in CR LF. The lone "\r\n" after the last command line makes the empty line
    // before the notes.
    const QString expected = Opening + "\r\n\r\n" +
                             "Function: Command Processing Function\r\n"
                             "Type: Invalid integer\r\n"
                             "Section: 02: Adding Node\r\n"
                             "Last command proccessed: !SET_HOUSE at index 120\r\n"
                             "\r\n" +
                             MissionBugNotes + "\r\n" + Closing;
    QCOMPARE(message, expected);
    // Compares the Latin-1 bytes as well as the characters.
    QCOMPARE(message.toLatin1(), expected.toLatin1());
    QVERIFY(!message.endsWith('\n'));
}

void TestFailures::reportWithoutLastCommand() {
    const QString message =
        ErrorReportMessage("Load Function", "Input output error", "01: Decoding file", "", "");
    const QByteArray expected = (Opening +
                                 "\r\n\r\nFunction: Load Function\r\nType: Input output error\r\n"
                                 "Section: 01: Decoding file\r\nLast command proccessed: N/A\r\n"
                                 "\r\n" +
                                 BugReport + "\r\n" + Closing)
                                    .toLatin1();
    QCOMPARE(message.toLatin1(), expected);
    // Exactly one empty line after the opening text and one before the notes.
    QCOMPARE(message.count("\r\n\r\n"), 2);
    // Equal counts mean that each line feed belongs to a CR LF pair, so no bare line feed has
    // slipped in.
    QCOMPARE(message.count('\n'), message.count("\r\n"));
    QCOMPARE(BugReportNotes(), BugReport);
    QCOMPARE(MissionItemBugNotes(), MissionBugNotes);
}

// Follows a report from the mission to its sink. ReportError accepts the failure type either as a
// kind or as finished text, and both forms must arrive as one message each, in the order of the
// calls.
void TestFailures::reportThroughMission() {
    TTestMission mission;
    mission->ReportError("Save Function", TFailureKind::Format, "06: File Writing", "", "");
    mission->ReportError("Edit Tree View Item", "OS error", "01: x", "!ADD_WARE", "notes");
    QCOMPARE(mission.Errors.Messages.size(), 2);
    // The kind Format has to arrive as its text "Format error", giving the same message as a
    // direct call with that text.
    QCOMPARE(mission.Errors.Messages[0],
             ErrorReportMessage("Save Function", "Format error", "06: File Writing", "", ""));
    QVERIFY(mission.Errors.Messages[1].contains("\r\nType: OS error\r\n"));
    // Notes given by the caller stand in the place of the standard ones, directly after the empty
    // line.
    QVERIFY(mission.Errors.Messages[1].contains("\r\n\r\nnotes\r\n"));
}

void TestFailures::reportWithoutSink() {
    TMissionData mission; // no sink: the report goes nowhere and nothing fails
    // There is nothing to compare afterwards; the test passes when this call returns without
    // throwing.
    mission.ReportError("Load Function", TFailureKind::Conversion, "", "", "");
}

// A failure that has a kind ends the work, is reported exactly once and turns into the return
// value false instead of reaching the caller.
void TestFailures::guardReportsLadderKindOnce() {
    TTestMission mission;
    const QString section = "01: Decoding file";
    bool after = false;
    const bool done =
        RunGuarded(TMissionReporter(*mission), "Load Function", section, QString(), QString(), [&] {
            // The exception's own text speaks of a division by zero while its kind is
            // InvalidInteger. The report must follow the kind, so the expected type below is
            // "Invalid integer".
            throw TUlvError(TFailureKind::InvalidInteger, "integer division by zero");
            // Never runs, because the throw leaves the work at once; the flag proves that the
            // guard does not resume it.
            after = true;
        });
    QVERIFY(!done);
    QVERIFY(!after);
    QCOMPARE(mission.Errors.Messages.size(), 1);
    QCOMPARE(mission.Errors.Messages[0],
             ErrorReportMessage("Load Function", "Invalid integer", section, "", ""));
}

// The guarded work moves its progress markers as it goes, and the report must show where it stood
// when it failed. The guard therefore has to refer to the caller's strings and read them only
// after the failure.
void TestFailures::guardReadsMarkersAtFailureTime() {
    TTestMission mission;
    QString section = "01: Headers";
    QString last;
    const bool done =
        RunGuarded(TMissionReporter(*mission), "Save Function", section, last, QString(), [&] {
            // If the guard had copied the strings at the call, the report would say "01: Headers"
            // and "N/A" instead of these two values.
            section = "03: Teams";
            last = "!SET_CURR_PLAYER";
            throw std::bad_alloc();
        });
    QVERIFY(!done);
    QCOMPARE(mission.Errors.Messages.size(), 1);
    QCOMPARE(mission.Errors.Messages[0], ErrorReportMessage("Save Function", "Memory heap error",
                                                            "03: Teams", "!SET_CURR_PLAYER", ""));
}

// A failure without a kind is no business of the guard: it must leave RunGuarded with its type and
// text unchanged, and nothing may be reported.
void TestFailures::guardPassesOtherFailuresOn() {
    TTestMission mission;
    const QString section = "02: Processing commands";
    bool passedOn = false;
    try {
        RunGuarded(TMissionReporter(*mission), "Load Function", section, QString(), QString(),
                   [] { throw std::out_of_range("tree node index out of range"); });
    } catch (const std::out_of_range& e) {
        // The text is compared too, so that a new exception of the same type thrown in its place
        // would be noticed.
        passedOn = QString(e.what()) == "tree node index out of range";
    }
    QVERIFY(passedOn);
    QVERIFY(mission.Errors.Messages.isEmpty());
}

// Work that completes gives true, runs exactly once and leaves no report.
void TestFailures::guardSilentOnSuccess() {
    TTestMission mission;
    int runs = 0;
    QVERIFY(RunGuarded(TMissionReporter(*mission), "Load Function", QString(), QString(), QString(),
                       [&] { ++runs; }));
    QCOMPARE(runs, 1);
    QVERIFY(mission.Errors.Messages.isEmpty());
}

// The loader's guard around the parser's guard: a ladder failure inside one command is reported
// by the inner guard and the outer work goes on; a failure outside the ladder passes both.
void TestFailures::guardsNest() {
    TTestMission mission;
    const QString outerSection = "02: Processing commands";
    int commandsDone = 0;
    const bool outer = RunGuarded(
        TMissionReporter(*mission), "Load Function", outerSection, QString(), QString(), [&] {
            // Commands 1 and 3 complete and command 2 throws. The inner guard handles that
            // failure, so the loop continues and commandsDone ends at 2.
            for (int i = 1; i <= 3; ++i) {
                const QString inner = "01: Finding Parent";
                const QString last = QStringLiteral("!SET_HOUSE at index %1").arg(i * 10);
                // The inner result is ignored on purpose of the test: a failed command must not
                // end the outer work, which therefore still returns true below.
                RunGuarded(TMissionReporter(*mission), "Command Processing Function", inner, last,
                           MissionItemBugNotes(), [&] {
                               if (i == 2)
                                   throw TUlvError(TFailureKind::Conversion, "not a number");
                               ++commandsDone;
                           });
            }
        });
    QVERIFY(outer);
    QCOMPARE(commandsDone, 2);
    QCOMPARE(mission.Errors.Messages.size(), 1);
    // The one report is that of command 2: its marker is 2 * 10 = 20. The notes follow after one
    // empty line, which shows that the inner guard's notes were used.
    QVERIFY(mission.Errors.Messages[0].contains(
        "Last command proccessed: !SET_HOUSE at index 20\r\n\r\n" + MissionBugNotes + "\r\n"));

    // Second half: a logic_error has no kind, so it must cross the inner and the outer guard and
    // arrive here.
    bool passedOn = false;
    try {
        RunGuarded(
            TMissionReporter(*mission), "Load Function", outerSection, QString(), QString(), [&] {
                RunGuarded(TMissionReporter(*mission), "Command Processing Function", outerSection,
                           QString(), QString(), [] { throw std::logic_error("assertion"); });
            });
    } catch (const std::logic_error&) {
        passedOn = true;
    }
    QVERIFY(passedOn);
    // Still the single report from the first half; neither guard added one on the way.
    QCOMPARE(mission.Errors.Messages.size(), 1);
}

// The sink itself fails while the guard is reporting. That second failure must reach the caller
// and not be swallowed or reported again.
void TestFailures::failureInsideReportPassesOn() {
    struct TThrowingSink : TErrorSink {
        void ShowError(const QString&) override { throw std::runtime_error("dialog failed"); }
    } sink;
    TMissionData mission;
    // The mission gets only the address of the sink. The sink is declared first and so is
    // destroyed after the mission.
    mission.ErrorSink = &sink;
    bool passedOn = false;
    try {
        RunGuarded(TMissionReporter(mission), "Save Function", QString(), QString(), QString(),
                   [] { throw TUlvError(TFailureKind::InputOutput, "write"); });
    } catch (const std::runtime_error& e) {
        // The text shows that the sink's exception arrived, and not the "write" failure that set
        // off the report.
        passedOn = QString(e.what()) == "dialog failed";
    }
    QVERIFY(passedOn);
}

// The lazy guard of the parser's hot path: the report's texts are made once per reported
// failure and never while the work completes; a failure outside the ladder passes on without
// them.
void TestFailures::lazyGuardMakesTextsOnFailureOnly_data() {
    QTest::addColumn<int>("failure"); // 0 none, 1 ladder, 2 outside the ladder
    QTest::addColumn<bool>("completed");
    QTest::addColumn<bool>("passedOn");
    QTest::addColumn<int>("textsMade");
    QTest::newRow("completes") << 0 << true << false << 0;
    QTest::newRow("ladder failure") << 1 << false << false << 1;
    QTest::newRow("failure outside the ladder") << 2 << false << true << 0;
}

void TestFailures::lazyGuardMakesTextsOnFailureOnly() {
    QFETCH(int, failure);
    QFETCH(bool, completed);
    QFETCH(bool, passedOn);
    QFETCH(int, textsMade);
    // Const, as a guard may expect of its reporter; the recording works through the mutable list.
    const TRecordingReporter reporter;
    int made = 0;
    // Counts its own calls, so that the test sees whether the guard asked for the texts at all,
    // and how often.
    const auto texts = [&made] {
        ++made;
        return TFailureTexts{"01: Finding Parent", "!SET_HOUSE at index 7", "notes"};
    };
    bool done = false;
    bool escaped = false;
    try {
        // The work fails according to the row: 0 completes, 1 throws a failure with a kind, 2
        // throws one without.
        done = RunGuardedLazily(reporter, "Command Processing Function", texts, [failure] {
            if (failure == 1)
                throw TUlvError(TFailureKind::Conversion, "not a number");
            if (failure == 2)
                throw std::logic_error("assertion");
        });
    } catch (const std::logic_error&) {
        escaped = true;
    }
    QCOMPARE(done, completed);
    QCOMPARE(escaped, passedOn);
    QCOMPARE(made, textsMade);
    // Reports and made texts must go together: one of each for a failure with a kind, otherwise
    // none.
    QCOMPARE(reporter.Reports.size(), textsMade);
    // Only the row with a reported failure has an entry to look at; in the others Reports[0] would
    // not exist.
    if (textsMade == 1) {
        const TRecordingReporter::TReport& report = reporter.Reports[0];
        QCOMPARE(report.Function, "Command Processing Function");
        QCOMPARE(report.Kind, TFailureKind::Conversion);
        QCOMPARE(report.Texts.Section, "01: Finding Parent");
        QCOMPARE(report.Texts.LastCommand, "!SET_HOUSE at index 7");
        QCOMPARE(report.Texts.Notes, "notes");
    }
}

QTEST_GUILESS_MAIN(TestFailures)
#include "test_failures.moc"
