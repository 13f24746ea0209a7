#pragma once

// A position and one list choice (a house, citizen, animal or AI group; for a defence formation
// men and rows instead of the position): cbType, seX, seY.

#include "dialogs/UlvBaseDlgForm.h"

namespace ulv {

class TUlvEditXYDropDownDlgForm : public TUlvBaseDlgForm {
    Q_OBJECT
  public:
    TUlvEditXYDropDownDlgForm(QWidget* parent, int32_t command);

    int32_t X() const;
    void SetX(int32_t value);
    int32_t Y() const;
    void SetY(int32_t value);
    int32_t Item() const;
    void SetItem(int32_t value);

    // The list the dialog component fills from the command's name list.
    QComboBox& TypeList() { return *cbType; }

  private:
    QLabel* lblPosition = nullptr;
    QLabel* lblType = nullptr;
    QLabel* lblDescription = nullptr;
    QComboBox* cbType = nullptr;
    QSpinBox* seX = nullptr;
    QSpinBox* seY = nullptr;
};

} // namespace ulv
