// A hand-written single-player mission that uses every command of the command table
// (tests/fixtures/all_commands.txt) loads without a single error report, and every command leaves
// its mark in the tree.

#include "ParserTestKit.h"
#include "ScriptFixtures.h"

#include "mission/MissionData.h"
#include "mission/MissionTree.h"
#include "script/Loader.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QtTest>

#include <memory>
#include <set>

using namespace ulv;

namespace {

// Each entry serves two tests: everyRowIsUsed checks Index and Line against the fixture and the
// command table, and commandLeavesItsMark checks Path and Text against the loaded tree.
struct TCommandUse {
    int Index;        // command table row
    // Compared with whole fixture lines, so blanks, case and the trailing comment must match
    // exactly. It also names the data row in commandLeavesItsMark.
    const char* Line; // a line of the fixture that uses it
    // Split at each "/" into the steps from the top of the tree down, so a step cannot hold a
    // slash itself. A step may be just the start of a node's text, and a leading blank such as
    // that of " Team 2:" belongs to it. Players count from 0 and teams from 1: "!SET_CURR_PLAYER
    // 1" is checked at "Team 2".
    const char* Path; // the node it makes or changes ("" for the commands that change no node)
    // The state after the whole file, not after this one line: the "!SET_HOUSE 13 20 20" entry
    // already expects the damage of 50 that the separate "!SET_HOUSE_DAMAGE 50" line brings.
    const char* Text; // that node's text after the load
};

// One entry (at least) per row of the command table.
const TCommandUse Uses[] = {
    {uvoNull, "!NULL", "", ""},
    {uvoRoad, "!SET_STREET 19 21", "Team 1/Roads/Road at 19", "Road at 19,21"},
    {uvoWineField, "!SET_WINEFIELD 16 15", "Team 1/Wine Fields/Wine", "Wine Field at 16,15"},
    {uvoPloughfield, "!SET_FIELD 15 15", "Team 1/Ploughfields/Plough", "Plough Field at 15,15"},
    {uvoCenterScreen, "!CENTER_SCREEN 20 25", "Generic/Center Screen", "Center Screen at 20,25"},
    {uvoBuilding, "!SET_HOUSE 13 20 20 // school", "Team 1/Buildings/School",
     "School House at 20,20 with damadge 50 // school"},
    {uvoUnit, "!SET_UNIT 0 21 22 // a serf", "Team 1/Units/Serf", "Serf at 21,22 // a serf"},
    {uvoAnimals, "!SET_UNIT 24 40 40", "Generic/Animals/Wolf", "Wolf at 40,40 // "},
    {uvoUnitByStoreHouse, "!SET_UNIT_BY_STOCK 9", "Team 1/Units at storehouse/Laborer", "Laborer"},
    {uvoBlockHouse, "!BLOCK_HOUSE 23", "Team 1/Blocked Buildings/Vehicles", "Vehicles Workshop"},
    {uvoAllowHouse, "!RELEASE_HOUSE 27", "Team 1/Allowed Buildings/Inn", "Inn"},
    {uvoWare, "!ADD_WARE 1 30", "Team 1/Wares/30", "30 Stone"},
    {uvoWeapon, "!ADD_WEAPON 20 5", "Team 1/ Weapons/5", "5 Handaxe"},
    {uvoAlly, "!SET_ALLIANCE 1 1", "Team 1/Alliances/ Team 2:", " Team 2: Allied"},
    {uvoBuildingDamage, "!SET_HOUSE_DAMAGE 50", "Team 1/Buildings/School",
     "School House at 20,20 with damadge 50 // school"},
    {uvoCurTeam, "!SET_CURR_PLAYER 1 // north", "Team 2", "Team 2 (AI) // north"},
    {uvoEnableTeam, "!ENABLE_PLAYER 1", "", ""},
    {uvoMaxTeams, "!SET_MAX_PLAYER 3", "Team 3", "Team 3 (AI) // east"},
    {uvoAIStartPosition, "!SET_AI_START_POSITION 60 60", "Team 2/AI Start",
     "AI Start Position: 60,60"},
    {uvoGoal, "!ADD_GOAL 3 1 0 1", "Generic/Goals/Destroy",
     "Destroy important buildings of player 2"},
    {uvoLostGoal, "!ADD_LOST_GOAL 3 0 0 0", "Generic/Lost Goals/Retain",
     "Retain important buildings of player 1"},
    {uvoClearUp, "!CLEAR_UP 20 25 12 // around the village", "Generic/Clear Ups/Radius",
     "Radius 12 at 20,25 // around the village"},
    {uvoAITeam, "!SET_AI_PLAYER", "Team 2/AI", "AI"},
    {uvoHumanTeam, "!SET_HUMAN_PLAYER 0", "Team 1", "Team 1 (Human) // the player"},
    {uvoAIMaxRecruits, "!SET_AI_CHARACTER RECRUTS 5", "Team 2/AI Max Recruits",
     "AI Max Recruits: 5"},
    {uvoAIRecruitTimer, "!SET_AI_CHARACTER RECRUT_COUNT 10", "Team 2/AI Recruit Timer",
     "AI Recruit Timer: 10"},
    {uvoAIMaxSerfs, "!SET_AI_CHARACTER WORKER_FACTOR 3", "Team 2/AI Serf Factor",
     "AI Serf Factor: 3"},
    {uvoAIMaxLabours, "!SET_AI_CHARACTER CONSTRUCTORS 4", "Team 2/AI Max Labours",
     "AI Max Labours: 4"},
    {uvoAIMaxTroops, "!SET_AI_CHARACTER MAX_SOLDIER 80", "Team 2/Max Troops",
     "Max Troops (HLU Only): 80"},
    {uvoAITownDefence, "!SET_AI_CHARACTER TOWN_DEFENSE 90", "Team 2/AI Town Defence",
     "AI Town Defence: 90"},
    {uvoWareToSecond, "!ADD_WARE_TO_SECOND 2 10", "Team 1/Wares to Second/10", "10 Timber"},
    {uvoMoveTroops, "!SEND_GROUP 26 28 4", "Team 1/Troops/9",
     "9 Militia at 25,25 Moving to 26,28 // guards"},
    {uvoTroops, "!SET_GROUP 22 79 79 6 2 8", "Team 3/Troops/8", "8 Knight at 79,79 // "},
    {uvoTroopAttack, "!ATTACK_POSITION 50 50", "Team 1/Troops/6",
     "6 Bowman at 24,24 Attacking 50,50 // "},
    {uvoTroopAttack, "!SET_ATTACK 51 51", "Team 1/Troops/3",
     "3 Lance Carrier at 23,23 Attacking 51,51  on full health // "},
    {uvoSendMessage, "!ADD_GOAL 2 0 7 60 // welcome", "Generic/Messages/Message",
     "Message 7 after 60 seconds // welcome"},
    {uvoAINoBuild, "!SET_AI_NO_BUILD", "Team 2/AI Auto", "AI Auto Build: No"},
    {uvoAllFighting, "!SET_TACTIC", "Generic/Mission Type", "Mission Type: All Fighting"},
    {uvoTroopFood, "!SET_GROUP_FOOD", "Team 1/Troops/3",
     "3 Lance Carrier at 23,23 Attacking 51,51  on full health // "},
    {uvoAllowAllBuildings, "!RELEASE_ALL_HOUSES", "Team 1/Allow All", "Allow All Buildings: Yes"},
    {uvoDefenceFormation, "!SET_AI_CHARACTER TROUP_PARAM 2 8 2",
     "Team 2/Ranged:", "Ranged: 2 Rows, 8 Men"},
    {uvoAIDefence, "!SET_AI_DEFENSE 58 58 2 0 10 0 // gate", "Team 2/AI Defence Positions/Melee",
     "Melee at 58,58 // gate"},
    {uvoSetStorehouse, "!SET_STOCK 30 20", "Team 1/Buildings/Storehouse",
     "Storehouse at 30,20 // "},
    {uvoMiniMapColor, "!SET_MAP_COLOR 43", "Team 1/Minimap", "Minimap Color: Orange Red"},
    {uvoTeamColor, "!SET_NEW_REMAP 40 41 42 43 44 45 46 47", "Team 1/Color", "Color: Dark Red"},
    {uvoWareToAll, "!ADD_WARE_TO_ALL 9 20", "Generic/Wares to All/20", "20 Corn"},
    {uvoAIAttack, "!COPY_AI_ATTACK 0 // first wave", "Team 2/AI Attacks/Type",
     "Type: Once Target: Custom X Y // first wave"},
    {uvoSetMap, "!SET_MAP \"maps\\allcmds.map\"", "Generic/Map File",
     "Map File: \"maps\\allcmds.map\""},
    {uvoMultiplayer, "!SET_MULTIPLAYER", "Mission Type: Multiplayer", "Mission Type: Multiplayer"},
    {uvoClearAll, "!CLEAR_UP 255", "Generic/Clear Entire Map", "Clear Entire Map: Yes"},
};

QString AllCommandsPath() {
    return FixturePath(QStringLiteral("all_commands.txt"));
}

// Latin-1 maps every byte to one character, so decoding cannot fail. An empty result is what
// initTestCase takes as a fixture that could not be used.
QString FixtureText() {
    return QString::fromLatin1(ReadFileBytes(AllCommandsPath()));
}

} // namespace

