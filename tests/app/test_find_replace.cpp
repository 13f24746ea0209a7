// Find, Find Next (F3), Find Previous (Shift+F3) and Replace on the Script page, on the offscreen
// platform with scripted prompts: the sequences of steps through a script, the warnings, the
// answers to the replace question, the search dialogs keeping their values, and screenshots of
// both dialogs.

#include "Control.h"
#include "FormPrompts.h"
#include "Pictures.h"
#include "ShellHarness.h"

#include "FindForm.h"
#include "ReplaceForm.h"
#include "ScriptEditor.h"
#include "i18n/Strings.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace ulv;
using namespace ulv::test;
using namespace Qt::StringLiterals;
using enum TRs;

namespace {

// "line:column" of a place in the editor, columns in characters.
QString Place(TScriptEditor& editor, long bytePosition) {
    // Scintilla counts in bytes and a Cyrillic letter takes two in UTF-8, so the offset is
    // converted before it is printed. In "дом ДОМ" the second word starts at byte 7 and is printed
    // as 0:4.
    const TTextPos pos = editor.CharPosition(bytePosition);
    return QString::number(pos.Line) + u':' + QString::number(pos.Column);
}

// The selection as "anchor-caret".
QString Selection(TScriptEditor& editor) {
    // The anchor comes first, so the text also tells the direction of a search: a match found
    // backwards reads "0:7-0:5", with the caret on its left end.
    return Place(editor, editor.SendScintilla(QsciScintilla::SCI_GETANCHOR)) + u'-' +
           Place(editor, editor.SendScintilla(QsciScintilla::SCI_GETCURRENTPOS));
}

TTextPos ParsePlace(QStringView text) {
    const qsizetype colon = text.indexOf(u':');
    return {text.first(colon).toLongLong(), text.sliced(colon + 1).toLongLong()};
}

// Selects "anchor-caret" (or puts the caret at "line:column").
void Select(TScriptEditor& editor, const QString& selection) {
    // Lines and columns are not negative here, so the first dash can only be the separator.
    const qsizetype dash = selection.indexOf(u'-');
    // Without a dash the text is one place. Passing it as both ends gives an empty selection,
    // which is just the caret.
    if (dash < 0) {
        editor.SelectText(ParsePlace(selection), ParsePlace(selection));
        return;
    }
    editor.SelectText(ParsePlace(QStringView(selection).first(dash)),
                      ParsePlace(QStringView(selection).sliced(dash + 1)));
}

// Prompts that record the selection whenever the replace question is asked, and pass every
// prompt on to the scripted ones.
class TOfferRecorder : public TFormPrompts {
  public:
    // The inner prompts are held by reference and must outlive each call that is passed on.
    explicit TOfferRecorder(TFormPrompts& inner) : inner_(inner) {}
    int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override {
        // The selection is read before the answer is given, while the match on offer is still the
        // selected text. Comparing the whole text keeps other messages, such as the not-found
        // warning, out of the record, and a null Editor records nothing.
        if (text == Rs(umain_rsmatchfound) && Editor)
            Offered << Selection(*Editor);
        return inner_.MessageDlg(text, type, buttons);
    }
    int QuestionDlg(const QString& text, TMsgDlgType type, const QStringList& buttons,
                    int closed) override {
        return inner_.QuestionDlg(text, type, buttons, closed);
    }
    void ShowMessage(const QString& text) override { inner_.ShowMessage(text); }
    std::optional<QString> OpenFileName(const TFileDialogRequest& request) override {
        return inner_.OpenFileName(request);
    }
    std::optional<QString> SaveFileName(const TFileDialogRequest& request) override {
        return inner_.SaveFileName(request);
    }
    std::optional<QString> SelectDirectory(const QString& title,
                                           const QString& initialDir) override {
        return inner_.SelectDirectory(title, initialDir);
    }
    int ExecModal(QDialog& form) override { return inner_.ExecModal(form); }

    // Not owned; null until StartWith has built the window and its editor.
    TScriptEditor* Editor = nullptr;
    // One entry for each replace question, in the order asked. The recorder is made anew in init,
    // so entries of one data row don't reach the next.
    QStringList Offered;

  private:
    TFormPrompts& inner_;
};

} // namespace

