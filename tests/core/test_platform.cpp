// The platform layer: the program folder and the settings location, game paths in both
// directions, and the process launcher.

#include "PlatformFakes.h"

#include "platform/GamePath.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

#include <sys/stat.h>

using namespace ulv;

// addColumn and QFETCH carry values in a QVariant, which needs these declarations for the enums.
// They must stand outside any namespace and before the first use, hence the full names.
Q_DECLARE_METATYPE(ulv::TRunEnd)
Q_DECLARE_METATYPE(ulv::TGameFileKind)
using namespace Qt::StringLiterals;

namespace {

// Creates the missing parent folders first, since QFile::open does not. The file gets one byte;
// false means that the folder, the opening or the writing failed, and callers wrap the call in
// QVERIFY to stop there.
bool MakeFile(const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

// The game-path tests share the tree under root_, which initTestCase() builds once. The settings
// and launcher tests make temporary folders of their own, so what they create cannot disturb the
// tables. root_ is removed with the test object.
class TestPlatform : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    // root_/Ulv: the game directory of the game-path tables.
    QString game_;

    // The tables hold paths below root_, because the temporary folder's name differs from run to
    // run. The argument must be relative: QTemporaryDir gives an empty string for an absolute one.
    QString Real(const QString& relative) const { return root_.filePath(relative); }

  private slots:
    // Qt Test calls this by its name, once and before the first test function.
    void initTestCase();

    void trailingSeparator_data();
    void trailingSeparator();
    void detectedProgramFolder();
    void settingsLocation();
    void settingsFileBesideProgramKept_data();
    void settingsFileBesideProgramKept();
    void defaultFolders();

    void resolveGamePath_data();
    void resolveGamePath();
    void lookUpGameFile_data();
    void lookUpGameFile();
    void makeGamePath_data();
    void makeGamePath();
    void gamePathRoundTrip();

    void launcherStartsDetached();
    void launcherReportsFailure();
    void launcherTellsTheEndOfARun_data();
    void launcherTellsTheEndOfARun();
    void launcherGoneWhileARunRuns();
    void newInstanceWithNoSplash();
};

// A failed QVERIFY here makes Qt Test skip the test functions, so none of them runs against half a
// tree.
void TestPlatform::initTestCase() {
    QVERIFY(root_.isValid());
    game_ = root_.filePath(u"Ulv"_s);
    QVERIFY(MakeFile(Real(u"Ulv/Data/Mission/sMaps/Save01.map"_s)));
    QVERIFY(MakeFile(Real(u"Ulv/Data/Mission/Tutorial.dat"_s)));
    // Two folders that differ only in letter case: the exact one is taken first.
    QVERIFY(MakeFile(Real(u"Ulv/maps/lower.map"_s)));
    QVERIFY(MakeFile(Real(u"Ulv/Maps/upper.map"_s)));
    // The name starts with "Ulv", so comparing paths as plain text would take this sibling for a
    // part of the game directory.
    QVERIFY(MakeFile(Real(u"Ulv2/data/other.map"_s)));
    // The file really exists, so when a path to it is refused, that is because it leaves the game
    // directory and not because nothing is there.
    QVERIFY(MakeFile(Real(u"outside.map"_s)));
}

// ---- Program folder and settings location ----------------------------------------------------

void TestPlatform::trailingSeparator_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    // The added separator is the platform's own, "\" on Windows and "/" elsewhere. A "/" that
    // already ends the folder is neither doubled nor converted.
    const QString sep = QDir::separator();
    QTest::newRow("added") << "/opt/ulv"
                           << "/opt/ulv" + sep;
    QTest::newRow("kept") << "/opt/ulv/"
                          << "/opt/ulv/";
    QTest::newRow("empty becomes the separator") << "" << sep;
    QTest::newRow("root") << "/"
                          << "/";
}

void TestPlatform::trailingSeparator() {
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(WithTrailingSeparator(folder), expected);
}

// applicationDirPath() gives "/" on every platform, so the expected value is converted before the
// comparison.
void TestPlatform::detectedProgramFolder() {
    const TProgramLocations locations = TProgramLocations::Detect();
    QCOMPARE(locations.ProgramFolder,
             QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator());
    // Just the end is checked: whether the folder before it is the program's or the configuration
    // one depends on where the test runs. The separator in front makes sure that the whole file
    // name matches.
    QVERIFY(locations.SettingsFile.endsWith(QDir::separator() + SettingsFileName));
}

