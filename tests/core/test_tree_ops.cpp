// The tree editor's structural operations, item texts and toggles, the item edit and the popup
// menu's roles, on small missions loaded from script text.

#include "FakeTreeEditHost.h"
#include "Fakes.h"
#include "MapTestKit.h"
#include "ParserTestKit.h"
#include "ScriptFixtures.h"
#include "TreeDump.h"

#include "base/AsciiText.h"
#include "base/Failure.h"
#include "i18n/Strings.h"
#include "map/MissionGrid.h"
#include "map/MissionMap.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TeamOps.h"
#include "mission/TreeItemEdit.h"
#include "mission/TreeItemText.h"
#include "mission/TreeOps.h"
#include "mission/TreeRoles.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <optional>
#include <utility>

using namespace ulv;

namespace {

// Two teams: team 1 human with a centre, five roads, two houses, a ware and a group of troops
// (and the extra lines given), team 2 an AI team.
QString SmallMission(const QString& extraTeam1 = QString()) {
    // Tests rely on these numbers: five roads at 1,1 to 5,1, a storehouse at 10,12 with damage 20,
    // and a second house at 14,12. The script counts players from 0 and the tree counts teams from
    // 1, so player 0 is "Team 1". extraTeam1 has to stand before "!SET_CURR_PLAYER 1", because
    // lines after that belong to the second team.
    return ScriptLines({"!SET_MAP \"m.map\"", "!SET_MAX_PLAYER 2", "!SET_CURR_PLAYER 0 //home",
                        "!SET_HUMAN_PLAYER 0", "!ENABLE_PLAYER 0", "!CENTER_SCREEN 10 12",
                        "!SET_HOUSE 11 10 12 //store", "!SET_HOUSE_DAMAGE 20",
                        "!SET_HOUSE 13 14 12", "!SET_STREET 1 1", "!SET_STREET 2 1",
                        "!SET_STREET 3 1", "!SET_STREET 4 1", "!SET_STREET 5 1", "!ADD_WARE 1 30",
                        "!SET_GROUP 15 38 40 2 3 9 //axes", "!SEND_GROUP 30 30 4"}) +
           extraTeam1 +
           ScriptLines({"!SET_CURR_PLAYER 1", "!ENABLE_PLAYER 1", "!SET_AI_PLAYER",
                        "!SET_AI_CHARACTER RECRUTS 8", "!SET_ALLIANCE 0 1"});
}

// The tree dump without the selection mark (and the Edited flags, which no file keeps).
QString Comparable(const TMissionTree& tree) {
    QString dump = DumpTree(tree);
    // The pattern includes the line end, so a " *" in the middle of an item's text is kept.
    dump.replace(QStringLiteral(" *\n"), QStringLiteral("\n"));
    dump.remove(QStringLiteral(" Edited=1"));
    // A team's screen centre read from its "!CENTER_SCREEN" line carries no SubKind, the one
    // built with a new team does; the file is the same.
    dump.replace(QStringLiteral("Kind=4 SubKind=4 "), QStringLiteral("Kind=4 "));
    return dump;
}

// The mission saves and reloads to the same tree.
void VerifyRoundTrip(TTestMission& mission) {
    // The edited mission is written as a script, loaded into a second mission, and the two trees
    // are compared. This catches edits that look right in the tree but are lost or changed by a
    // save. A failed QCOMPARE returns from this helper only; the calling test goes on.
    const QString script = GeneratedScript(*mission);
    TTestMission again;
    LoadScript(again, script);
    const QStringList reloaded = Comparable(again->Tree()).split(u'\n');
    const QStringList edited = Comparable(mission->Tree()).split(u'\n');
    // Lines are compared first and the count afterwards, so a failure reports the first differing
    // line and not just two lengths. The smaller size keeps the index inside both lists when a
    // node is missing.
    for (qsizetype i = 0; i < std::min(reloaded.size(), edited.size()); ++i)
        QCOMPARE(reloaded[i], edited[i]);
    QCOMPARE(reloaded.size(), edited.size());
    // The reload must also be free of reported errors, which a matching tree alone would not show.
    QCOMPARE(again.Errors.Messages, QStringList());
}

TTreeNode* Path(TTestMission& mission, const QStringList& path) {
    // A step needs to be just the beginning of a node's text: "Storehouse" finds "Storehouse at
    // 10,12 with damadge 20 // store". Steps may also skip a level, as "Team 1/ Team 2" does for
    // an entry below "Alliances". A path without a node ends the program, so callers use the
    // result without a null check.
    TTreeNode* node = FindPath(*mission, path);
    if (node == nullptr)
        qFatal("no node %s", qPrintable(path.join(u'/')));
    return node;
}

QStringList ChildTexts(const TTreeNode* node) {
    QStringList texts;
    // Direct children only, in tree order; the nodes below them are not visited.
    for (const TTreeNode* child = node->FirstChild(); child; child = child->NextSibling())
        texts << child->Text();
    return texts;
}

// The position of a name in a name list (so rows can name it in English).
template <std::size_t N> int32_t Pos(const std::array<QString, N>& list, const char* name) {
    // The match is exact and the first one wins, so the names have to be spelled as in the loaded
    // English texts. An unknown name ends the program: returning -1 would store a bad position and
    // make the test fail somewhere less obvious.
    for (std::size_t i = 0; i < N; ++i) {
        if (list[i] == QLatin1String(name))
            return int32_t(i);
    }
    qFatal("no list entry %s", name);
}

// Sets the fields named in "Name=value;Name=value" (texts as written).
void SetFields(TGenericMissionObject& o, const QString& def) {
    // Pairs are split at ';' and then at the first '=', so a value may contain '=' or blanks but
    // no ';'. "Comment=a=b" sets the comment to "a=b".
    for (const QString& pair : def.split(u';', Qt::SkipEmptyParts)) {
        const QString name = pair.section(u'=', 0, 0);
        const QString value = pair.section(u'=', 1);
        // For a text value toInt gives 0, which does no harm because the branches for texts and
        // list names use value and not n.
        const int32_t n = value.toInt();
        if (name == u"X")
            o.X = n;
        else if (name == u"Y")
            o.Y = n;
        else if (name == u"Building")
            o.BuildingType = Pos(DialogText.BuildingNames, qPrintable(value));
        else if (name == u"Unit")
            o.UnitType = Pos(DialogText.UnitNames, qPrintable(value));
        else if (name == u"Ware")
            o.WareType = Pos(DialogText.WareNames, qPrintable(value));
        else if (name == u"Troop")
            o.TroopType = Pos(DialogText.TroopNames, qPrintable(value));
        else if (name == u"BuildingType")
            o.BuildingType = n;
        else if (name == u"Player")
            o.Player = n;
        else if (name == u"AllianceType")
            o.AllianceType = n;
        else if (name == u"GoalType")
            o.GoalType = n;
        else if (name == u"GoalStatus")
            o.GoalStatus = n;
        else if (name == u"Damage")
            o.Damage = n;
        else if (name == u"MessageNumber")
            o.MessageNumber = n;
        else if (name == u"MessageDelay")
            o.MessageDelay = n;
        else if (name == u"Radius")
            o.Radius = n;
        else if (name == u"Moving")
            o.Moving = n != 0;
        else if (name == u"Attacking")
            o.Attacking = n != 0;
        else if (name == u"MoveX")
            o.MoveX = n;
        else if (name == u"MoveY")
            o.MoveY = n;
        else if (name == u"AttackX")
            o.AttackX = n;
        else if (name == u"AttackY")
            o.AttackY = n;
        else if (name == u"Amount")
            o.Amount = n;
        else if (name == u"Rows")
            o.Rows = n;
        else if (name == u"AIGroupType")
            o.AIGroupType = n;
        else if (name == u"FullCondition")
            o.FullCondition = n != 0;
        else if (name == u"AttackType")
            o.AttackType = n;
        else if (name == u"AttackTarget")
            o.AttackTarget = n;
        else if (name == u"MapFile")
            o.MapFile = value;
        else if (name == u"MissionType")
            o.MissionType = TMissionType(n);
        else if (name == u"ColorIndex")
            o.ColorIndex = n;
        else if (name == u"Flag")
            o.Flag = n != 0;
        else if (name == u"CustomRemap")
            o.CustomRemap = value;
        else if (name == u"CustomPalette")
            o.CustomPalette = n;
        else if (name == u"Comment")
            o.Comment = value;
        else
            qFatal("unknown field %s", qPrintable(name));
    }
}

// "caption icon +/-" for each popup item, joined by " | ".
QString MenuText(const TPopupMenu& menu) {
    // The caption, the icon number and the enabled state make up the text, for example "Delete 4
    // +". An item's Action is not part of it, so a wrong action would not show in these
    // comparisons.
    QStringList items;
    for (const TPopupItem& item : menu)
        items << QStringLiteral("%1 %2 %3")
                     .arg(Rs(item.Caption))
                     .arg(item.Icon)
                     .arg(item.Enabled ? QStringLiteral("+") : QStringLiteral("-"));
    return items.join(QStringLiteral(" | "));
}

// The first node below parent (the whole tree without one) in depth-first order whose text
// begins with prefix, by a plain scan.
TTreeNode* ScanFind(const TMissionTree& tree, const QString& prefix, const TTreeNode* parent) {
    // This is the slow but plain answer that TMissionTree::FindNode is compared with. The scan
    // starts below parent, so parent itself is no match. GetNext runs on past the end of a
    // subtree, and the IsDescendantOf test stops it there.
    TTreeNode* node = parent ? parent->FirstChild() : tree.First();
    for (; node && (!parent || node->IsDescendantOf(parent)); node = node->GetNext()) {
        if (AsciiStartsWithCI(node->Text(), prefix))
            return node;
    }
    return nullptr;
}

} // namespace

