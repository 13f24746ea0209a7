/*
 * Draws the small pictures from which icons are put together: people, horses, weapons, badges,
 * papers, wares, animals and siege machines. The public functions take a painter plus a point or
 * rectangle and derive their coordinates from the given size, while many outline widths are fixed
 * numbers and do not grow with it. Figure builds a person from back to front and hands over to
 * Hat, Shield and Tool; Rider combines Horse and Figure, and Ware and Animal reuse these shapes.
 * The functions share no state except the painter, whose pen and brush they may leave changed, so
 * code that draws directly has to set both first.
 */
#include "art/IconKit.h"

#include "art/HouseKit.h"
#include "vocabulary/Types.h"

#include <algorithm>
#include <cmath>

namespace ulv::art::icon {

namespace {

constexpr double Pi = 3.14159265358979323846;
const QColor Ink = pal::Ink;

// Leaves its pen set on the painter; code that draws after it must choose its own pen.
void Line(QPainter& p, QPointF a, QPointF b, const QColor& c, qreal w) {
    p.setPen(RoundPen(c, w));
    p.drawLine(a, b);
}

// A line with a dark outline: a stroke of ink, then the colour over it.
void Stick(QPainter& p, QPointF a, QPointF b, const QColor& c, qreal w) {
    // The extra 1.4 is not scaled, so the dark rim is 0.7 on both sides for a thick and a thin
    // line alike: a width of 2.6 is drawn over ink of 4.0. Very thin sticks therefore look mostly
    // dark.
    Line(p, a, b, Ink, w + 1.4);
    Line(p, a, b, c, w);
}

// The tool in a hand; hand is the right hand's place, s the figure's unit.
void Tool(QPainter& p, TTool tool, QPointF hand, qreal s) {
    // All offsets below are in figure units times s, measured from the hand, with negative y going
    // up: QPointF(2 * s, -9 * s) lies two units right of the hand and nine above it. Figure calls
    // this after body, head and shield, so a tool covers them, and paints the hand over it
    // afterwards.
    const QColor wood = pal::Wood;
    const QColor iron = QColor(176, 182, 190);
    switch (tool) {
    case TTool::None:
        break;
    case TTool::Axe:
    case TTool::BigAxe: {
        // The big axe has the same handle below the hand but a longer reach and a larger blade:
        // with k 1.35 the head lies 12.15 units above the hand instead of 9, and the blade size
        // grows from 4.5 to 6.075.
        const qreal k = tool == TTool::BigAxe ? 1.35 : 1.0;
        AxeShape(p, hand + QPointF(0, 3 * s), hand + QPointF(2 * s, -9 * s * k), 4.5 * s * k);
        break;
    }
    case TTool::Pickaxe: {
        const QPointF top = hand + QPointF(1.5 * s, -8 * s);
        Stick(p, hand + QPointF(-0.5 * s, 3 * s), top, wood, 1.3 * s);
        QPainterPath head;
        head.moveTo(top + QPointF(-5 * s, 2 * s));
        // The ends hang 2 units below the top of the handle and the control point lies 2.5 above
        // it, which puts the middle of the curve at 0.25 * 2 - 0.5 * 2.5 + 0.25 * 2 = -0.25. The
        // head thus crosses the handle right at its end.
        head.quadTo(top + QPointF(0, -2.5 * s), top + QPointF(5 * s, 2 * s));
        // An open path is filled as if its ends were joined, so the brush has to be off for a
        // curve that should be a line. The bows further down need the same.
        p.setBrush(Qt::NoBrush);
        p.setPen(RoundPen(Ink, 2.4 * s));
        p.drawPath(head);
        p.setPen(RoundPen(iron, 1.3 * s));
        p.drawPath(head);
        break;
    }
    case TTool::Hammer: {
        const QPointF top = hand + QPointF(1 * s, -7 * s);
        Stick(p, hand + QPointF(0, 2 * s), top, wood, 1.2 * s);
        // The head is 6 units wide and centred on the top of the handle, reaching 2 units above
        // that point and 1 below, so it hides the end of the stick.
        FillOutlined(p, QRectF(top.x() - 3 * s, top.y() - 2 * s, 6 * s, 3 * s),
                     QColor(110, 114, 122), 0.9);
        break;
    }
    case TTool::Saw: {
        FillOutlined(p,
                     Polygon({hand + QPointF(0, -1 * s), hand + QPointF(10 * s, -9 * s),
                              hand + QPointF(11 * s, -6.5 * s), hand + QPointF(2 * s, 1.5 * s)}),
                     iron, 0.8);
        // The grip is painted after the blade and covers its lower end, so the two parts look
        // joined.
        FillOutlined(p, QRectF(hand.x() - 2 * s, hand.y() - 1.5 * s, 3 * s, 4 * s), wood, 0.8);
        break;
    }
    case TTool::Scythe: {
        const QPointF top = hand + QPointF(2 * s, -12 * s);
        Stick(p, hand + QPointF(-1 * s, 6 * s), top, wood, 1.1 * s);
        QPainterPath blade;
        blade.moveTo(top);
        // Two curves make the crescent: the first runs along the outer edge to the point of the
        // blade, the second comes back along a flatter line and ends 1.5 units below the start.
        // The filling closes that short side against the handle.
        blade.quadTo(top + QPointF(-6 * s, -2 * s), top + QPointF(-10 * s, 3 * s));
        blade.quadTo(top + QPointF(-5 * s, 0), top + QPointF(0, 1.5 * s));
        FillOutlined(p, blade, iron, 0.8);
        break;
    }
    case TTool::Rod: {
        const QPointF tip = hand + QPointF(10 * s, -12 * s);
        Line(p, hand, tip, QColor(120, 86, 50), 1.0 * s);
        p.setPen(RoundPen(QColor(90, 90, 90), 0.5));
        // The line hangs straight down from the tip. The tip is 12 units above the hand and the
        // line is 9 long, so it ends 3 units above hand level.
        p.drawLine(tip, tip + QPointF(0, 9 * s));
        break;
    }
    case TTool::Peel: {
        const QPointF top = hand + QPointF(1 * s, -10 * s);
        Stick(p, hand + QPointF(0, 2 * s), top, pal::WoodLight, 1.0 * s);
        FillOutlinedEllipse(p, QRectF(top.x() - 3 * s, top.y() - 5 * s, 6 * s, 6 * s),
                            pal::WoodLight, 0.9);
        // A loaf lying on the blade of the peel; it has to follow the blade, which would otherwise
        // cover it.
        FillOutlinedEllipse(p, QRectF(top.x() - 2 * s, top.y() - 3.5 * s, 4 * s, 2.6 * s),
                            QColor(200, 140, 70), 0.6);
        break;
    }
    case TTool::Cleaver: {
        Stick(p, hand + QPointF(0, 1 * s), hand + QPointF(0, -3 * s), wood, 1.2 * s);
        // The blade reaches down to 2.5 units above the hand while the handle goes up to 3, so the
        // blade overlaps the handle by half a unit and no gap shows.
        FillOutlined(p, QRectF(hand.x() - 1 * s, hand.y() - 9 * s, 5 * s, 6.5 * s), iron, 0.9);
        break;
    }
    case TTool::Sword:
        SwordShape(p, hand + QPointF(0, 1 * s), hand + QPointF(3 * s, -13 * s), 1.8 * s);
        break;
    case TTool::TwoSwords:
        SwordShape(p, hand + QPointF(0, 1 * s), hand + QPointF(5 * s, -14 * s), 2.2 * s);
        break;
    case TTool::Bow: {
        QPainterPath bow;
        bow.moveTo(hand + QPointF(-1 * s, -11 * s));
        // The ends lie 1 unit left of the hand and the control point 6 units right of it, so the
        // wood passes 2.5 units to the right at hand height. The string runs straight at -1, which
        // leaves the hand between string and wood.
        bow.quadTo(hand + QPointF(6 * s, 0), hand + QPointF(-1 * s, 11 * s));
        p.setBrush(Qt::NoBrush);
        p.setPen(RoundPen(Ink, 2.4 * s));
        p.drawPath(bow);
        p.setPen(RoundPen(QColor(150, 100, 56), 1.3 * s));
        p.drawPath(bow);
        p.setPen(RoundPen(QColor(230, 226, 210), 0.5));
        p.drawLine(hand + QPointF(-1 * s, -11 * s), hand + QPointF(-1 * s, 11 * s));
        break;
    }
    case TTool::Crossbow: {
        // The whole weapon is placed around this point, a little up and to the right of the hand,
        // so it can be moved without touching the single offsets.
        const QPointF c = hand + QPointF(2 * s, -2 * s);
        Stick(p, c + QPointF(-5 * s, 3 * s), c + QPointF(5 * s, -3 * s), wood, 1.6 * s);
        QPainterPath bow;
        bow.moveTo(c + QPointF(1 * s, -8 * s));
        bow.quadTo(c + QPointF(7 * s, -1 * s), c + QPointF(7 * s, 4 * s));
        p.setBrush(Qt::NoBrush);
        p.setPen(RoundPen(Ink, 2.2 * s));
        p.drawPath(bow);
        p.setPen(RoundPen(iron, 1.1 * s));
        p.drawPath(bow);
        break;
    }
    case TTool::Lance: {
        const QPointF tip = hand + QPointF(3 * s, -18 * s);
        Stick(p, hand + QPointF(-0.6 * s, 6 * s), tip, pal::WoodLight, 1.1 * s);
        FillOutlined(p,
                     Polygon({tip + QPointF(-1.4 * s, 2 * s), tip + QPointF(0.2 * s, -3 * s),
                              tip + QPointF(1.6 * s, 2.2 * s)}),
                     iron, 0.8);
        // The pennant: its short side lies along the shaft, from 3 to 6 units below the tip, and
        // its point flies 5 units to the right.
        FillOutlined(p,
                     Polygon({tip + QPointF(0.3 * s, 3 * s), tip + QPointF(5 * s, 4.2 * s),
                              tip + QPointF(0.1 * s, 6 * s)}),
                     QColor(190, 60, 50), 0.7);
        break;
    }
    case TTool::Pike: {
        // Figure holds a tool at 13 units above the ground, so this tip ends at 13 + 19 = 32
        // units, above the 26 that make up the height of a person. The size given to Figure
        // therefore covers the body, not a long weapon.
        const QPointF tip = hand + QPointF(1 * s, -19 * s);
        Stick(p, hand + QPointF(0, 8 * s), tip, wood, 1.0 * s);
        FillOutlined(p,
                     Polygon({tip + QPointF(-1.8 * s, 3 * s), tip + QPointF(0, -3 * s),
                              tip + QPointF(1.8 * s, 3 * s)}),
                     iron, 0.8);
        break;
    }
    case TTool::Pitchfork: {
        const QPointF top = hand + QPointF(1 * s, -13 * s);
        Stick(p, hand + QPointF(0, 5 * s), top, wood, 1.0 * s);
        p.setPen(RoundPen(Ink, 1.4 * s));
        // The factors -1, 0 and 1 place three tines 2 units apart; the line after the loop joins
        // their lower ends. The fork is drawn in ink alone, without a lighter stroke on top.
        for (int i = -1; i <= 1; ++i)
            p.drawLine(top + QPointF(i * 2 * s, 0), top + QPointF(i * 2 * s, -4 * s));
        p.drawLine(top + QPointF(-2 * s, 0), top + QPointF(2 * s, 0));
        break;
    }
    case TTool::Club: {
        QPainterPath club;
        club.moveTo(hand + QPointF(-0.8 * s, 1 * s));
        club.lineTo(hand + QPointF(0.8 * s, 1 * s));
        club.lineTo(hand + QPointF(3 * s, -8 * s));
        club.quadTo(hand + QPointF(1.5 * s, -11 * s), hand + QPointF(-0.5 * s, -8.5 * s));
        club.closeSubpath();
        FillOutlined(p, club, QColor(130, 90, 56), 0.9);
        break;
    }
    case TTool::Dagger:
        SwordShape(p, hand + QPointF(0, 1 * s), hand + QPointF(1.5 * s, -6 * s), 1.6 * s);
        break;
    case TTool::Staff:
        // The staff goes 12 units down from a hand held at 13, so its foot ends one unit above the
        // ground line.
        Stick(p, hand + QPointF(0, 12 * s), hand + QPointF(1 * s, -10 * s), wood, 1.2 * s);
        break;
    case TTool::Chisel: {
        Stick(p, hand + QPointF(0, 1 * s), hand + QPointF(2 * s, -5 * s), iron, 1.2 * s);
        // The stone being worked on, placed to the left of the hand and below it, so that it lies
        // in front of the figure's body.
        FillOutlined(p, QRectF(hand.x() - 6 * s, hand.y() + 2 * s, 6 * s, 5 * s),
                     QColor(196, 192, 182), 0.9);
        break;
    }
    case TTool::Tongs: {
        p.setPen(RoundPen(QColor(70, 72, 78), 1.1 * s));
        p.drawLine(hand, hand + QPointF(4 * s, -8 * s));
        p.drawLine(hand, hand + QPointF(6 * s, -6 * s));
        FillOutlined(p, QRectF(hand.x() + 3.5 * s, hand.y() - 10 * s, 4 * s, 2.5 * s),
                     QColor(240, 140, 60), 0.7);
        break;
    }
    case TTool::Bucket: {
        FillOutlined(p,
                     Polygon({hand + QPointF(-2.5 * s, 1 * s), hand + QPointF(2.5 * s, 1 * s),
                              hand + QPointF(2 * s, 6 * s), hand + QPointF(-2 * s, 6 * s)}),
                     pal::Wood, 0.8);
        break;
    }
    case TTool::Sack: {
        // Borrows the sack of the house drawings, with a thin outline and no fine texture. TDraw
        // keeps a reference to the painter, so it must not outlive this call's painter; a local
        // object is enough.
        TDraw d(p, 0.9, false);
        d.Sack(hand.x() + 1 * s, hand.y() + 4 * s, 7 * s);
        break;
    }
    case TTool::Spade: {
        // Serves for the x position of the blade; the blade's height is measured from the hand, 5
        // units below it, where it overlaps the end of the shaft at 6.
        const QPointF top = hand + QPointF(0.5 * s, -4 * s);
        Stick(p, hand + QPointF(0, -9 * s), hand + QPointF(0.5 * s, 6 * s), wood, 1.0 * s);
        FillOutlined(p, QRectF(top.x() - 2.2 * s, hand.y() + 5 * s, 4.4 * s, 4.5 * s), iron, 0.8);
        break;
    }
    }
}

// Offsets are multiples of the head's radius r around its centre, so the same shapes fit the small
// head of Figure and the larger one of Bust. Both call this after painting the face, so a hat lies
// over the skin and hair.
void Hat(QPainter& p, THat hat, QPointF head, qreal r, const QColor& colour) {
    const QColor iron(168, 174, 184);
    switch (hat) {
    case THat::None:
        break;
    case THat::Cap: {
        QPainterPath cap;
        cap.moveTo(head + QPointF(-r * 1.05, -r * 0.15));
        cap.cubicTo(head + QPointF(-r, -r * 1.4), head + QPointF(r, -r * 1.4),
                    head + QPointF(r * 1.05, -r * 0.15));
        // Draws the peak out to 1.6 r on the right, while the head ends at 1 r. It points the same
        // way as the eye in Figure, so the two must be turned together.
        cap.lineTo(head + QPointF(r * 1.6, -r * 0.05));
        cap.closeSubpath();
        FillOutlined(p, cap, colour, 0.8);
        break;
    }
    case THat::Hood: {
        QPainterPath hood;
        hood.moveTo(head + QPointF(-r * 1.3, r * 1.2));
        hood.cubicTo(head + QPointF(-r * 1.5, -r * 1.3), head + QPointF(r * 0.6, -r * 1.9),
                     head + QPointF(r * 1.3, r * 1.2));
        hood.lineTo(head + QPointF(r * 0.8, r * 1.0));
        // The second curve runs back inside the first and leaves an opening for the face. Its
        // highest point is 0.25 * 1.0 - 0.75 * 0.6 = -0.2 r, so the skin shows from just above the
        // middle of the head downwards.
        hood.cubicTo(head + QPointF(r * 0.9, -r * 0.6), head + QPointF(-r * 0.9, -r * 0.6),
                     head + QPointF(-r * 0.8, r * 1.0));
        hood.closeSubpath();
        FillOutlined(p, hood, colour, 0.8);
        break;
    }
    case THat::Helmet:
    case THat::HornedHelmet: {
        if (hat == THat::HornedHelmet) {
            // The factor side mirrors the x offsets, so one description serves both horns. They
            // are painted before the dome, which then covers their roots.
            for (int side : {-1, 1}) {
                QPainterPath horn;
                horn.moveTo(head + QPointF(side * r * 0.7, -r * 0.5));
                horn.quadTo(head + QPointF(side * r * 1.9, -r * 0.7),
                            head + QPointF(side * r * 1.7, -r * 2.0));
                horn.quadTo(head + QPointF(side * r * 1.4, -r * 1.0),
                            head + QPointF(side * r * 0.6, -r * 0.9));
                horn.closeSubpath();
                FillOutlined(p, horn, QColor(236, 226, 200), 0.7);
            }
        }
        QPainterPath helm;
        helm.moveTo(head + QPointF(-r * 1.1, -r * 0.05));
        // The control points at -1.5 r give a dome whose top lies at about -1.14 r, just above the
        // skull at -1 r. The head is covered completely there, which is why Figure leaves out the
        // hair for this hat.
        helm.cubicTo(head + QPointF(-r * 1.1, -r * 1.5), head + QPointF(r * 1.1, -r * 1.5),
                     head + QPointF(r * 1.1, -r * 0.05));
        helm.closeSubpath();
        FillOutlined(p, helm, iron, 0.8);
        // The nose guard belongs to the plain helmet; the horned one goes without it although both
        // share the dome.
        if (hat == THat::Helmet)
            Line(p, head + QPointF(0, -r * 0.1), head + QPointF(0, r * 0.55), QColor(110, 114, 122),
                 r * 0.3);
        break;
    }
    case THat::Crown:
        FillOutlined(p,
                     Polygon({head + QPointF(-r, -r * 0.6), head + QPointF(-r, -r * 1.7),
                              head + QPointF(-r * 0.5, -r * 1.1), head + QPointF(0, -r * 1.9),
                              head + QPointF(r * 0.5, -r * 1.1), head + QPointF(r, -r * 1.7),
                              head + QPointF(r, -r * 0.6)}),
                     pal::Gold, 0.8);
        break;
    case THat::Chef:
        FillOutlined(
            p,
            Polygon({head + QPointF(-r * 0.8, -r * 0.5), head + QPointF(-r * 1.0, -r * 2.0),
                     head + QPointF(0, -r * 2.4), head + QPointF(r * 1.0, -r * 2.0),
                     head + QPointF(r * 0.8, -r * 0.5)}),
            QColor(246, 244, 238), 0.8);
        break;
    case THat::Straw:
        // The brim, 3.8 r wide, goes first, so the crown of the hat painted next stands in front
        // of its far edge. The iron hat further down is built the same way with a narrower brim.
        FillOutlinedEllipse(p, QRectF(head.x() - r * 1.9, head.y() - r * 0.9, r * 3.8, r * 0.9),
                            QColor(224, 196, 110), 0.8);
        FillOutlinedEllipse(p, QRectF(head.x() - r * 0.9, head.y() - r * 1.6, r * 1.8, r * 1.3),
                            QColor(224, 196, 110), 0.8);
        break;
    case THat::Bandana:
        // A band from 0.85 r to 0.2 r above the centre of the head. It does not reach the top, so
        // the hair drawn by the caller remains visible over it.
        FillOutlined(p, QRectF(head.x() - r * 1.02, head.y() - r * 0.85, r * 2.04, r * 0.65),
                     QColor(190, 50, 44), 0.7);
        break;
    case THat::Kettle:
        FillOutlinedEllipse(p, QRectF(head.x() - r * 1.7, head.y() - r * 0.7, r * 3.4, r * 0.8),
                            iron, 0.8);
        FillOutlinedEllipse(p, QRectF(head.x() - r * 0.95, head.y() - r * 1.55, r * 1.9, r * 1.5),
                            iron, 0.8);
        break;
    case THat::MinerLamp: {
        QPainterPath helm;
        helm.moveTo(head + QPointF(-r * 1.15, -r * 0.1));
        helm.cubicTo(head + QPointF(-r * 1.1, -r * 1.5), head + QPointF(r * 1.1, -r * 1.5),
                     head + QPointF(r * 1.15, -r * 0.1));
        helm.closeSubpath();
        FillOutlined(p, helm, QColor(196, 160, 70), 0.8);
        // The lamp sits slightly right of the middle, towards the side the face looks to.
        Disc(p, head + QPointF(r * 0.2, -r * 0.75), r * 0.35, QColor(255, 236, 150), 0.6);
        break;
    }
    }
}

} // namespace

void Disc(QPainter& p, QPointF c, qreal r, const QColor& fill, qreal ink) {
    FillOutlinedEllipse(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), fill, ink);
}

