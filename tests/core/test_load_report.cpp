// What a load reads of lines the reader does not take up, what it reports, and what the saves
// then hold: for each input (written by the test as a plain or an encoded file), the load's
// report of unread lines, the error reports, a piece of the tree, and the first, second and
// third plain saves (each save read back and saved again is the same file).

#include "Fakes.h"
#include "ParserTestKit.h"
#include "ScriptFixtures.h"
#include "TreeDump.h"

#include "document/ScriptReread.h"
#include "mission/LoadReport.h"
#include "mission/MissionData.h"
#include "script/Codec.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"

#include <QSet>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace ulv;

using namespace Qt::StringLiterals;

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A small single-player mission; extra lines go into the human team's part.
QByteArray Script(const QByteArray& extra) {
    return "!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0\r\n"
           "!SET_HUMAN_PLAYER 0\r\n!ENABLE_PLAYER 0\r\n" +
           extra + "!SET_CURR_PLAYER 1\r\n!ENABLE_PLAYER 1\r\n!SET_AI_PLAYER\r\n";
}

// "line:reason" for each unread line.
QStringList Entries(const std::vector<TUnreadLine>& lines) {
    QStringList entries;
    for (const TUnreadLine& line : lines)
        entries.append(QString::number(line.Line) + u':' + QString::number(int(line.Reason)) +
                       u':' + line.Text);
    return entries;
}

QString Entry(int line, TUnreadReason reason, const QString& text) {
    return QString::number(line) + u':' + QString::number(int(reason)) + u':' + text;
}

QByteArray ReadBack(const QString& path, const QString& out, TMissionFileKind kind,
                    TLoadResult& result, QStringList& errors) {
    TTestMission mission;
    result = LoadMission(*mission, path, kind);
    errors = mission.Errors.Messages;
    if (!SaveMission(*mission, out, TMissionFileKind::Plain))
        return {};
    return ReadFileBytes(out);
}

// A single-player mission of three teams: team 1 human with the lines human after its header
// (from line 6 on), teams 2 and 3 AI teams, with the lines ai after team 2's header.
QString Sp3(const QString& human, const QString& ai = QString()) {
    return u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 3\r\n!SET_CURR_PLAYER 0\r\n"
           u"!SET_HUMAN_PLAYER 0\r\n!ENABLE_PLAYER 0\r\n"_s +
           human + u"!SET_CURR_PLAYER 1\r\n!ENABLE_PLAYER 1\r\n!SET_AI_PLAYER\r\n"_s + ai +
           u"!SET_CURR_PLAYER 2\r\n!ENABLE_PLAYER 2\r\n!SET_AI_PLAYER\r\n"_s;
}

// A multiplayer mission of two teams with the lines of team 1 from line 5 on.
QString Mp(const QString& lines) {
    return u"!SET_MULTIPLAYER\r\n!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 2\r\n"
           u"!SET_CURR_PLAYER 0\r\n"_s +
           lines + u"!SET_CURR_PLAYER 1\r\n"_s;
}

// "<line>: <reason>: <detail>" for each unread line, as the open's report shows the reason.
QStringList Reasons(const std::vector<TUnreadLine>& lines) {
    QStringList entries;
    for (const TUnreadLine& line : lines)
        entries.append(QString::number(line.Line) + u": "_s + UnreadLineReason(line));
    return entries;
}

// The text without its lines of the given (1-based) numbers.
QString WithoutLines(const QString& text, const QSet<int>& numbers) {
    QStringList kept;
    const QStringList lines = text.split(u"\r\n"_s);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!numbers.contains(int(i) + 1))
            kept.append(lines[i]);
    }
    return kept.join(u"\r\n"_s);
}

// Loads the script and checks the report's entries, that no error report was shown, that the
// lines not read left nothing in the tree (the tree is the one of the script without them, so no
// node was added, no item amended and no parser state changed), that the tree holds treeHas, that
// the lines in the report are the very lines a save does not give back (the check of the Script
// page finds the same ones lost), and that the first save reads back whole.
void CheckReport(const QString& script, const QStringList& entries, const QString& treeHas) {
    TTestMission mission;
    LoadScript(mission, script);
    QCOMPARE(Reasons(mission.Unread), entries);
    QCOMPARE(mission.Errors.Messages, QStringList());
    if (!treeHas.isEmpty())
        QVERIFY2(DumpTree(mission->Tree()).contains(treeHas),
                 qPrintable(DumpTree(mission->Tree())));

    QSet<int> notRead;
    QSet<int> listed;
    for (const TUnreadLine& line : mission.Unread) {
        listed.insert(line.Line);
        if (line.Reason == TUnreadReason::NotANumber || line.Reason == TUnreadReason::CannotApply)
            notRead.insert(line.Line);
    }
    TTestMission without;
    LoadScript(without, WithoutLines(script, notRead));
    QCOMPARE(DumpTree(mission->Tree()), DumpTree(without->Tree()));

    QSet<int> lost;
    for (const TLostLine& line : CheckScriptReread(script).Lost)
        lost.insert(line.Row);
    QCOMPARE(listed, lost);

    TTestMission again;
    LoadScript(again, GeneratedScript(*mission));
    QCOMPARE(Reasons(again.Unread), QStringList());
    QCOMPARE(again.Errors.Messages, QStringList());
}

void AddReportColumns() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("treeHas");
}

} // namespace

class TestLoadReport : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { DialogText.LoadTexts(); }
    void readReportedSaved_data();
    void readReportedSaved();
    void numberFields_data();
    void numberFields();
    void nothingToGoTo_data();
    void nothingToGoTo();
    void notSavedAsWritten_data();
    void notSavedAsWritten();
    void changedOnSave_data();
    void changedOnSave();
    void textSaveDrops_data();
    void textSaveDrops();
    void unreadTeamLine_data();
    void unreadTeamLine();
    void commentEndsWithItsLine_data();
    void commentEndsWithItsLine();
    void cutFiles_data();
    void cutFiles();
    void message();
    void shownLineText_data();
    void shownLineText();
};

