// Team settings and the AI: "!RELEASE_ALL_HOUSES", "!SET_AI_NO_BUILD", "!SET_AI_START_POSITION",
// the six AI values and the formations of "!SET_AI_CHARACTER", and the defence positions of
// "!SET_AI_DEFENSE".

#include "ParserTestKit.h"

#include "mission/MissionData.h"
#include "mission/MissionTree.h"
#include "script/Parser.h"
#include "script/Writer.h"

#include <QtTest>

using namespace ulv;

namespace {

// Two single-player teams, team 1 a computer player.
const QString AI1 = SinglePlayerHeader(2) + QStringLiteral("!SET_AI_PLAYER\r\n");

// Paths name nodes by title, one step per slash, and a row can ask for more than one path by
// joining them with "|". The beginning of a title is enough for a step: "AI Town" reaches the node
// titled "AI Town Defence: 50", so a path keeps working when the value in the title changes.
const QString Formations = QStringLiteral("Team 1/AI Defence Formations");
const QString Defences = QStringLiteral("Team 1/AI Defence Positions");

// Builds the expected dump of the whole formations category. The four parts follow the group
// numbers 0 to 3 and are joined without separators, so each argument has to bring its own
// two-space indent and closing newline.
QString FormationsDump(const QString& melee, const QString& antiHorse, const QString& ranged,
                       const QString& mounted) {
    return QStringLiteral("\"AI Defence Formations\" [136]\n") + melee + antiHorse + ranged +
           mounted;
}
// Amount and Rows of -1 mean that no formation was set, which the title shows as "Default". There
// is no AIGroupType here because melee is group 0 and the dump leaves that field out when it is
// zero.
const QString MeleeDefault =
    QStringLiteral("  \"Melee: Default\" [101] Kind=39 Amount=-1 Rows=-1\n");
const QString AntiHorseDefault =
    QStringLiteral("  \"Anti-horse: Default\" [105] Kind=39 Amount=-1 Rows=-1 AIGroupType=1\n");
// The bracketed numbers do not follow the group order: group 1 has 105 and group 2 has 103.
const QString RangedDefault =
    QStringLiteral("  \"Ranged: Default\" [103] Kind=39 Amount=-1 Rows=-1 AIGroupType=2\n");
const QString MountedDefault =
    QStringLiteral("  \"Mounted: Default\" [107] Kind=39 Amount=-1 Rows=-1 AIGroupType=3\n");
// Has to stand below the four strings it uses: constants of one source file are initialised in the
// order they are written, and moved further up it would read strings not yet constructed.
const QString DefaultFormations =
    FormationsDump(MeleeDefault, AntiHorseDefault, RangedDefault, MountedDefault);

// Unlike the formations, this category has no default children, so an empty argument gives the
// dump of a team for which no defence position was read.
QString DefencesDump(const QString& items) {
    return QStringLiteral("\"AI Defence Positions\" [137] Kind=0 SubKind=40\n") + items;
}

} // namespace

// Most cases are rows of a table run through load(). The other two tests check what a single dump
// cannot show: that an object keeps its identity, and that a setting survives being saved and
// loaded again.
class TestParserAI : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test finds the table by its name, the test's name plus "_data", and runs it before
    // load(). Renaming one without the other leaves load() without rows.
    void load_data();
    void load();
    void startPositionKeepsItsObject();
    void allowAllBuildingsSurvivesSaving();
};

