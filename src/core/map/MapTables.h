#pragma once

// The fixed tables of the map view: how each house kind stands on its tiles and which pictures
// show it, the road pieces chosen by a road's neighbours, the single pictures (fields, marks,
// outlines), the pictures and colours of each team, and the picture and offset of every
// map-object code of a game map (its trees and the like).
//
// Picture numbers index the map-object pictures (houses, roads, fields, marks: 0..88) or, for
// the map-object table, the tree pictures (0..258). The pictures themselves are drawn in
// src/core/art; these tables only choose among them.
//
// Positions are mission tiles counted from 0; tile (X, Y) covers the map pixels from (40X, 40Y)
// to (40X + 39, 40Y + 39).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ulv {

inline constexpr int32_t TileSize = 40;

// One house kind, by building list position.
//
// The house at (X, Y) covers rows Y - RowsUp .. Y and columns X - ColsLeft .. X, plus X + 1
// with ExtendsRight; its top row lacks the column X - ColsLeft with CutTopLeft and the column
// X + 1 with CutTopRight (the box). Footprint holds the same set of tiles as a 4 x 4 pattern,
// written as four rows from the top (row Y - 3) down to row Y, each row from the left, '#' for a
// covered tile: the pattern's right column is X + 1 with ExtendsRight, else X.
struct THouseInfo {
    int32_t SpriteX, SpriteY;   // house picture's corner, from the corner of tile (X, Y)
    int32_t OutlineX, OutlineY; // outline picture's corner (the leftmost and top covered tile)
    int32_t SpritePicture, OutlinePicture;
    int32_t EntranceX; // the entrance is tile (X - EntranceX, Y)
    int32_t RowsUp;
    int32_t ColsLeft;
    bool ExtendsRight;
    bool CutTopRight;
    bool CutTopLeft;
    std::string_view Footprint; // "..../.###/.###/.###"

    // True when the footprint covers the tile (X + dx, Y + dy).
    constexpr bool FootprintCovers(int32_t dx, int32_t dy) const {
        const int32_t row = dy + 3;
        const int32_t col = dx + 3 - (ExtendsRight ? 1 : 0);
        if (row < 0 || row > 3 || col < 0 || col > 3)
            return false;
        return Footprint[std::size_t(row * 5 + col)] == '#';
    }
    // True when the box covers the tile (X + dx, Y + dy).
    constexpr bool BoxCovers(int32_t dx, int32_t dy) const {
        if (dy < -RowsUp || dy > 0 || dx < -ColsLeft || dx > (ExtendsRight ? 1 : 0))
            return false;
        if (dy == -RowsUp && ((CutTopLeft && dx == -ColsLeft) || (CutTopRight && dx == 1)))
            return false;
        return true;
    }
};

// clang-format off
// SpriteX, SpriteY, OutlineX, OutlineY, SpritePicture, OutlinePicture, EntranceX, RowsUp,
// ColsLeft, ExtendsRight, CutTopRight, CutTopLeft, Footprint
inline constexpr std::array<THouseInfo, 28> Houses = {{
    {-89, -107, -80, -80, 13, 43, 1, 2, 2, false, false, false, "..../.###/.###/.###"}, // 0
    {-70, -105, -80, -80, 26, 56, 1, 2, 2, true, false, true, "..../.###/####/####"}, // 1
    {-52, -61, -40, -40, 14, 44, 0, 1, 1, true, false, false, "..../..../.###/.###"}, // 2
    {-62, -60, -80, -40, 9, 50, 0, 1, 2, false, false, false, "..../..../.###/.###"}, // 3
    {-72, -64, -80, -40, 0, 45, 1, 1, 2, true, false, false, "..../..../####/####"}, // 4
    {-78, -91, -80, -80, 8, 55, 1, 2, 2, true, false, false, "..../####/####/####"}, // 5
    {-85, -135, -40, -40, 22, 44, 0, 1, 1, true, false, false, "..../..../.###/.###"}, // 6
    {-44, -98, -40, -80, 7, 54, -1, 2, 1, true, false, false, "..../.###/.###/.###"}, // 7
    {-81, -100, -80, -80, 16, 58, -1, 2, 2, true, false, true, "..../.###/####/####"}, // 8
    {-47, -71, -40, -80, 24, 53, -1, 2, 1, true, true, false, "..../.##./.###/.###"}, // 9
    {-53, -67, -40, -40, 27, 50, -1, 1, 1, true, false, false, "..../..../.###/.###"}, // 10
    {-48, -54, -40, 0, 4, 48, 0, 0, 1, false, false, false, "..../..../..../..##"}, // 11
    {-81, -68, -80, -40, 3, 44, 1, 1, 2, false, false, false, "..../..../.###/.###"}, // 12
    {-71, -96, -80, -80, 15, 43, 1, 2, 2, false, false, false, "..../.###/.###/.###"}, // 13
    {-84, -60, -80, -40, 19, 45, 1, 1, 2, true, false, false, "..../..../####/####"}, // 14
    {-51, -69, -40, -40, 25, 44, 0, 1, 1, true, false, false, "..../..../.###/.###"}, // 15
    {-49, -87, -40, -80, 20, 52, 1, 2, 1, true, true, false, "..../.##./.###/.###"}, // 16
    {-92, -99, -80, -80, 12, 62, 0, 2, 2, true, false, false, "..../####/####/####"}, // 17
    {-35, -57, -40, 0, 5, 47, 0, 0, 1, true, false, false, "..../..../..../.###"}, // 18
    {-66, -70, -80, -40, 1, 46, 0, 1, 2, true, false, false, "..../..../####/####"}, // 19
    {-67, -68, -80, -40, 2, 45, 1, 1, 2, true, false, false, "..../..../####/####"}, // 20
    {-67, -79, -80, -80, 10, 57, 1, 2, 2, true, true, true, "..../.##./####/####"}, // 21
    {-92, -155, -80, -120, 21, 42, 1, 3, 2, true, false, false, "####/####/####/####"}, // 22
    {-78, -99, -80, -80, 11, 43, 1, 2, 2, false, false, false, "..../.###/.###/.###"}, // 23
    {-44, -112, -40, -40, 17, 51, 0, 1, 1, false, false, false, "..../..../..##/..##"}, // 24
    {-52, -65, -40, -40, 6, 49, 1, 1, 1, true, true, false, "..../..../.##./.###"}, // 25
    {-82, -106, -80, -80, 18, 55, 1, 2, 2, true, false, false, "..../####/####/####"}, // 26
    {-43, -54, -40, -40, 23, 66, 1, 1, 1, true, false, false, "..../..../.###/.###"}, // 27
}};
// clang-format on

