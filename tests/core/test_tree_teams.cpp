// The tree editor's team operations: Add New Team, Set as Human and Delete Team, on small
// single-player and multiplayer missions loaded from script text.

#include "FakeTreeEditHost.h"
#include "Fakes.h"
#include "ParserTestKit.h"
#include "ScriptFixtures.h"
#include "TreeDump.h"

#include "MapOf.h"
#include "map/MissionMap.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TeamOps.h"
#include "mission/TeamText.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QRegularExpression>
#include <QTest>

using namespace ulv;

namespace {

// Four teams: team 1 human, teams 2 to 4 AI; team 3 has the comment "3 towers"; teams 1 and 2
// are allied, and so are 2 and 4.
QString FourTeams() {
    // Players count from 0 in the script and from 1 in the tree, so "!SET_ALLIANCE 3 1" under
    // player 1 allies team 2 with team 4. The road at 5,5 belongs to team 2 alone, which lets a
    // test tell whether that team's objects went with it.
    return ScriptLines({"!SET_MAP \"m.map\"",
                        "!SET_MAX_PLAYER 4",
                        "!SET_CURR_PLAYER 0 //home",
                        "!SET_HUMAN_PLAYER 0",
                        "!ENABLE_PLAYER 0",
                        "!SET_HOUSE 11 10 12",
                        "!SET_ALLIANCE 1 1",
                        "!SET_CURR_PLAYER 1",
                        "!ENABLE_PLAYER 1",
                        "!SET_AI_PLAYER",
                        "!SET_STREET 5 5",
                        "!SET_ALLIANCE 3 1",
                        "!SET_CURR_PLAYER 2 //3 towers",
                        "!ENABLE_PLAYER 2",
                        "!SET_AI_PLAYER",
                        "!SET_HOUSE 21 20 20",
                        "!SET_CURR_PLAYER 3",
                        "!ENABLE_PLAYER 3",
                        "!SET_AI_PLAYER",
                        "!SET_AI_CHARACTER RECRUTS 4"});
}

// teams single-player teams, team 1 human, the others AI.
QString SinglePlayer(int teams, int maxPlayers = -1) {
    // A negative maxPlayers means "as many as there are teams". SinglePlayer(2, 3) writes two
    // teams under a maximum of 3, so its header matches that of SinglePlayer(3) once a third team
    // has been added.
    QString script = QStringLiteral("!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER %1\r\n")
                         .arg(maxPlayers < 0 ? teams : maxPlayers);
    for (int p = 0; p < teams; ++p) {
        script += QStringLiteral("!SET_CURR_PLAYER %1\r\n").arg(p);
        script += p == 0 ? QStringLiteral("!SET_HUMAN_PLAYER 0\r\n")
                         : QStringLiteral("!SET_AI_PLAYER\r\n");
    }
    return script;
}

// The tree dump without the selection mark, Edited flags and the teams' enabled flag.
QString Comparable(const TMissionTree& tree) {
    // The replacements work on the dump text, so both sides of a comparison must pass through
    // here. Comparing a stripped dump with a raw one would fail on marks that don't matter.
    QString dump = DumpTree(tree);
    dump.replace(QStringLiteral(" *\n"), QStringLiteral("\n"));
    dump.remove(QStringLiteral(" Edited=1"));
    // [^\n]* keeps the match on one line, so a flag is dropped only from a line that itself has
    // Kind=15, and flags on other objects still count as differences.
    static const QRegularExpression teamFlag(QStringLiteral("(Kind=15[^\n]*) Flag=1"));
    dump.replace(teamFlag, QStringLiteral("\\1"));
    // A team's screen centre read from its "!CENTER_SCREEN" line carries no SubKind, the one
    // built with a new team does; the file is the same.
    dump.replace(QStringLiteral("Kind=4 SubKind=4 "), QStringLiteral("Kind=4 "));
    return dump;
}

// Writes the mission out as a script, loads that into a second mission and compares the two trees,
// so an edit that leaves something the writer or parser can't carry shows up here. A failed
// QCOMPARE returns from this helper alone; the calling test runs on to its end.
void VerifyRoundTrip(TTestMission& mission) {
    const QString script = GeneratedScript(*mission);
    TTestMission again;
    LoadScript(again, script);
    const QStringList reloaded = Comparable(again->Tree()).split(u'\n');
    const QStringList edited = Comparable(mission->Tree()).split(u'\n');
    // Lines are compared before the sizes, so a failure reports the first differing line and not
    // just two counts. The bound is the shorter list, which keeps the index valid; surplus lines
    // are caught by the size check below.
    for (qsizetype i = 0; i < std::min(reloaded.size(), edited.size()); ++i)
        QCOMPARE(reloaded[i], edited[i]);
    QCOMPARE(reloaded.size(), edited.size());
    QCOMPARE(again.Errors.Messages, QStringList());
}

// Takes the number shown in the tree, from 1, and turns it into the player number, from 0:
// Team(mission, 3) looks up player 2. qFatal ends the run when there is no such team, so callers
// use the result without a null check.
TTreeNode* Team(TTestMission& mission, int number) {
    TTreeNode* node = mission->FindTeamNode(number - 1);
    if (node == nullptr)
        qFatal("no team %d", number);
    return node;
}

QStringList TeamTexts(TTestMission& mission) {
    QStringList texts;
    // Team nodes stand at the top level, so following siblings from the first node is enough.
    // Nodes without an object are passed over before Kind is read.
    for (TTreeNode* node = mission->Tree().First(); node; node = node->NextSibling()) {
        if (node->Data() != nullptr && node->Data()->Kind == uvoCurTeam)
            texts << node->Text();
    }
    return texts;
}

// " Team 2: Enemies=1|..." for the alliance entries of a team: text and Player.
QString Alliances(TTestMission& mission, int team) {
    const TTreeNode* alliances =
        mission->FindNode(QStringLiteral("Alliances"), Team(mission, team));
    if (alliances == nullptr)
        return QStringLiteral("<none>");
    QStringList entries;
    // The number after '=' is the entry's Player, not a count of enemies: " Team 3: Enemies=2" is
    // the entry for player 2. Text and object are joined so that renumbering one without the other
    // fails the comparison.
    for (const TTreeNode* e = alliances->FirstChild(); e; e = e->NextSibling())
        entries << e->Text() + u'=' + QString::number(e->Data()->Player);
    return entries.join(u'|');
}

// Teams numbered 1..count in tree order, the number in the text matching Player + 1; in a
// single-player mission every team's Alliances holds one entry per other team, in team order.
void VerifyNumbering(TTestMission& mission, bool alliances) {
    const int count = mission->TeamCount();
    int number = 0;
    for (TTreeNode* node = mission->Tree().First(); node; node = node->NextSibling()) {
        if (node->Data() == nullptr || node->Data()->Kind != uvoCurTeam)
            continue;
        ++number;
        QCOMPARE(node->Data()->Player, number - 1);
        // The blank after the number matters: "Team 1 " does not accept "Team 10 (AI)". The second
        // form allows a title that ends right after the number.
        QVERIFY2(node->Text().startsWith(QStringLiteral("Team %1 ").arg(number)) ||
                     node->Text() == QStringLiteral("Team %1").arg(number),
                 qPrintable(node->Text()));
        // Looking the team up by player number must lead back to this very node, so a second team
        // holding the same Player would be noticed.
        QCOMPARE(mission->FindTeamNode(number - 1), node);
        if (!alliances)
            continue;
        QStringList expected;
        for (int other = 1; other <= count; ++other) {
            if (other != number)
                expected << QStringLiteral(" Team %1: ").arg(other);
        }
        QStringList got;
        const TTreeNode* category = mission->FindNode(QStringLiteral("Alliances"), node);
        QVERIFY(category != nullptr);
        for (const TTreeNode* e = category->FirstChild(); e; e = e->NextSibling()) {
            // Cuts the entry after the colon and its blank, leaving out the ally or enemy word: "
            // Team 2: Enemies" has its colon at 7, and the first 9 characters are " Team 2: ".
            got << e->Text().left(e->Text().indexOf(u':') + 2);
            // Skips the six characters of " Team " and reads up to the colon, so " Team 10:
            // Enemies" gives 10, which must be Player 9 plus 1.
            QCOMPARE(e->Text().mid(6).section(u':', 0, 0).toInt(), e->Data()->Player + 1);
        }
        QCOMPARE(got, expected);
    }
    QCOMPARE(number, count);
}

} // namespace

