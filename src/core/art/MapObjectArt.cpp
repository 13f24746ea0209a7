// The map pictures of mission objects: houses, road pieces, fields, the highlight and placing
// marks, house outlines, the damage and delete marks, team marks, house flags and the teams'
// minimap colours.

#include "art/ArtKit.h"
#include "art/Builders.h"
#include "art/HouseKit.h"
#include "art/ImageLists.h"
#include "vocabulary/ListAccess.h"
#include "vocabulary/Types.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace ulv::art {

namespace {

// Paints the map pictures in code with QPainter, most of them on a tile of 40 by 40 pixels, and
// hands them out in three ways that have to agree. BuildMapObjectPictures fills a whole list by
// MapPicture index, BuildMapObjectPicture makes the picture of one index, and MapObjectPictureSize
// tells its size without painting. The last two look through the houses first and then through the
// fixed indices. The drawing functions work in coordinates that start at the picture's top left
// corner, and Paint gives them an image and a painter. A new picture or a changed size therefore
// has to be carried into all three.
constexpr int Tile = 40;
// The sizes of the pictures that are not a tile's: the fire of a damaged house, the delete mark.
constexpr QSize DamageSize(62, 81);
// DrawDeleteMark lays its cross out in a square of this size too, so DeleteMark draws it at scale
// 1.
constexpr int DeleteSize = 38;
const QColor White(255, 255, 255);

QImage TileImage() {
    return NewImage(Tile, Tile);
}

// The road's surface: where it runs. The arms reach past the tile's sides so that the road's
// edge lines stop at the sides instead of running along them.
QPainterPath RoadShape(bool left, bool up, bool right, bool down) {
    // A piece without arms becomes an up and down road. The parameters themselves are changed, so
    // the arm count further down sees two opposite arms and adds no hub.
    if (!left && !up && !right && !down)
        up = down = true;
    const QPointF c(20, 20);
    QPainterPath spine;
    // Two opposite arms make one straight line, so that no join shows.
    if (left && right && !up && !down) {
        spine.moveTo(-6, 20);
        spine.lineTo(46, 20);
    } else if (up && down && !left && !right) {
        spine.moveTo(20, -6);
        spine.lineTo(20, 46);
    } else {
        // Every arm is a line of its own from the centre, not joined to the others. The stroker
        // therefore makes no corner between them, and the hub below has to fill it.
        auto arm = [&](bool on, QPointF end) {
            if (!on)
                return;
            spine.moveTo(c);
            spine.lineTo(end);
        };
        arm(left, QPointF(-6, 20));
        arm(up, QPointF(20, -6));
        arm(right, QPointF(46, 20));
        arm(down, QPointF(20, 46));
    }
    QPainterPathStroker stroker;
    // Half of 22 on each side of the centre line puts the road from 9 to 31 across the tile. The
    // hub's radius of 11 is the same half, so its rim meets the sides of the arms.
    stroker.setWidth(22);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath road = stroker.createStroke(spine);
    // Arms overlap near the centre. With odd-even filling, a spot covered twice would count as a
    // hole.
    road.setFillRule(Qt::WindingFill);
    // A round hub joins the arms of a bend or a crossing.
    const int arms = int(left) + int(up) + int(right) + int(down);
    // For left and down, the arms cover x up to 20 and y from 20, so the outer corner at the upper
    // right of the centre stays open until the circle rounds it off. A single arm gets the circle
    // as well and ends round. Straight roads need none.
    if (arms != 2 || !((left && right) || (up && down)))
        road.addEllipse(c, 11, 11);
    // Merges arms and hub into one outline. Without this the kerb line, which follows the path,
    // would also run across the road where the parts overlap.
    return road.simplified();
}

} // namespace

