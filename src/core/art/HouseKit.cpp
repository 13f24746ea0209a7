/*
 * Paints stylised buildings and the yard props around them as flat vector shapes through a shared
 * QPainter, p. A building is a ground rectangle seen from above: its front wall is drawn as an
 * upright face, and its roof is that rectangle moved up by the wall height. Shapes go straight
 * onto the painter, so the order of calls is the stacking order, within a method as well as
 * between methods; doors, windows and chimneys belong after the Block they sit on. Ink sets the
 * outline width and scales many other strokes, while Detail switches on finer texture. Pen and
 * brush changes are often left on the painter, so a following step has to set its own.
 */
#include "art/HouseKit.h"

#include <algorithm>
#include <cmath>

namespace ulv::art {

namespace {
constexpr double Pi = 3.14159265358979323846;
} // namespace

// The polygon covers just the strip past the front and right edges of g and leaves g itself
// unpainted. The offset grows with height: at 40 the shadow reaches 20 to the right and 9 down.
void TDraw::Shadow(const QRectF& g, qreal height) {
    const qreal s = height * 0.5;
    const qreal d = s * 0.45;
    p.setPen(Qt::NoPen);
    p.setBrush(pal::Shadow);
    p.drawPath(Polygon({g.bottomLeft(), QPointF(g.left() + s, g.bottom() + d),
                        QPointF(g.right() + s, g.bottom() + d), QPointF(g.right() + s, g.top() + d),
                        g.topRight(), g.bottomRight()}));
}

// Fills the front face with lines that suit the wall style. The save and restore pair keeps the
// clip and pen from leaking into what Block draws next.
void TDraw::WallTexture(const QRectF& face, const TBlock& b) {
    p.save();
    // The face's outline is centred on its edge, so half its width lies inside. Insetting the clip
    // by that half keeps the texture off the outline.
    p.setClipRect(face.adjusted(Ink * 0.5, Ink * 0.5, -Ink * 0.5, -Ink * 0.5));
    const qreal thin = std::max(Ink * 0.6, 0.5);
    switch (b.Style) {
    case TWall::Plaster:
        FillOutlined(p, QRectF(face.left(), face.bottom() - 3, face.width(), 3), pal::Stone, 0);
        break;
    case TWall::Timbered: {
        const qreal beam = std::max(Ink * 1.5, 1.6);
        p.setPen(Qt::NoPen);
        p.setBrush(pal::Timber);
        p.drawRect(QRectF(face.left(), face.top(), face.width(), beam));
        p.drawRect(QRectF(face.left(), face.bottom() - beam, face.width(), beam));
        p.drawRect(
            QRectF(face.left(), face.top() + face.height() * 0.45, face.width(), beam * 0.8));
        // Rounds to the nearest whole number of bays so that posts land on both edges: a face 50
        // wide gives 3 bays of about 16.7. The minimum of 1 keeps the next division valid on
        // narrow faces.
        const int bays = std::max(1, static_cast<int>(std::lround(face.width() / 15)));
        const qreal bay = face.width() / bays;
        p.setPen(RoundPen(pal::Timber, beam * 0.9));
        for (int i = 0; i <= bays; ++i) {
            const qreal x = face.left() + i * bay;
            p.drawLine(QPointF(x, face.top()), QPointF(x, face.bottom()));
            // Every second bay gets a brace, from the foot of its left post up to the middle rail
            // on its right. The test on i leaves out the last post, which has no bay after it.
            if (i < bays && i % 2 == 0)
                p.drawLine(QPointF(x, face.bottom()),
                           QPointF(x + bay, face.top() + face.height() * 0.45));
        }
        break;
    }
    case TWall::Stone: {
        p.setPen(RoundPen(Shade(b.WallColour, -0.28), thin));
        const qreal course = Detail ? 5 : 8;
        int row = 0;
        // Courses are laid from the ground up, so a part course ends up under the roof and not at
        // the foot of the wall.
        for (qreal y = face.bottom() - course; y > face.top(); y -= course, ++row) {
            p.drawLine(QPointF(face.left(), y), QPointF(face.right(), y));
            if (!Detail)
                continue;
            // Joints are 9 apart and start at 8 on even rows and 4 on odd ones, so they do not
            // line up from one course to the next. Each hangs from its course line down to the one
            // below.
            for (qreal x = face.left() + (row % 2 ? 4 : 8); x < face.right(); x += 9)
                p.drawLine(QPointF(x, y), QPointF(x, y + course));
        }
        break;
    }
    case TWall::Planks: {
        p.setPen(RoundPen(Shade(b.WallColour, -0.3), thin));
        const qreal step = Detail ? 4 : 6;
        // Starting one step in and stopping before the right edge keeps seams off the outline.
        for (qreal x = face.left() + step; x < face.right(); x += step)
            p.drawLine(QPointF(x, face.top()), QPointF(x, face.bottom()));
        break;
    }
    case TWall::Logs: {
        p.setPen(RoundPen(Shade(b.WallColour, -0.32), thin * 1.3));
        const qreal step = Detail ? 4 : 6;
        for (qreal y = face.top() + step; y < face.bottom(); y += step)
            p.drawLine(QPointF(face.left(), y), QPointF(face.right(), y));
        break;
    }
    }
    p.restore();
}

// Draws thatch strokes or tiles over one roof slope, and nothing at all without Detail. The
// pattern is laid over the whole of bounds and the clip cuts it to the slope, so bounds must
// enclose the slope. An unlit slope gets darker lines.
void TDraw::RoofTexture(const QPainterPath& slope, const QRectF& bounds, const TBlock& b,
                        bool lit) {
    if (!Detail)
        return;
    p.save();
    p.setClipPath(slope);
    const QColor line = WithAlpha(Shade(b.RoofColour, lit ? -0.22 : -0.3), 170);
    p.setPen(RoundPen(line, std::max(Ink * 0.55, 0.5)));
    // Thatch is recognised by its exact palette colour; a roof in even a slightly different shade
    // gets tiles.
    if (b.RoofColour == pal::Thatch) {
        // The seed comes from the size of the slope, so the straw looks the same each time the
        // roof is repainted. A slope of 60 by 20 gives 60 * 131 + 20 = 7880.
        TRandom rnd(static_cast<uint64_t>(bounds.width() * 131 + bounds.height()));
        for (qreal y = bounds.top() + 2; y < bounds.bottom(); y += 3.2)
            for (qreal x = bounds.left() + rnd.Range(0, 3); x < bounds.right();
                 x += rnd.Range(2.5, 4.5))
                p.drawLine(QPointF(x, y), QPointF(x + 0.4, y + 2.6));
    } else {
        int row = 0;
        // Tile rows climb from the eave in steps of 4. Upright joints are 5 apart, and odd rows
        // start at 2.5, half a tile over, for a brick-like bond.
        for (qreal y = bounds.bottom() - 4; y > bounds.top(); y -= 4, ++row) {
            p.drawLine(QPointF(bounds.left(), y), QPointF(bounds.right(), y));
            for (qreal x = bounds.left() + (row % 2 ? 2.5 : 5); x < bounds.right(); x += 5)
                p.drawLine(QPointF(x, y), QPointF(x, y + 4));
        }
    }
    p.restore();
}

// Paints the wall first and the roof after it, so that the eave laps over the top of the wall.
void TDraw::Block(const TBlock& b) {
    const QRectF g = b.Ground;
    const qreal ft = b.FrontTop();
    const QRectF face(g.left(), ft, g.width(), b.Wall);
    FillOutlined(p, face, b.WallColour, Ink);
    WallTexture(face, b);
    // The outline is drawn again over the texture. The brush has to be off here, or drawRect would
    // fill the face and hide the texture.
    p.setBrush(Qt::NoBrush);
    p.setPen(RoundPen(pal::Ink, Ink));
    p.drawRect(face);

    // The eave overhang is 4% of the width, held between 1.5 and 4; a block 60 wide gets 2.4. The
    // roof's left, right, front and back limits below are all pushed out by it, the front one by
    // 0.8 of it.
    const qreal e = std::clamp(g.width() * 0.04, 1.5, 4.0);
    const qreal x0 = g.left() - e;
    const qreal x1 = g.right() + e;
    const qreal yb = ft + e * 0.8;
    const qreal yt = g.top() - b.Wall - e;
    const QColor lit = Shade(b.RoofColour, 0.1);
    const QColor side = b.RoofColour;
    const QColor dark = Shade(b.RoofColour, -0.2);
    switch (b.Roof) {
    // Four slopes meet at a short ridge at height ym. The back and the two sides go down first and
    // the lit front last, as the front is the one that carries texture.
    case TRoof::Hip: {
        const qreal ym = b.RidgeY();
        // How far each ridge end is set in from the eave. Taking the smaller of half depth and
        // half width keeps the ends from crossing on narrow blocks: 60 by 40 gives min(20, 28) *
        // 0.85 = 17, while 20 by 40 gives min(20, 8) * 0.85 = 6.8.
        const qreal in = std::min(g.height() * 0.5, g.width() * 0.5 - 2) * 0.85;
        FillOutlined(p, Polygon({{x0, yt}, {x1, yt}, {x1 - in, ym}, {x0 + in, ym}}), dark, Ink);
        FillOutlined(p, Polygon({{x0, yt}, {x0 + in, ym}, {x0, yb}}), side, Ink);
        FillOutlined(p, Polygon({{x1, yt}, {x1 - in, ym}, {x1, yb}}), Shade(dark, -0.1), Ink);
        const QPainterPath front = Polygon({{x0, yb}, {x1, yb}, {x1 - in, ym}, {x0 + in, ym}});
        FillOutlined(p, front, lit, Ink);
        RoofTexture(front, QRectF(x0, ym, x1 - x0, yb - ym), b, true);
        // RoofTexture clips to the slope's edge and not inside it, so its lines run over the inner
        // half of the outline. Stroking the path again without a brush covers them; the gable and
        // shed roofs do the same.
        p.setBrush(Qt::NoBrush);
        p.setPen(RoundPen(pal::Ink, Ink));
        p.drawPath(front);
        p.setPen(RoundPen(Shade(b.RoofColour, -0.45), Ink * 1.4));
        p.drawLine(QPointF(x0 + in, ym), QPointF(x1 - in, ym));
        break;
    }
    // The ridge runs from front to back along the middle, so two slopes show, the left one lit and
    // the right one dark, with the wall's triangular gable in front.
    case TRoof::GableFront: {
        const qreal xm = g.center().x();
        const qreal apex = ft - b.Rise;
        // The back end of the ridge is the front apex carried to the rear edge of the ground
        // rectangle, then raised by the overhang.
        const qreal backApex = g.top() - b.Wall - b.Rise - e;
        const QPainterPath left =
            Polygon({{x0, yb}, {xm, apex - e * 0.5}, {xm, backApex}, {x0, yt}});
        const QPainterPath right =
            Polygon({{x1, yb}, {xm, apex - e * 0.5}, {xm, backApex}, {x1, yt}});
        FillOutlined(p, left, lit, Ink);
        RoofTexture(left, QRectF(x0, backApex, xm - x0, yb - backApex), b, true);
        FillOutlined(p, right, dark, Ink);
        RoofTexture(right, QRectF(xm, backApex, x1 - xm, yb - backApex), b, false);
        p.setBrush(Qt::NoBrush);
        p.setPen(RoundPen(pal::Ink, Ink));
        p.drawPath(left);
        p.drawPath(right);
        const QPainterPath gable = Polygon({{g.left(), ft}, {xm, apex}, {g.right(), ft}});
        FillOutlined(p, gable, Shade(b.WallColour, -0.04), Ink);
        // Timbered and planked walls carry their pattern up into the gable; with the other styles
        // the triangle stays plain.
        if (b.Style == TWall::Timbered || b.Style == TWall::Planks) {
            p.save();
            p.setClipPath(gable);
            p.setPen(RoundPen(b.Style == TWall::Timbered ? pal::Timber : Shade(b.WallColour, -0.3),
                              b.Style == TWall::Timbered ? std::max(Ink * 1.4, 1.4) : Ink * 0.6));
            if (b.Style == TWall::Timbered) {
                p.drawLine(QPointF(xm, apex), QPointF(xm, ft));
                p.drawLine(QPointF(g.left() + g.width() * 0.25, ft),
                           QPointF(xm, apex + b.Rise * 0.35));
                p.drawLine(QPointF(g.right() - g.width() * 0.25, ft),
                           QPointF(xm, apex + b.Rise * 0.35));
            } else {
                // The lines run the full height of the gable, and the clip trims them to the
                // sloping sides.
                for (qreal x = g.left() + 4; x < g.right(); x += 4)
                    p.drawLine(QPointF(x, apex), QPointF(x, ft));
            }
            p.restore();
            // The clip ends at the gable's edge, so the beams or seams have covered the inner half
            // of its outline, which is drawn again here.
            p.setBrush(Qt::NoBrush);
            p.setPen(RoundPen(pal::Ink, Ink));
            p.drawPath(gable);
        }
        break;
    }
    // Both roofs are the ground rectangle lifted by the wall height, without an overhang.
    // Battlements then add a parapet on top of the flat roof.
    case TRoof::Flat:
    case TRoof::Battlements: {
        const QRectF top(g.left(), g.top() - b.Wall, g.width(), g.height());
        FillOutlined(p, top, Shade(b.RoofColour, 0.05), Ink);
        if (b.Roof == TRoof::Battlements) {
            // Merlon width, a ninth of the front but never under 3 or over 7, so that small towers
            // keep readable teeth and wide ones do not get huge blocks.
            const qreal m = std::clamp(g.width() / 9, 3.0, 7.0);
            const QColor merlon = Shade(b.WallColour, 0.08);
            // Walkway inside the parapet, then merlons on the back, the sides and the front.
            FillOutlined(p, top.adjusted(m * 0.8, m * 0.8, -m * 0.8, -m * 0.2),
                         Shade(b.RoofColour, -0.12), Ink * 0.7);
            const int n = std::max(2, static_cast<int>(g.width() / (2 * m)));
            // The gaps are stretched so that the last merlon ends exactly at the right edge. For a
            // width of 63, m is 7 and n is 4, so step is 56 / 3, about 18.67, and the last one
            // spans 56 to 63.
            const qreal step = (g.width() - m) / (n - 1 > 0 ? n - 1 : 1);
            for (int i = 0; i < n; ++i)
                FillOutlined(p, QRectF(g.left() + i * step, top.top() - m * 0.9, m, m * 0.9),
                             merlon, Ink);
            // Side merlons start below the back row and stop short of the front one, which leaves
            // the corners to those rows. Going down the screen lets nearer ones cover those
            // behind.
            for (qreal y = top.top() + 2 * m; y < top.bottom() - m; y += 2 * m) {
                FillOutlined(p, QRectF(g.left(), y - m * 0.9, m * 0.8, m * 0.9 + m * 0.6), merlon,
                             Ink);
                FillOutlined(p,
                             QRectF(g.right() - m * 0.8, y - m * 0.9, m * 0.8, m * 0.9 + m * 0.6),
                             merlon, Ink);
            }
            // The front row is drawn last because it is nearest. The extra 1 in height laps onto
            // the wall face, so no seam shows at its top edge.
            for (int i = 0; i < n; ++i)
                FillOutlined(p, QRectF(g.left() + i * step, ft - m * 0.9, m, m * 0.9 + 1), merlon,
                             Ink);
        }
        break;
    }
    // A single slope climbs from the front eave to the back edge, which is raised by both Wall and
    // Rise.
    case TRoof::Shed: {
        const qreal top = g.top() - b.Wall - b.Rise;
        const QPainterPath slope = Polygon({{x0, yb}, {x1, yb}, {x1, top}, {x0, top}});
        FillOutlined(p, slope, lit, Ink);
        RoofTexture(slope, QRectF(x0, top, x1 - x0, yb - top), b, true);
        p.setBrush(Qt::NoBrush);
        p.setPen(RoundPen(pal::Ink, Ink));
        p.drawPath(slope);
        break;
    }
    }
}

// Draws a round-topped door standing on the front edge of the block's ground, with cx as an
// absolute x. The arch has radius w / 2, so h should be at least that: with w 10 and h 20 the
// straight sides rise 15 and the arch adds the last 5.
void TDraw::Door(const TBlock& b, qreal cx, qreal w, qreal h, const QColor& c) {
    const qreal bottom = b.Ground.bottom();
    QPainterPath door;
    door.moveTo(cx - w / 2, bottom);
    door.lineTo(cx - w / 2, bottom - h + w / 2);
    // Qt measures arc angles anticlockwise from three o'clock, so starting at 180 with a sweep of
    // -180 goes from the left side over the top to the right.
    door.arcTo(QRectF(cx - w / 2, bottom - h, w, w), 180, -180);
    door.lineTo(cx + w / 2, bottom);
    door.closeSubpath();
    FillOutlined(p, door, c, Ink);
    if (Detail && w >= 8) {
        p.save();
        p.setClipPath(door);
        p.setPen(RoundPen(Shade(c, -0.3), Ink * 0.6));
        // Seams fall at one and two thirds of the width. The third step would land on the right
        // edge, and the margin of 1 stops the loop before it even with rounding.
        for (qreal x = cx - w / 2 + w / 3; x < cx + w / 2 - 1; x += w / 3)
            p.drawLine(QPointF(x, bottom - h), QPointF(x, bottom));
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(pal::Gold);
    p.drawEllipse(QPointF(cx + w * 0.28, bottom - h * 0.42), std::max(w * 0.07, 0.6),
                  std::max(w * 0.07, 0.6));
}

// bottomUp is the height of the sill above the block's front ground edge: with that edge at y 100,
// bottomUp 12 and h 8, the glass spans y 80 to 88. The frame reaches 1 further on each side, and
// glazing bars appear only from a width of 5, as they would crowd a smaller pane.
void TDraw::Window(const TBlock& b, qreal cx, qreal bottomUp, qreal w, qreal h) {
    const QRectF r(cx - w / 2, b.Ground.bottom() - bottomUp - h, w, h);
    FillOutlined(p, r.adjusted(-1, -1, 1, 1), pal::Timber, 0);
    FillOutlined(p, r, QColor(74, 90, 108), Ink * 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 176, 196, 150));
    p.drawRect(QRectF(r.left() + 0.8, r.top() + 0.8, r.width() * 0.4, r.height() * 0.35));
    if (w >= 5) {
        p.setPen(RoundPen(pal::Timber, std::max(Ink * 0.8, 0.8)));
        p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
        p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    }
}

// baseY is the foot of the stack, and the body grows upwards from it. The cap is 1 wider on each
// side and overlaps the body by 0.5, so no gap shows between them.
void TDraw::Chimney(qreal cx, qreal baseY, qreal w, qreal h, const QColor& c) {
    const QRectF body(cx - w / 2, baseY - h, w, h);
    FillOutlined(p, body, c, Ink);
    FillOutlined(p, QRectF(cx - w / 2 - 1, baseY - h - 2, w + 2, 2.5), Shade(c, -0.2), Ink);
}

// Three puffs drift up and to the right, each larger and fainter than the last: radii of 0.45,
// 0.67 and 0.89 of size, with alpha 150, 120 and 90.
void TDraw::Smoke(qreal cx, qreal y, qreal size) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        const qreal r = size * (0.45 + 0.22 * i);
        p.setBrush(QColor(214, 214, 210, 150 - 30 * i));
        p.drawEllipse(QPointF(cx + i * size * 0.45, y - i * size * 0.85), r, r * 0.85);
    }
}