// Dialogs and messages are answered from a queue while the command is still running, so each test
// queues its answers in the order they will be needed, then triggers the command, then checks that
// the queue was used up. An answer queued after the trigger would come too late.
class TestFindReplace : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void findSequences_data();
    void findSequences();
    void findDialogKeepsItsValues();
    void returnConfirms();
    void replace_data();
    void replace();
    void replaceDialogKeepsItsValues();
    void replaceYesToAllIsOneUndoStep();
    void screenshots();

  private:
    // Starts the window with the script on the Script page, active, the editor focused.
    TfrmUlvEd& StartWith(const QString& script);
    // Expects the Find dialog and answers it with these values.
    void ExpectFind(const QString& text, bool matchCase, bool fromCursor);

    // Owns the window and the scripted prompts that recorder_ refers to.
    std::unique_ptr<TShellHarness> shell_;
    std::unique_ptr<TOfferRecorder> recorder_;
};

// Qt Test calls this before each test function and again before each data row, so no row sees the
// window, dialog values or prompts of another. The harness comes first because the recorder takes
// a reference to its prompts.
void TestFindReplace::init() {
    shell_ = std::make_unique<TShellHarness>();
    shell_->WriteSettings(TShellHarness::SettingsText(shell_->Dir.path()));
    recorder_ = std::make_unique<TOfferRecorder>(shell_->Prompts);
}

// The window goes first because it was given a pointer to the recorder. The recorder may outlive
// the harness for a moment, as destroying it doesn't use the reference it holds.
void TestFindReplace::cleanup() {
    shell_->Window.reset();
    shell_.reset();
    recorder_.reset();
}

// Returns a window ready for key presses. The order matters: the recorder has to be in the
// environment before the window is constructed from it, and the page has to be shown before its
// editor can take the focus.
TfrmUlvEd& TestFindReplace::StartWith(const QString& script) {
    TShellEnvironment environment = shell_->Environment({NoSplashArgument});
    environment.Prompts = recorder_.get();
    shell_->Window = std::make_unique<TfrmUlvEd>(environment);
    TfrmUlvEd& window = *shell_->Window;
    window.Start();
    // QVERIFY returns from the function it stands in without a value, which doesn't compile in one
    // that returns a reference; the lambda gives it a void function to leave. A failure is
    // recorded, but StartWith itself runs on.
    [&] { QVERIFY(QTest::qWaitFor([&] { return window.TickDone(); }, 5000)); }();
    Control<QTabWidget>(window, "pcMain")->setCurrentWidget(Control<QWidget>(window, "tsScript"));
    Control<TScriptEditor>(window, "SynEdit")->SetScriptText(script);
    // The F3 shortcuts are delivered only to an active window, so activation is awaited before the
    // focus is set.
    window.activateWindow();
    [&] { QVERIFY(QTest::qWaitForWindowActive(&window)); }();
    Control<TScriptEditor>(window, "SynEdit")->setFocus();
    // Set last, so the recorder watches the editor only once the script is in it.
    recorder_->Editor = Control<TScriptEditor>(window, "SynEdit");
    return window;
}

// Only queues the answer; the lambda runs later, when the command shows the dialog. It therefore
// captures by value, since the reference to the text may be gone by then. The cast relies on the
// Find dialog being the next modal form shown.
void TestFindReplace::ExpectFind(const QString& text, bool matchCase, bool fromCursor) {
    shell_->Prompts.ExpectModal([=](QDialog& form) {
        auto& find = static_cast<TfrmFind&>(form);
        Control<QLineEdit>(find, "edtText")->setText(text);
        Control<QCheckBox>(find, "cbMatchCase")->setChecked(matchCase);
        Control<QCheckBox>(find, "cbFromCursor")->setChecked(fromCursor);
        Control<QPushButton>(find, "btnFind")->click();
        return find.result();
    });
}

