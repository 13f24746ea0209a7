// The game map file reader and TMapData: sizes, short and long files, rotations, refusals that
// keep the map shown, the terrain minimap.

#include "MapTestKit.h"

#include "map/MapData.h"
#include "map/MapFile.h"
#include "map/MapPageActions.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace ulv;

namespace {

// A tile whose codes tell where it is: terrain x + 10y, rotation y mod 4, map object x.
TMapTile Numbered(int x, int y) {
    // Coordinates count from 1. The highest terrain used here comes from the 220 x 3 map, 220 + 10
    // * 3 = 250, so the mask cuts nothing off and two tiles of one row never share a terrain.
    return {(x + 10 * y) & 0xff, y % 4, x};
}

// A bare header without tile records. Bytes 0 and 4 carry the size and the other six stay zero. A
// size of 221 is kept in the char as its bit pattern, so the reader must take the byte as unsigned
// to see 221 and refuse it.
QByteArray Header(int width, int height) {
    QByteArray bytes(MapHeaderSize, '\0');
    bytes[0] = char(width);
    bytes[4] = char(height);
    return bytes;
}

} // namespace

// The loading tests write bytes into the temporary folder, read them back and compare with
// Numbered, so a tile taken from a wrong offset shows as a wrong value. ParseMapBytes and
// ReadMapFile are checked for status and contents, TMapData::LoadMapFile for what it keeps and
// says, and LoadGameMap for its own message and the grid rebuild.
class TestMapFile : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void reader_data();
    void reader();
    void rotationsAreReduced_data();
    void rotationsAreReduced();
    void pipeIsRefused();
    void refusalsKeepTheMap_data();
    void refusalsKeepTheMap();
    void shortHeaderIsSaidTruly_data();
    void shortHeaderIsSaidTruly();
    void shortFileLoadsWithWarning();
    void smallerMapKeepsTheRestOfTheTable();
    void minimapShowsAllButTheLastColumnAndRow();
    void minimapOfWideMapIsCut();
    void loadGameMapMessagesAndRedraws();

  private:
    // One folder serves the whole run and is deleted together with this object. The tests use
    // different file names in it, except that reader overwrites its one file for each row.
    QTemporaryDir dir_;
    TPlainMapPictures pictures_;
};

// Qt Test calls this before the first test and skips the rest if it fails, so a missing folder is
// not mistaken for a fault of the map reader.
void TestMapFile::initTestCase() {
    QVERIFY(dir_.isValid());
}

void TestMapFile::reader_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Expected tiles: the numbered tiles of the size; with fill, tiles from that index on read
    // as 26, 26, 26.
    QTest::addColumn<int>("fillFrom");

    // The status travels through the data table as an int, which the column type and the
    // comparison in reader both use.
    const auto status = [](TMapReadStatus s) { return int(s); };
    QTest::newRow("3 x 2") << MapFileBytes(3, 2, Numbered) << status(TMapReadStatus::Loaded) << 3
                           << 2 << -1;
    QTest::newRow("1 wide") << MapFileBytes(1, 4, Numbered) << status(TMapReadStatus::Loaded) << 1
                            << 4 << -1;
    QTest::newRow("220 x 1") << MapFileBytes(220, 1, Numbered) << status(TMapReadStatus::Loaded)
                             << 220 << 1 << -1;
    // Bytes after the last record are ignored: the status is still Loaded and the tiles are those
    // of the plain 3 x 2 file.
    QTest::newRow("extra bytes") << MapFileBytes(3, 2, Numbered) + QByteArray(100, '\x07')
                                 << status(TMapReadStatus::Loaded) << 3 << 2 << -1;
    QByteArray cut = MapFileBytes(3, 2, Numbered);
    // A record is 23 bytes, so the whole file has 8 + 6 * 23 = 146. Chopping 2 * 23 + 20 = 66
    // leaves 80, which is the header, three whole records and 3 bytes of the fourth.
    cut.chop(MapRecordSize * 2 + 20); // ends 3 bytes into the fourth record
    QTest::newRow("short") << cut << status(TMapReadStatus::EndsEarly) << 3 << 2 << 3;
    QTest::newRow("header only") << Header(2, 2) << status(TMapReadStatus::EndsEarly) << 2 << 2
                                 << 0;
    QTest::newRow("empty") << QByteArray() << status(TMapReadStatus::TooShort) << 0 << 0 << -1;
    QTest::newRow("half a header")
        << Header(2, 2).left(5) << status(TMapReadStatus::TooShort) << 0 << 0 << -1;
    QTest::newRow("width 0") << Header(0, 5) << status(TMapReadStatus::NotAMap) << 0 << 5 << -1;
    QTest::newRow("height 0") << Header(5, 0) << status(TMapReadStatus::NotAMap) << 5 << 0 << -1;
    // This file has all its records, so it is the width above 220 that gets it refused and not
    // missing data. The row 220 x 1 is the accepted side of the same limit.
    QTest::newRow("width 221") << MapFileBytes(221, 1, Numbered) << status(TMapReadStatus::NotAMap)
                               << 221 << 1 << -1;
    QTest::newRow("height 221") << Header(1, 221) << status(TMapReadStatus::NotAMap) << 1 << 221
                                << -1;
}

