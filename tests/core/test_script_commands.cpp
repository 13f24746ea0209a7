// The command palette and Edit Current Line over a script: the palette table, inserting lines
// below the caret, and the whole edit flows with the dialogs and message boxes answered by
// fakes.

#include "FakeDialogRunner.h"
#include "ScriptedPrompts.h"

#include "editing/ScriptCommands.h"
#include "i18n/Strings.h"
#include "mission/MissionObject.h"
#include "script/LineFormats.h"
#include "vocabulary/DialogText.h"

#include <QtTest>

#include <set>

using namespace ulv;
using namespace Qt::StringLiterals;

namespace {

// A script with its dialogs, prompts and modified mark.
struct TScript {
    // Commands receives Buffer, Dialogs and Prompts, and C++ initialises members in declaration
    // order, so these three have to stay declared above it. The lambda captures this, so a copied
    // or moved TScript would go on counting in the old object; each test builds its script in
    // place.
    explicit TScript(QStringList lines = {}, int32_t caretRow = 1)
        : Buffer(std::move(lines), caretRow),
          Commands(Buffer, Dialogs, Prompts, [this] { ++Modified; }) {}

    TMemoryLineBuffer Buffer;
    TFakeDialogRunner Dialogs;
    TScriptedPrompts Prompts;
    // A count rather than a flag, so a test can tell one notification per edit from two.
    int Modified = 0;
    TScriptCommands Commands;
};

// The written lines of a format.
QStringList Texts(const TScriptLines& lines) {
    // A format can return lines that are not meant for the script. Filtering on Written() keeps
    // them out of the expected text instead of letting them show up as blank lines.
    QStringList texts;
    for (const TScriptLine& line : lines)
        if (line.Written())
            texts << line.Text;
    return texts;
}

// One line of every command kind the dialogs edit, as the script writer writes it when the
// mission is saved (Comment "note" where the line carries the item's comment).
QStringList WriterLines() {
    using M = TGenericMissionObject;
    // The shared values are set before fill runs, so a caller can override them, as the calls with
    // m.Comment.clear() do. The object is returned as a temporary unique_ptr that lives until the
    // end of the full statement, long enough for a format to read *item(...) and for its text to
    // be copied into the list.
    const auto item = [](int32_t kind, const std::function<void(M&)>& fill) {
        auto object = std::make_unique<M>(kind);
        object->Comment = QStringLiteral("note");
        object->X = 12;
        object->Y = 34;
        fill(*object);
        return object;
    };
    QStringList lines;
    // A building may give more than one line (here it also carries Damage 9), so it goes through
    // Texts, while the single-line formats below are read directly through .Text.
    lines << Texts(
        BuildingLines(*item(uvoBuilding, [](M& m) { m.BuildingType = 5, m.Damage = 9; })));
    lines << RoadLine(*item(uvoRoad, [](M&) {})).Text;
    lines << WineFieldLine(*item(uvoWineField, [](M&) {})).Text;
    lines << PloughfieldLine(*item(uvoPloughfield, [](M&) {})).Text;
    lines << CenterScreenLine(*item(uvoCenterScreen, [](M&) {})).Text;
    lines << UnitLine(*item(uvoUnit, [](M& m) { m.UnitType = 3; })).Text;
    lines << AnimalLine(*item(uvoAnimals, [](M& m) { m.AnimalType = 2; })).Text;
    lines << UnitByStoreHouseLine(*item(uvoUnitByStoreHouse, [](M& m) { m.UnitType = 1; })).Text;
    lines << BlockHouseLine(*item(uvoBlockHouse, [](M& m) { m.BuildingType = 7; })).Text;
    lines << AllowHouseLine(*item(uvoAllowHouse, [](M& m) { m.BuildingType = 1; })).Text;
    lines << WareLine(*item(uvoWare, [](M& m) { m.WareType = 4, m.Amount = 50; })).Text;
    lines << WareToSecondLine(*item(uvoWareToSecond, [](M& m) {
                 m.WareType = 2, m.Amount = 5;
             })).Text;
    lines << WareToAllLine(*item(uvoWareToAll, [](M& m) { m.WareType = 9, m.Amount = 7; })).Text;
    lines << WeaponLine(*item(uvoWeapon, [](M& m) { m.WeaponType = 3, m.Amount = 8; })).Text;
    lines << AllianceLine(*item(uvoAlly, [](M& m) { m.AllianceType = 1, m.Player = 2; })).Text;
    lines << MaxPlayerLine(3).Text;
    // The current-player line is taken twice, with the item comment and without it, because both
    // forms must survive an edit that changes nothing.
    lines << CurrPlayerLine(1, *item(uvoCurTeam, [](M&) {})).Text;
    lines << CurrPlayerLine(2, *item(uvoCurTeam, [](M& m) { m.Comment.clear(); })).Text;
    lines << HumanPlayerLine(1).Text << EnablePlayerLine(1).Text;
    lines << AIStartPositionLine(*item(uvoAIStartPosition, [](M&) {})).Text;
    lines << GoalLine(*item(uvoGoal, [](M& m) {
                 m.GoalType = 1, m.GoalStatus = 1, m.Player = 2;
             })).Text;
    lines << LostGoalLine(*item(uvoLostGoal, [](M& m) { m.GoalType = 4, m.Player = 0; })).Text;
    lines << MessageLine(*item(uvoSendMessage, [](M& m) {
                 m.MessageNumber = 5, m.MessageDelay = 30;
             })).Text;
    lines << ClearUpLine(*item(uvoClearUp, [](M& m) { m.Radius = 6; })).Text;
    // The loop steps through the kinds by number, so it relies on all kinds from uvoAIMaxRecruits
    // to uvoAIMaxTroops being consecutive and accepted by AIValueLine. A kind inserted between
    // them would be picked up here as well.
    for (int32_t kind = uvoAIMaxRecruits; kind <= uvoAIMaxTroops; ++kind)
        lines << AIValueLine(kind, item(kind, [](M& m) { m.Amount = 4; }).get()).Text;
    lines << TownDefenceLine(*item(uvoAITownDefence, [](M& m) { m.Amount = 100; })).Text;
    // Two troops cover the optional orders: this one moves to 40,41 and then turns, the next one
    // attacks 50,51 and has no comment. TroopLines returns a list, which Texts reduces to the
    // lines that are written.
    lines << Texts(TroopLines(*item(uvoTroops, [](M& m) {
        m.TroopType = 3, m.Direction = 2, m.Rows = 3, m.Amount = 9;
        m.Moving = true, m.MoveX = 40, m.MoveY = 41, m.DirectionAfterMove = 5;
    })));
    lines << Texts(TroopLines(*item(uvoTroops, [](M& m) {
        m.TroopType = 5, m.Rows = 1, m.Amount = 1, m.Comment.clear();
        m.Attacking = true, m.AttackX = 50, m.AttackY = 51;
    })));
    lines << DefenceFormationLine(2,
                                  *item(uvoDefenceFormation,
                                        [](M& m) { m.AIGroupType = 2, m.Amount = 6, m.Rows = 2; }))
                 .Text;
    lines << AIDefenceLine(*item(uvoAIDefence, [](M& m) {
                 m.Direction = 1, m.AIGroupType = 3, m.Radius = 7, m.AILine = 1;
             })).Text;
    lines << MiniMapColorLine(*item(uvoMiniMapColor, [](M& m) { m.ColorIndex = 4; })).Text;
    // With ColorIndex set to uvcUnknown the colour comes from CustomPalette instead of a named
    // entry. The team colour below repeats the pair, with its eight remap numbers held as text in
    // CustomRemap.
    lines << MiniMapColorLine(*item(uvoMiniMapColor, [](M& m) {
                 m.ColorIndex = uvcUnknown, m.CustomPalette = 9;
             })).Text;
    lines << TeamColorLine(*item(uvoTeamColor, [](M& m) { m.ColorIndex = 0; })).Text;
    lines << TeamColorLine(*item(uvoTeamColor, [](M& m) {
                 m.ColorIndex = uvcUnknown, m.CustomRemap = QStringLiteral("1 2 3 4 5 6 7 8");
             })).Text;
    // The file name has a blank and a backslash in it, so the line only survives if the name is
    // read as one quoted piece and not split at the blank.
    lines << SetMapLine(*item(uvoSetMap, [](M& m) {
                 m.MapFile = QStringLiteral("maps\\a b.map");
             })).Text;
    return lines;
}

} // namespace

