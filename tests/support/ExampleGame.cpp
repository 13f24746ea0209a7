/*
 * Generates small game maps and missions from fixed seeds. A map goes through three stages: noise
 * becomes a field of grounds, the field becomes terrain codes whose transition tiles fit their
 * neighbours, and each tile then gets a map object or none. The second stage also changes the
 * field, so objects must be picked after it. Missions are command text laid out inside the
 * clearings of those maps, which the loader and the writer then turn into file bytes. Randomness
 * comes from hashes of seed and position, so a map comes out the same on each run.
 */
#include "ExampleGame.h"

#include "Fakes.h"

#include "art/Terrain.h"
#include "map/MapFile.h"
#include "map/MapTables.h"
#include "script/Codec.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace ulv {

namespace {

// ---- Integer noise --------------------------------------------------------------------------

uint32_t Mix(uint32_t a) {
    // Each step, an xor-shift or a multiplication by an odd number, can be reversed in 32 bits, so
    // two different inputs never give the same result. Zero stays zero.
    a ^= a >> 16;
    a *= 0x7feb352du;
    a ^= a >> 15;
    a *= 0x846ca68bu;
    a ^= a >> 16;
    return a;
}

uint32_t Hash(uint32_t seed, int x, int y) {
    // y is mixed before x joins it, so the two are not interchangeable and the pattern has no
    // mirror line along the diagonal. Callers add their own offset to the seed (7, 9, 31, 53) to
    // get unrelated patterns at the same tile.
    return Mix(seed ^ Mix(uint32_t(x) * 0x9e3779b1u ^ Mix(uint32_t(y) + 0x632be5abu)));
}

// Smooth value noise over cells of the given size: 0..1023.
int ValueNoise(uint32_t seed, int x, int y, int cell) {
    // x and y must not be negative: division and remainder round towards zero and would break up
    // the cells around the origin.
    const int gx = x / cell;
    const int gy = y / cell;
    const int tx = (x % cell) * 1024 / cell;
    const int ty = (y % cell) * 1024 / cell;
    // Smoothstep, 3t^2 - 2t^3, with 1024 standing for one: 256 gives 65536 * 2560 / 1048576 = 160,
    // and 512 gives 512. It is flat at both ends, so neighbouring cells join without a crease.
    const auto smooth = [](int t) { return int(int64_t(t) * t * (3072 - 2 * t) / (1024 * 1024)); };
    const int sx = smooth(tx);
    const int sy = smooth(ty);
    const auto at = [&](int i, int j) { return int(Hash(seed, gx + i, gy + j) & 1023u); };
    // Blends the corner values along x, then the two results along y. With corners 100 and 900 and
    // sx = 160, top is 100 + 800 * 160 / 1024 = 225. The result lies between the corner values,
    // which keeps it in 0..1023.
    const int top = at(0, 0) + (at(1, 0) - at(0, 0)) * sx / 1024;
    const int bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * sx / 1024;
    return top + (bottom - top) * sy / 1024;
}

int Fractal(uint32_t seed, int x, int y) {
    // The weights 4, 2 and 1 add up to 7, so the quotient stays in 0..1023. Cells of 24 tiles give
    // the broad form, those of 12 and 6 roughen it.
    return (4 * ValueNoise(seed, x, y, 24) + 2 * ValueNoise(seed + 1, x, y, 12) +
            ValueNoise(seed + 2, x, y, 6)) /
           7;
}

// ---- Ground -------------------------------------------------------------------------------

enum class TGround { DeepWater, Water, Sand, Grass, Meadow, Forest, Hills, Rock, Earth };

// The grounds that grass joins through a transition tile. Meadow, forest and hills lie beside
// grass with plain tiles on both sides.
bool IsSecond(TGround g) {
    return g == TGround::DeepWater || g == TGround::Water || g == TGround::Rock ||
           g == TGround::Earth || g == TGround::Sand;
}

// The ground a transition tile of grass joins: water of any depth counts as water.
TGround SecondKind(TGround g) {
    return g == TGround::DeepWater ? TGround::Water : g;
}

// A grid stored row by row. At needs a position inside it; Get clamps instead, so a border tile
// sees the edge row or column repeated outside and the neighbour loops need no bounds checks.
struct TField {
    int W;
    int H;
    std::vector<TGround> Cells;
    TGround& At(int x, int y) { return Cells[std::size_t(y * W + x)]; }
    TGround Get(int x, int y) const {
        x = std::clamp(x, 0, W - 1);
        y = std::clamp(y, 0, H - 1);
        return Cells[std::size_t(y * W + x)];
    }
};

// The height below which a percentage of the values lie.
int Percentile(std::vector<int> values, int percent) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // 128 * 128 values at 14 percent give index 2293. The minimum keeps 100 percent on the last
    // value.
    const std::size_t i = std::min(values.size() - 1, values.size() * std::size_t(percent) / 100);
    return values[i];
}

