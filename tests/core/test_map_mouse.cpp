// Following the mouse over the map: the cursor tile, the edge-scrolling bands and the scroll
// timer's step, the minimap's press and drag, the areas a move repaints, the placing preview and
// the guard of the mouse-move handler.

#include "MapTestKit.h"

#include "map/MapMouse.h"
#include "map/MapRenderer.h"
#include "map/MapScroll.h"
#include "map/MapTables.h"
#include "map/MissionGrid.h"
#include "map/MissionMap.h"
#include "map/Placing.h"
#include "map/TileQueries.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "vocabulary/Types.h"

#include <QPainter>
#include <QtTest>

#include <set>
#include <string_view>

using namespace ulv;

namespace {

// The house types used by several tests. A preview stands where the house's entrance would be on
// the cursor tile, so for the school the position is the cursor column plus 1.
constexpr int SchoolHouse = 0; // EntranceX 1, outline 43 at (-80, -80)
constexpr int Inn = 1;         // covers X - 2 .. X + 1, rows Y - 2 .. Y

// A 60 x 60 map seen through a 600 x 400 view scrolled to (200, 120).
struct TMouseScene {
    // The window is handed to the map by address, and tests change its fields later to steer the
    // next move. A copied scene would still refer to the first one's window, so each test builds
    // its own in place.
    TMapMission m;
    TFakeMapWindow window;

    TMouseScene() {
        // The size is set directly and no file is loaded. These tests need the extent of the map
        // and not its terrain.
        m.Map.MapX = 60;
        m.Map.MapY = 60;
        MapOf(*m).SetHooks(&window);
        window.Scroll = QPoint(200, 120);
        window.View = QSize(600, 400);
    }
    // A move to the pixel of the view (not of the map).
    TMapMouseMove MoveInView(int x, int y) {
        // The handler takes map pixels, so the scroll position is added: (40, 200) in the view
        // becomes (240, 320) on the map. A test that changes window.Scroll changes the tile meant
        // by the same view pixel.
        return MapMouseMove(MapOf(*m), QPoint(x, y) + window.Scroll);
    }
    // Gives the requests at fixed places in the order left, up, right, down, with a dash for each
    // one not set. The rows of timerStep use the same layout and read it back by index.
    QString Requests() const {
        QString text;
        text += m.Map.ScrollLeft ? u'L' : u'-';
        text += m.Map.ScrollUp ? u'U' : u'-';
        text += m.Map.ScrollRight ? u'R' : u'-';
        text += m.Map.ScrollDown ? u'D' : u'-';
        return text;
    }
};

// A point 5 pixels inside the tile, clear of its borders: tile (10, 10) gives (405, 405), and
// dividing by 40 leads back to (10, 10).
QPoint TilePixel(int x, int y) {
    return {x * TileSize + 5, y * TileSize + 5};
}

QImage Render(TMapMission& m, const QRect& area) {
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    // The loud background makes pixels that PaintMap leaves alone show up as magenta, instead of
    // the undefined contents of a new QImage.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    // PaintMap works in map pixels. The shift puts the top left corner of the area on pixel (0, 0)
    // of the image.
    painter.translate(-area.topLeft());
    PaintMap(painter, area, m.Map, &MapOf(m.Data()), MapPictures());
    return image;
}

// Repaints only the given areas of an earlier picture of the view.
void Repaint(QImage& image, TMapMission& m, const QRect& view,
             const QVarLengthArray<QRect, 6>& dirty) {
    QPainter painter(&image);
    painter.translate(-view.topLeft());
    for (const QRect& rect : dirty) {
        // A reported area may lie partly or wholly outside the view. The part inside is painted,
        // and an area with none is passed over.
        const QRect area = rect.intersected(view);
        if (area.isEmpty())
            continue;
        painter.save();
        // The clip keeps painting inside the reported area. Without it, a picture reaching over
        // the edge would also refresh pixels the move did not report, and a missing area could go
        // unnoticed.
        painter.setClipRect(area);
        PaintMap(painter, area, m.Map, &MapOf(m.Data()), MapPictures());
        painter.restore();
    }
}

} // namespace

// Each test builds a TMouseScene or a bare TMapData, sets the state the handlers read, sends a
// move or a timer step and checks cursor, requests, images or repaint areas. The tests that
// compare pixels rely on initTestCase having put the plain pictures in place.
class TestCoreMapMouse : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cursorTile_data();
    void cursorTile();
    void moveWithinTheTile();
    void beforeStartUp();
    void scrollBands_data();
    void scrollBands();
    void autoScrollOff();
    void clearingRequests();
    void timerStep_data();
    void timerStep();
    void timerWithoutMap();
    void minimap_data();
    void minimap();
    void placingPreview_data();
    void placingPreview();
    void previewLeftOfTheMap();
    void villagePalette();
    void dragOutline();
    void repaintedAreas_data();
    void repaintedAreas();
    void guardedStages_data();
    void guardedStages();
    void guardedHandlers();

  private:
    TPlainMapPictures pictures_;
    // Declared after pictures_, so it is destroyed first and the scope ends while the pictures it
    // was given still exist. The pointer lets the scope begin in initTestCase instead of in the
    // constructor.
    std::unique_ptr<TPicturesScope> scope_;
};

