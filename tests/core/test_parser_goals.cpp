// Goals, lost goals and timed messages: "!ADD_GOAL" (a goal, or a message when its first
// parameter is exactly "2") and "!ADD_LOST_GOAL", mission-wide items under the Generic node.

#include "ParserTestKit.h"

#include <QtTest>

using namespace ulv;

namespace {

const QString All = QStringLiteral("Generic/Goals|Generic/Lost Goals|Generic/Messages");

QString Categories(const QString& goals, const QString& lost, const QString& messages) {
    return QStringLiteral("\"Goals\" [124] Kind=0 SubKind=19\n") + goals +
           QStringLiteral("\"Lost Goals\" [123] Kind=0 SubKind=20\n") + lost +
           QStringLiteral("\"Messages\" [125] Kind=0 SubKind=34\n") + messages;
}

} // namespace

class TestParserGoals : public QObject {
    Q_OBJECT
  private slots:
    void load_data();
    void load();
};

void TestParserGoals::load_data() {
    AddLoadColumns();

    const QString sp2 = SinglePlayerHeader(2);

    QTest::newRow("goal")
        << sp2 + "!ADD_GOAL 4 1 0 1\r\n"
        << All
        << Categories("  \"Destroy all troops of player 2\" [124] Kind=19 Player=1 GoalType=1 "
                      "GoalStatus=1\n",
                      "", "")
        << QStringList();

    QTest::newRow("lost goal")
        << sp2 + "!ADD_LOST_GOAL 3 0 0 0\r\n"
        << All << Categories("", "  \"Retain important buildings of player 1\" [123] Kind=20\n", "")
        << QStringList();

    QTest::newRow("message with comment")
        << sp2 + "!ADD_GOAL 2 0 5 30 //Hello there\r\n"
        << All
        << Categories("", "",
                      "  \"Message 5 after 30 seconds // Hello there\" [125] Kind=34 "
                      "MessageNumber=5 MessageDelay=30 Comment=\"Hello there\"\n")
        << QStringList();

    QTest::newRow("message without comment, tokens as written")
        << sp2 + "!ADD_GOAL 2 9 05 030\r\n"
        << All
        << Categories("", "",
                      "  \"Message 05 after 030 seconds // \" [125] Kind=34 MessageNumber=5 "
                      "MessageDelay=30\n")
        << QStringList();

    QTest::newRow("message delay not a number")
        << sp2 + "!ADD_GOAL 2 0 5 x\r\n"
        << All << Categories("", "", "") << QStringList{"!ADD_GOAL"};

    QTest::newRow("message comment on an LF-only line")
        << sp2 + "!ADD_GOAL 2 0 1 2 // a//b\n"
        << All
        << Categories("", "",
                      "  \"Message 1 after 2 seconds // ab\" [125] Kind=34 MessageNumber=1 "
                      "MessageDelay=2 Comment=\"ab\"\n")
        << QStringList();

    // Only the exact text "2" makes a message: "04" is the goal code 4, and "02" the goal
    // code 2, which names no goal condition.
    QTest::newRow("only 2 makes a message")
        << sp2 + "!ADD_GOAL 04 0 0 0\r\n!ADD_GOAL 02 0 5 30\r\n"
        << All
        << Categories("  \"Retain all troops of player 1\" [124] Kind=19 GoalType=1\n", "", "")
        << QStringList{"!ADD_GOAL"};

    // A goal keeps no comment; goals stand in script order; the current team plays no part.
    QTest::newRow("goals in order")
        << sp2 + "!ADD_GOAL 6 0 0 0 // economy\r\n!SET_CURR_PLAYER 1\r\n!ADD_GOAL 7 1 0 0\r\n"
                 "!ADD_GOAL 8 0 0 1\r\n"
        << All
        << Categories("  \"Retain important economic buildings of player 1\" [124] Kind=19 "
                      "GoalType=2\n"
                      "  \"Destroy all schools of player 1\" [124] Kind=19 GoalType=3 "
                      "GoalStatus=1\n"
                      "  \"Retain military buildings of player 2\" [124] Kind=19 Player=1 "
                      "GoalType=4\n",
                      "", "")
        << QStringList();

    // A condition code or a status with no list position, or a status that is no number, is not
    // read and adds nothing.
    QTest::newRow("unknown codes and states")
        << sp2 + "!ADD_GOAL 5 0 0 0\r\n!ADD_GOAL 3 2 0 0\r\n!ADD_LOST_GOAL 9 0 0 0\r\n"
                 "!ADD_LOST_GOAL 3 -1 0 0\r\n!ADD_LOST_GOAL 4 x 0 0\r\n"
        << All << Categories("", "", "")
        << QStringList{"!ADD_GOAL", "!ADD_GOAL", "!ADD_LOST_GOAL", "!ADD_LOST_GOAL",
                       "!ADD_LOST_GOAL"};

    QTest::newRow("large player number")
        << sp2 + "!ADD_LOST_GOAL 3 0 0 2147483647\r\n"
        << All
        << Categories("",
                      "  \"Retain important buildings of player 2147483648\" [123] Kind=20 "
                      "Player=2147483647\n",
                      "")
        << QStringList();

    // A multiplayer Generic node has no goal or message categories.
    QTest::newRow("multiplayer") << MultiplayerHeader(2) +
                                        "!ADD_GOAL 4 1 0 1\r\n!ADD_GOAL 2 0 5 30\r\n"
                                        "!ADD_LOST_GOAL 3 0 0 0\r\n"
                                 << All
                                 << QStringLiteral(
                                        "Generic/Goals: missing\nGeneric/Lost Goals: missing\n"
                                        "Generic/Messages: missing\n")
                                 << QStringList{"!ADD_GOAL", "!ADD_GOAL", "!ADD_LOST_GOAL"};
}

void TestParserGoals::load() {
    CheckLoadRow();
}

QTEST_GUILESS_MAIN(TestParserGoals)
#include "test_parser_goals.moc"
