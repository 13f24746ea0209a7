/*
 * Edits a troop: its position, facing, type, men and rows, plus optional move and attack orders.
 * Two conditions govern the order fields: extras_, set by ShowExtras, and the tick box of the
 * order. TroopEnables combines them, and EnableMoveTarget and EnableAttackTarget apply the result
 * to the fields. Those two methods run at the end of construction, when a box is toggled, and
 * after ShowExtras, SetMovingTo or SetAttackingTo. The remaining values pass straight between the
 * controls and the caller.
 */
#include "dialogs/UlvEditTroopDlgForm.h"

#include "dialogs/FacingRing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ulv {

TUlvEditTroopDlgForm::TUlvEditTroopDlgForm(QWidget* parent, int32_t command)
    : TUlvBaseDlgForm(parent, 450, 327) {
    constexpr auto form = TUlvDialogForm::Troop;
    lblFacing = NewLabel("lblFacing", form, command);
    lblType = NewLabel("lblType", form, command);
    lblMen = NewLabel("lblMen", form, command);
    lblRows = NewLabel("lblRows", form, command);
    lblDescription = AddDescription(command, 150);
    lblMoveToX = NewLabel("lblMoveToX", form, command);
    lblMoveToY = NewLabel("lblMoveToY", form, command);
    lblAttackToX = NewLabel("lblAttackToX", form, command);
    lblAttackToY = NewLabel("lblAttackToY", form, command);
    lblFacingAfterMove = NewLabel("lblFacingAfterMove", form, command);
    Facing = new TFacingRing(QStringLiteral("rbDir"), this);
    const TXYSpins position = NewXYSpins(form, command);
    seX = position.X;
    seY = position.Y;
    cbTroopType = NewList("cbTroupType");
    seMen = NewSpin("seMen", form, command);
    seRows = NewSpin("seRows", form, command);
    // The name serves twice: it selects the caption, together with the form and command, and it
    // becomes the object name. Renaming a box here therefore also changes which caption is looked
    // up.
    auto newCheck = [&](const char* name) {
        auto* box = new QCheckBox(VariantLabel(form, QString::fromLatin1(name), command), this);
        box->setObjectName(name);
        return box;
    };
    cbMovingTo = newCheck("cbMovingTo");
    // The slot uses the move spins and pnlAfterMove, which are created further down. A new box
    // emits no toggled signal until its state changes, so nothing may tick it before the
    // constructor is done.
    connect(cbMovingTo, &QCheckBox::toggled, this, [this] { EnableMoveTarget(); });
    seMoveToX = NewSpin("seMoveToX", form, command);
    seMoveToY = NewSpin("seMoveToY", form, command);
    cbAttackingTo = newCheck("cbAttackingTo");
    connect(cbAttackingTo, &QCheckBox::toggled, this, [this] { EnableAttackTarget(); });
    seAttackToX = NewSpin("seAttackToX", form, command);
    seAttackToY = NewSpin("seAttackToY", form, command);
    cbFullCondition = newCheck("cbFullCondition");
    // A second ring with its own name prefix, so that its buttons are named apart from those of
    // the facing ring.
    pnlAfterMove = new TFacingRing(QStringLiteral("rbAfterMove"), this);
    pnlAfterMove->setObjectName("pnlAfterMove");
    pnlAfterMove->setFrameShape(QFrame::StyledPanel);

    // Top: the help text, the facing ring and the position.
    QGridLayout* top = NewGrid();
    top->addWidget(lblFacing, 0, 0, Qt::AlignHCenter);
    top->addWidget(Facing, 1, 0, 3, 1, Qt::AlignHCenter | Qt::AlignTop);
    top->setColumnMinimumWidth(1, 10);
    position.AddTo(*top, 2);
    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    // The help text moves from the body into the head row beside the ring. removeWidget only takes
    // it out of the layout; the label itself lives on and is added again at once.
    Body()->removeWidget(lblDescription);
    head->addWidget(lblDescription, 0, Qt::AlignTop);
    head->addStretch(1);
    head->addLayout(top);

    // Below: type, men and rows; the two targets; the facing after the move.
    QGridLayout* grid = NewGrid();
    grid->addWidget(cbFullCondition, 0, 0, 1, 2);
    grid->addWidget(lblType, 1, 0, 1, 2);
    grid->addWidget(cbTroopType, 2, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(lblMen, 1, 2, 1, 2);
    grid->addWidget(seMen, 2, 2);
    grid->addWidget(lblRows, 1, 4, 1, 2);
    grid->addWidget(seRows, 2, 4);
    grid->setRowMinimumHeight(3, 8);
    grid->addWidget(cbMovingTo, 4, 0, 1, 2);
    grid->addWidget(lblMoveToX, 5, 0);
    grid->addWidget(lblMoveToY, 5, 1);
    grid->addWidget(seMoveToX, 6, 0);
    grid->addWidget(seMoveToY, 6, 1);
    // Rows 4 to 6 hold the two orders side by side: the move in columns 0 and 1, the attack from
    // column 2 on. The tick box spans three columns to leave room for its caption.
    grid->addWidget(cbAttackingTo, 4, 2, 1, 3);
    grid->addWidget(lblAttackToX, 5, 2);
    grid->addWidget(lblAttackToY, 5, 3);
    grid->addWidget(seAttackToX, 6, 2);
    grid->addWidget(seAttackToY, 6, 3);
    grid->setRowMinimumHeight(7, 8);
    grid->addWidget(lblFacingAfterMove, 8, 0, 1, 4);
    grid->addWidget(pnlAfterMove, 9, 0, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(6, 1);
    // Row 10 and column 6 are empty and take the spare space, which keeps the fields packed at the
    // top left.
    grid->setRowStretch(10, 1);

    auto* column = new QVBoxLayout;
    column->addLayout(head);
    column->addSpacing(6);
    column->addLayout(grid, 1);
    Body()->addLayout(column, 1);

    // Creating the boxes signals nothing, so the target fields get their first state here.
    EnableMoveTarget();
    EnableAttackTarget();
}

int32_t TUlvEditTroopDlgForm::X() const {
    return seX->value();
}
void TUlvEditTroopDlgForm::SetX(int32_t value) {
    SetSpinValue(*seX, value);
}
int32_t TUlvEditTroopDlgForm::Y() const {
    return seY->value();
}
void TUlvEditTroopDlgForm::SetY(int32_t value) {
    SetSpinValue(*seY, value);
}
int32_t TUlvEditTroopDlgForm::Men() const {
    return seMen->value();
}
void TUlvEditTroopDlgForm::SetMen(int32_t value) {
    SetSpinValue(*seMen, value);
}
int32_t TUlvEditTroopDlgForm::Rows() const {
    return seRows->value();
}
void TUlvEditTroopDlgForm::SetRows(int32_t value) {
    SetSpinValue(*seRows, value);
}
// The type is a row of the list, or -1 while none is chosen.
int32_t TUlvEditTroopDlgForm::TroopType() const {
    return cbTroopType->currentIndex();
}
void TUlvEditTroopDlgForm::SetTroopType(int32_t value) {
    SetListRow(*cbTroopType, value);
}
// The number is returned whether or not the order is ticked; MovingTo tells whether it applies.
// The attack position goes with AttackingTo in the same way.
int32_t TUlvEditTroopDlgForm::MoveToX() const {
    return seMoveToX->value();
}
void TUlvEditTroopDlgForm::SetMoveToX(int32_t value) {
    SetSpinValue(*seMoveToX, value);
}
int32_t TUlvEditTroopDlgForm::MoveToY() const {
    return seMoveToY->value();
}
void TUlvEditTroopDlgForm::SetMoveToY(int32_t value) {
    SetSpinValue(*seMoveToY, value);
}
int32_t TUlvEditTroopDlgForm::AttackToX() const {
    return seAttackToX->value();
}
void TUlvEditTroopDlgForm::SetAttackToX(int32_t value) {
    SetSpinValue(*seAttackToX, value);
}
int32_t TUlvEditTroopDlgForm::AttackToY() const {
    return seAttackToY->value();
}
void TUlvEditTroopDlgForm::SetAttackToY(int32_t value) {
    SetSpinValue(*seAttackToY, value);
}
bool TUlvEditTroopDlgForm::FullCondition() const {
    return cbFullCondition->isChecked();
}
void TUlvEditTroopDlgForm::SetFullCondition(bool value) {
    cbFullCondition->setChecked(value);
}
void TUlvEditTroopDlgForm::SetDirection(int32_t value) {
    Facing->SetDirection(value);
}
int32_t TUlvEditTroopDlgForm::GetDirection() const {
    return Facing->GetDirection();
}
void TUlvEditTroopDlgForm::SetDirectionAfterMove(int32_t value) {
    pnlAfterMove->SetDirection(value);
}
int32_t TUlvEditTroopDlgForm::GetDirectionAfterMove() const {
    return pnlAfterMove->GetDirection();
}

// Switches the three optional boxes on or off. Switching off also clears their ticks, and
// switching on again does not bring them back, so ticks have to be set after the last call that
// hides the extras.
void TUlvEditTroopDlgForm::ShowExtras(bool show) {
    // Stored before the loop because unticking a box runs its slot, and that slot already reads
    // extras_.
    extras_ = TroopEnables(show, false, false).Extras;
    for (QCheckBox* box : {cbFullCondition, cbMovingTo, cbAttackingTo}) {
        if (!extras_)
            box->setChecked(false);
        box->setEnabled(extras_);
    }
    // A box whose tick did not change has sent no signal, yet its fields also depend on extras_,
    // so both groups are refreshed here.
    EnableMoveTarget();
    EnableAttackTarget();
}

bool TUlvEditTroopDlgForm::MovingTo() const {
    return cbMovingTo->isChecked();
}

void TUlvEditTroopDlgForm::SetMovingTo(bool value) {
    cbMovingTo->setChecked(value);
    // Setting the state the box already has emits no toggled signal; this call brings the fields
    // up to date in that case too.
    EnableMoveTarget();
}

bool TUlvEditTroopDlgForm::AttackingTo() const {
    return cbAttackingTo->isChecked();
}

void TUlvEditTroopDlgForm::SetAttackingTo(bool value) {
    cbAttackingTo->setChecked(value);
    EnableAttackTarget();
}

void TUlvEditTroopDlgForm::EnableMoveTarget() {
    // Only MoveTarget is read from the result, so the attack argument is passed as a plain false.
    const bool on = TroopEnables(extras_, cbMovingTo->isChecked(), false).MoveTarget;
    for (QWidget* control : std::initializer_list<QWidget*>{seMoveToX, seMoveToY, lblMoveToX,
                                                            lblMoveToY, lblFacingAfterMove})
        control->setEnabled(on);
    // The ring is switched through its own method and not through setEnabled like the controls in
    // the list above.
    pnlAfterMove->SetButtonsEnabled(on);
}

// The counterpart of EnableMoveTarget for the attack position; it has no facing to switch, so
// spins and labels are enough.
void TUlvEditTroopDlgForm::EnableAttackTarget() {
    const bool on = TroopEnables(extras_, false, cbAttackingTo->isChecked()).AttackTarget;
    for (QWidget* control :
         std::initializer_list<QWidget*>{seAttackToX, seAttackToY, lblAttackToX, lblAttackToY})
        control->setEnabled(on);
}

} // namespace ulv
