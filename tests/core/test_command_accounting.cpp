// The oracle of the mission fuzz target (tests/support/CommandAccounting.h): a script is loaded
// and saved; the oracle must find every command accounted for, and must find the commands a
// load that reported less, or a save that lost a line, changed a value or wrote a line for
// another team or in another block, no longer account for. The commands the writer writes in its
// own form (a storehouse's roads, a soldier's group, a team's lines once per team) are accounted
// for; a line lost from one of them is not.
//
// Three tables: real loads whose saves lose a line (accounted), real loads of the demo missions
// (accountedFromFile), and hand-made reports and saves of the faults the oracle is there to
// catch (caught). A real load that the loader still gets wrong names its fault; the check is
// then expected to fail.

#include "CommandAccounting.h"
#include "Fakes.h"

#include "mission/MissionData.h"
#include "script/Codec.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace ulv;

using namespace Qt::StringLiterals;

namespace {

// A single-player mission of three teams with the commands of every kind, aliases among them,
// and lines the writer writes once for a team however often they stand: a team selected again,
// an AI team said again, a team count that adds a team.
const QString SinglePlayer =
    u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 2\r\n!SET_TACTIC\r\n!CENTER_SCREEN 20 25\r\n"
    u"!CLEAR_UP 20 25 12 // around the village\r\n!CLEAR_UP 255\r\n!ADD_GOAL 3 1 0 1\r\n"
    u"!ADD_GOAL 2 0 7 60 // welcome\r\n!ADD_LOST_GOAL 3 0 0 0\r\n!ADD_WARE_TO_ALL 9 20\r\n"
    u"!SET_UNIT 24 40 40\r\n"
    u"!SET_CURR_PLAYER 0 // the player\r\n!ENABLE_PLAYER 0\r\n!SET_HUMAN_PLAYER 0\r\n"
    u"!SET_NEW_REMAP 40 41 42 43 44 45 46 47\r\n!SET_MAP_COLOR 43\r\n!SET_ALLIANCE 1 1\r\n"
    u"!BLOCK_HOUSE 23\r\n!RELEASE_HOUSE 27\r\n!RELEASE_ALL_HOUSES\r\n"
    u"!SET_HOUSE 13 20 20 // school\r\n!SET_HOUSE_DAMAGE 50\r\n!SET_STOCK 30 20\r\n"
    u"!SET_STREET 19 21\r\n!SET_FIELD 15 15\r\n!SET_WINEFIELD 16 15\r\n"
    u"!SET_UNIT 0 21 22 // a serf\r\n!SET_UNIT 14 6 6\r\n!SET_UNIT_BY_STOCK 9\r\n"
    u"!ADD_WARE 1 30\r\n!ADD_WARE_TO_SECOND 2 10\r\n!ADD_WEAPON 20 5\r\n"
    u"!SET_GROUP 14 25 25 4 3 9 // guards\r\n!SEND_GROUP 26 28 4\r\n"
    u"!SET_GROUP 17 24 24 4 2 6\r\n!SET_ATTACK 50 50\r\n!SET_GROUP_FOOD\r\n"
    u"!SET_CURR_PLAYER 1 // north\r\n!ENABLE_PLAYER 1\r\n!SET_AI_PLAYER\r\n!SET_AI_NO_BUILD\r\n"
    u"!SET_AI_START_POSITION 60 60\r\n!SET_AI_CHARACTER RECRUTS 5\r\n"
    u"!SET_AI_CHARACTER TROUP_PARAM 0 12 3\r\n!SET_AI_DEFENSE 58 58 2 0 10 0 // gate\r\n"
    u"!SET_AI_ATTACK TYPE 1\r\n!SET_AI_ATTACK TOTAL_AMOUNT 20\r\n"
    u"!SET_AI_ATTACK TROUP_AMOUNT 2 10\r\n!SET_AI_ATTACK TARGET 3\r\n"
    u"!SET_AI_ATTACK POSITION 80 80\r\n!SET_AI_ATTACK COUNTER 600\r\n"
    u"!COPY_AI_ATTACK 0 // first wave\r\n"
    u"!SET_CURR_PLAYER 0\r\n!ENABLE_PLAYER 0\r\n!SET_HOUSE 11 30 30\r\n"
    u"!SET_CURR_PLAYER 1\r\n!SET_AI_PLAYER\r\n!SET_MAX_PLAYER 3\r\n"
    u"!SET_CURR_PLAYER 2\r\n!ENABLE_PLAYER 2\r\n!SET_AI_PLAYER\r\n!SET_HOUSE 11 80 80\r\n"_s;

// A multiplayer mission of two teams with items in the blocks of the starting supplies, and wares
// for all players in a block of their own after the teams, where the writer writes them.
const QString Multiplayer =
    u"!SET_MULTIPLAYER\r\n!SET_MAP \"m.map\"\r\n!SET_TACTIC\r\n!SET_MAX_PLAYER 2\r\n"
    u"!DISTRIBUTE_MULTIPLAYER_POSITIONS\r\n!SET_CURR_PLAYER 0\r\n!IF VALID_PLAYER\r\n"
    u"!CENTER_SCREEN 5 5\r\n!SET_HOUSE 11 10 10\r\n!IF MEDIUM_WARES\r\n!ADD_WARE 1 10\r\n"
    u"!ENDIF\r\n!IF MANY_WARES\r\n!CLEAR_UP 255\r\n!SET_STOCK 20 20\r\n"
    u"!ENDIF\r\n!ENDIF\r\n!SET_CURR_PLAYER 1\r\n!SET_UNIT 24 3 3\r\n"
    u"!IF MEDIUM_WARES\r\n!ADD_WARE_TO_ALL 2 5\r\n!ENDIF\r\n"_s;

// "!SET_MULTIPLAYER" after "!SET_MAP" (line 2) and a supplies block (lines 5 to 7) in what is
// so a single-player mission: the report lists those lines.
const QString MultiplayerTooLate =
    u"!SET_MAP \"m.map\"\r\n!SET_MULTIPLAYER\r\n!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0\r\n"
    u"!IF MEDIUM_WARES\r\n!ADD_WARE 1 10\r\n!ENDIF\r\n!SET_CURR_PLAYER 1\r\n"_s;

// The start of a single-player mission of two teams, the first one's lines to follow.
const QString TwoTeams =
    u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0\r\n!SET_HUMAN_PLAYER 0\r\n"_s;

// The start of a multiplayer mission of two teams.
const QString TwoPlayers = u"!SET_MULTIPLAYER\r\n!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 2\r\n"_s;

// The save's lines without the first that starts with less (blanks and tabs around it aside),
// and with more after its first line when given (outside any block).
QString EditedSave(const QString& save, const QString& less, const QString& more) {
    QStringList lines = save.split(u"\r\n"_s);
    if (!less.isEmpty()) {
        const auto found = std::find_if(lines.begin(), lines.end(), [&](const QString& line) {
            return line.trimmed().startsWith(less);
        });
        if (found == lines.end())
            return {};
        lines.erase(found);
    }
    if (!more.isEmpty())
        lines.insert(1, more);
    return lines.join(u"\r\n"_s);
}

// The entries as the tables give them: the key, and the lines after a colon.
QStringList EntryTexts(const std::vector<TUnaccounted>& entries) {
    QStringList texts;
    for (const TUnaccounted& entry : entries) {
        QStringList lines;
        for (const int32_t line : entry.Lines)
            lines.append(QString::number(line));
        texts.append(entry.Key + u": "_s + lines.join(u", "_s));
    }
    return texts;
}

QString ExamplesDir() {
    return QDir(qEnvironmentVariable("ULV_FIXTURES"))
        .absoluteFilePath(QStringLiteral("../../examples"));
}

} // namespace

