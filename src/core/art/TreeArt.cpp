// The pictures of the game map's own objects: trees, saplings, bushes, stones, rocks, wheat and
// the like. The pictures that the map's object table uses are sized from that table's offsets:
// placed at its offset from a tile's corner, a picture's foot point lands on the tile's point
// (20, 34), so every object stands in its tile.

#include "art/ArtKit.h"
#include "art/Builders.h"
#include "art/ImageLists.h"
#include "vocabulary/ListAccess.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ulv {

namespace {

// Picture numbers run 0..258. Defs indexes its arrays with the numbers in Placed, so a row with a
// higher number needs this raised first.
constexpr int TreePictureCount = 259;
// The sizes of all placed pictures are derived from this point, so moving it resizes them as well
// as shifting their feet.
constexpr QPoint TileFoot(20, 34);

// Each kind has a case in BuildTreePicture's switch that picks its painter. A new kind needs one
// there, and a size in UnplacedExtent if the default, meant for low objects, doesn't suit it.
enum class TKind {
    Blank,
    Stones,
    Rock,
    Flowers,
    GrassTuft,
    Bush,
    BerryBush,
    Reeds,
    Mushrooms,
    Stump,
    DeadTree,
    Sapling,
    LeafTree,
    Poplar,
    Oak,
    Fir,
    YoungFir,
    RichWheat,
    PaleWheat,
    Block,
};

// One row per picture. The offset leads from the tile's corner to the picture's corner, so a tall
// tree has a large negative OffsetY. If a number stood in two rows, Defs would keep the later one.
struct TPlaced {
    int Picture;
    int OffsetX, OffsetY;
    TKind Kind;
};

// The pictures that the map's object table names, with the offset it places them at.
constexpr std::array<TPlaced, 80> Placed = {{
    {1, -5, 10, TKind::Rock},         {2, -6, 11, TKind::Rock},
    {3, -14, 11, TKind::Rock},        {4, -8, 11, TKind::Rock},
    {11, -9, 17, TKind::Flowers},     {12, -4, 13, TKind::Stones},
    {13, -5, 13, TKind::Stones},      {14, -8, -7, TKind::Stump},
    {15, -16, -14, TKind::BerryBush}, {17, 0, 18, TKind::Stones},
    {18, -10, 14, TKind::Flowers},    {19, -15, 15, TKind::Bush},
    {20, -18, 15, TKind::Stones},     {21, -2, -12, TKind::Reeds},
    {22, -1, 4, TKind::Mushrooms},    {25, -16, -10, TKind::Bush},
    {26, -13, -37, TKind::LeafTree},  {27, -42, -98, TKind::LeafTree},
    {30, -43, -119, TKind::LeafTree}, {33, -16, -16, TKind::Bush},
    {34, -15, 11, TKind::Bush},       {35, -19, -12, TKind::Bush},
    {37, -4, 18, TKind::Stones},      {38, -11, 20, TKind::Flowers},
    {39, -22, -19, TKind::BerryBush}, {40, -16, 19, TKind::GrassTuft},
    {63, -48, -88, TKind::Oak},       {70, -15, -128, TKind::Poplar},
    {73, -42, -82, TKind::Oak},       {77, -13, -105, TKind::Poplar},
    {86, -41, -100, TKind::LeafTree}, {89, -34, -85, TKind::LeafTree},
    {92, -34, -125, TKind::LeafTree}, {101, -32, -111, TKind::LeafTree},
    {104, -47, -127, TKind::Oak},     {107, -31, -86, TKind::LeafTree},
    {112, -27, -80, TKind::LeafTree}, {118, -26, -65, TKind::LeafTree},
    {121, -16, -45, TKind::LeafTree}, {124, -20, -60, TKind::LeafTree},
    {127, -30, -86, TKind::LeafTree}, {130, -38, -70, TKind::Oak},
    {133, -23, -84, TKind::Fir},      {137, -9, 11, TKind::Rock},
    {138, -11, 9, TKind::Rock},       {139, -3, -7, TKind::Rock},
    {140, -4, -9, TKind::Rock},       {141, -22, -82, TKind::Fir},
    {145, -43, -72, TKind::Oak},      {146, -38, -87, TKind::Oak},
    {147, -21, -75, TKind::Fir},      {148, -32, -87, TKind::Oak},
    {149, -18, -52, TKind::Fir},      {150, -28, -79, TKind::Fir},
    {154, -55, -86, TKind::Oak},      {158, -28, -68, TKind::Fir},
    {162, -34, -69, TKind::Oak},      {166, -13, -47, TKind::YoungFir},
    {167, -14, -44, TKind::YoungFir}, {168, -4, -28, TKind::YoungFir},
    {169, -12, -36, TKind::YoungFir}, {170, -20, -64, TKind::YoungFir},
    {171, -7, -7, TKind::Stump},      {189, -3, -4, TKind::Mushrooms},
    {190, -3, -3, TKind::Stump},      {197, -27, -79, TKind::Fir},
    {203, -17, -68, TKind::Fir},      {216, -3, -9, TKind::GrassTuft},
    {217, -29, -86, TKind::Fir},      {233, -8, -10, TKind::DeadTree},
    {239, -15, -13, TKind::Sapling},  {240, -20, -21, TKind::Sapling},
    {241, -21, -40, TKind::Sapling},  {242, -17, -38, TKind::Sapling},
    {243, -20, -29, TKind::Sapling},  {244, -21, -34, TKind::Sapling},
    {245, -9, -22, TKind::DeadTree},  {256, -2, -15, TKind::RichWheat},
    {257, -2, -9, TKind::PaleWheat},  {258, 0, 0, TKind::Block},
}};

// Size, foot point and kind of every picture.
struct TTreePictureDef {
    // The defaults describe a blank picture of one pixel, which Defs uses for the numbers that
    // stay empty.
    TKind Kind = TKind::Blank;
    QSize Size{1, 1};
    QPoint Foot{0, 0};
};

// Fills the numbers that Placed leaves open with kinds by range: small things below 42, leaf trees
// below 136, conifers below 201, then a mixture. Within a range the kinds take turns, so 44 is
// trees[0], a LeafTree, and 200 is conifers[2], a Fir.
TKind UnplacedKind(int i) {
    static const TKind small[] = {TKind::Stones, TKind::Flowers,   TKind::Bush,
                                  TKind::Rock,   TKind::GrassTuft, TKind::Mushrooms};
    static const TKind trees[] = {TKind::LeafTree, TKind::Oak, TKind::LeafTree, TKind::Poplar};
    static const TKind conifers[] = {TKind::Fir, TKind::YoungFir, TKind::Fir};
    static const TKind mixed[] = {TKind::Sapling, TKind::Stump,     TKind::DeadTree,
                                  TKind::Rock,    TKind::BerryBush, TKind::Reeds};
    if (i < 42)
        return small[i % 6];
    if (i < 136)
        return trees[i % 4];
    if (i < 201)
        return conifers[i % 3];
    return mixed[i % 6];
}

// Height above the foot and width of a picture not placed by the table.
QSize UnplacedExtent(TKind kind, int i) {
    // Five size steps that follow the number, so that pictures of one kind differ. Picture 44, a
    // LeafTree, has v = 4 and gets 76 + 16 = 92 in width and 92 + 24 = 116 above the foot.
    const int v = i % 5;
    switch (kind) {
    case TKind::LeafTree:
    case TKind::Oak:
        return QSize(76 + 4 * v + (kind == TKind::Oak ? 16 : 0), 92 + 6 * v);
    case TKind::Poplar:
        return QSize(48 + 2 * v, 110 + 5 * v);
    case TKind::Fir:
        return QSize(58 + 3 * v, 100 + 6 * v);
    case TKind::YoungFir:
        return QSize(40 + 2 * v, 56 + 4 * v);
    case TKind::Sapling:
    case TKind::DeadTree:
        return QSize(50 + 2 * v, 56 + 3 * v);
    case TKind::Bush:
    case TKind::BerryBush:
    case TKind::Reeds:
    case TKind::Stump:
        return QSize(48 + 2 * v, 40 + 2 * v);
    // Stones, rocks, flowers, grass and mushrooms, which lie low on the ground.
    default:
        return QSize(44 + 2 * v, 24 + v);
    }
}

// Works out the whole table on the first call and keeps it. Placed pictures come first, since
// their sizes are bound to the offsets; the second pass fills in the others. The drawing code and
// the size and foot queries read this same table, so they agree.
const std::array<TTreePictureDef, TreePictureCount>& Defs() {
    static const std::array<TTreePictureDef, TreePictureCount> defs = [] {
        std::array<TTreePictureDef, TreePictureCount> result{};
        std::array<bool, TreePictureCount> placed{};
        for (const TPlaced& pl : Placed) {
            TTreePictureDef& s = result[static_cast<std::size_t>(pl.Picture)];
            s.Kind = pl.Kind;
            // Picture 70 has the offset (-15, -128), so its foot is (20 + 15, 34 + 128) = (35,
            // 162) and its size 70 x 168.
            s.Foot = TileFoot - QPoint(pl.OffsetX, pl.OffsetY);
            const int below = pl.Kind == TKind::Block ? 6 : 6;
            // Twice the foot's x puts the foot in the middle, leaving equal room on both sides.
            // The strip below the foot takes the shadow and the lower edge of the object.
            s.Size = QSize(std::max(2 * s.Foot.x(), 8), s.Foot.y() + below);
            placed[static_cast<std::size_t>(pl.Picture)] = true;
        }
        for (int i = 0; i < TreePictureCount; ++i) {
            if (placed[static_cast<std::size_t>(i)])
                continue;
            TTreePictureDef& s = result[static_cast<std::size_t>(i)];
            // These numbers stay blank, though UnplacedKind would give them a kind.
            if (i == 36 || (i >= 251 && i <= 255)) {
                s = TTreePictureDef{};
                continue;
            }
            s.Kind = UnplacedKind(i);
            const QSize extent = UnplacedExtent(s.Kind, i);
            // Integer division: a width of 61 puts the foot at x = 30.
            s.Foot = QPoint(extent.width() / 2, extent.height());
            s.Size = QSize(extent.width(), extent.height() + 6);
        }
        return result;
    }();
    return defs;
}

} // namespace

