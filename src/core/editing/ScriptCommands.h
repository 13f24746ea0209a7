#pragma once

// The command palette and "Edit Current Line" over the script text, whole: the window builds
// one over its script editor and calls it from its handlers.
//
//     TScriptCommands commands(scriptBuffer, dialogRunner, prompts,
//                              [this] { document_->MarkModified(); });
//     commands.PaletteButtonClick(u"btnClearUp");   // a palette button's click
//     commands.EditCurrentLine();                   // TfrmUlvEd::EditCurrentLine
//
// Dialogs run through the dialog runner, messages through the prompts (a box with an OK
// button). Every change of the script is one undo step and marks the document modified;
// Cancel, OK without a change, a refused line and a message change neither.

#include "editing/DialogRequest.h"
#include "editing/EditMessages.h"
#include "editing/MemoryLineBuffer.h"
#include "editing/Palette.h"
#include "ports/Prompts.h"

#include <QString>
#include <QStringView>

#include <functional>

namespace ulv {

class TScriptCommands {
  public:
    TScriptCommands(TLineBuffer& script, TDialogRunner& dialogs, TPrompts& prompts,
                    std::function<void()> markModified);

    // The click of a palette button by its objectName; false when no button has that name.
    bool PaletteButtonClick(QStringView objectName);

    // The insertion routine of a palette button (routine, command, mode): opens the routine's
    // dialog with its defaults and inserts the command's line below the caret line after OK
    // (an AI attack inserts its block with the lowest free number). EditNoDlg in mode uvmEdit
    // only says that the command has no dialog. True when the script changed.
    bool DisplayEditForm(TPaletteRoutine routine, TUlvObjectType command,
                         TUlvObjectMode mode = uvmAdd);

    // Inserts a line below the caret line and marks the document modified.
    void AddTextAtCurrent(const QString& text);

    // Edits the caret line (or the AI attack block around it) through its command's dialog.
    // True when the script changed; OK without a change leaves it as it was. Unless the script
    // changed, the caret (and the selection and the view) stays where it was.
    bool EditCurrentLine();

  private:
    bool ReplaceLine(int32_t index, const QString& text);
    void Show(const TEditMessages& messages);
    void Show(const TEditMessage& message);
    bool EditAIAttackBlock();

    TLineBuffer& script_;
    TDialogRunner& dialogs_;
    TPrompts& prompts_;
    std::function<void()> markModified_;
};

} // namespace ulv
