#pragma once

// Structural operations of the mission tree editor on the tree's selected node: moving it among
// its siblings, adding an empty item after it or below it, duplicating, deleting one item or
// everything below a node, and the item comment. Each acts on mission.Tree().Selected(), does
// nothing without a selected node, marks the document modified through the host exactly when the
// operation changes (or may change) the mission, and keeps node texts and objects consistent. The
// operations redraw nothing: every change marks the map's grid dirty, and the mission document's
// notification of the change (document/MissionDocument.h) redraws the map once, when the
// operation's batch ends. Deleting frees the objects with the map quiet, so that no freed object
// redraws it on its own.
//
// Node roles: top-level nodes are "Generic" and the teams; a category node carries an object of
// Kind 0 whose SubKind is the kind of its items; a group node carries no object; an item node
// carries an object of Kind > 0. The screen-centre item of a team (kind 4, SubKind 4) is an item
// only: a mission file keeps one screen centre per team, so nothing is added below it.

#include "i18n/Strings.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace ulv {

class TGenericMissionObject;
class TMissionData;
class TTreeEditHost;
class TTreeNode;

// The picture of a new item whose dialog has not been confirmed yet.
inline constexpr int32_t NewItemImage = 144;
// The size of a map tile in pixels.
inline constexpr int32_t TilePixels = 40;

// Move Up / Move Down: the selected node changes places with its previous / next sibling and
// stays selected. True (and the document marked modified) when it moved; a first / last child
// stays where it is and nothing is marked.
bool MoveNodeUp(TMissionData& mission, TTreeEditHost& host);
bool MoveNodeDown(TMissionData& mission, TTreeEditHost& host);

// Add Item (After): a new item directly behind the selected node; Add New: a new item as the
// last child of the selected node (text " "). The new node's parent must be a category (an
// object of Kind 0), whose SubKind gives the new item's kind; otherwise nothing happens and
// nothing is marked. A category of AI attacks that holds AIAttackNumberCount attacks takes no
// more: the user is told ("No avalible AI Attack number", an error box) and nothing else
// happens. The document is marked modified, the new node (picture NewItemImage, an object with
// only its Kind set) is selected and edited at once with EditTreeItem: it stays when its dialog
// is confirmed and is deleted again (its parent selected) when not. The map stays quiet until
// the dialog is over. Returns the new node when it stayed, else nullptr.
TTreeNode* AddItemAfter(TMissionData& mission, TTreeEditHost& host);
TTreeNode* AddChildItem(TMissionData& mission, TTreeEditHost& host);
// The values a new item of the object's Kind starts its dialog with: those the command palette
// starts the same command with (a position 1,1; one man in one row; a radius of 10 to reveal, 5
// to defend; 20 men before an attack; a goal "destroy", a lost goal "save"), and a troop group
// without targets. Every other field stays empty.
void SetNewItemDefaults(TGenericMissionObject& object);

// Duplicate: a copy of the selected item in front of it (same text and pictures; an object of
// the same Kind with every data field from X to Comment copied; SubKind 0, Edited clear, its own
// markers). The selection stays on the copied node; no dialog. Needs an object; returns the
// copy, or nullptr (nothing marked) without one. An AI attack is not copied into a category that
// holds AIAttackNumberCount attacks: the user is told, as Add New tells it.
TTreeNode* DuplicateNode(TMissionData& mission, TTreeEditHost& host);

// True for the nodes Delete may remove: item nodes (below a top-level node, with an object of
// Kind > 0) that are no settings. "Generic", teams, categories and groups are never removed by
// it, nor a setting (a screen centre, an AI start position or value, an alliance entry, ...):
// the mission file writes each of those once, and the save needs it there.
bool IsDeletableItem(const TTreeNode* node);
// Delete: marks the document modified, selects the parent of the selected item and deletes the
// item with its subtree, freeing every object. A node that is no item is left alone (false).
bool DeleteNode(TMissionData& mission, TTreeEditHost& host);
// Delete All: asks "Are you sure you want to delete all items?" (warning, Yes and No). On Yes
// marks the document modified and deletes every descendant of the selected node with its
// object; the node, its object and its text stay. True when it deleted.
bool DeleteAllItems(TMissionData& mission, TTreeEditHost& host);
// Deletes every descendant of node, freeing their objects, with the map quiet meanwhile, and
// marks the map's grid dirty.
void DeleteDescendants(TMissionData& mission, TTreeNode& node);
// Deletes node with its subtree and objects with the map quiet meanwhile; the map follows what
// was removed (a node without children is taken off its grid in place, anything else rebuilds
// the grid).
void DeleteSubtree(TMissionData& mission, TTreeNode& node);
// Runs removal (which deletes nodes) with the map quiet, so the objects it frees do not redraw
// the map one by one, and marks the map's grid dirty for the redraw the change brings.
void RemoveQuietly(TMissionData& mission, const std::function<void()>& removal);
// After an edit of the tree or its objects: the map's next redraw rebuilds its grid. A plain
// change of the selection needs none of this.
void MarkMapDirty(TMissionData& mission);

// A node text with its comment: the part before the first "//" (a blank in front of it stays;
// the whole text when it has none), then "// " and the comment. "Road at 3,4 // old" with
// "north" gives "Road at 3,4 // north"; "Team 2 //" with "left" gives "Team 2 // left".
QString CommentedText(const QString& text, const QString& comment);
// Set comment: with a selected node, marks the document modified first of all, whatever
// follows; for a node with an object, asks through host.InputBox (caption "Set comment", prompt
// "Please enter the comment for this item", the current comment as default), stores the answer
// as a file gives it back (CommentAsRead) in the object's Comment and rewrites the node text
// with CommentedText. Cancelling keeps the old comment (the text is still rewritten). False when
// no node or no object was there.
bool SetItemComment(TMissionData& mission, TTreeEditHost& host);
// A comment as a load reads it back from its line: without the blanks and control characters
// (codes up to 32) at its ends, which the reader trims. What stands between stays as typed.
QString CommentAsRead(const QString& text);
// True when the mission's code page can store every character of the text (a comment that it
// cannot would be written as "?").
bool FitsMissionCodePage(const QString& text);
// Why a comment cannot be stored as typed: a character the mission's code page lacks
// (umain_rscommentcodepage), or "//", which a reloaded file takes out of a comment
// (umain_rscommentmarker). Nothing for a comment the file keeps as it is.
std::optional<TRs> CommentRefusal(const QString& text);

// Center Screen on: the scroll position that centres the object's tile in a map view of the
// given visible size: (X * 40 - width / 2, Y * 40 - height / 2), integer division, unclamped
// (the view clamps it to its scroll range).
QPoint CenterScrollPosition(const TGenericMissionObject& object, QSize viewSize);

} // namespace ulv
