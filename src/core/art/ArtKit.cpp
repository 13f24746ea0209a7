/*
 * Provides the drawing primitives for pictures that must come out the same on every run: seeded
 * random numbers, colour mixing, outlined shapes, stroke lettering and quarter-turn rotation. The
 * outlined shapes all pass through one path-based routine, so they share the same pen rules.
 * Lettering is parsed once from compact coordinate strings into a table, scaled into a path on
 * request and drawn with whatever pen the painter has. Apart from that constant table the
 * functions share no state, and each random source carries its own.
 */
#include "art/ArtKit.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ulv::art {

uint32_t TRandom::Next() {
    // The step is odd, so the 64-bit state runs through all its values before repeating; the
    // wraparound is intended. The lines below only scramble a copy, and the result is bits 16 to
    // 47 of it.
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

QImage NewImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so without this fill leftover memory would show wherever
    // nothing is painted.
    image.fill(Qt::transparent);
    return image;
}

void BeginPaint(QPainter& p, QImage& image) {
    // The painter must not be active already, and the image has to outlive the painting, since the
    // painter keeps drawing on it until it is ended.
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QColor Mix(const QColor& a, const QColor& b, double t) {
    // Rounds to the nearest step: from 100 to 200 with t = 0.25 gives 125. t is not clamped here,
    // so a value outside 0 to 1 can leave the channel range of 0 to 255.
    auto lerp = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

QColor Shade(const QColor& c, double f) {
    // The target takes over the alpha of c, so mixing leaves the transparency unchanged. With f =
    // 0.5 a channel of 100 becomes 178 (177.5 rounded), with f = -0.5 it becomes 50.
    const QColor target = f >= 0 ? QColor(255, 255, 255, c.alpha()) : QColor(0, 0, 0, c.alpha());
    return Mix(c, target, std::min(1.0, std::fabs(f)));
}

QColor WithAlpha(const QColor& c, int alpha) {
    QColor result = c;
    result.setAlpha(alpha);
    return result;
}

QPen RoundPen(const QColor& c, qreal width) {
    QPen pen(c, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void FillOutlined(QPainter& p, const QPainterPath& path, const QColor& fill, qreal ink,
                  const QColor& inkColour) {
    p.setBrush(fill);
    // Zero ink needs NoPen, because Qt draws a pen of width 0 as a one-pixel line rather than
    // nothing. The brush and pen set here stay on the painter after the call.
    if (ink > 0)
        p.setPen(RoundPen(inkColour, ink));
    else
        p.setPen(Qt::NoPen);
    p.drawPath(path);
}

void FillOutlined(QPainter& p, const QRectF& rect, const QColor& fill, qreal ink,
                  const QColor& inkColour) {
    QPainterPath path;
    path.addRect(rect);
    FillOutlined(p, path, fill, ink, inkColour);
}

void FillOutlinedEllipse(QPainter& p, const QRectF& rect, const QColor& fill, qreal ink,
                         const QColor& inkColour) {
    QPainterPath path;
    path.addEllipse(rect);
    FillOutlined(p, path, fill, ink, inkColour);
}

QPainterPath Polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : points) {
        // The first point has to open the subpath; a lineTo on an empty path would start from the
        // origin and add a false edge.
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    return path;
}

namespace {

// Glyphs on a grid 4 units wide and 6 high (y down); "|" separates strokes.
const char* GlyphSource(QChar c) {
    // Each point is "x,y" and points are separated by spaces. Some strokes run below a unit long,
    // such as the dot "2,5.7 2,6", which the pen's width and caps turn into a visible mark.
    switch (c.unicode()) {
    case '0':
        return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0";
    case '1':
        return "0.8,1.2 2.2,0 2.2,6 | 0.8,6 3.6,6";
    case '2':
        return "0,1 1,0 3,0 4,1 4,2.2 0,6 4,6";
    case '3':
        return "0,0 4,0 1.8,2.6 3,2.6 4,3.6 4,5 3,6 1,6 0,5";
    case '4':
        return "3,6 3,0 0,4.2 4,4.2";
    case '5':
        return "4,0 0.3,0 0,2.8 3,2.6 4,3.6 4,5 3,6 1,6 0,5";
    case '6':
        return "3.6,0 1.8,0 0,1.8 0,5 1,6 3,6 4,5 4,3.7 3,2.8 1,2.8 0,3.6";
    case '7':
        return "0,0 4,0 1.4,6";
    case '8':
        return "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3";
    case '9':
        return "0.4,6 2.2,6 4,4.2 4,1 3,0 1,0 0,1 0,2.3 1,3.2 3,3.2 4,2.4";
    case 'A':
        return "0,6 2,0 4,6 | 0.7,4 3.3,4";
    case 'B':
        return "0,3 3,3 4,4 4,5 3,6 0,6 0,0 3,0 4,1 4,2 3,3";
    case 'C':
        return "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5";
    case 'D':
        return "0,0 0,6 2.4,6 4,4.4 4,1.6 2.4,0 0,0";
    case 'E':
        return "4,0 0,0 0,6 4,6 | 0,3 3,3";
    case 'F':
        return "4,0 0,0 0,6 | 0,3 3,3";
    case 'G':
        return "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.2 2.4,3.2";
    case 'H':
        return "0,0 0,6 | 4,0 4,6 | 0,3 4,3";
    case 'I':
        return "1,0 3,0 | 2,0 2,6 | 1,6 3,6";
    case 'J':
        return "4,0 4,5 3,6 1,6 0,5";
    case 'K':
        return "0,0 0,6 | 4,0 0,3.6 | 1.3,2.6 4,6";
    case 'L':
        return "0,0 0,6 4,6";
    case 'M':
        return "0,6 0,0 2,3.4 4,0 4,6";
    case 'N':
        return "0,6 0,0 4,6 4,0";
    case 'O':
        return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0";
    case 'P':
        return "0,6 0,0 3,0 4,1 4,2 3,3 0,3";
    case 'Q':
        return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0 | 2.4,4.4 4,6";
    case 'R':
        return "0,6 0,0 3,0 4,1 4,2 3,3 0,3 | 2,3 4,6";
    case 'S':
        return "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5";
    case 'T':
        return "0,0 4,0 | 2,0 2,6";
    case 'U':
        return "0,0 0,5 1,6 3,6 4,5 4,0";
    case 'V':
        return "0,0 2,6 4,0";
    case 'W':
        return "0,0 0.9,6 2,2.6 3.1,6 4,0";
    case 'X':
        return "0,0 4,6 | 4,0 0,6";
    case 'Y':
        return "0,0 2,3 4,0 | 2,3 2,6";
    case 'Z':
        return "0,0 4,0 0,6 4,6";
    case '-':
        return "0.6,3 3.4,3";
    case '+':
        return "0,3 4,3 | 2,1 2,5";
    case '?':
        return "0,1 1,0 3,0 4,1 4,2 2,3.4 2,4.2 | 2,5.7 2,6";
    case '!':
        return "2,0 2,4.2 | 2,5.7 2,6";
    case '.':
        return "2,5.7 2,6";
    case '/':
        return "4,0 0,6";
    case ':':
        return "2,1.7 2,2 | 2,5.7 2,6";
    default:
        return "";
    }
}

using TStrokes = std::vector<std::vector<QPointF>>;

const TStrokes& Glyph(QChar c) {
    // Parsed on the first call and then kept for the life of the program, so the references
    // returned stay valid.
    static const QHash<QChar, TStrokes> glyphs = [] {
        QHash<QChar, TStrokes> result;
        // Must list every character that GlyphSource handles; one left out here is never parsed
        // and would be drawn as a blank.
        const QString all = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-+?!./:");
        for (QChar ch : all) {
            TStrokes strokes;
            const QStringList parts =
                QString::fromLatin1(GlyphSource(ch)).split(QLatin1Char('|'), Qt::SkipEmptyParts);
            for (const QString& part : parts) {
                std::vector<QPointF> stroke;
                // Skipping empty parts matters because of the spaces around "|": in "0,6 2,0 4,6 |
                // 0.7,4 3.3,4" they would otherwise produce extra points at 0,0.
                const QStringList points = part.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                for (const QString& point : points) {
                    const QStringList xy = point.split(QLatin1Char(','));
                    stroke.emplace_back(xy.value(0).toDouble(), xy.value(1).toDouble());
                }
                strokes.push_back(std::move(stroke));
            }
            result.insert(ch, std::move(strokes));
        }
        return result;
    }();
    static const TStrokes empty;
    // Lower-case letters share the capitals' strokes. A character without a glyph gets the empty
    // list.
    auto it = glyphs.constFind(c.toUpper());
    return it == glyphs.constEnd() ? empty : *it;
}

constexpr qreal GlyphAdvance = 5.6; // 4 units of glyph and 1.6 of space

} // namespace

QPainterPath StrokeTextPath(QPointF topLeft, qreal height, QStringView text) {
    // Glyphs are 6 units high, so a height of 12 makes one unit 2 pixels.
    const qreal unit = height / 6.0;
    QPainterPath path;
    qreal x = topLeft.x();
    for (QChar c : text) {
        for (const auto& stroke : Glyph(c)) {
            if (stroke.empty())
                continue;
            path.moveTo(x + stroke[0].x() * unit, topLeft.y() + stroke[0].y() * unit);
            for (std::size_t i = 1; i < stroke.size(); ++i)
                path.lineTo(x + stroke[i].x() * unit, topLeft.y() + stroke[i].y() * unit);
        }
        // Also advances for characters without strokes, which is how a space leaves its gap. At
        // height 12 the next character starts 11.2 pixels further right.
        x += GlyphAdvance * unit;
    }
    return path;
}

void DrawStrokeText(QPainter& p, QPointF topLeft, qreal height, QStringView text) {
    p.save();
    // A path is filled along with being stroked, and Qt closes open strokes for the fill, so a
    // brush left on the painter would fill letters such as C. The save and restore give the caller
    // its brush back.
    p.setBrush(Qt::NoBrush);
    p.drawPath(StrokeTextPath(topLeft, height, text));
    p.restore();
}

qreal StrokeTextWidth(qreal height, QStringView text) {
    if (text.isEmpty())
        return 0;
    // The last character has no space after it, hence the 1.6 taken off: two characters at height
    // 12 give (11.2 - 1.6) * 2 = 19.2. The pen's own width is not counted.
    return (GlyphAdvance * static_cast<qreal>(text.size()) - 1.6) * height / 6.0;
}

QImage RotateQuarters(const QImage& image, int quarters) {
    // Brings any count into 0 to 3, negative ones too, as % keeps the sign in C++: -1 becomes 3,
    // one turn anticlockwise.
    quarters = ((quarters % 4) + 4) % 4;
    // This copy keeps the source's pixel format, while the other turns return premultiplied
    // ARGB32.
    if (quarters == 0)
        return image.copy();
    // The loop below reads and writes whole 32-bit pixels, so the source must have the same 32-bit
    // format as the target.
    const QImage src = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = src.width();
    const int h = src.height();
    // Odd turns swap width and height. The new image is not filled first, since the loop writes
    // each target pixel exactly once.
    QImage dst(quarters == 2 ? w : h, quarters == 2 ? h : w, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            int dx = 0;
            int dy = 0;
            // For a source 3 wide and 2 high, pixel (0,0) goes to (1,0), the top right, after one
            // turn, to (2,1) after two, and to (0,2), the bottom left, after three.
            switch (quarters) {
            case 1:
                dx = h - 1 - y;
                dy = x;
                break;
            case 2:
                dx = w - 1 - x;
                dy = h - 1 - y;
                break;
            default:
                dx = y;
                dy = w - 1 - x;
                break;
            }
            reinterpret_cast<QRgb*>(dst.scanLine(dy))[dx] = line[x];
        }
    }
    return dst;
}

} // namespace ulv::art