void TestLoadReport::readReportedSaved_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("unread");
    QTest::addColumn<int>("errorReports");
    QTest::addColumn<QString>("treeHas");
    QTest::addColumn<QString>("firstSaveHas");

    using enum TUnreadReason;
    QTest::newRow("lower-case keywords")
        << Script("!set_human_player 0\r\n!if MEDIUM_WARES\r\n!ADD_WARE 1 10\r\n!Endif\r\n")
        << QStringList({Entry(6, KeywordCase, u"!set_human_player 0"_s),
                        Entry(7, KeywordCase, u"!if MEDIUM_WARES"_s),
                        Entry(9, KeywordCase, u"!Endif"_s)})
        << 0 << u"Stone"_s << u"!ADD_WARE 1 10 // Stone"_s;
    QTest::newRow("unknown command")
        << Script("!SET_HOUS 5 10 10 // my new store\r\n")
        << QStringList({Entry(6, UnknownCommand, u"!SET_HOUS 5 10 10 // my new store"_s)}) << 0
        << u"Team 1"_s << u"!SET_HUMAN_PLAYER"_s;
    QTest::newRow("unit code out of range")
        << Script("!SET_UNIT 2147483647 3 3\r\n")
        << QStringList({Entry(6, CannotApply, u"!SET_UNIT 2147483647 3 3"_s)}) << 0 << u"Team 1"_s
        << u"!SET_HUMAN_PLAYER"_s;
    // A number too large for its field refuses the line: no other value takes its place.
    QTest::newRow("number that is no number")
        << Script("!SET_STREET 99999999999 5\r\n")
        << QStringList({Entry(6, NotANumber, u"!SET_STREET 99999999999 5"_s)}) << 0 << u"Team 1"_s
        << u"!SET_HUMAN_PLAYER"_s;
    QTest::newRow("text without command, free comment")
        << Script("hello world\r\n// remember to add wares\r\n\r\n")
        << QStringList({Entry(6, NoCommand, u"hello world"_s),
                        Entry(7, NotSaved, u"// remember to add wares"_s)})
        << 0 << u"Team 1"_s << u"!SET_HUMAN_PLAYER"_s;
    // The colour's values end at the next command: one ware, on every save.
    QTest::newRow("remap followed by a command")
        << Script("!SET_NEW_REMAP 96 97 98 99 !ADD_WARE 1 10\r\n") << QStringList() << 0
        << u"Color: Custom (96 97 98 99)"_s << u"!SET_NEW_REMAP 96 97 98 99 // Custom"_s;
    QTest::newRow("remap followed by a comment")
        << Script("!SET_NEW_REMAP 1 2 3 // my colour\r\n")
        << QStringList({Entry(6, NotSaved, u"!SET_NEW_REMAP 1 2 3 // my colour"_s)}) << 0
        << u"(1 2 3)"_s << u"!SET_NEW_REMAP 1 2 3 // Custom"_s;
    // A quote opened among the values takes a command along into one value: the values end
    // there, so the save never writes a "!" that the next read takes for a command.
    // What the colour does not take is named, not dropped without a word.
    QTest::newRow("remap with a quoted command")
        << Script("!SET_NEW_REMAP 96 9\"7 9\x01!SET_MAP \"x.map\"\r\n")
        << QStringList({Entry(6, NotSaved, u"!SET_NEW_REMAP 96 9\"7 9\x01!SET_MAP \"x.map\""_s)})
        << 0 << u"(96 9 7)"_s << u"!SET_NEW_REMAP 96 9 7 // Custom"_s;
    QTest::newRow("remap of more than eight values")
        << Script("!SET_NEW_REMAP 1 2 3 4 5 6 7 8 9\r\n")
        << QStringList({Entry(6, NotSaved, u"!SET_NEW_REMAP 1 2 3 4 5 6 7 8 9"_s)}) << 0
        << u"(1 2 3 4 5 6 7 8)"_s << u"!SET_NEW_REMAP 1 2 3 4 5 6 7 8 // Custom"_s;
    // A byte 26 between lines is an ordinary character: the houses after it are read.
    QTest::newRow("byte 26 in a comment")
        << Script("!SET_HOUSE 11 10 12 // a\x1a"
                  "b\r\n!SET_HOUSE 11 20 22\r\n")
        << QStringList() << 0 << u"at 20,22"_s << u"!SET_HOUSE 11 20 22 //"_s;
}

void TestLoadReport::readReportedSaved() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, unread);
    QFETCH(int, errorReports);
    QFETCH(QString, treeHas);
    QFETCH(QString, firstSaveHas);

    for (const bool encoded : {false, true}) {
        QTemporaryDir dir;
        const QString input = dir.filePath(u"in"_s);
        QVERIFY(WriteFile(input, encoded ? Scramble(bytes) : bytes));
        const TMissionFileKind kind = encoded ? TMissionFileKind::Encoded : TMissionFileKind::Plain;

        TTestMission mission;
        const TLoadResult result = LoadMission(*mission, input, kind);
        QVERIFY2(Entries(result.Unread) == unread, qPrintable(Entries(result.Unread).join(u'|')));
        QCOMPARE(mission.Errors.Messages.size(), errorReports);
        QCOMPARE(result.Ok(), unread.isEmpty());
        QVERIFY2(DumpTree(mission->Tree()).contains(treeHas), qPrintable(treeHas));

        const QString first = dir.filePath(u"first.txt"_s);
        QVERIFY(SaveMission(*mission, first, TMissionFileKind::Plain));
        const QByteArray firstBytes = ReadFileBytes(first);
        QVERIFY2(firstBytes.contains(firstSaveHas.toLatin1()), firstBytes.constData());

        // What the editor wrote reads back whole, and saves to the same bytes twice more.
        TLoadResult again;
        QStringList errors;
        QCOMPARE(
            ReadBack(first, dir.filePath(u"second.txt"_s), TMissionFileKind::Plain, again, errors),
            firstBytes);
        QVERIFY(again.Ok());
        QVERIFY(errors.isEmpty());
        QCOMPARE(ReadBack(dir.filePath(u"second.txt"_s), dir.filePath(u"third.txt"_s),
                          TMissionFileKind::Plain, again, errors),
                 firstBytes);
    }
}

