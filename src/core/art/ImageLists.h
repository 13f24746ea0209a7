#pragma once

// The program's nine image lists, drawn in code. The shared lists (ImageList) draw each picture on
// its first use and keep it, so that a start draws only what its first paint shows;
// BuildImageList draws a whole list anew, for tests and benchmarks. The same call always gives
// the same pixels, drawn early or late.
//
// | list           | pictures | frame    | an index is                                        |
// |----------------|----------|----------|----------------------------------------------------|
// | Tiles0..Tiles3 | 256      | 40 x 40  | a terrain code (art/Terrain.h); list r shows the    |
// |                |          |          | tile turned r quarter turns clockwise               |
// | MiniMapTiles   | 256      | 1 x 1    | a terrain code; one pixel of its minimap colour     |
// | TreeView       | 152      | 32 x 32  | a mission tree node's icon (table below)            |
// | PM             | 12       | 16 x 16  | a popup menu item's icon (TPopupItem::Icon)         |
// | MapObjects     | 89       | 200x300  | a mission object's picture on the map (MapPicture)  |
// | Trees          | 259      | 200x200  | a game map object's picture (trees, stones, wheat)  |
//
// Pictures keep their own size: house pictures 97 x 102 to 233 x 203, house outlines the size of
// the tiles the house covers, map objects up to 134 x 167; the blanks are 1 x 1.
//
// TreeView icons, by index (a range keyed by a game code is a fixed offset plus the code):
//   0 red cross (no node uses it)       1 map file            2 human team
//   3 AI team / AI category             4 mission type "all fighting"
//   5 Buildings category                6..34 building of code 0..28 (26: a cross)
//   35, 36, 37 roads, plough fields, wine fields (categories and items)
//   38 centre screen                    39 Units category     40..53 citizen of code 0..13
//   54 Animals category                 55..62 animal of code 24..31 (31 + code)
//   63 units at storehouse              64 blocked buildings  65 allowed buildings
//   66 Wares category                   67..94 ware of code 0..27 (weapons 16..26)
//   95 wares to second                  96 wares to all       97 Weapons category
//   98 clear ups                        99 Troops category    100..115 troop of code 14..29
//   116 alliances    117 allied          118 enemies           119 colour    120 minimap colour
//   121 mission type normal              122 "Generic"
//   123 lost goal    124 goal            125 display message
//   126, 127 allow all buildings no, yes                       128, 129 AI build no, yes
//   130 AI start position  131 AI max recruits  132 AI recruit timer  133 AI max labourers
//   134 AI serf factor     135 AI max troops
//   136 AI defence formations  137 AI defence positions  138 AI attacks  139 AI town defence
//   140 player options  141 village  142 people  143 supplies  144 blank (1 x 1)
//   145 multiplayer     146, 147, 148 starting supplies: troops and buildings, troops, none
//   149, 150 clear entire map no, yes   151 multiplayer with all fighting

#include "art/ImageList.h"

#include <QPoint>
#include <QRect>
#include <QRgb>

#include <array>
#include <cstdint>
#include <vector>