// Qt Test runs each private slot as a test, apart from initTestCase and the slots ending in _data,
// which supply the rows for the test of the same name. Every test builds its own buffer or
// TScript, so no script state passes from one to the next and their order does not matter. The
// fakes get their answers queued first, then a command runs, then lines, caret, undo steps and
// modified count are compared.
class TestScriptCommands : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this once, before the first test. DialogText is shared by the whole run, so it
    // is loaded here and not per test.
    void initTestCase() { DialogText.LoadTexts(); }

    void memoryBuffer();
    void paletteTable_data();
    void paletteTable();
    void palettePages();
    void addTextAtCurrent_data();
    void addTextAtCurrent();
    void paletteOKInsertsTheLine_data();
    void paletteOKInsertsTheLine();
    void paletteCancelChangesNothing();
    void paletteAIAttack();
    void noDialogInEditMode();
    void editLineOK();
    void okWithoutChangeKeepsTheLine_data();
    void okWithoutChangeKeepsTheLine();
    void editLineCancel();
    void editLineRefused();
    void editLineMapFile();
    void editLineAIAttackBlock();
    void editLineNothingToDo();
};

// The in-memory buffer the other tests rest on: caret limits, grouped and nested undo steps.
void TestScriptCommands::memoryBuffer() {
    // Caret rows count from 1, even with no lines at all: an empty buffer has LineCount 0 but
    // caret row 1, and asking for row 5 leaves it there.
    TMemoryLineBuffer empty;
    QCOMPARE(empty.LineCount(), 0);
    QCOMPARE(empty.CaretRow(), 1);
    empty.SetCaretRow(5);
    QCOMPARE(empty.CaretRow(), 1);

    // Rows outside the script are pulled to the nearest end and not refused: 9 becomes 3 in a
    // script of three lines, and 0 becomes 1.
    TMemoryLineBuffer buffer({"a", "b", "c"}, 9);
    QCOMPARE(buffer.CaretRow(), 3);
    buffer.SetCaretRow(0);
    QCOMPARE(buffer.CaretRow(), 1);

    buffer.ReplaceLine(0, "A"); // outside a group: a step of its own
    // Line indexes count from 0, unlike caret rows. From A,b,c the group goes to A,b after the
    // delete, A,x,b after the insert, A,y,b after the replace and A,y,b,z at the end. The inner
    // BeginEdit and EndEdit only nest, so all of it is one undo step, which with the replace
    // before the group makes two.
    buffer.BeginEdit();
    buffer.DeleteLine(2);
    buffer.BeginEdit();
    buffer.InsertLine(1, "x");
    buffer.ReplaceLine(1, "y");
    buffer.EndEdit();
    // Index 3 equals the line count at this point, which is allowed and appends. This edit comes
    // after the inner EndEdit and must still belong to the outer group.
    buffer.InsertLine(3, "z");
    buffer.EndEdit();
    QVERIFY(buffer.Balanced());
    QCOMPARE(buffer.Lines(), QStringList({"A", "y", "b", "z"}));
    QCOMPARE(buffer.UndoSteps(), 2);
    // The caret is put on row 4, which exists only until the undo. Afterwards it is expected on 3,
    // the last row of the shorter script, and not on row 1, where it stood when the group was
    // opened.
    buffer.SetCaretRow(4);
    QVERIFY(buffer.Undo());
    QCOMPARE(buffer.Lines(), QStringList({"A", "b", "c"}));
    QCOMPARE(buffer.CaretRow(), 3);
    QVERIFY(buffer.Undo());
    QCOMPARE(buffer.Lines(), QStringList({"a", "b", "c"}));
    // Both steps are used up, so Undo reports false and does not throw.
    QVERIFY(!buffer.Undo());

    // The undo steps have brought back three lines, so index 3 is one past the last readable line
    // and 4 is one past the last place to insert. The final EndEdit has no matching BeginEdit.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, buffer.Line(3));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, buffer.InsertLine(4, "x"));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, buffer.EndEdit());
}