void TestCoreMapMouse::initTestCase() {
    scope_ = std::make_unique<TPicturesScope>(pictures_);
}

// The tile is the pixel divided by 40 with the fraction dropped towards zero. That is why -39
// still gives column 0, while -40 gives -1 and is refused.
void TestCoreMapMouse::cursorTile_data() {
    QTest::addColumn<QPoint>("pointer"); // map pixels; the cursor starts on (5, 5)
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<bool>("moved");

    QTest::newRow("first pixel") << QPoint(0, 0) << QPoint(0, 0) << true;
    QTest::newRow("last pixel of a tile") << QPoint(79, 119) << QPoint(1, 2) << true;
    QTest::newRow("first pixel of the next") << QPoint(80, 120) << QPoint(2, 3) << true;
    QTest::newRow("-1 is column 0") << QPoint(-1, 100) << QPoint(0, 2) << true;
    QTest::newRow("-39 is column 0") << QPoint(-39, 100) << QPoint(0, 2) << true;
    QTest::newRow("-40 keeps the cursor") << QPoint(-40, 100) << QPoint(5, 5) << false;
    // One coordinate out of range is enough to keep both: the x of 100 would be column 2, but the
    // cursor stays on (5, 5).
    QTest::newRow("row -40 keeps it") << QPoint(100, -40) << QPoint(5, 5) << false;
    // There is no limit on the far side: column 70 is taken although the map of the scene is 60
    // wide.
    QTest::newRow("beyond the map") << QPoint(70 * 40, 3 * 40) << QPoint(70, 3) << true;
}

void TestCoreMapMouse::cursorTile() {
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, cursor);
    QFETCH(bool, moved);
    TMouseScene s;
    // Starting on (5, 5), which no accepted row leads to, makes a kept cursor distinct from one
    // that moved.
    s.m.Map.CursorX = 5;
    s.m.Map.CursorY = 5;
    const TMapMouseMove result = MapMouseMove(MapOf(*s.m), pointer);
    QCOMPARE(QPoint(s.m.Map.CursorX, s.m.Map.CursorY), cursor);
    QCOMPARE(result.CursorMoved, moved);
    // A move to another tile must report areas to repaint, and a refused one must report none.
    QCOMPARE(result.Dirty.isEmpty(), !moved);
    QCOMPARE(CursorStatusText(s.m.Map),
             QStringLiteral("Cursor X: %1 Y:%2").arg(cursor.x()).arg(cursor.y()));
    QCOMPARE(s.m.Errors.Messages, QStringList());
}

void TestCoreMapMouse::moveWithinTheTile() {
    // Only the scroll requests follow a move inside the cursor tile.
    TMouseScene s;
    s.window.Auto = true;
    // With no scroll, view pixels and map pixels are the same, so one pair of numbers serves both
    // the tile and the band.
    s.window.Scroll = QPoint(0, 0);
    s.MoveInView(80, 200); // tile (2, 5), in the left band
    QCOMPARE(s.Requests(), QStringLiteral("L---"));
    // Pixel 100 is still column 2, as 100 / 40 = 2, but lies beyond the band that ends at 80. The
    // request is withdrawn even though the cursor has not moved.
    const TMapMouseMove result = s.MoveInView(100, 200); // the same tile, outside the band
    QVERIFY(!result.CursorMoved);
    QVERIFY(result.Dirty.isEmpty());
    QCOMPARE(s.Requests(), QStringLiteral("----"));
    QCOMPARE(QPoint(s.m.Map.CursorX, s.m.Map.CursorY), QPoint(2, 5));
}

// Before start-up the move must change nothing. Dragging and auto-scrolling are both on, and (5,
// 5) lies in the dragging bands, so a handler that ran on would set requests and put the cursor on
// (5, 3).
void TestCoreMapMouse::beforeStartUp() {
    TMouseScene s;
    s.window.Started = false;
    s.window.Auto = true;
    MapOf(*s.m).Grid().Dragging = true;
    const TMapMouseMove result = s.MoveInView(5, 5);
    QVERIFY(!result.CursorMoved);
    QCOMPARE(QPoint(s.m.Map.CursorX, s.m.Map.CursorY), QPoint(0, 0));
    QCOMPARE(s.Requests(), QStringLiteral("----"));
    QVERIFY(!s.m.Map.ScrollTimerEnabled);
}

