/*
 * Supplies the do-nothing defaults of the map view's interface and the lookup that lets callers
 * use a map's hooks without testing for null.
 */
#include "map/MapHooks.h"

#include "map/MissionMap.h"
#include "mission/MissionData.h"

namespace ulv {

TMapHooks::~TMapHooks() = default;

std::optional<int32_t> TMapHooks::ChosenPlacingTeam(const TMissionMap&) const {
    return std::nullopt;
}

void TMapHooks::ShowMapPopup(TMissionMap&, const TMapPopup&) {}

void TMapHooks::PlacingModeChanged(TMissionMap&) {}

namespace {

class TNoMapHooks final : public TMapHooks {
  public:
    void RefreshMap(TMissionMap&) override {}
    void ShowSelection(TMissionMap&, TGenericMissionObject*) override {}
};

} // namespace

TMapHooks& MapHooksOf(TMissionMap& missionMap) {
    // One stateless instance serves every map without hooks, and being static it outlives the
    // returned reference.
    static TNoMapHooks none;
    TMapHooks* hooks = missionMap.Hooks();
    return hooks ? *hooks : none;
}

int32_t PlacingTeam(const TMissionMap& missionMap, const TMapHooks& hooks) {
    // A chosen -1 is a value too, so it is returned and does not fall back to the palette.
    return hooks.ChosenPlacingTeam(missionMap).value_or(missionMap.Grid().Palette().CurrentPlayer);
}

} // namespace ulv