class TestCommandAccounting : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { DialogText.LoadTexts(); }
    void accounted_data();
    void accounted();
    void accountedFromFile_data();
    void accountedFromFile();
    void caught_data();
    void caught();
};

void TestCommandAccounting::accounted_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<int>>("unreported"); // lines taken out of the load's report
    QTest::addColumn<QString>("saveLess");      // a line taken out of the save
    QTest::addColumn<QString>("saveMore");      // a line put after the save's first
    QTest::addColumn<QStringList>("unaccounted");
    // A fault of the loader this load still shows: the oracle finds what it should not.
    QTest::addColumn<QString>("fault");
    const auto row = [](const char* name, const QString& script, const QList<int>& unreported,
                        const QString& less, const QString& more, const QStringList& keys) {
        QTest::newRow(name) << script << unreported << less << more << keys << QString();
    };

    row("single-player mission", SinglePlayer, {}, {}, {}, {});
    row("multiplayer mission", Multiplayer, {}, {}, {}, {});
    row("multiplayer line and block of a single-player mission", MultiplayerTooLate, {}, {}, {},
        {});
    // The refused "!SET_MULTIPLAYER" leaves the current team as it was: both AI lines are team 2's.
    row("AI team said again after a refused multiplayer line",
        u"!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 1\r\n!SET_AI_PLAYER\r\n!SET_MULTIPLAYER\r\n"
        u"!SET_AI_PLAYER\r\n!SET_MAP \"m.map\"\r\n!SET_CURR_PLAYER 0\r\n"
        u"!SET_HUMAN_PLAYER 0\r\n"_s,
        {}, {}, {}, {});
    // Team 2 is left out: the third team is the second of the save, with its alliance.
    row("team left out and the next numbered down",
        u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 3\r\n!SET_CURR_PLAYER 0\r\n"
        u"!SET_HUMAN_PLAYER 0\r\n!SET_ALLIANCE 2 1\r\n!SET_CURR_PLAYER 2\r\n!ENABLE_PLAYER 2\r\n"
        u"!SET_HOUSE 11 5 5\r\n!SET_ALLIANCE 0 1\r\n"_s,
        {}, {}, {}, {});
    // A load that did not list them loses them silently.
    row("multiplayer line not reported", MultiplayerTooLate, {2}, {}, {}, {u"!SET_MULTIPLAYER"_s});
    row("single-player block not reported", MultiplayerTooLate, {5, 7}, {}, {},
        {u"!IF MEDIUM_WARES"_s, u"!ENDIF"_s});
    // Saves that lost a line, or wrote it elsewhere.
    row("block flattened", Multiplayer, {}, u"!ADD_WARE 1 10"_s, u"!ADD_WARE 1 10"_s,
        {u"!ADD_WARE 1 10 (team 1, VALID_PLAYER, MEDIUM_WARES)"_s});
    row("house lost", SinglePlayer, {}, u"!SET_HOUSE 13 20 20"_s, {},
        {u"!SET_HOUSE 13 20 20 (team 1)"_s});
    row("road of a storehouse lost", SinglePlayer, {}, u"!SET_STREET 29 21"_s, {},
        {u"!SET_STREET 29 21 (team 1)"_s});
    row("storehouse lost in its block", Multiplayer, {}, u"!SET_HOUSE 11 20 20"_s, {},
        {u"!SET_HOUSE 11 20 20 (team 1, VALID_PLAYER, MANY_WARES)"_s});
    row("group of a soldier lost", SinglePlayer, {}, u"!SET_GROUP 14 6 6"_s, {},
        {u"!SET_GROUP 14 6 6 0 1 1 (team 1)"_s});
    row("attack of a group lost", SinglePlayer, {}, u"!ATTACK_POSITION 50 50"_s, {},
        {u"!ATTACK_POSITION 50 50 (team 1)"_s});
    row("animal lost", Multiplayer, {}, u"!SET_UNIT 24 3 3"_s, {}, {u"!SET_UNIT 24 3 3"_s});
    // Without it the second team's lines are the first team's.
    row("team selection lost", SinglePlayer, {}, u"!SET_CURR_PLAYER 1"_s, {},
        {u"!SET_CURR_PLAYER 1 (team 2)"_s, u"!ENABLE_PLAYER 1 (team 2)"_s,
         u"!SET_AI_PLAYER (team 2)"_s, u"!SET_AI_NO_BUILD (team 2)"_s,
         u"!SET_AI_START_POSITION 60 60 (team 2)"_s, u"!SET_AI_CHARACTER RECRUTS 5 (team 2)"_s,
         u"!SET_AI_CHARACTER TROUP_PARAM 0 12 3 (team 2)"_s,
         u"!SET_AI_DEFENSE 58 58 2 0 10 0 (team 2)"_s, u"!SET_AI_ATTACK TYPE 1 (team 2)"_s,
         u"!SET_AI_ATTACK TOTAL_AMOUNT 20 (team 2)"_s,
         u"!SET_AI_ATTACK TROUP_AMOUNT 2 10 (team 2)"_s, u"!SET_AI_ATTACK TARGET 3 (team 2)"_s,
         u"!SET_AI_ATTACK POSITION 80 80 (team 2)"_s, u"!SET_AI_ATTACK COUNTER 600 (team 2)"_s,
         u"!COPY_AI_ATTACK (team 2)"_s});
    row("AI team lost", SinglePlayer, {}, u"!SET_AI_PLAYER"_s, {}, {u"!SET_AI_PLAYER (team 2)"_s});
    row("team enabled lost", SinglePlayer, {}, u"!ENABLE_PLAYER 2"_s, {},
        {u"!ENABLE_PLAYER 2 (team 3)"_s});
    row("AI value lost", SinglePlayer, {}, u"!SET_AI_CHARACTER RECRUTS"_s, {},
        {u"!SET_AI_CHARACTER RECRUTS 5 (team 2)"_s});
    row("formation lost", SinglePlayer, {}, u"!SET_AI_CHARACTER TROUP_PARAM 0"_s, {},
        {u"!SET_AI_CHARACTER TROUP_PARAM 0 12 3 (team 2)"_s});
    row("troops of an attack lost", SinglePlayer, {}, u"!SET_AI_ATTACK TROUP_AMOUNT 2"_s, {},
        {u"!SET_AI_ATTACK TROUP_AMOUNT 2 10 (team 2)"_s});
    row("whole map revealed lost", Multiplayer, {}, u"!CLEAR_UP 255"_s, {},
        {u"!CLEAR_UP 255 (team 1, VALID_PLAYER, MANY_WARES)"_s});

    // Faults the loader had: it now names these lines.
    row("team line not read",
        u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 3\r\n!SET_CURR_PLAYER 0\r\n"
        u"!SET_HUMAN_PLAYER 0\r\n!SET_CURR_PLAYER 1\r\n!SET_HOUSE 13 5 5\r\n"
        u"!SET_CURR_PLAYER O\r\n!SET_HOUSE 13 6 6\r\n!SET_CURR_PLAYER 2\r\n"_s,
        {}, {}, {}, {});
    row("team line in other letter case",
        u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 3\r\n!SET_CURR_PLAYER 0\r\n"
        u"!SET_HUMAN_PLAYER 0\r\n!SET_CURR_PLAYER 1\r\n!SET_HOUSE 13 5 5\r\n"
        u"!set_curr_player 2\r\n!SET_HOUSE 13 6 6\r\n!SET_CURR_PLAYER 2\r\n"_s,
        {}, {}, {}, {});
    row("values past the command", TwoTeams + u"!SET_STREET 20 40 7 8\r\n"_s, {}, {}, {}, {});
    row("text in front of a command", TwoTeams + u"note: !SET_STREET 23 40\r\n"_s, {}, {}, {}, {});
    row("command in double quotes", TwoTeams + u"!SET_STREET 21 40 \"!SET_STREET 22 40\"\r\n"_s, {},
        {}, {}, {});
    row("line of a NUL character", TwoTeams + QChar(u'\0') + u"\r\n!SET_STREET 1 1\r\n"_s, {}, {},
        {}, {});
    row("line of a Ctrl-Z character", TwoTeams + QChar(u'\x1a') + u"\r\n!SET_STREET 1 1\r\n"_s, {},
        {}, {}, {});
    row("comment taken from the next line", TwoTeams + u"!SET_UNIT 0\r\n!SET_FIELD 6 6\r\n"_s, {},
        {}, {}, {});
    row("line after a team's block moved into it",
        TwoPlayers + u"!SET_CURR_PLAYER 0\r\n!IF VALID_PLAYER\r\n!SET_HOUSE 11 5 5\r\n"
                     u"!ENDIF\r\n!SET_HOUSE 13 6 6\r\n"_s,
        {}, {}, {}, {});
    row("animal in a supplies block moved out of it",
        TwoPlayers + u"!IF MEDIUM_WARES\r\n!SET_UNIT 24 3 3\r\n!ENDIF\r\n"_s, {}, {}, {}, {});
    row("ware for all in a team's block moved out of it",
        TwoPlayers + u"!SET_CURR_PLAYER 0\r\n!IF VALID_PLAYER\r\n!IF MEDIUM_WARES\r\n"
                     u"!ADD_WARE_TO_ALL 2 5\r\n!ENDIF\r\n!ENDIF\r\n"_s,
        {}, {}, {}, {});
    row("team enabled with another team's number", TwoTeams + u"!ENABLE_PLAYER 2\r\n"_s, {}, {}, {},
        {});
    row("goal with a value in its unused place", TwoTeams + u"!ADD_GOAL 3 1 5 1\r\n"_s, {}, {}, {},
        {});
    row("AI team with a value", TwoTeams + u"!SET_CURR_PLAYER 1\r\n!SET_AI_PLAYER 3\r\n"_s, {}, {},
        {}, {});
}