// The tests work on a mission loaded from script text, a fake host that answers dialogs and
// records calls, and the hooks and errors that TTestMission collects. Most select a node first,
// because the operations under test act on the tree's selection and take no node.
class TestTreeOps : public QObject {
    Q_OBJECT

  private slots:
    // QtTest calls init before every test function and every data row, so each one starts with
    // freshly loaded texts.
    void init() { DialogText.LoadTexts(); }

    void moveUpDown_data();
    void moveUpDown();
    void findNodeAfterRandomMoves();
    void addNew_data();
    void addNew();
    void addBelowParentWithoutObject();
    void addWhileDialogFails();
    void centreTakesNoItems_data();
    void centreTakesNoItems();
    void attacksStopAtTheirNumbers_data();
    void attacksStopAtTheirNumbers();
    void duplicateCopiesEveryField();
    void deleteItem();
    void deleteRefusesNonItems();
    void deleteAll_data();
    void deleteAll();
    void commentedText_data();
    void commentedText();
    void setComment();
    void commentKeptAsTheFileReadsIt_data();
    void commentKeptAsTheFileReadsIt();
    void centerScreen();
    void commentCodePage();
    void commentRefusals_data();
    void commentRefusals();
    void mapFollowsEveryEdit_data();
    void mapFollowsEveryEdit();

    void itemLook_data();
    void itemLook();
    void listPositionOutOfRangeIsReported();
    void toggles_data();
    void toggles();
    void missionTypeToggle_data();
    void missionTypeToggle();
    void editWithoutObject();
    void editCategoryMarksOnly();
    void editCancelledRebuildsText();
    void editMapFile_data();
    void editMapFile();

    void popupRoles_data();
    void popupRoles();
    void popupEmptyTree();
    void popupSelectsFirstNode();
};

// ---- Moving ---------------------------------------------------------------------------------

void TestTreeOps::moveUpDown_data() {
    // SmallMission has five roads, so the indexes run from 0 to 4. A row whose expectedIndex
    // equals its index stands for a move refused at the end of the list.
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("expectedIndex");
    QTest::addRow("down third-last") << 2 << true << 3;
    QTest::addRow("down second-last") << 3 << true << 4;
    QTest::addRow("down last") << 4 << true << 4;
    QTest::addRow("down middle") << 1 << true << 2;
    QTest::addRow("up second") << 1 << false << 0;
    QTest::addRow("up middle") << 2 << false << 1;
    QTest::addRow("up first") << 0 << false << 0;
}

void TestTreeOps::moveUpDown() {
    QFETCH(int, index);
    QFETCH(bool, down);
    QFETCH(int, expectedIndex);
    TTestMission mission;
    LoadScript(mission, SmallMission());
    TTreeNode* roads = Path(mission, {"Team 1", "Roads"});
    TTreeNode* node = roads->Child(index);
    // The text is kept so the test can check that the place moved to holds this road, and not just
    // that some index changed.
    const QString text = node->Text();
    mission->Tree().SetSelected(node);
    TFakeTreeEditHost host;

    const bool moved = down ? MoveNodeDown(*mission, host) : MoveNodeUp(*mission, host);
    // The return value must tell whether the node moved. A refused move, such as index 4 down,
    // must not report a change to the host either.
    QCOMPARE(moved, index != expectedIndex);
    QCOMPARE(host.Modified, moved ? 1 : 0);
    // The node pointer stays valid across the move: the same node has a new index, keeps its text
    // and stays selected.
    QCOMPARE(node->Index(), expectedIndex);
    QCOMPARE(roads->Child(expectedIndex)->Text(), text);
    QCOMPARE(mission->Tree().Selected(), node);
    QCOMPARE(roads->ChildCount(), 5);
    // The order of the roads is part of the file, so the reloaded mission must list them in the
    // new order.
    VerifyRoundTrip(mission);
}

void TestTreeOps::findNodeAfterRandomMoves() {
    QString lines;
    // The roads fill rows of 17, so each has its own place: i = 20 gives 3,1. Different texts
    // matter, because with equal ones a search could return the wrong node unnoticed.
    for (int i = 0; i < 120; ++i)
        lines += QStringLiteral("!SET_STREET %1 %2\r\n").arg(i % 17).arg(i / 17);
    for (int i = 0; i < 30; ++i)
        lines += QStringLiteral("!SET_HOUSE %1 %2 %3\r\n").arg(i % 28).arg(i).arg(i + 1);
    TTestMission mission;
    LoadScript(mission, SmallMission(lines));
    TMissionTree& tree = mission->Tree();
    tree.SetScanLimit(4); // the index answers even in this small tree
    TTreeNode* roads = Path(mission, {"Team 1", "Roads"});
    TTreeNode* houses = Path(mission, {"Team 1", "Buildings"});
    // The prefixes cover different outcomes. "road at 16," differs in case from the node texts,
    // "Road at 1" fits several roads so the first in tree order counts, and "Team 2" lies outside
    // both searched categories and has to give null there.
    const QStringList prefixes = {"Road at 1", "road at 16,", "Road at 3,2", "Farm",
                                  "Team 2",    "School",      "Inn at 1",    "Buildings"};
    TFakeTreeEditHost host;
    // The fixed seed makes every run repeat the same moves, so a failure can be reproduced.
    QRandomGenerator random(17);
    for (int round = 0; round < 300; ++round) {
        // About one move in three is made among the houses and the others among the roads, so both
        // searched subtrees change.
        TTreeNode* parent = random.bounded(3) == 0 ? houses : roads;
        tree.SetSelected(parent->Child(int(random.bounded(parent->ChildCount()))));
        if (random.bounded(2) == 0)
            MoveNodeDown(*mission, host);
        else
            MoveNodeUp(*mission, host);
        // Searches run in rounds 0, 25 and so on up to 275, twelve times in all. Up to 25 moves
        // pile up in between, so the index has to cope with several changes before it is asked
        // again.
        if (round % 25 != 0)
            continue;
        for (const QString& prefix : prefixes) {
            for (const TTreeNode* within :
                 {static_cast<const TTreeNode*>(nullptr), static_cast<const TTreeNode*>(roads),
                  static_cast<const TTreeNode*>(houses)}) {
                // The node pointers are compared, not the texts, so another node with a matching
                // text counts as wrong. Two null results are equal, which covers prefixes that are
                // absent from the searched part.
                QVERIFY2(tree.FindNode(prefix, within) == ScanFind(tree, prefix, within),
                         qPrintable(prefix));
            }
        }
    }
    VerifyRoundTrip(mission);
}

// ---- Adding ---------------------------------------------------------------------------------

void TestTreeOps::addNew_data() {
    QTest::addColumn<bool>("after");
    QTest::addColumn<bool>("confirm");
    QTest::addRow("add new, confirmed") << false << true;
    QTest::addRow("add new, cancelled") << false << false;
    QTest::addRow("add after, confirmed") << true << true;
    QTest::addRow("add after, cancelled") << true << false;
}

void TestTreeOps::addNew() {
    QFETCH(bool, after);
    QFETCH(bool, confirm);
    TTestMission mission;
    LoadScript(mission, SmallMission());
    TTreeNode* houses = Path(mission, {"Team 1", "Buildings"});
    const QString before = DumpSubtree(mission->Tree(), houses);
    // The count of living mission objects shows later whether a cancelled item was freed and not
    // just taken out of the tree.
    const int objects = TGenericMissionObject::InstanceCount();
    // The two operations start from different nodes: AddItemAfter from an item, AddChildItem from
    // the category.
    mission->Tree().SetSelected(after ? houses->Child(0) : houses);

    TFakeTreeEditHost host;
    int dialogKind = -1;
    QString textDuringDialog = QStringLiteral("<none>");
    int imageDuringDialog = -1;
    // The lambda runs while the dialog would be open. It records how the unfinished node looks,
    // then fills in the fields even when it is going to cancel, so that values entered before a
    // cancel have to vanish with the item.
    host.Dialog = [&](TGenericMissionObject& object) {
        dialogKind = object.Kind;
        textDuringDialog = object.Node->Text();
        imageDuringDialog = object.Node->ImageIndex();
        object.BuildingType = Pos(DialogText.BuildingNames, "Farm");
        object.X = 7;
        object.Y = 9;
        return confirm;
    };
    TTreeNode* added = after ? AddItemAfter(*mission, host) : AddChildItem(*mission, host);

    QCOMPARE(dialogKind, int(uvoBuilding));
    // The node is already in the tree during the dialog, with a placeholder text: empty for "add
    // after", one blank for "add new". The placeholder image is the same for both.
    QCOMPARE(textDuringDialog, after ? QString() : QStringLiteral(" "));
    QCOMPARE(imageDuringDialog, NewItemImage);
    QVERIFY(host.Modified >= 1);
    if (!confirm) {
        QCOMPARE(added, nullptr);
        // The selection mark is removed on both sides, since the first dump was taken before the
        // test selected a node.
        QCOMPARE(DumpSubtree(mission->Tree(), houses).remove(QStringLiteral(" *")),
                 QString(before).remove(QStringLiteral(" *")));
        // The cancelled node was the new selection. Once it is removed the category is selected,
        // even when the operation started from the first house.
        QCOMPARE(mission->Tree().Selected(), houses);
        // The redraw after the dialog (the document's) shows the tree's selection on the map.
        QVERIFY(MapOf(*mission).GridDirty());
        // This stands in for the document's redraw. Only after it can the map's selection be
        // compared with the tree's.
        MapOf(*mission).RefreshMap();
        QCOMPARE(MapOf(*mission).Selected(), houses->Data());
        QCOMPARE(TGenericMissionObject::InstanceCount(), objects);
        return;
    }
    QVERIFY(added != nullptr);
    // The category starts with two houses. "Add after" the first puts the new one at index 1; "add
    // new" appends it at index 2.
    QCOMPARE(added->Index(), after ? 1 : 2);
    // The dialog's values are in the text, and the marker is there although the comment is empty.
    QCOMPARE(added->Text(), QStringLiteral("Farm at 7,9 // "));
    QVERIFY(added->ImageIndex() != NewItemImage);
    // Both images have to change together, or the item would switch to another icon when it is
    // selected.
    QCOMPARE(added->SelectedIndex(), added->ImageIndex());
    QCOMPARE(mission->Tree().Selected(), added);
    QCOMPARE(MapOf(*mission).Selected(), added->Data());
    // This also shows that the new object writes a valid script line.
    VerifyRoundTrip(mission);
}