void Figure(QPainter& p, QPointF foot, qreal h, const TFigure& f) {
    const qreal s = h / 26.0;
    // Turns design units into painter coordinates, with y counted upwards from the ground. For
    // foot (14, 30.5) and h 26 the head at P(0, 22.8) lands on (14, 7.7).
    auto P = [&](qreal x, qreal y) { return QPointF(foot.x() + x * s, foot.y() - y * s); };
    // Legs and shoes.
    FillOutlined(p, QRectF(P(-3.4, 9.5), P(-0.5, 0)), f.Legs, 0.9);
    FillOutlined(p, QRectF(P(0.5, 9.5), P(3.4, 0)), f.Legs, 0.9);
    // A QRectF made of two points wants the top left one first. Because P turns y round, that is
    // the point with the larger y; the other order would give a negative height.
    FillOutlined(p, QRectF(P(-3.9, 1.6), P(-0.4, 0)), QColor(70, 52, 38), 0.7);
    FillOutlined(p, QRectF(P(0.4, 1.6), P(3.9, 0)), QColor(70, 52, 38), 0.7);
    // Arms behind the body: left arm hangs, right arm holds the tool.
    const QPointF leftHand = P(-6.6, 10.5);
    // An empty hand hangs at the same height as the left one; a hand with a tool is lifted to 13
    // units and moved slightly outwards. Tool measures its offsets from this point, so a change
    // here moves all the tools.
    const QPointF rightHand = f.Tool == TTool::None ? P(6.6, 10.5) : P(7.0, 13.0);
    Stick(p, P(-4.6, 18.5), leftHand, f.Tunic, 2.6 * s);
    // Body.
    const QColor body = f.Armour ? QColor(170, 176, 186) : f.Tunic;
    FillOutlined(p, Polygon({P(-5, 19.5), P(5, 19.5), P(4.6, 7.5), P(-4.6, 7.5)}), body, 0.9);
    // Two thin lines mark the joints of the plates. They come before the apron and the belt, which
    // may cover them.
    if (f.Armour) {
        p.setPen(RoundPen(QColor(120, 124, 134), 0.6));
        p.drawLine(P(0, 19), P(0, 8));
        p.drawLine(P(-4.4, 13), P(4.4, 13));
    }
    if (f.Apron)
        FillOutlined(p, Polygon({P(-3.6, 14), P(3.6, 14), P(4.2, 6.5), P(-4.2, 6.5)}),
                     f.ApronColour, 0.8);
    // The belt follows the apron, so it appears tied over it.
    FillOutlined(p, QRectF(P(-4.8, 10.4), P(4.8, 9.2)), QColor(80, 60, 40), 0);
    // The right arm is drawn after the body and so lies in front, unlike the left one. It takes
    // the body's colour, which means it is grey in armour while the left arm keeps the tunic
    // colour.
    Stick(p, P(4.6, 18.5), rightHand, body == f.Tunic ? f.Tunic : body, 2.6 * s);
    Disc(p, leftHand, 1.4 * s, pal::Skin, 0.7);
    // Head.
    const QPointF head = P(0, 22.8);
    const qreal r = 3.5 * s;
    // Hair is painted before the face and is mostly covered by it: shifted up by 0.25 r with a
    // height of 0.95 r, it stands out 0.2 r above the skin. The hats in this condition enclose the
    // head, and hair would stick out around them.
    if (f.Hat != THat::Hood && f.Hat != THat::Helmet && f.Hat != THat::HornedHelmet &&
        f.Hat != THat::MinerLamp) {
        QPainterPath hair;
        hair.addEllipse(head + QPointF(0, -r * 0.25), r * 1.05, r * 0.95);
        FillOutlined(p, hair, f.Hair, 0.8);
    }
    Disc(p, head, r, pal::Skin, 0.9);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    // A single eye, right of the centre, makes the person look to the right.
    p.drawEllipse(head + QPointF(r * 0.35, -r * 0.05), r * 0.13, r * 0.16);
    // The beard comes after the face but before the hat, and it uses the hair colour, also where a
    // hat suppresses the hair itself.
    if (f.Beard)
        FillOutlined(p,
                     Polygon({head + QPointF(-r * 0.8, r * 0.2), head + QPointF(r * 0.9, r * 0.2),
                              head + QPointF(r * 0.2, r * 1.4)}),
                     f.Hair, 0.6);
    Hat(p, f.Hat, head, r, f.HatColour);
    if (f.Shield) {
        // The shield covers x -9.5 to -2.5 and y 6 to 17 and so hides the left hand at (-6.6,
        // 10.5), which appears to hold it. Armour decides between the kite and the round form.
        QRectF shield(P(-9.5, 17), P(-2.5, 6));
        Shield(p, shield, f.ShieldColour, f.Armour);
    }
    Tool(p, f.Tool, rightHand, s);
    // The hand goes over the tool, so it seems to close around the shaft.
    Disc(p, rightHand, 1.4 * s, pal::Skin, 0.7);
}

