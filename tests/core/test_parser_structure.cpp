// Mission structure built by the parser: the Generic node ("!SET_MAP", "!SET_MULTIPLAYER"),
// the team subtrees ("!SET_MAX_PLAYER"), team selection ("!SET_CURR_PLAYER") and the team kind
// commands ("!SET_HUMAN_PLAYER", "!SET_AI_PLAYER", "!SET_TACTIC").

#include "ParserTestKit.h"
#include "ScriptFixtures.h"
#include "TreeDump.h"

#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TextHelpers.h"
#include "script/Handlers.h"
#include "vocabulary/DialogText.h"

#include <QtTest>

using namespace ulv;

namespace {

// Parses the lines directly (no loader: no team drop at the end).
// Processes the lines one command at a time; gives the keywords of the commands that were not
// read (refused for a reason the load's report names).
QStringList Parse(TTestMission& mission, std::initializer_list<const char*> lines) {
    // Break characters and quotes are turned into words apart, so a keyword can end at the next
    // blank even when it closes its line. "!SET_MAX_PLAYER" followed by CR LF becomes the keyword,
    // a blank and then the CR, so the CR never sticks to the keyword.
    const QString text = QString(ScriptLines(lines))
                             .replace(QLatin1String("\r"), QLatin1String(" \r "))
                             .replace(QLatin1String("\n"), QLatin1String(" \n "))
                             .replace(QLatin1String("\""), QLatin1String(" "))
                             .replace(QLatin1String("!"), QLatin1String(" !"));
    // Keeps the order of the script and its duplicates: a command refused twice appears twice,
    // which the callers compare exactly.
    QStringList notRead;
    for (qsizetype p = 0; p < text.size(); ++p) {
        // Each "!" starts a command wherever it stands; the other characters are passed over here
        // and reach the handler only through the full text.
        if (text[p] != u'!')
            continue;
        const QString keyword = text.mid(p, text.indexOf(u' ', p) - p);
        // The handler gets the whole text and a position counted from one. A "!" that opens the
        // script has a blank put before it, so it is found at p = 1 and handed on as 2.
        const int32_t index = CommandIndex(keyword);
        // The notes belong to one command. Without this reset a refusal would still be set for the
        // next command and put its keyword in the list as well.
        mission.Load().CommandNotes = {};
        ProcessCommand(mission.Load(), index, text, keyword, int32_t(p + 1));
        if (mission.Load().CommandNotes.NotTaken)
            notRead.append(keyword);
    }
    return notRead;
}

// Expected dump of the Generic node for a map named "a.map". Each level is indented by two blanks,
// the number in brackets is the node's image, and a line without "Kind=" is a plain grouping node.
// "Clear Ups", "Clear Entire Map" and "Center Screen" stand here only in single-player missions;
// in multiplayer ones they are below each team.
const char* const SinglePlayerGeneric =
    "\"Generic\" [122]\n"
    "  \"Map File: \\\"a.map\\\"\" [1] Kind=46 MapFile=\"a.map\"\n"
    "  \"Mission Type: Normal\" [121] Kind=36\n"
    "  \"Animals\" [54] Kind=0 SubKind=7\n"
    "  \"Wares to All\" [96] Kind=0 SubKind=44\n"
    "  \"Clear Ups\" [98] Kind=0 SubKind=21\n"
    "  \"Clear Entire Map: No\" [149] Kind=48\n"
    "  \"Goals\" [124] Kind=0 SubKind=19\n"
    "  \"Lost Goals\" [123] Kind=0 SubKind=20\n"
    "  \"Messages\" [125] Kind=0 SubKind=34\n"
    "  \"Center Screen at 1,1\" [38] Kind=4 SubKind=4 X=1 Y=1\n";

// The 21 fixed nodes of a single-player team below the team node, with its alliance entries
// and colour lines given.
QString SinglePlayerTeamBody(const QString& alliances, const QString& colours) {
    // The arguments are pasted in as they are, so they need their own line ends and indentation:
    // six blanks for an alliance entry, four for a colour line. With the two colour lines the body
    // has 20 nodes; the team node makes 21, and each alliance entry adds one.
    return QLatin1String("  \"Player Options\" [140]\n"
                         "    \"Alliances\" [116] Kind=0 SubKind=13\n") +
           alliances + colours +
           QLatin1String("  \"Village\" [141]\n"
                         "    \"Buildings\" [5] Kind=0 SubKind=5\n"
                         "    \"Roads\" [35] Kind=0 SubKind=1\n"
                         "    \"Ploughfields\" [36] Kind=0 SubKind=3\n"
                         "    \"Wine Fields\" [37] Kind=0 SubKind=2\n"
                         "    \"Blocked Buildings\" [64] Kind=0 SubKind=9\n"
                         "    \"Allowed Buildings\" [65] Kind=0 SubKind=10\n"
                         "    \"Allow All Buildings: No\" [126] Kind=38\n"
                         "  \"People\" [142]\n"
                         "    \"Units\" [39] Kind=0 SubKind=6\n"
                         "    \"Units at storehouse\" [63] Kind=0 SubKind=8\n"
                         "    \"Troops\" [99] Kind=0 SubKind=32\n"
                         "  \"Supplies\" [143]\n"
                         "    \"Wares\" [66] Kind=0 SubKind=11\n"
                         "    \"Wares to Second\" [95] Kind=0 SubKind=30\n"
                         "    \" Weapons\" [97] Kind=0 SubKind=12\n");
}

// One of the three supply groups of a multiplayer team: the title node and 15 nodes below it, 16
// in all. The node count checked in multiplayerStructure rests on this number.
QString MultiplayerSupplyGroup(const QString& title, int image) {
    // The title is put in before the image number, so it must not contain a place marker such as
    // "%2", which the second arg() would fill in.
    return QStringLiteral("  \"Starting Supplies: %1\" [%2]\n").arg(title).arg(image) +
           QLatin1String("    \"Clear Ups\" [98] Kind=0 SubKind=21\n"
                         "    \"Clear Entire Map: No\" [149] Kind=48\n"
                         "    \"Buildings\" [5] Kind=0 SubKind=5\n"
                         "    \"Roads\" [35] Kind=0 SubKind=1\n"
                         "    \"Ploughfields\" [36] Kind=0 SubKind=3\n"
                         "    \"Wine Fields\" [37] Kind=0 SubKind=2\n"
                         "    \"Blocked Buildings\" [64] Kind=0 SubKind=9\n"
                         "    \"Allowed Buildings\" [65] Kind=0 SubKind=10\n"
                         "    \"Allow All Buildings: No\" [126] Kind=38\n"
                         "    \"Units\" [39] Kind=0 SubKind=6\n"
                         "    \"Units at storehouse\" [63] Kind=0 SubKind=8\n"
                         "    \"Troops\" [99] Kind=0 SubKind=32\n"
                         "    \"Wares\" [66] Kind=0 SubKind=11\n"
                         "    \"Wares to Second\" [95] Kind=0 SubKind=30\n"
                         "    \" Weapons\" [97] Kind=0 SubKind=12\n");
}

QString MultiplayerTeamBody() {
    // The order of the groups is part of the expected tree, and their images count down from 148
    // to 146. The start position belongs to the team here, not to the Generic node.
    return QLatin1String("  \"Center Screen at 1,1\" [38] Kind=4 SubKind=4 X=1 Y=1\n") +
           MultiplayerSupplyGroup("None", 148) +
           MultiplayerSupplyGroup("Troops (also includes the contents of 'None')", 147) +
           MultiplayerSupplyGroup(
               "Troops and Buildings (Also includes the contents of the other two)", 146);
}

// The AI part as a child of a team node, with the indentation of that depth. No line names a
// player, so the same text fits any team. The tests compare it with endsWith, which works because
// the AI part is the last thing in a team's dump.
const char* const AISubtree =
    "  \"AI\" [3]\n"
    "    \"AI Auto Build: Yes\" [129] Kind=35\n"
    "    \"AI Defence Formations\" [136]\n"
    "      \"Melee: Default\" [101] Kind=39 Amount=-1 Rows=-1\n"
    "      \"Anti-horse: Default\" [105] Kind=39 Amount=-1 Rows=-1 AIGroupType=1\n"
    "      \"Ranged: Default\" [103] Kind=39 Amount=-1 Rows=-1 AIGroupType=2\n"
    "      \"Mounted: Default\" [107] Kind=39 Amount=-1 Rows=-1 AIGroupType=3\n"
    "    \"AI Defence Positions\" [137] Kind=0 SubKind=40\n"
    "    \"AI Attacks\" [138] Kind=0 SubKind=45\n"
    "    \"AI Start Position: 1,1\" [130] Kind=18 X=1 Y=1\n"
    "    \"AI Recruit Timer: 0\" [132] Kind=25\n"
    "    \"AI Max Recruits: Default\" [131] Kind=24 Amount=-1\n"
    "    \"AI Max Labours: Default\" [133] Kind=27 Amount=-1\n"
    "    \"AI Serf Factor: Default\" [134] Kind=26 Amount=-1\n"
    "    \"AI Town Defence: 100\" [139] Kind=29 Amount=100\n"
    "    \"Max Troops (HLU Only): Default\" [135] Kind=28 Amount=-1\n";

} // namespace