// Each test loads its own mission, selects a team where the operation needs one, scripts the
// dialog answers in a fake host and then runs one operation. Success is a true result and one
// Modified notice; a refusal is false, no notice and an unchanged dump.
class TestTreeTeams : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs init before every test function and every data row, so the object names are
    // loaded before any script is parsed.
    void init() { DialogText.LoadTexts(); }

    void addTeamSinglePlayer();
    void addTeamAtNine();
    void addTeamMultiplayer();
    void setAsHuman();
    void setAsHumanAnswers_data();
    void setAsHumanAnswers();
    void deleteSecondOfFour();
    void deleteLastOfFour();
    void deleteRefused_data();
    void deleteRefused();
    void deleteInElevenTeams();
    void deleteMultiplayerTeam();
};

// Adding a team touches the other teams too: each existing team gains an alliance entry for the
// newcomer, and the newcomer gets one for each of them. The selection has to stay where it was.
void TestTreeTeams::addTeamSinglePlayer() {
    TTestMission mission;
    LoadScript(mission, SinglePlayer(2, 3));
    TTreeNode* selected = Team(mission, 2);
    mission->Tree().SetSelected(selected);
    // Taken after loading and selecting, so that redraws from the set-up are not charged to
    // AddNewTeam.
    const int refreshes = mission.Hooks.Refreshes;
    TFakeTreeEditHost host;
    QVERIFY(AddNewTeam(*mission, host));
    QCOMPARE(host.Modified, 1);
    QCOMPARE(mission->Tree().Selected(), selected);
    // Nothing redrawn yet; the redraw the document's notification brings rebuilds the grid, and
    // the Village page offers the new team.
    QCOMPARE(mission.Hooks.Refreshes, refreshes);
    QVERIFY(MapOf(*mission).GridDirty());
    // The fake host does not redraw, so the test triggers the refresh itself before it looks at
    // the palette.
    MapOf(*mission).RefreshMap();
    QVERIFY(MapOf(*mission).Grid().Palette().Teams.contains(QStringLiteral("Team 3")));

    TTreeNode* team = Team(mission, 3);
    QCOMPARE(team->Text(), QStringLiteral("Team 3 (AI) // "));
    QCOMPARE(team->ImageIndex(), 3);
    QCOMPARE(team->Data()->TeamKind, TTeamKind::AI);
    QVERIFY(!team->Data()->Flag);
    QCOMPARE(Alliances(mission, 3), QStringLiteral(" Team 1: Enemies=0| Team 2: Enemies=1"));
    QCOMPARE(Alliances(mission, 1), QStringLiteral(" Team 2: Enemies=1| Team 3: Enemies=2"));
    QCOMPARE(Alliances(mission, 2), QStringLiteral(" Team 1: Enemies=0| Team 3: Enemies=2"));

    // The same tree as a load of the mission with team 3 written as an AI team.
    TTestMission loaded;
    LoadScript(loaded, SinglePlayer(3));
    QCOMPARE(Comparable(mission->Tree()), Comparable(loaded->Tree()));
    VerifyRoundTrip(mission);
}