// The fixture is loaded once, in initTestCase, and the slots after it share that mission. A new
// slot must not edit it, or the checks that run later would see the change.
class TestParserAllCommands : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void everyRowIsUsed();
    void loadsWithoutReport();
    void commandLeavesItsMark_data();
    void commandLeavesItsMark();

  private:
    // Borrowed from owned_, so it is never deleted on its own; null until initTestCase has run.
    TTestMission* mission_ = nullptr;
    std::unique_ptr<TTestMission> owned_;
};

// Qt Test runs this first and skips the other slots if it fails, so they can use mission_ without
// a null check.
void TestParserAllCommands::initTestCase() {
    // everyRowIsUsed takes the expected keywords from these texts.
    DialogText.LoadTexts();
    // Checked before the load, so that a fixture which is missing or empty is reported by its path
    // and not as a long list of missing nodes.
    QVERIFY2(!FixtureText().isEmpty(), qPrintable(AllCommandsPath()));
    owned_ = std::make_unique<TTestMission>();
    mission_ = owned_.get();
    // The first star follows the pointer, the second is the operator of TTestMission that gives
    // the mission data.
    LoadMission(**mission_, AllCommandsPath(), TMissionFileKind::Plain);
}

// The fixture holds, at the start of a line, each line of the table, and the table names every
// row of the command table with a line of its keyword.
void TestParserAllCommands::everyRowIsUsed() {
    // The fixture needs CR LF line ends: saved with LF alone it would be one single line, and no
    // entry would be found in it.
    const QStringList lines = FixtureText().split(QStringLiteral("\r\n"));
    // A set, because uvoTroopAttack has two entries, one for each spelling, and must count once.
    std::set<int> rows;
    for (const TCommandUse& use : Uses) {
        const QString line = QString::fromLatin1(use.Line);
        QVERIFY2(lines.contains(line), use.Line);
        QString keyword = ListAt(DialogText.ObjectInfo, use.Index).Keyword;
        // For these entries the fixture's keyword is spelled out here instead of being taken from
        // the table. Of the two uvoTroopAttack entries just the "!SET_ATTACK" one is changed;
        // "!ATTACK_POSITION" is checked against the table's own keyword.
        if (use.Index == uvoAIAttack)
            keyword = QStringLiteral("COPY_AI_ATTACK");
        else if (use.Index == uvoSetMap)
            keyword = QStringLiteral("SET_MAP");
        else if (use.Index == uvoTroopAttack && line.startsWith(QStringLiteral("!SET_ATTACK")))
            keyword = QStringLiteral("SET_ATTACK");
        QVERIFY2(line.startsWith(u'!' + keyword), use.Line);
        rows.insert(use.Index);
    }
    // A row added to the command table without an entry in Uses makes the count fall short and
    // fails here.
    QCOMPARE(int(rows.size()), ObjectTypeCount);
}

