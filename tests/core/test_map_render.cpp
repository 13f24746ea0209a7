// Painting the single-player demo with the program's own pictures: terrain, a house, the team
// pixels of the minimap, the Roads filter, the selection and cursor, nothing outside the map.
// The painted village is saved as map_render_village.png (and the minimap as
// map_render_minimap.png) in the test's working directory for a person to look at.

#include "ExampleGame.h"
#include "MapTestKit.h"

#include "art/ImageLists.h"
#include "art/PixelPlacing.h"
#include "map/MapMouse.h"
#include "map/MapPageActions.h"
#include "map/MapRenderer.h"
#include "map/MapTables.h"
#include "map/MissionGrid.h"
#include "map/MissionMap.h"
#include "map/Placing.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "script/Loader.h"
#include "vocabulary/Types.h"

#include <QDir>
#include <QPainter>
#include <QtTest>

#include <random>
#include <set>

using namespace ulv;

namespace {

QString ExamplesDir() {
    return QDir(qEnvironmentVariable("ULV_FIXTURES"))
        .absoluteFilePath(QStringLiteral("../../examples"));
}

QRect ItemRect(const TDisplayItem& item) {
    const QImage& image = item.Set == TPictureSet::Trees ? MapPictures().Tree(item.Picture)
                                                         : MapPictures().MapObject(item.Picture);
    return QRect(item.Pos, image.size());
}

// True when no display item after `index` (or, with index -1, none at all) overlaps rect.
bool Uncovered(const TMissionGrid& grid, int index, const QRect& rect) {
    const auto& list = grid.DisplayList();
    for (std::size_t i = std::size_t(index + 1); i < list.size(); ++i)
        if (ItemRect(list[i]).intersects(rect))
            return false;
    return true;
}

// The program's pictures, but for the cursor's picture, which is the one given.
class TCursorPictures : public TMapPictures {
  public:
    explicit TCursorPictures(QImage cursor) : cursor_(std::move(cursor)) {}
    const QImage& Tile(int32_t terrain, int32_t rotation) const override {
        return MapPictures().Tile(terrain, rotation);
    }
    QRgb MinimapColour(int32_t terrain) const override {
        return MapPictures().MinimapColour(terrain);
    }
    const QImage& MapObject(int32_t picture) const override {
        return picture == HighlightPicture ? cursor_ : MapPictures().MapObject(picture);
    }
    const QImage& Tree(int32_t picture) const override { return MapPictures().Tree(picture); }

  private:
    QImage cursor_;
};

// The program's pictures, noting which map-object and tree pictures a paint asks for.
class TNotingPictures : public TMapPictures {
  public:
    const QImage& Tile(int32_t terrain, int32_t rotation) const override {
        return MapPictures().Tile(terrain, rotation);
    }
    QRgb MinimapColour(int32_t terrain) const override {
        return MapPictures().MinimapColour(terrain);
    }
    const QImage& MapObject(int32_t picture) const override {
        MapObjects.insert(picture);
        return MapPictures().MapObject(picture);
    }
    const QImage& Tree(int32_t picture) const override {
        Trees.insert(picture);
        return MapPictures().Tree(picture);
    }
    QSize LargestPicture() const override { return MapPictures().LargestPicture(); }

    mutable std::set<int32_t> MapObjects;
    mutable std::set<int32_t> Trees;
};

// The pictures of the list drawn so far.
std::set<int32_t> DrawnPictures(TImageListId id) {
    std::set<int32_t> drawn;
    const TImageList& list = ImageList(id);
    for (int32_t i = 0; i < list.Count(); ++i)
        if (list.Drawn(i))
            drawn.insert(i);
    return drawn;
}

// A clear picture of the size with the rectangles filled with the colour.
QImage Picture(QSize size, const QList<QRect>& filled, QColor colour,
               QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    QImage picture(size, format);
    picture.fill(Qt::transparent);
    for (const QRect& rect : filled)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                picture.setPixelColor(x, y, colour);
    return picture;
}

// A 30 x 30 map whose tile (10, 10) holds a house of the kind given and a pile of other objects
// of two teams, with neighbours whose pictures reach over it: the program's own pictures, whose
// edges are see-through.
struct TStackScene {
    TMapMission m;
    TGenericMissionObject* Moved = nullptr; // a road of the pile

