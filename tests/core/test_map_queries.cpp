// Tile queries, cycling through a tile's objects, the selection marker and labels, centring the
// view on the selection and the minimap's view rectangle.

#include "MapTestKit.h"

#include "map/MapRenderer.h"
#include "map/MapTables.h"
#include "map/MissionGrid.h"
#include "map/MissionMap.h"
#include "map/TileQueries.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "vocabulary/Types.h"

#include <QtTest>

using namespace ulv;

namespace {

constexpr int Inn = 1;       // covers X - 2 .. X + 1, rows Y - 2 .. Y; top row lacks X - 2
constexpr int Butchers = 9;  // covers X - 1 .. X + 1, rows Y - 2 .. Y; top row lacks X + 1
constexpr int GoldMine = 11; // covers X - 1 .. X, row Y

// The scene of a query row, built from a short description: "kind:x,y[:extra]" items separated
// by blanks, kinds house<building>, road, unit, attack<target>, goal, category; the queried tile
// is the row's x, y. Objects are added in the order given (tree order).
void Build(TMapMission& m, const QString& scene, QList<TGenericMissionObject*>& objects) {
    // Each item splits at colons into a kind and an "x,y" pair. QStringList::value gives an empty
    // string for a missing part and toInt then gives 0, so an item without coordinates lands on
    // tile 0,0.
    for (const QString& item : scene.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u':');
        const QString kind = parts[0];
        const QStringList xy = parts.value(1).split(u',');
        const int x = xy.value(0).toInt();
        const int y = xy.value(1).toInt();
        TGenericMissionObject* object = nullptr;
        // The number is glued to the kind, so the five letters of "house" are cut off:
        // "house28:10,10" makes building 28 at 10,10. The leading 0 in these calls is a zero-based
        // team index.
        if (kind.startsWith(QLatin1String("house")))
            object = &m.House(0, kind.mid(5).toInt(), x, y);
        else if (kind == QLatin1String("road"))
            object = &m.Road(0, x, y);
        else if (kind == QLatin1String("unit"))
            object = &m.Unit(0, x, y);
        else if (kind.startsWith(QLatin1String("attack"))) {
            // The target decides whether an attack counts as an object on its tile, so it is taken
            // from the digits after "attack": "attack3" sets AttackTarget to 3.
            object = &m.Item(0, uvoAIAttack, x, y);
            object->AttackTarget = kind.mid(6).toInt();
        } else if (kind == QLatin1String("goal"))
            object = &m.Item(0, uvoGoal, x, y);
        else
            QFAIL("unknown kind");
        // The position in this list is what the found column of a row refers to, so it has to
        // follow the order of the scene's items.
        objects << object;
    }
}

} // namespace

// Qt Test runs the private slots as tests and pairs each one with the slot of the same name plus
// _data, which supplies its rows. A test that needs a mission builds its own, so only the pictures
// are shared between tests.
class TestMapQueries : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void queries_data();
    void queries();
    void categoriesAtOrigin();
    void cycling();
    void cyclingFromAnotherTile();
    void cyclingSkipsHiddenMarkers();
    void cyclingOnAnEmptyTile();
    void selectionMarker_data();
    void selectionMarker();
    void labels();
    void centring_data();
    void centring();
    void viewRectangle_data();
    void viewRectangle();

  private:
    TPlainMapPictures pictures_;
    // Declared after pictures_ so that it is destroyed first; the scope is made from those
    // pictures and must not outlive them.
    std::unique_ptr<TPicturesScope> scope_;
};

void TestMapQueries::initTestCase() {
    // Qt Test calls this once before the first test, so the scope stays in place for all of them.
    scope_ = std::make_unique<TPicturesScope>(pictures_);
}

