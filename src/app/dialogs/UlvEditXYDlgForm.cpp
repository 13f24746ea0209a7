/*
 * Builds the body of a dialog for two numbers and gives the caller access to them through the base
 * form's spin helpers. The spins hold the only copy of the values, so a getter returns what is
 * entered at that moment.
 */
#include "dialogs/UlvEditXYDlgForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace ulv {

TUlvEditXYDlgForm::TUlvEditXYDlgForm(QWidget* parent, int32_t command)
    : TUlvBaseDlgForm(parent, 375, 136) {
    constexpr auto form = TUlvDialogForm::XY;
    lblPosition = NewLabel("lblPosition", form, command);
    lblDescription = AddDescription(command, 200);
    const TXYSpins position = NewXYSpins(form, command);
    seX = position.X;
    seY = position.Y;

    QGridLayout* grid = NewGrid();
    // Spans two columns to sit centred above the fields placed from column 0.
    grid->addWidget(lblPosition, 0, 0, 1, 2, Qt::AlignHCenter);
    position.AddTo(*grid, 0);
    // Added before the grid, so the spare space collects ahead of it.
    Body()->addStretch(1);
    Body()->addLayout(grid);
}

int32_t TUlvEditXYDlgForm::X() const {
    return SpinValue(*seX);
}
void TUlvEditXYDlgForm::SetX(int32_t value) {
    SetSpinValue(*seX, value);
}
int32_t TUlvEditXYDlgForm::Y() const {
    return SpinValue(*seY);
}
void TUlvEditXYDlgForm::SetY(int32_t value) {
    SetSpinValue(*seY, value);
}

void TUlvEditXYDlgForm::AllowDefault() {
    AllowSpinDefault(*seX);
    AllowSpinDefault(*seY);
}

} // namespace ulv
