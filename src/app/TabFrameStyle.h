#pragma once

class QTabWidget;

namespace ulv {

// Gives the tab widget the application's style with one change: its frame is drawn in bands of a
// few rows, each clipped to its band. The pixels are the same. Qt's raster painter hands a fill
// of more than about ninety rows to a pool of threads and waits for them, and a tall tab frame
// painted under an update region of several rectangles is such a fill (its background and each
// vertical line of its outline): waking the threads took longer than the fills, on every page
// switch. A band's fills stay on the painting thread. The style belongs to the tab widget.
void DrawFrameInBands(QTabWidget& tabs);

} // namespace ulv