void TestFindReplace::findSequences_data() {
    // Steps: "find TEXT [case] [cursor] -> EXPECTED", "F3 -> EXPECTED", "S-F3 -> EXPECTED",
    // "select A-C" (or a caret "L:C"). EXPECTED is the selection afterwards as
    // "anchorLine:column-caretLine:column", or "warn": the command's warning, selection kept.
    QTest::addColumn<QString>("script");
    // The steps of a row share one window, so each starts from the selection and the search text
    // the step before it left behind.
    QTest::addColumn<QStringList>("steps");
    // After the backward match 0:2-0:0 the caret stands at 0:0, yet F3 goes to 0:5-0:7: the
    // forward search starts behind the selection, not at the caret, or it would find the same
    // match again. Find without "cursor" starts at the top each time, so the last two steps give
    // the same match.
    QTest::newRow("stepping both ways through the script")
        << u"ab x AB\r\nab"_s
        << QStringList{"find ab -> 0:0-0:2", "F3 -> 0:5-0:7",     "F3 -> 1:0-1:2",
                       "F3 -> warn",         "S-F3 -> 0:7-0:5",   "S-F3 -> 0:2-0:0",
                       "S-F3 -> warn",       "F3 -> 0:5-0:7",     "F3 -> 1:0-1:2",
                       "find ab -> 0:0-0:2", "find ab -> 0:0-0:2"};
    // The Find from 0:8, the end of the text, fails but still sets the search text, so Shift+F3
    // can then find the match that ends exactly at the caret.
    QTest::newRow("Shift+F3 from the caret, F3 right after it")
        << u"ab ab ab"_s
        << QStringList{"select 0:8", "find ab cursor -> warn", "S-F3 -> 0:8-0:6", "S-F3 -> 0:5-0:3",
                       "F3 -> 0:6-0:8"};
    QTest::newRow("before any Find") << u"ab"_s << QStringList{"F3 -> warn", "S-F3 -> warn"};
    // The two spaces matter: the command is cut to "find " with nothing behind it, which still
    // counts as a find step and gives an empty search text.
    QTest::newRow("an empty search text") << u"ab"_s << QStringList{"find  -> warn"};
    // The selected "ab" must not pass for a hit on "AB" when case counts, so the warning is
    // expected although something of the right length is selected.
    QTest::newRow("not found while the selection equals it ignoring case")
        << u"ab"_s << QStringList{"select 0:0-0:2", "find AB case -> warn"};
    QTest::newRow("match case") << u"AB ab Ab"_s
                                << QStringList{"find ab case -> 0:3-0:5", "F3 -> warn",
                                               "S-F3 -> warn"};
    // The caret at 0:4 is inside the second match, 0:3-0:5. That one starts before the caret and
    // is skipped, so the third is found; going back from there reaches the second.
    QTest::newRow("from the cursor")
        << u"ab ab ab"_s
        << QStringList{"select 0:4", "find ab cursor -> 0:6-0:8", "F3 -> warn", "S-F3 -> 0:5-0:3"};
    QTest::newRow("Cyrillic ignoring case")
        << u"дом ДОМ\r\nДом"_s
        << QStringList{"find дом -> 0:0-0:3", "F3 -> 0:4-0:7",   "F3 -> 1:0-1:3",
                       "S-F3 -> 0:7-0:4",     "S-F3 -> 0:3-0:0", "F3 -> 0:4-0:7"};
    // The first match is at character 4 but byte 7, so an offset that mixes up bytes and
    // characters shows in the expected columns.
    QTest::newRow("not ASCII before and after the matches")
        << u"Жук ab Ёж\r\nЁж AB Жук"_s
        << QStringList{"find ab -> 0:4-0:6", "F3 -> 1:3-1:5", "F3 -> warn", "S-F3 -> 0:6-0:4",
                       "S-F3 -> warn"};
    // The last two steps show that matching case carries over to Shift+F3: "Ёж" at 0:0 is no match
    // for "ёж", so nothing is left before 0:5.
    QTest::newRow("not ASCII matches at both ends of the text")
        << u"Ёж x ёж"_s
        << QStringList{"find ЁЖ -> 0:0-0:2", "F3 -> 0:5-0:7",           "F3 -> warn",
                       "S-F3 -> 0:2-0:0",    "find ёж case -> 0:5-0:7", "S-F3 -> warn"};
    // The text right before the caret is "ЖУ", one letter short of a match, so the backward search
    // passes over it and crosses the line end to 0:7-0:4.
    QTest::newRow("backwards from the caret, not ASCII")
        << u"жук Жук\r\nЖУ жук"_s << QStringList{"select 1:2",      "find жук cursor -> 1:3-1:6",
                                                 "S-F3 -> 0:7-0:4", "S-F3 -> 0:3-0:0",
                                                 "S-F3 -> warn",    "F3 -> 0:4-0:7"};
    // The Kelvin sign, one character of three bytes, folds to the k of one byte.
    QTest::newRow("letters that fold to fewer bytes")
        << u"\u212Aey key \u212AEY"_s << QStringList{"find KEY -> 0:0-0:3",      "F3 -> 0:4-0:7",
                                                     "F3 -> 0:8-0:11",           "S-F3 -> 0:7-0:4",
                                                     "find key case -> 0:4-0:7", "F3 -> warn"};
    // From the end of the text there is no match ahead although two lie behind, so the search
    // doesn't start over at the top. The hit 0:8-0:0 is the front part of "SET_UNITS", so parts of
    // words count.
    QTest::newRow("no wrap-around, no whole words")
        << u"SET_UNITS x\r\nset_unit"_s
        << QStringList{"select 1:8",      "find set_unit cursor -> warn",
                       "F3 -> warn",      "S-F3 -> 1:8-1:0",
                       "S-F3 -> 0:8-0:0", "S-F3 -> warn"};
    // The string literal keeps its full length, NUL included. A search that took the text as a C
    // string would end after the first letter and miss 0:2-0:4.
    QTest::newRow("a NUL before the match") << u"a\0ab"_s << QStringList{"find AB -> 0:2-0:4"};
    // The space in "a b" must not match the CR LF between the two letters.
    QTest::newRow("a match across no line end")
        << u"a\r\nb"_s << QStringList{"find a b -> warn", "find b -> 1:0-1:1"};
    QTest::newRow("at both ends of the text")
        << u"xyz"_s
        << QStringList{"find z -> 0:2-0:3", "F3 -> warn", "find x -> 0:0-0:1", "S-F3 -> warn"};
}