// The opens column has two forms, told apart by the first character. A text starting with "!" is
// the script line that goes in at once; any other text is what DumpParameters must print for the
// dialog's object.
void TestScriptCommands::paletteTable_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("caption");
    // The dialog's object with its defaults, or the line inserted without a dialog.
    QTest::addColumn<QString>("opens");

    // The button name is also the row name, so a failure names the button. Qt Test stores a const
    // char* as a QString, which is why the columns are declared as QString.
    auto row = [](const char* button, const char* page, const char* caption, const char* opens) {
        QTest::newRow(button) << button << page << caption << opens;
    };
    row("btnClearUp", "tsMission", "Reveal Map", "XYNum 21 add X=1 Y=1 Radius=10");
    row("btnCentreScreen", "tsMission", "Center Screen", "XY 4 add X=1 Y=1");
    row("btnAddGoal", "tsMission", "Add Goal",
        "NumDropDownDropDown 19 add Condition=0 Status=1 Player=0");
    row("btnAddLostGoal", "tsMission", "Add Lost Goal",
        "NumDropDownDropDown 20 add Condition=0 Status=0 Player=0");
    row("btnDisplayMessage", "tsMission", "Display Message", "XY 34 add X=1 Y=1");
    row("btnAllFighting", "tsMission", "All Fighting", "!SET_TACTIC");
    row("btnClearAll", "tsMission", "Clear Entire Map", "!CLEAR_UP 255");
    row("btnAllied", "tsTeams", "Set Alliance", "NumDropDown 13 add Item=0 Num=0");
    row("btnCurTeam", "tsTeams", "Set Current Team", "Num 15 add Num=0");
    // Starting values are not the same for all number dialogs: this one opens with 2 and Max Serfs
    // with 1, while the other Num rows open with 0.
    row("btnMaxTeams", "tsTeams", "Max Teams", "Num 17 add Num=2");
    row("btnEnableTeam", "tsTeams", "Enable Team", "Num 16 add Num=0");
    row("btnTeamColor", "tsTeams", "Team Color", "DropDown 43 add Item=0 Text=\"\"");
    row("btnAITeam", "tsTeams", "AI Team", "!SET_AI_PLAYER");
    // Captions are compared exactly, so the blank in front of this one and of several AI captions
    // is part of the expected text.
    row("btnHumanTeam", "tsTeams", " Human Team", "Num 23 add Num=0");
    row("btnTeamMiniColor", "tsTeams", "Mini Map Team Color", "DropDown 42 add Item=0 Text=\"\"");
    row("btnAddBuilding", "tsVillage", "Building", "XYDropDown 5 add X=1 Y=1 Item=0");
    row("btnRoad", "tsVillage", "Road", "XY 1 add X=1 Y=1");
    row("btnField", "tsVillage", "Plough Field", "XY 3 add X=1 Y=1");
    row("btnWineField", "tsVillage", "Wine Field", "XY 2 add X=1 Y=1");
    row("btnBuildingDamage", "tsVillage", "Set Building Damage", "Num 14 add Num=0");
    row("btnAllowBuilding", "tsVillage", "Pre-Allow Building", "DropDown 10 add Item=0 Text=\"\"");
    row("btnBlockBuilding", "tsVillage", "Block Building", "DropDown 9 add Item=0 Text=\"\"");
    row("btnAllowAllBuildings", "tsVillage", "Allow All Buildings", "!RELEASE_ALL_HOUSES");
    row("btnAddGruop", "tsTroops", "Add Group",
        "Troup 32 add X=1 Y=1 Direction=0 TroupType=0 Rows=1 Men=1 DirectionAfterMove=0 "
        "MoveTo=0,0 AttackTo=0,0 FullCondition=false");
    row("btnMoveGroup", "tsTroops", "Move Group", "XYDir 31 add X=1 Y=1 Direction=0");
    row("btnTroopCondition", "tsTroops", "Set Troop Condition to Full", "!SET_GROUP_FOOD");
    row("btnGroupAttack", "tsTroops", "Attack", "XY 33 add X=1 Y=1");
    row("btnAddUnitByStorehouse", "tsUnits", "Add Unit at Storehouse",
        "DropDown 8 add Item=0 Text=\"\"");
    row("btnAddUnit", "tsUnits", "Add Unit", "XYDropDown 6 add X=1 Y=1 Item=0");
    row("btnAddAnimal", "tsUnits", "Add Animal", "XYDropDown 7 add X=1 Y=1 Item=0");
    row("btnAddWares", "tsWares", "Add wares to storehouse", "NumDropDown 11 add Item=0 Num=0");
    row("btnAddWeapons", "tsWares", "Add Wepons to Barracks", "NumDropDown 12 add Item=0 Num=0");
    row("btnAddWaresToSecond", "tsWares", "Add wares to second storehouse",
        "NumDropDown 30 add Item=0 Num=0");
    row("btnAddWaresToAll", "tsWares", "Add wares to all players storehouse",
        "NumDropDown 44 add Item=0 Num=0");
    row("btnAINoBuild", "tsAI", " Don't Build", "!SET_AI_NO_BUILD");
    row("btnAIStartPosition", "tsAI", " Start Position", "XY 18 add X=1 Y=1");
    row("btnAIMaxRecruts", "tsAI", " Max Recruts", "Num 24 add Num=0");
    row("btnAIRecrutCounter", "tsAI", " Recrut Timer", "Num 25 add Num=0");
    row("btnAIMaxSerfs", "tsAI", " Max Serfs", "Num 26 add Num=1");
    row("btnAIMaxLabours", "tsAI", " Max Labours", "Num 27 add Num=0");
    row("btnAITownDefence", "tsAI", "Town Defence", "Num 29 add Num=0");
    row("btnAIMaxTroups", "tsAI", " Max Troups", "Num 28 add Num=0");
    row("btnAIMTroupParams", "tsAIMilitary", " Troup Formation",
        "XYDropDown 39 add X=1 Y=1 Item=0");
    row("btnAIMDefence", "tsAIMilitary", " Defence",
        "AIDefence 40 add X=1 Y=1 Radius=5 Direction=0 Group=0 Line=0");
    row("btnAIMAttack", "tsAIMilitary", "Attack",
        "AIAttack 45 add X=1 Y=1 AttackType=0 Target=0 TotalAmount=20 Counter=0 Melee=0 "
        "AntiHorse=0 Ranged=0 Mounted=0");
}

