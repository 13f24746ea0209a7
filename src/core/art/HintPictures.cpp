// The hint panel's 24 pictures. Each is a small scene in the style of the other pictures: a sky,
// the ground, the village's houses and trees where they fit, and simple figures and animals.

#include "art/HintPictures.h"

#include "art/ArtKit.h"
#include "art/Builders.h"
#include "vocabulary/Types.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace ulv {

using namespace art;

namespace {

// Paints the hint panel's scenes, one per call, into a fresh image. HintPicture checks the number,
// opens a painter, calls the matching entry of the Painters table and lays the frame on top. A
// scene works from back to front, so later shapes cover earlier ones and the order of the calls is
// part of the picture. DrawFigure reports where the hands and head ended up, and scenes hang tools
// on those points, so a changed pose carries its tool along. The helpers share one painter and can
// leave its pen and brush changed, so a scene sets what it needs before it draws.
constexpr qreal W = HintPictureWidth;
constexpr qreal H = HintPictureHeight;
// Turns degrees into the radians that std::sin and std::cos take. Qt's own calls need no such
// factor: rotate takes plain degrees, and drawArc takes sixteenths of a degree, hence the `* 16`
// at those calls.
constexpr qreal Degree = std::numbers::pi / 180.0;

// ---- Scenery ------------------------------------------------------------------------------------

void Sky(QPainter& p, const QColor& top, const QColor& bottom) {
    // The gradient runs over the full picture height and the rectangle fills the whole picture, so
    // a sky has to come first in a scene: it wipes out whatever was painted before it.
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0, top);
    sky.setColorAt(1, bottom);
    p.fillRect(QRectF(0, 0, W, H), sky);
}

void DaySky(QPainter& p) {
    Sky(p, QColor(142, 180, 214), QColor(234, 230, 210));
}

// Two overlapping ellipses on `centre`: a wide flat one 2 * size across, and a smaller puff set
// slightly to the right and higher. At size 34 the cloud is 68 wide. The fill is a little
// transparent, so the sky shows through and the overlap looks denser.
void Cloud(QPainter& p, QPointF centre, qreal size) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(252, 250, 244, 210));
    p.drawEllipse(QRectF(centre.x() - size, centre.y() - size * 0.25, size * 2, size * 0.55));
    p.drawEllipse(
        QRectF(centre.x() - size * 0.5, centre.y() - size * 0.55, size * 1.1, size * 0.7));
}

void Sun(QPainter& p, QPointF centre, qreal radius) {
    // The glow reaches 2.2 times the radius and fades to full transparency exactly at the edge of
    // the ellipse painted with it, so no rim shows. The solid disc goes on afterwards, or the glow
    // would tint it.
    QRadialGradient glow(centre, radius * 2.2);
    glow.setColorAt(0, QColor(255, 240, 170, 200));
    glow.setColorAt(1, QColor(255, 240, 170, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius * 2.2, radius * 2.2);
    FillOutlinedEllipse(p, QRectF(centre.x() - radius, centre.y() - radius, radius * 2, radius * 2),
                        QColor(250, 214, 96), 1.2, QColor(214, 160, 60));
}

// Rolling ground from about `top` down to the bottom edge.
void Ground(QPainter& p, qreal top, const QColor& colour, qreal wave = 8) {
    QPainterPath ground;
    // The surface starts half a wave below `top` at the left edge and ends 0.3 of a wave above it
    // at the right. For top 170 and wave 8 that is y 174 at the left, about 170 in the middle and
    // 167.6 at the right. Things meant to stand on the ground need a foot somewhat below `top`,
    // not exactly on it.
    ground.moveTo(0, top + wave * 0.5);
    ground.cubicTo(W * 0.3, top - wave, W * 0.6, top + wave, W, top - wave * 0.3);
    ground.lineTo(W, H);
    ground.lineTo(0, H);
    ground.closeSubpath();
    // The shading begins at the highest control point of the surface and ends at the bottom edge,
    // so the ground is lightest along its crest and darkens towards the viewer.
    QLinearGradient shade(0, top - wave, 0, H);
    shade.setColorAt(0, Shade(colour, 0.08));
    shade.setColorAt(1, Shade(colour, -0.18));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(ground);
}

// A fixed ridge line whose peaks rise up to 34 above `base`, on a band that goes 30 below it. It
// belongs between sky and ground: with base 150 the band ends at y 180, and ground starting near
// 168 then covers its straight lower edge.
void FarHills(QPainter& p, qreal base, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(Polygon({{0, base},
                        {50, base - 26},
                        {110, base - 12},
                        {170, base - 34},
                        {240, base - 14},
                        {290, base - 28},
                        {W, base - 18},
                        {W, base + 30},
                        {0, base + 30}}));
}

// The line is 2 wide and its centre runs 1 inside the edges, so it covers the outer 2 pixels and
// none of it falls outside the image. The brush is cleared first because drawRect would otherwise
// fill over the finished scene.
void Frame(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(90, 70, 50), 2));
    p.drawRect(QRectF(1, 1, W - 2, H - 2));
}

void House(QPainter& p, int32_t building, const QRectF& box) {
    DrawHouseIcon(p, building, box);
}

// An arrow along a line, with a filled head at `to`.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, qreal width = 4) {
    // The direction vector is divided by its length below, so an arrow whose ends coincide draws
    // nothing instead of dividing by zero.
    const QPointF d = to - from;
    const qreal length = std::hypot(d.x(), d.y());
    if (length <= 0)
        return;
    const QPointF unit = d / length;
    const QPointF normal(-unit.y(), unit.x());
    // The head scales with the line: width 4 gives a head 12 long and 7.2 to either side.
    const qreal head = width * 3;
    p.setPen(RoundPen(colour, width));
    // The shaft stops 0.8 of a head short of the tip. With width 4 it ends 9.6 before `to`, which
    // is 2.4 inside the head's base at 12, so there is no gap and the round end of the line does
    // not blunt the point.
    p.drawLine(from, to - unit * head * 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(Polygon(
        {to, to - unit * head + normal * head * 0.6, to - unit * head - normal * head * 0.6}));
}

// A curved arrow through a control point.
void CurvedArrow(QPainter& p, QPointF from, QPointF via, QPointF to, const QColor& colour,
                 qreal width = 4) {
    // This full curve is never drawn. It only yields the point at 0.9 of the way, where the shaft
    // hands over to the straight arrow that carries the head.
    QPainterPath path;
    path.moveTo(from);
    path.quadTo(via, to);
    const QPointF end = path.pointAtPercent(0.9);
    // The shaft uses the same control point but ends at `end`, so it arrives there heading nearly
    // the way the head points. The head takes its direction from the short chord `end` to `to`,
    // which is close to the curve's own direction at the tip.
    QPainterPath shaft;
    shaft.moveTo(from);
    shaft.quadTo(via, end);
    p.setPen(RoundPen(colour, width));
    // drawPath also fills an open path with the current brush, as if it were closed. Without
    // clearing the brush the bow of the curve would become a solid patch.
    p.setBrush(Qt::NoBrush);
    p.drawPath(shaft);
    Arrow(p, end, to, colour, width);
}

// ---- People
// ---------------------------------------------------------------------------------------

enum class THat { None, Helmet, Hood, Cap, Crown, Chef };

// The look and pose of one person, with defaults for a plain standing figure, so a scene sets only
// what differs. Left and right are the viewer's: LeftArm is the arm at the smaller x. The struct
// is plain data and can be copied to show the same person twice in different poses.
struct TFigure {
    QColor Tunic = pal::Blue;
    QColor Legs = QColor(92, 74, 60);
    QColor Skin = pal::Skin;
    QColor Hair = QColor(110, 76, 44);
    THat Hat = THat::None;
    // Arm angles in degrees from hanging straight down; positive raises the arm outwards.
    qreal LeftArm = 15;
    // Same scale as the left arm, mirrored: 0 hangs down, 90 points straight out to the right, 180
    // points straight up.
    qreal RightArm = 15;
    // Closes the eye at the viewer's right. It has no effect while Sleeping is set, as that draws
    // both eyes closed.
    bool Wink = false;
    // Draws both eyes as short lines and leaves the mouth out, unless Frown is set as well.
    bool Sleeping = false;
    bool Frown = false;
    // Legs apart as in a stride (0: standing).
    qreal Stride = 0;
};

// Points in the same painter coordinates that were passed to DrawFigure. If the figure was drawn
// under a translate or rotate, they are valid only while that transform is still in place.
struct THands {
    QPointF Left;
    QPointF Right;
    QPointF Head;
    qreal HeadRadius = 0;
};

// Sizes are all multiples of the head radius, so a hat fits any figure height. It is painted after
// the face and lies over it.
void Hat(QPainter& p, QPointF head, qreal r, THat hat) {
    switch (hat) {
    case THat::None:
        break;
    case THat::Helmet: {
        QPainterPath helmet;
        // The two control points sit 1.5 r up, but a curve reaches only three quarters of the way
        // towards them: the dome's top is 0.25 * 0.05 + 0.75 * 1.5, about 1.14 r above the centre,
        // just clear of the head's own top at 1 r.
        helmet.moveTo(head.x() - r * 1.1, head.y() - r * 0.05);
        helmet.cubicTo(head.x() - r * 1.1, head.y() - r * 1.5, head.x() + r * 1.1,
                       head.y() - r * 1.5, head.x() + r * 1.1, head.y() - r * 0.05);
        helmet.closeSubpath();
        FillOutlined(p, helmet, pal::Iron, 1.2);
        p.setPen(RoundPen(Shade(pal::Iron, -0.3), 1.5));
        // The nose guard, a short line that runs down from the rim over the middle of the face.
        p.drawLine(QPointF(head.x(), head.y() - r * 0.1), QPointF(head.x(), head.y() + r * 0.45));
        break;
    }
    case THat::Hood: {
        QPainterPath hood;
        hood.moveTo(head.x() - r * 1.15, head.y() + r * 0.6);
        // One closed outline forms a band: this curve goes over the outside from left to right,
        // the second comes back along the inside. The outer top lies 1.05 r above the centre and
        // the inner top about 0.53 r, so the cloth covers the crown of the head and leaves the
        // face open.
        hood.cubicTo(head.x() - r * 1.3, head.y() - r * 1.6, head.x() + r * 1.3, head.y() - r * 1.6,
                     head.x() + r * 1.15, head.y() + r * 0.6);
        hood.lineTo(head.x() + r * 0.8, head.y() + r * 0.6);
        hood.cubicTo(head.x() + r * 0.9, head.y() - r * 0.9, head.x() - r * 0.9, head.y() - r * 0.9,
                     head.x() - r * 0.8, head.y() + r * 0.6);
        hood.closeSubpath();
        FillOutlined(p, hood, QColor(96, 120, 70), 1.0);
        break;
    }
    case THat::Cap: {
        QPainterPath cap;
        cap.moveTo(head.x() - r, head.y() - r * 0.35);
        // The right end reaches out to 1.5 r while the left stops at the head's edge, which makes
        // the peak. It points to the viewer's right whichever way the figure is meant to look.
        cap.cubicTo(head.x() - r, head.y() - r * 1.4, head.x() + r, head.y() - r * 1.4,
                    head.x() + r * 1.5, head.y() - r * 0.5);
        cap.closeSubpath();
        FillOutlined(p, cap, pal::Red, 1.0);
        break;
    }
    case THat::Crown: {
        // The base line lies 0.75 r above the centre, inside the head circle, so the crown sits on
        // the head instead of floating over it. The middle point is the tallest, at 1.8 r above
        // the centre.
        const qreal y = head.y() - r * 0.75;
        FillOutlined(p,
                     Polygon({{head.x() - r * 0.8, y},
                              {head.x() - r * 0.9, y - r * 0.9},
                              {head.x() - r * 0.45, y - r * 0.45},
                              {head.x(), y - r * 1.05},
                              {head.x() + r * 0.45, y - r * 0.45},
                              {head.x() + r * 0.9, y - r * 0.9},
                              {head.x() + r * 0.8, y}}),
                     pal::Gold, 1.0);
        break;
    }
    case THat::Chef: {
        FillOutlinedEllipse(p, QRectF(head.x() - r * 0.95, head.y() - r * 2.0, r * 1.9, r * 1.3),
                            QColor(250, 248, 240), 1.0);
        // The band is drawn after the puff and covers its lower edge, so the two shapes read as
        // one hat.
        FillOutlined(p, QRectF(head.x() - r * 0.75, head.y() - r * 1.05, r * 1.5, r * 0.45),
                     QColor(250, 248, 240), 1.0);
        break;
    }
    }
}

