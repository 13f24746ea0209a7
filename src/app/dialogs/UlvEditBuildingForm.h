#pragma once

// A house edited from the tree: position, type and health lost (cbType, seX, seY,
// seHealthLost).

#include "dialogs/UlvBaseDlgForm.h"

namespace ulv {

class TUlvEditBuildingForm : public TUlvBaseDlgForm {
    Q_OBJECT
  public:
    TUlvEditBuildingForm(QWidget* parent, int32_t command);

    int32_t X() const;
    void SetX(int32_t value);
    int32_t Y() const;
    void SetY(int32_t value);
    int32_t Item() const;
    void SetItem(int32_t value);
    int32_t HealthLost() const;
    void SetHealthLost(int32_t value);

    // The list the dialog component fills from the command's name list.
    QComboBox& TypeList() { return *cbType; }

  private:
    QLabel* lblPosition = nullptr;
    QLabel* lblType = nullptr;
    QLabel* lblHealthLost = nullptr;
    QLabel* lblDescription = nullptr;
    QComboBox* cbType = nullptr;
    QSpinBox* seX = nullptr;
    QSpinBox* seY = nullptr;
    QSpinBox* seHealthLost = nullptr;
};

} // namespace ulv
