// The mission tree's icons (imTreeView, 152) and the popup menus' icons (ilPM, 12).

#include "art/ArtKit.h"
#include "art/Builders.h"
#include "art/HouseKit.h"
#include "art/IconKit.h"
#include "vocabulary/Codes.h"
#include "vocabulary/Types.h"

#include <cmath>

namespace ulv::art {

using namespace icon;

namespace {

// Size of the list BuildTreeViewIcons returns, for indexes 0 to 151. The highest case in
// DrawTreeIcon is 151, so a new icon after it needs this number raised as well, or it is never
// built.
constexpr int TreeIconCount = 152;
constexpr int PopupIconCount = 12;
// BuildTreeViewIcon answers this index with a 1 x 1 image before it creates a painter, which is
// why DrawTreeIcon has no case for 144.
constexpr int BlankTreeIcon = 144;

// Takes the four edges, not a width and height: R(2, 6, 30, 27) is 28 wide and 21 high. Mixing
// this up with the QRectF constructor shifts and stretches a picture without any error.
QRectF R(qreal l, qreal t, qreal r, qreal b) {
    return QRectF(l, t, r - l, b - t);
}

const QColor SoldierRed(168, 60, 52);
const QColor SteelBlue(96, 116, 150);

// Starts from a default TFigure and overrides the fields that set one trade apart, so a field left
// out keeps the default of the struct. A position without a case gives the plain default figure
// rather than an error.
TFigure Citizen(int32_t position) {
    TFigure f;
    switch (position) {
    case uvuSerf:
        f.Tunic = QColor(150, 120, 84);
        f.Tool = TTool::Sack;
        break;
    case uvuLaborer:
        f.Tunic = QColor(196, 150, 70);
        f.Hat = THat::Cap;
        f.HatColour = QColor(150, 110, 60);
        f.Tool = TTool::Hammer;
        break;
    case uvuStonemason:
        f.Tunic = QColor(140, 140, 150);
        f.Tool = TTool::Chisel;
        f.Hat = THat::Cap;
        f.HatColour = QColor(110, 110, 120);
        break;
    case uvuFisherman:
        f.Tunic = QColor(80, 120, 170);
        f.Hat = THat::Cap;
        f.HatColour = QColor(60, 90, 130);
        f.Tool = TTool::Rod;
        break;
    case uvuWoodcutter:
        f.Tunic = QColor(86, 130, 70);
        f.Tool = TTool::Axe;
        f.Beard = true;
        break;
    case uvuCarpenter:
        f.Tunic = QColor(180, 140, 96);
        f.Tool = TTool::Saw;
        f.Apron = true;
        f.ApronColour = QColor(150, 110, 70);
        break;
    case uvuFarmer:
        f.Tunic = QColor(200, 180, 120);
        f.Hat = THat::Straw;
        f.Tool = TTool::Scythe;
        break;
    case uvuBaker:
        f.Tunic = QColor(230, 226, 214);
        f.Hat = THat::Chef;
        f.Tool = TTool::Peel;
        f.Apron = true;
        break;
    case uvuAnimalBreeder:
        f.Tunic = QColor(130, 96, 70);
        f.Hat = THat::Cap;
        f.HatColour = QColor(90, 120, 70);
        f.Tool = TTool::Bucket;
        break;
    case uvuButcher:
        f.Tunic = QColor(190, 80, 70);
        f.Tool = TTool::Cleaver;
        f.Apron = true;
        f.Hair = QColor(200, 160, 130);
        break;
    case uvuMiner:
        f.Tunic = QColor(96, 90, 86);
        f.Hat = THat::MinerLamp;
        f.Tool = TTool::Pickaxe;
        break;
    case uvuMetallurgist:
        f.Tunic = QColor(150, 90, 60);
        f.Tool = TTool::Tongs;
        f.Apron = true;
        f.ApronColour = QColor(110, 76, 50);
        break;
    case uvuBlacksmith:
        f.Tunic = QColor(110, 100, 96);
        f.Tool = TTool::Hammer;
        f.Apron = true;
        f.ApronColour = QColor(110, 76, 50);
        f.Beard = true;
        break;
    case uvuRecruit:
        f.Tunic = QColor(120, 150, 190);
        f.Hat = THat::Cap;
        f.HatColour = QColor(90, 110, 150);
        break;
    default:
        break;
    }
    return f;
}

// Works like Citizen, but gives all soldiers the same leg colour first; a case may override it, as
// the rogue does. The catapult and the ballista have no case here, because DrawTreeIcon draws them
// as machines before it gets this far.
TFigure Soldier(int32_t position) {
    TFigure f;
    f.Legs = QColor(90, 80, 70);
    switch (position) {
    case uvtMilitia:
        f.Tunic = QColor(150, 120, 84);
        f.Hat = THat::Cap;
        f.Tool = TTool::Pitchfork;
        break;
    case uvtAxeFighter:
        f.Tunic = SoldierRed;
        f.Hat = THat::Helmet;
        f.Tool = TTool::Axe;
        f.Shield = true;
        break;
    case uvtSwordFighter:
        f.Tunic = SoldierRed;
        f.Hat = THat::Helmet;
        f.Tool = TTool::Sword;
        f.Shield = true;
        f.ShieldColour = SteelBlue;
        // Armour has two effects in Figure: the body and the right arm turn steel grey instead of
        // the tunic colour, and a shield becomes a kite shield instead of a round one. The axe
        // fighter above carries a shield without armour, so his is round.
        f.Armour = true;
        break;
    case uvtBowman:
        f.Tunic = QColor(86, 130, 70);
        f.Hat = THat::Hood;
        f.HatColour = QColor(70, 110, 56);
        f.Tool = TTool::Bow;
        break;
    case uvtCrossbowman:
        f.Tunic = SoldierRed;
        f.Hat = THat::Kettle;
        f.Tool = TTool::Crossbow;
        break;
    case uvtLanceCarrier:
        f.Tunic = SoldierRed;
        f.Hat = THat::Helmet;
        f.Tool = TTool::Lance;
        f.Shield = true;
        break;
    case uvtPikeman:
        f.Tunic = SoldierRed;
        f.Hat = THat::Helmet;
        f.Tool = TTool::Pike;
        f.Armour = true;
        break;
    // The values equal those of the bowman. The two icons differ because DrawTreeIcon passes this
    // figure to Rider, which puts it on a horse and replaces the leg colour with the tunic colour.
    case uvtScout:
        f.Tunic = QColor(86, 130, 70);
        f.Hat = THat::Hood;
        f.HatColour = QColor(70, 110, 56);
        f.Tool = TTool::Bow;
        break;
    case uvtKnight:
        f.Tunic = SoldierRed;
        f.Hat = THat::Helmet;
        f.Tool = TTool::Lance;
        f.Armour = true;
        f.Shield = true;
        f.ShieldColour = SteelBlue;
        break;
    case uvtBarbarian:
        f.Tunic = QColor(140, 110, 80);
        f.Hat = THat::HornedHelmet;
        f.Tool = TTool::BigAxe;
        f.Beard = true;
        // Figure draws no hair under a horned helmet, so this colour shows in the beard alone,
        // which shares the Hair field.
        f.Hair = QColor(200, 150, 70);
        break;
    case uvtRebel:
        f.Tunic = QColor(120, 100, 80);
        f.Hat = THat::Bandana;
        f.Tool = TTool::Club;
        break;
    case uvtRogue:
        f.Tunic = QColor(70, 66, 70);
        f.Hat = THat::Hood;
        f.HatColour = QColor(50, 48, 54);
        f.Tool = TTool::Dagger;
        f.Legs = QColor(60, 56, 60);
        break;
    case uvtWarrior:
        f.Tunic = QColor(120, 70, 110);
        f.Hat = THat::Helmet;
        f.Tool = TTool::TwoSwords;
        f.Armour = true;
        break;
    case uvtVagabond:
        f.Tunic = QColor(140, 130, 100);
        f.Tool = TTool::Staff;
        f.Beard = true;
        f.Hair = QColor(130, 120, 110);
        break;
    default:
        break;
    }
    return f;
}

void GrassPatch(QPainter& p) {
    p.setPen(RoundPen(QColor(90, 130, 60), 0.8));
    p.setBrush(QColor(142, 182, 100));
    p.drawRoundedRect(R(1.5, 1.5, 30.5, 30.5), 5, 5);
}

// Fits a picture drawn at a larger scale into the 32-unit icon: a point at (40, 40) lands on 2 +
// 0.7 * 40 = 30, so a 40-unit tile fills 2 to 30. The translation comes before the scaling, so the
// margin of 2 is not shrunk too. The parameter is a plain function pointer, so a lambda passed
// here must not capture anything.
void SmallTile(QPainter& p, void (*draw)(QPainter&)) {
    p.save();
    p.translate(2, 2);
    p.scale(0.7, 0.7);
    draw(p);
    p.restore();
}

// The arguments go left, middle, right, but the middle figure is painted last. It is also larger
// (22 against 19) and stands 3.5 units lower, so it overlaps the other two and looks nearer.
void Group(QPainter& p, const TFigure& a, const TFigure& b, const TFigure& c) {
    Figure(p, QPointF(9, 27.5), 19, a);
    Figure(p, QPointF(23, 27.5), 19, c);
    Figure(p, QPointF(16, 31), 22, b);
}

// With centre (7, 7) and radius 6 the cog covers 1 to 13 both ways, the top left corner. The
// callers put their Badge at the right-hand side, so the two marks do not collide.
void AiBadge(QPainter& p) {
    Cog(p, QPointF(7, 7), 6, QColor(120, 134, 156));
}

// The order matters: the slate house is painted second and covers the right part of the tiled one
// where they overlap, between x 13 and 19.
void Houses(QPainter& p) {
    House(p, R(2, 10, 19, 29), pal::RoofTile);
    House(p, R(13, 5, 30, 24), pal::Slate);
}

// The sizes come from the width, and the goods stand on the bottom edge; the top of r has no
// influence. For R(2, 2, 30, 30) the width is 28, so the crate is 11.2 wide around x 10.4, and the
// barrel stands at 30 - 11.76 = 18.24, on top of the other two, which is why it is drawn last.
void Storehouse(QPainter& p, QRectF r) {
    TDraw d(p, 0.9, false);
    const qreal w = r.width();
    d.Crate(r.left() + w * 0.3, r.bottom(), w * 0.4);
    d.Sack(r.left() + w * 0.72, r.bottom(), w * 0.34);
    d.Barrel(r.left() + w * 0.55, r.bottom() - w * 0.42, w * 0.3);
}

void FoggedMap(QPainter& p) {
    MapSheet(p, R(2, 6, 30, 27));
    p.setPen(Qt::NoPen);
    // An alpha of 170 out of 255 darkens by two thirds, so the map stays faintly visible below the
    // fog.
    p.setBrush(QColor(40, 40, 48, 170));
    p.drawRect(R(2, 6, 30, 27));
}

void MiniMap(QPainter& p) {
    FillOutlined(p, R(3, 3, 29, 29), QColor(108, 150, 80), 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 130, 176));
    p.drawEllipse(R(16, 5, 29, 16));
    p.setBrush(QColor(70, 110, 60));
    p.drawEllipse(R(4, 16, 14, 28));
    const QColor teams[] = {QColor(255, 0, 0), QColor(0, 0, 255), QColor(255, 255, 0),
                            QColor(255, 0, 255)};
    // Paired by index with the team colours above: both arrays and the loop bound of 4 must change
    // together. A point is the centre of a 3 x 3 square.
    const QPointF at[] = {{9, 9}, {22, 22}, {12, 22}, {24, 12}};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(teams[i]);
        p.drawRect(QRectF(at[i].x() - 1.5, at[i].y() - 1.5, 3, 3));
    }
    // Clears the brush left by the last team square; otherwise the frame below would be filled
    // with that magenta and hide part of the map.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.0));
    p.drawRect(R(6, 6, 18, 15));
}