// Eyes and mouth are placed by the head's radius, while the line widths have a lower limit so that
// a small face keeps visible features. Eyes are single points drawn with a thick pen, so the pen's
// width sets the size of the eye. Sleeping is tested first and overrides Wink.
void Face(QPainter& p, QPointF head, qreal r, const TFigure& figure) {
    const qreal eyeY = head.y() - r * 0.1;
    p.setPen(RoundPen(pal::Ink, std::max(1.2, r * 0.16)));
    if (figure.Sleeping) {
        p.drawLine(QPointF(head.x() - r * 0.5, eyeY), QPointF(head.x() - r * 0.15, eyeY));
        p.drawLine(QPointF(head.x() + r * 0.15, eyeY), QPointF(head.x() + r * 0.5, eyeY));
    } else {
        p.setBrush(pal::Ink);
        p.drawPoint(QPointF(head.x() - r * 0.33, eyeY));
        if (figure.Wink)
            p.drawLine(QPointF(head.x() + r * 0.15, eyeY), QPointF(head.x() + r * 0.52, eyeY));
        else
            p.drawPoint(QPointF(head.x() + r * 0.33, eyeY));
    }
    p.setPen(RoundPen(pal::Ink, std::max(1.0, r * 0.11)));
    p.setBrush(Qt::NoBrush);
    // Qt measures arc angles counter-clockwise from three o'clock. The smile runs from 200 to 340
    // degrees, through the bottom of this box. The frown runs from 30 to 150, over the top, and
    // the box is moved down by 0.3 r so that its arch lies where a mouth belongs and not up at the
    // eyes.
    const QRectF mouth(head.x() - r * 0.4, head.y() + r * 0.05, r * 0.8, r * 0.55);
    if (figure.Frown)
        p.drawArc(mouth.translated(0, r * 0.3), 30 * 16, 120 * 16);
    else if (!figure.Sleeping)
        p.drawArc(mouth, 200 * 16, 140 * 16);
}

// A cartoon person standing on `foot`, `height` tall. Returns where its hands and head are, so
// that tools can be put into them.
THands DrawFigure(QPainter& p, QPointF foot, qreal height, const TFigure& figure) {
    // All measures derive from `height`, and the head's top lands exactly `height` above the foot.
    // For a height of 100: r is 13, the head's centre 87 above the foot, the neck 74, the
    // shoulders 69, the hip 40, and an arm is 34 long. Scenes rely on these when they place a
    // figure behind a window or a desk.
    const qreal r = height * 0.13;
    const QPointF head(foot.x(), foot.y() - height + r);
    const qreal neck = head.y() + r;
    const qreal hip = foot.y() - height * 0.4;
    const qreal shoulderY = neck + height * 0.05;
    const qreal armLength = height * 0.34;
    const qreal limb = std::max(2.0, height * 0.085);

    // Legs.
    p.setPen(RoundPen(figure.Legs, limb));
    // Each leg goes from a fixed hip point to a foot moved outwards by the stride. At height 110 a
    // standing foot is 7.7 from the middle, and a stride of 0.12 makes that 20.9. The leg ends
    // half a line width above the foot point, so the thick line does not sink below it.
    p.drawLine(QPointF(foot.x() - height * 0.06, hip),
               QPointF(foot.x() - height * (0.07 + figure.Stride), foot.y() - limb * 0.5));
    p.drawLine(QPointF(foot.x() + height * 0.06, hip),
               QPointF(foot.x() + height * (0.07 + figure.Stride), foot.y() - limb * 0.5));
    // Shoes are single points drawn with a thick pen, set slightly outwards from the leg so that
    // the toes show.
    p.setPen(RoundPen(pal::Ink, limb * 0.9));
    p.drawPoint(
        QPointF(foot.x() - height * (0.07 + figure.Stride) - limb * 0.2, foot.y() - limb * 0.4));
    p.drawPoint(
        QPointF(foot.x() + height * (0.07 + figure.Stride) + limb * 0.2, foot.y() - limb * 0.4));

    // Arms behind the tunic's edge.
    const QPointF leftShoulder(foot.x() - height * 0.13, shoulderY);
    const QPointF rightShoulder(foot.x() + height * 0.13, shoulderY);
    THands hands;
    // An angle of 0 gives the vector (0, 1), straight down since y grows downwards, and 90 gives
    // (1, 0), straight out. The left arm negates x to mirror it. With an arm 34 long and an angle
    // of 160, the hand ends 11.6 outwards and 32 above the shoulder.
    hands.Left =
        leftShoulder +
        QPointF(-std::sin(figure.LeftArm * Degree), std::cos(figure.LeftArm * Degree)) * armLength;
    hands.Right =
        rightShoulder +
        QPointF(std::sin(figure.RightArm * Degree), std::cos(figure.RightArm * Degree)) * armLength;
    p.setPen(RoundPen(Shade(figure.Tunic, -0.15), limb));
    p.drawLine(leftShoulder, hands.Left);
    p.drawLine(rightShoulder, hands.Right);

    // Tunic.
    QPainterPath tunic;
    // Narrow at the neck and wider at the hem, which hangs 0.05 of the height below the hip and so
    // covers the tops of the legs.
    tunic.moveTo(foot.x() - height * 0.12, neck);
    tunic.lineTo(foot.x() + height * 0.12, neck);
    tunic.lineTo(foot.x() + height * 0.19, hip + height * 0.05);
    tunic.lineTo(foot.x() - height * 0.19, hip + height * 0.05);
    tunic.closeSubpath();
    FillOutlined(p, tunic, figure.Tunic, 1.0);
    p.setPen(RoundPen(QColor(90, 62, 40), std::max(1.0, height * 0.03)));
    p.drawLine(QPointF(foot.x() - height * 0.16, hip - height * 0.02),
               QPointF(foot.x() + height * 0.16, hip - height * 0.02));

    // Hands and head.
    p.setPen(RoundPen(pal::Ink, 0.8));
    p.setBrush(figure.Skin);
    // Hands come after the arms and the tunic so that they stay visible in front of the body.
    // Tools are drawn later still, by the caller, and therefore lie over the hand.
    p.drawEllipse(hands.Left, limb * 0.62, limb * 0.62);
    p.drawEllipse(hands.Right, limb * 0.62, limb * 0.62);
    // Helmet, hood and cap get no hair, as it would stick out around them. The hair is an ellipse
    // only slightly larger than the head, and the face painted over it leaves just a thin rim at
    // the top and sides.
    if (figure.Hat == THat::None || figure.Hat == THat::Crown || figure.Hat == THat::Chef) {
        QPainterPath hair;
        hair.addEllipse(QRectF(head.x() - r * 1.05, head.y() - r * 1.08, r * 2.1, r * 1.5));
        FillOutlined(p, hair, figure.Hair, 0.8);
    }
    FillOutlinedEllipse(p, QRectF(head.x() - r, head.y() - r, r * 2, r * 2), figure.Skin, 1.0);
    Face(p, head, r, figure);
    Hat(p, head, r, figure.Hat);
    hands.Head = head;
    hands.HeadRadius = r;
    return hands;
}

// ---- Things held and things lying about -------------------------------------------------------

void Spear(QPainter& p, QPointF hand, qreal length, qreal angle) {
    // The angle is measured clockwise from straight up: 0 points up and 90 to the right. Sword and
    // Axe use the same measure, which differs from the arm angles of TFigure, where 0 hangs down.
    const QPointF dir(std::sin(angle * Degree), -std::cos(angle * Degree));
    // The hand grips the shaft at 0.3 of its length from the lower end. The iron point is added on
    // top, so the whole spear is 12 longer than `length`.
    const QPointF top = hand + dir * length * 0.7;
    const QPointF bottom = hand - dir * length * 0.3;
    p.setPen(RoundPen(pal::Wood, 2.5));
    p.drawLine(bottom, top);
    const QPointF normal(-dir.y(), dir.x());
    FillOutlined(p, Polygon({top + dir * 12, top + normal * 4, top - normal * 4}), pal::Iron, 1.0);
}

void Sword(QPainter& p, QPointF hand, qreal length, qreal angle) {
    // Same angle as in Spear, clockwise from straight up. The hand is at the hilt and the whole
    // blade lies ahead of it, starting 4 from the hand and narrowing from 5 wide to 1 before the
    // point.
    const QPointF dir(std::sin(angle * Degree), -std::cos(angle * Degree));
    const QPointF normal(-dir.y(), dir.x());
    const QPointF tip = hand + dir * length;
    FillOutlined(p,
                 Polygon({hand + normal * 2.5 + dir * 4, tip + normal * 0.5, tip + dir * 3,
                          tip - normal * 0.5, hand - normal * 2.5 + dir * 4}),
                 QColor(210, 214, 222), 1.0);
    p.setPen(RoundPen(pal::Gold, 3));
    // The guard crosses the blade at a right angle, 7 to either side and 3 ahead of the hand. It
    // is drawn last and so covers the blade's blunt start.
    p.drawLine(hand + dir * 3 + normal * 7, hand + dir * 3 - normal * 7);
}

void Axe(QPainter& p, QPointF hand, qreal length, qreal angle) {
    const QPointF dir(std::sin(angle * Degree), -std::cos(angle * Degree));
    const QPointF normal(-dir.y(), dir.x());
    const QPointF top = hand + dir * length * 0.75;
    p.setPen(RoundPen(pal::Wood, 3));
    p.drawLine(hand - dir * length * 0.25, top);
    // The blade sits on one side only, the side clockwise from the shaft: for an axe held straight
    // up that is the right. Its edge is 12 high and its neck 6, so it flares outwards.
    FillOutlined(p,
                 Polygon({top - dir * 2, top + normal * 12 - dir * 6, top + normal * 14 + dir * 6,
                          top + dir * 4}),
                 pal::Iron, 1.0);
}

void Log(QPainter& p, QPointF centre, qreal length, qreal thickness) {
    const QRectF body(centre.x() - length / 2, centre.y() - thickness / 2, length, thickness);
    FillOutlined(p, body, pal::Wood, 1.0);
    // The cut end is an ellipse centred on the right edge of the body, so half of it reaches past
    // `length`: a log 12 thick extends 3.6 further to the right than its body.
    FillOutlinedEllipse(
        p, QRectF(body.right() - thickness * 0.3, body.top(), thickness * 0.6, thickness),
        pal::WoodLight, 1.0);
    p.setPen(RoundPen(pal::Timber, 1));
    p.drawEllipse(QPointF(body.right(), centre.y()), thickness * 0.12, thickness * 0.25);
}

void Crate(QPainter& p, QRectF box) {
    FillOutlined(p, box, pal::WoodLight, 1.2);
    p.setPen(RoundPen(pal::Timber, 1.2));
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
}

void Sack(QPainter& p, QPointF foot, qreal size) {
    QPainterPath sack;
    // `foot` is the middle of the flat bottom. Both sides bulge and meet at the neck 0.95 of the
    // size higher up, and the cord is drawn a little below that.
    sack.moveTo(foot.x() - size * 0.5, foot.y());
    sack.cubicTo(foot.x() - size * 0.7, foot.y() - size * 0.8, foot.x() - size * 0.2,
                 foot.y() - size, foot.x(), foot.y() - size * 0.95);
    sack.cubicTo(foot.x() + size * 0.2, foot.y() - size, foot.x() + size * 0.7,
                 foot.y() - size * 0.8, foot.x() + size * 0.5, foot.y());
    sack.closeSubpath();
    FillOutlined(p, sack, QColor(214, 196, 150), 1.0);
    p.setPen(RoundPen(QColor(150, 110, 60), 1.5));
    p.drawLine(QPointF(foot.x() - size * 0.18, foot.y() - size * 0.85),
               QPointF(foot.x() + size * 0.18, foot.y() - size * 0.85));
}

