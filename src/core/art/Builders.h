#pragma once

// The builders behind the image lists and the window's pictures (internal to this folder).

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <vector>

namespace ulv::art {

// Terrain tiles of rotation 0, one per terrain code (TerrainArt.cpp).
std::vector<QImage> BuildTerrainTiles();
// The tile of one terrain code (as in BuildTerrainTiles).
QImage BuildTerrainTile(int32_t code);
// One 1 x 1 picture per tile: the tile's average colour.
std::vector<QImage> BuildMiniMapColours(const std::vector<QImage>& tiles);
// The 1 x 1 picture of one tile.
QImage BuildMiniMapColour(const QImage& tile);

// The 89 map pictures (MapObjectArt.cpp, HouseArt.cpp).
std::vector<QImage> BuildMapObjectPictures();
// Map picture index alone (the same pixels as in BuildMapObjectPictures); out of range: a
// range-check failure.
QImage BuildMapObjectPicture(int32_t index);
// The picture of a building list position at its own size.
QImage BuildHousePicture(int32_t position);
// The size of that picture, without drawing it.
QSize HousePictureSize(int32_t position);
// Draws the building of a list position fitted into the square (icons, palette, splash).
void DrawHouseIcon(QPainter& p, int32_t position, const QRectF& box);
// Road piece and fields, drawn into a 40 x 40 area at the painter's origin.
void DrawRoadPiece(QPainter& p, bool left, bool up, bool right, bool down);
void DrawPloughField(QPainter& p);
void DrawWineField(QPainter& p);
// The delete mark (a red cross) drawn into a size x size square.
void DrawDeleteMark(QPainter& p, qreal size);

// The 259 map-object pictures (TreeArt.cpp).
std::vector<QImage> BuildTreePictures();
// Map-object picture index alone (as in BuildTreePictures).
QImage BuildTreeListPicture(int32_t index);
// A broad-leaved tree or a fir standing on foot, of the given height and crown width (icons,
// houses, the splash); the same seed gives the same tree. A width of 0 picks the usual one.
void DrawLeafTree(QPainter& p, QPointF foot, qreal height, uint64_t seed, qreal width = 0);
void DrawFirTree(QPainter& p, QPointF foot, qreal height, uint64_t seed, qreal width = 0);

// The mission tree's and the popup menus' icons (IconArt.cpp).
std::vector<QImage> BuildTreeViewIcons();
std::vector<QImage> BuildPopupIcons();
// Popup icon index alone (as in BuildPopupIcons).
QImage BuildPopupIcon(int32_t index);
// One tree icon at any square size (glyphs draw them at 32 x 32).
QImage BuildTreeViewIcon(int32_t index, int size);

} // namespace ulv::art
