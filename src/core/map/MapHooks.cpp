#include "map/MapHooks.h"

#include "map/MissionMap.h"
#include "mission/MissionData.h"

namespace ulv {

namespace {

class TNoMapHooks final : public TMapHooks {
  public:
    void RefreshMap(TMissionData&) override {}
    void ShowSelection(TMissionData&, TGenericMissionObject*) override {}
};

} // namespace

TMapHooks::~TMapHooks() = default;

TMapHooks& MapHooksOf(TMissionData& mission) {
    static TNoMapHooks none;
    TMapHooks* hooks = MapOf(mission).MapHooks;
    return hooks ? *hooks : none;
}

int32_t TMapHooks::PlacingTeam(const TMissionData& mission) const {
    return MapOf(mission).Grid.Palette().CurrentPlayer;
}

void TMapHooks::ShowMapPopup(TMissionData&, const TMapPopup&) {}

void TMapHooks::EditSelectedNode(TMissionData&) {}

void TMapHooks::DeleteSelectedNode(TMissionData&) {}

void TMapHooks::PlacingModeChanged(TMissionData&) {}

} // namespace ulv