// Every button: its page and caption, and what a click opens (answered with Cancel) or inserts.
void TestScriptCommands::paletteTable() {
    QFETCH(QString, button);
    QFETCH(QString, page);
    QFETCH(QString, caption);
    QFETCH(QString, opens);

    // QVERIFY leaves the test function when it fails, so entry can be dereferenced below without a
    // further check.
    const TPaletteButton* entry = FindPaletteButton(button);
    QVERIFY(entry);
    QCOMPARE(QString::fromLatin1(entry->Page), page);
    QCOMPARE(RsEnglish(entry->Caption), caption);

    // Two lines with the caret on the first make the place of insertion visible: a new line must
    // land between them. Appending at the end would give a different list.
    TScript script({"!SET_CURR_PLAYER 0", "!SET_CURR_PLAYER 1"}, 1);
    const bool direct = opens.startsWith(u'!');
    if (!direct)
        script.Dialogs.AnswerCancel();
    // The click returns true even when the dialog is cancelled, so the result does not tell
    // whether the script changed. Modified and the lines do.
    QVERIFY(script.Commands.PaletteButtonClick(button));
    if (direct) {
        // Inserted at once, without a dialog.
        QCOMPARE(script.Dialogs.Shown.size(), 0);
        QCOMPARE(script.Buffer.Lines(),
                 QStringList({"!SET_CURR_PLAYER 0", opens, "!SET_CURR_PLAYER 1"}));
        QCOMPARE(script.Buffer.CaretRow(), 2);
        QCOMPARE(script.Modified, 1);
    } else {
        QCOMPARE(script.Dialogs.Shown.size(), 1);
        // Cancel alters nothing in the object, so this dump shows the values the dialog opened
        // with.
        QCOMPARE(DumpParameters(script.Dialogs.Shown[0].Object), opens);
        QVERIFY(!script.Dialogs.Shown[0].ShowExtra);
        QVERIFY(!script.Dialogs.Shown[0].AllowDefault);
        QCOMPARE(script.Modified, 0);
    }
    QVERIFY(script.Dialogs.Unexpected.isEmpty());
    ULV_VERIFY_PROMPTS(script.Prompts);
}

// Joining name and caption into one string lets a single comparison check the names, the captions
// and the order of the pages.
void TestScriptCommands::palettePages() {
    QStringList pages;
    for (const TPalettePage& page : PalettePages())
        pages << QString::fromLatin1(page.ObjectName) + u'=' + RsEnglish(page.Caption);
    QCOMPARE(pages, QStringList({"tsMission=Mission", "tsTeams=Teams", "tsVillage=Village",
                                 "tsTroops=Troops", "tsUnits=Units", "tsWares=Wares", "tsAI=AI",
                                 "tsAIMilitary=AI Milirary"}));
    // Buttons are looked up by name, so names must be unique. A set drops duplicates; if its size
    // and the table's size are both 45, no name occurs twice. A new button needs both counts
    // raised and a row of its own in paletteTable_data.
    std::set<QString> names;
    for (const TPaletteButton& button : PaletteButtons())
        names.insert(QString::fromLatin1(button.ObjectName));
    QCOMPARE(int(names.size()), 45);
    QCOMPARE(qsizetype(PaletteButtons().size()), 45);
    QVERIFY(!FindPaletteButton(u"btnNothing"));
}

