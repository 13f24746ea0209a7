#pragma once

// What the map view asks of one mission object: its team, its name in the selection label,
// whether it has a map position of its own, which tiles a house covers and whether a display
// filter hides it.

#include <QString>

#include <cstdint>

namespace ulv {

class TGenericMissionObject;
class TTreeNode;
struct TDisplayFilters;

// The 0-based player of the object's team: the Player of the first team object ("!SET_CURR_PLAYER",
// kind 15) on the way from the object's node up through its parents; -1 when there is none.
int32_t TeamIndex(const TGenericMissionObject& object);
// The same from node up (node itself included).
int32_t TeamIndex(const TTreeNode* node);

// "Road", "Ploughfield", "Wine Field", the building's name for a house, else "Unknown".
QString DisplayName(const TGenericMissionObject& object);

// True for the kinds whose objects carry a map position: roads, fields, centre screen, houses,
// units, animals, AI start positions, clear-ups, troop commands, AI defence positions,
// storehouse settings, and AI attacks whose target is the custom position (target 3).
bool IsPositional(const TGenericMissionObject& object);

// True when the object stands on the tile: a positional object whose X and Y are the tile's.
bool LiesOn(const TGenericMissionObject& object, int32_t x, int32_t y);

// True when the object is a house (kind 5) of a known building whose box covers the tile.
bool HouseBoxContains(const TGenericMissionObject& object, int32_t x, int32_t y);

// True when a display filter hides the object: it has a marker and its team's box (teams 1..8)
// is unticked, or it is a house, road or field and the box of its kind is unticked.
bool IsFilteredOut(const TGenericMissionObject& object, const TDisplayFilters& filters);
// The same for an object whose team (TeamIndex) is known.
bool IsFilteredOut(const TGenericMissionObject& object, int32_t team,
                   const TDisplayFilters& filters);

} // namespace ulv