// Compares squares, with the circle's edge included: around (24, 20) with radius 8 and extra 1,
// tile (33, 20) is still inside, since 81 <= 81.
bool InClearing(const TExampleMap& map, int x, int y, int extra = 0) {
    for (const TClearing& c : map.Clearings) {
        const int dx = x - c.X;
        const int dy = y - c.Y;
        const int r = c.Radius + extra;
        if (dx * dx + dy * dy <= r * r)
            return true;
    }
    return false;
}

// Two noise fields decide a tile: height gives water, beach, hills and rock, and wood splits the
// land in between into forest, meadow and grass. Clearings override both, and two passes then
// adjust tiles to their neighbours.
TField Grounds(const TExampleMap& map) {
    const int w = map.Width;
    const int h = map.Height;
    TField field{w, h, std::vector<TGround>(std::size_t(w * h), TGround::Grass)};
    std::vector<int> height(std::size_t(w * h));
    std::vector<int> wood(std::size_t(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            height[std::size_t(y * w + x)] = Fractal(map.Seed, x, y);
            wood[std::size_t(y * w + x)] = Fractal(map.Seed + 101, x, y);
        }
    }
    // The limits are percentiles of this map's own values, so the shares of water and rock hold
    // for any seed. At water level 14, deep water ends at the 7th percentile, water at the 14th
    // and the beach at the 17th.
    const int water = Percentile(height, map.WaterLevel);
    const int deep = Percentile(height, map.WaterLevel / 2);
    const int beach = Percentile(height, map.WaterLevel + 3);
    const int hills = Percentile(height, 80);
    const int rock = Percentile(height, 93);
    const int forest = Percentile(wood, 68);
    const int meadow = Percentile(wood, 22);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int v = height[std::size_t(y * w + x)];
            const int f = wood[std::size_t(y * w + x)];
            // The order of the tests matters: deep values also lie below the water limit, and rock
            // values above the hills limit, so the narrower range is asked first. One beach tile
            // in four fails the hash test and goes on to the wood tests.
            TGround g = TGround::Grass;
            if (v < deep)
                g = TGround::DeepWater;
            else if (v < water)
                g = TGround::Water;
            else if (v < beach && (Hash(map.Seed + 7, x, y) & 3u) != 0)
                g = TGround::Sand;
            else if (v >= rock)
                g = TGround::Rock;
            else if (v >= hills)
                g = TGround::Hills;
            else if (f >= forest)
                g = TGround::Forest;
            else if (f < meadow)
                g = TGround::Meadow;
            else if ((Hash(map.Seed + 9, x / 3, y / 3) % 60u) == 0)
                g = TGround::Earth; // bare patches
            // Reaches three tiles beyond the clearing's radius, which keeps water and rock at a
            // distance from the ground where villages are built.
            if (InClearing(map, x, y, 3))
                g = TGround::Grass;
            field.At(x, y) = g;
        }
    }
    // Deep water only with water all round it.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (field.At(x, y) == TGround::DeepWater)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (field.Get(x + dx, y + dy) != TGround::DeepWater &&
                            field.Get(x + dx, y + dy) != TGround::Water)
                            field.At(x, y) = TGround::Water;
    // Land that meets water, rock, earth or sand is grass, so that a transition tile joins them.
    std::vector<TGround> next = field.Cells;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const TGround g = field.Get(x, y);
            // What passes here is meadow, forest or hills.
            if (IsSecond(g) || g == TGround::Grass)
                continue;
            // Sand does not count as a neighbour in this test: meadow that touches sand alone
            // stays meadow.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (IsSecond(field.Get(x + dx, y + dy)) &&
                        field.Get(x + dx, y + dy) != TGround::Sand)
                        next[std::size_t(y * w + x)] = TGround::Grass;
        }
    }
    field.Cells = next;
    return field;
}

