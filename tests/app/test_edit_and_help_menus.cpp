// The Script page's editor commands and the window's language, Help and About commands on the
// offscreen platform: the Edit menu's items and keys, which of them mark the document modified,
// the caret panel, the language items (Yes, No, Cancel at the unsaved-changes question), Help
// with and without its file, About's text, and screenshots of the window in German and Russian.

#include "Control.h"
#include "EnglishTexts.h"
#include "ShellHarness.h"

#include "AppServices.h"
#include "FindForm.h"
#include "ReplaceForm.h"
#include "ScriptEditor.h"
#include "StatusPanels.h"
#include "i18n/Strings.h"
#include "mission/Errors.h"
#include "script/Codec.h"
#include "settings/IniFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace ulv;
using namespace ulv::test;
using namespace Qt::StringLiterals;
using enum TRs;

namespace {

// The file is read afresh on each call, so the result shows what the window has stored by then.
// The two placeholders keep an unreadable file apart from an absent key when a comparison fails.
QString Setting(const TShellHarness& shell, const QString& section, const QString& key) {
    const std::optional<TIniFile> ini = TIniFile::ReadFile(shell.SettingsFile());
    return ini ? ini->ReadString(section, key, u"<missing>"_s) : u"<no file>"_s;
}

// The codes of the checked language items.
QStringList CheckedLanguages(const TfrmUlvEd& window) {
    // Returns a list, not a single code, so that comparing it with a one-item list also proves
    // that no second item is ticked and that the ticks did not all vanish.
    QStringList checked;
    for (const QAction* item : Control<QMenu>(window, "mmiLanguage")->actions())
        if (item->isChecked())
            checked << item->objectName();
    return checked;
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so a row never
// sees the window, settings, prompts or recorded launches of the one before. Tests queue the
// answers to the expected dialogs in shell_->Prompts first, then run the command, then check with
// ULV_VERIFY_PROMPTS that the queue was used as planned.
class TestEditAndHelpMenus : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void editMenuFollowsThePage();
    void menuCommands_data();
    void menuCommands();
    void keys_data();
    void keys();
    void onlyTextChangesMarkModified();
    void caretPanel();
    void languageYes();
    void languageNo();
    void languageCancelAtUnsavedChanges();
    void helpWithoutFile();
    void helpWithFile();
    void helpStartFails();
    void helpOpenerEnds_data();
    void helpOpenerEnds();
    void about();
    void screenshots_data();
    void screenshots();

  private:
    // Starts the window on the Script page with the script, active, the editor focused.
    TfrmUlvEd& StartOnScript(const QString& script);

    // Owns the window under test together with the prompts, the recording launcher and the
    // settings folder. References to the window taken from it are valid only until cleanup().
    std::unique_ptr<TShellHarness> shell_;
};

// The settings must be on disk before Start(), which a test calls itself; screenshots() uses that
// gap to write them again with another language. The clipboard belongs to the application, not to
// the harness, so it would otherwise carry text from one row to the next.
void TestEditAndHelpMenus::init() {
    shell_ = std::make_unique<TShellHarness>();
    shell_->WriteSettings(TShellHarness::SettingsText(shell_->Dir.path()));
    QGuiApplication::clipboard()->clear();
}

// Runs after a failed test too, so the window is gone before the next init() builds its own.
void TestEditAndHelpMenus::cleanup() {
    shell_.reset();
}

// QVERIFY contains a bare return, which does not compile in a function returning a reference; the
// small lambdas give it a void function to return from.
TfrmUlvEd& TestEditAndHelpMenus::StartOnScript(const QString& script) {
    [&] { QVERIFY(shell_->Start()); }();
    TfrmUlvEd& window = *shell_->Window;
    Control<QTabWidget>(window, "pcMain")->setCurrentWidget(Control<QWidget>(window, "tsScript"));
    // Setting the text from the program does not mark the document modified, so each test starts
    // from a saved state and any later mark comes from the step it checks.
    Control<TScriptEditor>(window, "SynEdit")->SetScriptText(script);
    window.activateWindow();
    // Keyboard focus takes effect only in an active window, so the wait comes before setFocus();
    // the key tests and the menu shortcuts depend on it.
    [&] { QVERIFY(QTest::qWaitForWindowActive(&window)); }();
    Control<TScriptEditor>(window, "SynEdit")->setFocus();
    return window;
}

// Walks through three page changes: one refused because the text holds no mission, one that
// succeeds and turns the Edit menu off, and one back to the script that turns it on again. The
// menu's own action is checked because its enabled state covers the whole menu.
void TestEditAndHelpMenus::editMenuFollowsThePage() {
    TfrmUlvEd& window = StartOnScript(u"ab ab"_s);
    for (QAction* item :
         {Control<QAction>(window, "mmiUndo"), Control<QAction>(window, "mmiRedo"),
          Control<QAction>(window, "mmiCut"), Control<QAction>(window, "mmiCopy"),
          Control<QAction>(window, "mmiPaste"), Control<QAction>(window, "mmiSelectAll"),
          Control<QAction>(window, "mmiFind"), Control<QAction>(window, "mmiFindNext"),
          Control<QAction>(window, "mmiFindLast"), Control<QAction>(window, "mmiReplace"),
          Control<QAction>(window, "mmiEditLine")})
        QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
    QVERIFY(Control<QMenu>(window, "mmiEdit")->menuAction()->isEnabled());

    // A text that gives no mission stays on the Script page, with the menu.
    shell_->Prompts.ExpectMessageDlg(mrOK)
        .Text(Rs(umain_rsnomissioninscript))
        .Type(TMsgDlgType::Warning);
    // The message appears while the page is changing, inside this call, so its answer has to be
    // queued beforehand.
    Control<QTabWidget>(window, "pcMain")->setCurrentWidget(Control<QWidget>(window, "tsGUI"));
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(Control<QTabWidget>(window, "pcMain")->currentWidget(),
             Control<QWidget>(window, "tsScript"));
    QVERIFY(Control<QMenu>(window, "mmiEdit")->menuAction()->isEnabled());

    // On the Map page the menu and its keys rest: F3 asks nothing.
    Control<TScriptEditor>(window, "SynEdit")->SetScriptText(u"!SET_MAP \"x.map\"\r\n"_s);
    // This text does give a mission, so the page changes even though a message naming the map file
    // comes up on the way.
    shell_->Prompts.ExpectMessageDlg(mrOK).Containing(u"x.map\""_s);
    Control<QTabWidget>(window, "pcMain")->setCurrentWidget(Control<QWidget>(window, "tsGUI"));
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QVERIFY(!Control<QMenu>(window, "mmiEdit")->menuAction()->isEnabled());
    // No answer is queued at this point. The one for F3 is added only after the page is back on
    // the script, so a search started here could not pass for the expected one.
    QTest::keyClick(&window, Qt::Key_F3);
    Control<QTabWidget>(window, "pcMain")->setCurrentWidget(Control<QWidget>(window, "tsScript"));
    // The two halves of the message meet with nothing between them, because no search text has
    // been entered yet in this window.
    shell_->Prompts.ExpectMessageDlg(mrOK).Text(Rs(umain_rscantfindfbstart) +
                                                Rs(umain_rscantfindafter));
    QTest::keyClick(Control<TScriptEditor>(window, "SynEdit"), Qt::Key_F3);
    ULV_VERIFY_PROMPTS(shell_->Prompts);
}

void TestEditAndHelpMenus::menuCommands_data() {
    // Before: the text and the selection "anchor-caret" in bytes of a one-line script; the
    // clipboard; the commands in order; after: text, clipboard, modified.
    QTest::addColumn<QString>("text");
    // Equal anchor and caret mean no selection. Byte positions match character positions here
    // because the starting texts are plain ASCII.
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("clipboardAfter");
    QTest::addColumn<bool>("modified");
    QTest::newRow("Copy") << u"abc"_s << 0 << 2 << u""_s << QStringList{"mmiCopy"} << u"abc"_s
                          << u"ab"_s << false;
    // The clipboard starts with a word of its own, so the row shows that copying nothing leaves
    // the old content rather than emptying it.
    QTest::newRow("Copy without a selection")
        << u"abc"_s << 1 << 1 << u"kept"_s << QStringList{"mmiCopy"} << u"abc"_s << u"kept"_s
        << false;
    // Copying after Select All makes the selection visible in the clipboard, and shows that the
    // line break is kept as CR LF.
    QTest::newRow("Select All") << u"abc\r\nd"_s << 0 << 0 << u""_s
                                << QStringList{"mmiSelectAll", "mmiCopy"} << u"abc\r\nd"_s
                                << u"abc\r\nd"_s << false;
    QTest::newRow("Cut") << u"abc"_s << 1 << 3 << u""_s << QStringList{"mmiCut"} << u"a"_s
                         << u"bc"_s << true;
    QTest::newRow("Cut without a selection")
        << u"abc"_s << 1 << 1 << u"kept"_s << QStringList{"mmiCut"} << u"abc"_s << u"kept"_s
        << false;
    // Cyrillic text checks that characters outside ASCII survive the way from the clipboard into
    // the script and back out through ScriptText().
    QTest::newRow("Paste over the selection")
        << u"abc"_s << 0 << 1 << u"Жук"_s << QStringList{"mmiPaste"} << u"Жукbc"_s << u"Жук"_s
        << true;
    QTest::newRow("Paste an empty clipboard")
        << u"abc"_s << 1 << 1 << u""_s << QStringList{"mmiPaste"} << u"abc"_s << u""_s << false;
    // Cut takes "a" and leaves "bc", Undo gives "abc" again, Redo returns to "bc". The clipboard
    // still holds "a" at the end, since neither Undo nor Redo touches it.
    QTest::newRow("Undo and Redo of a cut")
        << u"abc"_s << 0 << 1 << u""_s << QStringList{"mmiCut", "mmiUndo", "mmiRedo"} << u"bc"_s
        << u"a"_s << true;
    // Both commands stay enabled with an empty history, so they must do nothing when triggered: no
    // text change and no modified mark.
    QTest::newRow("Undo with nothing to undo")
        << u"abc"_s << 0 << 0 << u""_s << QStringList{"mmiUndo", "mmiRedo"} << u"abc"_s << u""_s
        << false;
}

// Runs each row through the menu's actions rather than the editor's own methods, so the wiring
// between the two is tested as well.
void TestEditAndHelpMenus::menuCommands() {
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, commands);
    QFETCH(QString, result);
    QFETCH(QString, clipboardAfter);
    QFETCH(bool, modified);
    TfrmUlvEd& window = StartOnScript(text);
    QGuiApplication::clipboard()->setText(clipboard);
    // The casts pick the SendScintilla overload that takes two numbers; the message sets the
    // anchor first and the caret second, so the caret may also lie before the anchor.
    Control<TScriptEditor>(window, "SynEdit")
        ->SendScintilla(QsciScintilla::SCI_SETSEL, static_cast<unsigned long>(anchor),
                        static_cast<long>(caret));
    for (const QString& name : commands)
        window.findChild<QAction*>(name)->trigger();
    // The modified state is read in three places that must agree: the document's state, the
    // asterisk in the title and panel 1 of the status bar, which is empty while there is nothing
    // to save.
    QCOMPARE(Control<TScriptEditor>(window, "SynEdit")->ScriptText(), result);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    QCOMPARE(!window.Document().State().FileHasSaved(), modified);
    QCOMPARE(window.windowTitle().contains(u'*'), modified);
    QCOMPARE(Control<TStatusPanels>(window, "sbStatusBarScript")->PanelText(1).isEmpty(),
             !modified);
}