void Wall(QPainter& p) {
    TDraw d(p, 0.9, false);
    // The values follow the order of the fields in TBlock, so a change of order there would swap
    // numbers such as Wall and Rise without a compile error. The front wall runs from FrontTop, 30
    // - 12 = 18, down to 30, and with Rise 0 nothing stands above the wall height.
    TBlock wall{R(2, 18, 30, 30),     12, 0, TRoof::Battlements, TWall::Stone, pal::Stone,
                QColor(150, 144, 134)};
    d.Block(wall);
}

// Draws one icon in a 32 x 32 square; the caller has already scaled the painter. Runs of similar
// icons are handled first, by turning the index into a position in a list, and the single pictures
// follow in the switch. The numbers missing from the switch are those runs, plus 144; an index
// that matches nothing leaves the image as it was.
void DrawTreeIcon(QPainter& p, int32_t index) {
    // Indexes 6 to 34 become rows 0 to 28 of the building list. A row without a building resets
    // the index to 0 and goes on: none of the ranges below contains 0, so control reaches the
    // switch and its cross.
    if (index >= 6 && index <= 34) {
        const int32_t pos = BuildingListIndex(index - 6);
        if (pos != NoPosition) {
            DrawHouseIcon(p, pos, R(0.5, 0.5, 31.5, 31.5));
            return;
        }
        index = 0; // code 26 has no building: a cross
    }
    // Fourteen indexes give list rows 0 to 13, as many as Citizen has cases.
    if (index >= 40 && index <= 53) {
        Figure(p, QPointF(15, 30.5), 27, Citizen(UnitListIndex(index - 40)));
        return;
    }
    // The subtraction gives 24 to 31, not 0 to 7: AnimalListIndex is called with rows that start
    // at 24 and translates them into the position Animal expects.
    if (index >= 55 && index <= 62) {
        Animal(p, AnimalListIndex(index - 31), R(2, 3, 30, 29));
        return;
    }
    // No list lookup here: indexes 67 to 94 become ware codes 0 to 27 directly, which are exactly
    // the cases of Ware. A reordering of those cases would change these icons.
    if (index >= 67 && index <= 94) {
        Ware(p, index - 67, R(3, 3, 29, 29));
        return;
    }
    // Indexes 100 to 115 become rows 14 to 29 for TroopListIndex, so index 100 asks for row 14.
    if (index >= 100 && index <= 115) {
        const int32_t pos = TroopListIndex(index - 86);
        // The machines are tested first because Soldier has no case for them and would return a
        // nearly plain figure. Scout and knight are the two mounted troops, told apart by a brown
        // and a pale horse; the rest stand on foot, one unit further left.
        if (pos == uvtCatapult)
            Catapult(p, R(1, 3, 31, 30));
        else if (pos == uvtBallista)
            Ballista(p, R(1, 3, 31, 30));
        else if (pos == uvtScout)
            Rider(p, QPointF(15, 30.5), 26, Soldier(pos), QColor(176, 132, 84));
        else if (pos == uvtKnight)
            Rider(p, QPointF(15, 30.5), 26, Soldier(pos), QColor(220, 216, 208));
        else
            Figure(p, QPointF(14, 30.5), 27, Soldier(pos));
        return;
    }
    switch (index) {
    case 0: {
        QPainterPath cross;
        cross.moveTo(7, 7);
        cross.lineTo(25, 25);
        cross.moveTo(25, 7);
        cross.lineTo(7, 25);
        // The same path is stroked twice, 8 wide in dark red and then 5.5 wide in bright red,
        // which leaves a rim of 1.25 on both sides. Because both arms are in one path, no dark
        // edge runs across the middle where they meet.
        p.setPen(RoundPen(QColor(90, 20, 16), 8));
        p.drawPath(cross);
        p.setPen(RoundPen(QColor(210, 50, 40), 5.5));
        p.drawPath(cross);
        break;
    }
    case 1:
        MapSheet(p, R(2, 6, 30, 27));
        break;
    case 2:
        Bust(p, QPointF(16, 19), 22, pal::Blue, THat::Crown);
        break;
    case 3:
        Bust(p, QPointF(16, 19), 22, QColor(130, 136, 146), THat::Helmet);
        Cog(p, QPointF(24, 24), 6.5, QColor(120, 134, 156));
        break;
    case 4:
        Disc(p, QPointF(16, 16), 13, QColor(236, 160, 80), 0);
        Crossed(p, R(3, 3, 29, 29));
        break;
    case 5:
        Houses(p);
        break;
    case 35:
        GrassPatch(p);
        // The lambda fixes the four flags of the road piece, since SmallTile accepts a function
        // that takes nothing but a painter.
        SmallTile(p, [](QPainter& q) { DrawRoadPiece(q, false, true, true, false); });
        break;
    case 36:
        SmallTile(p, DrawPloughField);
        break;
    case 37:
        SmallTile(p, DrawWineField);
        break;
    case 38: {
        MapSheet(p, R(2, 6, 30, 27));
        p.setPen(RoundPen(pal::Ink, 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(16, 16.5), 7, 7);
        p.drawLine(QPointF(16, 4), QPointF(16, 29));
        p.drawLine(QPointF(3, 16.5), QPointF(29, 16.5));
        // The ring and the two lines are repeated exactly over the dark ones. Widths 3 and 1.4
        // leave 0.8 of dark on both sides, so the white mark stays readable on the pale map. A
        // changed coordinate has to be changed in both passes.
        p.setPen(RoundPen(Qt::white, 1.4));
        p.drawEllipse(QPointF(16, 16.5), 7, 7);
        p.drawLine(QPointF(16, 4), QPointF(16, 29));
        p.drawLine(QPointF(3, 16.5), QPointF(29, 16.5));
        break;
    }
    case 39:
        Group(p, Citizen(uvuWoodcutter), Citizen(uvuSerf), Citizen(uvuFarmer));
        break;
    case 54: {
        const QColor paw(130, 96, 70);
        QPainterPath pad;
        pad.moveTo(9, 26);
        // The control points at y 17 pull the top of the pad up to 0.25 * 26 + 0.75 * 17 = 19.25
        // and no further. The outer toes, with centre 15 and radius 3.4, end at 18.4 and so stay
        // just clear of it.
        pad.cubicTo(8, 17, 24, 17, 23, 26);
        pad.quadTo(16, 30, 9, 26);
        FillOutlined(p, pad, paw, 1.0);
        for (const QPointF& toe :
             {QPointF(7, 15), QPointF(12.5, 9.5), QPointF(19.5, 9.5), QPointF(25, 15)})
            Disc(p, toe, 3.4, paw, 1.0);
        break;
    }
    case 63:
        Storehouse(p, R(10, 4, 31, 28));
        Figure(p, QPointF(9, 31), 22, Citizen(uvuSerf));
        break;
    case 64:
        House(p, R(2, 4, 26, 28), pal::RoofTile);
        Badge(p, QPointF(23, 23), 8, TBadge::No);
        break;
    case 65:
        House(p, R(2, 4, 26, 28), pal::RoofTile);
        Badge(p, QPointF(24, 24), 6.5, TBadge::Check);
        break;
    case 66:
        Storehouse(p, R(2, 2, 30, 30));
        break;
    case 95:
        Storehouse(p, R(0, 4, 26, 30));
        Disc(p, QPointF(25, 8), 6.5, QColor(70, 110, 170), 0.9);
        // Digit strokes a wide white line first and a thinner one in the given colour over it.
        // This colour is nearly white, so the two passes merge into one bold figure on the blue
        // disc.
        Digit(p, QPointF(25, 8), 7, 2, QColor(250, 250, 250));
        break;
    case 96: {
        TDraw d(p, 0.9, false);
        // The crate covers x 10.5 to 21.5, so the side arrows, which start at 11 and 21, begin at
        // its edges and point away from it.
        d.Crate(16, 24, 11);
        Arrow(p, QPointF(11, 19), QPointF(2, 19), 2.6, pal::Green);
        Arrow(p, QPointF(21, 19), QPointF(30, 19), 2.6, pal::Green);
        Arrow(p, QPointF(16, 11), QPointF(16, 2), 2.6, pal::Green);
        break;
    }
    case 97:
        Shield(p, R(8, 6, 24, 24), pal::Wood, false);
        AxeShape(p, QPointF(27, 29), QPointF(9, 6), 9);
        SwordShape(p, QPointF(5, 29), QPointF(26, 4), 3.2);
        break;
    case 98:
        MapSheet(p, R(2, 6, 30, 27));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 48, 170));
        // The fog begins at x 16, the middle of a map that runs from 2 to 30, so one half stays
        // clear. The eye follows afterwards and lies over the border of the two halves.
        p.drawRect(R(16, 6, 30, 27));
        Eye(p, QPointF(16, 16.5), 15);
        break;
    case 99: {
        const TFigure pike = Soldier(uvtPikeman);
        Group(p, pike, Soldier(uvtSwordFighter), pike);
        break;
    }
    case 116:
        Handshake(p, R(1, 4, 31, 28), QColor(70, 110, 170), SoldierRed);
        break;
    case 117:
        Handshake(p, R(0, 2, 30, 26), QColor(70, 110, 170), SoldierRed);
        Badge(p, QPointF(24, 24), 6.5, TBadge::Check);
        break;
    case 118:
        Disc(p, QPointF(16, 16), 13, QColor(214, 90, 70), 0);
        Crossed(p, R(3, 3, 29, 29));
        break;
    case 119:
        Palette(p, R(2, 5, 30, 27));
        break;
    case 120:
        MiniMap(p);
        break;
    case 121:
        FillOutlinedEllipse(p, R(2, 22, 30, 32), QColor(120, 166, 90), 0.9);
        Flag(p, QPointF(13, 27), 24, SoldierRed);
        break;
    case 122:
        Scroll(p, R(4, 2, 28, 30));
        Disc(p, QPointF(20, 24), 4.5, QColor(176, 40, 40), 0.9);
        break;
    case 123:
        Target(p, QPointF(14, 16), 12);
        Badge(p, QPointF(24, 24), 6.5, TBadge::Cross);
        break;
    case 124:
        Target(p, QPointF(14, 16), 12);
        Arrow(p, QPointF(30, 2), QPointF(15, 15), 2.0, QColor(150, 100, 56));
        Badge(p, QPointF(24, 25), 6, TBadge::Check);
        break;
    case 125:
        Scroll(p, R(4, 2, 28, 30));
        break;
    case 126:
    case 127:
        Houses(p);
        // Both cases share the picture and differ in the badge alone; the same pattern is used for
        // 128 and 129 below.
        Badge(p, QPointF(24, 24), 6.5, index == 126 ? TBadge::Cross : TBadge::Check);
        break;
    case 128:
    case 129:
        House(p, R(5, 6, 29, 29), pal::RoofTile);
        AiBadge(p);
        Badge(p, QPointF(24, 24), 6.5, index == 128 ? TBadge::Cross : TBadge::Check);
        break;
    case 130:
        MapSheet(p, R(2, 8, 30, 29));
        Flag(p, QPointF(16, 25), 20, QColor(120, 134, 156));
        AiBadge(p);
        break;
    case 131:
        Figure(p, QPointF(14, 30.5), 26, Citizen(uvuRecruit));
        AiBadge(p);
        Badge(p, QPointF(25, 24), 6, TBadge::Up);
        break;
    case 132:
        // The figure stands at x 12 rather than 14 to make room for the hourglass, which begins at
        // 19.
        Figure(p, QPointF(12, 30.5), 26, Citizen(uvuRecruit));
        Hourglass(p, R(19, 14, 29, 30));
        AiBadge(p);
        break;
    case 133:
        Figure(p, QPointF(14, 30.5), 26, Citizen(uvuLaborer));
        AiBadge(p);
        Badge(p, QPointF(25, 24), 6, TBadge::Up);
        break;
    case 134: {
        Figure(p, QPointF(12, 30.5), 26, Citizen(uvuSerf));
        AiBadge(p);
        // Here the wide pass is the light one: a white halo of 3.0 below dark strokes of 1.3 keeps
        // the text legible over the figure. Both passes must use the same position and size.
        p.setPen(RoundPen(Qt::white, 3.0));
        DrawStrokeText(p, QPointF(17.2, 23), 6, u"1/2");
        p.setPen(RoundPen(pal::Ink, 1.3));
        DrawStrokeText(p, QPointF(17.2, 23), 6, u"1/2");
        break;
    }
    case 135:
        Figure(p, QPointF(14, 30.5), 26, Soldier(uvtPikeman));
        AiBadge(p);
        Badge(p, QPointF(25, 24), 6, TBadge::Up);
        break;
    case 136:
        // Columns are 9 apart with shields 7 wide, so the last one ends at 4 + 18 + 7 = 29; the
        // second row ends at 9 + 10 + 9 = 28. Row 0 is red and row 1 blue. The cog reaches to 13
        // and overlaps the first shield, so it has to be drawn after the loop.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                Shield(p, QRectF(4 + col * 9, 9 + row * 10, 7, 9), row ? SteelBlue : SoldierRed,
                       true);
        AiBadge(p);
        break;
    case 137:
        MapSheet(p, R(2, 8, 30, 29));
        Shield(p, R(10, 10, 22, 26), SteelBlue, true);
        AiBadge(p);
        break;
    case 138:
        SwordShape(p, QPointF(4, 25), QPointF(22, 7), 3.0);
        Arrow(p, QPointF(12, 27), QPointF(30, 27), 3.0, pal::Red);
        AiBadge(p);
        break;
    case 139:
        Wall(p);
        Shield(p, R(10, 4, 22, 20), SteelBlue, true);
        break;
    case 140:
        Bust(p, QPointF(14, 19), 22, pal::Blue);
        Cog(p, QPointF(24, 24), 6.5, QColor(120, 134, 156));
        break;
    case 141:
        House(p, R(10, 8, 30, 29), pal::RoofTile);
        DrawFirTree(p, QPointF(7, 29), 24, 5);
        break;
    case 142:
        Figure(p, QPointF(10, 30.5), 23, Citizen(uvuFarmer));
        Figure(p, QPointF(21, 30.5), 25, Citizen(uvuBaker));
        break;
    case 143: {
        TDraw d(p, 0.9, false);
        d.Cart(16, 29, 28, QColor(214, 196, 150));
        d.Sack(10, 16, 7);
        d.Crate(20, 16, 8);
        break;
    }
    case 145:
        Bust(p, QPointF(10, 20), 17, pal::Blue);
        Bust(p, QPointF(22, 22), 17, SoldierRed);
        break;
    case 146:
        House(p, R(13, 6, 31, 26), pal::RoofTile);
        Figure(p, QPointF(9, 31), 24, Soldier(uvtSwordFighter));
        break;
    case 147:
        Figure(p, QPointF(14, 30.5), 27, Soldier(uvtSwordFighter));
        break;
    case 148:
        Storehouse(p, R(2, 4, 26, 28));
        Badge(p, QPointF(23, 23), 8, TBadge::No);
        break;
    case 149:
        FoggedMap(p);
        Badge(p, QPointF(24, 24), 6.5, TBadge::Cross);
        break;
    case 150:
        MapSheet(p, R(2, 6, 30, 27));
        Eye(p, QPointF(15, 16.5), 15);
        Badge(p, QPointF(24, 24), 6.5, TBadge::Check);
        break;
    case 151:
        Bust(p, QPointF(10, 21), 16, pal::Blue);
        Bust(p, QPointF(22, 22), 16, SoldierRed);
        Crossed(p, R(9, 1, 23, 15));
        break;
    default:
        break;
    }
}

