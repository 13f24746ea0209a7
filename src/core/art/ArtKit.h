#pragma once

// Drawing helpers shared by the picture builders of this folder (not part of the art's API).
// Everything here is deterministic: no clock, no global random source, no installed font.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QStringView>

#include <cstdint>

namespace ulv::art {

// A small, fast pseudo-random source with a fixed sequence for each seed (splitmix64).
class TRandom {
  public:
    explicit TRandom(uint64_t seed)
        : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint32_t Next();
    // 0 <= result < 1.
    double Unit() { return (Next() >> 8) * (1.0 / 16777216.0); }
    // lo <= result <= hi.
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    int Int(int lo, int hi) {
        return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1));
    }

  private:
    uint64_t state_;
};

// A transparent picture of the given size, ready for painting.
QImage NewImage(int width, int height);
// A painter on the image with anti-aliasing on.
void BeginPaint(QPainter& p, QImage& image);

// Colour arithmetic: Mix goes from a (t = 0) to b (t = 1); Shade lightens towards white for
// f > 0 and darkens towards black for f < 0 (|f| <= 1), keeping alpha.
QColor Mix(const QColor& a, const QColor& b, double t);
QColor Shade(const QColor& c, double f);
QColor WithAlpha(const QColor& c, int alpha);

// The palette: restrained, earthy colours that every picture draws from.
namespace pal {
inline const QColor Ink{58, 46, 37};          // outlines
inline const QColor Plaster{233, 222, 196};   // light walls
inline const QColor Timber{107, 74, 47};      // beams, dark wood
inline const QColor Wood{150, 104, 62};       // planks, logs
inline const QColor WoodLight{190, 146, 96};  // cut wood
inline const QColor Stone{168, 162, 152};     // masonry
inline const QColor StoneDark{118, 112, 104}; // masonry shadow
inline const QColor RoofTile{164, 84, 62};    // clay tiles
inline const QColor Thatch{196, 162, 94};     // straw roofs
inline const QColor Slate{92, 104, 118};      // slate roofs
inline const QColor Grass{118, 160, 78};      // grass
inline const QColor Leaf{78, 128, 58};        // foliage
inline const QColor LeafDark{52, 92, 44};     // dark foliage, conifers
inline const QColor Soil{128, 92, 62};        // ploughed earth
inline const QColor Sand{214, 194, 142};      // sand, paths
inline const QColor Water{74, 126, 166};      // water
inline const QColor Skin{232, 190, 150};      // faces, hands
inline const QColor Iron{132, 140, 150};      // tools, armour
inline const QColor Gold{222, 178, 62};       // gold
inline const QColor Red{186, 58, 48};         // marks, danger
inline const QColor Green{72, 150, 72};       // yes, allowed
inline const QColor Blue{66, 106, 170};       // cloth, water accents
inline const QColor Shadow{0, 0, 0, 60};      // cast shadows
} // namespace pal

// A pen of the given colour and width with round caps and joins.
QPen RoundPen(const QColor& c, qreal width);
// Fills the path with the brush colour and outlines it with the ink pen of the given width.
void FillOutlined(QPainter& p, const QPainterPath& path, const QColor& fill, qreal ink = 1.0,
                  const QColor& inkColour = pal::Ink);
void FillOutlined(QPainter& p, const QRectF& rect, const QColor& fill, qreal ink = 1.0,
                  const QColor& inkColour = pal::Ink);
void FillOutlinedEllipse(QPainter& p, const QRectF& rect, const QColor& fill, qreal ink = 1.0,
                         const QColor& inkColour = pal::Ink);
QPainterPath Polygon(std::initializer_list<QPointF> points);

// Capital letters, digits and a few signs drawn as strokes, so that no installed font decides
// how a picture looks. Text is drawn with the painter's pen; height is the cap height.
void DrawStrokeText(QPainter& p, QPointF topLeft, qreal height, QStringView text);
qreal StrokeTextWidth(qreal height, QStringView text);
// The outline path of the strokes (for filling a halo behind them).
QPainterPath StrokeTextPath(QPointF topLeft, qreal height, QStringView text);

// Rotates an image by quarter turns clockwise (exact, pixel by pixel).
QImage RotateQuarters(const QImage& image, int quarters);

} // namespace ulv::art