// While dragging, a band is 40 pixels deep and goes on past the edge of the view. Auto-scrolling
// uses 80 pixels and has outer limits: it begins 10 pixels inside on the left and ends 40 pixels
// past the right edge.
void TestCoreMapMouse::scrollBands_data() {
    // The view is 600 x 400.
    QTest::addColumn<bool>("dragging");
    QTest::addColumn<QPoint>("inView");
    QTest::addColumn<QString>("requests");

    QTest::newRow("drag: middle") << true << QPoint(300, 200) << "----";
    QTest::newRow("drag: 5 from the left") << true << QPoint(5, 200) << "L---";
    QTest::newRow("drag: 40 from the left") << true << QPoint(40, 200) << "L---";
    // Auto-scrolling is on in this row too and its band would cover 41, so the empty result shows
    // that the dragging bands replace the others instead of adding to them.
    QTest::newRow("drag: 41 from the left") << true << QPoint(41, 200) << "----";
    QTest::newRow("drag: past the left edge") << true << QPoint(-300, 200) << "L---";
    QTest::newRow("drag: past the top edge") << true << QPoint(300, -1) << "-U--";
    QTest::newRow("drag: W - 40") << true << QPoint(560, 200) << "--R-";
    QTest::newRow("drag: W - 41") << true << QPoint(559, 200) << "----";
    QTest::newRow("drag: past the right edge") << true << QPoint(900, 200) << "--R-";
    QTest::newRow("drag: H - 40") << true << QPoint(300, 360) << "---D";
    // The two axes are judged separately: 10 is within 40 of the left edge and 390 is at or beyond
    // 400 - 40 = 360, so both requests are set.
    QTest::newRow("drag: corner") << true << QPoint(10, 390) << "L--D";

    QTest::newRow("auto: 5 from the left") << false << QPoint(5, 200) << "----";
    QTest::newRow("auto: 9 from the left") << false << QPoint(9, 200) << "----";
    QTest::newRow("auto: 10 from the left") << false << QPoint(10, 200) << "L---";
    QTest::newRow("auto: 80 from the left") << false << QPoint(80, 200) << "L---";
    QTest::newRow("auto: 81 from the left") << false << QPoint(81, 200) << "----";
    QTest::newRow("auto: past the left edge") << false << QPoint(-5, 200) << "----";
    QTest::newRow("auto: 10 from the top") << false << QPoint(300, 10) << "-U--";
    QTest::newRow("auto: W - 81") << false << QPoint(519, 200) << "----";
    QTest::newRow("auto: W - 80") << false << QPoint(520, 200) << "--R-";
    QTest::newRow("auto: W + 40") << false << QPoint(640, 200) << "--R-";
    // One pixel past 600 + 40 = 640 the request ends. Downwards no such limit shows: 5000 still
    // scrolls.
    QTest::newRow("auto: W + 41") << false << QPoint(641, 200) << "----";
    QTest::newRow("auto: H - 81") << false << QPoint(300, 319) << "----";
    QTest::newRow("auto: H - 80") << false << QPoint(300, 320) << "---D";
    QTest::newRow("auto: far below") << false << QPoint(300, 5000) << "---D";
}

void TestCoreMapMouse::scrollBands() {
    QFETCH(bool, dragging);
    QFETCH(QPoint, inView);
    QFETCH(QString, requests);
    TMouseScene s;
    s.window.Auto = true;
    MapOf(*s.m).Grid().Dragging = dragging;
    s.MoveInView(inView.x(), inView.y());
    QCOMPARE(s.Requests(), requests);
    // The timer is enabled as soon as auto-scrolling or dragging is on, but it runs only while at
    // least one direction is asked for.
    QVERIFY(s.m.Map.ScrollTimerEnabled);
    QCOMPARE(s.m.Map.ScrollTimerRuns(), requests != QLatin1String("----"));
}

void TestCoreMapMouse::autoScrollOff() {
    // Without auto-scrolling and not dragging, the timer stops and the requests stay as they were.
    TMouseScene s;
    MapOf(*s.m).Grid().Dragging = true;
    s.MoveInView(5, 200);
    QCOMPARE(s.Requests(), QStringLiteral("L---"));
    QVERIFY(s.m.Map.ScrollTimerRuns());
    // Once dragging ends, the next move switches the timer off without looking at the bands. The
    // old request is still set, so ScrollTimerRuns has to depend on the enabled flag as well as on
    // the requests.
    MapOf(*s.m).Grid().Dragging = false;
    s.MoveInView(300, 200);
    QCOMPARE(s.Requests(), QStringLiteral("L---"));
    QVERIFY(!s.m.Map.ScrollTimerEnabled);
    QVERIFY(!s.m.Map.ScrollTimerRuns());
}

