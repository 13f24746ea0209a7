#pragma once

// Dialog components: one per command dialog. A component shows the form of its layout for one
// parameter object:
//
//     TUlvEditXYDlg dialog(mainWindow, uvoRoad, prompts);  // parent may be null
//     TUlvEditXYObject road(uvoRoad);
//     road.SetMode(uvmEdit);
//     road.X = 10; road.Y = 12;                            // choices as list positions
//     dialog.Obj = &road;
//     if (dialog.Execute()) ... road.GetText() ...         // choices now game codes
//
// Execute builds the form for the component's command, loads the object into it (title "Add"
// or "Edit" and the command's name), runs it modally through the prompts interface and, only
// after OK, stores the controls back into the object. It returns whether OK closed the form;
// Cancel, Esc or closing the window leave the object as it was. The form is freed on every
// path, failures included, and failures pass on to the caller. The component borrows the object
// and never frees it.

#include "dialogs/UlvBaseDlg.h"
#include "dialogs/UlvEditAIAttackDlgForm.h"
#include "dialogs/UlvEditAIDefenceDlgForm.h"
#include "dialogs/UlvEditBuildingForm.h"
#include "dialogs/UlvEditColorDlgForm.h"
#include "dialogs/UlvEditDropDownDlgForm.h"
#include "dialogs/UlvEditNumDlgForm.h"
#include "dialogs/UlvEditNumDropDownDlgForm.h"
#include "dialogs/UlvEditNumDropDownDropDownDlgForm.h"
#include "dialogs/UlvEditTroopDlgForm.h"
#include "dialogs/UlvEditXYDirDlgForm.h"
#include "dialogs/UlvEditXYDlgForm.h"
#include "dialogs/UlvEditXYDropDownDlgForm.h"
#include "dialogs/UlvEditXYNumDlgForm.h"
#include "editing/ParameterObjects.h"

namespace ulv {

class TUlvEditXYDlg : public TUlvDlgOf<TUlvEditXYDlgForm, TUlvEditXYObject> {
  public:
    using TUlvDlgOf::TUlvDlgOf;

    // Set when a defence formation is edited from the tree: rows and men can then be
    // "Default" (-1).
    bool AllowDefault = false;

  protected:
    void LoadForm() override;
    void StoreForm() override;
};

class TUlvEditXYDropDownDlg
    : public TUlvDlgOf<TUlvEditXYDropDownDlgForm, TUlvEditXYDropDownObject> {
  public:
    using TUlvDlgOf::TUlvDlgOf;

  protected:
    void LoadForm() override;
    void StoreForm() override;
};

class TUlvEditBuildingDlg : public TUlvDlgOf<TUlvEditBuildingForm, TUlvEditBuildingObject> {
  public:
    using TUlvDlgOf::TUlvDlgOf;

  protected:
    void LoadForm() override;
    void StoreForm() override;
};

// For the two colour commands "Custom" stays in the list only when it came in; OK on it gives
// back the line's own value that came in Text.
class TUlvEditDropDownDlg : public TUlvDlgOf<TUlvEditDropDownDlgForm, TUlvEditDropDownObject> {
  public:
    using TUlvDlgOf::TUlvDlgOf;

  protected:
    void LoadForm() override;
    void StoreForm() override;
};

class TUlvEditNumDropDownDlg
    : public TUlvDlgOf<TUlvEditNumDropDownDlgForm, TUlvEditNumDropDownObject> {
  public:
    using TUlvDlgOf::TUlvDlgOf;

  protected:
    void LoadForm() override;
    void StoreForm() override;
};

// OK on an untouched custom colour gives back the remap that came in, even one the spins
// cannot show exactly.
class TUlvEditColorDlg : public TUlvDlgOf<TUlvEditColorDlgForm, TUlvEditColorObject> {
  public:
    using TUlvDlgOf::TUlvDlgOf;

  protected:
    void LoadForm() override;
    void BeforeShow() override;
    void StoreForm() override;
};

class TUlvEditNumDlg : public TUlvDlgOf<TUlvEditNumDlgForm, TUlvEditNumObject> {
  public:
    using TUlvDlgOf::TUlvDlgOf;

    // Set when an AI value (commands 24 to 29) is edited from the tree: the number can then be
    // "Default" (-1).
    bool AllowDefault = false;

  protected:
    void LoadForm() override;
    void StoreForm() override;
};

class TUlvEditNumDropDownDropDownDlg
    : public TUlvDlgOf<TUlvEditNumDropDownDropDownDlgForm, TUlvEditNumDropDownDropDownObject> {
  public:
    using TUlvDlgOf::TUlvDlgOf;

    // The number "of player" shows for the first team (0 on a script line, 1 on the tree); the
    // player can be any of the teams from there on.
    int32_t FirstPlayer = 0;

  protected:
    void LoadForm() override;
    void StoreForm() override;
};

class TUlvEditXYNumDlg : public TUlvDlgOf<TUlvEditXYNumDlgForm, TUlvEditXYNumObject> {
  public:
    using TUlvDlgOf::TUlvDlgOf;

  protected:
    void LoadForm() override;
    void StoreForm() override;
};

class TUlvEditXYDirDlg : public TUlvDlgOf<TUlvEditXYDirDlgForm, TUlvEditXYDirObject> {
  public:
    using TUlvDlgOf::TUlvDlgOf;

  protected:
    void LoadForm() override;
    void StoreForm() override;
};

class TUlvEditTroopDlg : public TUlvDlgOf<TUlvEditTroopDlgForm, TUlvEditTroopObject> {
  public:
    using TUlvDlgOf::TUlvDlgOf;

    // Set when a tree item is edited: the targets and the full condition can then be changed.
    bool ShowExtra = false;

  protected:
    void LoadForm() override;
    void BeforeShow() override;
    void StoreForm() override;
};

class TUlvEditAIDefenceDlg : public TUlvDlgOf<TUlvEditAIDefenceDlgForm, TUlvEditAIDefenceObject> {
  public:
    using TUlvDlgOf::TUlvDlgOf;

  protected:
    void LoadForm() override;
    void StoreForm() override;
};

class TUlvEditAIAttackDlg : public TUlvDlgOf<TUlvEditAIAttackDlgForm, TUlvEditAIAttackObject> {
  public:
    using TUlvDlgOf::TUlvDlgOf;

  protected:
    void LoadForm() override;
    void StoreForm() override;
};

} // namespace ulv