// Every number field the reader reads: a value too large for it, not a number, negative where
// it cannot be, or missing. A value that is written but does not fit refuses the line whole; a
// missing one is read as its default, and the line is listed with it.
void TestLoadReport::numberFields_data() {
    AddReportColumns();
    const QString notRead = u"not read: "_s;
    const QString missing = u"parameter missing: "_s;
    const auto row = [](const char* name, const QString& script, const QStringList& entries,
                        const QString& treeHas = QString()) {
        QTest::newRow(name) << script << entries << treeHas;
    };

    row("unit code too large", Sp3(u"!SET_UNIT 99999999999 5 5\r\n"_s),
        {u"6: not read: 99999999999 is out of range"_s});
    row("citizen x not a number", Sp3(u"!SET_UNIT 0 5x 5\r\n"_s),
        {u"6: not read: \"5x\" is not a number"_s});
    row("citizen y negative", Sp3(u"!SET_UNIT 0 5 -5\r\n"_s), {}, u"\"Serf at 5,-5 // \""_s);
    row("soldier x too large", Sp3(u"!SET_UNIT 14 99999999999 5\r\n"_s),
        {u"6: "_s + notRead + u"99999999999 is out of range"_s});
    row("house y missing", Sp3(u"!SET_HOUSE 11 5\r\n"_s), {u"6: "_s + missing + u"1 used"_s},
        u"X=5 Y=1"_s);
    row("house without values", Sp3(u"!SET_HOUSE\r\n"_s), {u"6: "_s + missing + u"1, 1, 1 used"_s});
    row("road x too large", Sp3(u"!SET_STREET 99999999999 5\r\n"_s),
        {u"6: not read: 99999999999 is out of range"_s});
    row("road y missing", Sp3(u"!SET_STREET 7\r\n"_s), {u"6: "_s + missing + u"1 used"_s},
        u"\"Road at 7,\" [35] Kind=1 X=7 Y=1"_s);
    row("road y a comment", Sp3(u"!SET_STREET 7 // east\r\n"_s),
        {u"6: "_s + missing + u"1 used; the comment is not kept"_s});
    row("ware amount not a number", Sp3(u"!ADD_WARE 1 abc\r\n"_s),
        {u"6: not read: \"abc\" is not a number"_s});
    row("group men too large", Sp3(u"!SET_GROUP 14 5 5 0 1 99999999999\r\n"_s),
        {u"6: not read: 99999999999 is out of range"_s});
    row("order x not a number", Sp3(u"!SET_GROUP 14 5 5 0 1 3\r\n!SEND_GROUP 7x 8 0\r\n"_s),
        {u"7: not read: \"7x\" is not a number"_s});
    row("damage not a number", Sp3(u"!SET_HOUSE 11 5 5\r\n!SET_HOUSE_DAMAGE lots\r\n"_s),
        {u"7: not read: \"lots\" is not a number"_s});
    row("player not a number", Sp3(u"!SET_CURR_PLAYER abc\r\n!SET_STREET 9 9\r\n"_s),
        {u"6: not read: \"abc\" is not a number"_s,
         u"7: not read: its team line (line 6) was not read"_s});
    row("player missing", Sp3(u"!SET_CURR_PLAYER\r\n!SET_STREET 9 9\r\n"_s),
        {u"6: "_s + missing + u"0 used"_s});
    row("team count negative", Sp3(u"!SET_MAX_PLAYER -1\r\n"_s),
        {u"6: not read: -1 cannot be negative"_s});
    row("team count beyond 32 bits", Sp3(u"!SET_MAX_PLAYER 99999999999\r\n"_s),
        {u"6: not read: 99999999999 is out of range"_s});
    row("storehouse roads beyond 32 bits", Sp3(u"!SET_STOCK -2147483647 5\r\n"_s),
        {u"6: not read: -2147483647 is out of range"_s});
    row("storehouse row beyond 32 bits", Sp3(u"!SET_STOCK 5 2147483647\r\n"_s),
        {u"6: not read: 2147483647 is out of range"_s});
    row("clear-up radius not a number", Sp3(u"!CLEAR_UP 5 5 wide\r\n"_s),
        {u"6: not read: \"wide\" is not a number"_s});
    row("goal player not a number", Sp3(u"!ADD_GOAL 3 0 0 x\r\n"_s),
        {u"6: not read: \"x\" is not a number"_s});
    row("minimap colour not a number", Sp3(u"!SET_MAP_COLOR 1e3\r\n"_s),
        {u"6: not read: \"1e3\" is not a number"_s});
    row("attack amount not a number",
        Sp3({}, u"!SET_AI_ATTACK TYPE 1\r\n!SET_AI_ATTACK TOTAL_AMOUNT many\r\n"_s),
        {u"10: not read: \"many\" is not a number"_s});
    row("attack troop group too large",
        Sp3({}, u"!SET_AI_ATTACK TYPE 1\r\n!SET_AI_ATTACK TROUP_AMOUNT 4 7\r\n"_s),
        {u"10: not read: AI group: 4 is not known"_s});
    row("attack troop group negative",
        Sp3({}, u"!SET_AI_ATTACK TYPE 1\r\n!SET_AI_ATTACK TROUP_AMOUNT -1 7\r\n"_s),
        {u"10: not read: AI group: -1 is not known"_s});
    row("attack troop amount missing",
        Sp3({}, u"!SET_AI_ATTACK TYPE 1\r\n!SET_AI_ATTACK TROUP_AMOUNT 2\r\n"_s),
        {u"10: "_s + missing + u"1 used"_s});
    row("AI value not a number", Sp3({}, u"!SET_AI_CHARACTER RECRUTS 5x\r\n"_s),
        {u"9: not read: \"5x\" is not a number"_s});
    row("AI start y missing", Sp3({}, u"!SET_AI_START_POSITION 12\r\n"_s),
        {u"9: "_s + missing + u"1 used"_s}, u"\"AI Start Position: 12,\" [130] Kind=18 X=12 Y=1"_s);
}

void TestLoadReport::numberFields() {
    QFETCH(QString, script);
    QFETCH(QStringList, entries);
    QFETCH(QString, treeHas);
    CheckReport(script, entries, treeHas);
}

