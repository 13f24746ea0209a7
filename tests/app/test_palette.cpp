// The command palette and Edit Current Line in the main window: palette buttons clicked, Ctrl+E
// and the editor's popup item, with the real dialog forms answered through the scripted prompts;
// the script editor's text, caret row, undo step and the document's modified mark afterwards.
// Also the tree path through the window's dialog runner.

#include "Control.h"
#include "Pictures.h"
#include "ShellHarness.h"

#include "AppServices.h"
#include "EditMapForm.h"
#include "ScriptEditor.h"
#include "ScriptLineBuffer.h"
#include "WindowDialogRunner.h"
#include "dialogs/UlvBaseDlgForm.h"
#include "dialogs/UlvEditAIAttackDlgForm.h"
#include "editing/DialogVariants.h"
#include "editing/Palette.h"
#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "script/Writer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace ulv;
using namespace ulv::test;
using namespace Qt::StringLiterals;

namespace {

constexpr const char* SmallScript = "!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0\r\n!SET_AI_PLAYER\r\n";

int PressOK(QDialog&) {
    return mrOK;
}

} // namespace

class TestPalette : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void wiring();
    void paletteButton_data();
    void paletteButton();
    void paletteCancel();
    void paletteTakesTheFormsValues();
    void paletteEmptyScriptAndLastLine();
    void paletteAIAttackNumber();
    void editLine_data();
    void editLine();
    void editLineTriggers();
    void rightClickEditsTheClickedLine();
    void editAIAttackBlock();
    void blockEditNotMadeMovesNothing_data();
    void blockEditNotMadeMovesNothing();
    void paletteAIAttackSplitsNoBlock();
    void editSetMapLine();
    void editLineOnMapPage();
    void editedCommentsReachTheFile();
    void treePath();
    void lineBuffer();
    void screenshots();

  private:
    TfrmUlvEd& Window() { return *shell_->Window; }
    TScriptEditor& Editor() { return *Control<TScriptEditor>(Window(), "SynEdit"); }
    // Shows the Script page with the text, the caret on a row, the document saved and an empty
    // undo history.
    void Prepare(const QString& text, int caretRow);
    // The editor's text after the change, and then after one undo step.
    void VerifyUndoRestores(const QString& before);
    void Click(const QString& buttonName);

    std::unique_ptr<TShellHarness> shell_;
};

void TestPalette::init() {
    shell_ = std::make_unique<TShellHarness>();
    shell_->WriteSettings(TShellHarness::SettingsText(shell_->Dir.path()));
    QVERIFY(shell_->Start());
    Window().resize(1000, 700);
    Window().show();
    Control<QTabWidget>(Window(), "pcMain")
        ->setCurrentWidget(Control<QWidget>(Window(), "tsScript"));
}

void TestPalette::cleanup() {
    if (shell_)
        ULV_VERIFY_PROMPTS(shell_->Prompts);
    shell_.reset();
}

void TestPalette::Prepare(const QString& text, int caretRow) {
    TScriptEditor& editor = Editor();
    editor.SetScriptText(text);
    editor.SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    editor.SetCaretRow(caretRow);
    Window().Document().MarkSaved();
}

void TestPalette::VerifyUndoRestores(const QString& before) {
    TScriptEditor& editor = Editor();
    QVERIFY(editor.isUndoAvailable());
    editor.undo();
    QCOMPARE(editor.ScriptText(), before);
    QVERIFY(!editor.isUndoAvailable());
}