// y is the ground line and the posts rise h above it.
void TDraw::Fence(qreal x0, qreal x1, qreal y, qreal h) {
    p.setPen(RoundPen(pal::Timber, std::max(Ink * 1.2, 1.0)));
    p.drawLine(QPointF(x0, y - h * 0.35), QPointF(x1, y - h * 0.35));
    p.drawLine(QPointF(x0, y - h * 0.8), QPointF(x1, y - h * 0.8));
    // Counts the spans between posts, about 7 apart, with at least one so that the division by n
    // holds. A length of 50 gives 7 spans and 8 posts, one at each end.
    const int n = std::max(1, static_cast<int>((x1 - x0) / 7));
    for (int i = 0; i <= n; ++i) {
        const qreal x = x0 + (x1 - x0) * i / n;
        p.drawLine(QPointF(x, y), QPointF(x, y - h));
    }
}

// The same fence running down the screen. Its posts still stand upright, so both rails fall on the
// same x and differ just in how far they are shifted up.
void TDraw::FenceV(qreal x, qreal y0, qreal y1, qreal h) {
    p.setPen(RoundPen(pal::Timber, std::max(Ink * 1.2, 1.0)));
    p.drawLine(QPointF(x, y0 - h * 0.8), QPointF(x, y1 - h * 0.8));
    p.drawLine(QPointF(x, y0 - h * 0.35), QPointF(x, y1 - h * 0.35));
    const int n = std::max(1, static_cast<int>((y1 - y0) / 7));
    for (int i = 0; i <= n; ++i) {
        const qreal y = y0 + (y1 - y0) * i / n;
        p.drawLine(QPointF(x, y), QPointF(x, y - h));
    }
}

