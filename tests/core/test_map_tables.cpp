// The map view's fixed tables (houses, road pieces, team pictures, map objects) and where a
// picture control draws its picture (DestRect).

#include "art/ImageLists.h"
#include "map/DestRect.h"
#include "map/MapTables.h"

#include <QtTest>

#include <set>

using namespace ulv;

namespace {

using TTiles = std::set<std::pair<int, int>>;

// Tries the 121 offsets from -5 to 5 in both directions and keeps those the footprint covers. A
// set compares with == and its size is the number of tiles; a tile more than five steps from the
// origin would go unseen.
TTiles FootprintTiles(const THouseInfo& house) {
    TTiles tiles;
    for (int dy = -5; dy <= 5; ++dy)
        for (int dx = -5; dx <= 5; ++dx)
            if (house.FootprintCovers(dx, dy))
                tiles.insert({dx, dy});
    return tiles;
}

// Must scan the same window as FootprintTiles, since houses() compares the two sets directly.
TTiles BoxTiles(const THouseInfo& house) {
    TTiles tiles;
    for (int dy = -5; dy <= 5; ++dy)
        for (int dx = -5; dx <= 5; ++dx)
            if (house.BoxCovers(dx, dy))
                tiles.insert({dx, dy});
    return tiles;
}

} // namespace

class TestMapTables : public QObject {
    Q_OBJECT

  private slots:
    void houses_data();
    void houses();
    void largestAndSmallestHouses();
    void housePicturesStandOnTheirBoxes_data();
    void housePicturesStandOnTheirBoxes();
    void roadSlots_data();
    void roadSlots();
    void teamTables();
    void mapObjects();
    void destRect_data();
    void destRect();
};

void TestMapTables::houses_data() {
    QTest::addColumn<int>("building");
    for (int b = 0; b < int(Houses.size()); ++b)
        QTest::addRow("%d", b) << b;
}

void TestMapTables::houses() {
    QFETCH(int, building);
    // Dereferenced without a test because the rows are indexes into Houses; for a number outside
    // the table HouseInfo gives null.
    const THouseInfo& house = *HouseInfo(building);
    QCOMPARE(house.Footprint.size(), std::size_t(19));
    const TTiles footprint = FootprintTiles(house);
    // The footprint and the box are two ways to ask which tiles a house stands on, and they must
    // agree tile for tile.
    QCOMPARE(footprint, BoxTiles(house));
    // EntranceX counts to the left, so an entrance of 1 is the tile at dx -1, in row 0, and the
    // house must cover it.
    QVERIFY(footprint.count({-house.EntranceX, 0}) == 1);
    // The outline starts at the leftmost covered column and the top covered row.
    int left = 0;
    int top = 0;
    // Both minimums start at 0, the origin. For the tiles (-1, 0) and (0, 0) they end as left -1
    // and top 0, so the outline is expected at x = -TileSize, y = 0.
    for (const auto& [dx, dy] : footprint) {
        left = std::min(left, dx);
        top = std::min(top, dy);
    }
    QCOMPARE(house.OutlineX, TileSize * left);
    QCOMPARE(house.OutlineY, TileSize * top);
    QVERIFY(house.SpritePicture >= 0 && house.SpritePicture < 28);
    QVERIFY((house.OutlinePicture >= 42 && house.OutlinePicture <= 58) ||
            house.OutlinePicture == 62 || house.OutlinePicture == 66);
}

void TestMapTables::largestAndSmallestHouses() {
    // Counts the houses of 16 tiles. Together with the check of entry 22 below, this makes 22 the
    // only one.
    int fourByFour = 0;
    for (const THouseInfo& house : Houses)
        if (FootprintTiles(house).size() == 16)
            ++fourByFour;
    QCOMPARE(fourByFour, 1);
    QCOMPARE(FootprintTiles(Houses[22]).size(), std::size_t(16));    // barracks
    QCOMPARE(FootprintTiles(Houses[11]), (TTiles{{-1, 0}, {0, 0}})); // gold mine
    // Null on either side of the range 0 to 27 lets callers pass an unchecked number and test the
    // result.
    QVERIFY(!HouseInfo(-1));
    QVERIFY(!HouseInfo(28));
    // One outline picture serves houses of one box size only.
    for (const THouseInfo& a : Houses)
        for (const THouseInfo& b : Houses)
            if (a.OutlinePicture == b.OutlinePicture) {
                // The full width is one column more on both sides, so that 1 is left out. ColsLeft
                // 2 with ExtendsRight and ColsLeft 3 without it are both four columns wide and may
                // share an outline.
                QCOMPARE(a.ColsLeft + int(a.ExtendsRight), b.ColsLeft + int(b.ExtendsRight));
                QCOMPARE(a.RowsUp, b.RowsUp);
            }
}

