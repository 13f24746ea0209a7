#pragma once

// Building blocks for drawing houses and their yards (internal to this folder).
//
// Houses are drawn in a top-down view with heights lifted straight up: a point on the ground at
// (x, y) with height z appears at (x, y - z). A block is a box on a ground rectangle with a roof;
// its front wall faces the viewer (the bottom of the picture); light comes from the top left,
// shadows fall to the bottom right.

#include "art/ArtKit.h"

#include <QPainter>
#include <QRectF>

namespace ulv::art {

enum class TRoof { Hip, GableFront, Flat, Battlements, Shed };
enum class TWall { Plaster, Timbered, Stone, Planks, Logs };

struct TBlock {
    QRectF Ground;
    qreal Wall = 24; // wall height
    qreal Rise = 18; // roof height above the walls
    TRoof Roof = TRoof::Hip;
    TWall Style = TWall::Plaster;
    QColor WallColour = pal::Plaster;
    QColor RoofColour = pal::RoofTile;

    qreal FrontTop() const { return Ground.bottom() - Wall; } // the front wall's top edge
    qreal RidgeY() const { return Ground.center().y() - Wall - Rise; }
};

// A painter with the outline width and the amount of detail of one picture.
class TDraw {
  public:
    TDraw(QPainter& painter, qreal ink, bool detail) : p(painter), Ink(ink), Detail(detail) {}

    QPainter& p;
    qreal Ink;   // outline width
    bool Detail; // fine texture (courses, planks) is drawn

    static QRectF R(qreal l, qreal t, qreal r, qreal b) { return QRectF(l, t, r - l, b - t); }

    void Shadow(const QRectF& ground, qreal height);
    void Block(const TBlock& b);
    void Door(const TBlock& b, qreal cx, qreal w, qreal h, const QColor& c = pal::Timber);
    void Window(const TBlock& b, qreal cx, qreal bottomUp, qreal w, qreal h);
    void Chimney(qreal cx, qreal baseY, qreal w, qreal h, const QColor& c = pal::StoneDark);
    void Smoke(qreal cx, qreal y, qreal size);
    void Fence(qreal x0, qreal x1, qreal y, qreal h);
    void FenceV(qreal x, qreal y0, qreal y1, qreal h);
    void Barrel(qreal cx, qreal bottom, qreal w);
    void Crate(qreal cx, qreal bottom, qreal w);
    void Sack(qreal cx, qreal bottom, qreal w, const QColor& c = QColor(214, 196, 150));
    void LogPile(qreal x, qreal bottom, qreal w, int rows);
    void StoneBlocks(qreal x, qreal bottom, qreal w);
    void Planks(qreal x, qreal bottom, qreal w, qreal h);
    void Ingots(qreal x, qreal bottom, qreal w, const QColor& c);
    void Mound(const QRectF& box, const QColor& rock, const QColor& vein, uint64_t seed);
    void MineEntrance(qreal cx, qreal bottom, qreal w, qreal h);
    void Cart(qreal cx, qreal bottom, qreal w, const QColor& load);
    void Wheel(QPointF c, qreal r);
    void Anvil(qreal cx, qreal bottom, qreal w);
    void Fire(qreal cx, qreal bottom, qreal w, qreal h);
    void Pig(qreal cx, qreal bottom, qreal w, bool facingLeft);
    void HorseHead(qreal cx, qreal bottom, qreal h);
    void Hide(const QRectF& frame);
    void WheatRows(const QRectF& box, int rows);
    void VineRows(const QRectF& box, int rows);
    void HangingSign(qreal x, qreal y, qreal w, const QColor& board);
    void Tub(qreal cx, qreal bottom, qreal w, const QColor& liquid);
    void Bush(qreal cx, qreal bottom, qreal w);
    void Banner(qreal cx, qreal top, qreal w, qreal h, const QColor& c);

  private:
    void WallTexture(const QRectF& face, const TBlock& b);
    void RoofTexture(const QPainterPath& slope, const QRectF& bounds, const TBlock& b, bool lit);
};

} // namespace ulv::art
