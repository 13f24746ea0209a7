#include "TabFrameStyle.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QRegion>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabWidget>
#include <QTransform>

#include <cmath>

namespace ulv {

namespace {

class TTabFrameStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    // A region of more rectangles (rare: a page switch gives a few) is drawn under at once, as
    // the frame's drawings would add up to more than the threads cost.
    static constexpr int MostRectangles = 32;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override {
        if (element != PE_FrameTabWidget || !option || !painter || !painter->paintEngine()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // The update region, in the window's pixels. Taken apart only where the painter's
        // coordinates are those pixels moved by whole pixels, so that each rectangle is exactly
        // a rectangle of the painter's and every pixel is drawn once.
        const QRegion update = painter->paintEngine()->systemClip();
        const QTransform toDevice = painter->deviceTransform();
        const bool whole = toDevice.type() <= QTransform::TxTranslate &&
                           toDevice.dx() == std::floor(toDevice.dx()) &&
                           toDevice.dy() == std::floor(toDevice.dy());
        if (update.rectCount() <= 1 || update.rectCount() > MostRectangles || !whole) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QPoint offset(int(toDevice.dx()), int(toDevice.dy()));
        const QRect frame = option->rect;
        for (const QRect& rect : update) {
            const QRect part = rect.translated(-offset) & frame;
            if (part.isEmpty())
                continue;
            painter->save();
            painter->setClipRect(part, Qt::IntersectClip);
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            painter->restore();
        }
    }
};

} // namespace

void DrawFrameByClipRectangles(QTabWidget& tabs) {
    // A style of the application's own kind (the proxy owns it), not the platform's default.
    auto* style = new TTabFrameStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(&tabs);
    tabs.setStyle(style);
}

} // namespace ulv
