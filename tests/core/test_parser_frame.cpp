// The parser frame: parameter cutting, aliases, the common tail (supply blocks, AI attack
// lines, two-word keywords), number reading, line comments and the failure guard.

#include "ParserTestKit.h"
#include "ScriptFixtures.h"
#include "TreeDump.h"

#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "script/Handlers.h"
#include "script/Parser.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QtTest>

using namespace ulv;

namespace {

// A single-player mission with two teams (team 2 an AI team), then the given lines.
QString TwoTeamsThen(std::initializer_list<const char*> more) {
    return ScriptLines({"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 2", "!SET_CURR_PLAYER 0",
                        "!SET_HUMAN_PLAYER 0", "!SET_CURR_PLAYER 1", "!SET_AI_PLAYER"}) +
           ScriptLines(more);
}

// The eight parameter slots after cutting: the given texts, the remaining slots empty.
QStringList Cut(QStringList params) {
    // Pads but never shortens: a row that lists more than eight values stays too long and fails
    // the comparison. A null QString equals an empty one, so it does not matter which of the two
    // an unused slot holds.
    while (params.size() < 8)
        params << QString();
    return params;
}

} // namespace

// Most slots load a short script into a mission of their own and look at three results: the tree
// dump, the error reports in Errors.Messages, and the list of lines not read. The last two are
// separate on purpose: a line the mission cannot use is listed without an error report, while a
// fault of the program gives both. The cutting and number slots, and
// failureInTwoWordKeywordNamesBothWords, call the parser's functions directly.
class TestParserFrame : public QObject {
    Q_OBJECT

  private slots:
    // DialogText is global, so loading it once before the first test serves every slot.
    void initTestCase() { DialogText.LoadTexts(); }

    void cutting_data();
    void cutting();
    void missingParametersShowEmpty();
    void numbers_data();
    void numbers();
    void extremeNumbers();
    void stockAlias();
    void aliasesAreCaseSensitive();
    void attackAlias();
    void handlerRegisteredTwice();
    void lineComment_data();
    void lineComment();
    void suppliesVariant_data();
    void suppliesVariant();
    void supplyBlocksRouteItems();
    void aiAttackBlock();
    void aiAttackAmendments_data();
    void aiAttackAmendments();
    void aiAttackWithoutAttackNode();
    void aiAttackNamesOutOfRange();
    void twoWordKeywords();
    void twoFailingCommandsGiveTwoReports();
    void failureInTwoWordKeywordNamesBothWords();
    void failureInHandedOnLineIsReportedOnce();
    void failuresInStockRoads();
};

// ---- Cutting -----------------------------------------------------------------------------------

void TestParserFrame::cutting_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keyword");
    // Counts from 1: the "!" of " !SET_HOUSE" is the second character, so its position is 2. The
    // lines that the parser builds or hands on itself come with one less, 0 and 1 in the rows for
    // them, and must be cut just the same.
    QTest::addColumn<int>("position");
    // The command table row the caller found; it decides how many values are cut. Index 5 takes
    // five, so in the first row "Main" still gets a slot and "barracks" does not.
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("params");

    // Texts are as the loader hands them over: blanks around CR and LF, a blank before "!".
    QTest::newRow("house with comment")
        << " !SET_HOUSE 21 12 34 // Main barracks \r \n "
        << "!SET_HOUSE" << 2 << 5 << Cut({"21", "12", "34", "//", "Main"});
    // The line end ends the parameters: the ones the line lacks are empty, never line end
    // characters or tokens of the next line.
    QTest::newRow("parameters stop at the line end")
        << " !SET_HOUSE 5 \r \n  !SET_UNIT 3 4 4 \r \n "
        << "!SET_HOUSE" << 2 << 5 << Cut({"5", "", "", "", ""});
    // After padding, this equals eight empty slots, so what the row proves is that "!SET_TACTIC"
    // from the next line does not slip into a slot.
    QTest::newRow("no parameters: two are cut") << " !SET_AI_PLAYER \r \n  !SET_TACTIC \r \n "
                                                << "!SET_AI_PLAYER" << 2 << 22 << Cut({"", ""});
    // Nine values are written and eight slots exist: the 9 is dropped.
    QTest::newRow("eight for SET_NEW_REMAP")
        << " !SET_NEW_REMAP 1 2 3 4 5 6 7 8 9 \r \n "
        << "!SET_NEW_REMAP" << 2 << 43 << Cut({"1", "2", "3", "4", "5", "6", "7", "8"});
    // Nothing follows the keyword, not even a blank, so the cut must stop without reading beyond
    // the text.
    QTest::newRow("keyword ends the text") << "!SET_HOUSE"
                                           << "!SET_HOUSE" << 1 << 5 << Cut({});
    // With no line end to stop at, the blanks count as a value: the first of the three separates
    // it from the keyword, the other two become parameter 1. Number reading treats such a value as
    // no number, as the "blanks" row of numbers_data shows.
    QTest::newRow("only blanks after the keyword") << "!SET_HOUSE   "
                                                   << "!SET_HOUSE" << 1 << 5 << Cut({"  "});
    // The count is that of the index the caller gave, before the aliases: "!SET_ATTACK" has
    // index 0, "!SET_STOCK" index 41 with two parameters.
    QTest::newRow("count before the SET_ATTACK alias")
        << " !SET_ATTACK 5 6 7 8 \r \n "
        << "!SET_ATTACK" << 2 << 0 << Cut({"5", "6"});
    QTest::newRow("count before the SET_STOCK alias")
        << " !SET_STOCK 10 20 30 40 \r \n "
        << "!SET_STOCK" << 2 << 41 << Cut({"10", "20", "30", "40"});
    // "//aaaa" stays one value because no blank follows the marker, and it ends with the text
    // since there is no line end.
    QTest::newRow("built line at position 0")
        << "!SET_STREET 10 21 //aaaa"
        << "!SET_STREET" << 0 << 1 << Cut({"10", "21", "//aaaa"});
    QTest::newRow("handed-on troop line at position 1")
        << " !SET_GROUP 14 10 20 0 1 1"
        << "!SET_GROUP" << 1 << 32 << Cut({"14", "10", "20", "0", "1", "1"});
    // The keyword passed in already holds both words with one blank between them. Both have to be
    // skipped in the text, otherwise RECRUTS would become parameter 1 and push the 5 into slot 2.
    QTest::newRow("two-word keyword")
        << " !SET_AI_CHARACTER RECRUTS 5 \r \n "
        << "!SET_AI_CHARACTER RECRUTS" << 2 << 24 << Cut({"5", "", ""});
    // Extra blanks between the two words on the Script page do not shift the parameters.
    QTest::newRow("two-word keyword, extra blanks")
        << " !SET_AI_CHARACTER    RECRUTS 5 \r \n "
        << "!SET_AI_CHARACTER RECRUTS" << 2 << 24 << Cut({"5", "", ""});
}