void TDraw::Barrel(qreal cx, qreal bottom, qreal w) {
    const qreal h = w * 1.25;
    QPainterPath body;
    body.moveTo(cx - w * 0.42, bottom);
    // The control points sit at 0.58 of the width, which bows the side out to about 0.54 at
    // mid-height. That is why the hoops below, drawn to 0.53, reach the sides.
    body.cubicTo(cx - w * 0.58, bottom - h * 0.35, cx - w * 0.58, bottom - h * 0.65, cx - w * 0.42,
                 bottom - h);
    body.lineTo(cx + w * 0.42, bottom - h);
    body.cubicTo(cx + w * 0.58, bottom - h * 0.65, cx + w * 0.58, bottom - h * 0.35, cx + w * 0.42,
                 bottom);
    body.closeSubpath();
    FillOutlined(p, body, pal::Wood, Ink);
    p.setPen(RoundPen(QColor(80, 76, 72), std::max(Ink * 1.1, 0.9)));
    p.drawLine(QPointF(cx - w * 0.53, bottom - h * 0.3), QPointF(cx + w * 0.53, bottom - h * 0.3));
    p.drawLine(QPointF(cx - w * 0.53, bottom - h * 0.7), QPointF(cx + w * 0.53, bottom - h * 0.7));
    // The lid is centred on the flat top edge of the body and drawn last to cover that edge.
    FillOutlinedEllipse(p, QRectF(cx - w * 0.42, bottom - h - w * 0.14, w * 0.84, w * 0.28),
                        pal::WoodLight, Ink);
}