void TestCommandAccounting::accounted() {
    QFETCH(QString, script);
    QFETCH(QList<int>, unreported);
    QFETCH(QString, saveLess);
    QFETCH(QString, saveMore);
    QFETCH(QStringList, unaccounted);
    QFETCH(QString, fault);

    TTestMission mission;
    TLoadResult result = LoadMission(*mission, script, TMissionFileKind::Text);
    QCOMPARE(mission.Errors.Messages, QStringList());
    const std::optional<QByteArray> bytes = MissionFileBytes(*mission, TMissionFileKind::Plain);
    QVERIFY(bytes.has_value());
    const QString save = EditedSave(DecodeMissionText(*bytes), saveLess, saveMore);
    QVERIFY2(!save.isEmpty(), qPrintable(DecodeMissionText(*bytes)));
    std::erase_if(result.Unread,
                  [&](const TUnreadLine& line) { return unreported.contains(line.Line); });

    QStringList keys;
    const std::vector<TUnaccounted> found = UnaccountedCommands(script, false, result.Unread, save);
    for (const TUnaccounted& entry : found)
        keys.append(entry.Key);
    if (!fault.isEmpty())
        QEXPECT_FAIL("", qPrintable(fault), Continue);
    QVERIFY2(keys == unaccounted, qPrintable(UnaccountedText(found)));
}

