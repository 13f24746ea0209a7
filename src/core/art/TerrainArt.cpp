// The terrain tiles (40 x 40, one per terrain code) and their minimap colours. A tile is drawn
// in two steps: every pixel gets its ground colour from smooth noise that repeats every 40
// pixels (so a tile joins its own copies without a seam), then small features are painted on
// top: grass tufts, flowers, leaves, pebbles, waves, cracks, reeds.

#include "art/ArtKit.h"
#include "art/Builders.h"
#include "art/Terrain.h"
#include "vocabulary/ListAccess.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace ulv {

namespace {
// The tile's side is also written out as plain numbers further down: ShapeDistance uses 20 for the
// middle, and the rock cracks are held to 2..38. A change here needs those changed too.
constexpr int TileSize = 40;
// Sixteen is also four shapes times four textures, which is how transition kinds split a variant.
constexpr int CodesPerKind = 16;
constexpr double Pi = 3.14159265358979323846;
} // namespace

// The check has to come before the division, because -1 / 16 is 0 in C++ and would pass for Grass.
// Example: code 208 gives 208 / 16 = 13, EdgeGrassEarth.
TTerrainKind TerrainKindOf(int32_t code) {
    if (code < 0 || code >= TerrainCodeCount)
        ThrowListRangeError(code, TerrainCodeCount);
    return static_cast<TTerrainKind>(code / CodesPerKind);
}

// The inverse of TerrainKindOf. Without the check a variant of 16 would slip into the next kind's
// block.
int32_t TerrainCode(TTerrainKind kind, int32_t variant) {
    if (variant < 0 || variant >= CodesPerKind)
        ThrowListRangeError(variant, CodesPerKind);
    return static_cast<int32_t>(kind) * CodesPerKind + variant;
}

// The shape goes into the low two bits of the variant and the texture above it. EdgeGrassRock (14)
// with InnerCorner (2) in texture 3 gives variant 2 + 12 = 14 and code 14 * 16 + 14 = 238. The
// texture is checked here so that a failure reports the texture and its limit of 4, not the
// variant made from it.
int32_t TransitionCode(TTerrainKind kind, TTerrainShape shape, int32_t texture) {
    if (texture < 0 || texture >= 4)
        ThrowListRangeError(texture, 4);
    return TerrainCode(kind, static_cast<int32_t>(shape) + 4 * texture);
}

// Relies on the order of the enum: the transition kinds stand together at its end, so a plain kind
// added after ShoreGrassWater would be taken for a transition.
bool IsTransition(TTerrainKind kind) {
    return static_cast<int32_t>(kind) >= static_cast<int32_t>(TTerrainKind::ShoreGrassWater);
}

namespace art {

namespace {

// Smooth noise on a lattice of cells x cells values (4 or 8) that wraps every 40 pixels. The
// lattice values on the tile's left and top lines (and so, wrapped, on its right and bottom lines)
// are the same in every tile, so that any two tiles meet without a seam in their shading.
class TNoise {
  public:
    // Takes (cells - 1) squared values from the caller's generator, 9 for a lattice of 4 and 49
    // for one of 8, so creating a TNoise moves on the random sequence that the rest of the tile
    // uses.
    TNoise(int cells, TRandom& rnd)
        : cells_(cells), axes_(&Axes(cells)), values_(static_cast<std::size_t>(cells * cells)) {
        // Seeded from the lattice size alone, which is what makes the border values equal in every
        // tile.
        TRandom edge(static_cast<uint64_t>(cells) * 977);
        for (int y = 0; y < cells; ++y)
            for (int x = 0; x < cells; ++x) {
                // Drawn for every lattice point, also where it isn't used, so that a border
                // point's value depends only on its place in the lattice.
                const double border = edge.Unit();
                values_[static_cast<std::size_t>(y * cells + x)] =
                    static_cast<float>(x == 0 || y == 0 ? border : rnd.Unit());
            }
    }
    // The noise at the centre of pixel (px, py) of the tile.
    double At(int px, int py) const {
        // The pixel must lie in 0..39 on both axes; there is no check.
        const TAxis& ax = (*axes_)[static_cast<std::size_t>(px)];
        const TAxis& ay = (*axes_)[static_cast<std::size_t>(py)];
        const double a = Value(ax.Low, ay.Low), b = Value(ax.High, ay.Low);
        const double c = Value(ax.Low, ay.High), d = Value(ax.High, ay.High);
        const double tx = ax.Weight, ty = ay.Weight;
        // Blends along x on the lattice lines above and below the pixel, then along y between the
        // two results, so the noise is a weighted mean of the four surrounding lattice values.
        return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
    }

