#pragma once

// The map's state of one mission: the tile grid of its objects with the display list and the
// map view's per-mission state (map/MissionGrid.h), whether the map may redraw (Busy) and must
// rebuild (GridDirty), the selected object with its marker, and the app's marker factory and
// map hooks. It is the mission's map link (ports/MapLink.h): mission objects and mission-floor
// code reach it through that.
//
// MapOf attaches one to a mission on first use; the mission owns it from then on and frees it
// after its tree.

#include "map/MissionGrid.h"
#include "mission/MapImage.h"
#include "ports/MapLink.h"

#include <memory>

namespace ulv {

class TGenericMissionObject;
class TMapData;
class TMapHooks;
class TMissionData;
class TMissionTree;

class TMissionMap final : public TMapLink {
  public:
    explicit TMissionMap(TMissionData& mission);
    ~TMissionMap() override;
    TMissionMap(const TMissionMap&) = delete;
    TMissionMap& operator=(const TMissionMap&) = delete;

    TMissionData& Mission() { return mission_; }
    const TMissionData& Mission() const { return mission_; }

    // While set, RefreshMap does nothing.
    bool Busy = false;
    // When set, the next RefreshMap rebuilds the tile grid of mission objects. A new map starts
    // with it set, so the first redraw builds its grid.
    bool GridDirty = true;
    // The selected mission object (the map's selection), or none.
    TGenericMissionObject* Selected = nullptr;
    // The marker that shows the selection on the map.
    std::unique_ptr<TMapImage> SelectionImage;
    // The tile grid of mission objects over the map, its display list and the map view's
    // per-mission state. While nodes are deleted from the tree it holds Busy, and redraws once
    // afterwards when objects were freed.
    TMissionGrid Grid;
    // The app's sides of markers and redraw (optional; null = plain markers, nothing shown).
    TMarkerFactory* MarkerFactory = nullptr;
    TMapHooks* MapHooks = nullptr;
    // The game map the mission is shown on (terrain, cursor tile, scroll requests, display
    // filters); none: no map view, and the map's mouse and placing do nothing.
    TMapData* GameMap = nullptr;

    // Nothing while Busy is set. Otherwise rebuilds the grid when GridDirty is set (and clears
    // it), then lets MapHooks present the map.
    void RefreshMap();
    // Makes object the selected one (none clears the selection), places the selection marker
    // and lets MapHooks show it.
    void SetSelected(TGenericMissionObject* object);
    // Gives every object of the tree that lacks its markers its markers (TGenericMissionObject::
    // EnsureMarkers, through MarkerFactory), and from then on every object attached to the
    // mission's tree gets its markers then. The grid calls it when it builds; a load without a
    // map makes no markers.
    void EnsureMarkers();
    // The same for one object: the grid gives each object its markers in the walk that draws
    // it, so a build walks the tree once.
    void EnsureMarkers(TGenericMissionObject& object);
    // True when objects get their markers as they are attached to the tree: there is a
    // MarkerFactory, or the map has asked for markers (EnsureMarkers).
    bool WantsMarkers() const override { return MarkerFactory != nullptr || markersWanted_; }

    // ---- The mission's map link --------------------------------------------------------------
    bool Quiet() const override { return Busy; }
    void SetQuiet(bool quiet) override { Busy = quiet; }
    void MarkDirty() override { GridDirty = true; }
    void Redraw() override { RefreshMap(); }
    TGenericMissionObject* SelectedObject() const override { return Selected; }
    void Select(TGenericMissionObject* object) override { SetSelected(object); }
    void DropSelectionMarker() override { SelectionImage.reset(); }
    TMarkerFactory* Markers() const override { return MarkerFactory; }
    void ObjectFreed(const TGenericMissionObject& object) noexcept override;
    void AllObjectsFreed() noexcept override;
    void MissionClosing() noexcept override;

  private:
    TMissionData& mission_;
    bool closing_ = false;
    bool markersWanted_ = false;
};

// The map of mission: the one attached to it, else a new one attached now.
TMissionMap& MapOf(TMissionData& mission);
const TMissionMap& MapOf(const TMissionData& mission);

} // namespace ulv