// Each row goes through the parser twice, once from memory and once from a file on disk, and both
// ways must give the same result.
void TestMapFile::reader() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, fillFrom);

    const QString path = dir_.filePath(QStringLiteral("reader.map"));
    WriteBytes(path, bytes);
    for (const TMapFileContents& contents : {ParseMapBytes(bytes), ReadMapFile(path)}) {
        QCOMPARE(int(contents.Status), status);
        // Contents that are not usable must hold no tiles. The loop goes on before the size
        // comparison, so the width and height columns of such rows are not checked.
        if (!contents.Usable()) {
            QVERIFY(contents.Tiles.empty());
            continue;
        }
        QCOMPARE(contents.Width, width);
        QCOMPARE(contents.Height, height);
        QCOMPARE(int(contents.Tiles.size()), width * height);
        // Tiles lie row by row, which turns index i into column i % width + 1 and row i / width +
        // 1. In the 3 x 2 map, index 3 is tile (1, 2).
        for (int i = 0; i < width * height; ++i) {
            // A record cut after its first three bytes keeps its terrain only.
            TMapTile expected = Numbered(i % width + 1, i / width + 1);
            if (fillFrom >= 0 && i >= fillFrom) {
                // Whether the first missing tile is partial follows from the bytes left over. In
                // the row "short", (80 - 8) % 23 = 3, so tile (1, 2) keeps its terrain 1 + 20 = 21
                // and the rest reads as 26. A bare header leaves nothing over, so its tiles are 26
                // throughout.
                const bool partial = i == fillFrom && bytes.size() > MapHeaderSize &&
                                     (bytes.size() - MapHeaderSize) % MapRecordSize != 0;
                expected = {partial ? expected.Terrain : 26, 26, 26};
            }
            QCOMPARE(contents.Tiles[std::size_t(i)], expected);
        }
    }
}

// Values up to 15 are reduced modulo 4, so 13 becomes 1 and 15 becomes 3. From 16 on the byte is
// kept as it stands; 16 and 255 mark both ends of that range.
void TestMapFile::rotationsAreReduced_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("rotation");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("3") << 3 << 3;
    QTest::newRow("4") << 4 << 0;
    QTest::newRow("7") << 7 << 3;
    QTest::newRow("13") << 13 << 1;
    QTest::newRow("15") << 15 << 3;
    QTest::newRow("16") << 16 << 16;
    QTest::newRow("255") << 255 << 255;
}

void TestMapFile::rotationsAreReduced() {
    QFETCH(int, byte);
    QFETCH(int, rotation);
    // The lambda ignores the coordinates, as a 1 x 1 map has a single tile. The byte under test
    // goes into the rotation field between two fixed values.
    const TMapFileContents contents = ParseMapBytes(MapFileBytes(1, 1, [&](int, int) {
        return TMapTile{5, byte, 255};
    }));
    QCOMPARE(contents.Tiles.at(0).Rotation, rotation);
}

void TestMapFile::pipeIsRefused() {
    // Only a regular file is read: a pipe would never end (and opening it would block).
    const QString path = dir_.filePath(QStringLiteral("pipe.map"));
    // mkfifo gives 0 on success. Comparing it first ends the test here if the pipe could not be
    // made, so the refusal below is known to concern a pipe.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QCOMPARE(ReadMapFile(path).Status, TMapReadStatus::Unreadable);
}

void TestMapFile::refusalsKeepTheMap_data() {
    // The bytes are written for the kind "file"; the other two kinds leave the column empty and
    // unused.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kind"); // "file", "missing", "folder"
    // What follows the quoted name: the reason, the name its subject where it needs one.
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QByteArray() << "missing"
                             << " :  does not exist!";
    QTest::newRow("folder") << QByteArray() << "folder"
                            << " could not be read!";
    QTest::newRow("empty") << QByteArray() << "file"
                           << " is too short to be a game map";
    QTest::newRow("5 bytes") << Header(2, 2).left(5) << "file"
                             << " is too short to be a game map";
    QTest::newRow("size 0") << Header(0, 3) << "file"
                            << " is not a game map";
    QTest::newRow("size 221") << Header(3, 221) << "file"
                              << " is not a game map";
}

