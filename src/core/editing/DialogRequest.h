#pragma once

// What a command dialog is asked to show: one parameter object of any layout, plus the two
// switches of the troop and number components. The app runs the component that matches the
// object's type (TUlvEditXYObject -> TUlvEditXYDlg, ...) with the object's Command.

#include "editing/DialogRunner.h"
#include "editing/ParameterObjects.h"

#include <QString>

#include <optional>
#include <variant>

namespace ulv {

using TParameterObject =
    std::variant<TUlvEditXYObject, TUlvEditXYDropDownObject, TUlvEditBuildingObject,
                 TUlvEditDropDownObject, TUlvEditNumDropDownObject, TUlvEditColorObject,
                 TUlvEditNumObject, TUlvEditNumDropDownDropDownObject, TUlvEditXYNumObject,
                 TUlvEditXYDirObject, TUlvEditTroopObject, TUlvEditAIDefenceObject,
                 TUlvEditAIAttackObject>;

struct TDialogRequest {
    TParameterObject Object{TUlvEditXYObject(uvoNull)};
    // TUlvEditTroopDlg::ShowExtra: the targets and the full condition can be edited.
    bool ShowExtra = false;
    // TUlvEditNumDlg::AllowDefault and TUlvEditXYDlg::AllowDefault: an AI value or a defence
    // formation may be "Default" (-1).
    bool AllowDefault = false;
    // TUlvEditNumDropDownDropDownDlg::FirstPlayer: the number a goal's "of player" shows for the
    // first team: 0 on a script line, which carries the script's own number; 1 on the tree,
    // which counts teams from 1.
    int32_t FirstPlayer = 0;
};

// The command and mode of the object, whatever its layout.
TUlvObjectType CommandOf(const TParameterObject& object);
TUlvObjectMode ModeOf(const TParameterObject& object);

// The script line of a one-line object (GetText). The AI attack block, the house and the team
// colour of the tree have no one line: std::logic_error.
QString CommandLineOf(const TParameterObject& object);

// What the dialog component of the object's layout stores after OK without a change: every list
// choice turned from its list position into the value the script carries (a colour kept as
// "Custom" gives back the value that came in), and for a troop group without its tree-only
// controls no targets and no full condition.
void ConfirmUnchanged(TDialogRequest& request);

} // namespace ulv