// Most cases feed a short script to a fresh mission and compare the resulting tree, as a dump or
// node by node. LoadScript is used where the result of a whole load counts; Parse is used where
// the test needs the refused commands, the parser's state between commands, or teams that no
// "!SET_CURR_PLAYER" names. A refused command shows up in the result of Parse, while
// Errors.Messages is expected to stay empty.
class TestParserStructure : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this once before the first test, so the texts are loaded before any mission is
    // built and its node texts are compared.
    void initTestCase() { DialogText.LoadTexts(); }

    void singlePlayerStructure();
    void multiplayerStructure();
    void multiplayerMapFileBeforeSetMap();
    // Qt Test pairs a slot ending in "_data" with the test of the same name and runs that test
    // once for each row; the data slot is not a test itself.
    void generic_data();
    void generic();
    void placeholderGivesWayToGeneric_data();
    void placeholderGivesWayToGeneric();
    void teamCount_data();
    void teamCount();
    void twelveTeamColours();
    void teamCountCap();
    void repeatedTeamCount_data();
    void repeatedTeamCount();
    void currentPlayerComment_data();
    void currentPlayerComment();
    void currentPlayerWithoutTeam();
    void humanAndAITeams();
    void secondAIPlayerChangesNothing();
    void teamKindOnMissingTeam();
    void tactic_data();
    void tactic();
};

