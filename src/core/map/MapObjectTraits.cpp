/*
 * Answers questions about a mission object from its own fields and from the CommandKind entry of
 * its Kind, whose MapShape and Positional values drive the switches. The team is the exception: it
 * comes from the object's place in the mission tree. Nothing is stored or changed here, so each
 * answer reflects the object, tree and filters at the time of the call.
 */
#include "map/MapObjectTraits.h"

#include "i18n/Strings.h"
#include "map/MapData.h"
#include "map/MapTables.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "vocabulary/CommandKinds.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

namespace ulv {

int32_t TeamIndex(const TTreeNode* node) {
    // Nodes without data are passed over, and a null node skips the loop and gives -1.
    for (; node; node = node->Parent()) {
        const TGenericMissionObject* data = node->Data();
        if (data && data->Kind == uvoCurTeam)
            return data->Player;
    }
    return -1;
}

int32_t TeamIndex(const TGenericMissionObject& object) {
    return TeamIndex(object.Node);
}

QString DisplayName(const TGenericMissionObject& object) {
    using enum TRs;
    switch (CommandKind(object.Kind).MapShape) {
    case TMapShape::Road:
        return Rs(umain_rsroad);
    case TMapShape::Ploughfield:
        return Rs(umain_rsploughfield);
    case TMapShape::WineField:
        return Rs(umain_rswinefield);
    case TMapShape::House:
        // A type outside the name table must not index it, so it falls through to the unknown
        // name.
        if (object.BuildingType >= 0 && object.BuildingType < BuildingCount)
            return DialogText.BuildingNames[std::size_t(object.BuildingType)];
        break;
    case TMapShape::None:
        break;
    }
    return Rs(umissionobjects_rsunknown);
}

bool IsPositional(const TGenericMissionObject& object) {
    switch (CommandKind(object.Kind).Positional) {
    case TPositional::Yes:
        return true;
    case TPositional::IfCustomTarget:
        return object.AttackTarget == 3; // the custom position
    case TPositional::No:
        break;
    }
    return false;
}

bool LiesOn(const TGenericMissionObject& object, int32_t x, int32_t y) {
    return object.X == x && object.Y == y && IsPositional(object);
}

bool HouseBoxContains(const TGenericMissionObject& object, int32_t x, int32_t y) {
    if (object.Kind != uvoBuilding)
        return false;
    const THouseInfo* house = HouseInfo(object.BuildingType);
    if (!house)
        return false;
    // Widened before subtracting, so coordinates far apart cannot overflow. With the object at X
    // 10, tile 14 gives 4 and goes on to BoxCovers, while tile 15 gives 5 and is rejected.
    const int64_t dx = int64_t(x) - object.X;
    const int64_t dy = int64_t(y) - object.Y;
    if (dx < -4 || dx > 4 || dy < -4 || dy > 4)
        return false;
    return house->BoxCovers(int32_t(dx), int32_t(dy));
}

bool IsFilteredOut(const TGenericMissionObject& object, const TDisplayFilters& filters) {
    // Testing the marker first spares objects without one the walk up the tree.
    return object.Marker() && IsFilteredOut(object, TeamIndex(object), filters);
}

bool IsFilteredOut(const TGenericMissionObject& object, int32_t team,
                   const TDisplayFilters& filters) {
    if (!object.Marker())
        return false;
    // Team -1, or one past the end of Teams, has no box to untick, so only the shape decides.
    if (team >= 0 && team < int32_t(filters.Teams.size()) && !filters.Teams[std::size_t(team)])
        return true;
    switch (CommandKind(object.Kind).MapShape) {
    case TMapShape::House:
        return !filters.Buildings;
    case TMapShape::Road:
        return !filters.Roads;
    case TMapShape::Ploughfield:
    case TMapShape::WineField:
        return !filters.Fields;
    case TMapShape::None:
        break;
    }
    return false;
}

} // namespace ulv
