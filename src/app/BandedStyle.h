#pragma once

class QAbstractScrollArea;
class QScrollBar;
class QTabWidget;

namespace ulv {

// Qt's raster painter hands every fill of more than about ninety rows of spans (a fill under a
// clip of several rectangles, a gradient, a line with a semi-transparent pen that is not
// clipped by the painter) to a pool of threads and waits for it; on a page switch waking the
// threads took longer than the fills themselves. The functions below give a widget the
// application's style with one change: its tallest elements are drawn piece by piece, once per
// band of fewer rows of the update region's rectangles, each piece clipped to its band. The
// pieces do not overlap and nothing is drawn twice on a pixel, so the pixels are the same; each
// piece is filled and outlined by the painter itself. The style belongs to the widget (or the
// scroll bar); the widget's children keep the application's.

// The tab widget's frame.
void DrawFrameInBands(QTabWidget& tabs);

// The scroll bar's groove, slider and arrows.
void DrawScrollBarInBands(QScrollBar& bar);
// Both scroll bars of the scroll area.
void DrawScrollBarsInBands(QAbstractScrollArea& area);

} // namespace ulv
