#pragma once

// What the terrain tiles of the Tiles lists show, by terrain code. The codes come in sixteen
// blocks of sixteen, one block per kind: kind k holds the codes 16k .. 16k + 15, and the code's
// place in its block (0..15) is its variant.
//
// Plain kinds: every variant shows the same ground with its own small differences (grass
// variants 8..11 have flowers, 12..15 are lusher).
//
// Transition kinds join a base ground and a second ground. A variant is a shape (variant mod 4)
// and a texture (variant div 4). In rotation 0 the second ground covers:
//   Edge         the top half; the boundary meets the left and right sides at their middle
//   OuterCorner  a quarter circle of radius 20 in the top-left corner
//   InnerCorner  all but a quarter circle of radius 20 in the bottom-right corner
//   Patch        a round patch in the middle, touching no side
// so that tiles join where their boundaries meet a side's middle. Rotation r (list Tiles<r>)
// turns the tile r quarter turns clockwise: an Edge in rotation 1 has the second ground on the
// right, an OuterCorner in rotation 2 in the bottom-right corner.

#include <cstdint>

namespace ulv {

enum class TTerrainKind : int32_t {
    Grass,           // 0..15
    Meadow,          // 16..31: light grass with flowers
    ForestFloor,     // 32..47: dark ground with leaves and needles
    Earth,           // 48..63: bare brown earth, the ground of roads and yards
    Sand,            // 64..79
    ShallowWater,    // 80..95
    DeepWater,       // 96..111
    Hills,           // 112..127: grassy slopes
    Rock,            // 128..143: bare mountain rock
    Snow,            // 144..159
    Swamp,           // 160..175
    ShoreGrassWater, // 176..191: grass, second ground shallow water
    ShoreSandWater,  // 192..207: sand, second ground shallow water
    EdgeGrassEarth,  // 208..223: grass, second ground earth
    EdgeGrassRock,   // 224..239: grass, second ground rock
    EdgeGrassSand,   // 240..255: grass, second ground sand
};
inline constexpr int32_t TerrainKindCount = 16;
inline constexpr int32_t TerrainCodeCount = 256;

enum class TTerrainShape : int32_t { Edge, OuterCorner, InnerCorner, Patch };

// The kind of a terrain code; a code outside 0..255 is a range-check failure.
TTerrainKind TerrainKindOf(int32_t code);
// The code of a kind's variant (0..15); a variant outside 0..15 is a range-check failure.
int32_t TerrainCode(TTerrainKind kind, int32_t variant);
// The code of a transition kind's shape in one of its four textures (0..3).
int32_t TransitionCode(TTerrainKind kind, TTerrainShape shape, int32_t texture);
bool IsTransition(TTerrainKind kind);

} // namespace ulv