// Popup icons, drawn in a 16 x 16 square.
void DrawPopupIcon(QPainter& p, int32_t index) {
    // Coordinates are pixels here, without the scaling that the tree icons get. An index outside 0
    // to 11 draws nothing.
    switch (index) {
    case 0: // expand: a branch opening into two
        p.setPen(RoundPen(QColor(110, 110, 120), 1.0));
        // The lines come first so that the box can cover their start: the trunk begins at y 6,
        // inside the box that ends at 8. The two side branches at y 9 and 13 point at the middles
        // of the small boxes below.
        p.drawLine(QPointF(4, 6), QPointF(4, 13));
        p.drawLine(QPointF(4, 9), QPointF(9, 9));
        p.drawLine(QPointF(4, 13), QPointF(9, 13));
        FillOutlined(p, QRectF(1, 1, 7, 7), QColor(250, 250, 246), 0.9);
        p.setPen(RoundPen(pal::Ink, 1.2));
        p.drawLine(QPointF(2.8, 4.5), QPointF(6.2, 4.5));
        p.drawLine(QPointF(4.5, 2.8), QPointF(4.5, 6.2));
        FillOutlined(p, QRectF(9.5, 7.5, 5, 3), QColor(120, 160, 210), 0.7);
        FillOutlined(p, QRectF(9.5, 11.5, 5, 3), QColor(120, 160, 210), 0.7);
        break;
    case 1:
        Arrow(p, QPointF(8, 15), QPointF(8, 1.5), 4, pal::Green);
        break;
    case 2:
        Arrow(p, QPointF(8, 1), QPointF(8, 14.5), 4, pal::Green);
        break;
    case 3:
        Page(p, QRectF(1.5, 1, 10, 13), true);
        Badge(p, QPointF(11.5, 11.5), 4, TBadge::Plus);
        break;
    case 4: {
        p.setPen(RoundPen(QColor(90, 20, 16), 4.2));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        // Both dark strokes are drawn before the two red ones; drawing one finished arm after the
        // other would lay a dark edge across the first arm at the crossing.
        p.setPen(RoundPen(QColor(210, 50, 40), 2.6));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    }
    case 5:
        Page(p, QRectF(1, 1, 9, 11), false);
        Page(p, QRectF(5.5, 4.5, 9, 11), true);
        break;
    case 6:
        Bust(p, QPointF(8, 9.5), 11, pal::Blue);
        break;
    case 7: {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(1, 2, 14, 9.5), 3, 3);
        bubble.moveTo(4, 10);
        bubble.lineTo(3.5, 14.5);
        bubble.lineTo(8, 10.5);
        bubble.setFillRule(Qt::WindingFill);
        FillOutlined(p, bubble.simplified(), QColor(250, 246, 226), 0.9);
        p.setPen(RoundPen(QColor(120, 120, 130), 0.9));
        p.drawLine(QPointF(4, 5), QPointF(12, 5));
        p.drawLine(QPointF(4, 8), QPointF(10, 8));
        break;
    }
    case 8:
        Page(p, QRectF(1.5, 1, 10.5, 14), true);
        p.save();
        // Moves the origin to the blunt end of the pencil and turns the axes by 40 degrees
        // clockwise, so the pencil can be described as an upright shape. Its point at (0, 11.5)
        // lands near (4.6, 13.8), at the lower left of the page. The restore afterwards ends the
        // turned coordinates.
        p.translate(12, 5);
        p.rotate(40);
        FillOutlined(p, QRectF(-1.3, 0, 2.6, 9), QColor(236, 190, 80), 0.8);
        FillOutlined(p, Polygon({{-1.3, 9}, {1.3, 9}, {0, 11.5}}), pal::Skin, 0.7);
        p.restore();
        break;
    case 9: {
        QPainterPath track;
        // A radius of 3.5 is half the height of 7, so both ends are full half circles. The knob
        // sits at x 11.5, which is 15 - 3.5, the centre of the right-hand one.
        track.addRoundedRect(QRectF(1, 4.5, 14, 7), 3.5, 3.5);
        FillOutlined(p, track, pal::Green, 0.9);
        Disc(p, QPointF(11.5, 8), 2.8, QColor(250, 250, 246), 0.8);
        break;
    }
    case 10: {
        CurvedArrow(p, QPointF(8, 8), 5.2, true, QColor(70, 110, 170));
        break;
    }
    case 11:
        FillOutlined(p, QRectF(1.5, 1.5, 13, 13), QColor(108, 150, 80), 0.9);
        p.setPen(RoundPen(Qt::white, 1.2));
        // The circle must stay open so that the green below shows; otherwise it would be filled
        // with whatever brush the painter still holds.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(8, 8), 3.5, 3.5);
        p.drawLine(QPointF(8, 2.5), QPointF(8, 13.5));
        p.drawLine(QPointF(2.5, 8), QPointF(13.5, 8));
        break;
    default:
        break;
    }
}

} // namespace