// ---- Terrain codes --------------------------------------------------------------------------

struct TShape {
    bool Valid;
    TTerrainShape Shape;
    // Quarter turns, counted in the order of the sides or corners given to ShapeOf; -1 for a shape
    // without a direction.
    int Rotation;
};

// The transition shape of a tile from which of its neighbours are the second ground: sides
// up, right, down, left and corners up-left, up-right, down-right, down-left.
TShape ShapeOf(const std::array<bool, 4>& side, const std::array<bool, 4>& corner) {
    const int sides = int(side[0]) + int(side[1]) + int(side[2]) + int(side[3]);
    // A single side decides alone and the corners are ignored: second ground above gives an edge
    // with rotation 0, to the left one with rotation 3.
    if (sides == 1) {
        for (int r = 0; r < 4; ++r)
            if (side[std::size_t(r)])
                return {true, TTerrainShape::Edge, r};
    }
    // (r + 3) % 4 is the side before r, going round: right and down are found at r = 2, up and
    // left at r = 0, where the index wraps to 3.
    if (sides == 2) {
        for (int r = 0; r < 4; ++r) // up+left 0, up+right 1, right+down 2, down+left 3
            if (side[std::size_t(r)] && side[std::size_t((r + 3) % 4)])
                return {true, TTerrainShape::InnerCorner, r};
        return {false, TTerrainShape::Edge, 0}; // opposite sides
    }
    // With no side, a single corner still needs a tile of its own. No corner either means that
    // nothing around the tile is of the second ground.
    if (sides == 0) {
        const int corners = int(corner[0]) + int(corner[1]) + int(corner[2]) + int(corner[3]);
        if (corners == 1)
            for (int r = 0; r < 4; ++r)
                if (corner[std::size_t(r)])
                    return {true, TTerrainShape::OuterCorner, r};
        if (corners == 0)
            return {true, TTerrainShape::Patch, -1};
    }
    // Three or four sides, or several corners without a side, fit no transition tile. Terrain
    // answers this by changing the tile's ground.
    return {false, TTerrainShape::Edge, 0};
}

TTerrainKind PlainKind(TGround g) {
    switch (g) {
    case TGround::DeepWater:
        return TTerrainKind::DeepWater;
    case TGround::Water:
        return TTerrainKind::ShallowWater;
    case TGround::Sand:
        return TTerrainKind::Sand;
    case TGround::Meadow:
        return TTerrainKind::Meadow;
    case TGround::Forest:
        return TTerrainKind::ForestFloor;
    case TGround::Hills:
        return TTerrainKind::Hills;
    case TGround::Rock:
        return TTerrainKind::Rock;
    case TGround::Earth:
        return TTerrainKind::Earth;
    // Leaves for the return below. Without a default, a compiler that checks enum switches can
    // point out a ground added later.
    case TGround::Grass:
        break;
    }
    return TTerrainKind::Grass;
}

TTerrainKind TransitionKind(TGround base, TGround second) {
    // JoinedGround pairs sand with water alone, so second need not be looked at.
    if (base == TGround::Sand)
        return TTerrainKind::ShoreSandWater;
    switch (second) {
    case TGround::Water:
        return TTerrainKind::ShoreGrassWater;
    case TGround::Rock:
        return TTerrainKind::EdgeGrassRock;
    case TGround::Earth:
        return TTerrainKind::EdgeGrassEarth;
    default:
        return TTerrainKind::EdgeGrassSand;
    }
}