void TestCommandAccounting::accountedFromFile_data() {
    QTest::addColumn<QString>("file");     // below the examples, or empty for bytes
    QTest::addColumn<QByteArray>("bytes"); // a plain file's bytes
    QTest::addColumn<QString>("fault");

    for (const char* name : {"demo_village", "demo_multiplayer"}) {
        for (const char* extension : {".txt", ".dat"}) {
            const QString file = u"missions/"_s + QLatin1String(name) + QLatin1String(extension);
            QTest::newRow(qPrintable(file)) << file << QByteArray() << QString();
        }
    }
    QTest::newRow("UTF-8 byte order mark")
        << QString()
        << QByteArray("\xEF\xBB\xBF!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 1\r\n"
                      "!SET_CURR_PLAYER 0\r\n!SET_HOUSE 11 5 5\r\n")
        << QString();
}

void TestCommandAccounting::accountedFromFile() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fault);

    QTemporaryDir dir;
    QString path = ExamplesDir() + u'/' + file;
    if (file.isEmpty()) {
        path = dir.filePath(u"mission.txt"_s);
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    }
    const TMissionFileKind kind =
        path.endsWith(u".dat"_s) ? TMissionFileKind::Encoded : TMissionFileKind::Plain;
    TTestMission mission;
    const TLoadResult result = LoadMission(*mission, path, kind);
    QCOMPARE(mission.Errors.Messages, QStringList());
    const std::optional<QByteArray> saved = MissionFileBytes(*mission, TMissionFileKind::Plain);
    QVERIFY(saved.has_value());

    const std::vector<TUnaccounted> found = UnaccountedCommands(
        ReadMissionFileText(path, kind), true, result.Unread, DecodeMissionText(*saved));
    if (!fault.isEmpty())
        QEXPECT_FAIL("", qPrintable(fault), Continue);
    QVERIFY2(found.empty(), qPrintable(UnaccountedText(found)));
}

