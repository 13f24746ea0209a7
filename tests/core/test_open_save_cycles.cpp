// Missions survive open/save cycles: a mission is opened, saved, opened and saved again, and from
// the first save on nothing changes, nothing is lost and nothing is added. The same holds for the
// Script page's cycle (script text -> tree -> script text), which runs on every page switch.

#include "Fakes.h"
#include "ParserTestKit.h"
#include "ScriptFixtures.h"
#include "TreeDump.h"

#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace ulv;

namespace {

// Each row starts from a script, opens it, saves it as text and takes that text as the reference
// for the rounds that follow. cycles() then sends the mission through an encoded file twice and
// through plain script text five times, comparing the tree dump and the saved text after each
// open; fixtures() does the text rounds for scripts kept on disk. The reference comes from the
// first save and not from the input, because opening may respell or leave out parts of a script.
// The dialog texts have to be loaded before the first mission is opened.
const QString Sp2Human = ScriptLines(
    {"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 2", "!SET_CURR_PLAYER 0", "!SET_HUMAN_PLAYER 0",
     "!SET_CURR_PLAYER 1", "!SET_AI_PLAYER", "!SET_CURR_PLAYER 0"});

// Lines of the script whose command (the first word after any indentation) is keyword.
int CommandLines(const QString& script, const QString& keyword) {
    // The keyword must be the whole first word: "!ADD_WARE_TO_ALL 9 20" is no line of "!ADD_WARE",
    // since after the keyword comes "_" and not a blank. A command named within a comment isn't
    // counted either, as its line begins with something else.
    int count = 0;
    for (const QString& line : script.split(QStringLiteral("\r\n"))) {
        const QString trimmed = line.trimmed();
        if (trimmed == keyword || trimmed.startsWith(keyword + u' '))
            ++count;
    }
    return count;
}

// With kind Text the script goes to the string behind the last argument, so the path stays empty.
// The marker for a failed save holds no command, so a row that expects at least one line of a
// keyword fails at its first check.
QString SaveText(TMissionData& mission) {
    QString text;
    if (!SaveMission(mission, QString(), TMissionFileKind::Text, &text))
        return QStringLiteral("<save failed>");
    return text;
}

} // namespace

class TestOpenSaveCycles : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this once before the first row, so the tables are filled before any mission is
    // opened.
    void initTestCase() { DialogText.LoadTexts(); }
    void cycles_data();
    void cycles();
    void fixtures_data();
    void fixtures();
};

