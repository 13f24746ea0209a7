#pragma once

// The edit of the tree's selected item (a double click in the tree, the popup's
// Properties/Toggle item, the map marker's Properties item or double click, and the end of
// adding a new item), as a guarded operation "Edit Tree View Item".
//
// With no selected node nothing happens. A node without a parent or without an object marks
// nothing; it only clears the map selection and redraws the map. Otherwise:
//   01: Preperations          the document is marked modified (before any dialog, whatever
//                             its outcome); a node with picture NewItemImage is a new item.
//   02: Opening dialog        the item's action (ItemEditAction): its dialog through
//                             host.EditObject (a troop group prepared first), a toggle, or the
//                             map-file form; then text and picture from ItemLookAfterEdit, set
//                             together. A new item whose object is still not Edited is deleted
//                             again (its parent selected).
//   03: Updating graphical display
//                             the map selects the selected node's object when it has a marker,
//                             else none; after an edit its grid is marked dirty (the
//                             document's notification of the edit redraws it), else it is
//                             redrawn.
// A failure of a ladder kind is reported in the error report with its stage as the section and
// ends the operation: the node keeps its old text and picture, nothing is rolled back. A new
// item is deleted also when its dialog failed, so that no zeroed item can be saved. Failures
// outside the ladder pass on.

namespace ulv {

class TMissionData;
class TTreeEditHost;

// False when it deleted the new item it was given, else true.
bool EditTreeItem(TMissionData& mission, TTreeEditHost& host);

} // namespace ulv