void TestParserFrame::cutting() {
    QFETCH(QString, text);
    QFETCH(QString, keyword);
    QFETCH(int, position);
    QFETCH(int, index);
    QFETCH(QStringList, params);

    // No script is loaded; the mission just supplies the load state that a command context needs.
    TTestMission mission;
    TCommandContext ctx(mission.Load(), index, text, keyword, position);
    CutParameters(ctx);
    QStringList cut;
    for (int n = 1; n <= ParamSlots; ++n)
        cut << ctx.Param(n).toString();
    QCOMPARE(cut, params);
    // Slots count from 1 to 8. The numbers on either side give empty text instead of reaching
    // outside the slots.
    QCOMPARE(ctx.Param(0), QString());
    QCOMPARE(ctx.Param(9), QString());
}

// The fallback in these rows is -99, which no valid row yields, so a token that was refused cannot
// be mistaken for one that was read.
void TestParserFrame::numbers_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << "42" << 42;
    QTest::newRow("leading zero") << "05" << 5;
    QTest::newRow("minus") << "-5" << -5;
    QTest::newRow("plus") << "+7" << 7;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    QTest::newRow("smallest") << "-2147483648" << int(INT32_MIN);
    // One above the largest 32-bit number: it must give the fallback and not wrap round to
    // -2147483648.
    QTest::newRow("too large") << "2147483648" << -99;
    QTest::newRow("too small") << "-2147483649" << -99;
    QTest::newRow("huge") << "99999999999999999999999" << -99;
    QTest::newRow("empty") << "" << -99;
    QTest::newRow("sign only") << "-" << -99;
    QTest::newRow("word") << "abc" << -99;
    // The whole token has to be a number; the leading 12 is not taken on its own.
    QTest::newRow("trailing letter") << "12a" << -99;
    QTest::newRow("line end") << "\r" << -99;
    QTest::newRow("blank inside") << "1 2" << -99;
    QTest::newRow("hexadecimal") << "0x10" << -99;
    QTest::newRow("blanks") << "  " << -99;
}

void TestParserFrame::numbers() {
    QFETCH(QString, token);
    QFETCH(int, value);
    QCOMPARE(StrToIntDef(token, -99), value);
}