void TestFindReplace::findSequences() {
    QFETCH(QString, script);
    QFETCH(QStringList, steps);
    TfrmUlvEd& window = StartWith(script);
    TScriptEditor& editor = *Control<TScriptEditor>(window, "SynEdit");
    // Kept across the steps because the F3 and Shift+F3 warnings name the text of the last Find.
    // It is empty before the first one.
    QString findText;
    for (const QString& step : steps) {
        if (step.startsWith(u"select ")) {
            Select(editor, step.sliced(7));
            continue;
        }
        const qsizetype arrow = step.indexOf(u" -> "_s);
        const QString command = step.first(arrow);
        const QString expected = step.sliced(arrow + 4);
        // Taken before the command runs, as a step that warns must leave exactly this selection.
        const QString before = Selection(editor);
        QString warning;
        if (command.startsWith(u"find ")) {
            QStringList words = command.sliced(5).split(u' ');
            // The two option words are removed wherever they stand, so a search text in the table
            // can't contain "case" or "cursor" as a word of its own. Joining the rest restores its
            // spaces: "a b" stays "a b".
            const bool matchCase = words.removeAll(u"case"_s) > 0;
            const bool fromCursor = words.removeAll(u"cursor"_s) > 0;
            findText = words.join(u' ');
            ExpectFind(findText, matchCase, fromCursor);
            warning = Rs(umain_rscantfindstart) + findText + Rs(umain_rscantfindend);
        } else {
            // Both repeat commands share the opening of the warning; its ending tells which
            // direction had no more matches.
            warning = Rs(umain_rscantfindfbstart) + findText +
                      Rs(command == u"F3" ? umain_rscantfindafter : umain_rscantfindbefore);
        }
        // Queued behind the Find dialog, since the warning appears only after that dialog is
        // confirmed.
        if (expected == u"warn")
            shell_->Prompts.ExpectMessageDlg(mrOK)
                .Text(warning)
                .Type(TMsgDlgType::Warning)
                .Buttons(mbOK);

        // Find is triggered through its menu action, while the repeats are real key presses on the
        // editor, so their shortcuts are tested as well.
        if (command.startsWith(u"find "))
            Control<QAction>(window, "mmiFind")->trigger();
        else if (command == u"F3")
            QTest::keyClick(&editor, Qt::Key_F3);
        else
            QTest::keyClick(&editor, Qt::Key_F3, Qt::ShiftModifier);

        // Checked after each step, so that a dialog or warning that failed to appear is reported
        // with the step it belongs to.
        QVERIFY2(shell_->Prompts.Pending() == 0, qPrintable(step));
        QCOMPARE(Selection(editor), expected == u"warn" ? before : expected);
    }
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    // Searching changes nothing.
    QCOMPARE(editor.ScriptText(), WithCrLf(script));
    QVERIFY(window.Document().State().FileHasSaved());
}