void TestPalette::Click(const QString& buttonName) {
    QPushButton* button = Window().ScriptPage().PaletteButton(buttonName);
    QVERIFY(button);
    auto* page = button->parentWidget();
    while (page != nullptr && page->parentWidget() != nullptr &&
           Control<QTabWidget>(Window(), "pcMissionEditor")->indexOf(page) < 0)
        page = page->parentWidget();
    Control<QTabWidget>(Window(), "pcMissionEditor")->setCurrentWidget(page);
    QVERIFY(button->isVisible());
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

// The window's buttons are the palette's: same page, command and caption, each connected and
// enabled, and the two Edit Current Line items too.
void TestPalette::wiring() {
    TfrmUlvEd& window = Window();
    QCOMPARE(Control<QTabWidget>(window, "pcMissionEditor")->findChildren<QPushButton*>().size(),
             qsizetype(PaletteButtons().size()));
    for (const TPaletteButtonEntry& def : PaletteButtonEntries()) {
        const TPaletteButton* button = FindPaletteButton(QString::fromLatin1(def.Name));
        QVERIFY2(button, def.Name);
        QCOMPARE(QLatin1StringView(button->Page), QLatin1StringView(def.Page));
        QCOMPARE(int32_t(button->Command), def.Command);
        QCOMPARE(button->Caption, def.Caption);
        QVERIFY2(window.ScriptPage().PaletteButton(QString::fromLatin1(def.Name))->isEnabled(),
                 def.Name);
    }
    QVERIFY(Control<QAction>(window, "mmiEditLine")->isEnabled());
    QCOMPARE(Control<QAction>(window, "mmiEditLine")->shortcut(), QKeySequence(u"Ctrl+E"_s));
    QVERIFY(Control<QAction>(window, "pmiEditLine")->isEnabled());
    QCOMPARE(Control<QMenu>(window, "pmSynEdit")->defaultAction(),
             Control<QAction>(window, "pmiEditLine"));
    QVERIFY(!window.ScriptPage().PaletteButtonClick(u"btnNoSuchButton"));
}

void TestPalette::paletteButton_data() {
    QTest::addColumn<QString>("button");
    // The form's class, empty for a command inserted without a dialog.
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("inserted");

    const auto row = [](const char* button, const char* form, TUlvObjectType command,
                        QStringList inserted) {
        QTest::newRow(button) << QString::fromLatin1(button)
                              << (*form ? u"ulv::TUlvEdit"_s + QLatin1StringView(form) : QString())
                              << int(command) << inserted;
    };
    row("btnClearUp", "XYNumDlgForm", uvoClearUp, {"!CLEAR_UP 1 1 10"});
    row("btnCentreScreen", "XYDlgForm", uvoCenterScreen, {"!CENTER_SCREEN 1 1"});
    row("btnAddGoal", "NumDropDownDropDownDlgForm", uvoGoal,
        {"!ADD_GOAL 3 1 0 0 //Destroy important buildings of player 0"});
    row("btnAddLostGoal", "NumDropDownDropDownDlgForm", uvoLostGoal,
        {"!ADD_LOST_GOAL 3 0 0 0 //Retain important buildings of player 0"});
    row("btnDisplayMessage", "XYDlgForm", uvoSendMessage, {"!ADD_GOAL 2 0 1 1"});
    row("btnAllFighting", "", uvoAllFighting, {"!SET_TACTIC"});
    row("btnClearAll", "", uvoClearAll, {"!CLEAR_UP 255"});
    row("btnMaxTeams", "NumDlgForm", uvoMaxTeams, {"!SET_MAX_PLAYER 2"});
    row("btnCurTeam", "NumDlgForm", uvoCurTeam, {"!SET_CURR_PLAYER 0"});
    row("btnEnableTeam", "NumDlgForm", uvoEnableTeam, {"!ENABLE_PLAYER 0"});
    row("btnTeamColor", "DropDownDlgForm", uvoTeamColor,
        {"!SET_NEW_REMAP 24 25 27 28 29 30 30 31 //Red"});
    row("btnTeamMiniColor", "DropDownDlgForm", uvoMiniMapColor, {"!SET_MAP_COLOR 229 //Red"});
    row("btnAllied", "NumDropDownDlgForm", uvoAlly, {"!SET_ALLIANCE 0 0 //Enemies"});
    row("btnAITeam", "", uvoAITeam, {"!SET_AI_PLAYER"});
    row("btnHumanTeam", "NumDlgForm", uvoHumanTeam, {"!SET_HUMAN_PLAYER 0"});
    row("btnAddBuilding", "XYDropDownDlgForm", uvoBuilding, {"!SET_HOUSE 13 1 1 //School House"});
    row("btnBuildingDamage", "NumDlgForm", uvoBuildingDamage, {"!SET_HOUSE_DAMAGE 0"});
    row("btnRoad", "XYDlgForm", uvoRoad, {"!SET_STREET 1 1"});
    row("btnField", "XYDlgForm", uvoPloughfield, {"!SET_FIELD 1 1"});
    row("btnWineField", "XYDlgForm", uvoWineField, {"!SET_WINEFIELD 1 1"});
    row("btnBlockBuilding", "DropDownDlgForm", uvoBlockHouse, {"!BLOCK_HOUSE 13 //School House"});
    row("btnAllowBuilding", "DropDownDlgForm", uvoAllowHouse, {"!RELEASE_HOUSE 13 //School House"});
    row("btnAllowAllBuildings", "", uvoAllowAllBuildings, {"!RELEASE_ALL_HOUSES"});
    row("btnAddGruop", "TroopDlgForm", uvoTroops, {"!SET_GROUP 14 1 1 0 1 1 //Militia"});
    row("btnMoveGroup", "XYDirDlgForm", uvoMoveTroops, {"!SEND_GROUP 1 1 0"});
    row("btnGroupAttack", "XYDlgForm", uvoTroopAttack, {"!ATTACK_POSITION 1 1"});
    row("btnTroopCondition", "", uvoTroopFood, {"!SET_GROUP_FOOD"});
    row("btnAddUnitByStorehouse", "DropDownDlgForm", uvoUnitByStoreHouse,
        {"!SET_UNIT_BY_STOCK 0 //Serf"});
    row("btnAddUnit", "XYDropDownDlgForm", uvoUnit, {"!SET_UNIT 0 1 1 //Serf"});
    row("btnAddAnimal", "XYDropDownDlgForm", uvoAnimals, {"!SET_UNIT 24 1 1 //Wolf"});
    row("btnAddWares", "NumDropDownDlgForm", uvoWare, {"!ADD_WARE 0 0 //Tree Trunks"});
    row("btnAddWaresToSecond", "NumDropDownDlgForm", uvoWareToSecond,
        {"!ADD_WARE_TO_SECOND 0 0 //Tree Trunks"});
    row("btnAddWaresToAll", "NumDropDownDlgForm", uvoWareToAll,
        {"!ADD_WARE_TO_ALL 0 0 //Tree Trunks"});
    row("btnAddWeapons", "NumDropDownDlgForm", uvoWeapon, {"!ADD_WEAPON 16 0 //Wooden Shields"});
    row("btnAINoBuild", "", uvoAINoBuild, {"!SET_AI_NO_BUILD"});
    row("btnAIStartPosition", "XYDlgForm", uvoAIStartPosition, {"!SET_AI_START_POSITION 1 1"});
    row("btnAIRecrutCounter", "NumDlgForm", uvoAIRecruitTimer,
        {"!SET_AI_CHARACTER RECRUT_COUNT 0"});
    row("btnAIMaxRecruts", "NumDlgForm", uvoAIMaxRecruits, {"!SET_AI_CHARACTER RECRUTS 0"});
    row("btnAIMaxSerfs", "NumDlgForm", uvoAIMaxSerfs, {"!SET_AI_CHARACTER WORKER_FACTOR 1"});
    row("btnAIMaxLabours", "NumDlgForm", uvoAIMaxLabours, {"!SET_AI_CHARACTER CONSTRUCTORS 0"});
    row("btnAIMaxTroups", "NumDlgForm", uvoAIMaxTroops, {"!SET_AI_CHARACTER MAX_SOLDIER 0"});
    row("btnAITownDefence", "NumDlgForm", uvoAITownDefence, {"!SET_AI_CHARACTER TOWN_DEFENSE 0"});
    row("btnAIMDefence", "AIDefenceDlgForm", uvoAIDefence, {"!SET_AI_DEFENSE 1 1 0 0 5 0 //Melee"});
    row("btnAIMTroupParams", "XYDropDownDlgForm", uvoDefenceFormation,
        {"!SET_AI_CHARACTER TROUP_PARAM 0 1 1 //Melee"});
    row("btnAIMAttack", "AIAttackDlgForm", uvoAIAttack,
        {"!SET_AI_ATTACK TYPE 0 //Forever", "!SET_AI_ATTACK TOTAL_AMOUNT 20",
         "!SET_AI_ATTACK TROUP_AMOUNT 0 0 //Melee", "!SET_AI_ATTACK TROUP_AMOUNT 1 0 //Anti-horse",
         "!SET_AI_ATTACK TROUP_AMOUNT 2 0 //Ranged", "!SET_AI_ATTACK TROUP_AMOUNT 3 0 //Mounted",
         "!SET_AI_ATTACK TARGET 0 //Closest Unit", "!COPY_AI_ATTACK 0"});
}

// Each button clicked with the caret on row 2 of three: its form opens for its command in add
// mode and OK inserts its line (or block) below row 2; the caret ends on the last new line, the
// document is modified, and one undo step takes it all back.
void TestPalette::paletteButton() {
    QFETCH(QString, button);
    QFETCH(QString, form);
    QFETCH(int, command);
    QFETCH(QStringList, inserted);
    const QString before = QString::fromLatin1(SmallScript);
    Prepare(before, 2);
    if (!form.isEmpty()) {
        shell_->Prompts.ExpectModal([&](QDialog& dialog) {
            if (QLatin1StringView(dialog.metaObject()->className()) != form)
                shell_->Prompts.Fail(u"form "_s + dialog.metaObject()->className());
            if (dialog.windowTitle() != DialogCaption(command, uvmAdd))
                shell_->Prompts.Fail(u"title "_s + dialog.windowTitle());
            return mrOK;
        });
    }
    Click(button);
    ULV_VERIFY_PROMPTS(shell_->Prompts);

    QStringList lines = before.split(u"\r\n"_s);
    lines.removeLast();
    for (qsizetype i = 0; i < inserted.size(); ++i)
        lines.insert(2 + i, inserted[i]);
    QCOMPARE(Editor().Lines(), lines);
    QCOMPARE(Editor().CaretRow(), 2 + int(inserted.size()));
    QVERIFY(!Window().Document().State().FileHasSaved());
    VerifyUndoRestores(before);
}

// Cancel, Esc or closing the form: neither the text, the caret nor the modified mark change.
void TestPalette::paletteCancel() {
    const QString before = QString::fromLatin1(SmallScript);
    for (const TPaletteButton& button : PaletteButtons()) {
        if (button.Routine == TPaletteRoutine::EditNoDlg ||
            button.Routine == TPaletteRoutine::AddText)
            continue;
        Prepare(before, 2);
        shell_->Prompts.ExpectModal([](QDialog& dialog) {
            dialog.reject();
            return dialog.result();
        });
        Click(QLatin1StringView(button.ObjectName));
        ULV_VERIFY_PROMPTS(shell_->Prompts);
        QCOMPARE(Editor().ScriptText(), before);
        QCOMPARE(Editor().CaretRow(), 2);
        QVERIFY2(Window().Document().State().FileHasSaved(), button.ObjectName);
        QVERIFY(!Editor().isUndoAvailable());
    }
}

// What the user sets in the form is what the line carries.
void TestPalette::paletteTakesTheFormsValues() {
    Prepare(u"!SET_CURR_PLAYER 0\r\n"_s, 1);
    shell_->Prompts.ExpectModal([](QDialog& form) {
        Control<QSpinBox>(form, u"seX"_s)->setValue(17);
        Control<QSpinBox>(form, u"seY"_s)->setValue(23);
        Control<QComboBox>(form, u"cbType"_s)->setCurrentIndex(2);
        return mrOK;
    });
    Click(u"btnAddUnit"_s);
    QCOMPARE(Editor().Lines(),
             QStringList({"!SET_CURR_PLAYER 0", "!SET_UNIT 10 17 23 //Stonemason"}));
}

void TestPalette::paletteEmptyScriptAndLastLine() {
    Prepare(QString(), 1);
    Click(u"btnAITeam"_s);
    QCOMPARE(Editor().ScriptText(), u"!SET_AI_PLAYER"_s);
    QCOMPARE(Editor().CaretRow(), 1);
    QVERIFY(!Window().Document().State().FileHasSaved());

    // Caret on the last line of a text without a final line end: the line is appended.
    Prepare(u"!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0"_s, 2);
    shell_->Prompts.ExpectModal(PressOK);
    Click(u"btnRoad"_s);
    QCOMPARE(Editor().ScriptText(),
             u"!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0\r\n!SET_STREET 1 1"_s);
    QCOMPARE(Editor().CaretRow(), 3);
}

// A new attack block takes the lowest number no end line uses.
void TestPalette::paletteAIAttackNumber() {
    const QString before = u"!COPY_AI_ATTACK 0\r\n!COPY_AI_ATTACK 1\r\n!COPY_AI_ATTACK 3\r\n"_s;
    Prepare(before, 3);
    shell_->Prompts.ExpectModal([](QDialog& form) {
        auto& attack = dynamic_cast<TUlvEditAIAttackDlgForm&>(form);
        attack.SetAttackType(uaaForeverTakeAll);
        return mrOK;
    });
    Click(u"btnAIMAttack"_s);
    QCOMPARE(Editor().Lines(),
             QStringList({"!COPY_AI_ATTACK 0", "!COPY_AI_ATTACK 1", "!COPY_AI_ATTACK 3",
                          "!SET_AI_ATTACK TYPE 2 //Forever - Take all troops",
                          "!SET_AI_ATTACK TOTAL_AMOUNT 20", "!SET_AI_ATTACK TAKEALL",
                          "!SET_AI_ATTACK TARGET 0 //Closest Unit", "!COPY_AI_ATTACK 2"}));
    QCOMPARE(Editor().CaretRow(), 8);
    VerifyUndoRestores(before);
}

void TestPalette::editLine_data() {
    QTest::addColumn<QString>("line");
    // What the form does: "OK", "Change" (one more in seX, then OK), "Cancel", or "" when no
    // form may open.
    QTest::addColumn<QString>("answer");
    // The message box expected instead of a form, if any.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");

    QTest::newRow("house, OK without a change")
        << u"  !SET_HOUSE 13 10 20"_s << u"OK"_s << QString() << u"  !SET_HOUSE 13 10 20"_s;
    QTest::newRow("house changed, prefix kept")
        << u"  !SET_HOUSE 13 10 20"_s << u"Change"_s << QString()
        << u"  !SET_HOUSE 13 11 20 //School House"_s;
    QTest::newRow("tab and text before the command, comment kept")
        << u"\tx !SET_STREET 4 5 // old"_s << u"Change"_s << QString()
        << u"\tx !SET_STREET 5 5 // old"_s;
    QTest::newRow("two-word keyword") << u"!SET_AI_CHARACTER RECRUTS 5"_s << u"OK"_s << QString()
                                      << u"!SET_AI_CHARACTER RECRUTS 5"_s;
    QTest::newRow("Cancel") << u"!SET_HOUSE 13 10 20"_s << u"Cancel"_s << QString()
                            << u"!SET_HOUSE 13 10 20"_s;
    QTest::newRow("refused") << u"!BLOCK_HOUSE 40"_s << QString()
                             << u"Error with first parameter: 40: Not inside valid range."_s
                             << u"!BLOCK_HOUSE 40"_s;
    QTest::newRow("no dialog") << u"!SET_AI_PLAYER"_s << QString()
                               << u"As there are no parameters for "_s << u"!SET_AI_PLAYER"_s;
    QTest::newRow("unknown") << u"!set_house 13 10 20"_s << QString()
                             << u"Error: Command: \"!set_house 13 10 20\" Is unknown"_s
                             << u"!set_house 13 10 20"_s;
    QTest::newRow("no command") << u"just text"_s << QString() << QString() << u"just text"_s;
}

// Ctrl+E on the caret line: a changed value rewrites it (keeping what stood before the "!" and
// its comment), marks the document modified and is one undo step; OK without a change, Cancel,
// a refused line and a message change nothing.
void TestPalette::editLine() {
    QFETCH(QString, line);
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(QString, after);
    const QString before = u"!SET_CURR_PLAYER 0\r\n"_s + line + u"\r\n!SET_AI_PLAYER\r\n"_s;
    Prepare(before, 2);
    if (answer == u"OK")
        shell_->Prompts.ExpectModal(PressOK);
    else if (answer == u"Change")
        shell_->Prompts.ExpectModal([](QDialog& form) {
            auto* x = form.findChild<QSpinBox*>(u"seX"_s);
            x->setValue(x->value() + 1);
            return mrOK;
        });
    else if (answer == u"Cancel")
        shell_->Prompts.ExpectModal([](QDialog&) { return mrCancel; });
    if (!message.isEmpty())
        shell_->Prompts.ExpectMessageDlg(mrOK).Containing(message).Buttons(mbOK);
    Editor().setFocus();
    QTest::keyClick(&Editor(), Qt::Key_E, Qt::ControlModifier);
    ULV_VERIFY_PROMPTS(shell_->Prompts);

    QCOMPARE(Editor().Line(1), after);
    QCOMPARE(Editor().LineCount(), 3);
    QCOMPARE(Editor().CaretRow(), 2);
    // A changed value writes the line; OK without a change leaves it as it was.
    const bool written = answer == u"Change";
    QCOMPARE(Window().Document().State().FileHasSaved(), !written);
    if (written)
        VerifyUndoRestores(before);
    else
        QVERIFY(!Editor().isUndoAvailable());
}

// The Edit menu item and the editor's popup item edit the caret line as Ctrl+E does, the form
// showing the line's values in edit mode.
void TestPalette::editLineTriggers() {
    for (QAction* item :
         {Control<QAction>(Window(), "mmiEditLine"), Control<QAction>(Window(), "pmiEditLine")}) {
        Prepare(u"!SET_MAX_PLAYER 2\r\n!CLEAR_UP 10 12 5\r\n"_s, 2);
        shell_->Prompts.ExpectModal([this](QDialog& form) {
            if (form.windowTitle() != DialogCaption(uvoClearUp, uvmEdit))
                shell_->Prompts.Fail(u"title "_s + form.windowTitle());
            if (Control<QSpinBox>(form, u"seX"_s)->value() != 10 ||
                Control<QSpinBox>(form, u"seY"_s)->value() != 12)
                shell_->Prompts.Fail(u"position not shown"_s);
            Control<QSpinBox>(form, u"seRadius"_s)->setValue(7);
            return mrOK;
        });
        item->trigger();
        ULV_VERIFY_PROMPTS(shell_->Prompts);
        QCOMPARE(Editor().Lines(), QStringList({"!SET_MAX_PLAYER 2", "!CLEAR_UP 10 12 7"}));
        QVERIFY(!Window().Document().State().FileHasSaved());
    }
}

// A right click on another line than the caret's moves the caret there before the popup menu
// opens: Edit Current Line then edits the clicked line.
void TestPalette::rightClickEditsTheClickedLine() {
    QVERIFY(QTest::qWaitForWindowExposed(&Window()));
    Prepare(u"!SET_MAX_PLAYER 2\r\n!CLEAR_UP 10 12 5\r\n"_s, 1);
    TScriptEditor& editor = Editor();
    const long position = editor.BytePosition({1, 3});
    const QPoint at(
        int(editor.SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0ul, position)) + 1,
        int(editor.SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0ul, position)) + 2);
    // The press, then the popup's request as the platform sends it.
    QTest::mousePress(editor.viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, editor.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(editor.viewport(), &request);
    QMenu* popup = Control<QMenu>(Window(), "pmSynEdit");
    QVERIFY(popup->isVisible());
    QCOMPARE(editor.CaretRow(), 2);

    shell_->Prompts.ExpectModal([this](QDialog& form) {
        if (form.windowTitle() != DialogCaption(uvoClearUp, uvmEdit))
            shell_->Prompts.Fail(u"title "_s + form.windowTitle());
        Control<QSpinBox>(form, u"seRadius"_s)->setValue(7);
        return mrOK;
    });
    Control<QAction>(Window(), "pmiEditLine")->trigger();
    popup->hide();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(editor.Lines(), QStringList({"!SET_MAX_PLAYER 2", "!CLEAR_UP 10 12 7"}));
}

