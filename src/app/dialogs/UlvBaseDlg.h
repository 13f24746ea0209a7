#pragma once

// The shared part of the dialog components (UlvDialogComponents.h): the parent window, the
// prompts interface that runs the form, and the steps of Execute.

#include "FormPrompts.h"
#include "dialogs/UlvBaseDlgForm.h"
#include "editing/DialogVariants.h"
#include "vocabulary/Types.h"

class QWidget;

namespace ulv {

class TUlvBaseDlg {
  public:
    TUlvBaseDlg(QWidget* parent, TUlvObjectType command, TFormPrompts& prompts)
        : Command(command), parent_(parent), prompts_(prompts) {}
    virtual ~TUlvBaseDlg();
    TUlvBaseDlg(const TUlvBaseDlg&) = delete;
    TUlvBaseDlg& operator=(const TUlvBaseDlg&) = delete;

    virtual bool Execute() = 0;

    // The command the form is built for.
    TUlvObjectType Command;

  protected:
    // Throws the access failure when no parameter object was assigned.
    static void RequireObject(const void* object);
    int RunModal(TUlvBaseDlgForm& form);
    QWidget* Parent() const { return parent_; }

  private:
    QWidget* parent_;
    TFormPrompts& prompts_;
};

// The steps every component shares; a component fills in LoadForm, BeforeShow and StoreForm.
template <class TForm, class TObject> class TUlvDlgOf : public TUlvBaseDlg {
  public:
    using TUlvBaseDlg::TUlvBaseDlg;

    bool Execute() override {
        RequireObject(Obj);
        TForm form(Parent(), Command);
        Form = &form;
        struct TRelease {
            TForm*& Form;
            ~TRelease() { Form = nullptr; }
        } release{Form};
        form.setWindowTitle(DialogCaption(Obj->Command, Obj->Mode));
        LoadForm();
        BeforeShow();
        const bool ok = RunModal(form) == mrOK;
        if (ok)
            StoreForm();
        return ok;
    }

    // The form while Execute runs; null before and after.
    TForm* Form = nullptr;
    // The parameter object, assigned by the caller before Execute.
    TObject* Obj = nullptr;

  protected:
    virtual void LoadForm() = 0;
    virtual void BeforeShow() {}
    virtual void StoreForm() = 0;
};

} // namespace ulv
