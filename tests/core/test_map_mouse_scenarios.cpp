// The mouse on a loaded mission: selecting and cycling by press and click, the popup, dragging
// and dropping, double clicks, placing and deleting from the Village palette, and the edits
// surviving a save and a reload.

#include "EnglishTexts.h"
#include "FakeTreeEditHost.h"
#include "MapTestKit.h"
#include "ParserTestKit.h"
#include "ScriptFixtures.h"
#include "TreeDump.h"

#include "MoWriter.h"
#include "i18n/Catalog.h"
#include "i18n/Strings.h"
#include "map/MapMouse.h"
#include "map/MapTables.h"
#include "map/MissionGrid.h"
#include "map/MissionMap.h"
#include "map/Placing.h"
#include "map/TileQueries.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TreeItemEdit.h"
#include "mission/TreeOps.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

using namespace ulv;

namespace {

constexpr int SchoolHouse = 0; // EntranceX 1
constexpr int Inn = 1; // EntranceX 1; covers X - 2 .. X + 1, rows Y - 2 .. Y, not (X - 2, Y - 2)

QString House(int building, int x, int y) {
    return QStringLiteral("!SET_HOUSE %1 %2 %3\r\n")
        .arg(CodeAt(BuildingCodes, building))
        .arg(x)
        .arg(y);
}

QString Line(const QString& command, int x, int y) {
    return QStringLiteral("%1 %2 %3\r\n").arg(command).arg(x).arg(y);
}

// Team 1: an inn at (10, 10) (entrance (9, 10)), two roads and a plough field on (4, 4), a road
// on (7, 7); team 2: a unit on (20, 20).
QString VillageScript() {
    return SinglePlayerHeader(2) + House(Inn, 10, 10) + Line("!SET_STREET", 4, 4) +
           Line("!SET_STREET", 4, 4) + Line("!SET_STREET", 7, 7) + Line("!SET_FIELD", 4, 4) +
           QStringLiteral("!SET_CURR_PLAYER 1\r\n!SET_UNIT %1 20 20\r\n").arg(CodeAt(UnitCodes, 0));
}

// A loaded mission on a 60 x 60 map, with the window and the document faked.
struct TScene {
    TMapData Map;
    TFakeMapWindow Window;
    TFakeMapOwner Owner;
    TTestMission Mission;

    explicit TScene(const QString& script, bool withMap = true) {
        DialogText.LoadTexts();
        MapOf(*Mission).SetGameMap(&Map);
        if (withMap)
            Map.MapX = Map.MapY = 60;
        LoadScript(Mission, script);
        MapOf(*Mission).SetHooks(&Window);
        MapOf(*Mission).SetOwner(&Owner);
        Window.Team = 0;
        Redraw();
    }
    TScene(const TScene&) = delete;
    TScene& operator=(const TScene&) = delete;

    TMissionData& M() { return *Mission; }
    TMissionTree& Tree() { return Mission->Tree(); }
    void Redraw() {
        MapOf(M()).MarkDirty();
        MapOf(M()).RefreshMap();
    }
    static QPoint Pixel(int x, int y) { return {x * TileSize + 7, y * TileSize + 9}; }
    void Move(int x, int y) { MapMouseMove(MapOf(M()), Pixel(x, y)); }
    void Press(int x, int y, TMouseButton button = TMouseButton::Left, bool ctrl = false) {
        QVERIFY(PressOnMap(MapOf(M()), button, ctrl, Pixel(x, y)));
    }
    void Release(TMouseButton button = TMouseButton::Left) {
        QVERIFY(ReleaseOnMap(MapOf(M()), button));
    }
    // A left press and release on the tile, then the click.
    void Click(int x, int y) {
        Press(x, y);
        Release();
        QVERIFY(ClickOnMap(MapOf(M())));
    }
    // The n-th object of the kind standing on the tile, in tree order.
    TGenericMissionObject* Find(int kind, int x, int y, int n = 0) {
        for (TTreeNode* node = Tree().First(); node; node = node->GetNext())
            if (TGenericMissionObject* o = node->Data();
                o && o->Kind == kind && o->X == x && o->Y == y && n-- == 0)
                return o;
        return nullptr;
    }
    int Count(int kind) {
        int count = 0;
        for (TTreeNode* node = Tree().First(); node; node = node->GetNext())
            count += node->Data() && node->Data()->Kind == kind;
        return count;
    }
    QString SelectedText() {
        const TTreeNode* node = Tree().Selected();
        return node ? node->Text().section(QStringLiteral(" //"), 0, 0) : QStringLiteral("<none>");
    }
    void Place(TPlacingMode mode, int x, int y, int house = 0) {
        Window.VillagePage = true;
        MapOf(M()).Grid().PlacingHouseType = house;
        SetPlacingMode(MapOf(M()), mode);
        Move(x, y);
        Press(x, y);
        Release();
        QVERIFY(ClickOnMap(MapOf(M())));
    }
    // The mission as the map page shows it: the tree (without the selection mark) and the grid.
    QString Shown() {
        Redraw();
        QString tree = DumpTree(Tree());
        tree.remove(QStringLiteral(" *"));
        return tree + QStringLiteral("----\n") + DumpGrid(MapOf(M()).Grid());
    }
};

QString Text(const TGenericMissionObject* object) {
    return object && object->Node ? object->Node->Text().section(QStringLiteral(" //"), 0, 0)
                                  : QStringLiteral("<none>");
}

// Records the texts of the nodes added to the tree, as they were when added.
class TInsertRecorder : public TTreeObserver {
  public:
    void AfterInsert(TTreeNode* parent, int first, int) override {
        Texts << parent->Child(first)->Text();
    }
    QStringList Texts;
};

} // namespace

