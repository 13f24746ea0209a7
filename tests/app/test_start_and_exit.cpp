// The start and the end of a run on the offscreen platform, with the program folder, the
// launcher, the prompts and the end of the run injected: the start-up tick, the first run, the
// command-line file, closing, Exit, the restart and Set Ulv Directory.

#include "Control.h"
#include "MapTestKit.h"
#include "ShellHarness.h"

#include "AppServices.h"
#include "GetUlvDirForm.h"
#include "ScriptEditor.h"
#include "SplashForm.h"
#include "StatusPanels.h"
#include "map/MapTables.h"
#include "map/MissionMap.h"
#include "mission/MissionData.h"
#include "platform/ProgramFolder.h"
#include "settings/IniFile.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using namespace ulv;
using namespace ulv::test;
using namespace Qt::StringLiterals;

namespace {

// A value of the settings file as the program reads it.
QString Setting(const TShellHarness& shell, const QString& section, const QString& key) {
    // The file is read afresh on each call, so a check sees what has reached the disk and not what
    // the window holds in memory. The two fallback texts keep a missing key apart from a file that
    // could not be read. Neither equals the empty text, so a test can also expect a key that is
    // present with no value.
    const std::optional<TIniFile> ini = TIniFile::ReadFile(shell.SettingsFile());
    return ini ? ini->ReadString(section, key, u"<missing>"_s) : u"<no file>"_s;
}

// Types a folder into the game-directory dialog and confirms it.
int ConfirmFolder(QDialog& form, const QString& folder) {
    // The cast is unchecked, so this helper may be called only while the dialog on show is the
    // game-directory dialog.
    auto& dialog = static_cast<TfrmGetUlvDir&>(form);
    Control<QLineEdit>(dialog, "edtUlvDir")->setText(folder);
    // A disabled button ignores click(), so the refusal gets its own number, -1, which is neither
    // the 1 of OK nor the 2 of Cancel.
    if (!Control<QPushButton>(dialog, "btnOK")->isEnabled())
        return -1;
    // The click is handled before it returns, so result() below already holds the dialog's answer.
    Control<QPushButton>(dialog, "btnOK")->click();
    return dialog.result();
}

} // namespace

// Runs the main window through whole starts and ends. A test builds its own TShellHarness, so
// settings, prompts and launches do not carry over to the next test. A settings file written
// before the start stands for a later run, and leaving it out brings up the first-run dialog.
// Expected prompts are queued before the action that raises them, because the handlers run inside
// that action, and ULV_VERIFY_PROMPTS follows it. The slots ending in _data supply the rows for
// the test of the same name.
class TestStartAndExit : public QObject {
    Q_OBJECT

  private slots:
    void noSplashStart();
    void splashPause();
    void firstRunOk();
    void firstRunCancelled_data();
    void firstRunCancelled();
    void firstRunLanguage();
    void restartFailure();
    void nextStartAsksNothing();
    void commandLineFile_data();
    void commandLineFile();
    void close_data();
    void close();
    void closeWhileLoadingRefused();
    void exitAsksOnce();
    void setUlvDirectory_data();
    void setUlvDirectory();
    void mapTabOptions();
    void loadMapFromTheFileRow();
};

