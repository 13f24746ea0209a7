#pragma once

// Painting the map view and the minimap into any QPainter, without a widget.
//
// PaintMap paints the part `exposed` (in map pixels: tile (x, y), counted from 1, covers the
// 40 x 40 pixels from ((x - 1) * 40, (y - 1) * 40)) in this order: the terrain of the loaded
// map tile by tile, the mission's display list (the map's Grid), the selection marker
// (the map's SelectionImage, which also shows where a dragged object would land), the placing
// preview (Grid.PlacingImage, while PlacingPreviewShown: a mode is set and the cursor is shown)
// and the cursor tile (the game map's CursorX, CursorY, while CursorShown). Outside the loaded map
// nothing but the background is painted. A view translates the painter by its scroll position and
// passes the exposed rectangle in map pixels.
//
// PaintMinimap paints the game map's minimap (terrain with team pixels) at (0, 0) and the white
// outline of the visible part of the map over it.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

#include <array>
#include <vector>

class QPainter;

namespace ulv {

class TMapData;
class TMapPictures;
class TMissionMap;

inline const QColor MapBackground{32, 32, 32};

void PaintMap(QPainter& painter, const QRect& exposed, const TMapData& map,
              const TMissionMap* missionMap, const TMapPictures& pictures);

// What PaintMap paints for `exposed`, written down step by step: each fill with its rectangle
// and colour, each tile and picture with its place and its image's cache key (an image that is
// changed gets another key), in order. Two paints with the same steps, by painters in the same
// state on images of the same format, give the same pixels. CoversAll: every pixel of `exposed`
// is written over (the tiles fill their squares), so that what was there before does not show.
// Pictures: how many of the pictures meet `exposed` (those the paint draws into it).
struct TMapPaintSteps {
    std::vector<qint64> Steps;
    bool CoversAll = true;
    int Pictures = 0;
    bool operator==(const TMapPaintSteps&) const = default;
};
TMapPaintSteps MapPaintSteps(const QRect& exposed, const TMapData& map,
                             const TMissionMap* missionMap, const TMapPictures& pictures);

// The outline of the view on the minimap for a view scrolled to `scroll` (pixels) showing
// `viewport` pixels: its top-left corner is the tile at the scroll position; it is one pixel
// wider than the number of whole tiles the view shows across, and as high as the number of whole
// tiles it shows down, counting at least 3 tiles each way (a 15 x 9-tile view gives 16 x 9).
QRect MinimapViewRect(QPoint scroll, QSize viewport);
// The four one-pixel lines of an outline: left, top, right, bottom.
std::array<QRect, 4> MinimapViewLines(const QRect& outline);

void PaintMinimap(QPainter& painter, const TMapData& map, const QRect& viewOutline);

} // namespace ulv