// Lines whose command has nothing to go to: a team the mission does not have, a code that names
// nothing, a setting the team lacks, nothing earlier to amend. Each is listed once, with what is
// wrong, and no error report is shown, however many there are.
void TestLoadReport::nothingToGoTo_data() {
    AddReportColumns();
    const auto row = [](const char* name, const QString& script, const QStringList& entries) {
        QTest::newRow(name) << script << entries << QString();
    };
    const QString noTeam6 = u"not read: there is no team 6 (player 5); number of teams: 3"_s;
    const QString noAI =
        u"not read: team 1 has no AI part: no !SET_AI_PLAYER line for it comes before"_s;

    row("player without a team", Sp3(u"!SET_CURR_PLAYER 5\r\n!SET_HOUSE 1 10 10\r\n"_s),
        {u"6: "_s + noTeam6, u"7: "_s + noTeam6});
    row("house code of no house", Sp3(u"!SET_HOUSE 26 1 1\r\n"_s),
        {u"6: not read: house code: 26 is not known"_s});
    QStringList five;
    for (int line = 6; line <= 10; ++line)
        five.append(QString::number(line) + u": not read: house code: 26 is not known"_s);
    row("five houses of no code", Sp3(u"!SET_HOUSE 26 1 1\r\n"_s.repeated(5)), five);
    row("unit code of nothing", Sp3(u"!SET_UNIT 40 1 1\r\n"_s),
        {u"6: not read: unit code: 40 is not known"_s});
    row("AI value in the human team", Sp3(u"!SET_AI_CHARACTER RECRUTS 5\r\n"_s), {u"6: "_s + noAI});
    row("AI start in the human team", Sp3(u"!SET_AI_START_POSITION 4 4\r\n"_s), {u"6: "_s + noAI});
    row("AI attack in the human team", Sp3(u"!SET_AI_ATTACK TYPE 1\r\n"_s), {u"6: "_s + noAI});
    row("order without a group", Sp3(u"!SEND_GROUP 1 1 1\r\n"_s),
        {u"6: not read: team 1 has no troop group before this line"_s});
    row("damage without a house", Sp3(u"!SET_HOUSE_DAMAGE 5\r\n"_s),
        {u"6: not read: team 1 has no building before this line"_s});
    row("attack end without an attack", Sp3({}, u"!COPY_AI_ATTACK 0\r\n"_s),
        {u"9: not read: team 2 has no AI attack before this line"_s});
    row("alliance with itself", Sp3(u"!SET_ALLIANCE 0 1\r\n"_s),
        {u"6: not read: a team has no alliance with itself"_s});
    row("alliance with a team not there", Sp3(u"!SET_ALLIANCE 7 1\r\n"_s),
        {u"6: not read: there is no team 8 (player 7); number of teams: 3"_s});
    row("alliance as enemies", Sp3(u"!SET_ALLIANCE 1 0\r\n"_s),
        {u"6: not read: only state 1 (allied) changes an alliance"_s});
    row("team count again", Sp3(u"!SET_MAX_PLAYER 3\r\n"_s),
        {u"6: not read: the mission has 3 teams already"_s});
    row("too many teams", Sp3(u"!SET_MAX_PLAYER 100\r\n"_s),
        {u"6: not read: a mission has at most 64 teams"_s});
    row("goal condition of nothing", Sp3(u"!ADD_GOAL 99 0 0 1\r\n"_s),
        {u"6: not read: goal condition: 99 is not known"_s});
    row("defence group of nothing", Sp3({}, u"!SET_AI_DEFENSE 1 1 1 7 1 1\r\n"_s),
        {u"9: not read: AI group: 7 is not known"_s});
    row("defence without a group", Sp3({}, u"!SET_AI_DEFENSE 1 1 1\r\n"_s),
        {u"9: not read: parameter 4 is missing"_s});
    row("attack type of nothing", Sp3({}, u"!SET_AI_ATTACK TYPE 7\r\n"_s),
        {u"9: not read: attack type: 7 is not known"_s});
    row("colour of a multiplayer team", Mp(u"!SET_NEW_REMAP 1 2 3 4 5 6 7 8\r\n"_s),
        {u"5: not read: a multiplayer team has no \"Color\""_s});
    row("alliance of a multiplayer team", Mp(u"!SET_ALLIANCE 1 1\r\n"_s),
        {u"5: not read: a multiplayer team has no \"Alliances\""_s});
    row("goal of a multiplayer mission", Mp(u"!ADD_GOAL 3 0 0 1\r\n"_s),
        {u"5: not read: the mission has no \"Goals\""_s});
    // The line names no team the reader uses; the writer makes it for every team.
    row("team enabled without a team", u"!SET_MAP \"m.map\"\r\n!ENABLE_PLAYER 0\r\n"_s,
        {u"2: not read: there is no team 1 (player 0); number of teams: 0"_s});
    row("team block without a team",
        u"!SET_MULTIPLAYER\r\n!SET_MAP \"m.map\"\r\n!IF VALID_PLAYER\r\n"_s,
        {u"3: not read: there is no team 1 (player 0); number of teams: 0"_s});
    row("command before the map", u"!SET_TACTIC\r\n"_s + Sp3({}),
        {u"1: not read: there is no !SET_MAP or !SET_MULTIPLAYER line before it"_s});
    // Teams of the single-player form in a multiplayer mission could not be saved.
    row("multiplayer after the teams",
        u"!SET_MAX_PLAYER 2\r\n!SET_MULTIPLAYER\r\n!SET_MAP \"m.map\"\r\n!SET_CURR_PLAYER 0\r\n"
        u"!SET_CURR_PLAYER 1\r\n"_s,
        {u"2: not read: the teams made before it have the single-player form: !SET_MULTIPLAYER "
         u"must come before !SET_MAX_PLAYER"_s});
}

void TestLoadReport::nothingToGoTo() {
    QFETCH(QString, script);
    QFETCH(QStringList, entries);
    QFETCH(QString, treeHas);
    CheckReport(script, entries, treeHas);
}