void TeamFlag(QPainter& p, QPointF foot, qreal height, const QColor& colour) {
    p.setPen(RoundPen(pal::Timber, 2));
    p.drawLine(foot, foot - QPointF(0, height));
    QPainterPath flag;
    // The cloth always blows to the right and reaches 0.55 of the height from the pole, so a flag
    // 46 high needs about 25 free to its right. Its upper and lower edges use different control
    // points, which gives the wave.
    flag.moveTo(foot.x(), foot.y() - height);
    flag.cubicTo(foot.x() + height * 0.25, foot.y() - height * 1.05, foot.x() + height * 0.35,
                 foot.y() - height * 0.85, foot.x() + height * 0.55, foot.y() - height * 0.9);
    flag.lineTo(foot.x() + height * 0.55, foot.y() - height * 0.6);
    flag.cubicTo(foot.x() + height * 0.35, foot.y() - height * 0.55, foot.x() + height * 0.25,
                 foot.y() - height * 0.75, foot.x(), foot.y() - height * 0.7);
    flag.closeSubpath();
    FillOutlined(p, flag, colour, 1.0);
}

void RedTriangle(QPainter& p, QPointF centre, qreal size) {
    FillOutlined(p,
                 Polygon({{centre.x(), centre.y() - size * 0.6},
                          {centre.x() + size * 0.6, centre.y() + size * 0.45},
                          {centre.x() - size * 0.6, centre.y() + size * 0.45}}),
                 pal::Red, 1.5, QColor(120, 30, 24));
}

void Star5(QPainter& p, QPointF centre, qreal radius, const QColor& fill) {
    QPainterPath star;
    // Ten points, 36 degrees apart, alternate between the full radius and 0.45 of it. The start at
    // -90 degrees puts the first tip straight up, as y grows downwards. With radius 9 the inner
    // corners lie 4.05 from the centre.
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 == 0 ? radius : radius * 0.45;
        const qreal a = (-90 + i * 36) * Degree;
        const QPointF point = centre + QPointF(std::cos(a), std::sin(a)) * r;
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    FillOutlined(p, star, fill, 1.0, QColor(150, 110, 30));
}

void Sparkle(QPainter& p, QPointF centre, qreal size, const QColor& colour) {
    p.setPen(RoundPen(colour, 1.4));
    p.drawLine(centre - QPointF(size, 0), centre + QPointF(size, 0));
    p.drawLine(centre - QPointF(0, size), centre + QPointF(0, size));
}

// Letters "Z" of a sleeper, growing as they rise.
void Snore(QPainter& p, QPointF start) {
    p.setPen(RoundPen(QColor(70, 80, 120), 2));
    // Each letter is 1.35 times the one before, and the step to the next is taken before growing:
    // 7, then 9.45, then about 12.8. The first step is 6.3 to the right and 9.8 up, so bigger
    // letters also get more room.
    qreal size = 7;
    QPointF at = start;
    for (int i = 0; i < 3; ++i) {
        DrawStrokeText(p, at, size, u"Z");
        at += QPointF(size * 0.9, -size * 1.4);
        size *= 1.35;
    }
}

void QuestionMark(QPainter& p, QPointF topLeft, qreal size, const QColor& colour) {
    // The line width follows the size, so the mark keeps its weight at any scale: size 22 gives a
    // line about 3.5 wide.
    p.setPen(RoundPen(colour, size * 0.16));
    DrawStrokeText(p, topLeft, size, u"?");
}

// ---- Animals
// ---------------------------------------------------------------------------------------

void Sheep(QPainter& p, QPointF centre, qreal size, bool facingRight = true) {
    const qreal s = facingRight ? 1 : -1;
    p.setPen(RoundPen(pal::Ink, size * 0.09));
    for (qreal dx : {-0.3, -0.1, 0.15, 0.35})
        p.drawLine(centre + QPointF(dx * size, size * 0.2),
                   centre + QPointF(dx * size, size * 0.6));
    QPainterPath wool;
    // The wool is eight overlapping ellipses in a ring plus one in the middle. With the default
    // odd-even rule the overlaps would count as holes. The winding rule keeps them filled, and
    // simplified() then merges all of it into one shape, so the outline follows only the outer
    // edge.
    wool.setFillRule(Qt::WindingFill);
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * 45 * Degree;
        wool.addEllipse(centre + QPointF(std::cos(a) * size * 0.38, std::sin(a) * size * 0.22),
                        size * 0.24, size * 0.22);
    }
    wool.addEllipse(centre, size * 0.42, size * 0.28);
    FillOutlined(p, wool.simplified(), QColor(246, 244, 236), 1.0);
    // Scenes that dress the animal repeat this offset by hand: the head lies 0.55 of the size
    // ahead of the centre and 0.18 above it.
    const QPointF head = centre + QPointF(s * size * 0.55, -size * 0.18);
    FillOutlinedEllipse(
        p, QRectF(head.x() - size * 0.16, head.y() - size * 0.13, size * 0.32, size * 0.26),
        QColor(70, 62, 58), 1.0);
    p.setPen(RoundPen(Qt::white, size * 0.05));
    p.drawPoint(head + QPointF(s * size * 0.05, -size * 0.03));
}

// Unlike Sheep, this one is placed by its feet. `s` mirrors body, head and beak by changing the
// sign of their x offsets; the two legs stay as they are.
void Chicken(QPainter& p, QPointF foot, qreal size, bool facingRight = true) {
    const qreal s = facingRight ? 1 : -1;
    p.setPen(RoundPen(QColor(220, 150, 40), size * 0.06));
    p.drawLine(foot + QPointF(-size * 0.1, 0), foot + QPointF(-size * 0.05, -size * 0.3));
    p.drawLine(foot + QPointF(size * 0.12, 0), foot + QPointF(size * 0.07, -size * 0.3));
    QPainterPath body;
    // The outline runs from the tail under the belly to the breast, up to the head and back along
    // the neck. The last curve ends exactly where the first began, so no closing call is needed.
    body.moveTo(foot + QPointF(-s * size * 0.45, -size * 0.75));
    body.cubicTo(foot + QPointF(-s * size * 0.5, -size * 0.2),
                 foot + QPointF(s * size * 0.4, -size * 0.15),
                 foot + QPointF(s * size * 0.35, -size * 0.6));
    body.lineTo(foot + QPointF(s * size * 0.3, -size * 0.95));
    body.cubicTo(foot + QPointF(s * size * 0.1, -size * 1.05),
                 foot + QPointF(s * size * 0.05, -size * 0.7),
                 foot + QPointF(-s * size * 0.45, -size * 0.75));
    FillOutlined(p, body, QColor(250, 246, 236), 1.0);
    const QPointF head = foot + QPointF(s * size * 0.3, -size * 0.95);
    FillOutlined(p,
                 Polygon({head + QPointF(-size * 0.08, -size * 0.08),
                          head + QPointF(0, -size * 0.2), head + QPointF(size * 0.08, -size * 0.08),
                          head + QPointF(size * 0.02, -size * 0.13)}),
                 pal::Red, 0.8);
    FillOutlined(p,
                 Polygon({head + QPointF(s * size * 0.08, -size * 0.02),
                          head + QPointF(s * size * 0.22, size * 0.03),
                          head + QPointF(s * size * 0.08, size * 0.08)}),
                 QColor(236, 170, 40), 0.8);
    p.setPen(RoundPen(pal::Ink, size * 0.06));
    p.drawPoint(head + QPointF(s * size * 0.02, -size * 0.02));
}

void Pig(QPainter& p, QPointF centre, qreal size) {
    const QColor pink(236, 170, 170);
    p.setPen(RoundPen(Shade(pink, -0.3), size * 0.1));
    // The legs come before the body so that their upper ends vanish behind it. The feet are half
    // the size below `centre`.
    for (qreal dx : {-0.3, -0.1, 0.15, 0.3})
        p.drawLine(centre + QPointF(dx * size, size * 0.2),
                   centre + QPointF(dx * size, size * 0.5));
    FillOutlinedEllipse(
        p, QRectF(centre.x() - size * 0.5, centre.y() - size * 0.3, size, size * 0.6), pink, 1.0);
    // The head is 0.45 of the size to the right and 0.2 up. The scene with the crown depends on
    // this place, so moving the head means moving the crown too.
    const QPointF head = centre + QPointF(size * 0.45, -size * 0.2);
    FillOutlinedEllipse(
        p, QRectF(head.x() - size * 0.22, head.y() - size * 0.22, size * 0.44, size * 0.44), pink,
        1.0);
    FillOutlinedEllipse(
        p, QRectF(head.x() + size * 0.1, head.y() - size * 0.02, size * 0.18, size * 0.14),
        Shade(pink, -0.1), 0.8);
    FillOutlined(p,
                 Polygon({head + QPointF(-size * 0.15, -size * 0.15),
                          head + QPointF(-size * 0.1, -size * 0.35),
                          head + QPointF(-size * 0.0, -size * 0.18)}),
                 pink, 0.8);
    p.setPen(RoundPen(pal::Ink, size * 0.05));
    p.drawPoint(head + QPointF(size * 0.02, -size * 0.07));
    p.setPen(RoundPen(Shade(pink, -0.3), size * 0.04));
    p.setBrush(Qt::NoBrush);
    // An arc of 300 degrees is a ring that does not quite close, which reads as a curled tail at
    // the left end of the body.
    p.drawArc(QRectF(centre.x() - size * 0.62, centre.y() - size * 0.25, size * 0.15, size * 0.15),
              0, 300 * 16);
}

void Cow(QPainter& p, QPointF centre, qreal size) {
    p.setPen(RoundPen(pal::Ink, size * 0.09));
    for (qreal dx : {-0.35, -0.2, 0.2, 0.35})
        p.drawLine(centre + QPointF(dx * size, size * 0.2),
                   centre + QPointF(dx * size, size * 0.55));
    // The body ends 0.24 of the size below `centre`, while the legs go on to 0.55, which is the
    // measure to use when standing the cow on something.
    const QRectF body(centre.x() - size * 0.5, centre.y() - size * 0.28, size, size * 0.52);
    QPainterPath hide;
    hide.addRoundedRect(body, size * 0.16, size * 0.16);
    FillOutlined(p, hide, QColor(250, 248, 240), 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 54, 50));
    p.drawEllipse(
        QRectF(body.left() + size * 0.1, body.top() + size * 0.06, size * 0.25, size * 0.2));
    p.drawEllipse(
        QRectF(body.left() + size * 0.55, body.top() + size * 0.2, size * 0.2, size * 0.22));
    // Body and legs are seen from the side, but the head faces the viewer, hence two eyes, two
    // horns and a muzzle in the middle.
    const QPointF head = centre + QPointF(size * 0.62, -size * 0.25);
    FillOutlinedEllipse(
        p, QRectF(head.x() - size * 0.17, head.y() - size * 0.2, size * 0.34, size * 0.4),
        QColor(250, 248, 240), 1.0);
    FillOutlinedEllipse(
        p, QRectF(head.x() - size * 0.15, head.y() + size * 0.05, size * 0.3, size * 0.17),
        QColor(236, 180, 170), 0.8);
    p.setPen(RoundPen(pal::Ink, size * 0.05));
    p.drawPoint(head + QPointF(-size * 0.06, -size * 0.06));
    p.drawPoint(head + QPointF(size * 0.06, -size * 0.06));
    p.setPen(RoundPen(QColor(230, 220, 190), size * 0.05));
    p.drawLine(head + QPointF(-size * 0.12, -size * 0.18),
               head + QPointF(-size * 0.2, -size * 0.3));
    p.drawLine(head + QPointF(size * 0.12, -size * 0.18), head + QPointF(size * 0.2, -size * 0.3));
}