// Both the Ctrl keys and the older Insert and Delete combinations are covered, with equal results
// expected for each pair.
void TestEditAndHelpMenus::keys_data() {
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("clipboardAfter");
    // Each starts on "abc" with "b" selected and "Z" on the clipboard.
    const auto row = [](const char* name, Qt::KeyboardModifiers modifiers, Qt::Key key,
                        const char* result, const char* clipboard) {
        QTest::newRow(name) << QKeyCombination(modifiers, key) << QString::fromUtf8(result)
                            << QString::fromUtf8(clipboard);
    };
    row("Ctrl+C", Qt::ControlModifier, Qt::Key_C, "abc", "b");
    row("Ctrl+Insert", Qt::ControlModifier, Qt::Key_Insert, "abc", "b");
    row("Ctrl+X", Qt::ControlModifier, Qt::Key_X, "ac", "b");
    row("Shift+Delete", Qt::ShiftModifier, Qt::Key_Delete, "ac", "b");
    row("Ctrl+V", Qt::ControlModifier, Qt::Key_V, "aZc", "Z");
    row("Shift+Insert", Qt::ShiftModifier, Qt::Key_Insert, "aZc", "Z");
    // Selecting everything leaves no trace in text or clipboard, so keys() types "q" afterwards:
    // it replaces all of "abc" only if the whole text was selected.
    row("Ctrl+A then typing", Qt::ControlModifier, Qt::Key_A, "q", "Z");
}

