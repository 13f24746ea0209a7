#include "mission/MapHooks.h"

#include "mission/MissionData.h"

namespace ulv {

namespace {

class TNoMapHooks final : public TMapHooks {
  public:
    void RefreshMap(TMissionData&) override {}
    void ShowSelection(TMissionData&, TGenericMissionObject*) override {}
};

} // namespace

TMapHooks& MapHooksOf(TMissionData& mission) {
    // One object serves every mission because it holds no state.
    static TNoMapHooks none;
    return mission.MapHooks ? *mission.MapHooks : none;
}

int32_t TMapHooks::PlacingTeam(const TMissionData& mission) const {
    return mission.Grid.Palette().CurrentPlayer;
}

void TMapHooks::ShowMapPopup(TMissionData&, const TMapPopup&) {}

void TMapHooks::EditSelectedNode(TMissionData&) {}

void TMapHooks::DeleteSelectedNode(TMissionData&) {}

void TMapHooks::PlacingModeChanged(TMissionData&) {}

} // namespace ulv
