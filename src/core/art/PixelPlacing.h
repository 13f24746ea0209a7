#pragma once

// Whether a painter puts the pixels it is given one to one onto its device: what it paints is
// only moved, by whole pixels. Painting done in parts (a picture's part that is not clear, a
// frame's lines as rectangles, a row's pixels kept from before) gives the same pixels as the
// whole only then: scaled, turned or moved by a fraction, the pixels at a part's edges would be
// sampled or smoothed from other neighbours.

#include <QPainter>
#include <QTransform>

#include <cmath>

namespace ulv {

inline bool PlacesWholePixels(const QPainter& painter) {
    if (!painter.isActive())
        return false;
    const QTransform toDevice = painter.deviceTransform();
    return toDevice.type() <= QTransform::TxTranslate &&
           toDevice.dx() == std::floor(toDevice.dx()) && toDevice.dy() == std::floor(toDevice.dy());
}

} // namespace ulv