// With nine teams the addition is refused. The raw dump is compared, not the Comparable one, so
// even a moved selection or a new Edited flag counts as a change. The limit concerns adding:
// deleteInElevenTeams loads eleven teams from a script.
void TestTreeTeams::addTeamAtNine() {
    TTestMission mission;
    LoadScript(mission, SinglePlayer(9));
    QCOMPARE(mission->TeamCount(), 9);
    const QString before = DumpTree(mission->Tree());
    TFakeTreeEditHost host;
    QVERIFY(!AddNewTeam(*mission, host));
    QCOMPARE(host.Modified, 0);
    QCOMPARE(DumpTree(mission->Tree()), before);
}

void TestTreeTeams::addTeamMultiplayer() {
    TTestMission mission;
    LoadScript(mission, MultiplayerHeader(2));
    // Both dumps are taken before the call because a multiplayer addition must leave the existing
    // teams as they were, unlike the single-player case, where their alliance lists grow.
    const QString team1 = DumpSubtree(mission->Tree(), Team(mission, 1));
    const QString team2 = DumpSubtree(mission->Tree(), Team(mission, 2));
    TFakeTreeEditHost host;
    QVERIFY(AddNewTeam(*mission, host));
    TTreeNode* team = Team(mission, 3);
    QCOMPARE(team->Text(), QStringLiteral("Team 3 //"));
    QCOMPARE(team->ImageIndex(), 2);
    QCOMPARE(team->Data()->TeamKind, TTeamKind::Multiplayer);
    QCOMPARE(DumpSubtree(mission->Tree(), Team(mission, 1)), team1);
    QCOMPARE(DumpSubtree(mission->Tree(), Team(mission, 2)), team2);

    TTestMission loaded;
    LoadScript(loaded, MultiplayerHeader(3));
    QCOMPARE(Comparable(mission->Tree()), Comparable(loaded->Tree()));
    VerifyRoundTrip(mission);
}