class TestMapMouseScenarios : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void pressSelectsAndCycles();
    void clickSelectsWhereTheSelectionIsNot();
    void rightPressPopup();
    void popupNeverOffersTheTeam();
    void popupKeepsSettings_data();
    void popupKeepsSettings();
    void rightPressCancelsDrag();
    void dragHouseByFootprint();
    void dropHeldOnTheMap_data();
    void dropHeldOnTheMap();
    void freeingTheDraggedObject();
    void escapeEndsDrag();
    void doubleClick();
    void placingRefusals_data();
    void placingRefusals();
    void placingHouseAtItsEntrance();
    void deletingOnePerPress();
    void multiplayerSection_data();
    void multiplayerSection();
    void translatedTeams();
    void dragPlacingAlongAPath();
    void editsSurviveSaveAndReload();
    void clickAfterEdits_data();
    void clickAfterEdits();

  private:
    TPlainMapPictures pictures_;
    std::unique_ptr<TPicturesScope> scope_;
};

void TestMapMouseScenarios::initTestCase() {
    scope_ = std::make_unique<TPicturesScope>(pictures_);
}

void TestMapMouseScenarios::pressSelectsAndCycles() {
    TScene s(VillageScript());
    TGenericMissionObject* a = s.Find(uvoRoad, 4, 4, 0);
    TGenericMissionObject* b = s.Find(uvoRoad, 4, 4, 1);
    TGenericMissionObject* f = s.Find(uvoPloughfield, 4, 4);
    TGenericMissionObject* c = s.Find(uvoRoad, 7, 7);
    QVERIFY(a && b && f && c);

    // The selection is not listed on the tile: the press cycles onto the tile and drags.
    s.Press(4, 4);
    QCOMPARE(MapOf(s.M()).Selected(), b);
    QCOMPARE(s.Tree().Selected(), b->Node);
    QVERIFY(MapOf(s.M()).Grid().Dragging);
    QCOMPARE(MapOf(s.M()).Grid().DragObject, b);
    s.Release();
    QVERIFY(!MapOf(s.M()).Grid().Dragging);
    // Listed there: kept, and dragged again.
    s.Press(4, 4);
    QCOMPARE(MapOf(s.M()).Selected(), b);
    QCOMPARE(MapOf(s.M()).Grid().DragObject, b);
    s.Release();
    // Ctrl steps on, round the tile's list.
    s.Press(4, 4, TMouseButton::Left, true);
    QCOMPARE(MapOf(s.M()).Selected(), f);
    QCOMPARE(MapOf(s.M()).Grid().DragObject, f);
    s.Release();
    s.Press(4, 4, TMouseButton::Left, true);
    QCOMPARE(MapOf(s.M()).Selected(), a);
    s.Release();
    // Another tile.
    s.Press(7, 7);
    QCOMPARE(MapOf(s.M()).Selected(), c);
    s.Release();
    // No object there, or only a unit (not on the grid): the selection stays, nothing is dragged.
    s.Press(30, 30);
    QCOMPARE(MapOf(s.M()).Selected(), c);
    QVERIFY(!MapOf(s.M()).Grid().Dragging);
    s.Release();
    s.Press(20, 20);
    QCOMPARE(MapOf(s.M()).Selected(), c);
    QVERIFY(!MapOf(s.M()).Grid().Dragging);
    s.Release();
    // Nothing moved.
    QCOMPARE(s.Owner.Modified, 0);
    QCOMPARE(QPoint(c->X, c->Y), QPoint(7, 7));
    QVERIFY(!MapOf(s.M()).Quiet());
}

void TestMapMouseScenarios::clickSelectsWhereTheSelectionIsNot() {
    TScene s(VillageScript());
    TGenericMissionObject* c = s.Find(uvoRoad, 7, 7);
    TGenericMissionObject* a = s.Find(uvoRoad, 4, 4);
    SelectNode(MapOf(s.M()), a->Node);
    s.Move(7, 7);
    MapOf(s.M()).RefreshMap();
    const int64_t rebuilds = MapOf(s.M()).Grid().Rebuilds();
    QVERIFY(ClickOnMap(MapOf(s.M())));
    QCOMPARE(MapOf(s.M()).Selected(), c);
    // Selecting moves the selection marker; the grid stays as it was.
    QVERIFY(!MapOf(s.M()).GridDirty());
    MapOf(s.M()).RefreshMap();
    QCOMPARE(MapOf(s.M()).Grid().Rebuilds(), rebuilds);
    // A click on the tile of the selection keeps it.
    s.Click(7, 7);
    QCOMPARE(MapOf(s.M()).Selected(), c);
}

