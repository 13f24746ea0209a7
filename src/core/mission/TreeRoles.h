#pragma once

// The tree popup menu as data: the role of the selected node and, for each role, the caption,
// icon, action and enabled state of the menu's eight items. The window's pmTreeView shows the
// menu this computes and runs the action of the item chosen.

#include "i18n/Strings.h"

#include <array>
#include <cstdint>

namespace ulv {

class TMissionData;
class TTreeNode;

// The roles, tested in this order; the first that matches decides the menu.
enum class TTreeNodeRole {
    None,     // no node selected (an empty tree)
    Team,     // a top-level node whose text is not exactly "Generic"
    Category, // an object of Kind 0 whose SubKind is neither 0 nor 13 (Alliances is none here)
    Setting,  // an object of kind 4, 13, 18, 24-29, 35, 36, 38, 39, 42, 43, 46 or 48
    Item,     // an object of another kind above 0
    Other     // "Generic", group nodes, the Alliances category
};
TTreeNodeRole NodeRole(const TTreeNode* node);

// What a popup item runs.
enum class TTreeAction {
    None,           // nothing bound (the form's empty bindings)
    ExpandCollapse, // TVExpandNode
    Properties,     // TreeViewDblClick (EditTreeItem)
    MoveUp,         // TVNodeMoveUp
    MoveDown,       // TVNodeMoveDown
    AddChild,       // TVAddChildNode ("Add New")
    AddAfter,       // TVAddNode ("Add Item (After)")
    AddTeam,        // TVAddTeamNode
    DeleteAll,      // TVDeleteAllNode
    Delete,         // TVDeleteNode
    DeleteTeam,     // TVDeleteTeamNode
    Duplicate,      // TVDuplicateNode
    SetAsHuman,     // TVSetToHumanNode
    SetComment,     // SetCommentClick
    CenterScreen    // CenterScreenOnClick
};

struct TPopupItem {
    TRs Caption;
    int32_t Icon; // index into the popup's picture list; -1 for none
    TTreeAction Action;
    bool Enabled;

    friend bool operator==(const TPopupItem&, const TPopupItem&) = default;
};

inline constexpr int PopupItemCount = 8;
using TPopupMenu = std::array<TPopupItem, PopupItemCount>;

// The menu as the form defines it, before the first refresh: Properties (icon 0), Move Up (1),
// Move Down (2), Add Item (After) (3), Delete (4), Duplicate (none), Set Comment (none),
// Center Screen on (none); only the last enabled; the first and fifth bound to nothing.
TPopupMenu DesignPopupMenu();

// The menu for a node of a mission (nullptr: no node selected). previous is the menu as the
// last refresh left it: with no node, the last item keeps its state from there.
TPopupMenu PopupMenuFor(const TMissionData& mission, const TTreeNode* node,
                        const TPopupMenu& previous);

// The refresh before the menu shows and on every selection change: with nodes but none
// selected, selects the first top-level node; returns the menu for the selected node. The map is
// left alone: its document gives it the tree's selection when the batch of a change ends.
TPopupMenu RefreshTreePopup(TMissionData& mission, const TPopupMenu& previous);

} // namespace ulv
