#pragma once

// A number and one list choice: cbItem and seNum (wares, weapons, an alliance; from the tree a
// minimap colour, where the colour list and its palette index stay in step).

#include "dialogs/UlvBaseDlgForm.h"

namespace ulv {

class TUlvEditNumDropDownDlgForm : public TUlvBaseDlgForm {
    Q_OBJECT
  public:
    TUlvEditNumDropDownDlgForm(QWidget* parent, int32_t command);

    int32_t Item() const;
    void SetItem(int32_t value);
    int32_t Num() const;
    void SetNum(int32_t value);

    // The minimap colour coupling (bound for uvoMiniMapColor only): a palette index chooses its
    // colour row ("Custom" when no row has it); a row the user picks puts its palette index in
    // seNum (a row chosen in code, by the index or by loading, leaves seNum alone).
    void SelectColorOfPaletteIndex();
    void ApplyPaletteIndexOfColor();

    // The list the dialog component fills from the command's name list.
    QComboBox& ItemList() { return *cbItem; }

  private:
    QLabel* lblNum = nullptr;
    QLabel* lblType = nullptr;
    QLabel* lblDescription = nullptr;
    QComboBox* cbItem = nullptr;
    QSpinBox* seNum = nullptr;
};

} // namespace ulv
