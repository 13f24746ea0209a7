/*
 * Carries out palette clicks and line edits on the script text. Both paths first settle what to
 * do, from the button's routine or from a plan made of the caret line, then run a dialog where one
 * is needed and write the resulting text. markModified_ is called after the script was written, so
 * the paths that end in a cancel or a refusal return before it.
 */
#include "editing/ScriptCommands.h"

#include "editing/AIAttackBlock.h"
#include "editing/LineEdit.h"

namespace ulv {

TScriptCommands::TScriptCommands(TLineBuffer& script, TDialogRunner& dialogs, TPrompts& prompts,
                                 std::function<void()> markModified)
    : script_(script), dialogs_(dialogs), prompts_(prompts),
      markModified_(std::move(markModified)) {}

void TScriptCommands::Show(const TEditMessage& message) {
    prompts_.MessageDlg(message.Text, message.Type, mbOK);
}

void TScriptCommands::Show(const TEditMessages& messages) {
    for (const TEditMessage& message : messages)
        Show(message);
}

bool TScriptCommands::PaletteButtonClick(QStringView objectName) {
    const TPaletteButton* button = FindPaletteButton(objectName);
    if (button == nullptr)
        return false;
    DisplayEditForm(button->Routine, button->Command, uvmAdd);
    // The result of DisplayEditForm is dropped: true means that the button exists, even when its
    // dialog was cancelled.
    return true;
}

void TScriptCommands::AddTextAtCurrent(const QString& text) {
    // The qualifier is needed: inside the class the plain name finds this one-argument method and
    // hides the free function.
    ulv::AddTextAtCurrent(script_, text);
    markModified_();
}

bool TScriptCommands::DisplayEditForm(TPaletteRoutine routine, TUlvObjectType command,
                                      TUlvObjectMode mode) {
    switch (routine) {
    case TPaletteRoutine::EditNoDlg:
        if (mode == uvmEdit) {
            Show({NoDialogMessage(command), TMsgDlgType::Information});
            return false;
        }
        AddTextAtCurrent(PaletteLine(command));
        return true;
    case TPaletteRoutine::AddText:
        AddTextAtCurrent(PaletteLine(command));
        return true;
    default:
        break;
    }
    TDialogRequest request = PaletteDialogRequest(routine, command, mode);
    if (!dialogs_.RunDialog(request))
        return false;
    // An attack is a block of lines, so it bypasses AddTextAtCurrent and has to call markModified_
    // itself. A returned message means that the insertion was refused, and the mark is left alone.
    if (const auto* attack = std::get_if<TUlvEditAIAttackObject>(&request.Object)) {
        if (const std::optional<TEditMessage> message = InsertAIAttackBlock(script_, *attack)) {
            Show(*message);
            return false;
        }
        markModified_();
        return true;
    }
    AddTextAtCurrent(CommandLineOf(request.Object));
    return true;
}

bool TScriptCommands::EditCurrentLine() {
    if (script_.LineCount() == 0)
        return false;
    const int32_t index = script_.CaretRow() - 1;
    TLineEditPlan plan = PlanLineEdit(script_.Line(index));
    switch (plan.Kind) {
    case TLineEditPlan::TKind::Nothing:
        return false;
    case TLineEditPlan::TKind::Messages:
        Show(plan.Messages);
        return false;
    case TLineEditPlan::TKind::MapFile: {
        const std::optional<QString> file = dialogs_.RunMapFileDialog(plan.MapFilePreset);
        // Only a missing value counts as cancel; an empty file name would still go on to
        // MapFileLineAfterOK.
        if (!file)
            return false;
        return ReplaceLine(index, MapFileLineAfterOK(plan, *file));
    }
    case TLineEditPlan::TKind::Dialog: {
        if (!dialogs_.RunDialog(plan.Dialog))
            return false;
        return ReplaceLine(index, LineAfterOK(plan));
    }
    case TLineEditPlan::TKind::AIAttackBlock:
        return EditAIAttackBlock();
    }
    return false;
}

bool TScriptCommands::ReplaceLine(int32_t index, const QString& text) {
    // OK without a change leaves the line, the undo history and the modified mark alone.
    if (text == script_.Line(index))
        return false;
    {
        // The inner block closes the group before markModified_ runs.
        TLineEditGroup group(script_);
        script_.ReplaceLine(index, text);
    }
    markModified_();
    return true;
}

bool TScriptCommands::EditAIAttackBlock() {
    TAIAttackBlockPlan plan = PlanAIAttackBlockEdit(script_);
    if (plan.Refused()) {
        Show(plan.Messages);
        return false;
    }
    TDialogRequest request;
    // The dialog works on a copy, so the plan still holds the block as it was read when
    // ReplaceAIAttackBlock gets both. The std::get below needs the dialog to leave the same object
    // type in the request; another type would throw.
    request.Object = plan.Object;
    if (!dialogs_.RunDialog(request))
        return false;
    const auto& edited = std::get<TUlvEditAIAttackObject>(request.Object);
    const TAIAttackBlockEdit result = ReplaceAIAttackBlock(script_, plan, edited);
    // A message and a change are tested separately, because a result may carry both.
    if (result.Message)
        Show(*result.Message);
    if (!result.Changed)
        return false;
    markModified_();
    return true;
}

} // namespace ulv