void TestTreeOps::addBelowParentWithoutObject() {
    TTestMission mission;
    LoadScript(mission, SmallMission());
    const QString before = DumpTree(mission->Tree());
    TFakeTreeEditHost host;
    // The map-file item stands directly below "Generic", which carries no object; the Village
    // group has none either.
    mission->Tree().SetSelected(Path(mission, {"Generic", "Map File"}));
    // The selected item has an object of its own, but the add depends on the one of the node above
    // it, and there is none.
    QCOMPARE(AddItemAfter(*mission, host), nullptr);
    mission->Tree().SetSelected(Path(mission, {"Team 1", "Village"}));
    QCOMPARE(AddChildItem(*mission, host), nullptr);
    // The refusal comes before anything happens: no change reported, no dialog opened.
    QCOMPARE(host.Modified, 0);
    QCOMPARE(host.Log, QStringList());
    QCOMPARE(DumpTree(mission->Tree()).remove(QStringLiteral(" *")),
             QString(before).remove(QStringLiteral(" *")));
}

void TestTreeOps::addWhileDialogFails() {
    TTestMission mission;
    LoadScript(mission, SmallMission());
    TTreeNode* roads = Path(mission, {"Team 1", "Roads"});
    mission->Tree().SetSelected(roads);
    TFakeTreeEditHost host;
    // The exception stands for a dialog value that cannot be converted. AddChildItem has to catch
    // it, report it and take the half-made node out again; if it let the exception through, the
    // new road would stay in the tree.
    host.Dialog = [](TGenericMissionObject&) -> bool {
        throw TUlvError(TFailureKind::InvalidInteger, QStringLiteral("bad value"));
    };
    QCOMPARE(AddChildItem(*mission, host), nullptr);
    QCOMPARE(roads->ChildCount(), 5);
    QCOMPARE(mission->Tree().Selected(), roads);
    // Exactly one message is expected. The three checks below look for the function, the section
    // and the failure type in its text.
    QCOMPARE(mission.Errors.Messages.size(), 1);
    QVERIFY(mission.Errors.Messages[0].contains(QStringLiteral("Edit Tree View Item")));
    QVERIFY(mission.Errors.Messages[0].contains(QStringLiteral("Section: 02: Opening dialog")));
    QVERIFY(mission.Errors.Messages[0].contains(QStringLiteral("Type: Invalid integer")));
    VerifyRoundTrip(mission);
}

void TestTreeOps::centreTakesNoItems_data() {
    QTest::addColumn<bool>("multiplayer");
    QTest::addColumn<QStringList>("path");
    // A team's screen centre of a new multiplayer team (SubKind 4) and one read from a file: a
    // mission file keeps one centre per team (Generic's in a single-player mission), so a
    // centre added below it would be lost by the next save.
    QTest::newRow("new multiplayer team") << true << QStringList{"Team 2", "Center Screen"};
    QTest::newRow("single-player Generic") << false << QStringList{"Generic", "Center Screen"};
}

void TestTreeOps::centreTakesNoItems() {
    QFETCH(bool, multiplayer);
    QFETCH(QStringList, path);
    TTestMission mission;
    LoadScript(mission, multiplayer ? MultiplayerHeader(2) : SmallMission());
    TTreeNode* centre = Path(mission, path);
    // The kind alone could be mistaken for that of a category that takes items. It is the Setting
    // role that marks the node as a single entry.
    QCOMPARE(centre->Data()->Kind, int(uvoCenterScreen));
    QCOMPARE(int(NodeRole(centre)), int(TTreeNodeRole::Setting));
    mission->Tree().SetSelected(centre);
    const QString before = DumpTree(mission->Tree());
    TFakeTreeEditHost host;
    // The dialog would confirm, so an add that was wrongly allowed would go through and change the
    // tree. The empty log shows that the question was not even asked.
    host.Dialog = [](TGenericMissionObject&) { return true; };
    QCOMPARE(AddChildItem(*mission, host), nullptr);
    QCOMPARE(AddItemAfter(*mission, host), nullptr);
    QCOMPARE(host.Log, QStringList());
    QCOMPARE(host.Modified, 0);
    QCOMPARE(DumpTree(mission->Tree()), before);
}

void TestTreeOps::attacksStopAtTheirNumbers_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("attacks");
    QTest::addColumn<bool>("added");
    // A team's attacks are numbered 0 to 999 in the file: the palette's message refuses the
    // 1001st however it would come.
    for (const char* operation : {"add new", "add after", "duplicate"}) {
        // With 999 attacks the numbers 0 to 998 are taken and one more is accepted, which makes
        // 1000. With 1000 there is no number left.
        QTest::addRow("%s, 999 there", operation) << QString(operation) << 999 << true;
        QTest::addRow("%s, 1000 there", operation) << QString(operation) << 1000 << false;
    }
}

void TestTreeOps::attacksStopAtTheirNumbers() {
    QFETCH(QString, operation);
    QFETCH(int, attacks);
    QFETCH(bool, added);
    TTestMission mission;
    LoadScript(mission, SmallMission());
    TTreeNode* category = Path(mission, {"Team 2", "AI Attacks"});
    // The attacks are put straight into the tree, which is quicker than a script and needs no
    // dialog. SetData takes the object as a unique_ptr, so the tree owns it from then on.
    for (int i = 0; i < attacks; ++i) {
        TTreeNode* node = mission->Tree().AddChild(category, QStringLiteral("attack"));
        mission->Tree().SetData(node, std::make_unique<TGenericMissionObject>(uvoAIAttack, node));
    }
    // "Add new" works from the category, the other two from an attack in it.
    mission->Tree().SetSelected(operation == u"add new" ? category : category->Child(0));
    TFakeTreeEditHost host;
    host.Dialog = [](TGenericMissionObject&) { return true; };
    if (!added) {
        // The message is expected only where the add must be refused. The check of the prompts
        // after the operation then tells whether the expected box was really shown.
        host.Box.ExpectMessageDlg(mrOK)
            .Text(RsEnglish(TRs::umain_rsnoaiattackavalibe))
            .Type(TMsgDlgType::Error)
            .Buttons(mbOK);
    }
    TTreeNode* made = operation == u"add new"     ? AddChildItem(*mission, host)
                      : operation == u"add after" ? AddItemAfter(*mission, host)
                                                  : DuplicateNode(*mission, host);
    ULV_VERIFY_PROMPTS(host.Box);
    QCOMPARE(made != nullptr, added);
    QCOMPARE(category->ChildCount(), added ? attacks + 1 : attacks);
    QCOMPARE(host.Modified > 0, added);
    // One dialog is logged for an add that went through. Duplicating opens none, and a refused
    // operation must stop before its dialog.
    QCOMPARE(host.Log.size(), added && operation != u"duplicate" ? 1 : 0);
}

// ---- Duplicate and delete -------------------------------------------------------------------

void TestTreeOps::duplicateCopiesEveryField() {
    TTestMission mission;
    LoadScript(mission, SmallMission());
    TTreeNode* troops = Path(mission, {"Team 1", "Troops"});
    TTreeNode* group = troops->Child(0);
    // The reference is to the object in the tree, so the changes below act directly on what
    // DuplicateNode copies.
    TGenericMissionObject& original = *group->Data();
    // Every field away from its initial value, so the dump shows each one.
    SetFields(original, QStringLiteral("X=3;Y=4;BuildingType=5;Player=1;AllianceType=1;"
                                       "GoalType=2;GoalStatus=1;Damage=7;MessageNumber=8;"
                                       "MessageDelay=9;Radius=10;Moving=1;Attacking=1;MoveX=11;"
                                       "MoveY=12;AttackX=13;AttackY=14;Amount=15;Rows=16;"
                                       "AIGroupType=2;FullCondition=1;AttackType=2;"
                                       "AttackTarget=3;MapFile=x.map;MissionType=1;ColorIndex=4;"
                                       "Flag=1;CustomRemap=1 2 3;CustomPalette=77;Comment=axes"));
    // These are assigned directly because SetFields has no entry for most of them and takes units
    // and wares by name only.
    original.UnitType = 3;
    original.AnimalType = 2;
    original.WareType = 6;
    original.WeaponType = 4;
    original.Direction = 5;
    original.DirectionAfterMove = 6;
    original.AILine = 1;
    original.AttackCounter = 600;
    original.TroopAmounts = {1, 2, 3, 4};
    original.TeamKind = TTeamKind::Multiplayer;
    // Edited is set on the source so that the check on the copy means something: the copy has to
    // start unedited.
    original.Edited = true;
    mission->Tree().SetSelected(group);
    TFakeTreeEditHost host;

    TTreeNode* copy = DuplicateNode(*mission, host);
    QVERIFY(copy != nullptr);
    QCOMPARE(host.Modified, 1);
    // The copy goes in front of its source, which moves from index 0 to 1 and stays selected.
    QCOMPARE(copy->Index(), 0);
    QCOMPARE(group->Index(), 1);
    QCOMPARE(copy->Text(), group->Text());
    QCOMPARE(copy->ImageIndex(), group->ImageIndex());
    QCOMPARE(mission->Tree().Selected(), group);
    QVERIFY(!copy->Data()->Edited);
    QCOMPARE(copy->Data()->SubKind, 0);
    QVERIFY(copy->Data()->Marker() != nullptr);
    // A marker belongs to one object. If the copy shared it, two items would hang on the same
    // marker.
    QVERIFY(copy->Data()->Marker() != original.Marker());
    // Edited is the one intended difference between the two, so it is cleared before the full
    // dumps are compared. A field forgotten in the copy shows up here.
    original.Edited = false;
    QCOMPARE(DumpObject(copy->Data()), DumpObject(&original));
    QVERIFY(host.Log.isEmpty());

    // A node without an object is not copied.
    mission->Tree().SetSelected(Path(mission, {"Team 1", "Village"}));
    QCOMPARE(DuplicateNode(*mission, host), nullptr);
    // The count is still 1 from the first copy, so the refused one reported nothing.
    QCOMPARE(host.Modified, 1);
}

