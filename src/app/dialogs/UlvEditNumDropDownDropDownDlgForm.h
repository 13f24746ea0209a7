#pragma once

// A goal: its status (cbStatus) above its condition (cbCondition), "of player" and the player
// (sePlayer).

#include "dialogs/UlvBaseDlgForm.h"

namespace ulv {

class TUlvEditNumDropDownDropDownDlgForm : public TUlvBaseDlgForm {
    Q_OBJECT
  public:
    TUlvEditNumDropDownDropDownDlgForm(QWidget* parent, int32_t command);

    int32_t Condition() const;
    void SetCondition(int32_t value);
    int32_t Status() const;
    void SetStatus(int32_t value);
    int32_t Player() const;
    void SetPlayer(int32_t value);
    // Moves the player's range (the teams) to start at this number.
    void SetFirstPlayer(int32_t first);

    // The lists the dialog component fills from the command's name lists.
    QComboBox& ConditionList() { return *cbCondition; }
    QComboBox& StatusList() { return *cbStatus; }

  private:
    QLabel* lblOfPlayer = nullptr;
    QLabel* lblType = nullptr;
    QLabel* lblDescription = nullptr;
    QComboBox* cbCondition = nullptr;
    QComboBox* cbStatus = nullptr;
    QSpinBox* sePlayer = nullptr;
};

} // namespace ulv