void TestCoreMapMouse::clearingRequests() {
    TMouseScene s;
    s.m.Map.ScrollLeft = s.m.Map.ScrollDown = true;
    // Switching auto-scrolling on leaves the requests alone; switching it off clears all four.
    ApplyAutoScroll(s.m.Map, true);
    QCOMPARE(s.Requests(), QStringLiteral("L--D"));
    ApplyAutoScroll(s.m.Map, false);
    QCOMPARE(s.Requests(), QStringLiteral("----"));

    // The left panel stops scrolling unless an object is being dragged.
    s.m.Map.ScrollRight = true;
    MapOf(*s.m).Grid().Dragging = true;
    StopEdgeScrollOffMap(s.m.Map, MapOf(*s.m));
    QCOMPARE(s.Requests(), QStringLiteral("--R-"));
    MapOf(*s.m).Grid().Dragging = false;
    StopEdgeScrollOffMap(s.m.Map, MapOf(*s.m));
    QCOMPARE(s.Requests(), QStringLiteral("----"));
}

// The pixels to scroll over are (60 - 1) * 40 = 2360, less the view. A step moves the position by
// its length and is then held within 0 and the range: 5 - 12 gives 0, and 1950 + 12 gives 1960.
void TestCoreMapMouse::timerStep_data() {
    // A 60 x 60 map (2360 x 2360 pixels to scroll over) in a 600 x 400 view: the range is
    // 1760 across and 1960 down.
    QTest::addColumn<QString>("requests");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<int>("step");
    QTest::addColumn<QPoint>("to");

    QTest::newRow("left") << "L---" << QPoint(100, 100) << 12 << QPoint(88, 100);
    QTest::newRow("left below one step") << "L---" << QPoint(5, 100) << 12 << QPoint(0, 100);
    QTest::newRow("left at 0") << "L---" << QPoint(0, 100) << 12 << QPoint(0, 100);
    QTest::newRow("up at the step") << "-U--" << QPoint(100, 12) << 12 << QPoint(100, 0);
    QTest::newRow("right") << "--R-" << QPoint(1000, 0) << 12 << QPoint(1012, 0);
    QTest::newRow("right short of the end") << "--R-" << QPoint(1747, 0) << 12 << QPoint(1759, 0);
    QTest::newRow("right reaching the end") << "--R-" << QPoint(1748, 0) << 12 << QPoint(1760, 0);
    QTest::newRow("right at the range") << "--R-" << QPoint(1760, 0) << 12 << QPoint(1760, 0);
    QTest::newRow("down to the range") << "---D" << QPoint(0, 1950) << 12 << QPoint(0, 1960);
    QTest::newRow("two directions") << "-UR-" << QPoint(500, 500) << 30 << QPoint(530, 470);
    QTest::newRow("fast") << "L---" << QPoint(1000, 0) << 500 << QPoint(500, 0);
    QTest::newRow("nothing asked") << "----" << QPoint(1000, 50) << 12 << QPoint(1000, 50);
    // The position is brought back into the range even when no direction is asked for, so a
    // position left over from a larger map is corrected by the next tick.
    QTest::newRow("from beyond the range") << "----" << QPoint(3000, -50) << 12 << QPoint(1760, 0);
}

void TestCoreMapMouse::timerStep() {
    QFETCH(QString, requests);
    QFETCH(QPoint, from);
    QFETCH(int, step);
    QFETCH(QPoint, to);
    TMapData map;
    map.MapX = 60;
    map.MapY = 60;
    // Each letter is looked for at its own place, so a row must keep the order L, U, R, D with
    // dashes between.
    map.ScrollLeft = requests[0] == u'L';
    map.ScrollUp = requests[1] == u'U';
    map.ScrollRight = requests[2] == u'R';
    map.ScrollDown = requests[3] == u'D';
    QCOMPARE(ScrollTick(map, from, QSize(600, 400), step), to);
}

// Without a map the range is empty and the position goes to (0, 0) from wherever it was. A 10 x 10
// map has 9 * 40 = 360 pixels, less than the view both ways, so it stays at 0 despite the
// requests.
void TestCoreMapMouse::timerWithoutMap() {
    TMapData map;
    map.ScrollRight = map.ScrollDown = true;
    QCOMPARE(ScrollTick(map, QPoint(100, 100), QSize(600, 400), 12), QPoint(0, 0));
    // A map smaller than the view cannot scroll.
    map.MapX = map.MapY = 10;
    QCOMPARE(ScrollTick(map, QPoint(0, 0), QSize(600, 400), 12), QPoint(0, 0));
}

