#pragma once

// The command palette of the Script page: eight pages of buttons, each inserting one command
// below the caret line. A button names its command and the routine that inserts it: most open
// their dialog in "add" mode with the routine's defaults and insert the line after OK; the
// parameterless ones insert their line at once.

#include "editing/DialogRequest.h"
#include "i18n/Strings.h"
#include "vocabulary/Types.h"

#include <QString>
#include <QStringView>

#include <span>

namespace ulv {

// The insertion routines: EditNoDlg and AddText insert "!" + the command's keyword directly,
// the others open the dialog of their layout (EditXY: the X/Y dialog, ...).
enum class TPaletteRoutine {
    EditXY,
    EditXYNum,
    EditXYDir,
    EditTroop,
    EditAIDefence,
    EditAIAttack,
    EditXYDropDown,
    EditDropDown,
    EditNumDropDown,
    EditNumDropDownDropDown,
    EditNum,
    EditNoDlg,
    AddText,
};

struct TPalettePage {
    const char* ObjectName; // "tsMission", ...
    TRs Caption;
};

struct TPaletteButton {
    const char* Page;       // objectName of its page
    const char* ObjectName; // "btnClearUp", ...; the button's objectName
    TRs Caption;            // leading blanks belong to some captions
    TUlvObjectType Command;
    TPaletteRoutine Routine;
};

// The pages in their order, and every button in page order.
std::span<const TPalettePage> PalettePages();
std::span<const TPaletteButton> PaletteButtons();
// The button with that objectName, or null.
const TPaletteButton* FindPaletteButton(QStringView objectName);

// The dialog a routine opens for a command: the routine's parameter object with the command,
// the mode and the routine's defaults. EditNoDlg and AddText have no dialog
// (std::logic_error).
TDialogRequest PaletteDialogRequest(TPaletteRoutine routine, TUlvObjectType command,
                                    TUlvObjectMode mode = uvmAdd);

// The line that EditNoDlg and AddText insert: "!" + the command's keyword, "!CLEAR_UP 255" for
// uvoClearAll.
QString PaletteLine(TUlvObjectType command);

} // namespace ulv