void Fish(QPainter& p, QPointF centre, qreal size, qreal angle) {
    // The fish is drawn around the origin with its nose at +x, and the painter is moved and turned
    // instead of the points. Positive angles turn clockwise, so -25 lifts the nose. Without the
    // restore at the end all later drawing in the scene would be shifted and tilted too.
    p.save();
    p.translate(centre);
    p.rotate(angle);
    QPainterPath body;
    body.moveTo(size * 0.5, 0);
    body.cubicTo(size * 0.3, -size * 0.3, -size * 0.2, -size * 0.3, -size * 0.35, 0);
    body.cubicTo(-size * 0.2, size * 0.3, size * 0.3, size * 0.3, size * 0.5, 0);
    FillOutlined(p, body, QColor(150, 180, 196), 1.0);
    FillOutlined(
        p, Polygon({{-size * 0.3, 0}, {-size * 0.6, -size * 0.22}, {-size * 0.6, size * 0.22}}),
        QColor(120, 150, 170), 1.0);
    p.setPen(RoundPen(pal::Ink, size * 0.07));
    p.drawPoint(QPointF(size * 0.3, -size * 0.05));
    p.restore();
}

void Water(QPainter& p, const QRectF& area) {
    QLinearGradient water(0, area.top(), 0, area.bottom());
    water.setColorAt(0, Shade(pal::Water, 0.15));
    water.setColorAt(1, Shade(pal::Water, -0.15));
    p.setPen(Qt::NoPen);
    p.setBrush(water);
    p.drawRect(area);
    p.setPen(RoundPen(QColor(220, 236, 246, 160), 1.5));
    // Six short ripples spread evenly over the width, in three rows that repeat. For an area 168
    // wide and 34 high they are 28 apart, at 8, 14 and 20 below the top. The formula keeps a
    // margin of 8 and so expects an area more than 16 high.
    for (int i = 0; i < 6; ++i) {
        const qreal x = area.left() + 12 + i * area.width() / 6;
        const qreal y = area.top() + 8 + (i % 3) * (area.height() - 16) / 3;
        p.drawLine(QPointF(x, y), QPointF(x + 16, y));
    }
}

// ---- The pictures ------------------------------------------------------------------------------

// 1: the new guard of the castle gate is a sheep.
void SheepOnGuard(QPainter& p) {
    DaySky(p);
    Cloud(p, {70, 40}, 34);
    Ground(p, 170, pal::Grass);
    // The gate in a stone wall.
    FillOutlined(p, QRectF(150, 60, 170, 120), pal::Stone, 1.2);
    // The battlements repeat every 22 with blocks 14 wide. The last starts at 304 and ends at 318,
    // inside the wall's right edge at 320. They reach from y 48 to 62, overlapping the wall's top
    // at 60 so that no gap shows.
    for (int x = 150; x < 320; x += 22)
        FillOutlined(p, QRectF(x, 48, 14, 14), pal::Stone, 1.0);
    QPainterPath gate;
    gate.moveTo(200, 180);
    gate.lineTo(200, 110);
    // A start of 180 degrees and a negative sweep go clockwise from the left end of the box over
    // its top to the right end. A positive sweep would pass through the bottom and turn the arch
    // upside down.
    gate.arcTo(QRectF(200, 86, 70, 50), 180, -180);
    gate.lineTo(270, 180);
    gate.closeSubpath();
    FillOutlined(p, gate, pal::Timber, 1.2);
    p.setPen(RoundPen(Shade(pal::Timber, -0.3), 1.5));
    // The plank lines start at y 100, which is still under the arch at the outermost ones: at x
    // 260 the arch's edge is at about 94.
    for (int x = 212; x < 270; x += 12)
        p.drawLine(QPointF(x, 100), QPointF(x, 180));
    // The guard: a sheep in a helmet with a spear tied to it.
    Sheep(p, {110, 170}, 76);
    // The head's place worked out from Sheep: 110 + 0.55 * 76 is about 152, and 170 - 0.18 * 76
    // about 156. If the sheep is moved or resized, this point has to follow, or the helmet and
    // plume will miss the head.
    const QPointF head(152, 156);
    QPainterPath helmet;
    helmet.moveTo(head.x() - 15, head.y());
    helmet.cubicTo(head.x() - 15, head.y() - 22, head.x() + 15, head.y() - 22, head.x() + 15,
                   head.y());
    helmet.closeSubpath();
    FillOutlined(p, helmet, pal::Iron, 1.2);
    p.setPen(RoundPen(pal::Red, 3));
    p.drawLine(QPointF(head.x(), head.y() - 16), QPointF(head.x() - 4, head.y() - 30));
    Spear(p, {92, 160}, 120, 8);
    p.setPen(RoundPen(pal::Timber, 2));
    // The strap, a short slanted line across body and shaft, drawn after the spear so that it
    // seems to hold it.
    p.drawLine(QPointF(84, 166), QPointF(100, 158));
    TeamFlag(p, {300, 48}, 40, pal::Red);
}

// 2: a brave knight runs from a chicken.
void ChickenChase(QPainter& p) {
    DaySky(p);
    Cloud(p, {250, 36}, 30);
    FarHills(p, 150, QColor(150, 176, 140));
    Ground(p, 168, pal::Grass);
    DrawLeafTree(p, {40, 176}, 90, 11);
    TFigure knight;
    knight.Tunic = QColor(170, 60, 50);
    knight.Hat = THat::Helmet;
    knight.LeftArm = 150;
    knight.RightArm = 160;
    // Together with the two raised arms this turns the standing pose into running. The figure
    // itself has no direction: the chicken behind at the left and its speed lines show that he
    // runs to the right.
    knight.Stride = 0.12;
    knight.Frown = true;
    const THands hands = DrawFigure(p, {230, 214}, 110, knight);
    Sword(p, hands.Right, 40, 30);
    // Sweat drops.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 170, 230));
    // The drops are placed from the returned head position, so they stay beside the head if the
    // knight is moved or resized.
    p.drawEllipse(hands.Head + QPointF(-22, -10), 3, 4);
    p.drawEllipse(hands.Head + QPointF(-28, 2), 2.5, 3.5);
    Chicken(p, {120, 214}, 62);
    p.setPen(RoundPen(QColor(90, 80, 70, 160), 2));
    // Three speed lines behind the chicken, each 10 lower and 6 further left than the one above:
    // they start at x 70, 64 and 58.
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(70 - i * 6, 180 + i * 10), QPointF(90 - i * 6, 180 + i * 10));
}

// 3: wares to all: one storehouse sends its goods to every team's flag.
void WaresToAll(QPainter& p) {
    DaySky(p);
    Ground(p, 120, QColor(150, 176, 100), 4);
    House(p, uvbStorehouse, QRectF(110, 70, 100, 90));
    // Team colour and flag position belong together by index, so both arrays must keep the same
    // length. The first two positions are the upper flags, which the loop relies on when it bends
    // the arrows.
    const std::array<QColor, 4> teams = {pal::Red, pal::Blue, QColor(222, 190, 60), pal::Green};
    const std::array<QPointF, 4> flags = {QPointF(40, 140), QPointF(280, 140), QPointF(50, 222),
                                          QPointF(270, 222)};
    for (std::size_t i = 0; i < teams.size(); ++i) {
        // The arrow ends beside the pole on the side of the storehouse, 24 above the foot. For the
        // flag at (40, 140) that is (54, 116), just below the cloth. The test against 160, the
        // picture's middle here, picks the side.
        const QPointF to = flags[i] + QPointF(flags[i].x() < 160 ? 14 : -14, -24);
        // The control point lies halfway across, raised to y 120 for the upper pair and lowered to
        // 180 for the lower pair, so the arrows fan out from the storehouse door without crossing.
        CurvedArrow(p, QPointF(160, 160), QPointF((160 + to.x()) / 2, 150 + (i < 2 ? -30 : 30)), to,
                    QColor(120, 90, 50), 3);
        TeamFlag(p, flags[i], 46, teams[i]);
        Sack(p, flags[i] + QPointF(flags[i].x() < 160 ? 26 : -26, 0), 16);
    }
    Crate(p, QRectF(142, 172, 18, 18));
    Crate(p, QRectF(162, 176, 16, 16));
    Sack(p, {190, 192}, 18);
}

// 4: water flows one way; fast water for the top and bottom of a waterfall.
void WaterFlow(QPainter& p) {
    DaySky(p);
    // Upper land, the cliff and the lower land.
    Ground(p, 96, pal::Grass, 4);
    // The cliff stands between the two levels. The lower land painted next starts at x 186 and
    // covers part of its right edge, so the two join without a gap.
    FillOutlined(p, Polygon({{150, 100}, {186, 100}, {192, 240}, {150, 240}}), pal::StoneDark, 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Shade(pal::Grass, -0.1));
    p.drawRect(QRectF(186, 160, 134, 80));
    // The upper river, the fall and the lower river.
    Water(p, QRectF(0, 112, 168, 34));
    QLinearGradient fall(166, 0, 196, 0);
    fall.setColorAt(0, QColor(200, 226, 242));
    fall.setColorAt(1, QColor(120, 170, 210));
    // No pen is set here, so the pale line left by Water also edges the fall.
    p.setBrush(fall);
    p.drawRect(QRectF(164, 112, 30, 76));
    // The lower river is painted after the fall and covers its foot from y 176 on. The white
    // streaks then run over that join, and the foam ellipse hides it.
    Water(p, QRectF(164, 176, 156, 36));
    p.setPen(RoundPen(QColor(250, 252, 255), 1.5));
    for (int x = 168; x < 194; x += 6)
        p.drawLine(QPointF(x, 116), QPointF(x + 1, 184));
    FillOutlinedEllipse(p, QRectF(158, 176, 46, 16), QColor(236, 244, 250), 0.8,
                        QColor(200, 220, 235));
    // Slow water: one arrow; fast water: double arrows.
    Arrow(p, {30, 129}, {70, 129}, Qt::white, 3);
    // The double arrows sit directly before and directly after the fall, whose sides are at x 164
    // and 194. The single white ones are further away from it, upstream and downstream.
    Arrow(p, {110, 124}, {150, 124}, QColor(255, 240, 120), 3);
    Arrow(p, {110, 135}, {150, 135}, QColor(255, 240, 120), 3);
    Arrow(p, {210, 188}, {250, 188}, QColor(255, 240, 120), 3);
    Arrow(p, {210, 199}, {250, 199}, QColor(255, 240, 120), 3);
    Arrow(p, {270, 194}, {306, 194}, Qt::white, 3);
    DrawFirTree(p, {40, 104}, 60, 3);
    DrawFirTree(p, {80, 100}, 48, 4);
    DrawLeafTree(p, {280, 168}, 56, 6);
}

// 5: the forester planted trees, the woodcutter cut them down.
void ForesterAndWoodcutter(QPainter& p) {
    DaySky(p);
    Cloud(p, {240, 34}, 28);
    Ground(p, 150, pal::Grass);
    House(p, uvbWoodcutters, QRectF(104, 62, 112, 100));
    DrawLeafTree(p, {36, 180}, 80, 21);
    // The forester plants a sapling at the left ...
    TFigure forester;
    forester.Tunic = QColor(86, 124, 70);
    forester.Hat = THat::Hood;
    forester.LeftArm = 40;
    forester.RightArm = 30;
    DrawFigure(p, {74, 222}, 70, forester);
    p.setPen(RoundPen(pal::Timber, 2));
    p.drawLine(QPointF(100, 222), QPointF(100, 204));
    p.setPen(Qt::NoPen);
    p.setBrush(pal::Leaf);
    p.drawEllipse(QPointF(96, 202), 6, 4);
    p.drawEllipse(QPointF(104, 200), 6, 4);
    // The mound comes after the sapling's stem and covers its lower end at y 222, so that the stem
    // grows out of the soil and does not stand on it.
    FillOutlinedEllipse(p, QRectF(90, 218, 20, 7), pal::Soil, 0.8);
    // ... the woodcutter fells them at the right.
    TFigure cutter;
    cutter.Tunic = QColor(160, 100, 60);
    cutter.Hat = THat::Cap;
    cutter.LeftArm = 20;
    cutter.RightArm = 140;
    const THands hands = DrawFigure(p, {250, 222}, 74, cutter);
    // The axe hangs on the raised right hand and leans 40 degrees to the right, towards the stump.
    Axe(p, hands.Right, 40, 40);
    // The stump's top is drawn whole and the trunk then covers its lower half: the ellipse is
    // centred on y 202, just where the trunk begins.
    FillOutlinedEllipse(p, QRectF(272, 196, 30, 12), pal::WoodLight, 1.0);
    FillOutlined(p, QRectF(272, 202, 30, 16), pal::Wood, 1.0);
    Log(p, {222, 230}, 60, 12);
}