void TestTreeOps::deleteItem() {
    TTestMission mission;
    LoadScript(mission, SmallMission());
    TTreeNode* roads = Path(mission, {"Team 1", "Roads"});
    TTreeNode* road = roads->Child(2);
    mission->Tree().SetSelected(road);
    // Both counters are read just before the delete, because loading the mission has already
    // changed them.
    const int objects = TGenericMissionObject::InstanceCount();
    const int refreshes = mission.Hooks.Refreshes;
    TFakeTreeEditHost host;
    QVERIFY(DeleteNode(*mission, host));
    QCOMPARE(host.Modified, 1);
    QCOMPARE(roads->ChildCount(), 4);
    // The selected node is gone after the delete, so the selection must move to a node that still
    // exists: the category above it.
    QCOMPARE(mission->Tree().Selected(), roads);
    QCOMPARE(TGenericMissionObject::InstanceCount(), objects - 1);
    // The freed object redraws nothing: the map's grid waits for the redraw the document's
    // notification of the edit brings.
    QCOMPARE(mission.Hooks.Refreshes, refreshes);
    QVERIFY(MapOf(*mission).GridDirty());
    // The map must not be left in its quiet state once the delete is over, or later changes would
    // stay unannounced.
    QVERIFY(!MapOf(*mission).Quiet());
    // Child(2) was the third road, at 3,1. Together with the count of four this shows that the
    // right one was removed.
    QVERIFY(!ChildTexts(roads).contains(QStringLiteral("Road at 3,1")));
    VerifyRoundTrip(mission);
}

void TestTreeOps::deleteRefusesNonItems() {
    TTestMission mission;
    LoadScript(mission, SmallMission());
    const QString before = DumpTree(mission->Tree());
    TFakeTreeEditHost host;
    // Neither the top-level nodes, categories and groups nor settings, which the file writes
    // once and its save needs: a screen centre, an AI start position, an alliance entry.
    for (const QStringList& path :
         {QStringList{"Generic"}, QStringList{"Team 2"}, QStringList{"Team 1", "Roads"},
          QStringList{"Team 1", "Village"}, QStringList{"Generic", "Center Screen"},
          QStringList{"Team 2", "AI Start Position"},
          QStringList{"Team 1", "Alliances", " Team"}}) {
        // The blank at the start of " Team" belongs to the text: alliance entries read like " Team
        // 2: Allied".
        mission->Tree().SetSelected(Path(mission, path));
        QVERIFY2(!DeleteNode(*mission, host), qPrintable(path.join(u'/')));
    }
    QCOMPARE(host.Modified, 0);
    // The loop leaves its last node selected. The selection is cleared, and the marks are removed
    // from both dumps, so only the content is compared.
    mission->Tree().SetSelected(nullptr);
    QCOMPARE(DumpTree(mission->Tree()).remove(u'*'), QString(before).remove(u'*'));
}

void TestTreeOps::deleteAll_data() {
    QTest::addColumn<int>("answer");
    QTest::addRow("yes") << int(mrYes);
    QTest::addRow("no") << int(mrNo);
}

void TestTreeOps::deleteAll() {
    QFETCH(int, answer);
    TTestMission mission;
    QString script = SmallMission();
    // The lines follow the second team's block, yet the items land below "Generic", so the current
    // player does not matter for this command.
    for (int i = 0; i < 10; ++i)
        script += QStringLiteral("!ADD_WARE_TO_ALL %1 %2\r\n").arg(i).arg(i + 5);
    LoadScript(mission, script);
    // Ten items and a group with children of its own.
    TTreeNode* category = Path(mission, {"Generic", "Wares to All"});
    // The group node has no object while its three children have one each. That makes a delete
    // which handles only direct children, or expects an object on every node, fail.
    TTreeNode* group = mission->Tree().AddChild(category, QStringLiteral("group"));
    for (int i = 0; i < 3; ++i)
        mission->Tree().SetData(mission->Tree().AddChild(group, QStringLiteral("child")),
                                std::make_unique<TGenericMissionObject>(uvoWareToAll));
    // Ten loaded items and the group make 11.
    const int children = category->ChildCount();
    QVERIFY(children >= 11);
    // The category's own object has to survive, since it is what new items are added by; it is
    // compared again after the delete.
    const QString categoryLine = DumpObject(category->Data());
    mission->Tree().SetSelected(category);
    const int objects = TGenericMissionObject::InstanceCount();
    const int refreshes = mission.Hooks.Refreshes;

    TFakeTreeEditHost host;
    // The expected box is registered before the call, together with its text, type and buttons,
    // and gives back the row's answer. "No" has to leave all the nodes in place.
    host.Box.ExpectMessageDlg(answer)
        .Text(QStringLiteral("Are you sure you want to delete all items?"))
        .Type(TMsgDlgType::Warning)
        .Buttons(mbYes | mbNo);
    const bool deleted = DeleteAllItems(*mission, host);
    ULV_VERIFY_PROMPTS(host.Box);
    QCOMPARE(deleted, answer == mrYes);
    QCOMPARE(host.Modified, deleted ? 1 : 0);
    QCOMPARE(category->ChildCount(), deleted ? 0 : children);
    QCOMPARE(DumpObject(category->Data()), categoryLine);
    QCOMPARE(mission->Tree().Selected(), category);
    const int freed = objects - TGenericMissionObject::InstanceCount();
    // Of the 11 children the group has no object, which leaves 10; its three children bring the
    // count to 13 freed objects.
    QCOMPARE(freed, deleted ? children - 1 + 3 : 0);
    // Not once per freed object: not at all, the grid waits for the document's redraw.
    QCOMPARE(mission.Hooks.Refreshes, refreshes);
    if (deleted)
        QVERIFY(MapOf(*mission).GridDirty());
}

// ---- Comments and centring ------------------------------------------------------------------

void TestTreeOps::commentedText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("expected");
    // The part before the first "//" is kept exactly and "// " with the comment is put after it.
    // So "A // b // c" loses both old comments, and a text without a marker gets one directly
    // behind it with no blank: "Serf at 1,2// x".
    QTest::addRow("item") << "Road at 3,4 // old"
                          << "north"
                          << "Road at 3,4 // north";
    QTest::addRow("empty comment") << "Road at 3,4 // old"
                                   << ""
                                   << "Road at 3,4 // ";
    QTest::addRow("multiplayer team") << "Team 2 //"
                                      << "left"
                                      << "Team 2 // left";
    QTest::addRow("AI team") << "Team 1 (AI) // "
                             << "left"
                             << "Team 1 (AI) // left";
    QTest::addRow("no marker") << "Serf at 1,2"
                               << "x"
                               << "Serf at 1,2// x";
    QTest::addRow("second marker") << "A // b // c"
                                   << "d"
                                   << "A // d";
}

void TestTreeOps::commentedText() {
    QFETCH(QString, text);
    QFETCH(QString, comment);
    QFETCH(QString, expected);
    QCOMPARE(CommentedText(text, comment), expected);
}

void TestTreeOps::setComment() {
    TTestMission mission;
    LoadScript(mission, SmallMission());
    TTreeNode* house = Path(mission, {"Team 1", "Buildings"})->Child(0);
    mission->Tree().SetSelected(house);
    TFakeTreeEditHost host;
    host.InputAnswer = QStringLiteral("north");
    QVERIFY(SetItemComment(*mission, host));
    // The input box is offered the present comment, "store", as the last part of the logged line.
    QCOMPARE(host.Log, QStringList{QStringLiteral(
                           "InputBox Set comment|Please enter the comment for this item|store")});
    QCOMPARE(house->Data()->Comment, QStringLiteral("north"));
    QCOMPARE(house->Text(), QStringLiteral("Storehouse at 10,12 with damadge 20 // north"));
    QCOMPARE(host.Modified, 1);
    VerifyRoundTrip(mission);

    // Cancelled: the old comment stays, the text is rewritten with it, still modified.
    host.InputAnswer.reset();
    // The text is spoiled first, so its rebuilding from the stored comment can be seen.
    house->SetText(QStringLiteral("Storehouse at 10,12 with damadge 20 //"));
    QVERIFY(SetItemComment(*mission, host));
    QCOMPARE(house->Data()->Comment, QStringLiteral("north"));
    QCOMPARE(house->Text(), QStringLiteral("Storehouse at 10,12 with damadge 20 // north"));
    QCOMPARE(host.Modified, 2);

    // No object: only the modified mark.
    mission->Tree().SetSelected(Path(mission, {"Team 1", "Village"}));
    // The result is false although the host is told of a change, so a caller cannot take the
    // return value for the modified state. The log still has the two boxes from before: no comment
    // was asked for.
    QVERIFY(!SetItemComment(*mission, host));
    QCOMPARE(host.Modified, 3);
    QCOMPARE(host.Log.size(), 2);

    // No node selected: nothing at all.
    mission->Tree().SetSelected(nullptr);
    QVERIFY(!SetItemComment(*mission, host));
    QCOMPARE(host.Modified, 3);
}