// Head and shoulders around the centre c. Of the 20 units in h the shoulders end 10 below the
// centre and the bare head ends 3 + 4.6 = 7.6 above it, so the remaining space at the top is there
// for a hat.
void Bust(QPainter& p, QPointF c, qreal h, const QColor& tunic, THat hat, const QColor& hatColour) {
    const qreal s = h / 20.0;
    QPainterPath shoulders;
    shoulders.moveTo(c + QPointF(-9 * s, 10 * s));
    shoulders.cubicTo(c + QPointF(-9 * s, 1 * s), c + QPointF(9 * s, 1 * s),
                      c + QPointF(9 * s, 10 * s));
    shoulders.closeSubpath();
    FillOutlined(p, shoulders, tunic, 1.0);
    const QPointF head = c + QPointF(0, -3 * s);
    const qreal r = 4.6 * s;
    // The list of hats without hair is shorter than in Figure: with a horned helmet or a miner's
    // helmet the hair is still painted here.
    if (hat != THat::Hood && hat != THat::Helmet) {
        QPainterPath hair;
        hair.addEllipse(head + QPointF(0, -r * 0.25), r * 1.05, r * 0.95);
        FillOutlined(p, hair, QColor(110, 74, 44), 0.9);
    }
    Disc(p, head, r, pal::Skin, 1.0);
    // A default-constructed QColor is invalid and stands for a colour that was not given; the hat
    // then becomes brown.
    Hat(p, hat, head, r, hatColour.isValid() ? hatColour : QColor(120, 90, 60));
}

// Draws a horse that looks to the right and stands on foot, the ground point below its body. One
// unit is w / 24, but the muzzle reaches 13.5 units to the right, so a box of width w is slightly
// too narrow when foot is in its middle.
void Horse(QPainter& p, QPointF foot, qreal w, const QColor& coat) {
    const qreal s = w / 24.0;
    auto P = [&](qreal x, qreal y) { return QPointF(foot.x() + x * s, foot.y() - y * s); };
    // The darker tone goes to the legs at -5.0 and 7.5, which then look like the pair on the far
    // side. They are found by comparing with the same literals as in the list, so a leg that is
    // moved has to be changed in both places.
    const QColor dark = Shade(coat, -0.35);
    // Legs, tail, body, neck and head.
    for (qreal x : {-7.5, -5.0, 5.0, 7.5})
        Stick(p, P(x, 8), P(x + (x < 0 ? -0.5 : 0.5), 0.5), x == -5.0 || x == 7.5 ? dark : coat,
              1.4 * s);
    QPainterPath tail;
    tail.moveTo(P(-9, 12));
    tail.quadTo(P(-13, 10), P(-12, 3));
    p.setBrush(Qt::NoBrush);
    p.setPen(RoundPen(Ink, 2.4 * s));
    p.drawPath(tail);
    p.setPen(RoundPen(QColor(60, 44, 32), 1.4 * s));
    p.drawPath(tail);
    FillOutlinedEllipse(p, QRectF(P(-10, 14), P(9.5, 6.5)), coat, 0.9);
    FillOutlined(p,
                 Polygon({P(5, 13), P(8.5, 20), P(12, 18.5), P(13.5, 15.5), P(11, 15), P(9.5, 11)}),
                 coat, 0.9);
    // The mane lies along the back edge of the neck and therefore follows the neck's filling.
    Line(p, P(7.5, 18.5), P(5.5, 13.5), QColor(60, 44, 32), 1.3 * s);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawEllipse(P(10.6, 17.8), 0.6 * s, 0.6 * s);
}

// Draws the horse, then a person on it, then the horse's neck and eye once more. The neck repeats
// the outline in Horse with the same units, so a change to one of them must be made in the other,
// or a second neck shows beside the first.
void Rider(QPainter& p, QPointF foot, qreal w, const TFigure& f, const QColor& coat) {
    Horse(p, foot, w, coat);
    const qreal s = w / 24.0;
    // Works on a copy, because the legs take the colour of the tunic while the caller's figure
    // stays untouched.
    TFigure rider = f;
    rider.Legs = f.Tunic;
    // The rider is 20 units high and his feet are 5 units above the ground. With w 26 that makes a
    // person of about 21.7 whose feet are about 5.4 above the horse's hooves, so the legs overlap
    // its body.
    Figure(p, QPointF(foot.x() - 0.5 * s, foot.y() - 5 * s), 20 * s, rider);
    // The horse's neck in front of the rider's leg.
    FillOutlined(p,
                 Polygon({QPointF(foot.x() + 5 * s, foot.y() - 13 * s),
                          QPointF(foot.x() + 8.5 * s, foot.y() - 20 * s),
                          QPointF(foot.x() + 12 * s, foot.y() - 18.5 * s),
                          QPointF(foot.x() + 13.5 * s, foot.y() - 15.5 * s),
                          QPointF(foot.x() + 11 * s, foot.y() - 15 * s),
                          QPointF(foot.x() + 9.5 * s, foot.y() - 11 * s)}),
                 coat, 0.9);
    // The neck drawn just now has covered the eye from Horse, so it is painted again at the same
    // place, 10.6 to the right and 17.8 up.
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawEllipse(QPointF(foot.x() + 10.6 * s, foot.y() - 17.8 * s), 0.6 * s, 0.6 * s);
}

// Builds the sword along the line from hilt to tip, so it can point in any direction. The two
// points must differ, because the direction is divided by their distance. For hilt (4, 25) and tip
// (22, 7) the length is about 25.5 and the guard, a fifth of the way along, lies at (7.6, 21.4).
void SwordShape(QPainter& p, QPointF hilt, QPointF tip, qreal width) {
    const QPointF d = tip - hilt;
    const qreal len = std::hypot(d.x(), d.y());
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    const QPointF guard = hilt + u * (len * 0.2);
    // Width is the blade's width at the guard. From there the sides run to the middle line near
    // the tip, so the blade narrows over its whole length.
    FillOutlined(p,
                 Polygon({guard + n * width * 0.5, tip - u * width, tip,
                          tip - u * width * 0.2 - n * 0.01, guard - n * width * 0.5}),
                 QColor(214, 218, 226), 0.8);
    Stick(p, hilt, guard, QColor(110, 76, 46), width * 0.7);
    // The guard is painted last and covers the place where grip and blade meet. It reaches 1.4
    // widths to both sides.
    Stick(p, guard + n * width * 1.4, guard - n * width * 1.4, pal::Gold, width * 0.6);
}

// Head is the upper end of the handle and size sets both the blade and the thickness of the
// handle. As with the sword, the two points must not coincide.
void AxeShape(QPainter& p, QPointF hand, QPointF head, qreal size) {
    Stick(p, hand, head, pal::Wood, size * 0.28);
    const QPointF d = head - hand;
    const qreal len = std::hypot(d.x(), d.y());
    const QPointF u = d / len;
    // The perpendicular has the opposite sign to the one in SwordShape and decides the side of the
    // blade: for a handle pointing straight up, u is (0, -1) and n becomes (-1, 0), so the blade
    // is on the left.
    const QPointF n(u.y(), -u.x());
    const QPointF b = head - u * size * 0.3;
    QPainterPath blade;
    blade.moveTo(b + n * size * 0.15);
    blade.lineTo(b + n * size * 0.9 + u * size * 0.6);
    // The control point at 1.15 sizes bends the cutting edge outwards, but the curve itself gets
    // to 1.025 in the middle, against 0.9 at the corners.
    blade.quadTo(b + n * size * 1.15 - u * size * 0.1, b + n * size * 0.9 - u * size * 0.7);
    blade.lineTo(b + n * size * 0.15 - u * size * 0.3);
    blade.closeSubpath();
    FillOutlined(p, blade, QColor(188, 194, 202), 0.8);
}

