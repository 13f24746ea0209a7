#pragma once

// Scrolling the map view without the mouse wheel: the edge bands that ask for scrolling while an
// object is dragged or while "Auto Scroll" is ticked, the scroll timer's step, and the minimap,
// where a press or a drag moves the view.
//
// Positions are the view's scroll position in pixels. Every position these functions give lies
// within 0 up to the view's range: the map's scrollable area (TMapData::ContentSize) less the
// visible size, 0 when the map is smaller than the view.
//
// The app's part:
//   map mouse move       MapMouseMove (map/MapMouse.h) sets the requests and the timer's state
//   tmrScroll (20 ms)    while game map->ScrollTimerRuns(): scroll to ScrollTick(...)
//   "Auto Scroll"        ApplyAutoScroll
//   left panel, minimap  StopEdgeScrollOffMap on every move over them
//   leaving the view     ClearScrollRequests, when no mouse button is held
//   imMiniMap press      MinimapPressScroll; a move while the press is held: MinimapDragScroll

#include <QPoint>
#include <QSize>

#include <cstdint>

namespace ulv {

class TMapData;
class TMissionMap;

// The largest scroll position in each direction.
QPoint ScrollRange(const TMapData& map, QSize view);
// position held within 0 up to ScrollRange.
QPoint ClampScroll(const TMapData& map, QPoint position, QSize view);

// The requests while dragging: within 40 pixels of an edge of the view, or past it. Switches the
// timer on.
void SetDragScrollRequests(TMapData& map, QPoint pointerInView, QSize view);
// The requests of auto-scrolling: 10 to 80 pixels from the left or top edge, W - 80 to W + 40
// from the left for the right edge, and from H - 80 on downwards. Switches the timer on.
void SetAutoScrollRequests(TMapData& map, QPoint pointerInView, QSize view);

// One tick of the scroll timer, step pixels (the scroll speed) for each direction asked for:
// left and up stop at 0; right and down jump to the range once the next step would reach the
// map's last column or row.
QPoint ScrollTick(const TMapData& map, QPoint position, QSize view, int32_t step);

void ClearScrollRequests(TMapData& map);
// "Auto Scroll" was ticked or unticked: unticked clears the requests.
void ApplyAutoScroll(TMapData& map, bool autoScroll);
// The mouse moved over the left panel, its pages or the minimap: clears the requests unless an
// object is being dragged.
void StopEdgeScrollOffMap(TMapData& map, const TMissionMap& missionMap);

// A press on minimap pixel (one per tile, column X = mission column X) centres the view on that
// tile, or shows the map's end when the tile lies at or beyond the last column or row. A
// negative coordinate keeps that direction's position.
QPoint MinimapPressScroll(const TMapData& map, QPoint pixel, QPoint position, QSize view);
// A move while the press is held: the same, but the end is shown as soon as the centred view
// would reach the last column or row.
QPoint MinimapDragScroll(const TMapData& map, QPoint pixel, QPoint position, QSize view);

} // namespace ulv