// The second ground a base tile joins, by priority, or the base itself when none.
TGround JoinedGround(const TField& field, int x, int y) {
    const TGround base = field.Get(x, y);
    // Grass and sand are the bases that have transition tiles. Getting the base back tells the
    // caller that there is nothing to join.
    if (base != TGround::Grass && base != TGround::Sand)
        return base;
    // A tile can join just one other ground, and the first found in this order wins: grass between
    // water and sand becomes a water shore, and the sand then counts as base ground in its shape.
    const TGround order[] = {TGround::Water, TGround::Rock, TGround::Earth, TGround::Sand};
    for (TGround second : order) {
        if (base == TGround::Sand && second != TGround::Water)
            continue;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((dx || dy) && SecondKind(field.Get(x + dx, y + dy)) == second)
                    return second;
    }
    return base;
}

struct TTileChoice {
    int Terrain;
    int Rotation;
    // True for a transition tile; MapObjectOf keeps trees and stones off these.
    bool Transition;
};

// Terrain codes for every tile; a base tile whose shape no transition tile has becomes its
// second ground, until every tile has a shape.
std::vector<TTileChoice> Terrain(const TExampleMap& map, TField& field) {
    const int w = field.W;
    const int h = field.H;
    // A tile that changes its ground also changes the shapes of its neighbours, so the field is
    // gone over again until a pass leaves it alone, or 16 times at most. Changes run one way, from
    // grass to a second ground or from sand to water, so no tile can swing back and forth.
    for (int pass = 0; pass < 16; ++pass) {
        bool changed = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const TGround second = JoinedGround(field, x, y);
                if (second == field.Get(x, y))
                    continue;
                const auto is = [&](int dx, int dy) {
                    return SecondKind(field.Get(x + dx, y + dy)) == second;
                };
                const TShape shape = ShapeOf({is(0, -1), is(1, 0), is(0, 1), is(-1, 0)},
                                             {is(-1, -1), is(1, -1), is(1, 1), is(-1, 1)});
                // Grass with water above and below, for example, has no shape and turns to water;
                // tiles later in the same pass already see it. Inside a clearing the ground must
                // not change, because houses and fields are placed there.
                if (!shape.Valid && !InClearing(map, x, y)) {
                    field.At(x, y) = second;
                    changed = true;
                }
            }
        }
        if (!changed)
            break;
    }
    // The tiles are chosen in a second run, once the field has settled: a choice made during the
    // passes could be out of date when a neighbour changes.
    std::vector<TTileChoice> tiles(std::size_t(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const TGround base = field.Get(x, y);
            const TGround second = JoinedGround(field, x, y);
            const uint32_t noise = Hash(map.Seed + 31, x, y);
            // A variant's place in its group of four sets its shade: the shade follows broad
            // patches so that neighbouring tiles mostly share it; grass has lusher patches and
            // now and then flowers.
            const int shade = std::min(3, ValueNoise(map.Seed + 71, x, y, 12) * 4 / 1024);
            // Grass draws between groups 0 and 1, since 2 and 3 are kept for its flowers and
            // lusher patches. Other grounds draw among the four groups.
            int group = int((noise >> 4) % 2u);
            if (base == TGround::Grass && ValueNoise(map.Seed + 73, x, y, 9) > 720)
                group = 3;
            else if (base == TGround::Grass && noise % 29u == 0)
                group = 2;
            else if (base != TGround::Grass)
                group = int((noise >> 4) % 4u);
            TTileChoice& tile = tiles[std::size_t(y * w + x)];
            // The variant runs from 0 to 15: group 3 with shade 2 is 14. A plain tile may be
            // turned any way, so its rotation is random. This choice stands unless a transition
            // replaces it below.
            tile = {TerrainCode(PlainKind(base), group * 4 + shade), int((noise >> 8) % 4u), false};
            if (second == base)
                continue;
            const auto is = [&](int dx, int dy) {
                return SecondKind(field.Get(x + dx, y + dy)) == second;
            };
            const TShape shape = ShapeOf({is(0, -1), is(1, 0), is(0, 1), is(-1, 0)},
                                         {is(-1, -1), is(1, -1), is(1, 1), is(-1, 1)});
            if (!shape.Valid || shape.Rotation < 0)
                continue; // a clearing keeps its ground whole
            // Here the rotation comes from the shape, since the tile has to face its second
            // ground; noise picks just the variant.
            tile = {TransitionCode(TransitionKind(base, second), shape.Shape, int(noise % 4u)),
                    shape.Rotation, true};
        }
    }
    return tiles;
}