// Starts with a settings file in place and nothing queued in the prompts, then compares the idle
// window piece by piece: title, status bars, tabs, wiring of the mission and the settings file.
void TestStartAndExit::noSplashStart() {
    TShellHarness shell;
    shell.WriteSettings(TShellHarness::SettingsText(shell.Dir.path()));
    QVERIFY(shell.Start());
    TfrmUlvEd& window = *shell.Window;

    // The title ends in a space. The star of a modified document goes after it, as close() checks.
    QCOMPARE(window.windowTitle(), u"Ulvardan Mission Editor [Untitled] "_s);
    // The untitled document already has a full path, in the program folder, and both status bars
    // show it although no such file was saved.
    const QString file = shell.ProgramFolder() + u"Untitled"_s;
    QCOMPARE(Control<TStatusPanels>(window, "stbGUI")->PanelText(3), QString());
    QCOMPARE(Control<TStatusPanels>(window, "stbGUI")->PanelText(4), file);
    QCOMPARE(Control<TStatusPanels>(window, "sbStatusBarScript")->PanelText(0), u"1: 1"_s);
    QCOMPARE(Control<TStatusPanels>(window, "sbStatusBarScript")->PanelText(1), QString());
    QCOMPARE(Control<TStatusPanels>(window, "sbStatusBarScript")->PanelText(2), file);
    // A fresh document counts as saved, which is why closing it unmodified raises no question.
    QVERIFY(window.Document().State().FileHasSaved());

    QVERIFY(window.isVisible());
    QVERIFY(!Control<TfrmInit>(window, "frmInit")->isVisible());
    QCOMPARE(Control<QTabWidget>(window, "pcMain")->currentWidget(),
             Control<QWidget>(window, "tsGUI"));
    QCOMPARE(Control<QTabWidget>(window, "pcMissionEditor")->currentWidget(),
             Control<QWidget>(window, "tsMission"));
    QCOMPARE(Control<QTabWidget>(window, "pcMapItems")->currentWidget(),
             Control<QWidget>(window, "tsTreeView"));
    QVERIFY(!Control<QTabWidget>(window, "pcMapItems")->isEnabled());
    QVERIFY(Control<TMapView>(window, "sbMap")->isVisible());
    QVERIFY(!Control<QMenu>(window, "mmiEdit")->menuAction()->isEnabled());
    QVERIFY(window.StartupDone());

    // One mission, on the window's tree, which tells its map, with the window's services.
    QCOMPARE(window.Tree().AttachedMap(), static_cast<TMapLink*>(&MapOf(window.Mission())));
    QCOMPARE(&window.Mission().Tree(), &window.Tree());
    // QCOMPARE wants both sides of one type, so the services object is cast to the base class that
    // the sink pointer refers to.
    QCOMPARE(window.Mission().ErrorSink, static_cast<TErrorSink*>(&window.Services()));
    QCOMPARE(window.Mission().ProgressSink, static_cast<TProgressSink*>(&window.Services()));
    QVERIFY(!MapOf(window.Mission()).GridDirty()); // the first redraw "rebuilt" it

    // The settings were read and written back whole.
    QCOMPARE(window.Settings().WriteCount(), 1);
    QCOMPARE(Setting(shell, u"MapTab"_s, u"LeftPanelWidth"_s), u"200"_s);
    QVERIFY(Control<QAction>(window, "mmiEnglish")->isChecked());
    // The end of the run is injected: the harness counts the calls and the test process lives on.
    QCOMPARE(shell.Terminated, 0);
    QVERIFY(shell.Launcher.Starts.empty());
    ULV_VERIFY_PROMPTS(shell.Prompts);
}

// Builds the window directly from an environment, because the length of the pause has to be set
// before the constructor gets it.
void TestStartAndExit::splashPause() {
    TShellHarness shell;
    shell.WriteSettings(TShellHarness::SettingsText(shell.Dir.path()));
    auto environment = shell.Environment({});
    environment.SplashPauseMs = 400;
    TfrmUlvEd window(environment);
    // During the pause the splash form is up and paints; the window is not shown yet.
    bool splashDuringPause = false;
    // The two flags begin with the values that fail the checks below, so a timer that does not
    // fire during the pause cannot pass unnoticed.
    bool windowDuringPause = true;
    // Has to be armed before Start(), which returns only after the pause. The shot at 150 ms falls
    // well inside the 400 ms, and it can fire there only if Start() keeps handling events while it
    // waits.
    QTimer::singleShot(150, &window, [&] {
        splashDuringPause = Control<TfrmInit>(window, "frmInit")->isVisible();
        windowDuringPause = window.isVisible();
    });
    QElapsedTimer clock;
    clock.start();
    window.Start();
    // Only a lower bound is checked, since a busy machine may take longer than the pause itself.
    QVERIFY(clock.elapsed() >= 400);
    QVERIFY(splashDuringPause);
    QVERIFY(!windowDuringPause);
    QVERIFY(!Control<TfrmInit>(window, "frmInit")->isVisible());
    QVERIFY(window.isVisible());
    // The start-up tick comes from the event loop after Start() has returned, so it is waited for
    // here. Leaving earlier would destroy the window with its tick still due.
    QTRY_VERIFY(window.TickDone());

    // "--NoSplash" skips the pause.
    environment.SplashPauseMs = 5000;
    // The pause is raised to 5000 ms so that the limit of 2000 ms below is clear both ways: a
    // pause that is not skipped overshoots it by far, and a slow start without a pause still fits.
    environment.Arguments = {u"--NoSplash"_s};
    TfrmUlvEd quick(environment);
    clock.restart();
    quick.Start();
    QVERIFY(clock.elapsed() < 2000);
    QTRY_VERIFY(quick.TickDone());
    ULV_VERIFY_PROMPTS(shell.Prompts);
}