void TestEditAndHelpMenus::keys() {
    QFETCH(QKeyCombination, key);
    QFETCH(QString, result);
    QFETCH(QString, clipboardAfter);
    TfrmUlvEd& window = StartOnScript(u"abc"_s);
    QGuiApplication::clipboard()->setText(u"Z"_s);
    // Positions 1 to 2 enclose just the "b", so a cut leaves "ac" and a paste of "Z" gives "aZc".
    Control<TScriptEditor>(window, "SynEdit")->SendScintilla(QsciScintilla::SCI_SETSEL, 1ul, 2L);
    QTest::keyClick(Control<TScriptEditor>(window, "SynEdit"), key.key(), key.keyboardModifiers());
    if (key.key() == Qt::Key_A)
        QTest::keyClick(Control<TScriptEditor>(window, "SynEdit"), Qt::Key_Q);
    QCOMPARE(Control<TScriptEditor>(window, "SynEdit")->ScriptText(), result);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    // Only a change of the text marks the document modified.
    QCOMPARE(window.Document().State().FileHasSaved(), result == u"abc");
    ULV_VERIFY_PROMPTS(shell_->Prompts);
}

// One window goes through the steps in order, and each builds on the caret and text left by the
// one before. MarkSaved() is called between steps wherever the next one has to set the mark
// itself.
void TestEditAndHelpMenus::onlyTextChangesMarkModified() {
    TfrmUlvEd& window = StartOnScript(u"!SET_MAP 1\r\n!SET_HOUSE 2 3 4"_s);
    TScriptEditor& editor = *Control<TScriptEditor>(window, "SynEdit");
    editor.setCursorPosition(0, 0);
    // The caret was placed by the program, not by a key, so the panel is refreshed explicitly. It
    // counts from 1: position (0, 0) reads "1: 1".
    window.ScriptPage().ShowCaretPosition();
    QCOMPARE(Control<TStatusPanels>(window, "sbStatusBarScript")->PanelText(0), u"1: 1"_s);

    // An arrow key moves the caret panel only.
    QTest::keyClick(&editor, Qt::Key_Down);
    QCOMPARE(Control<TStatusPanels>(window, "sbStatusBarScript")->PanelText(0), u"2: 1"_s);
    // Shift extends a selection by one character, which also moves the caret but changes no text.
    QTest::keyClick(&editor, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(Control<TStatusPanels>(window, "sbStatusBarScript")->PanelText(0), u"2: 2"_s);
    QVERIFY(window.Document().State().FileHasSaved());

    // A click only moves the caret panel.
    const QPoint start(
        int(editor.SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0ul, 0L)) + 1,
        int(editor.SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0ul, 0L)) + 2);
    // The editor is a scroll area and gets its mouse events through the viewport; a click sent to
    // the editor itself would not arrive as a real one does.
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, start);
    QCOMPARE(Control<TStatusPanels>(window, "sbStatusBarScript")->PanelText(0), u"1: 1"_s);
    QVERIFY(window.Document().State().FileHasSaved());

    // Typing marks it: title and panel 1. The caret panel shows the place before the character
    // when the key arrives, the place after it once typed.
    QStringList atKey;
    // The lambda refers to the local atKey, so the connection is cut right after the key; later
    // keys must not add to the list or reach it once the function has ended.
    const QMetaObject::Connection watch = connect(&editor, &TScriptEditor::KeyPressed, this, [&] {
        atKey << Control<TStatusPanels>(window, "sbStatusBarScript")->PanelText(0);
    });
    QTest::keyClick(&editor, Qt::Key_X);
    disconnect(watch);
    QCOMPARE(atKey, QStringList{"1: 1"});
    QCOMPARE(editor.Line(0), u"x!SET_MAP 1"_s);
    QVERIFY(!window.Document().State().FileHasSaved());
    QVERIFY(window.windowTitle().contains(u'*'));
    QCOMPARE(Control<TStatusPanels>(window, "sbStatusBarScript")->PanelText(1),
             Rs(umain_rsmodified));
    QCOMPARE(Control<TStatusPanels>(window, "sbStatusBarScript")->PanelText(0), u"1: 2"_s);

    // Undo after the typed character removes it and marks modified again; Redo puts it back.
    window.Document().MarkSaved();
    Control<QAction>(window, "mmiUndo")->trigger();
    QCOMPARE(editor.Line(0), u"!SET_MAP 1"_s);
    QVERIFY(!window.Document().State().FileHasSaved());
    QCOMPARE(Control<TStatusPanels>(window, "sbStatusBarScript")->PanelText(0), u"1: 1"_s);
    window.Document().MarkSaved();
    Control<QAction>(window, "mmiRedo")->trigger();
    QCOMPARE(editor.Line(0), u"x!SET_MAP 1"_s);
    QVERIFY(!window.Document().State().FileHasSaved());
    QCOMPARE(Control<TStatusPanels>(window, "sbStatusBarScript")->PanelText(0), u"1: 2"_s);

    // The program's own line changes leave the marking to their callers.
    window.Document().MarkSaved();
    // Covers both ways a program changes the text, one line and the whole script. A caller that
    // means such a change as an edit has to mark the document itself.
    editor.InsertLine(1, u"!SET_STREET 5 6"_s);
    editor.SetScriptText(u"!SET_MAP 2"_s);
    QVERIFY(window.Document().State().FileHasSaved());
}