void TestTreeTeams::setAsHuman() {
    TTestMission mission;
    // Gives team 1 a comment, which has to survive when the team's title changes from human to AI.
    LoadScript(mission, SinglePlayer(3).replace(QStringLiteral("!SET_CURR_PLAYER 0"),
                                                QStringLiteral("!SET_CURR_PLAYER 0 //home")));
    TTreeNode* team3 = Team(mission, 3);
    mission->Tree().SetSelected(team3);
    const QString team2 = DumpSubtree(mission->Tree(), Team(mission, 2));
    TFakeTreeEditHost host;
    // The answer has to be queued before SetAsHuman runs, since the question is asked inside that
    // call. ULV_VERIFY_PROMPTS then checks the scripted prompts.
    host.Box.ExpectMessageDlg(mrYes)
        .Text(QStringLiteral(
            "Changing the human team number will delete all of the AI data. Is this ok?"))
        .Type(TMsgDlgType::Warning)
        .Buttons(mbYes | mbNo);
    QVERIFY(SetAsHuman(*mission, host));
    ULV_VERIFY_PROMPTS(host.Box);
    QCOMPARE(host.Modified, 1);

    TTreeNode* team1 = Team(mission, 1);
    QCOMPARE(team1->Text(), QStringLiteral("Team 1 (AI) // home"));
    QCOMPARE(team1->ImageIndex(), 3);
    QCOMPARE(team1->Data()->TeamKind, TTeamKind::AI);
    // The former human team gains an AI category with 11 entries, placed after its other children.
    QCOMPARE(team1->LastChild()->Text(), QStringLiteral("AI"));
    QCOMPARE(team1->LastChild()->ChildCount(), 11);
    // team3 was fetched before the change and is still used here, so SetAsHuman must convert the
    // node in place and not replace it.
    QCOMPARE(team3->Text(), QStringLiteral("Team 3 (Human) // "));
    QCOMPARE(team3->ImageIndex(), 2);
    QCOMPARE(team3->Data()->TeamKind, TTeamKind::Human);
    QCOMPARE(mission->FindNode(QStringLiteral("AI Max"), team3), nullptr);
    for (const TTreeNode* child = team3->FirstChild(); child; child = child->NextSibling())
        QVERIFY(child->Text() != QStringLiteral("AI"));
    QCOMPARE(DumpSubtree(mission->Tree(), Team(mission, 2)), team2);
    VerifyRoundTrip(mission);
}

void TestTreeTeams::setAsHumanAnswers_data() {
    QTest::addColumn<int>("team");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("refused");
    QTest::addRow("no") << 3 << int(mrNo) << false;
    // The question about the AI data comes first even for a team that is already human; the
    // refusal follows only after the answer yes. That is why this row needs mrYes and a second
    // prompt.
    QTest::addRow("already human") << 1 << int(mrYes) << true;
}

