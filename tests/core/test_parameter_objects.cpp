// Parameter objects and their command lines, dialog titles, the remap text of the colour form,
// the per-command variants of the dialog forms and their enable rules.

#include "EnglishTexts.h"
#include "MoWriter.h"

#include "base/Failure.h"
#include "editing/DialogVariants.h"
#include "editing/ParameterObjects.h"
#include "editing/RemapText.h"
#include "i18n/Catalog.h"
#include "i18n/Strings.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"

#include <QtTest>

#include <functional>
#include <stdexcept>

using namespace ulv;
using namespace ulv::test;

// Parameter objects are filled with codes, turned into script lines and compared with the exact
// text, and the tables behind the dialogs are asked for labels, ranges, lists and enable rules.
// Most checks are pairs: a function ending in _data fills a table, and its namesake runs once per
// row. The translated texts are shared by the whole program, so the class sets English before and
// after its tests, and the one test that switches language restores it by a scope guard. The three
// enums are declared as metatypes because they serve as column types of such tables.
Q_DECLARE_METATYPE(ulv::TUlvDialogForm)
Q_DECLARE_METATYPE(ulv::TNameList)
Q_DECLARE_METATYPE(ulv::TCodeTable)

namespace {

// Passes when the call throws a TUlvError of kind InvalidInteger. An error of another kind fails
// the comparison, and an exception of another type is not caught here.
template <class F> void VerifyRangeFailure(F&& read) {
    try {
        read();
        QFAIL("expected a range-check failure");
    } catch (const TUlvError& error) {
        QCOMPARE(error.Kind(), TFailureKind::InvalidInteger);
    }
}

// Objects of the line examples, filled as the dialogs leave them (choices as codes).
TUlvEditXYObject XY(TUlvObjectType command, int32_t x, int32_t y) {
    TUlvEditXYObject o(command);
    o.SetX(x);
    o.SetY(y);
    return o;
}

// Item is a code of the script and not a row of the list: 9 stands for the Laborer in "!SET_UNIT 9
// 20 14".
TUlvEditXYDropDownObject XYItem(TUlvObjectType command, int32_t item, int32_t x, int32_t y) {
    TUlvEditXYDropDownObject o(command);
    o.Item = item;
    o.SetX(x);
    o.SetY(y);
    return o;
}

// The text matters for the team colour, whose line is built from the remap values in it and not
// from the item.
TUlvEditDropDownObject Item(TUlvObjectType command, int32_t item, const QString& text = {}) {
    TUlvEditDropDownObject o(command);
    o.Item = item;
    o.Text = text;
    return o;
}

// The number comes first here, but the line for wares and weapons writes the item first: number 10
// and item 5 give "!ADD_WARE 5 10". The alliance keeps the order of the arguments.
TUlvEditNumDropDownObject NumItem(TUlvObjectType command, int32_t num, int32_t item) {
    TUlvEditNumDropDownObject o(command);
    o.Num = num;
    o.Item = item;
    return o;
}

TUlvEditNumObject Num(TUlvObjectType command, int32_t num) {
    TUlvEditNumObject o(command);
    o.Num = num;
    return o;
}

// The line puts a constant 0 between status and player, so condition 3, status 1 and player 2
// become "3 1 0 2".
TUlvEditNumDropDownDropDownObject Goal(TUlvObjectType command, int32_t condition, int32_t status,
                                       int32_t player) {
    TUlvEditNumDropDownDropDownObject o(command);
    o.Condition = condition;
    o.Status = status;
    o.Player = player;
    return o;
}

TUlvEditXYNumObject XYNum(TUlvObjectType command, int32_t x, int32_t y, int32_t radius) {
    TUlvEditXYNumObject o(command);
    o.X = x;
    o.Y = y;
    o.Radius = radius;
    return o;
}

TUlvEditXYDirObject XYDir(int32_t x, int32_t y, int32_t direction) {
    TUlvEditXYDirObject o(uvoMoveTroops);
    o.X = x;
    o.Y = y;
    o.Direction = direction;
    return o;
}

// Men come before rows in the arguments, while the line writes rows first: 6 men in 3 rows end it
// with "3 6".
TUlvEditTroopObject Troop(int32_t type, int32_t x, int32_t y, int32_t direction, int32_t men,
                          int32_t rows) {
    TUlvEditTroopObject o(uvoTroops);
    o.TroopType = type;
    o.X = x;
    o.Y = y;
    o.Direction = direction;
    o.Men = men;
    o.Rows = rows;
    return o;
}

// The arguments stand in the order of the line's six numbers. The fourth, the group, chooses the
// name in the comment.
TUlvEditAIDefenceObject Defence(int32_t x, int32_t y, int32_t direction, int32_t group,
                                int32_t radius, int32_t line) {
    TUlvEditAIDefenceObject o(uvoAIDefence);
    o.X = x;
    o.Y = y;
    o.Direction = direction;
    o.Group = group;
    o.Radius = radius;
    o.Line = line;
    return o;
}

// The amounts are fixed, so type and target alone decide which lines the block has. Counter and
// position are filled in even where the block must leave them out, which proves that they are left
// out by rule and not for being 0.
TUlvEditAIAttackObject Attack(int32_t type, int32_t target) {
    TUlvEditAIAttackObject o(uvoAIAttack);
    o.AttackType = type;
    o.Target = target;
    o.TotalAmount = 20;
    o.Counter = 300;
    o.Melee = 2;
    o.Ranged = 0;
    o.Mounted = 1;
    o.AntiHorse = 0;
    o.X = 45;
    o.Y = 67;
    return o;
}

// Eight values with one blank between them, the form in which a remap is stored, split and joined.
// It must equal the text of the table's row for red.
const QString RedRemap = QStringLiteral("24 25 27 28 29 30 30 31");

} // namespace