// Follows the caret by keys, past the end of a line and through a search, comparing the panel with
// line and column counted from 1.
void TestEditAndHelpMenus::caretPanel() {
    QString script;
    for (int i = 1; i <= 15; ++i)
        script += u"!SET_UNIT %1 2 3\r\n"_s.arg(i);
    TfrmUlvEd& window = StartOnScript(script);
    TScriptEditor& editor = *Control<TScriptEditor>(window, "SynEdit");
    QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 11; ++i)
        QTest::keyClick(&editor, Qt::Key_Down);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&editor, Qt::Key_Right);
    QCOMPARE(Control<TStatusPanels>(window, "sbStatusBarScript")->PanelText(0), u"12: 5"_s);

    // Beyond the end of a line the caret shows its real column.
    QTest::keyClick(&editor, Qt::Key_End); // "!SET_UNIT 12 2 3" has 16 characters
    QCOMPARE(Control<TStatusPanels>(window, "sbStatusBarScript")->PanelText(0), u"12: 17"_s);
    QTest::keyClick(&editor, Qt::Key_Right);
    QTest::keyClick(&editor, Qt::Key_Right);
    QCOMPARE(Control<TStatusPanels>(window, "sbStatusBarScript")->PanelText(0), u"12: 19"_s);
    QVERIFY(window.Document().State().FileHasSaved());

    // A search moves it too.
    shell_->Prompts.ExpectModal([](QDialog& form) {
        auto& find = static_cast<TfrmFind&>(form);
        Control<QLineEdit>(find, "edtText")->setText(u"UNIT 14"_s);
        Control<QPushButton>(find, "btnFind")->click();
        return find.result();
    });
    Control<QAction>(window, "mmiFind")->trigger();
    QCOMPARE(Control<TStatusPanels>(window, "sbStatusBarScript")->PanelText(0), u"14: 13"_s);
    ULV_VERIFY_PROMPTS(shell_->Prompts);
}