// The harness gets no settings file here, which is what makes the start ask for the game folder.
void TestStartAndExit::firstRunOk() {
    TShellHarness shell;
    // A game folder whose mission folder differs in letter case.
    const QString game = shell.Dir.filePath(u"Game"_s);
    QVERIFY(QDir().mkpath(game + u"/Data/Mission"_s));

    // The handler stands in for the modal run of the dialog and its return value is the modal
    // result. QVERIFY and QCOMPARE leave a function without a value, so they cannot be used in a
    // lambda that returns int; a wrong control is reported through Prompts.Fail instead.
    shell.Prompts.ExpectModal([&](QDialog& form) {
        auto& dialog = static_cast<TfrmGetUlvDir&>(form);
        // The dialog has not been shown at this point, so isVisible() would be false for its
        // children in any case. isHidden() tells whether the group itself was hidden on purpose.
        if (Control<QLabel>(dialog, "lblWelcome")->text() !=
                u"Welcome to Brannock's Ulvardan Mission Editor!"_s ||
            Control<QGroupBox>(dialog, "gbLanguage")->isHidden() ||
            !Control<QRadioButton>(dialog, "rbEnglish")->isChecked() ||
            Control<QLineEdit>(dialog, "edtUlvDir")->text() != DefaultGameFolder())
            shell.Prompts.Fail(u"the first-run dialog is not prepared"_s);
        return ConfirmFolder(form, game);
    });
    QVERIFY(shell.Start());
    ULV_VERIFY_PROMPTS(shell.Prompts);

    // Settings hold the folder with the separators of the platform, while the test builds its
    // paths with forward slashes, hence the conversion in the comparisons.
    QCOMPARE(Setting(shell, u"Main"_s, u"UlvDir"_s), QDir::toNativeSeparators(game));
    QCOMPARE(Setting(shell, u"Main"_s, u"Language"_s), u"en"_s);
    // No settings existed before this start, so 12 is the program's own default, written along
    // with the answers of the dialog.
    QCOMPARE(Setting(shell, u"MapTab"_s, u"ScrollSpeed"_s), u"12"_s);
    // The open dialog has to start in the mission folder under the name it really has on disk,
    // which matters where file names are case-sensitive.
    QCOMPARE(shell.Window->FileActions().OpenDialog().InitialDir,
             QDir::toNativeSeparators(game + u"/Data/Mission"_s));
    QVERIFY(shell.Window->isVisible());
    QVERIFY(shell.Launcher.Starts.empty());
}

void TestStartAndExit::firstRunCancelled_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Escape") << true;
}

// Cancelling does not end the run: the default folder is stored, the window appears and the start
// counts as done.
void TestStartAndExit::firstRunCancelled() {
    QFETCH(bool, escape);
    TShellHarness shell;
    shell.Prompts.ExpectModal([&](QDialog& form) {
        auto& dialog = static_cast<TfrmGetUlvDir&>(form);
        // reject() is what QDialog calls for the Escape key, so this row needs neither a visible
        // dialog nor a key event.
        if (escape)
            dialog.reject();
        else
            Control<QPushButton>(dialog, "btnCancel")->click();
        return dialog.result();
    });
    QVERIFY(shell.Start());
    ULV_VERIFY_PROMPTS(shell.Prompts);
    QCOMPARE(Setting(shell, u"Main"_s, u"UlvDir"_s), DefaultUlvDir());
    QVERIFY(shell.Window->isVisible());
}

