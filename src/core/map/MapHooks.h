#pragma once

// The map's hooks (ports/MapHooks.h) as the map's operations reach them.

#include "ports/MapHooks.h"

#include <cstdint>

namespace ulv {

class TMissionMap;

// The hooks of the mission's map; without any, hooks that present nothing and read the window's
// state at their defaults.
TMapHooks& MapHooksOf(TMissionMap& missionMap);

// The 0-based player that placed items go to, -1 for none: the team the window chose on the
// Village page, else the team palette's choice as the last map redraw left it.
int32_t PlacingTeam(const TMissionMap& missionMap, const TMapHooks& hooks);

} // namespace ulv