void Shield(QPainter& p, const QRectF& r, const QColor& colour, bool kite) {
    QPainterPath path;
    if (kite) {
        path.moveTo(r.topLeft());
        path.lineTo(r.topRight());
        path.cubicTo(QPointF(r.right(), r.center().y()),
                     QPointF(r.center().x() + r.width() * 0.2, r.bottom() - r.height() * 0.1),
                     QPointF(r.center().x(), r.bottom()));
        path.cubicTo(QPointF(r.center().x() - r.width() * 0.2, r.bottom() - r.height() * 0.1),
                     QPointF(r.left(), r.center().y()), r.topLeft());
    } else {
        path.addEllipse(r);
    }
    FillOutlined(p, path, colour, 0.9);
    p.save();
    // The stripe runs over the full height with a wide pen, and the clip cuts it off at the
    // shield's outline. The restore at the end removes the clip again; without it, later drawing
    // would appear only inside the shield.
    p.setClipPath(path);
    p.setPen(RoundPen(Shade(colour, 0.35), std::max(1.0, r.width() * 0.12)));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    // The metal knob in the middle belongs to the round form and covers the stripe there.
    if (!kite)
        Disc(p, r.center(), r.width() * 0.16, QColor(190, 194, 200), 0.6);
    p.restore();
}

// A simple front view that fills r. The wall starts at 0.45 of the height and the roof ends at
// 0.5, so they overlap and leave no gap; the wall is 0.12 of the width narrower on both sides,
// which makes the eaves stick out.
void House(QPainter& p, const QRectF& r, const QColor& roof) {
    const qreal w = r.width();
    const qreal h = r.height();
    const QRectF wall(r.left() + w * 0.12, r.top() + h * 0.45, w * 0.76, h * 0.55);
    FillOutlined(p, wall, pal::Plaster, 0.9);
    FillOutlined(p,
                 Polygon({{r.left(), r.top() + h * 0.5},
                          {r.center().x(), r.top()},
                          {r.right(), r.top() + h * 0.5}}),
                 roof, 0.9);
    FillOutlined(p, QRectF(r.center().x() - w * 0.1, r.bottom() - h * 0.32, w * 0.2, h * 0.32),
                 pal::Timber, 0.7);
}

void Flag(QPainter& p, QPointF foot, qreal h, const QColor& colour) {
    Stick(p, foot, foot - QPointF(0, h), QColor(96, 70, 44), h * 0.07);
    QPainterPath cloth;
    // Subtracting a negative x moves this corner to the right, clear of the pole's middle. For
    // foot (13, 27) and h 24 it lies at (13.96, 4.2), and the cloth then reaches 0.62 * 24 = 14.88
    // further right.
    const QPointF top = foot - QPointF(-h * 0.04, h * 0.95);
    cloth.moveTo(top);
    cloth.cubicTo(top + QPointF(h * 0.25, -h * 0.1), top + QPointF(h * 0.4, h * 0.12),
                  top + QPointF(h * 0.62, 0));
    cloth.lineTo(top + QPointF(h * 0.62, h * 0.42));
    // The lower edge repeats the upper one backwards, moved down by 0.42 h: 0.12 becomes 0.54 and
    // -0.1 becomes 0.32. The cloth thus keeps the same height along the wave, as long as both
    // curves are changed together.
    cloth.cubicTo(top + QPointF(h * 0.4, h * 0.54), top + QPointF(h * 0.25, h * 0.32),
                  top + QPointF(0, h * 0.42));
    cloth.closeSubpath();
    FillOutlined(p, cloth, colour, 0.9);
}

// Draws a small mark around c. The sign is a multiple of r, while the outline of the disc stays at
// 0.9, so a small badge looks relatively bolder.
void Badge(QPainter& p, QPointF c, qreal r, TBadge kind) {
    switch (kind) {
    case TBadge::Check:
        Disc(p, c, r, pal::Green, 0.9);
        p.setPen(RoundPen(Qt::white, r * 0.35));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({c + QPointF(-r * 0.5, 0), c + QPointF(-r * 0.1, r * 0.42),
                                  c + QPointF(r * 0.55, -r * 0.45)}));
        break;
    case TBadge::Cross:
        Disc(p, c, r, pal::Red, 0.9);
        p.setPen(RoundPen(Qt::white, r * 0.35));
        p.drawLine(c + QPointF(-r * 0.42, -r * 0.42), c + QPointF(r * 0.42, r * 0.42));
        p.drawLine(c + QPointF(r * 0.42, -r * 0.42), c + QPointF(-r * 0.42, r * 0.42));
        break;
    case TBadge::Plus:
        Disc(p, c, r, pal::Green, 0.9);
        p.setPen(RoundPen(Qt::white, r * 0.35));
        p.drawLine(c + QPointF(-r * 0.5, 0), c + QPointF(r * 0.5, 0));
        p.drawLine(c + QPointF(0, -r * 0.5), c + QPointF(0, r * 0.5));
        break;
    case TBadge::Cog:
        Cog(p, c, r, QColor(120, 134, 156));
        break;
    case TBadge::Up:
        Disc(p, c, r, QColor(70, 110, 170), 0.9);
        p.setPen(RoundPen(Qt::white, r * 0.32));
        // The shaft stops at 0.45 r, just short of the arrow's point at 0.5 r, so its end stays
        // beneath the two strokes of the head.
        p.drawLine(c + QPointF(0, r * 0.5), c + QPointF(0, -r * 0.45));
        p.drawPolyline(QPolygonF({c + QPointF(-r * 0.42, -r * 0.05), c + QPointF(0, -r * 0.5),
                                  c + QPointF(r * 0.42, -r * 0.05)}));
        break;
    case TBadge::Clock:
        Disc(p, c, r, QColor(246, 242, 230), 0.9);
        p.setPen(RoundPen(Ink, r * 0.2));
        p.drawLine(c, c + QPointF(0, -r * 0.6));
        p.drawLine(c, c + QPointF(r * 0.45, r * 0.1));
        break;
    case TBadge::No:
        // This mark has no disc: the brush is off, so the picture below shows through the ring.
        // The wider white ring goes first as a border for the red one. The ends of the bar are
        // 0.56 r away both ways, about 0.79 r from the centre, which puts them on the ring of
        // radius 0.8 r.
        p.setBrush(Qt::NoBrush);
        p.setPen(RoundPen(Qt::white, r * 0.5));
        p.drawEllipse(c, r * 0.8, r * 0.8);
        p.setPen(RoundPen(pal::Red, r * 0.3));
        p.drawEllipse(c, r * 0.8, r * 0.8);
        p.drawLine(c + QPointF(-r * 0.56, r * 0.56), c + QPointF(r * 0.56, -r * 0.56));
        break;
    }
}

// Walks round the circle in 16 steps of 22.5 degrees, where even steps are teeth at radius r and
// odd ones gaps at 0.74 r. A step covers 9 degrees on both sides of its angle, so teeth and gaps
// are 18 degrees wide and the 4.5 degrees between them form the slanted flanks.
void Cog(QPainter& p, QPointF c, qreal r, const QColor& colour) {
    QPainterPath cog;
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = Pi * i / teeth - Pi / (teeth * 2.5);
        const double a1 = Pi * i / teeth + Pi / (teeth * 2.5);
        const qreal rr = i % 2 == 0 ? r : r * 0.74;
        const QPointF p0(c.x() + std::cos(a0) * rr, c.y() + std::sin(a0) * rr);
        const QPointF p1(c.x() + std::cos(a1) * rr, c.y() + std::sin(a1) * rr);
        if (i == 0)
            cog.moveTo(p0);
        else
            cog.lineTo(p0);
        cog.lineTo(p1);
    }
    cog.closeSubpath();
    // The inner circle becomes a hole, because a painter path fills by the odd-even rule unless
    // told otherwise.
    cog.addEllipse(c, r * 0.32, r * 0.32);
    FillOutlined(p, cog, colour, 0.9);
}

void Arrow(QPainter& p, QPointF from, QPointF to, qreal width, const QColor& colour) {
    const QPointF d = to - from;
    const qreal len = std::hypot(d.x(), d.y());
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    const qreal head = width * 2.1;
    const QPointF base = to - u * head;
    FillOutlined(p,
                 Polygon({from + n * width / 2, base + n * width / 2, base + n * head * 0.8, to,
                          base - n * head * 0.8, base - n * width / 2, from - n * width / 2}),
                 colour, 0.9);
}

void CurvedArrow(QPainter& p, QPointF c, qreal r, bool clockwise, const QColor& colour) {
    // An arc over the top from one side to the other, its head on the side it turns to:
    // clockwise runs from the left over the top to the right (redo), the other way for undo.
    const double from = clockwise ? 200 : -20;
    const double to = clockwise ? -10 : 190;
    // Angles are in degrees, 0 on the right and growing counter-clockwise on the screen, which is
    // why the sine is subtracted. The start at 200 degrees is therefore on the left, a little
    // below the centre.
    auto at = [&](double deg) {
        const double a = deg * Pi / 180;
        return QPointF(c.x() + std::cos(a) * r, c.y() - std::sin(a) * r);
    };
    QPainterPath arc;
    arc.moveTo(at(from));
    const int steps = 24;
    // Approximates the arc by 24 straight pieces of 8.75 degrees, since the sweep is 210 degrees
    // in both directions. The sign of to - from makes the same loop run either way.
    for (int i = 1; i <= steps; ++i)
        arc.lineTo(at(from + (to - from) * i / steps));
    p.setBrush(Qt::NoBrush);
    p.setPen(RoundPen(Ink, r * 0.5));
    p.drawPath(arc);
    p.setPen(RoundPen(colour, r * 0.3));
    p.drawPath(arc);
    const QPointF end = at(to);
    // A point 8 percent of the sweep before the end, 16.8 degrees back. The line from it to the
    // end gives the direction of the head, and it works for both turns because the sign is
    // included. It leans slightly inwards compared with the true tangent.
    const QPointF before = at(to - (to - from) * 0.08);
    QPointF t = end - before;
    t /= std::hypot(t.x(), t.y());
    const QPointF n(-t.y(), t.x());
    const qreal k = r * 0.62;
    // The end of the arc lies inside the head: the point is k ahead of it and the base 0.35 k
    // behind, so the head covers the end of the stroke.
    FillOutlined(
        p,
        Polygon({end + t * k, end + n * k * 0.9 - t * k * 0.35, end - n * k * 0.9 - t * k * 0.35}),
        colour, 0.8);
}

// A sheet with its top right corner folded. The fold is 0.3 of the width and is used for both
// directions, so the crease runs at 45 degrees also on a tall page.
void Page(QPainter& p, const QRectF& r, bool lines) {
    const qreal fold = r.width() * 0.3;
    FillOutlined(p,
                 Polygon({r.topLeft(), QPointF(r.right() - fold, r.top()),
                          QPointF(r.right(), r.top() + fold), r.bottomRight(), r.bottomLeft()}),
                 QColor(250, 250, 246), 0.9);
    FillOutlined(
        p,
        Polygon({QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                 QPointF(r.right(), r.top() + fold)}),
        QColor(214, 214, 208), 0.8);
    if (lines) {
        p.setPen(RoundPen(QColor(130, 140, 156), std::max(0.8, r.height() * 0.05)));
        // The lines start at 0.4 of the height and follow every 0.17 until 0.9: 0.4, 0.57 and 0.74
        // are drawn and 0.91 is too low, so a page of any size gets three.
        for (qreal y = r.top() + r.height() * 0.4; y < r.bottom() - r.height() * 0.1;
             y += r.height() * 0.17)
            p.drawLine(QPointF(r.left() + r.width() * 0.18, y),
                       QPointF(r.right() - r.width() * 0.18, y));
    }
}

