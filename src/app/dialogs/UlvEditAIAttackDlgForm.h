#pragma once

// An AI attack: how often (cbAttackType), what (cbTarget, with a custom position seX, seY), the
// men needed, the time before a once-off attack and the number of groups of each kind. Only the
// fields that the chosen type and target use are enabled; disabled spins keep their values.

#include "dialogs/UlvBaseDlgForm.h"

namespace ulv {

class TUlvEditAIAttackDlgForm : public TUlvBaseDlgForm {
    Q_OBJECT
  public:
    TUlvEditAIAttackDlgForm(QWidget* parent, int32_t command);

    int32_t AttackType() const;
    void SetAttackType(int32_t value);
    int32_t Target() const;
    void SetTarget(int32_t value);
    int32_t X() const;
    void SetX(int32_t value);
    int32_t Y() const;
    void SetY(int32_t value);
    int32_t MenNeeded() const;
    void SetMenNeeded(int32_t value);
    int32_t TimeBeforeAttack() const;
    void SetTimeBeforeAttack(int32_t value);
    int32_t Melee() const;
    void SetMelee(int32_t value);
    int32_t Ranged() const;
    void SetRanged(int32_t value);
    int32_t Mounted() const;
    void SetMounted(int32_t value);
    int32_t AntiHorse() const;
    void SetAntiHorse(int32_t value);

    void EnableForAttackType();
    void EnableCustomTarget();

    // The lists the dialog component fills from the command's name lists.
    QComboBox& AttackTypeList() { return *cbAttackType; }
    QComboBox& TargetList() { return *cbTarget; }

  private:
    QLabel* lblAttackType = nullptr;
    QLabel* lblCustomTarget = nullptr;
    QLabel* lblTarget = nullptr;
    QLabel* lblX = nullptr;
    QLabel* lblY = nullptr;
    QLabel* lblMenNeeded = nullptr;
    QLabel* lblTimeBeforeAttack = nullptr;
    QLabel* lblMelee = nullptr;
    QLabel* lblRanged = nullptr;
    QLabel* lblMounted = nullptr;
    QLabel* lblAntiHorse = nullptr;
    QLabel* lblDescription = nullptr;
    QSpinBox* seX = nullptr;
    QSpinBox* seY = nullptr;
    QComboBox* cbAttackType = nullptr;
    QComboBox* cbTarget = nullptr;
    QSpinBox* seMenNeeded = nullptr;
    QSpinBox* seTimeBeforeAttack = nullptr;
    QSpinBox* seMelee = nullptr;
    QSpinBox* seRanged = nullptr;
    QSpinBox* seMounted = nullptr;
    QSpinBox* seAntiHorse = nullptr;
};

} // namespace ulv
