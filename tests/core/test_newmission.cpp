// The starting script of a new mission: its lines per mission type and team count, the
// translated comment words, and that every starting script loads without a report into the
// tree the mission type and team count call for, whose generated script reads back to itself.

#include "Fakes.h"
#include "MoWriter.h"
#include "ScriptFixtures.h"
#include "TreeDump.h"

#include "document/NewMissionScript.h"
#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "script/Loader.h"
#include "vocabulary/DialogText.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace ulv;
using namespace Qt::StringLiterals;

// Lets the enum travel in a QVariant, which QTest's addColumn and QFETCH need for the "type"
// columns below.
Q_DECLARE_METATYPE(TMissionType)

namespace {

// The lines of an AI team k (1-based) of a single-player mission.
QStringList AiTeam(int team) {
    // The comment counts teams from 1 while the commands count players from 0: team 2 gives "//
    // Player 2 (AI)" but "!SET_CURR_PLAYER 1". The leading empty string is the blank line that
    // separates team blocks.
    const QString player = QString::number(team - 1);
    return {QString(), "// Player " + QString::number(team) + " (AI)", "!SET_CURR_PLAYER " + player,
            "!ENABLE_PLAYER " + player, "!SET_AI_PLAYER"};
}

// The lines of a team k of a multiplayer mission.
QStringList MultiplayerTeam(int team) {
    // Only the comment tells the first team from the others here; no human, enable or AI command
    // follows, so each block is three lines instead of five.
    return {QString(), "// Player " + QString::number(team) + (team == 1 ? " (Human)" : " (AI)"),
            "!SET_CURR_PLAYER " + QString::number(team - 1)};
}

// Written out with literal numbers because only the first team of a single-player mission has this
// form.
const QStringList HumanTeam = {QString(), "// Player 1 (Human)", "!SET_CURR_PLAYER 0",
                               "!SET_HUMAN_PLAYER 0", "!ENABLE_PLAYER 0"};

// What one load leaves behind, copied out as plain values because the mission itself is gone once
// Load returns.
struct TLoaded {
    TLoadResult Result;
    QStringList Errors;
    QString Dump;
    QString Saved;
    int Teams = 0;
    bool Multiplayer = false;
    QString MapFile;
    QString MissionType;
};

// Loads the script into a fresh mission and generates its script again.
TLoaded Load(const QString& script) {
    TTestMission mission;
    TLoaded loaded;
    loaded.Result = LoadMission(*mission, script, TMissionFileKind::Text);
    loaded.Errors = mission.Errors.Messages;
    loaded.Dump = DumpTree(mission->Tree());
    loaded.Saved = GeneratedScript(*mission);
    loaded.Teams = mission->TeamCount();
    loaded.Multiplayer = mission->IsMultiplayer();
    // A node without data yields a marker text, so it fails the map comparison even in the rows
    // whose map name is empty.
    if (const TTreeNode* map = mission->FindNode(Rs(TRs::umissionobjects_rsmapfile)))
        loaded.MapFile = map->Data() ? map->Data()->MapFile : u"<no object>"_s;
    // Stays empty when the tree has no such node, and the caller's check on the ending of the text
    // then fails.
    if (const TTreeNode* type = mission->FindNode(Rs(TRs::umissionobjects_rsmissiontype)))
        loaded.MissionType = type->Text();
    return loaded;
}

} // namespace

// QTest runs each private slot as a test and feeds it the rows of the slot with the same name plus
// _data. Since the class is declared in a source file, its moc output has to be included at the
// end.
class TestNewMission : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { DialogText.LoadTexts(); }
    // Runs after every test function and data row, even one that failed and returned early, so the
    // German catalog loaded by one test can't change the words another expects.
    void cleanup() { RestoreEnglishTexts(); }

    void typeFromListPosition_data();
    void typeFromListPosition();
    void lines_data();
    void lines();
    void textEndsEveryLine();
    void commentsInRunningLanguage();
    void loadsAndReadsBack_data();
    void loadsAndReadsBack();
};

