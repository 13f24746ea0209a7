// The Script page on its own, with a host in place of the window: the status bar's panels, the
// Edit menu's commands over the editor and the document's modified mark they set, the palette
// inserting its lines, Find and Replace reaching the editor, Edit Current Line asking the host for
// the map file, and the captions that Retranslate sets.

#include "Control.h"
#include "Fakes.h"
#include "FindForm.h"
#include "ReplaceForm.h"
#include "ScriptEditor.h"
#include "ScriptPage.h"
#include "ScriptedPrompts.h"
#include "StatusPanels.h"
#include "document/MissionDocument.h"
#include "document/NewMissionScript.h"
#include "forms/ButtonWidth.h"
#include "i18n/Strings.h"
#include "vocabulary/DialogText.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <functional>

using namespace ulv;
using namespace ulv::test;
using namespace Qt::StringLiterals;

namespace {

// What the window gives the page: an error sink and a map-file form that answers with a set name
// and keeps the presets it was shown.
class TFakeScriptPageHost : public TScriptPageHost {
  public:
    TErrorSink& ErrorSink() override { return errors_; }
    std::optional<QString> EditMapFile(const QString& current) override {
        MapFilePresets << current;
        return MapFileAnswer;
    }

    const QStringList& Errors() const { return errors_.Messages; }

    std::optional<QString> MapFileAnswer;
    QStringList MapFilePresets;

  private:
    TRecordingErrorSink errors_;
};

// A page with its own document, host and prompts, shown (the editor tells of its caret when
// painted). The document starts saved.
struct TPageKit {
    TFakeScriptPageHost Host;
    TScriptedPrompts Prompts;
    TMissionDocument Document{nullptr, nullptr, Prompts};
    TScriptPage Page{Document, Host, Prompts, nullptr};

    TPageKit() {
        Page.resize(700, 400);
        Page.show();
        [this] { QVERIFY(QTest::qWaitForWindowExposed(&Page)); }();
    }

    TScriptEditor& Editor() { return Page.Editor(); }
    bool Modified() const { return !Document.State().FileHasSaved(); }
    QString Panel(int index) {
        return Control<TStatusPanels>(Page, "sbStatusBarScript")->PanelText(index);
    }
    void Trigger(const char* item) { Control<QAction>(Page, item)->trigger(); }
};

using TPageAction = std::function<void(TPageKit&)>;

} // namespace

Q_DECLARE_METATYPE(TPageAction)

class TestScriptPage : public QObject {
    Q_OBJECT

  private slots:
    // The command words the palette writes.
    void initTestCase() { DialogText.LoadTexts(); }