// A good 4 x 3 map is loaded first, then a bad path into the same TMapData. The refused load must
// return false, give one message and leave file name, size and tiles as the good map set them.
void TestMapFile::refusalsKeepTheMap() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    const QString good = dir_.filePath(QStringLiteral("good.map"));
    WriteBytes(good, MapFileBytes(4, 3, Numbered));
    TMapData map;
    TMessageRecorder prompts;
    QVERIFY(map.LoadMapFile(good, &prompts));
    QVERIFY(prompts.Messages.isEmpty());

    // The row's name is part of the path, so the rows do not meet each other's files in the shared
    // folder and the path of "missing" stays without one.
    QString bad = dir_.filePath(QStringLiteral("bad-") + QTest::currentDataTag());
    if (kind == QLatin1String("file"))
        WriteBytes(bad, bytes);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir_.path()).mkpath(bad));
    // The recorder was still empty after the good load, so the single message counted next belongs
    // to the refused one. Its text is compared by its beginning, which leaves the ending of the
    // reason open.
    QVERIFY(!map.LoadMapFile(bad, &prompts));
    QCOMPARE(prompts.Messages.size(), 1);
    QVERIFY2(prompts.Messages[0].startsWith(QStringLiteral("Can't load map file: \"") + bad +
                                            QLatin1Char('"') + reason),
             qPrintable(prompts.Messages[0]));
    QCOMPARE(map.FileName, good);
    QCOMPARE(map.MapX, 4);
    QCOMPARE(map.MapY, 3);
    QCOMPARE(map.Tile(4, 3), Numbered(4, 3));
}

void TestMapFile::shortHeaderIsSaidTruly_data() {
    // A file of each size up to the whole header (width in byte 0, height in byte 4). What the
    // message says after the quoted name; empty: the map loads (its tiles are missing).
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("reason");
    // The upper bound is included: with all 8 bytes the header is complete and the map loads,
    // though all four of its tiles are missing. Sizes 1 to 4 end before byte 4, where the height
    // stands, and 5 to 7 have both size bytes but not the whole header.
    for (int size = 0; size <= MapHeaderSize; ++size) {
        const char* reason =
            size == 0   ? " is too short to be a game map: it ends before the width and height!"
            : size <= 4 ? " is too short to be a game map: it ends before the height!"
            : size < MapHeaderSize
                ? " is too short to be a game map: it ends inside its 8-byte header!"
                : "";
        QTest::addRow("%d bytes", size) << size << QString::fromLatin1(reason);
    }
}

void TestMapFile::shortHeaderIsSaidTruly() {
    QFETCH(int, size);
    QFETCH(QString, reason);
    const QString path = dir_.filePath(QStringLiteral("header-%1.map").arg(size));
    WriteBytes(path, Header(2, 2).left(size));
    TMapData map;
    TMessageRecorder prompts;
    // An empty reason stands for success, so the return value and the choice of message both
    // follow from it. One message is expected either way: a refusal or the warning about missing
    // tiles.
    QCOMPARE(map.LoadMapFile(path, &prompts), reason.isEmpty());
    QCOMPARE(prompts.Messages.size(), 1);
    if (reason.isEmpty())
        QCOMPARE(prompts.Messages[0], QLatin1Char('"') + path +
                                          QStringLiteral("\" ends before its last tile: the "
                                                         "missing tiles are shown as terrain 26."));
    else
        QCOMPARE(prompts.Messages[0],
                 QStringLiteral("Can't load map file: \"") + path + QLatin1Char('"') + reason);
}

void TestMapFile::shortFileLoadsWithWarning() {
    QByteArray bytes = MapFileBytes(3, 3, Numbered);
    // Exactly one whole record goes, so tile (2, 3) is the last one read from the file and (3, 3)
    // is filled with 26 in all three fields.
    bytes.chop(MapRecordSize);
    const QString path = dir_.filePath(QStringLiteral("short.map"));
    WriteBytes(path, bytes);
    TMapData map;
    TMessageRecorder prompts;
    QVERIFY(map.LoadMapFile(path, &prompts));
    QCOMPARE(prompts.Messages.size(), 1);
    QVERIFY(prompts.Messages[0].contains(QStringLiteral("ends before its last tile")));
    QCOMPARE(map.FileName, path);
    QCOMPARE(map.Tile(2, 3), Numbered(2, 3));
    QCOMPARE(map.Tile(3, 3), (TMapTile{26, 26, 26}));
}