// ---- Map objects ----------------------------------------------------------------------------

constexpr int LeafTrees[] = {88, 100, 105, 95, 124, 170, 160, 155, 94, 123, 122, 89, 90};
constexpr int Oaks[] = {110, 205, 172, 109, 191, 192, 193, 203, 200};
constexpr int Firs[] = {201, 202, 195, 196, 206, 204, 194, 190, 151};
constexpr int YoungFirs[] = {216, 217, 218, 219, 220};
constexpr int Bushes[] = {0, 5, 6, 13, 7};
constexpr int Stones[] = {1, 3, 23, 24, 210, 211, 212, 213};
constexpr int Flowers[] = {2, 11, 22, 12, 20};
constexpr int Reeds = 9;

// The list's length is taken from the array type and the modulus keeps the index inside it, so
// lists can grow without a change here.
template <std::size_t N> int Pick(const int (&list)[N], uint32_t noise) {
    return list[noise % N];
}

int MapObjectOf(const TExampleMap& map, const TField& field, const TTileChoice& tile, int x,
                int y) {
    // One tile more than the radius, so that no tree or stone stands right at the clearing's rim.
    if (InClearing(map, x, y, 1))
        return NoMapObject;
    // roll, from 0 to 99, decides the kind of object, and choice the entry in that kind's list.
    // Taking choice from higher bits keeps a given roll from meaning the same entry each time.
    const uint32_t noise = Hash(map.Seed + 53, x, y);
    const uint32_t roll = noise % 100u;
    const uint32_t choice = noise >> 8;
    const TGround g = field.Get(x, y);
    // Transition tiles stay bare, except that about 12 in 100 of the grass tiles joining water get
    // reeds.
    if (tile.Transition)
        return g == TGround::Grass && JoinedGround(field, x, y) == TGround::Water && roll < 12
                   ? Reeds
                   : NoMapObject;
    // The limits within a case are cumulative. In a forest about 30 tiles in 100 get a fir, 22 an
    // oak, 18 a leaf tree and 8 a bush, and 22 stay bare; a roll of 40 is an oak.
    switch (g) {
    case TGround::Forest:
        if (roll < 30)
            return Pick(Firs, choice);
        if (roll < 52)
            return Pick(Oaks, choice);
        if (roll < 70)
            return Pick(LeafTrees, choice);
        if (roll < 78)
            return Pick(Bushes, choice);
        return NoMapObject;
    // About 10 tiles in 100 get something: 4 a leaf tree, 2 an oak, 3 a bush and 1 a stone.
    case TGround::Grass:
        if (roll < 4)
            return Pick(LeafTrees, choice);
        if (roll < 6)
            return Pick(Oaks, choice);
        if (roll < 9)
            return Pick(Bushes, choice);
        return roll < 10 ? Pick(Stones, choice) : NoMapObject;
    case TGround::Meadow:
        if (roll < 6)
            return Pick(Flowers, choice);
        return roll < 8 ? Pick(Bushes, choice) : NoMapObject;
    case TGround::Hills:
        if (roll < 10)
            return Pick(YoungFirs, choice);
        return roll < 16 ? Pick(Stones, choice) : NoMapObject;
    case TGround::Rock:
        return roll < 12 ? Pick(Stones, choice) : NoMapObject;
    // Water, sand and earth carry no object.
    default:
        return NoMapObject;
    }
}

// ---- Missions -------------------------------------------------------------------------------

QString Line(const QString& text) {
    return text + QLatin1String("\r\n");
}