void TestFindReplace::findDialogKeepsItsValues() {
    TfrmUlvEd& window = StartWith(u"ab Ab ab"_s);
    // Matching case while searching the whole script gives the pair of option flags compared
    // further down.
    ExpectFind(u"ab"_s, true, false);
    Control<QAction>(window, "mmiFind")->trigger();
    QCOMPARE(Selection(*Control<TScriptEditor>(window, "SynEdit")), u"0:0-0:2"_s);

    // Shown again it holds what it held; Close keeps the search last confirmed.
    shell_->Prompts.ExpectModal([](QDialog& form) {
        // The lambda has to return an int, so it can't use the QtTest macros. When a value was
        // lost it leaves before typing "zz", and the check of the edit's text at the end of the
        // test then fails.
        auto& find = static_cast<TfrmFind&>(form);
        if (Control<QLineEdit>(find, "edtText")->text() != u"ab" ||
            !Control<QCheckBox>(find, "cbMatchCase")->isChecked() ||
            Control<QCheckBox>(find, "cbFromCursor")->isChecked())
            return -1;
        Control<QLineEdit>(find, "edtText")->setText(u"zz"_s);
        Control<QCheckBox>(find, "cbMatchCase")->setChecked(false);
        Control<QPushButton>(find, "btnClose")->click();
        return find.result();
    });
    Control<QAction>(window, "mmiFind")->trigger();
    QCOMPARE(Selection(*Control<TScriptEditor>(window, "SynEdit")), u"0:0-0:2"_s);
    // FindText is the confirmed search, not what the edit holds: typing "zz" and closing changes
    // the edit only.
    QCOMPARE(Control<TfrmFind>(window, "frmFind")->FindText(), u"ab"_s);
    QCOMPARE(Control<TfrmFind>(window, "frmFind")->SearchOptions(),
             TSynSearchOptions(ssoMatchCase | ssoEntireScope));
    Control<QAction>(window, "mmiFindNext")->trigger(); // still "ab", matching case
    // "Ab" at 0:3 is passed over, which shows that unticking the box before Close didn't reach the
    // search options either.
    QCOMPARE(Selection(*Control<TScriptEditor>(window, "SynEdit")), u"0:6-0:8"_s);
    QCOMPARE(Control<QLineEdit>(window, "frmFind/edtText")->text(), u"zz"_s);
    ULV_VERIFY_PROMPTS(shell_->Prompts);
}

void TestFindReplace::returnConfirms() {
    TfrmUlvEd& window = StartWith(u"x ab"_s);
    shell_->Prompts.ExpectModal([](QDialog& form) {
        auto& find = static_cast<TfrmFind&>(form);
        Control<QLineEdit>(find, "edtText")->setText(u"ab"_s);
        // No button is clicked here; Return in the edit alone has to confirm the dialog and start
        // the search.
        QTest::keyClick(Control<QLineEdit>(find, "edtText"), Qt::Key_Return);
        return find.result();
    });
    Control<QAction>(window, "mmiFind")->trigger();
    QCOMPARE(Selection(*Control<TScriptEditor>(window, "SynEdit")), u"0:2-0:4"_s);
    // Each edit of the Replace dialog is tried in turn. The search text doesn't occur in the
    // script, so the not-found warning is the sign that Return started a search.
    for (const char* edit : {"edtFindText", "edtReplaceText"}) {
        shell_->Prompts.ExpectModal([edit](QDialog& form) {
            auto& replace = static_cast<TfrmReplace&>(form);
            Control<QLineEdit>(replace, "edtFindText")->setText(u"zz"_s);
            QTest::keyClick(replace.findChild<QLineEdit*>(QString::fromLatin1(edit)),
                            Qt::Key_Return);
            return replace.result();
        });
        shell_->Prompts.ExpectMessageDlg(mrOK).Text(u"\"zz"_s + Rs(umain_rsnotfound));
        Control<QAction>(window, "mmiReplace")->trigger();
    }
    ULV_VERIFY_PROMPTS(shell_->Prompts);
}