// Expects the painter's origin at the tile's top left corner. Surface and kerbs use the same
// shape, and the painter's state is put back after each of the two steps.
void DrawRoadPiece(QPainter& p, bool left, bool up, bool right, bool down) {
    const QPainterPath road = RoadShape(left, up, right, down);
    // The cobbled surface; cobbles sit on a fixed 5-pixel grid so that neighbours join.
    p.save();
    // This clip replaces one the caller has set, until restore. The road's shape then narrows it,
    // so the cobbles can be drawn over the whole tile without regard to the arms.
    p.setClipRect(QRectF(0, 0, Tile, Tile));
    p.setClipPath(road, Qt::IntersectClip);
    // The ground between the cobbles: they are 4.2 wide on a grid of 5, so a thin line of this
    // colour stays visible.
    p.fillRect(QRectF(0, 0, Tile, Tile), QColor(150, 132, 102));
    for (int gy = 0; gy < 8; ++gy) {
        // Odd rows are shifted by 2.5, so column -1 is needed to fill their left edge with a
        // cobble from -2 to 2.2. Column 7 of such a row runs from 38 to 42.2, which is the same
        // place seen from the tile to the left, so the two halves meet.
        for (int gx = -1; gx < 8; ++gx) {
            const qreal x = gx * 5 + (gy % 2 ? 2.5 : 0);
            const qreal y = gy * 5;
            // The same cobble colour for the same grid cell in every piece.
            TRandom cell(static_cast<uint64_t>(gy * 16 + gx + 1) + 101);
            // The generator is made anew for each cell, so the tone doesn't depend on the order of
            // drawing. As gx + 1 runs from 0 to 8 and stays below the factor 16, no two cells
            // share a seed. One tone moves all three channels, which changes the brightness and
            // hardly the hue.
            const int tone = cell.Int(-14, 14);
            p.setBrush(QColor(186 + tone, 170 + tone, 138 + tone));
            p.setPen(QPen(QColor(126, 110, 84), 0.6));
            p.drawRoundedRect(QRectF(x + 0.5, y + 0.5, 4.2, 4.2), 1.4, 1.4);
        }
    }
    p.restore();
    // Kerbs along the sides of the road.
    p.save();
    p.setClipRect(QRectF(0, 0, Tile, Tile));
    p.setBrush(Qt::NoBrush);
    // Drawn after the road's clip is gone, so that the line keeps its full width, half of it
    // outside the surface. The tile's clip cuts off the ends of the arms at -6 and 46.
    p.setPen(QPen(QColor(96, 80, 58, 210), 1.6));
    p.drawPath(road);
    p.restore();
}

// Leaves its own pen and brush set on the painter, unlike DrawRoadPiece; a caller that draws on
// must set them again.
void DrawPloughField(QPainter& p) {
    // The half pixel makes the border's line of width 1 cover whole pixels, from 0 to 1 and from
    // 39 to 40, so that it stays sharp.
    const QRectF r(0.5, 0.5, Tile - 1, Tile - 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(124, 90, 60));
    p.drawRoundedRect(r, 3, 3);
    // Furrows: dark troughs with lit ridges, a few green sprouts on the ridges.
    for (int i = 0; i < 7; ++i) {
        // The ridges lie at 3.5 to 36.5. The last trough, 2 lower at 38.5, still ends inside the
        // border.
        const qreal y = 3.5 + i * 5.5;
        p.setPen(RoundPen(QColor(92, 64, 42), 1.8));
        p.drawLine(QPointF(2.5, y + 2), QPointF(37.5, y + 2));
        p.setPen(RoundPen(QColor(160, 122, 84), 1.2));
        p.drawLine(QPointF(2.5, y), QPointF(37.5, y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 158, 70));
    // A fixed seed gives the same sprouts at every build. Each sprout takes two numbers, first the
    // ridge and then x, so changing the order or number of calls moves them all.
    TRandom rnd(39);
    for (int i = 0; i < 16; ++i) {
        // Uses the furrows' own start and spacing, so a sprout sits just above a ridge line.
        // Changing the spacing above means changing it here.
        const qreal y = 3.5 + rnd.Int(0, 6) * 5.5 - 0.8;
        const qreal x = rnd.Range(4, 36);
        p.drawEllipse(QPointF(x, y), 0.9, 0.9);
    }
    // The border comes last, on the same rectangle as the ground, and needs an empty brush or it
    // would cover the field.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(96, 70, 46), 1.0));
    p.drawRoundedRect(r, 3, 3);
}

// Each row is painted from back to front: soil line, posts, wire, leaves, grapes. Pen and brush
// are left changed, as in DrawPloughField.
void DrawWineField(QPainter& p) {
    const QRectF r(0.5, 0.5, Tile - 1, Tile - 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 120, 80));
    p.drawRoundedRect(r, 3, 3);
    // One generator serves all three rows, so they differ from each other yet come out the same at
    // every build.
    TRandom rnd(40);
    for (int row = 0; row < 3; ++row) {
        // Rows at 11, 23 and 35. Posts reach from 6 above to 3 below, so the top row starts at 5
        // and the bottom one ends at 38, inside the border.
        const qreal y = 11 + row * 12;
        p.setPen(RoundPen(QColor(116, 90, 60), 1.0));
        p.drawLine(QPointF(3, y + 2), QPointF(37, y + 2));
        p.setPen(RoundPen(pal::Timber, 1.2));
        for (qreal x : {4.0, 20.0, 36.0})
            p.drawLine(QPointF(x, y + 3), QPointF(x, y - 6));
        p.setPen(RoundPen(QColor(90, 84, 78), 0.6));
        p.drawLine(QPointF(4, y - 5), QPointF(36, y - 5));
        p.setPen(RoundPen(QColor(40, 74, 34), 0.6));
        // Nine leaves, from 6 to 34.8. At 3.6 apart and 4.8 wide they overlap into a closed hedge
        // that hides part of the wire.
        for (qreal x = 6; x < 35; x += 3.6) {
            p.setBrush(rnd.Unit() < 0.5 ? QColor(84, 134, 60) : QColor(104, 150, 70));
            p.drawEllipse(QPointF(x, y - 3 + rnd.Range(-0.6, 0.6)), 2.4, 2.0);
        }
        p.setPen(Qt::NoPen);
        // Four bunches, at 8, 15.5, 23 and 30.5 before the random shift, hanging 3 below the
        // middle of the leaves and painted over them.
        for (qreal x = 8; x < 34; x += 7.5) {
            p.setBrush(QColor(100, 54, 112));
            p.drawEllipse(QPointF(x + rnd.Range(-1, 1), y), 1.4, 1.8);
        }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(110, 84, 56), 1.0));
    p.drawRoundedRect(r, 3, 3);
}