// The new line goes below the caret row and the caret follows it: from row 2 of a,b,c it becomes
// row 3, ahead of c. An empty script is the exception, since there is no line to go below: the
// text becomes row 1 and the caret stays at 1.
void TestScriptCommands::addTextAtCurrent_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("caretRow");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("caretAfter");
    QTest::newRow("empty script") << QStringList{} << 1 << QStringList{"!NEW"} << 1;
    QTest::newRow("last line") << QStringList{"a", "b"} << 2 << QStringList{"a", "b", "!NEW"} << 3;
    QTest::newRow("middle") << QStringList{"a", "b", "c"} << 2 << QStringList{"a", "b", "!NEW", "c"}
                            << 3;
    QTest::newRow("first line") << QStringList{"a", "b"} << 1 << QStringList{"a", "!NEW", "b"} << 2;
}

void TestScriptCommands::addTextAtCurrent() {
    QFETCH(QStringList, before);
    QFETCH(int, caretRow);
    QFETCH(QStringList, after);
    QFETCH(int, caretAfter);
    TScript script(before, caretRow);
    script.Commands.AddTextAtCurrent(QStringLiteral("!NEW"));
    QCOMPARE(script.Buffer.Lines(), after);
    QCOMPARE(script.Buffer.CaretRow(), caretAfter);
    QCOMPARE(script.Modified, 1);
    // One insertion has to be one undo step, and Balanced() confirms that each opened edit group
    // was closed again.
    QCOMPARE(script.Buffer.UndoSteps(), 1);
    QVERIFY(script.Buffer.Balanced());

    // The core step alone marks nothing.
    TMemoryLineBuffer plain(before, caretRow);
    AddTextAtCurrent(plain, QStringLiteral("!NEW"));
    QCOMPARE(plain.Lines(), after);
}

// The expected lines follow from the starting values in paletteTable_data, because the dialogs are
// accepted as they open. Reveal Map opens with X=1 Y=1 Radius=10 and gives "!CLEAR_UP 1 1 10". A
// list choice is written as the game's code, not as its position: Building opens with Item=0 and
// gives 13, the School House.
void TestScriptCommands::paletteOKInsertsTheLine_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("line");
    QTest::newRow("Reveal Map") << "btnClearUp"
                                << "!CLEAR_UP 1 1 10";
    // A message is written with the !ADD_GOAL command; the last two numbers are the X=1 and Y=1
    // the dialog opened with.
    QTest::newRow("Display Message") << "btnDisplayMessage"
                                     << "!ADD_GOAL 2 0 1 1";
    QTest::newRow("Add Goal") << "btnAddGoal"
                              << "!ADD_GOAL 3 1 0 0 //Destroy important buildings of player 0";
    QTest::newRow("Building") << "btnAddBuilding"
                              << "!SET_HOUSE 13 1 1 //School House";
    // One list choice, Item=0, expands here to eight numbers and the colour's name as comment,
    // whereas the mini map colour below writes a single number for the same choice.
    QTest::newRow("Team Color") << "btnTeamColor"
                                << "!SET_NEW_REMAP 24 25 27 28 29 30 30 31 //Red";
    QTest::newRow("Mini Map Team Color") << "btnTeamMiniColor"
                                         << "!SET_MAP_COLOR 229 //Red";
    QTest::newRow("Add Group") << "btnAddGruop"
                               << "!SET_GROUP 14 1 1 0 1 1 //Militia";
    QTest::newRow("Max Recruts") << "btnAIMaxRecruts"
                                 << "!SET_AI_CHARACTER RECRUTS 0";
}

void TestScriptCommands::paletteOKInsertsTheLine() {
    QFETCH(QString, button);
    QFETCH(QString, line);
    TScript script({"a", "b", "c"}, 2);
    // AnswerOK without a function accepts the dialog without touching any value.
    script.Dialogs.AnswerOK();
    QVERIFY(script.Commands.PaletteButtonClick(button));
    QCOMPARE(script.Buffer.Lines(), QStringList({"a", "b", line, "c"}));
    QCOMPARE(script.Buffer.CaretRow(), 3);
    QCOMPARE(script.Modified, 1);
    QCOMPARE(script.Buffer.UndoSteps(), 1);
    QVERIFY(script.Buffer.Undo());
    QCOMPARE(script.Buffer.Lines(), QStringList({"a", "b", "c"}));
}

void TestScriptCommands::paletteCancelChangesNothing() {
    // Walking the real table means that a new dialog button is covered without adding a row. The
    // two routines skipped put their line in without a dialog, so there would be nothing to
    // cancel. Each button gets a fresh script, so one that changed something could not hide behind
    // the next.
    for (const TPaletteButton& button : PaletteButtons()) {
        if (button.Routine == TPaletteRoutine::EditNoDlg ||
            button.Routine == TPaletteRoutine::AddText)
            continue;
        TScript script({"a", "b"}, 1);
        script.Dialogs.AnswerCancel();
        QVERIFY(script.Commands.PaletteButtonClick(QString::fromLatin1(button.ObjectName)));
        QCOMPARE(script.Buffer.Lines(), QStringList({"a", "b"}));
        QCOMPARE(script.Buffer.CaretRow(), 1);
        QCOMPARE(script.Modified, 0);
        QCOMPARE(script.Buffer.UndoSteps(), 0);
    }
}

