#pragma once

// Editing the mission object of a tree item through the dialog of its kind (the tree path of
// the edit routines). The object's fields go into the dialog's parameter object as they are
// (list positions); after OK the values come back (choices as game codes), are turned into
// list positions again and written into the object, and Edited is set. Cancel changes nothing.
// Neither the node, its text, the map nor the document's modified mark are touched here: the
// tree editor does that.

#include "editing/DialogRequest.h"
#include "editing/DialogVariants.h"
#include "mission/MissionObject.h"

#include <cstdint>
#include <optional>

namespace ulv {

// The dialog form that edits a tree item of this kind; nothing for a kind without one.
std::optional<TUlvDialogForm> TreeEditForm(int32_t kind);

// The dialog for the object, in edit mode, filled from its fields; nothing for a kind without
// one. A colour row outside the colour table is the range failure of ListAt.
std::optional<TDialogRequest> TreeDialogRequest(const TGenericMissionObject& object);

// Writes the values of a confirmed dialog back into the object and sets Edited. A code that
// has no list position is the range failure (TUlvError InvalidInteger), and then nothing is
// written.
void StoreTreeDialog(const TDialogRequest& request, TGenericMissionObject& object);

// The whole tree path: true when the dialog was confirmed and the object changed.
bool EditTreeObject(TGenericMissionObject& object, TDialogRunner& dialogs);

} // namespace ulv