// Every number a command reads at either end of the 32-bit range: nothing that is computed from
// them may overflow (the sanitizer build aborts on that), and the texts and fields keep them. A
// storehouse whose roads would lie beyond the range is not read.
void TestParserFrame::extremeNumbers() {
    // A storehouse at x,y has roads at x, x-1 and x-2 in row y+1. The first two "!SET_STOCK" lines
    // break the range, one with y+1 and the other with x-2. The next two just fit: 2147483646+1 is
    // the largest number and -2147483646-2 the smallest.
    TTestMission mission;
    LoadScript(mission,
               SinglePlayerHeader(2) +
                   ScriptLines({"!SET_AI_PLAYER",
                                "!SET_STOCK 2147483647 2147483647",
                                "!SET_STOCK -2147483648 -2147483648",
                                "!SET_STOCK 2147483647 2147483646",
                                "!SET_STOCK -2147483646 -2147483648",
                                "!SET_HOUSE_DAMAGE 2147483647",
                                "!SET_UNIT 14 2147483647 -2147483648",
                                "!SEND_GROUP 2147483647 -2147483648 2147483647",
                                "!SET_ALLIANCE 2147483647 1",
                                "!SET_ALLIANCE -2147483648 1",
                                "!ADD_GOAL 3 1 0 2147483647",
                                "!ADD_LOST_GOAL 3 1 0 -2147483648",
                                "!SET_MAP_COLOR -2147483648",
                                "!SET_AI_DEFENSE 2147483647 -2147483648 2147483647 3 -2147483648 0",
                                "!SET_AI_ATTACK TYPE 0",
                                "!SET_AI_ATTACK TROUP_AMOUNT 2147483647 5",
                                "!SET_AI_ATTACK TROUP_AMOUNT -2147483648 5",
                                "!SET_AI_ATTACK COUNTER -2147483648",
                                "!SET_HUMAN_PLAYER 2147483647",
                                "!SET_HUMAN_PLAYER -2147483648",
                                "!SET_MAX_PLAYER 2147483647",
                                "!SET_CURR_PLAYER 2147483647",
                                "!SET_AI_PLAYER",
                                "!SET_STREET 1 1",
                                "!SET_CURR_PLAYER -2147483648",
                                "!SET_AI_CHARACTER RECRUTS 2147483647"}));
    // The team numbers 2147483648 and -2147483647 name no team; the count is over the cap; the
    // groups are no AI groups.
    QCOMPARE(mission.Errors.Messages, QStringList());
    // The two attack lines are the "TROUP_AMOUNT" ones, whose groups do not exist. A refused
    // "!SET_CURR_PLAYER" leaves no team current instead of keeping the former one, which is why
    // the "!SET_AI_PLAYER", "!SET_STREET" and "!SET_AI_CHARACTER" lines after it are listed as
    // well.
    QCOMPARE(
        NotReadKeywords(mission),
        QStringList({"!SET_STOCK", "!SET_STOCK", "!SET_ALLIANCE", "!SET_ALLIANCE", "!SET_AI_ATTACK",
                     "!SET_AI_ATTACK", "!SET_HUMAN_PLAYER", "!SET_HUMAN_PLAYER", "!SET_MAX_PLAYER",
                     "!SET_CURR_PLAYER", "!SET_AI_PLAYER", "!SET_STREET", "!SET_CURR_PLAYER",
                     "!SET_AI_CHARACTER"}));
    // The refused "!SET_MAX_PLAYER 2147483647" leaves the two teams of the header.
    QCOMPARE(mission->TeamCount(), 2);
    const QString dump = DumpTree(mission->Tree());
    QVERIFY(dump.contains("\"Storehouse at 2147483647,2147483646 // \" [17] Kind=5 X=2147483647 "
                          "Y=2147483646 BuildingType=23\n"));
    // The damage belongs to the storehouse read last before the "!SET_HOUSE_DAMAGE" line; the one
    // checked above has none.
    QVERIFY(dump.contains("\"Storehouse at -2147483646,-2147483648 with damadge 2147483647 // \" "
                          "[17] Kind=5 X=-2147483646 Y=-2147483648 BuildingType=23 "
                          "Damage=2147483647\n"));
    // The road rows of the storehouses: three each, in the row below it.
    QCOMPARE(dump.count("\"Road at 214748364"), 3);
    // The third road of the second storehouse: x is -2147483646-2 and y is -2147483648+1.
    QVERIFY(dump.contains("\"Road at -2147483648,-2147483647\" [35] Kind=1 X=-2147483648 "
                          "Y=-2147483647\n"));
    // The "!SET_UNIT" line with a soldier became a troop group, and "!SEND_GROUP" found that group
    // and gave it a target.
    QVERIFY(dump.contains("\"1 Militia at 2147483647,-2147483648 Moving to "
                          "2147483647,-2147483648 // \""));
    // The text shows the player number plus 1. For 2147483647 the sum no longer fits 32 bits, so
    // it has to be computed in a wider type; a wrapped sum would show a negative player.
    QVERIFY(dump.contains("\"Destroy important buildings of player 2147483648\" [124]"));
    QVERIFY(dump.contains("\"Destroy important buildings of player -2147483647\" [123]"));
    QVERIFY(dump.contains("\"Minimap Color: Custom (-2147483648)\" [120] Kind=42 ColorIndex=60 "
                          "CustomPalette=-2147483648\n"));
    QVERIFY(dump.contains("\"Mounted at 2147483647,-2147483648 // \" [107] Kind=40"));
    // No TroopAmounts field appears, so neither refused group left an amount behind, and type 0
    // shows no AttackType field.
    QVERIFY(dump.contains("\"Unknown AI Attack\" [138] Kind=45 AttackCounter=-2147483648\n"));
    // Neither partner number may wrap round and hit the entry of a real team.
    QCOMPARE(dump.count("Allied"), 0);
}

// ---- Aliases -----------------------------------------------------------------------------------

void TestParserFrame::stockAlias() {
    TTestMission mission;
    LoadScript(mission, TwoTeamsThen({"!SET_CURR_PLAYER 0", "!SET_STOCK 10 20 // main store"}));
    TTreeNode* team = mission->FindTeamNode(0);
    // The roads run from x = 10 down to 8, one row below the storehouse's y of 20, and keep that
    // order as children.
    QCOMPARE(DumpFound(*mission, "Roads", team),
             QString("\"Roads\" [35] Kind=0 SubKind=1\n"
                     "  \"Road at 10,21\" [35] Kind=1 X=10 Y=21\n"
                     "  \"Road at 9,21\" [35] Kind=1 X=9 Y=21\n"
                     "  \"Road at 8,21\" [35] Kind=1 X=8 Y=21\n"));
    // The comment is not kept: parameter 4 of the storehouse is the comment's first word.
    QCOMPARE(DumpFound(*mission, "Buildings", team),
             QString("\"Buildings\" [5] Kind=0 SubKind=5\n"
                     "  \"Storehouse at 10,20 // \" [17] Kind=5 X=10 Y=20 BuildingType=23\n"));
    QCOMPARE(mission.Errors.Messages, QStringList());
}

// Keywords match in their written case alone: "!set_stock" makes neither roads nor a storehouse.
// Like "!ENABLE_PLAYER", which has no handler, it is passed over without an error report.
void TestParserFrame::aliasesAreCaseSensitive() {
    TTestMission mission;
    LoadScript(mission,
               TwoTeamsThen({"!SET_CURR_PLAYER 0", "!set_stock 10 20", "!ENABLE_PLAYER 1"}));
    TTreeNode* team = mission->FindTeamNode(0);
    QCOMPARE(DumpFound(*mission, "Roads", team), QString("\"Roads\" [35] Kind=0 SubKind=1\n"));
    QCOMPARE(DumpFound(*mission, "Buildings", team),
             QString("\"Buildings\" [5] Kind=0 SubKind=5\n"));
    QCOMPARE(mission.Errors.Messages, QStringList());
}