// Loading writes the tiles of the new map and does not clear the table beyond them. Code that
// reads tiles must therefore ask OnMap, since Tile alone still gives old values there.
void TestMapFile::smallerMapKeepsTheRestOfTheTable() {
    const QString large = dir_.filePath(QStringLiteral("large.map"));
    const QString small = dir_.filePath(QStringLiteral("small.map"));
    WriteBytes(large, MapFileBytes(15, 15, Numbered));
    WriteBytes(small, MapFileBytes(10, 10, [](int, int) { return TMapTile{1, 0, 255}; }));
    TMapData map;
    QVERIFY(map.LoadMapFile(large, nullptr));
    QVERIFY(map.LoadMapFile(small, nullptr));
    QCOMPARE(map.MapX, 10);
    QCOMPARE(map.Tile(10, 10), (TMapTile{1, 0, 255}));
    QCOMPARE(map.Tile(11, 11), Numbered(11, 11)); // kept, but off the map
    QVERIFY(!map.OnMap(11, 11));
    // The table runs from 1 to 220 in each direction; outside it, Tile returns a default tile
    // instead of reading past the end.
    QCOMPARE(map.Tile(0, 1), TMapTile{});
    QCOMPARE(map.Tile(221, 1), TMapTile{});
    // The size to scroll over leaves out the last column and row: (10 - 1) * 40 = 360 pixels each
    // way.
    QCOMPARE(map.ContentSize(), QSize(9 * 40, 9 * 40));
}

void TestMapFile::minimapShowsAllButTheLastColumnAndRow() {
    const QString path = dir_.filePath(QStringLiteral("mini.map"));
    WriteBytes(path, MapFileBytes(5, 4, Numbered));
    TMapData map;
    QVERIFY(map.LoadMapFile(path, nullptr));
    map.DrawMinimap(pictures_);
    QCOMPARE(map.MinimapBitmap.size(), QSize(200, 200));
    QCOMPARE(map.MinimapBitmap.pixel(0, 0), TPlainMapPictures::TileColour(Numbered(1, 1).Terrain));
    // Minimap pixels count from 0 and tiles from 1, so pixel (3, 2) is tile (4, 3), the last one
    // drawn of a 5 x 4 map.
    QCOMPARE(map.MinimapBitmap.pixel(3, 2), TPlainMapPictures::TileColour(Numbered(4, 3).Terrain));
    QCOMPARE(map.MinimapBitmap.pixel(4, 0), qRgb(0, 0, 0)); // column 5 is the last one
    QCOMPARE(map.MinimapBitmap.pixel(0, 3), qRgb(0, 0, 0)); // row 4 is the last one
    QCOMPARE(map.MiniMap, map.MinimapBitmap);
}

void TestMapFile::minimapOfWideMapIsCut() {
    const QString path = dir_.filePath(QStringLiteral("wide.map"));
    WriteBytes(path, MapFileBytes(220, 3, Numbered));
    TMapData map;
    QVERIFY(map.LoadMapFile(path, nullptr));
    map.DrawMinimap(pictures_);
    // The bitmap stays 200 pixels wide, so pixel 199 shows column 200 and the columns after it are
    // cut off, although the map has 219 that would be drawn.
    QCOMPARE(map.MinimapBitmap.pixel(199, 0),
             TPlainMapPictures::TileColour(Numbered(200, 1).Terrain));
    QCOMPARE(map.MinimapBitmap.size(), QSize(200, 200));
}

// LoadGameMap words a missing file differently from LoadMapFile, and a failed load must not
// rebuild the grid: the count stays at 1 and the earlier file stays loaded.
void TestMapFile::loadGameMapMessagesAndRedraws() {
    TMapMission mission;
    TMessageRecorder prompts;
    const QString path = dir_.filePath(QStringLiteral("shown.map"));
    WriteBytes(path, MapFileBytes(6, 6, Numbered));
    QVERIFY(LoadGameMap(mission.Map, &MapOf(*mission), path, &prompts, pictures_));
    QVERIFY(prompts.Messages.isEmpty());
    QCOMPARE(mission.Hooks.GridRebuilds, 1); // the trees are stacked at once
    QCOMPARE(MapWidthText(mission.Map), QStringLiteral("Width: 6"));
    QCOMPARE(MapHeightText(mission.Map), QStringLiteral("Height: 6"));

    const QString missing = dir_.filePath(QStringLiteral("nothing.map"));
    QVERIFY(!LoadGameMap(mission.Map, &MapOf(*mission), missing, &prompts, pictures_));
    QCOMPARE(prompts.Messages,
             QStringList{QStringLiteral("Error: Map file does not exist: \"") + missing + "\""});
    QCOMPARE(mission.Map.FileName, path);
    QCOMPARE(mission.Hooks.GridRebuilds, 1);
}

// The guiless main starts a QCoreApplication, so no display is needed. The .moc is included after
// it because a class with Q_OBJECT in a .cpp file needs its generated code in the same file.
QTEST_GUILESS_MAIN(TestMapFile)
#include "test_map_file.moc"