// The back with its tab is painted first and the front over it. In the open form the front leans
// to the right and passes the right edge of r by 0.06 of the width, so the caller has to leave
// some room there.
void Folder(QPainter& p, const QRectF& r, bool open) {
    const QColor back(214, 170, 84);
    const QColor front(236, 196, 106);
    FillOutlined(
        p,
        Polygon({QPointF(r.left(), r.bottom()), QPointF(r.left(), r.top() + r.height() * 0.12),
                 QPointF(r.left() + r.width() * 0.38, r.top() + r.height() * 0.12),
                 QPointF(r.left() + r.width() * 0.46, r.top() + r.height() * 0.26),
                 QPointF(r.right(), r.top() + r.height() * 0.26), QPointF(r.right(), r.bottom())}),
        back, 0.9);
    if (open)
        FillOutlined(p,
                     Polygon({QPointF(r.left(), r.bottom()),
                              QPointF(r.left() + r.width() * 0.16, r.top() + r.height() * 0.44),
                              QPointF(r.right() + r.width() * 0.06, r.top() + r.height() * 0.44),
                              QPointF(r.right() - r.width() * 0.06, r.bottom())}),
                     front, 0.9);
    else
        FillOutlined(p, QRectF(r.left(), r.top() + r.height() * 0.38, r.width(), r.height() * 0.62),
                     front, 0.9);
}

void Disk(QPainter& p, const QRectF& r) {
    FillOutlined(
        p,
        Polygon({r.topLeft(), QPointF(r.right() - r.width() * 0.16, r.top()),
                 QPointF(r.right(), r.top() + r.height() * 0.16), r.bottomRight(), r.bottomLeft()}),
        QColor(66, 96, 150), 0.9);
    FillOutlined(p,
                 QRectF(r.left() + r.width() * 0.22, r.top(), r.width() * 0.5, r.height() * 0.34),
                 QColor(206, 210, 216), 0.7);
    // The slot in the metal slide has the colour of the case, so it looks like an opening; it must
    // be drawn after the slide.
    FillOutlined(p,
                 QRectF(r.left() + r.width() * 0.54, r.top() + r.height() * 0.05, r.width() * 0.1,
                        r.height() * 0.22),
                 QColor(66, 96, 150), 0);
    FillOutlined(p,
                 QRectF(r.left() + r.width() * 0.16, r.top() + r.height() * 0.52, r.width() * 0.68,
                        r.height() * 0.48),
                 QColor(248, 248, 244), 0.7);
}

void Scroll(QPainter& p, const QRectF& r) {
    const QColor parchment(240, 226, 188);
    const qreal roll = r.height() * 0.16;
    // The sheet begins and ends half a roll inside r, so the two rolls, painted afterwards, cover
    // its upper and lower edges.
    FillOutlined(p,
                 QRectF(r.left() + r.width() * 0.08, r.top() + roll * 0.5, r.width() * 0.84,
                        r.height() - roll),
                 parchment, 0.9);
    FillOutlinedEllipse(p, QRectF(r.left(), r.top(), r.width(), roll), Shade(parchment, -0.12),
                        0.9);
    FillOutlinedEllipse(p, QRectF(r.left(), r.bottom() - roll, r.width(), roll),
                        Shade(parchment, -0.12), 0.9);
    p.setPen(RoundPen(QColor(150, 120, 90), std::max(0.8, r.height() * 0.045)));
    // Text lines at 0.3, 0.44, 0.58 and 0.72 of the height. The next one would be at 0.86, past
    // the limit of 0.8, so there are four whatever the size.
    for (qreal y = r.top() + r.height() * 0.3; y < r.bottom() - r.height() * 0.2;
         y += r.height() * 0.14)
        p.drawLine(QPointF(r.left() + r.width() * 0.22, y),
                   QPointF(r.right() - r.width() * 0.22, y));
}

// Three panels side by side, the middle one darker and 0.06 of the height lower, which makes the
// sheet look folded. The panels are only 0.94 of r high, so the lowered one still ends at the
// bottom edge: in a box from 6 to 27 it runs from 7.26 to 27.
void MapSheet(QPainter& p, const QRectF& r) {
    const qreal w = r.width() / 3;
    const QColor paper(236, 224, 186);
    for (int i = 0; i < 3; ++i) {
        const qreal dy = i % 2 ? r.height() * 0.06 : 0;
        const QRectF panel(r.left() + i * w, r.top() + dy, w, r.height() - r.height() * 0.06);
        FillOutlined(p, panel, i % 2 ? Shade(paper, -0.08) : paper, 0.9);
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 166, 96));
    p.drawEllipse(QRectF(r.left() + r.width() * 0.1, r.top() + r.height() * 0.14, r.width() * 0.42,
                         r.height() * 0.4));
    p.setBrush(QColor(110, 150, 190));
    p.drawEllipse(QRectF(r.left() + r.width() * 0.55, r.top() + r.height() * 0.5, r.width() * 0.36,
                         r.height() * 0.32));
    // The dashed pen for the route is set between save and restore, so it does not stay on the
    // painter afterwards.
    p.setPen(
        QPen(QColor(170, 60, 50), std::max(0.9, r.width() * 0.05), Qt::DashLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(r.left() + r.width() * 0.2, r.bottom() - r.height() * 0.2);
    path.quadTo(r.center(), QPointF(r.right() - r.width() * 0.25, r.top() + r.height() * 0.28));
    p.drawPath(path);
    p.restore();
    p.setPen(RoundPen(QColor(170, 40, 40), std::max(1.0, r.width() * 0.07)));
    // The cross lies slightly beyond the end of the route, which stops at 0.25 of the width from
    // the right and 0.28 from the top, so the dashes lead up to it.
    const QPointF x(r.right() - r.width() * 0.2, r.top() + r.height() * 0.22);
    const qreal k = r.width() * 0.07;
    p.drawLine(x + QPointF(-k, -k), x + QPointF(k, k));
    p.drawLine(x + QPointF(k, -k), x + QPointF(-k, k));
}

// The discs go from the largest to the smallest, since a later one covers the middle of the one
// before it; what remains visible are rings.
void Target(QPainter& p, QPointF c, qreal r) {
    Disc(p, c, r, QColor(246, 242, 232), 0.9);
    Disc(p, c, r * 0.7, pal::Red, 0.6);
    Disc(p, c, r * 0.45, QColor(246, 242, 232), 0.6);
    Disc(p, c, r * 0.2, pal::Red, 0.6);
}

// The handle comes first and starts at about 0.99 r from the centre, on the rim, so the lens
// painted over it hides the joint. It ends 1.6 r to the right and below, which means the picture
// reaches well outside the circle.
void Magnifier(QPainter& p, QPointF c, qreal r) {
    Stick(p, c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 1.6, r * 1.6), QColor(90, 70, 50),
          r * 0.45);
    p.setPen(RoundPen(Ink, r * 0.45));
    p.setBrush(QColor(200, 226, 240));
    p.drawEllipse(c, r, r);
    // Grey of 0.25 r over ink of 0.45 r leaves 0.1 r of dark on both sides of the rim. The brush
    // is switched off so that this second circle does not cover the glass.
    p.setPen(RoundPen(QColor(150, 156, 166), r * 0.25));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    p.setPen(RoundPen(Qt::white, r * 0.18));
    // Angles for drawArc are in sixteenths of a degree: the gleam starts at 100 degrees and sweeps
    // 70 counter-clockwise, which places it at the upper left.
    p.drawArc(QRectF(c.x() - r * 0.6, c.y() - r * 0.6, r * 1.2, r * 1.2), 100 * 16, 70 * 16);
}

void Hourglass(QPainter& p, const QRectF& r) {
    FillOutlined(p, QRectF(r.left(), r.top(), r.width(), r.height() * 0.1), pal::Wood, 0.8);
    FillOutlined(p, QRectF(r.left(), r.bottom() - r.height() * 0.1, r.width(), r.height() * 0.1),
                 pal::Wood, 0.8);
    // The glass is inset by 0.15 of the width and lies between the two wooden plates; the sand
    // below is measured from these same edges, so it moves along with them.
    const qreal x0 = r.left() + r.width() * 0.15, x1 = r.right() - r.width() * 0.15,
                xm = r.center().x();
    const qreal y0 = r.top() + r.height() * 0.1, y1 = r.bottom() - r.height() * 0.1,
                ym = r.center().y();
    // One outline for both halves, with a waist 0.12 of the width wide. In a box 10 wide the glass
    // is 7 wide at the plates and 1.2 in the middle.
    FillOutlined(p,
                 Polygon({{x0, y0},
                          {x1, y0},
                          {xm + r.width() * 0.06, ym},
                          {x1, y1},
                          {x0, y1},
                          {xm - r.width() * 0.06, ym}}),
                 QColor(220, 236, 244), 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(222, 190, 110));
    // The upper sand is a triangle that ends in the waist, with its surface 0.12 of the height
    // below the plate. The lower sand is a heap 0.18 high, drawn without an outline like this one.
    p.drawPath(Polygon({{x0 + r.width() * 0.12, y0 + r.height() * 0.12},
                        {x1 - r.width() * 0.12, y0 + r.height() * 0.12},
                        {xm, ym}}));
    p.drawPath(Polygon(
        {{xm, y1 - r.height() * 0.18}, {x1 - r.width() * 0.05, y1}, {x0 + r.width() * 0.05, y1}}));
}

