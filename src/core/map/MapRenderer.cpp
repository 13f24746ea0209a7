#include "map/MapRenderer.h"

#include "art/PixelPlacing.h"

#include "map/MapData.h"
#include "map/MapPictures.h"
#include "map/MapTables.h"
#include "map/MissionGrid.h"
#include "map/MissionMap.h"
#include "map/Placing.h"
#include "mission/MissionData.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <unordered_map>

namespace ulv {

namespace {

// The fallback tile of a rotation outside 0..3.
constexpr int32_t FallbackTerrain = 60;

int FloorDiv(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// The smallest rectangle of a premultiplied picture that holds every pixel other than 0 (clear):
// drawn over anything, a clear pixel leaves it as it was. Empty for a picture that is clear all
// over; the whole picture in other formats.
QRect DrawnPart(const QImage& image) {
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        return image.rect();
    return PartOtherThan(image, image.rect(), 0);
}

// The drawn parts of the pictures painted, by their cache keys (a picture that is changed gets
// another key); forgotten all at once when there are this many.
constexpr std::size_t MostDrawnParts = 4096;

QRect KnownDrawnPart(const QImage& image) {
    thread_local std::unordered_map<qint64, QRect> known;
    const qint64 key = image.cacheKey();
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    if (known.size() >= MostDrawnParts)
        known.clear();
    return known.emplace(key, DrawnPart(image)).first->second;
}

// Pictures are painted over the terrain: where the painter simply paints over what is there, pixel
// for pixel (PlacesWholePixels), only the part of a picture that is not clear is painted (the
// same pixels, fewer of them to blend).
struct TPictureBrush {
    QPainter& Painter;
    QRect Area;
    bool DrawnPartsOnly;

    TPictureBrush(QPainter& painter, const QRect& area)
        : Painter(painter), Area(area),
          DrawnPartsOnly(painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                         painter.opacity() == 1.0 && PlacesWholePixels(painter)) {}

    void Paint(const QImage& image, QPoint pos) const {
        if (image.isNull() || !Area.intersects(QRect(pos, image.size())))
            return;
        if (!DrawnPartsOnly) {
            Painter.drawImage(pos, image);
            return;
        }
        const QRect part = KnownDrawnPart(image);
        if (part == image.rect())
            Painter.drawImage(pos, image);
        else if (Area.intersects(part.translated(pos)))
            Painter.drawImage(pos + part.topLeft(), image, part);
    }
};

// What PaintMap does for an exposed area, step by step, told to a sink: the background's fills
// around the map, then (with the painter clipped to the map's area) the tiles, copied over what
// is there, then the pictures, painted over them.
template <class Sink>
void WalkMap(Sink& sink, const QRect& exposed, const TMapData& map, const TMissionMap* missionMap,
             const TMapPictures& pictures) {
    const QRect mapArea(0, 0, map.MapX * TileSize, map.MapY * TileSize);
    const QRect area = exposed.intersected(mapArea);
    // Background around the map.
    const QRegion outside = QRegion(exposed).subtracted(QRegion(area));
    for (const QRect& rect : outside)
        sink.Fill(rect, MapBackground);
    if (area.isEmpty())
        return;

    sink.BeginArea(area);
    const int firstX = std::max(1, FloorDiv(area.left(), TileSize) + 1);
    const int firstY = std::max(1, FloorDiv(area.top(), TileSize) + 1);
    const int lastX = std::min(map.MapX, FloorDiv(area.right(), TileSize) + 1);
    const int lastY = std::min(map.MapY, FloorDiv(area.bottom(), TileSize) + 1);
    for (int y = firstY; y <= lastY; ++y) {
        for (int x = firstX; x <= lastX; ++x) {
            const TMapTile& tile = map.Tile(x, y);
            const bool turned = tile.Rotation >= 0 && tile.Rotation <= 3;
            const QImage& image = turned ? pictures.Tile(tile.Terrain, tile.Rotation)
                                         : pictures.Tile(FallbackTerrain, 0);
            const QPoint corner((x - 1) * TileSize, (y - 1) * TileSize);
            if (image.isNull())
                sink.Fill(QRect(corner, QSize(TileSize, TileSize)), Qt::black);
            else
                sink.Tile(image, corner);
        }
    }
    sink.EndTiles();
    if (missionMap) {
        // Only pictures whose corner lies within the largest picture's reach of the area can
        // touch it: a cheap test that spares looking at the others when a small area is
        // repainted.
        const QSize largest = pictures.LargestPicture();
        const int left = area.left() - largest.width();
        const int top = area.top() - largest.height();
        const int right = area.right();
        const int bottom = area.bottom();
        // Of the display list only the parts of the rows that may hold such corners are looked
        // at.
        const TMissionGrid& grid = missionMap->Grid();
        for (const auto& [begin, end] : grid.DisplayRows(top + 1, bottom)) {
            for (std::size_t row = begin; row < end; ++row) {
                for (const TDisplayItem& item : grid.DisplayRowPart(row, left + 1, right)) {
                    const QPoint pos = item.Pos;
                    if (pos.x() <= left || pos.y() <= top || pos.x() > right || pos.y() > bottom)
                        continue;
                    const QImage& image = item.Set == TPictureSet::Trees
                                              ? pictures.Tree(item.Picture)
                                              : pictures.MapObject(item.Picture);
                    sink.Picture(image, item.Pos);
                }
            }
        }
        if (const TMapImage* selection = missionMap->SelectionImage();
            selection && selection->Visible && selection->Picture != BlankPicture)
            sink.Picture(pictures.MapObject(selection->Picture), selection->Bounds.topLeft());
        if (PlacingPreviewShown(grid, map))
            sink.Picture(pictures.MapObject(grid.PlacingImage.Picture),
                         grid.PlacingImage.Bounds.topLeft());
    }
    if (map.CursorShown && map.CursorX >= 0 && map.CursorY >= 0 && map.CursorX < MaxMapSize &&
        map.CursorY < MaxMapSize)
        sink.Picture(pictures.MapObject(HighlightPicture),
                     QPoint(map.CursorX * TileSize, map.CursorY * TileSize));
    sink.EndArea();
}

// Paints the steps.
class TPaintingSink {
  public:
    explicit TPaintingSink(QPainter& painter) : painter_(painter) {}

    void Fill(const QRect& rect, const QColor& color) { painter_.fillRect(rect, color); }

    void BeginArea(const QRect& area) {
        painter_.save();
        painter_.setClipRect(area);
        brush_.emplace(painter_, area);
        mode_ = painter_.compositionMode();
        painter_.setCompositionMode(QPainter::CompositionMode_Source);
    }
    void Tile(const QImage& image, QPoint corner) { painter_.drawImage(corner, image); }
    void EndTiles() { painter_.setCompositionMode(mode_); }
    void Picture(const QImage& image, QPoint pos) { brush_->Paint(image, pos); }
    void EndArea() { painter_.restore(); }

  private:
    QPainter& painter_;
    std::optional<TPictureBrush> brush_;
    QPainter::CompositionMode mode_ = QPainter::CompositionMode_SourceOver;
};

// Writes the steps down.
class TRecordingSink {
  public:
    explicit TRecordingSink(TMapPaintSteps& steps) : steps_(steps) {}

    void Fill(const QRect& rect, const QColor& color) {
        Add(Step::Fill, {rect.x(), rect.y(), rect.width(), rect.height(), qint64(color.rgba())});
    }
    void BeginArea(const QRect& area) {
        area_ = area;
        Add(Step::Area, {area.x(), area.y(), area.width(), area.height()});
    }
    // A tile of another size would leave pixels of its square as they were.
    void Tile(const QImage& image, QPoint corner) {
        if (image.size() != QSize(TileSize, TileSize))
            steps_.CoversAll = false;
        Add(Step::Tile, {corner.x(), corner.y(), image.cacheKey()});
    }
    void EndTiles() {}
    void Picture(const QImage& image, QPoint pos) {
        if (!image.isNull() && area_.intersects(QRect(pos, image.size())))
            ++steps_.Pictures;
        Add(Step::Picture, {pos.x(), pos.y(), image.cacheKey()});
    }
    void EndArea() {}

  private:
    enum class Step : qint64 { Fill, Area, Tile, Picture };
    void Add(Step step, std::initializer_list<qint64> values) {
        steps_.Steps.push_back(qint64(step));
        steps_.Steps.insert(steps_.Steps.end(), values.begin(), values.end());
    }

    TMapPaintSteps& steps_;
    QRect area_;
};

} // namespace

void PaintMap(QPainter& painter, const QRect& exposed, const TMapData& map,
              const TMissionMap* missionMap, const TMapPictures& pictures) {
    TPaintingSink sink(painter);
    WalkMap(sink, exposed, map, missionMap, pictures);
}

TMapPaintSteps MapPaintSteps(const QRect& exposed, const TMapData& map,
                             const TMissionMap* missionMap, const TMapPictures& pictures) {
    // Room for as many steps as the most written down before.
    thread_local std::size_t reserved = 0;
    TMapPaintSteps steps;
    steps.Steps.reserve(reserved);
    steps.Steps.push_back(exposed.x());
    steps.Steps.push_back(exposed.y());
    steps.Steps.push_back(exposed.width());
    steps.Steps.push_back(exposed.height());
    TRecordingSink sink(steps);
    WalkMap(sink, exposed, map, missionMap, pictures);
    reserved = std::max(reserved, steps.Steps.size());
    return steps;
}

QRect MinimapViewRect(QPoint scroll, QSize viewport) {
    const int across = std::max(viewport.width() / TileSize, 3);
    const int down = std::max(viewport.height() / TileSize, 3);
    return {FloorDiv(scroll.x(), TileSize), FloorDiv(scroll.y(), TileSize), across + 1, down};
}

std::array<QRect, 4> MinimapViewLines(const QRect& outline) {
    const int x = outline.x();
    const int y = outline.y();
    const int w = outline.width() - 1; // the lines' length across
    const int h = outline.height();
    return {QRect(x, y, 1, h), QRect(x, y, w, 1), QRect(x + w, y, 1, h), QRect(x, y + h - 1, w, 1)};
}

void PaintMinimap(QPainter& painter, const TMapData& map, const QRect& viewOutline) {
    painter.drawImage(QPoint(0, 0), map.MiniMap);
    for (const QRect& line : MinimapViewLines(viewOutline))
        painter.fillRect(line, Qt::white);
}

} // namespace ulv
