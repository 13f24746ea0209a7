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
#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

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

// What Find finds of the pictures painted, kept by their cache keys (a picture that is changed
// gets another key); forgotten all at once when there are this many.
constexpr std::size_t MostKnownParts = 4096;

template <QRect (*Find)(const QImage&)> QRect KnownPart(const QImage& image) {
    thread_local std::unordered_map<qint64, QRect> known;
    const qint64 key = image.cacheKey();
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    if (known.size() >= MostKnownParts)
        known.clear();
    return known.emplace(key, Find(image)).first->second;
}

QRect KnownDrawnPart(const QImage& image) {
    return KnownPart<DrawnPart>(image);
}

// The largest opaque rectangle of a picture (LargestOpaqueRect).
QRect KnownOpaquePart(const QImage& image) {
    return KnownPart<LargestOpaqueRect>(image);
}

// A display item's picture, the part of it that is not clear (DrawnPart), its largest opaque
// rectangle, and what a stack of pictures asks of it: its cache key and whether it is
// premultiplied.
struct TItemPicture {
    const QImage* Image = nullptr;
    QRect Drawn;
    QRect Opaque;
    qint64 Key = 0;
    bool Premultiplied = false;
};

// The pictures of display items, each looked up once per paint: a repaint of a few tiles may ask
// for the same few pictures thousands of times.
class TItemPictures {
  public:
    explicit TItemPictures(const TMapPictures& pictures) : pictures_(pictures) {}

    // A number outside the lists has no picture (a null image).
    const TItemPicture& Of(const TDisplayItem& item) {
        const bool tree = item.Set == TPictureSet::Trees;
        const std::span<TItemPicture> known =
            tree ? std::span<TItemPicture>(trees_) : std::span<TItemPicture>(mapObjects_);
        if (item.Picture < 0 || std::size_t(item.Picture) >= known.size())
            return none_;
        TItemPicture& picture = known[std::size_t(item.Picture)];
        if (!picture.Image) {
            picture.Image =
                tree ? &pictures_.Tree(item.Picture) : &pictures_.MapObject(item.Picture);
            picture.Drawn = KnownDrawnPart(*picture.Image);
            picture.Opaque = KnownOpaquePart(*picture.Image);
            picture.Key = picture.Image->cacheKey();
            picture.Premultiplied = picture.Image->format() == QImage::Format_ARGB32_Premultiplied;
        }
        return picture;
    }

  private:
    const TMapPictures& pictures_;
    std::array<TItemPicture, std::size_t(MapObjectPictureCount)> mapObjects_{};
    std::array<TItemPicture, std::size_t(TreePictureCount)> trees_{};
    const QImage null_;
    const TItemPicture none_{&null_, QRect(), QRect(), 0, false};
};

// The pictures stacked on one tile, painted as one: the items of one tile of a display row drawn
// over clear pixels into a picture of their own, which is painted over the map in their place.
// Where a mission stacks many objects on each tile, a repaint of a few tiles then paints a few
// such pictures where it would paint hundreds; the stacks made for earlier paints are kept, by
// tile, and made again only where what the tile shows changed.
//
// Over clear pixels, a stack's pixels are those its pictures would paint one by one wherever at
// most one of them is not clear or the one on top is opaque; where see-through pixels of two of
// them meet, a channel may differ by one (each blend rounds). Every paint of the map paints
// stacks so, kept or made afresh, and so gives the same pixels as every other.
struct TStackPicture {
    // What it was made of: each picture's cache key and where its corner lies.
    struct TLayer {
        qint64 Key = 0;
        QPoint Pos;
        bool operator==(const TLayer&) const = default;
    };
    std::vector<TLayer> Layers;
    QImage Pixels; // premultiplied
    QPoint Corner;
    QRect Opaque; // of Pixels: a rectangle of them all opaque
    uint64_t Used = 0;
};

