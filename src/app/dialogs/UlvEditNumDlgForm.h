#pragma once

// One number: seNum (an amount or a team). For the AI values edited from the tree the number
// can be set back to "Default" (-1), which stands below the lowest number.

#include "dialogs/UlvBaseDlgForm.h"

namespace ulv {

class TUlvEditNumDlgForm : public TUlvBaseDlgForm {
    Q_OBJECT
  public:
    TUlvEditNumDlgForm(QWidget* parent, int32_t command);

    int32_t Num() const;
    void SetNum(int32_t value);

    // Offers "Default" (-1) below the lowest number.
    void AllowDefault();

  private:
    QLabel* lblNum = nullptr;
    QLabel* lblDescription = nullptr;
    QSpinBox* seNum = nullptr;
};

} // namespace ulv