// A block edit opens the AI attack form with the block's values; OK with a change writes the
// block anew with its own number, each line keeping its indentation. The form is grabbed into a
// picture, and under a real display the screen too.
void TestPalette::editAIAttackBlock() {
    const QString before = u"!SET_CURR_PLAYER 1\r\n"
                           u"  !SET_AI_ATTACK TYPE 1\r\n"
                           u"  !SET_AI_ATTACK TOTAL_AMOUNT 12\r\n"
                           u"  !SET_AI_ATTACK COUNTER 300\r\n"
                           u"  !SET_AI_ATTACK TROUP_AMOUNT 2 3\r\n"
                           u"  !SET_AI_ATTACK TARGET 3\r\n"
                           u"  !SET_AI_ATTACK POSITION 40 50\r\n"
                           u"  !COPY_AI_ATTACK 4\r\n"
                           u"!COPY_AI_ATTACK 0\r\n"_s;
    Prepare(before, 4);
    shell_->Prompts.ExpectModal([this](QDialog& dialog) {
        auto& form = dynamic_cast<TUlvEditAIAttackDlgForm&>(dialog);
        const QString shown = QStringList{QString::number(form.AttackType()),
                                          QString::number(form.MenNeeded()),
                                          QString::number(form.TimeBeforeAttack()),
                                          QString::number(form.Ranged()),
                                          QString::number(form.Melee()),
                                          QString::number(form.Target()),
                                          QString::number(form.X()),
                                          QString::number(form.Y())}
                                  .join(u' ');
        if (shown != u"1 12 300 3 0 3 40 50")
            shell_->Prompts.Fail(u"the form shows "_s + shown);
        if (form.windowTitle() != DialogCaption(uvoAIAttack, uvmEdit))
            shell_->Prompts.Fail(u"title "_s + form.windowTitle());
        form.show();
        QTest::qWait(50);
        form.grab().save(u"palette_ai_attack_block_edit.png"_s);
        if (QGuiApplication::platformName() == u"xcb") {
            QTest::qWait(300);
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                u"palette_ai_attack_block_edit_screen.png"_s);
        }
        form.SetMenNeeded(30);
        form.hide();
        return mrOK;
    });
    Control<QAction>(Window(), "pmiEditLine")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(
        Editor().Lines(),
        QStringList({"!SET_CURR_PLAYER 1", "  !SET_AI_ATTACK TYPE 1 //Once",
                     "  !SET_AI_ATTACK TOTAL_AMOUNT 30", "  !SET_AI_ATTACK COUNTER 300",
                     "  !SET_AI_ATTACK TROUP_AMOUNT 0 0 //Melee",
                     "  !SET_AI_ATTACK TROUP_AMOUNT 1 0 //Anti-horse",
                     "  !SET_AI_ATTACK TROUP_AMOUNT 2 3 //Ranged",
                     "  !SET_AI_ATTACK TROUP_AMOUNT 3 0 //Mounted",
                     "  !SET_AI_ATTACK TARGET 3 //Custom X Y", "  !SET_AI_ATTACK POSITION 40 50",
                     "  !COPY_AI_ATTACK 4", "!COPY_AI_ATTACK 0"}));
    QCOMPARE(Editor().CaretRow(), 11);
    QVERIFY(!Window().Document().State().FileHasSaved());
    VerifyUndoRestores(before);
}