    // The caret panel shows row and column (from 1, in characters) wherever the caret goes;
    // the document's panels show what the window gives them; none of it marks anything.
    void StatusPanels_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("caretPanel");
        QTest::newRow("empty script") << QString() << 0 << 0 << u"1: 1"_s;
        QTest::newRow("end of the first line") << u"!SET_MAP 1\r\nab"_s << 0 << 10 << u"1: 11"_s;
        QTest::newRow("second line") << u"!SET_MAP 1\r\nab"_s << 1 << 1 << u"2: 2"_s;
        QTest::newRow("behind letters of two bytes") << u"//Жук и мёд\r\n"_s << 0 << 6 << u"1: 7"_s;
    }
    void StatusPanels() {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, caretPanel);
        TPageKit kit;
        kit.Editor().SetScriptText(text);
        kit.Editor().SelectText({line, column}, {line, column});
        kit.Page.ShowCaretPosition();
        QCOMPARE(kit.Panel(0), caretPanel);
        kit.Page.ShowModifiedStatus(u"Modified"_s);
        kit.Page.ShowFileStatus(u"/missions/a b.dat"_s);
        QCOMPARE(kit.Panel(1), u"Modified"_s);
        QCOMPARE(kit.Panel(2), u"/missions/a b.dat"_s);
        QVERIFY(!kit.Modified());
    }

    // The page hears of its document itself: with no window around it, a new mission's script
    // comes into the editor and the status bar follows the file name and the modified mark.
    void PageListensToItsDocument() {
        TPageKit kit;
        kit.Document.SetFileName(u"/missions/"_s, u"one.dat"_s);
        QCOMPARE(kit.Panel(2), kit.Document.State().FilePanelText());
        QVERIFY(kit.Panel(2).contains(u"one.dat"_s));
        QVERIFY(kit.Document.New(NewMissionScript(u"maps\\a.map"_s, TMissionType::Normal, 2)).Ok());
        QVERIFY(kit.Document.ScriptText().contains(u"!SET_MAP"_s));
        QCOMPARE(kit.Editor().ScriptText(), kit.Document.ScriptText());
        QCOMPARE(kit.Panel(1), u"Modified"_s);
        kit.Document.MarkSaved();
        QCOMPARE(kit.Panel(1), QString());
        QVERIFY(kit.Host.Errors().isEmpty());
        ULV_VERIFY_PROMPTS(kit.Prompts);
    }

    // The Edit menu's commands run on the editor with and without text and selection; only a
    // change of the text asks the host to mark the document modified, and the caret panel
    // follows. The menu rests (with its items) while the window says so.
    void EditMenu_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("modified");
        QTest::newRow("Cut of a selection")
            << u"abc"_s << 0 << 2 << QStringList{"mmiCut"} << u"c"_s << u"ab"_s << true;
        QTest::newRow("Cut without a selection")
            << u"abc"_s << 1 << 1 << QStringList{"mmiCut"} << u"abc"_s << u"Z"_s << false;
        QTest::newRow("Copy") << u"abc"_s << 1 << 3 << QStringList{"mmiCopy"} << u"abc"_s << u"bc"_s
                              << false;
        QTest::newRow("Paste into an empty script")
            << QString() << 0 << 0 << QStringList{"mmiPaste"} << u"Z"_s << u"Z"_s << true;
        QTest::newRow("Select All and Cut")
            << u"ab\r\ncd"_s << 1 << 1 << QStringList{"mmiSelectAll", "mmiCut"} << QString()
            << u"ab\r\ncd"_s << true;
        QTest::newRow("Undo and Redo of a paste")
            << u"abc"_s << 0 << 1 << QStringList{"mmiPaste", "mmiUndo", "mmiRedo"} << u"Zbc"_s
            << u"Z"_s << true;
        QTest::newRow("Undo with nothing to undo")
            << u"abc"_s << 0 << 0 << QStringList{"mmiUndo"} << u"abc"_s << u"Z"_s << false;
    }
    void EditMenu() {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(QStringList, items);
        QFETCH(QString, result);
        QFETCH(QString, clipboard);
        QFETCH(bool, modified);
        TPageKit kit;
        kit.Page.Retranslate();
        kit.Editor().SetScriptText(text);
        kit.Editor().SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
        kit.Editor().SendScintilla(QsciScintilla::SCI_SETSEL, static_cast<unsigned long>(anchor),
                                   static_cast<long>(caret));
        QGuiApplication::clipboard()->setText(u"Z"_s);
        QMenu* menu = kit.Page.EditMenu();
        QCOMPARE(menu->objectName(), u"mmiEdit"_s);
        for (const QString& name : items) {
            auto* item = menu->findChild<QAction*>(name);
            QVERIFY2(item != nullptr && item->isEnabled(), qPrintable(name));
            QVERIFY(menu->actions().contains(item));
            item->trigger();
        }
        QCOMPARE(kit.Editor().ScriptText(), result);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        QCOMPARE(kit.Modified(), modified);
        QCoreApplication::processEvents();
        QCOMPARE(kit.Panel(0),
                 u"%1: %2"_s.arg(kit.Editor().CaretRow()).arg(kit.Editor().CaretColumn()));
        QVERIFY(kit.Host.Errors().isEmpty());

        kit.Page.SetEditMenuEnabled(false);
        QVERIFY(!menu->menuAction()->isEnabled());
        kit.Page.SetEditMenuEnabled(true);
        QVERIFY(menu->menuAction()->isEnabled());
    }

    // A palette button inserts its command line below the caret line (the first line of an
    // empty script), through its dialog where it has one, and asks for the modified mark once;
    // a dialog cancelled inserts nothing.
    void PaletteButtonInsertsItsLine_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caretRow");
        QTest::addColumn<int>("dialogAnswer"); // 0: the button has no dialog
        QTest::addColumn<QString>("result");
        QTest::newRow("no dialog, below the caret line")
            << u"btnAllFighting"_s << u"!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0\r\n"_s << 1 << 0
            << u"!SET_MAX_PLAYER 2\r\n!SET_TACTIC\r\n!SET_CURR_PLAYER 0\r\n"_s;
        QTest::newRow("no dialog, empty script")
            << u"btnClearAll"_s << QString() << 1 << 0 << u"!CLEAR_UP 255"_s;
        QTest::newRow("dialog answered OK")
            << u"btnCentreScreen"_s << u"!SET_AI_PLAYER"_s << 1 << int(mrOK)
            << u"!SET_AI_PLAYER\r\n!CENTER_SCREEN 1 1"_s;
        QTest::newRow("dialog cancelled") << u"btnCentreScreen"_s << u"!SET_AI_PLAYER"_s << 1
                                          << int(mrCancel) << u"!SET_AI_PLAYER"_s;
    }
    void PaletteButtonInsertsItsLine() {
        QFETCH(QString, button);
        QFETCH(QString, text);
        QFETCH(int, caretRow);
        QFETCH(int, dialogAnswer);
        QFETCH(QString, result);
        TPageKit kit;
        kit.Page.Retranslate();
        kit.Editor().SetScriptText(text);
        kit.Editor().SetCaretRow(caretRow);
        if (dialogAnswer != 0)
            kit.Prompts.ExpectModal([dialogAnswer](QDialog&) { return dialogAnswer; });
        QPushButton* pushed = kit.Page.PaletteButton(button);
        QVERIFY(pushed != nullptr);
        QCOMPARE(pushed, Control<QPushButton>(kit.Page, qPrintable(button)));
        pushed->click();
        ULV_VERIFY_PROMPTS(kit.Prompts);
        QCOMPARE(kit.Editor().ScriptText(), result);
        QCOMPARE(kit.Modified(), result != text);
        QVERIFY(kit.Host.Errors().isEmpty());
        QVERIFY(!kit.Page.PaletteButtonClick(u"btnNoSuchButton"));
    }

    // Find, Find Next, Find Previous and Replace work on the page's editor: what they find is
    // selected, what they replace is written into the editor and marks the document modified,
    // and a search that finds nothing says so.
    void FindAndReplace_data() {
        QTest::addColumn<TPageAction>("run");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("modified");
        QTest::newRow("Find selects the first match") << TPageAction([](TPageKit& kit) {
            kit.Prompts.ExpectModal([](QDialog& form) {
                auto& find = static_cast<TfrmFind&>(form);
                Control<QLineEdit>(find, "edtText")->setText(u"unit"_s);
                Control<QPushButton>(find, "btnFind")->click();
                return find.result();
            });
            kit.Trigger("mmiFind");
        }) << u"!SET_HOUSE 1\r\n!SET_UNIT 2\r\n!SET_UNIT 3"_s
                                                      << u"UNIT"_s << false;
        QTest::newRow("Find Next goes on, Find Previous comes back")
            << TPageAction([](TPageKit& kit) {
                   kit.Prompts.ExpectModal([](QDialog& form) {
                       auto& find = static_cast<TfrmFind&>(form);
                       Control<QLineEdit>(find, "edtText")->setText(u"SET_UNIT"_s);
                       Control<QPushButton>(find, "btnFind")->click();
                       return find.result();
                   });
                   kit.Trigger("mmiFind");
                   kit.Trigger("mmiFindNext");
                   QCOMPARE(kit.Editor().CaretRow(), 3);
                   kit.Trigger("mmiFindLast");
                   QCOMPARE(kit.Editor().CaretRow(), 2);
               })
            << u"!SET_HOUSE 1\r\n!SET_UNIT 2\r\n!SET_UNIT 3"_s << u"SET_UNIT"_s << false;
        QTest::newRow("Find of a missing text says so") << TPageAction([](TPageKit& kit) {
            kit.Prompts.ExpectModal([](QDialog& form) {
                auto& find = static_cast<TfrmFind&>(form);
                Control<QLineEdit>(find, "edtText")->setText(u"GROUP"_s);
                Control<QPushButton>(find, "btnFind")->click();
                return find.result();
            });
            kit.Prompts.ExpectMessageDlg(mrOK)
                .Text(Rs(TRs::umain_rscantfindstart) + u"GROUP"_s + Rs(TRs::umain_rscantfindend))
                .Type(TMsgDlgType::Warning);
            kit.Trigger("mmiFind");
        }) << u"!SET_HOUSE 1\r\n!SET_UNIT 2\r\n!SET_UNIT 3"_s
                                                        << QString() << false;
        QTest::newRow("Replace, Yes to All") << TPageAction([](TPageKit& kit) {
            kit.Prompts.ExpectModal([](QDialog& form) {
                auto& replace = static_cast<TfrmReplace&>(form);
                Control<QLineEdit>(replace, "edtFindText")->setText(u"SET_UNIT"_s);
                Control<QLineEdit>(replace, "edtReplaceText")->setText(u"SET_GROUP"_s);
                Control<QPushButton>(replace, "btnFind")->click();
                return replace.result();
            });
            kit.Prompts.ExpectMessageDlg(mrYesToAll).Text(Rs(TRs::umain_rsmatchfound));
            kit.Trigger("mmiReplace");
        }) << u"!SET_HOUSE 1\r\n!SET_GROUP 2\r\n!SET_GROUP 3"_s
                                             << QString() << true;
        QTest::newRow("Replace declined") << TPageAction([](TPageKit& kit) {
            kit.Prompts.ExpectModal([](QDialog& form) {
                auto& replace = static_cast<TfrmReplace&>(form);
                Control<QLineEdit>(replace, "edtFindText")->setText(u"SET_UNIT 3"_s);
                Control<QLineEdit>(replace, "edtReplaceText")->setText(u"SET_GROUP 3"_s);
                Control<QPushButton>(replace, "btnFind")->click();
                return replace.result();
            });
            kit.Prompts.ExpectMessageDlg(mrClose).Text(Rs(TRs::umain_rsmatchfound));
            kit.Trigger("mmiReplace");
        }) << u"!SET_HOUSE 1\r\n!SET_UNIT 2\r\n!SET_UNIT 3"_s
                                          << QString() << false;
    }
    void FindAndReplace() {
        QFETCH(TPageAction, run);
        QFETCH(QString, result);
        QFETCH(QString, selected);
        QFETCH(bool, modified);
        TPageKit kit;
        kit.Page.Retranslate();
        kit.Editor().SetScriptText(u"!SET_HOUSE 1\r\n!SET_UNIT 2\r\n!SET_UNIT 3"_s);
        kit.Editor().SelectText({0, 0}, {0, 0});
        run(kit);
        ULV_VERIFY_PROMPTS(kit.Prompts);
        QCOMPARE(kit.Editor().ScriptText(), result);
        if (!selected.isNull())
            QCOMPARE(kit.Editor().selectedText(), selected);
        QCOMPARE(kit.Modified(), modified);
        QVERIFY(kit.Host.Errors().isEmpty());
    }

    // Edit Current Line on a "!SET_MAP" line asks the host's map-file form with the line's map
    // file; the accepted file replaces it, Cancel leaves the line.
    void EditMapLineAsksTheHost_data() {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("result");
        QTest::newRow("accepted") << std::optional<QString>(u"maps\\b c.map"_s)
                                  << u"!SET_MAP \"maps\\b c.map\"\r\n!SET_AI_PLAYER"_s;
        QTest::newRow("cancelled")
            << std::optional<QString>() << u"!SET_MAP \"maps\\a.map\"\r\n!SET_AI_PLAYER"_s;
    }
    void EditMapLineAsksTheHost() {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, result);
        TPageKit kit;
        kit.Page.Retranslate();
        kit.Editor().SetScriptText(u"!SET_MAP \"maps\\a.map\"\r\n!SET_AI_PLAYER"_s);
        kit.Editor().SetCaretRow(1);
        kit.Host.MapFileAnswer = answer;
        kit.Trigger("pmiEditLine");
        QCOMPARE(kit.Host.MapFilePresets, QStringList{u"maps\\a.map"_s});
        QCOMPARE(kit.Editor().ScriptText(), result);
        QCOMPARE(kit.Modified(), answer.has_value());
        ULV_VERIFY_PROMPTS(kit.Prompts);
    }

    // Retranslate gives the Edit menu, the editor's popup and the palette's pages and buttons
    // their captions; the buttons are wide enough for theirs, and the palette ends on its
    // Mission page.
    void RetranslateSetsCaptions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        using enum TRs;
        QTest::newRow("Edit menu") << u"mmiEdit"_s << Rs(umain_rsmenuedit);
        QTest::newRow("Edit Current Line") << u"mmiEditLine"_s << Rs(umain_rsmenueditcurrentline);
        QTest::newRow("popup item") << u"pmiEditLine"_s << Rs(umain_rsmenueditcurrentline);
        QTest::newRow("Find Previous") << u"mmiFindLast"_s << Rs(umain_rsmenueditfindprevious);
        QTest::newRow("Replace") << u"mmiReplace"_s << Rs(umain_rsmenueditreplace);
        QTest::newRow("palette page") << u"tsAIMilitary"_s << Rs(umain_rstabaimilirary);
        QTest::newRow("palette button") << u"btnClearAll"_s << Rs(umissionobjects_rsclearentiremap);
        QTest::newRow("last palette button") << u"btnAIMAttack"_s << Rs(umain_rstabsattack);
    }
    void RetranslateSetsCaptions() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QVERIFY(!caption.isEmpty());
        TPageKit kit;
        auto* tabs = Control<QTabWidget>(kit.Page, "pcMissionEditor");
        tabs->setCurrentIndex(tabs->count() - 1);
        kit.Page.Retranslate();
        if (name == u"mmiEdit") {
            QCOMPARE(kit.Page.EditMenu()->title(), caption);
        } else if (auto* item = kit.Page.findChild<QAction*>(name)) {
            QCOMPARE(item->text(), caption);
        } else if (auto* button = kit.Page.PaletteButton(name)) {
            QCOMPARE(button->text(), caption);
            QVERIFY(button->width() >= AutoSizeButtonWidth(name, caption));
            QVERIFY(button->width() >= button->sizeHint().width());
        } else {
            QCOMPARE(tabs->tabText(tabs->indexOf(Control<QWidget>(kit.Page, name))), caption);
        }
        QCOMPARE(tabs->currentWidget(), Control<QWidget>(kit.Page, "tsMission"));
    }
};

QTEST_MAIN(TestScriptPage)
#include "test_script_page.moc"