void TestParserFrame::attackAlias() {
    // Without a handler neither spelling would do anything and the two trees would be equal for
    // the wrong reason, so this cause is ruled out by name first.
    QVERIFY2(HandlerTable()[uvoTroopAttack] != nullptr,
             "the troop order handlers are not registered");
    TTestMission first;
    LoadScript(first, TwoTeamsThen({"!SET_CURR_PLAYER 0", "!SET_GROUP 14 10 20 0 1 5",
                                    "!ATTACK_POSITION 5 6"}));
    TTestMission second;
    LoadScript(second, TwoTeamsThen(
                           {"!SET_CURR_PLAYER 0", "!SET_GROUP 14 10 20 0 1 5", "!SET_ATTACK 5 6"}));
    QCOMPARE(DumpTree(second->Tree()), DumpTree(first->Tree()));
    // Equal trees alone do not show that an order was given, so the attack itself is looked for
    // too.
    QVERIFY(DumpFound(*second, "Troops", second->FindTeamNode(0)).contains("Attacking=1"));
}

void TestParserFrame::handlerRegisteredTwice() {
    // A table of its own, empty at the start, so the failing registrations do not touch the one
    // that loads use.
    THandlerTable table{};
    SetHandler(table, uvoRoad, [](TCommandContext&) {});
    // A second handler for the same index must throw instead of quietly replacing the first, which
    // would switch off a command of another family.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, SetHandler(table, uvoRoad, [](TCommandContext&) {}));
    // HandlerCount is one past the last valid index.
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             SetHandler(table, HandlerCount, [](TCommandContext&) {}));
    // Every index is dispatched by at most one family, and the ones without a handler of
    // their own stay empty.
    const THandlerTable& built = HandlerTable();
    QVERIFY(built[uvoNull] == nullptr);
    QVERIFY(built[uvoEnableTeam] == nullptr);
    // Empty although the command works: "!SET_STOCK" is turned into road and storehouse lines
    // before dispatch. The AI attack row below is empty because the common tail deals with those
    // lines.
    QVERIFY(built[uvoSetStorehouse] == nullptr);
    QVERIFY(built[uvoAIAttack] == nullptr);
    // Both rows share the keyword "!SET_UNIT", and the unit number decides between a team's unit
    // and an animal, so one function has to serve both.
    QVERIFY(built[uvoUnit] == built[uvoAnimals]);
}

void TestParserFrame::missingParametersShowEmpty() {
    // A parameter the line lacks shows as empty text in the node, never as a line end.
    TTestMission mission;
    LoadScript(mission, TwoTeamsThen({"!SET_CURR_PLAYER 0", "!SET_STREET 4", "!SET_STREET"}));
    TTreeNode* roads = mission->FindNode("Roads", mission->FindTeamNode(0));
    // A line that lacks values still makes its node; it is neither dropped nor filled from the
    // next line.
    QCOMPARE(roads->ChildCount(), 2);
    QCOMPARE(roads->Child(0)->Text(), QString("Road at 4,"));
    QCOMPARE(roads->Child(1)->Text(), QString("Road at ,"));
}

// ---- Line comments -----------------------------------------------------------------------------

void TestParserFrame::lineComment_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("comment");

    QTest::newRow("comment") << "!SET_HOUSE 21 12 34 // Main barracks"
                             << "Barracks at 12,34 // Main barracks"
                             << "Main barracks";
    // The text ends in the marker and a blank even without a comment, so the expected text keeps
    // that last blank while the Comment field is empty.
    QTest::newRow("none") << "!SET_HOUSE 21 12 34"
                          << "Barracks at 12,34 // "
                          << "";
    // Parameter 4 has to begin with the marker; it need not be the marker alone.
    QTest::newRow("marker without blank") << "!SET_HOUSE 21 12 34 //Main"
                                          << "Barracks at 12,34 // Main"
                                          << "Main";
    // Taking the second "//" out of "a // b" leaves the blanks on both sides of it, hence two
    // blanks in the result.
    QTest::newRow("every marker removed") << "!SET_HOUSE 21 12 34 // a // b"
                                          << "Barracks at 12,34 // a  b"
                                          << "a  b";
    // A comment counts only directly after the three values. Here parameter 4 is x, so the "//"
    // further on is not looked at.
    QTest::newRow("fourth parameter no marker") << "!SET_HOUSE 21 12 34 x // later"
                                                << "Barracks at 12,34 // "
                                                << "";
    // The text is made from the parameter as written, so the zero that number reading drops stays
    // visible.
    QTest::newRow("written coordinates") << "!SET_HOUSE 21 05 34"
                                         << "Barracks at 05,34 // "
                                         << "";
    // Tabs and runs of blanks separate values like a single blank, and the comment loses the
    // blanks around it.
    QTest::newRow("tabs and blank runs") << "!SET_HOUSE\t21   12\t34   //   spaced   "
                                         << "Barracks at 12,34 // spaced"
                                         << "spaced";
}