void TestPalette::blockEditNotMadeMovesNothing_data() {
    QTest::addColumn<int>("line");       // the caret's line, counted from 0
    QTest::addColumn<QString>("answer"); // the attack form's: "Cancel", "OK"; "" none opens
    QTest::addColumn<QString>("message");
    // Lines 0-39 roads, 40 a goal, 41 an attack line on its own, 42 a goal, 43-46 a block,
    // 47-89 roads.
    const QString stopped =
        Rs(TRs::umain_rsnoaiattackendtag) + u"\n\n"_s +
        Rs(TRs::umain_rsaiattacksearchstopped).arg(u"43"_s, u"!ADD_GOAL 4 1 0 2 //the fort"_s);
    QTest::newRow("attack line of no block") << 41 << QString() << stopped;
    QTest::newRow("block, Cancel") << 44 << u"Cancel"_s << QString();
    QTest::newRow("block, OK without a change") << 45 << u"OK"_s << QString();
}

// Ctrl+E on an attack line that belongs to no block (one line between goals) is refused with the
// no-end-tag error naming the goal that stopped the search. An edit refused, cancelled or closed
// with OK without a change moves nothing: the caret, the selection and the first visible line
// stay as they were, so the next keys edit the line they edited before.
void TestPalette::blockEditNotMadeMovesNothing() {
    QFETCH(int, line);
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << u"!SET_STREET %1 1"_s.arg(i);
    lines << u"!ADD_GOAL 3 1 0 2"_s << u"  !SET_AI_ATTACK TARGET 3"_s
          << u"!ADD_GOAL 4 1 0 2 //the fort"_s << u"!SET_AI_ATTACK TYPE 0"_s
          << u"!SET_AI_ATTACK TOTAL_AMOUNT 12"_s << u"!SET_AI_ATTACK TARGET 0"_s
          << u"!COPY_AI_ATTACK 0"_s;
    for (int i = 0; i < 43; ++i)
        lines << u"!SET_STREET %1 2"_s.arg(i);
    const QString before = lines.join(u"\r\n"_s);
    Prepare(before, 1);
    TScriptEditor& editor = Editor();
    editor.setFocus();
    // Part of the line selected, with the line in the middle of the view.
    editor.SelectText({line, 12}, {line, 4});
    editor.setFirstVisibleLine(line - 5);
    const int firstVisible = editor.firstVisibleLine();
    QVERIFY(firstVisible > 0);
    const TTextPos caret = editor.CaretPos();
    const QString selected = editor.selectedText();
    QVERIFY(!selected.isEmpty());

    if (answer == u"Cancel")
        shell_->Prompts.ExpectModal([](QDialog&) { return mrCancel; });
    else if (answer == u"OK")
        shell_->Prompts.ExpectModal(PressOK);
    if (!message.isEmpty())
        shell_->Prompts.ExpectMessageDlg(mrOK).Text(message).Type(TMsgDlgType::Error).Buttons(mbOK);
    QTest::keyClick(&editor, Qt::Key_E, Qt::ControlModifier);
    ULV_VERIFY_PROMPTS(shell_->Prompts);

    QCOMPARE(editor.ScriptText(), before);
    QCOMPARE(editor.CaretPos(), caret);
    QCOMPARE(editor.selectedText(), selected);
    QCOMPARE(editor.firstVisibleLine(), firstVisible);
    QVERIFY(Window().Document().State().FileHasSaved());
    QVERIFY(!editor.isUndoAvailable());
}