void TestMapTables::housePicturesStandOnTheirBoxes_data() {
    houses_data();
}

void TestMapTables::housePicturesStandOnTheirBoxes() {
    // The pictures are drawn for these tables: the outline has the size of the box, and the
    // art places the house and its outline where the map view does.
    QFETCH(int, building);
    const THouseInfo& house = Houses[std::size_t(building)];
    const QImage& outline = ImageList(TImageListId::MapObjects).Image(house.OutlinePicture);
    // The origin's own column, those to its left and perhaps one to its right: ColsLeft 1 with
    // ExtendsRight makes three. Rows count the same way, with RowsUp above the origin's row.
    const int cols = house.ColsLeft + 1 + (house.ExtendsRight ? 1 : 0);
    QCOMPARE(outline.size(), QSize(cols * TileSize, (house.RowsUp + 1) * TileSize));
    // The art and the map table each hold these values, so a change to one alone fails here.
    const THousePicture& picture = HousePicture(building);
    QCOMPARE(picture.Picture, house.SpritePicture);
    QCOMPARE(picture.Outline, house.OutlinePicture);
    QCOMPARE(picture.SpriteOffset, QPoint(house.SpriteX, house.SpriteY));
    QCOMPARE(picture.OutlineOffset, QPoint(house.OutlineX, house.OutlineY));
    QCOMPARE(picture.CutTopLeft, house.CutTopLeft);
    QCOMPARE(picture.CutTopRight, house.CutTopRight);
}

void TestMapTables::roadSlots_data() {
    QTest::addColumn<int>("neighbours"); // bits: 1 left, 2 up, 4 right, 8 down
    QTest::addColumn<int>("picture");
    // Indexed by the neighbour bits: left and right are 1 + 4 = 5, which gives 30. A single
    // neighbour gets the same piece as both on its axis, 30 for left or right and 29 for up or
    // down.
    const int pictures[16] = {
        29, // none
        30, // left
        29, // up
        33, // left up
        30, // right
        30, // left right
        34, // up right
        35, // left up right
        29, // down
        31, // left down
        29, // up down
        37, // left up down
        32, // right down
        36, // left right down
        38, // up right down
        28, // all four
    };
    for (int n = 0; n < 16; ++n)
        QTest::addRow("%d", n) << n << pictures[n];
}

void TestMapTables::roadSlots() {
    QFETCH(int, neighbours);
    QFETCH(int, picture);
    // Each argument is 0 or the value of its bit; n = 12 passes 0, 0, 4, 8 and must lead to
    // picture 32.
    const int slot = RoadSlot(neighbours & 1, neighbours & 2, neighbours & 4, neighbours & 8);
    // Only the picture reached through the slot is checked, so slots may be renumbered if
    // RoadPictures is reordered with them.
    QCOMPARE(RoadPictures[std::size_t(slot)], picture);
}

void TestMapTables::teamTables() {
    for (const auto* table : {&TeamMarkPictures, &HouseFlagPictures, &MinimapColourPictures})
        for (int32_t picture : *table)
            QVERIFY(picture >= 0 && picture < MapObjectPictureCount);
    // Entries 6 and 7 share their flag and their minimap colour, so those tables can't be read
    // backwards from picture to team.
    QCOMPARE(HouseFlagPictures[7], 81);
    QCOMPARE(HouseFlagPictures[6], 81);
    QCOMPARE(MinimapColourPictures[7], 88);
    QCOMPARE(MinimapColourPictures[6], 88);
    QCOMPARE(TeamMarkPictures[7], 74);
    // Teams 0 to 7 have an entry; one step outside on either side gives an empty optional, not a
    // neighbouring value.
    QCOMPARE(TeamPicture(TeamMarkPictures, 0), std::optional<int32_t>(67));
    QCOMPARE(TeamPicture(TeamMarkPictures, -1), std::optional<int32_t>());
    QCOMPARE(TeamPicture(TeamMarkPictures, 8), std::optional<int32_t>());
}