void TestParserFrame::lineComment() {
    QFETCH(QString, line);
    QFETCH(QString, text);
    QFETCH(QString, comment);

    TTestMission mission;
    LoadScript(mission, TwoTeamsThen({"!SET_CURR_PLAYER 0"}) + line + QLatin1String("\r\n"));
    TTreeNode* buildings = mission->FindNode("Buildings", mission->FindTeamNode(0));
    // Ends the slot if the group is missing, before the pointer is used.
    QVERIFY(buildings != nullptr);
    QCOMPARE(buildings->ChildCount(), 1);
    QCOMPARE(buildings->Child(0)->Text(), text);
    QCOMPARE(buildings->Child(0)->Data()->Comment, comment);

    // The end of the text ends the last line: its comment is kept as on any other line.
    TTestMission last;
    // The same line once more, now without CR LF after it.
    LoadScript(last, TwoTeamsThen({"!SET_CURR_PLAYER 0"}) + line);
    QCOMPARE(last->FindNode("Buildings", last->FindTeamNode(0))->Child(0)->Data()->Comment,
             comment);
}

// ---- Supply blocks ----------------------------------------------------------------------------

void TestParserFrame::suppliesVariant_data() {
    QTest::addColumn<QString>("lines");
    QTest::addColumn<int>("variant");

    // The variant is 0 outside a block, 1 for medium and 2 for many.
    QTest::newRow("medium") << "!IF MEDIUM_WARES" << 1;
    QTest::newRow("many") << "!IF MANY_WARES" << 2;
    // Blocks do not nest: a second "!IF" replaces the first, and no "!ENDIF" is needed between
    // them.
    QTest::newRow("medium then many") << "!IF MEDIUM_WARES\r\n!IF MANY_WARES" << 2;
    QTest::newRow("endif") << "!IF MANY_WARES\r\n!ENDIF" << 0;
    // A condition that is not one of the two supply words leaves the open block as it is.
    QTest::newRow("other word") << "!IF MEDIUM_WARES\r\n!IF VALID_PLAYER" << 1;
    // Neither lower-case line is recognised, so the medium block is still open at the end.
    QTest::newRow("other case") << "!IF MEDIUM_WARES\r\n!IF many_wares\r\n!endif" << 1;
    // Changing the player closes an open block, so a missing "!ENDIF" cannot carry over into the
    // next team's lines.
    QTest::newRow("current player resets") << "!IF MANY_WARES\r\n!SET_CURR_PLAYER 0" << 0;
}

void TestParserFrame::suppliesVariant() {
    QFETCH(QString, lines);
    QFETCH(int, variant);
    TTestMission mission;
    LoadScript(mission, TwoTeamsThen({}) + lines + QLatin1String("\r\n"));
    // Read from the load state after the last line, where a block that was never closed still
    // shows.
    QCOMPARE(mission.Load().SuppliesVariant, variant);
}

