#pragma once

class QTabWidget;

namespace ulv {

// Gives the tab widget the application's style with one change: where its frame is repainted
// under an update region of several rectangles, it is drawn once per rectangle, clipped to it.
// The rectangles do not overlap, so the pixels are the same. Clipped to a single rectangle, Qt's
// raster painter fills the frame's background and writes the pixels of its outline straight
// into the window's image; under a clip of several rectangles it makes each fill and each line
// of more than about ninety rows into spans that it hands to a pool of threads and waits for
// (a tall frame has several such fills), which on a page switch took longer than the fills
// themselves. The style belongs to the tab widget; its children keep the application's.
void DrawFrameByClipRectangles(QTabWidget& tabs);

} // namespace ulv
