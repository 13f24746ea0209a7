#pragma once

// Stand-ins for the map view until it is built; this file is all of them, so that the map view
// replaces them in one place.
//
// TStandInMapData plays the run's map object (TWindowMapData): it keeps the name of the last
// map file it was given, and reads nothing. TStandInMapHooks plays the map view's side of
// TMissionData::RefreshMap: it "rebuilds" by clearing GridDirty and draws nothing.

#include "mission/MapHooks.h"

#include <QString>

#include <cstdint>

namespace ulv {

class TPrompts;

class TStandInMapData {
  public:
    // Records name as the map shown when the file exists, else changes nothing. True when it
    // was recorded. No message is shown (the caller checked the file).
    bool LoadMapFile(const QString& name, TPrompts* prompts);
    bool Loaded() const { return !FileName.isEmpty(); }

    // The map file shown, exactly the text the load was given; empty before any load.
    QString FileName;
    // Map size in tiles: unknown to the stand-in, always 0.
    int32_t MapX = 0;
    int32_t MapY = 0;
    // How many maps were recorded.
    int32_t Loads = 0;
};

// The map object type the window holds.
using TWindowMapData = TStandInMapData;

class TStandInMapHooks : public TMapHooks {
  public:
    void RefreshMap(TMissionData& mission) override;
    void ShowSelection(TMissionData& mission, TGenericMissionObject* object) override;
    int32_t Refreshes = 0;
};

} // namespace ulv
