#pragma once

// The mission being edited: its tree of mission objects, the link to the map that shows it
// (mission/MapLink.h), the services through which the core reaches the screen, and the
// operations the loader, parser and writer share.
//
// The map: the map side's state (map/MissionMap.h) attaches itself to the mission while it lives;
// whoever shows the mission owns it (the document). A mission going first tells its map, which
// then leaves it alone. Without one, MapLink() answers through a link that does nothing, so a
// load without a map makes no markers. The tree knows the map too
// (TMissionTree::AttachedMap): it gives its objects their markers when they are attached to its
// nodes and tells the map when they go, whichever other missions exist at the time.
//
// The tree: by default a TMissionData owns its tree. Constructed with an outside tree (the one
// the main window shows across missions), it takes that one over from the mission that used it
// before (the tree forgets the earlier map until this mission attaches its own) and leaves it
// alone when destroyed, but for the link to its map. An owned tree is emptied in the destructor
// with the map told it is closing, so the objects' destruction never redraws the map.
//
// Loading, parsing and writing are the script's (script/Loader.h, script/Parser.h,
// script/Writer.h); what only a load needs lives in its TLoadState (script/LoadState.h).

#include "i18n/Strings.h"
#include "mission/Errors.h"
#include "mission/FileKind.h"
#include "mission/MapLink.h"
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

    // ---- The map -----------------------------------------------------------------------------
    // The attached map, or a link that does nothing.
    TMapLink& MapLink() const;
    // The attached map, or none.
    TMapLink* AttachedMap() const { return map_; }
    // Attaches a map, which must stay until it detaches or the mission tells it that it closes
    // (TMapLink::MissionClosing); from now on the tree tells it about its objects. A map attached
    // before is told that the mission closes for it, and is no longer told anything.
    void AttachMap(TMapLink& map);
    // Detaches map when it is the attached one (a map going before its mission).
    void DetachMap(const TMapLink& map);

    // ---- Services (optional; null = silent) -----------------------------------------------
    TErrorSink* ErrorSink = nullptr;
    TProgressSink* ProgressSink = nullptr;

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
    // placeholders already there stay, none when there was none). Every object leaves the tree
    // and the map without a redraw, then the selection marker goes. The nodes that went are
    // returned with their objects, for the caller to free where it likes (dropping the result
    // frees them at once); nodes and objects that cannot wait are freed here (see
    // TMissionTree::DetachTopLevel).
    TDetachedNodes ClearMission(bool again);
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
    TMapLink* map_ = nullptr;
    std::unique_ptr<TMissionTree> ownedTree_;
    TMissionTree* tree_;
};

} // namespace ulv
