/*
 * Decodes a game map in two stages: ReadMapFile fetches the bytes and ParseMapBytes turns them
 * into tiles without touching the disk. Both check the header's size bytes, the reader to know how
 * much to fetch and the parser to choose a status. The reader reports only failures of access; a
 * short or invalid header is passed on as it is, so that the parser names the refusal.
 */
#include "map/MapFile.h"

#include <QFile>
#include <QFileInfo>

namespace ulv {

namespace {

constexpr int32_t TerrainOffset = 0;
constexpr int32_t RotationOffset = 3;
constexpr int32_t MapObjectOffset = 5;

bool ValidSize(int32_t value) {
    return value >= 1 && value <= MaxMapSize;
}

// The cast makes the whole product 64-bit. A 2 x 3 map needs 8 + 23 x 6 = 146 bytes.
qint64 MapFileSize(int32_t width, int32_t height) {
    return MapHeaderSize + qint64(MapRecordSize) * width * height;
}

} // namespace

TMapFileContents ParseMapBytes(const QByteArray& bytes) {
    TMapFileContents contents;
    if (bytes.size() < MapHeaderSize) {
        contents.Status = TMapReadStatus::TooShort;
        contents.HeaderBytes = int32_t(bytes.size());
        return contents;
    }
    // Unsigned, because a width of 200 read through a signed char would come out as -56 and be
    // refused.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    contents.Width = data[MapWidthOffset];
    contents.Height = data[MapHeightOffset];
    if (!ValidSize(contents.Width) || !ValidSize(contents.Height)) {
        contents.Status = TMapReadStatus::NotAMap;
        return contents;
    }
    const qint64 size = bytes.size();
    const auto byteAt = [&](qint64 offset) {
        return offset < size ? int32_t(data[offset]) : MissingMapByte;
    };
    const std::size_t count = std::size_t(contents.Width) * std::size_t(contents.Height);
    contents.Tiles.resize(count);
    qint64 record = MapHeaderSize;
    for (std::size_t i = 0; i < count; ++i, record += MapRecordSize) {
        TMapTile& tile = contents.Tiles[i];
        tile.Terrain = byteAt(record + TerrainOffset);
        // A missing byte passes through unchanged, as 26 lies above the range that is reduced.
        tile.Rotation = ReduceRotation(byteAt(record + RotationOffset));
        tile.MapObject = byteAt(record + MapObjectOffset);
    }
    // Bytes after the last record are ignored and still count as Loaded.
    contents.Status = size < MapFileSize(contents.Width, contents.Height)
                          ? TMapReadStatus::EndsEarly
                          : TMapReadStatus::Loaded;
    return contents;
}

TMapFileContents ReadMapFile(const QString& path) {
    TMapFileContents contents;
    const QFileInfo info(path);
    if (!info.exists()) {
        contents.Status = TMapReadStatus::Missing;
        return contents;
    }
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        contents.Status = TMapReadStatus::Unreadable;
        return contents;
    }
    unsigned char header[MapHeaderSize];
    const qint64 got = file.read(reinterpret_cast<char*>(header), MapHeaderSize);
    QByteArray bytes;
    if (got > 0)
        bytes = QByteArray(reinterpret_cast<const char*>(header), got);
    if (got == MapHeaderSize && ValidSize(header[MapWidthOffset]) &&
        ValidSize(header[MapHeightOffset])) {
        // The records are read straight after the header into one buffer of the map's size.
        const qint64 wanted = MapFileSize(header[MapWidthOffset], header[MapHeightOffset]);
        bytes.resize(wanted);
        qint64 filled = MapHeaderSize;
        // One read may deliver less than asked for, so reading goes on until the buffer is full,
        // the file ends (0) or a read fails (-1).
        while (filled < wanted) {
            const qint64 n = file.read(bytes.data() + filled, wanted - filled);
            if (n <= 0)
                break;
            filled += n;
        }
        // Cuts off the unfilled tail; otherwise the parser would take it for records and miss the
        // early end.
        bytes.truncate(filled);
    }
    // Tested before parsing, so that a read failing midway is not mistaken for a file that ends
    // early.
    if (got < 0 || file.error() != QFileDevice::NoError) {
        contents.Status = TMapReadStatus::Unreadable;
        return contents;
    }
    return ParseMapBytes(bytes);
}

} // namespace ulv