void TestMapQueries::queries_data() {
    QTest::addColumn<QString>("scene");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("found"); // index into the scene's objects, -1 for none
    QTest::addColumn<bool>("several");

    // This row and the next expect the road whichever object was added first: an object lying on
    // the tile itself wins over a house that merely covers it. The covering house still counts, so
    // several is true.
    QTest::newRow("road inside a house's box") << "house1:10,10 road:9,9" << 9 << 9 << 1 << true;
    QTest::newRow("road first, then house") << "road:9,9 house1:10,10" << 9 << 9 << 0 << true;
    // The boxes span columns 8 to 11 and 9 to 12, so both cover 9,9 and neither house lies there.
    // Between equals the later one in tree order is found, as with the two units below.
    QTest::newRow("overlapping boxes") << "house1:10,10 house1:11,10" << 9 << 9 << 1 << true;
    QTest::newRow("lone house, own tile") << "house1:10,10" << 10 << 10 << 0 << false;
    QTest::newRow("lone house, box tile") << "house1:10,10" << 8 << 9 << 0 << false;
    // The inn's box starts at column 10 - 2 = 8, so column 7 is the first one outside it.
    QTest::newRow("lone house, beside") << "house1:10,10" << 7 << 10 << -1 << false;
    QTest::newRow("extends right") << "house1:10,10" << 11 << 8 << 0 << false;
    // Tile 8,8 is X - 2 in the top row, the one corner missing from the inn's box. The row above
    // checks the opposite corner, 11,8, which does belong to it.
    QTest::newRow("cut top left") << "house1:10,10" << 8 << 8 << -1 << false;
    QTest::newRow("cut top right") << "house9:10,10" << 11 << 8 << -1 << false;
    QTest::newRow("cut top right, row below") << "house9:10,10" << 11 << 9 << 0 << false;
    QTest::newRow("gold mine") << "house11:10,10" << 9 << 10 << 0 << false;
    QTest::newRow("gold mine, above") << "house11:10,10" << 9 << 9 << -1 << false;
    // Building 28 covers no tile beside its own here, so a tile one to the left finds nothing.
    QTest::newRow("unknown building, box") << "house28:10,10" << 9 << 10 << -1 << false;
    QTest::newRow("two units") << "unit:4,4 unit:4,4" << 4 << 4 << 1 << true;
    QTest::newRow("unit at 0,0") << "unit:0,0" << 0 << 0 << 0 << false;
    // At 0,0 a unit and an attack with target 3 are found, while an attack with target 0 is not.
    // Targets 0 and 1 are not found as objects, wherever they stand.
    QTest::newRow("custom attack at 0,0") << "attack3:0,0" << 0 << 0 << 0 << false;
    QTest::newRow("other attack at 0,0") << "attack0:0,0" << 0 << 0 << -1 << false;
    QTest::newRow("other attack elsewhere") << "attack1:5,6" << 5 << 6 << -1 << false;
    QTest::newRow("goal elsewhere") << "goal:5,6" << 5 << 6 << -1 << false;
    // The goal comes later in the tree and shares the tile, yet the unit is found and several
    // stays false: goals are neither found nor counted.
    QTest::newRow("goal and unit") << "unit:5,6 goal:5,6" << 5 << 6 << 0 << false;
}

void TestMapQueries::queries() {
    QFETCH(QString, scene);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, found);
    QFETCH(bool, several);
    TMapMission m;
    QList<TGenericMissionObject*> objects;
    Build(m, scene, objects);
    QCOMPARE(ObjectAt(MapOf(*m), x, y), found < 0 ? nullptr : objects[found]);
    QCOMPARE(HasObjectAt(MapOf(*m), x, y), found >= 0);
    QCOMPARE(HasSeveralObjectsAt(MapOf(*m), x, y), several);
    // A placing's check of the kind ObjectAt finds.
    const TGenericMissionObject* there = found < 0 ? nullptr : objects[found];
    // Only the kind of the object that ObjectAt returns may answer true. With a road inside a
    // house's box, uvoRoad is true and uvoBuilding false, although the house covers the tile too.
    // It is a lambda because the same check runs before and after the grid is built.
    const auto kindsFound = [&] {
        for (const int32_t kind : {uvoBuilding, uvoRoad, uvoUnit, uvoAIAttack, uvoGoal})
            QVERIFY2(IsObjectOfKindAt(MapOf(*m), x, y, kind) == (there && there->Kind == kind),
                     qPrintable(QString::number(kind)));
    };
    kindsFound();
    // Once the grid is built it answers instead of a walk, the same.
    m.Rebuild();
    // Comparing with a filled optional also demands that the grid has an answer at all; an empty
    // optional would fail even where nothing is found.
    QCOMPARE(MapOf(*m).Grid().KnownObjectAt(*m, x, y), std::optional<bool>(found >= 0));
    // Lying on a tile is stricter than covering it. For the inn at 10,10 and tile 8,9,
    // KnownObjectAt is true but KnownLyingAt is false.
    QCOMPARE(MapOf(*m).Grid().KnownLyingAt(*m, x, y),
             std::optional<bool>(there && there->X == x && there->Y == y));
    QCOMPARE(HasObjectAt(MapOf(*m), x, y), found >= 0);
    kindsFound();
}