// A minimap pixel stands for one tile, and the view is centred on it: the pixel times 40, less
// half the view, held within the range. Pixel (45, 30) gives 1800 - 300 = 1500 and 1200 - 200 =
// 1000.
void TestCoreMapMouse::minimap_data() {
    // A 60 x 60 map in a 600 x 400 view scrolled to (50, 70): range 1760 x 1960.
    QTest::addColumn<bool>("drag");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QPoint>("to");

    QTest::newRow("press on 10") << false << QPoint(10, 10) << QPoint(100, 200);
    QTest::newRow("press on 59 (1780, held by the range)")
        << false << QPoint(59, 59) << QPoint(1760, 1960);
    QTest::newRow("press on 0") << false << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("press on 45") << false << QPoint(45, 30) << QPoint(1500, 1000);
    // A negative coordinate leaves its own axis where it was, here 50, while the other axis still
    // follows the pointer.
    QTest::newRow("press left of the minimap") << false << QPoint(-1, 30) << QPoint(50, 1000);
    QTest::newRow("press above it") << false << QPoint(45, -3) << QPoint(1500, 70);
    QTest::newRow("press beyond the map") << false << QPoint(150, 150) << QPoint(1760, 1960);
    QTest::newRow("drag on 10") << true << QPoint(10, 10) << QPoint(100, 200);
    // 51 * 40 - 300 = 1740 is just inside the range of 1760. The next pixel would give 1780 and is
    // held at 1760.
    QTest::newRow("drag on 51") << true << QPoint(51, 20) << QPoint(1740, 600);
    QTest::newRow("drag on 52") << true << QPoint(52, 20) << QPoint(1760, 600);
    QTest::newRow("drag left of it") << true << QPoint(-5, -5) << QPoint(50, 70);
}

void TestCoreMapMouse::minimap() {
    QFETCH(bool, drag);
    QFETCH(QPoint, pixel);
    QFETCH(QPoint, to);
    TMapData map;
    map.MapX = 60;
    map.MapY = 60;
    const QPoint from(50, 70);
    const QSize view(600, 400);
    QCOMPARE(drag ? MinimapDragScroll(map, pixel, from, view)
                  : MinimapPressScroll(map, pixel, from, view),
             to);
}

void TestCoreMapMouse::placingPreview_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("house");
    QTest::addColumn<int>("picture");
    QTest::addColumn<QRect>("bounds"); // with the cursor on (10, 5)

    QTest::newRow("road") << int(plRoad) << 0 << RoadOutlinePicture << QRect(400, 200, 40, 40);
    QTest::newRow("plough field") << int(plPloughField) << 0 << PloughFieldOutlinePicture
                                  << QRect(400, 200, 40, 40);
    QTest::newRow("wine field") << int(plWineField) << 0 << WineFieldOutlinePicture
                                << QRect(400, 200, 40, 40);
    // The delete picture is 38 pixels square, not a full tile, but its top left corner still lies
    // on the tile's corner.
    QTest::newRow("delete") << int(plDelete) << 0 << DeletePicture << QRect(400, 200, 38, 38);
    // The school's entrance is one column left of its position: the outline of the house whose
    // entrance is the cursor tile covers columns 9..11 and rows 3..5.
    QTest::newRow("school") << int(plBuilding) << SchoolHouse << 43 << QRect(360, 120, 120, 120);
    // The bakery's entrance lies right of its position (EntranceX -1).
    QTest::newRow("bakery") << int(plBuilding) << int(uvbBakery) << 54 << QRect(320, 120, 120, 120);
}

void TestCoreMapMouse::placingPreview() {
    QFETCH(int, mode);
    QFETCH(int, house);
    QFETCH(int, picture);
    QFETCH(QRect, bounds);
    TMouseScene s;
    s.m.Map.CursorX = 10;
    s.m.Map.CursorY = 5;
    // The building must be set before the mode, because SetPlacingMode makes the preview from the
    // building stored at that moment.
    MapOf(*s.m).Grid().PlacingHouseType = house;
    SetPlacingMode(MapOf(*s.m), TPlacingMode(mode));
    // A reference, so the later checks see what the mouse move and the change of mode do to the
    // same image.
    const TMapImage& image = MapOf(*s.m).Grid().PlacingImage;
    QCOMPARE(MapOf(*s.m).Grid().PlacingMode, TPlacingMode(mode));
    QCOMPARE(image.Picture, picture);
    QCOMPARE(image.Bounds, bounds);
    QVERIFY(image.Visible);

    // It follows the cursor tile.
    MapMouseMove(MapOf(*s.m), TilePixel(12, 7));
    QCOMPARE(image.Bounds, bounds.translated(80, 80));

    // It is painted over the map (the cursor, painted last, is moved off the map to see it).
    s.m.Map.CursorX = -1;
    // Two pixels inside the picture, so the sampled colour does not depend on the exact edge.
    const QPoint inside = image.Bounds.topLeft() + QPoint(2, 2);
    QCOMPARE(Render(s.m, QRect(0, 0, 800, 600)).pixel(inside),
             TPlainMapPictures::MapObjectColour(picture));

    // None blanks it where it stands.
    SetPlacingMode(MapOf(*s.m), plNone);
    // The cursor column is -1 by now, yet the image stays two tiles from where it began: leaving
    // the placing mode changes the picture and not its place.
    QCOMPARE(image.Picture, BlankPicture);
    QCOMPARE(image.Bounds.topLeft(), bounds.topLeft() + QPoint(80, 80));
    QVERIFY(Render(s.m, QRect(0, 0, 800, 600)).pixel(inside) !=
            TPlainMapPictures::MapObjectColour(picture));
}