void TDraw::Crate(qreal cx, qreal bottom, qreal w) {
    const QRectF front(cx - w / 2, bottom - w * 0.8, w, w * 0.8);
    // The lid is a flat strip directly above the front face, so the crate takes 1.15 * w in height
    // altogether.
    const QRectF top(cx - w / 2, bottom - w * 0.8 - w * 0.35, w, w * 0.35);
    FillOutlined(p, top, pal::WoodLight, Ink);
    FillOutlined(p, front, pal::Wood, Ink);
    p.setPen(RoundPen(pal::Timber, std::max(Ink * 0.9, 0.8)));
    p.drawLine(front.topLeft(), front.bottomRight());
    p.drawLine(front.topRight(), front.bottomLeft());
}

// The outline narrows to a neck at 0.85 of the height and flares again above it. The tie is drawn
// at 0.86, just over the narrowest point.
void TDraw::Sack(qreal cx, qreal bottom, qreal w, const QColor& c) {
    const qreal h = w * 1.15;
    QPainterPath s;
    s.moveTo(cx - w * 0.5, bottom);
    s.cubicTo(cx - w * 0.62, bottom - h * 0.6, cx - w * 0.3, bottom - h * 0.85, cx - w * 0.16,
              bottom - h * 0.85);
    s.lineTo(cx - w * 0.25, bottom - h);
    s.lineTo(cx + w * 0.25, bottom - h);
    s.lineTo(cx + w * 0.16, bottom - h * 0.85);
    s.cubicTo(cx + w * 0.3, bottom - h * 0.85, cx + w * 0.62, bottom - h * 0.6, cx + w * 0.5,
              bottom);
    s.closeSubpath();
    FillOutlined(p, s, c, Ink);
    p.setPen(RoundPen(Shade(c, -0.35), std::max(Ink * 0.8, 0.7)));
    p.drawLine(QPointF(cx - w * 0.18, bottom - h * 0.86),
               QPointF(cx + w * 0.18, bottom - h * 0.86));
}