void TestMapTables::mapObjects() {
    const auto& table = MapObjects();
    QCOMPARE(table[255].Picture, 255);
    QCOMPARE(table[255].OffsetX, 0);
    QCOMPARE(table[61].Picture, 258);
    QCOMPARE(table[61].OffsetX, 0);
    QCOMPARE(table[61].OffsetY, 0);
    QCOMPARE(table[0].OffsetX, -16);
    QCOMPARE(table[0].Picture, 33);
    QCOMPARE(table[250].Picture, 13);
    QCOMPARE(table[28].Picture, 255);
    int withPicture = 0;
    std::set<int32_t> distinct;
    for (const TMapObjectInfo& info : table) {
        QVERIFY(info.Picture >= 0 && info.Picture < TreePictureCount);
        // Picture 255 is within the valid range, so the check above lets it through and it has to
        // be left out of the count by hand.
        if (info.Picture != 255) {
            ++withPicture;
            distinct.insert(info.Picture);
        }
    }
    // 89 entries share 80 different pictures, so several objects may be drawn with the same one.
    QCOMPARE(withPicture, 89);
    QCOMPARE(int(distinct.size()), 80);
}

void TestMapTables::destRect_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<bool>("center");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("own size") << QSize(200, 300) << QSize(200, 300) << false << false << false
                              << QRect(0, 0, 200, 300);
    // The width is the tighter limit: 100 / 400 is a quarter, and a quarter of 200 is 50.
    QTest::newRow("proportional shrinks")
        << QSize(400, 200) << QSize(100, 100) << false << true << false << QRect(0, 0, 100, 50);
    // The scaled height of 50 leaves 50 free, half of it above the picture: y = 25.
    QTest::newRow("proportional centred")
        << QSize(400, 200) << QSize(100, 100) << false << true << true << QRect(0, 25, 100, 50);
    QTest::newRow("proportional tall")
        << QSize(100, 400) << QSize(100, 100) << false << true << false << QRect(0, 0, 25, 100);
    QTest::newRow("stretch") << QSize(10, 10) << QSize(40, 20) << true << false << false
                             << QRect(0, 0, 40, 20);
    // Proportional alone shrinks but does not enlarge, so the small picture keeps its size.
    QTest::newRow("proportional small")
        << QSize(10, 10) << QSize(40, 20) << false << true << false << QRect(0, 0, 10, 10);
    // With stretch it may grow too, by the smaller of 40 / 10 and 20 / 10: twice, to 20 by 20.
    QTest::newRow("stretch proportional grows")
        << QSize(10, 10) << QSize(40, 20) << true << true << false << QRect(0, 0, 20, 20);
    // Odd remainders round down: 31 / 2 gives 15 and 11 / 2 gives 5.
    QTest::newRow("centre small") << QSize(10, 10) << QSize(41, 21) << false << false << true
                                  << QRect(15, 5, 10, 10);
    // An empty picture has no ratio to keep, and the whole client area is the result.
    QTest::newRow("empty picture, proportional stretch")
        << QSize(0, 0) << QSize(40, 20) << true << true << false << QRect(0, 0, 40, 20);
    // Centring does not stop at the edge: (40 - 60) / 2 = -10, so the picture sticks out equally
    // on all sides.
    QTest::newRow("picture larger, centred")
        << QSize(60, 60) << QSize(40, 40) << false << false << true << QRect(-10, -10, 60, 60);
}

void TestMapTables::destRect() {
    QFETCH(QSize, picture);
    QFETCH(QSize, client);
    QFETCH(bool, stretch);
    QFETCH(bool, proportional);
    QFETCH(bool, center);
    QFETCH(QRect, rect);
    // The braces fill the options by position, so the order stretch, proportional, center matters;
    // swapped flags would still compile.
    QCOMPARE(DestRect(picture, client, {stretch, proportional, center}), rect);
}

// A core application is enough, as the pictures are QImage and no window is opened.
QTEST_GUILESS_MAIN(TestMapTables)
#include "test_map_tables.moc"