void TestParserFrame::supplyBlocksRouteItems() {
    TTestMission mission;
    LoadScript(mission, ScriptLines({"!SET_MULTIPLAYER", "!SET_MAP \"m.map\"", "!SET_MAX_PLAYER 2",
                                     "!SET_CURR_PLAYER 1", "!SET_STREET 1 1", "!IF MEDIUM_WARES",
                                     "!SET_STREET 2 2", "!ENDIF", "!IF MANY_WARES",
                                     "!SET_STREET 3 3", "!SET_HOUSE 11 4 4", "!SET_HOUSE_DAMAGE 7",
                                     "!ENDIF", "!SET_STREET 5 5"}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    TTreeNode* team = mission->FindTeamNode(1);
    const auto roadsOf = [&](const char* group) {
        // Part of a node's text is enough to find it. Two of the groups start with "Troops", so
        // the callers pass the next character or word as well to tell them apart.
        TTreeNode* supplies = mission->FindNode(QString("Starting Supplies: ") + group, team);
        return DumpFound(*mission, "Roads", supplies);
    };
    // 1,1 comes before the first block and 5,5 after the last "!ENDIF": closing a block leads back
    // to this group.
    QCOMPARE(roadsOf("None"), QString("\"Roads\" [35] Kind=0 SubKind=1\n"
                                      "  \"Road at 1,1\" [35] Kind=1 X=1 Y=1\n"
                                      "  \"Road at 5,5\" [35] Kind=1 X=5 Y=5\n"));
    QCOMPARE(roadsOf("Troops ("), QString("\"Roads\" [35] Kind=0 SubKind=1\n"
                                          "  \"Road at 2,2\" [35] Kind=1 X=2 Y=2\n"));
    QCOMPARE(roadsOf("Troops and"), QString("\"Roads\" [35] Kind=0 SubKind=1\n"
                                            "  \"Road at 3,3\" [35] Kind=1 X=3 Y=3\n"));
    TTreeNode* many = mission->FindNode("Starting Supplies: Troops and", team);
    // The damage line stands in the same block as the house and must reach this storehouse, so the
    // last building is tracked inside blocks too.
    QCOMPARE(DumpFound(*mission, "Buildings", many),
             QString("\"Buildings\" [5] Kind=0 SubKind=5\n"
                     "  \"Storehouse at 4,4 with damadge 7 // \" [17] Kind=5 X=4 Y=4 "
                     "BuildingType=23 Damage=7\n"));
    // Team 1 got nothing.
    QCOMPARE(DumpTree(mission->Tree()).count("Road at"), 4);
}

// ---- AI attacks --------------------------------------------------------------------------------

void TestParserFrame::aiAttackBlock() {
    TTestMission mission;
    // "TYPE" opens a new entry and the lines after it amend the newest one. The second "TYPE"
    // therefore starts an entry that gets just its position and leaves the first untouched.
    LoadScript(mission, TwoTeamsThen({"!SET_AI_ATTACK TYPE 1", "!SET_AI_ATTACK TOTAL_AMOUNT 20",
                                      "!SET_AI_ATTACK TROUP_AMOUNT 2 5", "!SET_AI_ATTACK TARGET 3",
                                      "!SET_AI_ATTACK COUNTER 300", "!SET_AI_ATTACK POSITION 40 50",
                                      "!SET_AI_ATTACK TAKEALL", "!COPY_AI_ATTACK 0 // north",
                                      "!SET_AI_ATTACK TYPE 2", "!SET_AI_ATTACK POSITION 12"}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    // Groups count from 0, so "TROUP_AMOUNT 2 5" fills the third place of 0,0,5,0. "POSITION 12"
    // lacks its second number, and Y becomes 1. The first entry has its full text because
    // "!COPY_AI_ATTACK" writes it; the second has no such line and stays "Unknown AI Attack".
    QCOMPARE(DumpFound(*mission, "AI Attacks", mission->FindTeamNode(1)),
             QString("\"AI Attacks\" [138] Kind=0 SubKind=45\n"
                     "  \"Type: Once Target: Custom X Y // north\" [138] Kind=45 X=40 Y=50 "
                     "Amount=20 AttackType=1 AttackTarget=3 AttackCounter=300 "
                     "TroopAmounts=0,0,5,0 Comment=\"north\"\n"
                     "  \"Unknown AI Attack\" [138] Kind=45 X=12 Y=1 AttackType=2\n"));
    // The lines went to team 2 only.
    QCOMPARE(DumpTree(mission->Tree()).count("] Kind=45"), 2);
}

void TestParserFrame::aiAttackAmendments_data() {
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("notRead");

    // A group the attack does not have, or one that is not a number, is not read.
    const QStringList attackLine{"!SET_AI_ATTACK"};
    // Groups run from 0 to 3, so 4 is the first one too high. The entry must stay without any
    // TroopAmounts.
    QTest::newRow("group 4 is not read") << "!SET_AI_ATTACK TROUP_AMOUNT 4 7"
                                         << "\"Unknown AI Attack\" [138] Kind=45\n"
                                         << attackLine;
    QTest::newRow("group -1 is not read") << "!SET_AI_ATTACK TROUP_AMOUNT -1 7"
                                          << "\"Unknown AI Attack\" [138] Kind=45\n"
                                          << attackLine;
    // A missing amount counts as 1, as the missing Y of a position does.
    QTest::newRow("no amount sets 1") << "!SET_AI_ATTACK TROUP_AMOUNT 2"
                                      << "\"Unknown AI Attack\" [138] Kind=45 "
                                         "TroopAmounts=0,0,1,0\n"
                                      << QStringList();
    QTest::newRow("group not a number is not read") << "!SET_AI_ATTACK TROUP_AMOUNT x 7"
                                                    << "\"Unknown AI Attack\" [138] Kind=45\n"
                                                    << attackLine;
    // A copy line with no comment must not wipe out the one an earlier copy line gave.
    QTest::newRow("copy without comment keeps it")
        << "!COPY_AI_ATTACK 0 // first\r\n!COPY_AI_ATTACK 0"
        << "\"Type: Forever Target: Closest Unit // first\" [138] Kind=45 Comment=\"first\"\n"
        << QStringList();
    // The copy line alone turns "Unknown AI Attack" into the text for type 0 and target 0.
    QTest::newRow("copy without any comment")
        << "!COPY_AI_ATTACK 3"
        << "\"Type: Forever Target: Closest Unit // \" [138] Kind=45\n"
        << QStringList();
    QTest::newRow("comment markers removed")
        << "!COPY_AI_ATTACK 0 //a // b"
        << "\"Type: Forever Target: Closest Unit // a  b\" [138] Kind=45 Comment=\"a  b\"\n"
        << QStringList();
    // A second word the parser does not know is passed over: the entry stays and, unlike a bad
    // group number, the line is not listed as not read.
    QTest::newRow("other case changes nothing") << "!SET_AI_ATTACK total_amount 5"
                                                << "\"Unknown AI Attack\" [138] Kind=45\n"
                                                << QStringList();
}

void TestParserFrame::aiAttackAmendments() {
    QFETCH(QString, lines);
    QFETCH(QString, entry);
    QFETCH(QStringList, notRead);
    TTestMission mission;
    // The bare "TYPE" line opens an entry with type 0, which gives the lines of the row something
    // to amend.
    LoadScript(mission, TwoTeamsThen({"!SET_AI_ATTACK TYPE"}) + lines + QLatin1String("\r\n"));
    TTreeNode* attacks = mission->FindNode("AI Attacks", mission->FindTeamNode(1));
    // Amending must not add an entry: there is one before the row's lines and one after them.
    QCOMPARE(attacks->ChildCount(), 1);
    QCOMPARE(DumpSubtree(mission->Tree(), attacks->Child(0)), entry);
    QCOMPARE(NotReadKeywords(mission), notRead);
    QCOMPARE(mission.Errors.Messages, QStringList());
}

void TestParserFrame::aiAttackWithoutAttackNode() {
    // Amending lines before any TYPE line have nothing to amend: they are not read.
    TTestMission empty;
    LoadScript(empty, TwoTeamsThen({"!SET_AI_ATTACK TOTAL_AMOUNT 5", "!COPY_AI_ATTACK 0 // x"}));
    QCOMPARE(empty.Errors.Messages, QStringList());
    QCOMPARE(NotReadReasons(empty),
             QStringList({"7: not read: team 2 has no AI attack before this line",
                          "8: not read: team 2 has no AI attack before this line"}));
    QCOMPARE(empty->FindNode("AI Attacks", empty->FindTeamNode(1))->ChildCount(), 0);

    // A team without an AI part has no "AI Attacks" node: each line is listed, no error report
    // is shown, and nothing lands in another team.
    TTestMission human;
    LoadScript(human, TwoTeamsThen({"!SET_CURR_PLAYER 0", "!SET_AI_ATTACK TYPE 1",
                                    "!SET_AI_ATTACK TOTAL_AMOUNT 5", "!COPY_AI_ATTACK 0"}));
    QCOMPARE(human.Errors.Messages, QStringList());
    const QString noAI =
        "not read: team 1 has no AI part: no !SET_AI_PLAYER line for it comes before";
    QCOMPARE(NotReadReasons(human), QStringList({"8: " + noAI, "9: " + noAI, "10: " + noAI}));
    QCOMPARE(human->FindNode("AI Attacks", human->FindTeamNode(1))->ChildCount(), 0);
    // Looks through the whole tree, since the lines must not end up with team 2, which does have
    // an AI part.
    QVERIFY(!DumpTree(human->Tree()).contains("] Kind=45"));
}

void TestParserFrame::aiAttackNamesOutOfRange() {
    // A type or target the lists do not hold would make every later save fail: the line is not
    // read; a rejected type adds no entry, a rejected target leaves the entry's target.
    TTestMission mission;
    LoadScript(mission, TwoTeamsThen({"!SET_AI_ATTACK TYPE 7", "!SET_AI_ATTACK TYPE 1",
                                      "!SET_AI_ATTACK TARGET -2", "!SET_AI_ATTACK TARGET 4",
                                      "!COPY_AI_ATTACK 0"}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    QCOMPARE(NotReadReasons(mission), QStringList({"7: not read: attack type: 7 is not known",
                                                   "9: not read: attack target: -2 is not known",
                                                   "10: not read: attack target: 4 is not known"}));
    TTreeNode* attacks = mission->FindNode("AI Attacks", mission->FindTeamNode(1));
    // Had "TYPE 7" opened an entry, there would be two.
    QCOMPARE(attacks->ChildCount(), 1);
    // Made from type 1 and target 0, so neither refused target changed the entry before the text
    // was written.
    QCOMPARE(attacks->Child(0)->Text(), QString("Type: Once Target: Closest Unit // "));
    QCOMPARE(attacks->Child(0)->Data()->AttackType, 1);
    QCOMPARE(attacks->Child(0)->Data()->AttackTarget, 0);
}

// ---- Two-word keywords ------------------------------------------------------------------------

void TestParserFrame::twoWordKeywords() {
    QVERIFY2(HandlerTable()[uvoAIMaxRecruits] != nullptr,
             "the AI setting handlers are not registered");
    TTestMission mission;
    // Four cases: a plain setting, one with runs of blanks, a second word nobody knows, and no
    // second word at all. The last two must raise no error report.
    LoadScript(mission, TwoTeamsThen({"!SET_AI_CHARACTER RECRUTS 5",
                                      "!SET_AI_CHARACTER    CONSTRUCTORS    9",
                                      "!SET_AI_CHARACTER UNKNOWN_WORD 3", "!SET_AI_CHARACTER"}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    TTreeNode* team = mission->FindTeamNode(1);
    QCOMPARE(mission->FindNode("AI Max Recruits", team)->Text(), QString("AI Max Recruits: 5"));
    // The text and the field are set separately, so both are checked.
    QCOMPARE(mission->FindNode("AI Max Recruits", team)->Data()->Amount, 5);
    QCOMPARE(mission->FindNode("AI Max Labours", team)->Data()->Amount, 9);
}

// ---- Guard -------------------------------------------------------------------------------------

void TestParserFrame::twoFailingCommandsGiveTwoReports() {
    // A fault of the program while a command is read (here memory runs out for a house's map
    // markers) is reported in the error report; the load goes on with the next command.
    TTestMission mission;
    // Markers fail for houses alone. Roads and fields get theirs, which lets the lines between the
    // two houses show that the load goes on.
    mission.Markers.FailingKind = uvoBuilding;
    const QString script = TwoTeamsThen({"!SET_CURR_PLAYER 0", "!SET_HOUSE 13 1 1",
                                         "!SET_STREET 3 4", "!SET_HOUSE 14 2 2", "!SET_FIELD 5 6"});
    LoadScript(mission, script);

    QCOMPARE(mission.Errors.Messages.size(), 2);
    QCOMPARE(ReportedKinds(mission.Errors.Messages),
             QStringList({"Memory heap error", "Memory heap error"}));
    // The report names each keyword with the position of its "!" in the normalised text.
    const QStringList commands = ReportedCommands(mission.Errors.Messages);
    QVERIFY(commands[0].startsWith("!SET_HOUSE at index "));
    QVERIFY(commands[1].startsWith("!SET_HOUSE at index "));
    // "!SET_HOUSE at index " is 20 characters long, so mid(20) leaves the position. The second
    // house comes later in the text and must have the larger one.
    QVERIFY(commands[0].mid(20).toInt() < commands[1].mid(20).toInt());
    const QString& first = mission.Errors.Messages[0];
    QVERIFY(first.contains("\r\nFunction: Command Processing Function\r\n"));
    QVERIFY(first.contains("\r\nSection: 02: Processing item\r\n"));
    QVERIFY(first.contains("\r\n\r\nThis is probably because of a bug in the mission"));
    // The load's report lists the two lines, pointing to the error report.
    QStringList refused;
    // A failing command shows up twice, in the error report and in this list, so that the list of
    // unread lines stays complete.
    for (const TUnreadLine& line : mission.Unread)
        refused << QString::number(line.Line) + ": " + UnreadLineReason(line);
    const QString seeReport = ": the command could not be read (see the error report)";
    QCOMPARE(refused, QStringList({"8" + seeReport, "10" + seeReport}));

    // Everything else loaded.
    TTreeNode* team = mission->FindTeamNode(0);
    // The road stands between the failing houses and the field after both, so one child in each
    // group shows that neither failure stopped the load.
    QCOMPARE(mission->FindNode("Roads", team)->ChildCount(), 1);
    QCOMPARE(mission->FindNode("Ploughfields", team)->ChildCount(), 1);
}

void TestParserFrame::failureInTwoWordKeywordNamesBothWords() {
    QVERIFY2(HandlerTable()[uvoAIMaxTroops] != nullptr,
             "the AI setting handlers are not registered");
    TTestMission mission;
    LoadScript(mission, TwoTeamsThen({}));
    // A fault of the program: the setting node of team 2 has lost its object.
    TTreeNode* setting = mission->FindNode("Max Troops", mission->FindTeamNode(1));
    QVERIFY(setting != nullptr);
    // Done after the load, so that the command processed below is the one that meets the missing
    // object.
    mission->Tree().SetData(setting, nullptr);
    // In the form the loader hands over: a blank before "!" and blanks around CR and LF. The two
    // blanks between the words must shrink to one in the report.
    const QString text = " !SET_AI_CHARACTER  MAX_SOLDIER 7 \r \n ";
    // Clears what the load left behind, so that Refused below can come from this command alone.
    mission.Load().CommandNotes = {};
    // Only the first word is passed as keyword; the parser has to find the second in the text, and
    // the report has to name both.
    ProcessCommand(mission.Load(), 0, text, QStringLiteral("!SET_AI_CHARACTER"), 2);
    QCOMPARE(ReportedCommands(mission.Errors.Messages),
             QStringList{"!SET_AI_CHARACTER MAX_SOLDIER at index 2"});
    QCOMPARE(ReportedKinds(mission.Errors.Messages), QStringList{"Access Violation"});
    QVERIFY(mission.Load().CommandNotes.Refused);
}

void TestParserFrame::failureInHandedOnLineIsReportedOnce() {
    QVERIFY2(HandlerTable()[uvoTroops] != nullptr, "the troop handlers are not registered");
    TTestMission mission;
    // A citizen line, then a soldier whose group runs out of memory for its map markers, then
    // another citizen.
    mission.Markers.FailingKind = uvoTroops;
    // In this multiplayer mission the soldier line is handed on as a " !SET_GROUP" line of its
    // own, with the "!" after a blank and position 1. The failure happens while that inner line is
    // read.
    LoadScript(mission, ScriptLines({"!SET_MULTIPLAYER", "!SET_MAP \"m.map\"", "!SET_MAX_PLAYER 2",
                                     "!SET_CURR_PLAYER 0", "!SET_UNIT 0 1 1", "!SET_UNIT 14 10 20",
                                     "!SET_UNIT 0 2 2"}));
    // The inner line's guard reports the fault. A second entry, naming "!SET_UNIT", would mean
    // that the outer command reported it again.
    QCOMPARE(ReportedCommands(mission.Errors.Messages), QStringList{"!SET_GROUP at index 1"});
    TTreeNode* none = mission->FindNode("Starting Supplies: None", mission->FindTeamNode(0));
    // The citizens before and after the failing soldier are both there.
    QCOMPARE(mission->FindNode("Units", none)->ChildCount(), 2);
    // The group that failed must not stay behind half made.
    QVERIFY(!DumpTree(mission->Tree()).contains("] Kind=32"));
}

void TestParserFrame::failuresInStockRoads() {
    // No team yet: the line is not read, no error report is shown, and no road is added.
    TTestMission mission;
    // The storehouse comes before any line that sets up a team, and the map line after it shows
    // that the load goes on.
    const QString script = ScriptLines({"!SET_STOCK 10 20", "!SET_MAP \"a.map\""});
    LoadScript(mission, script);
    QCOMPARE(mission.Errors.Messages, QStringList());
    QCOMPARE(NotReadReasons(mission),
             QStringList{"1: not read: there is no team 1 (player 0); number of teams: 0"});
    // The blank after the 1 keeps kinds such as 13 or 17 from matching.
    QVERIFY(!DumpTree(mission->Tree()).contains("Kind=1 "));
    QVERIFY(mission->FindNode("Generic") != nullptr);

    // A fault of the program in a road is reported by the road's own guard, naming the road
    // command the parser built and its position 0; the storehouse is read after it.
    TTestMission faulty;
    faulty.Markers.FailingKind = uvoRoad;
    LoadScript(faulty, TwoTeamsThen({"!SET_CURR_PLAYER 0", "!SET_STOCK 10 20"}));
    // One report for each of the three roads: every road line has its own guard, so the first
    // failure does not stop the next road.
    QCOMPARE(ReportedCommands(faulty.Errors.Messages),
             QStringList(3, QStringLiteral("!SET_STREET at index 0")));
    for (const QString& message : faulty.Errors.Messages)
        QVERIFY(message.contains("\r\nSection: 02: Processing item\r\n"));
    // The storehouse is of another kind, so its markers work and it must still appear.
    QVERIFY(DumpTree(faulty->Tree()).contains("\"Storehouse at 10,20 // \""));
}

// Needs no display, since a QCoreApplication is enough for these tests.
QTEST_GUILESS_MAIN(TestParserFrame)
#include "test_parser_frame.moc"