void TestTreeTeams::setAsHumanAnswers() {
    QFETCH(int, team);
    QFETCH(int, answer);
    QFETCH(bool, refused);
    TTestMission mission;
    LoadScript(mission, SinglePlayer(3));
    mission->Tree().SetSelected(Team(mission, team));
    const QString before = DumpTree(mission->Tree());
    TFakeTreeEditHost host;
    host.Box.ExpectMessageDlg(answer).Containing(QStringLiteral("delete all of the AI data"));
    if (refused)
        host.Box.ExpectMessageDlg(mrOK)
            .Text(QStringLiteral("That team is already human."))
            .Type(TMsgDlgType::Error)
            .Buttons(mbOK);
    QVERIFY(!SetAsHuman(*mission, host));
    ULV_VERIFY_PROMPTS(host.Box);
    QCOMPARE(host.Modified, 0);
    QCOMPARE(DumpTree(mission->Tree()), before);
}

void TestTreeTeams::deleteSecondOfFour() {
    TTestMission mission;
    LoadScript(mission, FourTeams());
    TTreeNode* team2 = Team(mission, 2);
    // Counts the objects that should go with the team: 1 for the team itself, then one for each
    // node below it that holds an object. GetNext walks on past the subtree, so IsDescendantOf
    // ends the loop; a team without children gives 1.
    const int objectsBelow = [&] {
        int n = 1;
        for (TTreeNode* node = team2->FirstChild(); node && node->IsDescendantOf(team2);
             node = node->GetNext())
            n += node->Data() != nullptr ? 1 : 0;
        return n;
    }();
    mission->Tree().SetSelected(team2);
    const int objects = TGenericMissionObject::InstanceCount();
    const int refreshes = mission.Hooks.Refreshes;
    TFakeTreeEditHost host;
    host.Box.ExpectMessageDlg(mrYes)
        .Text(QStringLiteral("Are you sure you want to delete this team?"))
        .Type(TMsgDlgType::Warning)
        .Buttons(mbYes | mbNo);
    QVERIFY(DeleteTeam(*mission, host));
    ULV_VERIFY_PROMPTS(host.Box);
    QCOMPARE(host.Modified, 1);
    QCOMPARE(mission->Tree().Selected()->Text(), QStringLiteral("Generic"));
    // Every object of the team is freed (and the alliance entries for it) with the map quiet:
    // no redraw, the grid left for the document's one redraw.
    QCOMPARE(TGenericMissionObject::InstanceCount(), objects - objectsBelow - 3);
    QCOMPARE(mission.Hooks.Refreshes, refreshes);
    QVERIFY(MapOf(*mission).GridDirty());
    QVERIFY(!MapOf(*mission).Quiet());

    QCOMPARE(TeamTexts(mission),
             (QStringList{"Team 1 (Human) // home", "Team 2 (AI) // 3 towers", "Team 3 (AI) // "}));
    // The comment's digits stay as they are, in the text and the object.
    QCOMPARE(Team(mission, 2)->Data()->Comment, QStringLiteral("3 towers"));
    // Old players 2 and 3 move down to 1 and 2 in the entries as well, so what was "Team 3" with
    // Player 2 now reads " Team 2: Enemies=1".
    QCOMPARE(Alliances(mission, 1), QStringLiteral(" Team 2: Enemies=1| Team 3: Enemies=2"));
    QCOMPARE(Alliances(mission, 2), QStringLiteral(" Team 1: Enemies=0| Team 3: Enemies=2"));
    QCOMPARE(Alliances(mission, 3), QStringLiteral(" Team 1: Enemies=0| Team 2: Enemies=1"));
    VerifyNumbering(mission, true);
    QVERIFY(mission->FindNode(QStringLiteral("Road at 5,5")) == nullptr);
    VerifyRoundTrip(mission);
}

void TestTreeTeams::deleteLastOfFour() {
    TTestMission mission;
    LoadScript(mission, FourTeams());
    const QString alliances1 = Alliances(mission, 1);
    mission->Tree().SetSelected(Team(mission, 4));
    TFakeTreeEditHost host;
    host.Box.ExpectMessageDlg(mrYes).Containing(QStringLiteral("delete this team"));
    QVERIFY(DeleteTeam(*mission, host));
    ULV_VERIFY_PROMPTS(host.Box);
    QCOMPARE(TeamTexts(mission),
             (QStringList{"Team 1 (Human) // home", "Team 2 (AI) // ", "Team 3 (AI) // 3 towers"}));
    // Team 1's list is taken from before the deletion, so its alliance with team 2 must be kept
    // word for word. The removed piece includes the '|' because the entry for team 4 came last.
    QCOMPARE(Alliances(mission, 1),
             QString(alliances1).remove(QStringLiteral("| Team 4: Enemies=3")));
    QCOMPARE(Alliances(mission, 2), QStringLiteral(" Team 1: Enemies=0| Team 3: Enemies=2"));
    VerifyNumbering(mission, true);
    VerifyRoundTrip(mission);
}