// Each row streams four values in the order of the columns: the script, the node paths, the
// expected dump of those nodes, and the keywords expected to be reported as not read. An empty
// list therefore also demands that every line was read.
void TestParserAI::load_data() {
    AddLoadColumns();

    // ---- AI values: the node titles differ from the command titles ----
    QTest::newRow("town defence") << AI1 + "!SET_AI_CHARACTER TOWN_DEFENSE 50\r\n"
                                  << QStringLiteral("Team 1/AI Town")
                                  << QStringLiteral(
                                         "\"AI Town Defence: 50\" [139] Kind=29 Amount=50\n")
                                  << QStringList();

    QTest::newRow("max troops") << AI1 + "!SET_AI_CHARACTER MAX_SOLDIER 200\r\n"
                                << QStringLiteral("Team 1/Max Troops")
                                << QStringLiteral(
                                       "\"Max Troops (HLU Only): 200\" [135] Kind=28 Amount=200\n")
                                << QStringList();

    // The four values all differ, so two settings swapped by mistake would show. The bracketed
    // numbers again do not run with Kind: the serf factor has 134 and the labours 133.
    QTest::newRow("recruits, timer, serfs, labours")
        << AI1 + "!SET_AI_CHARACTER RECRUTS 5\r\n!SET_AI_CHARACTER RECRUT_COUNT 7\r\n"
                 "!SET_AI_CHARACTER WORKER_FACTOR 3\r\n!SET_AI_CHARACTER CONSTRUCTORS 4\r\n"
        << QStringLiteral("Team 1/AI Max Recruits|Team 1/AI Recruit Timer|"
                          "Team 1/AI Serf Factor|Team 1/AI Max Labours")
        << QStringLiteral("\"AI Max Recruits: 5\" [131] Kind=24 Amount=5\n"
                          "\"AI Recruit Timer: 7\" [132] Kind=25 Amount=7\n"
                          "\"AI Serf Factor: 3\" [134] Kind=26 Amount=3\n"
                          "\"AI Max Labours: 4\" [133] Kind=27 Amount=4\n")
        << QStringList();

    // A value that is no number is not read: the setting keeps its value.
    QTest::newRow("value as written")
        << AI1 + "!SET_AI_CHARACTER TOWN_DEFENSE x\r\n!SET_AI_CHARACTER RECRUTS 007\r\n"
        << QStringLiteral("Team 1/AI Town|Team 1/AI Max Recruits")
        << QStringLiteral("\"AI Town Defence: 100\" [139] Kind=29 Amount=100\n"
                          "\"AI Max Recruits: 007\" [131] Kind=24 Amount=7\n")
        << QStringList{"!SET_AI_CHARACTER"};

    // Before "!SET_AI_PLAYER" the team has no AI settings: nothing changes, and each line is
    // listed as not read.
    QTest::newRow("value before the AI part")
        << SinglePlayerHeader(2) + "!SET_AI_CHARACTER RECRUTS 5\r\n!SET_AI_NO_BUILD\r\n"
                                   "!SET_AI_START_POSITION 4 5\r\n"
                                   "!SET_AI_CHARACTER TROUP_PARAM 2 6 3\r\n!SET_AI_PLAYER\r\n"
        << QStringLiteral("Team 1/AI Max Recruits|Team 1/AI Auto Build|Team 1/AI Start")
        << QStringLiteral("\"AI Max Recruits: Default\" [131] Kind=24 Amount=-1\n"
                          "\"AI Auto Build: Yes\" [129] Kind=35\n"
                          "\"AI Start Position: 1,1\" [130] Kind=18 X=1 Y=1\n")
        << QStringList{"!SET_AI_CHARACTER", "!SET_AI_NO_BUILD", "!SET_AI_START_POSITION",
                       "!SET_AI_CHARACTER"};

    // The script counts teams from 0, so "!SET_CURR_PLAYER 1" selects Team 2. Team 1 has an AI
    // part as well and is dumped too, so a value that landed on the wrong team would be seen.
    QTest::newRow("value of the current team")
        << AI1 + "!SET_CURR_PLAYER 1\r\n!SET_AI_PLAYER\r\n!SET_AI_CHARACTER RECRUTS 9\r\n"
        << QStringLiteral("Team 1/AI Max Recruits|Team 2/AI Max Recruits")
        << QStringLiteral("\"AI Max Recruits: Default\" [131] Kind=24 Amount=-1\n"
                          "\"AI Max Recruits: 9\" [131] Kind=24 Amount=9\n")
        << QStringList();

    // ---- Formations ----
    QTest::newRow("formation") << AI1 + "!SET_AI_CHARACTER TROUP_PARAM 2 6 3\r\n"
                               << Formations
                               << FormationsDump(
                                      MeleeDefault, AntiHorseDefault,
                                      "  \"Ranged: 3 Rows, 6 Men\" [103] Kind=39 Amount=6 Rows=3 "
                                      "AIGroupType=2\n",
                                      MountedDefault)
                               << QStringList();

    // The command gives group, men, rows, while the title puts the rows first: "0 05 02" becomes
    // "02 Rows, 05 Men" with Amount=5 and Rows=2. Titles keep the tokens as written, the fields
    // hold the numbers. Ranged gets no line here and must stay at its default.
    QTest::newRow("formations of every group, tokens as written")
        << AI1 + "!SET_AI_CHARACTER TROUP_PARAM 0 05 02\r\n!SET_AI_CHARACTER TROUP_PARAM 1 4 2\r\n"
                 "!SET_AI_CHARACTER TROUP_PARAM 3 9 1\r\n"
        << Formations
        << FormationsDump("  \"Melee: 02 Rows, 05 Men\" [101] Kind=39 Amount=5 Rows=2\n",
                          "  \"Anti-horse: 2 Rows, 4 Men\" [105] Kind=39 Amount=4 Rows=2 "
                          "AIGroupType=1\n",
                          RangedDefault,
                          "  \"Mounted: 1 Rows, 9 Men\" [107] Kind=39 Amount=9 Rows=1 "
                          "AIGroupType=3\n")
        << QStringList();

    // The group is compared as text: only "0" to "3" name a group; a line of another is not read.
    QTest::newRow("formation of no group")
        << AI1 + "!SET_AI_CHARACTER TROUP_PARAM 7 6 3\r\n!SET_AI_CHARACTER TROUP_PARAM 02 6 3\r\n"
                 "!SET_AI_CHARACTER TROUP_PARAM +1 6 3\r\n"
        << Formations << DefaultFormations << QStringList(3, "!SET_AI_CHARACTER");

    // ---- Auto build, start position, all buildings ----
    QTest::newRow("no build, twice")
        << AI1 + "!SET_AI_NO_BUILD\r\n!SET_AI_NO_BUILD\r\n"
        << QStringLiteral("Team 1/AI Auto")
        << QStringLiteral("\"AI Auto Build: No\" [128] Kind=35 Flag=1\n") << QStringList();

    // The leading zero of "038" stays in the title, while Y holds the number 38.
    QTest::newRow("start position")
        << AI1 + "!SET_AI_START_POSITION 45 038\r\n"
        << QStringLiteral("Team 1/AI Start")
        << QStringLiteral("\"AI Start Position: 45,038\" [130] Kind=18 X=45 Y=38\n")
        << QStringList();

    // No "!SET_AI_PLAYER" is needed: this setting belongs to the team and not to its AI part. Only
    // the current team changes, and its bracketed number goes from 126 to 127 along with the flag.
    QTest::newRow("allow all buildings")
        << SinglePlayerHeader(2) + "!SET_CURR_PLAYER 1\r\n!RELEASE_ALL_HOUSES\r\n"
        << QStringLiteral("Team 1/Allow All|Team 2/Allow All")
        << QStringLiteral("\"Allow All Buildings: No\" [126] Kind=38\n"
                          "\"Allow All Buildings: Yes\" [127] Kind=38 Flag=1\n")
        << QStringList();

    // Multiplayer: the flag goes to the starting-supplies group whose block the line stands in,
    // the group the script writer writes it from.
    QTest::newRow("allow all buildings in a multiplayer supply block")
        << MultiplayerHeader(2) + "!IF MANY_WARES\r\n!RELEASE_ALL_HOUSES\r\n!ENDIF\r\n"
                                  "!SET_CURR_PLAYER 1\r\n!RELEASE_ALL_HOUSES\r\n"
        << QStringLiteral("Team 1/Starting Supplies: None/Allow All|"
                          "Team 1/Starting Supplies: Troops (/Allow All|"
                          "Team 1/Starting Supplies: Troops and/Allow All|"
                          "Team 2/Starting Supplies: None/Allow All")
        << QStringLiteral("\"Allow All Buildings: No\" [126] Kind=38\n"
                          "\"Allow All Buildings: No\" [126] Kind=38\n"
                          "\"Allow All Buildings: Yes\" [127] Kind=38 Flag=1\n"
                          "\"Allow All Buildings: Yes\" [127] Kind=38 Flag=1\n")
        << QStringList();

    // Nothing in this script creates a team, so there is no node to dump and each of the three
    // settings is reported, in script order.
    QTest::newRow("settings without a team")
        << QStringLiteral("!SET_MAP \"m.map\"\r\n!RELEASE_ALL_HOUSES\r\n!SET_AI_NO_BUILD\r\n"
                          "!SET_AI_CHARACTER RECRUTS 5\r\n")
        << QStringLiteral("Team 1") << QStringLiteral("Team 1: missing\n")
        << QStringList{"!RELEASE_ALL_HOUSES", "!SET_AI_NO_BUILD", "!SET_AI_CHARACTER"};

    // ---- Defence positions ----
    QTest::newRow("defence position")
        << AI1 + "!SET_AI_DEFENSE 10 20 3 2 5 0 // hill\r\n"
        << Defences
        << DefencesDump("  \"Ranged at 10,20 // hill\" [103] Kind=40 X=10 Y=20 Radius=5 "
                        "Direction=3 AIGroupType=2 Comment=\"hill\"\n")
        << QStringList();

    // The arguments are x, y, direction, group, radius, line: "1 2 7 1 9 0" gives Direction=7,
    // AIGroupType=1 and Radius=9, and the zero line is left out of the dump. A second "//" inside
    // a comment is dropped but the spaces around it stay, hence the two spaces in "a  b". The
    // title ends in " // " even when there is no comment.
    QTest::newRow("defence positions of every group")
        << AI1 + "!SET_AI_DEFENSE 010 020 0 0 1 1\r\n!SET_AI_DEFENSE 1 2 7 1 9 0 // a // b\r\n"
                 "!SET_AI_DEFENSE 3 4 1 3 2 1\r\n"
        << Defences
        << DefencesDump("  \"Melee at 010,020 // \" [101] Kind=40 X=10 Y=20 Radius=1 AILine=1\n"
                        "  \"Anti-horse at 1,2 // a  b\" [105] Kind=40 X=1 Y=2 Radius=9 "
                        "Direction=7 AIGroupType=1 Comment=\"a  b\"\n"
                        "  \"Mounted at 3,4 // \" [107] Kind=40 X=3 Y=4 Radius=2 Direction=1 "
                        "AIGroupType=3 AILine=1\n")
        << QStringList();

    // Five numbers and a comment: the comment's marker stands in the sixth place.
    QTest::newRow("defence position with five numbers")
        << AI1 + "!SET_AI_DEFENSE 1 2 3 3 5 // c\r\n"
        << Defences
        << DefencesDump("  \"Mounted at 1,2 // \" [107] Kind=40 X=1 Y=2 Radius=5 Direction=3 "
                        "AIGroupType=3 AILine=1\n")
        << QStringList();

    // The other rows end their lines with CRLF. With a bare LF the comment must still stop at "lf"
    // and not take in the line end.
    QTest::newRow("defence comment on an LF-only line")
        << AI1 + "!SET_AI_DEFENSE 1 2 3 0 5 1 // lf\n"
        << Defences
        << DefencesDump("  \"Melee at 1,2 // lf\" [101] Kind=40 X=1 Y=2 Radius=5 Direction=3 "
                        "AILine=1 Comment=\"lf\"\n")
        << QStringList();

    // Three ways to name no group: 4 is above the last one, "00" is not the text "0", and the
    // third line ends before the group's place. The category stays empty and each line is
    // reported.
    QTest::newRow("defence of no group")
        << AI1 + "!SET_AI_DEFENSE 1 2 3 4 5 0\r\n!SET_AI_DEFENSE 1 2 3 00 5 0\r\n"
                 "!SET_AI_DEFENSE 1 2 3\r\n"
        << Defences << DefencesDump("") << QStringList(3, "!SET_AI_DEFENSE");

    // A line the list does not hold would make every later save fail: not read, nothing added.
    QTest::newRow("defence line out of range")
        << AI1 + "!SET_AI_DEFENSE 1 2 3 0 5 7\r\n!SET_AI_DEFENSE 1 2 3 0 5 -1\r\n"
        << Defences << DefencesDump("") << QStringList{"!SET_AI_DEFENSE", "!SET_AI_DEFENSE"};

    // Without the AI part there is no category: not read, nothing added anywhere.
    QTest::newRow("defence before the AI part")
        << SinglePlayerHeader(2) + "!SET_AI_DEFENSE 1 2 3 0 5 0\r\n!SET_AI_PLAYER\r\n"
        << Defences << DefencesDump("") << QStringList{"!SET_AI_DEFENSE"};

    // The team node itself holds the AI part, also in a multiplayer mission.
    QTest::newRow("defence in a multiplayer mission")
        << MultiplayerHeader(2) + "!SET_AI_PLAYER\r\n!IF MANY_WARES\r\n"
                                  "!SET_AI_DEFENSE 5 6 0 2 3 1\r\n!ENDIF\r\n"
        << Defences
        << DefencesDump("  \"Ranged at 5,6 // \" [103] Kind=40 X=5 Y=6 Radius=3 AIGroupType=2 "
                        "AILine=1\n")
        << QStringList();
}

