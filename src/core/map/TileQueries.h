#pragma once

// Which mission objects lie on a tile, stepping the selection through them, and centring the
// view on an object.
//
// Two kinds of answer:
// - by the tree (ObjectAt, HasObjectAt, HasSeveralObjectsAt): a walk over the mission tree from
//   its second node on. An object lies on a tile when it has a map position of its own
//   (IsPositional) equal to the tile; a house also covers the tiles of its box. Objects that
//   lie on the tile come before houses that only cover it; among equals the last in tree order
//   wins. HasObjectAt takes the grid's answer instead while the tree is as the grid's last build
//   found it (TMissionGrid::KnownObjectAt): a click on an empty tile walks nothing.
//   IsObjectOfKindAt answers from the grid as well where nothing lies on the tile.
// - by the grid (CountVisibleOnTile, IsObjectOnTile, SelectNextOnTile): the objects that the
//   last rebuild listed on the tile (houses on every tile of their footprint). A tile outside
//   the grid lists nothing.

#include <QPoint>
#include <QSize>

#include <cstdint>

namespace ulv {

class TGenericMissionObject;
class TMissionMap;
class TMissionGrid;
class TTreeNode;

TGenericMissionObject* ObjectAt(const TMissionMap& missionMap, int32_t x, int32_t y);
bool HasObjectAt(const TMissionMap& missionMap, int32_t x, int32_t y);
// Whether the object ObjectAt finds on the tile is of the kind.
bool IsObjectOfKindAt(const TMissionMap& missionMap, int32_t x, int32_t y, int32_t kind);
// Two finds or more: objects lying on the tile, and houses whose box covers it without it being
// the house's own tile.
bool HasSeveralObjectsAt(const TMissionMap& missionMap, int32_t x, int32_t y);

// The objects with a visible marker in the tile's list, not counting the first slot.
int32_t CountVisibleOnTile(const TMissionGrid& grid, int32_t x, int32_t y);
bool IsObjectOnTile(const TMissionGrid& grid, const TGenericMissionObject* object, int32_t x,
                    int32_t y);

// Selects, in the mission tree, the next object listed on the cursor tile (the game map's CursorX,
// CursorY) after the selected object when the tile lists it, else after the one reached last
// (grid.CycleIndex), going round to the first; objects with a hidden marker are stepped over.
// Nothing happens when the tile's first slot is empty or no listed object has a visible marker. The
// tree's selection handling then shows the selection.
void SelectNextOnTile(TMissionMap& missionMap);

// Makes node the tree's selected node and its object (none for a node without one, or no node)
// the map's selected object, as the window's handling of a tree selection does.
void SelectNode(TMissionMap& missionMap, TTreeNode* node);

// The scroll position that centres the view on the object's tile, held within 0..scrollMax.
QPoint CenteredScrollPosition(const TGenericMissionObject& object, QSize viewport, QSize scrollMax);

} // namespace ulv