// Lines the reader takes up but a save does not write back as they stand.
void TestLoadReport::notSavedAsWritten_data() {
    AddReportColumns();
    const auto row = [](const char* name, const QString& script, const QStringList& entries,
                        const QString& treeHas = QString()) {
        QTest::newRow(name) << script << entries << treeHas;
    };
    const QString notSaved = u"read, but not saved as written: "_s;
    const QString multiplayerOnly = notSaved + u"only a multiplayer mission keeps this line"_s;
    const QString singlePlayerOnly = notSaved + u"only a single-player mission keeps this line"_s;

    row("supplies block of a single-player mission",
        Sp3(u"!IF MEDIUM_WARES\r\n!ADD_WARE 1 10\r\n!ENDIF\r\n"_s),
        {u"6: "_s + notSaved +
             u"a single-player mission has no starting-supplies blocks; the lines inside are "
             u"saved without it"_s,
         u"8: "_s + multiplayerOnly},
        u"\"10 Stone\""_s);
    row("multiplayer after the map",
        u"!SET_MAP \"m.map\"\r\n!SET_MULTIPLAYER\r\n!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0\r\n"
        u"!IF MANY_WARES\r\n!SET_HOUSE 11 5 5\r\n!ENDIF\r\n!SET_CURR_PLAYER 1\r\n"_s,
        {u"2: "_s + notSaved + u"the mission is single-player already: !SET_MAP came first"_s,
         u"5: "_s + notSaved +
             u"a single-player mission has no starting-supplies blocks; the lines inside are "
             u"saved without it"_s,
         u"7: "_s + multiplayerOnly});
    const QString team2 = notSaved + u"team 2 is not an AI team: its AI settings are not saved"_s;
    row("AI part of a team made human",
        u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0\r\n"
        u"!SET_HUMAN_PLAYER 0\r\n!SET_CURR_PLAYER 1\r\n!SET_AI_PLAYER\r\n"
        u"!SET_AI_START_POSITION 4 4\r\n!SET_AI_CHARACTER RECRUTS 5\r\n!SET_HUMAN_PLAYER 1\r\n"_s,
        {u"6: "_s + team2, u"7: "_s + team2, u"8: "_s + team2});
    row("team kinds of a multiplayer mission", Mp(u"!SET_HUMAN_PLAYER 0\r\n!ENABLE_PLAYER 0\r\n"_s),
        {u"5: "_s + singlePlayerOnly, u"6: "_s + singlePlayerOnly});
    row("AI part of a multiplayer team", Mp(u"!SET_AI_PLAYER\r\n!SET_AI_START_POSITION 4 4\r\n"_s),
        {u"5: "_s + singlePlayerOnly, u"6: "_s + singlePlayerOnly});
    row("goal with a comment of the user's",
        Sp3(u"!ADD_GOAL 3 0 0 1 //keep the school standing\r\n"_s),
        {u"6: "_s + notSaved +
         u"the comment is saved as \"Retain important buildings of player 1\""_s});
    row("goal with the comment a save writes",
        Sp3(u"!ADD_GOAL 3 0 0 1 //Retain important buildings of player 1\r\n"_s), {});
    row("soldier with a comment", Sp3(u"!SET_UNIT 14 10 20 // lookout\r\n"_s),
        {u"6: "_s + notSaved + u"the comment is not kept"_s});
    row("ware with a comment of the user's", Sp3(u"!ADD_WARE 1 10 // for the inn\r\n"_s),
        {u"6: "_s + notSaved + u"the comment is saved as \"Stone\""_s});
    row("ware with its name", Sp3(u"!ADD_WARE 1 10 //  Stone \r\n"_s), {});
    row("road with a comment", Sp3(u"!SET_STREET 4 5 // main road\r\n"_s),
        {u"6: "_s + notSaved + u"the comment is not kept"_s});
    row("house with a comment", Sp3(u"!SET_HOUSE 11 5 5 // mine\r\n"_s), {});
    row("a team never selected",
        u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 3\r\n!SET_CURR_PLAYER 0\r\n"
        u"!SET_HUMAN_PLAYER 0\r\n!SET_CURR_PLAYER 1\r\n!SET_AI_PLAYER\r\n"_s,
        {u"2: "_s + notSaved + u"teams that no !SET_CURR_PLAYER line selects are left out: 3"_s});
    const QString team1Out =
        notSaved + u"team 1 is left out: no !SET_CURR_PLAYER line selects it"_s;
    const QString team3Out =
        notSaved + u"team 3 is left out: no !SET_CURR_PLAYER line selects it"_s;
    row("lines of a team never selected",
        u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 1\r\n!SET_HOUSE 11 5 5\r\n!ENABLE_PLAYER 0\r\n"_s,
        {u"2: "_s + notSaved + u"teams that no !SET_CURR_PLAYER line selects are left out: 1"_s,
         u"3: "_s + team1Out, u"4: "_s + team1Out});
    row("lines naming a team never selected",
        u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 3\r\n!SET_CURR_PLAYER 0\r\n"
        u"!SET_HUMAN_PLAYER 0\r\n!SET_ALLIANCE 2 1\r\n!SET_HUMAN_PLAYER 2\r\n"
        u"!SET_CURR_PLAYER 1\r\n"_s,
        {u"2: "_s + notSaved + u"teams that no !SET_CURR_PLAYER line selects are left out: 3"_s,
         u"5: "_s + team3Out, u"6: "_s + team3Out});
    row("human team made an AI team", Sp3(u"!SET_AI_PLAYER\r\n"_s),
        {u"4: "_s + notSaved + u"team 1 is made an AI team further on"_s});
    const QString noMissionWide =
        notSaved + u"a single-player mission without teams saves no mission-wide lines"_s;
    row("mission-wide lines of a mission without teams",
        u"!SET_MAP \"m.map\"\r\n!CENTER_SCREEN 4 4\r\n!CLEAR_UP 5 5 3\r\n"
        u"!ADD_WARE_TO_ALL 1 10\r\n"_s,
        {u"2: "_s + noMissionWide, u"3: "_s + noMissionWide, u"4: "_s + noMissionWide});
    row("multiplayer again",
        u"!SET_MULTIPLAYER\r\n!SET_MAP \"m.map\"\r\n!SET_MULTIPLAYER\r\n!SET_MAX_PLAYER 2\r\n"
        u"!SET_CURR_PLAYER 0\r\n!SET_CURR_PLAYER 1\r\n"_s,
        {u"3: "_s + notSaved +
         u"the mission is multiplayer already: a !SET_MULTIPLAYER line came first"_s});
    row("map again in a single-player mission", Sp3(u"!SET_MAP \"n.map\"\r\n"_s),
        {u"6: "_s + notSaved + u"the mission has its map already: a !SET_MAP line came first"_s});
    row("map again in a multiplayer mission", Mp(u"!SET_MAP \"n.map\"\r\n"_s),
        {u"2: "_s + notSaved + u"line 5 sets it again"_s});
    row("settings set again",
        Sp3(u"!CENTER_SCREEN 4 4\r\n!CENTER_SCREEN 5 5\r\n!SET_HOUSE 11 5 5\r\n"
            u"!SET_HOUSE_DAMAGE 3\r\n!SET_HOUSE_DAMAGE 4\r\n"_s,
            u"!SET_AI_CHARACTER RECRUTS 5\r\n!SET_AI_CHARACTER RECRUTS 6\r\n"_s),
        {u"6: "_s + notSaved + u"line 7 sets it again"_s,
         u"9: "_s + notSaved + u"line 10 sets it again"_s,
         u"14: "_s + notSaved + u"line 15 sets it again"_s});
    const QString foreverLacks = notSaved + u"an attack of the type \"Forever\" has no such line"_s;
    row("attack lines its type or target has not",
        Sp3({}, u"!SET_AI_ATTACK TYPE 0\r\n!SET_AI_ATTACK COUNTER 5\r\n!SET_AI_ATTACK TAKEALL\r\n"
                u"!SET_AI_ATTACK POSITION 4 4\r\n!SET_AI_ATTACK TARGET 0\r\n"
                u"!COPY_AI_ATTACK 0\r\n"_s),
        {u"10: "_s + foreverLacks, u"11: "_s + foreverLacks,
         u"12: "_s + notSaved + u"the attack's target is \"Closest Unit\", not a position"_s});
    row("troops of an attack that takes all",
        Sp3({}, u"!SET_AI_ATTACK TYPE 2\r\n!SET_AI_ATTACK TROUP_AMOUNT 0 5\r\n"
                u"!COPY_AI_ATTACK 0\r\n"_s),
        {u"10: "_s + notSaved +
         u"an attack of the type \"Forever - Take all troops\" has no such line"_s});
    row("values a save writes no line for",
        Sp3(u"!SET_HOUSE 11 5 5\r\n!SET_HOUSE_DAMAGE 0\r\n"_s,
            u"!SET_AI_CHARACTER RECRUTS -1\r\n!SET_AI_CHARACTER TROUP_PARAM 1 -1 3\r\n"
            u"!SET_AI_CHARACTER TOWN_DEFENSE -1\r\n"_s),
        {u"7: "_s + notSaved + u"a save writes no line for the value 0"_s,
         u"11: "_s + notSaved + u"a save writes no line for the value -1"_s,
         u"12: "_s + notSaved + u"a save writes no line for the value -1"_s});
    row("attack of a group that moves",
        Sp3(u"!SET_GROUP 14 10 20 3 4 12\r\n!ATTACK_POSITION 5 5\r\n!SEND_GROUP 6 6 1\r\n"_s),
        {u"7: "_s + notSaved + u"the group moves: a save writes its move, not this attack"_s});
    row("two teams never selected",
        u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 4\r\n!SET_CURR_PLAYER 0\r\n"
        u"!SET_HUMAN_PLAYER 0\r\n!SET_CURR_PLAYER 1\r\n!SET_AI_PLAYER\r\n"_s,
        {u"2: "_s + notSaved +
         u"teams that no !SET_CURR_PLAYER line selects are left out: 3, 4"_s});
}