void TestMapQueries::categoriesAtOrigin() {
    // Category objects and settings carry (0, 0) but no position of their own.
    TMapMission m;
    m.Team(0);
    m.Item(0, uvoGoal, 0, 0);
    m.Item(0, uvoAITeam, 0, 0);
    m.Road(0, 3, 3); // makes a category object below the team
    QCOMPARE(ObjectAt(MapOf(*m), 0, 0), nullptr);
    QVERIFY(!HasObjectAt(MapOf(*m), 0, 0));
    QVERIFY(!HasSeveralObjectsAt(MapOf(*m), 0, 0));
    m.Rebuild();
    QCOMPARE(MapOf(*m).Grid().KnownObjectAt(*m, 0, 0), std::optional<bool>(false));
    // An empty tree answers nothing.
    TTestMission empty;
    QCOMPARE(ObjectAt(MapOf(*empty), 0, 0), nullptr);
}

void TestMapQueries::cycling() {
    TMapMission m;
    TGenericMissionObject& a = m.Road(0, 4, 4);
    TGenericMissionObject& b = m.Road(0, 4, 4);
    TGenericMissionObject& c = m.PloughField(0, 4, 4);
    m.Rebuild();
    m.Map.CursorX = 4;
    m.Map.CursorY = 4;
    QCOMPARE(MapOf(*m).Grid().CycleIndex, 0);
    // Cycling starts at index 0 and steps before it selects, so the first call gives b at index 1,
    // not a. Then come c at 2, a after wrapping to 0, and b again, which leaves CycleIndex at 1.
    const std::vector<TGenericMissionObject*> expected{&b, &c, &a, &b};
    for (TGenericMissionObject* object : expected) {
        SelectNextOnTile(MapOf(*m));
        QCOMPARE(m->Tree().Selected(), object->Node);
    }
    QCOMPARE(MapOf(*m).Grid().CycleIndex, 1);
    QCOMPARE(MapOf(*m).Grid().CycleX, 4);
    QCOMPARE(MapOf(*m).Grid().CycleY, 4);
}

void TestMapQueries::cyclingFromAnotherTile() {
    TMapMission m;
    TGenericMissionObject& a = m.Road(0, 4, 4);
    m.Road(0, 4, 4);
    m.Rebuild();
    m.Map.CursorX = 4;
    m.Map.CursorY = 4;
    // Stepping on from 4 passes the end of a list of two, so the cycle must wrap to the first
    // object and store index 0.
    MapOf(*m).Grid().CycleIndex = 4; // left from a tile with more objects
    SelectNextOnTile(MapOf(*m));
    QCOMPARE(m->Tree().Selected(), a.Node);
    QCOMPARE(MapOf(*m).Grid().CycleIndex, 0);
}

void TestMapQueries::cyclingSkipsHiddenMarkers() {
    TMapMission m;
    TGenericMissionObject& a = m.Road(0, 4, 4);
    TGenericMissionObject& b = m.Road(0, 4, 4);
    TGenericMissionObject& c = m.Road(0, 4, 4);
    m.Rebuild();
    m.Map.CursorX = 4;
    m.Map.CursorY = 4;
    // With the middle object hidden, the step from index 0 passes over 1 and selects c at 2; the
    // next one wraps to a.
    b.Marker()->Visible = false;
    SelectNextOnTile(MapOf(*m));
    QCOMPARE(m->Tree().Selected(), c.Node);
    SelectNextOnTile(MapOf(*m));
    QCOMPARE(m->Tree().Selected(), a.Node);
    // Nothing visible: nothing happens.
    a.Marker()->Visible = c.Marker()->Visible = false;
    // The last step left a selected. Clearing it first means a null selection afterwards proves
    // that the call chose nothing.
    m->Tree().SetSelected(nullptr);
    SelectNextOnTile(MapOf(*m));
    QCOMPARE(m->Tree().Selected(), nullptr);
}

void TestMapQueries::cyclingOnAnEmptyTile() {
    TMapMission m;
    m.Unit(0, 4, 4); // units are not listed on the grid
    m.Rebuild();
    m.Map.CursorX = 4;
    m.Map.CursorY = 4;
    SelectNextOnTile(MapOf(*m));
    QCOMPARE(m->Tree().Selected(), nullptr);
    m.Map.CursorX = 1000; // beyond the grid
    SelectNextOnTile(MapOf(*m));
    QCOMPARE(m->Tree().Selected(), nullptr);
    QCOMPARE(CountVisibleOnTile(MapOf(*m).Grid(), 1000, 4), 0);
    // A null object is accepted and counts as not being on the tile.
    QVERIFY(!IsObjectOnTile(MapOf(*m).Grid(), nullptr, 4, 4));
}