// The palette's attack block goes below the caret line, but never into another block: with the
// caret in the middle of a block it follows that block's end line, and the caret ends on its own
// end line.
void TestPalette::paletteAIAttackSplitsNoBlock() {
    const QString before = u"!SET_CURR_PLAYER 1\r\n"
                           u"!SET_AI_ATTACK TYPE 1\r\n"
                           u"!SET_AI_ATTACK TOTAL_AMOUNT 12\r\n"
                           u"// the east gate\r\n"
                           u"!SET_AI_ATTACK TARGET 0\r\n"
                           u"!COPY_AI_ATTACK 0\r\n"
                           u"!SET_CURR_PLAYER 2\r\n"_s;
    Prepare(before, 3);
    shell_->Prompts.ExpectModal(PressOK);
    Click(u"btnAIMAttack"_s);
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(Editor().Lines(),
             QStringList({"!SET_CURR_PLAYER 1", "!SET_AI_ATTACK TYPE 1",
                          "!SET_AI_ATTACK TOTAL_AMOUNT 12", "// the east gate",
                          "!SET_AI_ATTACK TARGET 0", "!COPY_AI_ATTACK 0",
                          "!SET_AI_ATTACK TYPE 0 //Forever", "!SET_AI_ATTACK TOTAL_AMOUNT 20",
                          "!SET_AI_ATTACK TROUP_AMOUNT 0 0 //Melee",
                          "!SET_AI_ATTACK TROUP_AMOUNT 1 0 //Anti-horse",
                          "!SET_AI_ATTACK TROUP_AMOUNT 2 0 //Ranged",
                          "!SET_AI_ATTACK TROUP_AMOUNT 3 0 //Mounted",
                          "!SET_AI_ATTACK TARGET 0 //Closest Unit", "!COPY_AI_ATTACK 1",
                          "!SET_CURR_PLAYER 2"}));
    QCOMPARE(Editor().CaretRow(), 14);
    QVERIFY(!Window().Document().State().FileHasSaved());
    VerifyUndoRestores(before);
}