// Yes stores the language, moves the tick and restarts the program. The settings, the window's
// code and the tick are all checked, as the new instance reads only the first of them.
void TestEditAndHelpMenus::languageYes() {
    QVERIFY(shell_->Start());
    TfrmUlvEd& window = *shell_->Window;
    QCOMPARE(CheckedLanguages(window), QStringList{"mmiEnglish"});
    shell_->Prompts.ExpectMessageDlg(mrYes)
        .Text(Rs(umain_rschangelang))
        .Type(TMsgDlgType::Confirmation)
        .Buttons(mbYes | mbNo);
    Control<QAction>(window, "mmiGerman")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(Setting(*shell_, u"Main"_s, u"Language"_s), u"de"_s);
    QCOMPARE(window.LanguageCode(), u"de"_s);
    QCOMPARE(CheckedLanguages(window), QStringList{"mmiGerman"});
    // The restart: the window hides, the new instance starts without the splash pause.
    QVERIFY(!window.isVisible());
    // The start comes from a timer, not from the command itself, so the test has to keep the event
    // loop running until it is recorded.
    QTRY_COMPARE(shell_->Launcher.Starts.size(), std::size_t(1));
    QCOMPARE(shell_->Launcher.Starts[0].Arguments, QStringList{NoSplashArgument});
    QCOMPARE(shell_->Terminated, 1);
}

void TestEditAndHelpMenus::languageNo() {
    QVERIFY(shell_->Start());
    TfrmUlvEd& window = *shell_->Window;
    // The whole file is compared, not just the language key, so any other write after No would be
    // noticed too.
    const QString before = shell_->ReadSettings();
    shell_->Prompts.ExpectMessageDlg(mrNo).Text(Rs(umain_rschangelang));
    Control<QAction>(window, "mmiRussian")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(shell_->ReadSettings(), before);
    QCOMPARE(window.LanguageCode(), u"en"_s);
    QCOMPARE(CheckedLanguages(window), QStringList{"mmiEnglish"});
    QVERIFY(window.isVisible());
    // A restart ordered by mistake would come only after the timer has run, so checking at once
    // would miss it.
    QTest::qWait(250); // the restart timer's interval and more
    QVERIFY(shell_->Launcher.Starts.empty());
    QCOMPARE(shell_->Terminated, 0);
}

// Two questions follow each other here: the language first, then the unsaved script. The language
// is stored after the first, so cancelling the second stops the restart but does not take the
// choice back.
void TestEditAndHelpMenus::languageCancelAtUnsavedChanges() {
    TfrmUlvEd& window = StartOnScript(u"!SET_MAP 1"_s);
    QTest::keyClick(Control<TScriptEditor>(window, "SynEdit"), Qt::Key_X);
    QVERIFY(!window.Document().State().FileHasSaved());
    shell_->Prompts.ExpectMessageDlg(mrYes).Text(Rs(umain_rschangelang));
    // The script has never been saved to a file, so the question calls it "Untitled".
    shell_->Prompts.ExpectMessageDlg(mrCancel)
        .Text(u"Untitled"_s + Rs(umain_rswanttosave))
        .Buttons(mbYes | mbNo | mbCancel);
    Control<QAction>(window, "mmiGerman")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    // No restart; the new language is stored and ticked for the next start.
    QCOMPARE(Setting(*shell_, u"Main"_s, u"Language"_s), u"de"_s);
    QCOMPARE(CheckedLanguages(window), QStringList{"mmiGerman"});
    QVERIFY(window.isVisible());
    QTest::qWait(250);
    QVERIFY(shell_->Launcher.Starts.empty());
    QCOMPARE(shell_->Terminated, 0);
    QCOMPARE(Control<TScriptEditor>(window, "SynEdit")->ScriptText(), u"x!SET_MAP 1"_s);

    // No at the unsaved-changes question goes on to the restart.
    shell_->Prompts.ExpectMessageDlg(mrYes).Text(Rs(umain_rschangelang));
    shell_->Prompts.ExpectMessageDlg(mrNo).Text(u"Untitled"_s + Rs(umain_rswanttosave));
    // The script still carries the unsaved "x", so the question comes up a second time, and the
    // language moves on from German to Polish.
    Control<QAction>(window, "mmiPolish")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(Setting(*shell_, u"Main"_s, u"Language"_s), u"pl"_s);
    QCOMPARE(CheckedLanguages(window), QStringList{"mmiPolish"});
    QTRY_COMPARE(shell_->Launcher.Starts.size(), std::size_t(1));
}