// A village: rows of lots five tiles wide, each house standing on the bottom row of its lot with
// its entrance there; a street runs below every row of lots, so the road tile below each
// entrance joins it, and one road down the left side joins the streets.
struct TVillage {
    int Left;
    int Top;
    int LotsPerRow;
    QString Script;
    // Four rows of lot and one of street make a step of five: with Top = 34 the streets lie on
    // rows 38, 43, 48 and so on, and the entrances on the row above each.
    int StreetRow(int row) const { return Top + 3 + 5 * row + 1; }
    // One column for the road on the left, then five per lot: seven lots are 36 tiles wide.
    int Width() const { return 1 + 5 * LotsPerRow; }
};

// The caller has to choose left and top so that the village lies within a clearing. buildings
// holds indices into Houses and BuildingCodes; damaged is one of them, or -1 for none.
TVillage BuildVillage(int left, int top, int lotsPerRow, const std::vector<int>& buildings,
                      int damaged, const QStringList& comments) {
    TVillage v{left, top, lotsPerRow, QString()};
    // Rounds up: 6 buildings in rows of 3 give (6 + 2) / 3 = 2. lotsPerRow must be above zero. An
    // empty list gives no rows, and then neither houses nor roads are written.
    const int rows = (int(buildings.size()) + lotsPerRow - 1) / lotsPerRow;
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        const int building = buildings[i];
        const THouseInfo& house = Houses[std::size_t(building)];
        const int row = int(i) / lotsPerRow;
        const int lot = int(i) % lotsPerRow;
        // The position in the command is the entrance's, so the columns a house has to the left of
        // it are added to the lot's first column. With left = 19, lot 2 begins at column 30.
        const int x = left + 1 + 5 * lot + house.ColsLeft;
        const int y = v.StreetRow(row) - 1;
        QString line = QStringLiteral("!SET_HOUSE %1 %2 %3")
                           .arg(BuildingCodes[std::size_t(building)])
                           .arg(x)
                           .arg(y);
        // Comments belong to buildings by position in the list, and the list of comments may be
        // shorter.
        if (i < std::size_t(comments.size()) && !comments[int(i)].isEmpty())
            line += QStringLiteral(" //") + comments[int(i)];
        v.Script += Line(line);
        // The damage line names no house or position, so it has to follow directly on the line of
        // its house.
        if (building == damaged)
            v.Script += Line(QStringLiteral("!SET_HOUSE_DAMAGE 40"));
    }
    for (int row = 0; row < rows; ++row)
        for (int x = left; x < left + v.Width(); ++x)
            v.Script += Line(QStringLiteral("!SET_STREET %1 %2").arg(x).arg(v.StreetRow(row)));
    // Starts below the first street and stops above the last, whose tiles are written already. Two
    // rows with Top = 34 give rows 39 to 42; a single row needs no joining road.
    for (int y = v.StreetRow(0) + 1; y < v.StreetRow(rows - 1); ++y)
        v.Script += Line(QStringLiteral("!SET_STREET %1 %2").arg(left).arg(y));
    return v;
}

// Writes one line per tile, row by row. command comes without its "!", and a width or height of
// zero gives an empty text.
QString Fields(const char* command, int left, int top, int width, int height) {
    QString script;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            script += Line(QStringLiteral("!%1 %2 %3").arg(QLatin1String(command)).arg(x).arg(y));
    return script;
}

QString Units(int street, int left, const std::vector<int>& units) {
    QString script;
    // Units stand on the street from the third column on, with a free tile between them: six units
    // take columns left + 2 to left + 12, so the street must be at least that long.
    for (std::size_t i = 0; i < units.size(); ++i)
        script += Line(QStringLiteral("!SET_UNIT %1 %2 %3")
                           .arg(UnitCodes[std::size_t(units[i])])
                           .arg(left + 2 + 2 * int(i))
                           .arg(street));
    return script;
}

} // namespace

// ---- Public -----------------------------------------------------------------------------------