void TestNewMission::typeFromListPosition_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<TMissionType>("type");
    QTest::newRow("first") << 0 << TMissionType::Normal;
    QTest::newRow("second") << 1 << TMissionType::AllFighting;
    QTest::newRow("third") << 2 << TMissionType::Multiplayer;
    // Both positions outside 0 to 2 fall back to the normal type. Qt's item views and combo boxes
    // report -1 when no row is current.
    QTest::newRow("nothing selected") << -1 << TMissionType::Normal;
    QTest::newRow("past the list") << 3 << TMissionType::Normal;
}

void TestNewMission::typeFromListPosition() {
    QFETCH(int, position);
    QFETCH(TMissionType, type);
    QCOMPARE(NewMissionTypeAt(position), type);
}

void TestNewMission::lines_data() {
    QTest::addColumn<QString>("mapFile");
    QTest::addColumn<TMissionType>("type");
    QTest::addColumn<int>("teams");
    QTest::addColumn<QStringList>("expected");

    // The C++ escapes stand for single backslashes, and the expected map line holds them single
    // too: the name is put between the quotes unchanged.
    const QString map = u"\\data\\mission\\sMaps\\save01.map"_s;
    const QString mapLine = u"!SET_MAP \"\\data\\mission\\sMaps\\save01.map\""_s;

    QTest::newRow("normal, 2 teams: no team loop")
        << map << TMissionType::Normal << 2
        << QStringList{mapLine, "!SET_MAX_PLAYER 2"} + HumanTeam + AiTeam(2);
    QTest::newRow("normal, 3 teams")
        << map << TMissionType::Normal << 3
        << QStringList{mapLine, "!SET_MAX_PLAYER 3"} + HumanTeam + AiTeam(2) + AiTeam(3);
    // 2 head lines, 5 for the human team and 7 times 5 for the AI teams make 42 lines. The list is
    // used again for the nine-team row below.
    QStringList eight = QStringList{mapLine, "!SET_MAX_PLAYER 8"} + HumanTeam;
    for (int team = 2; team <= 8; ++team)
        eight += AiTeam(team);
    QTest::newRow("normal, 8 teams") << map << TMissionType::Normal << 8 << eight;
    QTest::newRow("all fighting: tactic after the map line")
        << map << TMissionType::AllFighting << 3
        << QStringList{mapLine, "!SET_TACTIC", "!SET_MAX_PLAYER 3"} + HumanTeam + AiTeam(2) +
               AiTeam(3);
    // The multiplayer command comes before the map line, whereas the tactic command of the all
    // fighting type comes after it.
    QTest::newRow("multiplayer, 2 teams: no human, enable or AI lines")
        << map << TMissionType::Multiplayer << 2
        << QStringList{"!SET_MULTIPLAYER", mapLine, "!SET_MAX_PLAYER 2"} + MultiplayerTeam(1) +
               MultiplayerTeam(2);
    // Team 1 goes through the same loop as the rest, giving 3 + 8 * 3 = 27 lines.
    QStringList mpEight = {"!SET_MULTIPLAYER", mapLine, "!SET_MAX_PLAYER 8"};
    for (int team = 1; team <= 8; ++team)
        mpEight += MultiplayerTeam(team);
    QTest::newRow("multiplayer, 8 teams") << map << TMissionType::Multiplayer << 8 << mpEight;
    QTest::newRow("empty map name: two double quotes")
        << QString() << TMissionType::Normal << 2
        << QStringList{"!SET_MAP \"\"", "!SET_MAX_PLAYER 2"} + HumanTeam + AiTeam(2);
    // Teams 1 and 2 are written whatever the count says; more than 8 teams are not written.
    QTest::newRow("one team still writes two")
        << map << TMissionType::Normal << 1
        << QStringList{mapLine, "!SET_MAX_PLAYER 1"} + HumanTeam + AiTeam(2);
    // Only the count at index 1 differs from the eight-team script: the requested 9 is written as
    // given, while the team blocks still end at 8.
    QStringList nine = eight;
    nine[1] = u"!SET_MAX_PLAYER 9"_s;
    QTest::newRow("teams past 8 are not written") << map << TMissionType::Normal << 9 << nine;
}

void TestNewMission::lines() {
    QFETCH(QString, mapFile);
    QFETCH(TMissionType, type);
    QFETCH(int, teams);
    QFETCH(QStringList, expected);
    QCOMPARE(NewMissionScriptLines(mapFile, type, teams), expected);
}