// The control points lie 0.45 w above and below, so the lids open 0.225 w each way. The iris with
// radius 0.2 w just fits between them; a larger one would cover the outline.
void Eye(QPainter& p, QPointF c, qreal w) {
    QPainterPath eye;
    eye.moveTo(c + QPointF(-w / 2, 0));
    eye.quadTo(c + QPointF(0, -w * 0.45), c + QPointF(w / 2, 0));
    eye.quadTo(c + QPointF(0, w * 0.45), c + QPointF(-w / 2, 0));
    FillOutlined(p, eye, QColor(250, 250, 246), 1.0);
    Disc(p, c, w * 0.2, QColor(70, 110, 160), 0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawEllipse(c, w * 0.09, w * 0.09);
}

// The second sword mirrors the first and is painted later, so the blade that points to the upper
// left lies on top.
void Crossed(QPainter& p, const QRectF& r) {
    SwordShape(p, QPointF(r.left() + r.width() * 0.12, r.bottom() - r.height() * 0.1),
               QPointF(r.right() - r.width() * 0.1, r.top() + r.height() * 0.08), r.width() * 0.12);
    SwordShape(p, QPointF(r.right() - r.width() * 0.12, r.bottom() - r.height() * 0.1),
               QPointF(r.left() + r.width() * 0.1, r.top() + r.height() * 0.08), r.width() * 0.12);
}

void Fist(QPainter& p, const QRectF& r) {
    const qreal w = r.width();
    const qreal h = r.height();
    // The sleeve starts at 0.62 of the height and the fist ends at 0.68, so the fist covers its
    // upper edge.
    FillOutlined(p, QRectF(r.left() + w * 0.22, r.top() + h * 0.62, w * 0.5, h * 0.38), pal::Blue,
                 0.9);
    QPainterPath fist;
    fist.addRoundedRect(QRectF(r.left() + w * 0.12, r.top() + h * 0.12, w * 0.72, h * 0.56),
                        w * 0.16, w * 0.16);
    FillOutlined(p, fist, pal::Skin, 1.0);
    p.setPen(RoundPen(Shade(pal::Skin, -0.45), std::max(0.8, w * 0.04)));
    // Three lines divide the width of the fist into four fingers: they stand at quarters of the
    // 0.72 that the fist is wide, counted from its left side at 0.12.
    for (int i = 1; i < 4; ++i) {
        const qreal x = r.left() + w * 0.12 + w * 0.72 * i / 4;
        p.drawLine(QPointF(x, r.top() + h * 0.13), QPointF(x, r.top() + h * 0.34));
    }
    FillOutlined(p, QRectF(r.left() + w * 0.08, r.top() + h * 0.36, w * 0.42, h * 0.16), pal::Skin,
                 0.8);
}

void Bread(QPainter& p, QPointF c, qreal w) {
    QPainterPath loaf;
    // The corner radius of 0.26 w is almost half the height of 0.56 w, which rounds the ends of
    // the loaf nearly to half circles.
    loaf.addRoundedRect(QRectF(c.x() - w / 2, c.y() - w * 0.28, w, w * 0.56), w * 0.26, w * 0.26);
    FillOutlined(p, loaf, QColor(204, 142, 70), 0.9);
    p.setPen(RoundPen(QColor(240, 200, 130), std::max(0.8, w * 0.07)));
    // Three cuts, 0.22 w apart around the middle, all slanting up to the right.
    for (int i = -1; i <= 1; ++i)
        p.drawLine(c + QPointF(i * w * 0.22 - w * 0.06, w * 0.12),
                   c + QPointF(i * w * 0.22 + w * 0.06, -w * 0.14));
}

void Palette(QPainter& p, const QRectF& r) {
    QPainterPath board;
    board.addEllipse(r);
    board.addEllipse(QRectF(r.left() + r.width() * 0.6, r.top() + r.height() * 0.55,
                            r.width() * 0.2, r.height() * 0.2));
    // The second ellipse lies inside the first, so the odd-even rule leaves it unfilled and makes
    // the thumb hole through which the background shows.
    board.setFillRule(Qt::OddEvenFill);
    FillOutlined(p, board, QColor(214, 176, 120), 0.9);
    const QColor blobs[] = {QColor(200, 60, 50), QColor(60, 110, 190), QColor(80, 160, 80),
                            QColor(236, 200, 60), QColor(160, 80, 170)};
    // Positions are fractions of r and belong by index to the colours above; the loop's bound of 5
    // has to follow if one is added. The values keep the paint clear of the thumb hole.
    const QPointF at[] = {{0.25, 0.35}, {0.45, 0.22}, {0.68, 0.3}, {0.28, 0.62}, {0.45, 0.72}};
    for (int i = 0; i < 5; ++i)
        Disc(p, QPointF(r.left() + r.width() * at[i].x(), r.top() + r.height() * at[i].y()),
             r.width() * 0.09, blobs[i], 0.6);
}

void Handshake(QPainter& p, const QRectF& r, const QColor& left, const QColor& right) {
    const qreal w = r.width();
    const qreal h = r.height();
    // Takes fractions of r with (0, 0) at the top left, so unlike the helper in Figure its y grows
    // downwards.
    auto P = [&](qreal x, qreal y) { return QPointF(r.left() + x * w, r.top() + y * h); };
    // Two forearms rising from the lower corners, their hands clasped in the middle.
    Stick(p, P(0.0, 0.92), P(0.3, 0.6), left, w * 0.2);
    Stick(p, P(1.0, 0.92), P(0.7, 0.6), right, w * 0.2);
    // The pale cuffs repeat the last piece of both sleeves at the same thickness, so they must
    // follow the sleeves and come before the hands, which cover their inner ends.
    Stick(p, P(0.24, 0.68), P(0.3, 0.6), QColor(240, 236, 226), w * 0.2);
    Stick(p, P(0.76, 0.68), P(0.7, 0.6), QColor(240, 236, 226), w * 0.2);
    QPainterPath hands;
    hands.addRoundedRect(QRectF(P(0.27, 0.36), P(0.73, 0.66)), w * 0.12, w * 0.12);
    FillOutlined(p, hands, pal::Skin, 0.9);
    // Fingers of the right hand wrapped over the left, and the left thumb on top.
    p.setPen(RoundPen(Shade(pal::Skin, -0.45), std::max(0.8, w * 0.03)));
    for (int i = 0; i < 3; ++i)
        p.drawLine(P(0.38 + i * 0.1, 0.38), P(0.36 + i * 0.1, 0.56));
    // The thumb overlaps the upper edge of the clasped hands and is slightly lighter, which sets
    // it off from the same skin colour.
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(P(0.26, 0.3), P(0.52, 0.42)), w * 0.06, w * 0.06);
    FillOutlined(p, thumb, Shade(pal::Skin, 0.08), 0.8);
}

// Centres a number on a point. DrawStrokeText starts at the top left corner, so half of the
// measured width and half the height are subtracted. Longer numbers work as well and simply get
// wider around the centre.
void Digit(QPainter& p, QPointF centre, qreal h, int n, const QColor& colour) {
    const QString text = QString::number(n);
    const QPointF topLeft(centre.x() - StrokeTextWidth(h, text) / 2, centre.y() - h / 2);
    // A wide white pass below the coloured one gives the digits a halo, 0.11 h on both sides; both
    // passes have to start at the same corner.
    p.setPen(RoundPen(Qt::white, h * 0.42));
    DrawStrokeText(p, topLeft, h, text);
    p.setPen(RoundPen(colour, h * 0.2));
    DrawStrokeText(p, topLeft, h, text);
}

// --- wares and animals ------------------------------------------------------------------------