void TestTreeOps::commentKeptAsTheFileReadsIt_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("comment");
    // The reader trims blanks and control characters at a comment's ends; what it keeps
    // between them stays as typed.
    QTest::newRow("blanks at both ends") << "  two  spaces  "
                                         << "two  spaces";
    QTest::newRow("a tab and a blank") << "\tnorth gate "
                                       << "north gate";
    // A comment of blanks alone ends up empty, while the two blanks inside "two  spaces" in the
    // first row have to stay.
    QTest::newRow("blanks only") << "   "
                                 << "";
    QTest::newRow("nothing to trim") << "north"
                                     << "north";
}

void TestTreeOps::commentKeptAsTheFileReadsIt() {
    QFETCH(QString, typed);
    QFETCH(QString, comment);
    TTestMission mission;
    LoadScript(mission, SmallMission());
    TTreeNode* house = Path(mission, {"Team 1", "Buildings"})->Child(1);
    mission->Tree().SetSelected(house);
    TFakeTreeEditHost host;
    // The answer goes in untrimmed; the trimming has to happen in SetItemComment, before the
    // object and the text get the comment.
    host.InputAnswer = typed;
    QVERIFY(SetItemComment(*mission, host));
    QCOMPARE(house->Data()->Comment, comment);
    // The text must use the kept comment and not the typed one, or the tree would differ from the
    // file after a reload.
    QCOMPARE(house->Text(), QStringLiteral("School House at 14,12 // ") + comment);
    // Saved and read back, the item is what the tree shows.
    VerifyRoundTrip(mission);
}

void TestTreeOps::centerScreen() {
    TGenericMissionObject object(uvoBuilding);
    object.X = 10;
    object.Y = 5;
    // Both results fit 40 pixels per field less half the view: 10 * 40 - 600 / 2 = 100 and 5 * 40
    // - 380 / 2 = 10. The place thus ends up in the middle of the view.
    QCOMPARE(CenterScrollPosition(object, QSize(600, 380)), QPoint(100, 10));
}

void TestTreeOps::commentCodePage() {
    // English missions are stored in Windows-1252.
    QVERIFY(FitsMissionCodePage(QStringLiteral("Caf\u00e9 north")));
    QVERIFY(!FitsMissionCodePage(QStringLiteral("\u03a9mega")));
    QVERIFY(FitsMissionCodePage(QString()));
}

void TestTreeOps::commentRefusals_data() {
    QTest::addColumn<QString>("comment");
    QTest::addColumn<int>("refusal"); // -1: none
    QTest::addRow("plain") << "north gate" << -1;
    QTest::addRow("empty") << "" << -1;
    // Only two slashes in a row start a comment in the file, so single ones and a backslash are
    // accepted.
    QTest::addRow("single slashes") << "a/b \\ c" << -1;
    QTest::addRow("comment marker") << "north gate // x" << int(TRs::umain_rscommentmarker);
    QTest::addRow("marker at the end") << "x//" << int(TRs::umain_rscommentmarker);
    // This comment has both faults, so the row also fixes the order: the code page is reported
    // before the marker.
    QTest::addRow("outside the code page")
        << "\u03a9mega // x" << int(TRs::umain_rscommentcodepage);
}

// A comment the mission file would not give back as typed is refused with its reason.
void TestTreeOps::commentRefusals() {
    QFETCH(QString, comment);
    QFETCH(int, refusal);
    const std::optional<TRs> found = CommentRefusal(comment);
    // The optional is mapped to -1 for "not refused", the value the data rows use.
    QCOMPARE(found ? int(*found) : -1, refusal);
    if (refusal >= 0)
        return;
    // A comment that is not refused reads back as it was set.
    TTestMission mission;
    LoadScript(mission, SmallMission());
    mission->Tree().SetSelected(Path(mission, {"Team 1", "Buildings"})->Child(1));
    TFakeTreeEditHost host;
    host.InputAnswer = comment;
    QVERIFY(SetItemComment(*mission, host));
    TTestMission again;
    LoadScript(again, GeneratedScript(*mission));
    QCOMPARE(Path(again, {"Team 1", "Buildings"})->Child(1)->Data()->Comment, comment);
}

namespace {

// The edits of the tree that the map must follow.
enum class TTreeEdit {
    HousePlace,
    HouseType,
    AddRoad,
    AddAfterRoad,
    DuplicateHouse,
    MoveRoad,
    DeleteHouse,
    DeleteAllRoads,
    Toggle,
    Comment,
    AddTeam,
    DeleteTeam,
    SetAsHuman,
};

} // namespace

void TestTreeOps::mapFollowsEveryEdit_data() {
    QTest::addColumn<int>("edit");
    // Tells whether the map's display list must differ after the edit. Changing the order of the
    // roads, an alliance, a comment or a team's kind, or adding an empty team, must leave the
    // pictures as they were.
    QTest::addColumn<bool>("changesPictures");
    QTest::addRow("house moved in its dialog") << int(TTreeEdit::HousePlace) << true;
    QTest::addRow("house type changed") << int(TTreeEdit::HouseType) << true;
    QTest::addRow("road added") << int(TTreeEdit::AddRoad) << true;
    QTest::addRow("road added after another") << int(TTreeEdit::AddAfterRoad) << true;
    QTest::addRow("house duplicated") << int(TTreeEdit::DuplicateHouse) << true;
    QTest::addRow("road moved down") << int(TTreeEdit::MoveRoad) << false;
    QTest::addRow("house deleted") << int(TTreeEdit::DeleteHouse) << true;
    QTest::addRow("all roads deleted") << int(TTreeEdit::DeleteAllRoads) << true;
    QTest::addRow("alliance toggled") << int(TTreeEdit::Toggle) << false;
    QTest::addRow("comment set") << int(TTreeEdit::Comment) << false;
    QTest::addRow("team added") << int(TTreeEdit::AddTeam) << false;
    // The third team has a road, and it gets a new number when team 2 goes, so the pictures change
    // in more than the removed team's own items.
    QTest::addRow("team deleted") << int(TTreeEdit::DeleteTeam) << true;
    QTest::addRow("team set as human") << int(TTreeEdit::SetAsHuman) << false;
}

