/*
 * Edits one goal as two list rows and a player number. The lists are filled from outside and the
 * getters return their current rows, or -1 without a choice. The player's range can be moved as a
 * whole by SetFirstPlayer, which also resets the player and so belongs before SetPlayer.
 */
#include "dialogs/UlvEditNumDropDownDropDownDlgForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace ulv {

TUlvEditNumDropDownDropDownDlgForm::TUlvEditNumDropDownDropDownDlgForm(QWidget* parent,
                                                                       int32_t command)
    : TUlvBaseDlgForm(parent, 410, 136) {
    constexpr auto form = TUlvDialogForm::NumDropDownDropDown;
    lblOfPlayer = NewLabel("lblOfPlayer", form, command);
    lblType = NewLabel("lblType", form, command);
    lblDescription = AddDescription(command, 150);
    cbCondition = NewList("cbCondition");
    cbStatus = NewList("cbStatus");
    sePlayer = NewSpin("sePlayer", form, command);

    QGridLayout* grid = NewGrid();
    grid->addWidget(lblType, 0, 0);
    grid->addWidget(cbStatus, 1, 0);
    // Condition, "of player" label and spin share row 2, so that they read as one phrase from left
    // to right.
    grid->addWidget(cbCondition, 2, 0);
    grid->addWidget(lblOfPlayer, 2, 1);
    grid->addWidget(sePlayer, 2, 2);
    grid->setRowStretch(3, 1);
    Body()->addLayout(grid, 1);
}

int32_t TUlvEditNumDropDownDropDownDlgForm::Condition() const {
    return cbCondition->currentIndex();
}
void TUlvEditNumDropDownDropDownDlgForm::SetCondition(int32_t value) {
    SetListRow(*cbCondition, value);
}
int32_t TUlvEditNumDropDownDropDownDlgForm::Status() const {
    return cbStatus->currentIndex();
}
void TUlvEditNumDropDownDropDownDlgForm::SetStatus(int32_t value) {
    SetListRow(*cbStatus, value);
}
int32_t TUlvEditNumDropDownDropDownDlgForm::Player() const {
    return sePlayer->value();
}
void TUlvEditNumDropDownDropDownDlgForm::SetPlayer(int32_t value) {
    SetSpinValue(*sePlayer, value);
}
void TUlvEditNumDropDownDropDownDlgForm::SetFirstPlayer(int32_t first) {
    // The shift moves both ends equally, so the number of players stays the same. With a range of
    // 1 to 8 and first 0, the shift is -1 and the range becomes 0 to 7.
    const int32_t shift = first - sePlayer->minimum();
    sePlayer->setRange(sePlayer->minimum() + shift, sePlayer->maximum() + shift);
    // Selects the first player even when the shift is 0, so a player set earlier is lost.
    sePlayer->setValue(first);
}

} // namespace ulv
