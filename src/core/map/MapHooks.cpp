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

TMapHooks::~TMapHooks() = default;

TMapHooks& MapHooksOf(TMissionMap& missionMap) {
    static TNoMapHooks none;
    TMapHooks* hooks = missionMap.MapHooks;
    return hooks ? *hooks : none;
}

int32_t TMapHooks::PlacingTeam(const TMissionMap& missionMap) const {
    return missionMap.Grid.Palette().CurrentPlayer;
}

void TMapHooks::ShowMapPopup(TMissionMap&, const TMapPopup&) {}

void TMapHooks::EditSelectedNode(TMissionMap&) {}

void TMapHooks::DeleteSelectedNode(TMissionMap&) {}

void TMapHooks::PlacingModeChanged(TMissionMap&) {}

} // namespace ulv
