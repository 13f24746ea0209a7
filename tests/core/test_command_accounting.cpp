// The oracle of the mission fuzz target (tests/support/CommandAccounting.h): a script is loaded
// and saved; the oracle must find every command accounted for, and must find the commands a
// load that reported less, or a save that lost a line, no longer account for. The commands the
// writer writes in its own form (a storehouse's roads, a soldier's group, a team's lines once
// per team) are accounted for; a line lost from one of them is not.

#include "CommandAccounting.h"
#include "Fakes.h"

#include "mission/MissionData.h"
#include "script/Codec.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"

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

// A multiplayer mission of two teams with items in the blocks of the starting supplies.
const QString Multiplayer =
    u"!SET_MULTIPLAYER\r\n!SET_MAP \"m.map\"\r\n!SET_TACTIC\r\n!SET_MAX_PLAYER 2\r\n"
    u"!DISTRIBUTE_MULTIPLAYER_POSITIONS\r\n!SET_CURR_PLAYER 0\r\n!IF VALID_PLAYER\r\n"
    u"!CENTER_SCREEN 5 5\r\n!SET_HOUSE 11 10 10\r\n!IF MEDIUM_WARES\r\n!ADD_WARE 1 10\r\n"
    u"!ADD_WARE_TO_ALL 2 5\r\n!ENDIF\r\n!IF MANY_WARES\r\n!CLEAR_UP 255\r\n!SET_STOCK 20 20\r\n"
    u"!ENDIF\r\n!ENDIF\r\n!SET_CURR_PLAYER 1\r\n!SET_UNIT 24 3 3\r\n"_s;

// "!SET_MULTIPLAYER" after "!SET_MAP" (line 2) and a supplies block (lines 5 to 7) in what is
// so a single-player mission: the report lists those lines.
const QString MultiplayerTooLate =
    u"!SET_MAP \"m.map\"\r\n!SET_MULTIPLAYER\r\n!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0\r\n"
    u"!IF MEDIUM_WARES\r\n!ADD_WARE 1 10\r\n!ENDIF\r\n!SET_CURR_PLAYER 1\r\n"_s;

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

} // namespace

class TestCommandAccounting : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { DialogText.LoadTexts(); }
    void accounted_data();
    void accounted();
};

void TestCommandAccounting::accounted_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<int>>("unreported"); // lines taken out of the load's report
    QTest::addColumn<QString>("saveLess");      // a line taken out of the save
    QTest::addColumn<QString>("saveMore");      // a line put after the save's first
    QTest::addColumn<QStringList>("unaccounted");
    const auto row = [](const char* name, const QString& script, const QList<int>& unreported,
                        const QString& less, const QString& more, const QStringList& keys) {
        QTest::newRow(name) << script << unreported << less << more << keys;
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
    // A load that did not list them loses them silently.
    row("multiplayer line not reported", MultiplayerTooLate, {2}, {}, {}, {u"!SET_MULTIPLAYER"_s});
    row("single-player block not reported", MultiplayerTooLate, {5, 7}, {}, {},
        {u"!ENDIF"_s, u"!IF MEDIUM_WARES"_s});
    // Saves that lost a line, or wrote it elsewhere.
    row("block flattened", Multiplayer, {}, u"!ADD_WARE 1 10"_s, u"!ADD_WARE 1 10"_s,
        {u"!ADD_WARE (MEDIUM_WARES)"_s});
    row("house lost", SinglePlayer, {}, u"!SET_HOUSE 13 20 20"_s, {}, {u"!SET_HOUSE"_s});
    row("road of a storehouse lost", SinglePlayer, {}, u"!SET_STREET 29 21"_s, {},
        {u"!SET_STREET"_s});
    row("storehouse lost in its block", Multiplayer, {}, u"!SET_HOUSE 11 20 20"_s, {},
        {u"!SET_HOUSE (MANY_WARES)"_s});
    row("group of a soldier lost", SinglePlayer, {}, u"!SET_GROUP 14 6 6"_s, {}, {u"!SET_GROUP"_s});
    row("attack of a group lost", SinglePlayer, {}, u"!ATTACK_POSITION 50 50"_s, {},
        {u"!ATTACK_POSITION"_s});
    row("animal lost", Multiplayer, {}, u"!SET_UNIT 24 3 3"_s, {}, {u"!SET_UNIT (animal)"_s});
    row("team selection lost", SinglePlayer, {}, u"!SET_CURR_PLAYER 1"_s, {},
        {u"!SET_CURR_PLAYER"_s});
    row("AI team lost", SinglePlayer, {}, u"!SET_AI_PLAYER"_s, {}, {u"!SET_AI_PLAYER"_s});
    row("team enabled lost", SinglePlayer, {}, u"!ENABLE_PLAYER 2"_s, {}, {u"!ENABLE_PLAYER"_s});
    row("AI value lost", SinglePlayer, {}, u"!SET_AI_CHARACTER RECRUTS"_s, {},
        {u"!SET_AI_CHARACTER RECRUTS"_s});
    row("formation lost", SinglePlayer, {}, u"!SET_AI_CHARACTER TROUP_PARAM 0"_s, {},
        {u"!SET_AI_CHARACTER TROUP_PARAM 0"_s});
    row("troops of an attack lost", SinglePlayer, {}, u"!SET_AI_ATTACK TROUP_AMOUNT 2"_s, {},
        {u"!SET_AI_ATTACK TROUP_AMOUNT 2"_s});
    row("whole map revealed lost", Multiplayer, {}, u"!CLEAR_UP 255"_s, {},
        {u"!CLEAR_UP 255 (MANY_WARES)"_s});
}

void TestCommandAccounting::accounted() {
    QFETCH(QString, script);
    QFETCH(QList<int>, unreported);
    QFETCH(QString, saveLess);
    QFETCH(QString, saveMore);
    QFETCH(QStringList, unaccounted);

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
    QVERIFY2(keys == unaccounted, qPrintable(UnaccountedText(found)));
}

QTEST_GUILESS_MAIN(TestCommandAccounting)
#include "test_command_accounting.moc"