// 6: a mission site: missions to download, rated with stars.
void MissionSite(QPainter& p) {
    Sky(p, QColor(226, 214, 188), QColor(200, 182, 150));
    // A notice board with a mission map pinned to it.
    FillOutlined(p, QRectF(36, 30, 190, 150), pal::Wood, 1.5);
    FillOutlined(p, QRectF(46, 40, 170, 130), QColor(236, 226, 198), 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 180, 110));
    p.drawPath(
        Polygon({{56, 150}, {80, 90}, {120, 110}, {160, 70}, {206, 120}, {206, 160}, {56, 160}}));
    p.setBrush(pal::Water);
    p.drawEllipse(QRectF(70, 130, 40, 18));
    // These points are the feet of the flags' poles, and each flag reaches up and to the right
    // from there, so a place needs free space on the map in those directions.
    for (const QPointF at : {QPointF(100, 104), QPointF(150, 90), QPointF(180, 130)})
        TeamFlag(p, at, 22, pal::Red);
    // A rating of four out of five: the last star is filled with the colour of the paper, so only
    // its outline shows. The stars are 26 apart, from x 64 to 168.
    for (int i = 0; i < 5; ++i)
        Star5(p, {64 + i * 26.0, 56}, 9, i < 4 ? pal::Gold : QColor(236, 226, 198));
    p.setPen(RoundPen(pal::Timber, 5));
    p.drawLine(QPointF(70, 180), QPointF(66, 232));
    p.drawLine(QPointF(192, 180), QPointF(196, 232));
    // The download arrow into a chest of missions.
    Arrow(p, {270, 40}, {270, 150}, pal::Green, 8);
    FillOutlined(p, QRectF(236, 160, 68, 44), pal::Wood, 1.5);
    // The lid is drawn after the arrow and starts at y 150, exactly at the arrow's tip, so the
    // arrow touches the chest without lying over it.
    FillOutlined(p, QRectF(236, 150, 68, 14), pal::WoodLight, 1.5);
    p.setPen(RoundPen(pal::Gold, 3));
    p.drawLine(QPointF(270, 164), QPointF(270, 176));
}

// 7: a red triangle on the storehouse's tree trunks: they go straight to the sawmill.
void StorehouseTriangle(QPainter& p) {
    DaySky(p);
    Ground(p, 110, QColor(150, 176, 100), 4);
    House(p, uvbStorehouse, QRectF(20, 50, 110, 100));
    House(p, uvbSawmill, QRectF(206, 70, 100, 90));
    // The storehouse's ware slot for trunks, marked with the triangle.
    FillOutlined(p, QRectF(34, 166, 74, 54), QColor(236, 226, 198), 1.5);
    Log(p, {70, 198}, 46, 14);
    // The mark is painted after the trunk, and its centre is just inside the upper right corner of
    // the slot.
    RedTriangle(p, {96, 178}, 18);
    // The trunks' way: past the storehouse, straight to the sawmill.
    CurvedArrow(p, {120, 214}, {200, 230}, {244, 170}, pal::Green, 4);
    p.setPen(RoundPen(pal::Red, 4));
    // The green arrow is the way the trunks take. The cross and the grey arrow show the one they
    // do not: the grey arrow ends at x 124, inside the storehouse's box, which goes to 130.
    p.drawLine(QPointF(150, 120), QPointF(172, 142));
    p.drawLine(QPointF(172, 120), QPointF(150, 142));
    CurvedArrow(p, {180, 110}, {150, 96}, {124, 110}, QColor(140, 120, 100), 3);
}

// 8: iron was red once; the mine's crossed picks stayed red.
void RedIron(QPainter& p) {
    Sky(p, QColor(96, 86, 80), QColor(150, 132, 116));
    // Rock and a mine's mouth.
    FillOutlined(
        p, Polygon({{0, 240}, {0, 130}, {60, 80}, {140, 96}, {200, 60}, {320, 110}, {320, 240}}),
        pal::StoneDark, 1.2);
    QPainterPath mouth;
    mouth.moveTo(110, 240);
    mouth.lineTo(110, 170);
    mouth.arcTo(QRectF(110, 140, 80, 60), 180, -180);
    mouth.lineTo(190, 240);
    mouth.closeSubpath();
    FillOutlined(p, mouth, QColor(40, 34, 30), 1.2);
    p.setPen(RoundPen(pal::Timber, 6));
    p.drawLine(QPointF(108, 240), QPointF(108, 164));
    p.drawLine(QPointF(192, 240), QPointF(192, 164));
    p.drawLine(QPointF(102, 160), QPointF(198, 160));
    // The red crossed picks above the entrance.
    const auto pick = [&](QPointF handleEnd, QPointF head, qreal sign) {
        p.setPen(RoundPen(pal::Wood, 5));
        p.drawLine(handleEnd, head);
        QPainterPath blade;
        blade.moveTo(head + QPointF(-22, 8 * sign));
        blade.quadTo(head + QPointF(0, -10), head + QPointF(22, 8 * -sign));
        p.setPen(RoundPen(pal::Red, 6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(blade);
    };
    // The two calls are mirror images about x 150, which is also the middle of the mine's mouth
    // (110 to 190). To move the picks, shift all four points by the same amount, or the cross will
    // no longer be centred.
    pick({120, 120}, {178, 62}, 1);
    pick({180, 120}, {122, 62}, -1);
    // Red ore then, blue iron now.
    FillOutlined(p, Polygon({{30, 200}, {44, 186}, {64, 190}, {70, 208}, {50, 216}}),
                 QColor(170, 70, 56), 1.2);
    Arrow(p, {80, 204}, {98, 204}, QColor(240, 230, 210), 3);
    FillOutlined(p, Polygon({{226, 214}, {236, 196}, {286, 196}, {296, 214}}), QColor(96, 132, 196),
                 1.2);
    // The top face of the ingot shares the edge from (236, 196) to (286, 196) with the front, and
    // its lighter colour gives the bar its depth.
    FillOutlined(p, Polygon({{236, 196}, {244, 186}, {280, 186}, {286, 196}}),
                 QColor(140, 170, 220), 1.0);
    Sparkle(p, {280, 180}, 6, Qt::white);
}

// 9: the maker paints himself, winking.
void SelfPortrait(QPainter& p) {
    Sky(p, QColor(236, 226, 206), QColor(214, 198, 170));
    p.setPen(RoundPen(QColor(190, 170, 140), 1));
    for (int y = 40; y < 240; y += 40)
        p.drawLine(QPointF(0, y), QPointF(W, y));
    // The easel and the picture on it: a winking face.
    p.setPen(RoundPen(pal::Timber, 5));
    p.drawLine(QPointF(190, 230), QPointF(220, 40));
    p.drawLine(QPointF(290, 230), QPointF(250, 40));
    p.drawLine(QPointF(240, 230), QPointF(236, 60));
    FillOutlined(p, QRectF(172, 56, 130, 110), QColor(250, 248, 240), 1.5);
    TFigure portrait;
    portrait.Wink = true;
    portrait.Tunic = pal::Blue;
    p.save();
    // The clip lies 2 inside the canvas, so the portrait cannot paint over the canvas's outline.
    // The figure would span y 40 to 250, but only 58 to 164 is kept: a close-up of face and chest,
    // cut off just above the hip at y 166. The restore afterwards lifts the clip for the painter
    // beside it.
    p.setClipRect(QRectF(174, 58, 126, 106));
    DrawFigure(p, {237, 250}, 210, portrait);
    p.restore();
    // The painter with brush and palette.
    TFigure painter;
    painter.Tunic = QColor(120, 90, 150);
    painter.Hat = THat::Cap;
    painter.Wink = true;
    painter.LeftArm = 40;
    painter.RightArm = 100;
    const THands hands = DrawFigure(p, {90, 226}, 130, painter);
    p.setPen(RoundPen(pal::Wood, 3));
    // Brush and palette take their place from the returned hands, so changing the arm angles moves
    // them too. The point of paint sits just past the brush's end.
    p.drawLine(hands.Right, hands.Right + QPointF(24, -14));
    p.setPen(RoundPen(pal::Red, 4));
    p.drawPoint(hands.Right + QPointF(26, -15));
    FillOutlinedEllipse(p, QRectF(hands.Left.x() - 26, hands.Left.y() - 6, 36, 22), pal::WoodLight,
                        1.0);
    // The blobs must stay on the palette, which reaches from 26 left to 10 right of the hand.
    // Their centres at -18, -8 and 2 with radius 3.5 all fit.
    for (const auto& [dx, colour] :
         {std::pair{-18.0, pal::Red}, std::pair{-8.0, pal::Blue}, std::pair{2.0, pal::Gold}}) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QPointF(hands.Left.x() + dx, hands.Left.y() + 2), 3.5, 3.5);
    }
}

// 10: a community project: players mend and build the game together.
void CommunityProject(QPainter& p) {
    DaySky(p);
    Sun(p, {282, 40}, 14);
    Ground(p, 170, pal::Grass);
    House(p, uvbTownHall, QRectF(96, 40, 128, 130));
    // Scaffolding at the hall's side.
    p.setPen(RoundPen(pal::WoodLight, 3));
    for (const qreal x : {214.0, 250.0})
        p.drawLine(QPointF(x, 170), QPointF(x, 70));
    for (const qreal y : {100.0, 136.0})
        p.drawLine(QPointF(208, y), QPointF(256, y));
    TFigure builder;
    builder.Tunic = QColor(200, 140, 60);
    builder.Hat = THat::Cap;
    builder.RightArm = 120;
    // The builder stands at y 136, the height of the lower plank, and midway between the poles at
    // 214 and 250. Moving the plank means moving him as well.
    const THands top = DrawFigure(p, {232, 136}, 40, builder);
    p.setPen(RoundPen(pal::Iron, 3));
    p.drawLine(top.Right, top.Right + QPointF(8, -6));
    // Players of every team at work.
    const std::array<QColor, 3> tunics = {pal::Red, pal::Blue, pal::Green};
    const std::array<qreal, 3> xs = {40, 76, 280};
    // Tunic and position are matched by index, and the index also decides the load: the first
    // player carries a crate at his right hand, the third a log at his left, and the second
    // nothing. The arm angles follow the same rule, with the carrying arm raised.
    for (std::size_t i = 0; i < tunics.size(); ++i) {
        TFigure player;
        player.Tunic = tunics[i];
        player.LeftArm = i == 2 ? 20 : 60;
        player.RightArm = i == 2 ? 70 : 30;
        const THands hands = DrawFigure(p, {xs[i], 226}, 62, player);
        if (i == 0)
            Crate(p, QRectF(hands.Right.x() - 4, hands.Right.y() - 10, 18, 16));
        // The log is 36 long and centred 20 to the left of the hand, so it ends right beside it.
        if (i == 2)
            Log(p, {hands.Left.x() - 20, hands.Left.y()}, 36, 9);
    }
    FillOutlinedEllipse(p, QRectF(140, 190, 40, 10), pal::Sand, 0.8);
    Star5(p, {150, 24}, 10, pal::Gold);
    Star5(p, {176, 18}, 7, pal::Gold);
}

