#pragma once

// The map's state of one mission: the tile grid of its objects with the display list and the
// map view's per-mission state (map/MissionGrid.h), whether the map may redraw (Quiet) and must
// rebuild (GridDirty), the selected object with its marker, and the app's marker factory and
// map hooks. It is the mission's map link (mission/MapLink.h): mission objects and mission-floor
// code reach it through that.
//
// A map attaches itself to its mission when made and detaches when it goes; whoever shows the
// mission owns it (the document: TMissionDocument::MissionMap). A mission that goes first tells
// its map (MissionClosing), which from then on leaves the mission alone.

#include "map/MissionGrid.h"
#include "mission/MapImage.h"
#include "mission/MapLink.h"

#include <memory>
#include <vector>

namespace ulv {

class TGenericMissionObject;
class TMapData;
class TMapHooks;
class TMissionData;
class TMissionTree;

// The document that shows a map's mission (document/MissionDocument.h): it redraws the map, and
// runs the map's edits of the tree as operations of its own.
class TMapOwner {
  public:
    virtual ~TMapOwner();
    // What the map shows changed: one of its operations ended that said so, or objects went from
    // the mission outside them. The owner redraws the map when its batch ends (at once outside
    // one).
    virtual void MapChanged(TMissionMap& missionMap) = 0;
    // The map's own edits (a drop, placing, deleting) changed the mission.
    virtual void MapEdited(TMissionMap& missionMap) = 0;
    // One of the map's own operations (a mouse press or release, placing, a palette choice, a
    // game map or the display filters shown) begins or ends; the two come in pairs and may nest.
    // What the operation changes (the selection, the tree, the mission) is told as one change
    // when the outermost one ends.
    virtual void MapOperationBegins() {}
    virtual void MapOperationEnds() {}
    // The map asks to edit the tree's selected node (a double click, the popup's Properties) or
    // to delete it (the popup's Delete, a press in the delete mode of placing): the owner runs
    // the tree editor's edit or delete on it as an operation of its document, with the answers
    // (the dialogs) the window gave the document.
    virtual void EditSelectedNode(TMissionMap& missionMap) = 0;
    virtual void DeleteSelectedNode(TMissionMap& missionMap) = 0;
};

class TMissionMap final : public TMapLink {
  public:
    // Attaches the new map to mission (TMissionData::AttachMap).
    explicit TMissionMap(TMissionData& mission);
    // Detaches it again, unless the mission went first.
    ~TMissionMap() override;
    TMissionMap(const TMissionMap&) = delete;
    TMissionMap& operator=(const TMissionMap&) = delete;

    TMissionData& Mission() { return mission_; }
    const TMissionData& Mission() const { return mission_; }
    // True once the mission went (or took another map): the map never touches it again.
    bool MissionGone() const { return closing_; }

    // ---- The map's state ---------------------------------------------------------------------
    // Quiet and MarkDirty are the map link's (below). While quiet, RefreshMap does nothing. When
    // dirty, the next RefreshMap rebuilds the tile grid of mission objects; a new map starts
    // dirty, so the first redraw builds its grid.
    bool GridDirty() const { return gridDirty_; }
    void ClearDirty() {
        gridDirty_ = false;
        moved_.clear();
    }
    // The map's own edits that only moved an object (a drop): the next RefreshMap redraws the
    // tiles it left and took instead of rebuilding the whole grid (unless the grid is dirty, when
    // it rebuilds anyway). The moved objects in the order they were moved; a freed one leaves
    // the list.
    void ObjectMoved(TGenericMissionObject& object) { moved_.push_back(&object); }
    bool HasMovedObjects() const { return !moved_.empty(); }
    const std::vector<TGenericMissionObject*>& MovedObjects() const { return moved_; }
    // The selected mission object (the map's selection), or none; SetSelected changes it.
    TGenericMissionObject* Selected() const { return selected_; }
    // The marker that shows the selection on the map, or none before the first selection.
    TMapImage* SelectionImage() const { return selectionImage_.get(); }
    // The selection marker, made now when there is none.
    TMapImage& SelectionMarker();
    // The tile grid of mission objects over the map, its display list and the map view's
    // per-mission state. While nodes are deleted from the tree it holds the map quiet, and
    // redraws once afterwards when objects were freed.
    TMissionGrid& Grid() { return grid_; }
    const TMissionGrid& Grid() const { return grid_; }
    // The app's sides of markers and redraw (optional; null = plain markers, nothing shown).
    void SetMarkerFactory(TMarkerFactory* factory) { markerFactory_ = factory; }
    TMapHooks* Hooks() const { return hooks_; }
    void SetHooks(TMapHooks* hooks) { hooks_ = hooks; }
    // The game map the mission is shown on (terrain, cursor tile, scroll requests, display
    // filters); none: no map view, and the map's mouse and placing do nothing.
    TMapData* GameMap() const { return gameMap_; }
    void SetGameMap(TMapData* gameMap) { gameMap_ = gameMap; }