void TestOpenSaveCycles::cycles_data() {
    // The rows must stream their values in the order of these columns. An entry of counts has the
    // form "keyword=number".
    QTest::addColumn<QString>("script");
    // For each command keyword, how many lines of it every saved script holds.
    QTest::addColumn<QStringList>("counts");
    // Texts every saved script holds, and texts none holds.
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // A count of 1 shows that the "!" in the comment started no second command. The saved comment
    // loses the blank after its slashes: "// was" becomes "//was".
    QTest::newRow("command inside a comment")
        << Sp2Human + "!SET_HOUSE 13 5 5 // was !SET_HOUSE 21 7 7\r\n"
        << QStringList{"!SET_HOUSE=1"} << QStringList{"!SET_HOUSE 13 5 5 //was !SET_HOUSE 21 7 7"}
        << QStringList();
    // Outside comments a "!" gets a blank put before it, so "Attack !" in a saved script would
    // mean that the comment was treated as command text. The second line covers a comment that is
    // nothing but the mark.
    QTest::newRow("exclamation mark in a comment")
        << Sp2Human + "!SET_HOUSE 13 5 5 // Attack!\r\n!SET_HOUSE 13 6 6 // !\r\n"
        << QStringList{"!SET_HOUSE=2"} << QStringList{"//Attack!\r\n", "//!\r\n"}
        << QStringList{"Attack !"};
    // The count of 0 guards against the commented house becoming a real one. The street after it
    // shows that the comment ends with its line.
    QTest::newRow("comment on its own line holding a command")
        << Sp2Human + "// !SET_HOUSE 21 7 7\r\n!SET_STREET 1 1\r\n"
        << QStringList{"!SET_HOUSE=0", "!SET_STREET=1"} << QStringList() << QStringList();
    // The settings given under team 0 must be saved once each, although two teams are human and
    // could both lay claim to them.
    QTest::newRow("two human teams")
        << ScriptLines({"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 2", "!SET_CURR_PLAYER 0",
                        "!SET_HUMAN_PLAYER 0", "!CENTER_SCREEN 7 8", "!CLEAR_UP 5 5 3",
                        "!ADD_GOAL 2 0 7 60", "!ADD_WARE_TO_ALL 9 20", "!SET_UNIT 24 40 40",
                        "!SET_CURR_PLAYER 1", "!SET_HUMAN_PLAYER 1"})
        << QStringList{"!CENTER_SCREEN=1",   "!CLEAR_UP=1", "!ADD_GOAL=1",
                       "!ADD_WARE_TO_ALL=1", "!SET_UNIT=1", "!SET_HUMAN_PLAYER=2"}
        << QStringList{"!CENTER_SCREEN 7 8"} << QStringList();
    // Screen position and goals belong to a computer team here. They have to survive without a
    // human team, and saving must not invent one.
    QTest::newRow("no human team")
        << ScriptLines({"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 2", "!SET_CURR_PLAYER 0",
                        "!SET_AI_PLAYER", "!CENTER_SCREEN 7 8", "!ADD_GOAL 2 0 7 60",
                        "!ADD_LOST_GOAL 3 0 0 0", "!SET_CURR_PLAYER 1", "!SET_AI_PLAYER"})
        << QStringList{"!CENTER_SCREEN=1", "!ADD_GOAL=1", "!ADD_LOST_GOAL=1", "!SET_HUMAN_PLAYER=0"}
        << QStringList{"!CENTER_SCREEN 7 8"} << QStringList();
    // The last command is appended by itself, so the text stops right after the keyword.
    QTest::newRow("last command without a line end")
        << ScriptLines({"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 2", "!SET_CURR_PLAYER 0",
                        "!SET_HUMAN_PLAYER 0", "!SET_CURR_PLAYER 1", "!SET_AI_PLAYER"}) +
               "!SET_AI_NO_BUILD"
        << QStringList{"!SET_AI_NO_BUILD=1"} << QStringList() << QStringList();
    QTest::newRow("last-line comment without a line end")
        << Sp2Human + "!SET_HOUSE 13 5 5 // last one" << QStringList{"!SET_HOUSE=1"}
        << QStringList{"//last one"} << QStringList();
    // The name has to come back in one piece and in its quotes; cut at the blank it would read
    // "long".
    QTest::newRow("quoted map name with a blank")
        << ScriptLines({"!SET_MAP \"data\\mission\\smaps\\long river.map\"", "!SET_MAX_PLAYER 1",
                        "!SET_CURR_PLAYER 0", "!SET_HUMAN_PLAYER 0"})
        << QStringList{"!SET_MAP=1"}
        << QStringList{"!SET_MAP \"data\\mission\\smaps\\long river.map\""} << QStringList();
    // The 34 must still be read as a number although the slashes touch it; saving puts a blank
    // between the two.
    QTest::newRow("comment glued to a number")
        << Sp2Human + "!SET_HOUSE 21 12 34// note\r\n"
        << QStringList{"!SET_HOUSE=1"} << QStringList{"!SET_HOUSE 21 12 34 //note"}
        << QStringList();
    // An amount that is not a number refuses the line: no ware whose text begins with "Team"
    // comes to stand among the teams.
    QTest::newRow("ware item whose text begins with Team")
        << Sp2Human + "!ADD_WARE 1 Team\r\n"
        << QStringList{"!ADD_WARE=0", "!SET_MAX_PLAYER=1"} << QStringList{"!SET_MAX_PLAYER 2\r\n"}
        << QStringList();
    // The largest count wins over the last one: 2, 3, 2 is saved as 3, which leaves room for team
    // 2 and its commands.
    QTest::newRow("repeated team count")
        << ScriptLines({"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 2", "!SET_MAX_PLAYER 3",
                        "!SET_MAX_PLAYER 2", "!SET_CURR_PLAYER 0", "!SET_HUMAN_PLAYER 0",
                        "!SET_CURR_PLAYER 1", "!SET_AI_PLAYER", "!SET_CURR_PLAYER 2",
                        "!SET_AI_PLAYER", "!SET_ALLIANCE 0 1"})
        << QStringList{"!SET_CURR_PLAYER=3", "!SET_ALLIANCE=1"}
        << QStringList{"!SET_MAX_PLAYER 3\r\n"} << QStringList();
    // The street lacks its second number and is still saved as one line. The absent texts catch
    // line ends that slip into a command in place of the missing number.
    QTest::newRow("missing parameter")
        << Sp2Human + "!SET_STREET 4\r\n!SET_HOUSE 13\r\n"
        << QStringList{"!SET_STREET=1"} << QStringList() << QStringList{"\r\r", "\n\n\n\n\n"};
    // Team 1 has no commands of its own, yet its "!SET_CURR_PLAYER" must be kept, hence the count
    // of 2.
    QTest::newRow("multiplayer with a comment holding a command")
        << ScriptLines({"!SET_MULTIPLAYER", "!SET_MAP \"mp map.map\"", "!SET_MAX_PLAYER 2",
                        "!SET_CURR_PLAYER 0", "!SET_HOUSE 13 5 5 // not !SET_HOUSE 1 1 1",
                        "!SET_CURR_PLAYER 1"})
        << QStringList{"!SET_HOUSE=1", "!SET_CURR_PLAYER=2"}
        << QStringList{"!SET_MAP \"mp map.map\"", "not !SET_HOUSE 1 1 1"} << QStringList();
}