// The size is the side of the square the mark fills, from the painter's origin. Scaling the
// painter also scales the line widths, so the mark keeps its proportions.
void DrawDeleteMark(QPainter& p, qreal size) {
    p.save();
    p.scale(size / 38.0, size / 38.0);
    QPainterPath cross;
    cross.moveTo(8, 8);
    cross.lineTo(30, 30);
    cross.moveTo(30, 8);
    cross.lineTo(8, 30);
    p.setBrush(Qt::NoBrush);
    // The same cross is drawn three times, each time narrower: 10 leaves a white rim of 1 around
    // the dark 8, and 5.6 leaves a dark edge of 1.2 around the red. The order can't be changed.
    // With its round ends the widest one reaches from 3 to 35, within the 38.
    p.setPen(RoundPen(QColor(255, 255, 255, 230), 10));
    p.drawPath(cross);
    p.setPen(RoundPen(QColor(70, 20, 16), 8));
    p.drawPath(cross);
    p.setPen(RoundPen(QColor(206, 52, 40), 5.6));
    p.drawPath(cross);
    p.restore();
}

namespace {

QImage Road(bool left, bool up, bool right, bool down) {
    QImage image = TileImage();
    QPainter p;
    BeginPaint(p, image);
    DrawRoadPiece(p, left, up, right, down);
    p.end();
    return image;
}

// Runs draw at once, before it returns, so callers may pass lambdas that capture their own locals
// by reference.
template <class F> QImage Paint(int w, int h, F draw) {
    QImage image = NewImage(w, h);
    QPainter p;
    BeginPaint(p, image);
    draw(p);
    // The painter has to let go of the image before the image is returned.
    p.end();
    return image;
}

// A white frame just inside a tile, with stronger corners.
void Frame(QPainter& p, qreal alphaLines) {
    p.setBrush(Qt::NoBrush);
    // Only the thin lines take the given opacity; the corners are always full white. At 1.5 with a
    // width of 1 the line covers whole pixels.
    p.setPen(QPen(WithAlpha(White, int(alphaLines)), 1.0));
    p.drawRect(QRectF(1.5, 1.5, Tile - 3, Tile - 3));
    p.setPen(QPen(White, 2.4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The inset a is half the corner pen's width of 2.4, so the outer edge of the corners lies
    // right on the tile's side. Each corner's arms are b long.
    const qreal a = 1.2, b = 10;
    for (QPointF c :
         {QPointF(a, a), QPointF(Tile - a, a), QPointF(Tile - a, Tile - a), QPointF(a, Tile - a)}) {
        // The signs point into the tile. The top right corner at (38.8, 1.2) gets -1 and 1, so its
        // line runs from (38.8, 11.2) over the corner to (28.8, 1.2).
        const qreal sx = c.x() < 20 ? 1 : -1;
        const qreal sy = c.y() < 20 ? 1 : -1;
        p.drawPolyline(
            QPolygonF({QPointF(c.x(), c.y() + sy * b), c, QPointF(c.x() + sx * b, c.y())}));
    }
}

QImage HighlightMark() {
    return Paint(Tile, Tile, [](QPainter& p) { Frame(p, 200); });
}

// The kind is 0 for a road, 1 for a plough field and anything else for a wine field, as the two
// build functions pass it.
QImage PlacingMark(int kind) {
    return Paint(Tile, Tile, [kind](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawRect(QRectF(2, 2, Tile - 4, Tile - 4));
        Frame(p, 150);
        // Has to follow Frame, which leaves its thick corner pen set. Frame also leaves an empty
        // brush, and so the circles of the wine field come out as rings.
        p.setPen(QPen(QColor(255, 255, 255, 210), 1.6, Qt::SolidLine, Qt::RoundCap));
        if (kind == 0) {
            p.drawLine(QPointF(13, 8), QPointF(13, 32));
            p.drawLine(QPointF(27, 8), QPointF(27, 32));
            p.setPen(QPen(QColor(255, 255, 255, 170), 1.4, Qt::DashLine, Qt::FlatCap));
            p.drawLine(QPointF(20, 9), QPointF(20, 31));
        } else if (kind == 1) {
            // Four lines, at 11, 16, 21 and 26.
            for (qreal y = 11; y < 31; y += 5)
                p.drawLine(QPointF(9, y), QPointF(31, y));
        } else {
            for (qreal y : {14.0, 26.0}) {
                p.drawLine(QPointF(9, y), QPointF(31, y));
                for (qreal x : {12.0, 20.0, 28.0})
                    p.drawEllipse(QPointF(x, y + 3), 1.6, 1.6);
            }
        }
    });
}

// Takes only the footprint's size, in pixels, and draws from the corner (0, 0). The size should be
// a multiple of a tile, since the division drops a remainder, and at least one tile has to be
// covered, because the shrinking at the end divides by the covered width and height.
QImage Outline(const THousePicture& h) {
    const int cols = h.Footprint.width() / Tile;
    const int rows = h.Footprint.height() / Tile;
    return Paint(h.Footprint.width(), h.Footprint.height(), [&](QPainter& p) {
        QPainterPath covered;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                // Corners are cut only from the top row, and only if there is another row below. A
                // house of 3 by 2 tiles with its top left cut keeps five tiles.
                if (r == 0 && rows > 1 &&
                    ((c == 0 && h.CutTopLeft) || (c == cols - 1 && h.CutTopRight)))
                    continue;
                covered.addRect(c * Tile, r * Tile, Tile, Tile);
            }
        }
        // Joins the tiles into one shape, so that the outline drawn at the end runs around the
        // house and not around each tile.
        covered = covered.simplified();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 34));
        p.drawPath(covered);
        // Tile seams inside the house.
        p.save();
        // Keeps the seams out of a cut corner, since the lines below run across the whole
        // footprint.
        p.setClipPath(covered);
        p.setPen(QPen(QColor(255, 255, 255, 120), 1.0, Qt::DashLine));
        // Starts at 1 because only borders between tiles are seams; a house one tile wide has none
        // here.
        for (int c = 1; c < cols; ++c)
            p.drawLine(QPointF(c * Tile, 0), QPointF(c * Tile, rows * Tile));
        for (int r = 1; r < rows; ++r)
            p.drawLine(QPointF(0, r * Tile), QPointF(cols * Tile, r * Tile));
        p.restore();
        // The entrance tile: a brighter tile with a door arch and a step.
        const QRectF entrance(h.EntranceColumn * Tile, (rows - 1) * Tile, Tile, Tile);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 70));
        p.drawRect(entrance.adjusted(3, 3, -3, -3));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(White, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath arch;
        const qreal cx = entrance.center().x();
        arch.moveTo(cx - 7, entrance.bottom() - 9);
        arch.lineTo(cx - 7, entrance.top() + 17);
        // The arc's box is 14 high and starts at top + 10, so its middle is at top + 17, just
        // where the left side of the door ends. From 180 degrees the negative sweep goes over the
        // top to the right side.
        arch.arcTo(QRectF(cx - 7, entrance.top() + 10, 14, 14), 180, -180);
        arch.lineTo(cx + 7, entrance.bottom() - 9);
        p.drawPath(arch);
        p.drawLine(QPointF(cx - 11, entrance.bottom() - 6),
                   QPointF(cx + 11, entrance.bottom() - 6));
        // The outline itself, just inside the picture.
        p.setPen(QPen(White, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setClipRect(QRectF(0, 0, cols * Tile, rows * Tile));
        // Shrinks the shape around its centre by 1 pixel on each side, as the last call on a
        // QTransform acts first. A width of 120 becomes 118, from 1 to 119, and the pen of width 2
        // then covers 0 to 2 and 118 to 120. Unshrunk, half the line would fall outside the
        // picture.
        QTransform shrink;
        const QRectF bounds = covered.boundingRect();
        shrink.translate(bounds.center().x(), bounds.center().y());
        shrink.scale((bounds.width() - 2) / bounds.width(),
                     (bounds.height() - 2) / bounds.height());
        shrink.translate(-bounds.center().x(), -bounds.center().y());
        p.drawPath(shrink.map(covered));
    });
}