void TestMapMouseScenarios::rightPressPopup() {
    TScene s(VillageScript());
    TGenericMissionObject* c = s.Find(uvoRoad, 7, 7);
    TGenericMissionObject* f = s.Find(uvoPloughfield, 4, 4);
    SelectNode(MapOf(s.M()), c->Node);

    // No object: no popup, the selection stays.
    s.Press(30, 30, TMouseButton::Right);
    QVERIFY(s.Window.Popups.empty());
    QCOMPARE(MapOf(s.M()).Selected(), c);

    // Several objects: the popup acts on the tile's object that ObjectAt finds, and cycles.
    s.Press(4, 4, TMouseButton::Right);
    QCOMPARE(s.Window.Popups.size(), std::size_t(1));
    QCOMPARE(s.Window.Popups.back(), (TMapPopup{4, 4, true, true, true}));
    QCOMPARE(MapOf(s.M()).Selected(), f);
    s.Release(TMouseButton::Right);
    QVERIFY(PopupCycle(MapOf(s.M()), s.Window.Popups.back()));
    QCOMPARE(MapOf(s.M()).Grid().Objects(4, 4).size(), std::size_t(3));
    QVERIFY(MapOf(s.M()).Selected() != f);
    QVERIFY(IsObjectOnTile(MapOf(s.M()).Grid(), MapOf(s.M()).Selected(), 4, 4));

    // One object, already selected: kept, nothing to cycle.
    s.Press(7, 7, TMouseButton::Right);
    QCOMPARE(s.Window.Popups.back(), (TMapPopup{7, 7, true, true, false}));
    QCOMPARE(MapOf(s.M()).Selected(), c);
    QVERIFY(!PopupCycle(MapOf(s.M()), s.Window.Popups.back()));
    QVERIFY(PopupProperties(MapOf(s.M()), s.Window.Popups.back()));
    QCOMPARE(s.Owner.Edits, QStringList{"Road at 7,7"});
    QVERIFY(PopupDelete(MapOf(s.M()), s.Window.Popups.back()));
    QCOMPARE(s.Owner.Deletes, QStringList{"Road at 7,7"});
    QCOMPARE(s.Find(uvoRoad, 7, 7), nullptr);
    QCOMPARE(s.Window.Popups.size(), std::size_t(2));
}

void TestMapMouseScenarios::popupNeverOffersTheTeam() {
    TScene s(VillageScript());
    TTreeNode* team = FindPath(s.M(), {"Team 2"});
    QVERIFY(team);
    SelectNode(MapOf(s.M()), team);
    // With the team selected, nothing on the unit's tile may act on it.
    QCOMPARE(MapPopupState(MapOf(s.M()), 20, 20), (TMapPopup{20, 20, false, false, false}));
    // The press selects the unit first; the popup then acts on the unit.
    s.Press(20, 20, TMouseButton::Right);
    QCOMPARE(s.Window.Popups.size(), std::size_t(1));
    QCOMPARE(s.Window.Popups[0], (TMapPopup{20, 20, true, true, false}));
    QCOMPARE(MapOf(s.M()).Selected(), s.Find(uvoUnit, 20, 20));
    const TMapPopup popup = s.Window.Popups[0];
    // The tree's selection changed since: the popup's items no longer act.
    SelectNode(MapOf(s.M()), team);
    QVERIFY(!PopupDelete(MapOf(s.M()), popup));
    QVERIFY(!PopupProperties(MapOf(s.M()), popup));
    QVERIFY(s.Owner.Deletes.isEmpty());
    QVERIFY(s.Owner.Edits.isEmpty());
    QVERIFY(FindPath(s.M(), {"Team 2"}));
    // With the unit selected again, Delete deletes the unit.
    SelectNode(MapOf(s.M()), s.Find(uvoUnit, 20, 20)->Node);
    QVERIFY(PopupDelete(MapOf(s.M()), popup));
    QCOMPARE(s.Count(uvoUnit), 0);
    QCOMPARE(FindPath(s.M(), {"Team 2"}), team);
}

void TestMapMouseScenarios::popupKeepsSettings_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("kind");
    // The mission file writes each of them once and its save needs it: Properties only.
    QTest::newRow("screen centre") << "!CENTER_SCREEN 30 30" << int(uvoCenterScreen);
    QTest::newRow("AI start position")
        << "!SET_CURR_PLAYER 1\r\n!SET_AI_PLAYER\r\n!SET_AI_START_POSITION 30 30"
        << int(uvoAIStartPosition);
}

void TestMapMouseScenarios::popupKeepsSettings() {
    QFETCH(QString, line);
    QFETCH(int, kind);
    TScene s(SinglePlayerHeader(2) + line + QStringLiteral("\r\n"));
    TGenericMissionObject* setting = s.Find(kind, 30, 30);
    QVERIFY(setting);
    s.Press(30, 30, TMouseButton::Right);
    QCOMPARE(s.Window.Popups.size(), std::size_t(1));
    QCOMPARE(s.Window.Popups.back(), (TMapPopup{30, 30, true, false, false}));
    QCOMPARE(MapOf(s.M()).Selected(), setting);
    QVERIFY(!PopupDelete(MapOf(s.M()), s.Window.Popups.back()));
    QVERIFY(s.Owner.Deletes.isEmpty());
    QVERIFY(PopupProperties(MapOf(s.M()), s.Window.Popups.back()));
}

