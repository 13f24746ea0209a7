/*
 * Builds the body of a dialog for one position and one facing, then passes values between the
 * caller and the widgets. The constructor takes its labels and spins from the base form's helpers
 * by form and command and arranges them in a grid. The getters and setters work directly on those
 * widgets, so the dialog keeps no second copy of a value that could go stale.
 */
#include "dialogs/UlvEditXYDirDlgForm.h"

#include "dialogs/FacingRing.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace ulv {

TUlvEditXYDirDlgForm::TUlvEditXYDirDlgForm(QWidget* parent, int32_t command)
    : TUlvBaseDlgForm(parent, 450, 136) {
    constexpr auto form = TUlvDialogForm::XYDir;
    lblFacing = NewLabel("lblFacing", form, command);
    lblDescription = AddDescription(command, 150);
    const TXYSpins position = NewXYSpins(form, command);
    seX = position.X;
    seY = position.Y;
    Facing = new TFacingRing(QStringLiteral("rbDir"), this);

    QGridLayout* grid = NewGrid();
    grid->addWidget(lblFacing, 0, 0, Qt::AlignHCenter);
    // The ring spans rows 1 to 3 under its label in row 0. Column 1 stays empty as a gap of at
    // least 10 pixels before the position fields.
    grid->addWidget(Facing, 1, 0, 3, 1, Qt::AlignHCenter | Qt::AlignTop);
    grid->setColumnMinimumWidth(1, 10);
    position.AddTo(*grid, 2);
    Body()->addLayout(grid, 1);
}

int32_t TUlvEditXYDirDlgForm::X() const {
    return seX->value();
}
void TUlvEditXYDirDlgForm::SetX(int32_t value) {
    SetSpinValue(*seX, value);
}
int32_t TUlvEditXYDirDlgForm::Y() const {
    return seY->value();
}
void TUlvEditXYDirDlgForm::SetY(int32_t value) {
    SetSpinValue(*seY, value);
}
void TUlvEditXYDirDlgForm::SetDirection(int32_t value) {
    Facing->SetDirection(value);
}
int32_t TUlvEditXYDirDlgForm::GetDirection() const {
    return Facing->GetDirection();
}

} // namespace ulv
