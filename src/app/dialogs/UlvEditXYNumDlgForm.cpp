/*
 * Builds the body of a dialog for two coordinates and a radius, with the three spins as the only
 * store of the values. The constructor creates the widgets before laying them out, and each
 * accessor then goes to the spin kept for it.
 */
#include "dialogs/UlvEditXYNumDlgForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace ulv {

TUlvEditXYNumDlgForm::TUlvEditXYNumDlgForm(QWidget* parent, int32_t command)
    : TUlvBaseDlgForm(parent, 350, 136) {
    constexpr auto form = TUlvDialogForm::XYNum;
    lblRadius = NewLabel("lblRadius", form, command);
    lblDescription = AddDescription(command, 150);
    const TXYSpins position = NewXYSpins(form, command);
    seX = position.X;
    seY = position.Y;
    // Created after the position spins but shown before them: the grid cells decide the placement,
    // with the radius in column 0, a gap of at least 10 pixels in column 1 and the position from
    // column 2.
    seRadius = NewSpin("seRadius", form, command);

    QGridLayout* grid = NewGrid();
    grid->addWidget(lblRadius, 0, 0);
    grid->addWidget(seRadius, 1, 0);
    grid->setColumnMinimumWidth(1, 10);
    position.AddTo(*grid, 2);
    Body()->addLayout(grid, 1);
}

int32_t TUlvEditXYNumDlgForm::X() const {
    return seX->value();
}
void TUlvEditXYNumDlgForm::SetX(int32_t value) {
    SetSpinValue(*seX, value);
}
int32_t TUlvEditXYNumDlgForm::Y() const {
    return seY->value();
}
void TUlvEditXYNumDlgForm::SetY(int32_t value) {
    SetSpinValue(*seY, value);
}
int32_t TUlvEditXYNumDlgForm::Radius() const {
    return seRadius->value();
}
void TUlvEditXYNumDlgForm::SetRadius(int32_t value) {
    SetSpinValue(*seRadius, value);
}

} // namespace ulv