// rows is both the number of layers and the number of logs in the bottom one, and each higher
// layer has one fewer. With w 24 and 3 rows the radius is 4 and the pile holds 3 + 2 + 1 logs, the
// bottom layer filling the width exactly.
void TDraw::LogPile(qreal x, qreal bottom, qreal w, int rows) {
    const qreal r = w / (2.0 * rows);
    for (int row = 0; row < rows; ++row) {
        const int n = rows - row;
        for (int i = 0; i < n; ++i) {
            // Each layer moves right by one radius so its logs rest in the hollows below. Touching
            // circles would rise by about 1.73 radii, and 1.75 is close to that.
            const QPointF c(x + r + i * 2 * r + row * r, bottom - r - row * r * 1.75);
            FillOutlinedEllipse(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), pal::WoodLight, Ink);
            if (r > 2.5) {
                p.setPen(RoundPen(pal::Wood, std::max(Ink * 0.6, 0.5)));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(c, r * 0.45, r * 0.45);
            }
        }
    }
}

// Stacks two cubes on three, each a front face with a lighter strip as its top.
void TDraw::StoneBlocks(qreal x, qreal bottom, qreal w) {
    const qreal s = w / 3.0;
    const QColor light = Shade(pal::Stone, 0.15);
    auto cube = [&](qreal cx, qreal by) {
        FillOutlined(p, QRectF(cx - s / 2, by - s * 0.75 - s * 0.3, s, s * 0.3), Shade(light, 0.1),
                     Ink);
        FillOutlined(p, QRectF(cx - s / 2, by - s * 0.75, s, s * 0.75), light, Ink);
    };
    cube(x + s * 0.5, bottom);
    cube(x + s * 1.5, bottom);
    cube(x + s * 2.5, bottom);
    // One cube is 0.75 + 0.3 = 1.05 of s high, so the upper pair starts where the lower top faces
    // end. With w 30 the whole stack is 21 high.
    cube(x + s * 1.0, bottom - s * 1.05);
    cube(x + s * 2.0, bottom - s * 1.05);
}

// Divides h evenly into boards about 3 thick: a height of 10 gives 3 boards of 3.33. Odd boards
// are shifted by 1.5, so the pile reaches that much past x + w.
void TDraw::Planks(qreal x, qreal bottom, qreal w, qreal h) {
    const int n = std::max(2, static_cast<int>(h / 3));
    const qreal t = h / n;
    for (int i = 0; i < n; ++i)
        FillOutlined(p, QRectF(x + (i % 2) * 1.5, bottom - (i + 1) * t, w, t),
                     i % 2 ? pal::WoodLight : Shade(pal::WoodLight, -0.08), Ink * 0.8);
}

// Piles bars 3, 2 and 1 high, bottom row first. Each row starts at the top of the one below and
// half a bar further in.
void TDraw::Ingots(qreal x, qreal bottom, qreal w, const QColor& c) {
    const qreal s = w / 3.0;
    auto bar = [&](qreal bx, qreal by) {
        FillOutlined(p,
                     Polygon({{bx, by},
                              {bx + s, by},
                              {bx + s * 0.85, by - s * 0.45},
                              {bx + s * 0.15, by - s * 0.45}}),
                     c, Ink);
    };
    bar(x, bottom);
    bar(x + s, bottom);
    bar(x + 2 * s, bottom);
    bar(x + s * 0.5, bottom - s * 0.45);
    bar(x + s * 1.5, bottom - s * 0.45);
    bar(x + s, bottom - s * 0.9);
}