namespace ulv {

enum class TImageListId : int32_t {
    Tiles0,
    Tiles1,
    Tiles2,
    Tiles3,
    MiniMapTiles,
    TreeView,
    PM,
    MapObjects,
    Trees,
};
inline constexpr int32_t ImageListIdCount = 9;

// A list's window name (ilTiles0 .. ilTrees, imTreeView), picture count and frame.
struct TImageListEntry {
    const char* Name;
    int32_t Count;
    QSize Size;
};
const TImageListEntry& ImageListEntry(TImageListId id);

// The shared list, made on first use, its pictures drawn on first use (thread-safe); it lives
// until the program ends.
const TImageList& ImageList(TImageListId id);
// A new list of the kind ImageList shares: each picture is drawn on its first use (the turned
// tiles and the minimap colours from the shared terrain tiles).
TImageList LazyImageList(TImageListId id);
// Draws the list anew, sharing nothing with the cached one.
TImageList BuildImageList(TImageListId id);
// Draws all nine lists anew, in TImageListId order; the terrain tiles are drawn once for the
// five lists made from them.
std::vector<TImageList> BuildImageLists();

// Indexes of the MapObjects list.
namespace MapPicture {
inline constexpr int32_t FirstHouse = 0; // 0..27: house pictures (HousePicture says which)
inline constexpr int32_t HouseCount = 28;
// Road pieces, 40 x 40, named by the neighbouring road tiles they join.
inline constexpr int32_t RoadAll = 28;
inline constexpr int32_t RoadUpDown = 29; // also a road without neighbours
inline constexpr int32_t RoadLeftRight = 30;
inline constexpr int32_t RoadLeftDown = 31;
inline constexpr int32_t RoadRightDown = 32;
inline constexpr int32_t RoadLeftUp = 33;
inline constexpr int32_t RoadRightUp = 34;
inline constexpr int32_t RoadLeftUpRight = 35;
inline constexpr int32_t RoadLeftDownRight = 36;
inline constexpr int32_t RoadLeftUpDown = 37;
inline constexpr int32_t RoadUpDownRight = 38;
inline constexpr int32_t PloughField = 39;        // 40 x 40 tile
inline constexpr int32_t WineField = 40;          // 40 x 40 tile
inline constexpr int32_t Highlight = 41;          // 40 x 40: cursor tile and selection mark
inline constexpr int32_t RoadOutline = 59;        // 40 x 40 placing marks / selection of a road ...
inline constexpr int32_t PloughFieldOutline = 60; // ... of a plough field
inline constexpr int32_t WineFieldOutline = 61;   // ... of a wine field
inline constexpr int32_t Damage = 63;             // 62 x 81 fire of a damaged house
inline constexpr int32_t Blank = 64;              // 1 x 1, transparent
inline constexpr int32_t Delete = 65;             // 38 x 38 delete mark
inline constexpr int32_t FirstTeamMark = 67;      // 67..74: number marks "1".."8", 40 x 40
inline constexpr int32_t FirstHouseFlag = 75;     // 75..80 flags of teams 1..6, 81 of teams 7, 8
inline constexpr int32_t FirstMiniMapColour = 82; // 82..88: 1 x 1 minimap colours, teams 1..7
inline constexpr int32_t Count = 89;
// The house outlines: white lines round the tiles a house covers, its entrance marked.
inline constexpr std::array<int32_t, 19> HouseOutlines = {42, 43, 44, 45, 46, 47, 48, 49, 50, 51,
                                                          52, 53, 54, 55, 56, 57, 58, 62, 66};
} // namespace MapPicture

// The colour of team 1..8 by player index 0..7 (red, blue, green, magenta, yellow, grey-brown,
// black, black): the marks, flags and minimap pixels use it. Outside 0..7: a range-check failure.
QRgb TeamColour(int32_t player);

// Where a house picture and its outline stand, by building list position (TUlvBuildingTypes).
struct THousePicture {
    int32_t Picture;        // MapObjects index of the house
    int32_t Outline;        // MapObjects index of its outline
    QPoint SpriteOffset;    // the picture's top-left corner from the position tile's corner
    QPoint OutlineOffset;   // the outline's top-left corner from the position tile's corner
    QRect Footprint;        // the box of tiles the house covers, in the picture's pixels; it may
                            // reach past the picture's edges
    int32_t EntranceColumn; // the entrance tile's column in the box's bottom row, 0 = leftmost
    bool CutTopLeft;        // the box's top row lacks its leftmost tile
    bool CutTopRight;       // the box's top row lacks its rightmost tile
};
// Out of 0..27: a range-check failure.
const THousePicture& HousePicture(int32_t buildingPosition);

// The point inside a Trees picture on which the object stands. The pictures that the map's
// object table uses are drawn so that, placed at that table's offset from a tile's corner, this
// point falls on the tile's point (20, 34). Out of 0..258: a range-check failure.
QPoint TreeImageFoot(int32_t picture);

// The size of a MapObjects picture 0..88 and of a Trees picture 0..258, known without drawing it:
// worked out from the same numbers that the drawing takes its size from. Out of range: a
// range-check failure.
QSize MapObjectPictureSize(int32_t picture);
QSize TreePictureSize(int32_t picture);

} // namespace ulv
