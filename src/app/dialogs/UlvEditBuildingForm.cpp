/*
 * Builds the form that edits one house and passes its position, type and health lost between
 * integers and the controls. The type is exchanged as a row of cbType, so that list has to be
 * filled before a type can be set. The fields are independent of one another, and the getters read
 * them directly.
 */
#include "dialogs/UlvEditBuildingForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace ulv {

TUlvEditBuildingForm::TUlvEditBuildingForm(QWidget* parent, int32_t command)
    : TUlvBaseDlgForm(parent, 460, 136) {
    constexpr auto form = TUlvDialogForm::Building;
    lblPosition = NewLabel("lblPosition", form, command);
    lblType = NewLabel("lblType", form, command);
    lblHealthLost = NewLabel("lblHealthLost", form, command);
    lblDescription = AddDescription(command, 150);
    cbType = NewList("cbType");
    const TXYSpins position = NewXYSpins(form, command);
    seX = position.X;
    seY = position.Y;
    seHealthLost = NewSpin("seHealthLost", form, command);

    QGridLayout* grid = NewGrid();
    // The grid's gap between a label and its field: a row inside a grid whose horizontal and
    // vertical gaps differ takes none of its own.
    auto* health = new QHBoxLayout;
    // The gap is read from the grid, so NewGrid has to run first; a later change of the grid's
    // spacing would not reach this row.
    health->setSpacing(grid->horizontalSpacing());
    health->addWidget(lblHealthLost);
    health->addWidget(seHealthLost);
    health->addStretch(1);

    grid->addWidget(lblType, 0, 0);
    grid->addWidget(cbType, 1, 0);
    // Label and spin share one cell of column 0, so the label's width does not push the spin into
    // a column of its own beside the type list.
    grid->addLayout(health, 2, 0);
    grid->setColumnMinimumWidth(1, 10);
    // Spans columns 2 and 3 as a heading for the position, which is placed from column 2 on.
    grid->addWidget(lblPosition, 0, 2, 1, 2, Qt::AlignHCenter);
    position.AddTo(*grid, 2);
    Body()->addLayout(grid, 1);
}

int32_t TUlvEditBuildingForm::X() const {
    return seX->value();
}
void TUlvEditBuildingForm::SetX(int32_t value) {
    SetSpinValue(*seX, value);
}
int32_t TUlvEditBuildingForm::Y() const {
    return seY->value();
}
void TUlvEditBuildingForm::SetY(int32_t value) {
    SetSpinValue(*seY, value);
}
// Rows count from 0, and -1 means that no type is chosen.
int32_t TUlvEditBuildingForm::Item() const {
    return cbType->currentIndex();
}
void TUlvEditBuildingForm::SetItem(int32_t value) {
    SetListRow(*cbType, value);
}
int32_t TUlvEditBuildingForm::HealthLost() const {
    return seHealthLost->value();
}
void TUlvEditBuildingForm::SetHealthLost(int32_t value) {
    SetSpinValue(*seHealthLost, value);
}

} // namespace ulv