    explicit TStackScene(int building) {
        m.Map.MapX = 30;
        m.Map.MapY = 30;
        m.House(0, building, 10, 10);
        m.Road(0, 10, 10);
        Moved = &m.Road(1, 10, 10);
        m.PloughField(0, 10, 10);
        m.WineField(1, 10, 10);
        m.House(1, building == uvbInn ? uvbSchoolHouse : uvbInn, 10, 10);
        m.Unit(0, 10, 10);
        m.Unit(1, 10, 10);
        m.House(1, uvbInn, 11, 11);
        m.Road(0, 11, 10);
        m.Unit(0, 11, 11);
        m.Rebuild();
    }
    // The tiles around the pile.
    static QRect Area() { return {7 * TileSize, 7 * TileSize, 6 * TileSize, 6 * TileSize}; }
    // The area painted, with the mission or only the terrain.
    QImage Paint(bool withMission = true, const QRect& area = Area()) {
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        painter.translate(-area.topLeft());
        PaintMap(painter, area, m.Map, withMission ? &MapOf(*m) : nullptr, MapPictures());
        return image;
    }
};

// The largest difference of a colour channel between two images of one size.
int LargestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

} // namespace

class TestMapRender : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void drawOfTheGridDrawsOnlyTeamColourPictures();
    void firstPaintDrawsOnlyThePicturesShown();
    void terrainIsTheTilePictures();
    void houseIsPainted();
    void teamPixelsOnTheMinimap();
    void uncheckingRoadsRemovesRoadPixels();
    void selectionAndCursorOnTop();
    void nothingOutsideTheMap();
    void piecesPaintAsTheWhole_data();
    void piecesPaintAsTheWhole();
    void picturesPaintAsDrawnWhole_data();
    void picturesPaintAsDrawnWhole();
    void stackedPicturesPaintAsOneByOne();
    void keptStacksFollowWhatTheirTileShows();
    void smallAreasPaintAsTheWhole();
    void largestOpaqueRect_data();
    void largestOpaqueRect();
    void largestOpaqueRectOfRandomPictures();
    void saveTheVillage();
    void saveDraggingAndPlacing();
    void sizesKnownAreThoseOfTheDrawnPictures();

  private:
    // Paints rect (map pixels) of the loaded demo into an image.
    QImage Paint(const QRect& rect, bool withMission = true);
    const TGenericMissionObject* FindHouse(int building) const;

    std::unique_ptr<TMapMission> mission_;
    TMessageRecorder prompts_;
    QRect town_; // the human team's town, in map pixels
};

void TestMapRender::initTestCase() {
    mission_ = std::make_unique<TMapMission>();
    TMapMission& m = *mission_;
    m->Tree().Clear();
    const QString missionFile = ExamplesDir() + QStringLiteral("/missions/demo_village.dat");
    LoadMission(*m, missionFile, TMissionFileKind::Encoded);
    QCOMPARE(m.Errors.Messages, QStringList());
    const TTreeNode* mapNode = m->FindNode(QStringLiteral("Map File"));
    QVERIFY(mapNode && mapNode->Data());
    QString mapFile = mapNode->Data()->MapFile;
    mapFile.replace(u'\\', u'/');
    QVERIFY(LoadGameMap(m.Map, &MapOf(*m), ExamplesDir() + QStringLiteral("/game/") + mapFile,
                        &prompts_, MapPictures()));
    QCOMPARE(prompts_.Messages, QStringList());
    QVERIFY(!MapOf(*m).GridDirty());
    const TClearing& home = ExampleMaps()[0].Clearings[0];
    town_ = QRect((home.X - 24) * TileSize, (home.Y - 14) * TileSize, 48 * TileSize, 28 * TileSize);
}

void TestMapRender::cleanupTestCase() {
    mission_.reset();
}

QImage TestMapRender::Paint(const QRect& rect, bool withMission) {
    QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    painter.translate(-rect.topLeft());
    PaintMap(painter, rect, mission_->Map, withMission ? &MapOf(**mission_) : nullptr,
             MapPictures());
    painter.end();
    return image;
}

