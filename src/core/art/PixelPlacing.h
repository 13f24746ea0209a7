#pragma once

// Whether a painter puts the pixels it is given one to one onto its device: what it paints is
// only moved, by whole pixels. Painting done in parts (a picture's part that is not clear, a
// frame's lines as rectangles, a row's pixels kept from before) gives the same pixels as the
// whole only then: scaled, turned or moved by a fraction, the pixels at a part's edges would be
// sampled or smoothed from other neighbours.
//
// Pixels kept from an earlier paint and copied back (a tree row's, the map view's) also need to
// know where the painter puts them: PlaceInImage.

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

namespace ulv {

inline bool PlacesWholePixels(const QPainter& painter) {
    if (!painter.isActive())
        return false;
    const QTransform toDevice = painter.deviceTransform();
    return toDevice.type() <= QTransform::TxTranslate &&
           toDevice.dx() == std::floor(toDevice.dx()) && toDevice.dy() == std::floor(toDevice.dy());
}

// The image a painter paints straight into and a rectangle of the painter's there.
struct TImagePlace {
    const QImage* Image = nullptr;
    QRect Rect;
};

// Where rect (the painter's coordinates) lies in the image the painter paints into: an image of
// 32 bits a pixel (RGB32 or premultiplied ARGB32, as a window's is), painted over at full
// opacity, moved by whole pixels, that holds all of rect. None where the painter paints
// otherwise.
inline std::optional<TImagePlace> PlaceInImage(const QPainter& painter, const QRect& rect) {
    QPaintEngine* const engine = painter.paintEngine();
    const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image || painter.opacity() != 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        !PlacesWholePixels(painter))
        return std::nullopt;
    const auto* image = static_cast<const QImage*>(device);
    if (image->format() != QImage::Format_RGB32 &&
        image->format() != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    const QTransform toDevice = painter.deviceTransform();
    const QRect placed = rect.translated(int(toDevice.dx()), int(toDevice.dy()));
    if (!image->rect().contains(placed))
        return std::nullopt;
    return TImagePlace{image, placed};
}

// Whether the painter reaches every pixel of the place: it has no clip of its own and the
// update region it paints holds all of it.
inline bool ReachesAll(const QPainter& painter, const TImagePlace& place) {
    if (painter.hasClipping())
        return false;
    const QRegion clip = painter.paintEngine()->systemClip();
    return clip.isEmpty() || (QRegion(place.Rect) - clip).isEmpty();
}

// The smallest rectangle within rect of an image of 32 bits a pixel that holds every pixel other
// than value (image coordinates); empty where all of them are value. What is painted beside
// the rest of it: the part of a picture that is not clear (0), the pixels a row painted over
// its background.
inline QRect PartOtherThan(const QImage& image, const QRect& rect, QRgb value) {
    int left = rect.right() + 1;
    int right = rect.left() - 1;
    int top = -1;
    int bottom = -1;
    const auto other = [value](QRgb pixel) { return pixel != value; };
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto* const row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* const begin = row + rect.left();
        const auto* const end = row + rect.right() + 1;
        const auto* const first = std::find_if(begin, end, other);
        if (first == end)
            continue;
        const auto last = std::find_if(std::make_reverse_iterator(end),
                                       std::make_reverse_iterator(first + 1), other);
        left = std::min(left, int(first - row));
        right = std::max(right, int(last.base() - row) - 1);
        if (top < 0)
            top = y;
        bottom = y;
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The largest rectangle (by its number of pixels) of the image whose pixels are all opaque:
// painted over anything, it leaves nothing of what was there. The whole image for one without a
// see-through channel (RGB32); empty for one without an opaque pixel and for other formats than
// those of 32 bits a pixel.
inline QRect LargestOpaqueRect(const QImage& image) {
    if (image.format() == QImage::Format_RGB32)
        return image.rect();
    if (image.format() != QImage::Format_ARGB32_Premultiplied &&
        image.format() != QImage::Format_ARGB32)
        return {};
    const int width = image.width();
    // Per column, how many opaque pixels end at the row (the bars of a histogram); the largest
    // rectangle under the bars of each row, found with a stack of rising bars.
    std::vector<int> heights(std::size_t(width) + 1, 0);
    std::vector<int> rising;
    rising.reserve(std::size_t(width) + 1);
    QRect best;
    long long bestArea = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* const row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            heights[std::size_t(x)] = qAlpha(row[x]) == 255 ? heights[std::size_t(x)] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= width; ++x) {
            // The last column's bar of height 0 closes every bar still open.
            while (!rising.empty() &&
                   heights[std::size_t(rising.back())] >= heights[std::size_t(x)]) {
                const int height = heights[std::size_t(rising.back())];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const long long area = static_cast<long long>(height) * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = QRect(left, y - height + 1, x - left, height);
                }
            }
            rising.push_back(x);
        }
    }
    return best;
}

} // namespace ulv
