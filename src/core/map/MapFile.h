#pragma once

// The game map file (".map", read only): an 8-byte header with the width in tiles in byte 0 and
// the height in byte 4, then one 23-byte record per tile, row by row from the top, each row from
// the left. Of a record the map view reads byte 0 (terrain code), byte 3 (rotation) and byte 5
// (map-object code, 255 for none).
//
// Reading is safe against any file: a file shorter than its header, a width or height outside
// 1..220 and a file that cannot be read are refused; at most the header and width x height
// records are read. A file that ends inside its records is read as far as it goes and every
// missing byte counts as 26 (so missing tiles get terrain, rotation and map object 26).

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace ulv {

inline constexpr int32_t MaxMapSize = 220;
inline constexpr int32_t MapHeaderSize = 8;
// Where the header holds the width and the height.
inline constexpr int32_t MapWidthOffset = 0;
inline constexpr int32_t MapHeightOffset = 4;
inline constexpr int32_t MapRecordSize = 23;
// The value of a byte beyond the end of a short file.
inline constexpr int32_t MissingMapByte = 26;

struct TMapTile {
    int32_t Terrain = 0;   // 0..255: picture of the tile and its minimap colour
    int32_t Rotation = 0;  // 0..3; anything else draws the fallback tile
    int32_t MapObject = 0; // 255: none; else a code of the map-object table
    bool operator==(const TMapTile&) const = default;
};

// A rotation byte as the map view keeps it: 4..15 become their remainder by 4; 0..3 and 16..255
// stay as they are.
constexpr int32_t ReduceRotation(int32_t value) {
    return value >= 4 && value <= 15 ? value % 4 : value;
}

enum class TMapReadStatus {
    Loaded,     // every record was there
    EndsEarly,  // the file ended inside its records; the missing bytes read as 26
    Missing,    // no file of that name
    Unreadable, // not a regular file, or opening or reading failed
    TooShort,   // shorter than the 8-byte header (HeaderBytes says how much of it is there)
    NotAMap,    // width or height outside 1..220
};

struct TMapFileContents {
    TMapReadStatus Status = TMapReadStatus::Missing;
    int32_t Width = 0;
    int32_t Height = 0;
    // Of a TooShort file: the bytes of the header it holds, 0..7 (from 5 on the width and the
    // height are there, but not the whole header).
    int32_t HeaderBytes = 0;
    // Width x Height tiles, row by row; empty unless Loaded or EndsEarly.
    std::vector<TMapTile> Tiles;
    bool Usable() const {
        return Status == TMapReadStatus::Loaded || Status == TMapReadStatus::EndsEarly;
    }
};

// Decodes the bytes of a map file (no more than header and records are looked at).
TMapFileContents ParseMapBytes(const QByteArray& bytes);

// Reads and decodes a map file; reads at most 8 + 23 x width x height bytes.
TMapFileContents ReadMapFile(const QString& path);

} // namespace ulv