void TestCoreMapMouse::previewLeftOfTheMap() {
    // At -40 or less the cursor stays, and the preview is only set again on the old tile.
    TMouseScene s;
    MapMouseMove(MapOf(*s.m), TilePixel(4, 4));
    SetPlacingMode(MapOf(*s.m), plRoad);
    // The preview is pushed to (0, 0) by hand, so that it can be seen to return to tile (4, 4), at
    // 4 * 40 = 160, although the cursor did not change.
    MapOf(*s.m).Grid().PlacingImage.Bounds.moveTopLeft(QPoint(0, 0));
    const TMapMouseMove result = MapMouseMove(MapOf(*s.m), QPoint(-50, 100));
    QVERIFY(!result.CursorMoved);
    QCOMPARE(QPoint(s.m.Map.CursorX, s.m.Map.CursorY), QPoint(4, 4));
    QCOMPARE(MapOf(*s.m).Grid().PlacingImage.Bounds, QRect(160, 160, 40, 40));
}

// The sets refuse a second insertion, so a repeated building, mode, place or name fails at the
// entry concerned. Places are kept as number pairs because QPoint has no ordering for std::set.
void TestCoreMapMouse::villagePalette() {
    // Every building once, the four other modes once; no two pictures in one place.
    std::set<int> buildings;
    std::set<int> modes;
    std::set<std::pair<int, int>> places;
    std::set<std::string_view> names;
    for (const TVillagePalettePicture& picture : VillagePalette) {
        if (picture.Mode == plBuilding)
            QVERIFY(buildings.insert(picture.Building).second);
        else
            QVERIFY(modes.insert(picture.Mode).second && picture.Building == -1);
        QVERIFY(places.insert({picture.Pos.x(), picture.Pos.y()}).second);
        QVERIFY(names.insert(picture.Name).second);
    }
    // 28 different numbers with 27 as the highest: together with the check of each entry this
    // means one picture for each building type from 0 up.
    QCOMPARE(buildings.size(), std::size_t(28));
    QCOMPARE(*buildings.rbegin(), 27);
    QCOMPARE(modes, (std::set<int>{plRoad, plPloughField, plWineField, plDelete}));

    // Choosing a picture sets its mode (and building); the chosen picture is found again.
    TMouseScene s;
    // With no placing mode chosen, the road picture is given as the chosen one instead of nothing.
    QCOMPARE(ChosenPalettePicture(MapOf(*s.m)).Name, std::string_view("imgVPRoad"));
    for (const TVillagePalettePicture& picture : VillagePalette) {
        ChoosePalettePicture(MapOf(*s.m), picture);
        QCOMPARE(MapOf(*s.m).Grid().PlacingMode, picture.Mode);
        if (picture.Mode == plBuilding)
            QCOMPARE(MapOf(*s.m).Grid().PlacingHouseType, picture.Building);
        // Addresses are compared, so the very table entry must come back and not another one with
        // equal fields.
        QCOMPARE(&ChosenPalettePicture(MapOf(*s.m)), &picture);
    }
    // The building stays chosen when another mode is chosen.
    ChoosePalettePicture(MapOf(*s.m), VillagePalette[3]);
    QCOMPARE(MapOf(*s.m).Grid().PlacingMode, plDelete);
    // 27 is what the loop chose last among the buildings, so this check leans on the order of the
    // table, as does the index 3 for the delete picture.
    QCOMPARE(MapOf(*s.m).Grid().PlacingHouseType, 27);
    SetPlacingMode(MapOf(*s.m), plNone);
    QCOMPARE(ChosenPalettePicture(MapOf(*s.m)).Name, std::string_view("imgVPRoad"));
}