void TestMapMouseScenarios::rightPressCancelsDrag() {
    TScene s(VillageScript());
    TGenericMissionObject* c = s.Find(uvoRoad, 7, 7);
    s.Press(7, 7);
    QCOMPARE(MapOf(s.M()).Grid().DragObject, c);
    s.Move(12, 9);
    s.Press(12, 9, TMouseButton::Right);
    QVERIFY(!MapOf(s.M()).Grid().Dragging);
    QCOMPARE(MapOf(s.M()).Grid().DragObject, nullptr);
    QVERIFY(s.Window.Popups.empty());
    // The outline is back on the road.
    QCOMPARE(MapOf(s.M()).SelectionImage()->Bounds.topLeft(), QPoint(280, 280));
    s.Release(TMouseButton::Right);
    s.Release();
    QCOMPARE(QPoint(c->X, c->Y), QPoint(7, 7));
    QCOMPARE(s.Owner.Modified, 0);
}

void TestMapMouseScenarios::dragHouseByFootprint() {
    TScene s(VillageScript());
    TGenericMissionObject* inn = s.Find(uvoBuilding, 10, 10);
    QVERIFY(inn);
    // Grabbed by (9, 9), one tile up and left of its position.
    s.Move(9, 9);
    s.Press(9, 9);
    QCOMPARE(MapOf(s.M()).Grid().DragObject, inn);
    QCOMPARE(QPoint(MapOf(s.M()).Grid().DragOffsetX, MapOf(s.M()).Grid().DragOffsetY),
             QPoint(1, 1));
    s.Move(12, 11);
    s.Move(14, 12);
    QCOMPARE(MapOf(s.M()).SelectionImage()->Bounds.topLeft(), QPoint(15 * 40 - 80, 13 * 40 - 80));
    QCOMPARE(QPoint(inn->X, inn->Y), QPoint(10, 10)); // moves only when dropped
    s.Release();
    QCOMPARE(QPoint(inn->X, inn->Y), QPoint(15, 13));
    QCOMPARE(Text(inn), DialogText.BuildingNames[Inn] + QStringLiteral(" at 15,13"));
    QCOMPARE(s.Owner.Modified, 1);
    // The mark says the map's objects changed.
    QCOMPARE(s.Owner.ModifiedWhat, TDocumentChanges(dcMapObjects));
    QCOMPARE(s.Tree().Selected(), inn->Node);
    QCOMPARE(MapOf(s.M()).Selected(), inn);
    QVERIFY(IsObjectOnTile(MapOf(s.M()).Grid(), inn, 14, 12));
    QVERIFY(!IsObjectOnTile(MapOf(s.M()).Grid(), inn, 9, 9));
    QVERIFY(!MapOf(s.M()).Grid().Dragging);
    QVERIFY(!MapOf(s.M()).Quiet());
    // A press and release without a move drops it where it was: not modified again.
    s.Press(14, 12);
    s.Release();
    QCOMPARE(QPoint(inn->X, inn->Y), QPoint(15, 13));
    QCOMPARE(s.Owner.Modified, 1);
}

void TestMapMouseScenarios::dropHeldOnTheMap_data() {
    QTest::addColumn<bool>("withMap");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("dropped");

    QTest::newRow("on the map") << true << QPoint(59, 2) << QPoint(59, 2);
    QTest::newRow("right of the map") << true << QPoint(70, 80) << QPoint(59, 59);
    QTest::newRow("left of it: column 0") << true << QPoint(-1, 3) << QPoint(0, 3);
    QTest::newRow("no map") << false << QPoint(300, 5) << QPoint(219, 5);
}

void TestMapMouseScenarios::dropHeldOnTheMap() {
    QFETCH(bool, withMap);
    QFETCH(QPoint, to);
    QFETCH(QPoint, dropped);
    TScene s(VillageScript(), withMap);
    TGenericMissionObject* c = s.Find(uvoRoad, 7, 7);
    s.Press(7, 7);
    QCOMPARE(MapOf(s.M()).Grid().DragObject, c);
    // To (-1, 3): a pointer left of the map by less than a tile counts as column 0.
    MapMouseMove(MapOf(s.M()),
                 to.x() < 0 ? QPoint(-20, to.y() * TileSize + 5) : TScene::Pixel(to.x(), to.y()));
    s.Release();
    QCOMPARE(QPoint(c->X, c->Y), dropped);
}

void TestMapMouseScenarios::freeingTheDraggedObject() {
    TScene s(VillageScript());
    TGenericMissionObject* c = s.Find(uvoRoad, 7, 7);
    s.Press(7, 7);
    QCOMPARE(MapOf(s.M()).Grid().DragObject, c);
    s.Tree().Delete(c->Node);
    QVERIFY(!MapOf(s.M()).Grid().Dragging);
    QCOMPARE(MapOf(s.M()).Grid().DragObject, nullptr);
    s.Move(9, 9);
    s.Release();
    QCOMPARE(s.Count(uvoRoad), 2);
    QCOMPARE(s.Owner.Modified, 0);
}

void TestMapMouseScenarios::escapeEndsDrag() {
    TScene s(VillageScript());
    TGenericMissionObject* c = s.Find(uvoRoad, 7, 7);
    s.Press(7, 7);
    s.Move(11, 11);
    QCOMPARE(MapOf(s.M()).SelectionImage()->Bounds.topLeft(), QPoint(440, 440));
    CancelDrag(MapOf(s.M()));
    QVERIFY(!MapOf(s.M()).Grid().Dragging);
    QCOMPARE(MapOf(s.M()).SelectionImage()->Bounds.topLeft(), QPoint(280, 280));
    s.Release();
    QCOMPARE(QPoint(c->X, c->Y), QPoint(7, 7));
    QCOMPARE(s.Owner.Modified, 0);
}