void TestTreeTeams::deleteRefused_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("team");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("answer");
    // Team 2 is an AI team here, so it is the number of teams that causes the refusal. The
    // human-team row below uses four teams for the opposite reason.
    QTest::addRow("two teams") << SinglePlayer(2) << 2
                               << "Cannot delete the second last team. You must always have at "
                                  "least two teams."
                               << int(mrOK);
    QTest::addRow("human team")
        << FourTeams() << 1
        << "Cannot delete the only human team. Please set another team to be the human team then "
           "try again."
        << int(mrOK);
    QTest::addRow("answered no") << FourTeams() << 3 << "Are you sure you want to delete this team?"
                                 << int(mrNo);
}

void TestTreeTeams::deleteRefused() {
    QFETCH(QString, script);
    QFETCH(int, team);
    QFETCH(QString, message);
    QFETCH(int, answer);
    TTestMission mission;
    LoadScript(mission, script);
    mission->Tree().SetSelected(Team(mission, team));
    const QString before = DumpTree(mission->Tree());
    TFakeTreeEditHost host;
    // The answer also tells the kind of dialog: mrOK closes an error box, while mrNo answers the
    // warning that asks for confirmation.
    host.Box.ExpectMessageDlg(answer).Text(message).Type(answer == mrOK ? TMsgDlgType::Error
                                                                        : TMsgDlgType::Warning);
    QVERIFY(!DeleteTeam(*mission, host));
    ULV_VERIFY_PROMPTS(host.Box);
    QCOMPARE(host.Modified, 0);
    QCOMPARE(DumpTree(mission->Tree()), before);
}

// Renumbering across the step from two digits to one: teams 10 and 11 become 9 and 10. Titles and
// alliance entries must treat the number as a whole, not digit by digit.
void TestTreeTeams::deleteInElevenTeams() {
    TTestMission mission;
    LoadScript(mission, SinglePlayer(11));
    QCOMPARE(mission->TeamCount(), 11);
    mission->Tree().SetSelected(Team(mission, 2));
    TFakeTreeEditHost host;
    host.Box.ExpectMessageDlg(mrYes).Containing(QStringLiteral("delete this team"));
    QVERIFY(DeleteTeam(*mission, host));
    ULV_VERIFY_PROMPTS(host.Box);
    QCOMPARE(mission->TeamCount(), 10);
    QCOMPARE(Team(mission, 1)->Text(), QStringLiteral("Team 1 (Human) // "));
    QCOMPARE(Team(mission, 10)->Text(), QStringLiteral("Team 10 (AI) // "));
    VerifyNumbering(mission, true);
}

void TestTreeTeams::deleteMultiplayerTeam() {
    TTestMission mission;
    LoadScript(mission, MultiplayerHeader(3));
    // The comment ends in the team's own number. After team 2 is deleted the title changes from 3
    // to 2, while the 3 in "left 3" must stay.
    Team(mission, 3)->SetText(QStringLiteral("Team 3 // left 3"));
    mission->Tree().SetSelected(Team(mission, 2));
    TFakeTreeEditHost host;
    host.Box.ExpectMessageDlg(mrYes).Containing(QStringLiteral("delete this team"));
    QVERIFY(DeleteTeam(*mission, host));
    ULV_VERIFY_PROMPTS(host.Box);
    QCOMPARE(TeamTexts(mission), (QStringList{"Team 1 //", "Team 2 // left 3"}));
    // Passing false skips the alliance lists, which are checked for single-player missions.
    VerifyNumbering(mission, false);
}

QTEST_GUILESS_MAIN(TestTreeTeams)
#include "test_tree_teams.moc"