// The manual as the build puts it beside the program: help/ulvedit.html.
static QString HelpFile(const TShellHarness& shell) {
    // The parts are joined without a separator between them, so ProgramFolder() has to end with
    // one.
    return shell.ProgramFolder() + QDir::toNativeSeparators(u"help/ulvedit.html"_s);
}

// An empty file is enough, because the Help command looks only for its presence before handing it
// to the opener. The folder is created first, since opening a file for writing does not create it.
static void PutHelpFile(const TShellHarness& shell) {
    QDir().mkpath(shell.ProgramFolder() + u"help"_s);
    QFile help(HelpFile(shell));
    QVERIFY(help.open(QIODevice::WriteOnly));
}

// The message gives the path relative to the program folder, with the system's own separators, and
// nothing is launched.
void TestEditAndHelpMenus::helpWithoutFile() {
    QVERIFY(shell_->Start());
    shell_->Prompts.ExpectMessageDlg(mrOK)
        .Text(u"Error: "_s + QDir::toNativeSeparators(u"help/ulvedit.html"_s) +
              u" Help file not found. Reinstalling may fix this."_s)
        .Type(TMsgDlgType::Error)
        .Buttons(mbOK);
    Control<QAction>(*shell_->Window, "mmiHelpBtn")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QVERIFY(shell_->Launcher.Starts.empty());
}

void TestEditAndHelpMenus::helpWithFile() {
    QVERIFY(shell_->Start());
    TfrmUlvEd& window = *shell_->Window;
    // A file put there later is found without a restart.
    PutHelpFile(*shell_);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // F1 and the menu item are each used once, so two recorded starts prove that both lead to the
    // same command.
    QTest::keyClick(&window, Qt::Key_F1);
    Control<QAction>(window, "mmiHelpBtn")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(shell_->Launcher.Starts.size(), std::size_t(2));
    for (const TRecordingLauncher::TStart& start : shell_->Launcher.Starts) {
        // The file is passed as one whole argument, so a folder name with spaces in it stays in
        // one piece.
        QCOMPARE(start.Arguments, QStringList{HelpFile(*shell_)});
#if defined(Q_OS_WIN)
        QVERIFY(start.Program.endsWith(u"\\explorer.exe"_s, Qt::CaseInsensitive));
#elif !defined(Q_OS_MACOS)
        // Only the file name is compared, as the folder of the opener differs between systems.
        QCOMPARE(QFileInfo(start.Program).fileName(), u"xdg-open"_s);
#endif
    }
}

void TestEditAndHelpMenus::helpStartFails() {
    QVERIFY(shell_->Start());
    PutHelpFile(*shell_);
    shell_->Launcher.Succeed = false;
    // A reason unlike anything in the expected message, so the exact comparison of the text would
    // fail if it leaked through.
    shell_->Launcher.FailureReason = u"execv: No such file or directory"_s;
    // The message names the opener and the manual's file, never the launcher's own reason.
#if defined(Q_OS_WIN)
    const QString viewer =
        QDir::toNativeSeparators(qEnvironmentVariable("SystemRoot", u"C:\\Windows"_s)) +
        u"\\explorer.exe"_s;
#elif defined(Q_OS_MACOS)
    const QString viewer = u"/usr/bin/open"_s;
#else
    // The message shows the full path where the opener is installed and the bare name where it is
    // not, so the test passes on machines without it too.
    QString viewer = QStandardPaths::findExecutable(u"xdg-open"_s);
    if (viewer.isEmpty())
        viewer = u"xdg-open"_s;
#endif
    const QString expected = Rs(umain_rshelpviewerfailed).arg(viewer, HelpFile(*shell_));
    QVERIFY(expected.contains(u"web browser"_s));
    shell_->Prompts.ExpectMessageDlg(mrOK).Text(expected).Type(TMsgDlgType::Error).Buttons(mbOK);
    Control<QAction>(*shell_->Window, "mmiHelpBtn")->trigger();
    // The failure is told from the event loop, after the command.
    QCOMPARE(shell_->Prompts.Pending(), 1);
    shell_->Launcher.FinishRuns();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(shell_->Launcher.Starts.size(), std::size_t(1));
}