void TestParserAllCommands::loadsWithoutReport() {
    QCOMPARE(mission_->Errors.Messages, QStringList());
    // Three teams, the Generic node, and the second Generic node of "!SET_MULTIPLAYER".
    QCOMPARE((*mission_)->Tree().TopLevelCount(), 5);
    // The fixture's "!SET_MULTIPLAYER" line adds a node, but the mission stays a single-player
    // one.
    QVERIFY(!(*mission_)->IsMultiplayer());
}

void TestParserAllCommands::commandLeavesItsMark_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    for (const TCommandUse& use : Uses) {
        // Entries without a path, "!NULL" and "!ENABLE_PLAYER 1", have no node to look at;
        // everyRowIsUsed still covers them.
        if (*use.Path != '\0')
            QTest::newRow(use.Line)
                << QString::fromLatin1(use.Path) << QString::fromLatin1(use.Text);
    }
}

void TestParserAllCommands::commandLeavesItsMark() {
    QFETCH(QString, path);
    QFETCH(QString, text);
    const TTreeNode* node = FindPath(**mission_, path.split(u'/'));
    // A failed QVERIFY leaves the slot, so the null node is not dereferenced below.
    QVERIFY(node != nullptr);
    // The path may have named just the start of the text; here all of it is compared, line comment
    // included.
    QCOMPARE(node->Text(), text);
}

// Runs with a QCoreApplication, so no display is needed. The .moc include has to follow because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestParserAllCommands)
#include "test_parser_allcommands.moc"