// Choosing another language in the first-run dialog ends this run: the language is saved, the main
// window stays hidden and the program is launched again, after which the old run terminates.
void TestStartAndExit::firstRunLanguage() {
    TShellHarness shell;
    shell.Prompts.ExpectModal([&](QDialog& form) {
        auto& dialog = static_cast<TfrmGetUlvDir&>(form);
        // A change before the dialog shows closes nothing.
        dialog.SetLang(u"nl"_s);
        // Going back to English leaves the German button unticked, so the click below is a real
        // change.
        dialog.SetLang(u"en"_s);
        // The dialog has to be visible from here on, because a language choice closes it only
        // then. result() afterwards holds the language answer and not that of OK or Cancel.
        dialog.show();
        Control<QRadioButton>(dialog, "rbGerman")->click();
        return dialog.result();
    });
    // The tick skips the command-line file when a restart is due: no message for it.
    shell.Create({u"missing-mission.dat"_s});
    QTRY_VERIFY(shell.Window->TickDone());
    ULV_VERIFY_PROMPTS(shell.Prompts);

    QCOMPARE(Setting(shell, u"Main"_s, u"Language"_s), u"de"_s);
    // An empty text means that the key is in the file without a value; a missing key would read as
    // "<missing>". No folder was confirmed, so neither the default nor the text of the field is
    // stored.
    QCOMPARE(Setting(shell, u"Main"_s, u"UlvDir"_s), QString());
    QVERIFY(!shell.Window->isVisible());
    // The launch follows the tick after a short delay, so the test waits for it before it looks at
    // the record.
    QTRY_COMPARE(shell.Launcher.Starts.size(), std::size_t(1));
    QCOMPARE(shell.Launcher.Starts[0].Program, QCoreApplication::applicationFilePath());
    // The new process gets the switch alone; the mission name given to this run is not handed on.
    QCOMPARE(shell.Launcher.Starts[0].Arguments, QStringList{u"--NoSplash"_s});
    // The working directory of this run is passed on to the new process.
    QCOMPARE(shell.Launcher.Starts[0].WorkingDirectory, QDir::currentPath());
    QCOMPARE(shell.Terminated, 1);
    QVERIFY(shell.Window->FileActions().CommandLineFile().isEmpty());
}

// The same language choice as in firstRunLanguage(), but the launch fails. The run may end only
// after a successful launch, or the user would be left with no program at all.
void TestStartAndExit::restartFailure() {
    TShellHarness shell;
    // The attempt is still recorded in Starts, so the size check below holds for a failed launch
    // too.
    shell.Launcher.Succeed = false;
    shell.Prompts.ExpectModal([&](QDialog& form) {
        form.show();
        // Control finds the button by its object name, so the plain QDialog is enough and no cast
        // is needed.
        Control<QRadioButton>(form, "rbRussian")->click();
        return form.result();
    });
    // Queued after the modal dialog because it is raised later, once the launch has been tried.
    // The text has to carry the launcher's reason.
    shell.Prompts.ExpectMessageDlg(mrOK)
        .Containing(shell.Launcher.FailureReason)
        .Type(TMsgDlgType::Error)
        .Buttons(mbOK);
    QVERIFY(shell.Start());
    QTRY_COMPARE(shell.Launcher.Starts.size(), std::size_t(1));
    ULV_VERIFY_PROMPTS(shell.Prompts);
    // The window is back and the run goes on.
    QVERIFY(shell.Window->isVisible());
    QCOMPARE(shell.Terminated, 0);
}

// Two starts on one harness, which keeps the folder and the settings file between them. It shows
// that even a cancelled first run writes enough for the next start.
void TestStartAndExit::nextStartAsksNothing() {
    TShellHarness shell;
    shell.Prompts.ExpectModal([](QDialog& form) {
        Control<QPushButton>(form, "btnCancel")->click();
        return form.result();
    });
    QVERIFY(shell.Start());
    ULV_VERIFY_PROMPTS(shell.Prompts);
    // The first window is destroyed before the second start, as in two separate runs.
    shell.Window.reset();

    // The second start finds the file of the first: no dialog.
    QVERIFY(shell.Start());
    ULV_VERIFY_PROMPTS(shell.Prompts);
    // The folder now comes from the file that the cancelled first run wrote.
    QCOMPARE(shell.Window->UlvDir(), DefaultUlvDir());
}