void TestLoadReport::notSavedAsWritten() {
    QFETCH(QString, script);
    QFETCH(QStringList, entries);
    QFETCH(QString, treeHas);
    CheckReport(script, entries, treeHas);
}

// Lines a save writes with another meaning or in another place: named at the open, and the
// Script page's question names the same lines. A number spelt otherwise and a command the
// writer writes in a form of its own that means the same are neither.
void TestLoadReport::changedOnSave_data() {
    AddReportColumns();
    const auto row = [](const char* name, const QString& script, const QStringList& entries) {
        QTest::newRow(name) << script << entries << QString();
    };
    // A multiplayer mission of two teams, each in its block: team 1's lines from line 6 on, and
    // after its block's end the lines after.
    const auto mp = [](const QString& inside, const QString& after = QString()) {
        return u"!SET_MULTIPLAYER\r\n!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 2\r\n"
               u"!SET_CURR_PLAYER 0\r\n!IF VALID_PLAYER\r\n"_s +
               inside + u"!ENDIF\r\n"_s + after +
               u"!SET_CURR_PLAYER 1\r\n!IF VALID_PLAYER\r\n!ENDIF\r\n"_s;
    };
    const QString notSaved = u"read, but not saved as written: "_s;
    const QString inTeamBlock = notSaved + u"a save writes it in team 1's !IF VALID_PLAYER block, "
                                           u"outside its starting-supplies blocks"_s;
    const QString outside = notSaved + u"a save writes it outside every !IF block"_s;

    row("multiplayer lines in their blocks",
        mp(u"!CENTER_SCREEN 5 5\r\n!SET_HOUSE 11 5 5\r\n!IF MEDIUM_WARES\r\n!ADD_WARE 1 10\r\n"
           u"!ENDIF\r\n"_s,
           u"!IF MANY_WARES\r\n!ADD_WARE_TO_ALL 2 5\r\n!ENDIF\r\n!SET_UNIT 24 3 3\r\n"_s),
        {});
    row("a line after its team's block", mp(u"!SET_HOUSE 11 5 5\r\n"_s, u"!SET_HOUSE 13 6 6\r\n"_s),
        {u"8: "_s + inTeamBlock});
    row("a screen centre in a supplies block",
        mp(u"!IF MEDIUM_WARES\r\n!CENTER_SCREEN 5 5\r\n!ENDIF\r\n"_s), {u"7: "_s + inTeamBlock});
    row("an animal in a supplies block",
        mp(u"!IF MEDIUM_WARES\r\n!SET_UNIT 24 3 3\r\n!ENDIF\r\n"_s), {u"7: "_s + outside});
    row("a ware for all in a team's block", mp(u"!ADD_WARE_TO_ALL 1 10\r\n"_s),
        {u"6: "_s + outside});
    row("a ware for all in a team's supplies block",
        mp(u"!IF MANY_WARES\r\n!ADD_WARE_TO_ALL 1 10\r\n!ENDIF\r\n"_s),
        {u"7: "_s + notSaved +
         u"a save writes it in a !IF MANY_WARES block outside the teams' blocks"_s});
    row("a block of another condition", mp(u"!IF HARD_MODE\r\n!ADD_WARE 1 10\r\n!ENDIF\r\n"_s),
        {u"6: not a command of the game"_s, u"7: "_s + inTeamBlock});

    row("a team enabled with another team's number", Sp3(u"!ENABLE_PLAYER 2\r\n"_s),
        {u"6: "_s + notSaved + u"a save writes the number of its team: 0"_s});
    row("a goal's unused value", Sp3(u"!ADD_GOAL 3 1 5 1\r\n"_s),
        {u"6: "_s + notSaved + u"a save writes 0 in place of 5"_s});
    row("a message's unused value", Sp3(u"!ADD_GOAL 2 4 7 60\r\n"_s),
        {u"6: "_s + notSaved + u"a save writes 0 in place of 4"_s});
    row("an attack numbered out of its place",
        Sp3({}, u"!SET_AI_ATTACK TYPE 1\r\n!SET_AI_ATTACK TOTAL_AMOUNT 5\r\n"
                u"!SET_AI_ATTACK TARGET 0\r\n!COPY_AI_ATTACK 7\r\n"_s),
        {u"12: "_s + notSaved + u"a save numbers the attack by its place: 0"_s});
    row("goals of teams numbered anew",
        u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 3\r\n!SET_CURR_PLAYER 0\r\n"
        u"!SET_HUMAN_PLAYER 0\r\n!ADD_GOAL 3 1 0 2\r\n!ADD_GOAL 3 1 0 1\r\n!ADD_GOAL 3 1 0 0\r\n"
        u"!SET_CURR_PLAYER 2\r\n"_s,
        {u"2: "_s + notSaved + u"teams that no !SET_CURR_PLAYER line selects are left out: 2"_s,
         u"5: "_s + notSaved +
             u"the goal's team 3 is team 2 of the saved mission, but a save keeps the goal's "
             u"number"_s,
         u"6: "_s + notSaved + u"team 2 is left out: no !SET_CURR_PLAYER line selects it"_s,
         u"8: "_s + notSaved +
             u"team 3 is team 2 of the saved mission: teams before it are left out"_s});
    row("numbers spelt otherwise", Sp3(u"!SET_STREET 007 +5\r\n!ADD_GOAL 3 1 00 -0\r\n"_s), {});
    row("commands the writer writes in a form of its own",
        Sp3(u"!SET_STOCK 4 4\r\n!SET_UNIT 14 6 6\r\n!SET_GROUP 14 9 9 0 1 1\r\n"
            u"!SET_ATTACK 20 20\r\n"_s),
        {});
}

void TestLoadReport::changedOnSave() {
    QFETCH(QString, script);
    QFETCH(QStringList, entries);
    QFETCH(QString, treeHas);
    CheckReport(script, entries, treeHas);
}

