/*
 * Records successful map loads and counts refreshes without reading or drawing a map.
 */
#include "MapStandIn.h"

#include "mission/MissionData.h"

#include <QFileInfo>

namespace ulv {

bool TStandInMapData::LoadMapFile(const QString& name, TPrompts*) {
    // A directory or an empty name fails too, leaving the previous name and count.
    if (!QFileInfo(name).isFile())
        return false;
    FileName = name;
    ++Loads;
    return true;
}

void TStandInMapHooks::RefreshMap(TMissionData& mission) {
    mission.GridDirty = false;
    ++Refreshes;
}

void TStandInMapHooks::ShowSelection(TMissionData&, TGenericMissionObject*) {}

} // namespace ulv