// In the picture's own pixels, measured from its top-left corner. To stand a picture on a point,
// draw it at that point minus this foot. Blank pictures give (0, 0).
QPoint TreeImageFoot(int32_t picture) {
    return ListAt(Defs(), picture).Foot;
}

// Read from the table, so nothing is drawn to find it. Blank pictures count as 1 x 1.
QSize TreePictureSize(int32_t picture) {
    return ListAt(Defs(), picture).Size;
}

namespace art {

namespace {

// Painters call this before the object, which then covers the shadow's middle. The shadow lies a
// quarter of its half width to the right, matching light from the left. It leaves the painter
// without a pen and with the shadow's brush, so whatever follows sets its own.
void GroundShadow(QPainter& p, QPointF foot, qreal rx, qreal ry) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 55));
    p.drawEllipse(QPointF(foot.x() + rx * 0.25, foot.y()), rx, ry);
}

// The same seed gives the same tone, without taking a value from the painter's generator.
QColor LeafTone(uint64_t seed) {
    static const QColor tones[] = {QColor(84, 136, 60), QColor(70, 120, 54), QColor(104, 142, 62),
                                   QColor(92, 130, 70)};
    return tones[seed % 4];
}

// The foot is the middle of the trunk's lower end. The trunk flares: 0.8 of the given width at the
// top, 1.8 at the ground. So a width of 5 covers 9 pixels at the foot.
void Trunk(QPainter& p, QPointF foot, qreal height, qreal width) {
    QPainterPath t;
    t.moveTo(foot.x() - width * 0.9, foot.y());
    t.quadTo(foot.x() - width * 0.45, foot.y() - height * 0.2, foot.x() - width * 0.4,
             foot.y() - height);
    t.lineTo(foot.x() + width * 0.4, foot.y() - height);
    t.quadTo(foot.x() + width * 0.45, foot.y() - height * 0.2, foot.x() + width * 0.9, foot.y());
    t.closeSubpath();
    // Solid fills only: a gradient makes the raster engine hand work to other threads, which
    // costs more than it saves on pictures this small.
    p.setBrush(QColor(112, 80, 54));
    p.setPen(RoundPen(QColor(58, 40, 28), std::max(0.8, width * 0.12)));
    p.drawPath(t);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(84, 58, 40));
    // A darker strip down the right side, inside the outline, for the side away from the light.
    p.drawPath(Polygon({{foot.x() + width * 0.1, foot.y() - height},
                        {foot.x() + width * 0.38, foot.y() - height},
                        {foot.x() + width * 0.5, foot.y() - height * 0.2},
                        {foot.x() + width * 0.75, foot.y() - 0.5},
                        {foot.x() + width * 0.2, foot.y() - 0.5}}));
}