// Until the map-file form exists, a "!SET_MAP" line is left as it is; the runner hands the
// preset to whatever form it is given.
void TestPalette::editSetMapLine() {
    const QString before = u"!SET_MAP \"maps\\a.map\"\r\n"_s;
    Prepare(before, 1);
    // Cancel changes nothing.
    shell_->Prompts.ExpectModal([&](QDialog& form) {
        auto& edit = static_cast<TfrmEditMap&>(form);
        if (Control<QLineEdit>(edit, "edtMapFile")->text() != u"maps\\a.map"_s)
            shell_->Prompts.Fail(u"the form does not show the line's map file"_s);
        Control<QPushButton>(edit, "btnCancel")->click();
        return form.result();
    });
    Control<QAction>(Window(), "mmiEditLine")->trigger();
    QCOMPARE(Editor().ScriptText(), before);
    QVERIFY(Window().Document().State().FileHasSaved());
    ULV_VERIFY_PROMPTS(shell_->Prompts);

    // OK with a (missing) map whose name has a blank: the line takes it, quoted, as one undo step.
    shell_->Prompts.ExpectModal([&](QDialog& form) {
        auto& edit = static_cast<TfrmEditMap&>(form);
        Control<QLineEdit>(edit, "edtMapFile")->setText(u"maps\\long river.map"_s);
        shell_->Prompts.ExpectMessageDlg(mrYes).Containing(u"does not exist. Continue anyway?"_s);
        Control<QPushButton>(edit, "btnOk")->click();
        return edit.result();
    });
    Control<QAction>(Window(), "mmiEditLine")->trigger();
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(Editor().ScriptText(), u"!SET_MAP \"maps\\long river.map\"\r\n"_s);
    QVERIFY(!Window().Document().State().FileHasSaved());
    VerifyUndoRestores(before);

    QStringList presets;
    TWindowDialogRunner runner(&Window(), shell_->Prompts, [&](const QString& preset) {
        presets << preset;
        return std::optional<QString>(u"maps\\b.map"_s);
    });
    QCOMPARE(runner.RunMapFileDialog(u"maps\\a.map"_s), std::optional<QString>(u"maps\\b.map"_s));
    QCOMPARE(presets, QStringList{u"maps\\a.map"_s});
    TWindowDialogRunner none(&Window(), shell_->Prompts, {});
    QCOMPARE(none.RunMapFileDialog(u"x"_s), std::nullopt);
}

