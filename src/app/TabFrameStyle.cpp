#include "TabFrameStyle.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabWidget>

namespace ulv {

namespace {

class TTabFrameStyle : public QProxyStyle {
  public:
    // Rows per band. A fill through a clip of several rectangles gives a span per row and
    // rectangle; the painter keeps fills below 96 spans on its own thread, and three rectangles
    // side by side in a band of 30 rows give 90.
    static constexpr int BandRows = 30;

    explicit TTabFrameStyle(QStyle* base) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override {
        if (element != PE_FrameTabWidget || !option || !painter ||
            option->rect.height() <= BandRows) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QRect frame = option->rect;
        for (int top = frame.top(); top <= frame.bottom(); top += BandRows) {
            painter->save();
            painter->setClipRect(QRect(frame.left(), top, frame.width(), BandRows),
                                 Qt::IntersectClip);
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            painter->restore();
        }
    }
};

} // namespace

void DrawFrameInBands(QTabWidget& tabs) {
    // A style of the application's own kind (the proxy owns it), not the platform's default.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    auto* style = new TTabFrameStyle(base);
    style->setParent(&tabs);
    tabs.setStyle(style);
}

} // namespace ulv