// Text on a line that a save drops: each such line is named, with what is not kept, read from a
// plain file and from an encoded one (whose bytes 26 at the end are characters, not the end of a
// plain file, and which the writer always ends with a line end).
void TestLoadReport::textSaveDrops_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("plain");
    QTest::addColumn<QStringList>("encoded");
    const auto both = [](const char* name, const QByteArray& bytes, const QStringList& entries) {
        QTest::newRow(name) << bytes << entries << entries;
    };
    const QString noCommand = u"neither a command nor a comment"_s;
    const QString notSaved = u"read, but not saved as written: "_s;
    const QString past = notSaved + u"values past the command are not kept: "_s;
    const QString before = notSaved + u"text in front of the command is not kept: "_s;
    both("a NUL on a line of its own", Script(QByteArray("\0\r\n", 3)), {u"6: "_s + noCommand});
    both("a Ctrl-Z on a line of its own", Script("\x1a\r\n"), {u"6: "_s + noCommand});
    QTest::newRow("bytes 26 at the end") << Script("!SET_HOUSE 11 20 22\r\n") + "\x1a\x1a"
                                         << QStringList() << QStringList{u"10: "_s + noCommand};
    both("a comment line of the user's", Script("//--- the raiders ---\r\n"),
         {u"6: "_s + notSaved + u"a comment on a line of its own is not kept"_s});
    both("a heading of the writer's", Script("// Goals\r\n\t// Buildings\r\n"), {});
    both("a team comment of a new mission", Script("// Player 3 (AI)\r\n"), {});
    both("values past a road", Script("!SET_STREET 20 40 7 8\r\n"), {u"6: "_s + past + u"7 8"_s});
    both("a value past a house, before its comment", Script("!SET_HOUSE 11 32 41 2 // mine\r\n"),
         {u"6: "_s + past + u"2; the comment is not kept"_s});
    both("a value of a command that has none", Script({}) + "!SET_AI_PLAYER 7\r\n",
         {u"9: "_s + past + u"7"_s});
    both("text in front of a command", Script("note: !SET_STREET 23 40\r\n"),
         {u"6: "_s + before + u"note:"_s});
    both("a command inside quotes", Script("!SET_STREET 21 40 \"!SET_STREET 22 40\"\r\n"),
         {u"6: "_s + past + u"\"!SET_STREET 22 40\""_s});
    both("a control character past the values", Script(QByteArray("!SET_STREET 1 2 \0\r\n", 19)),
         {u"6: "_s + past + u"<NUL>"_s});
    both("two commands on a line, text between", Script("!SET_STREET 1 2 x !SET_STREET 3 4\r\n"),
         {u"6: "_s + past + u"x"_s});
    both("a map name in quotes, blanks and all",
         Script("!SET_STREET 1 2\r\n").replace("\"m.map\"", "\"my maps\\m 2.map\""), {});
    both("text after a map name",
         Script("!SET_STREET 1 2\r\n").replace("\"m.map\"", "\"m.map\" hills"),
         {u"1: "_s + past + u"hills"_s});
    both("a UTF-8 byte-order mark", "\xEF\xBB\xBF" + Script("!SET_STREET 1 2\r\n"),
         {u"1: "_s + before + u"\u00EF\u00BB\u00BF"_s});
    // What a citizen does not take as values is its comment, kept.
    both("a citizen's words past its position", Script("!SET_UNIT 0 5 5 the old miller\r\n"), {});
    // A file the writer ended with a line end, cut inside its last value.
    QTest::newRow("an encoded file cut inside its last value")
        << Script({}) + "!SET_STREET 20 4" << QStringList()
        << QStringList{u"9: "_s + notSaved +
                       u"the file ends inside this line, with no line end: its last value may be "
                       u"cut short"_s};
}

void TestLoadReport::textSaveDrops() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, plain);
    QFETCH(QStringList, encoded);
    for (const bool isEncoded : {false, true}) {
        QTemporaryDir dir;
        const QString input = dir.filePath(u"in"_s);
        QVERIFY(WriteFile(input, isEncoded ? Scramble(bytes) : bytes));
        TTestMission mission;
        const TLoadResult result = LoadMission(
            *mission, input, isEncoded ? TMissionFileKind::Encoded : TMissionFileKind::Plain);
        QCOMPARE(Reasons(result.Unread), isEncoded ? encoded : plain);
        QCOMPARE(mission.Errors.Messages, QStringList());
    }
}

// A team line that is not read, for whatever reason, selects no team: the lines of a team up to
// the next team line are not read either (they would land in the team before it), and each says
// why; mission-wide lines and the end of a block are read.
void TestLoadReport::unreadTeamLine_data() {
    AddReportColumns();
    const auto row = [](const char* name, const QString& script, const QStringList& entries) {
        QTest::newRow(name) << script << entries << QString();
    };
    // Three single-player teams; team 3's lines start at line 9 with its team line.
    const auto sp = [](const QString& teamLine) {
        return u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 3\r\n!SET_CURR_PLAYER 0\r\n"
               u"!SET_HUMAN_PLAYER 0\r\n!ENABLE_PLAYER 0\r\n!SET_CURR_PLAYER 1\r\n"
               u"!ENABLE_PLAYER 1\r\n!SET_AI_PLAYER\r\n"_s +
               teamLine +
               u"\r\n!ENABLE_PLAYER 2\r\n!SET_AI_PLAYER\r\n!SET_HOUSE 11 90 90\r\n"
               u"!SET_UNIT 0 91 91\r\n"_s;
    };
    const QString teamLeftOut =
        u"2: read, but not saved as written: teams that no !SET_CURR_PLAYER line selects are "
        u"left out: 3"_s;
    QStringList team3;
    for (int line = 10; line <= 13; ++line)
        team3.append(QString::number(line) + u": not read: its team line (line 9) was not read"_s);

    row("letter O for a zero", sp(u"!SET_CURR_PLAYER O"_s),
        QStringList{teamLeftOut, u"9: not read: \"O\" is not a number"_s} + team3);
    row("mission-wide lines after it are read",
        sp(u"!SET_CURR_PLAYER O"_s) + u"!SET_UNIT 24 5 5\r\n!ADD_GOAL 3 1 0 0\r\n"_s,
        QStringList{teamLeftOut, u"9: not read: \"O\" is not a number"_s} + team3);
    row("number with a letter", sp(u"!SET_CURR_PLAYER 2x"_s),
        QStringList{teamLeftOut, u"9: not read: \"2x\" is not a number"_s} + team3);
    row("keyword in small letters", sp(u"!set_curr_player 2"_s),
        QStringList{teamLeftOut,
                    u"9: the keyword is not in capital letters, as the game reads it"_s} +
            team3);
    // The next team line that is read ends them.
    row("read again from the next team line",
        sp(u"!SET_CURR_PLAYER 2x"_s) + u"!SET_CURR_PLAYER 2\r\n!SET_HOUSE 11 80 80\r\n"_s,
        QStringList{u"9: not read: \"2x\" is not a number"_s} + team3);
    // A team that does not exist: the lines after it say which.
    row("team that does not exist", sp(u"!SET_CURR_PLAYER 7"_s),
        QStringList{teamLeftOut,
                    u"9: not read: there is no team 8 (player 7); number of teams: 3"_s} +
            QStringList{u"10: not read: there is no team 8 (player 7); number of teams: 3"_s,
                        u"11: not read: there is no team 8 (player 7); number of teams: 3"_s,
                        u"12: not read: there is no team 8 (player 7); number of teams: 3"_s,
                        u"13: not read: there is no team 8 (player 7); number of teams: 3"_s});
    row("multiplayer",
        u"!SET_MULTIPLAYER\r\n!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 3\r\n"
        u"!SET_CURR_PLAYER 0\r\n!IF VALID_PLAYER\r\n!ENDIF\r\n!SET_CURR_PLAYER 2x\r\n"
        u"!IF VALID_PLAYER\r\n!SET_HOUSE 11 90 90\r\n!ENDIF\r\n!SET_CURR_PLAYER 1\r\n"
        u"!IF VALID_PLAYER\r\n!ENDIF\r\n"_s,
        {u"7: not read: \"2x\" is not a number"_s,
         u"8: not read: its team line (line 7) was not read"_s,
         u"9: not read: its team line (line 7) was not read"_s});
}