// Every edit of the tree leaves the map's grid dirty and redraws nothing itself; the redraw the
// document's notification of the edit brings shows the edit: the display list and the team
// palette are what a fresh rebuild gives, without a selection change in between.
void TestTreeOps::mapFollowsEveryEdit() {
    QFETCH(int, edit);
    QFETCH(bool, changesPictures);
    TPlainMapPictures pictures;
    // The plain pictures are in use while this scope lives. It is declared before the mission and
    // therefore destroyed after it, so the mission has them available to its end.
    TPicturesScope scope(pictures);
    TTestMission mission;
    // A third team with a road of its own, so that deleting team 2 renumbers it.
    QString script = SmallMission() + ScriptLines({"!SET_CURR_PLAYER 2", "!ENABLE_PLAYER 2",
                                                   "!SET_AI_PLAYER", "!SET_STREET 30 30"});
    // The player count has to match the added block. The check below that "Team 3" exists notices
    // when this replacement no longer finds its text.
    script.replace(QStringLiteral("!SET_MAX_PLAYER 2"), QStringLiteral("!SET_MAX_PLAYER 3"));
    LoadScript(mission, script);
    QVERIFY(Path(mission, {"Team 3"}));
    TMissionData& m = *mission;
    // A forced redraw first settles the grid, so that the list and the rebuild count taken next do
    // not contain work left over from loading.
    MapOf(m).MarkDirty();
    MapOf(m).RefreshMap();
    const QString before = DumpDisplayList(MapOf(m).Grid());
    const int64_t rebuilds = MapOf(m).Grid().Rebuilds();

    TFakeTreeEditHost host;
    TMissionTree& tree = m.Tree();
    // Selects by path for the cases that work on a team or an alliance entry; the others use the
    // node pointers taken below.
    const auto select = [&](const QStringList& path) { tree.SetSelected(Path(mission, path)); };
    // A team the Village page's list offers after the redraw (true) or no longer offers.
    std::optional<std::pair<QString, bool>> paletteTeam;
    TTreeNode* houses = Path(mission, {"Team 1", "Buildings"});
    TTreeNode* roads = Path(mission, {"Team 1", "Roads"});
    // Each case selects its node, prepares the answer of the dialog or message box, and requires
    // that the operation was accepted. The checks after the switch are common to all of them.
    switch (TTreeEdit(edit)) {
    case TTreeEdit::HousePlace:
        tree.SetSelected(houses->Child(0));
        // The comma expression sets the field and then returns true, which confirms the dialog.
        host.Dialog = [](TGenericMissionObject& o) { return o.X = 30, true; };
        QVERIFY(EditTreeItem(m, host));
        break;
    case TTreeEdit::HouseType:
        tree.SetSelected(houses->Child(0));
        host.Dialog = [](TGenericMissionObject& o) { return o.BuildingType = 5, true; };
        QVERIFY(EditTreeItem(m, host));
        break;
    case TTreeEdit::AddRoad:
        tree.SetSelected(roads);
        host.Dialog = [](TGenericMissionObject& o) { return o.X = 7, o.Y = 9, true; };
        QVERIFY(AddChildItem(m, host));
        break;
    case TTreeEdit::AddAfterRoad:
        tree.SetSelected(roads->Child(4));
        host.Dialog = [](TGenericMissionObject& o) { return o.X = 6, o.Y = 1, true; };
        QVERIFY(AddItemAfter(m, host));
        break;
    case TTreeEdit::DuplicateHouse:
        tree.SetSelected(houses->Child(1));
        QVERIFY(DuplicateNode(m, host));
        break;
    case TTreeEdit::MoveRoad:
        tree.SetSelected(roads->Child(0));
        QVERIFY(MoveNodeDown(m, host));
        break;
    case TTreeEdit::DeleteHouse:
        tree.SetSelected(houses->Child(0));
        QVERIFY(DeleteNode(m, host));
        break;
    case TTreeEdit::DeleteAllRoads:
        tree.SetSelected(roads);
        // The answer has to be registered before the operation asks its question.
        host.Box.ExpectMessageDlg(mrYes);
        QVERIFY(DeleteAllItems(m, host));
        break;
    case TTreeEdit::Toggle:
        // Toggling an alliance needs no prepared answer, since it opens no dialog.
        select({"Team 2", "Alliances", " Team 1"});
        QVERIFY(EditTreeItem(m, host));
        break;
    case TTreeEdit::Comment:
        tree.SetSelected(houses->Child(1));
        host.InputAnswer = QStringLiteral("north");
        QVERIFY(SetItemComment(m, host));
        break;
    case TTreeEdit::AddTeam:
        select({"Team 1"});
        QVERIFY(AddNewTeam(m, host));
        // The script has three teams, so the added one becomes "Team 4".
        paletteTeam = {QStringLiteral("Team 4"), true};
        break;
    case TTreeEdit::DeleteTeam:
        select({"Team 2"});
        host.Box.ExpectMessageDlg(mrYes);
        QVERIFY(DeleteTeam(m, host));
        // It is "Team 3" that disappears from the list when team 2 is deleted: the teams behind it
        // move up, and two names remain.
        paletteTeam = {QStringLiteral("Team 3"), false};
        break;
    case TTreeEdit::SetAsHuman:
        select({"Team 3"});
        host.Box.ExpectMessageDlg(mrYes);
        QVERIFY(SetAsHuman(m, host));
        break;
    }
    ULV_VERIFY_PROMPTS(host.Box);
    QVERIFY(host.Modified > 0);
    // The next redraw rebuilds the grid, or puts in and takes out what the grid kept track of.
    QVERIFY(MapOf(m).GridDirty() || MapOf(m).Grid().HasKnownEdits());
    QVERIFY(!MapOf(m).Quiet());
    // The edit itself must not have rebuilt the grid. The single redraw that follows has to do
    // exactly one rebuild, however many steps the edit took.
    QCOMPARE(MapOf(m).Grid().Rebuilds(), rebuilds);
    MapOf(m).RefreshMap();
    QCOMPARE(MapOf(m).Grid().Rebuilds(), rebuilds + 1);
    if (paletteTeam)
        QCOMPARE(MapOf(m).Grid().Palette().Teams.contains(paletteTeam->first), paletteTeam->second);
    const QString after = DumpDisplayList(MapOf(m).Grid());
    const TTeamPalette palette = MapOf(m).Grid().Palette();
    // Both directions matter: an edit that should show but does not, and one that changes pictures
    // it has no reason to touch.
    QCOMPARE(after != before, changesPictures);
    // Nothing is left for a later redraw.
    MapOf(m).MarkDirty();
    MapOf(m).RefreshMap();
    QCOMPARE(after, DumpDisplayList(MapOf(m).Grid()));
    QVERIFY(palette == MapOf(m).Grid().Palette());
}

// ---- Item texts and icons -------------------------------------------------------------------

void TestTreeOps::itemLook_data() {
    QTest::addColumn<int>("kind");
    // The old text matters for the kinds whose label is taken from it, such as the AI values. The
    // others are built from the fields alone.
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("text");
    // An image of -1 means that the row does not check it.
    QTest::addColumn<int>("image");
    QTest::addColumn<QString>("fieldsAfter"); // DumpObject after, where it matters

    QTest::addRow("house with damage")
        << int(uvoBuilding) << ""
        << "Building=Farm;X=12;Y=30;Damage=20;Comment=near the river"
        << "Farm at 12,30 with damadge 20 // near the river" << 14 << "";
    QTest::addRow("house without damage") << int(uvoBuilding) << ""
                                          << "Building=Farm;X=1;Y=2"
                                          << "Farm at 1,2 // " << 14 << "";
    QTest::addRow("serf") << int(uvoUnit) << ""
                          << "Unit=Serf;X=5;Y=7"
                          << "Serf at 5,7 // " << 40 << "";
    QTest::addRow("ware") << int(uvoWare) << ""
                          << "Ware=Iron;Amount=25"
                          << "25 Iron" << -1 << "";
    // Player is stored from 0 and shown from 1, so Player=1 reads "player 2". The lost goal below
    // shares the text and differs in its icon.
    QTest::addRow("goal") << int(uvoGoal) << ""
                          << "GoalType=1;GoalStatus=1;Player=1"
                          << "Destroy all troops of player 2" << 124 << "";
    QTest::addRow("lost goal") << int(uvoLostGoal) << ""
                               << "GoalType=1;GoalStatus=1;Player=1"
                               << "Destroy all troops of player 2" << 123 << "";
    QTest::addRow("clear up") << int(uvoClearUp) << ""
                              << "Radius=10;X=40;Y=40"
                              << "Radius 10 at 40,40 // " << 98 << "";
    QTest::addRow("message") << int(uvoSendMessage) << ""
                             << "MessageNumber=3;MessageDelay=60"
                             << "Message 3 after 60 seconds // " << 125 << "";
    QTest::addRow("attack") << int(uvoAIAttack) << ""
                            << "AttackType=1;AttackTarget=0"
                            << "Type: Once Target: Closest Unit // " << 138 << "";
    QTest::addRow("alliance") << int(uvoAlly) << "x"
                              << "Player=1;AllianceType=1"
                              << " Team 2: Allied" << 117 << "";
    // A road's text has no comment part, so the comment given here must not appear.
    QTest::addRow("road") << int(uvoRoad) << ""
                          << "X=3;Y=4;Comment=ignored"
                          << "Road at 3,4" << 35 << "";
    QTest::addRow("centre") << int(uvoCenterScreen) << ""
                            << "X=3;Y=4"
                            << "Center Screen at 3,4" << 38 << "";
    // The old text is kept up to its colon and the value is put behind it. An Amount of -1 reads
    // "Default". Without a colon the whole text counts as the label: "Town" becomes "Town 80".
    QTest::addRow("AI value") << int(uvoAIMaxRecruits) << "AI Max Recruits: Default"
                              << "Amount=12"
                              << "AI Max Recruits: 12" << 131 << "";
    QTest::addRow("AI value default") << int(uvoAIMaxRecruits) << "AI Max Recruits: 12"
                                      << "Amount=-1"
                                      << "AI Max Recruits: Default" << 131 << "";
    QTest::addRow("AI value without colon") << int(uvoAITownDefence) << "Town"
                                            << "Amount=80"
                                            << "Town 80" << 131 << "";
    QTest::addRow("formation") << int(uvoDefenceFormation) << "Melee: Default"
                               << "AIGroupType=0;Rows=3;Amount=12"
                               << "Melee: 3 Rows, 12 Men" << 131 << "";
    // Rows=-1 alone makes the formation the default one, and the look then resets Amount from 5 to
    // -1 as well. This is why the fields are checked after the call.
    QTest::addRow("formation default") << int(uvoDefenceFormation) << "Melee: 1 Rows, 1 Men"
                                       << "AIGroupType=0;Rows=-1;Amount=5"
                                       << "Melee: Default" << 131 << "Kind=39 Amount=-1 Rows=-1";
    QTest::addRow("AI defence") << int(uvoAIDefence) << ""
                                << "AIGroupType=2;X=4;Y=5"
                                << "Ranged at 4,5 // " << 103 << "";
    // With both targets given the move is kept: Moving is set and the attack target goes back to
    // -1,-1.
    QTest::addRow("troops moving wins")
        << int(uvoTroops) << ""
        << "Troop=Militia;Amount=12;X=30;Y=41;MoveX=35;MoveY=50;"
           "AttackX=60;AttackY=61;FullCondition=1"
        << "12 Militia at 30,41 Moving to 35,50 on full health // " << 86 + 14
        << "Kind=32 X=30 Y=41 Moving=1 MoveX=35 MoveY=50 AttackX=-1 AttackY=-1 Amount=12 "
           "FullCondition=1";
    // The flags follow from the targets. A move target of -1,-1 clears the Moving flag that was
    // passed in, and the attack target 6,7 sets Attacking.
    QTest::addRow("troops attacking")
        << int(uvoTroops) << ""
        << "Troop=Militia;Amount=2;X=1;Y=2;MoveX=-1;MoveY=-1;AttackX=6;"
           "AttackY=7;Moving=1"
        << "2 Militia at 1,2 Attacking 6,7 // " << 100
        << "Kind=32 X=1 Y=2 Attacking=1 MoveX=-1 MoveY=-1 AttackX=6 AttackY=7 Amount=2";
    // ColorIndex 60 stands for a custom colour, so the remap text itself is shown where a named
    // colour would have its name.
    QTest::addRow("custom colour") << int(uvoTeamColor) << ""
                                   << "ColorIndex=60;CustomRemap=1 2 3"
                                   << "Color: Custom (1 2 3)" << 119 << "";
    QTest::addRow("custom minimap colour") << int(uvoMiniMapColor) << ""
                                           << "ColorIndex=60;CustomPalette=77"
                                           << "Minimap Color: Custom (77)" << 120 << "";
    QTest::addRow("map file") << int(uvoSetMap) << ""
                              << "MapFile=maps\\a b.map"
                              << "Map File: \"maps\\a b.map\"" << 131 << "";
}

