// The 28 house pictures. Each is drawn in the coordinates of its footprint (the box of tiles the
// house covers, 40 pixels a tile, origin at the box's top-left corner), so that the building
// stands on its tiles and its door opens onto its entrance tile when the map places the picture.

#include "art/Builders.h"
#include "art/HouseKit.h"
#include "art/ImageLists.h"
#include "vocabulary/ListAccess.h"
#include "vocabulary/Types.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ulv {

namespace {

// Where the map puts a house picture and its outline relative to the house's position tile,
// and the box of tiles it covers.
struct THouseRow {
    // Both offset pairs are pixels from the house's position tile, with negative values going left
    // and up. Only their difference matters to the drawing: outline minus sprite is where the
    // footprint starts inside the picture. OutlineX is -40 * ColsLeft and OutlineY is -40 * RowsUp
    // in every row, so these columns must be changed together.
    int SpriteX, SpriteY, OutlineX, OutlineY;
    // Each Picture number occurs once in the table, while Outline numbers are shared. Rows with
    // the same outline have the same footprint size and entrance column, as the quarry, mill, coal
    // mine and tanery do with 44.
    int Picture, Outline;
    // EntranceX counts tiles to the left of the position tile, so its sign is opposite to the
    // offsets above: 1 is one tile to the left and -1 one tile to the right. RowsUp and ColsLeft
    // do not count the position tile itself.
    int EntranceX, RowsUp, ColsLeft;
    // The rows fill this struct by position, and the right cut comes before the left one. Swapping
    // the two still compiles, because both are bool. The cuts are only passed on as flags; the
    // footprint rectangle keeps its full size.
    bool ExtendsRight, CutTopRight, CutTopLeft;
};

// The row number is the building position that HousePicture receives, and Painters below is
// indexed with the same number. Both lists must therefore keep the same order. A row left out at
// the end would still compile and be filled with zeros.
constexpr std::array<THouseRow, BuildingCount> Rows = {{
    {-89, -107, -80, -80, 13, 43, 1, 2, 2, false, false, false}, // school house
    {-70, -105, -80, -80, 26, 56, 1, 2, 2, true, false, true},   // inn
    {-52, -61, -40, -40, 14, 44, 0, 1, 1, true, false, false},   // quarry
    {-62, -60, -80, -40, 9, 50, 0, 1, 2, false, false, false},   // woodcutters
    {-72, -64, -80, -40, 0, 45, 1, 1, 2, true, false, false},    // sawmill
    {-78, -91, -80, -80, 8, 55, 1, 2, 2, true, false, false},    // farm
    {-85, -135, -40, -40, 22, 44, 0, 1, 1, true, false, false},  // mill
    {-44, -98, -40, -80, 7, 54, -1, 2, 1, true, false, false},   // bakery
    {-81, -100, -80, -80, 16, 58, -1, 2, 2, true, false, true},  // swine farm
    {-47, -71, -40, -80, 24, 53, -1, 2, 1, true, true, false},   // butchers
    {-53, -67, -40, -40, 27, 50, -1, 1, 1, true, false, false},  // vineyard
    {-48, -54, -40, 0, 4, 48, 0, 0, 1, false, false, false},     // gold mine
    {-81, -68, -80, -40, 3, 44, 1, 1, 2, false, false, false},   // coal mine
    {-71, -96, -80, -80, 15, 43, 1, 2, 2, false, false, false},  // metallurgists
    {-84, -60, -80, -40, 19, 45, 1, 1, 2, true, false, false},   // weapons workshop
    {-51, -69, -40, -40, 25, 44, 0, 1, 1, true, false, false},   // tanery
    {-49, -87, -40, -80, 20, 52, 1, 2, 1, true, true, false},    // armory workshop
    {-92, -99, -80, -80, 12, 62, 0, 2, 2, true, false, false},   // stables
    {-35, -57, -40, 0, 5, 47, 0, 0, 1, true, false, false},      // iron mine
    {-66, -70, -80, -40, 1, 46, 0, 1, 2, true, false, false},    // iron smithy
    {-67, -68, -80, -40, 2, 45, 1, 1, 2, true, false, false},    // weapon smithy
    {-67, -79, -80, -80, 10, 57, 1, 2, 2, true, true, true},     // armor smithy
    {-92, -155, -80, -120, 21, 42, 1, 3, 2, true, false, false}, // barracks
    {-78, -99, -80, -80, 11, 43, 1, 2, 2, false, false, false},  // storehouse
    {-44, -112, -40, -40, 17, 51, 0, 1, 1, false, false, false}, // watch tower
    {-52, -65, -40, -40, 6, 49, 1, 1, 1, true, true, false},     // fisherman's hut
    {-82, -106, -80, -80, 18, 55, 1, 2, 2, true, false, false},  // town hall
    {-43, -54, -40, -40, 23, 66, 1, 1, 1, true, false, false},   // vehicles workshop
}};

// The table is worked out by the lambda on the first call and kept for the rest of the run. Later
// calls return the same array, so references into it stay valid.
const std::array<THousePicture, BuildingCount>& Pictures() {
    static const std::array<THousePicture, BuildingCount> pictures = [] {
        std::array<THousePicture, BuildingCount> result{};
        for (std::size_t i = 0; i < Rows.size(); ++i) {
            const THouseRow& r = Rows[i];
            // The 1 is the position tile's own column. The inn has two columns to the left and one
            // to the right, so 2 + 1 + 1 = 4 columns, or 160 pixels.
            const int cols = r.ColsLeft + 1 + (r.ExtendsRight ? 1 : 0);
            const int rows = r.RowsUp + 1;
            result[i].Picture = r.Picture;
            result[i].Outline = r.Outline;
            result[i].SpriteOffset = QPoint(r.SpriteX, r.SpriteY);
            result[i].OutlineOffset = QPoint(r.OutlineX, r.OutlineY);
            // This is the footprint in picture coordinates, which PaintHouse uses to shift its
            // origin. For the school, -80 + 89 = 9 and -80 + 107 = 27, with a size of 120 by 120.
            // The start can be negative when the picture begins inside the footprint: the
            // woodcutters get -80 + 62 = -18.
            result[i].Footprint =
                QRect(r.OutlineX - r.SpriteX, r.OutlineY - r.SpriteY, cols * 40, rows * 40);
            // Counts columns from the footprint's left edge, starting at 0. The bakery has
            // EntranceX -1 and OutlineX -40, which gives 1 + 1 = 2, the third column. The integer
            // division is exact because each OutlineX is a multiple of 40.
            result[i].EntranceColumn = -r.EntranceX - r.OutlineX / 40;
            result[i].CutTopLeft = r.CutTopLeft;
            result[i].CutTopRight = r.CutTopRight;
        }
        return result;
    }();
    return pictures;
}

} // namespace

// Positions start at 0, as the loop in DrawHouseIcon shows by passing 0 to BuildingCount - 1.
const THousePicture& HousePicture(int32_t buildingPosition) {
    return ListAt(Pictures(), buildingPosition);
}