// A crown of overlapping round clumps inside the ellipse (centre, rx, ry): a dark rim round the
// whole crown (every clump drawn a little larger in the rim's colour first), lit clumps towards
// the top left, a few shadowed hollows. No path arithmetic: it is drawn hundreds of times.
void Crown(QPainter& p, QPointF c, qreal rx, qreal ry, const QColor& leaf, TRandom& rnd,
           int clumps) {
    struct TBlob {
        QPointF Centre;
        qreal Rx, Ry;
    };
    // Kept in a list because each clump is drawn twice, in two separate passes.
    std::vector<TBlob> blobs;
    blobs.reserve(static_cast<std::size_t>(clumps) + 1);
    // The clumps' radius follows the smaller half axis, so that they also fit a narrow crown such
    // as a poplar's.
    const qreal r = std::min(rx, ry) * 0.55;
    // One large clump in the middle closes the gap that the ring would leave.
    blobs.push_back({c, rx * 0.72, ry * 0.72});
    for (int i = 0; i < clumps; ++i) {
        // Each clump strays by at most a fifth of its share of the circle, so the ring stays
        // closed and the clumps keep their order.
        const double a = 2 * 3.14159265358979 * (i + rnd.Range(-0.2, 0.2)) / clumps;
        const qreal cr = r * rnd.Range(0.8, 1.05);
        // The centre lies one clump radius inside the ellipse. With rx = 40 and cr = 15 the clump
        // at angle 0 has its centre at 25 and its edge at 40, just on the ellipse.
        blobs.push_back(
            {QPointF(c.x() + std::cos(a) * (rx - cr), c.y() + std::sin(a) * (ry - cr)), cr, cr});
    }
    // The rim lies outside the ellipse, by 0.9 pixels or more. Callers pass half widths under half
    // the picture's width to leave room for it.
    const qreal rim = std::max(0.9, r * 0.06);
    p.setPen(Qt::NoPen);
    p.setBrush(Shade(leaf, -0.55));
    // All the rims have to be drawn before the first body. The bodies then cover every rim inside
    // the crown and only the outer outline is left; drawn clump by clump, each would keep its own
    // ring.
    for (const TBlob& b : blobs)
        p.drawEllipse(b.Centre, b.Rx + rim, b.Ry + rim);
    p.setBrush(Shade(leaf, -0.18));
    for (const TBlob& b : blobs)
        p.drawEllipse(b.Centre, b.Rx, b.Ry);
    // Lit clumps stay well inside the crown, so that none crosses its rim.
    for (int i = 0; i < clumps + 2; ++i) {
        const double a = 2 * 3.14159265358979 * rnd.Unit();
        const qreal cr = r * rnd.Range(0.42, 0.6);
        // At most 0.62 of the way out, and then moved up and to the left, towards the light.
        const qreal d = rnd.Range(0.0, 0.62);
        const QPointF pc(c.x() + std::cos(a) * (rx - cr) * d - rx * 0.1,
                         c.y() + std::sin(a) * (ry - cr) * d - ry * 0.12);
        p.setBrush(leaf);
        p.drawEllipse(pc, cr, cr);
        p.setBrush(Shade(leaf, 0.16));
        p.drawEllipse(pc - QPointF(cr * 0.28, cr * 0.32), cr * 0.5, cr * 0.45);
    }
    for (int i = 0; i < 3; ++i) {
        // Only to the right of the centre and below it, the side in shade.
        const QPointF pc(c.x() + rnd.Range(0, rx * 0.55), c.y() + rnd.Range(ry * 0.15, ry * 0.6));
        p.setBrush(WithAlpha(Shade(leaf, -0.45), 110));
        p.drawEllipse(pc, r * 0.32, r * 0.22);
    }
}

