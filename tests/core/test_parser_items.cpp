// Item commands of the parser: houses and damage, roads, fields and the screen centre,
// citizens, animals and single soldiers, building permissions and wares.

#include "ParserTestKit.h"
#include "ScriptFixtures.h"
#include "TreeDump.h"

#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "script/Parser.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QtTest>

using namespace ulv;

namespace {

// Two teams, both kept by the loader, team 1 current.
QString Header(bool multiplayer) {
    return multiplayer ? ScriptLines({"!SET_MULTIPLAYER", "!SET_MAP \"m.map\"", "!SET_MAX_PLAYER 2",
                                      "!SET_CURR_PLAYER 1", "!SET_CURR_PLAYER 0"})
                       : ScriptLines({"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 2",
                                      "!SET_CURR_PLAYER 1", "!SET_CURR_PLAYER 0"});
}

// Loads a single-player mission whose team 1 is current, then the given lines.
void LoadSingle(TTestMission& mission, const QString& lines) {
    // The lines follow the header without any change, so a caller that passes a bare command has
    // to add its own "\r\n", as citizens() and unknownCodes() do.
    LoadScript(mission, Header(false) + lines);
}

// The subtree of the category below team 1 (single-player).
QString Category(TTestMission& mission, const char* title, int player = 0) {
    // The search starts at one team's node, so a category of the same title under the other team
    // is not found by mistake. The player counts from 0: the default is team 1, and 1 gives team
    // 2.
    return DumpFound(*mission, title, mission->FindTeamNode(player));
}

} // namespace

// Qt Test runs the private slots, and a slot ending in "_data" supplies the rows for the slot of
// the same name. The tests look at two separate results: the nodes in the tree, and the reports,
// where Errors.Messages holds error reports and the NotRead helpers list skipped lines. A line
// that is not read must show up in the second list and leave the first one empty.
class TestParserItems : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before the other slots. Some expected texts are read from the DialogText lists
    // with ListAt(), so the lists must be filled by then.
    void initTestCase() { DialogText.LoadTexts(); }

    void houses();
    void houseDamage_data();
    void houseDamage();
    void houseDamageFollowsCurrentTeam();
    void unknownHouseCode();
    void tiles();
    void centreScreen();
    void centreScreenMultiplayer();
    void centreScreenWithoutNode();
    void citizens_data();
    void citizens();
    void animals();
    void troopHandOn();
    void unitsAtStorehouse();
    void permissionsAndWares();
    void unknownCodes_data();
    void unknownCodes();
    void waresToAll_data();
    void waresToAll();
    void multiplayerItemsGoToSupplyGroups();
    void itemWithoutTeamIsReported();
    void itemWithoutGenericIsReported();
};

// ---- Houses -----------------------------------------------------------------------------------