// Returns a square image of size x size pixels for one index. The exception is the blank index,
// whose image is 1 x 1 whatever size is asked for, so a caller must not assume equal sizes.
QImage BuildTreeViewIcon(int32_t index, int size) {
    if (index == BlankTreeIcon)
        return NewImage(1, 1);
    QImage image = NewImage(size, size);
    QPainter p;
    BeginPaint(p, image);
    // Maps the 32-unit drawing square to the image, so size 64 doubles the coordinates. The
    // divisor has to be a floating-point number: with whole numbers a size of 16 would give a
    // scale of 0.
    p.scale(size / 32.0, size / 32.0);
    DrawTreeIcon(p, index);
    // Ends the painting while the image is still here. The painter is a local too and would
    // otherwise be destroyed after the return value has been formed, still attached to the image.
    p.end();
    return image;
}

// The position in the vector is the icon's index, which is why the blank one is stored too:
// leaving it out would move 145 and the icons after it down by one.
std::vector<QImage> BuildTreeViewIcons() {
    std::vector<QImage> icons;
    icons.reserve(TreeIconCount);
    for (int32_t i = 0; i < TreeIconCount; ++i)
        icons.push_back(BuildTreeViewIcon(i, 32));
    return icons;
}

// The image is 16 x 16, the same as the square DrawPopupIcon works in, so no scaling is set.
QImage BuildPopupIcon(int32_t index) {
    QImage image = NewImage(16, 16);
    QPainter p;
    BeginPaint(p, image);
    DrawPopupIcon(p, index);
    p.end();
    return image;
}

// As with the tree icons, the position in the result is the index that DrawPopupIcon knows the
// picture by.
std::vector<QImage> BuildPopupIcons() {
    std::vector<QImage> icons;
    icons.reserve(PopupIconCount);
    for (int32_t i = 0; i < PopupIconCount; ++i)
        icons.push_back(BuildPopupIcon(i));
    return icons;
}

} // namespace ulv::art