void TestMapMouseScenarios::doubleClick() {
    TScene s(VillageScript());
    TGenericMissionObject* c = s.Find(uvoRoad, 7, 7);
    TGenericMissionObject* unit = s.Find(uvoUnit, 20, 20);
    SelectNode(MapOf(s.M()), c->Node);

    // The unit's tile: the unit is selected, then edited.
    s.Press(20, 20);
    QVERIFY(DoubleClickOnMap(MapOf(s.M())));
    QCOMPARE(MapOf(s.M()).Selected(), unit);
    QCOMPARE(s.Owner.Edits, QStringList{Text(unit)});

    // An empty tile: no dialog.
    s.Press(30, 30);
    QVERIFY(DoubleClickOnMap(MapOf(s.M())));
    QCOMPARE(s.Owner.Edits.size(), 1);

    // During a drag: the object is dropped, then edited.
    s.Press(7, 7);
    s.Move(9, 8);
    QVERIFY(DoubleClickOnMap(MapOf(s.M())));
    QVERIFY(!MapOf(s.M()).Grid().Dragging);
    QCOMPARE(QPoint(c->X, c->Y), QPoint(9, 8));
    // The drop and the edit are one operation: the node's text follows the drop when the map is
    // redrawn at its end.
    QCOMPARE(s.Owner.Edits.last(), QStringLiteral("Road at 7,7"));
    QCOMPARE(Text(c), QStringLiteral("Road at 9,8"));

    // In a placing mode a double click does nothing.
    SetPlacingMode(MapOf(s.M()), plRoad);
    s.Move(20, 20);
    QVERIFY(DoubleClickOnMap(MapOf(s.M())));
    QCOMPARE(s.Owner.Edits.size(), 2);
}

void TestMapMouseScenarios::placingRefusals_data() {
    // Team 1 has an inn at (10, 10) with its entrance on (9, 10), roads and a plough field on
    // (4, 4) and a road on (7, 7).
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("house");
    QTest::addColumn<QPoint>("tile");
    QTest::addColumn<QString>("change"); // village page shown, team, map
    QTest::addColumn<bool>("placed");

    QTest::newRow("road") << int(plRoad) << 0 << QPoint(20, 5) << "" << true;
    QTest::newRow("road on a road") << int(plRoad) << 0 << QPoint(7, 7) << "" << false;
    // ObjectAt reports the field, the last of the tile's objects in tree order.
    QTest::newRow("road on roads and a plough field")
        << int(plRoad) << 0 << QPoint(4, 4) << "" << true;
    QTest::newRow("road on an entrance") << int(plRoad) << 0 << QPoint(9, 10) << "" << false;
    QTest::newRow("road in a house's box") << int(plRoad) << 0 << QPoint(10, 9) << "" << true;
    QTest::newRow("field on a field") << int(plPloughField) << 0 << QPoint(4, 4) << "" << false;
    QTest::newRow("field on a road") << int(plPloughField) << 0 << QPoint(7, 7) << "" << true;
    QTest::newRow("wine field on a plough field")
        << int(plWineField) << 0 << QPoint(4, 4) << "" << true;
    QTest::newRow("house") << int(plBuilding) << SchoolHouse << QPoint(30, 30) << "" << true;
    QTest::newRow("house in a house's box")
        << int(plBuilding) << SchoolHouse << QPoint(8, 9) << "" << false;
    QTest::newRow("other page") << int(plRoad) << 0 << QPoint(20, 5) << "page" << false;
    QTest::newRow("no team chosen") << int(plRoad) << 0 << QPoint(20, 5) << "noteam" << false;
    QTest::newRow("team missing") << int(plRoad) << 0 << QPoint(20, 5) << "team5" << false;
    QTest::newRow("second team") << int(plRoad) << 0 << QPoint(20, 5) << "team2" << true;
    QTest::newRow("last column") << int(plRoad) << 0 << QPoint(59, 5) << "" << true;
    QTest::newRow("outside the map") << int(plRoad) << 0 << QPoint(60, 5) << "" << false;
    QTest::newRow("no map") << int(plRoad) << 0 << QPoint(20, 5) << "nomap" << false;
    QTest::newRow("delete on an empty tile") << int(plDelete) << 0 << QPoint(20, 5) << "" << false;
}