void TestCommandAccounting::caught_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QList<int>>("reported"); // the lines the load's report lists
    QTest::addColumn<QString>("save");
    QTest::addColumn<QStringList>("unaccounted"); // key: lines

    // A team line that is not read, and the line of the third team after it in the second.
    const QString unreadTeamLine =
        u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 3\r\n!SET_CURR_PLAYER 0\r\n"
        u"!SET_CURR_PLAYER 1\r\n!SET_HOUSE 13 5 5\r\n!SET_CURR_PLAYER O\r\n"
        u"!SET_HOUSE 13 6 6\r\n!SET_CURR_PLAYER 2\r\n"_s;
    const QString houseInSecondTeam =
        u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 3\r\n!SET_CURR_PLAYER 0 //\r\n"
        u"!SET_CURR_PLAYER 1 //\r\n!SET_HOUSE 13 5 5 //\r\n!SET_HOUSE 13 6 6 //\r\n"
        u"!SET_CURR_PLAYER 2 //\r\n"_s;
    QTest::newRow("team line not read") << unreadTeamLine << QList<int>{6} << houseInSecondTeam
                                        << QStringList{u"!SET_HOUSE 13 6 6 (team unknown): 7"_s};
    QTest::newRow("team line not read, the line after it reported")
        << unreadTeamLine << QList<int>{6, 7} << houseInSecondTeam << QStringList();
    QTest::newRow("team line in other letter case")
        << QString(unreadTeamLine).replace(u"!SET_CURR_PLAYER O"_s, u"!set_curr_player 2"_s)
        << QList<int>{6} << houseInSecondTeam
        << QStringList{u"!SET_HOUSE 13 6 6 (team unknown): 7"_s};

    const QString oneTeam = u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 1\r\n!SET_CURR_PLAYER 0\r\n"_s;
    const QString oneTeamSaved =
        u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 1\r\n!SET_CURR_PLAYER 0 //\r\n"
        u"!ENABLE_PLAYER 0\r\n"_s;

    QTest::newRow("team enabled with another team's number")
        << u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0\r\n"
           u"!ENABLE_PLAYER 2\r\n!SET_CURR_PLAYER 1\r\n"_s
        << QList<int>()
        << u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0 //\r\n"
           u"!ENABLE_PLAYER 0\r\n!SET_CURR_PLAYER 1 //\r\n!ENABLE_PLAYER 1\r\n"_s
        << QStringList{u"!ENABLE_PLAYER 2 (team 1): 4"_s};
    QTest::newRow("goal with a value in its unused place")
        << oneTeam + u"!ADD_GOAL 3 1 5 0\r\n"_s << QList<int>()
        << oneTeamSaved + u"!ADD_GOAL 3 1 0 0 //Destroy important buildings of player 0\r\n"_s
        << QStringList{u"!ADD_GOAL 3 1 5 0: 4"_s};
    // Teams 1 and 3 are kept: the third is the save's second, and a goal about it must say so.
    QTest::newRow("goal of a team numbered down")
        << u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 3\r\n!ADD_GOAL 3 1 0 2\r\n"
           u"!SET_CURR_PLAYER 0\r\n!SET_CURR_PLAYER 2\r\n"_s
        << QList<int>{2}
        << u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0 //\r\n"
           u"!ADD_GOAL 3 1 0 2 //Destroy important buildings of player 2\r\n"
           u"!SET_CURR_PLAYER 1 //\r\n"_s
        << QStringList{u"!ADD_GOAL 3 1 0 2->1: 3"_s};

    QTest::newRow("line after a team's block saved inside it")
        << TwoPlayers + u"!SET_CURR_PLAYER 0\r\n!IF VALID_PLAYER\r\n!SET_HOUSE 11 5 5\r\n"
                        u"!ENDIF\r\n!SET_HOUSE 13 6 6\r\n!SET_CURR_PLAYER 1\r\n"_s
        << QList<int>()
        << TwoPlayers + u"!SET_CURR_PLAYER 0 //\r\n!IF VALID_PLAYER\r\n"
                        u"\t!SET_HOUSE 11 5 5 //\r\n\t!SET_HOUSE 13 6 6 //\r\n!ENDIF\r\n"
                        u"!SET_CURR_PLAYER 1 //\r\n!IF VALID_PLAYER\r\n!ENDIF\r\n"_s
        << QStringList{u"!SET_HOUSE 13 6 6 (team 1): 8"_s};
    QTest::newRow("animal in a supplies block saved outside it")
        << TwoPlayers + u"!IF MEDIUM_WARES\r\n!SET_UNIT 24 3 3\r\n!ENDIF\r\n"_s << QList<int>()
        << TwoPlayers + u"!IF MEDIUM_WARES\r\n!ENDIF\r\n!SET_UNIT 24 3 3 //\r\n"_s
        << QStringList{u"!SET_UNIT 24 3 3 (MEDIUM_WARES): 5"_s};

    QTest::newRow("values past the command")
        << oneTeam + u"!SET_STREET 20 40 7 8\r\n"_s << QList<int>()
        << oneTeamSaved + u"!SET_STREET 20 40\r\n"_s << QStringList{u"(text) 7 8: 4"_s};
    QTest::newRow("text in front of a command")
        << oneTeam + u"note: !SET_STREET 23 40\r\n"_s << QList<int>()
        << oneTeamSaved + u"!SET_STREET 23 40\r\n"_s << QStringList{u"(text) note:: 4"_s};
    QTest::newRow("command in double quotes")
        << oneTeam + u"!SET_STREET 21 40 \"!SET_STREET 22 40\"\r\n"_s << QList<int>()
        << oneTeamSaved + u"!SET_STREET 21 40\r\n"_s
        << QStringList{u"(text) !SET_STREET 22 40: 4"_s};
    QTest::newRow("comment taken from the next line")
        << oneTeam + u"!SET_UNIT 0\r\n!SET_FIELD 6 6\r\n"_s << QList<int>{4}
        << oneTeamSaved + u"!SET_FIELD 6 6\r\n!SET_UNIT 0 1 1 //!SET_FIELD 6 6\r\n"_s
        << QStringList{u"(comment) !SET_FIELD 6 6: 5"_s};

    // What is accounted for.
    QTest::newRow("numbers by their value, a value the line lacks, a citizen's comment")
        << oneTeam + u"!SET_STREET 007 +7\r\n!SET_HOUSE 13 // school\r\n"
                     u"!SET_UNIT 0 5 5 a serf\r\n"_s
        << QList<int>()
        << oneTeamSaved + u"!SET_HOUSE 13 1 1 //school\r\n!SET_STREET 7 7\r\n"
                          u"!SET_UNIT 0 5 5 //a serf\r\n"_s
        << QStringList();
    QTest::newRow("the writer's forms")
        << oneTeam + u"!SET_STOCK 30 20\r\n!SET_UNIT 14 6 6\r\n!SET_GROUP 17 24 24 4 2 6\r\n"
                     u"!SET_ATTACK 50 50\r\n!SET_AI_PLAYER\r\n!SET_AI_ATTACK TYPE 1\r\n"
                     u"!COPY_AI_ATTACK 7 // first wave\r\n!SET_CURR_PLAYER 0\r\n"
                     u"!SET_AI_PLAYER\r\n"_s
        << QList<int>()
        << oneTeamSaved + u"!SET_AI_PLAYER\r\n!SET_AI_ATTACK TYPE 1 //Once\r\n"
                          u"!SET_AI_ATTACK TOTAL_AMOUNT 0\r\n!COPY_AI_ATTACK 0 //first wave\r\n"
                          u"!SET_HOUSE 11 30 20 //\r\n!SET_GROUP 14 6 6 0 1 1 //\r\n"
                          u"!SET_GROUP 17 24 24 4 2 6 //\r\n!ATTACK_POSITION 50 50\r\n"
                          u"!SET_STREET 30 21\r\n!SET_STREET 29 21\r\n!SET_STREET 28 21\r\n"_s
        << QStringList();
    QTest::newRow("multiplayer blocks as the writer writes them")
        << TwoPlayers + u"!SET_CURR_PLAYER 0\r\n!IF VALID_PLAYER\r\n!SET_HOUSE 11 5 5\r\n"
                        u"!IF MANY_WARES\r\n!ADD_WARE 1 10\r\n!ENDIF\r\n!ENDIF\r\n"
                        u"!SET_CURR_PLAYER 1\r\n!SET_UNIT 24 3 3\r\n!IF MEDIUM_WARES\r\n"
                        u"!ADD_WARE_TO_ALL 2 5\r\n!ENDIF\r\n"_s
        << QList<int>()
        << TwoPlayers + u"!DISTRIBUTE_MULTIPLAYER_POSITIONS\r\n!SET_CURR_PLAYER 0 //\r\n"
                        u"!IF VALID_PLAYER\r\n\t!SET_HOUSE 11 5 5 //\r\n\t!IF MEDIUM_WARES\r\n"
                        u"\t!ENDIF\r\n\t!IF MANY_WARES\r\n\t\t!ADD_WARE 1 10 // Wood\r\n"
                        u"\t!ENDIF\r\n!ENDIF\r\n!SET_CURR_PLAYER 1 //\r\n!IF VALID_PLAYER\r\n"
                        u"!ENDIF\r\n!IF MEDIUM_WARES\r\n\t!ADD_WARE_TO_ALL 2 5 // Stone\r\n"
                        u"!ENDIF\r\n!SET_UNIT 24 3 3 //\r\n"_s
        << QStringList();
}

void TestCommandAccounting::caught() {
    QFETCH(QString, input);
    QFETCH(QList<int>, reported);
    QFETCH(QString, save);
    QFETCH(QStringList, unaccounted);

    std::vector<TUnreadLine> unread;
    for (const int line : reported)
        unread.push_back({line, {}, TUnreadReason::NotSaved, {}});
    const std::vector<TUnaccounted> found = UnaccountedCommands(input, false, unread, save);
    QCOMPARE(EntryTexts(found), unaccounted);
}

QTEST_GUILESS_MAIN(TestCommandAccounting)
#include "test_command_accounting.moc"
