#pragma once

// An AI defence position: position, facing, the AI group (cbGroup), its radius and its line
// (cbLine).

#include "dialogs/UlvBaseDlgForm.h"

namespace ulv {

class TFacingRing;

class TUlvEditAIDefenceDlgForm : public TUlvBaseDlgForm {
    Q_OBJECT
  public:
    TUlvEditAIDefenceDlgForm(QWidget* parent, int32_t command);

    int32_t X() const;
    void SetX(int32_t value);
    int32_t Y() const;
    void SetY(int32_t value);
    int32_t Group() const;
    void SetGroup(int32_t value);
    int32_t Radius() const;
    void SetRadius(int32_t value);
    int32_t Line() const;
    void SetLine(int32_t value);
    void SetDirection(int32_t value);
    int32_t GetDirection() const;

    // The lists the dialog component fills from the command's name lists.
    QComboBox& GroupList() { return *cbGroup; }
    QComboBox& LineList() { return *cbLine; }

  private:
    QLabel* lblFacing = nullptr;
    QLabel* lblType = nullptr;
    QLabel* lblRadius = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblDescription = nullptr;
    TFacingRing* Facing = nullptr;
    QSpinBox* seX = nullptr;
    QSpinBox* seY = nullptr;
    QComboBox* cbGroup = nullptr;
    QSpinBox* seRadius = nullptr;
    QComboBox* cbLine = nullptr;
};

} // namespace ulv