void Ware(QPainter& p, int32_t code, const QRectF& b) {
    // Lends the goods of the house drawings to this function, without fine texture. Several cases
    // pass on a position and width derived from the box and leave the shape to it.
    TDraw d(p, 0.9, false);
    const qreal w = b.width();
    const qreal h = b.height();
    // Fractions of the box, with y downwards. The literal coordinates in the cases below are thus
    // independent of the icon's size.
    auto P = [&](qreal x, qreal y) { return QPointF(b.left() + x * w, b.top() + y * h); };
    // The codes 0 to 27 have a picture; any other code draws nothing and leaves the box as it is.
    switch (code) {
    case 0: { // tree trunk
        FillOutlined(p, Polygon({P(0.1, 0.62), P(0.72, 0.3), P(0.86, 0.52), P(0.24, 0.84)}),
                     pal::Wood, 0.9);
        // The cut end follows the trunk and covers its right side, and the smaller ellipse in it
        // is a growth ring.
        FillOutlinedEllipse(p, QRectF(P(0.66, 0.26), P(0.94, 0.56)), pal::WoodLight, 0.9);
        p.setPen(RoundPen(pal::Wood, 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(P(0.74, 0.34), P(0.86, 0.48)));
        break;
    }
    case 1:
        d.StoneBlocks(b.left() + w * 0.06, b.bottom() - h * 0.12, w * 0.88);
        break;
    case 2:
        d.Planks(b.left() + w * 0.1, b.bottom() - h * 0.15, w * 0.72, h * 0.5);
        break;
    case 3:
    case 4:
    case 5: {
        // Three wares share the same heap: code 5 is nearly black, codes 3 and 4 are brown rock
        // and are told apart by the colour of their spots.
        const QColor rock = code == 5 ? QColor(52, 50, 50) : QColor(140, 124, 112);
        // The upper lump is last in the list and so lies in front of the other two. Its corners
        // are fractions of its own rectangle, so the three have the same form in different
        // proportions.
        for (const QRectF& lump :
             {QRectF(P(0.08, 0.45), P(0.55, 0.86)), QRectF(P(0.42, 0.4), P(0.92, 0.86)),
              QRectF(P(0.25, 0.2), P(0.7, 0.62))})
            FillOutlined(
                p,
                Polygon(
                    {QPointF(lump.left(), lump.bottom()),
                     QPointF(lump.left() + lump.width() * 0.1, lump.top() + lump.height() * 0.35),
                     QPointF(lump.left() + lump.width() * 0.5, lump.top()),
                     QPointF(lump.right(), lump.top() + lump.height() * 0.3), lump.bottomRight()}),
                rock, 0.9);
        // The rock with spots gets them in red-brown for code 3 and yellow for code 4, while the
        // dark kind gets a single light stroke as a gleam.
        if (code != 5) {
            p.setPen(Qt::NoPen);
            p.setBrush(code == 3 ? QColor(186, 86, 56) : QColor(246, 204, 60));
            for (const QPointF& s :
                 {P(0.3, 0.7), P(0.6, 0.62), P(0.45, 0.4), P(0.75, 0.75), P(0.2, 0.58)})
                p.drawEllipse(s, w * 0.05, w * 0.05);
        } else {
            p.setPen(RoundPen(QColor(120, 120, 126), 0.8));
            p.drawLine(P(0.36, 0.34), P(0.5, 0.3));
        }
        break;
    }
    case 6:
        d.Ingots(b.left() + w * 0.06, b.bottom() - h * 0.2, w * 0.88, QColor(150, 156, 166));
        break;
    case 7:
        d.Ingots(b.left() + w * 0.06, b.bottom() - h * 0.2, w * 0.88, pal::Gold);
        break;
    case 8: { // wine: a bottle and grapes
        FillOutlined(p,
                     Polygon({P(0.3, 0.9), P(0.3, 0.45), P(0.38, 0.34), P(0.38, 0.12), P(0.5, 0.12),
                              P(0.5, 0.34), P(0.58, 0.45), P(0.58, 0.9)}),
                     QColor(110, 30, 50), 0.9);
        FillOutlined(p, QRectF(P(0.34, 0.56), P(0.54, 0.74)), QColor(236, 226, 196), 0.6);
        p.setPen(RoundPen(Ink, 0.6));
        // The order of the grapes decides their overlap, since a berry covers its earlier
        // neighbours; they come after the bottle.
        for (const QPointF& g : {P(0.68, 0.56), P(0.8, 0.56), P(0.74, 0.67), P(0.86, 0.67),
                                 P(0.8, 0.78), P(0.74, 0.46)})
            Disc(p, g, w * 0.065, QColor(104, 60, 130), 0.6);
        break;
    }
    case 9: { // corn: a sheaf
        // Seven stalks stand close together at the bottom, 0.02 apart, and spread to 0.09 apart at
        // the top: the outermost right one runs from x 0.56 to 0.77. The ears use the same step,
        // so they sit on the ends of the stalks.
        for (int i = -3; i <= 3; ++i) {
            Line(p, P(0.5 + i * 0.02, 0.88), P(0.5 + i * 0.09, 0.3), QColor(196, 160, 70), 1.0);
            FillOutlinedEllipse(p, QRectF(P(0.46 + i * 0.09, 0.14), P(0.54 + i * 0.09, 0.36)),
                                QColor(232, 190, 80), 0.6);
        }
        // The band is painted after the stalks, so it seems to tie them together.
        FillOutlined(p, QRectF(P(0.36, 0.6), P(0.64, 0.68)), QColor(170, 120, 60), 0.7);
        break;
    }
    case 10:
        Bread(p, P(0.38, 0.62), w * 0.56);
        Bread(p, P(0.62, 0.42), w * 0.5);
        break;
    case 11: // flour
        d.Sack(b.center().x(), b.bottom() - h * 0.06, w * 0.7, QColor(240, 236, 226));
        p.setPen(RoundPen(QColor(150, 140, 120), 0.9));
        p.drawLine(P(0.42, 0.62), P(0.58, 0.62));
        break;
    case 12: { // leather: a tanned, trimmed sheet with stitched edges, one corner turned over
        const QPainterPath sheet =
            Polygon({P(0.14, 0.24), P(0.86, 0.18), P(0.9, 0.8), P(0.2, 0.86)});
        FillOutlined(p, sheet, QColor(196, 142, 86), 0.9);
        p.save();
        // Keeps the dashed seam inside the sheet. The clip is lifted before the turned corner is
        // drawn, which has its own outline along the edge.
        p.setClipPath(sheet);
        p.setPen(QPen(QColor(120, 80, 44), 0.8, Qt::DashLine));
        p.drawPath(Polygon({P(0.2, 0.3), P(0.8, 0.25), P(0.83, 0.74), P(0.26, 0.79)}));
        p.restore();
        FillOutlined(p, Polygon({P(0.62, 0.82), P(0.9, 0.8), P(0.88, 0.56)}), QColor(160, 108, 60),
                     0.8);
        break;
    }
    case 13: { // sausages: three links tied with string
        p.setPen(RoundPen(QColor(200, 190, 170), 0.8));
        p.drawLine(P(0.1, 0.3), P(0.9, 0.3));
        for (int i = 0; i < 3; ++i) {
            // The centres are at 0.22, 0.5 and 0.78, and a link is 0.2 wide, so gaps of 0.08
            // remain. The short string at the end of the loop is drawn after the link and overlaps
            // its top.
            const qreal x = 0.22 + i * 0.28;
            QPainterPath link;
            link.addRoundedRect(QRectF(P(x - 0.1, 0.34), P(x + 0.1, 0.88)), w * 0.1, w * 0.1);
            FillOutlined(p, link, QColor(176, 78, 62), 0.9);
            p.setPen(RoundPen(QColor(220, 140, 120), 0.8));
            p.drawLine(P(x - 0.04, 0.42), P(x - 0.04, 0.66));
            p.setPen(RoundPen(QColor(200, 190, 170), 0.8));
            p.drawLine(P(x, 0.3), P(x, 0.36));
        }
        break;
    }
    case 14:
        d.Pig(b.center().x(), b.bottom() - h * 0.15, w * 0.9, false);
        break;
    case 15: { // skin: a pelt
        // The outline is symmetrical about x 0.5: (0.92, 0.32) has its partner in (0.08, 0.32),
        // for example. Points should be moved in such pairs.
        FillOutlined(p,
                     Polygon({P(0.3, 0.15), P(0.7, 0.15), P(0.78, 0.3), P(0.92, 0.32), P(0.8, 0.48),
                              P(0.86, 0.8), P(0.66, 0.74), P(0.5, 0.9), P(0.34, 0.74), P(0.14, 0.8),
                              P(0.2, 0.48), P(0.08, 0.32), P(0.22, 0.3)}),
                     QColor(150, 120, 90), 0.9);
        p.setPen(RoundPen(QColor(110, 86, 62), 0.7));
        for (int i = 0; i < 4; ++i)
            p.drawLine(P(0.38 + i * 0.08, 0.35), P(0.36 + i * 0.08, 0.62));
        break;
    }
    case 16:
        Shield(p, QRectF(P(0.14, 0.14), P(0.86, 0.86)), pal::Wood, false);
        break;
    case 17:
        Shield(p, QRectF(P(0.2, 0.08), P(0.8, 0.94)), QColor(80, 104, 160), true);
        break;
    case 18: // leather armour
        // Also mirrored about x 0.5, with the short sleeves ending at 0.44 and the straight sides
        // below them.
        FillOutlined(
            p,
            Polygon({P(0.18, 0.24), P(0.36, 0.14), P(0.64, 0.14), P(0.82, 0.24), P(0.78, 0.44),
                     P(0.7, 0.44), P(0.7, 0.88), P(0.3, 0.88), P(0.3, 0.44), P(0.22, 0.44)}),
            QColor(160, 104, 60), 0.9);
        p.setPen(RoundPen(QColor(110, 70, 40), 0.8));
        p.drawLine(P(0.32, 0.56), P(0.68, 0.56));
        p.drawLine(P(0.32, 0.7), P(0.68, 0.7));
        p.drawLine(P(0.5, 0.16), P(0.5, 0.42));
        break;
    case 19: { // iron armament: plate and helmet
        FillOutlined(p,
                     Polygon({P(0.16, 0.4), P(0.34, 0.32), P(0.66, 0.32), P(0.84, 0.4),
                              P(0.76, 0.56), P(0.72, 0.92), P(0.28, 0.92), P(0.24, 0.56)}),
                     QColor(178, 186, 196), 0.9);
        p.setPen(RoundPen(QColor(120, 126, 136), 0.8));
        p.drawLine(P(0.5, 0.34), P(0.5, 0.9));
        QPainterPath helm;
        helm.moveTo(P(0.32, 0.34));
        // The control points lie on the upper edge of the box, but the curve rises to 0.25 * 0.34
        // = 0.085 and no higher, so the helmet stays inside. It follows the breastplate and covers
        // its collar.
        helm.cubicTo(P(0.32, 0.0), P(0.68, 0.0), P(0.68, 0.34));
        helm.closeSubpath();
        FillOutlined(p, helm, QColor(196, 202, 210), 0.9);
        Line(p, P(0.38, 0.22), P(0.62, 0.22), Ink, 1.0);
        break;
    }
    case 20:
        // The shapes of axe and sword are the ones the figures carry, here laid across the box,
        // with sizes taken from its width.
        AxeShape(p, P(0.25, 0.9), P(0.6, 0.2), w * 0.36);
        break;
    case 21:
        SwordShape(p, P(0.18, 0.86), P(0.88, 0.12), w * 0.11);
        break;
    case 22: { // lance
        Stick(p, P(0.1, 0.92), P(0.84, 0.14), pal::WoodLight, w * 0.06);
        FillOutlined(p, Polygon({P(0.78, 0.12), P(0.92, 0.04), P(0.86, 0.2)}),
                     QColor(200, 204, 212), 0.8);
        FillOutlined(p, Polygon({P(0.2, 0.7), P(0.38, 0.72), P(0.3, 0.86)}), QColor(150, 156, 166),
                     0.8);
        FillOutlined(p, Polygon({P(0.7, 0.26), P(0.74, 0.42), P(0.58, 0.38)}), QColor(190, 60, 50),
                     0.7);
        break;
    }
    case 23: // pike
        Stick(p, P(0.14, 0.94), P(0.8, 0.18), pal::Wood, w * 0.05);
        FillOutlined(p, Polygon({P(0.74, 0.2), P(0.92, 0.06), P(0.84, 0.28)}),
                     QColor(200, 204, 212), 0.8);
        FillOutlined(p, Polygon({P(0.72, 0.18), P(0.66, 0.1), P(0.8, 0.26), P(0.86, 0.34)}),
                     QColor(170, 176, 186), 0.7);
        break;
    case 24: { // longbow
        QPainterPath bow;
        bow.moveTo(P(0.3, 0.06));
        // The curve passes the middle at x 0.5 * 0.3 + 0.5 * 0.95 = 0.625, while the string stays
        // at 0.3. The arrow runs from 0.16 to 0.78 and so crosses both.
        bow.quadTo(P(0.95, 0.5), P(0.3, 0.94));
        p.setBrush(Qt::NoBrush);
        p.setPen(RoundPen(Ink, w * 0.12));
        p.drawPath(bow);
        p.setPen(RoundPen(QColor(150, 100, 56), w * 0.07));
        p.drawPath(bow);
        Line(p, P(0.3, 0.06), P(0.3, 0.94), QColor(220, 216, 200), 0.8);
        Line(p, P(0.16, 0.5), P(0.78, 0.5), pal::Wood, 1.2);
        FillOutlined(p, Polygon({P(0.76, 0.45), P(0.88, 0.5), P(0.76, 0.55)}),
                     QColor(190, 194, 202), 0.6);
        break;
    }
    case 25: { // crossbow
        Stick(p, P(0.5, 0.92), P(0.5, 0.2), pal::Wood, w * 0.1);
        QPainterPath bow;
        bow.moveTo(P(0.1, 0.42));
        bow.quadTo(P(0.5, 0.12), P(0.9, 0.42));
        p.setBrush(Qt::NoBrush);
        p.setPen(RoundPen(Ink, w * 0.1));
        p.drawPath(bow);
        p.setPen(RoundPen(QColor(170, 176, 186), w * 0.055));
        p.drawPath(bow);
        // The string consists of two halves that meet on the stock at (0.5, 0.36) and start at the
        // ends of the bow; moving the bow means moving them too.
        Line(p, P(0.1, 0.42), P(0.5, 0.36), QColor(220, 216, 200), 0.7);
        Line(p, P(0.9, 0.42), P(0.5, 0.36), QColor(220, 216, 200), 0.7);
        break;
    }
    case 26:
        // Moved left by 0.04 of the width, because the horse's head reaches further to the right
        // of its foot point than the tail does to the left.
        Horse(p, QPointF(b.center().x() - w * 0.04, b.bottom() - h * 0.08), w * 0.8,
              QColor(150, 100, 60));
        break;
    case 27:
        // The ware uses the picture of the animal, so both icons change together.
        Animal(p, uvaFish, b);
        break;
    default:
        break;
    }
}

// Draws the animal for one position, 0 to 7, in fractions of the box b; other positions draw
// nothing. Ware also calls it, for the fish.
void Animal(QPainter& p, int32_t position, const QRectF& b) {
    const qreal w = b.width();
    const qreal h = b.height();
    auto P = [&](qreal x, qreal y) { return QPointF(b.left() + x * w, b.top() + y * h); };
    switch (position) {
    case 0: { // wolf
        const QColor fur(128, 128, 134);
        // The legs come before the body, which covers their upper ends. Those at 0.36 and 0.76 are
        // darker and look further away; they are recognised by the same literals as in the list,
        // so both places must agree.
        for (qreal x : {0.26, 0.36, 0.66, 0.76})
            Stick(p, P(x, 0.6), P(x, 0.86), x == 0.36 || x == 0.76 ? Shade(fur, -0.25) : fur,
                  w * 0.06);
        FillOutlined(p, Polygon({P(0.04, 0.38), P(0.22, 0.46), P(0.2, 0.54)}), fur, 0.8);
        FillOutlinedEllipse(p, QRectF(P(0.16, 0.4), P(0.82, 0.66)), fur, 0.9);
        FillOutlined(
            p,
            Polygon({P(0.7, 0.5), P(0.72, 0.3), P(0.76, 0.18), P(0.8, 0.28), P(0.86, 0.2),
                     P(0.88, 0.32), P(0.98, 0.42), P(0.92, 0.48), P(0.82, 0.5), P(0.8, 0.58)}),
            fur, 0.9);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 200, 80));
        p.drawEllipse(P(0.84, 0.34), w * 0.025, w * 0.025);
        break;
    }
    case 1: { // crab
        const QColor shell(206, 82, 60);
        // The factor side mirrors legs, arms and claws about x 0.5. The shell is drawn after the
        // loop and covers the points where they begin, and the eyes come last.
        for (int side : {-1, 1}) {
            for (int i = 0; i < 3; ++i)
                Stick(p, P(0.5 + side * 0.18, 0.6 + i * 0.06),
                      P(0.5 + side * 0.42, 0.72 + i * 0.08), shell, w * 0.04);
            Stick(p, P(0.5 + side * 0.2, 0.5), P(0.5 + side * 0.34, 0.3), shell, w * 0.05);
            // The claw is centred on the end of the arm, 0.34 from the middle, and is 0.2 wide:
            // the right one covers x 0.74 to 0.94.
            FillOutlinedEllipse(
                p, QRectF(P(0.5 + side * 0.34 - 0.1, 0.14), P(0.5 + side * 0.34 + 0.1, 0.34)),
                shell, 0.8);
        }
        FillOutlinedEllipse(p, QRectF(P(0.24, 0.44), P(0.76, 0.76)), shell, 0.9);
        Disc(p, P(0.44, 0.46), w * 0.04, Qt::white, 0.6);
        Disc(p, P(0.56, 0.46), w * 0.04, Qt::white, 0.6);
        break;
    }
    case 2: { // fish
        QPainterPath fish;
        fish.moveTo(P(0.1, 0.5));
        fish.cubicTo(P(0.3, 0.2), P(0.62, 0.2), P(0.76, 0.5));
        fish.cubicTo(P(0.62, 0.8), P(0.3, 0.8), P(0.1, 0.5));
        // The tail is a second outline in the same path and begins at 0.72, inside the body, which
        // ends at 0.76.
        fish.moveTo(P(0.72, 0.5));
        fish.lineTo(P(0.94, 0.3));
        fish.lineTo(P(0.94, 0.7));
        fish.closeSubpath();
        // With the odd-even rule the overlap of body and tail would stay empty. Winding fill
        // counts it as inside, since both outlines run the same way round, and simplified() then
        // joins them into one outline without a line between them.
        fish.setFillRule(Qt::WindingFill);
        FillOutlined(p, fish.simplified(), QColor(110, 150, 170), 0.9);
        p.setPen(RoundPen(QColor(80, 110, 130), 0.8));
        // The gill: an arc from -60 degrees over 120 degrees, in the sixteenths that drawArc
        // expects, which is the right-hand side of the ellipse.
        p.drawArc(QRectF(P(0.3, 0.32), P(0.5, 0.68)), -60 * 16, 120 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawEllipse(P(0.24, 0.46), w * 0.03, w * 0.03);
        break;
    }
    case 3: { // sea snake
        QPainterPath body;
        body.moveTo(P(0.08, 0.7));
        body.cubicTo(P(0.25, 0.35), P(0.35, 0.95), P(0.55, 0.6));
        body.cubicTo(P(0.7, 0.32), P(0.8, 0.5), P(0.84, 0.28));
        p.setBrush(Qt::NoBrush);
        // The body is a thick line rather than a filled shape: ink of 0.17 w below green of 0.11 w
        // leaves a rim of 0.03 w on both sides. The head is a disc laid over its right end.
        p.setPen(RoundPen(Ink, w * 0.17));
        p.drawPath(body);
        p.setPen(RoundPen(QColor(86, 150, 96), w * 0.11));
        p.drawPath(body);
        Disc(p, P(0.86, 0.24), w * 0.08, QColor(86, 150, 96), 0.9);
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawEllipse(P(0.88, 0.21), w * 0.02, w * 0.02);
        break;
    }
    case 4: { // sea star
        QPainterPath star;
        // Ten points, 36 degrees apart and starting at the top, change between the radii 0.44 and
        // 0.18 of the width. The lower arms reach down only 0.36, so the star is moved down by
        // 0.04 of the height; in a square box both margins are then about equal.
        for (int i = 0; i < 10; ++i) {
            const double a = -Pi / 2 + Pi * i / 5;
            const qreal r = (i % 2 ? 0.18 : 0.44) * w;
            const QPointF pt(b.center().x() + std::cos(a) * r,
                             b.center().y() + std::sin(a) * r + h * 0.04);
            if (i == 0)
                star.moveTo(pt);
            else
                star.lineTo(pt);
        }
        star.closeSubpath();
        FillOutlined(p, star, QColor(232, 128, 64), 0.9);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 200, 140));
        // One spot per arm, 72 degrees apart. Start angle and downward shift repeat those of the
        // outline, otherwise the spots would leave the arms.
        for (int i = 0; i < 5; ++i) {
            const double a = -Pi / 2 + 2 * Pi * i / 5;
            p.drawEllipse(QPointF(b.center().x() + std::cos(a) * w * 0.2,
                                  b.center().y() + h * 0.04 + std::sin(a) * w * 0.2),
                          w * 0.03, w * 0.03);
        }
        break;
    }
    case 5: { // sea flower: an anemone
        // Nine tentacles from 180 to 360 degrees in steps of 22.5. The sine is negative there, and
        // with y downwards that gives a fan over the upper half. A tentacle gets ink and colour
        // before the next begins, so neighbours stay separated by a dark edge.
        for (int i = 0; i < 9; ++i) {
            const double a = Pi + Pi * i / 8;
            QPainterPath t;
            t.moveTo(P(0.5, 0.56));
            t.quadTo(P(0.5 + std::cos(a) * 0.2, 0.56 + std::sin(a) * 0.12),
                     P(0.5 + std::cos(a) * 0.42, 0.56 + std::sin(a) * 0.42));
            p.setBrush(Qt::NoBrush);
            p.setPen(RoundPen(Ink, w * 0.09));
            p.drawPath(t);
            p.setPen(RoundPen(QColor(226, 120, 160), w * 0.055));
            p.drawPath(t);
        }
        // The foot is painted after the tentacles and hides the point at (0.5, 0.56) where they
        // all start.
        FillOutlined(p, Polygon({P(0.32, 0.9), P(0.36, 0.56), P(0.64, 0.56), P(0.68, 0.9)}),
                     QColor(200, 90, 120), 0.9);
        break;
    }
    case 6: { // sea leaf: kelp
        for (int i = 0; i < 3; ++i) {
            QPainterPath leaf;
            // Places the three leaves at 0.3, 0.5 and 0.7. The first curve climbs to the tip and
            // the second returns with other control points, which gives the leaf its uneven width;
            // the middle one is lighter and lies over the left one.
            const qreal x = 0.3 + i * 0.2;
            leaf.moveTo(P(x, 0.92));
            leaf.cubicTo(P(x - 0.16, 0.6), P(x + 0.14, 0.4), P(x - 0.02, 0.08));
            leaf.cubicTo(P(x + 0.2, 0.4), P(x - 0.06, 0.6), P(x + 0.06, 0.92));
            leaf.closeSubpath();
            FillOutlined(p, leaf, i == 1 ? QColor(96, 140, 64) : QColor(78, 120, 60), 0.9);
        }
        break;
    }
    case 7: { // sea duck
        p.setPen(RoundPen(QColor(90, 140, 180), w * 0.05));
        p.drawLine(P(0.04, 0.84), P(0.96, 0.84));
        QPainterPath body;
        body.moveTo(P(0.12, 0.56));
        body.cubicTo(P(0.2, 0.86), P(0.72, 0.9), P(0.82, 0.6));
        body.lineTo(P(0.62, 0.56));
        body.closeSubpath();
        FillOutlined(p, body, QColor(120, 96, 70), 0.9);
        Disc(p, P(0.72, 0.36), w * 0.13, QColor(60, 110, 80), 0.9);
        FillOutlined(p, Polygon({P(0.82, 0.34), P(0.98, 0.4), P(0.82, 0.44)}), QColor(230, 170, 60),
                     0.7);
        // The neck follows both head and body and covers their outlines where they would otherwise
        // show a gap or a seam.
        FillOutlined(p, Polygon({P(0.62, 0.46), P(0.66, 0.58), P(0.78, 0.6), P(0.74, 0.46)}),
                     QColor(60, 110, 80), 0.7);
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawEllipse(P(0.74, 0.33), w * 0.02, w * 0.02);
        break;
    }
    default:
        break;
    }
}