// 11: the maker could not reach himself: he knocks at his own door and answers it.
void KnockingAtOwnDoor(QPainter& p) {
    DaySky(p);
    Ground(p, 200, pal::Grass, 2);
    // The house front with a door and a window.
    FillOutlined(p, QRectF(150, 60, 160, 150), pal::Plaster, 1.5);
    FillOutlined(p, Polygon({{140, 64}, {230, 14}, {320, 64}}), pal::RoofTile, 1.5);
    FillOutlined(p, QRectF(170, 120, 46, 90), pal::Timber, 1.2);
    FillOutlined(p, QRectF(240, 90, 50, 46), QColor(190, 214, 230), 1.2);
    p.setPen(RoundPen(pal::Timber, 2));
    p.drawLine(QPointF(265, 90), QPointF(265, 136));
    p.drawLine(QPointF(240, 113), QPointF(290, 113));
    // The maker outside, with a letter, knocking ...
    TFigure maker;
    maker.Tunic = pal::Blue;
    // At 80 degrees the arm is nearly level. With a height of 110 the hand comes to about x 161, y
    // 147, just short of the door's left edge at 170.
    maker.RightArm = 80;
    maker.LeftArm = 30;
    const THands outside = DrawFigure(p, {110, 216}, 110, maker);
    p.setPen(RoundPen(pal::Ink, 1.5));
    // The knocking sounds: three arcs from -50 to 50 degrees, the right-hand side of each ellipse.
    // Every step makes the box 6 higher and starts it 3 further up, so all three stay centred on
    // the hand's height.
    for (int i = 0; i < 3; ++i)
        p.drawArc(QRectF(outside.Right.x() + 6 + i * 5, outside.Right.y() - 8 - i * 3, 10 + i * 6,
                         16 + i * 6),
                  -50 * 16, 100 * 16);
    FillOutlined(p, QRectF(outside.Left.x() - 14, outside.Left.y() - 4, 22, 15),
                 QColor(250, 248, 240), 1.0);
    // ... and the same maker looking out of the window, puzzled.
    p.save();
    // Only the part inside the window frame is painted. This man stands with his feet at y 210 and
    // the same height of 110, which puts his head's centre at about 114, inside the opening from
    // 91 to 135. Without the clip his body would cover the wall below.
    p.setClipRect(QRectF(241, 91, 48, 44));
    // A copy of the man outside, so tunic and other looks are certain to match. Only the pose and
    // the expression are changed.
    TFigure inside = maker;
    inside.LeftArm = 15;
    inside.RightArm = 15;
    inside.Frown = true;
    DrawFigure(p, {265, 210}, 110, inside);
    p.restore();
    QuestionMark(p, {290, 60}, 22, pal::Red);
    QuestionMark(p, {60, 70}, 22, pal::Red);
}

// 12: a knight goes fishing and lands a boot.
void KnightCatchesBoot(QPainter& p) {
    DaySky(p);
    Cloud(p, {80, 30}, 28);
    Water(p, QRectF(0, 150, W, 90));
    // The jetty.
    FillOutlined(p, QRectF(0, 140, 150, 14), pal::Wood, 1.2);
    p.setPen(RoundPen(pal::Timber, 5));
    p.drawLine(QPointF(30, 154), QPointF(30, 200));
    p.drawLine(QPointF(120, 154), QPointF(120, 200));
    TFigure knight;
    knight.Tunic = QColor(160, 60, 50);
    knight.Hat = THat::Helmet;
    knight.RightArm = 110;
    knight.LeftArm = 100;
    const THands hands = DrawFigure(p, {80, 140}, 96, knight);
    // The rod bent by its catch, and the boot on the line.
    QPainterPath rod;
    rod.moveTo(hands.Right);
    // The rod springs from the right hand, about (123, 63), and ends at about (253, 53). Its
    // control point 50 above the hand makes the bend. Tip, line and boot are all derived from the
    // hand, so a different arm angle moves the whole catch.
    rod.quadTo(hands.Right + QPointF(70, -50), hands.Right + QPointF(130, -10));
    p.setPen(RoundPen(pal::Wood, 3));
    // The brush must be cleared, since drawPath would otherwise fill the area under the bent rod.
    p.setBrush(Qt::NoBrush);
    p.drawPath(rod);
    const QPointF tip = hands.Right + QPointF(130, -10);
    p.setPen(RoundPen(pal::Ink, 1));
    p.drawLine(tip, tip + QPointF(10, 70));
    QPainterPath boot;
    // The top of the boot's shaft, where the line ends. The boot's outline and the drops are
    // offsets from here.
    const QPointF b = tip + QPointF(10, 70);
    boot.moveTo(b + QPointF(-8, 0));
    boot.lineTo(b + QPointF(10, 0));
    boot.lineTo(b + QPointF(10, 26));
    boot.lineTo(b + QPointF(30, 30));
    boot.lineTo(b + QPointF(30, 40));
    boot.lineTo(b + QPointF(-8, 40));
    boot.closeSubpath();
    FillOutlined(p, boot, QColor(100, 70, 46), 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 170, 220));
    p.drawEllipse(b + QPointF(34, 46), 3, 4);
    p.drawEllipse(b + QPointF(-14, 44), 2.5, 3.5);
    Fish(p, {270, 210}, 30, -20);
}

// 13: the fisherman's hut was a home once, when the village still had nights.
void NightVillage(QPainter& p) {
    Sky(p, QColor(20, 28, 60), QColor(60, 70, 110));
    // The seed is a constant, not the time. All stars draw from this one sequence, so an
    // additional draw inside the loop changes the stars that come after it.
    TRandom random(13);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        // Brightness varies through the alpha value, from 120 upwards, and the size varies too, so
        // the stars do not look like a pattern.
        p.setBrush(QColor(250, 246, 220, random.Int(120, 255)));
        const qreal size = random.Range(0.6, 1.6);
        p.drawEllipse(QPointF(random.Range(0, W), random.Range(0, 120)), size, size);
    }
    // The moon.
    FillOutlinedEllipse(p, QRectF(236, 20, 50, 50), QColor(250, 240, 196), 1.0,
                        QColor(200, 190, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(34, 42, 80));
    // A second disc of the same size, 16 further right and 6 higher, covers most of the moon and
    // leaves a crescent at the left. It is painted in a tone close to the night sky, so a change
    // of the sky's colours needs a matching change here.
    p.drawEllipse(QRectF(252, 14, 50, 50));
    Ground(p, 170, QColor(50, 80, 60));
    Water(p, QRectF(230, 190, 90, 50));
    // Water always uses daytime colours, so a dark transparent layer over the same rectangle turns
    // the pond to night.
    p.fillRect(QRectF(230, 190, 90, 50), QColor(10, 20, 50, 120));
    House(p, uvbFishermansHut, QRectF(70, 78, 130, 120));
    // One more dark wash over the whole picture brings the house and all else painted so far into
    // the night. The lit window and the letters come after it on purpose, or they would be dimmed
    // as well.
    p.fillRect(QRectF(0, 0, W, H), QColor(20, 30, 70, 70));
    // A lit window and the sleepers' snoring.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 214, 110, 220));
    p.drawEllipse(QPointF(150, 150), 7, 7);
    p.setPen(RoundPen(QColor(220, 226, 250), 2.2));
    qreal size = 9;
    QPointF at(176, 96);
    // The same steps as in Snore, starting at 9 instead of 7. Snore chooses its own dark pen,
    // which would hardly show on this sky, so the loop is repeated here with a pale one.
    for (int i = 0; i < 3; ++i) {
        DrawStrokeText(p, at, size, u"Z");
        at += QPointF(size * 0.9, -size * 1.4);
        size *= 1.35;
    }
}

// 14: keep the far side of a hill in sight: its top must not hide where it meets the ground.
void HillFarSide(QPainter& p) {
    DaySky(p);
    Ground(p, 180, pal::Grass, 2);
    // A good hill at the left: its far foot can be seen.
    QPainterPath good;
    good.moveTo(20, 186);
    // The right-hand slope goes outwards all the way down from (120, 140) to the foot at (150,
    // 186), so nothing juts out above the foot.
    good.cubicTo(50, 120, 90, 110, 120, 140);
    good.cubicTo(134, 152, 140, 170, 150, 186);
    good.closeSubpath();
    FillOutlined(p, good, QColor(130, 160, 90), 1.5);
    // A bad hill at the right: it leans over its far foot.
    QPainterPath bad;
    bad.moveTo(180, 186);
    bad.cubicTo(190, 100, 260, 70, 300, 110);
    // This makes the overhang: the edge bulges beyond x 300 at the top, turns in to 280 at y 150,
    // and comes back out to the foot at 300.
    bad.cubicTo(312, 124, 300, 150, 280, 150);
    bad.cubicTo(276, 170, 290, 180, 300, 186);
    bad.closeSubpath();
    FillOutlined(p, bad, QColor(130, 160, 90), 1.5);
    // The eye above looks down on both.
    const auto eye = [&](QPointF at) {
        FillOutlinedEllipse(p, QRectF(at.x() - 14, at.y() - 8, 28, 16), Qt::white, 1.2);
        FillOutlinedEllipse(p, QRectF(at.x() - 5, at.y() - 5, 10, 10), pal::Blue, 0.8);
    };
    eye({86, 34});
    eye({246, 34});
    p.setPen(QPen(QColor(80, 70, 60), 1.5, Qt::DashLine));
    // The lines of sight end just above the far foot of each hill. The left one passes clear of
    // its slope: at y 161 the line is at x 140 and the hill's edge at about 136. The right one
    // runs through the hill: at y 110 it is at x 274, while the hill reaches to 300.
    p.drawLine(QPointF(90, 44), QPointF(150, 184));
    p.drawLine(QPointF(250, 44), QPointF(300, 184));
    // Seen: a green tick; hidden: a red cross.
    p.setPen(RoundPen(pal::Green, 5));
    p.drawPolyline(QPolygonF({QPointF(56, 212), QPointF(68, 224), QPointF(92, 198)}));
    p.setPen(RoundPen(pal::Red, 5));
    p.drawLine(QPointF(226, 198), QPointF(250, 222));
    p.drawLine(QPointF(250, 198), QPointF(226, 222));
}

// 15: the pig who would be king.
void PigKing(QPainter& p) {
    Sky(p, QColor(140, 40, 46), QColor(90, 24, 30));
    // The hall: a banner, the throne.
    FillOutlined(p, QRectF(0, 190, W, 50), QColor(150, 120, 90), 1.0);
    FillOutlined(p, Polygon({{140, 20}, {180, 20}, {180, 90}, {160, 80}, {140, 90}}), pal::Gold,
                 1.0);
    FillOutlined(p, QRectF(100, 80, 120, 130), pal::Gold, 1.5);
    FillOutlined(p, QRectF(112, 92, 96, 90), QColor(170, 40, 50), 1.2);
    FillOutlined(p, QRectF(94, 170, 132, 20), Shade(pal::Gold, -0.1), 1.5);
    Pig(p, {160, 162}, 76);
    // The pig's head as Pig places it: 160 + 0.45 * 76 is about 194, and 162 - 0.2 * 76 about 147.
    // The crown's base, 14 above this point, lies inside the head's radius of 16.7, so the crown
    // sits firmly. Moving the pig means changing this point too.
    const QPointF head(194, 147);
    FillOutlined(p,
                 Polygon({{head.x() - 12, head.y() - 14},
                          {head.x() - 14, head.y() - 30},
                          {head.x() - 6, head.y() - 20},
                          {head.x(), head.y() - 32},
                          {head.x() + 6, head.y() - 20},
                          {head.x() + 14, head.y() - 30},
                          {head.x() + 12, head.y() - 14}}),
                 pal::Gold, 1.0);
    // A bowing servant.
    TFigure servant;
    servant.Tunic = pal::Blue;
    servant.LeftArm = 60;
    servant.RightArm = 60;
    DrawFigure(p, {270, 222}, 84, servant);
    Sparkle(p, {214, 120}, 6, QColor(255, 240, 160));
}