const std::vector<TExampleMap>& ExampleMaps() {
    // Built once and kept, so references to its entries stay valid. ExampleMissions relies on the
    // order: entry 0 is the single-player map, entry 1 the multiplayer one, and a team's number is
    // the index of its clearing.
    static const std::vector<TExampleMap> maps = {
        {QStringLiteral("valley.map"),
         128,
         128,
         20240611u,
         14,
         {{40, 44, 25}, {98, 28, 13}, {96, 100, 13}}},
        {QStringLiteral("crossing.map"),
         96,
         96,
         77003u,
         10,
         {{22, 22, 12}, {74, 22, 12}, {22, 74, 12}, {74, 74, 12}}},
        {QStringLiteral("meadow.map"), 48, 40, 4242u, 6, {{24, 20, 8}}},
    };
    return maps;
}

QByteArray GenerateExampleMap(const TExampleMap& map) {
    // Terrain changes field as well as reading it, and MapObjectOf below needs the changed grounds
    // to agree with the tiles.
    TField field = Grounds(map);
    const std::vector<TTileChoice> tiles = Terrain(map, field);
    QByteArray bytes(MapHeaderSize, '\0');
    // Width and height go into one byte each, so neither may exceed 255; 128 is stored as byte
    // 0x80. The rest of the header stays zero.
    bytes[0] = char(map.Width);
    bytes[4] = char(map.Height);
    bytes.reserve(MapHeaderSize + qsizetype(MapRecordSize) * map.Width * map.Height);
    for (int y = 0; y < map.Height; ++y) {
        for (int x = 0; x < map.Width; ++x) {
            const TTileChoice& tile = tiles[std::size_t(y * map.Width + x)];
            // A record starts as zeros and gets three bytes: terrain code, rotation and map
            // object. Records follow each other row by row.
            QByteArray record(MapRecordSize, '\0');
            record[0] = char(tile.Terrain);
            record[3] = char(tile.Rotation);
            record[5] = char(MapObjectOf(map, field, tile, x, y));
            bytes += record;
        }
    }
    return bytes;
}

// The path with backslashes that the scripts' "!SET_MAP" lines carry.
QString ExampleMapGamePath(const TExampleMap& map) {
    return QStringLiteral("data\\mission\\sMaps\\") + map.FileName;
}

