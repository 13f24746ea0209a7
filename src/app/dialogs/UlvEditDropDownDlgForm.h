#pragma once

// One list choice: cbType (a citizen, a house or a colour). While no row is chosen the list
// shows "Unknown".

#include "dialogs/UlvBaseDlgForm.h"

namespace ulv {

class TUlvEditDropDownDlgForm : public TUlvBaseDlgForm {
    Q_OBJECT
  public:
    TUlvEditDropDownDlgForm(QWidget* parent, int32_t command);

    int32_t Item() const;
    void SetItem(int32_t value);

    // The list the dialog component fills from the command's name list.
    QComboBox& TypeList() { return *cbType; }

  private:
    QLabel* lblDescription = nullptr;
    QLabel* lblType = nullptr;
    QComboBox* cbType = nullptr;
};

} // namespace ulv