const TGenericMissionObject* TestMapRender::FindHouse(int building) const {
    const TMissionTree& tree = (*mission_)->Tree();
    for (int i = 0; i < tree.Count(); ++i) {
        const TGenericMissionObject* object = tree.Item(i)->Data();
        if (object && object->Kind == uvoBuilding && object->BuildingType == building)
            return object;
    }
    return nullptr;
}

// The grid's draw (in initTestCase, before any paint) learns the sizes of its markers' pictures
// without drawing them: the only map-object pictures drawn are those whose first pixel colours a
// team's objects on the minimap.
void TestMapRender::drawOfTheGridDrawsOnlyTeamColourPictures() {
    const std::set<int32_t> teamColours(MinimapColourPictures.begin(), MinimapColourPictures.end());
    const std::set<int32_t> drawn = DrawnPictures(TImageListId::MapObjects);
    QVERIFY(!drawn.empty());
    for (const int32_t picture : drawn)
        QVERIFY2(teamColours.count(picture) == 1, qPrintable(QString::number(picture)));
}

// The first paint of the map draws the pictures it shows and no others (it runs before any other
// test paints).
void TestMapRender::firstPaintDrawsOnlyThePicturesShown() {
    const std::set<int32_t> objectsBefore = DrawnPictures(TImageListId::MapObjects);
    const std::set<int32_t> treesBefore = DrawnPictures(TImageListId::Trees);
    QVERIFY(int(objectsBefore.size()) < MapObjectPictureCount);
    QVERIFY(int(treesBefore.size()) < TreePictureCount);

    const TNotingPictures noting;
    QImage image(town_.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.translate(-town_.topLeft());
    PaintMap(painter, town_, mission_->Map, &MapOf(**mission_), noting);
    painter.end();
    QVERIFY(!noting.MapObjects.empty());

    std::set<int32_t> shownObjects = objectsBefore;
    shownObjects.insert(noting.MapObjects.begin(), noting.MapObjects.end());
    std::set<int32_t> shownTrees = treesBefore;
    shownTrees.insert(noting.Trees.begin(), noting.Trees.end());
    QCOMPARE(DrawnPictures(TImageListId::MapObjects), shownObjects);
    QCOMPARE(DrawnPictures(TImageListId::Trees), shownTrees);
}

void TestMapRender::terrainIsTheTilePictures() {
    TMapData& map = mission_->Map;
    map.CursorX = -1; // no cursor tile
    const QImage image = Paint(QRect(0, 0, 400, 400), false);
    map.CursorX = 0;
    for (int y = 1; y <= 10; ++y) {
        for (int x = 1; x <= 10; ++x) {
            const TMapTile& tile = map.Tile(x, y);
            const QImage& picture =
                ImageList(TImageListId(int(TImageListId::Tiles0) + tile.Rotation))
                    .Image(tile.Terrain);
            QCOMPARE(image.copy((x - 1) * 40, (y - 1) * 40, 40, 40),
                     picture.convertToFormat(image.format()));
        }
    }
}

void TestMapRender::houseIsPainted() {
    // The town hall: find a pixel of its picture that nothing drawn after it covers.
    const TGenericMissionObject* hall = FindHouse(uvbTownHall);
    QVERIFY(hall);
    const THouseInfo& info = Houses[uvbTownHall];
    const QPoint corner(hall->X * TileSize + info.SpriteX, hall->Y * TileSize + info.SpriteY);
    const auto& list = MapOf(**mission_).Grid().DisplayList();
    const auto it = std::find(list.begin(), list.end(),
                              TDisplayItem{TPictureSet::MapObjects, info.SpritePicture, corner});
    QVERIFY(it != list.end());
    const QImage& picture = MapPictures().MapObject(info.SpritePicture);
    const QImage painted = Paint(QRect(corner, picture.size()));
    const QImage bare = Paint(QRect(corner, picture.size()), false);
    int checked = 0;
    for (int y = 0; y < picture.height(); y += 3) {
        for (int x = 0; x < picture.width(); x += 3) {
            if (qAlpha(picture.pixel(x, y)) != 255 ||
                !Uncovered(MapOf(**mission_).Grid(), int(it - list.begin()),
                           QRect(corner + QPoint(x, y), QSize(1, 1))))
                continue;
            QCOMPARE(painted.pixel(x, y), picture.pixel(x, y));
            ++checked;
        }
    }
    QVERIFY2(checked > 100, qPrintable(QString::number(checked)));
    QVERIFY(painted != bare);
}

void TestMapRender::teamPixelsOnTheMinimap() {
    const TMapData& map = mission_->Map;
    const TGenericMissionObject* store = FindHouse(uvbStorehouse);
    QVERIFY(store);
    QCOMPARE(map.MiniMap.pixel(store->X, store->Y), TeamColour(0));
    QVERIFY(map.MinimapBitmap.pixel(store->X, store->Y) != TeamColour(0));
    // The AI teams' villages show their own colours.
    const TClearing& second = ExampleMaps()[0].Clearings[1];
    bool blue = false;
    for (int y = second.Y - 8; y <= second.Y + 8; ++y)
        for (int x = second.X - 10; x <= second.X + 10; ++x)
            blue |= map.MiniMap.pixel(x, y) == TeamColour(1);
    QVERIFY(blue);
    QImage minimap(MinimapSize, MinimapSize, QImage::Format_RGB32);
    QPainter painter(&minimap);
    PaintMinimap(painter, map, MinimapViewRect(town_.topLeft(), QSize(1920, 1080)));
    painter.end();
    QCOMPARE(minimap.pixel(town_.left() / 40, town_.top() / 40 + 5), qRgb(255, 255, 255));
    QVERIFY(minimap.save(QDir::current().filePath(QStringLiteral("map_render_minimap.png"))));
}

void TestMapRender::uncheckingRoadsRemovesRoadPixels() {
    TMapMission& m = *mission_;
    // A road tile that no picture but its own road and mark overlaps.
    const auto& list = MapOf(*m).Grid().DisplayList();
    QRect tile;
    for (std::size_t i = 0; i < list.size() && tile.isNull(); ++i) {
        if (list[i].Picture < 28 || list[i].Picture > 38)
            continue;
        const QRect rect(list[i].Pos, QSize(40, 40));
        int overlapping = 0;
        for (const TDisplayItem& other : list)
            overlapping += ItemRect(other).intersects(rect);
        if (overlapping == 2 && town_.contains(rect)) // the road and its team mark
            tile = rect;
    }
    QVERIFY(!tile.isNull());
    const QImage shown = Paint(tile);
    m.Map.Filters.Roads = false;
    ApplyDisplayOptions(MapOf(*m));
    const QImage hidden = Paint(tile);
    m.Map.Filters.Roads = true;
    ApplyDisplayOptions(MapOf(*m));
    QVERIFY(shown != hidden);
    QCOMPARE(hidden, Paint(tile, false));
    QCOMPARE(Paint(tile), shown);
}

void TestMapRender::selectionAndCursorOnTop() {
    TMapMission& m = *mission_;
    TGenericMissionObject* hall = const_cast<TGenericMissionObject*>(FindHouse(uvbTownHall));
    m->Tree().SetSelected(hall->Node);
    MapOf(*m).SetSelected(hall);
    const THouseInfo& info = Houses[uvbTownHall];
    const QRect outline(
        QPoint(hall->X * TileSize + info.OutlineX, hall->Y * TileSize + info.OutlineY),
        MapPictures().MapObject(info.OutlinePicture).size());
    QCOMPARE(MapOf(*m).SelectionImage()->Bounds, outline);
    const QImage selected = Paint(outline);
    QCOMPARE(selected.pixel(0, 0), MapPictures().MapObject(info.OutlinePicture).pixel(0, 0));
    m.Map.CursorX = 3;
    m.Map.CursorY = 2;
    const QRect cursor(120, 80, 40, 40);
    const QImage& highlight = MapPictures().MapObject(HighlightPicture);
    // The cursor is painted only while it is shown (the pointer is over the map).
    const QImage withoutCursor = Paint(cursor);
    m.Map.CursorShown = true;
    const QImage withCursor = Paint(cursor);
    QVERIFY(withCursor != withoutCursor);
    for (int i = 0; i < 40; ++i)
        if (qAlpha(highlight.pixel(i, 0)) == 255)
            QCOMPARE(withCursor.pixel(i, 0), highlight.pixel(i, 0));
    m.Map.CursorShown = false;
    m.Map.CursorX = m.Map.CursorY = 0;
    m->Tree().SetSelected(nullptr);
    MapOf(*m).SetSelected(nullptr);
}

void TestMapRender::piecesPaintAsTheWhole_data() {
    // The size of the pieces a repaint asks for: each looks only at the display list's rows
    // near it, so pictures reaching into a piece from rows above, below or beside it must come.
    QTest::addColumn<QSize>("piece");
    QTest::newRow("tiles") << QSize(TileSize, TileSize);
    QTest::newRow("odd sizes") << QSize(37, 23);
    QTest::newRow("one pixel high") << QSize(700, 1);
    QTest::newRow("one pixel wide") << QSize(1, 500);
}

void TestMapRender::piecesPaintAsTheWhole() {
    QFETCH(QSize, piece);
    const QRect whole = town_.adjusted(-3 * TileSize, -3 * TileSize, 0, 0);
    const QImage expected = Paint(whole);
    QImage pieces(whole.size(), expected.format());
    pieces.fill(Qt::magenta);
    QPainter painter(&pieces);
    for (int y = whole.top(); y <= whole.bottom(); y += piece.height())
        for (int x = whole.left(); x <= whole.right(); x += piece.width())
            painter.drawImage(QPoint(x, y) - whole.topLeft(),
                              Paint(QRect(QPoint(x, y), piece).intersected(whole)));
    painter.end();
    QVERIFY(expected == pieces);
}

void TestMapRender::picturesPaintAsDrawnWhole_data() {
    // Pictures with clear margins: what is painted of them is what painting the whole picture
    // over the terrain paints, whatever lies clear around the rest.
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QTransform>("placed"); // by the painter, smoothing pictures
    const QSize size(44, 50);
    const QColor opaque(200, 40, 90);
    const QColor seeThrough(20, 90, 200, 100);
    QTest::newRow("clear all over") << Picture(size, {}, opaque) << QTransform();
    QTest::newRow("filled all over")
        << Picture(size, {QRect(QPoint(0, 0), size)}, seeThrough) << QTransform();
    QTest::newRow("a middle part")
        << Picture(size, {QRect(7, 9, 20, 13)}, seeThrough) << QTransform();
    QTest::newRow("one pixel") << Picture(size, {QRect(30, 20, 1, 1)}, seeThrough) << QTransform();
    QTest::newRow("the four corners")
        << Picture(size,
                   {QRect(0, 0, 1, 1), QRect(43, 0, 1, 1), QRect(0, 49, 1, 1), QRect(43, 49, 1, 1)},
                   opaque)
        << QTransform();
    QTest::newRow("the last column")
        << Picture(size, {QRect(43, 5, 1, 30)}, opaque) << QTransform();
    QTest::newRow("the last row") << Picture(size, {QRect(3, 49, 30, 1)}, opaque) << QTransform();
    QTest::newRow("parts apart") << Picture(size, {QRect(2, 3, 4, 5), QRect(30, 40, 6, 2)},
                                            seeThrough)
                                 << QTransform();
    QTest::newRow("not premultiplied")
        << Picture(size, {QRect(7, 9, 20, 13)}, seeThrough, QImage::Format_ARGB32) << QTransform();
    QTest::newRow("eight bits a pixel")
        << Picture(size, {QRect(7, 9, 20, 13)}, opaque, QImage::Format_Grayscale8) << QTransform();
    QTest::newRow("without a see-through channel")
        << Picture(size, {QRect(7, 9, 20, 13)}, opaque, QImage::Format_RGB32) << QTransform();
    QTest::newRow("scaled up") << Picture(size, {QRect(7, 9, 20, 13)}, opaque)
                               << QTransform::fromScale(1.5, 1.5);
    QTest::newRow("scaled down") << Picture(size, {QRect(2, 3, 4, 5), QRect(30, 40, 6, 2)},
                                            seeThrough)
                                 << QTransform::fromScale(0.75, 0.75);
}

void TestMapRender::picturesPaintAsDrawnWhole() {
    QFETCH(QImage, picture);
    QFETCH(QTransform, placed);
    TMapData& map = mission_->Map;
    map.CursorX = 3;
    map.CursorY = 2;
    const TCursorPictures pictures(picture);
    // A part of the map around the cursor tile, whose picture reaches beyond the tile.
    const QRect area(90, 50, 110, 100);
    const auto place = [&](QPainter& painter) {
        painter.translate(-area.topLeft());
        painter.setTransform(placed, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    };
    const auto paint = [&](bool cursorShown) {
        map.CursorShown = cursorShown;
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        place(painter);
        PaintMap(painter, area, map, nullptr, pictures);
        painter.end();
        return image;
    };
    const QImage painted = paint(true);
    QImage expected = paint(false);
    QPainter painter(&expected);
    place(painter);
    painter.drawImage(QPoint(3, 2) * TileSize, picture);
    painter.end();
    map.CursorShown = false;
    map.CursorX = map.CursorY = 0;
    QVERIFY(painted == expected);
}

void TestMapRender::nothingOutsideTheMap() {
    const TMapData& map = mission_->Map;
    const QRect beyond(map.MapX * TileSize - 40, map.MapY * TileSize - 40, 200, 200);
    const QImage image = Paint(beyond);
    QVERIFY(image.pixel(0, 0) != MapBackground.rgb());
    for (const QPoint p : {QPoint(40, 0), QPoint(0, 40), QPoint(199, 199)})
        QCOMPARE(image.pixel(p), MapBackground.rgb());
    // Scrolled before the map's corner.
    const QImage before = Paint(QRect(-100, -100, 140, 140));
    QCOMPARE(before.pixel(0, 0), MapBackground.rgb());
    QVERIFY(before.pixel(139, 139) != MapBackground.rgb());
}

void TestMapRender::saveTheVillage() {
    const QImage image = Paint(town_);
    const QString file = QDir::current().filePath(QStringLiteral("map_render_village.png"));
    QVERIFY(image.save(file));
    qInfo("the demo village: %s", qPrintable(file));
}

void TestMapRender::saveDraggingAndPlacing() {
    // A house dragged three tiles right and two down: its outline shows where it would land.
    TMapMission& m = *mission_;
    TGenericMissionObject* hall = const_cast<TGenericMissionObject*>(FindHouse(uvbTownHall));
    const QPoint home(hall->X, hall->Y);
    const auto pixel = [](QPoint tile) { return tile * TileSize + QPoint(20, 20); };
    QVERIFY(PressOnMap(MapOf(*m), TMouseButton::Left, false, pixel(home)));
    QVERIFY(MapOf(*m).Grid().Dragging);
    QCOMPARE(MapOf(*m).Grid().DragObject, hall);
    MapMouseMove(MapOf(*m), pixel(home + QPoint(3, 2)));
    const THouseInfo& info = Houses[uvbTownHall];
    const QPoint outline = (home + QPoint(3, 2)) * TileSize + QPoint(info.OutlineX, info.OutlineY);
    QCOMPARE(MapOf(*m).SelectionImage()->Bounds.topLeft(), outline);
    const QImage dragging = Paint(town_);
    const QImage& outlinePicture = MapPictures().MapObject(info.OutlinePicture);
    QCOMPARE(dragging.pixel(outline - town_.topLeft()), outlinePicture.pixel(0, 0));
    QVERIFY(dragging.save(QDir::current().filePath(QStringLiteral("map_render_dragging.png"))));
    CancelDrag(MapOf(*m));
    QVERIFY(ReleaseOnMap(MapOf(*m), TMouseButton::Left));
    QCOMPARE(QPoint(hall->X, hall->Y), home);

    // The barracks about to be placed left of the town hall, its entrance on the cursor tile.
    MapOf(*m).Grid().PlacingHouseType = uvbBarracks;
    SetPlacingMode(MapOf(*m), plBuilding);
    MapMouseMove(MapOf(*m), pixel(home - QPoint(6, 0)));
    const TMapImage& preview = MapOf(*m).Grid().PlacingImage;
    const QImage placing = Paint(town_);
    QCOMPARE(placing.pixel(preview.Bounds.topLeft() - town_.topLeft()),
             MapPictures().MapObject(preview.Picture).pixel(0, 0));
    QVERIFY(placing.save(QDir::current().filePath(QStringLiteral("map_render_placing.png"))));
    SetPlacingMode(MapOf(*m), plNone);
    m.Map.CursorX = m.Map.CursorY = 0;
    m->Tree().SetSelected(nullptr);
    MapOf(*m).SetSelected(nullptr);
}

// The sizes known without drawing are those of the drawn pictures: each map-object picture's (a
// null one's for a number outside them), and the reach of the largest picture that a paint looks
// within.
void TestMapRender::sizesKnownAreThoseOfTheDrawnPictures() {
    for (int32_t p = -1; p <= MapObjectPictureCount; ++p)
        QCOMPARE(MapPictures().MapObjectSize(p), MapPictures().MapObject(p).size());
    QSize drawn(0, 0);
    for (int32_t p = 0; p < MapObjectPictureCount; ++p)
        drawn = drawn.expandedTo(MapPictures().MapObject(p).size());
    for (int32_t p = 0; p < TreePictureCount; ++p)
        drawn = drawn.expandedTo(MapPictures().Tree(p).size());
    QCOMPARE(MapPictures().LargestPicture(), drawn);
}

void TestMapRender::stackedPicturesPaintAsOneByOne() {
    // The pictures of a tile's pile are painted as one: what shows is what painting them one by
    // one, bottom first, shows, but for rounding where see-through edges meet.
    TStackScene s(uvbSchoolHouse);
    const QImage painted = s.Paint();
    QImage expected = s.Paint(false);
    QPainter painter(&expected);
    painter.translate(-TStackScene::Area().topLeft());
    int pictures = 0;
    for (const TDisplayItem& item : MapOf(*s.m).Grid().DisplayList()) {
        const QImage& picture = item.Set == TPictureSet::Trees
                                    ? MapPictures().Tree(item.Picture)
                                    : MapPictures().MapObject(item.Picture);
        painter.drawImage(item.Pos, picture);
        pictures += ItemRect(item).intersects(TStackScene::Area());
    }
    painter.end();
    QVERIFY(pictures >= 10);
    QVERIFY(painted != s.Paint(false));
    QCOMPARE_LE(LargestDifference(painted, expected), 2);
}

void TestMapRender::keptStacksFollowWhatTheirTileShows() {
    // Piles painted as one are kept for the next paint, by tile: a paint shows the pile its tile
    // holds now, after another mission's pile on that tile was painted, and after an edit.
    TStackScene school(uvbSchoolHouse);
    TStackScene inn(uvbInn);
    TStackScene moved(uvbSchoolHouse);
    moved.Moved->X = 12;
    moved.m.Rebuild();
    const QImage movedPainted = moved.Paint();
    const QImage innPainted = inn.Paint();
    const QImage schoolPainted = school.Paint();
    QVERIFY(schoolPainted != innPainted);
    QVERIFY(schoolPainted != movedPainted);
    QVERIFY(inn.Paint() == innPainted);
    QVERIFY(school.Paint() == schoolPainted);
    // The school's pile edited as the moved one's was: it paints as that one does.
    school.Moved->X = 12;
    school.m.Rebuild();
    QVERIFY(school.Paint() == movedPainted);
    // A piece of the pile painted alone is the whole's piece.
    const QRect area = TStackScene::Area();
    const QRect piece(10 * TileSize + 7, 10 * TileSize - 13, 23, 29);
    QImage pieces = movedPainted;
    QPainter painter(&pieces);
    painter.translate(-area.topLeft());
    painter.setClipRect(piece);
    painter.fillRect(piece, Qt::magenta);
    PaintMap(painter, piece, school.m.Map, &MapOf(*school.m), MapPictures());
    painter.end();
    QVERIFY(pieces == movedPainted);
}

void TestMapRender::smallAreasPaintAsTheWhole() {
    // A small area (an edit's repaint) is painted once all of it is known, leaving out what later
    // pictures cover with opaque pixels; the whole map is painted as it comes. Both give the same
    // pixels, on the pile and around it.
    TStackScene s(uvbSchoolHouse);
    const QRect whole(0, 0, 30 * TileSize, 30 * TileSize);
    const QImage all = s.Paint(true, whole);
    for (const QRect& area :
         {TStackScene::Area(), QRect(10 * TileSize - 17, 10 * TileSize - 31, 53, 71),
          QRect(9 * TileSize + 3, 11 * TileSize, 3 * TileSize + 1, 1),
          QRect(0, 0, 30 * TileSize, 5)})
        QVERIFY2(s.Paint(true, area) == all.copy(area), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                       .arg(area.x())
                                                                       .arg(area.y())
                                                                       .arg(area.width())
                                                                       .arg(area.height())));
}

void TestMapRender::largestOpaqueRect_data() {
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QRect>("expected");
    const QSize size(12, 9);
    const QColor opaque(200, 40, 90);
    const QColor seeThrough(20, 90, 200, 254);
    QTest::newRow("clear all over") << Picture(size, {}, opaque) << QRect();
    QTest::newRow("see-through all over")
        << Picture(size, {QRect(QPoint(0, 0), size)}, seeThrough) << QRect();
    QTest::newRow("opaque all over")
        << Picture(size, {QRect(QPoint(0, 0), size)}, opaque) << QRect(QPoint(0, 0), size);
    QTest::newRow("one pixel") << Picture(size, {QRect(5, 4, 1, 1)}, opaque) << QRect(5, 4, 1, 1);
    QTest::newRow("the last column")
        << Picture(size, {QRect(11, 0, 1, 9)}, opaque) << QRect(11, 0, 1, 9);
    QTest::newRow("the last row") << Picture(size, {QRect(0, 8, 12, 1)}, opaque)
                                  << QRect(0, 8, 12, 1);
    // An L: its longer arm; a cross: its wider bar.
    QTest::newRow("an L") << Picture(size, {QRect(1, 1, 2, 7), QRect(1, 6, 9, 2)}, opaque)
                          << QRect(1, 6, 9, 2);
    QTest::newRow("a cross") << Picture(size, {QRect(4, 0, 3, 9), QRect(0, 3, 12, 2)}, opaque)
                             << QRect(4, 0, 3, 9);
    QTest::newRow("without a see-through channel")
        << Picture(size, {}, opaque, QImage::Format_RGB32) << QRect(QPoint(0, 0), size);
    QTest::newRow("eight bits a pixel")
        << Picture(size, {QRect(QPoint(0, 0), size)}, opaque, QImage::Format_Grayscale8) << QRect();
}

void TestMapRender::largestOpaqueRect() {
    QFETCH(QImage, picture);
    QFETCH(QRect, expected);
    QCOMPARE(LargestOpaqueRect(picture), expected);
}

void TestMapRender::largestOpaqueRectOfRandomPictures() {
    // Against every rectangle of small pictures of opaque, see-through and clear pixels.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        const int width = 1 + int(random() % 9);
        const int height = 1 + int(random() % 7);
        QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint32_t draw = random() % 10;
                picture.setPixel(x, y,
                                 draw < 7   ? qRgba(90, 40, 30, 255)
                                 : draw < 9 ? qRgba(40, 20, 10, 128)
                                            : 0);
            }
        const auto opaque = [&](const QRect& rect) {
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x)
                    if (qAlpha(picture.pixel(x, y)) != 255)
                        return false;
            return true;
        };
        int largest = 0;
        for (int top = 0; top < height; ++top)
            for (int left = 0; left < width; ++left)
                for (int bottom = top; bottom < height; ++bottom)
                    for (int right = left; right < width; ++right)
                        if (const QRect rect(QPoint(left, top), QPoint(right, bottom));
                            opaque(rect))
                            largest = std::max(largest, rect.width() * rect.height());
        const QRect found = LargestOpaqueRect(picture);
        QVERIFY(found.isEmpty() || picture.rect().contains(found));
        QVERIFY(found.isEmpty() || opaque(found));
        QCOMPARE(found.width() * found.height(), largest);
    }
}

QTEST_MAIN(TestMapRender)
#include "test_map_render.moc"
