#pragma once

// A position and a radius (a clear-up area): seRadius, seX, seY.

#include "dialogs/UlvBaseDlgForm.h"

namespace ulv {

class TUlvEditXYNumDlgForm : public TUlvBaseDlgForm {
    Q_OBJECT
  public:
    TUlvEditXYNumDlgForm(QWidget* parent, int32_t command);

    int32_t X() const;
    void SetX(int32_t value);
    int32_t Y() const;
    void SetY(int32_t value);
    int32_t Radius() const;
    void SetRadius(int32_t value);

  private:
    QLabel* lblRadius = nullptr;
    QLabel* lblDescription = nullptr;
    QSpinBox* seX = nullptr;
    QSpinBox* seY = nullptr;
    QSpinBox* seRadius = nullptr;
};

} // namespace ulv