void TestCoreMapMouse::dragOutline() {
    // While a house is dragged, the selection outline shows where it would land.
    TMouseScene s;
    TGenericMissionObject& inn = s.m.House(0, Inn, 10, 10);
    s.m.Rebuild();
    SelectNode(MapOf(*s.m), inn.Node);
    const TMapImage& outline = *MapOf(*s.m).SelectionImage();
    // A copy of the place before the drag. The reference outline changes with the move, and the
    // difference between the two is what is checked.
    const QRect atHome = outline.Bounds;
    QCOMPARE(atHome.topLeft(), QPoint(400 - 80, 400 - 80));
    MapOf(*s.m).Grid().Dragging = true;
    MapOf(*s.m).Grid().DragObject = &inn;
    // The offset leads from the grabbed tile to the house's position: 10 - 9 = 1. With the cursor
    // on (14, 12) the house would land on (15, 13), which is 5 columns and 3 rows from (10, 10).
    MapOf(*s.m).Grid().DragOffsetX = 1; // grabbed at (9, 9)
    MapOf(*s.m).Grid().DragOffsetY = 1;
    MapMouseMove(MapOf(*s.m), TilePixel(14, 12));
    QCOMPARE(outline.Bounds, atHome.translated(5 * 40, 3 * 40));
    // A road's outline lies on the cursor tile.
    TGenericMissionObject& road = s.m.Road(0, 3, 3);
    s.m.Rebuild();
    SelectNode(MapOf(*s.m), road.Node);
    MapOf(*s.m).Grid().Dragging = true;
    MapMouseMove(MapOf(*s.m), TilePixel(6, 8));
    // The place comes from the cursor tile alone: 6 * 40 = 240 and 8 * 40 = 320, with the size of
    // one tile.
    QCOMPARE(MapOf(*s.m).SelectionImage()->Bounds, QRect(240, 320, 40, 40));
}

void TestCoreMapMouse::repaintedAreas_data() {
    QTest::addColumn<QString>("state"); // what follows the mouse
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("areas");

    // A picture that moves needs two areas, the place it leaves and the place it takes. The cursor
    // alone makes two, and a preview or a dragged outline adds two more.
    QTest::newRow("cursor only") << "none" << QPoint(3, 3) << QPoint(4, 3) << 2;
    QTest::newRow("within the tile") << "none" << QPoint(3, 3) << QPoint(3, 3) << 0;
    QTest::newRow("road preview") << "road" << QPoint(3, 3) << QPoint(5, 6) << 4;
    QTest::newRow("house preview") << "house" << QPoint(6, 6) << QPoint(7, 6) << 4;
    QTest::newRow("dragged house") << "drag" << QPoint(10, 10) << QPoint(12, 11) << 4;
    // The pointer left the map, taking the cursor and the preview along, and comes back to the
    // tile it left: both show again.
    QTest::newRow("back on the tile left") << "back" << QPoint(6, 6) << QPoint(6, 6) << 2;
}

void TestCoreMapMouse::repaintedAreas() {
    // Repainting only the areas a move reports gives the picture a full repaint gives.
    QFETCH(QString, state);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, areas);
    TMouseScene s;
    TGenericMissionObject& inn = s.m.House(0, Inn, 10, 10);
    s.m.Road(0, 5, 6);
    s.m.PloughField(1, 7, 7);
    s.m.Rebuild();
    // The cursor must stand on the starting tile before the state is set up, since the preview is
    // placed on the cursor tile at that moment.
    MapMouseMove(MapOf(*s.m), TilePixel(from.x(), from.y()));
    if (state == QLatin1String("road")) {
        SetPlacingMode(MapOf(*s.m), plRoad);
    } else if (state == QLatin1String("house") || state == QLatin1String("back")) {
        MapOf(*s.m).Grid().PlacingHouseType = Inn;
        SetPlacingMode(MapOf(*s.m), plBuilding);
        if (state == QLatin1String("back")) {
            // Leaving the map must itself report areas, otherwise the cursor and the preview would
            // stay visible on the screen.
            QVERIFY(!MapMouseLeave(s.m.Map).isEmpty());
            QVERIFY(!PlacingPreviewShown(MapOf(*s.m).Grid(), s.m.Map));
        }
    } else if (state == QLatin1String("drag")) {
        SelectNode(MapOf(*s.m), inn.Node);
        MapOf(*s.m).Grid().Dragging = true;
        MapOf(*s.m).Grid().DragObject = &inn;
    }
    const QRect view(0, 0, 800, 640);
    // The picture before the move, taken after any leaving of the map, is the base that the
    // partial repaint has to bring up to date.
    QImage image = Render(s.m, view);
    // Three pixels further into the tile, so even the rows that keep the tile are real movements
    // of the pointer.
    const TMapMouseMove result =
        MapMouseMove(MapOf(*s.m), TilePixel(to.x(), to.y()) + QPoint(3, 3));
    QCOMPARE(result.Dirty.size(), areas);
    QCOMPARE(result.CursorReturned, state == QLatin1String("back"));
    Repaint(image, s.m, view, result.Dirty);
    // The whole image is compared: an area missing from the report leaves old pixels behind and
    // makes the two differ.
    QCOMPARE(image, Render(s.m, view));
}

void TestCoreMapMouse::guardedStages_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("section");

    QTest::newRow("preview of an unknown building") << "preview"
                                                    << "Placing outline";
    QTest::newRow("dragged house of an unknown building") << "drag"
                                                          << "Drag outline update";
    QTest::newRow("placing an unknown building") << "place"
                                                 << "Drag placing";
}