// With both flags false the argument names nothing on disk. The row "--NoSplash" is the exception,
// as it is a switch and not a file name.
void TestStartAndExit::commandLineFile_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("folder");
    QTest::newRow("missing") << u"no-such-mission.dat"_s << false << false;
    QTest::newRow("relative, existing") << u"mission.dat"_s << true << false;
    QTest::newRow("a folder") << u"missions.dat"_s << false << true;
    // The switch takes the first place, yet the "ignored.dat" behind it is not opened either, so
    // this row expects no message and no command-line file.
    QTest::newRow("--NoSplash") << u"--NoSplash"_s << false << false;
}

// Passes two arguments and expects a reaction to the first alone. The four rows lead to three
// different messages or none, and in none of them does a mission get loaded.
void TestStartAndExit::commandLineFile() {
    QFETCH(QString, argument);
    QFETCH(bool, exists);
    QFETCH(bool, folder);
    TShellHarness shell;
    shell.WriteSettings(TShellHarness::SettingsText(shell.Dir.path()));
    // The current folder belongs to the whole process, so it is remembered here and put back after
    // the start.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(shell.Dir.path()));
    if (exists) {
        // An empty file: it holds no mission command, so the open says so and opens nothing.
        QFile file(argument);
        // The QFile is local to this block and closes at its end, so the file is closed again
        // before the start reads it.
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The message names the absolute path, although the argument was relative. The message for
        // a missing file below repeats the argument as it was given.
        shell.Prompts.ExpectMessageDlg(mrOK)
            .Text(Rs(TRs::ufiles_rsnomissioncommands) +
                  QDir::toNativeSeparators(QDir(shell.Dir.path()).absoluteFilePath(argument)))
            .Type(TMsgDlgType::Error)
            .Buttons(mbOK);
    } else if (folder) {
        // A folder of that name is there, but no file to read: it is not said to be missing.
        QVERIFY(QDir(shell.Dir.path()).mkdir(argument));
        shell.Prompts.ExpectMessageDlg(mrOK)
            .Text(Rs(TRs::ufiles_rsnotafile) +
                  QDir::toNativeSeparators(QDir(shell.Dir.path()).absoluteFilePath(argument)))
            .Type(TMsgDlgType::Error)
            .Buttons(mbOK);
    } else if (argument != NoSplashArgument) {
        shell.Prompts.ExpectMessageDlg(mrOK)
            .Text(u"Error: File does not exist: "_s + argument)
            .Type(TMsgDlgType::Error)
            .Buttons(mbOK);
    }
    // The result is kept and checked later, because a failing QVERIFY returns at once and would
    // leave the later tests in the temporary folder.
    const bool started = shell.Start({argument, u"ignored.dat"_s});
    QDir::setCurrent(previous);
    QVERIFY(started);
    ULV_VERIFY_PROMPTS(shell.Prompts);

    // An existing file is remembered as the command-line file even though its open failed for want
    // of mission commands. A folder or a missing file leaves the name empty.
    const QString expected =
        exists ? QDir::toNativeSeparators(QDir(shell.Dir.path()).absoluteFilePath(argument))
               : QString();
    QCOMPARE(shell.Window->FileActions().CommandLineFile(), expected);
    // The open dialog moves to the folder of the file, again regardless of the failed open.
    if (exists)
        QCOMPARE(shell.Window->FileActions().OpenDialog().InitialDir,
                 QDir::toNativeSeparators(QDir(shell.Dir.path()).absolutePath()));
    // The document stays the empty one.
    QCOMPARE(shell.Window->Document().State().CurrentlyEditName(), UntitledName);
}

// The answers are cast to int because QFETCH needs the very type the column was declared with.
// mrNone in the first row is a filler, as no question is asked there.
void TestStartAndExit::close_data() {
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("saved: no question") << false << int(mrNone) << true;
    // No gives up the changes and lets the window close.
    QTest::newRow("modified, No") << true << int(mrNo) << true;
    QTest::newRow("modified, Cancel") << true << int(mrCancel) << false;
    // Yes runs Save, which asks for a file for the never-saved document; cancelled, the window
    // stays.
    QTest::newRow("modified, Yes") << true << int(mrYes) << false;
}