void TestScriptCommands::paletteAIAttack() {
    // Number 0 is already taken by row 2, so the new attack has to end with "!COPY_AI_ATTACK 1".
    TScript script({"1", "!COPY_AI_ATTACK 0", "3", "4", "5"}, 3);
    // The function plays the user: it changes the request before OK is returned. With this attack
    // type the block has one TAKEALL line in place of the four TROUP_AMOUNT lines seen in
    // editLineAIAttackBlock.
    script.Dialogs.AnswerOK([](TDialogRequest& r) {
        auto& attack = std::get<TUlvEditAIAttackObject>(r.Object);
        attack.AttackType = uaaForeverTakeAll;
    });
    QVERIFY(script.Commands.PaletteButtonClick(u"btnAIMAttack"));
    QCOMPARE(
        script.Buffer.Lines(),
        QStringList({"1", "!COPY_AI_ATTACK 0", "3",
                     "!SET_AI_ATTACK TYPE 2 //Forever - Take all troops",
                     "!SET_AI_ATTACK TOTAL_AMOUNT 20", "!SET_AI_ATTACK TAKEALL",
                     "!SET_AI_ATTACK TARGET 0 //Closest Unit", "!COPY_AI_ATTACK 1", "4", "5"}));
    // Five lines go in below row 3 and fill rows 4 to 8, so the caret ends on the last of them,
    // the !COPY_AI_ATTACK line. The five still form one undo step.
    QCOMPARE(script.Buffer.CaretRow(), 8);
    QCOMPARE(script.Modified, 1);
    QCOMPARE(script.Buffer.UndoSteps(), 1);

    // Every number in use: the message, nothing inserted.
    QStringList all;
    // Numbers 0 to 999 are all used, which is exactly the range the message speaks of. One gap
    // would be enough for the insertion to succeed.
    for (int n = 0; n < 1000; ++n)
        all << QStringLiteral("!COPY_AI_ATTACK %1").arg(n);
    TScript full(all, 1);
    full.Dialogs.AnswerOK();
    full.Prompts.ExpectMessageDlg(mrOK)
        .Text("Error: No avalible AI Attack number found under 1000.")
        .Type(TMsgDlgType::Error)
        .Buttons(mbOK);
    QVERIFY(full.Commands.PaletteButtonClick(u"btnAIMAttack"));
    QCOMPARE(full.Buffer.Lines(), all);
    QCOMPARE(full.Modified, 0);
    ULV_VERIFY_PROMPTS(full.Prompts);
}

void TestScriptCommands::noDialogInEditMode() {
    TScript script({"a"}, 1);
    script.Prompts.ExpectMessageDlg(mrOK)
        .Text("As there are no parameters for AI No Build, there is no dialog.")
        .Type(TMsgDlgType::Information)
        .Buttons(mbOK);
    // DisplayEditForm is called directly with uvmEdit, since a palette click adds and does not
    // edit. It returns false because nothing was changed, and the user gets a message in place of
    // a form.
    QVERIFY(!script.Commands.DisplayEditForm(TPaletteRoutine::EditNoDlg, uvoAINoBuild, uvmEdit));
    QCOMPARE(script.Buffer.Lines(), QStringList({"a"}));
    QCOMPARE(script.Modified, 0);
    ULV_VERIFY_PROMPTS(script.Prompts);
}

void TestScriptCommands::editLineOK() {
    // The line has an indent and a comment of its own. Both must come through the edit, even
    // though the building changes from 13 to 14 and "//old" is not a name the editor would write.
    TScript script({"!SET_CURR_PLAYER 0", "  !SET_HOUSE 13 10 20 //old", "!SET_CURR_PLAYER 1"}, 2);
    script.Dialogs.AnswerOK([](TDialogRequest& r) {
        auto& house = std::get<TUlvEditXYDropDownObject>(r.Object);
        house.X = 11;
        house.Item = 14; // the dialog returns the code of the quarry
    });
    QVERIFY(script.Commands.EditCurrentLine());
    // Shown keeps the request as the dialog received it, so X is still 10 here although the answer
    // set 11. Item=0 is the list position of code 13, while the answer gives Item as the code
    // itself, 14; the two directions use different numbers.
    QCOMPARE(DumpParameters(script.Dialogs.Shown[0].Object),
             QStringLiteral("XYDropDown 5 edit X=10 Y=20 Item=0"));
    QCOMPARE(
        script.Buffer.Lines(),
        QStringList({"!SET_CURR_PLAYER 0", "  !SET_HOUSE 14 11 20 //old", "!SET_CURR_PLAYER 1"}));
    QCOMPARE(script.Buffer.CaretRow(), 2);
    QCOMPARE(script.Modified, 1);
    QCOMPARE(script.Buffer.UndoSteps(), 1);
    QVERIFY(script.Buffer.Undo());
    QCOMPARE(script.Buffer.Line(1), QStringLiteral("  !SET_HOUSE 13 10 20 //old"));
}