// Draws the machine from back to front inside b: frame, two props, throwing arm with its load, and
// the wheels. Coordinates are fractions of the box, but thicknesses and wheel sizes depend on the
// width, so the wheels stay round in a box that is not square.
void Catapult(QPainter& p, const QRectF& b) {
    TDraw d(p, 0.9, false);
    const qreal w = b.width();
    const qreal h = b.height();
    auto P = [&](qreal x, qreal y) { return QPointF(b.left() + x * w, b.top() + y * h); };
    FillOutlined(p, QRectF(P(0.08, 0.62), P(0.92, 0.72)), pal::Wood, 0.9);
    Stick(p, P(0.34, 0.64), P(0.5, 0.34), pal::Timber, w * 0.05);
    Stick(p, P(0.66, 0.64), P(0.5, 0.34), pal::Timber, w * 0.05);
    Stick(p, P(0.3, 0.6), P(0.86, 0.14), pal::WoodLight, w * 0.06);
    // The cup sits on the upper end of the arm and the stone is painted into it, so these three
    // have to be moved together.
    FillOutlinedEllipse(p, QRectF(P(0.78, 0.04), P(0.96, 0.2)), QColor(120, 90, 60), 0.8);
    Disc(p, P(0.87, 0.1), w * 0.045, QColor(150, 146, 140), 0.6);
    // The wheels come last and partly cover the frame.
    d.Wheel(P(0.24, 0.8), w * 0.13);
    d.Wheel(P(0.76, 0.8), w * 0.13);
}

// Uses the same fractions of the box as the catapult. The supports are drawn first, then the stock
// across them, the bow over the stock and the strings over both.
void Ballista(QPainter& p, const QRectF& b) {
    TDraw d(p, 0.9, false);
    const qreal w = b.width();
    const qreal h = b.height();
    auto P = [&](qreal x, qreal y) { return QPointF(b.left() + x * w, b.top() + y * h); };
    Stick(p, P(0.3, 0.82), P(0.5, 0.5), pal::Timber, w * 0.05);
    Stick(p, P(0.7, 0.82), P(0.5, 0.5), pal::Timber, w * 0.05);
    Stick(p, P(0.1, 0.6), P(0.92, 0.3), pal::Wood, w * 0.08);
    QPainterPath bow;
    bow.moveTo(P(0.5, 0.12));
    bow.quadTo(P(0.84, 0.26), P(0.74, 0.74));
    p.setBrush(Qt::NoBrush);
    p.setPen(RoundPen(Ink, w * 0.09));
    p.drawPath(bow);
    p.setPen(RoundPen(QColor(170, 176, 186), w * 0.05));
    p.drawPath(bow);
    // The two halves of the string run from the ends of the bow to one point at (0.3, 0.52), which
    // lies on the stock well behind the bow, so the weapon looks drawn.
    Line(p, P(0.5, 0.12), P(0.3, 0.52), QColor(230, 226, 210), 0.7);
    Line(p, P(0.74, 0.74), P(0.3, 0.52), QColor(230, 226, 210), 0.7);
    // The point of the bolt, placed at the front end of the stock, whose line ends at (0.92, 0.3).
    FillOutlined(p, Polygon({P(0.88, 0.26), P(0.98, 0.28), P(0.9, 0.34)}), QColor(200, 204, 212),
                 0.7);
    d.Wheel(P(0.22, 0.86), w * 0.1);
    d.Wheel(P(0.78, 0.86), w * 0.1);
}

} // namespace ulv::art::icon