void TestOpenSaveCycles::cycles() {
    QFETCH(QString, script);
    QFETCH(QStringList, counts);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);

    // QFAIL returns from the lambda and not from cycles(), so the comparisons after a failed check
    // still run. The saved script is put into the message last, so that a "%1" in it isn't taken
    // for a place to fill.
    const auto check = [&](const QString& saved, const char* when) {
        for (const QString& count : counts) {
            const QString keyword = count.section(u'=', 0, 0);
            const int expected = count.section(u'=', 1).toInt();
            if (CommandLines(saved, keyword) != expected)
                QFAIL(qPrintable(QStringLiteral("%1: %2 lines of %3, expected %4\n%5")
                                     .arg(QLatin1String(when))
                                     .arg(CommandLines(saved, keyword))
                                     .arg(keyword)
                                     .arg(expected)
                                     .arg(saved)));
        }
        // This is a plain search in the whole script. A row that needs the end of a line pinned
        // down includes "\r\n": "!SET_MAX_PLAYER 2\r\n" doesn't match a count of 20.
        for (const QString& text : present) {
            if (!saved.contains(text))
                QFAIL(qPrintable(QStringLiteral("%1: \"%2\" missing\n%3")
                                     .arg(QLatin1String(when), text, saved)));
        }
        for (const QString& text : absent) {
            if (saved.contains(text))
                QFAIL(qPrintable(QStringLiteral("%1: \"%2\" present\n%3")
                                     .arg(QLatin1String(when), text, saved)));
        }
    };

    // Open the script, save it, and open and save that twice more through encoded files.
    // The first open may leave lines of the input unread (listed in its report); every later
    // open reads the saved script whole.
    TTestMission first;
    const TLoadResult firstLoad = LoadMission(*first, script, TMissionFileKind::Text);
    QVERIFY(firstLoad.Completed && firstLoad.ReportedCommands == 0);
    // Lines left unread may appear in the report, but they must not raise an error message.
    QCOMPARE(first.Errors.Messages, QStringList());
    const QString saved = SaveText(*first);
    check(saved, "first save");

    // From the first save on, the tree each open gives and the script each save writes stay the
    // same.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cycle.dat"));
    // Round 2 opens this file, and each round overwrites it at its end, so round 3 reads what
    // round 2 wrote.
    QVERIFY(SaveMission(*first, path, TMissionFileKind::Encoded));
    QString reopenedDump;
    for (int round = 2; round <= 3; ++round) {
        TTestMission again;
        QVERIFY(LoadMission(*again, path, TMissionFileKind::Encoded).Ok());
        const QString dump = DumpTree(again->Tree());
        // The tree of the first reopening is the reference, since the tree of the original input
        // may differ from it. Round 2 therefore compares the dump with itself and round 3 makes
        // the real comparison.
        if (round == 2)
            reopenedDump = dump;
        QCOMPARE(dump, reopenedDump);
        const QString resaved = SaveText(*again);
        check(resaved, "later save");
        QCOMPARE(resaved, saved);
        QVERIFY(SaveMission(*again, path, TMissionFileKind::Encoded));
    }

    // The Script page's cycle, five times.
    QString text = saved;
    for (int round = 1; round <= 5; ++round) {
        TTestMission page;
        QVERIFY(LoadMission(*page, text, TMissionFileKind::Text).Ok());
        // The reference dump was taken from an encoded file, so this also shows that both kinds of
        // source give the same tree.
        QCOMPARE(DumpTree(page->Tree()), reopenedDump);
        // The next round opens this round's output, so a change that needs several cycles to show
        // is found too.
        text = SaveText(*page);
        QCOMPARE(text, saved);
    }
}

void TestOpenSaveCycles::fixtures_data() {
    QTest::addColumn<QString>("fixture");
    QTest::newRow("all commands") << "all_commands.txt";
    QTest::newRow("single-player worked example") << "writer/sp_worked_example.txt";
    QTest::newRow("multiplayer worked example") << "writer/mp_worked_example.txt";
    QTest::newRow("single-player, every item") << "writer/sp_everything.txt";
    QTest::newRow("multiplayer, every item") << "writer/mp_everything.txt";
    QTest::newRow("hand-written") << "writer/sp_handwritten.txt";
}

void TestOpenSaveCycles::fixtures() {
    QFETCH(QString, fixture);
    TTestMission first;
    // For kind Plain the second argument is a path, while for kind Text in the loop below it is
    // the script itself.
    const TLoadResult firstLoad =
        LoadMission(*first, FixturePath(fixture), TMissionFileKind::Plain);
    QVERIFY(firstLoad.Completed && firstLoad.ReportedCommands == 0);
    const QString saved = SaveText(*first);
    QString dump;
    QString text = saved;
    for (int round = 1; round <= 5; ++round) {
        TTestMission page;
        QVERIFY(LoadMission(*page, text, TMissionFileKind::Text).Ok());
        // The first reopening of the saved text sets the reference tree; the fixture's own tree is
        // not compared.
        if (round == 1)
            dump = DumpTree(page->Tree());
        QCOMPARE(DumpTree(page->Tree()), dump);
        text = SaveText(*page);
        QCOMPARE(text, saved);
    }
}

QTEST_GUILESS_MAIN(TestOpenSaveCycles)
#include "test_open_save_cycles.moc"