// Typed values such as +13 and 012 would come out as 13 and 12 if the line were written anew, and
// own comments would give way to standard ones. These rows therefore pass only when an unchanged
// OK leaves the text alone.
void TestScriptCommands::okWithoutChangeKeepsTheLine_data() {
    QTest::addColumn<QString>("line");
    // The editor's own lines, indented as in a team's block.
    for (const QString& line : WriterLines())
        QTest::addRow("written: %s", qPrintable(line)) << u"  "_s + line;
    // Lines typed by hand, with comments, odd blanks and values the editor writes otherwise.
    for (const char* line : {"!SET_HOUSE 11 22 37 //main store",
                             "\t!SET_HOUSE\t+13   10 20  // the school  ",
                             "!SET_UNIT 3 10 10 //Farmer",
                             "!SET_UNIT 25 1 2",
                             "!SET_STREET 4 5 //north road",
                             "!SET_STOCK 3 4",
                             "!ADD_WARE 5 012 //lots",
                             "!SET_ALLIANCE 1 1 //friends",
                             "!SET_CURR_PLAYER 0 //the player",
                             "!SET_CURR_PLAYER 1 //raiders",
                             "!SET_GROUP 15 38 40 2 3 9 //axes",
                             "!SEND_GROUP 30 30 4 //to the ford",
                             "!CLEAR_UP 40 45 12 //home valley",
                             "!ADD_GOAL 2 0 5 10 //hello",
                             "!SET_AI_CHARACTER RECRUTS 5 //five",
                             "!SET_AI_CHARACTER TROUP_PARAM 0 6 2 //wall",
                             "!SET_AI_DEFENSE 5 6 1 2 7 1 //gate",
                             "!SET_NEW_REMAP 1 2 3 4 5 6 7 8 //mine",
                             "!SET_MAP_COLOR 43 //orange",
                             "!SET_MAP \"m.map\" //the valley",
                             "!SET_MAX_PLAYER 9 //all",
                             "!SET_HOUSE_DAMAGE 40 //burnt"})
        QTest::addRow("typed: %s", line) << QString::fromLatin1(line);
}

// Edit Current Line, then OK without a change: the line stays byte for byte, and neither the
// undo history nor the modified mark moves.
void TestScriptCommands::okWithoutChangeKeepsTheLine() {
    QFETCH(QString, line);
    const QStringList lines = {u"!SET_CURR_PLAYER 0"_s, line, u"!SET_CURR_PLAYER 1"_s};
    // The blank after !SET_MAP in the check below keeps !SET_MAP_COLOR lines with the ordinary
    // dialogs. section takes the text between the first two quotes, so !SET_MAP "m.map" //the
    // valley is answered with m.map.
    TScript script(lines, 2);
    // The map-file form accepts the file the line names.
    if (line.contains(u"!SET_MAP "_s))
        script.Dialogs.AnswerMapFile(line.section(u'"', 1, 1));
    else
        script.Dialogs.AnswerOK();
    // An accepted but unchanged edit returns false, the same as a cancelled one: the result says
    // whether the script changed.
    QVERIFY(!script.Commands.EditCurrentLine());
    // Exactly one form, of either kind, must have opened. Without this check a line that was
    // refused outright would also pass, as it too stays unchanged.
    QCOMPARE(script.Dialogs.Shown.size() + script.Dialogs.MapPresets.size(), 1);
    QVERIFY2(script.Dialogs.Unexpected.isEmpty(), qPrintable(script.Dialogs.Unexpected.join(u' ')));
    QCOMPARE(script.Buffer.Lines(), lines);
    QCOMPARE(script.Buffer.UndoSteps(), 0);
    QCOMPARE(script.Modified, 0);
    ULV_VERIFY_PROMPTS(script.Prompts);
}

void TestScriptCommands::editLineCancel() {
    const QStringList lines = {"a", "\t!ADD_WARE 5 12", "c"};
    TScript script(lines, 2);
    script.Dialogs.AnswerCancel();
    QVERIFY(!script.Commands.EditCurrentLine());
    QCOMPARE(script.Dialogs.Shown.size(), 1);
    QCOMPARE(script.Buffer.Lines(), lines);
    QCOMPARE(script.Modified, 0);
    QCOMPARE(script.Buffer.UndoSteps(), 0);
}

void TestScriptCommands::editLineRefused() {
    const QStringList lines = {"!BLOCK_HOUSE 40", "!SET_MULTIPLAYER", "!CLEAR_UP 255"};
    // The message boxes are queued in the order of the rows: a value out of range on row 1, an
    // unknown command on row 2, a command without parameters on row 3. Changing the order of the
    // lines means changing the order of the expectations.
    TScript script(lines, 1);
    script.Prompts.ExpectMessageDlg(mrOK)
        .Text("Error with first parameter: 40: Not inside valid range.")
        .Type(TMsgDlgType::Warning)
        .Buttons(mbOK);
    script.Prompts.ExpectMessageDlg(mrOK)
        .Text("Error: Command: \"!SET_MULTIPLAYER\" Is unknown")
        .Type(TMsgDlgType::Warning)
        .Buttons(mbOK);
    // "!CLEAR_UP 255" is taken as Clear All, not as a Reveal Map with values left out, so it gets
    // an information box where the first two rows get warnings.
    script.Prompts.ExpectMessageDlg(mrOK)
        .Text("As there are no parameters for Clear All, there is no dialog.")
        .Type(TMsgDlgType::Information)
        .Buttons(mbOK);
    for (int row = 1; row <= 3; ++row) {
        script.Buffer.SetCaretRow(row);
        QVERIFY(!script.Commands.EditCurrentLine());
    }
    QCOMPARE(script.Dialogs.Shown.size(), 0);
    QCOMPARE(script.Buffer.Lines(), lines);
    QCOMPARE(script.Modified, 0);
    ULV_VERIFY_PROMPTS(script.Prompts);
}