void PaintLeafTree(QPainter& p, QPointF foot, qreal height, qreal width, uint64_t seed,
                   TKind kind) {
    // Each painter turns the seed into its own sequence, so the same number gives the same tree
    // every time, while a tree and a bush with equal seeds don't share their random values.
    TRandom rnd(seed * 31 + 7);
    const QColor leaf = kind == TKind::Oak ? QColor(78, 124, 52) : LeafTone(seed);
    GroundShadow(p, foot, width * 0.42, std::max(2.5, width * 0.08));
    // The crown reaches from 0.58 - 0.42 = 0.16 of the height to the very top, so it hides the
    // upper end of the short trunk.
    if (kind == TKind::Poplar) {
        Trunk(p, foot, height * 0.25, std::max(2.0, width * 0.09));
        Crown(p, QPointF(foot.x(), foot.y() - height * 0.58), width * 0.46, height * 0.42, leaf,
              rnd, 9);
        return;
    }
    const qreal trunkWidth = std::max(2.0, width * (kind == TKind::Oak ? 0.1 : 0.08));
    Trunk(p, foot, height * 0.42, trunkWidth);
    // Two boughs, drawn before the crown so that it covers their ends and they seem to grow into
    // it.
    if (kind == TKind::Oak) {
        p.setPen(RoundPen(QColor(84, 58, 40), trunkWidth * 0.6));
        p.drawLine(QPointF(foot.x(), foot.y() - height * 0.35),
                   QPointF(foot.x() - width * 0.2, foot.y() - height * 0.5));
        p.drawLine(QPointF(foot.x(), foot.y() - height * 0.38),
                   QPointF(foot.x() + width * 0.22, foot.y() - height * 0.52));
    }
    const qreal ry = height * (kind == TKind::Oak ? 0.34 : 0.36);
    // The centre lies ry below the top, so the crown ends at the full height. For a LeafTree its
    // lower end is at 1 - 2 * 0.36 = 0.28 of the height, below the trunk's top at 0.42, and no gap
    // shows between them.
    Crown(p, QPointF(foot.x(), foot.y() - height + ry), width * 0.48, ry, leaf, rnd,
          kind == TKind::Oak ? 9 : 7);
}

void PaintFir(QPainter& p, QPointF foot, qreal height, qreal width, uint64_t seed) {
    TRandom rnd(seed * 17 + 3);
    GroundShadow(p, foot, width * 0.4, std::max(2.5, width * 0.08));
    Trunk(p, foot, height * 0.2, std::max(1.8, width * 0.08));
    const QColor dark = seed % 2 ? QColor(46, 86, 50) : QColor(52, 94, 58);
    // Taller trees get more layers, so that one layer doesn't grow too coarse: 5 above 70 pixels,
    // 4 above 40, otherwise 3.
    const int layers = height > 70 ? 5 : (height > 40 ? 4 : 3);
    const qreal base = foot.y() - height * 0.12;
    // For a height of 100 there are 5 layers; the lowest starts 12 above the foot and the step is
    // 88 / 6.2 = 14.2.
    const qreal step = (height * 0.88) / (layers + 1.2);
    // From the bottom up, so that each layer overlaps the one below.
    for (int i = 0; i < layers; ++i) {
        // Each layer is 16 percent of the full width narrower than the last: 1, 0.84, 0.68 and so
        // on, with a little chance added. A sixth or seventh layer would be down to 0.2 or 0.04.
        const qreal w = width * 0.5 * (1.0 - 0.16 * i) * rnd.Range(0.94, 1.04);
        const qreal bottom = base - i * step;
        // A layer's tip reaches 2.1 steps up, behind the next two layers, so no trunk shows
        // between them. The last one ends exactly at the tree's height.
        const qreal apex = (i == layers - 1) ? foot.y() - height : bottom - step * 2.1;
        QPainterPath layer;
        layer.moveTo(foot.x() - w, bottom);
        layer.quadTo(foot.x(), bottom + step * 0.3, foot.x() + w, bottom);
        layer.lineTo(foot.x(), apex);
        layer.closeSubpath();
        p.setPen(RoundPen(Shade(dark, -0.45), std::max(0.8, width * 0.02)));
        p.setBrush(dark);
        p.drawPath(layer);
        p.setPen(Qt::NoPen);
        p.setBrush(Shade(dark, 0.18));
        // The lit left face of the layer, kept just inside its outline.
        p.drawPath(Polygon({{foot.x() - w * 0.92, bottom - 0.5},
                            {foot.x(), apex + 1},
                            {foot.x() - w * 0.1, bottom + step * 0.1}}));
    }
}

