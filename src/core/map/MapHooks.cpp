#include "map/MapHooks.h"

#include "map/MissionMap.h"
#include "mission/MissionData.h"

namespace ulv {

namespace {

class TNoMapHooks final : public TMapHooks {
  public:
    void RefreshMap(TMissionMap&) override {}
    void ShowSelection(TMissionMap&, TGenericMissionObject*) override {}
};

} // namespace

TMapHooks& MapHooksOf(TMissionMap& missionMap) {
    static TNoMapHooks none;
    TMapHooks* hooks = missionMap.Hooks();
    return hooks ? *hooks : none;
}

int32_t PlacingTeam(const TMissionMap& missionMap, const TMapHooks& hooks) {
    return hooks.ChosenPlacingTeam(missionMap).value_or(missionMap.Grid().Palette().CurrentPlayer);
}

} // namespace ulv
