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
// LoadMission, SaveMission and ProcessCommand are defined with the loader, the writer and the
// parser (src/core/script/).

#include "i18n/Strings.h"
#include "map/MissionGrid.h"
#include "mission/Errors.h"
#include "mission/FileKind.h"
#include "mission/LoadReport.h"
#include "mission/MapImage.h"
#include "mission/MissionTree.h"
#include "mission/Services.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace ulv {

class TGenericMissionObject;
class TLookupCache;
struct TNormalisedScript;

// What a load did.
struct TLoadResult {
    // The source was there: the file existed (always true for script text).
    bool Read = false;
    // The load ran to its end; false when a failure of the load itself stopped it (reported).
    bool Completed = false;
    // Commands that failed and were reported in the error report; the tree lacks what they
    // would have added.
    int32_t ReportedCommands = 0;
    // The lines of the source that the load did not take up (mission/LoadReport.h), in order.
    std::vector<TUnreadLine> Unread;
    bool Ok() const { return Read && Completed && ReportedCommands == 0 && Unread.empty(); }
};

// What the parser noted while it read the commands of one line, which the loader turns into the
// line's entry of the load's report.
struct TCommandNotes {
    // A handler, an alias or the common tail took the command up.
    bool Taken = false;
    // The command failed and was reported in the common error report.
    bool Refused = false;
    // A value that should be a number is not one (it was read as its default).
    bool NotANumber = false;
};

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
    // Gives node a new team object (kind 15, TeamKind 3, Player player, Flag false); an object
    // the node had is freed.
    void AddCurrPlayerObject(TTreeNode* node, int32_t player);
    // First node in depth-first order whose text begins with prefix (ASCII case-folded); with a
    // parent only below it. See TMissionTree::FindNode.
    TTreeNode* FindNode(const QString& prefix, const TTreeNode* parent = nullptr) const;
    // FindNode of a title in the running language (after a blank when leadingBlank is set), the
    // way the parser finds categories, groups and settings; kept while a load runs.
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

    // ---- Loader, writer, parser (defined in src/core/script/) ----------------------------
    // Reads a mission into the tree: source is a file name for an encoded or plain file, the
    // script itself for Text. A missing file is shown through the error sink and nothing else
    // happens. The loading display is shown while it runs and restored however it ends.
    TLoadResult LoadMission(const QString& source, TMissionFileKind kind);
    // Generates the script from the tree and writes it to fileName encoded or plain, or for
    // Text hands it to *text (no file); a file save given text hands it the file's text, as the
    // mission code page gives it back. Returns false, with the failure reported, no file changed
    // and text untouched, when generating or writing failed.
    bool SaveMission(const QString& fileName, TMissionFileKind kind, QString* text = nullptr);
    void ProcessCommand(int32_t index, const QString& text, QStringView keyword, int32_t position);
    void ProcessCommand(int32_t index, const QString& text, const QString& keyword,
                        int32_t position) {
        ProcessCommand(index, text, QStringView(keyword), position);
    }

    // Parser state: the 0-based player receiving the following commands and the starting
    // supplies group (0, 1, 2) of a multiplayer team. LoadMission resets both.
    int32_t CurrentPlayer = 0;
    int32_t SuppliesVariant = 0;
    // What the parser noted about the command being read (ProcessCommand and the handlers set
    // it; the loader clears it before each command of the text and reads it after).
    TCommandNotes CommandNotes;
    // The normalised script being loaded (its quoted names), while a load runs; else null.
    const TNormalisedScript* LoadingScript = nullptr;
    // The look-ups kept while a load runs (mission/LookupCache.h); else null. FindTeamNode,
    // IsMultiplayer and FindNode of a title use it when there is one.
    TLookupCache* LoadCache() const { return loadCache_.get(); }

  private:
    TTreeNode* ScanForTeamNode(int32_t player) const;

    std::unique_ptr<TMissionTree> ownedTree_;
    std::unique_ptr<TLookupCache> loadCache_;
    TMissionTree* tree_;
    bool destroying_ = false;
    bool markersWanted_ = false;
    // Commands whose processing failed and was reported, since the mission was made.
    int32_t reportedCommands_ = 0;
};

// The current mission (may be null).
extern TMissionData* MissionData;

} // namespace ulv