namespace art {

namespace {

// The footprint's size and the middle of the entrance tile, in footprint coordinates.
struct TSite {
    qreal W, H; // footprint width and height
    // Column 0 gives 20, column 1 gives 60 and column 2 gives 100. The painters place the door
    // with this value but write their walls and windows as fixed numbers, so moving an entrance in
    // Rows moves the door alone. The walls must then be checked by hand.
    qreal Door; // x of the entrance tile's middle
};

using TDrawHouse = void (*)(TDraw&, const TSite&);

// --- the buildings, one function each -------------------------------------------------------

void School(TDraw& d, const TSite& s) {
    // The four numbers of TDraw::R are left, top, right and bottom, while QRectF takes x, y, width
    // and height. Both are used side by side in these painters, so a number cannot be copied from
    // one to the other without converting it.
    TBlock b{TDraw::R(8, 46, 112, 112), 26,           22,        TRoof::Hip,
             TWall::Timbered,           pal::Plaster, pal::Slate};
    // The shadow is painted before the block so that the building covers its near part. Its second
    // number here is the sum of the block's two heights, 26 + 22 = 48. Nothing ties the two
    // together, so a change to the heights has to be repeated here.
    d.Shadow(b.Ground, 48);
    d.Block(b);
    d.Door(b, s.Door, 13, 20);
    // The positions leave a gap around 60, where the door stands for entrance column 1.
    for (qreal x : {24.0, 40.0, 80.0, 96.0})
        d.Window(b, x, 9, 8, 9);
    // Bell turret on the ridge.
    const qreal ry = b.RidgeY();
    // The turret takes its height from the ridge of the main block, so it follows when the walls
    // or roof change. It has to be drawn after that block, or the roof would cover it.
    TBlock turret{TDraw::R(52, ry + 2, 68, ry + 10),
                  14,
                  12,
                  TRoof::GableFront,
                  TWall::Planks,
                  pal::WoodLight,
                  pal::Slate};
    d.Block(turret);
    FillOutlinedEllipse(d.p, QRectF(57, ry - 8, 6, 6), pal::Gold, d.Ink);
    // A slate board by the door.
    FillOutlined(d.p, QRectF(74, 100, 14, 10), QColor(60, 68, 64), d.Ink);
    d.p.setPen(RoundPen(QColor(230, 230, 220), 0.8));
    d.p.drawLine(QPointF(77, 104), QPointF(85, 104));
    d.p.drawLine(QPointF(77, 107), QPointF(83, 107));
    d.Bush(6, 118, 14);
}

void Inn(TDraw& d, const TSite& s) {
    TBlock annex{TDraw::R(116, 62, 156, 110),
                 20,
                 14,
                 TRoof::Hip,
                 TWall::Planks,
                 pal::WoodLight,
                 pal::Thatch};
    TBlock b{TDraw::R(14, 46, 116, 112),
             28,
             22,
             TRoof::Hip,
             TWall::Timbered,
             pal::Plaster,
             pal::RoofTile};
    d.Shadow(annex.Ground, 34);
    d.Shadow(b.Ground, 50);
    // The annex begins at x 116, exactly where the main house ends, and is painted first so that
    // the house covers the joint.
    d.Block(annex);
    // This chimney is painted before the main block, which then hides whatever part of it lies
    // behind the house. The next chimney comes after the block and stands in front of the roof.
    d.Chimney(96, b.RidgeY() + 8, 7, 14);
    d.Block(b);
    d.Chimney(92, b.RidgeY() + 16, 7, 16);
    d.Smoke(93, b.RidgeY() - 6, 5);
    d.Door(b, s.Door, 14, 21);
    for (qreal x : {28.0, 84.0, 102.0})
        d.Window(b, x, 10, 9, 9);
    // Sign with a mug.
    d.HangingSign(68, 88, 16, pal::WoodLight);
    FillOutlined(d.p, QRectF(75, 92, 6, 6), pal::Gold, d.Ink * 0.8);
    FillOutlined(d.p, QRectF(74.5, 91, 7, 2), QColor(245, 242, 230), 0);
    d.Barrel(126, 116, 10);
    d.Barrel(140, 117, 10);
    // Bench and table outside.
    FillOutlined(d.p, QRectF(88, 113, 20, 4), pal::Wood, d.Ink);
    d.p.setPen(RoundPen(pal::Timber, d.Ink * 1.2));
    d.p.drawLine(QPointF(91, 117), QPointF(91, 120));
    d.p.drawLine(QPointF(105, 117), QPointF(105, 120));
}

void Quarry(TDraw& d, const TSite& s) {
    // Rock face behind, a hut, and cut blocks.
    d.Mound(TDraw::R(-10, -16, 62, 50), QColor(160, 154, 144), QColor(196, 190, 178), 21);
    TBlock hut{TDraw::R(40, 40, 84, 72), 18,         12, TRoof::Hip, TWall::Planks,
               pal::WoodLight,           pal::Thatch};
    d.Shadow(hut.Ground, 30);
    d.Block(hut);
    d.Door(hut, s.Door, 10, 14);
    d.StoneBlocks(88, 74, 30);
    d.StoneBlocks(2, 76, 30);
    // A mallet on the blocks.
    d.p.setPen(RoundPen(pal::Timber, 1.6));
    d.p.drawLine(QPointF(104, 50), QPointF(112, 44));
    FillOutlined(d.p, QRectF(110, 40, 6, 5), pal::Wood, d.Ink);
}

void Woodcutters(TDraw& d, const TSite& s) {
    // A young fir behind, the log cabin, a stack of logs and a chopping block with its axe.
    DrawFirTree(d.p, QPointF(32, 30), 36, 3);
    TBlock cabin{
        TDraw::R(58, 36, 116, 72), 18, 14, TRoof::Hip, TWall::Logs, pal::Wood, pal::Thatch};
    d.Shadow(cabin.Ground, 32);
    d.Block(cabin);
    d.Door(cabin, s.Door, 11, 15);
    d.Window(cabin, 72, 7, 7, 7);
    // The footprint starts 18 pixels left of this picture, so whatever is drawn at an x below 18
    // is cut off. The pile's x of 20 lands at picture x 2, which leaves hardly any room to move it
    // left.
    d.LogPile(20, 66, 30, 3);
    FillOutlined(d.p, QRectF(42, 70, 10, 8), pal::WoodLight, d.Ink);
    FillOutlinedEllipse(d.p, QRectF(42, 68, 10, 4), Shade(pal::WoodLight, 0.2), d.Ink);
    d.p.setPen(RoundPen(pal::Timber, 1.6));
    d.p.drawLine(QPointF(47, 70), QPointF(53, 60));
    FillOutlined(d.p, Polygon({{50, 59}, {56, 58}, {55, 64}}), pal::Iron, d.Ink);
}

void Sawmill(TDraw& d, const TSite& s) {
    TBlock b{TDraw::R(12, 40, 112, 74),
             22,
             14,
             TRoof::Hip,
             TWall::Planks,
             pal::WoodLight,
             pal::RoofTile};
    d.Shadow(b.Ground, 36);
    d.Block(b);
    d.Door(b, s.Door, 13, 17);
    d.Window(b, 30, 8, 8, 7);
    d.Window(b, 92, 8, 8, 7);
    // The saw bench with its big round blade.
    FillOutlined(d.p, QRectF(118, 58, 34, 8), pal::Wood, d.Ink);
    d.p.setPen(RoundPen(pal::Timber, 1.6));
    d.p.drawLine(QPointF(121, 66), QPointF(121, 76));
    d.p.drawLine(QPointF(149, 66), QPointF(149, 76));
    QPainterPath blade;
    const QPointF c(135, 52);
    // Twenty-four points, 15 degrees apart, alternate between radius 11 and radius 9, which makes
    // twelve teeth. Point 0 lies at (146, 52) on the outer radius. The count must stay even, or
    // two points of the same radius would meet where the path closes.
    for (int i = 0; i < 24; ++i) {
        const double a = i * 3.14159265358979 / 12;
        const double r = i % 2 ? 9.0 : 11.0;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            blade.moveTo(pt);
        else
            blade.lineTo(pt);
    }
    blade.closeSubpath();
    FillOutlined(d.p, blade, QColor(196, 200, 206), d.Ink);
    FillOutlinedEllipse(d.p, QRectF(c.x() - 3, c.y() - 3, 6, 6), pal::Iron, d.Ink);
    // A log on the bench, planks and logs stacked.
    FillOutlined(d.p, QRectF(116, 55, 16, 5), pal::Wood, d.Ink);
    d.Planks(118, 80, 32, 8);
    d.LogPile(14, 80, 22, 2);
}

void Farm(TDraw& d, const TSite& s) {
    // The wheat goes down first, so that the fences drawn later stand in front of it.
    d.WheatRows(TDraw::R(106, 8, 158, 112), 7);
    TBlock house{TDraw::R(10, 42, 100, 98), 22,           18,         TRoof::Hip,
                 TWall::Timbered,           pal::Plaster, pal::Thatch};
    d.Shadow(house.Ground, 40);
    d.Block(house);
    d.Door(house, s.Door, 12, 17);
    d.Window(house, 26, 8, 8, 8);
    d.Window(house, 84, 8, 8, 8);
    d.Fence(104, 158, 118, 8);
    d.FenceV(104, 8, 118, 8);
    // A haystack and a sack.
    FillOutlined(d.p, Polygon({{12, 116}, {18, 102}, {26, 100}, {34, 104}, {38, 116}}), pal::Thatch,
                 d.Ink);
    d.Sack(90, 116, 9);
}

void Mill(TDraw& d, const TSite& s) {
    // A windmill: a tapering tower, a cap and four latticed sails.
    const qreal cx = s.Door - 4;
    const qreal base = 72;
    const qreal top = 4;
    d.Shadow(TDraw::R(cx - 22, 44, cx + 22, base), 70);
    const QPainterPath tower =
        Polygon({{cx - 22, base}, {cx - 15, top}, {cx + 15, top}, {cx + 22, base}});
    FillOutlined(d.p, tower, Shade(pal::Plaster, 0.02), d.Ink);
    // The darker right side is filled without a pen and kept half a pixel inside the tower, so
    // that the shade gets no edge line of its own. It still covers part of the tower's outline,
    // which is why the outline alone is drawn once more afterwards.
    d.p.setPen(Qt::NoPen);
    d.p.setBrush(Shade(pal::Plaster, -0.16));
    d.p.drawPath(Polygon({{cx + 4, base - 0.5},
                          {cx + 3, top + 0.5},
                          {cx + 14.5, top + 0.5},
                          {cx + 21.5, base - 0.5}}));
    d.p.setBrush(Qt::NoBrush);
    d.p.setPen(RoundPen(pal::Ink, d.Ink));
    d.p.drawPath(tower);
    // This block is not painted. It only gives Door and Window a wall to measure from, since the
    // tapering tower is a plain polygon and not a TBlock.
    TBlock doorWall{TDraw::R(cx - 22, 40, cx + 22, base), 30, 0, TRoof::Flat};
    d.Door(doorWall, s.Door, 11, 17);
    d.Window(doorWall, cx, 34, 6, 8);
    FillOutlined(d.p,
                 Polygon({{cx - 18, top + 1},
                          {cx - 12, top - 12},
                          {cx, top - 17},
                          {cx + 12, top - 12},
                          {cx + 18, top + 1}}),
                 pal::RoofTile, d.Ink);
    const QPointF hub(cx, top - 4);
    d.p.save();
    d.p.translate(hub);
    // Each sail is drawn pointing straight up from the hub and then turned, to 22, 112, 202 and
    // 292 degrees. The inner save and restore bring back the unturned state each time; without
    // them the angles would add up and the second sail would stand at 22 + 112 = 134 degrees.
    for (int i = 0; i < 4; ++i) {
        d.p.save();
        d.p.rotate(22 + 90 * i);
        d.p.setPen(RoundPen(pal::Timber, std::max(d.Ink * 1.6, 1.6)));
        d.p.drawLine(QPointF(0, 0), QPointF(0, -62));
        const QRectF sail(1, -60, 12, 46);
        FillOutlined(d.p, sail, QColor(236, 228, 206), d.Ink);
        d.p.setPen(RoundPen(pal::Wood, std::max(d.Ink * 0.7, 0.7)));
        // In the turned coordinates the sail reaches from y -60 to -14. Slats every 6 pixels from
        // -54 to -18 make seven, and the strict comparison keeps a slat off the lower edge.
        for (qreal y = sail.top() + 6; y < sail.bottom(); y += 6)
            d.p.drawLine(QPointF(sail.left(), y), QPointF(sail.right(), y));
        d.p.drawLine(QPointF(sail.center().x(), sail.top()),
                     QPointF(sail.center().x(), sail.bottom()));
        d.p.restore();
    }
    d.p.restore();
    FillOutlinedEllipse(d.p, QRectF(hub.x() - 3.5, hub.y() - 3.5, 7, 7), pal::Timber, d.Ink);
    d.Sack(cx + 32, 76, 10);
    d.Sack(cx + 43, 77, 9);
}

void Bakery(TDraw& d, const TSite& s) {
    TBlock b{TDraw::R(14, 52, 114, 110),
             24,
             20,
             TRoof::Hip,
             TWall::Plaster,
             pal::Plaster,
             pal::RoofTile};
    d.Shadow(b.Ground, 44);
    d.Block(b);
    d.Chimney(38, b.RidgeY() + 10, 9, 20, QColor(168, 96, 70));
    d.Smoke(40, b.RidgeY() - 14, 6);
    d.Door(b, s.Door, 13, 19);
    d.Window(b, 70, 9, 10, 9);
    // The dome oven by the wall, glowing.
    QPainterPath oven;
    oven.moveTo(4, 118);
    // With both control points at y 96 the curve rises three quarters of the way to them, so the
    // dome's top is at 118 - 0.75 * 22 = 101.5. To raise the oven by 3 pixels, the control points
    // have to go up by 4.
    oven.cubicTo(4, 96, 42, 96, 42, 118);
    oven.closeSubpath();
    FillOutlined(d.p, oven, QColor(180, 104, 74), d.Ink);
    QPainterPath mouth;
    mouth.moveTo(16, 118);
    mouth.cubicTo(16, 108, 30, 108, 30, 118);
    mouth.closeSubpath();
    FillOutlined(d.p, mouth, QColor(238, 150, 60), d.Ink);
    // A pretzel sign.
    d.HangingSign(78, 84, 16, pal::WoodLight);
    d.p.setPen(RoundPen(QColor(176, 112, 50), 1.6));
    d.p.setBrush(Qt::NoBrush);
    d.p.drawEllipse(QRectF(84, 88.5, 4, 4));
    d.p.drawEllipse(QRectF(88, 88.5, 4, 4));
}

void SwineFarm(TDraw& d, const TSite& s) {
    TBlock barn{
        TDraw::R(60, 44, 156, 92), 20, 16, TRoof::Hip, TWall::Planks, pal::Wood, pal::Thatch};
    d.Shadow(barn.Ground, 36);
    d.Block(barn);
    d.Door(barn, s.Door, 14, 16);
    d.Window(barn, 82, 8, 8, 6);
    // The pen: mud, three pigs and a fence.
    FillOutlinedEllipse(d.p, QRectF(8, 94, 86, 24), QColor(130, 100, 66), 0);
    // The pigs come after the mud and before the fences, so that they stand on the one and behind
    // the other.
    d.Pig(26, 108, 18, false);
    d.Pig(60, 112, 18, true);
    d.Pig(42, 100, 15, false);
    d.Fence(4, 98, 120, 9);
    d.FenceV(4, 90, 120, 9);
    d.FenceV(98, 90, 120, 9);
    d.Fence(4, 98, 90, 7);
    d.Tub(76, 102, 12, QColor(150, 170, 120));
}

void Butchers(TDraw& d, const TSite& s) {
    TBlock b{TDraw::R(8, 64, 112, 114), 24,           18,           TRoof::Hip,
             TWall::Timbered,           pal::Plaster, pal::RoofTile};
    d.Shadow(b.Ground, 42);
    d.Block(b);
    d.Door(b, s.Door, 13, 19);
    // Striped awning over the counter, sausages and a ham hanging under it.
    const qreal y = b.FrontTop() + 2;
    // The awning, the counter and the goods all hang on y, which follows the top of the front
    // wall. Their x values are fixed.
    QRectF awning(14, y, 56, 8);
    // Seven stripes of 8 pixels fill the awning's 56 exactly, and the even numbers are red, so
    // both ends are red. The frame is drawn afterwards as one rectangle, which keeps ink lines
    // from appearing between the stripes.
    for (int i = 0; i < 7; ++i)
        FillOutlined(d.p, QRectF(awning.left() + i * 8, y, 8, 8),
                     i % 2 ? QColor(240, 236, 226) : pal::Red, 0);
    d.p.setBrush(Qt::NoBrush);
    d.p.setPen(RoundPen(pal::Ink, d.Ink));
    d.p.drawRect(awning);
    FillOutlined(d.p, QRectF(16, y + 16, 52, 6), pal::Wood, d.Ink);
    d.p.setPen(RoundPen(QColor(150, 62, 52), 2.2));
    for (qreal x = 22; x < 60; x += 6)
        d.p.drawLine(QPointF(x, y + 8), QPointF(x + 1, y + 14));
    FillOutlined(d.p, Polygon({{56, y + 8}, {62, y + 9}, {64, y + 15}, {58, y + 17}, {54, y + 13}}),
                 QColor(196, 110, 96), d.Ink);
    d.Barrel(86, 122, 9);
}

void Vineyard(TDraw& d, const TSite& s) {
    d.VineRows(TDraw::R(-8, 2, 58, 76), 4);
    TBlock b{
        TDraw::R(64, 36, 116, 72), 20, 14, TRoof::Hip, TWall::Plaster, pal::Plaster, pal::RoofTile};
    d.Shadow(b.Ground, 34);
    d.Block(b);
    d.Door(b, s.Door, 12, 16);
    d.Window(b, 76, 8, 7, 7);
    d.Barrel(72, 79, 9);
    d.Barrel(84, 80, 9);
}

void GoldMine(TDraw& d, const TSite& s) {
    // This footprint is only one tile high, so the hill has to rise above it. The footprint starts
    // at picture y 54, which puts the hill's top at 54 - 40 = 14. The hill's lower edge at 36 is
    // also the base line given to the mine entrance.
    d.Mound(TDraw::R(-6, -40, 88, 36), QColor(150, 132, 108), QColor(238, 196, 64), 11);
    d.MineEntrance(s.Door, 36, 18, 24);
    d.Cart(18, 38, 22, pal::Gold);
}

void CoalMine(TDraw& d, const TSite& s) {
    d.Mound(TDraw::R(2, -24, 118, 62), QColor(126, 118, 110), QColor(40, 38, 38), 12);
    d.MineEntrance(s.Door, 62, 20, 26);
    d.Cart(20, 74, 24, QColor(44, 42, 42));
    // A heap of coal.
    FillOutlined(d.p, Polygon({{84, 76}, {92, 64}, {100, 62}, {108, 66}, {116, 76}}),
                 QColor(48, 46, 46), d.Ink);
}

void Metallurgists(TDraw& d, const TSite& s) {
    TBlock b{TDraw::R(14, 46, 96, 112), 26, 18, TRoof::Hip, TWall::Stone, pal::Stone, pal::Slate};
    d.Shadow(b.Ground, 46);
    d.Block(b);
    // The smelting furnace: a tall brick chimney with a glowing mouth.
    TBlock furnace{
        TDraw::R(98, 70, 118, 112), 52, 0, TRoof::Flat, TWall::Stone, QColor(170, 100, 76),
        QColor(120, 72, 56)};
    d.Shadow(furnace.Ground, 52);
    d.Block(furnace);
    QPainterPath mouth;
    mouth.moveTo(102, 112);
    mouth.lineTo(102, 104);
    // The arch's highest point is halfway between its ends at y 104 and the control point at 98,
    // which is 101.
    mouth.quadTo(108, 98, 114, 104);
    mouth.lineTo(114, 112);
    mouth.closeSubpath();
    FillOutlined(d.p, mouth, QColor(244, 160, 60), d.Ink);
    d.Smoke(106, 12, 6);
    d.Door(b, s.Door, 13, 19, QColor(90, 60, 40));
    d.Window(b, 30, 10, 8, 8);
    d.Window(b, 84, 10, 8, 8);
    d.Ingots(20, 124, 22, pal::Gold);
}

void WeaponsWorkshop(TDraw& d, const TSite& s) {
    TBlock b{TDraw::R(10, 38, 112, 74),
             20,
             14,
             TRoof::Hip,
             TWall::Planks,
             pal::WoodLight,
             pal::RoofTile};
    d.Shadow(b.Ground, 34);
    d.Block(b);
    d.Door(b, s.Door, 13, 16);
    d.Window(b, 28, 7, 8, 7);
    d.Window(b, 94, 7, 8, 7);
    // A rack of spears and wooden shields.
    FillOutlined(d.p, QRectF(118, 54, 38, 4), pal::Wood, d.Ink);
    d.p.setPen(RoundPen(pal::Timber, 1.4));
    for (qreal x = 122; x < 154; x += 6) {
        d.p.drawLine(QPointF(x, 74), QPointF(x, 40));
        FillOutlined(d.p, Polygon({{x - 1.6, 41}, {x, 34}, {x + 1.6, 41}}), pal::Iron, d.Ink * 0.8);
        // The timber pen is set again for the next shaft, so that it does not matter which pen
        // FillOutlined leaves on the painter after the iron tip.
        d.p.setPen(RoundPen(pal::Timber, 1.4));
    }
    FillOutlinedEllipse(d.p, QRectF(120, 60, 14, 16), pal::Wood, d.Ink);
    FillOutlinedEllipse(d.p, QRectF(136, 60, 14, 16), QColor(168, 120, 70), d.Ink);
    FillOutlinedEllipse(d.p, QRectF(125, 66, 4, 4), pal::Iron, d.Ink * 0.7);
    FillOutlinedEllipse(d.p, QRectF(141, 66, 4, 4), pal::Iron, d.Ink * 0.7);
}

void Tanery(TDraw& d, const TSite& s) {
    TBlock b{TDraw::R(28, 42, 94, 74), 20,           14,         TRoof::Hip,
             TWall::Timbered,          pal::Plaster, pal::Thatch};
    d.Shadow(b.Ground, 34);
    d.Block(b);
    d.Door(b, s.Door, 11, 16);
    // The hides keep clear of the house, whose walls run from 28 to 94: one ends at 24 and the
    // other begins at 98.
    d.Hide(QRectF(0, 36, 24, 26));
    d.Hide(QRectF(98, 36, 22, 24));
    d.Tub(10, 78, 14, QColor(150, 104, 60));
    d.Tub(106, 78, 13, QColor(120, 130, 96));
}

void ArmoryWorkshop(TDraw& d, const TSite& s) {
    TBlock b{TDraw::R(4, 58, 84, 114), 24,        18, TRoof::Hip, TWall::Planks,
             pal::WoodLight,           pal::Slate};
    d.Shadow(b.Ground, 42);
    d.Block(b);
    d.Door(b, s.Door, 12, 18);
    d.Window(b, 58, 9, 9, 8);
    // A leather jerkin on a stand and a helmet on a block.
    d.p.setPen(RoundPen(pal::Timber, 1.6));
    d.p.drawLine(QPointF(104, 118), QPointF(104, 80));
    d.p.drawLine(QPointF(96, 118), QPointF(112, 118));
    // The jerkin mirrors around x 104, the same x as its stand. Moving one without the other would
    // take it off the pole.
    FillOutlined(d.p,
                 Polygon({{94, 84},
                          {100, 80},
                          {108, 80},
                          {114, 84},
                          {112, 92},
                          {110, 92},
                          {110, 108},
                          {98, 108},
                          {98, 92},
                          {96, 92}}),
                 QColor(150, 96, 56), d.Ink);
    d.p.setPen(RoundPen(QColor(110, 70, 40), 0.8));
    d.p.drawLine(QPointF(98, 96), QPointF(110, 96));
    d.p.drawLine(QPointF(98, 101), QPointF(110, 101));
    FillOutlined(d.p, QRectF(86, 110, 8, 8), pal::Wood, d.Ink);
    QPainterPath helm;
    helm.moveTo(85, 110);
    helm.cubicTo(85, 101, 95, 101, 95, 110);
    helm.closeSubpath();
    FillOutlined(d.p, helm, pal::Iron, d.Ink);
}

void Stables(TDraw& d, const TSite& s) {
    TBlock b{TDraw::R(8, 40, 152, 88), 22, 18, TRoof::Hip, TWall::Planks, pal::Wood, pal::Thatch};
    d.Shadow(b.Ground, 40);
    d.Block(b);
    // Stall doors with horses looking out, the main door on the entrance tile.
    for (qreal x : {30.0, 62.0, 130.0}) {
        // Each stall is 18 high and ends at 88, the lower edge of the barn's front. The upper 8
        // pixels are the dark opening and the lower 10 the half door. The horse is drawn last, so
        // that its head lies over the door's edge. The stalls leave a gap around x 100 for the
        // main door.
        const QRectF stall(x - 8, 88 - 18, 16, 18);
        FillOutlined(d.p, QRectF(stall.left(), stall.top(), 16, 8), QColor(40, 32, 26), d.Ink);
        FillOutlined(d.p, QRectF(stall.left(), stall.top() + 8, 16, 10), Shade(pal::Wood, -0.15),
                     d.Ink);
        d.HorseHead(x, stall.top() + 9, 12);
    }
    d.Door(b, s.Door, 16, 18);
    // Paddock with a hay bale.
    d.Fence(4, 156, 118, 8);
    FillOutlined(d.p, QRectF(140, 98, 12, 9), pal::Thatch, d.Ink);
    d.p.setPen(RoundPen(Shade(pal::Thatch, -0.3), 0.7));
    d.p.drawLine(QPointF(140, 102.5), QPointF(152, 102.5));
    d.Tub(20, 108, 14, QColor(100, 140, 170));
}

void IronMine(TDraw& d, const TSite& s) {
    d.Mound(TDraw::R(8, -48, 116, 36), QColor(140, 118, 104), QColor(170, 84, 56), 18);
    d.MineEntrance(s.Door, 36, 18, 24);
    FillOutlined(d.p, Polygon({{86, 38}, {92, 28}, {100, 26}, {108, 30}, {114, 38}}),
                 QColor(150, 80, 60), d.Ink);
    d.Cart(24, 38, 22, QColor(160, 86, 62));
}

// Holds the common drawing for a smithy whose yard can be moved. It takes two more arguments than
// TDrawHouse allows, so it cannot stand in Painters itself; IronSmithy supplies the missing
// values. Chimney and smoke follow the left wall, forge and anvil follow yardX.
void Smithy(TDraw& d, const TSite& s, const QRectF& ground, qreal yardX) {
    TBlock b{ground, 22, 14, TRoof::Hip, TWall::Stone, pal::Stone, pal::Slate};
    d.Shadow(b.Ground, 36);
    d.Block(b);
    d.Chimney(ground.left() + 18, b.RidgeY() + 10, 8, 18);
    d.Smoke(ground.left() + 20, b.RidgeY() - 12, 5);
    d.Door(b, s.Door, 13, 17, QColor(96, 64, 42));
    // An open forge and an anvil in the yard.
    FillOutlined(d.p, QRectF(yardX, 60, 14, 12), QColor(120, 110, 100), d.Ink);
    d.Fire(yardX + 7, 62, 9, 11);
    d.Anvil(yardX + 24, 76, 14);
}

void IronSmithy(TDraw& d, const TSite& s) {
    // The yard at 122 leaves 4 pixels beside the wall at 118. The forge then fills 122 to 136, its
    // fire burns in the middle at 129 and the anvil's x is 146.
    Smithy(d, s, TDraw::R(20, 40, 118, 74), 122);
    d.Ingots(136, 82, 18, QColor(120, 128, 140));
}

void WeaponSmithy(TDraw& d, const TSite& s) {
    TBlock b{
        TDraw::R(18, 40, 114, 74), 22, 14, TRoof::Hip, TWall::Stone, pal::Stone, pal::RoofTile};
    d.Shadow(b.Ground, 36);
    d.Block(b);
    d.Chimney(100, b.RidgeY() + 10, 8, 18);
    d.Smoke(102, b.RidgeY() - 12, 5);
    d.Door(b, s.Door, 13, 17, QColor(96, 64, 42));
    d.Window(b, 92, 8, 8, 7);
    // Swords on a stand.
    FillOutlined(d.p, QRectF(120, 70, 36, 5), pal::Wood, d.Ink);
    // The bound lets four swords through, at 126, 135, 144 and 153. Each blade ends at 70, on the
    // top edge of the stand.
    for (qreal x = 126; x < 154; x += 9) {
        FillOutlined(d.p,
                     Polygon({{x - 1.5, 70}, {x - 1.5, 44}, {x, 40}, {x + 1.5, 44}, {x + 1.5, 70}}),
                     QColor(214, 218, 224), d.Ink);
        FillOutlined(d.p, QRectF(x - 4, 66, 8, 2.5), pal::Gold, d.Ink * 0.7);
    }
}

void ArmorSmithy(TDraw& d, const TSite& s) {
    TBlock annex{
        TDraw::R(16, 72, 44, 112), 18, 10, TRoof::Shed, TWall::Planks, pal::Wood, pal::Slate};
    TBlock b{TDraw::R(42, 52, 122, 112), 24, 18, TRoof::Hip, TWall::Stone, pal::Stone, pal::Slate};
    d.Shadow(b.Ground, 42);
    // The annex reaches to x 44 and the main house begins at 42. Painting the annex first lets the
    // house cover the 2 pixels they share.
    d.Block(annex);
    d.Block(b);
    d.Chimney(108, b.RidgeY() + 12, 8, 18);
    d.Smoke(110, b.RidgeY() - 10, 5);
    d.Door(b, s.Door, 13, 19, QColor(96, 64, 42));
    d.Window(b, 96, 9, 9, 8);
    // A suit of plate armour on a stand, a shield leaning on it.
    d.p.setPen(RoundPen(pal::Timber, 1.6));
    d.p.drawLine(QPointF(140, 118), QPointF(140, 80));
    QPainterPath helm;
    helm.moveTo(134, 84);
    helm.cubicTo(134, 74, 146, 74, 146, 84);
    helm.closeSubpath();
    FillOutlined(d.p, helm, QColor(190, 196, 204), d.Ink);
    FillOutlined(d.p, Polygon({{131, 88}, {149, 88}, {147, 104}, {133, 104}}),
                 QColor(178, 186, 196), d.Ink);
    d.p.setPen(RoundPen(pal::Ink, 0.8));
    d.p.drawLine(QPointF(140, 88), QPointF(140, 104));
    QPainterPath shield;
    shield.moveTo(146, 100);
    shield.lineTo(158, 100);
    // The second control point is the end point itself, here and at the start of the next curve,
    // so the two sides meet in a sharp tip at (152, 116). The last curve returns to the starting
    // corner, which closes the shape.
    shield.cubicTo(158, 110, 152, 116, 152, 116);
    shield.cubicTo(152, 116, 146, 110, 146, 100);
    FillOutlined(d.p, shield, QColor(70, 96, 150), d.Ink);
}

void Barracks(TDraw& d, const TSite& s) {
    // A walled compound: the soldiers' hall behind a yard, a battlemented front wall with the
    // gate and two corner towers.
    const QColor stone = pal::Stone;
    const QColor top(150, 144, 134);
    TBlock hall{TDraw::R(18, 34, 142, 84), 30, 26, TRoof::Hip, TWall::Stone, stone, pal::Slate};
    TBlock leftWall{TDraw::R(4, 66, 12, 140), 28, 0, TRoof::Battlements, TWall::Stone, stone, top};
    TBlock rightWall{
        TDraw::R(148, 66, 156, 140), 28, 0, TRoof::Battlements, TWall::Stone, stone, top};
    TBlock front{TDraw::R(14, 136, 146, 150), 34, 0, TRoof::Battlements, TWall::Stone, stone, top};
    TBlock leftTower{TDraw::R(0, 124, 28, 154), 50, 0, TRoof::Battlements, TWall::Stone,
                     Shade(stone, -0.04),       top};
    TBlock rightTower{TDraw::R(132, 124, 160, 154), 50, 0, TRoof::Battlements, TWall::Stone,
                      Shade(stone, -0.04),          top};
    d.Shadow(hall.Ground, 56);
    d.Shadow(TDraw::R(0, 124, 160, 154), 50);
    // The yard's beaten earth.
    FillOutlined(d.p, TDraw::R(8, 84, 152, 140), QColor(164, 140, 104), 0);
    // From here the parts are painted from back to front by their lower edges: hall 84, side walls
    // 140, front wall 150, towers 154. Each covers the foot of what stands behind it, so a new
    // part has to be put in at its own place in this order.
    d.Block(hall);
    // The hall's door sits in the middle of the hall at 80 and not at s.Door. The way in from the
    // map is the gate in the front wall, which does use the entrance position.
    d.Door(hall, 80, 14, 18, QColor(96, 64, 42));
    for (qreal x : {34.0, 52.0, 108.0, 126.0})
        d.Window(hall, x, 10, 7, 9);
    d.Block(leftWall);
    d.Block(rightWall);
    d.Block(front);
    d.Block(leftTower);
    d.Block(rightTower);
    // Gate with a portcullis, banners and arrow slits.
    QPainterPath gate;
    gate.moveTo(s.Door - 11, 150);
    gate.lineTo(s.Door - 11, 134);
    // Qt counts angles counter-clockwise from the right, so 180 is the left end and a sweep of
    // -180 runs over the top to the right end. The arch peaks at y 124. A positive sweep would
    // pass below and turn it upside down.
    gate.arcTo(QRectF(s.Door - 11, 124, 22, 22), 180, -180);
    gate.lineTo(s.Door + 11, 150);
    gate.closeSubpath();
    FillOutlined(d.p, gate, QColor(40, 34, 30), d.Ink);
    // The bars are drawn longer than the opening and the gate's shape cuts them to fit. The
    // restore after the loops removes the clip again; without it the banners and arrow slits would
    // be cut away as well.
    d.p.save();
    d.p.setClipPath(gate);
    d.p.setPen(RoundPen(QColor(120, 120, 124), 1.0));
    for (qreal x = s.Door - 9; x < s.Door + 11; x += 4)
        d.p.drawLine(QPointF(x, 120), QPointF(x, 150));
    for (qreal y = 128; y < 150; y += 5)
        d.p.drawLine(QPointF(s.Door - 12, y), QPointF(s.Door + 12, y));
    d.p.restore();
    d.Banner(100, 120, 10, 20, QColor(150, 52, 44));
    d.Banner(118, 120, 10, 20, QColor(150, 52, 44));
    d.p.setPen(RoundPen(QColor(40, 34, 30), 2.0));
    // The slits sit at the middle of each tower, 14 for the tower from 0 to 28 and 146 for the one
    // from 132 to 160.
    for (qreal x : {14.0, 146.0}) {
        d.p.drawLine(QPointF(x, 112), QPointF(x, 120));
        d.p.drawLine(QPointF(x, 132), QPointF(x, 140));
    }
}

void Storehouse(TDraw& d, const TSite& s) {
    TBlock b{TDraw::R(6, 48, 114, 102),
             26,
             22,
             TRoof::GableFront,
             TWall::Planks,
             pal::Wood,
             pal::RoofTile};
    d.Shadow(b.Ground, 48);
    d.Block(b);
    // Wide double door, crates, sacks and barrels.
    const QRectF door(s.Door - 11, 102 - 22, 22, 22);
    FillOutlined(d.p, door, Shade(pal::Wood, -0.25), d.Ink);
    d.p.setPen(RoundPen(pal::Timber, 1.2));
    d.p.drawLine(QPointF(door.center().x(), door.top()), QPointF(door.center().x(), door.bottom()));
    d.p.drawLine(door.topLeft(), QPointF(door.center().x(), door.bottom()));
    d.p.drawLine(door.topRight(), QPointF(door.center().x(), door.bottom()));
    d.Crate(14, 118, 14);
    d.Crate(30, 118, 14);
    d.Crate(22, 106, 13);
    d.Sack(88, 118, 11);
    d.Sack(100, 118, 11);
    d.Barrel(112, 119, 10);
    d.Crate(94, 107, 11);
}

void WatchTower(TDraw& d, const TSite& s) {
    TBlock t{TDraw::R(28, 44, 76, 76), 96, 0, TRoof::Battlements, TWall::Stone, pal::Stone,
             QColor(150, 144, 134)};
    d.Shadow(t.Ground, 96);
    d.Block(t);
    d.Door(t, s.Door, 11, 17, QColor(96, 64, 42));
    d.p.setPen(RoundPen(QColor(40, 34, 30), 2.0));
    d.p.drawLine(QPointF(52, 12), QPointF(52, 22));
    d.p.drawLine(QPointF(40, 34), QPointF(40, 42));
    d.p.drawLine(QPointF(64, 34), QPointF(64, 42));
    // A pennant on the roof.
    d.p.setPen(RoundPen(pal::Timber, 1.4));
    // The footprint starts at picture y 72, so the pole's tip at -68 lands at 72 - 68 = 4. A
    // taller pole would soon leave the picture.
    d.p.drawLine(QPointF(52, -48), QPointF(52, -68));
    FillOutlined(d.p, Polygon({{52, -68}, {66, -64}, {52, -60}}), QColor(150, 52, 44), d.Ink);
}

void FishermansHut(TDraw& d, const TSite& s) {
    TBlock b{TDraw::R(4, 38, 62, 72), 18, 14, TRoof::Hip, TWall::Planks, pal::Wood, pal::Thatch};
    d.Shadow(b.Ground, 32);
    d.Block(b);
    d.Door(b, s.Door, 11, 15);
    d.Window(b, 46, 7, 7, 6);
    // A drying rack with fish and a net.
    d.p.setPen(RoundPen(pal::Timber, 1.6));
    d.p.drawLine(QPointF(72, 72), QPointF(72, 46));
    d.p.drawLine(QPointF(112, 72), QPointF(112, 46));
    d.p.drawLine(QPointF(70, 48), QPointF(114, 48));
    for (qreal x = 78; x < 110; x += 8) {
        d.p.setPen(RoundPen(QColor(90, 86, 80), 0.7));
        d.p.drawLine(QPointF(x, 48), QPointF(x, 52));
        QPainterPath fish;
        // Two curves make the body and already end where they began. The second moveTo starts the
        // tail as a separate part, so closeSubpath closes only the tail's triangle.
        fish.moveTo(x, 52);
        fish.cubicTo(x + 3, 55, x + 3, 61, x, 64);
        fish.cubicTo(x - 3, 61, x - 3, 55, x, 52);
        fish.moveTo(x, 64);
        fish.lineTo(x - 2.5, 67);
        fish.lineTo(x + 2.5, 67);
        fish.closeSubpath();
        FillOutlined(d.p, fish, QColor(150, 170, 180), d.Ink * 0.8);
    }
    d.p.setPen(RoundPen(QColor(120, 110, 90, 200), 0.7));
    for (qreal x = 66; x < 116; x += 3.5)
        d.p.drawLine(QPointF(x, 74), QPointF(x + 4, 80));
    // The same strokes again, leaning the other way, so that the two sets cross and form the mesh.
    for (qreal x = 66; x < 116; x += 3.5)
        d.p.drawLine(QPointF(x + 4, 74), QPointF(x, 80));
}

void TownHall(TDraw& d, const TSite& s) {
    TBlock b{TDraw::R(6, 52, 154, 112),  30,        20, TRoof::Hip, TWall::Stone,
             Shade(pal::Plaster, -0.05), pal::Slate};
    d.Shadow(b.Ground, 52);
    d.Block(b);
    // A clock tower rising from the ridge, with a flag.
    const qreal ry = b.RidgeY();
    TBlock tower{TDraw::R(70, ry + 2, 92, ry + 12), 24,        16, TRoof::GableFront, TWall::Stone,
                 Shade(pal::Plaster, -0.05),        pal::Slate};
    d.Block(tower);
    FillOutlinedEllipse(d.p, QRectF(75, ry - 9, 12, 12), QColor(245, 242, 230), d.Ink);
    d.p.setPen(RoundPen(pal::Ink, 1.0));
    d.p.drawLine(QPointF(81, ry - 3), QPointF(81, ry - 7));
    d.p.drawLine(QPointF(81, ry - 3), QPointF(84, ry - 2));
    d.p.setPen(RoundPen(pal::Timber, 1.3));
    d.p.drawLine(QPointF(81, ry - 38), QPointF(81, ry - 52));
    FillOutlined(d.p, Polygon({{81, ry - 52}, {93, ry - 48}, {81, ry - 44}}), QColor(66, 96, 150),
                 d.Ink);
    // Columns and steps at the door, tall windows.
    d.Door(b, s.Door, 14, 22, QColor(110, 66, 44));
    // The columns stand 13 pixels either side of the door, at 47 and 73. The step is drawn after
    // them and begins at 112, where they end, so that its edge lies over their feet.
    for (qreal x : {s.Door - 13, s.Door + 13}) {
        FillOutlined(d.p, QRectF(x - 2.5, 112 - 28, 5, 28), Shade(pal::Plaster, 0.1), d.Ink);
    }
    FillOutlined(d.p, QRectF(s.Door - 18, 112, 36, 4), pal::Stone, d.Ink);
    for (qreal x : {22.0, 104.0, 122.0, 140.0})
        d.Window(b, x, 8, 8, 14);
}

void VehiclesWorkshop(TDraw& d, const TSite& s) {
    TBlock b{TDraw::R(4, 36, 72, 72), 18,           12, TRoof::Hip, TWall::Planks,
             pal::WoodLight,          pal::RoofTile};
    d.Shadow(b.Ground, 30);
    d.Block(b);
    d.Door(b, s.Door, 12, 15);
    d.Window(b, 50, 7, 8, 6);
    // A catapult being built: frame, arm and big wheels.
    FillOutlined(d.p, QRectF(78, 60, 38, 6), pal::Wood, d.Ink);
    d.p.setPen(RoundPen(pal::Timber, 2.0));
    d.p.drawLine(QPointF(88, 60), QPointF(96, 44));
    d.p.drawLine(QPointF(104, 60), QPointF(96, 44));
    d.p.setPen(RoundPen(pal::Wood, 2.2));
    d.p.drawLine(QPointF(84, 56), QPointF(112, 34));
    FillOutlinedEllipse(d.p, QRectF(108, 29, 8, 6), pal::Timber, d.Ink);
    d.Wheel(QPointF(84, 70), 7);
    d.Wheel(QPointF(110, 70), 7);
}

// A painter's place here must match its house's row in Rows, or the building is drawn on another
// house's footprint. An entry left out at the end would be a null pointer, and PaintHouse calls
// the entry without checking it.
constexpr std::array<TDrawHouse, BuildingCount> Painters = {
    School,     Inn,           Quarry,          Woodcutters,     Sawmill,        Farm,
    Mill,       Bakery,        SwineFarm,       Butchers,        Vineyard,       GoldMine,
    CoalMine,   Metallurgists, WeaponsWorkshop, Tanery,          ArmoryWorkshop, Stables,
    IronMine,   IronSmithy,    WeaponSmithy,    ArmorSmithy,     Barracks,       Storehouse,
    WatchTower, FishermansHut, TownHall,        VehiclesWorkshop};

// Leaves 4 pixels right of the footprint and 20 below it, within fixed limits. The school gets 9 +
// 120 + 4 = 133 by 27 + 120 + 20 = 167. The gold mine's width of 8 + 80 + 4 = 92 is raised to 97,
// and the barracks' height of 35 + 160 + 20 = 215 is cut to 203, which still leaves 8 pixels below
// its footprint.
QSize PictureSize(const THousePicture& h) {
    const int w = std::clamp(h.Footprint.x() + h.Footprint.width() + 4, 97, 233);
    const int ht = std::clamp(h.Footprint.y() + h.Footprint.height() + 20, 102, 203);
    return QSize(w, ht);
}

// Draws a house in picture coordinates.
void PaintHouse(QPainter& p, int32_t position, qreal ink, bool detail) {
    const THousePicture& h = HousePicture(position);
    const TSite site{qreal(h.Footprint.width()), qreal(h.Footprint.height()),
                     40.0 * h.EntranceColumn + 20};
    p.save();
    // From here the painter's origin is the footprint's corner, which lets the drawing functions
    // ignore the size of the picture. The restore at the end also undoes the pens and brushes they
    // set.
    p.translate(h.Footprint.topLeft());
    TDraw d(p, ink, detail);
    ListAt(Painters, position)(d, site);
    p.restore();
}

} // namespace

QSize HousePictureSize(int32_t position) {
    return PictureSize(HousePicture(position));
}

// Paints a new image on each call and keeps no copy. The painter is ended before the image is
// handed out, because Qt needs painting on an image to be finished before the image is used
// elsewhere.
QImage BuildHousePicture(int32_t position) {
    const QSize size = HousePictureSize(position);
    QImage image = NewImage(size.width(), size.height());
    QPainter p;
    BeginPaint(p, image);
    PaintHouse(p, position, 1.0, true);
    p.end();
    return image;
}

void DrawHouseIcon(QPainter& p, int32_t position, const QRectF& box) {
    // The part of the picture that holds the drawing, found once per house.
    static const std::array<QRect, BuildingCount> content = [] {
        // The first icon drawn pays for painting every house once; later icons only look up their
        // rectangle.
        std::array<QRect, BuildingCount> result{};
        for (int32_t i = 0; i < BuildingCount; ++i) {
            const QSize size = PictureSize(HousePicture(i));
            QImage image = NewImage(size.width(), size.height());
            QPainter painter;
            BeginPaint(painter, image);
            // Measured with thick lines and without detail, close to how a small icon is drawn, so
            // that the rectangle has room for the outlines. A line width of 3 is what the final
            // call below works out for a scale of 0.3.
            PaintHouse(painter, i, 3.0, false);
            painter.end();
            // The limits start the wrong way round, so that the first pixel found sets all four.
            // If none is found, x1 stays at -1, which the code after the loops tests.
            int x0 = size.width(), y0 = size.height(), x1 = -1, y1 = -1;
            for (int y = 0; y < image.height(); ++y) {
                // Reading the row as QRgb needs an image with 32 bits a pixel. If NewImage ever
                // changes its format, this loop has to change too.
                const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    // Only pixels with an alpha above 90 of 255 count, so fainter ones do not make
                    // the rectangle larger and the icon smaller.
                    if (qAlpha(line[x]) > 90) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
                }
            }
            // Both limits are included, hence the + 1: columns 10 to 49 are 40 wide. An empty
            // drawing falls back to the whole picture, which keeps the width and height above zero
            // for the divisions below.
            result[static_cast<std::size_t>(i)] =
                x1 < 0 ? QRect(QPoint(0, 0), size) : QRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
        }
        return result;
    }();
    const QRect c = ListAt(content, position);
    // The smaller ratio makes the drawing fit both ways and keep its proportions. A drawing of 100
    // by 80 in a box of 40 by 40 gives 0.4 and 0.5, so it is drawn 40 by 32.
    const qreal scale = std::min(box.width() / c.width(), box.height() / c.height());
    p.save();
    p.translate(box.center());
    p.scale(scale, scale);
    // The last transformation is applied to the points first: the drawing's middle moves to the
    // origin, is scaled there, and then moves to the middle of the box. QRect's centre is a whole
    // pixel, and the 0.5 leads to the middle of that pixel: columns 10 to 50 give 30, then 30.5.
    p.translate(-QPointF(c.center()) - QPointF(0.5, 0.5));
    // Dividing by the scale makes the lines about 0.9 pixels wide after scaling. A scale of 0.3
    // gives 3, a scale of 1.5 gives 0.6 and is raised to 1, and a scale of 0.1 gives 9 and is held
    // at 6, so that lines do not swamp a tiny icon.
    PaintHouse(p, position, std::clamp(0.9 / scale, 1.0, 6.0), false);
    p.restore();
}

} // namespace art
} // namespace ulv
