#pragma once

// The text and picture of a tree item, rebuilt from its mission object after every edit, and
// the yes/no settings that an edit flips in place instead of opening a dialog.
//
// Texts per kind (English): "Farm at 12,30 with damadge 20 // near the river", "Serf at 5,7 // ",
// "25 Iron", "Destroy all troops of player 2", "Radius 10 at 40,40 // ", "Message 3 after 60
// seconds // ", "Type: Once Target: Closest Unit // ", " Team 2: Allied", "AI Max Recruits: 12",
// "Melee: 3 Rows, 12 Men", "12 Militia at 30,41 Moving to 35,50 on full health // ",
// "Map File: \"a.map\"". The kinds that keep a comment (KeepsComment) end in " // " and the
// comment, also when it is empty.

#include "vocabulary/CommandKinds.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace ulv {

class TGenericMissionObject;
class TTreeNode;

TItemEditAction ItemEditAction(int32_t kind);

// True for the kinds whose item text ends in the comment: 5, 6, 7, 21, 32, 34, 40, 45.
bool KeepsComment(int32_t kind);

struct TTreeItemLook {
    QString Text;
    int32_t Image = 0;
};

// Before the dialog of a troop group (32): a target whose flag is clear is set to -1, -1.
// Other kinds are left alone.
void PrepareItemForDialog(TGenericMissionObject& object);

// The text and picture of the item after an edit of its object (confirmed or not), from its
// fields; the picture stays node's where the kind has no picture of its own, and an AI setting
// keeps node's text up to its last colon. Nothing for the kinds whose node an edit leaves alone
// (ItemEditAction None). Derived fields are settled on the object as the text shows them: a troop
// group's Moving and Attacking flags (a move target wins and drops the attack target), a defence
// formation's Rows and Amount (both -1 when either is). A list position outside its list is the
// range failure (TUlvError InvalidInteger), thrown before the object is changed.
std::optional<TTreeItemLook> ItemLookAfterEdit(TGenericMissionObject& object,
                                               const TTreeNode& node);

// Flips the value of a toggle kind: an alliance entry's AllianceType 0 <-> 1, the Flag of 35, 38
// and 48, a Mission Type's 0 <-> 1 in a single-player mission and 2 <-> 3 in a multiplayer one.
// False, and nothing changed, for a value outside its pair or a kind that is no toggle.
bool ToggleItemValue(TGenericMissionObject& object, bool multiplayer);

// The picture of the Mission Type item (36) for a mission type: 121 Normal, 4 All Fighting,
// 145 Multiplayer, 151 Multiplayer All Fighting.
int32_t MissionTypeImage(TMissionType missionType);

} // namespace ulv