// 16: the catapult's crew has run out of stones.
void CabbageCatapult(QPainter& p) {
    DaySky(p);
    FarHills(p, 130, QColor(150, 176, 140));
    Ground(p, 176, pal::Grass);
    // The catapult.
    FillOutlined(p, QRectF(30, 170, 90, 14), pal::Wood, 1.2);
    for (const qreal x : {44.0, 106.0})
        FillOutlinedEllipse(p, QRectF(x - 12, 174, 24, 24), pal::Timber, 1.2);
    p.setPen(RoundPen(pal::Timber, 6));
    p.drawLine(QPointF(76, 172), QPointF(116, 100));
    // The bowl's lower edge is at y 100 and its middle at x 116, which is exactly the upper end of
    // the throwing arm.
    FillOutlinedEllipse(p, QRectF(106, 88, 20, 12), pal::Wood, 1.0);
    // The cabbage in flight and a pile of more.
    CurvedArrow(p, {130, 90}, {200, 20}, {252, 96}, QColor(255, 255, 255, 180), 2);
    // Draws a round head with one leaf line: the arc from 90 to 270 degrees is the left half of a
    // narrower ellipse inside it. The radius scales both, so the same shape serves in flight, in
    // the pile and as a helmet.
    const auto cabbage = [&](QPointF at, qreal r) {
        FillOutlinedEllipse(p, QRectF(at.x() - r, at.y() - r, r * 2, r * 2), QColor(140, 190, 90),
                            1.0);
        p.setPen(RoundPen(Shade(QColor(140, 190, 90), -0.3), 1));
        p.drawArc(QRectF(at.x() - r * 0.6, at.y() - r * 0.9, r * 1.2, r * 1.8), 90 * 16, 180 * 16);
    };
    cabbage({200, 40}, 11);
    // The upper cabbage is last in the list, so it is painted over the two below it and seems to
    // lie on top.
    for (const QPointF at : {QPointF(22, 206), QPointF(40, 208), QPointF(31, 194)})
        cabbage(at, 9);
    // The defender it is meant for, with a cabbage for a helmet.
    TFigure guard;
    guard.Tunic = QColor(90, 110, 170);
    guard.LeftArm = 120;
    guard.RightArm = 120;
    guard.Frown = true;
    const THands hands = DrawFigure(p, {268, 222}, 100, guard);
    // Centred on the top of the head and slightly larger than it. The guard's head has its centre
    // at y 135 and a radius of 13, so the cabbage is at y 122 with radius 14.3 and comes down to
    // just past the middle of the head.
    cabbage(hands.Head + QPointF(0, -hands.HeadRadius), hands.HeadRadius * 1.1);
}

// 17: the watch tower's new lookout is a cow.
void CowOnTower(QPainter& p) {
    DaySky(p);
    Cloud(p, {70, 30}, 30);
    Ground(p, 200, pal::Grass, 3);
    // A wooden tower.
    p.setPen(RoundPen(pal::Timber, 7));
    p.drawLine(QPointF(130, 226), QPointF(146, 110));
    p.drawLine(QPointF(230, 226), QPointF(214, 110));
    p.setPen(RoundPen(pal::Wood, 4));
    p.drawLine(QPointF(134, 196), QPointF(226, 150));
    p.drawLine(QPointF(226, 196), QPointF(134, 150));
    FillOutlined(p, QRectF(124, 96, 112, 20), pal::Wood, 1.5);
    // The cow comes after the platform. Her feet are at 70 + 0.55 * 80 = 114, inside the
    // platform's span from 96 to 116, so she stands on the boards and not behind them.
    Cow(p, {176, 70}, 80);
    // The soldier below cannot believe it.
    TFigure soldier;
    soldier.Tunic = pal::Red;
    soldier.Hat = THat::Helmet;
    soldier.RightArm = 150;
    soldier.Frown = true;
    DrawFigure(p, {276, 226}, 70, soldier);
    QuestionMark(p, {290, 120}, 20, pal::Ink);
}

// 18: winter's bravest knight.
void SnowKnight(QPainter& p) {
    Sky(p, QColor(176, 196, 220), QColor(236, 240, 246));
    TRandom random(18);
    p.setPen(Qt::NoPen);
    // The flakes are painted before the ground, the trees and the snowman, so they show only
    // against the sky. Like the stars of the night scene they come from a fixed seed.
    for (int i = 0; i < 60; ++i) {
        p.setBrush(QColor(255, 255, 255, 220));
        const qreal size = random.Range(1.0, 2.6);
        p.drawEllipse(QPointF(random.Range(0, W), random.Range(0, H)), size, size);
    }
    Ground(p, 196, QColor(244, 246, 250), 5);
    DrawFirTree(p, {46, 206}, 110, 18);
    DrawFirTree(p, {290, 204}, 90, 19);
    // The snowman.
    for (const auto& [y, r] : {std::pair{186.0, 38.0}, std::pair{130.0, 28.0}})
        FillOutlinedEllipse(p, QRectF(160 - r, y - r, r * 2, r * 2), Qt::white, 1.5,
                            QColor(150, 160, 180));
    const QPointF head(160, 84);
    FillOutlinedEllipse(p, QRectF(head.x() - 22, head.y() - 22, 44, 44), Qt::white, 1.5,
                        QColor(150, 160, 180));
    FillOutlined(p, Polygon({head + QPointF(0, 2), head + QPointF(22, 6), head + QPointF(0, 9)}),
                 QColor(236, 130, 40), 1.0);
    p.setPen(RoundPen(pal::Ink, 4));
    p.drawPoint(head + QPointF(-8, -6));
    p.drawPoint(head + QPointF(8, -6));
    QPainterPath helmet;
    helmet.moveTo(head.x() - 24, head.y() - 6);
    helmet.cubicTo(head.x() - 24, head.y() - 40, head.x() + 24, head.y() - 40, head.x() + 24,
                   head.y() - 6);
    helmet.closeSubpath();
    FillOutlined(p, helmet, pal::Iron, 1.5);
    p.setPen(RoundPen(pal::Red, 4));
    p.drawLine(head + QPointF(0, -30), head + QPointF(-8, -46));
    // Twig arms with a sword and a shield.
    p.setPen(RoundPen(pal::Timber, 3));
    p.drawLine(QPointF(136, 126), QPointF(100, 100));
    p.drawLine(QPointF(184, 126), QPointF(218, 110));
    // The hilt is at the end of the left twig, (100, 100), and the shield's outline surrounds the
    // end of the right one, (218, 110). Arms and gear have to be moved together.
    Sword(p, {100, 100}, 46, -20);
    FillOutlined(p, Polygon({{208, 98}, {240, 98}, {240, 122}, {224, 140}, {208, 122}}), pal::Blue,
                 1.5);
    p.setPen(RoundPen(pal::Gold, 3));
    p.drawLine(QPointF(224, 102), QPointF(224, 134));
    for (const qreal y : {122.0, 138.0})
        FillOutlinedEllipse(p, QRectF(157, y - 3, 6, 6), pal::Ink, 0);
}

// 19: the road builder takes a break.
void SleepingRoadBuilder(QPainter& p) {
    DaySky(p);
    Sun(p, {50, 40}, 16);
    Ground(p, 150, pal::Grass);
    // A road that stops halfway, and the stones still to lay.
    p.setPen(Qt::NoPen);
    p.setBrush(pal::Sand);
    p.drawPath(Polygon({{0, 196}, {150, 180}, {160, 200}, {0, 222}}));
    p.setPen(RoundPen(Shade(pal::Sand, -0.25), 1));
    for (int x = 10; x < 150; x += 18)
        p.drawLine(QPointF(x, 196 - x * 0.1), QPointF(x + 4, 218 - x * 0.14));
    for (const QPointF at : {QPointF(180, 196), QPointF(196, 200), QPointF(188, 188)})
        FillOutlinedEllipse(p, QRectF(at.x() - 8, at.y() - 6, 16, 12), pal::Stone, 1.0);
    // The tree and its sleeper.
    DrawLeafTree(p, {262, 170}, 150, 19, 110);
    // The builder sits against the trunk, asleep.
    p.save();
    // The figure is drawn with its feet on the origin, so the painter turns it about its feet and
    // they stay at (236, 226). The restore must come before the shovel and the letters, whose
    // coordinates are those of the plain picture.
    p.translate(236, 226);
    p.rotate(-8);
    TFigure serf;
    serf.Tunic = QColor(170, 130, 80);
    serf.Hat = THat::Hood;
    serf.Sleeping = true;
    serf.LeftArm = 10;
    serf.RightArm = 25;
    DrawFigure(p, {0, 0}, 76, serf);
    p.restore();
    // The shovel leans on the tree.
    p.setPen(RoundPen(pal::Wood, 3));
    p.drawLine(QPointF(290, 200), QPointF(300, 140));
    FillOutlined(p, Polygon({{284, 198}, {296, 198}, {294, 218}, {286, 218}}), pal::Iron, 1.0);
    Snore(p, {250, 132});
}

