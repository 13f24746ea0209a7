#pragma once

// A troop group: type, position, facing, men and rows; for a group edited from the tree also a
// move target with the facing after the move, an attack target and the full-condition flag.

#include "dialogs/UlvBaseDlgForm.h"

class QCheckBox;

namespace ulv {

class TFacingRing;

class TUlvEditTroopDlgForm : public TUlvBaseDlgForm {
    Q_OBJECT
  public:
    TUlvEditTroopDlgForm(QWidget* parent, int32_t command);

    int32_t X() const;
    void SetX(int32_t value);
    int32_t Y() const;
    void SetY(int32_t value);
    int32_t Men() const;
    void SetMen(int32_t value);
    int32_t Rows() const;
    void SetRows(int32_t value);
    int32_t TroopType() const;
    void SetTroopType(int32_t value);
    int32_t MoveToX() const;
    void SetMoveToX(int32_t value);
    int32_t MoveToY() const;
    void SetMoveToY(int32_t value);
    int32_t AttackToX() const;
    void SetAttackToX(int32_t value);
    int32_t AttackToY() const;
    void SetAttackToY(int32_t value);
    bool FullCondition() const;
    void SetFullCondition(bool value);
    void SetDirection(int32_t value);
    int32_t GetDirection() const;
    void SetDirectionAfterMove(int32_t value);
    int32_t GetDirectionAfterMove() const;

    // Whether the move target, attack target and full condition can be used at all (only for a
    // group edited from the tree); without them the three check boxes are cleared and disabled.
    void ShowExtras(bool show);

    // Enable the move target (with the facing after the move) or the attack target by their
    // check boxes.
    void EnableMoveTarget();
    void EnableAttackTarget();

    // Whether the group moves to the move target, or attacks the attack target (their check
    // boxes); setting one enables or disables its fields.
    bool MovingTo() const;
    void SetMovingTo(bool value);
    bool AttackingTo() const;
    void SetAttackingTo(bool value);

    // The list the dialog component fills from the command's name list.
    QComboBox& TroopTypeList() { return *cbTroopType; }

  private:
    QLabel* lblFacing = nullptr;
    QLabel* lblType = nullptr;
    QLabel* lblMen = nullptr;
    QLabel* lblRows = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblMoveToX = nullptr;
    QLabel* lblMoveToY = nullptr;
    QLabel* lblAttackToX = nullptr;
    QLabel* lblAttackToY = nullptr;
    QLabel* lblFacingAfterMove = nullptr;
    TFacingRing* Facing = nullptr;
    QSpinBox* seX = nullptr;
    QSpinBox* seY = nullptr;
    QComboBox* cbTroopType = nullptr;
    QSpinBox* seMen = nullptr;
    QSpinBox* seRows = nullptr;
    QCheckBox* cbMovingTo = nullptr;
    QSpinBox* seMoveToX = nullptr;
    QSpinBox* seMoveToY = nullptr;
    QCheckBox* cbAttackingTo = nullptr;
    QSpinBox* seAttackToX = nullptr;
    QSpinBox* seAttackToY = nullptr;
    QCheckBox* cbFullCondition = nullptr;
    TFacingRing* pnlAfterMove = nullptr;

    bool extras_ = true;
};

} // namespace ulv