// A close that goes through does three things together: it hides the window, writes the settings
// once and ends the run once. A refused close does none of them, so the checks at the end all hang
// on the one flag.
void TestStartAndExit::close() {
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    TShellHarness shell;
    shell.WriteSettings(TShellHarness::SettingsText(shell.Dir.path()));
    QVERIFY(shell.Start());
    TfrmUlvEd& window = *shell.Window;
    if (modified) {
        // Marking is enough: the question depends on the modified state, not on a difference in
        // the document's contents.
        window.Document().MarkModified();
        QCOMPARE(window.windowTitle(), u"Ulvardan Mission Editor [Untitled] *"_s);
        QCOMPARE(Control<TStatusPanels>(window, "stbGUI")->PanelText(3), u"Modified"_s);
        shell.Prompts.ExpectMessageDlg(answer)
            .Text(u"Untitled has not been saved. Do you want to save it now?"_s)
            .Type(TMsgDlgType::Confirmation)
            .Buttons(mbYes | mbNo | mbCancel);
        // A file dialog queued with std::nullopt answers as if the user had cancelled it.
        if (answer == mrYes)
            shell.Prompts.ExpectSaveFileName(std::nullopt);
    }
    // A settings file changed by hand shows whether closing rewrote it.
    shell.WriteSettings(u"[Main]\r\nUlvDir=marker\r\n"_s);
    // Taken after the start, whose tick has already written once. The harness writes the marker
    // straight to the file, past the window, so the count does not include it.
    const int writes = window.Settings().WriteCount();

    window.close();
    ULV_VERIFY_PROMPTS(shell.Prompts);
    QCOMPARE(window.isVisible(), !closes);
    QCOMPARE(shell.Terminated, closes ? 1 : 0);
    QCOMPARE(window.Settings().WriteCount(), writes + (closes ? 1 : 0));
    // The window saves the folder it holds in memory. After a close the marker is therefore
    // replaced by the folder of this test; after Cancel, the file still reads "marker".
    QCOMPARE(Setting(shell, u"Main"_s, u"UlvDir"_s),
             closes ? QDir::toNativeSeparators(shell.Dir.path()) : u"marker"_s);
}

// While the loading notice is up, a close is turned down before the question about unsaved changes
// is reached.
void TestStartAndExit::closeWhileLoadingRefused() {
    TShellHarness shell;
    shell.WriteSettings(TShellHarness::SettingsText(shell.Dir.path()));
    QVERIFY(shell.Start());
    TfrmUlvEd& window = *shell.Window;
    // Without this a refused close could not be told from one that merely had nothing to ask. The
    // modified document would raise a question, and none is queued.
    window.Document().MarkModified();
    window.Services().ShowLoading(true);
    QVERIFY(Control<QLabel>(window, "lblLoading")->isVisible());
    window.close();
    QVERIFY(window.isVisible());
    window.Services().ShowLoading(false);
    QVERIFY(!Control<QWidget>(window, "pnlHint")->isVisible());
    ULV_VERIFY_PROMPTS(shell.Prompts);
    QCOMPARE(shell.Terminated, 0);
}

void TestStartAndExit::exitAsksOnce() {
    TShellHarness shell;
    shell.WriteSettings(TShellHarness::SettingsText(shell.Dir.path()));
    QVERIFY(shell.Start());
    TfrmUlvEd& window = *shell.Window;
    window.Document().MarkModified();
    // A single answer is queued for Exit and the close after it, so a second question would find
    // nothing to answer it.
    shell.Prompts.ExpectMessageDlg(mrNo).Containing(u" has not been saved"_s);
    const int writes = window.Settings().WriteCount();
    Control<QAction>(window, "mmiExit")->trigger();
    // Exit asks, writes the settings and ends the run before trigger() returns. As the end is only
    // counted here, the window still exists and can be closed below.
    QCOMPARE(shell.Terminated, 1);
    QCOMPARE(window.Settings().WriteCount(), writes + 1);
    // Ending the run closes the window: no second question.
    window.close();
    QVERIFY(!window.isVisible());
    ULV_VERIFY_PROMPTS(shell.Prompts);
}