namespace {

// The window's own launcher, counting the ends of the programs it runs.
class TCountingLauncher : public TProcessLauncher {
  public:
    bool StartDetached(const QString& program, const QStringList& arguments,
                       const QString& workingDirectory, QString* error = nullptr) override {
        return launcher_.StartDetached(program, arguments, workingDirectory, error);
    }
    void Run(const QString& program, const QStringList& arguments, const QString& workingDirectory,
             std::function<void(TRunEnd)> done) override {
        // The count goes up after the callback has returned, so a test that sees Ended reach 1
        // knows that any message shown by the callback has been answered already. The lambda holds
        // this, so the launcher must outlive the programs it runs.
        launcher_.Run(program, arguments, workingDirectory,
                      [this, done = std::move(done)](TRunEnd end) {
                          done(end);
                          ++Ended;
                      });
    }
    // Counts only programs started through Run(); those started detached are not followed to their
    // end.
    int Ended = 0;

  private:
    TQProcessLauncher launcher_;
};

} // namespace

void TestEditAndHelpMenus::helpOpenerEnds_data() {
    QTest::addColumn<QString>("end"); // how the desktop's opener ends
    QTest::addColumn<bool>("message");
    // The three rows cover an exit code of zero, a different one, and an end by signal: in the
    // third the shell kills its own process and so leaves no exit code. Only the first counts as
    // success.
    QTest::newRow("opened") << u"exit 0"_s << false;
    QTest::newRow("no browser") << u"exit 3"_s << true;
    QTest::newRow("killed") << u"kill -9 $$"_s << true;
}

// The desktop's opener starts but may find no program for the manual: the window waits for its
// end without blocking and says so, naming the manual's file.
void TestEditAndHelpMenus::helpOpenerEnds() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    QSKIP("the opener is found on PATH on this system only");
#else
    QFETCH(QString, end);
    QFETCH(bool, message);
    // An opener of the test's own, found first on PATH; it notes the file it was given.
    QTemporaryDir bin;
    const QString opener = bin.filePath(u"xdg-open"_s);
    {
        // The block closes the file before it is made executable and started; Linux refuses to run
        // a file that is still open for writing.
        QFile script(opener);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // printf writes the argument without a line break, so the content can later be compared
        // with the path exactly. The file "given" lands beside the script, wherever the temporary
        // folder is.
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/given\"\n" +
                     end.toUtf8() + "\n");
    }
    QVERIFY(QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // The rest of PATH stays behind the new folder because the script itself needs dirname. The
    // guard below puts the old value back on every way out, including a failed check.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });

    TCountingLauncher launcher;
    // The window is built by hand here, not by shell_->Start(), so that the launcher can be
    // exchanged for one that really runs programs before the window is created.
    TShellEnvironment environment = shell_->Environment({NoSplashArgument});
    environment.Launcher = &launcher;
    shell_->Window = std::make_unique<TfrmUlvEd>(environment);
    shell_->Window->Start();
    QVERIFY(QTest::qWaitFor([&] { return shell_->Window->TickDone(); }, 5000));
    PutHelpFile(*shell_);
    // The "opened" row queues nothing, so a message there would be unexpected.
    if (message)
        shell_->Prompts.ExpectMessageDlg(mrOK)
            .Text(Rs(umain_rshelpopenerfailed).arg(opener, HelpFile(*shell_)))
            .Type(TMsgDlgType::Error)
            .Buttons(mbOK);
    Control<QAction>(*shell_->Window, "mmiHelpBtn")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(launcher.Ended, 1, 10000);
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QFile given(bin.filePath(u"given"_s));
    QVERIFY(given.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLocal8Bit(given.readAll()), HelpFile(*shell_));
    // The window's environment points to the local launcher, so the window has to go before the
    // function ends and takes the launcher with it.
    shell_->Window.reset();
#endif
}

// The opening is written out in full rather than built from the text table, so a change to the
// version or build date in the message shows up here.
void TestEditAndHelpMenus::about() {
    QVERIFY(shell_->Start());
    shell_->Prompts.ExpectMessageDlg(mrClose)
        .Text(u"Ulvardan Mission Editor 0.6 Build date 27th of June 2008 \r\n"_s +
              Rs(umain_rsaboutend) + QLatin1StringView(ContactEmail))
        .Type(TMsgDlgType::Custom)
        .Buttons(mbClose);
    Control<QAction>(*shell_->Window, "mmiAbout")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QVERIFY(Rs(umain_rsaboutend).contains(u".example"_s));
}

void TestEditAndHelpMenus::screenshots_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << u"de"_s;
    QTest::newRow("Russian") << u"ru"_s;
}

