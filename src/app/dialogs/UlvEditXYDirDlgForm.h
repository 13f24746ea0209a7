#pragma once

// A position and a facing: seX, seY and the ring rbDir0 to rbDir7.

#include "dialogs/UlvBaseDlgForm.h"

namespace ulv {

class TFacingRing;

class TUlvEditXYDirDlgForm : public TUlvBaseDlgForm {
    Q_OBJECT
  public:
    TUlvEditXYDirDlgForm(QWidget* parent, int32_t command);

    int32_t X() const;
    void SetX(int32_t value);
    int32_t Y() const;
    void SetY(int32_t value);
    // A value outside 0 to 7 leaves no facing checked; none checked reads 0.
    void SetDirection(int32_t value);
    int32_t GetDirection() const;

  private:
    QLabel* lblFacing = nullptr;
    QLabel* lblDescription = nullptr;
    QSpinBox* seX = nullptr;
    QSpinBox* seY = nullptr;
    TFacingRing* Facing = nullptr;
};

} // namespace ulv
