#pragma once

// What the command dialogs show for a command: the title, the label and check box captions, the
// spin ranges and start values, which name list fills each list and which code table turns its
// chosen row into the value that is stored; and the enable rules of the troop and AI attack
// forms. The forms (app) keep only the arrangement of their controls and ask this table for the
// rest, by the control's objectName.
//
// Every text is read in the running language.

#include "vocabulary/CommandKinds.h"
#include "vocabulary/Types.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>

namespace ulv {

// The name lists a dialog list is filled from, in list order (row = list position).
enum class TNameList {
    None, // the list stays empty for this command
    Buildings,
    Units,
    Animals,
    AITroops,
    Wares,
    Weapons,
    Allies,
    Goals,
    GoalStatuses,
    Troops,
    AILines,
    AIAttackTypes,
    AIAttackTargets,
    NamedColours, // colour rows 0 to 59, and row 60 ("Custom") only when it is the chosen row
    AllColours,   // colour rows 0 to 60
};

// What a chosen row is stored as.
enum class TCodeTable {
    Row, // the row itself
    Buildings,
    Units,
    Animals,
    AITroops,
    Wares,
    Weapons,
    Allies,
    Goals,
    GoalStatuses,
    Troops,
    AILines,
    AIAttackTypes,
    AIAttackTargets,
    ColourPalette, // the colour row's palette index
    ColourRemap,   // the colour row's remap text (ColourRemapOfRow)
};

struct TSpinVariant {
    int32_t Min = 0;
    int32_t Max = 0;
    int32_t Value = 0;
};

struct TListVariant {
    TNameList List = TNameList::None;
    TCodeTable Codes = TCodeTable::Row;
};

// "Add <name>" for uvmAdd, "Edit <name>" for uvmEdit, the command's name alone for any other
// mode. A command outside the table is the range failure of ListAt.
QString DialogCaption(int32_t command, int32_t mode);

// The caption of a label or check box of a form for a command; empty where the form shows none.
// A control the table does not know is a programming error (std::logic_error).
QString VariantLabel(TUlvDialogForm form, QStringView control, int32_t command);
TSpinVariant VariantSpin(TUlvDialogForm form, QStringView control, int32_t command);
TListVariant VariantList(TUlvDialogForm form, QStringView control, int32_t command);

// The texts of a name list in list order; `chosen` matters only for NamedColours.
QStringList NameListTexts(TNameList list, int32_t chosen = NoPosition);

// The value stored for a chosen row: its code, palette index or the row itself. A row outside
// the table is the range failure of CodeAt/ListAt; ColourRemap has no number
// (std::logic_error).
int32_t CodeOfRow(TCodeTable codes, int32_t row);
// The remap text of a colour row (range failure outside 0 to 60).
QString ColourRemapOfRow(int32_t row);

// The AI value commands (24 to 29) whose amount has a "Default" (-1) on the tree.
bool HasDefaultAmount(int32_t command);

// Which parts of the troop form can be used: the three check boxes only when a tree item is
// edited (showExtra), the move target with "Moving to" checked, the attack target with
// "Attacking To" checked.
struct TTroopEnables {
    bool Extras = false;
    bool MoveTarget = false;
    bool AttackTarget = false;
};
TTroopEnables TroopEnables(bool showExtra, bool movingTo, bool attackingTo);

// Which parts of the AI attack form can be used: the four group counts unless every troop
// attacks (type 2), the time before the attack for a once-off attack (type 1), the custom target
// for target 3. Any other value (-1: nothing chosen) matches none of these.
struct TAIAttackEnables {
    bool Groups = false;
    bool Time = false;
    bool CustomTarget = false;
};
TAIAttackEnables AIAttackEnables(int32_t attackType, int32_t target);

} // namespace ulv
