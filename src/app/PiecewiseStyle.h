#pragma once

class QAbstractScrollArea;
class QFrame;
class QLineEdit;
class QScrollBar;
class QTabWidget;
class QWidget;

namespace ulv {

// Qt's raster painter hands every fill of 96 spans or more to a pool of threads and waits for
// it: a fill under a clip of several rectangles, a gradient (a span per row), a line with a
// semi-transparent pen that the painter has not clipped to a rectangle itself (a span per
// pixel). On a page switch waking the threads took longer than the fills. The functions below
// give a widget the application's style with one change: its tall elements are drawn piece by
// piece, once per rectangle of the update region, each piece clipped to its rectangle, so that
// the painter writes their fills of one colour and their lines straight into the window's image;
// elements filled with gradients are cut further into bands of fewer rows. The pieces do not
// overlap and nothing is drawn twice on a pixel, so the pixels are the same. The widgets
// share one such style, kept by the application; their children keep the application's.

// The tab widget's frame. Under Fusion each piece fills the frame's fill, shadow and lines where
// they meet the piece, one rectangle each, instead of walking the frame's whole outline again;
// these are the pixels Fusion draws, as a small frame drawn both ways shows first (where it does
// not, Fusion draws each piece).
void DrawFrameInPieces(QTabWidget& tabs);
// The same for a tab widget that stands straight on the window (no widget between them paints)
// and also paints, around its frame, the window's background, which the window then does not
// paint below it first: the window's pixels under the tab widget are written once instead of
// twice.
void DrawFrameOnWindow(QTabWidget& tabs);

// A frame's line around it (a scroll area's, say), drawn the same way under Fusion. All else the
// frame paints (a view's items) the style leaves to the application's kind of style as it is.
void DrawFrameInPieces(QFrame& frame);

// A line edit's frame under Fusion: its lines across filled as rectangles, its ends (the smoothed
// corners and the lines down) drawn by Fusion as the ends of a narrow frame, instead of stroking
// the whole rounded outline on every paint; where a small frame drawn both ways shows other
// pixels, Fusion draws it whole.
void DrawFrameInPieces(QLineEdit& edit);

// The main window's central widget (the same style; it draws nothing itself), placed by the main
// window at once. The main window moves it into place with an animation as long as its style
// gives animations a duration (the application's does): with no dock widgets to dock, an
// animation of no duration, made, started and deleted every time the window is laid out, a page
// switch included.
void PlaceAtOnce(QWidget& central);

// The scroll bar's groove, slider and arrows.
void DrawScrollBarInPieces(QScrollBar& bar);
// Both scroll bars of the scroll area.
void DrawScrollBarsInPieces(QAbstractScrollArea& area);

} // namespace ulv