QImage DamageMark() {
    return Paint(DamageSize.width(), DamageSize.height(), [](QPainter& p) {
        TDraw d(p, 0.8, true);
        // Smoke rising above the flames.
        p.setPen(Qt::NoPen);
        const QPointF puffs[] = {{30, 30}, {38, 20}, {28, 13}, {40, 8}, {22, 24}};
        const qreal radii[] = {11, 9, 8, 6, 7};
        // Puffs and radii are read with the same index, so both need as many entries as the loop
        // has steps. The opacity falls from 150 to 78 along the list.
        for (int i = 0; i < 5; ++i) {
            p.setBrush(QColor(96, 92, 90, 150 - i * 18));
            p.drawEllipse(puffs[i], radii[i], radii[i] * 0.85);
        }
        d.Fire(18, 78, 20, 34);
        d.Fire(44, 78, 20, 30);
        // The middle flame is drawn last, in front of the two at the sides.
        d.Fire(31, 80, 26, 46);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 240, 170, 200));
        p.drawEllipse(QPointF(31, 70), 5, 8);
    });
}

QImage DeleteMark() {
    return Paint(DeleteSize, DeleteSize, [](QPainter& p) { DrawDeleteMark(p, DeleteSize); });
}

// Picks dark or white text by the colour's brightness as the eye weighs it. Pure yellow has a grey
// value of 215 and gets dark text; pure red has 87 and gets white.
QColor TextOn(QRgb team) {
    return qGray(team) > 150 ? QColor(30, 30, 30) : QColor(255, 255, 255);
}

