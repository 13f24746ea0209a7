#pragma once

// The game map that the open mission names, and the map view's state that outlives a mission:
// the tiles read from the map file, its size and file name, the terrain-only minimap and the
// minimap as shown (terrain with the mission's team pixels), the cursor tile, the display
// filters, the team chosen for placing and the edge-scrolling requests.
//
// One instance lives for the whole run: the document's, shown under every mission it opens.
// Tile (x, y) is counted from 1 as in the map file; mission position (X, Y) lies on map tile
// (X + 1, Y + 1) and at map pixel (40X, 40Y). The minimap shows tile (x, y) as its pixel
// (x - 1, y - 1).
//
// The tile table holds 220 x 220 tiles and is never cleared: a load overwrites the tiles of the
// new map's size and leaves the rest, but only the loaded map's tiles are ever drawn or read by
// the map view. A refused load changes nothing.

#include "map/MapFile.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace ulv {

class TMapPictures;
class TPrompts;

inline constexpr int32_t MinimapSize = 200;

// The display check boxes of the Options page as data.
struct TDisplayFilters {
    std::array<bool, 8> Teams{true, true, true, true, true, true, true, true}; // "Team 1".."Team 8"
    bool Buildings = true;
    bool Roads = true;
    bool Fields = true;
    bool PlayerNumbers = true; // team marks and entrance flags
    bool MapObjects = true;    // the game map's trees
    bool operator==(const TDisplayFilters&) const = default;
};

class TMapData {
  public:
    TMapData();

    // The tile (x, y), counted from 1; a zero tile outside the 220 x 220 table.
    const TMapTile& Tile(int32_t x, int32_t y) const;
    // True when (x, y), counted from 1, lies on the loaded map.
    bool OnMap(int32_t x, int32_t y) const { return x >= 1 && y >= 1 && x <= MapX && y <= MapY; }
    bool Loaded() const { return MapX > 0 && MapY > 0; }
    // Names the tiles as they are: a load or an unload gives a number no map of the run had
    // before (what is made from the tiles and MapX, MapY can be kept while it stays).
    uint64_t TilesVersion() const { return tilesVersion_; }
    // The scrollable area of the map view: (MapX - 1) x 40 by (MapY - 1) x 40 pixels (the last
    // column and row lie outside it).
    QSize ContentSize() const;

    // Reads the game map file. Refusals (no such file, not readable, not a map) show a plain
    // message naming the file through prompts and change nothing; a file that ends inside its
    // tiles loads with a warning. FileName becomes name on success. True when a map was loaded.
    bool LoadMapFile(const QString& name, TPrompts* prompts);
    // Shows no map: no tiles, no file name, a black minimap. The tile table keeps its codes, as
    // after a smaller map; nothing reads them.
    void Unload();
    // Paints the terrain-only minimap (MinimapBitmap) from the loaded tiles and copies it to
    // MiniMap: black, then one pixel per tile of columns 1..MapX - 1 and rows 1..MapY - 1 that
    // falls within 200 x 200.
    void DrawMinimap(const TMapPictures& pictures);

    int32_t MapX = 0;
    int32_t MapY = 0;
    QString FileName;
    // The tile under the mouse, counted from 0 (a mission position), and whether its picture is
    // shown: from the pointer's first move over the map until it leaves the map.
    int32_t CursorX = 0;
    int32_t CursorY = 0;
    bool CursorShown = false;
    // 200 x 200: the terrain only, and as shown with the mission's team pixels (the map redraw
    // fills it from MinimapBitmap).
    QImage MinimapBitmap;
    QImage MiniMap;
    TDisplayFilters Filters;
    // The team that placed objects go to ("Team 3"); the map redraw keeps it among the teams
    // that exist.
    QString PaletteTeam;
    // Edge scrolling (map/MapScroll.h): the directions the mouse asks the view to scroll in,
    // and whether the scroll timer is switched on (while dragging or auto-scrolling). The timer
    // runs only while it is on and a direction is asked for.
    bool ScrollLeft = false;
    bool ScrollUp = false;
    bool ScrollRight = false;
    bool ScrollDown = false;
    bool ScrollTimerEnabled = false;
    bool ScrollRequested() const { return ScrollLeft || ScrollUp || ScrollRight || ScrollDown; }
    bool ScrollTimerRuns() const { return ScrollTimerEnabled && ScrollRequested(); }

  private:
    std::vector<TMapTile> tiles_;
    uint64_t tilesVersion_;
};

// The map of the run (null until the shell makes it).

} // namespace ulv