void PaintBush(QPainter& p, QPointF foot, qreal w, qreal h, uint64_t seed, bool berries) {
    TRandom rnd(seed * 13 + 5);
    GroundShadow(p, foot, w * 0.45, std::max(2.0, h * 0.08));
    const QColor leaf = LeafTone(seed + 1);
    // The crown spans from 0.02 to 0.94 of the height, so the bush sits on the ground and needs no
    // trunk.
    Crown(p, QPointF(foot.x(), foot.y() - h * 0.48), w * 0.46, h * 0.46, leaf, rnd, 6);
    // Berries come after the crown, to lie on top of it, and draw their random values last, so a
    // bush has the same crown with berries or without.
    if (berries) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(176, 40, 48));
        for (int i = 0; i < 9; ++i)
            p.drawEllipse(QPointF(foot.x() + rnd.Range(-w * 0.32, w * 0.32),
                                  foot.y() - h * rnd.Range(0.2, 0.75)),
                          1.3, 1.3);
    }
}

void PaintStones(QPainter& p, QRectF box, uint64_t seed, int count) {
    TRandom rnd(seed * 19 + 11);
    for (int i = 0; i < count; ++i) {
        // The radius follows the tighter side of the box. A box of 40 x 22 gives min(40, 35.2) =
        // 35.2 and stones with radii from about 4.9 to 8.4.
        const qreal r = std::min(box.width(), box.height() * 1.6) * rnd.Range(0.14, 0.24);
        // The centre's range is narrowed by the stone's own radius, so that it stays within the
        // box at the sides.
        const QPointF c(rnd.Range(box.left() + r, box.right() - r),
                        rnd.Range(box.top() + r * 0.6, box.bottom() - r * 0.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 50));
        p.drawEllipse(c + QPointF(r * 0.2, r * 0.35), r, r * 0.55);
        FillOutlinedEllipse(p, QRectF(c.x() - r, c.y() - r * 0.62, 2 * r, 1.24 * r),
                            QColor(160, 156, 148), 0.8, QColor(90, 86, 80));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 198, 190));
        p.drawEllipse(c - QPointF(r * 0.3, r * 0.25), r * 0.4, r * 0.22);
    }
}

void PaintRock(QPainter& p, QPointF foot, qreal w, qreal h, uint64_t seed) {
    TRandom rnd(seed * 23 + 1);
    GroundShadow(p, foot, w * 0.45, std::max(2.0, h * 0.12));
    QPainterPath rock;
    const int n = 9;
    // Ten points on a half circle, from the left end of the base over the top to the right end.
    // The random factor of 0.85 to 1 makes the outline uneven, and closing the path gives the flat
    // base.
    for (int i = 0; i <= n; ++i) {
        const double a = 3.14159265358979 * i / n;
        const qreal rr = rnd.Range(0.85, 1.0);
        const QPointF pt(foot.x() - std::cos(a) * w * 0.46 * rr,
                         foot.y() - std::sin(a) * h * 0.9 * rr);
        if (i == 0)
            rock.moveTo(pt);
        else
            rock.lineTo(pt);
    }
    rock.closeSubpath();
    p.setBrush(QColor(150, 144, 136));
    p.setPen(RoundPen(QColor(80, 76, 70), 0.9));
    p.drawPath(rock);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(186, 180, 170));
    // The lit face, the shaded face and the cracks have fixed places in proportion to the size;
    // only the outline varies with the seed.
    p.drawPath(Polygon({{foot.x() - w * 0.36, foot.y() - h * 0.3},
                        {foot.x() - w * 0.2, foot.y() - h * 0.78},
                        {foot.x() + w * 0.02, foot.y() - h * 0.82},
                        {foot.x() - w * 0.08, foot.y() - h * 0.4}}));
    p.setBrush(QColor(116, 110, 102));
    p.drawPath(Polygon({{foot.x() + w * 0.12, foot.y() - h * 0.3},
                        {foot.x() + w * 0.38, foot.y() - h * 0.42},
                        {foot.x() + w * 0.42, foot.y() - 1},
                        {foot.x() + w * 0.05, foot.y() - 1}}));
    p.setPen(RoundPen(QColor(96, 90, 84), 0.8));
    p.drawLine(QPointF(foot.x() - w * 0.1, foot.y() - h * 0.75),
               QPointF(foot.x() + w * 0.05, foot.y() - h * 0.35));
    p.drawLine(QPointF(foot.x() + w * 0.05, foot.y() - h * 0.35),
               QPointF(foot.x() + w * 0.25, foot.y() - h * 0.2));
}

