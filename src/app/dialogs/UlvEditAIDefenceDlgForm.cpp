/*
 * Builds the form that edits one AI defence position and exposes its fields as integers. The
 * constructor places a facing ring and the position spins in an upper grid, and the group, radius
 * and line in a lower one. No field here depends on another, so nothing is connected and the
 * setters can be called in any order. The direction lives in the ring, and the other values live
 * in their spins and lists.
 */
#include "dialogs/UlvEditAIDefenceDlgForm.h"

#include "dialogs/FacingRing.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ulv {

TUlvEditAIDefenceDlgForm::TUlvEditAIDefenceDlgForm(QWidget* parent, int32_t command)
    : TUlvBaseDlgForm(parent, 470, 226) {
    constexpr auto form = TUlvDialogForm::AIDefence;
    lblFacing = NewLabel("lblFacing", form, command);
    lblType = NewLabel("lblType", form, command);
    lblRadius = NewLabel("lblRadius", form, command);
    lblStatus = NewLabel("lblStatus", form, command);
    lblDescription = AddDescription(command, 150);
    Facing = new TFacingRing(QStringLiteral("rbDir"), this);
    // NewXYSpins makes the two spins as a pair. The members keep the pointers for the getters and
    // setters, while the local pair is still needed below to place them in the grid.
    const TXYSpins position = NewXYSpins(form, command);
    seX = position.X;
    seY = position.Y;
    cbGroup = NewList("cbGroup");
    seRadius = NewSpin("seRadius", form, command);
    cbLine = NewList("cbLine", 80);

    QGridLayout* top = NewGrid();
    top->addWidget(lblFacing, 0, 0, Qt::AlignHCenter);
    // The ring spans rows 1 to 3, so it can stand beside several rows of the position fields
    // without stretching one of them.
    top->addWidget(Facing, 1, 0, 3, 1, Qt::AlignHCenter | Qt::AlignTop);
    top->setColumnMinimumWidth(1, 10);
    position.AddTo(*top, 2);
    top->setColumnStretch(4, 1);

    QGridLayout* bottom = NewGrid();
    bottom->addWidget(lblType, 0, 0);
    bottom->addWidget(cbGroup, 1, 0);
    bottom->addWidget(lblRadius, 0, 1);
    bottom->addWidget(seRadius, 1, 1);
    bottom->addWidget(lblStatus, 0, 2);
    bottom->addWidget(cbLine, 1, 2);
    bottom->setColumnStretch(3, 1);

    // This layout has no parent until Body() takes it over at the end; the closing stretch pushes
    // both grids to the top.
    auto* column = new QVBoxLayout;
    column->addLayout(top);
    column->addSpacing(8);
    column->addLayout(bottom);
    column->addStretch(1);
    Body()->addLayout(column, 1);
}

int32_t TUlvEditAIDefenceDlgForm::X() const {
    return seX->value();
}
void TUlvEditAIDefenceDlgForm::SetX(int32_t value) {
    SetSpinValue(*seX, value);
}
int32_t TUlvEditAIDefenceDlgForm::Y() const {
    return seY->value();
}
void TUlvEditAIDefenceDlgForm::SetY(int32_t value) {
    SetSpinValue(*seY, value);
}
// The group is the row number in cbGroup, or -1 while no row is chosen, so its meaning depends on
// the order in which the list was filled.
int32_t TUlvEditAIDefenceDlgForm::Group() const {
    return cbGroup->currentIndex();
}
void TUlvEditAIDefenceDlgForm::SetGroup(int32_t value) {
    SetListRow(*cbGroup, value);
}
int32_t TUlvEditAIDefenceDlgForm::Radius() const {
    return seRadius->value();
}
void TUlvEditAIDefenceDlgForm::SetRadius(int32_t value) {
    SetSpinValue(*seRadius, value);
}
int32_t TUlvEditAIDefenceDlgForm::Line() const {
    return cbLine->currentIndex();
}
void TUlvEditAIDefenceDlgForm::SetLine(int32_t value) {
    SetListRow(*cbLine, value);
}
// The ring alone holds the direction; no copy is kept here that could fall out of step with it.
void TUlvEditAIDefenceDlgForm::SetDirection(int32_t value) {
    Facing->SetDirection(value);
}
int32_t TUlvEditAIDefenceDlgForm::GetDirection() const {
    return Facing->GetDirection();
}

} // namespace ulv