// Players count from 0 and the mark shows the number plus 1, so player 0 reads 1. The disc stays
// in the tile's top left quarter.
QImage TeamMark(int player) {
    const QRgb colour = TeamColour(player);
    return Paint(Tile, Tile, [&](QPainter& p) {
        const QPointF c(10.5, 10.5);
        p.setPen(RoundPen(QColor(255, 255, 255, 220), 1.2));
        // QColor made from a QRgb ignores its alpha, so the disc is opaque.
        p.setBrush(QColor(colour));
        p.drawEllipse(c, 8.5, 8.5);
        p.setPen(RoundPen(QColor(30, 24, 20), 0.9));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 7.6, 7.6);
        const QString digit = QString::number(player + 1);
        const qreal h = 9;
        p.setPen(RoundPen(TextOn(colour), 1.8));
        // Moved back by half the text's width and height to centre the digit in the disc.
        DrawStrokeText(p, QPointF(c.x() - StrokeTextWidth(h, digit) / 2, c.y() - h / 2), h, digit);
    });
}

QImage HouseFlag(int player) {
    const QColor colour = QColor(TeamColour(player));
    return Paint(Tile, Tile, [&](QPainter& p) {
        p.setPen(RoundPen(QColor(60, 44, 30), 1.8));
        p.drawLine(QPointF(7, 36), QPointF(7, 3));
        FillOutlinedEllipse(p, QRectF(5.2, 1.2, 3.6, 3.6), pal::Gold, 0.6);
        QPainterPath cloth;
        cloth.moveTo(8, 5);
        // The lower edge repeats this wave about 13 lower, drawn backwards, so the cloth keeps
        // nearly the same height along its length.
        cloth.cubicTo(15, 2, 20, 8, 28, 5);
        cloth.lineTo(29, 18);
        cloth.cubicTo(21, 21, 15, 15, 8, 18);
        cloth.closeSubpath();
        // A very dark team colour gets a light edge, as a dark one would not stand out. Pure blue,
        // with a grey value of 39, is below the limit.
        p.setPen(
            RoundPen(qGray(colour.rgb()) < 60 ? QColor(200, 200, 200) : QColor(30, 24, 20), 1.0));
        p.setBrush(colour);
        p.drawPath(cloth);
        // A fold: a soft shade across the cloth.
        p.save();
        // The two shading ellipses are taller than the cloth and would spill over its edges
        // without this clip.
        p.setClipPath(cloth);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 50));
        p.drawEllipse(QRectF(15, 0, 6, 22));
        p.setBrush(QColor(255, 255, 255, 50));
        p.drawEllipse(QRectF(9, 0, 5, 22));
        p.restore();
        FillOutlinedEllipse(p, QRectF(4, 34.5, 6, 3), QColor(0, 0, 0, 60), 0);
    });
}