void PaintFlowers(QPainter& p, QRectF box, uint64_t seed) {
    TRandom rnd(seed * 29 + 3);
    static const QColor petals[] = {QColor(245, 242, 230), QColor(238, 204, 74),
                                    QColor(170, 132, 196), QColor(226, 140, 150)};
    p.setPen(RoundPen(QColor(80, 124, 52), 0.9));
    // The stems come first so that the blossoms cover them. Their places are drawn independently
    // of the blossoms', and the patch reads as a tangle.
    for (int i = 0; i < 10; ++i) {
        const QPointF c(rnd.Range(box.left() + 3, box.right() - 3),
                        rnd.Range(box.top() + 3, box.bottom() - 1));
        p.drawLine(c, c + QPointF(rnd.Range(-1.5, 1.5), -3.5));
    }
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) {
        const QPointF c(rnd.Range(box.left() + 3, box.right() - 3),
                        rnd.Range(box.top() + 2, box.bottom() - 4));
        // The colours take turns, beginning with one that depends on the seed, so neighbouring
        // pictures start differently.
        p.setBrush(petals[(seed + static_cast<uint64_t>(i)) % 4]);
        // The two low bits of k choose the corner: 0 is upper left, 1 upper right, 2 lower left, 3
        // lower right.
        for (int k = 0; k < 4; ++k)
            p.drawEllipse(c + QPointF(k % 2 ? 1.1 : -1.1, k < 2 ? -1.1 : 1.1), 1.1, 1.1);
        p.setBrush(QColor(230, 180, 40));
        p.drawEllipse(c, 0.8, 0.8);
    }
}

void PaintGrass(QPainter& p, QPointF foot, qreal w, qreal h, uint64_t seed) {
    TRandom rnd(seed * 37 + 9);
    for (int i = 0; i < 16; ++i) {
        const qreal x = foot.x() + rnd.Range(-w * 0.4, w * 0.4);
        const qreal top = foot.y() - h * rnd.Range(0.5, 0.95);
        // Every third blade, beginning with the first, is a pale dry one.
        p.setPen(RoundPen(i % 3 ? QColor(66, 104, 40) : QColor(196, 190, 110), 1.2));
        p.drawLine(QPointF(x, foot.y() - 1), QPointF(x + rnd.Range(-w * 0.12, w * 0.12), top));
    }
}

void PaintReeds(QPainter& p, QPointF foot, qreal w, qreal h, uint64_t seed) {
    TRandom rnd(seed * 41 + 2);
    for (int i = 0; i < 9; ++i) {
        const qreal x = foot.x() + rnd.Range(-w * 0.35, w * 0.35);
        const qreal top = foot.y() - h * rnd.Range(0.6, 0.95);
        const qreal lean = rnd.Range(-w * 0.1, w * 0.1);
        p.setPen(RoundPen(QColor(96, 120, 60), 1.0));
        p.drawLine(QPointF(x, foot.y()), QPointF(x + lean, top));
        // Stalks 0, 3 and 6 carry a brown head that hangs down 7 pixels from the tip.
        if (i % 3 == 0)
            FillOutlinedEllipse(p, QRectF(x + lean - 1.5, top, 3, 7), QColor(118, 78, 48), 0.6,
                                QColor(70, 46, 30));
    }
}

void PaintMushrooms(QPainter& p, QPointF foot, qreal w, qreal h, uint64_t seed) {
    TRandom rnd(seed * 43 + 1);
    for (int i = 0; i < 3; ++i) {
        // The size follows the tighter of width and height: for 40 x 20 it is min(40, 28) = 28, so
        // the first mushroom gets 9.5 and the others 6.7.
        const qreal s = std::min(w, h * 1.4) * (i == 0 ? 0.34 : 0.24);
        // The three stand left, middle and right of the foot. The middle one is set 2 pixels
        // higher, which puts it further back; it is also the brown one without spots.
        const QPointF base(foot.x() + (i - 1) * w * 0.22, foot.y() - (i == 1 ? 2 : 0));
        FillOutlined(p, QRectF(base.x() - s * 0.15, base.y() - s * 0.8, s * 0.3, s * 0.8),
                     QColor(236, 226, 206), 0.7);
        QPainterPath cap;
        cap.moveTo(base.x() - s * 0.55, base.y() - s * 0.7);
        cap.cubicTo(base.x() - s * 0.5, base.y() - s * 1.4, base.x() + s * 0.5, base.y() - s * 1.4,
                    base.x() + s * 0.55, base.y() - s * 0.7);
        cap.closeSubpath();
        FillOutlined(p, cap, i == 1 ? QColor(170, 110, 60) : QColor(196, 60, 48), 0.8);
        if (i != 1) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(245, 240, 230));
            p.drawEllipse(QPointF(base.x() - s * 0.15, base.y() - s * 1.0), s * 0.08, s * 0.08);
            p.drawEllipse(QPointF(base.x() + s * 0.2, base.y() - s * 0.9), s * 0.07, s * 0.07);
        }
    }
    (void)rnd;
}

