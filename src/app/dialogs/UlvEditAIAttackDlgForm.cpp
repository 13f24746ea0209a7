/*
 * Builds the form that edits one AI attack and passes its values between plain integers and the
 * controls. The constructor creates the controls, connects the two lists to the enabling methods
 * and lays the fields out in two grids. The form keeps no copy of the values: getters read the
 * controls at the time of the call and setters write into them. A row change in either list leads
 * to AIAttackEnables, which takes the attack type and the target together and says which fields
 * are to be enabled.
 */
#include "dialogs/UlvEditAIAttackDlgForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <initializer_list>

namespace ulv {

TUlvEditAIAttackDlgForm::TUlvEditAIAttackDlgForm(QWidget* parent, int32_t command)
    : TUlvBaseDlgForm(parent, 527, 262) {
    constexpr auto form = TUlvDialogForm::AIAttack;
    lblAttackType = NewLabel("lblAttackType", form, command);
    lblCustomTarget = NewLabel("lblCustomTarget", form, command);
    lblTarget = NewLabel("lblTarget", form, command);
    lblX = NewLabel("lblX", form, command);
    lblY = NewLabel("lblY", form, command);
    lblMenNeeded = NewLabel("lblMenNeeded", form, command);
    WrapLabel(lblMenNeeded, 116);
    lblTimeBeforeAttack = NewLabel("lblTimeBeforeAttack", form, command);
    WrapLabel(lblTimeBeforeAttack, 110);
    lblMelee = NewLabel("lblMelee", form, command);
    WrapLabel(lblMelee, 80);
    lblRanged = NewLabel("lblRanged", form, command);
    WrapLabel(lblRanged, 80);
    lblMounted = NewLabel("lblMounted", form, command);
    WrapLabel(lblMounted, 80);
    lblAntiHorse = NewLabel("lblAntiHorse", form, command);
    WrapLabel(lblAntiHorse, 89);
    lblDescription = AddDescription(command, 150);
    seX = NewSpin("seX", form, command);
    seY = NewSpin("seY", form, command);
    cbAttackType = NewList("cbAttackType", 200);
    // The slot reads both lists, yet cbTarget is still null at this point. That works because
    // connecting emits nothing and no row changes before the second list exists, so no row may be
    // added or chosen in between.
    connect(cbAttackType, &QComboBox::currentIndexChanged, this, [this] { EnableForAttackType(); });
    cbTarget = NewList("cbTarget", 200);
    connect(cbTarget, &QComboBox::currentIndexChanged, this, [this] { EnableCustomTarget(); });
    seMenNeeded = NewSpin("seMenNeeded", form, command);
    seTimeBeforeAttack = NewSpin("seTimeBeforeAttack", form, command);
    seMelee = NewSpin("seMelee", form, command);
    seRanged = NewSpin("seRanged", form, command);
    seMounted = NewSpin("seMounted", form, command);
    seAntiHorse = NewSpin("seAntiHorse", form, command);

    // How often and what, with the custom target to the right.
    QGridLayout* top = NewGrid();
    top->addWidget(lblAttackType, 0, 0);
    top->addWidget(cbAttackType, 1, 0);
    top->addWidget(lblTarget, 2, 0);
    top->addWidget(cbTarget, 3, 0);
    top->setColumnMinimumWidth(1, 16);
    // Spans columns 2 and 3, which centres the heading over the X and Y pair. Column 1 holds no
    // widget and serves as a gap.
    top->addWidget(lblCustomTarget, 0, 2, 1, 2, Qt::AlignHCenter);
    top->addWidget(lblX, 1, 2);
    top->addWidget(lblY, 1, 3);
    top->addWidget(seX, 2, 2);
    top->addWidget(seY, 2, 3);
    // The empty column 4 takes the spare width, so the fields stay together on the left.
    top->setColumnStretch(4, 1);

    // The men needed and the waiting time; the group counts.
    QGridLayout* counts = NewGrid();
    counts->addWidget(lblMenNeeded, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    counts->addWidget(seMenNeeded, 1, 0, Qt::AlignLeft);
    // Spans two columns so that this label does not alone set the width of column 1, which the
    // ranged label and spin share further down.
    counts->addWidget(lblTimeBeforeAttack, 0, 1, 1, 2, Qt::AlignLeft | Qt::AlignBottom);
    counts->addWidget(seTimeBeforeAttack, 1, 1, Qt::AlignLeft);
    counts->setRowMinimumHeight(2, 8);
    int column = 0;
    // Each pair fills one column, with the label in row 3 and the spin in row 4: melee goes to
    // column 0, ranged to 1, mounted to 2 and anti-horse to 3. Column 4 is then the first free one
    // and gets the stretch below; a fifth pair would need that stretch moved to column 5.
    for (auto [label, spin] :
         {std::pair{lblMelee, seMelee}, std::pair{lblRanged, seRanged},
          std::pair{lblMounted, seMounted}, std::pair{lblAntiHorse, seAntiHorse}}) {
        counts->addWidget(label, 3, column, Qt::AlignLeft | Qt::AlignBottom);
        counts->addWidget(spin, 4, column, Qt::AlignLeft);
        ++column;
    }
    counts->setColumnStretch(4, 1);

    auto* right = new QVBoxLayout;
    right->addLayout(top);
    right->addSpacing(8);
    right->addLayout(counts);
    right->addStretch(1);
    Body()->addLayout(right, 1);

    // No row change has been signalled yet, so the first enabled state is set by hand once every
    // control exists.
    EnableCustomTarget();
    EnableForAttackType();
}

// Rows count from 0; the result is -1 while no row is chosen, for example while the list is still
// empty.
int32_t TUlvEditAIAttackDlgForm::AttackType() const {
    return cbAttackType->currentIndex();
}
void TUlvEditAIAttackDlgForm::SetAttackType(int32_t value) {
    SetListRow(*cbAttackType, value);
}
int32_t TUlvEditAIAttackDlgForm::Target() const {
    return cbTarget->currentIndex();
}
void TUlvEditAIAttackDlgForm::SetTarget(int32_t value) {
    SetListRow(*cbTarget, value);
}
// Returns the spin's number even while the field is disabled, so a caller has to judge from the
// attack type and target whether the position counts.
int32_t TUlvEditAIAttackDlgForm::X() const {
    return seX->value();
}
void TUlvEditAIAttackDlgForm::SetX(int32_t value) {
    SetSpinValue(*seX, value);
}
int32_t TUlvEditAIAttackDlgForm::Y() const {
    return seY->value();
}
void TUlvEditAIAttackDlgForm::SetY(int32_t value) {
    SetSpinValue(*seY, value);
}
int32_t TUlvEditAIAttackDlgForm::MenNeeded() const {
    return seMenNeeded->value();
}
void TUlvEditAIAttackDlgForm::SetMenNeeded(int32_t value) {
    SetSpinValue(*seMenNeeded, value);
}
int32_t TUlvEditAIAttackDlgForm::TimeBeforeAttack() const {
    return seTimeBeforeAttack->value();
}
void TUlvEditAIAttackDlgForm::SetTimeBeforeAttack(int32_t value) {
    SetSpinValue(*seTimeBeforeAttack, value);
}
int32_t TUlvEditAIAttackDlgForm::Melee() const {
    return seMelee->value();
}
void TUlvEditAIAttackDlgForm::SetMelee(int32_t value) {
    SetSpinValue(*seMelee, value);
}
int32_t TUlvEditAIAttackDlgForm::Ranged() const {
    return seRanged->value();
}
void TUlvEditAIAttackDlgForm::SetRanged(int32_t value) {
    SetSpinValue(*seRanged, value);
}
int32_t TUlvEditAIAttackDlgForm::Mounted() const {
    return seMounted->value();
}
void TUlvEditAIAttackDlgForm::SetMounted(int32_t value) {
    SetSpinValue(*seMounted, value);
}
int32_t TUlvEditAIAttackDlgForm::AntiHorse() const {
    return seAntiHorse->value();
}
void TUlvEditAIAttackDlgForm::SetAntiHorse(int32_t value) {
    SetSpinValue(*seAntiHorse, value);
}

// Applies the Groups and Time flags. Labels are switched together with their spins, so a caption
// never looks active beside a disabled field. The men needed are touched neither here nor in
// EnableCustomTarget and so stay as they were created.
void TUlvEditAIAttackDlgForm::EnableForAttackType() {
    const TAIAttackEnables enables = AIAttackEnables(AttackType(), Target());
    // The element type is spelled out because a braced list that mixes QSpinBox and QLabel
    // pointers gives the compiler no single type to deduce.
    for (QWidget* control :
         std::initializer_list<QWidget*>{seAntiHorse, seMelee, seMounted, seRanged, lblAntiHorse,
                                         lblMelee, lblMounted, lblRanged})
        control->setEnabled(enables.Groups);
    seTimeBeforeAttack->setEnabled(enables.Time);
    lblTimeBeforeAttack->setEnabled(enables.Time);
}

// Applies the CustomTarget flag to the position fields and their heading. It rereads both lists on
// each call, so it can be called at any time after construction.
void TUlvEditAIAttackDlgForm::EnableCustomTarget() {
    const bool custom = AIAttackEnables(AttackType(), Target()).CustomTarget;
    for (QWidget* control : std::initializer_list<QWidget*>{seX, seY, lblX, lblY, lblCustomTarget})
        control->setEnabled(custom);
}

} // namespace ulv