// Runs once for each row of the table; a new case needs only a new row.
void TestParserAI::load() {
    CheckLoadRow();
}

// The start position's object stays the same one (whatever refers to it, such as its marker on
// the map, stays attached); the settings that take a new object get one.
void TestParserAI::startPositionKeepsItsObject() {
    // The script needs "!SET_AI_PLAYER", since the start position can only be set once the team
    // has its AI part.
    TTestMission mission;
    LoadScript(mission, AI1);
    TTreeNode* start = FindPath(*mission, {QStringLiteral("Team 1"), QStringLiteral("AI Start")});
    QVERIFY(start != nullptr);
    const TGenericMissionObject* before = start->Data();
    QVERIFY(before != nullptr);

    // The command goes straight to the mission already loaded, so the node and object fetched
    // above can be compared afterwards. The blanks and line ends around the text are deliberate:
    // they must not get into the arguments.
    ProcessCommand(mission.Load(), 18, QStringLiteral(" !SET_AI_START_POSITION 45 38 \r \n "),
                   QStringLiteral("!SET_AI_START_POSITION"), 2);
    // The node was looked up before the command, so finding the new title through the same pointer
    // shows that the node was changed in place.
    QCOMPARE(start->Text(), QStringLiteral("AI Start Position: 45,38"));
    // Compares addresses, not contents: a new object with equal values would fail here.
    QCOMPARE(start->Data(), before);
    QCOMPARE(ReportedKeywords(mission), QStringList());
}