std::vector<TExampleMission> ExampleMissions() {
    const TExampleMap& valley = ExampleMaps()[0];
    const TExampleMap& crossing = ExampleMaps()[1];
    std::vector<TExampleMission> missions;

    // Single player: the human team's town has every house; two AI villages.
    {
        QString s;
        s += Line(QStringLiteral("!SET_MAP \"%1\"").arg(ExampleMapGamePath(valley)));
        s += Line(QStringLiteral("!SET_MAX_PLAYER 3"));
        const TClearing& home = valley.Clearings[0];
        // The town begins at (19, 34) in the clearing around (40, 44). It is 36 columns wide, so
        // the fields beside it start at column 57, within the radius of 25.
        const int left = home.X - 21;
        const int top = home.Y - 10;
        std::vector<int> all;
        for (int b = 0; b < BuildingCount; ++b)
            all.push_back(b);
        // The storehouse and the town hall first: they stand by the town's gate.
        std::swap(all[0], all[uvbStorehouse]);
        // Swapping keeps each building in the list exactly once. The order also matters for the
        // comments below, which go to the first and the second house.
        std::swap(all[1], all[uvbTownHall]);
        // The commands that follow belong to the team selected last, so this line has to come
        // before the team's houses, roads and units.
        s += Line(QStringLiteral("!SET_CURR_PLAYER 0 //home"));
        s += Line(QStringLiteral("!SET_HUMAN_PLAYER 0"));
        s += Line(QStringLiteral("!ENABLE_PLAYER 0"));
        s += Line(QStringLiteral("!CENTER_SCREEN %1 %2").arg(home.X).arg(home.Y));
        const TVillage town =
            BuildVillage(left, top, 7, all, uvbTownHall,
                         {QStringLiteral("main store"), QStringLiteral("old hall")});
        s += town.Script;
        s += Fields("SET_FIELD", left + town.Width() + 2, top + 1, 6, 6);
        s += Fields("SET_WINEFIELD", left + town.Width() + 2, top + 9, 4, 3);
        s += Units(town.StreetRow(0), left,
                   {uvuSerf, uvuSerf, uvuLaborer, uvuWoodcutter, uvuStonemason, uvuFarmer});

        const std::vector<int> second = {uvbStorehouse,  uvbSchoolHouse, uvbInn,
                                         uvbWoodcutters, uvbQuarry,      uvbSawmill};
        const std::vector<int> third = {uvbStorehouse, uvbBarracks, uvbFarm,
                                        uvbMill,       uvbBakery,   uvbWatchTower};
        // Teams 1 and 2 take the clearings of the same index; clearing 0 is the human team's. The
        // corner 8 left of and 6 above the centre puts a village 16 columns wide about the middle.
        for (int team = 1; team <= 2; ++team) {
            const TClearing& place = valley.Clearings[std::size_t(team)];
            s += Line(QStringLiteral("!SET_CURR_PLAYER %1").arg(team));
            s += Line(QStringLiteral("!ENABLE_PLAYER %1").arg(team));
            s += Line(QStringLiteral("!SET_AI_PLAYER"));
            s += Line(QStringLiteral("!SET_AI_START_POSITION %1 %2").arg(place.X).arg(place.Y));
            const TVillage village =
                BuildVillage(place.X - 8, place.Y - 6, 3, team == 1 ? second : third, -1, {});
            s += village.Script;
            // The third list is the one with the farm, so its team gets the fields. They begin two
            // rows below the second street, which leaves one row free.
            if (team == 2)
                s += Fields("SET_FIELD", place.X - 8, village.StreetRow(1) + 2, 6, 2);
            s += Units(village.StreetRow(0), place.X - 8, {uvuSerf, uvuLaborer});
        }
        missions.push_back({QStringLiteral("demo_village"), s});
    }

    // Multiplayer: four teams, one in each corner.
    {
        QString s;
        s += Line(QStringLiteral("!SET_MULTIPLAYER"));
        s += Line(QStringLiteral("!SET_MAP \"%1\"").arg(ExampleMapGamePath(crossing)));
        s += Line(QStringLiteral("!SET_MAX_PLAYER 4"));
        const std::vector<int> houses = {uvbStorehouse,  uvbSchoolHouse, uvbInn,
                                         uvbWoodcutters, uvbQuarry,      uvbSawmill};
        // The four teams get the same houses, fields and units at the same offsets, so they differ
        // only in their place on the map.
        for (int team = 0; team < 4; ++team) {
            const TClearing& place = crossing.Clearings[std::size_t(team)];
            s += Line(QStringLiteral("!SET_CURR_PLAYER %1").arg(team));
            s += Line(QStringLiteral("!CENTER_SCREEN %1 %2").arg(place.X).arg(place.Y));
            const TVillage village = BuildVillage(place.X - 8, place.Y - 6, 3, houses, -1, {});
            s += village.Script;
            s += Fields("SET_FIELD", place.X - 8, village.StreetRow(1) + 2, 4, 2);
            s += Units(village.StreetRow(0), place.X - 8, {uvuSerf, uvuSerf, uvuLaborer});
        }
        missions.push_back({QStringLiteral("demo_multiplayer"), s});
    }
    return missions;
}

// Gives the bytes of a mission file, or an empty array when loading or saving reports a message or
// the save fails. The script is loaded and written back, so the bytes hold the writer's form of
// the commands and not the lines built above.
QByteArray ExampleMissionFile(const TExampleMission& mission, bool encoded) {
    // The command vocabulary has to be in place before the script is loaded and saved.
    DialogText.LoadTexts();
    TTestMission data;
    LoadMission(*data, mission.Script, TMissionFileKind::Text);
    QString text;
    if (!data.Errors.Messages.isEmpty() ||
        !SaveMission(*data, QString(), TMissionFileKind::Text, &text) ||
        !data.Errors.Messages.isEmpty())
        return {};
    // The text is converted to bytes first, because scrambling works on the bytes; without encoded
    // they are returned as plain text.
    const QByteArray bytes = EncodeMissionText(text);
    return encoded ? Scramble(bytes) : bytes;
}

} // namespace ulv