void TestTreeOps::itemLook() {
    QFETCH(int, kind);
    QFETCH(QString, oldText);
    QFETCH(QString, fields);
    QFETCH(QString, text);
    QFETCH(int, image);
    QFETCH(QString, fieldsAfter);
    TTestMission mission;
    TTreeNode* node = mission->Tree().Add(oldText);
    // The node starts with icon 131, so the rows that expect 131 also pass when the edit leaves
    // the icon as it was.
    node->SetImageIndex(131);
    mission->Tree().SetData(node, std::make_unique<TGenericMissionObject>(kind));
    SetFields(*node->Data(), fields);
    // ItemLookAfterEdit gives back the new text and icon and does not put them on the node, but it
    // may change the object's fields, as the formation and troop rows show.
    const std::optional<TTreeItemLook> look = ItemLookAfterEdit(*node->Data(), *node);
    QVERIFY(look.has_value());
    QCOMPARE(look->Text, text);
    if (image >= 0)
        QCOMPARE(look->Image, image);
    if (!fieldsAfter.isEmpty())
        QCOMPARE(DumpObject(node->Data()), fieldsAfter);
}

// The dialog confirms a building type for which there is no name. The failure has to be caught and
// reported, and the item must keep its old text and icon and not show half of a new look.
void TestTreeOps::listPositionOutOfRangeIsReported() {
    TTestMission mission;
    LoadScript(mission, SmallMission());
    TTreeNode* house = Path(mission, {"Team 1", "Buildings"})->Child(1);
    const QString text = house->Text();
    const int image = house->ImageIndex();
    mission->Tree().SetSelected(house);
    TFakeTreeEditHost host;
    host.Dialog = [](TGenericMissionObject& object) {
        object.BuildingType = 28;
        return true;
    };
    QVERIFY(EditTreeItem(*mission, host));
    QCOMPARE(mission.Errors.Messages.size(), 1);
    QVERIFY(mission.Errors.Messages[0].contains(QStringLiteral("Function: Edit Tree View Item")));
    QVERIFY(mission.Errors.Messages[0].contains(QStringLiteral("Type: Invalid integer")));
    QVERIFY(mission.Errors.Messages[0].contains(QStringLiteral("Section: 02: Opening dialog")));
    QCOMPARE(house->Text(), text);
    QCOMPARE(house->ImageIndex(), image);
    // The edit still counts as a change and returns true, because the dialog was confirmed and the
    // object was written before the text failed.
    QCOMPARE(host.Modified, 1);
    QCOMPARE(mission->Tree().Selected(), house);
}

void TestTreeOps::toggles_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("image");
    QTest::addColumn<bool>("changed");
    QTest::addRow("alliance to enemies") << int(uvoAlly) << "Player=2;AllianceType=1"
                                         << " Team 3: Enemies" << 118 << true;
    QTest::addRow("alliance to allied") << int(uvoAlly) << "Player=0;AllianceType=0"
                                        << " Team 1: Allied" << 117 << true;
    // Type 5 is neither allied nor enemies, so there is nothing to switch to: the object, the text
    // "old" and icon 1 all stay.
    QTest::addRow("alliance out of pair") << int(uvoAlly) << "Player=0;AllianceType=5"
                                          << "old" << 1 << false;
    // The flag says that the AI does not build, so the wording is the other way round: turning it
    // from 0 to 1 gives "Auto Build: No". For the other two flags 1 reads "Yes".
    QTest::addRow("auto build off") << int(uvoAINoBuild) << "Flag=0"
                                    << "AI Auto Build: No" << 128 << true;
    QTest::addRow("auto build on") << int(uvoAINoBuild) << "Flag=1"
                                   << "AI Auto Build: Yes" << 129 << true;
    QTest::addRow("allow all on") << int(uvoAllowAllBuildings) << "Flag=0"
                                  << "Allow All Buildings: Yes" << 127 << true;
    QTest::addRow("allow all off") << int(uvoAllowAllBuildings) << "Flag=1"
                                   << "Allow All Buildings: No" << 126 << true;
    QTest::addRow("clear all on") << int(uvoClearAll) << "Flag=0"
                                  << "Clear Entire Map: Yes" << 150 << true;
    QTest::addRow("clear all off") << int(uvoClearAll) << "Flag=1"
                                   << "Clear Entire Map: No" << 149 << true;
}

void TestTreeOps::toggles() {
    QFETCH(int, kind);
    QFETCH(QString, fields);
    QFETCH(QString, text);
    QFETCH(int, image);
    QFETCH(bool, changed);
    TTestMission mission;
    LoadScript(mission, SmallMission());
    TTreeNode* parent = Path(mission, {"Team 1", "Village"});
    // The node hangs below "Village" whatever its kind, so the toggle has to go by the object's
    // kind and not by its place in the tree.
    TTreeNode* node = mission->Tree().AddChild(parent, QStringLiteral("old"));
    node->SetImageIndex(1);
    mission->Tree().SetData(node, std::make_unique<TGenericMissionObject>(kind));
    SetFields(*node->Data(), fields);
    const QString before = DumpObject(node->Data());
    mission->Tree().SetSelected(node);
    TFakeTreeEditHost host;
    QVERIFY(EditTreeItem(*mission, host));
    QCOMPARE(node->Text(), text);
    QCOMPARE(node->ImageIndex(), image);
    QCOMPARE(node->SelectedIndex(), image);
    QCOMPARE(DumpObject(node->Data()) != before, changed);
    // The edit is reported even in the row where nothing changes.
    QCOMPARE(host.Modified, 1);
    // A toggle works at once and opens no dialog.
    QVERIFY(host.Log.isEmpty());
    QCOMPARE(mission.Errors.Messages, QStringList());
}

void TestTreeOps::missionTypeToggle_data() {
    QTest::addColumn<bool>("multiplayer");
    QTest::addColumn<int>("firstType");
    QTest::addColumn<int>("firstImage");
    QTest::addColumn<int>("secondType");
    QTest::addColumn<int>("secondImage");
    // The type switches within a pair, 0 and 1 for single player, 2 and 3 for multiplayer. A
    // loaded mission starts at the lower one, so the first edit gives 1 or 3 and the second goes
    // back.
    QTest::addRow("single player") << false << 1 << 4 << 0 << 121;
    QTest::addRow("multiplayer") << true << 3 << 151 << 2 << 145;
}

void TestTreeOps::missionTypeToggle() {
    QFETCH(bool, multiplayer);
    QFETCH(int, firstType);
    QFETCH(int, firstImage);
    QFETCH(int, secondType);
    QFETCH(int, secondImage);
    TTestMission mission;
    LoadScript(mission, multiplayer ? MultiplayerHeader(2) : SmallMission());
    TTreeNode* node = Path(mission, {"Generic", "Mission Type"});
    mission->Tree().SetSelected(node);
    TFakeTreeEditHost host;
    EditTreeItem(*mission, host);
    QCOMPARE(int(node->Data()->MissionType), firstType);
    QCOMPARE(node->Text(),
             QStringLiteral("Mission Type: ") + DialogText.MissionTypeNames[firstType]);
    QCOMPARE(node->ImageIndex(), firstImage);
    // The round trip is checked between the two edits, while the type differs from the one that
    // was loaded.
    VerifyRoundTrip(mission);
    EditTreeItem(*mission, host);
    QCOMPARE(int(node->Data()->MissionType), secondType);
    QCOMPARE(node->ImageIndex(), secondImage);
    QCOMPARE(host.Modified, 2);
}

// ---- The item edit --------------------------------------------------------------------------

void TestTreeOps::editWithoutObject() {
    TTestMission mission;
    LoadScript(mission, SmallMission());
    TFakeTreeEditHost host;
    const QString before = DumpTree(mission->Tree());
    // No node selected: nothing at all.
    mission->Tree().SetSelected(nullptr);
    const int refreshes = mission.Hooks.Refreshes;
    // The result is true even with nothing selected, so it does not tell whether anything was
    // edited.
    QVERIFY(EditTreeItem(*mission, host));
    QCOMPARE(mission.Hooks.Refreshes, refreshes);
    // A team node (top level) and a group node: no mark, the map selection cleared, and no
    // redraw (only the document redraws the map, after an edit).
    for (const QStringList& path :
         {QStringList{"Team 1"}, QStringList{"Team 1", "Village"}, QStringList{"Generic"}}) {
        // A house is selected on the map first, so that the clearing is a real change. The
        // counters below are read after this, because selecting it may call the hooks as well.
        MapOf(*mission).SetSelected(Path(mission, {"Team 1", "Buildings"})->Child(0)->Data());
        mission->Tree().SetSelected(Path(mission, path));
        const int count = mission.Hooks.Refreshes;
        const std::size_t shown = mission.Hooks.Selections.size();
        QVERIFY(EditTreeItem(*mission, host));
        // The map selection is cleared.
        QVERIFY(mission.Hooks.Selections.size() > shown);
        // The first selection reported during the edit has to be null; entries before that index
        // come from the preparation.
        QCOMPARE(mission.Hooks.Selections[shown], nullptr);
        QCOMPARE(mission.Hooks.Refreshes, count);
    }
    QCOMPARE(host.Modified, 0);
    QVERIFY(host.Log.isEmpty());
}