// "Allow All Buildings" of a multiplayer supply group is written in that group's block; reading
// the saved script sets the same group again, so saving and loading keeps the mission as it was.
void TestParserAI::allowAllBuildingsSurvivesSaving() {
    // The two teams set the flag in different blocks, so mixing up either teams or groups while
    // saving or loading would move a flag and change the dump.
    TTestMission first;
    LoadScript(first, MultiplayerHeader(2) + "!IF MEDIUM_WARES\r\n!RELEASE_ALL_HOUSES\r\n!ENDIF\r\n"
                                             "!SET_CURR_PLAYER 1\r\n!IF MANY_WARES\r\n"
                                             "!RELEASE_ALL_HOUSES\r\n!ENDIF\r\n");
    // Collects six paths, three supply groups for each of two teams. "Troops (" and "Troops and"
    // are cut just late enough to tell those two groups apart.
    QString paths;
    for (const char* team : {"Team 1", "Team 2"}) {
        for (const char* group : {"None", "Troops (", "Troops and"})
            paths += QStringLiteral("|%1/Starting Supplies: %2/Allow All").arg(team, group);
    }
    // Each path was added with a "|" in front, so the first one has to go or the list would begin
    // with an empty path.
    paths.remove(0, 1);
    const QString before = DumpPaths(*first, paths);
    // Makes sure both flags were really set. Otherwise two dumps full of "No" would be equal and
    // the comparison below would prove nothing.
    QCOMPARE(before.count(QStringLiteral("Allow All Buildings: Yes")), 2);

    // The script is written into this string and loaded into a second, fresh mission, so the flags
    // found there can only come from the saved text.
    QString script;
    QVERIFY(SaveMission(*first, QString(), TMissionFileKind::Text, &script));
    TTestMission second;
    LoadScript(second, script);
    // The dump also holds the four groups without the flag, so one that gained it on the way would
    // be noticed too.
    QCOMPARE(DumpPaths(*second, paths), before);
    QCOMPARE(ReportedKeywords(first), QStringList());
    // The saved script must hold no line that the parser cannot read, which the equal dumps alone
    // would not show.
    QCOMPARE(ReportedKeywords(second), QStringList());
}

// Starts the tests without a GUI application, so they need no display. The moc include has to
// follow the class, because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestParserAI)
#include "test_parser_ai.moc"