// The outline, cracks and vein specks all take their numbers from one generator, so adding or
// removing a draw changes everything picked after it, even for the same seed.
void TDraw::Mound(const QRectF& box, const QColor& rock, const QColor& vein, uint64_t seed) {
    TRandom rnd(seed);
    QPainterPath hill;
    hill.moveTo(box.left(), box.bottom());
    const int n = 11;
    // Walks a half ellipse from left to right, with jitter moving each point in or out. The first
    // and last points keep their full horizontal reach so the feet stay wide, and an upward jitter
    // can lift the crest about 5% above the box.
    for (int i = 1; i < n; ++i) {
        const double a = Pi * i / n;
        const double jitter = rnd.Range(0.86, 1.06);
        hill.lineTo(box.center().x() -
                        std::cos(a) * box.width() / 2 * (i == 1 || i == n - 1 ? 1.0 : jitter),
                    box.bottom() - std::sin(a) * box.height() * jitter);
    }
    hill.lineTo(box.right(), box.bottom());
    hill.closeSubpath();
    p.setBrush(rock);
    p.setPen(RoundPen(pal::Ink, Ink));
    p.drawPath(hill);
    p.save();
    // The light, shade and grass ellipses extend past the box, so the clip is what gives them the
    // shape of the hill.
    p.setClipPath(hill);
    // Light on the upper left slope, shade on the right.
    p.setPen(Qt::NoPen);
    p.setBrush(Shade(rock, 0.18));
    p.drawEllipse(
        QRectF(box.left() - box.width() * 0.1, box.top(), box.width() * 0.55, box.height() * 1.2));
    p.setBrush(Shade(rock, -0.18));
    p.drawEllipse(QRectF(box.left() + box.width() * 0.62, box.top() + box.height() * 0.2,
                         box.width() * 0.6, box.height() * 1.2));
    p.setPen(RoundPen(Shade(rock, -0.35), std::max(Ink * 0.8, 0.7)));
    for (int i = 0; i < 6; ++i) {
        const QPointF a(rnd.Range(box.left() + 6, box.right() - 6),
                        rnd.Range(box.top() + 6, box.bottom() - 4));
        p.drawLine(a, a + QPointF(rnd.Range(-7, 7), rnd.Range(2, 6)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(vein);
    for (int i = 0; i < 9; ++i) {
        // The specks keep to the lower 70% of the box and 8 in from the sides, so the range for x
        // is in order only if the box is wider than 16.
        const QPointF a(rnd.Range(box.left() + 8, box.right() - 8),
                        rnd.Range(box.top() + box.height() * 0.3, box.bottom() - 4));
        const qreal s = rnd.Range(1.5, 3.0) * std::max(Ink, 0.8);
        p.drawPath(Polygon({a + QPointF(-s, 0), a + QPointF(0, -s * 0.8), a + QPointF(s, 0),
                            a + QPointF(0, s * 0.7)}));
    }
    // Grass on the slopes' feet.
    p.setBrush(WithAlpha(pal::Grass, 200));
    p.drawEllipse(QRectF(box.left() - 4, box.bottom() - 9, box.width() * 0.35, 14));
    p.drawEllipse(
        QRectF(box.right() - box.width() * 0.3, box.bottom() - 8, box.width() * 0.32, 13));
    p.restore();
}

// Draws the dark opening first, then the posts centred on its sides, then a lintel that laps over
// the post tops.
void TDraw::MineEntrance(qreal cx, qreal bottom, qreal w, qreal h) {
    QPainterPath hole;
    hole.moveTo(cx - w / 2, bottom);
    hole.lineTo(cx - w / 2, bottom - h + w * 0.3);
    hole.quadTo(cx, bottom - h - w * 0.15, cx + w / 2, bottom - h + w * 0.3);
    hole.lineTo(cx + w / 2, bottom);
    hole.closeSubpath();
    FillOutlined(p, hole, QColor(36, 30, 26), Ink);
    const qreal beam = std::max(w * 0.16, 1.6);
    FillOutlined(p, QRectF(cx - w / 2 - beam * 0.5, bottom - h, beam, h), pal::Timber, Ink);
    FillOutlined(p, QRectF(cx + w / 2 - beam * 0.5, bottom - h, beam, h), pal::Timber, Ink);
    FillOutlined(p, QRectF(cx - w / 2 - beam, bottom - h - beam, w + 2 * beam, beam * 1.2),
                 pal::Wood, Ink);
    p.setPen(RoundPen(QColor(96, 92, 88), std::max(Ink, 0.9)));
    // The rails start close together inside the hole and spread to a point 2 below its foot, which
    // makes them seem to come out towards the viewer.
    p.drawLine(QPointF(cx - w * 0.22, bottom - h * 0.3), QPointF(cx - w * 0.3, bottom + 2));
    p.drawLine(QPointF(cx + w * 0.22, bottom - h * 0.3), QPointF(cx + w * 0.3, bottom + 2));
}

void TDraw::Wheel(QPointF c, qreal r) {
    FillOutlinedEllipse(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), pal::Wood, Ink);
    p.setPen(RoundPen(pal::Timber, std::max(Ink * 0.9, 0.8)));
    // Each line is a full diameter, so four of them at 45 degree steps make eight spokes. The hub
    // is drawn afterwards to hide the crossing.
    for (int i = 0; i < 4; ++i) {
        const double a = Pi / 4 * i;
        p.drawLine(c + QPointF(std::cos(a) * r * 0.85, std::sin(a) * r * 0.85),
                   c - QPointF(std::cos(a) * r * 0.85, std::sin(a) * r * 0.85));
    }
    FillOutlinedEllipse(p, QRectF(c.x() - r * 0.25, c.y() - r * 0.25, r * 0.5, r * 0.5), pal::Iron,
                        Ink * 0.8);
}

// The load goes first so that the body hides its lower part, and the wheels last so that they
// stand in front. With w 50 the wheel radius is 10 and the body's floor is 12 above the ground, so
// the wheels overlap it by 8.
void TDraw::Cart(qreal cx, qreal bottom, qreal w, const QColor& load) {
    const qreal r = w * 0.2;
    const qreal bodyBottom = bottom - r * 1.2;
    const qreal h = w * 0.32;
    FillOutlinedEllipse(p, QRectF(cx - w * 0.4, bodyBottom - h - w * 0.16, w * 0.8, w * 0.3), load,
                        Ink);
    FillOutlined(p,
                 Polygon({{cx - w / 2, bodyBottom - h},
                          {cx + w / 2, bodyBottom - h},
                          {cx + w * 0.42, bodyBottom},
                          {cx - w * 0.42, bodyBottom}}),
                 pal::Wood, Ink);
    Wheel(QPointF(cx - w * 0.26, bottom - r), r);
    Wheel(QPointF(cx + w * 0.26, bottom - r), r);
}

// The anvil stands on a wooden block 0.45 * w high, with its pointed end to the right.
void TDraw::Anvil(qreal cx, qreal bottom, qreal w) {
    FillOutlined(p, QRectF(cx - w * 0.22, bottom - w * 0.45, w * 0.44, w * 0.45), pal::Wood, Ink);
    const qreal top = bottom - w * 0.45;
    FillOutlined(p,
                 Polygon({{cx - w * 0.5, top - w * 0.3},
                          {cx + w * 0.3, top - w * 0.3},
                          {cx + w * 0.5, top - w * 0.22},
                          {cx + w * 0.2, top - w * 0.12},
                          {cx + w * 0.12, top},
                          {cx - w * 0.22, top},
                          {cx - w * 0.3, top - w * 0.12}}),
                 QColor(70, 74, 80), Ink);
}

// The flame is outlined in dark orange and not in ink, and its core reaches 0.7 of the height.
void TDraw::Fire(qreal cx, qreal bottom, qreal w, qreal h) {
    QPainterPath flame;
    flame.moveTo(cx - w / 2, bottom);
    flame.cubicTo(cx - w * 0.6, bottom - h * 0.45, cx - w * 0.1, bottom - h * 0.6, cx, bottom - h);
    flame.cubicTo(cx + w * 0.15, bottom - h * 0.65, cx + w * 0.6, bottom - h * 0.45, cx + w / 2,
                  bottom);
    flame.closeSubpath();
    p.setBrush(QColor(232, 120, 48));
    p.setPen(RoundPen(QColor(150, 60, 30), std::max(Ink * 0.7, 0.6)));
    p.drawPath(flame);
    // The flame's hot core.
    QPainterPath core;
    core.moveTo(cx - w * 0.3, bottom);
    core.cubicTo(cx - w * 0.35, bottom - h * 0.35, cx - w * 0.05, bottom - h * 0.45, cx,
                 bottom - h * 0.7);
    core.cubicTo(cx + w * 0.1, bottom - h * 0.45, cx + w * 0.35, bottom - h * 0.35, cx + w * 0.3,
                 bottom);
    core.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 206, 96));
    p.drawPath(core);
}

