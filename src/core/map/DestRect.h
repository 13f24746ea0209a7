#pragma once

// Where a picture is drawn inside a picture control of a given client size: at its own size in
// the top-left corner, or stretched to the client area (keeping its proportions when asked;
// proportional pictures are only shrunk, never grown, unless stretching is on), optionally
// centred. Integer divisions truncate toward zero.

#include <QRect>
#include <QSize>

namespace ulv {

struct TPictureFit {
    bool Stretch = false;
    bool Proportional = false;
    bool Center = false;
};

QRect DestRect(QSize picture, QSize client, TPictureFit fit);

} // namespace ulv