// The house table's row for a building position, or nothing outside the table.
constexpr const THouseInfo* HouseInfo(int32_t building) {
    if (building < 0 || building >= int32_t(Houses.size()))
        return nullptr;
    return &Houses[std::size_t(building)];
}

// Road pieces by slot; RoadSlot picks the slot from the linked neighbours.
inline constexpr std::array<int32_t, 11> RoadPictures = {28, 30, 29, 37, 35, 38,
                                                         36, 31, 32, 33, 34};

constexpr int32_t RoadSlot(bool left, bool up, bool right, bool down) {
    const bool horizontal = left || right;
    const bool vertical = up || down;
    if (left && up && right && down)
        return 0;
    if (left && up && down)
        return 3;
    if (left && up && right)
        return 4;
    if (up && down && right)
        return 5;
    if (left && down && right)
        return 6;
    if (left && down)
        return 7;
    if (right && down)
        return 8;
    if (left && up)
        return 9;
    if (right && up)
        return 10;
    if (horizontal && !vertical)
        return 1;
    return 2; // up and/or down only, or no neighbour at all
}

// Single pictures.
inline constexpr int32_t RoadOutlinePicture = 59;
inline constexpr int32_t PloughFieldPicture = 39;
inline constexpr int32_t WineFieldPicture = 40;
inline constexpr int32_t HighlightPicture = 41;
inline constexpr int32_t PloughFieldOutlinePicture = 60;
inline constexpr int32_t WineFieldOutlinePicture = 61;
inline constexpr int32_t DamagePicture = 63;
inline constexpr int32_t DamageOffsetX = -33;
inline constexpr int32_t DamageOffsetY = -75;
inline constexpr int32_t BlankPicture = 64;
inline constexpr int32_t DeletePicture = 65;
inline constexpr int32_t MapObjectPictureCount = 89;

// Team pictures by player index 0..7 (team 1..8). Team 8 shares the flag and minimap colour of
// team 7; its number mark is its own.
inline constexpr int32_t TeamTableSize = 8;
inline constexpr std::array<int32_t, TeamTableSize> TeamMarkPictures = {67, 68, 69, 70,
                                                                        71, 72, 73, 74};
inline constexpr std::array<int32_t, TeamTableSize> HouseFlagPictures = {75, 76, 77, 78,
                                                                         79, 80, 81, 81};
inline constexpr std::array<int32_t, TeamTableSize> MinimapColourPictures = {82, 83, 84, 85,
                                                                             86, 87, 88, 88};

// A team table's entry for a player index, or nothing for a player outside 0..7.
constexpr std::optional<int32_t> TeamPicture(const std::array<int32_t, TeamTableSize>& table,
                                             int32_t player) {
    if (player < 0 || player >= TeamTableSize)
        return std::nullopt;
    return table[std::size_t(player)];
}

// One map-object code of a game map: its tree picture and the picture's offset from the
// corner of the tile. Picture 255 (and the other 1 x 1 blanks) show nothing.
struct TMapObjectInfo {
    int32_t OffsetX = 0;
    int32_t OffsetY = 0;
    int32_t Picture = 255;
};

inline constexpr int32_t NoMapObject = 255;
inline constexpr int32_t TreePictureCount = 259;

// The table of all 256 codes.
const std::array<TMapObjectInfo, 256>& MapObjects();

// True when a tree picture shows something: 0..250 and 256..258 (36 and 251..255 are blanks).
constexpr bool TreePictureShows(int32_t picture) {
    return picture >= 0 && picture < TreePictureCount && picture != 36 &&
           !(picture >= 251 && picture <= 255);
}

} // namespace ulv