void TestLoadReport::unreadTeamLine() {
    QFETCH(QString, script);
    QFETCH(QStringList, entries);
    QFETCH(QString, treeHas);
    CheckReport(script, entries, treeHas);
}

// A command short of values takes no comment from the line after it, whatever the line ends.
void TestLoadReport::commentEndsWithItsLine_data() {
    QTest::addColumn<QString>("lineEnd");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("saved");
    const QString field = u"!SET_FIELD 6 6"_s;
    for (const auto& [name, end] : {std::pair{"CR LF", u"\r\n"_s}, std::pair{"LF", u"\n"_s}}) {
        QTest::addRow("citizen without a position, %s", name)
            << end << u"!SET_UNIT 0"_s + end + field << u"6: parameter missing: 1, 1 used"_s
            << u"!SET_UNIT 0 1 1 //"_s;
        QTest::addRow("citizen without a y, %s", name)
            << end << u"!SET_UNIT 0 21"_s + end + field << u"6: parameter missing: 1 used"_s
            << u"!SET_UNIT 0 21 1 //"_s;
    }
}

void TestLoadReport::commentEndsWithItsLine() {
    QFETCH(QString, lineEnd);
    QFETCH(QString, lines);
    QFETCH(QString, reason);
    QFETCH(QString, saved);
    QString script = Sp3(lines + u"\r\n"_s);
    script.replace(u"\r\n"_s, lineEnd);
    TTestMission mission;
    LoadScript(mission, script);
    QCOMPARE(Reasons(mission.Unread), QStringList{reason});
    const QStringList written = GeneratedScript(*mission).split(u"\r\n"_s);
    QVERIFY2(written.contains(saved), qPrintable(written.join(u'|')));
    QVERIFY2(written.contains(u"!SET_FIELD 6 6"_s), qPrintable(written.join(u'|')));
    QVERIFY2(!GeneratedScript(*mission).contains(u"//!SET_FIELD"_s),
             qPrintable(written.join(u'|')));
}

// A mission file cut short, encoded or plain: the cut line is listed with the defaults its missing
// values were read as, and teams the cut file never selects are named on its team count.
void TestLoadReport::cutFiles_data() {
    QTest::addColumn<QString>("cutAfter");
    QTest::addColumn<QStringList>("entries");

    const QString notSaved = u"read, but not saved as written: teams that no !SET_CURR_PLAYER "
                             u"line selects are left out: "_s;
    QTest::newRow("whole") << QString() << QStringList();
    // The cut comes after the last place that the text given stands in.
    QTest::newRow("inside the last line's values")
        << u"!SET_STREET 20"_s
        << QStringList({u"2: "_s + notSaved + u"3"_s, u"41: parameter missing: 1 used"_s});
    QTest::newRow("inside a keyword")
        << u"!SET_STR"_s
        << QStringList({u"2: "_s + notSaved + u"3"_s, u"41: not a command of the game"_s});
    QTest::newRow("at a line end, in team 1's lines")
        << u"!SET_STREET 4 5\r\n"_s << QStringList({u"2: "_s + notSaved + u"2, 3"_s});
    QTest::newRow("at a line end, some hundred bytes in")
        << u"!SET_HOUSE 11 20 20\r\n"_s << QStringList({u"2: "_s + notSaved + u"3"_s});
}

void TestLoadReport::cutFiles() {
    QFETCH(QString, cutAfter);
    QFETCH(QStringList, entries);
    QString script = Sp3(u"!SET_HOUSE 11 5 5 // store\r\n"_s + u"!SET_STREET 4 5\r\n"_s,
                         u"!SET_HOUSE 11 20 20\r\n"_s + u"!SET_STREET 20 21\r\n"_s.repeated(30));
    if (!cutAfter.isEmpty())
        script.truncate(script.lastIndexOf(cutAfter) + cutAfter.size());

    for (const bool encoded : {false, true}) {
        QTemporaryDir dir;
        const QString input = dir.filePath(u"in"_s);
        QVERIFY(WriteFile(input, MissionFileBytes(script, encoded)));
        TTestMission mission;
        const TLoadResult result = LoadMission(
            *mission, input, encoded ? TMissionFileKind::Encoded : TMissionFileKind::Plain);
        QCOMPARE(Reasons(result.Unread), entries);
        QCOMPARE(mission.Errors.Messages, QStringList());
        QCOMPARE(result.Ok(), entries.isEmpty());
    }
}

// The open's message shows each line's reason with its detail.
void TestLoadReport::message() {
    const std::vector<TUnreadLine> lines = {
        {5, u"!SET_CURR_PLAYER 5"_s, TUnreadReason::CannotApply,
         u"there is no team 6 (player 5); number of teams: 3"_s},
        {9, u"!SET_MAP \"m.map\" // x"_s, TUnreadReason::UnknownCommand, QString()}};
    QCOMPARE(UnreadLinesMessage(lines),
             u"Lines that will not be kept as written when the mission is saved: 2\n\n"
             u"Line 5: !SET_CURR_PLAYER 5\n"
             u"(not read: there is no team 6 (player 5); number of teams: 3)\n\n"
             u"Line 9: !SET_MAP \"m.map\" // x\n(not a command of the game)"_s);
}

void TestLoadReport::shownLineText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain text") << u"!SET_HOUSE 11 10 12 // Жук"_s
                                << u"!SET_HOUSE 11 10 12 // Жук"_s;
    QTest::newRow("NUL in a value") << u"!SET_HOUSE 11 10\0 12"_s << u"!SET_HOUSE 11 10<NUL> 12"_s;
    QTest::newRow("Ctrl-Z, escape, unit separator") << u"a\x1a\x1b\x1f"_s << u"a<SUB><ESC><US>"_s;
    QTest::newRow("DEL") << u"a\x7f"_s << u"a<DEL>"_s;
    QTest::newRow("tab") << u"a\tb"_s << u"a b"_s;
}

// A line's control characters are shown, not hidden (nor the rest of the line after a NUL), in
// the open's message and in its details.
void TestLoadReport::shownLineText() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(ShownLineText(text), shown);
    const std::vector<TUnreadLine> lines = {{6, text, TUnreadReason::NotANumber, {}}};
    QVERIFY2(UnreadLinesMessage(lines).contains(u"Line 6: "_s + shown + u'\n'),
             qPrintable(UnreadLinesMessage(lines)));
    QCOMPARE(UnreadLinesDetails(lines),
             u"Line 6: "_s + shown + u" ("_s + UnreadReasonText(TUnreadReason::NotANumber) + u')');
}

QTEST_MAIN(TestLoadReport)
#include "test_load_report.moc"