void TestMapQueries::selectionMarker_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("building");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("picture");
    QTest::addColumn<QPoint>("pos");
    // Tiles are 40 pixels wide and high, so the object at 5,6 puts its marker at 200,240. The
    // kinds are cast to int because Qt Test requires the streamed type to match the column's type.
    QTest::newRow("road") << int(uvoRoad) << 0 << true << RoadOutlinePicture << QPoint(200, 240);
    QTest::newRow("plough field") << int(uvoPloughfield) << 0 << true << PloughFieldOutlinePicture
                                  << QPoint(200, 240);
    QTest::newRow("wine field") << int(uvoWineField) << 0 << true << WineFieldOutlinePicture
                                << QPoint(200, 240);
    // The outline starts at the top left of the building's box, not at its own tile: two tiles
    // left and two up for the inn, one tile left for the gold mine.
    QTest::newRow("inn") << int(uvoBuilding) << Inn << true << Houses[Inn].OutlinePicture
                         << QPoint(200 - 80, 240 - 80);
    QTest::newRow("gold mine") << int(uvoBuilding) << GoldMine << true
                               << Houses[GoldMine].OutlinePicture << QPoint(200 - 40, 240);
    // A building without an outline of its own falls back to the plain highlight on its own tile,
    // as a unit does.
    QTest::newRow("unknown building")
        << int(uvoBuilding) << 30 << true << HighlightPicture << QPoint(200, 240);
    QTest::newRow("unit") << int(uvoUnit) << 0 << true << HighlightPicture << QPoint(200, 240);
    QTest::newRow("goal: no marker") << int(uvoGoal) << 0 << false << 0 << QPoint();
    QTest::newRow("category") << 0 << 0 << false << 0 << QPoint();
}

void TestMapQueries::selectionMarker() {
    QFETCH(int, kind);
    QFETCH(int, building);
    QFETCH(bool, visible);
    QFETCH(int, picture);
    QFETCH(QPoint, pos);
    TMapMission m;
    TGenericMissionObject& object = m.Item(0, kind, 5, 6);
    // Has to be set before SetSelected, since the building type decides the marker's picture and
    // offset.
    object.BuildingType = building;
    MapOf(*m).SetSelected(&object);
    // The image exists even for kinds that show no marker; it is hidden, not absent. The same
    // holds after the selection is cleared below.
    QVERIFY(MapOf(*m).SelectionImage());
    QCOMPARE(MapOf(*m).SelectionImage()->Visible, visible);
    if (visible) {
        QCOMPARE(MapOf(*m).SelectionImage()->Picture, picture);
        QCOMPARE(MapOf(*m).SelectionImage()->Bounds.topLeft(), pos);
        QCOMPARE(MapOf(*m).SelectionImage()->Bounds.size(), pictures_.MapObject(picture).size());
    }
    MapOf(*m).SetSelected(nullptr);
    QVERIFY(!MapOf(*m).SelectionImage()->Visible);
    // The hook hears of every change, including the one to null and the selection of an object
    // that shows no marker.
    QCOMPARE(m.Hooks.Selections, (std::vector<TGenericMissionObject*>{&object, nullptr}));
}

void TestMapQueries::labels() {
    TMapMission m;
    QCOMPARE(MapOf(*m).Grid().SelectedLabel(), QStringLiteral("Selected: None"));
    QCOMPARE(MapOf(*m).Grid().ItemsOnTileLabel(), QStringLiteral("0 items on tile"));
    TGenericMissionObject& inn = m.House(2, Inn, 12, 40);
    m.Road(2, 12, 40);
    m.Road(2, 12, 40);
    TGenericMissionObject& unit = m.Unit(0, 3, 4);
    // Rebuild takes the selection over from the tree, so the node has to be selected before it
    // runs.
    m->Tree().SetSelected(inn.Node);
    m.Rebuild(); // selects the tree's node
    QCOMPARE(MapOf(*m).Selected(), &inn);
    // Team index 2 is shown as 3, since labels count teams from 1. The three items are the inn and
    // the two roads on its tile.
    QCOMPARE(MapOf(*m).Grid().SelectedLabel(),
             QStringLiteral("Selected: Inn    Team: 3    X (right): 12 Y (down): 40"));
    QCOMPARE(MapOf(*m).Grid().ItemsOnTileLabel(), QStringLiteral("3 items on tile"));

    // A unit's tile lists nothing: the count shows 1.
    m->Tree().SetSelected(unit.Node);
    MapOf(*m).SetSelected(&unit);
    QCOMPARE(MapOf(*m).Grid().SelectedLabel(),
             QStringLiteral("Selected: Unknown    Team: 1    X (right): 3 Y (down): 4"));
    QCOMPARE(MapOf(*m).Grid().ItemsOnTileLabel(), QStringLiteral("1 items on tile"));

    // The tree's node has no object with a marker: none.
    m->Tree().SetSelected(m.Team(0));
    MapOf(*m).SetSelected(&unit);
    QCOMPARE(MapOf(*m).Grid().SelectedLabel(), QStringLiteral("Selected: None"));

    // An object of no team.
    TTreeNode* loose = m->Tree().Add(QStringLiteral("Loose"));
    m->Tree().SetData(loose, std::make_unique<TGenericMissionObject>(uvoRoad, loose));
    m->Tree().SetSelected(loose);
    MapOf(*m).SetSelected(loose->Data());
    QVERIFY(MapOf(*m).Grid().SelectedLabel().contains(
        QStringLiteral("Selected: Road    Team: 0    X")));
}