void TestFindReplace::replace_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("caret");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("fromCursor");
    // One answer for each question, in order. An empty list means that no match is offered.
    QTest::addColumn<QStringList>("answers");
    // The selection each time the question was asked.
    QTest::addColumn<QStringList>("offered");
    // Whether the search ends with the not-found warning. That also happens after successful
    // replacements, once a further search finds nothing; Yes to All and Close end without it.
    QTest::addColumn<bool>("notFound");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("selection");

    // The first replacement shortens the line to "x ab", so the second match is offered at 0:2 and
    // not at its old place, 0:3.
    QTest::newRow("Yes, Yes, then nothing more")
        << u"ab ab"_s << u"0:0"_s << u"ab"_s << u"x"_s << false << true << QStringList{"yes", "yes"}
        << QStringList{"0:0-0:2", "0:2-0:4"} << true << u"x x"_s << u"0:3-0:3"_s;
    // After No the search goes on at column 2, behind the declined match, so the overlapping "aa"
    // at column 1 is not offered. The last declined match stays selected.
    QTest::newRow("No goes on behind the declined match")
        << u"aaaa"_s << u"0:0"_s << u"aa"_s << u"b"_s << false << true << QStringList{"no", "no"}
        << QStringList{"0:0-0:2", "0:2-0:4"} << true << u"aaaa"_s << u"0:2-0:4"_s;
    QTest::newRow("Yes to All from the current match on")
        << u"ab\r\nAB ab\r\nab"_s << u"1:0"_s << u"ab"_s << u"x"_s << false << true
        << QStringList{"all"} << QStringList{"1:0-1:2"} << false << u"ab\r\nx x\r\nx"_s
        << u"2:1-2:1"_s;
    // Close declines the match at 0:0 but still moves on to the next one, 0:3-0:5, without asking
    // about it.
    QTest::newRow("Close selects the next match")
        << u"ab ab ab"_s << u"0:0"_s << u"ab"_s << u"x"_s << false << true << QStringList{"close"}
        << QStringList{"0:0-0:2"} << false << u"ab ab ab"_s << u"0:3-0:5"_s;
    QTest::newRow("nothing found at all")
        << u"abc"_s << u"0:0"_s << u"zz"_s << u"x"_s << false << true << QStringList{}
        << QStringList{} << true << u"abc"_s << u"0:0-0:0"_s;
    // The caret at 0:4 is ignored for the first search only. After that the search goes on behind
    // the replacement, at 0:1, and Close finds no further match, so the one on offer stays
    // selected.
    QTest::newRow("the whole script, then from the caret")
        << u"ab ab"_s << u"0:4"_s << u"ab"_s << u"x"_s << false << false
        << QStringList{"yes", "close"} << QStringList{"0:0-0:2", "0:2-0:4"} << false << u"x ab"_s
        << u"0:2-0:4"_s;
    QTest::newRow("a match that ends at the caret")
        << u"ab ab"_s << u"0:2"_s << u"ab"_s << u"x"_s << false << false
        << QStringList{"yes", "yes"} << QStringList{"0:0-0:2", "0:2-0:4"} << true << u"x x"_s
        << u"0:3-0:3"_s;
    QTest::newRow("match case") << u"AB ab"_s << u"0:0"_s << u"ab"_s << u"x"_s << true << true
                                << QStringList{"yes"} << QStringList{"0:3-0:5"} << true << u"AB x"_s
                                << u"0:4-0:4"_s;
    QTest::newRow("not ASCII around the matches")
        << u"Жук ab Жук AB"_s << u"0:0"_s << u"ab"_s << u"Ёж"_s << false << true
        << QStringList{"no", "all"} << QStringList{"0:4-0:6", "0:11-0:13"} << false
        << u"Жук ab Жук Ёж"_s << u"0:13-0:13"_s;
    // The first match is three characters but five bytes long, while "KEY" has three bytes.
    // Replacing by the length of the search text would leave part of the word behind; the right
    // result is "Ж key", with the next match at 0:2-0:5.
    QTest::newRow("letters that fold to fewer bytes")
        << u"\u212Aey key"_s << u"0:0"_s << u"KEY"_s << u"Ж"_s << false << true
        << QStringList{"yes", "all"} << QStringList{"0:0-0:3", "0:2-0:5"} << false << u"Ж Ж"_s
        << u"0:3-0:3"_s;
    // After the first Yes the text is "aa a". The search goes on behind the inserted "aa", so the
    // next offer is 0:3; looking inside the replacement would find new matches without end.
    QTest::newRow("the replacement holds the search text")
        << u"a a"_s << u"0:0"_s << u"a"_s << u"aa"_s << false << true << QStringList{"yes", "all"}
        << QStringList{"0:0-0:1", "0:3-0:4"} << false << u"aa aa"_s << u"0:5-0:5"_s;
}

