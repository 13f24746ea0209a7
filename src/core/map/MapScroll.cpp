#include "map/MapScroll.h"

#include "map/MapData.h"
#include "map/MapTables.h"
#include "map/MissionMap.h"
#include "mission/MissionData.h"

#include <algorithm>

namespace ulv {

namespace {

// The bands, in pixels from the view's edges.
constexpr int64_t DragBand = 40;
constexpr int64_t AutoInner = 10;
constexpr int64_t AutoOuter = 80;
constexpr int64_t AutoPast = 40;
// How far beyond the range the end positions of the timer and the minimap reach (the range
// holds them).
constexpr int64_t EndOvershoot = 20;

int Clamp(int64_t position, int range) {
    return int(std::clamp<int64_t>(position, 0, range));
}

// The position that shows the map's end in one direction: one tile short of the map's pixels,
// less the view, plus the overshoot.
int64_t EndPosition(int32_t tiles, int view) {
    return int64_t(tiles) * TileSize - TileSize - view + EndOvershoot;
}

// One direction of a minimap press (drag false) or of a move while it is held (drag true).
int MinimapAxis(int32_t pixel, int32_t tiles, int view, int position, int range, bool drag) {
    if (pixel < 0)
        return Clamp(position, range);
    const int64_t limit = int64_t(tiles) * TileSize - TileSize;
    const int64_t tile = int64_t(pixel) * TileSize;
    const int64_t probe = drag ? tile + view / 2 : tile;
    return Clamp(probe < limit ? tile - view / 2 : EndPosition(tiles, view), range);
}

} // namespace

QPoint ScrollRange(const TMapData& map, QSize view) {
    const QSize content = map.ContentSize();
    return {std::max(content.width() - view.width(), 0),
            std::max(content.height() - view.height(), 0)};
}

QPoint ClampScroll(const TMapData& map, QPoint position, QSize view) {
    const QPoint range = ScrollRange(map, view);
    return {Clamp(position.x(), range.x()), Clamp(position.y(), range.y())};
}

void SetDragScrollRequests(TMapData& map, QPoint pointerInView, QSize view) {
    const int64_t rx = pointerInView.x();
    const int64_t ry = pointerInView.y();
    map.ScrollTimerEnabled = true;
    map.ScrollLeft = rx <= DragBand;
    map.ScrollUp = ry <= DragBand;
    map.ScrollRight = rx >= view.width() - DragBand;
    map.ScrollDown = ry >= view.height() - DragBand;
}

void SetAutoScrollRequests(TMapData& map, QPoint pointerInView, QSize view) {
    const int64_t rx = pointerInView.x();
    const int64_t ry = pointerInView.y();
    const int64_t w = view.width();
    const int64_t h = view.height();
    map.ScrollTimerEnabled = true;
    map.ScrollLeft = rx >= AutoInner && rx <= AutoOuter;
    map.ScrollUp = ry >= AutoInner && ry <= AutoOuter;
    map.ScrollRight = rx >= w - AutoOuter && rx <= w + AutoPast;
    map.ScrollDown = ry >= h - AutoOuter;
}

QPoint ScrollTick(const TMapData& map, QPoint position, QSize view, int32_t step) {
    const QPoint range = ScrollRange(map, view);
    int x = Clamp(position.x(), range.x());
    int y = Clamp(position.y(), range.y());
    const int64_t s = step;
    // Each direction asked for is served in turn; the view holds every position in its range.
    if (map.ScrollLeft)
        x = Clamp(x < s ? 0 : x - s, range.x());
    if (map.ScrollUp)
        y = Clamp(y < s ? 0 : y - s, range.y());
    const int64_t lastX = (int64_t(map.MapX) - 1) * TileSize;
    const int64_t lastY = (int64_t(map.MapY) - 1) * TileSize;
    if (map.ScrollRight)
        x = Clamp(x + view.width() + s >= lastX ? EndPosition(map.MapX, view.width()) : x + s,
                  range.x());
    if (map.ScrollDown)
        y = Clamp(y + view.height() + s >= lastY ? EndPosition(map.MapY, view.height()) : y + s,
                  range.y());
    return {x, y};
}

void ClearScrollRequests(TMapData& map) {
    map.ScrollLeft = false;
    map.ScrollUp = false;
    map.ScrollRight = false;
    map.ScrollDown = false;
}

void ApplyAutoScroll(TMapData& map, bool autoScroll) {
    if (!autoScroll)
        ClearScrollRequests(map);
}

void StopEdgeScrollOffMap(TMapData& map, const TMissionMap& missionMap) {
    if (!missionMap.Grid().Dragging)
        ClearScrollRequests(map);
}

QPoint MinimapPressScroll(const TMapData& map, QPoint pixel, QPoint position, QSize view) {
    const QPoint range = ScrollRange(map, view);
    return {MinimapAxis(pixel.x(), map.MapX, view.width(), position.x(), range.x(), false),
            MinimapAxis(pixel.y(), map.MapY, view.height(), position.y(), range.y(), false)};
}

QPoint MinimapDragScroll(const TMapData& map, QPoint pixel, QPoint position, QSize view) {
    const QPoint range = ScrollRange(map, view);
    return {MinimapAxis(pixel.x(), map.MapX, view.width(), position.x(), range.x(), true),
            MinimapAxis(pixel.y(), map.MapY, view.height(), position.y(), range.y(), true)};
}

} // namespace ulv