// Starts the window in the row's language, checks that translated texts have really replaced the
// English ones, then saves pictures of the page, the Edit menu, both search dialogs and two
// message boxes. Without compiled catalogs the row is skipped, not failed.
void TestEditAndHelpMenus::screenshots() {
    QFETCH(QString, language);
    const QString catalogs = qEnvironmentVariable("ULV_CATALOG_DIR");
    if (!QFileInfo::exists(catalogs + u"/ulvedit."_s + language + u".mo"_s))
        QSKIP("the compiled catalogs are not there");
    // Replaces the settings from init(); this works only because the window has not been started
    // yet.
    shell_->WriteSettings(TShellHarness::SettingsText(shell_->Dir.path(), language));
    const QString previous = QDir::currentPath();
    // Start() runs with the parent of the catalog folder as the current directory. The result is
    // kept and checked only after the old directory is back, so a failed start does not leave
    // later tests in the wrong place.
    QVERIFY(QDir::setCurrent(QFileInfo(catalogs).absolutePath()));
    const bool started = shell_->Start();
    QDir::setCurrent(previous);
    // Created before the check of started, so its destructor runs at the end of the test even if
    // that check fails.
    const TEnglishOnExit english;
    QVERIFY(started);
    TfrmUlvEd& window = *shell_->Window;
    QVERIFY(Control<QMenu>(window, "mmiEdit")->title() != u"Edit"_s);
    QCOMPARE(Control<TfrmFind>(window, "frmFind")->windowTitle(), Rs(ufind_rstitle));
    QVERIFY(Control<TfrmFind>(window, "frmFind")->windowTitle() != u"Find"_s);
    QVERIFY(Control<QCheckBox>(window, "frmReplace/cbFromCursor")->text() != u"From Cursor"_s);

    window.showNormal();
    window.resize(1100, 700);
    Control<QTabWidget>(window, "pcMain")->setCurrentWidget(Control<QWidget>(window, "tsScript"));
    Control<TScriptEditor>(window, "SynEdit")
        ->SetScriptText(
            u"{ Mission: the village }\r\n!SET_MAP \"data\\mission\\sMaps\\demo.map\"\r\n"
            u"!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0\r\n!set_house 11 20 30 // Ратуша\r\n"
            u"!SET_UNIT 4 12 14\r\n!SET_AI_CHARACTER RECRUTS 5\r\n"_s);
    // Counted from 0, this is the fifth line, the one with the lower-case command and the Cyrillic
    // comment, so the panel in the picture reads "5: 4".
    Control<TScriptEditor>(window, "SynEdit")->setCursorPosition(4, 3);
    window.ScriptPage().ShowCaretPosition();
    QTest::qWait(50);
    QVERIFY(GrabPng(window, u"commands_script_"_s + language));
    // popup() returns at once, where exec() would block until the menu is closed and leave no
    // chance to take the picture.
    Control<QMenu>(window, "mmiEdit")->popup(window.mapToGlobal(QPoint(60, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(Control<QMenu>(window, "mmiEdit")));
    QVERIFY(GrabPng(*Control<QMenu>(window, "mmiEdit"), u"commands_edit_menu_"_s + language));
    Control<QMenu>(window, "mmiEdit")->hide();
    // The casts give the list one element type. Both dialogs exist as long as the window does and
    // are shown without blocking, then hidden again rather than destroyed.
    for (QDialog* dialog : {static_cast<QDialog*>(Control<TfrmFind>(window, "frmFind")),
                            static_cast<QDialog*>(Control<TfrmReplace>(window, "frmReplace"))}) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY(GrabPng(*dialog, u"commands_"_s + dialog->objectName() + u'_' + language));
        dialog->hide();
    }

    // The replace question and About as the window's own message boxes show them; Escape
    // closes each.
    TAppServices services(&window);
    const auto grabBox = [&](const QString& name) {
        // The timer is set before the box opens and fires inside the box's own event loop, since
        // MessageDlg() does not return until the box is closed. The name is copied because
        // grabBox() has long returned by then.
        QTimer::singleShot(100, this, [name] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box)
                return;
            GrabPng(*box, name);
            QTest::keyClick(box, Qt::Key_Escape);
        });
    };
    grabBox(u"commands_replace_question_"_s + language);
    // Of the four buttons, Escape stands for Close, so mrClose also proves that the key press
    // reached the box.
    QCOMPARE(services.MessageDlg(Rs(umain_rsmatchfound), TMsgDlgType::Confirmation,
                                 mbYes | mbNo | mbYesToAll | mbClose),
             mrClose);
    grabBox(u"commands_about_"_s + language);
    window.Document().MarkSaved();
    QCOMPARE(services.MessageDlg(Rs(umain_rsaboutstart) + u"0.6"_s + Rs(umain_rsaboutmiddle) +
                                     u"27th of June 2008 \r\n"_s + Rs(umain_rsaboutend) +
                                     QLatin1StringView(ContactEmail),
                                 TMsgDlgType::Custom, mbClose),
             mrClose);
}

// The class is declared in a source file, so the generated moc code has to be included below for
// its slots to be found and run.
QTEST_MAIN(TestEditAndHelpMenus)
#include "test_edit_and_help_menus.moc"