void TestStartAndExit::setUlvDirectory_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// Runs the dialog from the menu. Unlike in the first run there is no welcome text and no language
// group, and the field starts with the folder in use, so OK is enabled at once.
void TestStartAndExit::setUlvDirectory() {
    QFETCH(bool, confirm);
    TShellHarness shell;
    const QString oldDir = QDir::toNativeSeparators(shell.Dir.path());
    const QString newDir = shell.Dir.filePath(u"other game"_s);
    QVERIFY(QDir().mkpath(newDir));
    shell.WriteSettings(TShellHarness::SettingsText(oldDir));
    QVERIFY(shell.Start());

    shell.Prompts.ExpectModal([&](QDialog& form) {
        auto& dialog = static_cast<TfrmGetUlvDir&>(form);
        if (!Control<QGroupBox>(dialog, "gbLanguage")->isHidden() ||
            !Control<QLabel>(dialog, "lblWelcome")->text().isEmpty() ||
            Control<QLineEdit>(dialog, "edtUlvDir")->text() != oldDir ||
            !Control<QPushButton>(dialog, "btnOK")->isEnabled())
            shell.Prompts.Fail(u"the dialog is not prepared for the menu"_s);
        // The new folder is typed before Cancel is pressed, so the row shows that typed text is
        // dropped and not just that nothing was entered.
        if (!confirm) {
            Control<QLineEdit>(dialog, "edtUlvDir")->setText(newDir);
            Control<QPushButton>(dialog, "btnCancel")->click();
            return dialog.result();
        }
        return ConfirmFolder(form, newDir);
    });
    // trigger() returns only after the dialog has been answered, so the window and the file can be
    // checked right away.
    Control<QAction>(*shell.Window, "mmiSetUlvDir")->trigger();
    ULV_VERIFY_PROMPTS(shell.Prompts);
    const QString expected = confirm ? QDir::toNativeSeparators(newDir) : oldDir;
    QCOMPARE(shell.Window->UlvDir(), expected);
    QCOMPARE(Setting(shell, u"Main"_s, u"UlvDir"_s), expected);
}

// The stored numbers differ from the 200 and 12 that the other starts end up with, so the controls
// can show them only by reading the file.
void TestStartAndExit::mapTabOptions() {
    TShellHarness shell;
    shell.WriteSettings(TShellHarness::SettingsText(shell.Dir.path()) +
                        u"[MapTab]\r\nLeftPanelWidth=300\r\nScrollSpeed=20\r\n"
                        u"AutoScroll=1\r\nAutoCenter=0\r\n"_s);
    QVERIFY(shell.Start());
    TfrmUlvEd& window = *shell.Window;
    QCOMPARE(Control<QSpinBox>(window, "sePanelWidth")->value(), 300);
    QCOMPARE(Control<QWidget>(window, "pnlLeftTab")->width(), 300);
    QCOMPARE(Control<QSpinBox>(window, "seScrollSpeed")->value(), 20);
    QVERIFY(Control<QCheckBox>(window, "cbAutoScroll")->isChecked());
    QVERIFY(!Control<QCheckBox>(window, "cbAutoCenter")->isChecked());
    // Showing the stored values wrote nothing beyond the tick's one write.
    QCOMPARE(window.Settings().WriteCount(), 1);

    // Each change reaches the panel and the file at once; the file is read directly after it, with
    // no close in between.
    Control<QSpinBox>(window, "sePanelWidth")->setValue(250);
    QCOMPARE(Control<QWidget>(window, "pnlLeftTab")->width(), 250);
    QCOMPARE(Setting(shell, u"MapTab"_s, u"LeftPanelWidth"_s), u"250"_s);
    Control<QCheckBox>(window, "cbAutoCenter")->setChecked(true);
    QCOMPARE(Setting(shell, u"MapTab"_s, u"AutoCenter"_s), u"1"_s);
    Control<QSpinBox>(window, "seScrollSpeed")->setValue(7);
    QCOMPARE(Setting(shell, u"MapTab"_s, u"ScrollSpeed"_s), u"7"_s);
    // The spin box keeps the width inside 100 .. 800.
    Control<QSpinBox>(window, "sePanelWidth")->setValue(900);
    // QSpinBox limits the number before it announces the change, so 900 arrives as 800 and the
    // larger number reaches neither the panel nor the file.
    QCOMPARE(Setting(shell, u"MapTab"_s, u"LeftPanelWidth"_s), u"800"_s);
    ULV_VERIFY_PROMPTS(shell.Prompts);
}

