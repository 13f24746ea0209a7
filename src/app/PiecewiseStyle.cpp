#include "PiecewiseStyle.h"

#include "art/PixelPlacing.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QLinearGradient>
#include <QList>
#include <QMainWindow>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRegion>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTransform>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace ulv {

namespace {

// Spans of one fill that the painter hands to its threads.
constexpr int ThreadedSpans = 96;
// More rectangles than this (an update region of many small ones) are not worth it: the element
// is drawn whole.
constexpr int MostRectangles = 32;
// Bands of all an element's rectangles at most.
constexpr int MostBands = 96;

// The update region's rectangles within area (the painter's coordinates), in which an element
// is drawn piece by piece. None where it is drawn whole: the painter's coordinates are not the
// window's pixels moved by whole pixels (so a rectangle of the one would not be exactly a
// rectangle of the other), the painter has a clip of its own, or there would be too many.
QList<QRect> UpdateRectangles(const QPainter& painter, const QRect& area) {
    QPaintEngine* const engine = painter.paintEngine();
    if (!engine || painter.hasClipping() || area.isEmpty() || !PlacesWholePixels(painter))
        return {};
    const QTransform toDevice = painter.deviceTransform();
    const QPoint offset(int(toDevice.dx()), int(toDevice.dy()));
    const QRegion update = engine->systemClip();
    const QRegion within = update.isEmpty() ? QRegion(area) : update.translated(-offset) & area;
    if (within.rectCount() > MostRectangles)
        return {};
    return {within.begin(), within.end()};
}

// The rectangle cut into bands of fewer rows than go to the threads, for the fills with a span
// per row (gradients) that the painter makes under a clip of one rectangle.
QList<QRect> Bands(const QRect& rect) {
    QList<QRect> bands;
    for (int top = rect.top(); top <= rect.bottom();) {
        const int rows = std::min(ThreadedSpans - 1, rect.bottom() - top + 1);
        bands.append(QRect(rect.left(), top, rect.width(), rows));
        top += rows;
    }
    return bands;
}

// Runs draw with the painter clipped (further) to the rectangle.
template <class Draw> void Clipped(QPainter& painter, const QRect& rect, const Draw& draw) {
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    draw();
    painter.restore();
}

// The colours of Fusion's scroll bar groove, as that style takes them from the palette.
QColor FusionOutline(const QPalette& palette) {
    if (palette.window().style() == Qt::TexturePattern)
        return QColor(0, 0, 0, 160);
    return palette.window().color().darker(140);
}

QColor FusionHighlightedOutline(const QPalette& palette) {
    QColor outline = palette.color(QPalette::Highlight).darker(125);
    if (outline.value() > 160)
        outline.setHsl(outline.hue(), outline.saturation(), 160);
    return outline;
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
        const auto plain = [&] { QProxyStyle::drawPrimitive(element, option, painter, widget); };
        if (element == PE_Frame && option && painter) {
            DrawFrame(*option, *painter, widget, plain);
            return;
        }
        if (element == PE_FrameLineEdit && option && painter) {
            DrawLineEditFrame(*option, *painter, widget, plain);
            return;
        }
        if (element != PE_FrameTabWidget || !option || !painter) {
            plain();
            return;
        }
        // A tab widget standing on the window paints the window's background around its frame
        // first (the window does not paint below it).
        const bool onWindow = widget && widget->testAttribute(Qt::WA_OpaquePaintEvent);
        const QRegion around = onWindow ? AroundFrame(*widget, option->rect) : QRegion();
        const auto whole = [&] {
            if (onWindow)
                FillWindowBackground(*painter, *widget, around, widget->rect());
            plain();
        };
        // A frame is filled with one colour and outlined with lines: clipped to a rectangle,
        // the painter writes both straight into the window's image however tall they are.
        const QList<QRect> rects =
            UpdateRectangles(*painter, onWindow ? widget->rect() : option->rect);
        if (rects.isEmpty()) {
            whole();
            return;
        }
        // Fusion's lines walk the frame's whole outline under any clip, pixel by pixel: drawn
        // as its parts, each piece draws only the pixels of the outline within it.
        const std::optional<TFrameParts> parts =
            FrameParts(PE_FrameTabWidget, *option, *painter, widget);
        for (const QRect& rect : rects) {
            if (!parts) {
                Clipped(*painter, rect, whole);
                continue;
            }
            if (onWindow)
                FillWindowBackground(*painter, *widget, around, rect);
            DrawFrameParts(*painter, *parts, rect);
        }
    }

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override {
        if (hint == SH_Widget_Animation_Duration && widget && IsCentralWidget(*widget))
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar || !painter || !DrawScrollBar(*bar, *painter, widget))
            QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

