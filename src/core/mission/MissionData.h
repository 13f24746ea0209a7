#pragma once

// The mission being edited: its tree of mission objects, the map state that mission objects
// touch when they are freed (Busy, GridDirty, Selected, SelectionImage), the services through
// which the core reaches the screen, and the operations the loader, parser and writer share.
//
// One instance is current at a time: the global MissionData. Mission objects report their
// destruction to it (grid dirty, map refresh, selection). The shell replaces it for every new,
// opened or re-read mission, after ClearMission has emptied the tree.
//
// The tree: by default a TMissionData owns its tree. Constructed with an outside tree (the one
// the main window shows across missions), it uses that one and leaves it alone when destroyed.
// An owned tree is emptied in the destructor with the mission made current and Busy set, so the
// objects' destruction touches this mission only and never calls the map hooks.
//
// Loading, parsing and writing are the script's (script/Loader.h, script/Parser.h,
// script/Writer.h); what only a load needs lives in its TLoadState (script/LoadState.h).

#include "i18n/Strings.h"
#include "map/MissionGrid.h"
#include "mission/Errors.h"
#include "mission/FileKind.h"
#include "mission/MapImage.h"
#include "mission/MissionTree.h"
#include "mission/Services.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace ulv {

class TGenericMissionObject;

class TMissionData {
  public:
    TMissionData();
    explicit TMissionData(TMissionTree& tree);
    ~TMissionData();
    TMissionData(const TMissionData&) = delete;
    TMissionData& operator=(const TMissionData&) = delete;

    TMissionTree& Tree() { return *tree_; }
    const TMissionTree& Tree() const { return *tree_; }

    // ---- Map state -----------------------------------------------------------------------
    // While set, RefreshMap does nothing.
    bool Busy = false;
    // When set, the next RefreshMap rebuilds the tile grid of mission objects. A new mission
    // starts with it set, so the first redraw builds its grid.
    bool GridDirty = true;
    // The selected mission object (the map's selection), or none.
    TGenericMissionObject* Selected = nullptr;
    // The marker that shows the selection on the map.
    std::unique_ptr<TMapImage> SelectionImage;
    // The tile grid of mission objects over the map, its display list and the map view's
    // per-mission state (map/MissionGrid.h). While nodes are deleted from the tree it holds
    // Busy, and redraws once afterwards when objects were freed.
    TMissionGrid Grid;

    // ---- Services (optional; null = silent) -----------------------------------------------
    TErrorSink* ErrorSink = nullptr;
    TMarkerFactory* MarkerFactory = nullptr;
    TMapHooks* MapHooks = nullptr;
    TProgressSink* ProgressSink = nullptr;

    // Nothing while Busy is set. Otherwise rebuilds the grid when GridDirty is set (and clears
    // it), then lets MapHooks present the map.
    void RefreshMap();
    // Makes object the selected one (none clears the selection), places the selection marker
    // and lets MapHooks show it.
    void SetSelected(TGenericMissionObject* object);
    // Gives every object of the tree that lacks its markers its markers (TGenericMissionObject::
    // EnsureMarkers, through MarkerFactory), with this mission made current while it runs, and
    // from then on every new object of this mission gets its markers when it is made. The map
    // grid calls it when it builds; a load without a map makes no markers.
    void EnsureMarkers();
    // The same for one object: the map grid gives each object its markers in the walk that draws
    // it, so a build walks the tree once.
    void EnsureMarkers(TGenericMissionObject& object);
    // True when new objects get their markers at once: there is a MarkerFactory, or the map has
    // asked for markers (EnsureMarkers).
    bool WantsMarkers() const { return MarkerFactory != nullptr || markersWanted_; }

    // ---- Look-ups and tree helpers ----------------------------------------------------------
    // Number of top-level nodes whose text begins with rsteam + " " in exactly that case (an
    // item such as "Team Stone" deeper down is no team).
    int32_t TeamCount() const;
    // True when the "Mission Type" node has an object whose MissionType is 2 or 3.
    bool IsMultiplayer() const;
    // The same for a "Mission Type" node already found (none: false).
    static bool IsMultiplayerType(const TTreeNode* missionType);
    // Gives node a new team object (kind 15, TeamKind 3, Player player, Flag false); an object
    // the node had is freed.
    void AddCurrPlayerObject(TTreeNode* node, int32_t player);
    // First node in depth-first order whose text begins with prefix (ASCII case-folded); with a
    // parent only below it. See TMissionTree::FindNode.
    TTreeNode* FindNode(const QString& prefix, const TTreeNode* parent = nullptr) const;
    // FindNode of a title in the running language (after a blank when leadingBlank is set), the
    // way the parser finds categories, groups and settings.
    TTreeNode* FindNode(TRs title, const TTreeNode* parent = nullptr,
                        bool leadingBlank = false) const;
    // The team node of a 0-based player: the first top-level node whose text begins with
    // rsteam + " " + (player + 1), ASCII case-folded, the number matched whole ("Team 1" never
    // finds "Team 10 ...").
    TTreeNode* FindTeamNode(int32_t player) const;
    // Empties the tree before a mission is built into it, leaving only the selected placeholder
    // node "Loading... Please wait", a new top-level node (again: no new node; the top-level
    // placeholders already there stay, none when there was none). Frees every object without
    // redrawing the map, then the selection marker.
    void ClearMission(bool again);
    // Selects the Generic node and deletes the placeholder, when the tree has more than one node
    // and a Generic node.
    void RemoveLoadingNode();
    // Deletes every descendant of node (objects freed first); node and its object stay.
    void DeleteAllBelow(TTreeNode* node);

    // ---- Error report ---------------------------------------------------------------------
    // Builds the error report's message (ErrorReportMessage) and shows it through ErrorSink.
    void ReportError(const QString& function, const QString& kindText, const QString& section,
                     const QString& lastCommand, const QString& notes);
    void ReportError(const QString& function, TFailureKind kind, const QString& section,
                     const QString& lastCommand, const QString& notes);

    // ---- Team colour defaults (forward to the vocabulary) ----------------------------------
    static int32_t DefaultTeamPaletteIndex(int32_t player);
    static QString DefaultTeamRemap(int32_t player);

  private:
    std::unique_ptr<TMissionTree> ownedTree_;
    TMissionTree* tree_;
    bool destroying_ = false;
    bool markersWanted_ = false;
};

// The current mission (may be null).
extern TMissionData* MissionData;

} // namespace ulv