// Covers three ways to load a map from the file row: the Load button, the Return key and Browse.
// The steps build on one another, as the folder where Browse starts depends on the map loaded
// before.
void TestStartAndExit::loadMapFromTheFileRow() {
    TShellHarness shell;
    shell.WriteSettings(TShellHarness::SettingsText(shell.Dir.path()));
    QVERIFY(shell.Start());
    TfrmUlvEd& window = *shell.Window;

    // With no map shown, Browse starts in the game's map folder, whatever its letter case.
    QVERIFY(QDir(shell.Dir.path()).mkpath(u"Data/Mission/SMaps"_s));
    shell.Prompts.ExpectOpenFileName(std::nullopt).Text(u"Open Ulvardan Mission File"_s);
    Control<QPushButton>(window, "tsGUI/btnBrowse")->click();
    ULV_VERIFY_PROMPTS(shell.Prompts);
    QCOMPARE(shell.Prompts.LastFileRequest->InitialDir,
             QDir::toNativeSeparators(shell.Dir.filePath(u"Data/Mission/SMaps"_s)));

    const QString missing = shell.Dir.filePath(u"missing.map"_s);
    // Filling the field loads nothing by itself; the button press below does.
    Control<QLineEdit>(window, "tsGUI/edtMapFile")->setText(missing);
    shell.Prompts.ExpectMessageDlg(mrOK)
        .Text(u"Error: Map file does not exist: \""_s + missing + u"\""_s)
        .Type(TMsgDlgType::Error);
    Control<QPushButton>(window, "btnLoadMap")->click();
    ULV_VERIFY_PROMPTS(shell.Prompts);
    // A failed load leaves the game without a map, so the next successful one is the first.
    QVERIFY(window.GameMap().FileName.isEmpty());

    const QString map = shell.Dir.filePath(u"village.map"_s);
    // A small map of identical tiles without objects is enough, since the test looks at the file
    // name and the grid state and not at the contents.
    WriteBytes(map, MapFileBytes(12, 10, [](int, int) { return TMapTile{3, 0, NoMapObject}; }));
    // Marked dirty on purpose: the clean grid checked below then proves that loading led to a
    // rebuild and was not clean from before.
    MapOf(window.Mission()).MarkDirty();
    Control<QLineEdit>(window, "tsGUI/edtMapFile")->setText(map);
    QTest::keyClick(Control<QLineEdit>(window, "tsGUI/edtMapFile"), Qt::Key_Return);
    QCOMPARE(window.GameMap().FileName, map);
    QVERIFY(!MapOf(window.Mission()).GridDirty());
    ULV_VERIFY_PROMPTS(shell.Prompts);

    // With a map shown, Browse starts in its folder, and loads the choice.
    const QString other = shell.Dir.filePath(u"other.map"_s);
    // The copy gives a second valid map under another name, so a change of FileName shows that the
    // new choice was really loaded. QFile::copy fails if the target exists, hence the check.
    QVERIFY(QFile(map).copy(other));
    shell.Prompts.ExpectOpenFileName(other).Text(u"Open Ulvardan Mission File"_s);
    Control<QPushButton>(window, "tsGUI/btnBrowse")->click();
    ULV_VERIFY_PROMPTS(shell.Prompts);
    // The start folder now follows the loaded map and no longer the game's map folder used above.
    QCOMPARE(shell.Prompts.LastFileRequest->InitialDir, QDir::toNativeSeparators(shell.Dir.path()));
    QVERIFY(shell.Prompts.LastFileRequest->Filter.contains(u"*.map"_s));
    // The choice both fills the field and loads the map, with no press of the Load button.
    QCOMPARE(Control<QLineEdit>(window, "tsGUI/edtMapFile")->text(), other);
    QCOMPARE(window.GameMap().FileName, other);
    // A cancelled choice changes nothing.
    shell.Prompts.ExpectOpenFileName(std::nullopt);
    Control<QPushButton>(window, "tsGUI/btnBrowse")->click();
    ULV_VERIFY_PROMPTS(shell.Prompts);
    QCOMPARE(window.GameMap().FileName, other);
}

// Supplies main() with an application object for the widgets. The generated moc code is included
// below it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestStartAndExit)
#include "test_start_and_exit.moc"