void TestCoreMapMouse::guardedStages() {
    // A failure is reported once as "Mouse Move Update" with the stage it happened in; the handler
    // stops there.
    QFETCH(QString, fault);
    QFETCH(QString, section);
    TMouseScene s;
    s.window.Auto = true;
    TGenericMissionObject& house = s.m.House(0, Inn, 10, 10);
    s.m.Rebuild();
    if (fault == QLatin1String("preview")) {
        // The road mode first gives a valid preview. The fields are then set directly, without
        // SetPlacingMode, so that building 28, one past the last, is first looked up during the
        // move.
        SetPlacingMode(MapOf(*s.m), plRoad);
        MapOf(*s.m).Grid().PlacingMode = plBuilding;
        MapOf(*s.m).Grid().PlacingHouseType = 28;
    } else if (fault == QLatin1String("drag")) {
        SelectNode(MapOf(*s.m), house.Node);
        // The house is selected while its type is still valid, and the type is changed afterwards.
        // That places the failure in the outline update of the move and not in the selection.
        house.BuildingType = 40;
        MapOf(*s.m).Grid().Dragging = true;
    } else {
        // Placing by dragging is set up with the village page, a team and the DragPlacing flag;
        // the building -1 then makes the placing itself fail.
        s.window.VillagePage = true;
        s.window.Team = 0;
        MapOf(*s.m).Grid().PlacingMode = plBuilding;
        MapOf(*s.m).Grid().PlacingHouseType = -1;
        MapOf(*s.m).Grid().DragPlacing = true;
    }
    s.MoveInView(5, 5); // map pixel (205, 125): tile (5, 3)
    // The cursor is updated before any of the three stages, so it has moved although the handler
    // failed later.
    QCOMPARE(QPoint(s.m.Map.CursorX, s.m.Map.CursorY), QPoint(5, 3));
    QCOMPARE(s.m.Errors.Messages.size(), 1);
    const QString& report = s.m.Errors.Messages[0];
    QVERIFY2(report.contains(QLatin1String("Function: Mouse Move Update")), qPrintable(report));
    QVERIFY2(report.contains(QLatin1String("Type: Invalid integer")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("Section: ") + section), qPrintable(report));
    // The steps after the failure did not run: no scroll request in the auto-scroll band.
    QCOMPARE(s.Requests(), QStringLiteral("----"));
    // A failure must not leave the map quiet, or the state of the broken-off move would carry over
    // into later actions.
    QVERIFY(!MapOf(*s.m).Quiet());
}

namespace {
// Edits fail with a failure outside the error report's kinds.
class TFailingEditOwner : public TFakeMapOwner {
  public:
    // std::out_of_range stands for a failure that the guard does not turn into a report, which
    // lets the test watch it pass through.
    void EditSelectedNode(TMissionMap&) override { throw std::out_of_range("edit"); }
};
} // namespace

void TestCoreMapMouse::guardedHandlers() {
    // A press that fails is reported under its handler's name, and the map is not left quiet.
    TMouseScene s;
    s.window.VillagePage = true;
    s.window.Team = 0;
    s.m.Road(0, 4, 4);
    s.m.Rebuild();
    MapOf(*s.m).Grid().PlacingMode = plBuilding;
    MapOf(*s.m).Grid().PlacingHouseType = 99;
    // The press returns false when it fails, and the failure itself does not reach the caller. The
    // release that follows must still work and end the placing by dragging.
    QVERIFY(!PressOnMap(MapOf(*s.m), TMouseButton::Left, false, TilePixel(6, 6)));
    QCOMPARE(s.m.Errors.Messages.size(), 1);
    QVERIFY(s.m.Errors.Messages[0].contains(QLatin1String("Function: MarkerMouseDown")));
    QVERIFY(s.m.Errors.Messages[0].contains(QLatin1String("Type: Invalid integer")));
    QVERIFY(!MapOf(*s.m).Quiet());
    QVERIFY(ReleaseOnMap(MapOf(*s.m), TMouseButton::Left));
    QVERIFY(!MapOf(*s.m).Grid().DragPlacing);

    // A failure of another kind passes on to the caller, Quiet restored all the same.
    TFailingEditOwner failing;
    MapOf(*s.m).SetOwner(&failing);
    // Without a placing mode and with the cursor on the road at (4, 4), the double click reaches
    // the owner's EditSelectedNode, which throws.
    MapOf(*s.m).Grid().PlacingMode = plNone;
    MapMouseMove(MapOf(*s.m), TilePixel(4, 4));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, DoubleClickOnMap(MapOf(*s.m)));
    QVERIFY(!MapOf(*s.m).Quiet());
    // Still the one message from the press: the exception that went to the caller was not reported
    // as well.
    QCOMPARE(s.m.Errors.Messages.size(), 1);
}

// Painting goes into QImage, which works without a display, so a QCoreApplication is enough for
// these tests.
QTEST_GUILESS_MAIN(TestCoreMapMouse)
#include "test_map_mouse.moc"