class TestParameterObjects : public QObject {
    Q_OBJECT

  private slots:
    // The expected texts are English, so the tables have to be reset before the first row is
    // built.
    void initTestCase() { RestoreEnglish(); }
    void cleanupTestCase() { RestoreEnglish(); }

    void newObjectIsEmpty() {
        // The constructor takes just the command; a new object is in Add mode, and the fields
        // sampled here are zero, false or empty.
        const TUlvEditTroopObject troop(uvoTroops);
        QCOMPARE(troop.Command, uvoTroops);
        QCOMPARE(troop.Mode, uvmAdd);
        QCOMPARE(troop.MoveToX, 0);
        QCOMPARE(troop.FullCondition, false);
        const TUlvEditColorObject colour(uvoTeamColor);
        QVERIFY(colour.Remap.isEmpty());
        QCOMPARE(colour.ColorIndex, 0);
    }

    void lines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        // The call of GetText() stands in the row itself, so the lines are built while the table
        // is being filled and lines() merely compares two strings. An exception from GetText()
        // would therefore show up in the data function.
        const auto row = [](const char* name, const QString& line, const char* expected) {
            QTest::newRow(name) << line << QString::fromUtf8(expected);
        };
        row("road", XY(uvoRoad, 10, 12).GetText(), "!SET_STREET 10 12");
        // A message is written as a goal: "2 0" belongs to the fixed part of the line, and the
        // message number 5 and the delay 30 follow as X and Y.
        row("message", XY(uvoSendMessage, 5, 30).GetText(), "!ADD_GOAL 2 0 5 30");
        // Negative numbers are written as they are; the line does not enforce the ranges of the
        // spin boxes.
        row("negative numbers", XY(uvoRoad, -1, -25).GetText(), "!SET_STREET -1 -25");
        // The name behind "//" is found by the code and follows the numbers after a blank.
        row("unit", XYItem(uvoUnit, 9, 20, 14).GetText(), "!SET_UNIT 9 20 14 //Laborer");
        row("house", XYItem(uvoBuilding, 13, 3, 4).GetText(), "!SET_HOUSE 13 3 4 //School House");
        row("animal", XYItem(uvoAnimals, 28, 7, 8).GetText(), "!SET_UNIT 28 7 8 //Crab");
        row("defence formation", XYItem(uvoDefenceFormation, 2, 10, 3).GetText(),
            "!SET_AI_CHARACTER TROUP_PARAM 2 10 3 //Ranged");
        // An object whose command isn't one of its form's writes the keyword and drops its
        // parameters instead of failing.
        row("keyword alone for a command without parameters", XYItem(uvoRoad, 1, 2, 3).GetText(),
            "!SET_STREET");
        // Code 26 has no entry in the list of houses. The numbers are still written, and just the
        // comment with the name is missing.
        row("house code without a position", XYItem(uvoBuilding, 26, 3, 4).GetText(),
            "!SET_HOUSE 26 3 4");
        row("unit at storehouse", Item(uvoUnitByStoreHouse, 9).GetText(),
            "!SET_UNIT_BY_STOCK 9 //Laborer");
        row("block house", Item(uvoBlockHouse, 13).GetText(), "!BLOCK_HOUSE 13 //School House");
        row("allow house", Item(uvoAllowHouse, 23).GetText(),
            "!RELEASE_HOUSE 23 //Vehicles Workshop");
        // Two colours share code 43, so the search has to settle on one of them; the name expected
        // is Orange Red.
        row("minimap colour shared by two rows", Item(uvoMiniMapColor, 43).GetText(),
            "!SET_MAP_COLOR 43 //Orange Red");
        // An unknown colour does get a comment, unlike an unknown house, because the colour list
        // has an entry "Custom" for it.
        row("minimap colour of no row", Item(uvoMiniMapColor, 1).GetText(),
            "!SET_MAP_COLOR 1 //Custom");
        // The item is 0 and plays no part: both the numbers and the name Red follow from the remap
        // text.
        row("team colour", Item(uvoTeamColor, 0, RedRemap).GetText(),
            "!SET_NEW_REMAP 24 25 27 28 29 30 30 31 //Red");
        // The two blanks are intended: one follows the keyword, one precedes the comment, and the
        // empty remap stands between them.
        row("empty team colour", Item(uvoTeamColor, 0).GetText(), "!SET_NEW_REMAP  //Custom");
        row("drop-down without parameters", Item(uvoRoad, 3).GetText(), "!SET_STREET");
        row("ware", NumItem(uvoWare, 10, 5).GetText(), "!ADD_WARE 5 10 //Coal");
        row("ware to second", NumItem(uvoWareToSecond, 3, 27).GetText(),
            "!ADD_WARE_TO_SECOND 27 3 //Fish");
        row("ware to all", NumItem(uvoWareToAll, -1, 0).GetText(),
            "!ADD_WARE_TO_ALL 0 -1 //Tree Trunks");
        row("weapon", NumItem(uvoWeapon, 4, 16).GetText(), "!ADD_WEAPON 16 4 //Wooden Shields");
        // Number first, then the code of the status, the reverse of the ware lines above.
        row("alliance", NumItem(uvoAlly, 2, 1).GetText(), "!SET_ALLIANCE 2 1 //Allied");
        row("alliance code without a position", NumItem(uvoAlly, 2, 5).GetText(),
            "!SET_ALLIANCE 2 5");
        row("weapon code without a position", NumItem(uvoWeapon, 4, 3).GetText(),
            "!ADD_WEAPON 3 4");
        row("number list without parameters", NumItem(uvoMiniMapColor, 43, 4).GetText(),
            "!SET_MAP_COLOR");
        // With the same command the colour object gives the bare keyword, while the drop-down
        // object above writes the remap values.
        row("colour object", TUlvEditColorObject(uvoTeamColor).GetText(), "!SET_NEW_REMAP");
        row("number", Num(uvoMaxTeams, 3).GetText(), "!SET_MAX_PLAYER 3");
        row("two-word keyword", Num(uvoAIMaxRecruits, 5).GetText(), "!SET_AI_CHARACTER RECRUTS 5");
        row("default amount", Num(uvoAITownDefence, -1).GetText(),
            "!SET_AI_CHARACTER TOWN_DEFENSE -1");
        // The comment is put together from four parts: status 1 gives "Destroy", condition 3
        // "important buildings", then come "of player" and the number 2.
        row("goal", Goal(uvoGoal, 3, 1, 2).GetText(),
            "!ADD_GOAL 3 1 0 2 //Destroy important buildings of player 2");
        row("lost goal", Goal(uvoLostGoal, 8, 0, 0).GetText(),
            "!ADD_LOST_GOAL 8 0 0 0 //Retain military buildings of player 0");
        // Condition 5 is in no row of the goal list, so the comment is dropped whole and not left
        // with a gap.
        row("goal condition without a position", Goal(uvoGoal, 5, 0, 1).GetText(),
            "!ADD_GOAL 5 0 0 1");
        // Status 7 would be a range failure for a goal. Here the command takes no parameters, so
        // the field is never looked at.
        row("goal object without parameters", Goal(uvoRoad, 3, 7, 2).GetText(), "!SET_STREET");
        row("clear up", XYNum(uvoClearUp, 1, 2, 3).GetText(), "!CLEAR_UP 1 2 3");
        // The same object as in the row above, but this command has no parameters and its line
        // ends after the keyword.
        row("clear all", XYNum(uvoClearAll, 1, 2, 3).GetText(), "!CLEAR_UP");
        row("facing", XYDir(3, 4, 5).GetText(), "!SEND_GROUP 3 4 5");
        row("troop group", Troop(14, 10, 11, 2, 6, 3).GetText(),
            "!SET_GROUP 14 10 11 2 3 6 //Militia");
        // Code 30 lies outside the troop list; the six numbers stay and the name is left out.
        row("troop code without a position", Troop(30, 10, 11, 2, 6, 3).GetText(),
            "!SET_GROUP 30 10 11 2 3 6");
        row("AI defence", Defence(5, 6, 1, 2, 7, 1).GetText(),
            "!SET_AI_DEFENSE 5 6 1 2 7 1 //Ranged");
        // Group 4 has no name, so the line ends after its numbers.
        row("AI defence group without a position", Defence(5, 6, 1, 4, 7, 0).GetText(),
            "!SET_AI_DEFENSE 5 6 1 4 7 0");
    }
    void lines() {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(line, expected);
    }

    void attackBlocks_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QStringList>("lines");
        // The lines follow the group numbers 0 to 3 and not the order of the fields: melee 2,
        // anti-horse 0, ranged 0, mounted 1. A group with amount 0 still gets its line.
        const QStringList groups = {"!SET_AI_ATTACK TROUP_AMOUNT 0 2 //Melee",
                                    "!SET_AI_ATTACK TROUP_AMOUNT 1 0 //Anti-horse",
                                    "!SET_AI_ATTACK TROUP_AMOUNT 2 0 //Ranged",
                                    "!SET_AI_ATTACK TROUP_AMOUNT 3 1 //Mounted"};
        // Type 0 writes no COUNTER line although the object holds 300. The slot appears in the
        // closing COPY_AI_ATTACK line and nowhere else.
        QTest::newRow("forever, closest unit")
            << 0 << 0 << 0
            << (QStringList{"!SET_AI_ATTACK TYPE 0 //Forever", "!SET_AI_ATTACK TOTAL_AMOUNT 20"} +
                groups +
                QStringList{"!SET_AI_ATTACK TARGET 0 //Closest Unit", "!COPY_AI_ATTACK 0"});
        // The counter stands between the total amount and the groups. Slot 3 differs from the
        // target 2, so a mix-up of the two would be noticed.
        QTest::newRow("once adds the counter")
            << 1 << 2 << 3
            << (QStringList{"!SET_AI_ATTACK TYPE 1 //Once", "!SET_AI_ATTACK TOTAL_AMOUNT 20",
                            "!SET_AI_ATTACK COUNTER 300"} +
                groups +
                QStringList{"!SET_AI_ATTACK TARGET 2 //Closest Building From Start Position",
                            "!COPY_AI_ATTACK 3"});
        // TAKEALL takes the place of the four group lines, while the total amount is still
        // written.
        QTest::newRow("take all has no group lines")
            << 2 << 1 << 1
            << QStringList{"!SET_AI_ATTACK TYPE 2 //Forever - Take all troops",
                           "!SET_AI_ATTACK TOTAL_AMOUNT 20", "!SET_AI_ATTACK TAKEALL",
                           "!SET_AI_ATTACK TARGET 1 //Closest Building From Army",
                           "!COPY_AI_ATTACK 1"};
        // Target 3 is the one that needs a position, written after the target and before the copy
        // line that ends the block.
        QTest::newRow("custom target adds the position")
            << 0 << 3 << 12
            << (QStringList{"!SET_AI_ATTACK TYPE 0 //Forever", "!SET_AI_ATTACK TOTAL_AMOUNT 20"} +
                groups +
                QStringList{"!SET_AI_ATTACK TARGET 3 //Custom X Y", "!SET_AI_ATTACK POSITION 45 67",
                            "!COPY_AI_ATTACK 12"});
    }
    void attackBlocks() {
        QFETCH(int, type);
        QFETCH(int, target);
        QFETCH(int, slot);
        QFETCH(QStringList, lines);
        QCOMPARE(Attack(type, target).GetText(slot), lines);
    }

    // The lists that a field indexes directly are never read outside.
    void fieldsOutsideTheirLists() {
        // A code that is looked up may be unknown, but status, attack type and target index their
        // lists directly, and there a wrong value must throw. Status has the values 0 and 1, so 2
        // is the first one outside.
        VerifyRangeFailure([] { Goal(uvoGoal, 3, 2, 1).GetText(); });
        // Condition 5 alone would just drop the comment; the status is checked even so, and -1
        // fails.
        VerifyRangeFailure([] { Goal(uvoGoal, 5, -1, 1).GetText(); });
        // Types run from 0 to 2 and targets from 0 to 3, so these four calls try the first value
        // beyond the end and one below zero for both.
        VerifyRangeFailure([] { Attack(3, 0).GetText(0); });
        VerifyRangeFailure([] { Attack(-1, 0).GetText(0); });
        VerifyRangeFailure([] { Attack(0, 4).GetText(0); });
        VerifyRangeFailure([] { Attack(2, -1).GetText(0); });
        // The count of the object types is the first value after the last valid one, so the
        // keyword table must refuse it.
        VerifyRangeFailure(
            [] { XY(static_cast<TUlvObjectType>(ObjectTypeCount), 1, 1).GetText(); });
    }

    void keywords() {
        // The keyword comes without its "!" and may consist of two words. An AI attack has an
        // empty one, because it is written as a block of lines with keywords of their own.
        QCOMPARE(CommandKeyword(uvoDefenceFormation), QString("SET_AI_CHARACTER TROUP_PARAM"));
        QCOMPARE(CommandKeyword(uvoAIAttack), QString());
        VerifyRangeFailure([] { CommandKeyword(-1); });
    }

    void captions_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::newRow("add") << int(uvoRoad) << int(uvmAdd) << "Add Road";
        QTest::newRow("edit") << int(uvoRoad) << int(uvmEdit) << "Edit Road";
        // A mode that is neither Add nor Edit gives the plain name of the object and is no error.
        QTest::newRow("other mode") << int(uvoRoad) << 2 << "Road";
        QTest::newRow("negative mode") << int(uvoTroops) << -1 << "Troops";
        QTest::newRow("AI attack") << int(uvoAIAttack) << int(uvmAdd) << "Add AI Attack";
    }
    void captions() {
        QFETCH(int, command);
        QFETCH(int, mode);
        QFETCH(QString, caption);
        QCOMPARE(DialogCaption(command, mode), caption);
    }
    void captionOutsideTheTable() {
        // An unknown mode is tolerated, an unknown command is not: there is no name to show for
        // it.
        VerifyRangeFailure([] { DialogCaption(ObjectTypeCount, uvmAdd); });
    }

    // Tails, titles and form texts follow the running language.
    void secondLanguage() {
        // The catalog holds just the texts used below. Its header declares UTF-8, which the
        // umlauts depend on.
        const QList<TMoEntry> entries = {
            MoHeader("UTF-8"),
            {"Laborer", "Arbeiter"},
            {"Allied", "Verbündet"},
            {"Destroy", "Zerstöre"},
            {"important buildings", "wichtige Gebäude"},
            {"of player", "von Spieler"},
            {"Orange Red", "Orangerot"},
            {"Melee", "Nahkampf"},
            {"Forever", "Für immer"},
            {"Add", "Neu:"},
            {"Road", "Straße"},
            {"X (right)", "X (rechts)"},
        };
        const auto catalog = TCatalog::FromBytes(BuildMo(entries));
        QVERIFY(catalog);
        // A count of zero would mean that no text was replaced, and the comparisons below would
        // then fail for a reason hard to see.
        QVERIFY(ApplyCatalog(*catalog) > 0);
        // The dialog tables have to be loaded again after the catalog is applied, for their names
        // to be in the new language.
        DialogText.LoadTexts();
        // A failed QCOMPARE leaves the function at once, so the return to English is tied to the
        // scope of this object and not to a last statement.
        const TEnglishOnExit english;

        QCOMPARE(XYItem(uvoUnit, 9, 20, 14).GetText(), QString("!SET_UNIT 9 20 14 //Arbeiter"));
        QCOMPARE(NumItem(uvoAlly, 2, 1).GetText(), QString("!SET_ALLIANCE 2 1 //Verbündet"));
        // The parts of the goal comment are translated one by one and then joined, in the same
        // order as in English.
        QCOMPARE(Goal(uvoGoal, 3, 1, 2).GetText(),
                 QString("!ADD_GOAL 3 1 0 2 //Zerstöre wichtige Gebäude von Spieler 2"));
        QCOMPARE(Item(uvoMiniMapColor, 43).GetText(), QString("!SET_MAP_COLOR 43 //Orangerot"));
        const QStringList block = Attack(0, 0).GetText(0);
        QCOMPARE(block.first(), QString("!SET_AI_ATTACK TYPE 0 //Für immer"));
        // Index 2 is the first group line, because type 0 has no counter: 0 is the type, 1 the
        // total amount.
        QCOMPARE(block[2], QString("!SET_AI_ATTACK TROUP_AMOUNT 0 2 //Nahkampf"));
        // The word for the mode and the name of the object are separate texts joined by a blank,
        // so "Neu:" brings its own colon.
        QCOMPARE(DialogCaption(uvoRoad, uvmAdd), QString("Neu: Straße"));
        QCOMPARE(VariantLabel(TUlvDialogForm::XY, u"lblX", uvoRoad), QString("X (rechts)"));
        // Keywords are never translated.
        QCOMPARE(XY(uvoRoad, 1, 2).GetText(), QString("!SET_STREET 1 2"));
    }

    void textAround_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QString>("beforeLast");
        QTest::addColumn<QString>("afterFirst");
        // One function cuts at the last delimiter and the other at the first, so with two
        // delimiters the results overlap in "b".
        QTest::newRow("blanks") << "a b c"
                                << " "
                                << "a b"
                                << "b c";
        // Without the delimiter both results are empty; the text itself is not returned.
        QTest::newRow("missing") << "abc"
                                 << " "
                                 << ""
                                 << "";
        QTest::newRow("long delimiter") << "a--b--c"
                                        << "--"
                                        << "a--b"
                                        << "b--c";
        QTest::newRow("case-sensitive") << "aXb"
                                        << "x"
                                        << ""
                                        << "";
        // A delimiter at the very start or end counts as well, and just that one is cut off: " a "
        // gives " a" and "a ".
        QTest::newRow("at the ends") << " a "
                                     << " "
                                     << " a"
                                     << "a ";
        // An empty delimiter is treated as not found.
        QTest::newRow("empty delimiter") << "abc"
                                         << ""
                                         << ""
                                         << "";
    }
    void textAround() {
        QFETCH(QString, text);
        QFETCH(QString, delimiter);
        QFETCH(QString, beforeLast);
        QFETCH(QString, afterFirst);
        QCOMPARE(TextBeforeLast(text, delimiter), beforeLast);
        QCOMPARE(TextAfterFirst(text, delimiter), afterFirst);
    }

    void splitRemap_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("values");
        QTest::newRow("eight values") << RedRemap << QList<int>{24, 25, 27, 28, 29, 30, 30, 31};
        // The result has eight values whatever the text holds, and places without a number are
        // filled with 1.
        QTest::newRow("empty") << "" << QList<int>{1, 1, 1, 1, 1, 1, 1, 1};
        QTest::newRow("two values") << "5 6" << QList<int>{5, 6, 1, 1, 1, 1, 1, 1};
        // The eighth value becomes 1 and not 8, as if the last piece were the whole rest of the
        // text: "8 9" is no number.
        QTest::newRow("nine values") << "1 2 3 4 5 6 7 8 9" << QList<int>{1, 2, 3, 4, 5, 6, 7, 1};
        // The empty piece between the two blanks takes a place of its own and becomes 1, which
        // moves the 2 to the third place.
        QTest::newRow("two blanks in a row") << "1  2" << QList<int>{1, 1, 2, 1, 1, 1, 1, 1};
        QTest::newRow("leading blank") << " 5 6" << QList<int>{1, 5, 6, 1, 1, 1, 1, 1};
        // The blank at the end spoils the last value: "8 " isn't read as 8, so the place gets the
        // 1.
        QTest::newRow("trailing blank") << "1 2 3 4 5 6 7 8 " << QList<int>{1, 2, 3, 4, 5, 6, 7, 1};
        // Hexadecimal and decimal-point forms don't count as numbers. A bad piece keeps its place,
        // so the 5 stays fifth.
        QTest::newRow("not numbers") << "a 2 0x3 4.0 5" << QList<int>{1, 2, 1, 1, 5, 1, 1, 1};
        // Signs and leading zeros are accepted, and a value below the range of the spin boxes,
        // such as -6, passes unchanged.
        QTest::newRow("leading zeros and signs")
            << "05 -6 +7" << QList<int>{5, -6, 7, 1, 1, 1, 1, 1};
        // A number too large for an int becomes 1 and doesn't disturb the one after it.
        QTest::newRow("too large") << "99999999999 2" << QList<int>{1, 2, 1, 1, 1, 1, 1, 1};
    }
    void splitRemap() {
        QFETCH(QString, text);
        QFETCH(QList<int>, values);
        const TRemapValues split = SplitRemap(text);
        QCOMPARE(QList<int>(split.begin(), split.end()), values);
    }

    void joinRemap() {
        QCOMPARE(JoinRemap({0, 1, 2, 3, 4, 5, 6, 7}), QString("0 1 2 3 4 5 6 7"));
        // Splitting and joining must give back a complete remap unchanged, or opening the colour
        // form and confirming it would alter the script.
        QCOMPARE(JoinRemap(SplitRemap(RedRemap)), RedRemap);
        // A short text does not survive the round trip: the missing six values are written out as
        // 1.
        QCOMPARE(JoinRemap(SplitRemap("5 6")), QString("5 6 1 1 1 1 1 1"));
    }

    void attackEnables_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("groups");
        QTest::addColumn<bool>("time");
        QTest::addColumn<bool>("custom");
        // The rules mirror the lines of the block: groups are open except for type 2, the time for
        // type 1, the custom position for target 3.
        QTest::newRow("forever") << 0 << 0 << true << false << false;
        QTest::newRow("once") << 1 << 1 << true << true << false;
        QTest::newRow("take all") << 2 << 2 << false << false << false;
        QTest::newRow("custom target") << 0 << 3 << true << false << true;
        // -1 means that no entry is chosen. The enable rules accept it, whereas writing the block
        // with such a value fails.
        QTest::newRow("nothing chosen") << -1 << -1 << true << false << false;
    }
    void attackEnables() {
        QFETCH(int, type);
        QFETCH(int, target);
        QFETCH(bool, groups);
        QFETCH(bool, time);
        QFETCH(bool, custom);
        const TAIAttackEnables enables = AIAttackEnables(type, target);
        QCOMPARE(enables.Groups, groups);
        QCOMPARE(enables.Time, time);
        QCOMPARE(enables.CustomTarget, custom);
    }

    void troopEnables() {
        // The first argument is the master switch; the other two open the fields for moving and
        // attacking.
        TTroopEnables e = TroopEnables(true, true, false);
        QVERIFY(e.Extras && e.MoveTarget && !e.AttackTarget);
        e = TroopEnables(true, false, true);
        QVERIFY(e.Extras && !e.MoveTarget && e.AttackTarget);
        // With the master switch off, the two ticked boxes count for nothing and their fields stay
        // closed.
        e = TroopEnables(false, true, true);
        QVERIFY(!e.Extras && !e.MoveTarget && !e.AttackTarget);
    }

    void labels_data() {
        QTest::addColumn<TUlvDialogForm>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("text");
        using F = TUlvDialogForm;
        QTest::newRow("XY heading") << F::XY << "lblPosition" << int(uvoRoad) << "Position";
        // The two numbers of a message are no position, so the heading is blank; the rows below
        // show the labels that X and Y get instead.
        QTest::newRow("XY message heading") << F::XY << "lblPosition" << int(uvoSendMessage) << "";
        QTest::newRow("XY message X") << F::XY << "lblX" << int(uvoSendMessage) << "Message Number";
        QTest::newRow("XY message Y") << F::XY << "lblY" << int(uvoSendMessage) << "Send after";
        QTest::newRow("XY formation heading")
            << F::XY << "lblPosition" << int(uvoDefenceFormation) << "";
        // On this form X is the number of rows and Y the number of men. The form with the
        // drop-down list has them the other way round, so the labels can't be shared between the
        // two.
        QTest::newRow("XY formation X")
            << F::XY << "lblX" << int(uvoDefenceFormation) << "Number of Rows";
        QTest::newRow("XY formation Y")
            << F::XY << "lblY" << int(uvoDefenceFormation) << "Number of Men";
        QTest::newRow("XY road X") << F::XY << "lblX" << int(uvoRoad) << "X (right)";
        QTest::newRow("XYDropDown formation heading")
            << F::XYDropDown << "lblPosition" << int(uvoDefenceFormation) << "";
        // Here X is the number of men, the reverse of the plain XY form above.
        QTest::newRow("XYDropDown formation X")
            << F::XYDropDown << "lblX" << int(uvoDefenceFormation) << "Number of Men";
        QTest::newRow("XYDropDown formation Y")
            << F::XYDropDown << "lblY" << int(uvoDefenceFormation) << "Number of Rows";
        QTest::newRow("XYDropDown house X")
            << F::XYDropDown << "lblX" << int(uvoBuilding) << "X (right)";
        QTest::newRow("XYDropDown unit Y") << F::XYDropDown << "lblY" << int(uvoUnit) << "Y (down)";
        QTest::newRow("XYDropDown animal heading")
            << F::XYDropDown << "lblPosition" << int(uvoAnimals) << "Position";
        QTest::newRow("Num team 15") << F::Num << "lblNum" << int(uvoCurTeam) << "Team";
        QTest::newRow("Num team 16") << F::Num << "lblNum" << int(uvoEnableTeam) << "Team";
        QTest::newRow("Num team 22") << F::Num << "lblNum" << int(uvoAITeam) << "Team";
        QTest::newRow("Num team 23") << F::Num << "lblNum" << int(uvoHumanTeam) << "Team";
        QTest::newRow("Num amount 14") << F::Num << "lblNum" << int(uvoBuildingDamage) << "Amount";
        QTest::newRow("Num amount 24") << F::Num << "lblNum" << int(uvoAIMaxRecruits) << "Amount";
        // One form serves several commands, so its two labels depend on the command: for an
        // alliance the number is a team and the list a status, for a ware they are amount and
        // type.
        QTest::newRow("NumDropDown alliance number")
            << F::NumDropDown << "lblNum" << int(uvoAlly) << "Team";
        QTest::newRow("NumDropDown alliance list")
            << F::NumDropDown << "lblType" << int(uvoAlly) << "Status";
        QTest::newRow("NumDropDown colour number")
            << F::NumDropDown << "lblNum" << int(uvoMiniMapColor) << "Color Code";
        QTest::newRow("NumDropDown colour list")
            << F::NumDropDown << "lblType" << int(uvoMiniMapColor) << "Color";
        QTest::newRow("NumDropDown ware number")
            << F::NumDropDown << "lblNum" << int(uvoWare) << "Amount";
        QTest::newRow("NumDropDown ware list")
            << F::NumDropDown << "lblType" << int(uvoWare) << "Type";
        // The lookup covers the captions of check boxes too, not just those of labels.
        QTest::newRow("troop check box")
            << F::Troop << "cbMovingTo" << int(uvoTroops) << "Moving to";
        QTest::newRow("AI attack heading")
            << F::AIAttack << "lblCustomTarget" << int(uvoAIAttack) << "Custom Target";
    }
    void labels() {
        QFETCH(TUlvDialogForm, form);
        QFETCH(QString, control);
        QFETCH(int, command);
        QFETCH(QString, text);
        QCOMPARE(VariantLabel(form, control, command), text);
    }

    void spins_data() {
        QTest::addColumn<TUlvDialogForm>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("command");
        QTest::addColumn<QList<int>>("range"); // minimum, maximum, start value
        using F = TUlvDialogForm;
        QTest::newRow("XY") << F::XY << "seX" << int(uvoRoad) << QList<int>{0, 200, 1};
        // The same control has other limits for a message than for a position: -1 is allowed, and
        // the maximum rises from 200 to 999999.
        QTest::newRow("message") << F::XY << "seY" << int(uvoSendMessage)
                                 << QList<int>{-1, 999999, 1};
        QTest::newRow("XYDropDown")
            << F::XYDropDown << "seY" << int(uvoUnit) << QList<int>{0, 200, 1};
        QTest::newRow("health lost")
            << F::Building << "seHealthLost" << int(uvoBuilding) << QList<int>{0, 5000, 0};
        // For an alliance the number is a team from 0 to 8, while the ware row below uses the same
        // control for an amount.
        QTest::newRow("alliance team")
            << F::NumDropDown << "seNum" << int(uvoAlly) << QList<int>{0, 8, 0};
        QTest::newRow("ware amount")
            << F::NumDropDown << "seNum" << int(uvoWare) << QList<int>{-1, 999999, 1};
        QTest::newRow("colour code")
            << F::NumDropDown << "seNum" << int(uvoMiniMapColor) << QList<int>{0, 255, 1};
        QTest::newRow("number") << F::Num << "seNum" << int(uvoBuildingDamage)
                                << QList<int>{0, 999999, 0};
        // This is a count of teams, so it runs from 2 to 9, whereas team numbers run from 0 to 8:
        // nine teams end with number 8.
        QTest::newRow("teams") << F::Num << "seNum" << int(uvoMaxTeams) << QList<int>{2, 9, 2};
        QTest::newRow("team") << F::Num << "seNum" << int(uvoCurTeam) << QList<int>{0, 8, 0};
        QTest::newRow("serf factor")
            << F::Num << "seNum" << int(uvoAIMaxSerfs) << QList<int>{1, 9, 1};
        QTest::newRow("player") << F::NumDropDownDropDown << "sePlayer" << int(uvoGoal)
                                << QList<int>{0, 8, 0};
        QTest::newRow("remap") << F::Color << "seRemap8" << int(uvoTeamColor)
                               << QList<int>{0, 255, 1};
        // Men may be -1, but rows start at 1.
        QTest::newRow("men") << F::Troop << "seMen" << int(uvoTroops) << QList<int>{-1, 999, 1};
        QTest::newRow("rows") << F::Troop << "seRows" << int(uvoTroops) << QList<int>{1, 999, 1};
        QTest::newRow("defence radius")
            << F::AIDefence << "seRadius" << int(uvoAIDefence) << QList<int>{-1, 999, 1};
        QTest::newRow("time") << F::AIAttack << "seTimeBeforeAttack" << int(uvoAIAttack)
                              << QList<int>{-1, 999999, 1};
        QTest::newRow("groups") << F::AIAttack << "seAntiHorse" << int(uvoAIAttack)
                                << QList<int>{0, 999, 0};
    }
    void spins() {
        QFETCH(TUlvDialogForm, form);
        QFETCH(QString, control);
        QFETCH(int, command);
        QFETCH(QList<int>, range);
        const TSpinVariant spin = VariantSpin(form, control, command);
        // The outer parentheses keep the commas of the braced list within one macro argument.
        QCOMPARE((QList<int>{spin.Min, spin.Max, spin.Value}), range);
    }

    void lists_data() {
        QTest::addColumn<TUlvDialogForm>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("command");
        QTest::addColumn<TNameList>("list");
        QTest::addColumn<TCodeTable>("codes");
        using F = TUlvDialogForm;
        using L = TNameList;
        using C = TCodeTable;
        QTest::newRow("houses") << F::XYDropDown << "cbType" << int(uvoBuilding) << L::Buildings
                                << C::Buildings;
        QTest::newRow("animals") << F::XYDropDown << "cbType" << int(uvoAnimals) << L::Animals
                                 << C::Animals;
        QTest::newRow("formation")
            << F::XYDropDown << "cbType" << int(uvoDefenceFormation) << L::AITroops << C::AITroops;
        // A command without a list gets the pair None and Row, and no exception is thrown as for
        // an unknown control.
        QTest::newRow("no list") << F::XYDropDown << "cbType" << int(uvoRoad) << L::None << C::Row;
        // The form for buildings always shows houses here, even if asked with the command of a
        // road.
        QTest::newRow("tree house")
            << F::Building << "cbType" << int(uvoRoad) << L::Buildings << C::Buildings;
        QTest::newRow("storehouse units")
            << F::DropDown << "cbType" << int(uvoUnitByStoreHouse) << L::Units << C::Units;
        // Minimap and team colour show the same names but use different codes: a palette number
        // here, a remap text in the next row.
        QTest::newRow("minimap") << F::DropDown << "cbType" << int(uvoMiniMapColor)
                                 << L::NamedColours << C::ColourPalette;
        QTest::newRow("team colour")
            << F::DropDown << "cbType" << int(uvoTeamColor) << L::NamedColours << C::ColourRemap;
        // On this form the colour list includes the entry "Custom", and the row itself serves as
        // the code.
        QTest::newRow("tree minimap")
            << F::NumDropDown << "cbItem" << int(uvoMiniMapColor) << L::AllColours << C::Row;
        QTest::newRow("weapons") << F::NumDropDown << "cbItem" << int(uvoWeapon) << L::Weapons
                                 << C::Weapons;
        QTest::newRow("goal") << F::NumDropDownDropDown << "cbCondition" << int(uvoLostGoal)
                              << L::Goals << C::Goals;
        // Unlike the building form, the goal form does look at the command and has no list for a
        // foreign one.
        QTest::newRow("goal of another command")
            << F::NumDropDownDropDown << "cbStatus" << int(uvoRoad) << L::None << C::Row;
        QTest::newRow("troops") << F::Troop << "cbTroupType" << int(uvoTroops) << L::Troops
                                << C::Troops;
        QTest::newRow("lines") << F::AIDefence << "cbLine" << int(uvoAIDefence) << L::AILines
                               << C::AILines;
        QTest::newRow("targets") << F::AIAttack << "cbTarget" << int(uvoAIAttack)
                                 << L::AIAttackTargets << C::AIAttackTargets;
    }
    void lists() {
        QFETCH(TUlvDialogForm, form);
        QFETCH(QString, control);
        QFETCH(int, command);
        QFETCH(TNameList, list);
        QFETCH(TCodeTable, codes);
        const TListVariant variant = VariantList(form, control, command);
        QCOMPARE(variant.List, list);
        QCOMPARE(variant.Codes, codes);
    }

    void unknownControl() {
        // A control name that the form doesn't have is a mistake in the program and not in the
        // data, so it throws std::logic_error instead of a range failure.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 VariantLabel(TUlvDialogForm::XY, u"lblNothing", uvoRoad));
        // The name seX exists on the XY form, but the lookup goes by form, so Num does not know
        // it.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 VariantSpin(TUlvDialogForm::Num, u"seX", uvoRoad));
    }

    void nameLists() {
        QCOMPARE(NameListTexts(TNameList::None).size(), 0);
        QCOMPARE(NameListTexts(TNameList::Buildings).first(), QString("School House"));
        QCOMPARE(NameListTexts(TNameList::Goals)[2], QString("important economic buildings"));
        QCOMPARE(NameListTexts(TNameList::AllColours).size(), ColorCount);
        QCOMPARE(NameListTexts(TNameList::AllColours).last(), QString("Custom"));
        // "Custom" is offered when the second argument says that the present colour is the unknown
        // one. For colour 5, or with no argument, the list is one entry shorter.
        QCOMPARE(NameListTexts(TNameList::NamedColours, uvcUnknown).size(), ColorCount);
        QCOMPARE(NameListTexts(TNameList::NamedColours, 5).size(), ColorCount - 1);
        QCOMPARE(NameListTexts(TNameList::NamedColours).size(), ColorCount - 1);
    }

    void codesOfRows() {
        // These calls go from the row of a list to the code in the script, the reverse of the
        // search that finds the name for a line's comment.
        QCOMPARE(CodeOfRow(TCodeTable::Buildings, uvbSchoolHouse), 13);
        QCOMPARE(CodeOfRow(TCodeTable::Units, uvuLaborer), 9);
        QCOMPARE(CodeOfRow(TCodeTable::Goals, uvgEconomic), 6);
        QCOMPARE(CodeOfRow(TCodeTable::Troops, uvtBallista), 29);
        QCOMPARE(CodeOfRow(TCodeTable::ColourPalette, uvcOrangeRed), 43);
        // The unknown colour has no palette number of its own and yields 0.
        QCOMPARE(CodeOfRow(TCodeTable::ColourPalette, uvcUnknown), 0);
        // For the table Row the number is returned as it came in.
        QCOMPARE(CodeOfRow(TCodeTable::Row, 7), 7);
        QCOMPARE(ColourRemapOfRow(uvcRed), RedRemap);
        QCOMPARE(ColourRemapOfRow(uvcUnknown), QString());
        // A row of -1, as a combo box without a selection reports it, must fail and not be read as
        // an index.
        VerifyRangeFailure([] { CodeOfRow(TCodeTable::Buildings, -1); });
        // There are two alliance states, so row 2 is the first one outside.
        VerifyRangeFailure([] { CodeOfRow(TCodeTable::Allies, 2); });
        VerifyRangeFailure([] { ColourRemapOfRow(ColorCount); });
        // Remaps are texts and have no integer code, so they are fetched with ColourRemapOfRow();
        // asking for a number here is a programming error.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, CodeOfRow(TCodeTable::ColourRemap, 0));
    }

    void defaultAmounts() {
        QVERIFY(!HasDefaultAmount(uvoHumanTeam));
        // The loop relies on the order of the enum: a command inserted between these two constants
        // is expected to have a default amount as well.
        for (int command = uvoAIMaxRecruits; command <= uvoAITownDefence; ++command)
            QVERIFY(HasDefaultAmount(command));
        QVERIFY(!HasDefaultAmount(uvoWareToSecond));
    }
};

// The tests need no window, so a core application without a GUI is enough. The generated moc file
// is included after it because the test class is declared in this source file.
QTEST_GUILESS_MAIN(TestParameterObjects)
#include "test_parameter_objects.moc"