void TestMapQueries::centring_data() {
    QTest::addColumn<QPoint>("tile");
    QTest::addColumn<QPoint>("scroll");
    QTest::newRow("top left") << QPoint(1, 2) << QPoint(0, 0);
    // The tile's pixel position minus half the 600 by 400 view: 30 * 40 - 300 = 900 and 20 * 40 -
    // 200 = 600.
    QTest::newRow("middle") << QPoint(30, 20) << QPoint(1200 - 300, 800 - 200);
    // 59 * 40 - 300 = 2060 and 59 * 40 - 200 = 2160 both exceed the largest scroll position, 1800
    // by 2000, and are held to it. The top left row is held to 0 in the same way.
    QTest::newRow("far corner") << QPoint(59, 59) << QPoint(1800, 2000);
    // 100000000 * 40 does not fit into a 32-bit int, so this row also shows that the result is
    // limited correctly instead of wrapping round.
    QTest::newRow("beyond the map") << QPoint(100000000, -100000000) << QPoint(1800, 0);
}

void TestMapQueries::centring() {
    QFETCH(QPoint, tile);
    QFETCH(QPoint, scroll);
    TGenericMissionObject object(uvoUnit);
    object.X = tile.x();
    object.Y = tile.y();
    QCOMPARE(CenteredScrollPosition(object, QSize(600, 400), QSize(1800, 2000)), scroll);
}

void TestMapQueries::viewRectangle_data() {
    QTest::addColumn<QPoint>("scroll");
    QTest::addColumn<QSize>("viewport");
    QTest::addColumn<QRect>("outline");
    // The width is one more than the whole tiles in view, 600 / 40 + 1 = 16, while the height is
    // exactly 360 / 40 = 9.
    QTest::newRow("15 x 9 tiles") << QPoint(0, 0) << QSize(600, 360) << QRect(0, 0, 16, 9);
    // Part tiles are dropped: 85 / 40 gives 2, 41 / 40 gives 1, 639 / 40 gives 15 and 399 / 40
    // gives 9.
    QTest::newRow("part tiles") << QPoint(85, 41) << QSize(639, 399) << QRect(2, 1, 16, 9);
    // A small view does not shrink the outline below 4 by 3. The empty view in the next row gets
    // the same size at its scrolled tile, 400 / 40 = 10 and 40 / 40 = 1.
    QTest::newRow("100 pixels") << QPoint(0, 0) << QSize(100, 100) << QRect(0, 0, 4, 3);
    QTest::newRow("empty") << QPoint(400, 40) << QSize(0, 0) << QRect(10, 1, 4, 3);
}

void TestMapQueries::viewRectangle() {
    QFETCH(QPoint, scroll);
    QFETCH(QSize, viewport);
    QFETCH(QRect, outline);
    const QRect rect = MinimapViewRect(scroll, viewport);
    QCOMPARE(rect, outline);
    const auto lines = MinimapViewLines(rect);
    QCOMPARE(lines[0], QRect(rect.x(), rect.y(), 1, rect.height()));         // left
    // One short of the full width, because the right line already covers the corner. For a 16 by 9
    // outline at 0,0 the top covers columns 0 to 14 and the right line column 15.
    QCOMPARE(lines[1], QRect(rect.x(), rect.y(), rect.width() - 1, 1));      // top
    QCOMPARE(lines[2], QRect(rect.right(), rect.y(), 1, rect.height()));     // right
    QCOMPARE(lines[3], QRect(rect.x(), rect.bottom(), rect.width() - 1, 1)); // bottom
    // Starts as a null rectangle, which a union ignores, so the result is the bounds of the four
    // lines alone and must equal the outline.
    QRect united;
    for (const QRect& line : lines)
        united |= line;
    QCOMPARE(united, rect);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMapQueries)
#include "test_map_queries.moc"