void TestFindReplace::replace() {
    QFETCH(QString, script);
    QFETCH(QString, caret);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(bool, matchCase);
    QFETCH(bool, fromCursor);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, offered);
    QFETCH(bool, notFound);
    QFETCH(QString, result);
    QFETCH(QString, selection);

    TfrmUlvEd& window = StartWith(script);
    // The caret is placed before the command runs, as it decides where a search from the cursor
    // starts.
    Select(*Control<TScriptEditor>(window, "SynEdit"), caret);
    shell_->Prompts.ExpectModal([=](QDialog& form) {
        auto& dialog = static_cast<TfrmReplace&>(form);
        Control<QLineEdit>(dialog, "edtFindText")->setText(find);
        Control<QLineEdit>(dialog, "edtReplaceText")->setText(replacement);
        Control<QCheckBox>(dialog, "cbMatchCase")->setChecked(matchCase);
        Control<QCheckBox>(dialog, "cbFromCursor")->setChecked(fromCursor);
        Control<QPushButton>(dialog, "btnFind")->click();
        return dialog.result();
    });
    const QHash<QString, int> results = {
        {u"yes"_s, mrYes}, {u"no"_s, mrNo}, {u"all"_s, mrYesToAll}, {u"close"_s, mrClose}};
    // The answers come after the dialog in the queue and before the closing warning, which is the
    // order in which the command asks for them.
    for (const QString& answer : answers)
        shell_->Prompts.ExpectMessageDlg(results.value(answer))
            .Text(Rs(umain_rsmatchfound))
            .Type(TMsgDlgType::Confirmation)
            .Buttons(mbYes | mbNo | mbYesToAll | mbClose);
    if (notFound)
        shell_->Prompts.ExpectMessageDlg(mrOK)
            .Text(u"\""_s + find + Rs(umain_rsnotfound))
            .Type(TMsgDlgType::Warning)
            .Buttons(mbOK);

    Control<QAction>(window, "mmiReplace")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    // Compares where each question was asked, which the final text alone wouldn't show.
    QCOMPARE(recorder_->Offered, offered);
    QCOMPARE(Control<TScriptEditor>(window, "SynEdit")->ScriptText(), result);
    QCOMPARE(Selection(*Control<TScriptEditor>(window, "SynEdit")), selection);
    // Only a replacement marks the document modified.
    QCOMPARE(window.Document().State().FileHasSaved(), result == script);
    // Holds even for the rows that untick "from cursor": the whole-script option serves the first
    // search only. If it stayed set, the next search would start at the top and offer a declined
    // match again.
    QVERIFY(!Control<TfrmReplace>(window, "frmReplace")->SearchOptions().testFlag(ssoEntireScope));
}

void TestFindReplace::replaceDialogKeepsItsValues() {
    TfrmUlvEd& window = StartWith(u"ab"_s);
    // Replace starts from the cursor by default, so the values typed below differ from the
    // defaults in both boxes and a dialog that was reset would be noticed.
    QVERIFY(Control<QCheckBox>(window, "frmReplace/cbFromCursor")->isChecked());
    QVERIFY(!Control<QCheckBox>(window, "frmReplace/cbMatchCase")->isChecked());
    shell_->Prompts.ExpectModal([](QDialog& form) {
        auto& dialog = static_cast<TfrmReplace&>(form);
        Control<QLineEdit>(dialog, "edtFindText")->setText(u"zz"_s);
        Control<QLineEdit>(dialog, "edtReplaceText")->setText(u"yy"_s);
        Control<QCheckBox>(dialog, "cbMatchCase")->setChecked(true);
        Control<QCheckBox>(dialog, "cbFromCursor")->setChecked(false);
        Control<QPushButton>(dialog, "btnFind")->click();
        return dialog.result();
    });
    // The first run is confirmed and fails to find "zz", which makes its values the confirmed ones
    // without touching the script.
    shell_->Prompts.ExpectMessageDlg(mrOK).Text(u"\"zz"_s + Rs(umain_rsnotfound));
    Control<QAction>(window, "mmiReplace")->trigger();
    shell_->Prompts.ExpectModal([](QDialog& form) {
        auto& dialog = static_cast<TfrmReplace&>(form);
        // Read before Close is clicked, so the values are those the dialog came up with.
        const bool kept = Control<QLineEdit>(dialog, "edtFindText")->text() == u"zz" &&
                          Control<QLineEdit>(dialog, "edtReplaceText")->text() == u"yy" &&
                          Control<QCheckBox>(dialog, "cbMatchCase")->isChecked() &&
                          !Control<QCheckBox>(dialog, "cbFromCursor")->isChecked();
        Control<QPushButton>(dialog, "btnClose")->click();
        return kept ? dialog.result() : -1;
    });
    Control<QAction>(window, "mmiReplace")->trigger(); // closed: nothing searched
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(Control<TfrmReplace>(window, "frmReplace")->FindText(), u"zz"_s);
    QCOMPARE(Control<TfrmReplace>(window, "frmReplace")->ReplaceText(), u"yy"_s);
}