void TestScriptCommands::editLineMapFile() {
    TScript script({"!SET_MAX_PLAYER 1", " !SET_MAP \"data\\my map.map\""}, 2);
    // An empty optional stands for a cancelled file form, a file name for an accepted one.
    script.Dialogs.AnswerMapFile(std::nullopt);
    QVERIFY(!script.Commands.EditCurrentLine());
    QCOMPARE(script.Modified, 0);

    script.Dialogs.AnswerMapFile(QStringLiteral("data\\other.map"));
    QVERIFY(script.Commands.EditCurrentLine());
    // Both edits ran on the same script, so two presets are recorded. They are equal because the
    // cancelled edit left the line as it was; the quotes are not part of the preset.
    QCOMPARE(script.Dialogs.MapPresets, QStringList({"data\\my map.map", "data\\my map.map"}));
    QCOMPARE(script.Buffer.Line(1), QStringLiteral(" !SET_MAP \"data\\other.map\""));
    QCOMPARE(script.Modified, 1);
    QCOMPARE(script.Buffer.UndoSteps(), 1);
}

void TestScriptCommands::editLineAIAttackBlock() {
    const QStringList lines = {"!SET_CURR_PLAYER 1", "!SET_AI_ATTACK TYPE 0",
                               "!SET_AI_ATTACK TOTAL_AMOUNT 7", "!COPY_AI_ATTACK 3",
                               "!SET_CURR_PLAYER 2"};
    // Cancel: nothing changes, the caret stays where it was.
    TScript cancelled(lines, 3);
    cancelled.Dialogs.AnswerCancel();
    QVERIFY(!cancelled.Commands.EditCurrentLine());
    QCOMPARE(DumpParameters(cancelled.Dialogs.Shown[0].Object),
             QStringLiteral("AIAttack 45 edit X=1 Y=1 AttackType=0 Target=0 TotalAmount=7 "
                            "Counter=0 Melee=0 AntiHorse=0 Ranged=0 Mounted=0"));
    QCOMPARE(cancelled.Buffer.Lines(), lines);
    QCOMPARE(cancelled.Buffer.CaretRow(), 3);
    QCOMPARE(cancelled.Modified, 0);

    // OK: the block is written anew with the dialog's values and its own number.
    TScript script(lines, 4);
    script.Dialogs.AnswerOK(
        [](TDialogRequest& r) { std::get<TUlvEditAIAttackObject>(r.Object).TotalAmount = 9; });
    QVERIFY(script.Commands.EditCurrentLine());
    QCOMPARE(
        script.Buffer.Lines(),
        QStringList({"!SET_CURR_PLAYER 1", "!SET_AI_ATTACK TYPE 0 //Forever",
                     "!SET_AI_ATTACK TOTAL_AMOUNT 9", "!SET_AI_ATTACK TROUP_AMOUNT 0 0 //Melee",
                     "!SET_AI_ATTACK TROUP_AMOUNT 1 0 //Anti-horse",
                     "!SET_AI_ATTACK TROUP_AMOUNT 2 0 //Ranged",
                     "!SET_AI_ATTACK TROUP_AMOUNT 3 0 //Mounted",
                     "!SET_AI_ATTACK TARGET 0 //Closest Unit", "!COPY_AI_ATTACK 3",
                     "!SET_CURR_PLAYER 2"}));
    // The three old lines on rows 2 to 4 become eight on rows 2 to 9, and the caret goes to the
    // last of them. Removing and inserting share one undo step, so a single Undo brings the short
    // block back.
    QCOMPARE(script.Buffer.CaretRow(), 9);
    QCOMPARE(script.Modified, 1);
    QCOMPARE(script.Buffer.UndoSteps(), 1);
    QVERIFY(script.Buffer.Undo());
    QCOMPARE(script.Buffer.Lines(), lines);

    // No end line: the error box, no dialog.
    TScript broken({"!SET_AI_ATTACK TYPE 0", "!SET_CURR_PLAYER 2"}, 1);
    broken.Prompts.ExpectMessageDlg(mrOK)
        .Containing("Error: No end tag (!COPY_AI_ATTACK) found.")
        .Type(TMsgDlgType::Error)
        .Buttons(mbOK);
    QVERIFY(!broken.Commands.EditCurrentLine());
    QCOMPARE(broken.Dialogs.Shown.size(), 0);
    ULV_VERIFY_PROMPTS(broken.Prompts);
}

void TestScriptCommands::editLineNothingToDo() {
    for (const QStringList& lines :
         {QStringList{}, QStringList{""}, QStringList{"no command"}, QStringList{"!X"}}) {
        // The first case has no lines at all while the caret row is still 1, so the command must
        // check the line count before it reads: Line throws for an index outside the script. The
        // other cases are passed over without a message, unlike "!SET_MULTIPLAYER" in
        // editLineRefused, which is reported as unknown.
        TScript script(lines, 1);
        QVERIFY(!script.Commands.EditCurrentLine());
        QCOMPARE(script.Buffer.Lines(), lines);
        QCOMPARE(script.Dialogs.Shown.size(), 0);
        ULV_VERIFY_PROMPTS(script.Prompts);
    }
}

// The guiless main creates a QCoreApplication, which is enough because fakes stand in for the
// dialogs and message boxes. The moc include below is needed since the Q_OBJECT class is declared
// in this source file and not in a header.
QTEST_GUILESS_MAIN(TestScriptCommands)
#include "test_script_commands.moc"