    // The document that redraws the map and runs its edits of the tree (none: the map redraws
    // itself, and its requests to edit or delete a node do nothing).
    void SetOwner(TMapOwner* owner) { owner_ = owner; }

    // The user changed the mission on the map: the owner is told (it marks its document
    // modified); nothing without an owner.
    void MarkEdited();
    // The map's requests for the tree's selected node, passed to the owner (TMapOwner::
    // EditSelectedNode, DeleteSelectedNode); nothing without one.
    void EditSelectedNode();
    void DeleteSelectedNode();
    // Objects went from the mission outside the map's operations (the grid's removal of nodes
    // ended): told to the owner as a change of what the map shows (TMapOwner::MapChanged); a
    // map without an owner redraws at once. Nothing while quiet.
    void ObjectsRemoved() { ShownChanged(); }
    // One of the map's own operations: it holds the map's owner for its length
    // (TMapOwner::MapOperationBegins), so that it comes out as one change. An operation that
    // changed what the map shows (the placing preview, the display filters, the game map, a drop)
    // says so; when the outermost operation ends, the map's owner is told (TMapOwner::
    // MapChanged, which redraws the map at the end of its batch) and a map without an owner
    // redraws itself. Nothing is redrawn while a failure passes through.
    class TOperation {
      public:
        explicit TOperation(TMissionMap& missionMap);
        ~TOperation();
        TOperation(const TOperation&) = delete;
        TOperation& operator=(const TOperation&) = delete;

        void ShownChanged() const { map_.shownChanged_ = true; }

      private:
        TMissionMap& map_;
        TMapOwner* owner_;
    };
    // The redraw itself, the owner's (and a test's) to call: nothing while quiet. Otherwise
    // rebuilds the grid when it is dirty (and clears that), then lets the hooks present the map.
    void RefreshMap();
    // Makes object the selected one (none clears the selection), places the selection marker
    // and lets the hooks show it.
    void SetSelected(TGenericMissionObject* object);
    // Gives every object of the tree that lacks its markers its markers (TGenericMissionObject::
    // EnsureMarkers, through the marker factory), and from then on every object attached to the
    // mission's tree gets its markers then. The grid calls it when it builds; a load without a
    // map makes no markers.
    void EnsureMarkers();
    // The same for one object: the grid gives each object its markers in the walk that draws
    // it, so a build walks the tree once.
    void EnsureMarkers(TGenericMissionObject& object);
    // Frees the markers of every object of the mission, for a while when the map is not used:
    // the grid lets go of its objects as when they are all freed, and its next build (the next
    // RefreshMap, which rebuilds) makes the markers again. The document does it before it reads a
    // second mission beside this one to take its place.
    void ReleaseMarkers() noexcept;
    // True when objects get their markers as they are attached to the tree: there is a marker
    // factory, or the map has asked for markers (EnsureMarkers).
    bool WantsMarkers() const override { return markerFactory_ != nullptr || markersWanted_; }

    // ---- The mission's map link --------------------------------------------------------------
    bool Quiet() const override { return quiet_; }
    void SetQuiet(bool quiet) override { quiet_ = quiet; }
    void MarkDirty() override { gridDirty_ = true; }
    TGenericMissionObject* SelectedObject() const override { return selected_; }
    void Select(TGenericMissionObject* object) override { SetSelected(object); }
    void DropSelectionMarker() override { selectionImage_.reset(); }
    TMarkerFactory* Markers() const override { return markerFactory_; }
    void ObjectFreed(const TGenericMissionObject& object) noexcept override;
    void AllObjectsFreed() noexcept override;
    void MissionClosing() noexcept override;

  private:
    // The grid lets go of every object, and builds from the tree at the next redraw.
    void ForgetObjects() noexcept;
    // What the map shows changed: inside an operation, the operation's end tells; outside, the
    // owner is told (a map without one redraws). Nothing while quiet, nor once the mission went.
    void ShownChanged();

    TMissionData& mission_;
    bool quiet_ = false;
    bool gridDirty_ = true;
    TGenericMissionObject* selected_ = nullptr;
    std::unique_ptr<TMapImage> selectionImage_;
    TMissionGrid grid_;
    TMarkerFactory* markerFactory_ = nullptr;
    TMapHooks* hooks_ = nullptr;
    TMapData* gameMap_ = nullptr;
    TMapOwner* owner_ = nullptr;
    bool closing_ = false;
    bool markersWanted_ = false;
    std::vector<TGenericMissionObject*> moved_;
    // The map's operations open now, and whether one of them changed what the map shows.
    int operations_ = 0;
    bool shownChanged_ = false;
};

} // namespace ulv