void TDraw::Pig(qreal cx, qreal bottom, qreal w, bool facingLeft) {
    const QColor pink(232, 170, 160);
    // s mirrors the offsets from cx. It is applied to the centre of each ellipse and not to its
    // width, so the rectangles keep positive widths: facing left with w 20, the head is centred
    // 8.4 left of cx.
    const qreal s = facingLeft ? -1 : 1;
    const qreal h = w * 0.5;
    p.setPen(RoundPen(pal::Ink, Ink * 0.9));
    // The legs go first so that the body covers their upper ends.
    for (int i = 0; i < 2; ++i) {
        const qreal lx = cx + s * (i == 0 ? -w * 0.25 : w * 0.22);
        p.drawLine(QPointF(lx, bottom - h * 0.4), QPointF(lx, bottom));
    }
    FillOutlinedEllipse(p, QRectF(cx - w * 0.42, bottom - h * 1.05, w * 0.84, h * 0.75), pink, Ink);
    FillOutlinedEllipse(
        p, QRectF(cx + s * w * 0.42 - w * 0.16, bottom - h * 1.0, w * 0.32, h * 0.55), pink, Ink);
    FillOutlinedEllipse(p,
                        QRectF(cx + s * w * 0.56 - w * 0.06, bottom - h * 0.8, w * 0.12, h * 0.22),
                        Shade(pink, -0.15), Ink * 0.7);
    FillOutlined(p,
                 Polygon({{cx + s * w * 0.36, bottom - h * 0.95},
                          {cx + s * w * 0.44, bottom - h * 1.2},
                          {cx + s * w * 0.48, bottom - h * 0.9}}),
                 Shade(pink, -0.1), Ink * 0.7);
    p.setBrush(Qt::NoBrush);
    p.setPen(RoundPen(Shade(pink, -0.3), Ink * 0.9));
    // drawArc takes sixteenths of a degree, so this is a 300 degree curl. It sits on the side away
    // from the head but always opens the same way.
    p.drawArc(QRectF(cx - s * w * 0.5 - w * 0.06, bottom - h * 0.95, w * 0.12, w * 0.12), 0,
              300 * 16);
}

// The head always faces right, and cx lies over the neck, so the muzzle reaches 0.45 * h to the
// right of it.
void TDraw::HorseHead(qreal cx, qreal bottom, qreal h) {
    const QColor brown(122, 82, 52);
    FillOutlined(p,
                 Polygon({{cx - h * 0.2, bottom},
                          {cx - h * 0.22, bottom - h * 0.7},
                          {cx - h * 0.05, bottom - h},
                          {cx + h * 0.12, bottom - h * 0.92},
                          {cx + h * 0.45, bottom - h * 0.55},
                          {cx + h * 0.42, bottom - h * 0.38},
                          {cx + h * 0.12, bottom - h * 0.45},
                          {cx + h * 0.15, bottom}}),
                 brown, Ink);
    p.setPen(RoundPen(QColor(60, 40, 28), std::max(Ink * 1.4, 1.0)));
    p.drawLine(QPointF(cx - h * 0.2, bottom - h * 0.72), QPointF(cx - h * 0.02, bottom - h * 0.98));
    p.setPen(Qt::NoPen);
    p.setBrush(pal::Ink);
    p.drawEllipse(QPointF(cx + h * 0.1, bottom - h * 0.72), h * 0.05, h * 0.05);
}

void TDraw::Hide(const QRectF& f) {
    p.setPen(RoundPen(pal::Timber, std::max(Ink * 1.4, 1.0)));
    p.drawLine(f.topLeft(), f.bottomLeft() + QPointF(0, 2));
    p.drawLine(f.topRight(), f.bottomRight() + QPointF(0, 2));
    p.drawLine(f.topLeft(), f.topRight());
    p.drawLine(f.bottomLeft(), f.bottomRight());
    const QRectF in =
        f.adjusted(f.width() * 0.14, f.height() * 0.12, -f.width() * 0.14, -f.height() * 0.12);
    // The middle of each side is pulled in by 2, so the skin looks stretched at its corners. The
    // cords below end on the same shifted corner points and must change along with them.
    FillOutlined(
        p,
        Polygon({in.topLeft() + QPointF(2, 0), QPointF(in.center().x(), in.top() + 2),
                 in.topRight() - QPointF(2, 0), QPointF(in.right() - 2, in.center().y()),
                 in.bottomRight() - QPointF(2, 0), QPointF(in.center().x(), in.bottom() - 2),
                 in.bottomLeft() + QPointF(2, 0), QPointF(in.left() + 2, in.center().y())}),
        QColor(170, 118, 74), Ink * 0.8);
    p.setPen(RoundPen(QColor(120, 96, 70), Ink * 0.6));
    p.drawLine(f.topLeft(), in.topLeft() + QPointF(2, 0));
    p.drawLine(f.topRight(), in.topRight() - QPointF(2, 0));
    p.drawLine(f.bottomLeft(), in.bottomLeft() + QPointF(2, 0));
    p.drawLine(f.bottomRight(), in.bottomRight() - QPointF(2, 0));
}