  private:
    // Where a pixel centre lies along one axis of the lattice: the lattice lines before and
    // after it (wrapped into 0..cells-1) and the smoothed weight of the one after. The same for
    // every tile, so worked out once per lattice size rather than per pixel.
    struct TAxis {
        // High can be smaller than Low, where the lattice wraps past the tile's right or bottom
        // side.
        int Low, High;
        double Weight;
    };
    using TAxes = std::array<TAxis, TileSize>;
    // Only the sizes 4 and 8 have a table. Any other value would get the one for 8, whose indices
    // don't belong to its lattice, so a new size needs its own table here.
    static const TAxes& Axes(int cells) {
        static const auto axes = [](int n) {
            TAxes result{};
            for (int p = 0; p < TileSize; ++p) {
                // Example for n = 4 and pixel 37: f = 37.5 * 4 / 40 = 3.75, so Low is 3, High
                // wraps to 0 and the weight is Smooth(0.75) = 0.84.
                const double f = (p + 0.5) * n / TileSize;
                const int i = static_cast<int>(std::floor(f));
                result[static_cast<std::size_t>(p)] = {((i % n) + n) % n, (((i + 1) % n) + n) % n,
                                                       Smooth(f - i)};
            }
            return result;
        };
        // Built on the first call and kept until the program ends, so the pointer each TNoise
        // holds in axes_ stays valid.
        static const TAxes four = axes(4), eight = axes(8);
        return cells == 4 ? four : eight;
    }
    // Runs from 0 to 1 with a slope of zero at both ends; a straight weight would show the lattice
    // lines as creases.
    static double Smooth(double t) { return t * t * (3 - 2 * t); }
    double Value(int x, int y) const { return values_[static_cast<std::size_t>(y * cells_ + x)]; }
    int cells_;
    const TAxes* axes_;
    // The lattice row by row, cells_ values to a row.
    std::vector<float> values_;
};

// Channels on the scale 0..255, but with fractions and without limits. BuildTile cuts them to
// whole numbers in range when it writes the pixel.
struct TRgbF {
    double r, g, b;
};

// Gives a at t = 0 and b at t = 1. t isn't limited here, so a value outside 0..1 runs past the two
// colours.
TRgbF Lerp(const TRgbF& a, const TRgbF& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
TRgbF Scale(const TRgbF& a, double f) {
    return {a.r * f, a.g * f, a.b * f};
}

// The colour of a plain ground at a pixel. The colours are written as TRgbF, not QColor: this
// runs for every pixel of every tile, and a QColor's channels are read through calls.
TRgbF Ground(TTerrainKind kind, int variant, double x, double y, double n1, double n2, double g) {
    // Mixes the two colours by noise, mostly the coarse one, then applies the pixel's grain g,
    // which BuildTile draws from -1..1. An amount of 0.07 therefore varies the brightness between
    // 0.93 and 1.07.
    auto two = [&](const TRgbF& a, const TRgbF& b, double amount) {
        return Scale(Lerp(a, b, std::clamp(n1 * 0.65 + n2 * 0.35, 0.0, 1.0)), 1.0 + amount * g);
    };
    // A small brightness step for each variant: -0.03, -0.01, 0.01 and 0.03 for variant mod 4 = 0,
    // 1, 2 and 3.
    const double shift = (variant % 4) * 0.02 - 0.03;
    switch (kind) {
    case TTerrainKind::Grass:
        // These variants leave out shift, so they share one pair of colours and differ only in
        // noise and features. Transition tiles don't get here, as their ground variant is a
        // texture, 0..3.
        if (variant >= 12)
            return two(TRgbF{92, 140, 62}, TRgbF{114, 158, 72}, 0.07);
        return Scale(two(TRgbF{108, 150, 70}, TRgbF{134, 168, 84}, 0.07), 1.0 + shift);
    case TTerrainKind::Meadow:
        return Scale(two(TRgbF{142, 170, 86}, TRgbF{170, 184, 102}, 0.06), 1.0 + shift);
    case TTerrainKind::ForestFloor: {
        const TRgbF moss{82, 104, 56};
        const TRgbF litter{112, 92, 60};
        // The coarse noise decides between moss and litter and the fine noise frays the border.
        // With n1 = 0.6 and n2 = 0.5, t is 0.25 * 1.6 + 0.15 = 0.55.
        const double t = std::clamp((n1 - 0.35) * 1.6 + n2 * 0.3, 0.0, 1.0);
        return Scale(Lerp(moss, litter, t), 1.0 + 0.09 * g + shift);
    }
    case TTerrainKind::Earth:
        return Scale(two(TRgbF{134, 102, 70}, TRgbF{158, 124, 86}, 0.08), 1.0 + shift);
    case TTerrainKind::Sand:
        return Scale(two(TRgbF{212, 194, 144}, TRgbF{228, 212, 166}, 0.05), 1.0 + shift * 0.5);
    case TTerrainKind::ShallowWater: {
        // The waves are 10 pixels long, so four fit the tile's height and the pattern meets itself
        // at top and bottom. The coarse noise bends the crests: n1 = 0.5 moves them by 5 pixels,
        // half a wave.
        const double wave = 0.5 + 0.5 * std::sin((y + n1 * 10) * 2 * Pi / 10);
        return Scale(Lerp(TRgbF{82, 136, 172}, TRgbF{102, 156, 188}, wave * 0.5 + n2 * 0.5),
                     1.0 + 0.02 * g);
    }
    case TTerrainKind::DeepWater: {
        // Three whole waves to the tile's height. The number has to stay whole, or the water would
        // break at the seam between two tiles.
        const double wave = 0.5 + 0.5 * std::sin((y + n1 * 12) * 2 * Pi * 3 / TileSize);
        return Scale(Lerp(TRgbF{44, 84, 128}, TRgbF{58, 102, 146}, wave * 0.45 + n2 * 0.55),
                     1.0 + 0.02 * g);
    }
    case TTerrainKind::Hills: {
        // Grassy slopes: relief bands lit from the top left, repeating every 40 pixels.
        const double relief = std::sin(2 * Pi * (2 * x + y) / TileSize + n1 * 5);
        const TRgbF base = Lerp(TRgbF{124, 144, 76}, TRgbF{150, 152, 92}, n2);
        return Scale(base, 1.0 + 0.12 * relief + 0.05 * g + shift);
    }
    case TTerrainKind::Rock: {
        // Rounding the noise down to steps of a fifth gives flat facets with sharp borders: n1 =
        // 0.5 becomes 0.4, and so does everything from 0.4 to just under 0.6.
        const double facet = std::floor(n1 * 5) / 5;
        return Scale(Lerp(TRgbF{128, 122, 114}, TRgbF{166, 160, 150}, facet * 0.8 + n2 * 0.2),
                     1.0 + 0.06 * g + shift);
    }
    case TTerrainKind::Snow:
        return Scale(
            Lerp(TRgbF{214, 222, 234}, TRgbF{240, 243, 247}, std::clamp(n1 * 1.2, 0.0, 1.0)),
            1.0 + 0.015 * g);
    case TTerrainKind::Swamp: {
        // Above 0.63 of the coarse noise lies open water. From 0.55 up to that limit the ground
        // darkens towards the pool's bank: n1 = 0.59 gives edge = 0.5. The two limits belong
        // together, since 0.55 + 0.08 is where the pool begins.
        if (n1 > 0.63)
            return Scale(TRgbF{66, 92, 90}, 1.0 + 0.04 * g + (n2 - 0.5) * 0.1);
        const double edge = std::clamp((n1 - 0.55) / 0.08, 0.0, 1.0);
        return Scale(Lerp(TRgbF{96, 110, 66}, TRgbF{72, 86, 60}, std::max(edge, n2 * 0.4)),
                     1.0 + 0.07 * g);
    }
    // The transition kinds have no colour of their own. BuildTile splits them with Grounds first,
    // so this magenta would only show for a kind that lacks a case.
    default:
        return {255, 0, 255};
    }
}

// A transition kind's two grounds.
std::pair<TTerrainKind, TTerrainKind> Grounds(TTerrainKind kind) {
    // The first is the base ground, the second the one that the shape covers. A plain kind comes
    // back as both. A new transition kind needs a case here, as otherwise it would reach Ground
    // unsplit.
    switch (kind) {
    case TTerrainKind::ShoreGrassWater:
        return {TTerrainKind::Grass, TTerrainKind::ShallowWater};
    case TTerrainKind::ShoreSandWater:
        return {TTerrainKind::Sand, TTerrainKind::ShallowWater};
    case TTerrainKind::EdgeGrassEarth:
        return {TTerrainKind::Grass, TTerrainKind::Earth};
    case TTerrainKind::EdgeGrassRock:
        return {TTerrainKind::Grass, TTerrainKind::Rock};
    case TTerrainKind::EdgeGrassSand:
        return {TTerrainKind::Grass, TTerrainKind::Sand};
    default:
        return {kind, kind};
    }
}

// Signed distance-like value of a transition shape: below 0 on the second ground.
double ShapeDistance(TTerrainShape shape, double x, double y, double phase) {
    switch (shape) {
    // The first sine is 0 at x = 0 and x = 40, which pins the boundary to y = 20 at both sides
    // however the phase bends it in between. Without it neighbouring tiles wouldn't meet.
    case TTerrainShape::Edge: {
        const double wobble =
            2.2 * std::sin(Pi * x / TileSize) * std::sin(2 * Pi * x / TileSize * 1.5 + phase);
        return y - (20 + wobble);
    }
    // sin(2a) is 0 along the top and the left side, so the radius is exactly 20 there and the arc
    // ends at the middle of each side.
    case TTerrainShape::OuterCorner: {
        const double r = std::hypot(x, y);
        const double a = std::atan2(y, x);
        return r - (20 + 2.0 * std::sin(2 * a) * std::sin(3 * a + phase));
    }
    // The same arc measured from the bottom-right corner with the sign turned round: the tile's
    // top-left corner has r = 56.6 and so about -36.6, well inside the second ground.
    case TTerrainShape::InnerCorner: {
        const double r = std::hypot(TileSize - x, TileSize - y);
        const double a = std::atan2(TileSize - y, TileSize - x);
        return (20 + 2.0 * std::sin(2 * a) * std::sin(3 * a + phase)) - r;
    }
    // The radius stays within 11 + 1.6 + 0.8 = 13.4, which leaves more than 6 pixels to each side.
    case TTerrainShape::Patch: {
        const double r = std::hypot(x - 20, y - 20);
        const double a = std::atan2(y - 20, x - 20);
        return r - (11 + 1.6 * std::sin(3 * a + phase) + 0.8 * std::sin(5 * a));
    }
    }
    return 1;
}

// The shape distances of the sixteen transition variants, at every pixel centre; every
// transition kind uses the same sixteen, so they are computed once.
const std::vector<float>& ShapeGrid(int variant) {
    static const std::array<std::vector<float>, CodesPerKind> grids = [] {
        std::array<std::vector<float>, CodesPerKind> result;
        for (int v = 0; v < CodesPerKind; ++v) {
            // Splits the variant as TransitionCode joins it: v = 6 is shape 2, InnerCorner, in
            // texture 1, with phase 2.1.
            const TTerrainShape shape = static_cast<TTerrainShape>(v % 4);
            // BuildTile works out the same phase for placing features. The two formulas must
            // agree, or features would follow another boundary than the ground does.
            const double phase = (v / 4) * 1.7 + 0.4;
            auto& grid = result[static_cast<std::size_t>(v)];
            grid.resize(TileSize * TileSize);
            for (int y = 0; y < TileSize; ++y)
                for (int x = 0; x < TileSize; ++x)
                    grid[static_cast<std::size_t>(y * TileSize + x)] =
                        static_cast<float>(ShapeDistance(shape, x + 0.5, y + 0.5, phase));
        }
        return result;
    }();
    // The variant isn't checked; BuildTile passes code mod 16. The returned grid lives as long as
    // the program.
    return grids[static_cast<std::size_t>(variant)];
}

bool IsWater(TTerrainKind kind) {
    return kind == TTerrainKind::ShallowWater || kind == TTerrainKind::DeepWater;
}

// Small features of a ground, painted where `here` says the ground lies.
void DrawFeatures(QPainter& p, TTerrainKind kind, int variant, TRandom& rnd,
                  const std::function<bool(double, double)>& here) {
    // Looks for a random point on this ground, giving up after six tries. On false, x and y hold
    // the last rejected point, so callers skip that feature. The margin keeps features inside the
    // tile: a tuft at margin 3 reaches up 2.4 pixels. Each try takes two random values, so a
    // change to one feature moves those drawn after it.
    auto spot = [&](double margin, double& x, double& y) {
        for (int tries = 0; tries < 6; ++tries) {
            x = rnd.Range(margin, TileSize - margin);
            y = rnd.Range(margin, TileSize - margin);
            if (here(x, y))
                return true;
        }
        return false;
    };
    double x = 0, y = 0;
    switch (kind) {
    case TTerrainKind::Grass:
    case TTerrainKind::Meadow:
    case TTerrainKind::Hills: {
        const QColor dark =
            kind == TTerrainKind::Meadow ? QColor(104, 138, 64) : QColor(78, 118, 52);
        const QColor light =
            kind == TTerrainKind::Meadow ? QColor(190, 200, 120) : QColor(156, 188, 100);
        const int tufts = kind == TTerrainKind::Hills ? 7 : 12;
        for (int i = 0; i < tufts; ++i) {
            if (!spot(3, x, y))
                continue;
            p.setPen(RoundPen(WithAlpha(i % 3 == 0 ? light : dark, 200), 0.9));
            p.drawLine(QPointF(x, y), QPointF(x - 1.2, y - 2.4));
            p.drawLine(QPointF(x, y), QPointF(x + 1.3, y - 2.2));
        }
        // Grass has flowers only in variants 8..11, so the grass of a transition tile, with its
        // ground variant of 0..3, has none.
        int flowers = kind == TTerrainKind::Meadow ? 9 : (variant >= 8 && variant < 12 ? 6 : 0);
        static const QColor petals[] = {QColor(245, 242, 230), QColor(238, 204, 74),
                                        QColor(170, 132, 196), QColor(226, 140, 150)};
        for (int i = 0; i < flowers; ++i) {
            if (!spot(3, x, y))
                continue;
            p.setPen(Qt::NoPen);
            p.setBrush(petals[(i + variant) % 4]);
            p.drawEllipse(QPointF(x, y), 1.1, 1.1);
        }
        if (kind == TTerrainKind::Hills) {
            for (int i = 0; i < 2; ++i) {
                if (!spot(5, x, y))
                    continue;
                FillOutlinedEllipse(p, QRectF(x - 2.2, y - 1.5, 4.4, 3.0), QColor(150, 144, 132),
                                    0.6, QColor(96, 90, 80));
            }
        }
        break;
    }
    case TTerrainKind::ForestFloor: {
        static const QColor leaves[] = {QColor(150, 112, 52), QColor(124, 84, 46),
                                        QColor(96, 122, 56), QColor(172, 134, 70)};
        for (int i = 0; i < 14; ++i) {
            if (!spot(3, x, y))
                continue;
            // Moves the origin to the leaf's centre so that it turns about itself. The restore is
            // needed because the next leaf's position is again in tile coordinates.
            p.save();
            p.translate(x, y);
            p.rotate(rnd.Range(0, 180));
            p.setPen(Qt::NoPen);
            p.setBrush(leaves[i % 4]);
            p.drawEllipse(QRectF(-1.6, -0.8, 3.2, 1.6));
            p.restore();
        }
        for (int i = 0; i < 2; ++i) {
            if (!spot(6, x, y))
                continue;
            p.setPen(RoundPen(QColor(90, 66, 42), 0.8));
            // A twig is 5 pixels long and starts at least 6 from the sides, so it ends inside the
            // tile whatever its angle.
            const double a = rnd.Range(0, Pi);
            p.drawLine(QPointF(x, y), QPointF(x + 5 * std::cos(a), y + 5 * std::sin(a)));
        }
        break;
    }
    case TTerrainKind::Earth:
        for (int i = 0; i < 7; ++i) {
            if (!spot(3, x, y))
                continue;
            const double r = rnd.Range(0.8, 1.6);
            FillOutlinedEllipse(p, QRectF(x - r, y - r * 0.7, 2 * r, 1.4 * r),
                                QColor(164, 150, 128), 0.5, QColor(104, 84, 62));
        }
        break;
    case TTerrainKind::Sand:
        p.setPen(RoundPen(QColor(236, 224, 186, 170), 0.8));
        for (int i = 0; i < 4; ++i) {
            if (!spot(6, x, y))
                continue;
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right. From
            // 20 over a span of 140 degrees this is the upper part of the ellipse, a small ridge.
            p.drawArc(QRectF(x - 4, y - 1.5, 8, 3), 20 * 16, 140 * 16);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(178, 158, 112, 160));
        for (int i = 0; i < 6; ++i) {
            if (spot(2, x, y))
                p.drawEllipse(QPointF(x, y), 0.6, 0.6);
        }
        break;
    case TTerrainKind::ShallowWater:
    case TTerrainKind::DeepWater: {
        const bool deep = kind == TTerrainKind::DeepWater;
        p.setPen(RoundPen(QColor(230, 240, 246, deep ? 70 : 120), 0.9));
        for (int i = 0; i < (deep ? 3 : 4); ++i) {
            if (!spot(6, x, y))
                continue;
            p.drawArc(QRectF(x - 4, y - 1.2, 8, 3.4), 30 * 16, 120 * 16);
        }
        break;
    }
    case TTerrainKind::Rock:
        p.setPen(RoundPen(QColor(88, 82, 76, 200), 0.8));
        for (int i = 0; i < 3; ++i) {
            if (!spot(5, x, y))
                continue;
            // The crack wanders down in three steps from its start. Only the drawn points are held
            // inside the tile; x and y themselves may run on outside, which does no harm because
            // the next spot sets them anew.
            QPainterPath crack(QPointF(x, y));
            for (int k = 0; k < 3; ++k) {
                x += rnd.Range(-4, 4);
                y += rnd.Range(1, 4);
                crack.lineTo(std::clamp(x, 2.0, 38.0), std::clamp(y, 2.0, 38.0));
            }
            p.setBrush(Qt::NoBrush);
            p.drawPath(crack);
        }
        p.setPen(RoundPen(QColor(196, 190, 180, 150), 0.8));
        for (int i = 0; i < 2; ++i) {
            if (spot(5, x, y))
                p.drawLine(QPointF(x, y), QPointF(x + 3.5, y - 1.5));
        }
        break;
    case TTerrainKind::Snow:
        p.setPen(RoundPen(QColor(176, 190, 212, 150), 0.9));
        for (int i = 0; i < 3; ++i) {
            // From 200 to 340 degrees, the lower part of the ellipse, so that it reads as a
            // hollow, unlike the ridges on sand.
            if (spot(6, x, y))
                p.drawArc(QRectF(x - 5, y - 2, 10, 4), 200 * 16, 140 * 16);
        }
        break;
    case TTerrainKind::Swamp:
        for (int i = 0; i < 4; ++i) {
            if (!spot(5, x, y))
                continue;
            p.setPen(RoundPen(QColor(58, 84, 42), 0.9));
            // Three blades that spread from a common root, the middle one 1.5 pixels taller.
            for (int k = -1; k <= 1; ++k)
                p.drawLine(QPointF(x + k * 1.2, y),
                           QPointF(x + k * 1.8, y - 4 - (k == 0 ? 1.5 : 0)));
        }
        break;
    default:
        break;
    }
}

QImage BuildTile(int32_t code) {
    const TTerrainKind kind = TerrainKindOf(code);
    const int variant = code % CodesPerKind;
    // One generator, seeded from the code, serves the noise, then the grain, then the features.
    // The same code thus gives the same picture each time, and an added or moved draw changes
    // everything after it.
    TRandom rnd(static_cast<uint64_t>(code) * 7919 + 17);
    TNoise coarse(4, rnd);
    TNoise fine(8, rnd);
    const bool transition = IsTransition(kind);
    const auto [base, second] = Grounds(kind);
    const TTerrainShape shape = static_cast<TTerrainShape>(variant % 4);
    const int texture = variant / 4;
    const double phase = texture * 1.7 + 0.4;
    // The grounds of a transition use the texture variant of their own kinds.
    const int groundVariant = transition ? texture : variant;

    // Set only for transitions, and read only under the same condition.
    const std::vector<float>* shapeGrid = transition ? &ShapeGrid(variant) : nullptr;
    QImage image(TileSize, TileSize, QImage::Format_ARGB32_Premultiplied);
    for (int py = 0; py < TileSize; ++py) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(py));
        for (int px = 0; px < TileSize; ++px) {
            const double x = px + 0.5;
            const double y = py + 0.5;
            const double n1 = coarse.At(px, py);
            const double n2 = fine.At(px, py);
            // One grain value per pixel, used for both grounds, so that the random sequence
            // doesn't depend on where the boundary runs.
            const double g = rnd.Range(-1, 1);
            TRgbF c = Ground(base, groundVariant, x, y, n1, n2, g);
            if (transition) {
                // The fine noise roughens the boundary by up to about 0.6 pixels either way.
                const double d =
                    (*shapeGrid)[static_cast<std::size_t>(py * TileSize + px)] + (n2 - 0.5) * 1.2;
                // A soft border 1.4 pixels wide: d = 0 mixes the grounds half and half, d = -0.7
                // shows only the second and d = 0.7 only the base.
                const double t = std::clamp(0.5 - d / 1.4, 0.0, 1.0);
                // Where none of the second ground shows, mixing it in would leave c as it is.
                if (t > 0)
                    c = Lerp(c, Ground(second, groundVariant, x, y, n1, n2, g), t);
                // Both effects are strongest at the boundary and run out without a step. Foam
                // starts at 0.45 and is down to half at d = -1.3 and to nothing at -2.6; the wet
                // ground starts at 0.86 and is back at 0.86 + 0.056 * 2.5 = 1 at d = 2.5.
                if (IsWater(second)) {
                    // Foam on the water's rim, darker wet ground on the land's.
                    if (d < 0 && d > -2.6)
                        c = Lerp(c, {236, 240, 236}, 0.45 * (1 + d / 2.6));
                    else if (d >= 0 && d < 2.5)
                        c = Scale(c, 0.86 + 0.056 * d);
                } else if (second == TTerrainKind::Rock) {
                    // Here the second ground is darkened, not the base: a shadow from 0.8 at the
                    // boundary to 0.8 + 0.08 * 2.5 = 1 at depth 2.5, which sets the rock off from
                    // the grass.
                    if (d < 0 && d > -2.5)
                        c = Scale(c, 0.8 + 0.08 * -d);
                } else if (d >= 0 && d < 1.8) {
                    c = Scale(c, 0.9 + 0.055 * d);
                }
            }
            // The conversion to int drops the fraction; the clamp keeps a channel that was scaled
            // out of range from spilling into its neighbours.
            line[px] = qRgb(std::clamp(int(c.r), 0, 255), std::clamp(int(c.g), 0, 255),
                            std::clamp(int(c.b), 0, 255));
        }
    }

