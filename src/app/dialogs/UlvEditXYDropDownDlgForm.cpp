#include "dialogs/UlvEditXYDropDownDlgForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace ulv {

TUlvEditXYDropDownDlgForm::TUlvEditXYDropDownDlgForm(QWidget* parent, int32_t command)
    : TUlvBaseDlgForm(parent, 460, 136) {
    constexpr auto form = TUlvDialogForm::XYDropDown;
    lblPosition = NewLabel("lblPosition", form, command);
    lblX = NewLabel("lblX", form, command);
    lblY = NewLabel("lblY", form, command);
    lblType = NewLabel("lblType", form, command);
    lblDescription = AddDescription(command, 150);
    cbType = NewList("cbType");
    seX = NewSpin("seX", form, command);
    seY = NewSpin("seY", form, command);

    QGridLayout* grid = NewGrid();
    grid->addWidget(lblType, 0, 0);
    grid->addWidget(cbType, 1, 0);
    grid->setColumnMinimumWidth(1, 10);
    grid->addWidget(lblPosition, 0, 2, 1, 2, Qt::AlignHCenter);
    grid->addWidget(lblX, 1, 2);
    grid->addWidget(seX, 1, 3);
    grid->addWidget(lblY, 2, 2);
    grid->addWidget(seY, 2, 3);
    grid->setRowStretch(3, 1);
    Body()->addLayout(grid, 1);
}

int32_t TUlvEditXYDropDownDlgForm::X() const {
    return seX->value();
}
void TUlvEditXYDropDownDlgForm::SetX(int32_t value) {
    SetSpinValue(*seX, value);
}
int32_t TUlvEditXYDropDownDlgForm::Y() const {
    return seY->value();
}
void TUlvEditXYDropDownDlgForm::SetY(int32_t value) {
    SetSpinValue(*seY, value);
}
int32_t TUlvEditXYDropDownDlgForm::Item() const {
    return cbType->currentIndex();
}
void TUlvEditXYDropDownDlgForm::SetItem(int32_t value) {
    SetListRow(*cbType, value);
}

} // namespace ulv