  private:
    static bool IsCentralWidget(const QWidget& widget) {
        const auto* window = qobject_cast<const QMainWindow*>(widget.parentWidget());
        return window && window->centralWidget() == &widget;
    }

    // Where a tab widget standing on the window shows the window's background: all of it but,
    // with Fusion, the inside of the frame (pane, without its outline), which Fusion fills with
    // an opaque colour of its own (other styles may not fill it). The outline's
    // semi-transparent lines go over the window's background as before.
    QRegion AroundFrame(const QWidget& widget, const QRect& pane) const {
        QRegion around(widget.rect());
        if (baseStyle()->name().compare(u"fusion", Qt::CaseInsensitive) == 0)
            around -= pane.adjusted(2, 2, -2, -2);
        return around;
    }

    // The window's background as its root fills it, where around meets within.
    static void FillWindowBackground(QPainter& painter, const QWidget& widget,
                                     const QRegion& around, const QRect& within) {
        const QBrush background = widget.window()->palette().brush(QPalette::Window);
        painter.save();
        painter.setBrushOrigin(-widget.mapToGlobal(QPoint(0, 0)));
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& rect : around)
            if (const QRect part = rect & within; !part.isEmpty())
                painter.fillRect(part, background);
        painter.restore();
    }

    // A frame as the rectangles its style fills, in the order it fills them.
    struct TFrameParts {
        QList<std::pair<QRect, QColor>> Parts;
        // The width of the columns at the frame's left and right that Fusion draws itself
        // (none: 0).
        int FusionEnds = 0;

        // The outline of the rectangle as a painter's pen of one pixel draws it: a pixel more
        // than the rectangle to the right and below.
        void AddOutline(const QRect& rect, const QColor& color) {
            const int left = rect.left();
            const int top = rect.top();
            const int right = rect.right() + 1;
            const int bottom = rect.bottom() + 1;
            Parts.append({QRect(left, top, right - left + 1, 1), color});
            Parts.append({QRect(left, top + 1, 1, bottom - top - 1), color});
            Parts.append({QRect(right, top + 1, 1, bottom - top - 1), color});
            Parts.append({QRect(left, bottom, right - left + 1, 1), color});
        }
    };

    // Fusion's tab widget frame: the inside, the shadow below (but for tabs below), then the
    // outline and its inner highlight.
    static TFrameParts FusionTabFrame(const QStyleOptionTabWidgetFrame& frame) {
        TFrameParts made;
        const QRect& r = frame.rect;
        made.Parts.append(
            {r.adjusted(0, 0, -1, -1), FusionButtonColor(frame.palette).lighter(104)});
        const bool shadow = frame.shape != QTabBar::RoundedSouth;
        if (shadow)
            made.Parts.append({QRect(r.left(), r.bottom(), r.width(), 1), QColor(0, 0, 0, 15)});
        const QRect rect = r.adjusted(0, 0, -1, shadow ? -2 : -1);
        made.AddOutline(rect, FusionOutline(frame.palette));
        made.AddOutline(rect.adjusted(1, 1, -1, -1), QColor(255, 255, 255, 30));
        return made;
    }

    // Fusion's frame of a panel (a scroll area's, say): a line around it.
    static TFrameParts FusionFrame(const QStyleOption& option) {
        TFrameParts made;
        made.AddOutline(option.rect.adjusted(0, 0, -1, -1),
                        FusionOutline(option.palette).lighter(108));
        return made;
    }

    // Fusion's frame of a line edit: a rounded outline (with the focus, in the highlight's colour
    // and with a soft one inside it), then a shadow along the inside of its top. Fusion strokes
    // it as a smoothed path all around on every paint. Between the ends, where its corners are,
    // its lines across cover whole pixels, filled here as rectangles; the ends, with the lines
    // down, are Fusion's own (FusionEnds).
    static constexpr int LineEditEnd = 4;
    static TFrameParts FusionLineEditFrame(const QStyleOption& option) {
        TFrameParts made;
        const QRect& r = option.rect;
        const auto across = [&](int y, const QColor& colour) {
            made.Parts.append(
                {QRect(QPoint(r.left() + LineEditEnd, y), QPoint(r.right() - LineEditEnd, y)),
                 colour});
        };
        const bool focus = option.state & State_HasFocus;
        const QColor highlighted = FusionHighlightedOutline(option.palette);
        across(r.top(), focus ? highlighted : FusionOutline(option.palette));
        across(r.bottom(), focus ? highlighted : FusionOutline(option.palette));
        if (focus) {
            QColor soft = highlighted;
            soft.setAlpha(40);
            across(r.top() + 1, soft);
            across(r.bottom() - 1, soft);
        }
        across(r.top() + 1, QColor(0, 0, 0, 18));
        made.FusionEnds = LineEditEnd;
        return made;
    }

    static std::optional<TFrameParts> FusionParts(PrimitiveElement element,
                                                  const QStyleOption& option) {
        if (element == PE_Frame)
            return FusionFrame(option);
        if (element == PE_FrameLineEdit)
            return FusionLineEditFrame(option);
        if (const auto* frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(&option))
            return FusionTabFrame(*frame);
        return std::nullopt;
    }

    // The frame's parts within the rectangle, filled band by band where they are see-through
    // (a span per row).
    static void DrawFrameParts(QPainter& painter, const TFrameParts& frame, const QRect& within) {
        for (const auto& [rect, color] : frame.Parts) {
            const QRect part = rect & within;
            if (part.isEmpty())
                continue;
            if (color.alpha() == 255 || part.height() < ThreadedSpans) {
                painter.fillRect(part, color);
                continue;
            }
            for (const QRect& band : Bands(part))
                painter.fillRect(band, color);
        }
    }

    // A panel's frame, a line that Fusion walks whole under any clip, pixel by pixel, and under
    // the clip of a panel around an opaque widget (a ring of rectangles) a pixel at a time: its
    // parts within each rectangle of the update region, where they are known.
    template <class Plain>
    void DrawFrame(const QStyleOption& option, QPainter& painter, const QWidget* widget,
                   const Plain& plain) const {
        if (widget && widget->inherits("QComboBoxPrivateContainer")) {
            plain();
            return;
        }
        const QList<QRect> rects = UpdateRectangles(painter, option.rect);
        const std::optional<TFrameParts> parts =
            rects.isEmpty() ? std::nullopt : FrameParts(PE_Frame, option, painter, widget);
        if (!parts) {
            plain();
            return;
        }
        for (const QRect& rect : rects)
            DrawFrameParts(painter, *parts, rect);
    }

    // A line edit's frame, its parts where they are known: its ends by Fusion.
    template <class Plain>
    void DrawLineEditFrame(const QStyleOption& option, QPainter& painter, const QWidget* widget,
                           const Plain& plain) const {
        const std::optional<TFrameParts> parts =
            PlacesWholePixels(painter) ? FrameParts(PE_FrameLineEdit, option, painter, widget)
                                       : std::nullopt;
        if (!parts) {
            plain();
            return;
        }
        DrawFrameParts(painter, *parts, option.rect);
        DrawFusionEnds(PE_FrameLineEdit, option, *parts, painter, widget);
    }

    // The frame's ends, its columns of that width at the left and the right, each drawn by Fusion
    // as the end of a narrow frame of the same height laid on it (the pixels there do not depend
    // on how far the frame goes on).
    void DrawFusionEnds(PrimitiveElement element, const QStyleOption& option,
                        const TFrameParts& parts, QPainter& painter, const QWidget* widget) const {
        const int end = parts.FusionEnds;
        if (end <= 0)
            return;
        const QRect& r = option.rect;
        const auto draw = [&](auto copy) {
            for (const bool right : {false, true}) {
                const auto placed = [&](int width) {
                    return QRect(right ? r.right() - width + 1 : r.left(), r.top(), width,
                                 r.height());
                };
                copy.rect = placed(2 * end + 2);
                Clipped(painter, placed(end),
                        [&] { QProxyStyle::drawPrimitive(element, &copy, &painter, widget); });
            }
        };
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option))
            draw(*frame);
        else
            draw(option);
    }

    // The frame's parts where they give exactly the pixels Fusion draws, as found on a small
    // frame drawn both ways (once for every kind of frame, palette, colour group, tab position
    // and image format); none where they do not (another style, one that Fusion draws
    // otherwise, a painter that does not simply paint over).
    std::optional<TFrameParts> FrameParts(PrimitiveElement element, const QStyleOption& option,
                                          const QPainter& painter, const QWidget* widget) const {
        const int smallest = element == PE_FrameLineEdit ? 4 * LineEditEnd : 0;
        if (option.rect.width() < std::max(4, smallest) ||
            option.rect.height() < std::max(6, smallest) || painter.opacity() != 1 ||
            painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
            baseStyle()->name().compare(u"fusion", Qt::CaseInsensitive) != 0)
            return std::nullopt;
        const auto* tabs = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(&option);
        if (element == PE_FrameTabWidget && !tabs)
            return std::nullopt;
        const QPaintDevice* device = painter.paintEngine()->paintDevice();
        const QImage::Format format = device && device->devType() == QInternal::Image
                                          ? static_cast<const QImage*>(device)->format()
                                          : QImage::Format_ARGB32_Premultiplied;
        const TFrameCheck key{element,
                              option.palette.cacheKey(),
                              option.palette.currentColorGroup(),
                              tabs ? tabs->shape : QTabBar::RoundedNorth,
                              element == PE_FrameLineEdit && (option.state & State_HasFocus),
                              format};
        const auto checked = std::find_if(frameChecks_.begin(), frameChecks_.end(),
                                          [&](const auto& check) { return check.first == key; });
        bool matches = false;
        if (checked != frameChecks_.end()) {
            matches = checked->second;
        } else {
            matches = SameAsFusion(element, option, format, widget);
            if (frameChecks_.size() >= MostFrameChecks)
                frameChecks_.clear();
            frameChecks_.append({key, matches});
        }
        if (!matches)
            return std::nullopt;
        return FusionParts(element, option);
    }

    bool SameAsFusion(PrimitiveElement element, const QStyleOption& option, QImage::Format format,
                      const QWidget* widget) const {
        const QRect small(3, 2, 23, 17);
        const auto drawn = [&](const std::function<void(QPainter&)>& draw) {
            QImage image(30, 22, format);
            image.fill(QColor(90, 120, 150));
            QPainter painter(&image);
            draw(painter);
            painter.end();
            return image;
        };
        const auto same = [&](QStyleOption& copy) {
            copy.rect = small;
            const std::optional<TFrameParts> parts = FusionParts(element, copy);
            if (!parts)
                return false;
            const QImage fusion = drawn([&](QPainter& painter) {
                QProxyStyle::drawPrimitive(element, &copy, &painter, widget);
            });
            return !fusion.isNull() && drawn([&](QPainter& painter) {
                                           DrawFrameParts(painter, *parts, QRect(0, 0, 30, 22));
                                           DrawFusionEnds(element, copy, *parts, painter, widget);
                                       }) == fusion;
        };
        if (const auto* tabs = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(&option)) {
            QStyleOptionTabWidgetFrame copy = *tabs;
            return same(copy);
        }
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option)) {
            QStyleOptionFrame copy = *frame;
            return same(copy);
        }
        QStyleOption copy = option;
        return same(copy);
    }

    // What a check was made for.
    struct TFrameCheck {
        PrimitiveElement Element;
        qint64 Palette;
        QPalette::ColorGroup Group;
        QTabBar::Shape Shape;
        bool Focus; // a line edit's
        QImage::Format Format;
        bool operator==(const TFrameCheck&) const = default;
    };
    // The checks made, with whether the parts matched; forgotten all at once when there are
    // this many.
    static constexpr qsizetype MostFrameChecks = 16;
    mutable QList<std::pair<TFrameCheck, bool>> frameChecks_;

    // A scroll bar is filled with gradients, which the painter makes into a span per row
    // whatever the clip: the gradients are filled band by band. Fusion clips the edge inside its
    // groove to the groove in place of the painter's clip, so that each piece would draw all of
    // that edge again over the others: here the groove is drawn as Fusion draws it, and the rest
    // of the bar (slider, arrows) by Fusion itself, over it. Other styles, and Fusion's bars
    // that fade in and out, are drawn whole.
    bool DrawScrollBar(const QStyleOptionSlider& bar, QPainter& painter,
                       const QWidget* widget) const {
        if (baseStyle()->name().compare(u"fusion", Qt::CaseInsensitive) != 0 ||
            proxy()->styleHint(SH_ScrollBar_Transient, &bar, widget))
            return false;
        const QList<QRect> rects = UpdateRectangles(painter, bar.rect);
        QList<QList<QRect>> bands;
        qsizetype bandCount = 0;
        for (const QRect& rect : rects) {
            bands.append(Bands(rect));
            bandCount += bands.last().size();
        }
        if (rects.isEmpty() || bandCount > MostBands)
            return false;
        QStyleOptionSlider rest = bar;
        rest.subControls &= ~SC_ScrollBarGroove;
        // Fusion draws the rest within the slider and the arrows' buttons, and an edge of a
        // pixel around them: bands of the groove between them are not given to it.
        QRegion parts;
        for (const SubControl part : {SC_ScrollBarSlider, SC_ScrollBarSubLine, SC_ScrollBarAddLine})
            if (rest.subControls & part)
                parts += proxy()
                             ->subControlRect(CC_ScrollBar, &bar, part, widget)
                             .adjusted(-2, -2, 2, 2);
        const TGroove groove = Groove(bar, widget);
        for (qsizetype i = 0; i < rects.size(); ++i) {
            Clipped(painter, rects[i], [&] {
                if (bar.subControls & SC_ScrollBarGroove)
                    DrawGroove(groove, painter, rects[i], bands[i]);
                for (const QRect& band : bands[i])
                    if (parts.intersects(band))
                        Clipped(painter, band, [&] {
                            QProxyStyle::drawComplexControl(CC_ScrollBar, &rest, &painter, widget);
                        });
            });
        }
        return true;
    }

    // What Fusion draws the groove of a scroll bar with.
    struct TGroove {
        QRect Rect;      // the whole bar
        QRect Inner;     // the groove between the arrows
        bool Horizontal; // the bar's orientation
        QLinearGradient Fill;
        QColor Edge;       // the line along the bar's top or left side
        QColor SubtleEdge; // the outline of the groove
    };

    TGroove Groove(const QStyleOptionSlider& bar, const QWidget* widget) const {
        TGroove groove;
        groove.Rect = bar.rect;
        groove.Inner = proxy()->subControlRect(CC_ScrollBar, &bar, SC_ScrollBarGroove, widget);
        groove.Horizontal = bar.orientation == Qt::Horizontal;
        const QRect& rect = groove.Rect;
        groove.Fill =
            groove.Horizontal
                ? QLinearGradient(rect.center().x(), rect.top(), rect.center().x(), rect.bottom())
                : QLinearGradient(rect.left(), rect.center().y(), rect.right(), rect.center().y());
        const QColor button = FusionButtonColor(bar.palette);
        groove.Fill.setColorAt(0, button.darker(107));
        groove.Fill.setColorAt(0.1, button.darker(105));
        groove.Fill.setColorAt(0.9, button.darker(105));
        groove.Fill.setColorAt(1, button.darker(107));
        groove.Edge = FusionOutline(bar.palette);
        groove.Edge.setAlpha(180);
        groove.SubtleEdge = groove.Edge;
        groove.SubtleEdge.setAlpha(40);
        return groove;
    }

    // Fusion's groove within the update rectangle (the painter is clipped to it): its
    // gradient band by band, its edges once.
    static void DrawGroove(const TGroove& groove, QPainter& painter, const QRect& rect,
                           const QList<QRect>& bands) {
        for (const QRect& band : bands)
            Clipped(painter, band, [&] { painter.fillRect(groove.Rect, groove.Fill); });
        painter.save();
        painter.setPen(groove.Edge);
        if (groove.Horizontal)
            painter.drawLine(groove.Rect.topLeft(), groove.Rect.topRight());
        else
            painter.drawLine(groove.Rect.topLeft(), groove.Rect.bottomLeft());
        painter.setPen(groove.SubtleEdge);
        painter.setBrush(Qt::NoBrush);
        painter.setClipRect(groove.Inner.adjusted(1, 0, -1, -3) & rect);
        painter.drawRect(groove.Inner.adjusted(1, 0, -1, -1));
        painter.restore();
    }
};

// One style for every widget drawn piece by piece: of the application's own kind (the proxy owns
// it), not the platform's default, and kept by the application.
TPiecewiseStyle* PiecewiseStyle() {
    static QPointer<TPiecewiseStyle> style;
    if (!style) {
        style = new TPiecewiseStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

} // namespace

void DrawFrameInPieces(QTabWidget& tabs) {
    tabs.setStyle(PiecewiseStyle());
}

void DrawFrameOnWindow(QTabWidget& tabs) {
    DrawFrameInPieces(tabs);
    tabs.setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlaceAtOnce(QWidget& central) {
    central.setStyle(PiecewiseStyle());
}

void DrawFrameInPieces(QFrame& frame) {
    frame.setStyle(PiecewiseStyle());
}

void DrawFrameInPieces(QLineEdit& edit) {
    edit.setStyle(PiecewiseStyle());
}

void DrawScrollBarInPieces(QScrollBar& bar) {
    bar.setStyle(PiecewiseStyle());
}

void DrawScrollBarsInPieces(QAbstractScrollArea& area) {
    DrawScrollBarInPieces(*area.verticalScrollBar());
    DrawScrollBarInPieces(*area.horizontalScrollBar());
}

} // namespace ulv