    QPainter p;
    BeginPaint(p, image);
    if (transition) {
        // Features keep 2.5 pixels from the smooth boundary. Its roughness and the soft border
        // together take up about 1.3, so no feature starts on the mixed strip.
        auto onBase = [shape, phase](double x, double y) {
            return ShapeDistance(shape, x, y, phase) > 2.5;
        };
        auto onSecond = [shape, phase](double x, double y) {
            return ShapeDistance(shape, x, y, phase) < -2.5;
        };
        DrawFeatures(p, base, groundVariant, rnd, onBase);
        DrawFeatures(p, second, groundVariant, rnd, onSecond);
    } else {
        DrawFeatures(p, kind, variant, rnd, [](double, double) { return true; });
    }
    p.end();
    return image;
}

} // namespace

// A tile's place in the list is its terrain code.
std::vector<QImage> BuildTerrainTiles() {
    std::vector<QImage> tiles;
    tiles.reserve(TerrainCodeCount);
    for (int32_t code = 0; code < TerrainCodeCount; ++code)
        tiles.push_back(BuildTile(code));
    return tiles;
}

// Gives the same picture as the entry in BuildTerrainTiles, since each tile has its own generator.
// A code out of range fails in TerrainKindOf before anything is drawn.
QImage BuildTerrainTile(int32_t code) {
    return BuildTile(code);
}

// The plain mean of each channel, with alpha left out. The lines are read as QRgb, so the tile
// must have 32 bits per pixel, as those from BuildTile do.
QImage BuildMiniMapColour(const QImage& tile) {
    uint64_t r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < tile.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(tile.constScanLine(y));
        for (int x = 0; x < tile.width(); ++x) {
            r += qRed(line[x]);
            g += qGreen(line[x]);
            b += qBlue(line[x]);
            ++n;
        }
    }
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    // An image without pixels would divide by zero; with this it gives black.
    n = std::max<uint64_t>(n, 1);
    pixel.setPixel(0, 0, qRgb(int(r / n), int(g / n), int(b / n)));
    return pixel;
}

std::vector<QImage> BuildMiniMapColours(const std::vector<QImage>& tiles) {
    std::vector<QImage> colours;
    colours.reserve(tiles.size());
    for (const QImage& tile : tiles)
        colours.push_back(BuildMiniMapColour(tile));
    return colours;
}

} // namespace art
} // namespace ulv