void PaintStump(QPainter& p, QPointF foot, qreal w, qreal h) {
    // A stump is never wider than this 16 allows, however large its picture is. For 40 x 40, sw is
    // 16 and sh is min(18, 14.4) = 14.4.
    const qreal sw = std::min(w * 0.4, 16.0);
    const qreal sh = std::min(h * 0.45, sw * 0.9);
    GroundShadow(p, foot, sw * 0.8, 2.5);
    FillOutlined(p,
                 Polygon({{foot.x() - sw * 0.6, foot.y()},
                          {foot.x() - sw * 0.45, foot.y() - sh},
                          {foot.x() + sw * 0.45, foot.y() - sh},
                          {foot.x() + sw * 0.6, foot.y()}}),
                 QColor(120, 86, 58), 0.9);
    // The cut face is centred on the upper edge of the body and as wide as it, so it has to come
    // second to cover that edge.
    FillOutlinedEllipse(p,
                        QRectF(foot.x() - sw * 0.45, foot.y() - sh - sw * 0.2, sw * 0.9, sw * 0.4),
                        QColor(206, 170, 120), 0.9);
    p.setPen(RoundPen(QColor(150, 116, 76), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(foot.x(), foot.y() - sh), sw * 0.22, sw * 0.09);
}

void PaintDeadTree(QPainter& p, QPointF foot, qreal w, qreal h, uint64_t seed) {
    TRandom rnd(seed * 47 + 5);
    GroundShadow(p, foot, w * 0.3, 2.5);
    const QColor bark(104, 84, 66);
    const qreal tw = std::max(2.0, w * 0.07);
    Trunk(p, foot, h * 0.55, tw);
    p.setPen(RoundPen(bark, tw * 0.7));
    const QPointF top(foot.x(), foot.y() - h * 0.55);
    for (int i = 0; i < 4; ++i) {
        // Branches go left and right by turns, starting at 0.35, 0.47, 0.59 and 0.71 of the
        // height. The upper two start above the trunk's end, beside the thin leader that is drawn
        // last.
        const qreal dir = i % 2 ? 1 : -1;
        const QPointF from(foot.x(), foot.y() - h * (0.35 + 0.12 * i));
        const QPointF to(foot.x() + dir * w * rnd.Range(0.25, 0.42),
                         from.y() - h * rnd.Range(0.2, 0.4));
        p.drawLine(from, to);
        p.setPen(RoundPen(bark, tw * 0.4));
        p.drawLine(to, to + QPointF(dir * w * 0.08, -h * 0.1));
        // Back to the thick pen, for the next branch and, after the last one, for the leader.
        p.setPen(RoundPen(bark, tw * 0.7));
    }
    p.drawLine(top, QPointF(foot.x() + w * 0.04, foot.y() - h * 0.97));
}

void PaintWheat(QPainter& p, QSize size, bool rich) {
    const QColor stalk = rich ? QColor(190, 150, 58) : QColor(196, 184, 126);
    const QColor ear = rich ? QColor(230, 182, 60) : QColor(232, 222, 170);
    // The seeds are the numbers the two pictures have in Placed; no index is passed in here.
    TRandom rnd(rich ? 256 : 257);
    const qreal w = size.width();
    // The stalks stand 2 pixels below the foot point, as Defs leaves 6 pixels under it and this
    // takes 4.
    const qreal bottom = size.height() - 4;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawEllipse(QPointF(w / 2 + 2, bottom), w * 0.42, 3.5);
    const int stalks = rich ? 26 : 16;
    // Picture 256 is 44 x 55, which gives 45 * 0.8 = 36 pixels for the tallest stalk. The ten
    // pixels taken off leave room for the ears above the tips.
    const qreal tall = (size.height() - 10) * (rich ? 0.8 : 0.65);
    for (int i = 0; i < stalks; ++i) {
        // Spreads the stalks evenly from 0.14 to 0.86 of the width, then moves each by up to a
        // pixel. The division needs at least two stalks.
        const qreal x = w * 0.14 + (w * 0.72) * i / (stalks - 1) + rnd.Range(-1, 1);
        const qreal h = tall * rnd.Range(0.8, 1.0);
        const qreal lean = rnd.Range(-3, 3);
        const QPointF top(x + lean, bottom - h);
        p.setPen(RoundPen(Shade(stalk, -0.1), 0.9));
        p.drawLine(QPointF(x, bottom - rnd.Range(0, 3)), top);
        p.save();
        p.translate(top);
        // The ear leans the way its stalk does: a lean of 3 pixels turns it by 18 degrees. It is
        // drawn about the stalk's tip, which is why the origin is moved there first.
        p.rotate(lean * 6);
        FillOutlinedEllipse(p, QRectF(-1.6, -3.5, 3.2, 8), ear, 0.6, Shade(stalk, -0.35));
        p.restore();
    }
}

void PaintBlock(QPainter& p, QSize size) {
    // The front and the top share an edge 24 pixels above the picture's lower side. In picture
    // 258, 40 x 40, the front covers y from 16 to 36 and the top y from 4 to 16.
    const QRectF front(3, size.height() - 24, size.width() - 6, 20);
    const QRectF top(3, size.height() - 36, size.width() - 6, 12);
    FillOutlined(p, QRectF(front.left() + 3, front.top() + 3, front.width(), front.height()),
                 QColor(0, 0, 0, 50), 0);
    FillOutlined(p, top, QColor(178, 172, 162), 1.0);
    FillOutlined(p, front, QColor(144, 138, 128), 1.0);
    p.setPen(RoundPen(QColor(104, 98, 90), 0.8));
    p.drawLine(QPointF(front.left() + 4, front.top() + 7),
               QPointF(front.right() - 6, front.top() + 9));
    p.drawLine(QPointF(front.center().x(), front.top() + 9),
               QPointF(front.center().x() + 2, front.bottom() - 2));
}

// The index isn't checked here; BuildTreeListPicture checks it and BuildTreePictures counts only
// through valid ones.
QImage BuildTreePicture(int index) {
    const TTreePictureDef& s = Defs()[static_cast<std::size_t>(index)];
    QImage image = NewImage(s.Size.width(), s.Size.height());
    // Leaves before a painter is opened, so blank pictures stay as NewImage made them.
    if (s.Kind == TKind::Blank)
        return image;
    QPainter p;
    BeginPaint(p, image);
    const QPointF foot(s.Foot);
    const qreal w = s.Size.width();
    const qreal h = s.Foot.y(); // the height above the foot
    // The picture number is the seed, so a picture looks the same whether it is built alone or
    // with the whole list.
    const uint64_t seed = static_cast<uint64_t>(index);
    switch (s.Kind) {
    case TKind::LeafTree:
    case TKind::Oak:
    case TKind::Poplar:
        // One pixel less in height and two in width leave room for the outlines at the picture's
        // border.
        PaintLeafTree(p, foot, h - 1, w - 2, seed, s.Kind);
        break;
    case TKind::Fir:
        PaintFir(p, foot, h - 1, w - 2, seed);
        break;
    case TKind::YoungFir:
        // The width is tied to the height, as a placed picture can be wider than a young fir
        // should be.
        PaintFir(p, foot, h - 1, std::min(w - 2, h * 0.75), seed);
        break;
    case TKind::Sapling:
        // A small LeafTree, held to 0.7 of its height in width. Picture 240 is 80 wide with 55
        // above the foot, so the tree is 38.5 wide and not a flat 78.
        PaintLeafTree(p, foot, h - 1, std::min(w - 2, h * 0.7), seed, TKind::LeafTree);
        break;
    case TKind::Bush:
        // The height is held to 0.8 of the width. Picture 8 is 54 wide with 46 above the foot, so
        // the bush is 43.2 high rather than 45.
        PaintBush(p, foot, w - 2, std::min(h - 1, w * 0.8), seed, false);
        break;
    case TKind::BerryBush:
        PaintBush(p, foot, w - 2, std::min(h - 1, w * 0.8), seed, true);
        break;
    case TKind::Stones:
        // The stones lie in a band at the bottom of the picture, from at most 0.45 of the width
        // above the foot to a few pixels below it. Picture 17, 40 wide with 16 above the foot,
        // gets a box from y = 1 to y = 21.
        PaintStones(p, QRectF(1, std::max(1.0, h - w * 0.45), w - 2, std::min(h, w * 0.45) + 4),
                    seed, 3);
        break;
    case TKind::Rock:
        PaintRock(p, foot, w - 2, std::min(h - 1, w * 0.9), seed);
        break;
    case TKind::Flowers:
        PaintFlowers(p, QRectF(1, std::max(1.0, h - w * 0.4), w - 2, std::min(h, w * 0.4) + 4),
                     seed);
        break;
    case TKind::GrassTuft:
        PaintGrass(p, foot, w - 2, std::min(h - 1, w * 0.9), seed);
        break;
    case TKind::Reeds:
        PaintReeds(p, foot, w - 2, h - 1, seed);
        break;
    case TKind::Mushrooms:
        PaintMushrooms(p, foot, w - 2, h - 1, seed);
        break;
    case TKind::Stump:
        // Takes the full size, since PaintStump sets its own limits.
        PaintStump(p, foot, w, h);
        break;
    case TKind::DeadTree:
        PaintDeadTree(p, foot, w - 2, h - 1, seed);
        break;
    case TKind::RichWheat:
        PaintWheat(p, s.Size, true);
        break;
    case TKind::PaleWheat:
        PaintWheat(p, s.Size, false);
        break;
    case TKind::Block:
        PaintBlock(p, s.Size);
        break;
    // Returned earlier; the case is here so that the switch names every kind.
    case TKind::Blank:
        break;
    }
    p.end();
    return image;
}

} // namespace

