/*
 * Wraps a button row in a scroll area that reports its size to the surrounding layout: the hints
 * derive the height from the current width, and resizes or changed captions call updateGeometry so
 * that the layout asks again.
 */
#include "PaletteStrip.h"

#include "PiecewiseStyle.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>

namespace ulv {

TPaletteStrip::TPaletteStrip(QWidget* row, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setWidget(row);
    // The page's own background shows through.
    viewport()->setAutoFillBackground(false);
    row->setAutoFillBackground(false);
    row->installEventFilter(this);
    DrawScrollBarsInPieces(*this);
}

// The bar's height is added only when the row is strictly wider: for a row of 500 by 30 and a bar
// 15 high, width 500 gives 30 and 499 gives 45.
int TPaletteStrip::StripHeight(int width) const {
    const QSize row = widget() ? widget()->sizeHint() : QSize();
    const bool scrolls = row.width() > width;
    return row.height() + (scrolls ? horizontalScrollBar()->sizeHint().height() : 0);
}

QSize TPaletteStrip::sizeHint() const {
    const QSize row = widget() ? widget()->sizeHint() : QSize();
    return {row.width(), StripHeight(width())};
}

QSize TPaletteStrip::minimumSizeHint() const {
    // The small fixed width lets the page shrink below the row's width.
    return {60, StripHeight(width())};
}

void TPaletteStrip::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // The scroll bar comes or goes with the width: the strip's height follows.
    if (StripHeight(event->size().width()) != event->size().height())
        updateGeometry();
}

bool TPaletteStrip::eventFilter(QObject* watched, QEvent* event) {
    // New captions change the row's width.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

} // namespace ulv