// A category has an object but no dialog of its own. Editing it still reports a change, while the
// whole tree, selection mark included, stays the same.
void TestTreeOps::editCategoryMarksOnly() {
    TTestMission mission;
    LoadScript(mission, SmallMission());
    TFakeTreeEditHost host;
    TTreeNode* roads = Path(mission, {"Team 1", "Roads"});
    mission->Tree().SetSelected(roads);
    const QString before = DumpTree(mission->Tree());
    QVERIFY(EditTreeItem(*mission, host));
    QCOMPARE(host.Modified, 1);
    QVERIFY(host.Log.isEmpty());
    QCOMPARE(DumpTree(mission->Tree()), before);
}

// Cancelling keeps the fields, but the text is rebuilt from them all the same: "stale" must give
// way to the proper text. The host is told of a change although nothing was altered, and the map
// selects the house.
void TestTreeOps::editCancelledRebuildsText() {
    TTestMission mission;
    LoadScript(mission, SmallMission());
    TTreeNode* house = Path(mission, {"Team 1", "Buildings"})->Child(0);
    const QString fields = DumpObject(house->Data());
    house->SetText(QStringLiteral("stale"));
    mission->Tree().SetSelected(house);
    TFakeTreeEditHost host;
    host.Dialog = [](TGenericMissionObject&) { return false; };
    QVERIFY(EditTreeItem(*mission, host));
    // The number in the log is the object's kind, 5 for a building.
    QCOMPARE(host.Log, QStringList{QStringLiteral("EditObject 5")});
    QCOMPARE(host.Modified, 1);
    QCOMPARE(DumpObject(house->Data()), fields);
    QCOMPARE(house->Text(), QStringLiteral("Storehouse at 10,12 with damadge 20 // store"));
    QCOMPARE(MapOf(*mission).Selected(), house->Data());
}

void TestTreeOps::editMapFile_data() {
    QTest::addColumn<bool>("accept");
    QTest::addRow("accepted") << true;
    QTest::addRow("cancelled") << false;
}

void TestTreeOps::editMapFile() {
    QFETCH(bool, accept);
    TTestMission mission;
    LoadScript(mission, SmallMission());
    TTreeNode* node = Path(mission, {"Generic", "Map File"});
    node->SetText(QStringLiteral("stale"));
    mission->Tree().SetSelected(node);
    TFakeTreeEditHost host;
    // Without an answer the fake host acts as if the file dialog had been cancelled.
    if (accept)
        host.MapFileAnswer = QStringLiteral("maps\\new.map");
    QVERIFY(EditTreeItem(*mission, host));
    // The dialog is offered the present file name, whatever the node's text says.
    QCOMPARE(host.Log, QStringList{QStringLiteral("EditMapFile m.map")});
    const QString name = accept ? QStringLiteral("maps\\new.map") : QStringLiteral("m.map");
    QCOMPARE(node->Data()->MapFile, name);
    QCOMPARE(node->Text(), QStringLiteral("Map File: \"") + name + u'"');
    // Unlike the object dialogs, choosing a map file must not set the object's Edited flag.
    QVERIFY(!node->Data()->Edited);
    VerifyRoundTrip(mission);
}

// ---- The popup menu -------------------------------------------------------------------------

void TestTreeOps::popupRoles_data() {
    QTest::addColumn<bool>("multiplayer");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("menu");

    // %1 is the state of "Set as Human", which is offered for a single-player mission's team and
    // disabled for a multiplayer one.
    const QString team =
        "Expand/Collapse 0 + | Move Up 1 - | Move Down 2 - | Add New Team 3 + | Delete Team 4 + | "
        "Set as Human 6 %1 | Set comment 7 + | Center Screen on 11 -";
    const QString other =
        "Expand/Collapse 0 + | Move Up 1 - | Move Down 2 - | Add New 3 - | Delete All 4 - | "
        "Duplicate 5 - | Set comment 7 - | Center Screen on 11 -";
    const QString category =
        "Expand/Collapse 0 + | Move Up 1 - | Move Down 2 - | Add New 3 + | Delete All 4 + | "
        "Duplicate 5 - | Set comment 7 - | Center Screen on 11 -";
    // %1 is the whole first entry, since a setting offers either "Properties" or "Toggle". %2 is
    // the centring state, which is on just for settings that have a place on the map.
    const QString setting =
        "%1 | Move Up 1 - | Move Down 2 - | Add Item (After) 3 - | Delete 4 - | Duplicate 5 - | "
        "Set comment 7 - | Center Screen on 11 %2";
    // Both placeholders depend on the kind of item: %1 for the comment, %2 for centring. The ware
    // row has both off, as its text has no comment and it has no place on the map.
    const QString item = "Properties 8 + | Move Up 1 + | Move Down 2 + | Add Item (After) 3 + | "
                         "Delete 4 + | Duplicate 5 + | Set comment 7 %1 | Center Screen on 11 %2";
    const int R1 = int(TTreeNodeRole::Team), R2 = int(TTreeNodeRole::Category),
              R3 = int(TTreeNodeRole::Setting), R4 = int(TTreeNodeRole::Item),
              R5 = int(TTreeNodeRole::Other);

    QTest::addRow("team") << false << "Team 2" << R1 << team.arg("+");
    QTest::addRow("multiplayer team") << true << "Team 1" << R1 << team.arg("-");
    QTest::addRow("generic") << false << "Generic" << R5 << other;
    QTest::addRow("group") << false << "Team 1/Village" << R5 << other;
    QTest::addRow("alliances") << false << "Team 1/Alliances" << R5 << other;
    QTest::addRow("buildings") << false << "Team 1/Buildings" << R2 << category;
    QTest::addRow("team's centre")
        << true << "Team 1/Center Screen" << R3 << setting.arg("Properties 8 +", "+");
    // The path leaves out "Alliances"; the leading blank is what makes it find the entry and not a
    // team node.
    QTest::addRow("alliance entry")
        << false << "Team 1/ Team 2" << R3 << setting.arg("Toggle 9 +", "-");
    QTest::addRow("centre child") << false << "Generic/Center Screen" << R3
                                  << setting.arg("Properties 8 +", "+");
    QTest::addRow("AI value") << false << "Team 2/AI Max Recruits" << R3
                              << setting.arg("Properties 8 +", "-");
    QTest::addRow("house") << false << "Team 1/Buildings/Storehouse" << R4 << item.arg("+", "+");
    QTest::addRow("ware") << false << "Team 1/Wares/30" << R4 << item.arg("-", "-");
    QTest::addRow("troops") << false << "Team 1/Troops/9" << R4 << item.arg("+", "+");
}

void TestTreeOps::popupRoles() {
    QFETCH(bool, multiplayer);
    QFETCH(QString, path);
    QFETCH(int, role);
    QFETCH(QString, menu);
    TTestMission mission;
    LoadScript(mission, multiplayer ? MultiplayerHeader(2) : SmallMission());
    TTreeNode* node = Path(mission, path.split(u'/'));
    // The role is checked apart from the menu, so a failure tells whether the node was classed
    // wrongly or the menu was built wrongly from the right role.
    QCOMPARE(int(NodeRole(node)), role);
    mission->Tree().SetSelected(node);
    const int refreshes = mission.Hooks.Refreshes;
    TGenericMissionObject* const shownOnMap = MapOf(*mission).Selected();
    const TPopupMenu shown = RefreshTreePopup(*mission, DesignPopupMenu());
    QCOMPARE(MenuText(shown), menu);
    // The refresh leaves the map alone: its document has it follow the tree's selection, and
    // only the document redraws it.
    QCOMPARE(MapOf(*mission).Selected(), shownOnMap);
    QCOMPARE(mission.Hooks.Refreshes, refreshes);
}

void TestTreeOps::popupEmptyTree() {
    // No script is loaded, so the tree has no node at all and there is nothing the refresh could
    // select.
    TTestMission mission;
    TPopupMenu previous = DesignPopupMenu();
    const int refreshes = mission.Hooks.Refreshes;
    const TPopupMenu menu = RefreshTreePopup(*mission, previous);
    // The entries that need a node are disabled. The centring entry is expected with icon -1 and
    // enabled, unlike in the menus of the roles above, where it has icon 11.
    QCOMPARE(MenuText(menu),
             QStringLiteral("Expand/Collapse 0 - | Move Up 1 - | Move Down 2 - | Add New 3 - "
                            "| Delete All 4 - | Duplicate 5 - | Set comment 7 - | Center "
                            "Screen on -1 +"));
    QCOMPARE(int(NodeRole(nullptr)), int(TTreeNodeRole::None));
    QCOMPARE(mission.Hooks.Refreshes, refreshes);
}

void TestTreeOps::popupSelectsFirstNode() {
    TTestMission mission;
    LoadScript(mission, SmallMission());
    // The tree has nodes but no selection. The refresh must then select the first one itself and
    // build the menu for it, so the menu and the selection agree.
    mission->Tree().SetSelected(nullptr);
    const TPopupMenu menu = RefreshTreePopup(*mission, DesignPopupMenu());
    QCOMPARE(mission->Tree().Selected(), mission->Tree().First());
    QCOMPARE(mission->Tree().First()->Text(), QStringLiteral("Generic"));
    QVERIFY(menu[0].Enabled);
    // The first entry is checked by its action here, because "Generic" is a node to expand and has
    // no properties to edit.
    QCOMPARE(menu[0].Action, TTreeAction::ExpandCollapse);
}

// This macro defines main, so this test and test_tree_dialogs.cpp have to be built as separate
// programs.
QTEST_GUILESS_MAIN(TestTreeOps)
#include "test_tree_ops.moc"
