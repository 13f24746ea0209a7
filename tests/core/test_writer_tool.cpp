// The missiontool command-line utility: its three commands and its exit codes.

#include "Fakes.h"
#include "ScriptFixtures.h"
#include "TreeDump.h"

#include "mission/MissionData.h"
#include "script/Codec.h"
#include "script/Loader.h"
#include "vocabulary/DialogText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace ulv;

namespace {

// What one run of the tool left behind. ExitCode stays -1 unless the process ended normally, so a
// comparison with 0, 1 or 2 also fails for a crash, a timeout or a tool that never started.
struct TRun {
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Err;
};

} // namespace

// Each test starts the built tool as a separate process through Run and judges it from outside, by
// exit code, output bytes and files written. Expected results come from the fixtures or from the
// same library calls made inside the test.
class TestWriterTool : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void scriptPrintsTheGeneratedScript();
    void treePrintsTheTreeDump();
    void saveWritesEncodedOrPlain();
    void errorReportExitsWithOne();
    void wrongArgumentsExitWithTwo_data();
    void wrongArgumentsExitWithTwo();
    void unwritableOutputExitsWithTwo_data();
    void unwritableOutputExitsWithTwo();

  private:
    TRun Run(const QStringList& args, const QString& outputFile = QString());
    // Path of the executable, set in initTestCase, which Qt Test runs before the first test.
    QString tool_;
};

void TestWriterTool::initTestCase() {
    // These texts serve the loads made in this process; the tool, being a process of its own, does
    // not share them.
    DialogText.LoadTexts();
    // The developer tools are built in a folder of their own, which the test build names.
    tool_ = QDir(qEnvironmentVariable("ULV_TOOLS_DIR")).filePath(QStringLiteral("missiontool"));
    // A failure here stops the whole class, so a missing tool gives this one message instead of a
    // failure in every test.
    QVERIFY2(QFile::exists(tool_), "missiontool is not built in ULV_TOOLS_DIR");
}

// Runs the tool to its end and collects its result. With outputFile set, standard output goes to
// that file and Out stays empty.
TRun TestWriterTool::Run(const QStringList& args, const QString& outputFile) {
    QProcess process;
    if (!outputFile.isEmpty()) {
        process.setStandardOutputFile(outputFile);
    }
    process.start(tool_, args);
    TRun run;
    // False after 60 seconds or when the process could not start; a crash is caught by the exit
    // status. The untouched TRun is returned then, without any error text.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        return run;
    }
    run.ExitCode = process.exitCode();
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}

void TestWriterTool::scriptPrintsTheGeneratedScript() {
    const QString path = FixturePath(QStringLiteral("writer/mp_worked_example.txt"));
    const TRun run = Run({QStringLiteral("script"), path, QStringLiteral("--plain")});
    QCOMPARE(run.ExitCode, 0);
    // Holds because this fixture is the writer's own output, which a load and a generation give
    // back unchanged, line ends included.
    QCOMPARE(run.Out, ReadFileBytes(path));
    QVERIFY(run.Err.isEmpty());
}

void TestWriterTool::treePrintsTheTreeDump() {
    const QString path = FixturePath(QStringLiteral("writer/sp_everything.txt"));
    TTestMission mission;
    LoadMission(*mission, path, TMissionFileKind::Plain);
    const TRun run = Run({QStringLiteral("tree"), path, QStringLiteral("--plain")});
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(QString::fromUtf8(run.Out), DumpTree(mission->Tree()));
}

void TestWriterTool::saveWritesEncodedOrPlain() {
    const QString path = FixturePath(QStringLiteral("writer/sp_everything.txt"));
    QTemporaryDir dir;
    const QString encoded = dir.filePath(QStringLiteral("m.dat"));
    QCOMPARE(Run({QStringLiteral("save"), path, encoded, QStringLiteral("--plain-in")}).ExitCode,
             0);
    // Without "--plain-out" the file is written encoded. Scramble is its own inverse, so applying
    // it gives the plain bytes again.
    QCOMPARE(Scramble(ReadFileBytes(encoded)), ReadFileBytes(path));

    const QString plain = dir.filePath(QStringLiteral("m.txt"));
    // Reads the file the first save made, so the two steps together prove the way from plain to
    // encoded and back.
    QCOMPARE(Run({QStringLiteral("save"), encoded, plain, QStringLiteral("--plain-out")}).ExitCode,
             0);
    QCOMPARE(ReadFileBytes(plain), ReadFileBytes(path));
}