// For drawing a tree into another picture: the foot is in the painter's coordinates. A width of 0
// or less means the usual proportion, 80 wide for a height of 100.
void DrawLeafTree(QPainter& p, QPointF foot, qreal height, uint64_t seed, qreal width) {
    PaintLeafTree(p, foot, height, width > 0 ? width : height * 0.8, seed, TKind::LeafTree);
}

// As DrawLeafTree, but with 0.6 of the height as the usual width. The height also decides the
// number of layers.
void DrawFirTree(QPainter& p, QPointF foot, qreal height, uint64_t seed, qreal width) {
    PaintFir(p, foot, height, width > 0 ? width : height * 0.6, seed);
}

// The check belongs here, because BuildTreePicture goes straight into the table with the index.
QImage BuildTreeListPicture(int32_t index) {
    if (index < 0 || index >= TreePictureCount)
        ThrowListRangeError(index, std::size_t(TreePictureCount));
    return BuildTreePicture(index);
}

// The place in the list is the picture number, so blank ones keep their entries and the later
// numbers don't shift.
std::vector<QImage> BuildTreePictures() {
    std::vector<QImage> pictures;
    pictures.reserve(TreePictureCount);
    for (int i = 0; i < TreePictureCount; ++i)
        pictures.push_back(BuildTreePicture(i));
    return pictures;
}

} // namespace art
} // namespace ulv