class TStackPictures {
  public:
    // The stack of the items on the tile (DisplayTileRun's number), showing those pictures (one
    // per item, premultiplied), kept or made now.
    const TStackPicture& Get(uint32_t tile, std::span<const TDisplayItem> items,
                             std::span<const TItemPicture* const> pictures) {
        layers_.clear();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!pictures[i]->Drawn.isEmpty())
                layers_.push_back({pictures[i]->Key, items[i].Pos});
        const auto [found, added] = kept_.try_emplace(tile);
        TStackPicture& stack = found->second;
        stack.Used = ++clock_;
        if (!added && stack.Layers == layers_)
            return stack;
        QRect bounds;
        for (std::size_t i = 0; i < items.size(); ++i)
            bounds |= pictures[i]->Drawn.translated(items[i].Pos);
        bytes_ -= std::size_t(stack.Pixels.sizeInBytes());
        stack.Pixels = QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        stack.Pixels.fill(0);
        stack.Corner = bounds.topLeft();
        {
            QPainter painter(&stack.Pixels);
            for (std::size_t i = 0; i < items.size(); ++i) {
                const TItemPicture& picture = *pictures[i];
                if (!picture.Drawn.isEmpty())
                    painter.drawImage(items[i].Pos + picture.Drawn.topLeft() - stack.Corner,
                                      *picture.Image, picture.Drawn);
            }
        }
        // An opaque pixel stays opaque under what is painted over it: the largest of the
        // pictures' opaque rectangles is opaque in the stack.
        stack.Opaque = QRect();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const QRect opaque = pictures[i]->Opaque.translated(items[i].Pos - stack.Corner);
            if (qint64(opaque.width()) * opaque.height() >
                qint64(stack.Opaque.width()) * stack.Opaque.height())
                stack.Opaque = opaque;
        }
        std::swap(stack.Layers, layers_);
        bytes_ += std::size_t(stack.Pixels.sizeInBytes());
        if (bytes_ > MostBytes)
            ForgetOldest();
        return stack;
    }

  private:
    // The stacks kept use at most this much memory: a window's worth of tiles, each stacked high.
    static constexpr std::size_t MostBytes = std::size_t(64) << 20;

    // The older half of the stacks kept (the one used last stays).
    void ForgetOldest() {
        std::vector<uint64_t> used;
        used.reserve(kept_.size());
        for (const auto& [tile, stack] : kept_)
            used.push_back(stack.Used);
        const auto middle = used.begin() + std::ptrdiff_t(used.size() / 2);
        std::nth_element(used.begin(), middle, used.end());
        const uint64_t oldest = *middle;
        for (auto it = kept_.begin(); it != kept_.end();) {
            if (it->second.Used < oldest) {
                bytes_ -= std::size_t(it->second.Pixels.sizeInBytes());
                it = kept_.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::unordered_map<uint32_t, TStackPicture> kept_;
    std::vector<TStackPicture::TLayer> layers_; // scratch
    std::size_t bytes_ = 0;
    uint64_t clock_ = 0;
};

TStackPictures& StackPictures() {
    thread_local TStackPictures stacks;
    return stacks;
}

// The paint of a small area, put off until all of it is known, so that what later pictures cover
// with opaque pixels is not painted first: the area is cut into cells of Cell x Cell pixels;
// going from the last picture to the first, a picture is painted only over the box of its cells
// that later pictures do not cover, and the cells its opaque rectangle covers are marked. Painted
// over, an opaque pixel leaves nothing of what was there, so the pixels are those of painting
// everything; the box may hold covered pixels too, which are painted over again later.
class TDrawList {
  public:
    // Areas up to this many pixels are painted so (the repaints of edits); larger ones (a
    // whole view) are painted as they come.
    static constexpr int MostPixels = 512 * 512;

    void Begin(const QRect& area) {
        area_ = area;
        draws_.clear();
        columns_ = (area.width() + Cell - 1) / Cell;
        rows_ = (area.height() + Cell - 1) / Cell;
        covered_.assign(std::size_t(columns_) * std::size_t(rows_), 0);
    }
    // The part `source` of the image, its corner at target; opaque: the image's opaque
    // rectangle (image pixels). Replace: copied over what is there (a tile), not blended.
    void Add(const QImage& image, QPoint target, const QRect& source, const QRect& opaque,
             bool replace) {
        const QRect placed = QRect(target, source.size()).intersected(area_);
        if (placed.isEmpty())
            return;
        const QRect covering =
            opaque.intersected(source).translated(target - source.topLeft()).intersected(area_);
        draws_.push_back({&image, source, target, covering, placed, replace});
    }
    void Paint(QPainter& painter) {
        for (std::size_t i = draws_.size(); i-- > 0;) {
            TDraw& draw = draws_[i];
            draw.Placed = UncoveredBox(draw.Placed);
            if (!draw.Placed.isEmpty())
                Cover(draw.Covering);
        }
        const QPainter::CompositionMode mode = painter.compositionMode();
        QPainter::CompositionMode current = mode;
        for (const TDraw& draw : draws_) {
            if (draw.Placed.isEmpty())
                continue;
            if (const auto wanted = draw.Replace ? QPainter::CompositionMode_Source : mode;
                wanted != current) {
                painter.setCompositionMode(wanted);
                current = wanted;
            }
            painter.drawImage(draw.Placed.topLeft(), *draw.Image,
                              draw.Placed.translated(draw.Source.topLeft() - draw.Target));
        }
        painter.setCompositionMode(mode);
        draws_.clear();
    }

  private:
    static constexpr int Cell = 8;
    struct TDraw {
        const QImage* Image;
        QRect Source;
        QPoint Target;
        QRect Covering; // map pixels
        QRect Placed;   // map pixels, in the area; then the part to paint
        bool Replace;
    };
    // The cells' pixels, within the area.
    QRect CellRect(int column, int row) const {
        return QRect(area_.left() + column * Cell, area_.top() + row * Cell, Cell, Cell)
            .intersected(area_);
    }
    // The part of rect (in the area) over the cells not covered yet: the box around them.
    QRect UncoveredBox(const QRect& rect) const {
        const int firstColumn = (rect.left() - area_.left()) / Cell;
        const int lastColumn = (rect.right() - area_.left()) / Cell;
        const int firstRow = (rect.top() - area_.top()) / Cell;
        const int lastRow = (rect.bottom() - area_.top()) / Cell;
        int left = lastColumn + 1;
        int right = firstColumn - 1;
        int top = -1;
        int bottom = -1;
        for (int row = firstRow; row <= lastRow; ++row) {
            const uint8_t* const line = &covered_[std::size_t(row) * std::size_t(columns_)];
            int first = firstColumn;
            while (first <= lastColumn && line[first])
                ++first;
            if (first > lastColumn)
                continue;
            int last = lastColumn;
            while (line[last])
                --last;
            left = std::min(left, first);
            right = std::max(right, last);
            if (top < 0)
                top = row;
            bottom = row;
        }
        if (top < 0)
            return {};
        return rect.intersected(CellRect(left, top).united(CellRect(right, bottom)));
    }
    // Marks the cells whose pixels (in the area) lie all in rect (a part of the area).
    void Cover(const QRect& rect) {
        if (rect.isEmpty())
            return;
        // A cell spans Cell pixels, the last of a row or column those left of the area's edge.
        const auto span = [](int first, int last, int size, int cells) {
            const int from = (first + Cell - 1) / Cell;
            const int to = last == size - 1 ? cells - 1 : (last + 1) / Cell - 1;
            return std::pair(from, to);
        };
        const auto [firstColumn, lastColumn] =
            span(rect.left() - area_.left(), rect.right() - area_.left(), area_.width(), columns_);
        const auto [firstRow, lastRow] =
            span(rect.top() - area_.top(), rect.bottom() - area_.top(), area_.height(), rows_);
        if (lastColumn < firstColumn)
            return;
        for (int row = firstRow; row <= lastRow; ++row)
            std::fill_n(covered_.begin() + std::ptrdiff_t(row) * columns_ + firstColumn,
                        lastColumn - firstColumn + 1, uint8_t(1));
    }

    QRect area_;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<uint8_t> covered_;
    std::vector<TDraw> draws_;
};

// Pictures are painted over the terrain: where the painter simply paints over what is there, pixel
// for pixel (PlacesWholePixels), only the part of a picture that is not clear is painted (the
// same pixels, fewer of them to blend). Given a draw list, the brush puts the pictures on it
// instead of painting them.
struct TPictureBrush {
    QPainter& Painter;
    QRect Area;
    bool DrawnPartsOnly;
    TDrawList* Later = nullptr;

    TPictureBrush(QPainter& painter, const QRect& area)
        : Painter(painter), Area(area),
          DrawnPartsOnly(painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                         painter.opacity() == 1.0 && PlacesWholePixels(painter)) {}

    // The part of the image at its place (DrawnPartsOnly), painted or put on the list.
    void Draw(const QImage& image, QPoint target, const QRect& source, const QRect& opaque) const {
        if (Later)
            Later->Add(image, target, source, opaque, false);
        else
            Painter.drawImage(target, image, source);
    }

    void Paint(const QImage& image, QPoint pos) const {
        if (!DrawnPartsOnly) {
            if (!image.isNull() && Area.intersects(QRect(pos, image.size())))
                Painter.drawImage(pos, image);
            return;
        }
        Paint(TItemPicture{&image, KnownDrawnPart(image), Later ? KnownOpaquePart(image) : QRect(),
                           0, false},
              pos);
    }
    void Paint(const TItemPicture& picture, QPoint pos) const {
        const QImage& image = *picture.Image;
        if (image.isNull() || !Area.intersects(QRect(pos, image.size())))
            return;
        if (!DrawnPartsOnly)
            Painter.drawImage(pos, image);
        else if (Area.intersects(picture.Drawn.translated(pos)))
            Draw(image, pos + picture.Drawn.topLeft(), picture.Drawn, picture.Opaque);
    }

    // The items of one tile (those that reach the area): as one picture where two or more of
    // them meet the area and the painter paints pixel for pixel, else one by one.
    template <class Reaches>
    void PaintStack(uint32_t tile, std::span<const TDisplayItem> items, Reaches reaches,
                    TItemPictures& pictures) const {
        if (!DrawnPartsOnly || items.size() == 1) {
            for (const TDisplayItem& item : items)
                if (reaches(item))
                    Paint(pictures.Of(item), item.Pos);
            return;
        }
        thread_local std::vector<const TItemPicture*> of;
        of.clear();
        std::size_t meeting = items.size(); // the first that meets the area
        bool stacked = true;
        int meetings = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const TItemPicture& picture = pictures.Of(items[i]);
            of.push_back(&picture);
            // A picture clear all over (or none) paints nothing.
            if (picture.Drawn.isEmpty())
                continue;
            if (!picture.Premultiplied)
                stacked = false;
            if (reaches(items[i]) && Area.intersects(picture.Drawn.translated(items[i].Pos)) &&
                meetings++ == 0)
                meeting = i;
        }
        if (stacked && meetings > 1) {
            const TStackPicture& stack = StackPictures().Get(tile, items, of);
            const QRect part = QRect(stack.Corner, stack.Pixels.size()).intersected(Area);
            if (!part.isEmpty())
                Draw(stack.Pixels, part.topLeft(), part.translated(-stack.Corner), stack.Opaque);
        } else if (meetings == 1) {
            Paint(*of[meeting], items[meeting].Pos);
        } else if (meetings > 1) {
            for (std::size_t i = 0; i < items.size(); ++i)
                if (reaches(items[i]))
                    Paint(*of[i], items[i].Pos);
        }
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
        const auto reaches = [&](const TDisplayItem& item) {
            const QPoint pos = item.Pos;
            return pos.x() > left && pos.y() > top && pos.x() <= right && pos.y() <= bottom;
        };
        TItemPictures itemPictures(pictures);
        for (const auto& [begin, end] : grid.DisplayRows(top + 1, bottom)) {
            for (std::size_t row = begin; row < end; ++row) {
                const std::span<const TDisplayItem> part =
                    grid.DisplayRowPart(row, left + 1, right);
                if (part.empty())
                    continue;
                // The part, tile by tile: each tile's items, bottom first.
                const std::span<const TDisplayItem> whole = grid.DisplayRow(row);
                const auto first = std::size_t(part.data() - whole.data());
                for (std::size_t i = first; i < first + part.size();) {
                    const TMissionGrid::TTileRun run = grid.DisplayTileRun(row, i);
                    sink.Stack(run.Tile, whole.subspan(i, run.End - i), reaches, itemPictures);
                    i = run.End;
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
        // A small area (an edit's) is painted once all of it is known.
        if (brush_->DrawnPartsOnly && area.width() * area.height() <= TDrawList::MostPixels) {
            later_.Begin(area);
            brush_->Later = &later_;
        } else {
            painter_.setCompositionMode(QPainter::CompositionMode_Source);
        }
    }
    void Tile(const QImage& image, QPoint corner) {
        if (brush_->Later)
            later_.Add(image, corner, image.rect(), KnownOpaquePart(image), true);
        else
            painter_.drawImage(corner, image);
    }
    void EndTiles() { painter_.setCompositionMode(mode_); }
    void Picture(const QImage& image, QPoint pos) { brush_->Paint(image, pos); }
    template <class Reaches>
    void Stack(uint32_t tile, std::span<const TDisplayItem> items, Reaches reaches,
               TItemPictures& pictures) {
        brush_->PaintStack(tile, items, reaches, pictures);
    }
    void EndArea() {
        if (brush_->Later)
            later_.Paint(painter_);
        painter_.restore();
    }

  private:
    QPainter& painter_;
    std::optional<TPictureBrush> brush_;
    TDrawList later_;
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
    template <class Reaches>
    void Stack(uint32_t, std::span<const TDisplayItem> items, Reaches reaches,
               TItemPictures& pictures) {
        for (const TDisplayItem& item : items)
            if (reaches(item))
                Picture(*pictures.Of(item).Image, item.Pos);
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