void TestNewMission::textEndsEveryLine() {
    const QStringList lines = NewMissionScriptLines(u"a.map"_s, TMissionType::Normal, 2);
    // join puts the line break only between lines, so the one after the last line is added
    // separately.
    QCOMPARE(NewMissionScript(u"a.map"_s, TMissionType::Normal, 2),
             lines.join(u"\r\n"_s) + u"\r\n"_s);
}

void TestNewMission::commentsInRunningLanguage() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"lang/ulvedit.de.mo"_s);
    // The catalog holds the three words singly, so the script has to look up each word by itself
    // and put the number and parentheses around it.
    QVERIFY(test::WriteBytes(
        path,
        test::BuildMo(
            {test::MoHeader("UTF-8"), {"Player", "Spieler"}, {"Human", "Mensch"}, {"AI", "KI"}})));
    QVERIFY(LoadCatalog(path));

    const QStringList lines = NewMissionScriptLines(u"a.map"_s, TMissionType::Normal, 3);
    // contains on a list compares whole lines, so extra text before or after the comment would
    // fail too.
    QVERIFY2(lines.contains(u"// Spieler 1 (Mensch)"_s), qPrintable(lines.join(u'\n')));
    QVERIFY2(lines.contains(u"// Spieler 2 (KI)"_s), qPrintable(lines.join(u'\n')));
    QVERIFY2(lines.contains(u"// Spieler 3 (KI)"_s), qPrintable(lines.join(u'\n')));
    // The commands are never translated.
    QVERIFY(lines.contains(u"!SET_AI_PLAYER"_s));
}

void TestNewMission::loadsAndReadsBack_data() {
    QTest::addColumn<QString>("mapFile");
    QTest::addColumn<TMissionType>("type");
    QTest::addColumn<int>("teams");

    const QString map = u"\\data\\mission\\sMaps\\save01.map"_s;
    const std::pair<const char*, TMissionType> types[] = {
        {"normal", TMissionType::Normal},
        {"all fighting", TMissionType::AllFighting},
        {"multiplayer", TMissionType::Multiplayer}};
    // Four rows per type, 12 in all: the smallest, a middle and the largest team count, then an
    // empty map name with 2 teams.
    for (const auto& [name, type] : types) {
        for (int teams : {2, 3, 8})
            QTest::addRow("%s, %d teams", name, teams) << map << type << teams;
        QTest::addRow("%s, empty map name", name) << QString() << type << 2;
    }
}

void TestNewMission::loadsAndReadsBack() {
    QFETCH(QString, mapFile);
    QFETCH(TMissionType, type);
    QFETCH(int, teams);

    const TLoaded first = Load(NewMissionScript(mapFile, type, teams));
    QVERIFY2(first.Errors.isEmpty(), qPrintable(first.Errors.join(u"\n---\n"_s)));
    QVERIFY(first.Result.Ok());
    QCOMPARE(first.Teams, teams);
    QCOMPARE(first.Multiplayer, type == TMissionType::Multiplayer);
    QCOMPARE(first.MapFile, mapFile);
    // Only the end of the node's text is compared with the type's name, so the node may put other
    // text in front of it.
    const TRs typeName = type == TMissionType::Normal        ? TRs::udialogtext_rsnormal
                         : type == TMissionType::AllFighting ? TRs::udialogtext_rsallfightingtitle
                                                             : TRs::udialogtext_rsmultiplayer;
    QVERIFY2(first.MissionType.endsWith(Rs(typeName)), qPrintable(first.MissionType));

    // The generated script reads back without a report and generates itself again, and its
    // tree is stable from then on.
    const TLoaded second = Load(first.Saved);
    QVERIFY2(second.Errors.isEmpty(), qPrintable(second.Errors.join(u"\n---\n"_s)));
    QVERIFY(second.Result.Ok());
    // From here on the text is a fixed point: saving what was loaded from it gives the same text.
    QCOMPARE(second.Saved, first.Saved);
    // The second and third loads read equal text, so their trees must match. The first tree is not
    // compared, as it came from the starting script and not from a generated one.
    const TLoaded third = Load(second.Saved);
    QCOMPARE(third.Dump, second.Dump);
}

// Creates a QCoreApplication instead of a GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestNewMission)
#include "test_newmission.moc"
