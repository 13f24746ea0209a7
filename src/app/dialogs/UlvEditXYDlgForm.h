#pragma once

// A position (or, by command, a message number and delay, or rows and men of a defence
// formation): seX and seY.

#include "dialogs/UlvBaseDlgForm.h"

namespace ulv {

class TUlvEditXYDlgForm : public TUlvBaseDlgForm {
    Q_OBJECT
  public:
    TUlvEditXYDlgForm(QWidget* parent, int32_t command);

    int32_t X() const;
    void SetX(int32_t value);
    int32_t Y() const;
    void SetY(int32_t value);

    // Offers "Default" (-1) below the lowest number of both spins (a defence formation edited
    // from the tree).
    void AllowDefault();

  private:
    QLabel* lblPosition = nullptr;
    QLabel* lblDescription = nullptr;
    QSpinBox* seX = nullptr;
    QSpinBox* seY = nullptr;
};

} // namespace ulv