QImage Pixel(QRgb colour) {
    // setPixel stores the value as it is, and this format expects colours already multiplied by
    // their alpha. For an opaque colour both forms are the same.
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, colour);
    return image;
}

} // namespace

// Entries that nothing below fills stay null images.
std::vector<QImage> BuildMapObjectPictures() {
    std::vector<QImage> pictures(MapPicture::Count);
    for (int32_t pos = 0; pos < BuildingCount; ++pos) {
        const THousePicture& h = HousePicture(pos);
        pictures[static_cast<std::size_t>(h.Picture)] = BuildHousePicture(pos);
        QImage& outline = pictures[static_cast<std::size_t>(h.Outline)];
        // Houses may share an outline index. The first one in building order supplies the picture,
        // which is also what BuildMapObjectPicture returns.
        if (outline.isNull())
            outline = Outline(h);
    }
    using namespace MapPicture;
    // The arguments are left, up, right, down, whatever the order in the constant's name. The
    // switch in BuildMapObjectPicture repeats these combinations and must match.
    pictures[RoadAll] = Road(true, true, true, true);
    pictures[RoadUpDown] = Road(false, true, false, true);
    pictures[RoadLeftRight] = Road(true, false, true, false);
    pictures[RoadLeftDown] = Road(true, false, false, true);
    pictures[RoadRightDown] = Road(false, false, true, true);
    pictures[RoadLeftUp] = Road(true, true, false, false);
    pictures[RoadRightUp] = Road(false, true, true, false);
    pictures[RoadLeftUpRight] = Road(true, true, true, false);
    pictures[RoadLeftDownRight] = Road(true, false, true, true);
    pictures[RoadLeftUpDown] = Road(true, true, false, true);
    pictures[RoadUpDownRight] = Road(false, true, true, true);
    pictures[PloughField] = Paint(Tile, Tile, [](QPainter& p) { DrawPloughField(p); });
    pictures[WineField] = Paint(Tile, Tile, [](QPainter& p) { DrawWineField(p); });
    pictures[Highlight] = HighlightMark();
    pictures[RoadOutline] = PlacingMark(0);
    pictures[PloughFieldOutline] = PlacingMark(1);
    pictures[WineFieldOutline] = PlacingMark(2);
    pictures[Damage] = DamageMark();
    // An image of one pixel and not a null one, so this entry differs from one that was not
    // filled.
    pictures[Blank] = NewImage(1, 1);
    pictures[Delete] = DeleteMark();
    // There are eight team marks but only seven house flags and minimap colours, hence two loops.
    // The same limits stand in the range checks of the functions below.
    for (int t = 0; t < 8; ++t)
        pictures[static_cast<std::size_t>(FirstTeamMark + t)] = TeamMark(t);
    for (int t = 0; t < 7; ++t) {
        pictures[static_cast<std::size_t>(FirstHouseFlag + t)] = HouseFlag(t);
        pictures[static_cast<std::size_t>(FirstMiniMapColour + t)] = Pixel(TeamColour(t));
    }
    return pictures;
}

