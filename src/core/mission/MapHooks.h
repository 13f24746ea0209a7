#pragma once

// What mission objects and TMissionData need of the map view, as interfaces the app implements
// and tests fake.

#include <memory>

namespace ulv {

class TGenericMissionObject;
class TMapImage;
class TMissionData;

// The three markers a mission object may own.
enum class TMarkerRole {
    Main,     // Marker: the object's picture; visible
    TeamFlag, // TeamFlagMarker: the flag of the object's team; hidden when made
    Second    // SecondMarker: the second picture of a house (kind 5 only); visible
};

// Makes the marker pictures of a mission object. The object sets MissionObject and Visible on
// the result itself; the factory binds whatever event handling the map view needs.
class TMarkerFactory {
  public:
    virtual ~TMarkerFactory();
    virtual std::unique_ptr<TMapImage> CreateMarker(TGenericMissionObject& owner,
                                                    TMarkerRole role) = 0;
};

// The map view's side of TMissionData::RefreshMap and TMissionData::SetSelected. The core has
// done the work when they are called; they only present it.
class TMapHooks {
  public:
    virtual ~TMapHooks();
    // Present the map: RefreshMap has brought mission.Grid (display list, team palette,
    // labels) and MapData's minimap up to date. Never called while mission.Busy is set.
    virtual void RefreshMap(TMissionData& mission) = 0;
    // Present the selection: SetSelected has placed mission.SelectionImage on object (hidden
    // for none) and rewritten the labels of mission.Grid.
    virtual void ShowSelection(TMissionData& mission, TGenericMissionObject* object) = 0;
};

} // namespace ulv