void TestWriterTool::errorReportExitsWithOne() {
    QTemporaryDir dir;
    const TRun missing = Run({QStringLiteral("tree"), dir.filePath(QStringLiteral("none.dat"))});
    QCOMPARE(missing.ExitCode, 1);
    QVERIFY(missing.Err.contains("Error: File does not exist"));
    QVERIFY(missing.Out.isEmpty());

    // The input is good and only the target folder is missing: a failed save counts as a reported
    // error, exit code 1, unlike refused standard output, which gives 2.
    const TRun unwritable =
        Run({QStringLiteral("save"), FixturePath(QStringLiteral("writer/sp_worked_example.txt")),
             dir.filePath(QStringLiteral("no/such/folder/m.dat")), QStringLiteral("--plain-in")});
    QCOMPARE(unwritable.ExitCode, 1);
    // A file that cannot be written is named with the reason, in a plain message.
    QVERIFY(unwritable.Err.contains("The mission could not be saved to the file"));
    QVERIFY(unwritable.Err.contains("Reason: the folder does not exist"));

    // The lines a load does not take up are listed; they are no error.
    const QString lossy = dir.filePath(QStringLiteral("lossy.txt"));
    {
        // The inner block closes the file, which flushes the buffered bytes before the tool reads
        // it.
        QFile file(lossy);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ReadFileBytes(FixturePath(QStringLiteral("writer/sp_worked_example.txt"))) +
                   "!set_house 11 3 4\r\n");
    }
    const TRun unread = Run({QStringLiteral("tree"), lossy, QStringLiteral("--plain")});
    QCOMPARE(unread.ExitCode, 0);
    QVERIFY(unread.Err.contains("not read: line "));
    QVERIFY(unread.Err.contains(": !set_house 11 3 4 (the keyword is not in capital letters"));
}

void TestWriterTool::wrongArgumentsExitWithTwo_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("nothing") << QStringList();
    QTest::newRow("unknown command") << QStringList({"print", "a.dat"});
    QTest::newRow("missing file") << QStringList({"script"});
    QTest::newRow("save without output") << QStringList({"save", "a.dat"});
    // "--plain-in" belongs to save, not to tree. Exit code 2 instead of 1 shows that the arguments
    // are refused before a.dat is looked for.
    QTest::newRow("unknown option") << QStringList({"tree", "a.dat", "--plain-in"});
}

void TestWriterTool::wrongArgumentsExitWithTwo() {
    QFETCH(QStringList, args);
    const TRun run = Run(args);
    QCOMPARE(run.ExitCode, 2);
    QVERIFY(run.Err.contains("usage:"));
}

void TestWriterTool::unwritableOutputExitsWithTwo_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("tree") << "tree";
    QTest::newRow("script") << "script";
}

void TestWriterTool::unwritableOutputExitsWithTwo() {
    // A failure that is no error report: standard output refuses the bytes (a full device).
    QFETCH(QString, command);
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) {
        QSKIP("no /dev/full here");
    }
    const QString path = FixturePath(QStringLiteral("writer/sp_everything.txt"));
    // Opening /dev/full works but every write to it fails, so the tool reaches its output step and
    // must notice the failure there, at the latest when buffered output is flushed.
    const TRun run = Run({command, path, QStringLiteral("--plain")}, QStringLiteral("/dev/full"));
    QCOMPARE(run.ExitCode, 2);
}

QTEST_GUILESS_MAIN(TestWriterTool)
#include "test_writer_tool.moc"
