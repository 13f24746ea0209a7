#pragma once

// Small pictures for icons and glyphs (internal to this folder). Everything is drawn in a
// 32 x 32 unit square; the caller scales the painter to the icon's size.

#include "art/ArtKit.h"

#include <QPainter>
#include <QRectF>

#include <cstdint>

namespace ulv::art::icon {

enum class THat {
    None,
    Cap,
    Hood,
    Helmet,
    HornedHelmet,
    Crown,
    Chef,
    Straw,
    Bandana,
    Kettle,
    MinerLamp
};
enum class TTool {
    None,
    Axe,
    BigAxe,
    Pickaxe,
    Hammer,
    Saw,
    Scythe,
    Rod,
    Peel,
    Cleaver,
    Sword,
    TwoSwords,
    Bow,
    Crossbow,
    Lance,
    Pike,
    Pitchfork,
    Club,
    Dagger,
    Staff,
    Chisel,
    Tongs,
    Bucket,
    Sack,
    Spade,
};

struct TFigure {
    QColor Tunic = QColor(150, 120, 84);
    QColor Legs = QColor(96, 80, 64);
    QColor Hair = QColor(110, 74, 44);
    THat Hat = THat::None;
    QColor HatColour = QColor(120, 90, 60);
    TTool Tool = TTool::None;
    bool Shield = false;
    QColor ShieldColour = QColor(150, 110, 70);
    bool Armour = false;
    bool Apron = false;
    QColor ApronColour = QColor(236, 232, 222);
    bool Beard = false;
};

// A standing person, feet at foot, h units tall.
void Figure(QPainter& p, QPointF foot, qreal h, const TFigure& f);
// A head and shoulders.
void Bust(QPainter& p, QPointF centre, qreal h, const QColor& tunic, THat hat = THat::None,
          const QColor& hatColour = QColor());
// A horse seen from the side, facing right, hooves on the line y = foot.y().
void Horse(QPainter& p, QPointF foot, qreal w, const QColor& coat);
// A rider on a horse.
void Rider(QPainter& p, QPointF foot, qreal w, const TFigure& f, const QColor& coat);

// The game's wares by code (0..27) and animals by list position, inside the box.
void Ware(QPainter& p, int32_t code, const QRectF& box);
void Animal(QPainter& p, int32_t position, const QRectF& box);
void Catapult(QPainter& p, const QRectF& box);
void Ballista(QPainter& p, const QRectF& box);

// A filled circle with an ink outline.
void Disc(QPainter& p, QPointF c, qreal r, const QColor& fill, qreal ink = 0.9);

// Symbols.
enum class TBadge { Check, Cross, Plus, Cog, Up, Clock, No };
void Badge(QPainter& p, QPointF c, qreal r, TBadge kind);
void Cog(QPainter& p, QPointF c, qreal r, const QColor& colour);
void Arrow(QPainter& p, QPointF from, QPointF to, qreal width, const QColor& colour);
void CurvedArrow(QPainter& p, QPointF c, qreal r, bool clockwise, const QColor& colour);
void Page(QPainter& p, const QRectF& r, bool lines);
void Folder(QPainter& p, const QRectF& r, bool open);
void Disk(QPainter& p, const QRectF& r);
void Scroll(QPainter& p, const QRectF& r);
void MapSheet(QPainter& p, const QRectF& r);
void Target(QPainter& p, QPointF c, qreal r);
void Shield(QPainter& p, const QRectF& r, const QColor& colour, bool kite);
void SwordShape(QPainter& p, QPointF hilt, QPointF tip, qreal width);
void AxeShape(QPainter& p, QPointF hand, QPointF head, qreal size);
void House(QPainter& p, const QRectF& r, const QColor& roof);
void Flag(QPainter& p, QPointF foot, qreal h, const QColor& colour);
void Magnifier(QPainter& p, QPointF c, qreal r);
void Hourglass(QPainter& p, const QRectF& r);
void Eye(QPainter& p, QPointF c, qreal w);
void Crossed(QPainter& p, const QRectF& r); // two crossed swords
void Fist(QPainter& p, const QRectF& r);
void Bread(QPainter& p, QPointF c, qreal w);
void Palette(QPainter& p, const QRectF& r);
void Handshake(QPainter& p, const QRectF& r, const QColor& left, const QColor& right);
void Digit(QPainter& p, QPointF centre, qreal h, int n, const QColor& colour);

} // namespace ulv::art::icon
