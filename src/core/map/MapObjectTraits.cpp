#include "map/MapObjectTraits.h"

#include "i18n/Strings.h"
#include "map/MapData.h"
#include "map/MapTables.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

namespace ulv {

int32_t TeamIndex(const TGenericMissionObject& object) {
    for (const TTreeNode* node = object.Node; node; node = node->Parent()) {
        const TGenericMissionObject* data = node->Data();
        if (data && data->Kind == uvoCurTeam)
            return data->Player;
    }
    return -1;
}

QString DisplayName(const TGenericMissionObject& object) {
    using enum TRs;
    switch (object.Kind) {
    case uvoRoad:
        return Rs(umain_rsroad);
    case uvoPloughfield:
        return Rs(umain_rsploughfield);
    case uvoWineField:
        return Rs(umain_rswinefield);
    case uvoBuilding:
        if (object.BuildingType >= 0 && object.BuildingType < BuildingCount)
            return DialogText.BuildingNames[std::size_t(object.BuildingType)];
        break;
    default:
        break;
    }
    return Rs(umissionobjects_rsunknown);
}

bool IsPositional(const TGenericMissionObject& object) {
    switch (object.Kind) {
    case uvoRoad:
    case uvoWineField:
    case uvoPloughfield:
    case uvoCenterScreen:
    case uvoBuilding:
    case uvoUnit:
    case uvoAnimals:
    case uvoAIStartPosition:
    case uvoClearUp:
    case uvoMoveTroups:
    case uvoTroups:
    case uvoTroupAttack:
    case uvoAIDefence:
    case uvoSetStorehouse:
        return true;
    case uvoAIAttack:
        return object.AttackTarget == 3; // the custom position
    default:
        return false;
    }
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
    const int64_t dx = int64_t(x) - object.X;
    const int64_t dy = int64_t(y) - object.Y;
    if (dx < -4 || dx > 4 || dy < -4 || dy > 4)
        return false;
    return house->BoxCovers(int32_t(dx), int32_t(dy));
}

bool IsFilteredOut(const TGenericMissionObject& object, const TDisplayFilters& filters) {
    if (!object.Marker())
        return false;
    const int32_t team = TeamIndex(object);
    if (team >= 0 && team < int32_t(filters.Teams.size()) && !filters.Teams[std::size_t(team)])
        return true;
    switch (object.Kind) {
    case uvoBuilding:
        return !filters.Buildings;
    case uvoRoad:
        return !filters.Roads;
    case uvoPloughfield:
    case uvoWineField:
        return !filters.Fields;
    default:
        return false;
    }
}

} // namespace ulv