void TestMapMouseScenarios::placingRefusals() {
    QFETCH(int, mode);
    QFETCH(int, house);
    QFETCH(QPoint, tile);
    QFETCH(QString, change);
    QFETCH(bool, placed);
    TScene s(VillageScript(), change != QLatin1String("nomap"));
    const QString before = s.Shown();
    const int items = s.Tree().Count();
    MapOf(s.M()).Grid().PlacingHouseType = house;
    SetPlacingMode(MapOf(s.M()), TPlacingMode(mode));
    s.Window.VillagePage = change != QLatin1String("page");
    if (change == QLatin1String("noteam"))
        s.Window.Team = -1;
    else if (change == QLatin1String("team5"))
        s.Window.Team = 4;
    else if (change == QLatin1String("team2"))
        s.Window.Team = 1;
    s.Move(tile.x(), tile.y());
    const int refreshes = s.Window.Refreshes;
    const TPlaceResult result = PlaceAtCursor(MapOf(s.M()));
    QCOMPARE(s.Window.Refreshes, refreshes + 1); // one redraw, placed or not
    QVERIFY(!MapOf(s.M()).Quiet());
    QCOMPARE(result, placed ? TPlaceResult::Placed : TPlaceResult::Nothing);
    if (!placed) {
        QCOMPARE(s.Shown(), before);
        QCOMPARE(s.Owner.Modified, 0);
        return;
    }
    QCOMPARE(s.Tree().Count(), items + 1);
    QCOMPARE(s.Owner.Modified, 1);
    QCOMPARE(s.Owner.ModifiedWhat, TDocumentChanges(dcMapObjects));
    const TGenericMissionObject* object = MapOf(s.M()).Selected();
    QVERIFY(object);
    QCOMPARE(object->Node, s.Tree().Selected());
    const int team = change == QLatin1String("team2") ? 2 : 1;
    QCOMPARE(object->Node->Parent()->Parent()->Parent()->Text().left(6),
             QStringLiteral("Team %1").arg(team));
    QCOMPARE(object->Y, tile.y());
    QCOMPARE(object->X, tile.x() + (mode == plBuilding ? Houses[std::size_t(house)].EntranceX : 0));
}

void TestMapMouseScenarios::placingHouseAtItsEntrance() {
    TScene s(VillageScript());
    TInsertRecorder inserts;
    s.Tree().AddObserver(&inserts);
    const auto detach = qScopeGuard([&] { s.Tree().RemoveObserver(&inserts); });
    s.Place(plBuilding, 10, 5, SchoolHouse);
    TGenericMissionObject* school = MapOf(s.M()).Selected();
    QVERIFY(school);
    QCOMPARE(school->Kind, int(uvoBuilding));
    QCOMPARE(school->BuildingType, SchoolHouse);
    QCOMPARE(QPoint(school->X, school->Y), QPoint(11, 5));
    QCOMPARE(inserts.Texts, QStringList{"Building at 10,5"});
    QCOMPARE(Text(school), DialogText.BuildingNames[SchoolHouse] + QStringLiteral(" at 11,5"));
    const int icon = CodeAt(BuildingCodes, SchoolHouse) + 6;
    QCOMPARE(school->Node->ImageIndex(), icon);
    QCOMPARE(school->Node->SelectedIndex(), icon);
    QCOMPARE(MapOf(s.M()).Grid().Cell(10, 5).HouseEntrance, true);
    // The palette is back on the road.
    QCOMPARE(MapOf(s.M()).Grid().PlacingMode, plRoad);
    QCOMPARE(s.Window.PaletteModes, std::vector<int32_t>{plRoad});
    QCOMPARE(MapOf(s.M()).Grid().PlacingImage.Picture, RoadOutlinePicture);
    QCOMPARE(ChosenPalettePicture(MapOf(s.M())).Name, std::string_view("imgVPRoad"));
    // The press placed; the click after it did not place a road on the entrance either.
    QCOMPARE(s.Count(uvoRoad), 3);
    QCOMPARE(s.Count(uvoBuilding), 2);
}

void TestMapMouseScenarios::deletingOnePerPress() {
    TScene s(VillageScript());
    TGenericMissionObject* a = s.Find(uvoRoad, 4, 4, 0);
    const QString aText = Text(a);
    s.Window.VillagePage = true;
    SetPlacingMode(MapOf(s.M()), plDelete);
    s.Move(4, 4);
    s.Press(4, 4);
    QCOMPARE(s.Owner.Deletes, QStringList{aText});
    QCOMPARE(s.Count(uvoRoad), 2);
    QCOMPARE(s.Count(uvoPloughfield), 1);
    // The click of the same press deletes nothing more.
    s.Release();
    QVERIFY(ClickOnMap(MapOf(s.M())));
    QCOMPARE(s.Owner.Deletes.size(), 1);
    // The next press: the next lowest slot (the other road), then the field.
    s.Press(4, 4);
    s.Release();
    s.Press(4, 4);
    s.Release();
    QCOMPARE(s.Count(uvoRoad), 1);
    QCOMPARE(s.Count(uvoPloughfield), 0);
    // Nothing left there.
    s.Press(4, 4);
    s.Release();
    QCOMPARE(s.Owner.Deletes.size(), 3);
    // A unit is never deleted by the palette.
    s.Move(20, 20);
    s.Press(20, 20);
    s.Release();
    QCOMPARE(s.Count(uvoUnit), 1);
    QCOMPARE(s.Owner.Modified, 3);
}

void TestMapMouseScenarios::multiplayerSection_data() {
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("group");

    QTest::newRow("none") << 0 << "Starting Supplies: None";
    QTest::newRow("troops") << 1 << "Starting Supplies: Troops (also";
    QTest::newRow("troops and buildings") << 2 << "Starting Supplies: Troops and Buildings";
    QTest::newRow("out of the list") << 5 << "Starting Supplies: None";
}

