// Alliances: "!SET_ALLIANCE" partner state turns a team's entry for the partner into an alliance.

#include "ParserTestKit.h"

#include "mission/MissionData.h"

#include <QtTest>

using namespace ulv;

namespace {

QString Alliances(const QString& entries) {
    return QStringLiteral("\"Alliances\" [116] Kind=0 SubKind=13\n") + entries;
}
// An alliance entry's dump line; indented as a child of "Alliances" unless top is set.
QString Entry(int team, bool allied, bool top = false) {
    return QStringLiteral("%1\" Team %2: %3\" [%4] Kind=13%5%6\n")
        .arg(top ? QString() : QStringLiteral("  "))
        .arg(team)
        .arg(allied ? QStringLiteral("Allied") : QStringLiteral("Enemies"))
        .arg(allied ? 117 : 118)
        .arg(team == 1 ? QString() : QStringLiteral(" Player=%1").arg(team - 1))
        .arg(allied ? QStringLiteral(" AllianceType=1") : QString());
}
QString Enemy(int team) {
    return Entry(team, false);
}
QString Ally(int team) {
    return Entry(team, true);
}

} // namespace

class TestParserAlliances : public QObject {
    Q_OBJECT
  private slots:
    void load_data();
    void load();
    void multiplayerTeamsHaveNone();
};

void TestParserAlliances::load_data() {
    AddLoadColumns();

    const QString sp3 = SinglePlayerHeader(3);
    const QString team1 = QStringLiteral("Team 1/Alliances");

    // A state other than 1 changes no alliance: the line is not read.
    QTest::newRow("allied and left as enemies")
        << sp3 + "!SET_ALLIANCE 2 1\r\n!SET_ALLIANCE 1 0\r\n"
        << team1 << Alliances(Enemy(2) + Ally(3)) << QStringList{"!SET_ALLIANCE"};

    // The team has no entry for itself; players beyond the last team have none either: the lines
    // are not read.
    QTest::newRow("partners without an entry")
        << sp3 + "!SET_ALLIANCE 0 1\r\n!SET_ALLIANCE 3 1\r\n!SET_ALLIANCE -1 1\r\n"
                 "!SET_ALLIANCE 2147483647 1\r\n"
        << team1 << Alliances(Enemy(2) + Enemy(3)) << QStringList(4, "!SET_ALLIANCE");

    // A state that is not a number, or a number other than 1, leaves the entry.
    QTest::newRow("states") << sp3 + "!SET_ALLIANCE 1 x\r\n!SET_ALLIANCE 2 2\r\n"
                            << team1 << Alliances(Enemy(2) + Enemy(3))
                            << QStringList(2, "!SET_ALLIANCE");

    QTest::newRow("repeated")
        << sp3 + "!SET_ALLIANCE 1 1\r\n!SET_ALLIANCE 1 1\r\n!SET_ALLIANCE 1 0\r\n"
        << team1 << Alliances(Ally(2) + Enemy(3)) << QStringList{"!SET_ALLIANCE"};

    QTest::newRow("each team its own entries")
        << sp3 + "!SET_CURR_PLAYER 2\r\n!SET_ALLIANCE 0 1\r\n"
        << QStringLiteral("Team 1/Alliances|Team 3/Alliances")
        << Alliances(Enemy(2) + Enemy(3)) + Alliances(Ally(1) + Enemy(2)) << QStringList();

    // Ten teams: the partner's number is matched whole, so team 1's missing entry for itself
    // never makes it rewrite its entry for team 10.
    QString tenEntries;
    for (int team = 2; team <= 9; ++team)
        tenEntries += Enemy(team);
    QTest::newRow("ten teams, partner 0 by team 1")
        << SinglePlayerHeader(10) + "!SET_ALLIANCE 0 1\r\n"
        << team1 << Alliances(tenEntries + Enemy(10)) << QStringList{"!SET_ALLIANCE"};
    QTest::newRow("ten teams, partner 9 by team 1")
        << SinglePlayerHeader(10) + "!SET_ALLIANCE 9 1\r\n"
        << team1 << Alliances(tenEntries + Ally(10)) << QStringList();
    QTest::newRow("ten teams, partner 0 by team 10")
        << SinglePlayerHeader(10) + "!SET_CURR_PLAYER 9\r\n!SET_ALLIANCE 0 1\r\n"
        << QStringLiteral("Team 10/Alliances/ Team 1:|Team 10/Alliances/ Team 9:")
        << Entry(1, true, true) + Entry(9, false, true) << QStringList();

    QTest::newRow("no team node") << QStringLiteral("!SET_MAP \"m.map\"\r\n!SET_ALLIANCE 1 1\r\n")
                                  << QStringLiteral("Team 1") << QStringLiteral("Team 1: missing\n")
                                  << QStringList{"!SET_ALLIANCE"};
}

void TestParserAlliances::load() {
    CheckLoadRow();
}

// Multiplayer teams carry no alliances: the command changes nothing, the line is listed as not
// read, and no error report is shown.
void TestParserAlliances::multiplayerTeamsHaveNone() {
    TTestMission mission;
    LoadScript(mission, MultiplayerHeader(2) + "!SET_ALLIANCE 1 1\r\n");
    QVERIFY(FindPath(*mission, {QStringLiteral("Team 1"), QStringLiteral("Alliances")}) == nullptr);
    QVERIFY(mission->FindNode(QStringLiteral(" Team 2")) == nullptr);
    QCOMPARE(ReportedKeywords(mission), QStringList());
    QCOMPARE(NotReadReasons(mission),
             QStringList{"5: not read: a multiplayer team has no \"Alliances\""});
}

QTEST_GUILESS_MAIN(TestParserAlliances)
#include "test_parser_alliances.moc"