// Makes only the picture asked for, and anew at each call. An index outside the list throws.
QImage BuildMapObjectPicture(int32_t index) {
    using namespace MapPicture;
    if (index < 0 || index >= Count)
        ThrowListRangeError(index, std::size_t(Count));
    // A house picture, or the outline of the first house that has it.
    for (int32_t pos = 0; pos < BuildingCount; ++pos) {
        const THousePicture& h = HousePicture(pos);
        if (h.Picture == index)
            return BuildHousePicture(pos);
        if (h.Outline == index)
            return Outline(h);
    }
    switch (index) {
    case RoadAll:
        return Road(true, true, true, true);
    case RoadUpDown:
        return Road(false, true, false, true);
    case RoadLeftRight:
        return Road(true, false, true, false);
    case RoadLeftDown:
        return Road(true, false, false, true);
    case RoadRightDown:
        return Road(false, false, true, true);
    case RoadLeftUp:
        return Road(true, true, false, false);
    case RoadRightUp:
        return Road(false, true, true, false);
    case RoadLeftUpRight:
        return Road(true, true, true, false);
    case RoadLeftDownRight:
        return Road(true, false, true, true);
    case RoadLeftUpDown:
        return Road(true, true, false, true);
    case RoadUpDownRight:
        return Road(false, true, true, true);
    case PloughField:
        return Paint(Tile, Tile, [](QPainter& p) { DrawPloughField(p); });
    case WineField:
        return Paint(Tile, Tile, [](QPainter& p) { DrawWineField(p); });
    case Highlight:
        return HighlightMark();
    case RoadOutline:
        return PlacingMark(0);
    case PloughFieldOutline:
        return PlacingMark(1);
    case WineFieldOutline:
        return PlacingMark(2);
    case Damage:
        return DamageMark();
    case Blank:
        return NewImage(1, 1);
    case Delete:
        return DeleteMark();
    default:
        break;
    }
    // The distance from the first index of a group is the player: FirstTeamMark + 2 gives player
    // 2, whose mark reads 3.
    if (index >= FirstTeamMark && index < FirstTeamMark + 8)
        return TeamMark(index - FirstTeamMark);
    if (index >= FirstHouseFlag && index < FirstHouseFlag + 7)
        return HouseFlag(index - FirstHouseFlag);
    if (index >= FirstMiniMapColour && index < FirstMiniMapColour + 7)
        return Pixel(TeamColour(index - FirstMiniMapColour));
    // An index within the list that has no picture gives a null image, like an entry left unfilled
    // in the whole list.
    return QImage();
}

} // namespace ulv::art

namespace ulv {

// Lets a caller learn the size without painting. Any picture that is not one tile large needs its
// own case here, because the last line gives the tile's size for whatever is left.
QSize MapObjectPictureSize(int32_t index) {
    using namespace MapPicture;
    using art::DamageSize, art::DeleteSize, art::Tile;
    if (index < 0 || index >= Count)
        ThrowListRangeError(index, std::size_t(Count));
    // As BuildMapObjectPicture draws them: a house picture at its own size, an outline as large
    // as the tiles the house covers.
    for (int32_t pos = 0; pos < BuildingCount; ++pos) {
        const THousePicture& h = HousePicture(pos);
        if (h.Picture == index)
            return art::HousePictureSize(pos);
        // Outline paints onto an image of exactly this width and height.
        if (h.Outline == index)
            return h.Footprint.size();
    }
    if (index == Damage)
        return DamageSize;
    if (index == Delete)
        return QSize(DeleteSize, DeleteSize);
    // The minimap colours are single pixels, as Pixel makes them.
    if (index == Blank || (index >= FirstMiniMapColour && index < FirstMiniMapColour + 7))
        return QSize(1, 1);
    // The road pieces, the fields, the highlight and placing marks, the team marks and flags.
    return QSize(Tile, Tile);
}

} // namespace ulv