// Both teams are selected once, because the loader drops single-player teams that were never
// named; without those two lines the dump would lack them.
void TestParserStructure::singlePlayerStructure() {
    TTestMission mission;
    LoadScript(mission, ScriptLines({"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 2",
                                     "!SET_CURR_PLAYER 0", "!SET_CURR_PLAYER 1"}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    // A field at its default is left out of the dump. Team 1 is player 0 and so shows no
    // "Player=", and neither does the entry for Team 1 in the alliances of Team 2, while the entry
    // for Team 2 shows "Player=1".
    const QString expected =
        QLatin1String(SinglePlayerGeneric) +
        QLatin1String("\"Team 1\" [0] Kind=15 TeamKind=3 Flag=1\n") +
        SinglePlayerTeamBody("      \" Team 2: Enemies\" [118] Kind=13 Player=1\n",
                             "    \"Color: Red\" [119] Kind=43\n"
                             "    \"Minimap Color: Red\" [120] Kind=42\n") +
        QLatin1String("\"Team 2\" [0] Kind=15 Player=1 TeamKind=3 Flag=1\n") +
        SinglePlayerTeamBody("      \" Team 1: Enemies\" [118] Kind=13\n",
                             "    \"Color: Light Blue\" [119] Kind=43 ColorIndex=21\n"
                             "    \"Minimap Color: Light Blue\" [120] Kind=42 ColorIndex=21\n");
    QCOMPARE(DumpTree(mission->Tree()), expected);
    // 22 nodes per team (21 + one alliance entry).
    QCOMPARE(mission->FindTeamNode(0)->DescendantCount() + 1, 22);
    QCOMPARE(mission->FindTeamNode(1)->DescendantCount() + 1, 22);
}

// Only the second team is selected, so the same script shows that an unselected multiplayer team
// survives the load and that selecting one changes nothing but its comment.
void TestParserStructure::multiplayerStructure() {
    TTestMission mission;
    LoadScript(mission, ScriptLines({"!SET_MULTIPLAYER", "!SET_MAP \"m.map\"", "!SET_MAX_PLAYER 2",
                                     "!SET_CURR_PLAYER 1 // north"}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    const QString expected =
        QLatin1String(
            "\"Generic\" [122]\n"
            "  \"Map File: \\\"m.map\\\"\" [1] Kind=46 MapFile=\"m.map\"\n"
            "  \"Mission Type: Multiplayer\" [145] Kind=36 MissionType=2\n"
            "  \"Animals\" [54] Kind=0 SubKind=7\n"
            "  \"Wares to All\" [96]\n"
            "    \"Starting Supplies: None\" [148] Kind=0 SubKind=44\n"
            "    \"Starting Supplies: Troops (also includes the contents of 'None')\" [147] "
            "Kind=0 SubKind=44\n"
            "    \"Starting Supplies: Troops and Buildings (Also includes the contents of the "
            "other two)\" [146] Kind=0 SubKind=44\n"
            "\"Team 1 //\" [2] Kind=15 TeamKind=2\n") +
        MultiplayerTeamBody() +
        // The comment is stored; the text and the flag stay.
        QLatin1String("\"Team 2 //\" [2] Kind=15 Player=1 TeamKind=2 Comment=\"north\"\n") +
        MultiplayerTeamBody();
    QCOMPARE(DumpTree(mission->Tree()), expected);
    // 50 nodes: the team node, its "Center Screen" node and three supply groups of 16.
    QCOMPARE(mission->FindTeamNode(0)->DescendantCount() + 1, 50);
    // A multiplayer mission keeps its teams whether or not "!SET_CURR_PLAYER" named them.
    QCOMPARE(mission->TeamCount(), 2);
}

// "!SET_MULTIPLAYER" builds the Generic node by itself, so the Map File node exists before any
// "!SET_MAP" and holds an empty name until one comes.
void TestParserStructure::multiplayerMapFileBeforeSetMap() {
    TTestMission mission;
    LoadScript(mission, ScriptLines({"!SET_MULTIPLAYER"}));
    TTreeNode* map = mission->FindNode("Map File");
    QCOMPARE(map->Text(), QString("Map File: \"\""));
    QCOMPARE(map->Data()->MapFile, QString());
}

void TestParserStructure::generic_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("topLevel");

    // Top-level nodes are appended in the order of the commands, so a late "!SET_MAP" puts the
    // Generic node behind the teams.
    QTest::newRow("max players before map")
        << ScriptLines({"!SET_MAX_PLAYER 1", "!SET_CURR_PLAYER 0", "!SET_MAP \"a.map\""})
        << "Team 1|Generic";
    QTest::newRow("second map appends a second Generic")
        << ScriptLines({"!SET_MAP \"a.map\"", "!SET_MAP \"b.map\""}) << "Generic|Generic";
    QTest::newRow("multiplayer after single-player map")
        << ScriptLines({"!SET_MAP \"a.map\"", "!SET_MULTIPLAYER"}) << "Generic|Generic";
    // After "!SET_MULTIPLAYER" the Generic node is already there, so "!SET_MAP" only fills in the
    // name. The last name wins, and the blank inside it must survive.
    QTest::newRow("second map in a multiplayer mission")
        << ScriptLines({"!SET_MULTIPLAYER", "!SET_MAP \"a.map\"", "!SET_MAP \"b c.map\""})
        << "Generic";
}

// Joins the texts of the top-level nodes with "|", so one string checks their number and their
// order.
void TestParserStructure::generic() {
    QFETCH(QString, script);
    QFETCH(QString, topLevel);
    TTestMission mission;
    LoadScript(mission, script);
    QStringList texts;
    for (int i = 0; i < mission->Tree().TopLevelCount(); ++i)
        texts << mission->Tree().TopLevel(i)->Text();
    QCOMPARE(texts.join(u'|'), topLevel);
    QCOMPARE(mission.Errors.Messages, QStringList());
    // Look-ups keep finding the first Generic node and its map file.
    QCOMPARE(mission->FindNode("Generic"), mission->Tree().TopLevel(topLevel.startsWith("Team")));
    // The extra checks are tied to the row names. If a row is renamed without changing the name
    // here, its checks are skipped and the test still passes.
    if (QTest::currentDataTag() == QLatin1String("second map in a multiplayer mission")) {
        QCOMPARE(mission->FindNode("Map File")->Text(), QString("Map File: \"b c.map\""));
        QVERIFY(mission->IsMultiplayer());
    }
    // The second Generic node is the multiplayer one, but the look-up stops at the first, so the
    // mission still counts as single-player.
    if (QTest::currentDataTag() == QLatin1String("multiplayer after single-player map"))
        QVERIFY(!mission->IsMultiplayer());
}

void TestParserStructure::placeholderGivesWayToGeneric_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("topLevel");

    QTest::newRow("map first") << ScriptLines({"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 1",
                                               "!SET_CURR_PLAYER 0"})
                               << "Generic|Team 1";
    // The placeholder stays until the Generic node is made.
    QTest::newRow("teams first") << ScriptLines({"!SET_MAX_PLAYER 1", "!SET_CURR_PLAYER 0",
                                                 "!SET_MAP \"a.map\""})
                                 << "Team 1|Generic";
    // Here "!SET_MULTIPLAYER" makes the Generic node, so the placeholder must go at that command
    // and not at "!SET_MAP". The team text ends in "//", as it does for every multiplayer team
    // without a kind.
    QTest::newRow("multiplayer") << ScriptLines({"!SET_MULTIPLAYER", "!SET_MAP \"a.map\"",
                                                 "!SET_MAX_PLAYER 1"})
                                 << "Generic|Team 1 //";
}

// A load after the mission was cleared: the "Loading... Please wait" placeholder goes when the
// Generic node is made, and the Generic node is selected.
void TestParserStructure::placeholderGivesWayToGeneric() {
    QFETCH(QString, script);
    QFETCH(QString, topLevel);
    TTestMission mission;
    // The mission is filled first, so that the clearing has something to remove and the old
    // Generic node cannot be mistaken for the new one.
    LoadScript(mission, ScriptLines({"!SET_MAP \"old.map\""}));
    mission->ClearMission(false);
    // Confirms the starting state: without the placeholder in place, the checks after the second
    // load would prove nothing about its removal.
    QCOMPARE(mission->Tree().TopLevel(0)->Text(), QString("Loading... Please wait"));
    LoadScript(mission, script);
    QStringList texts;
    for (int i = 0; i < mission->Tree().TopLevelCount(); ++i)
        texts << mission->Tree().TopLevel(i)->Text();
    QCOMPARE(texts.join(u'|'), topLevel);
    // In the "teams first" row the Generic node is second in the tree, so this also shows that the
    // selection follows the node and not the first position.
    QCOMPARE(mission->Tree().Selected(), mission->FindNode("Generic"));
    QCOMPARE(mission.Errors.Messages, QStringList());
}

// With no number at all the count falls back to 2, while a word in its place is refused and adds
// no team.
void TestParserStructure::teamCount_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("teams");
    QTest::addColumn<bool>("read");

    // A count that is not a number, or a negative one, is not read.
    QTest::newRow("no number") << "!SET_MAX_PLAYER" << 2 << true;
    QTest::newRow("word") << "!SET_MAX_PLAYER many" << 0 << false;
    // A zero is taken although it adds no team. This differs from a repeated count that adds none,
    // which teamCountCap expects to be refused.
    QTest::newRow("zero") << "!SET_MAX_PLAYER 0" << 0 << true;
    QTest::newRow("negative") << "!SET_MAX_PLAYER -3" << 0 << false;
    QTest::newRow("one") << "!SET_MAX_PLAYER 1" << 1 << true;
}

void TestParserStructure::teamCount() {
    QFETCH(QString, line);
    QFETCH(int, teams);
    QFETCH(bool, read);
    TTestMission mission;
    // The map line is parsed on its own, so the list checked next can only speak of the line under
    // test.
    Parse(mission, {"!SET_MAP \"a.map\""});
    QCOMPARE(Parse(mission, {qPrintable(line)}).isEmpty(), read);
    QCOMPARE(mission->TeamCount(), teams);
    if (teams == 1) // one team: an empty alliance list
        QCOMPARE(mission->FindNode("Alliances", mission->FindTeamNode(0))->ChildCount(), 0);
    QCOMPARE(mission.Errors.Messages, QStringList());
}

// Uses Parse because none of the twelve teams is selected, and a single-player load would drop
// them.
void TestParserStructure::twelveTeamColours() {
    TTestMission mission;
    Parse(mission, {"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 12"});
    QCOMPARE(mission->TeamCount(), 12);
    // Indexed by player number from 0. The colours repeat from the eighth team on, so they do not
    // tell the teams apart.
    const QStringList colours = {"Red",    "Light Blue", "Lime Green", "Purple",
                                 "Yellow", "Grey Brown", "Black",      "Black",
                                 "Black",  "Red",        "Red",        "Red"};
    for (int player = 0; player < 12; ++player) {
        TTreeNode* team = mission->FindTeamNode(player);
        QCOMPARE(team->Text(), QString("Team %1").arg(player + 1));
        QCOMPARE(mission->FindNode("Color", team)->Text(), "Color: " + colours[player]);
        QCOMPARE(mission->FindNode("Minimap Color", team)->Text(),
                 "Minimap Color: " + colours[player]);
        TTreeNode* alliances = mission->FindNode("Alliances", team);
        // Each team lists the 11 others and skips itself. The first entry is player 0, except for
        // player 0, whose list starts at 1; the last is player 11, except for player 11, whose
        // list ends at 10.
        QCOMPARE(alliances->ChildCount(), 11);
        // Entries for the other teams in rising order; "Team 1" is never confused with 10-12.
        QCOMPARE(alliances->Child(0)->Data()->Player, player == 0 ? 1 : 0);
        QCOMPARE(alliances->Child(10)->Data()->Player, player == 11 ? 10 : 11);
    }
}

void TestParserStructure::teamCountCap() {
    // The largest count loads.
    TTestMission largest;
    Parse(largest, {"!SET_MULTIPLAYER", "!SET_MAX_PLAYER 64"});
    // Ties the number in the script to the constant: if MaxTeamCount changes, the 64 above has to
    // change with it.
    QCOMPARE(largest->TeamCount(), int(MaxTeamCount));
    QCOMPARE(largest.Errors.Messages, QStringList());

    // A larger one is not read.
    TTestMission crafted;
    // 2000000000 still fits a signed 32-bit integer, whose largest value is 2147483647, so the
    // case is about the size of the count and not about a number that cannot be held. The refusal
    // leaves the mission usable: the count of 2 after it is read and makes two teams.
    QCOMPARE(
        Parse(crafted, {"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 2000000000", "!SET_MAX_PLAYER 2"}),
        QStringList{"!SET_MAX_PLAYER"});
    QCOMPARE(crafted.Errors.Messages, QStringList());
    QCOMPARE(crafted->TeamCount(), 2);

    // A repeated count adds only the teams still missing, so repeated lines cannot add up; one
    // that adds none is not read.
    TTestMission repeated;
    // Each count is below the limit of 64, but added together they would give 80. The second line
    // finds all 40 teams present, adds 40 - 40 = 0 and is therefore refused.
    QCOMPARE(Parse(repeated, {"!SET_MULTIPLAYER", "!SET_MAX_PLAYER 40", "!SET_MAX_PLAYER 40"}),
             QStringList{"!SET_MAX_PLAYER"});
    QCOMPARE(repeated->TeamCount(), 40);
    QCOMPARE(repeated.Errors.Messages, QStringList());
}

void TestParserStructure::repeatedTeamCount_data() {
    QTest::addColumn<QString>("header");
    // The header is put straight in front of the other lines, so it must end in CR LF or the first
    // "!SET_MAX_PLAYER" would join the map line.
    QTest::newRow("single-player") << QString("!SET_MAP \"a.map\"\r\n");
    QTest::newRow("multiplayer") << QString("!SET_MULTIPLAYER\r\n!SET_MAP \"a.map\"\r\n");
}

void TestParserStructure::repeatedTeamCount() {
    // A repeated count adds only the missing teams: the tree equals that of the largest count
    // alone, alliance entries included.
    QFETCH(QString, header);
    // Builds the reference tree in one step. The other script reaches the same three teams by 2,
    // then one more for 3, then none for 1. In the single-player row the first two teams must also
    // gain an alliance entry for the third, which comparing the whole dumps brings out.
    const QString once = header + ScriptLines({"!SET_MAX_PLAYER 3", "!SET_CURR_PLAYER 0",
                                               "!SET_CURR_PLAYER 1", "!SET_CURR_PLAYER 2"});
    const QString repeated =
        header + ScriptLines({"!SET_MAX_PLAYER 2", "!SET_MAX_PLAYER 3", "!SET_MAX_PLAYER 1",
                              "!SET_CURR_PLAYER 0", "!SET_CURR_PLAYER 1", "!SET_CURR_PLAYER 2"});
    TTestMission a;
    LoadScript(a, once);
    TTestMission b;
    LoadScript(b, repeated);
    QCOMPARE(b->TeamCount(), 3);
    QCOMPARE(DumpTree(b->Tree()), DumpTree(a->Tree()));
    QCOMPARE(b.Errors.Messages, QStringList());
}

void TestParserStructure::currentPlayerComment_data() {
    QTest::addColumn<QString>("kindLine");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("comment");

    // The expected text and the stored comment are separate columns because they can differ: the
    // text shows the comment only once the team has a kind.
    QTest::newRow("human team") << "!SET_HUMAN_PLAYER 1"
                                << "!SET_CURR_PLAYER 1 // north"
                                << "Team 2 (Human) // north"
                                << "north";
    // The comment is stored although the text stays "Team 2"; a kind command that comes later can
    // then put it into the text, as humanAndAITeams shows.
    QTest::newRow("kind not yet set") << ""
                                      << "!SET_CURR_PLAYER 1 // north"
                                      << "Team 2"
                                      << "north";
    // Each "//" is taken out, not only the first, so "//a//b" gives "ab".
    QTest::newRow("markers removed") << "!SET_HUMAN_PLAYER 1"
                                     << "!SET_CURR_PLAYER 1 //a//b"
                                     << "Team 2 (Human) // ab"
                                     << "ab";
    // Words after the number count as a comment only behind "//". The text keeps its "// " ending
    // even when the comment is empty.
    QTest::newRow("no marker") << "!SET_HUMAN_PLAYER 1"
                               << "!SET_CURR_PLAYER 1 north"
                               << "Team 2 (Human) // "
                               << "";
    QTest::newRow("no number selects team 1") << "!SET_HUMAN_PLAYER 0"
                                              << "!SET_CURR_PLAYER"
                                              << "Team 1 (Human) // "
                                              << "";
}

void TestParserStructure::currentPlayerComment() {
    QFETCH(QString, kindLine);
    QFETCH(QString, line);
    QFETCH(QString, text);
    QFETCH(QString, comment);
    TTestMission mission;
    // An empty kind line holds no "!" and so gives no command. The "!SET_FIELD" at the end shows
    // which team receives what follows the selection. The pointers from qPrintable last only until
    // this statement ends, so they have to be made inside the call.
    Parse(mission, {"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 2", qPrintable(kindLine),
                    qPrintable(line), "!SET_FIELD 1 1"});
    // The player is read off the expected text: "Team 2" stands for player 1, and the other texts
    // for player 0.
    const int player = text.startsWith("Team 2") ? 1 : 0;
    QCOMPARE(mission.Load().CurrentPlayer, player);
    TTreeNode* team = mission->FindTeamNode(player);
    QCOMPARE(team->Text(), text);
    QCOMPARE(team->Data()->Comment, comment);
    QVERIFY(team->Data()->Flag);
    // With two teams, 1 - player is the other one; its flag must stay unset, so that the flag
    // marks only teams that were named.
    QVERIFY(!mission->FindTeamNode(1 - player)->Data()->Flag);
    // The following command goes to the selected team.
    QCOMPARE(mission->FindNode("Ploughfields", team)->ChildCount(), 1);
}

void TestParserStructure::currentPlayerWithoutTeam() {
    // A player without a team is not read, but selected: the team lines after it are not read
    // either, where they would otherwise land in the team selected before.
    TTestMission single;
    // Players 0 and 1 exist, so 5 has no team. "!SET_STREET" must appear in the list: if it were
    // missing, the road would have gone to some other team.
    QCOMPARE(Parse(single, {"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 2", "!IF MANY_WARES",
                            "!SET_CURR_PLAYER 5", "!SET_STREET 1 1"}),
             QStringList({"!SET_CURR_PLAYER", "!SET_STREET"}));
    QCOMPARE(single.Errors.Messages, QStringList());
    // The refused number is still kept as the current player; that is what makes the later team
    // lines fail instead of falling back to an earlier team.
    QCOMPARE(single.Load().CurrentPlayer, 5);
    QCOMPARE(single.Load().SuppliesVariant, 0);

    // The same in a multiplayer mission, with or without a comment.
    TTestMission multi;
    // The list is the same keyword twice, one entry for each selection, so a trailing comment
    // makes no difference to the refusal.
    QCOMPARE(Parse(multi, {"!SET_MULTIPLAYER", "!SET_MAX_PLAYER 2", "!SET_CURR_PLAYER 5",
                           "!SET_CURR_PLAYER 6 // x"}),
             QStringList(2, "!SET_CURR_PLAYER"));
    QCOMPARE(multi.Errors.Messages, QStringList());
}

void TestParserStructure::humanAndAITeams() {
    TTestMission mission;
    // Three ways to get a kind: team 1 becomes human, team 2 becomes AI after its comment was
    // stored, and team 3 is made human and then AI. "!SET_AI_PLAYER" carries no number and acts on
    // the selected team, and the words behind its "//" do not become a team comment.
    LoadScript(
        mission,
        ScriptLines({"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 3", "!SET_CURR_PLAYER 0",
                     "!SET_HUMAN_PLAYER", "!SET_CURR_PLAYER 1 // north", "!SET_AI_PLAYER",
                     "!SET_CURR_PLAYER 2", "!SET_HUMAN_PLAYER 2", "!SET_AI_PLAYER // ignored"}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    // Only the first line of the dump, the team node itself, is compared. A human team shows no
    // "TeamKind=", since the dump leaves out that value.
    QCOMPARE(DumpSubtree(mission->Tree(), mission->FindTeamNode(0)).section(u'\n', 0, 0),
             QString("\"Team 1 (Human) // \" [2] Kind=15 Flag=1"));

    const QString ai = DumpSubtree(mission->Tree(), mission->FindTeamNode(1));
    // The comment came in before the team had a kind; "!SET_AI_PLAYER" builds the new text from
    // the stored comment, so "north" appears now.
    QCOMPARE(ai.section(u'\n', 0, 0),
             QString("\"Team 2 (AI) // north\" [3] Kind=15 Player=1 TeamKind=1 Flag=1 "
                     "Comment=\"north\""));
    // The AI part is the team's last child: sixteen nodes, fourteen with objects.
    QVERIFY(ai.endsWith(QLatin1String(AISubtree)));
    TTreeNode* aiNode = mission->FindNode("AI", mission->FindTeamNode(1));
    QCOMPARE(aiNode->DescendantCount() + 1, 16);
    // Children are numbered from 0, so the last one has the index ChildCount() - 1. AI nodes must
    // be added behind everything else for the endsWith checks to hold.
    QCOMPARE(aiNode->Parent()->ChildCount() - 1, aiNode->Index());

    // A team both human and AI: the AI part stays when a later line makes it human, and the
    // kind of the last line wins.
    const QString both = DumpSubtree(mission->Tree(), mission->FindTeamNode(2));
    QCOMPARE(both.section(u'\n', 0, 0),
             QString("\"Team 3 (AI) // \" [3] Kind=15 Player=2 TeamKind=1 Flag=1"));
    QVERIFY(both.endsWith(QLatin1String(AISubtree)));
    // Continues on the loaded mission. Only the text and kind of the team change; the AI nodes
    // stay, so their presence alone does not tell that a team is an AI team.
    Parse(mission, {"!SET_HUMAN_PLAYER 2"});
    QCOMPARE(mission->FindTeamNode(2)->Text(), QString("Team 3 (Human) // "));
    QVERIFY(mission->FindNode("AI Attacks", mission->FindTeamNode(2)) != nullptr);
    // Two human teams: the parser enforces no single human team.
    QCOMPARE(mission->FindTeamNode(0)->Data()->TeamKind, TTeamKind::Human);
    QCOMPARE(mission->FindTeamNode(2)->Data()->TeamKind, TTeamKind::Human);
}

void TestParserStructure::secondAIPlayerChangesNothing() {
    TTestMission mission;
    Parse(mission,
          {"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 1", "!SET_CURR_PLAYER 0", "!SET_AI_PLAYER"});
    const QString before = DumpTree(mission->Tree());
    // The human line comes between the two AI lines, so that a second "!SET_AI_PLAYER" that
    // rewrote the team would show in its text.
    Parse(mission, {"!SET_HUMAN_PLAYER 0", "!SET_AI_PLAYER"});
    // The second "!SET_AI_PLAYER" finds the AI part and leaves the human text.
    QCOMPARE(mission->FindTeamNode(0)->Text(), QString("Team 1 (Human) // "));
    // The quotes belong to the search text: the team's own line may hold "(AI)" and image 3 too,
    // but never the quoted title, so just the AI part is counted.
    QCOMPARE(DumpTree(mission->Tree()).count("\"AI\" [3]"), 1);
    QCOMPARE(before.count("\"AI\" [3]"), 1);
    // In a multiplayer mission the AI part is made the same way.
    TTestMission multi;
    // No "!SET_CURR_PLAYER" comes first, so this also shows that the first team is the one acted
    // on from the start.
    Parse(multi, {"!SET_MULTIPLAYER", "!SET_MAX_PLAYER 1", "!SET_AI_PLAYER"});
    QCOMPARE(multi->FindTeamNode(0)->Text(), QString("Team 1 (AI) // "));
    QVERIFY(DumpSubtree(multi->Tree(), multi->FindTeamNode(0)).endsWith(AISubtree));
}

void TestParserStructure::teamKindOnMissingTeam() {
    TTestMission mission;
    // Five of the eight commands are refused. "!SET_TACTIC" comes before any Generic node exists,
    // players 2 and -1 lie outside the two teams, and "!SET_AI_PLAYER" follows the failed
    // selection of player 4. Player 0 is selected before that, so a wrong fallback to it would
    // turn its text into an AI one.
    QCOMPARE(Parse(mission, {"!SET_TACTIC", "!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 2",
                             "!SET_HUMAN_PLAYER 2", "!SET_HUMAN_PLAYER -1", "!SET_CURR_PLAYER 0",
                             "!SET_CURR_PLAYER 4", "!SET_AI_PLAYER"}),
             QStringList({"!SET_TACTIC", "!SET_HUMAN_PLAYER", "!SET_HUMAN_PLAYER",
                          "!SET_CURR_PLAYER", "!SET_AI_PLAYER"}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    // Nothing was changed or added anywhere.
    QCOMPARE(mission->FindTeamNode(0)->Text(), QString("Team 1"));
    QCOMPARE(mission->FindTeamNode(1)->Text(), QString("Team 2"));
    // The search is not limited to a team, so it covers the whole tree.
    QVERIFY(mission->FindNode("AI Attacks") == nullptr);
    // Three top-level nodes: the Generic node and the two teams.
    QCOMPARE(mission->Tree().TopLevelCount(), 3);
}

void TestParserStructure::tactic_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("image");
    QTest::addColumn<int>("type");

    // The last two columns are the image and the number of the mission type. In a multiplayer
    // mission the type goes from 2, as in multiplayerStructure, to 3, so the mission stays
    // multiplayer.
    QTest::newRow("single-player") << "!SET_MAP \"a.map\""
                                   << "Mission Type: All Fighting" << 4 << 1;
    QTest::newRow("multiplayer") << "!SET_MULTIPLAYER"
                                 << "Mission Type: Multiplayer All Fighting" << 151 << 3;
}

void TestParserStructure::tactic() {
    QFETCH(QString, first);
    QFETCH(QString, text);
    QFETCH(int, image);
    QFETCH(int, type);
    // Runs once with a single "!SET_TACTIC" and once with two, each on a new mission. Both must
    // end in the same type, so the command sets the type and does not step or toggle it.
    for (int repeat = 1; repeat <= 2; ++repeat) {
        TTestMission mission;
        Parse(mission, {qPrintable(first)});
        for (int i = 0; i < repeat; ++i)
            Parse(mission, {"!SET_TACTIC"});
        TTreeNode* node = mission->FindNode("Mission Type");
        QCOMPARE(node->Text(), text);
        QCOMPARE(node->ImageIndex(), image);
        // A tree node has a separate image for when it is selected; both must change together, or
        // the icon would switch back when the node is clicked.
        QCOMPARE(node->SelectedIndex(), image);
        QCOMPARE(int(node->Data()->MissionType), type);
    }
}

// Runs the tests with a QCoreApplication, without a window system. The include after it is needed
// because the Q_OBJECT class is declared in a .cpp file, and its name must follow the name of that
// file.
QTEST_GUILESS_MAIN(TestParserStructure)
#include "test_parser_structure.moc"
