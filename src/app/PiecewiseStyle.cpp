#include "PiecewiseStyle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLinearGradient>
#include <QList>
#include <QPaintEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QRegion>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabWidget>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ulv {

namespace {

// How an element is cut into pieces.
struct TCut {
    // Rows of a piece at most.
    int BandRows;
    // More pieces than this (an update region of many small rectangles) are not worth it: the
    // element is drawn whole.
    int MostPieces;
};

// A frame is filled with one colour and outlined with lines: clipped to a rectangle, the painter
// writes both straight into the window's image however tall they are. Each piece walks the
// frame's whole outline again, so the pieces are the update region's rectangles, no smaller.
constexpr TCut FramePieces{std::numeric_limits<int>::max(), 32};
// A scroll bar is filled with gradients, which the painter always makes into a span per row:
// its pieces are bands of fewer rows than the 96 spans of a fill that go to the threads.
constexpr TCut ScrollBarPieces{64, 96};

// The pieces that an element on area (the painter's coordinates) is drawn in: the update
// region's rectangles within it, cut into bands of at most cut.BandRows rows. None where the
// element is drawn whole: the painter's coordinates are not the window's pixels moved by whole
// pixels (so a rectangle of the one would not be exactly a rectangle of the other), the
// painter has a clip of its own, or there would be too many.
QList<QRect> Pieces(const QPainter& painter, const QRect& area, TCut cut) {
    QPaintEngine* const engine = painter.paintEngine();
    if (!engine || painter.hasClipping() || area.isEmpty())
        return {};
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxTranslate || toDevice.dx() != std::floor(toDevice.dx()) ||
        toDevice.dy() != std::floor(toDevice.dy()))
        return {};
    const QPoint offset(int(toDevice.dx()), int(toDevice.dy()));
    const QRegion update = engine->systemClip();
    const QRegion within = update.isEmpty() ? QRegion(area) : update.translated(-offset) & area;
    QList<QRect> pieces;
    for (const QRect& rect : within) {
        for (int top = rect.top(); top <= rect.bottom();) {
            if (pieces.size() == cut.MostPieces)
                return {};
            const int rows = std::min(cut.BandRows, rect.bottom() - top + 1);
            pieces.append(QRect(rect.left(), top, rect.width(), rows));
            top += rows;
        }
    }
    return pieces;
}

// Calls draw once per piece, with the painter clipped to it; false (nothing drawn) where the
// element is to be drawn whole.
template <class Draw>
bool DrawInPieces(QPainter& painter, const QRect& area, TCut cut, const Draw& draw) {
    const QList<QRect> pieces = Pieces(painter, area, cut);
    if (pieces.isEmpty())
        return false;
    for (const QRect& piece : pieces) {
        painter.save();
        painter.setClipRect(piece, Qt::IntersectClip);
        draw(piece);
        painter.restore();
    }
    return true;
}

// The colours of Fusion's scroll bar groove, as that style takes them from the palette.
QColor FusionOutline(const QPalette& palette) {
    if (palette.window().style() == Qt::TexturePattern)
        return QColor(0, 0, 0, 160);
    return palette.window().color().darker(140);
}

QColor FusionButtonColor(const QPalette& palette) {
    QColor color = palette.button().color();
    const int gray = qGray(color.rgb());
    color = color.lighter(100 + std::max(1, (180 - gray) / 6));
    color.setHsv(color.hue(), int(color.saturation() * 0.75), color.value());
    return color;
}

class TPiecewiseStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override {
        const auto whole = [&] { QProxyStyle::drawPrimitive(element, option, painter, widget); };
        if (element != PE_FrameTabWidget || !option || !painter ||
            !DrawInPieces(*painter, option->rect, FramePieces, [&](const QRect&) { whole(); }))
            whole();
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar || !painter || !DrawScrollBar(*bar, *painter, widget))
            QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

  private:
    // Fusion clips the edge inside its groove to the groove, in place of the painter's clip, so
    // that each piece would draw all of that edge again over the others: here the groove is
    // drawn as Fusion draws it, but each piece only within its band, and the rest of the bar by
    // Fusion itself. Other styles, and Fusion's bars that fade in and out, are drawn whole.
    bool DrawScrollBar(const QStyleOptionSlider& bar, QPainter& painter,
                       const QWidget* widget) const {
        if (baseStyle()->name().compare(u"fusion", Qt::CaseInsensitive) != 0 ||
            proxy()->styleHint(SH_ScrollBar_Transient, &bar, widget))
            return false;
        QStyleOptionSlider rest = bar;
        rest.subControls &= ~SC_ScrollBarGroove;
        return DrawInPieces(painter, bar.rect, ScrollBarPieces, [&](const QRect& piece) {
            if (bar.subControls & SC_ScrollBarGroove)
                DrawGroove(bar, painter, piece, widget);
            QProxyStyle::drawComplexControl(CC_ScrollBar, &rest, &painter, widget);
        });
    }

    // Fusion's groove, within the piece the painter is clipped to.
    void DrawGroove(const QStyleOptionSlider& bar, QPainter& painter, const QRect& piece,
                    const QWidget* widget) const {
        const QRect rect = bar.rect;
        const bool horizontal = bar.orientation == Qt::Horizontal;
        QLinearGradient gradient(rect.center().x(), rect.top(), rect.center().x(), rect.bottom());
        if (!horizontal)
            gradient =
                QLinearGradient(rect.left(), rect.center().y(), rect.right(), rect.center().y());
        const QColor button = FusionButtonColor(bar.palette);
        gradient.setColorAt(0, button.darker(107));
        gradient.setColorAt(0.1, button.darker(105));
        gradient.setColorAt(0.9, button.darker(105));
        gradient.setColorAt(1, button.darker(107));
        QColor edge = FusionOutline(bar.palette);
        edge.setAlpha(180);

        painter.save();
        painter.fillRect(rect, gradient);
        painter.setPen(edge);
        if (horizontal)
            painter.drawLine(rect.topLeft(), rect.topRight());
        else
            painter.drawLine(rect.topLeft(), rect.bottomLeft());
        QColor subtleEdge = edge;
        subtleEdge.setAlpha(40);
        painter.setPen(subtleEdge);
        painter.setBrush(Qt::NoBrush);
        const QRect groove =
            proxy()->subControlRect(CC_ScrollBar, &bar, SC_ScrollBarGroove, widget);
        painter.setClipRect(groove.adjusted(1, 0, -1, -3) & piece);
        painter.drawRect(groove.adjusted(1, 0, -1, -1));
        painter.restore();
    }
};

// A style of the application's own kind (the proxy owns it), not the platform's default.
TPiecewiseStyle* NewPiecewiseStyle(QObject* owner) {
    auto* style = new TPiecewiseStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(owner);
    return style;
}

} // namespace

void DrawFrameInPieces(QTabWidget& tabs) {
    tabs.setStyle(NewPiecewiseStyle(&tabs));
}

void DrawScrollBarInPieces(QScrollBar& bar) {
    bar.setStyle(NewPiecewiseStyle(&bar));
}

void DrawScrollBarsInPieces(QAbstractScrollArea& area) {
    DrawScrollBarInPieces(*area.verticalScrollBar());
    DrawScrollBarInPieces(*area.horizontalScrollBar());
}

} // namespace ulv
