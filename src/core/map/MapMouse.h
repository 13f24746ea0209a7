#pragma once

// The mouse over the map view: the cursor tile that follows it, selecting, dragging an object to
// another tile, the map's popup menu, editing by double click, and placing in the Village
// palette's modes (map/Placing.h).
//
// The view forwards its mouse events here with the pointer in map pixels (the event's position
// plus the scroll position; with the mouse grabbed it may lie outside the map, also below 0):
//   mouse move, and every scroll  MapMouseMove; repaint its Dirty rectangles and, when the
//   while the pointer is over     cursor moved or returned, show CursorStatusText in the
//                                 status bar
//   the map (the pointer then
//   lies on another map pixel)
//   the pointer leaves the map    MapMouseLeave; repaint the rectangle it gives
//   press                         PressOnMap
//   release                       MapMouseMove to where it happened, then ReleaseOnMap; a left
//                                 press and release on the map is a click: ClickOnMap after it
//   double click (second press)   PressOnMap, then DoubleClickOnMap
//   Escape                        CancelDrag
// The state lives in the mission map's Grid (Dragging, DragObject, ...) and the game map (cursor
// tile, scroll requests); what the window decides goes through the map's hooks.
//
// MapMouseMove is the guarded operation "Mouse Move Update" with a stage marker for each step;
// the press, release, click and double click are guarded under their own names. A failure of a
// kind of the error report is shown and the handler stops (the map's Quiet is restored); any
// other failure passes on to the caller. They return false when a failure was reported.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVarLengthArray>

#include <cstdint>

namespace ulv {

class TMapData;
class TMissionMap;

enum class TMouseButton { Left, Right, Middle };

// What a mouse move changed on the map.
struct TMapMouseMove {
    // The cursor tile changed.
    bool CursorMoved = false;
    // The cursor came back on the tile it had left, after the pointer had left the map or a new
    // mission or map had taken the cursor away: its status text is shown again.
    bool CursorReturned = false;
    // The areas, in map pixels, that the cursor, the placing preview and the dragged object's
    // outline left or entered; only these need repainting. A redraw of the whole map that the
    // move caused (placing while the button is held) is the map's document's, as every redraw is.
    QVarLengthArray<QRect, 6> Dirty;
};

// "Cursor X: 10 Y:5", the status bar's text for the cursor tile.
QString CursorStatusText(const TMapData& map);
// A text at least as wide as CursorStatusText gives on any map ("Cursor X: 888 Y: 888"), for
// sizing its panel.
QString WidestCursorStatusText();

// Follows the pointer. When it enters another tile at or right of and below column and row 0,
// that tile becomes the cursor tile (and the cursor shows again after the pointer had left), a held
// placing press places there, and the outline of a dragged object and the placing preview move
// along (the preview also when the tile lies left of or above the map). Every move recomputes the
// edge scrolling requests (map/MapScroll.h): the drag bands while dragging, else the auto-scroll
// bands when "Auto Scroll" is ticked; otherwise the scroll timer is switched off and the requests
// stay. Nothing happens before the window's start-up has finished or without a game map.
TMapMouseMove MapMouseMove(TMissionMap& missionMap, QPoint pointer);
// The pointer left the map: the cursor picture goes, and with it the placing preview (the cursor
// tile stays), until the pointer moves over the map again. The area the cursor covered, empty
// when it was not shown. A view calls it too when it shows a new mission or map, on which the
// cursor has no place until the pointer moves there.
QRect MapMouseLeave(TMapData& map);

// A press. In placing mode none: the cursor follows the pointer first; a right press on a tile
// where HasObjectAt holds selects ObjectAt's object unless the selected one lies there and pops
// up the map's menu; any press ends a drag without moving the object; a left press on such a tile
// selects the next object listed on it when the selection is not listed there or Ctrl is held,
// then starts dragging the selection when it is listed there. In a placing mode, with the Village
// page shown: places on the cursor tile and keeps placing while the button is held.
bool PressOnMap(TMissionMap& missionMap, TMouseButton button, bool ctrl, QPoint pointer);
// A release: stops placing; a left release drops the dragged object on the cursor tile (a house
// keeps the offset it was grabbed at), held within the map's tiles, selects it and, when it
// moved, marks the document modified and has the grid rebuilt; any release ends the drag. The
// map is redrawn once.
bool ReleaseOnMap(TMissionMap& missionMap, TMouseButton button);
// A left click after its release. In placing mode none: when the selection is not listed on the
// cursor tile, selects the next object listed there (the grid stays as it is: a selection only
// moves the selection marker). In a placing mode nothing: the press placed.
bool ClickOnMap(TMissionMap& missionMap);
// A double click in placing mode none: ends a drag as a drop; when ObjectAt finds an object on the
// cursor tile, selects it unless the selection lies there and has the map's document edit the
// tree's selected node (TMissionMap::EditSelectedNode). All of it is one operation of the map.
bool DoubleClickOnMap(TMissionMap& missionMap);
// Ends a drag without moving the object; its outline returns to it.
void CancelDrag(TMissionMap& missionMap);

// The map's popup menu for a tile: "Properties" and "Delete" act on the tree's selected node,
// so they are offered only when it is an item whose object lies on the tile ("Delete" not for a
// setting, which the tree's Delete leaves too: see IsDeletableItem); "Cycle to next item" when
// several objects lie there.
struct TMapPopup {
    int32_t X = 0;
    int32_t Y = 0;
    bool Properties = false;
    bool Delete = false;
    bool Cycle = false;
    bool operator==(const TMapPopup&) const = default;
};
TMapPopup MapPopupState(const TMissionMap& missionMap, int32_t x, int32_t y);

// The popup's items. Each checks its state again for the popup's tile and does nothing when it is
// no longer offered; true when it acted. Properties and Delete have the map's document edit or
// delete the tree's selected node (TMissionMap::EditSelectedNode, DeleteSelectedNode). Cycle acts
// only while the cursor is on the popup's tile.
bool PopupProperties(TMissionMap& missionMap, const TMapPopup& popup);
bool PopupDelete(TMissionMap& missionMap, const TMapPopup& popup);
bool PopupCycle(TMissionMap& missionMap, const TMapPopup& popup);

} // namespace ulv
