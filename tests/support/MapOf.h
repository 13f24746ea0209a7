#pragma once

// The map of a mission in a test or a benchmark that has no document to own one: the map
// attached to the mission (a document's, when it has one), else a new one, made and attached
// now and kept here until its mission goes (then it is freed on a later call, or at exit).

#include "map/MissionMap.h"

namespace ulv {

class TMissionData;

TMissionMap& MapOf(TMissionData& mission);
const TMissionMap& MapOf(const TMissionData& mission);

} // namespace ulv