void TestMapMouseScenarios::multiplayerSection() {
    QFETCH(int, section);
    QFETCH(QString, group);
    TScene s(MultiplayerHeader(2) + QStringLiteral("!SET_CURR_PLAYER 1\r\n"));
    QVERIFY(s.M().IsMultiplayer());
    s.Window.Team = 1;
    s.Window.Section = section;
    s.Place(plRoad, 6, 6);
    TTreeNode* roads = FindPath(s.M(), {"Team 2", group, "Roads"});
    QVERIFY(roads);
    QCOMPARE(roads->ChildCount(), 1);
    QCOMPARE(roads->FirstChild(), s.Tree().Selected());
    QCOMPARE(Text(roads->FirstChild()->Data()), QStringLiteral("Road at 6,6"));
}

void TestMapMouseScenarios::translatedTeams() {
    // The team is found by its number, whatever "Team" reads in the running language.
    const QList<test::TMoEntry> entries{test::MoHeader("UTF-8"), {"Team", "Mannschaft"}};
    const auto catalog = TCatalog::FromBytes(test::BuildMo(entries));
    QVERIFY(catalog);
    QVERIFY(ApplyCatalog(*catalog) > 0);
    DialogText.LoadTexts();
    const test::TEnglishOnExit english;
    TScene s(SinglePlayerHeader(3));
    QVERIFY(FindPath(s.M(), {"Mannschaft 3"}));
    // The palette's choice: its player is what placing uses.
    s.Window.Team.reset();
    s.Map.PaletteTeam = QStringLiteral("Mannschaft 3");
    s.Redraw();
    QCOMPARE(MapOf(s.M()).Grid().Palette().Current, QStringLiteral("Mannschaft 3"));
    QCOMPARE(MapOf(s.M()).Grid().Palette().CurrentPlayer, 2);
    s.Place(plRoad, 6, 6);
    QVERIFY(MapOf(s.M()).Selected());
    QCOMPARE(s.Tree().Selected()->Parent()->Parent()->Parent()->Text().left(12),
             QStringLiteral("Mannschaft 3"));
}

void TestMapMouseScenarios::dragPlacingAlongAPath() {
    TScene s(VillageScript());
    s.Window.VillagePage = true;
    SetPlacingMode(MapOf(s.M()), plRoad);
    s.Move(30, 30);
    s.Press(30, 30);
    s.Move(31, 30);
    MapMouseMove(MapOf(s.M()), TScene::Pixel(31, 30) + QPoint(20, 20)); // within the tile
    s.Move(32, 30);
    s.Move(32, 31);
    s.Move(31, 30); // back onto a road: refused
    s.Release();
    QVERIFY(ClickOnMap(MapOf(s.M())));
    s.Move(33, 31); // released: no more placing
    QCOMPARE(s.Count(uvoRoad), 3 + 4);
    for (const QPoint& tile : {QPoint(30, 30), QPoint(31, 30), QPoint(32, 30), QPoint(32, 31)}) {
        QVERIFY2(s.Find(uvoRoad, tile.x(), tile.y()),
                 qPrintable(QStringLiteral("%1,%2").arg(tile.x()).arg(tile.y())));
        QVERIFY(!s.Find(uvoRoad, tile.x(), tile.y(), 1));
    }
    QCOMPARE(s.Owner.Modified, 4);
    // The roads join: the corner road at (32, 30) joins left and down.
    QCOMPARE(s.Find(uvoRoad, 32, 30)->Marker()->Picture, RoadPictures[7]);
}

void TestMapMouseScenarios::editsSurviveSaveAndReload() {
    // The mission as the editor saved it once (teams and defaults as the writer settles them).
    QString saved;
    {
        TScene first(VillageScript());
        saved = GeneratedScript(first.M());
    }
    TScene s(saved);
    // Place a road, a plough field, a wine field and a house.
    s.Place(plRoad, 20, 21);
    s.Place(plPloughField, 21, 21);
    s.Place(plWineField, 22, 21);
    s.Place(plBuilding, 25, 15, Inn);
    s.Window.VillagePage = false;
    SetPlacingMode(MapOf(s.M()), plNone);
    // Drag the old inn by a footprint tile and a road.
    s.Move(10, 9);
    s.Press(10, 9);
    s.Move(31, 40); // grabbed one row above its position
    s.Release();
    s.Move(7, 7);
    s.Press(7, 7);
    s.Move(8, 12);
    s.Release();
    // Delete a road and the placed field.
    s.Window.VillagePage = true;
    SetPlacingMode(MapOf(s.M()), plDelete);
    s.Move(4, 4);
    s.Press(4, 4);
    s.Release();
    s.Move(21, 21);
    s.Press(21, 21);
    s.Release();
    QCOMPARE(s.Owner.Deletes.size(), 2);

    const QString shown = s.Shown();
    QVERIFY(shown.contains(QStringLiteral("\"Road at 8,12\"")));
    QVERIFY(shown.contains(DialogText.BuildingNames[Inn] + QStringLiteral(" at 31,41")));
    QVERIFY(shown.contains(DialogText.BuildingNames[Inn] + QStringLiteral(" at 26,15")));
    QVERIFY(!shown.contains(QStringLiteral("Ploughfield at 21,21")));
    const QString script = GeneratedScript(s.M());
    QVERIFY(script.contains(QStringLiteral("!SET_STREET 20 21")));

    TScene reloaded(script);
    QCOMPARE(reloaded.Mission.Errors.Messages, QStringList());
    QCOMPARE(reloaded.Shown(), shown);
    QCOMPARE(GeneratedScript(reloaded.M()), script);
}

