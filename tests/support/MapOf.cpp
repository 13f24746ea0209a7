#include "MapOf.h"

#include "mission/MissionData.h"

#include <memory>
#include <vector>

namespace ulv {

namespace {

// A kept map whose mission went was told so (TMapLink::MissionClosing): it never touches that
// mission again, so it may be freed whenever.
class TKeptMaps {
  public:
    TMissionMap& Make(TMissionData& mission) {
        std::erase_if(maps_,
                      [](const std::unique_ptr<TMissionMap>& map) { return map->MissionGone(); });
        maps_.push_back(std::make_unique<TMissionMap>(mission));
        return *maps_.back();
    }

  private:
    std::vector<std::unique_ptr<TMissionMap>> maps_;
};

} // namespace

TMissionMap& MapOf(TMissionData& mission) {
    if (TMapLink* attached = mission.AttachedMap())
        return static_cast<TMissionMap&>(*attached);
    static TKeptMaps kept;
    return kept.Make(mission);
}

const TMissionMap& MapOf(const TMissionData& mission) {
    // The map is kept beside the mission, which stays as it was; test missions are never const
    // objects themselves.
    return MapOf(const_cast<TMissionData&>(mission));
}

} // namespace ulv