// 20: the baker's proudest loaf.
void GiantLoaf(QPainter& p) {
    Sky(p, QColor(230, 210, 180), QColor(200, 170, 130));
    // The oven.
    FillOutlined(p, QRectF(200, 60, 120, 180), QColor(170, 110, 80), 1.5);
    QPainterPath mouth;
    mouth.moveTo(220, 180);
    mouth.lineTo(220, 140);
    mouth.arcTo(QRectF(220, 110, 80, 60), 180, -180);
    mouth.lineTo(300, 180);
    mouth.closeSubpath();
    FillOutlined(p, mouth, QColor(60, 30, 20), 1.2);
    QRadialGradient fire(QPointF(260, 176), 40);
    fire.setColorAt(0, QColor(255, 200, 80));
    fire.setColorAt(1, QColor(255, 120, 40, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(fire);
    // The glow is as wide as the oven's mouth, 220 to 300, and centred near its lower edge, so a
    // little light also falls on the bricks in front.
    p.drawEllipse(QPointF(260, 176), 40, 20);
    // The floor is painted after the oven and covers its lowest part, which makes the oven stand
    // on it.
    FillOutlined(p, QRectF(0, 214, W, 26), QColor(150, 110, 80), 1.0);
    // The baker carries a loaf larger than himself.
    TFigure baker;
    baker.Tunic = QColor(246, 244, 236);
    baker.Hat = THat::Chef;
    baker.LeftArm = 160;
    baker.RightArm = 160;
    const THands hands = DrawFigure(p, {100, 220}, 90, baker);
    QPainterPath loaf;
    // The loaf rests on the raised hands: its lower edge is at their height. The left hand is at
    // about x 78, so the loaf spans 8 to 188, nearly centred over the baker at 100. Both arms have
    // the same angle, which keeps the hands level beneath it.
    loaf.addRoundedRect(QRectF(hands.Left.x() - 70, hands.Left.y() - 62, 180, 62), 30, 30);
    QLinearGradient crust(0, hands.Left.y() - 62, 0, hands.Left.y());
    crust.setColorAt(0, QColor(214, 150, 70));
    crust.setColorAt(1, QColor(170, 100, 44));
    p.setBrush(crust);
    p.setPen(RoundPen(pal::Ink, 1.5));
    p.drawPath(loaf);
    p.setPen(RoundPen(QColor(240, 200, 140), 3));
    // Four slanting cuts, 36 apart and 16 wide. The first starts 40 left of the hand and the last
    // ends 84 right of it, inside the crust, which goes from 70 left to 110 right.
    for (int i = 0; i < 4; ++i) {
        const qreal x = hands.Left.x() - 40 + i * 36;
        p.drawLine(QPointF(x, hands.Left.y() - 50), QPointF(x + 16, hands.Left.y() - 14));
    }
    Sparkle(p, {60, 60}, 6, Qt::white);
}

// 21: the archers' target is the safest place on the field.
void ArcherMisses(QPainter& p) {
    DaySky(p);
    Ground(p, 170, pal::Grass);
    DrawLeafTree(p, {250, 180}, 120, 21, 90);
    // The target, untouched.
    FillOutlined(p, QRectF(176, 150, 8, 60), pal::Wood, 1.0);
    // The rings go from the largest to the smallest, as each is a full disc that covers the middle
    // of the one before. In the opposite order only the white outer disc would remain.
    for (const auto& [r, colour] :
         {std::pair{26.0, QColor(250, 248, 240)}, std::pair{18.0, pal::Red},
          std::pair{10.0, QColor(250, 248, 240)}, std::pair{4.0, pal::Red}})
        FillOutlinedEllipse(p, QRectF(180 - r, 130 - r, r * 2, r * 2), colour, 1.0);
    // Arrows everywhere else: in the tree, the ground, a bucket.
    const auto stuck = [&](QPointF tip, qreal angle) {
        const QPointF dir(std::cos(angle * Degree), std::sin(angle * Degree));
        p.setPen(RoundPen(pal::Wood, 2));
        p.drawLine(tip, tip - dir * 26);
        p.setPen(RoundPen(pal::Red, 2));
        const QPointF back = tip - dir * 24;
        const QPointF normal(-dir.y(), dir.x());
        p.drawLine(back, back - dir * 6 + normal * 4);
        p.drawLine(back, back - dir * 6 - normal * 4);
    };
    stuck({240, 86}, 10);
    stuck({262, 120}, 170);
    stuck({214, 196}, 60);
    stuck({150, 208}, 80);
    stuck({300, 70}, 20);
    FillOutlined(p, Polygon({{120, 214}, {140, 214}, {136, 234}, {124, 234}}), pal::Iron, 1.0);
    // Drawn after the bucket so that the arrow is seen in front of its rim.
    stuck({130, 216}, 75);
    // The archer.
    TFigure archer;
    archer.Tunic = QColor(90, 130, 70);
    archer.Hat = THat::Hood;
    archer.LeftArm = 80;
    archer.RightArm = 80;
    archer.Frown = true;
    const THands hands = DrawFigure(p, {60, 222}, 100, archer);
    p.setPen(RoundPen(pal::Timber, 3));
    p.setBrush(Qt::NoBrush);
    // The bow is the right-hand side of a tall ellipse, from -80 to 80 degrees. It is centred on
    // the hand's height and bulges 10 beyond the hand, towards the target.
    p.drawArc(QRectF(hands.Right.x() - 20, hands.Right.y() - 34, 30, 68), -80 * 16, 160 * 16);
    QuestionMark(p, {70, 66}, 18, pal::Red);
}

// 22: a fish in a helmet has joined the army.
void SoldierFish(QPainter& p) {
    DaySky(p);
    Cloud(p, {240, 34}, 32);
    Ground(p, 130, pal::Grass, 3);
    Water(p, QRectF(0, 160, W, 80));
    // The fish leaps with its helmet and a spear.
    Fish(p, {160, 120}, 80, -25);
    QPainterPath helmet;
    // The helmet is not drawn in the fish's turned coordinates, so its place is set by hand. The
    // fish's nose, 40 ahead of its centre and turned by -25 degrees, comes to about (196, 103),
    // close to this point. The helmet's right end is set 8 higher than its left to follow the
    // tilt.
    const QPointF head(186, 100);
    helmet.moveTo(head.x() - 16, head.y() + 4);
    helmet.cubicTo(head.x() - 18, head.y() - 24, head.x() + 16, head.y() - 28, head.x() + 18,
                   head.y() - 4);
    helmet.closeSubpath();
    FillOutlined(p, helmet, pal::Iron, 1.2);
    p.setPen(RoundPen(pal::Red, 3));
    p.drawLine(head + QPointF(0, -18), head + QPointF(-4, -30));
    Spear(p, {150, 128}, 90, 60);
    // The splash below, and the drill sergeant on the bank.
    p.setPen(RoundPen(QColor(230, 242, 250), 2));
    // Five lines spread like a fan: at the water they are 8 apart and at the top 14, and the outer
    // ones reach 4 higher than the middle. They stand around x 120, near the fish's tail at about
    // (117, 140).
    for (int i = -2; i <= 2; ++i)
        p.drawLine(QPointF(120 + i * 8, 168), QPointF(120 + i * 14, 156 - std::abs(i) * 2));
    TFigure sergeant;
    sergeant.Tunic = pal::Red;
    sergeant.Hat = THat::Helmet;
    sergeant.RightArm = 90;
    DrawFigure(p, {270, 150}, 80, sergeant);
    Sheep(p, {50, 132}, 40, true);
}

// 23: the dragon over the castle is a child's kite.
void DragonKite(QPainter& p) {
    DaySky(p);
    Cloud(p, {60, 40}, 26);
    Ground(p, 190, pal::Grass);
    House(p, uvbBarracks, QRectF(190, 110, 120, 90));
    // The kite: a dragon's head and a tail of bows.
    const QPointF kite(110, 60);
    FillOutlined(p,
                 Polygon({kite + QPointF(0, -26), kite + QPointF(26, 0), kite + QPointF(0, 34),
                          kite + QPointF(-26, 0)}),
                 QColor(80, 160, 90), 1.5);
    FillOutlined(
        p, Polygon({kite + QPointF(-8, -16), kite + QPointF(-2, -30), kite + QPointF(4, -14)}),
        pal::Red, 1.0);
    p.setPen(RoundPen(pal::Ink, 3));
    p.drawPoint(kite + QPointF(-8, -4));
    p.drawPoint(kite + QPointF(8, -4));
    p.setPen(RoundPen(pal::Red, 2));
    p.drawLine(kite + QPointF(-10, 10), kite + QPointF(10, 10));
    QPainterPath tail;
    tail.moveTo(kite + QPointF(0, 34));
    // The tail starts at the kite's lower corner. Its two control points lie on opposite sides,
    // which gives the S shape.
    tail.cubicTo(kite + QPointF(20, 70), kite + QPointF(-30, 90), kite + QPointF(0, 120));
    p.setPen(RoundPen(pal::Ink, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tail);
    for (int i = 1; i <= 3; ++i) {
        // The bows sit at 0.25, 0.5 and 0.75 of the curve, so they follow the tail if its shape is
        // changed.
        const QPointF bow = tail.pointAtPercent(i * 0.25);
        // The corners are given crosswise, so the outline crosses itself in the middle and forms
        // two triangles that touch: a bow tie. In the usual order round the edge it would be a
        // plain rectangle.
        FillOutlined(p,
                     Polygon({bow + QPointF(-6, -4), bow + QPointF(6, 4), bow + QPointF(6, -4),
                              bow + QPointF(-6, 4)}),
                     pal::Gold, 0.8);
    }
    // The child holding the string, and the soldier taking aim.
    TFigure child;
    child.Tunic = QColor(230, 160, 60);
    child.RightArm = 150;
    const THands hands = DrawFigure(p, {46, 224}, 56, child);
    p.setPen(RoundPen(pal::Ink, 1));
    // The string is drawn after the kite and tied near its middle, and its lower end follows the
    // child's raised hand.
    p.drawLine(hands.Right, kite + QPointF(0, 8));
    TFigure soldier;
    soldier.Tunic = pal::Blue;
    soldier.Hat = THat::Helmet;
    soldier.LeftArm = 130;
    soldier.RightArm = 150;
    const THands aim = DrawFigure(p, {170, 224}, 80, soldier);
    p.setPen(RoundPen(pal::Timber, 3));
    // The arc goes from 30 over the top to 190 degrees, so the bow bulges upwards, where the kite
    // is.
    p.drawArc(QRectF(aim.Left.x() - 26, aim.Left.y() - 16, 30, 40), 30 * 16, 160 * 16);
}

// 24: the maker at his desk, writing missions by candlelight.
void MakerAtDesk(QPainter& p) {
    Sky(p, QColor(70, 56, 48), QColor(120, 96, 76));
    QRadialGradient light(QPointF(230, 120), 140);
    // The light fades to nothing at 140 from its centre, which lies near the candle's flame.
    // Beyond that the last colour, fully transparent, carries on, so the whole picture can be
    // filled without a visible edge.
    light.setColorAt(0, QColor(255, 220, 150, 150));
    light.setColorAt(1, QColor(255, 220, 150, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawRect(QRectF(0, 0, W, H));
    // The maker behind his desk.
    TFigure maker;
    maker.Tunic = QColor(90, 110, 150);
    maker.RightArm = 50;
    maker.LeftArm = 40;
    // At height 150 the hip is 60 above the feet, at y 170, which is the desk's upper edge. The
    // desk is painted afterwards and hides the hip, while the hands at about y 159 stay above it.
    // A new height or foot position has to keep this match.
    const THands hands = DrawFigure(p, {150, 230}, 150, maker);
    FillOutlined(p, QRectF(30, 170, 270, 20), pal::Wood, 1.5);
    FillOutlined(p, QRectF(44, 190, 16, 50), pal::Timber, 1.2);
    FillOutlined(p, QRectF(270, 190, 16, 50), pal::Timber, 1.2);
    // A mission map on the desk, a quill and a candle.
    FillOutlined(p, Polygon({{90, 172}, {110, 150}, {206, 150}, {214, 172}}), QColor(236, 226, 198),
                 1.0);
    p.setPen(RoundPen(QColor(150, 180, 110), 4));
    p.drawLine(QPointF(120, 162), QPointF(150, 156));
    p.setPen(RoundPen(pal::Red, 3));
    p.drawPoint(QPointF(170, 160));
    p.drawPoint(QPointF(190, 164));
    p.setPen(RoundPen(QColor(240, 236, 226), 2));
    // The quill starts at the returned right hand and leans away from it, so it moves with the
    // arm.
    p.drawLine(hands.Right, hands.Right + QPointF(14, -30));
    FillOutlined(p, QRectF(244, 130, 12, 40), QColor(246, 238, 210), 1.0);
    FillOutlinedEllipse(p, QRectF(244, 112, 12, 20), QColor(255, 200, 80), 0.8,
                        QColor(220, 140, 40));
    // The dish is painted last and covers the candle's foot, so that the candle stands in it.
    FillOutlinedEllipse(p, QRectF(236, 164, 28, 8), pal::Iron, 0.8);
}

using TPainter = void (*)(QPainter&);
// The order is the numbering: picture n is entry n - 1, and the numbers in the comments above the
// scenes follow it. The list must hold exactly HintPictureCount functions. One too many does not
// compile, but one too few does, and leaves a null pointer at the end that HintPicture would call.
constexpr std::array<TPainter, HintPictureCount> Painters = {
    SheepOnGuard,      ChickenChase,       WaresToAll,   WaterFlow,           ForesterAndWoodcutter,
    MissionSite,       StorehouseTriangle, RedIron,      SelfPortrait,        CommunityProject,
    KnockingAtOwnDoor, KnightCatchesBoot,  NightVillage, HillFarSide,         PigKing,
    CabbageCatapult,   CowOnTower,         SnowKnight,   SleepingRoadBuilder, GiantLoaf,
    ArcherMisses,      SoldierFish,        DragonKite,   MakerAtDesk,
};

} // namespace

// Picture numbers start at 1. A number outside the range gives a null image, so a caller can test
// with isNull(). The same check keeps the table index valid. Every call paints the picture anew
// and nothing is kept between calls.
QImage HintPicture(int number) {
    if (number < 1 || number > HintPictureCount)
        return {};
    QImage image(HintPictureWidth, HintPictureHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. The fill gives the partly transparent colours and soft
    // edges of a scene a known ground to mix with.
    image.fill(Qt::white);
    QPainter p;
    BeginPaint(p, image);
    Painters[std::size_t(number - 1)](p);
    // The frame comes last so that nothing in a scene lies over it. It uses the scene's painter,
    // so a clip or rotation that a scene failed to restore would distort the frame as well.
    Frame(p);
    // `p` lives until the function has returned, so without this it would still be painting on the
    // image at the moment the image is handed out.
    p.end();
    return image;
}

} // namespace ulv