void TestMapMouseScenarios::clickAfterEdits_data() {
    QTest::addColumn<QString>("edit");
    // The tile the edit puts an object on (none: -1), whether a click there selects it (the map
    // lists houses, roads and fields on their tiles, not units), and a tile it leaves empty
    // (none: -1).
    QTest::addColumn<QPoint>("filled");
    QTest::addColumn<bool>("selects");
    QTest::addColumn<QPoint>("emptied");
    QTest::newRow("dialog edit of X and Y")
        << "dialog" << QPoint(30, 31) << false << QPoint(20, 20);
    QTest::newRow("drag and drop") << "drag" << QPoint(12, 15) << true << QPoint(7, 7);
    QTest::newRow("house dropped") << "house" << QPoint(30, 30) << true << QPoint(10, 8);
    QTest::newRow("placed") << "place" << QPoint(33, 34) << true << QPoint(-1, -1);
    QTest::newRow("deleted") << "delete" << QPoint(-1, -1) << false << QPoint(20, 20);
    QTest::newRow("moved in the tree") << "move" << QPoint(-1, -1) << false << QPoint(-1, -1);
    QTest::newRow("category emptied") << "clear" << QPoint(-1, -1) << false << QPoint(7, 7);
    QTest::newRow("loaded again") << "load" << QPoint(40, 41) << true << QPoint(-1, -1);
}

void TestMapMouseScenarios::clickAfterEdits() {
    // A click asks the grid whether anything lies on the tile; after every kind of edit the
    // answer is the one a walk of the tree gives, and a click selects what lies there.
    QFETCH(QString, edit);
    QFETCH(QPoint, filled);
    QFETCH(bool, selects);
    QFETCH(QPoint, emptied);
    TScene s(VillageScript());
    // Every tile answered as the walk does.
    const auto sameAsTheWalk = [&](const char* when) {
        for (int y = -1; y <= 61; ++y)
            for (int x = -1; x <= 61; ++x)
                if (HasObjectAt(MapOf(s.M()), x, y) != (ObjectAt(MapOf(s.M()), x, y) != nullptr))
                    return QStringLiteral("%1: %2,%3").arg(QLatin1String(when)).arg(x).arg(y);
        return QString();
    };
    QCOMPARE(sameAsTheWalk("before"), QString());
    QVERIFY(MapOf(s.M()).Grid().KnownObjectAt(s.M(), 20, 20).value_or(false));

    TGenericMissionObject* unit = s.Find(uvoUnit, 20, 20);
    TGenericMissionObject* road = s.Find(uvoRoad, 7, 7);
    QVERIFY(unit && road);
    if (edit == u"dialog") {
        s.Tree().SetSelected(unit->Node);
        TFakeTreeEditHost host;
        host.Dialog = [](TGenericMissionObject& object) {
            object.X = 30;
            object.Y = 31;
            return true;
        };
        QVERIFY(EditTreeItem(s.M(), host));
    } else if (edit == u"drag") {
        s.Move(7, 7);
        s.Press(7, 7);
        s.Move(10, 12);
        s.Move(12, 15);
        s.Release();
    } else if (edit == u"house") {
        s.Move(10, 10);
        s.Press(10, 10);
        s.Move(30, 30);
        s.Release();
    } else if (edit == u"place") {
        s.Place(plWineField, 33, 34);
        SetPlacingMode(MapOf(s.M()), plNone);
    } else if (edit == u"delete") {
        s.Tree().SetSelected(unit->Node);
        MapOf(s.M()).SetSelected(unit);
        MapOf(s.M()).DeleteSelectedNode();
    } else if (edit == u"move") {
        // The road's node goes first among its siblings: the order changes, not the tiles.
        s.Tree().Move(road->Node, 0);
    } else if (edit == u"clear") {
        DeleteDescendants(s.M(), *road->Node->Parent());
    } else if (edit == u"load") {
        LoadScript(s.Mission, VillageScript().replace(QStringLiteral("!SET_STREET 7 7"),
                                                      QStringLiteral("!SET_STREET 40 41")));
    }
    QCOMPARE(sameAsTheWalk("after"), QString());
    // Redrawn, the grid answers for the tiles again, still as the walk does.
    MapOf(s.M()).RefreshMap();
    QVERIFY(MapOf(s.M()).Grid().KnownObjectAt(s.M(), 0, 0).has_value());
    QCOMPARE(sameAsTheWalk("redrawn"), QString());
    if (filled.x() >= 0) {
        QVERIFY(HasObjectAt(MapOf(s.M()), filled.x(), filled.y()));
        s.Tree().SetSelected(s.Tree().First());
        MapOf(s.M()).SetSelected(nullptr);
        s.Click(filled.x(), filled.y());
        const TGenericMissionObject* selected = MapOf(s.M()).Selected();
        if (selects) {
            QVERIFY(selected);
            QCOMPARE(QPoint(selected->X, selected->Y), filled);
        } else {
            QCOMPARE(s.Tree().Selected(), s.Tree().First());
        }
    }
    if (emptied.x() >= 0) {
        QVERIFY(!HasObjectAt(MapOf(s.M()), emptied.x(), emptied.y()));
        const TTreeNode* before = s.Tree().Selected();
        s.Click(emptied.x(), emptied.y());
        QCOMPARE(s.Tree().Selected(), before);
    }
}

QTEST_GUILESS_MAIN(TestMapMouseScenarios)
#include "test_map_mouse_scenarios.moc"