void TestPlatform::settingsLocation() {
    QTemporaryDir dir;
    const QString program = dir.filePath(u"bin"_s);
    // This folder is never created. ForFolders must still name the settings file in it when the
    // program folder cannot be used.
    const QString config = dir.filePath(u"config"_s);
    QVERIFY(QDir().mkpath(program));

    // A writable program folder holds the settings.
    TProgramLocations beside = TProgramLocations::ForFolders(program, config);
    QCOMPARE(beside.ProgramFolder, QDir::toNativeSeparators(program) + QDir::separator());
    // ProgramFolder already ends with a separator, so the file name follows directly.
    QCOMPARE(beside.SettingsFile, beside.ProgramFolder + SettingsFileName);
    // The probe leaves nothing behind.
    QCOMPARE(QDir(program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());

    // A program folder where nothing can be created sends them to the configuration folder.
    // (The tests may run with rights that write anywhere, so the folder is made unusable by
    // being a file.)
    const QString blocked = dir.filePath(u"blocked"_s);
    QVERIFY(MakeFile(blocked));
    TProgramLocations elsewhere = TProgramLocations::ForFolders(blocked, config);
    QCOMPARE(elsewhere.ProgramFolder, QDir::toNativeSeparators(blocked) + QDir::separator());
    QCOMPARE(elsewhere.SettingsFile,
             QDir::toNativeSeparators(config) + QDir::separator() + SettingsFileName);
    // A folder that does not exist counts as not writable, and asking does not depend on the
    // earlier calls.
    QVERIFY(!IsWritableFolder(dir.filePath(u"missing"_s)));
    QVERIFY(IsWritableFolder(program));
}

void TestPlatform::settingsFileBesideProgramKept_data() {
    QTest::addColumn<QString>("beside"); // what stands beside the program under the file's name
    QTest::addColumn<bool>("creatable"); // what the probe finds
    QTest::addColumn<bool>("besideProgram");
    // Without a settings file the result equals what the probe finds. With one, the result is true
    // in both cases.
    QTest::newRow("nothing, folder writable") << "" << true << true;
    QTest::newRow("nothing, folder full") << "" << false << false;
    QTest::newRow("settings file, folder writable") << "file" << true << true;
    QTest::newRow("settings file, folder full") << "file" << false << true;
    // A folder under the file's name is not a settings file, so the probe still decides and the
    // configuration folder is taken.
    QTest::newRow("a folder of that name, folder full") << "folder" << false << false;
}

// A settings file beside the program is the run's, whatever the probe finds (a folder with no
// room for the probe's file still has the file the user set up); without one, the probe decides.
void TestPlatform::settingsFileBesideProgramKept() {
    QFETCH(QString, beside);
    QFETCH(bool, creatable);
    QFETCH(bool, besideProgram);
    QTemporaryDir dir;
    const QString program = dir.filePath(u"bin"_s);
    const QString config = dir.filePath(u"config"_s);
    QVERIFY(QDir().mkpath(program));
    const QString settings = QDir(program).filePath(SettingsFileName);
    if (beside == u"file")
        QVERIFY(MakeFile(settings));
    else if (beside == u"folder")
        QVERIFY(QDir().mkpath(settings));
    // Collects the folders that the probe is asked about, for the check at the end.
    QStringList probed;
    // The third argument takes the place of the real probe, so a full folder can be played without
    // filling a disk. Its answer is the row's "creatable".
    const TProgramLocations locations =
        TProgramLocations::ForFolders(program, config, [&](const QString& folder) {
            probed << folder;
            return creatable;
        });
    QCOMPARE(locations.SettingsFile, (besideProgram ? QDir::toNativeSeparators(program)
                                                    : QDir::toNativeSeparators(config)) +
                                         QDir::separator() + SettingsFileName);
    // With nothing beside the program, the probe is asked exactly once, and with the folder as it
    // was passed in, without an added separator. For the other rows the number of calls is left
    // open.
    if (beside.isEmpty())
        QCOMPARE(probed, QStringList{program});
}

void TestPlatform::defaultFolders() {
#ifdef Q_OS_WIN
    QCOMPARE(DefaultUlvDir(), u"C:\\"_s);
    QCOMPARE(DefaultGameFolder(), u"C:\\Program Files\\Ulv - Highland Uprising"_s);
#else
    QCOMPARE(DefaultUlvDir(), QDir::homePath());
    QCOMPARE(DefaultGameFolder(), QDir::homePath());
#endif
    // The part before this name depends on the user and the system, so just the end is compared.
    QVERIFY(UserConfigFolder().endsWith(u"ulvmissionedit"_s));
}

// ---- Game paths ------------------------------------------------------------------------------

void TestPlatform::resolveGamePath_data() {
    // Game paths use backslashes. The expected paths use "/" and are converted by the test before
    // comparing.
    QTest::addColumn<QString>("gamePath");
    // Below the root folder; empty for a refused name.
    QTest::addColumn<QString>("expected");

    QTest::newRow("exact case") << "Data\\Mission\\sMaps\\Save01.map"
                                << "Ulv/Data/Mission/sMaps/Save01.map";
    // Each component is matched with the names on disk by itself: data gives Data, SMAPS gives
    // sMaps and save01.MAP gives Save01.map.
    QTest::newRow("other letter case") << "data\\mission\\SMAPS\\save01.MAP"
                                       << "Ulv/Data/Mission/sMaps/Save01.map";
    QTest::newRow("leading backslash") << "\\DATA\\mission\\sMaps\\Save01.map"
                                       << "Ulv/Data/Mission/sMaps/Save01.map";
    // Both kinds of separator split the path, and the empty component between two of them is
    // dropped.
    QTest::newRow("doubled and forward separators") << "data\\\\mission/tutorial.DAT"
                                                    << "Ulv/Data/Mission/Tutorial.dat";
    QTest::newRow("exact name before another case") << "maps\\lower.map"
                                                    << "Ulv/maps/lower.map";
    // MAPS matches neither folder exactly, so both Maps and maps are candidates. Capitals sort
    // before small letters, so Maps is taken, and that is where upper.map lies. Taking maps would
    // give a path to a file that does not exist.
    QTest::newRow("other case: first in name order") << "MAPS\\upper.map"
                                                     << "Ulv/Maps/upper.map";
    // The folders still get their case from the disk. A last name that is not found stays as
    // written, so the path can serve for a new file.
    QTest::newRow("missing file keeps its spelling") << "data\\mission\\sMaps\\New.map"
                                                     << "Ulv/Data/Mission/sMaps/New.map";
    // The first component that is not found ends the matching: data becomes Data, and what follows
    // is copied unchanged.
    QTest::newRow("missing folder: rest as written") << "data\\Nowhere\\sMaps\\x.map"
                                                     << "Ulv/Data/Nowhere/sMaps/x.map";
    QTest::newRow("dot components") << ".\\data\\.\\mission\\tutorial.dat"
                                    << "Ulv/Data/Mission/Tutorial.dat";
    // There is no sMaps directly under Data. The ".." takes that component away again, so, unlike
    // in the row above with the missing folder, mission is still matched and becomes Mission.
    QTest::newRow(".. that stays inside") << "data\\sMaps\\..\\mission\\tutorial.dat"
                                          << "Ulv/Data/Mission/Tutorial.dat";
    // With case and dots as written, this path would already open on most systems. The result must
    // nevertheless come without the dots, so a shortcut for paths that exist as written would fail
    // here.
    QTest::newRow("dot components, case as on disk") << ".\\Data\\.\\Mission\\Tutorial.dat"
                                                     << "Ulv/Data/Mission/Tutorial.dat";
    QTest::newRow(".. inside, case as on disk") << "Data\\Mission\\sMaps\\..\\Tutorial.dat"
                                                << "Ulv/Data/Mission/Tutorial.dat";
    // An empty game path is not a refusal. The expected value "Ulv" keeps it apart from the rows
    // below, where an empty value means refused.
    QTest::newRow("empty: the game directory") << ""
                                               << "Ulv";
    QTest::newRow(".. leaves") << "..\\outside.map"
                               << "";
    QTest::newRow(".. to the sibling") << "..\\Ulv2\\data\\other.map"
                                       << "";
    // One step down and two up ends one level above the game directory, so counting must go on
    // after the first component.
    QTest::newRow(".. after going down") << "data\\..\\..\\outside.map"
                                         << "";
    QTest::newRow("drive letter") << "C:\\Windows\\win.ini"
                                  << "";
    // Without a separator after the colon this is relative to the drive's current folder. It is
    // refused just like the full drive path.
    QTest::newRow("drive-relative") << "c:outside.map"
                                    << "";
}

void TestPlatform::resolveGamePath() {
    QFETCH(QString, gamePath);
    QFETCH(QString, expected);
    const std::optional<QString> real = ResolveGamePath(game_, gamePath);
    if (expected.isEmpty()) {
        // If a path comes back where none should, it is printed with the failure.
        QVERIFY2(!real, qPrintable(real.value_or(QString())));
        // The checks below need a value, and a refused name has none.
        return;
    }
    QVERIFY(real);
    QCOMPARE(*real, QDir::toNativeSeparators(Real(expected)));
}

void TestPlatform::lookUpGameFile_data() {
    QTest::addColumn<QString>("gameDir"); // below the root folder; "-": none set
    QTest::addColumn<QString>("gamePath");
    QTest::addColumn<TGameFileKind>("kind");
    // Below the root folder; empty: no path.
    QTest::addColumn<QString>("path");

    QTest::newRow("file") << "Ulv"
                          << "data\\mission\\SMAPS\\save01.map" << TGameFileKind::File
                          << "Ulv/Data/Mission/sMaps/Save01.map";
    // A missing file still gets its full path, with the folders in the case of the disk, so a
    // caller can name the file that was looked for.
    QTest::newRow("missing file") << "Ulv"
                                  << "data\\mission\\sMaps\\New.map" << TGameFileKind::Missing
                                  << "Ulv/Data/Mission/sMaps/New.map";
    // A folder is told apart from a missing file, and its path comes back too.
    QTest::newRow("a folder") << "Ulv"
                              << "data\\mission\\SMAPS" << TGameFileKind::NotAFile
                              << "Ulv/Data/Mission/sMaps";
    // Made by the test.
    QTest::newRow("a pipe") << "Ulv"
                            << "data\\pipe.map" << TGameFileKind::NotAFile << "Ulv/Data/pipe.map";
    QTest::newRow("the game directory itself") << "Ulv"
                                               << "" << TGameFileKind::NotAFile << "Ulv";
    // An existing file, but not looked for.
    QTest::newRow(".. leaves") << "Ulv"
                               << "..\\outside.map" << TGameFileKind::LeavesGameDir << "";
    QTest::newRow(".. after going down")
        << "Ulv"
        << "data\\..\\..\\..\\outside.map" << TGameFileKind::LeavesGameDir << "";
    QTest::newRow("drive letter") << "Ulv"
                                  << "C:\\outside.map" << TGameFileKind::LeavesGameDir << "";
    // With no game directory the file counts as missing, not as leaving the directory, and there
    // is no path to give.
    QTest::newRow("no game directory")
        << "-"
        << "data\\mission\\sMaps\\Save01.map" << TGameFileKind::Missing << "";
}

void TestPlatform::lookUpGameFile() {
    QFETCH(QString, gameDir);
    QFETCH(QString, gamePath);
    QFETCH(TGameFileKind, kind);
    QFETCH(QString, path);
    // The pipe is made when its row runs, and just if it is not there yet, because mkfifo fails on
    // an existing name. Opening a pipe for reading normally waits for a writer, so a lookup that
    // tried to open it would hang in this row.
    if (gamePath.endsWith(u"pipe.map"_s) && !QFileInfo::exists(Real(path)) &&
        ::mkfifo(QFile::encodeName(Real(path)).constData(), 0600) != 0)
        QSKIP("no pipes on this file system");
    // The "-" stands for no directory because an empty column would pass through Real() and name
    // the root folder instead.
    const TGameFile file = LookUpGameFile(gameDir == u"-"_s ? QString() : Real(gameDir), gamePath);
    QCOMPARE(file.Kind, kind);
    // QCOMPARE takes a null and an empty QString as equal, so either will do for no path.
    QCOMPARE(file.Path, path.isEmpty() ? QString() : QDir::toNativeSeparators(Real(path)));
}

// The opposite direction of resolveGamePath: from a real path to a game path with backslashes, or
// to no value when the path does not lie below the game directory.
void TestPlatform::makeGamePath_data() {
    QTest::addColumn<QString>("gameDir");
    QTest::addColumn<QString>("realPath");
    QTest::addColumn<bool>("below");
    QTest::addColumn<QString>("expected");

    const QString game = u"Ulv"_s;
    QTest::newRow("file below") << game << "Ulv/Data/Mission/sMaps/Save01.map" << true
                                << "Data\\Mission\\sMaps\\Save01.map";
    // The separator at the end of the directory must not cost the result its first letter or add a
    // backslash in front.
    QTest::newRow("game directory with separator")
        << "Ulv/"
        << "Ulv/Data/Mission/Tutorial.dat" << true << "Data\\Mission\\Tutorial.dat";
    // The file need not exist: the path is worked out from its text.
    QTest::newRow("missing file below") << game << "Ulv/new.map" << true << "new.map";
    QTest::newRow("sibling Ulv2") << game << "Ulv2/data/other.map" << false << "";
    QTest::newRow("outside") << game << "outside.map" << false << "";
    // The directory is not below itself, so there is no game path for it, although an empty game
    // path resolves to it in the other direction.
    QTest::newRow("the game directory itself") << game << "Ulv" << false << "";
    // The text begins with "Ulv/", yet the ".." leads out to the sibling. The dots must be worked
    // out before the two paths are compared.
    QTest::newRow("back out with ..") << game << "Ulv/../Ulv2/data/other.map" << false << "";
    QTest::newRow("in and out with ..")
        << game << "Ulv/Data/../Data/Mission/Tutorial.dat" << true << "Data\\Mission\\Tutorial.dat";
#ifndef Q_OS_WIN
    // Here letter case counts: "ulv" is another folder than "Ulv". The row is left out on Windows,
    // where file names normally ignore case.
    QTest::newRow("game directory in another case")
        << "ulv"
        << "Ulv/Data/Mission/Tutorial.dat" << false << "";
#endif
}

void TestPlatform::makeGamePath() {
    QFETCH(QString, gameDir);
    QFETCH(QString, realPath);
    QFETCH(bool, below);
    QFETCH(QString, expected);
    const std::optional<QString> gamePath = MakeGamePath(Real(gameDir), Real(realPath));
    // QCOMPARE leaves the function on a mismatch, so the value is read below just when there is
    // one.
    QCOMPARE(gamePath.has_value(), below);
    if (below)
        QCOMPARE(*gamePath, expected);
}

void TestPlatform::gamePathRoundTrip() {
    // The root folder as game directory: the first component keeps its name.
    QCOMPARE(MakeGamePath(u"/"_s, u"/etc/hosts"_s), std::optional<QString>(u"etc\\hosts"_s));
    // What a browse dialog gives back resolves to the same file.
    const QString file = Real(u"Ulv/Data/Mission/sMaps/Save01.map"_s);
    const std::optional<QString> gamePath = MakeGamePath(game_, file);
    QVERIFY(gamePath);
    // The way there and back must give the same file. The result has native separators, so the
    // expected path is converted as well.
    QCOMPARE(ResolveGamePath(game_, *gamePath),
             std::optional<QString>(QDir::toNativeSeparators(file)));
    // An empty game directory names no folder.
    QVERIFY(!ResolveGamePath(QString(), u"data\\x.map"_s));
    // The same holds in the other direction: without a game directory nothing lies below it.
    QVERIFY(!MakeGamePath(QString(), file));
}

// ---- Launcher --------------------------------------------------------------------------------

void TestPlatform::launcherStartsDetached() {
#ifdef Q_OS_WIN
    QSKIP("uses a POSIX shell");
#else
    QTemporaryDir dir;
    TQProcessLauncher launcher;
    QString error;
    // The shell writes its working folder to a file with a relative name. Where the file appears
    // and what it contains both show that dir was used as the working directory.
    QVERIFY(launcher.StartDetached(u"/bin/sh"_s, {u"-c"_s, u"pwd > started.txt"_s}, dir.path(),
                                   &error));
    const QString marker = dir.filePath(u"started.txt"_s);
    // Waits for content and not just for the file, because the shell creates started.txt before
    // pwd writes to it.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(marker).size() > 0, 10000);
    QFile file(marker);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The temporary folder may be reached through a symbolic link and pwd may print either name,
    // so both sides are resolved first. trimmed() takes off the line end.
    QCOMPARE(QDir(QString::fromLocal8Bit(file.readAll()).trimmed()).canonicalPath(),
             QDir(dir.path()).canonicalPath());
#endif
}

void TestPlatform::launcherReportsFailure() {
    QTemporaryDir dir;
    TQProcessLauncher launcher;
    QString error;
    // The working directory exists, so the missing program is the one reason for the failure,
    // which must also come back as a text.
    QVERIFY(!launcher.StartDetached(dir.filePath(u"no-such-program"_s), {}, dir.path(), &error));
    QVERIFY(!error.isEmpty());
}

void TestPlatform::launcherTellsTheEndOfARun_data() {
    QTest::addColumn<QString>("program"); // empty: one that does not exist
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<TRunEnd>("end");
    const QString shell = u"/bin/sh"_s;
    QTest::newRow("exits with 0") << shell << QStringList{u"-c"_s, u"exit 0"_s}
                                  << TRunEnd::Succeeded;
    // A program that ran and returned something other than 0 is Failed; NotStarted is kept for one
    // that never ran.
    QTest::newRow("exits with 3") << shell << QStringList{u"-c"_s, u"exit 3"_s} << TRunEnd::Failed;
    // The shell sends signal 9 to itself ($$ is its own process number), so it ends without an
    // exit code. That counts as Failed too.
    QTest::newRow("killed") << shell << QStringList{u"-c"_s, u"kill -9 $$"_s} << TRunEnd::Failed;
    // Nobody reads its output: it must not wait for a reader.
    QTest::newRow("writes a lot")
        << shell
        << QStringList{u"-c"_s, u"head -c 4000000 /dev/zero; head -c 4000000 /dev/zero >&2"_s}
        << TRunEnd::Succeeded;
    // The path is left empty because the missing program is named inside a temporary folder that
    // exists just while the test runs.
    QTest::newRow("not there") << QString() << QStringList() << TRunEnd::NotStarted;
}

// A run's end is told once, from the event loop: a good end, a failure, or no start at all.
void TestPlatform::launcherTellsTheEndOfARun() {
#ifdef Q_OS_WIN
    QSKIP("uses a POSIX shell");
#else
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(TRunEnd, end);
    QTemporaryDir dir;
    if (program.isEmpty())
        program = dir.filePath(u"no-such-program"_s);
    TQProcessLauncher launcher;
    // A list and not a flag, so that a second report of the same run would show in the comparison.
    std::vector<TRunEnd> ends;
    launcher.Run(program, arguments, dir.path(), [&](TRunEnd how) { ends.push_back(how); });
    // Run() must return before the end is told, even if the program cannot be started. A caller
    // can thus finish its own work first, without being called back in the middle of it.
    QVERIFY(ends.empty());
    // The macro keeps the event loop going while it waits, and the report needs that loop to
    // arrive.
    QTRY_VERIFY_WITH_TIMEOUT(!ends.empty(), 10000);
    // Delivers what is still queued, so that a second report waiting there would be counted before
    // the comparison.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(ends, std::vector<TRunEnd>{end});
#endif
}

// A program that still runs when the launcher goes is ended, and its end is told to nobody.
void TestPlatform::launcherGoneWhileARunRuns() {
#ifdef Q_OS_WIN
    QSKIP("uses a POSIX shell");
#else
    QTemporaryDir dir;
    // Declared outside the block because the callback holds a reference to it and it is read after
    // the launcher is gone.
    bool told = false;
    {
        TQProcessLauncher launcher;
        // The file "started" shows that the shell is running. With exec, sleep takes over the
        // shell's process instead of becoming its child, so ending that one process ends the sleep
        // as well.
        launcher.Run(u"/bin/sh"_s, {u"-c"_s, u"touch started; exec sleep 60"_s}, dir.path(),
                     [&](TRunEnd) { told = true; });
        // Without this wait the block could end before the shell has done anything, and the case
        // of a running program would not be tested.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dir.filePath(u"started"_s)), 10000);
    }
    // Gives a late report the chance to arrive, both from the posted events and from the event
    // loop, before the flag is checked.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(!told);
#endif
}

// The recording launcher notes each start instead of making one, so the test does not start a copy
// of itself.
void TestPlatform::newInstanceWithNoSplash() {
    TRecordingLauncher launcher;
    QVERIFY(StartNewInstance(launcher));
    // Checked before the entry is read, as indexing an empty list would be undefined.
    QCOMPARE(launcher.Starts.size(), std::size_t(1));
    QCOMPARE(launcher.Starts[0].Program, QCoreApplication::applicationFilePath());
    QCOMPARE(launcher.Starts[0].Arguments, QStringList({u"--NoSplash"_s}));
    // The new instance gets the current folder of this process, which need not be the folder of
    // the program.
    QCOMPARE(launcher.Starts[0].WorkingDirectory, QDir::currentPath());

    launcher.Succeed = false;
    QString error;
    // The first call left out the error text, so it is optional. When given, it receives the
    // launcher's reason unchanged.
    QVERIFY(!StartNewInstance(launcher, &error));
    QCOMPARE(error, launcher.FailureReason);
}

// The application object made here is needed for the program's own path and folder, and for the
// event loop that tells the end of a run. No display is needed.
QTEST_GUILESS_MAIN(TestPlatform)
#include "test_platform.moc"