void TestFindReplace::replaceYesToAllIsOneUndoStep() {
    QString script;
    for (int i = 0; i < 50; ++i)
        script += u"!SET_UNIT 1 2 3 // Отряд\r\n"_s;
    TfrmUlvEd& window = StartWith(script);
    // Clears the undo history, so that afterwards the replacement is the only thing that can be
    // undone.
    Control<TScriptEditor>(window, "SynEdit")->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    shell_->Prompts.ExpectModal([](QDialog& form) {
        auto& dialog = static_cast<TfrmReplace&>(form);
        Control<QLineEdit>(dialog, "edtFindText")->setText(u"отряд"_s);
        Control<QLineEdit>(dialog, "edtReplaceText")->setText(u"Trupp"_s);
        // The search has to cover the whole script wherever the caret stands, or lines above it
        // would keep the old word.
        Control<QCheckBox>(dialog, "cbFromCursor")->setChecked(false);
        Control<QPushButton>(dialog, "btnFind")->click();
        return dialog.result();
    });
    // A single question is queued for fifty matches: Yes to All must not ask again. The lower-case
    // search text also has to match the capital "О" in the script.
    shell_->Prompts.ExpectMessageDlg(mrYesToAll).Text(Rs(umain_rsmatchfound));
    Control<QAction>(window, "mmiReplace")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    // QString::replace changes the string it is called on, so a copy is used and the original
    // stays for the comparison after Undo.
    QCOMPARE(Control<TScriptEditor>(window, "SynEdit")->ScriptText(),
             QString(script).replace(u"Отряд"_s, u"Trupp"_s));
    Control<QAction>(window, "mmiUndo")->trigger();
    QCOMPARE(Control<TScriptEditor>(window, "SynEdit")->ScriptText(), script);
    // One Undo brought back all fifty lines and nothing is left to undo, so the replacements
    // formed a single step.
    QVERIFY(!Control<TScriptEditor>(window, "SynEdit")->isUndoAvailable());
}

void TestFindReplace::screenshots() {
    ULV_PICTURES_ONLY();
    TfrmUlvEd& window = StartWith(u"!SET_MAP 1"_s);
    Control<QLineEdit>(window, "frmFind/edtText")->setText(u"!SET_HOUSE"_s);
    // Shown with show(), which returns at once, so the test can go on to take the picture; a modal
    // run would wait for an answer.
    Control<TfrmFind>(window, "frmFind")->show();
    // The dialog must be exposed before it is grabbed, so that the picture shows it laid out on
    // the screen.
    QVERIFY(QTest::qWaitForWindowExposed(Control<TfrmFind>(window, "frmFind")));
    QVERIFY(GrabPng(*Control<TfrmFind>(window, "frmFind"), u"search_find"_s));
    // Hidden again so that only one of the two dialogs is open at a time.
    Control<TfrmFind>(window, "frmFind")->hide();
    Control<QLineEdit>(window, "frmReplace/edtFindText")->setText(u"SET_HOUSE"_s);
    Control<QLineEdit>(window, "frmReplace/edtReplaceText")->setText(u"SET_HOUSE_DAMAGE"_s);
    Control<TfrmReplace>(window, "frmReplace")->show();
    QVERIFY(QTest::qWaitForWindowExposed(Control<TfrmReplace>(window, "frmReplace")));
    QVERIFY(GrabPng(*Control<TfrmReplace>(window, "frmReplace"), u"search_replace"_s));
    Control<TfrmReplace>(window, "frmReplace")->hide();
}

QTEST_MAIN(TestFindReplace)
#include "test_find_replace.moc"