void TestParserItems::houses() {
    TTestMission mission;
    // The bad line stands between two good ones, which shows that loading goes on after a line
    // that is not read.
    LoadSingle(mission, ScriptLines({"!SET_HOUSE 21 12 34 // Main barracks", "!SET_HOUSE 13 1 x",
                                     "!SET_HOUSE 11 05 34"}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    // A position that is not a number: the line is not read.
    QCOMPARE(NotReadReasons(mission), QStringList{"6: not read: \"x\" is not a number"});
    // BuildingType is a list position and not the script's house code: code 21 gives 22 and code
    // 11 gives 23. The caption keeps the token as written, "05", while X holds the number 5.
    // Without a comment the caption still ends in " // ".
    QCOMPARE(Category(mission, "Buildings"),
             QString("\"Buildings\" [5] Kind=0 SubKind=5\n"
                     "  \"Barracks at 12,34 // Main barracks\" [27] Kind=5 X=12 Y=34 "
                     "BuildingType=22 Comment=\"Main barracks\"\n"
                     "  \"Storehouse at 05,34 // \" [17] Kind=5 X=5 Y=34 BuildingType=23\n"));
    // Each object knows its node and has its house markers.
    TTreeNode* first = mission->FindNode("Buildings", mission->FindTeamNode(0))->Child(0);
    // The link must run both ways: the tree node leads to its data, and the data leads back to the
    // same node.
    QCOMPARE(first->Data()->Node, first);
    QVERIFY(first->Data()->Marker() != nullptr);
    QVERIFY(first->Data()->SecondMarker() != nullptr);
}

// Each row gives the lines that follow the house, the caption the house should then have and the
// value its Damage field should hold.
void TestParserItems::houseDamage_data() {
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("damage");

    // The text after the damage value is dropped. The house keeps its own comment, and the damage
    // part goes in before the " // ".
    QTest::newRow("damage") << "!SET_HOUSE_DAMAGE 40 // not read"
                            << "Barracks at 12,34 with damadge 40 // Main barracks" << 40;
    // The caption gathers one part for each damage line, while the field holds only the last
    // value: 40 and then 10 leaves both parts in the text but 10 in Damage.
    QTest::newRow("twice") << "!SET_HOUSE_DAMAGE 40\r\n!SET_HOUSE_DAMAGE 10"
                           << "Barracks at 12,34 with damadge 40 with damadge 10 // Main barracks"
                           << 10;
    // A damage of 0 still adds its part to the caption. The field alone could not tell this row
    // from the next one, since both end with 0.
    QTest::newRow("zero") << "!SET_HOUSE_DAMAGE 0"
                          << "Barracks at 12,34 with damadge 0 // Main barracks" << 0;
    QTest::newRow("not a number is not read") << "!SET_HOUSE_DAMAGE much"
                                              << "Barracks at 12,34 // Main barracks" << 0;
}

void TestParserItems::houseDamage() {
    QFETCH(QString, lines);
    QFETCH(QString, text);
    QFETCH(int, damage);
    TTestMission mission;
    // The damage line before the house finds no house to change. Its 5 must not be kept for the
    // house that follows, so no expected caption has a part for it.
    LoadSingle(mission,
               ScriptLines({"!SET_HOUSE_DAMAGE 5", "!SET_HOUSE 21 12 34 // Main barracks"}) +
                   lines + QLatin1String("\r\n"));
    QCOMPARE(mission.Errors.Messages, QStringList());
    TTreeNode* buildings = mission->FindNode("Buildings", mission->FindTeamNode(0));
    QCOMPARE(buildings->ChildCount(), 1);
    QCOMPARE(buildings->Child(0)->Text(), text);
    QCOMPARE(buildings->Child(0)->Data()->Damage, damage);
    // Damage rewrites the caption, but the comment is a field of its own and must stay as it was.
    QCOMPARE(buildings->Child(0)->Data()->Comment, QString("Main barracks"));
}

void TestParserItems::houseDamageFollowsCurrentTeam() {
    TTestMission mission;
    // The school of team 2 is the house added last, yet the damage must go to the barracks,
    // because team 1 is current again when the damage line is read. The last house is looked up
    // within the current team and not over the whole mission.
    LoadSingle(mission, ScriptLines({"!SET_HOUSE 21 1 1", "!SET_CURR_PLAYER 1", "!SET_HOUSE 13 2 2",
                                     "!SET_CURR_PLAYER 0", "!SET_HOUSE_DAMAGE 30"}));
    QCOMPARE(Category(mission, "Buildings", 0),
             QString("\"Buildings\" [5] Kind=0 SubKind=5\n"
                     "  \"Barracks at 1,1 with damadge 30 // \" [27] Kind=5 X=1 Y=1 "
                     "BuildingType=22 Damage=30\n"));
    // The school stays undamaged. The dump leaves out fields such as Damage when they are 0, so an
    // unexpected change would show as extra text here.
    QCOMPARE(Category(mission, "Buildings", 1),
             QString("\"Buildings\" [5] Kind=0 SubKind=5\n"
                     "  \"School House at 2,2 // \" [19] Kind=5 X=2 Y=2\n"));
}

void TestParserItems::unknownHouseCode() {
    // House code 26 has no list position: not read, nothing added, nothing read outside a list,
    // no error report.
    TTestMission mission;
    // The codes cover a gap within the range, the largest int, where adding 1 would overflow, and
    // a negative number. Code 0 comes last to show that it is a real house code and that reading
    // goes on after three refused lines.
    LoadSingle(mission, ScriptLines({"!SET_HOUSE 26 1 1", "!SET_HOUSE 2147483647 1 1",
                                     "!SET_HOUSE -6 1 1", "!SET_HOUSE 0 3 3"}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    QCOMPARE(NotReadReasons(mission),
             QStringList({"5: not read: house code: 26 is not known",
                          "6: not read: house code: 2147483647 is not known",
                          "7: not read: house code: -6 is not known"}));
    QCOMPARE(Category(mission, "Buildings"),
             QString("\"Buildings\" [5] Kind=0 SubKind=5\n"
                     "  \"Sawmill at 3,3 // \" [6] Kind=5 X=3 Y=3 BuildingType=4\n"));
}

// ---- Roads, fields and the screen centre -------------------------------------------------------

void TestParserItems::tiles() {
    TTestMission mission;
    // The tile 12,34 is given twice on purpose: equal roads are not merged, so three road nodes
    // are expected. Negative and large coordinates are taken as they are, with no check against a
    // map size.
    LoadSingle(mission, ScriptLines({"!SET_STREET 12 34", "!SET_STREET -5 900", "!SET_STREET 12 34",
                                     "!SET_FIELD 5 6 // corner", "!SET_WINEFIELD 07 x",
                                     "!SET_WINEFIELD 07 3"}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    QCOMPARE(NotReadKeywords(mission), QStringList{"!SET_WINEFIELD"});
    QCOMPARE(Category(mission, "Roads"), QString("\"Roads\" [35] Kind=0 SubKind=1\n"
                                                 "  \"Road at 12,34\" [35] Kind=1 X=12 Y=34\n"
                                                 "  \"Road at -5,900\" [35] Kind=1 X=-5 Y=900\n"
                                                 "  \"Road at 12,34\" [35] Kind=1 X=12 Y=34\n"));
    // A field keeps no comment: "corner" appears neither in the caption nor as a Comment field.
    QCOMPARE(Category(mission, "Ploughfields"),
             QString("\"Ploughfields\" [36] Kind=0 SubKind=3\n"
                     "  \"Plough Field at 5,6\" [36] Kind=3 X=5 Y=6\n"));
    // Only the second wine field line is read. Its caption keeps "07" as written, while X is 7.
    QCOMPARE(Category(mission, "Wine Fields"),
             QString("\"Wine Fields\" [37] Kind=0 SubKind=2\n"
                     "  \"Wine Field at 07,3\" [37] Kind=2 X=7 Y=3\n"));
}

void TestParserItems::centreScreen() {
    TTestMission mission;
    LoadSingle(mission, ScriptLines({"!SET_CURR_PLAYER 1", "!CENTER_SCREEN 40 50"}));
    // Taken after the first centre command, so that the second one can be shown to change the
    // existing node without adding another.
    const int count = mission->Tree().Count();
    QCOMPARE(DumpFound(*mission, "Center Screen at"),
             QString("\"Center Screen at 40,50\" [38] Kind=4 X=40 Y=50\n"));
    // Calls the parser step directly on the loaded mission, with blanks and line ends around the
    // command. They must not reach the caption, which is expected to be exactly "60,70".
    ProcessCommand(mission.Load(), uvoCenterScreen, " !CENTER_SCREEN 60 70 \r \n ",
                   "!CENTER_SCREEN", 2);
    QCOMPARE(DumpFound(*mission, "Center Screen at"),
             QString("\"Center Screen at 60,70\" [38] Kind=4 X=60 Y=70\n"));
    QCOMPARE(mission->Tree().Count(), count);
    QVERIFY(mission->FindNode("Center Screen at")->Data()->Marker() != nullptr);
}

void TestParserItems::centreScreenMultiplayer() {
    TTestMission mission;
    LoadScript(mission, Header(true) + ScriptLines({"!SET_CURR_PLAYER 1", "!IF MANY_WARES",
                                                    "!CENTER_SCREEN 40 50"}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    // In multiplayer each team has its own screen centre, so the command moves only that of the
    // current team, here team 2, even inside an open "!IF" block.
    QCOMPARE(DumpFound(*mission, "Center Screen at", mission->FindTeamNode(1)),
             QString("\"Center Screen at 40,50\" [38] Kind=4 X=40 Y=50\n"));
    // Team 1 keeps the centre it was created with, at 1,1. That untouched node shows SubKind=4,
    // which the node set by a command does not.
    QCOMPARE(DumpFound(*mission, "Center Screen at", mission->FindTeamNode(0)),
             QString("\"Center Screen at 1,1\" [38] Kind=4 SubKind=4 X=1 Y=1\n"));
}

void TestParserItems::centreScreenWithoutNode() {
    // Before "!SET_MAP" there is no screen-centre node: not read, nothing added.
    TTestMission mission;
    // The centre node comes into being with "!SET_MAP", one line too late for the command. The
    // values 4,5 are not saved up for it, so the node stands at its default 1,1.
    LoadScript(mission, ScriptLines({"!CENTER_SCREEN 4 5", "!SET_MAP \"a.map\""}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    QCOMPARE(NotReadReasons(mission),
             QStringList{"1: not read: there is no !SET_MAP or !SET_MULTIPLAYER line before it"});
    QCOMPARE(mission->FindNode("Center Screen at")->Text(), QString("Center Screen at 1,1"));
}

// ---- Units -------------------------------------------------------------------------------------

void TestParserItems::citizens_data() {
    QTest::addColumn<QString>("line");
    // The one line expected below "Units", without its indent, which citizens() adds. An empty
    // text means that the command is not read and the category stays empty.
    QTest::addColumn<QString>("item");

    QTest::newRow("serf") << "!SET_UNIT 0 12 34"
                          << "\"Serf at 12,34 // \" [40] Kind=6 X=12 Y=34\n";
    // UnitType is a list position and not the script's code: code 1 gives 4.
    QTest::newRow("comment") << "!SET_UNIT 1 5 6 // gate guard"
                             << "\"Woodcutter at 5,6 // gate guard\" [41] Kind=6 X=5 Y=6 "
                                "UnitType=4 Comment=\"gate guard\"\n";
    // Whatever follows the coordinates becomes the comment, even without "//" in front of it.
    QTest::newRow("rest of line without marker")
        << "!SET_UNIT 0 5 6 7 8"
        << "\"Serf at 5,6 // 7 8\" [40] Kind=6 X=5 Y=6 Comment=\"7 8\"\n";
    QTest::newRow("markers removed") << "!SET_UNIT 0 5 6 //a//b"
                                     << "\"Serf at 5,6 // ab\" [40] Kind=6 X=5 Y=6 "
                                        "Comment=\"ab\"\n";
    // A code that is not a number is not read: no citizen takes its place.
    QTest::newRow("code not a number") << "!SET_UNIT abc 5 6"
                                       << "";
}

void TestParserItems::citizens() {
    QFETCH(QString, line);
    QFETCH(QString, item);
    TTestMission mission;
    LoadSingle(mission, line + QLatin1String("\r\n"));
    QCOMPARE(mission.Errors.Messages, QStringList());
    // The expected report follows from the row: no item means that exactly one "!SET_UNIT" is
    // listed as not read.
    QCOMPARE(NotReadKeywords(mission), item.isEmpty() ? QStringList{"!SET_UNIT"} : QStringList());
    QCOMPARE(Category(mission, "Units"),
             "\"Units\" [39] Kind=0 SubKind=6\n" + (item.isEmpty() ? QString() : "  " + item));
}

void TestParserItems::animals() {
    // Animals belong to the mission and not to a team, so both kinds of mission must give the same
    // dump. For this reason the search below names no team node.
    for (bool multiplayer : {false, true}) {
        TTestMission mission;
        // Codes 24 and 28 are animals and give AnimalType 0, which the dump leaves out, and 1.
        // Codes 32 and -1 lie outside every known range.
        LoadScript(mission, Header(multiplayer) +
                                ScriptLines({"!SET_UNIT 24 5 6 // pack", "!SET_UNIT 28 5 6 7",
                                             "!SET_UNIT 32 5 6", "!SET_UNIT -1 5 6"}));
        // Codes of no citizen, animal or soldier are not read and add nothing.
        QCOMPARE(mission.Errors.Messages, QStringList());
        QCOMPARE(NotReadKeywords(mission), QStringList(2, "!SET_UNIT"));
        QCOMPARE(DumpFound(*mission, "Animals"),
                 QString("\"Animals\" [54] Kind=0 SubKind=7\n"
                         "  \"Wolf at 5,6 // pack\" [55] Kind=7 X=5 Y=6 Comment=\"pack\"\n"
                         "  \"Crab at 5,6 // \" [59] Kind=7 X=5 Y=6 AnimalType=1\n"));
        // Codes outside every range add nothing anywhere.
        QCOMPARE(DumpTree(mission->Tree()).count("] Kind=6 "), 0);
    }
}

void TestParserItems::troopHandOn() {
    // "!SET_UNIT" with a soldier's code passes the work to the troop handler. Checking the table
    // first gives a clear message if that handler is missing, in place of a puzzling difference in
    // the dump.
    QVERIFY2(HandlerTable()[uvoTroops] != nullptr, "the troop handlers are not registered");
    TTestMission mission;
    LoadSingle(mission, ScriptLines({"!SET_UNIT 14 10 20 // lookout"}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    // The soldier must not be added as a citizen as well, so "Units" stays empty.
    QCOMPARE(Category(mission, "Units"), QString("\"Units\" [39] Kind=0 SubKind=6\n"));
    // One man of troop code 14 in one row facing 0; the comment is not handed on.
    QCOMPARE(Category(mission, "Troops"),
             QString("\"Troops\" [99] Kind=0 SubKind=32\n"
                     "  \"1 Militia at 10,20 // \" [100] Kind=32 X=10 Y=20 MoveX=-1 MoveY=-1 "
                     "AttackX=-1 AttackY=-1 Amount=1 Rows=1\n"));
}

void TestParserItems::unitsAtStorehouse() {
    TTestMission mission;
    LoadSingle(mission, ScriptLines({"!SET_UNIT_BY_STOCK 0", "!SET_UNIT_BY_STOCK 0 // Serf",
                                     "!SET_UNIT_BY_STOCK 13", "!SET_UNIT_BY_STOCK 14"}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    QCOMPARE(NotReadReasons(mission), QStringList{"8: not read: citizen code: 14 is not known"});
    // Equal units stay separate nodes, and the comment "Serf" on the second line is not kept.
    QCOMPARE(Category(mission, "Units at storehouse"),
             QString("\"Units at storehouse\" [63] Kind=0 SubKind=8\n"
                     "  \"Serf\" [40] Kind=8\n"
                     "  \"Serf\" [40] Kind=8\n"
                     "  \"" +
                     ListAt(DialogText.UnitNames, 13) + "\" [53] Kind=8 UnitType=13\n"));
}

// ---- Building permissions and wares ------------------------------------------------------------

void TestParserItems::permissionsAndWares() {
    TTestMission mission;
    LoadSingle(mission, ScriptLines({"!BLOCK_HOUSE 21 // Barracks", "!RELEASE_HOUSE 13",
                                     "!ADD_WARE 1 30", "!ADD_WARE 1 30", "!ADD_WARE 1 abc",
                                     "!ADD_WARE_TO_SECOND 5 10 // Coal"}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    // An amount that is not a number: the line is not read.
    QCOMPARE(NotReadKeywords(mission), QStringList{"!ADD_WARE"});
    QCOMPARE(Category(mission, "Blocked Buildings"),
             QString("\"Blocked Buildings\" [64] Kind=0 SubKind=9\n"
                     "  \"Barracks\" [27] Kind=9 BuildingType=22\n"));
    QCOMPARE(Category(mission, "Allowed Buildings"),
             QString("\"Allowed Buildings\" [65] Kind=0 SubKind=10\n"
                     "  \"School House\" [19] Kind=10\n"));
    // Two equal ware lines give two nodes of 30 and not one of 60. The script names the ware first
    // and the amount second, while the caption turns them round: "1 30" becomes "30 Stone".
    QCOMPARE(Category(mission, "Wares"),
             QString("\"Wares\" [66] Kind=0 SubKind=11\n"
                     "  \"30 Stone\" [68] Kind=11 WareType=1 Amount=30\n"
                     "  \"30 Stone\" [68] Kind=11 WareType=1 Amount=30\n"));
    QCOMPARE(Category(mission, "Wares to Second"),
             QString("\"Wares to Second\" [95] Kind=0 SubKind=30\n"
                     "  \"10 Coal\" [72] Kind=30 WareType=5 Amount=10\n"));
    TTreeNode* second = mission->FindNode("Wares to Second", mission->FindTeamNode(0))->Child(0);
    QCOMPARE(second->Data()->Node, second);
}

void TestParserItems::unknownCodes_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("block house 26") << "!BLOCK_HOUSE 26";
    QTest::newRow("release house 29") << "!RELEASE_HOUSE 29";
    QTest::newRow("ware 28") << "!ADD_WARE 28 5";
    QTest::newRow("ware to second -1") << "!ADD_WARE_TO_SECOND -1 5";
    QTest::newRow("ware to all 99") << "!ADD_WARE_TO_ALL 99 5";
    QTest::newRow("house above range") << "!SET_HOUSE 40 1 1";
}

void TestParserItems::unknownCodes() {
    QFETCH(QString, line);
    // A mission loaded from the header alone serves as the yardstick. Comparing the two whole
    // trees finds a node added anywhere, not just in the category the command belongs to.
    TTestMission plain;
    LoadSingle(plain, QString());
    TTestMission mission;
    LoadSingle(mission, line + QLatin1String("\r\n"));
    QCOMPARE(mission.Errors.Messages, QStringList());
    // The keyword expected in the report is the row's text up to its first space.
    QCOMPARE(NotReadKeywords(mission), QStringList{line.section(u' ', 0, 0)});
    QCOMPARE(DumpTree(mission->Tree()), DumpTree(plain->Tree()));
}

void TestParserItems::waresToAll_data() {
    QTest::addColumn<bool>("multiplayer");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("items");

    // The "%1" in the expected item stands for the ware's name, which waresToAll() fills in from
    // DialogText.
    QTest::newRow("single-player") << false << "!SET_CURR_PLAYER 1\r\n!ADD_WARE_TO_ALL 2 7"
                                   << "Wares to All"
                                   << "\"7 " + QString("%1") + "\" [69]";
    // Without an "!IF" line before it, a multiplayer ware goes to the group for no starting
    // supplies.
    QTest::newRow("multiplayer none") << true << "!ADD_WARE_TO_ALL 2 7"
                                      << "Starting Supplies: None"
                                      << "\"7 %1\" [69]";
    // The parent is given by the opening words of its title. "Troops (" and "Troops and" are just
    // long enough to tell the medium group from the one for many wares.
    QTest::newRow("multiplayer medium") << true << "!IF MEDIUM_WARES\r\n!ADD_WARE_TO_ALL 2 7"
                                        << "Starting Supplies: Troops ("
                                        << "\"7 %1\" [69]";
    QTest::newRow("multiplayer many") << true << "!IF MANY_WARES\r\n!ADD_WARE_TO_ALL 2 7"
                                      << "Starting Supplies: Troops and"
                                      << "\"7 %1\" [69]";
}

void TestParserItems::waresToAll() {
    QFETCH(bool, multiplayer);
    QFETCH(QString, lines);
    QFETCH(QString, parent);
    QFETCH(QString, items);
    TTestMission mission;
    LoadScript(mission, Header(multiplayer) + lines + QLatin1String("\r\n"));
    QCOMPARE(mission.Errors.Messages, QStringList());
    TTreeNode* all = mission->FindNode("Wares to All", mission->FindNode("Generic"));
    // In single-player the wares hang directly below "Wares to All". In multiplayer that node
    // holds the supply groups, and the ware is expected in one of them.
    TTreeNode* node = parent == "Wares to All" ? all : mission->FindNode(parent, all);
    QCOMPARE(node->ChildCount(), 1);
    QVERIFY(DumpSubtree(mission->Tree(), node->Child(0))
                .startsWith(items.arg(ListAt(DialogText.WareNames, 2)) +
                            " Kind=44 WareType=2 Amount=7\n"));
    // Counted over the whole tree, so a second copy in another supply group would be noticed. The
    // "] " in front keeps a SubKind=44 from matching.
    QCOMPARE(DumpTree(mission->Tree()).count("] Kind=44 "), 1);
}

void TestParserItems::multiplayerItemsGoToSupplyGroups() {
    TTestMission mission;
    // The five item commands between "!IF" and "!ENDIF" belong to the medium group. The last ware
    // comes after "!ENDIF" and so must fall back to the group for no starting supplies.
    LoadScript(mission,
               Header(true) +
                   ScriptLines({"!SET_CURR_PLAYER 1", "!IF MEDIUM_WARES", "!SET_UNIT 0 12 34",
                                "!SET_UNIT_BY_STOCK 1", "!BLOCK_HOUSE 21", "!ADD_WARE 1 30",
                                "!SET_FIELD 2 2", "!ENDIF", "!ADD_WARE_TO_SECOND 5 10"}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    TTreeNode* team = mission->FindTeamNode(1);
    // The search is limited to team 2, because groups with the same titles also stand below "Wares
    // to All".
    TTreeNode* medium = mission->FindNode("Starting Supplies: Troops (", team);
    TTreeNode* none = mission->FindNode("Starting Supplies: None", team);
    for (const char* category :
         {"Units", "Units at storehouse", "Blocked Buildings", "Wares", "Ploughfields"})
        QCOMPARE(mission->FindNode(category, medium)->ChildCount(), 1);
    QCOMPARE(mission->FindNode("Wares to Second", none)->ChildCount(), 1);
    QCOMPARE(mission->FindNode("Wares to Second", medium)->ChildCount(), 0);
    // Team 1 got nothing.
    QCOMPARE(mission->FindTeamNode(0)->DescendantCount() + 1, 50);
}

void TestParserItems::itemWithoutTeamIsReported() {
    // Commands for a team that does not exist never land under another team: they are listed as
    // not read, and no error report is shown.
    TTestMission mission;
    // Only one team exists, so "!SET_CURR_PLAYER 3" is refused. From then on no team is current:
    // the earlier choice does not stay in force, and the commands that need a team are refused
    // too, including the screen centre in multiplayer.
    LoadScript(mission, ScriptLines({"!SET_MULTIPLAYER", "!SET_MAP \"m.map\"", "!SET_MAX_PLAYER 1",
                                     "!SET_HOUSE 21 1 1", "!SET_CURR_PLAYER 3", "!SET_HOUSE 21 1 1",
                                     "!SET_STREET 1 1", "!SET_UNIT 0 1 1", "!SET_UNIT_BY_STOCK 0",
                                     "!BLOCK_HOUSE 21", "!ADD_WARE 1 1", "!CENTER_SCREEN 5 5",
                                     "!SET_HOUSE_DAMAGE 5", "!SET_UNIT 24 1 1"}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    QCOMPARE(NotReadKeywords(mission),
             QStringList({"!SET_CURR_PLAYER", "!SET_HOUSE", "!SET_STREET", "!SET_UNIT",
                          "!SET_UNIT_BY_STOCK", "!BLOCK_HOUSE", "!ADD_WARE", "!CENTER_SCREEN",
                          "!SET_HOUSE_DAMAGE"}));
    // Only the first house (team 1) and the animal (mission-wide) were added.
    const QString dump = DumpTree(mission->Tree());
    QCOMPARE(dump.count("Barracks at 1,1"), 1);
    // The barracks of team 1 was the last house added, but the damage line came when no team was
    // current and must not reach it.
    QVERIFY(!dump.contains("with damadge"));
    QCOMPARE(dump.count("Wolf at 1,1"), 1);
    QVERIFY(dump.contains("\"Center Screen at 1,1\""));
}

void TestParserItems::itemWithoutGenericIsReported() {
    // The mission-wide commands before "!SET_MAP" made the Generic node: each is listed as not
    // read, and nothing lands at the top level or below a team.
    const QString head = ScriptLines({"!SET_MAX_PLAYER 1", "!SET_CURR_PLAYER 0"});
    const QString tail = ScriptLines({"!SET_MAP \"a.map\""});
    TTestMission plain;
    // The same script without the refused commands, used for comparison at the end.
    LoadScript(plain, head + tail);
    TTestMission mission;
    // A team is already current here, so a refusal can only come from the absent Generic node.
    // Both forms of "!CLEAR_UP" are tried, the one with a position and the one with 255 alone.
    LoadScript(mission,
               head +
                   ScriptLines({"!SET_UNIT 24 1 1", "!ADD_WARE_TO_ALL 1 1", "!ADD_GOAL 3 1 0 0",
                                "!ADD_GOAL 2 0 1 1", "!ADD_LOST_GOAL 3 0 0 0", "!CENTER_SCREEN 4 5",
                                "!CLEAR_UP 1 1 1", "!CLEAR_UP 255", "!SET_TACTIC"}) +
                   tail);
    // The list has one entry for each line, in script order, so repeated keywords appear twice.
    QCOMPARE(NotReadKeywords(mission), QStringList({"!SET_UNIT", "!ADD_WARE_TO_ALL", "!ADD_GOAL",
                                                    "!ADD_GOAL", "!ADD_LOST_GOAL", "!CENTER_SCREEN",
                                                    "!CLEAR_UP", "!CLEAR_UP", "!SET_TACTIC"}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    QCOMPARE(DumpTree(mission->Tree()), DumpTree(plain->Tree()));
}

// Runs the tests with a QCoreApplication, so no window system is needed. The include after it
// brings in the meta-object code, which a Q_OBJECT class defined in a .cpp file requires.
QTEST_GUILESS_MAIN(TestParserItems)
#include "test_parser_items.moc"
