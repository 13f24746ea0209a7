/*
 * Builds the body of a dialog with one list and two numbers, and reads and writes them straight
 * from the widgets. The constructor creates the list without adding entries; they come from
 * outside through the list reference that the class hands out.
 */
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
    lblType = NewLabel("lblType", form, command);
    lblDescription = AddDescription(command, 150);
    cbType = NewList("cbType");
    const TXYSpins position = NewXYSpins(form, command);
    seX = position.X;
    seY = position.Y;

    QGridLayout* grid = NewGrid();
    grid->addWidget(lblType, 0, 0);
    grid->addWidget(cbType, 1, 0);
    // An empty column keeps the list and the position fields at least 10 pixels apart.
    grid->setColumnMinimumWidth(1, 10);
    grid->addWidget(lblPosition, 0, 2, 1, 2, Qt::AlignHCenter);
    position.AddTo(*grid, 2);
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
    // This is a row number, so its meaning depends on the order in which the list was filled. Qt
    // gives -1 while no row is selected, as in an empty list.
    return cbType->currentIndex();
}
void TUlvEditXYDropDownDlgForm::SetItem(int32_t value) {
    SetListRow(*cbType, value);
}

} // namespace ulv
