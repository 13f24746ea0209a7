/*
 * Turns an edit request into a modal dialog and answers the tree editor's questions with the same
 * dialogs. RunDialog visits the object in the request, the overload for its layout picks the
 * component, and RunComponent builds that component, points it at the object and executes it.
 * Questions from the tree editor arrive at the answers class, which hands them to the dialog
 * runner or the prompts and itself runs the loop around the comment form. Both classes keep
 * references, so the prompts and the runner must outlive them.
 */
#include "WindowDialogRunner.h"

#include "FormPrompts.h"
#include "dialogs/UlvDialogComponents.h"
#include "dialogs/UlvEditCommentDlgForm.h"
#include "editing/TreeEdit.h"
#include "i18n/Strings.h"
#include "mission/TreeOps.h"

namespace ulv {

namespace {

// Runs the component TDlg over the object; `setUp` sets the component's switches first.
template <class TDlg, class TObject, class TSetUp>
bool RunComponent(QWidget* parent, TFormPrompts& prompts, TObject& object, TSetUp setUp) {
    TDlg dialog(parent, object.Command, prompts);
    // The component gets a pointer, not a copy, so an accepted dialog writes into the caller's
    // object. It must be set before Execute, which throws on a null Obj.
    dialog.Obj = &object;
    // The switches go in before Execute, which returns after the dialog has closed; set later they
    // would have no effect.
    setUp(dialog);
    return dialog.Execute();
}

template <class TDlg, class TObject>
bool RunComponent(QWidget* parent, TFormPrompts& prompts, TObject& object) {
    return RunComponent<TDlg>(parent, prompts, object, [](TDlg&) {});
}

// Runs the component of the object's layout.
struct TRunComponent {
    QWidget* Parent;
    TFormPrompts& Prompts;
    // Each switch reaches just the components that take it: ShowExtra the troop dialog,
    // AllowDefault the XY and the number dialog, FirstPlayer the number dialog with two
    // drop-downs. The other overloads ignore them.
    bool ShowExtra;
    bool AllowDefault;
    int32_t FirstPlayer;

    bool operator()(TUlvEditXYObject& o) const {
        return RunComponent<TUlvEditXYDlg>(
            Parent, Prompts, o, [this](TUlvEditXYDlg& d) { d.AllowDefault = AllowDefault; });
    }
    bool operator()(TUlvEditXYDropDownObject& o) const {
        return RunComponent<TUlvEditXYDropDownDlg>(Parent, Prompts, o);
    }
    bool operator()(TUlvEditBuildingObject& o) const {
        return RunComponent<TUlvEditBuildingDlg>(Parent, Prompts, o);
    }
    bool operator()(TUlvEditDropDownObject& o) const {
        return RunComponent<TUlvEditDropDownDlg>(Parent, Prompts, o);
    }
    bool operator()(TUlvEditNumDropDownObject& o) const {
        return RunComponent<TUlvEditNumDropDownDlg>(Parent, Prompts, o);
    }
    bool operator()(TUlvEditColorObject& o) const {
        return RunComponent<TUlvEditColorDlg>(Parent, Prompts, o);
    }
    bool operator()(TUlvEditNumObject& o) const {
        return RunComponent<TUlvEditNumDlg>(
            Parent, Prompts, o, [this](TUlvEditNumDlg& d) { d.AllowDefault = AllowDefault; });
    }
    bool operator()(TUlvEditNumDropDownDropDownObject& o) const {
        return RunComponent<TUlvEditNumDropDownDropDownDlg>(
            Parent, Prompts, o,
            [this](TUlvEditNumDropDownDropDownDlg& d) { d.FirstPlayer = FirstPlayer; });
    }
    bool operator()(TUlvEditXYNumObject& o) const {
        return RunComponent<TUlvEditXYNumDlg>(Parent, Prompts, o);
    }
    bool operator()(TUlvEditXYDirObject& o) const {
        return RunComponent<TUlvEditXYDirDlg>(Parent, Prompts, o);
    }
    bool operator()(TUlvEditTroopObject& o) const {
        return RunComponent<TUlvEditTroopDlg>(
            Parent, Prompts, o, [this](TUlvEditTroopDlg& d) { d.ShowExtra = ShowExtra; });
    }
    bool operator()(TUlvEditAIDefenceObject& o) const {
        return RunComponent<TUlvEditAIDefenceDlg>(Parent, Prompts, o);
    }
    bool operator()(TUlvEditAIAttackObject& o) const {
        return RunComponent<TUlvEditAIAttackDlg>(Parent, Prompts, o);
    }
};

} // namespace

TWindowDialogRunner::TWindowDialogRunner(QWidget* parent, TFormPrompts& prompts,
                                         TMapFileForm mapFileForm)
    : parent_(parent), prompts_(prompts), mapFileForm_(std::move(mapFileForm)) {}

bool TWindowDialogRunner::RunDialog(TDialogRequest& request) {
    // std::visit needs a matching overload for each layout the request can hold, so a new layout
    // without one in TRunComponent fails to compile.
    return std::visit(TRunComponent{parent_, prompts_, request.ShowExtra, request.AllowDefault,
                                    request.FirstPlayer},
                      request.Object);
}

std::optional<QString> TWindowDialogRunner::RunMapFileDialog(const QString& preset) {
    // Calling an empty std::function would throw, so a runner built without a map-file form
    // answers as if the user had cancelled.
    if (!mapFileForm_)
        return std::nullopt;
    return mapFileForm_(preset);
}

TWindowTreeAnswers::TWindowTreeAnswers(QWidget* parent, TFormPrompts& prompts,
                                       TDialogRunner& dialogs)
    : parent_(parent), prompts_(prompts), dialogs_(dialogs) {}

TPrompts& TWindowTreeAnswers::Prompts() {
    return prompts_;
}

bool TWindowTreeAnswers::EditObject(TGenericMissionObject& object) {
    return EditTreeObject(object, dialogs_);
}

std::optional<QString> TWindowTreeAnswers::EditMapFile(const QString& current) {
    return dialogs_.RunMapFileDialog(current);
}

QString TWindowTreeAnswers::InputBox(const QString& caption, const QString& prompt,
                                     const QString& defaultText) {
    // Owned here and freed however the prompt ends; Qt places it over the window.
    TUlvEditCommentDlgForm form(parent_);
    form.setWindowTitle(caption);
    form.SetPrompt(prompt);
    form.SetText(defaultText);
    // One form serves all rounds, so refused text is still there to correct. Typing "a // b"
    // brings the error box and then the form again; cancelling at that point gives defaultText,
    // not the refused text.
    for (;;) {
        // The caller gets defaultText on cancel and cannot tell this from an OK on unchanged text.
        if (prompts_.ExecModal(form) != mrOK)
            return defaultText;
        const QString text = form.Text();
        const std::optional<TRs> refusal = CommentRefusal(text);
        if (!refusal)
            return text;
        prompts_.MessageDlg(Rs(*refusal), TMsgDlgType::Error, {mbOK});
    }
}

} // namespace ulv