// Splits the box into equal strips, so rows must be at least 1. With a height of 30 and 3 rows,
// the first golden band runs from 1.4 to 7.4 below the top.
void TDraw::WheatRows(const QRectF& box, int rows) {
    FillOutlined(p, box, QColor(150, 116, 70), Ink * 0.8);
    const qreal step = box.height() / rows;
    for (int r = 0; r < rows; ++r) {
        const qreal y = box.top() + step * (r + 0.5);
        FillOutlined(p, QRectF(box.left() + 2, y - step * 0.36, box.width() - 4, step * 0.6),
                     QColor(220, 186, 92), 0);
        p.setPen(RoundPen(QColor(178, 140, 60), std::max(Ink * 0.7, 0.6)));
        for (qreal x = box.left() + 4; x < box.right() - 3; x += 3.5)
            p.drawLine(QPointF(x, y + step * 0.2), QPointF(x + 0.8, y - step * 0.3));
    }
}

void TDraw::VineRows(const QRectF& box, int rows) {
    FillOutlined(p, box, QColor(150, 116, 78), Ink * 0.8);
    const qreal step = box.height() / rows;
    // Seeding from the width and row count keeps the leaves and grapes in place from one repaint
    // to the next.
    TRandom rnd(static_cast<uint64_t>(box.width() * 7 + rows));
    for (int r = 0; r < rows; ++r) {
        const qreal y = box.top() + step * (r + 0.72);
        p.setPen(RoundPen(pal::Timber, std::max(Ink * 0.9, 0.8)));
        p.drawLine(QPointF(box.left() + 3, y - step * 0.35),
                   QPointF(box.right() - 3, y - step * 0.35));
        // Three equal gaps put the last post at 3 inside the right edge. The limit lies 1 beyond
        // that so rounding cannot drop it, and the step is positive only for a box wider than 6.
        for (qreal x = box.left() + 3; x <= box.right() - 2; x += (box.width() - 6) / 3)
            p.drawLine(QPointF(x, y), QPointF(x, y - step * 0.5));
        p.setPen(Qt::NoPen);
        for (qreal x = box.left() + 5; x < box.right() - 4; x += 4.2) {
            p.setBrush(rnd.Unit() < 0.5 ? pal::Leaf : Shade(pal::Leaf, 0.15));
            p.drawEllipse(QPointF(x, y - step * 0.42), 2.6, 2.1);
            // About a third of the leaf clumps get a bunch of grapes, slightly below and to the
            // right.
            if (rnd.Unit() < 0.35) {
                p.setBrush(QColor(104, 60, 120));
                p.drawEllipse(QPointF(x + 1, y - step * 0.2), 1.3, 1.6);
            }
        }
    }
}

// x is the wall end of the bracket, which runs to the right. The two hangers meet the board 0.1 *
// w in from each of its ends.
void TDraw::HangingSign(qreal x, qreal y, qreal w, const QColor& board) {
    p.setPen(RoundPen(pal::Timber, std::max(Ink * 1.2, 1.0)));
    p.drawLine(QPointF(x, y), QPointF(x + w, y));
    p.setPen(RoundPen(QColor(80, 76, 72), Ink * 0.6));
    p.drawLine(QPointF(x + w * 0.25, y), QPointF(x + w * 0.25, y + w * 0.2));
    p.drawLine(QPointF(x + w * 0.85, y), QPointF(x + w * 0.85, y + w * 0.2));
    FillOutlined(p, QRectF(x + w * 0.15, y + w * 0.2, w * 0.8, w * 0.6), board, Ink);
}

void TDraw::Tub(qreal cx, qreal bottom, qreal w, const QColor& liquid) {
    const qreal h = w * 0.55;
    FillOutlined(p,
                 Polygon({{cx - w / 2, bottom - h},
                          {cx + w / 2, bottom - h},
                          {cx + w * 0.4, bottom},
                          {cx - w * 0.4, bottom}}),
                 pal::Wood, Ink);
    // The liquid's ellipse is centred on the rim and drawn last, so it covers the straight top
    // edge of the staves.
    FillOutlinedEllipse(p, QRectF(cx - w / 2, bottom - h - w * 0.15, w, w * 0.3), liquid, Ink);
}

void TDraw::Bush(qreal cx, qreal bottom, qreal w) {
    p.setPen(RoundPen(pal::Ink, Ink * 0.8));
    p.setBrush(pal::Leaf);
    QPainterPath b;
    // The three ellipses overlap. Winding fill keeps the overlaps solid, and simplified() merges
    // them so that the stroke follows just the outer edge.
    b.setFillRule(Qt::WindingFill);
    b.addEllipse(QRectF(cx - w / 2, bottom - w * 0.6, w * 0.6, w * 0.6));
    b.addEllipse(QRectF(cx - w * 0.1, bottom - w * 0.65, w * 0.6, w * 0.65));
    b.addEllipse(QRectF(cx - w * 0.3, bottom - w * 0.85, w * 0.6, w * 0.6));
    p.drawPath(b.simplified());
    p.setPen(Qt::NoPen);
    p.setBrush(WithAlpha(Shade(pal::Leaf, 0.3), 160));
    p.drawEllipse(QRectF(cx - w * 0.2, bottom - w * 0.78, w * 0.3, w * 0.22));
}

// The bottom is cut into two tails by a notch 0.4 * w deep, so h should be larger than that. The
// rod on top sticks out 1 on each side.
void TDraw::Banner(qreal cx, qreal top, qreal w, qreal h, const QColor& c) {
    FillOutlined(p,
                 Polygon({{cx - w / 2, top},
                          {cx + w / 2, top},
                          {cx + w / 2, top + h},
                          {cx, top + h - w * 0.4},
                          {cx - w / 2, top + h}}),
                 c, Ink);
    p.setPen(RoundPen(pal::Gold, std::max(Ink, 0.9)));
    p.drawLine(QPointF(cx - w / 2 - 1, top), QPointF(cx + w / 2 + 1, top));
}

} // namespace ulv::art