// The Edit menu belongs to the Script page: on the Map page Ctrl+E edits nothing.
void TestPalette::editLineOnMapPage() {
    const QString script = u"!SET_MAP \"x.map\"\r\n!SET_MAX_PLAYER 1\r\n!SET_CURR_PLAYER 0\r\n"
                           u"!SET_HOUSE 13 10 20\r\n"_s;
    Prepare(script, 4);
    // The script names a map that is not there: showing the Map page says so.
    shell_->Prompts.ExpectMessageDlg(mrOK).Containing(u"x.map\""_s);
    Control<QTabWidget>(Window(), "pcMain")->setCurrentWidget(Control<QWidget>(Window(), "tsGUI"));
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(Control<QTabWidget>(Window(), "pcMain")->currentWidget(),
             Control<QWidget>(Window(), "tsGUI"));
    // Moving the script into the tree marks the document changed; the test is about what follows.
    Window().Document().MarkSaved();
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
    QTest::keyClick(&Window(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(Editor().ScriptText(), script);
    QVERIFY(Window().Document().State().FileHasSaved());
}

// The seam from the script through the tree into the file: a house moved with Ctrl+E keeps its
// comment, the tree takes it, and the saved file reads back with it.
void TestPalette::editedCommentsReachTheFile() {
    Prepare(u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0 //the "
            u"player\r\n!SET_HUMAN_PLAYER 0\r\n"
            u"!SET_HOUSE 11 22 37 //main store\r\n!SET_CURR_PLAYER 1 //raiders\r\n"
            u"!SET_AI_PLAYER\r\n"_s,
            5);
    shell_->Prompts.ExpectModal([](QDialog& form) {
        Control<QSpinBox>(form, u"seX"_s)->setValue(28);
        return mrOK;
    });
    Editor().setFocus();
    QTest::keyClick(&Editor(), Qt::Key_E, Qt::ControlModifier);
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(Editor().Line(4), u"!SET_HOUSE 11 28 37 //main store"_s);
    // Ctrl+E and OK on a team line without a change keeps its comment too.
    Editor().SetCaretRow(6);
    shell_->Prompts.ExpectModal([](QDialog&) { return mrOK; });
    QTest::keyClick(&Editor(), Qt::Key_E, Qt::ControlModifier);
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    QCOMPARE(Editor().Line(5), u"!SET_CURR_PLAYER 1 //raiders"_s);

    // The script names a map that is not there: showing the Map page says so.
    shell_->Prompts.ExpectMessageDlg(mrOK).Containing(u"m.map\""_s);
    Control<QTabWidget>(Window(), "pcMain")->setCurrentWidget(Control<QWidget>(Window(), "tsGUI"));
    ULV_VERIFY_PROMPTS(shell_->Prompts);
    TTreeNode* house = Window().Mission().FindNode(u"Buildings"_s)->Child(0);
    QCOMPARE(house->Data()->X, 28);
    QCOMPARE(house->Data()->Comment, u"main store"_s);
    const QString file = shell_->Dir.filePath(u"edited.txt"_s);
    QVERIFY(SaveMission(Window().Mission(), file, TMissionFileKind::Plain));
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(saved.readAll());
    QVERIFY2(text.contains(u"!SET_HOUSE 11 28 37 //main store"_s), qPrintable(text));
    QVERIFY2(text.contains(u"!SET_CURR_PLAYER 0 //the player"_s), qPrintable(text));
    QVERIFY2(text.contains(u"!SET_CURR_PLAYER 1 //raiders"_s), qPrintable(text));
}

// The tree path through the window's dialogs: the object's fields in, the form's values back,
// Edited set; Cancel changes nothing. A troop item gets the extra controls, an AI value its
// "Default".
void TestPalette::treePath() {
    TGenericMissionObject clearUp(uvoClearUp);
    clearUp.X = 10;
    clearUp.Y = 12;
    clearUp.Radius = 5;
    shell_->Prompts.ExpectModal([this](QDialog& form) {
        if (Control<QSpinBox>(form, u"seRadius"_s)->value() != 5)
            shell_->Prompts.Fail(u"radius not shown"_s);
        Control<QSpinBox>(form, u"seRadius"_s)->setValue(9);
        return mrOK;
    });
    QVERIFY(Window().ScriptPage().EditTreeObject(clearUp));
    QCOMPARE(clearUp.Radius, 9);
    QCOMPARE(clearUp.X, 10);
    QVERIFY(clearUp.Edited);

    TGenericMissionObject kept(uvoClearUp);
    kept.Radius = 5;
    shell_->Prompts.ExpectModal([](QDialog& form) {
        Control<QSpinBox>(form, u"seRadius"_s)->setValue(9);
        return mrCancel;
    });
    QVERIFY(!Window().ScriptPage().EditTreeObject(kept));
    QCOMPARE(kept.Radius, 5);
    QVERIFY(!kept.Edited);

    TGenericMissionObject troop(uvoTroops);
    shell_->Prompts.ExpectModal([this](QDialog& form) {
        if (!Control<QCheckBox>(form, u"cbFullCondition"_s)->isEnabled())
            shell_->Prompts.Fail(u"the troop extras are not usable"_s);
        return mrCancel;
    });
    QVERIFY(!Window().ScriptPage().EditTreeObject(troop));

    TGenericMissionObject recruits(uvoAIMaxRecruits);
    recruits.Amount = -1;
    shell_->Prompts.ExpectModal([this](QDialog& form) {
        QSpinBox* spin = Control<QSpinBox>(form, u"seNum"_s);
        if (spin->value() != -1 || spin->text() != Rs(TRs::umissionobjects_rsdefault))
            shell_->Prompts.Fail(u"no Default: "_s + spin->text());
        return mrOK;
    });
    QVERIFY(Window().ScriptPage().EditTreeObject(recruits));
    QCOMPARE(recruits.Amount, -1);
    QVERIFY(recruits.Edited);
    ULV_VERIFY_PROMPTS(shell_->Prompts);

    // A kind without a dialog opens nothing.
    TGenericMissionObject aiTeam(uvoAITeam);
    QVERIFY(!Window().ScriptPage().EditTreeObject(aiTeam));
    QVERIFY(!aiTeam.Edited);
}

// The line buffer over the editor: the caret goes to a row's start, groups nest into one undo
// step and tell the editor's listeners of the change once.
void TestPalette::lineBuffer() {
    TScriptEditor editor;
    TScriptLineBuffer lines(editor);
    QCOMPARE(lines.LineCount(), 0);
    QCOMPARE(lines.CaretRow(), 1);
    editor.SetScriptText(u"first line\r\nsecond\r\nthird\r\n"_s);
    editor.SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    editor.setCursorPosition(0, 8);
    lines.SetCaretRow(2);
    int line = -1;
    int index = -1;
    editor.getCursorPosition(&line, &index);
    QCOMPARE(line, 1);
    QCOMPARE(index, 0);
    lines.SetCaretRow(9);
    QCOMPARE(lines.CaretRow(), 3);

    QSignalSpy textChanged(&editor, &QsciScintilla::textChanged);
    QSignalSpy linesChanged(&editor, &QsciScintilla::linesChanged);
    {
        TLineEditGroup outer(lines);
        lines.ReplaceLine(0, u"1"_s);
        {
            TLineEditGroup inner(lines);
            lines.DeleteLine(2);
            lines.InsertLine(2, u"3"_s);
        }
        lines.InsertLine(3, u"4"_s);
    }
    QCOMPARE(editor.ScriptText(), u"1\r\nsecond\r\n3\r\n4\r\n"_s);
    // The group tells its listeners once, at its end.
    QCOMPARE(textChanged.count(), 1);
    QCOMPARE(linesChanged.count(), 1);
    lines.ReplaceLine(1, u"2"_s);
    QCOMPARE(textChanged.count(), 2);
    QCOMPARE(linesChanged.count(), 1);
    editor.undo();
    QCOMPARE(lines.Line(3), u"4"_s);
    editor.undo();
    QCOMPARE(editor.ScriptText(), u"first line\r\nsecond\r\nthird\r\n"_s);
    QVERIFY(!editor.isUndoAvailable());
}

// The Script page with its buttons usable, page by page, for a person to look at.
void TestPalette::screenshots() {
    ULV_PICTURES_ONLY();
    Prepare(u"!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0\r\n!SET_HOUSE 11 20 30\r\n"_s, 3);
    for (const TPalettePage& page : PalettePages()) {
        Control<QTabWidget>(Window(), "pcMissionEditor")
            ->setCurrentWidget(Control<QTabWidget>(Window(), "pcMissionEditor")
                                   ->findChild<QWidget*>(QString::fromLatin1(page.ObjectName)));
        QTest::qWait(20);
        QVERIFY(GrabPng(Window(), u"palette_"_s + QString::fromLatin1(page.ObjectName)));
    }

    // The box of the window's own services for a block edit refused at the goal that stopped
    // the search.
    Window().Services().SetPromptsOverride(nullptr);
    const auto grabBox = [](const QString& name) {
        QTimer::singleShot(0, [name] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box)
                return;
            GrabPng(*box, name);
            QTest::keyClick(box, Qt::Key_Escape);
        });
    };
    Prepare(u"!SET_CURR_PLAYER 1\r\n!ADD_GOAL 3 1 0 2\r\n  !SET_AI_ATTACK TARGET 3\r\n"
            u"!ADD_GOAL 4 1 0 2 //the fort\r\n"_s,
            3);
    grabBox(u"palette_ai_attack_search_stopped"_s);
    Control<QAction>(Window(), "mmiEditLine")->trigger();
    Window().Services().SetPromptsOverride(&shell_->Prompts);
}

QTEST_MAIN(TestPalette)
#include "test_palette.moc"
