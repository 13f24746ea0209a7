/*
 * Edits a number beside a list choice. For most commands the two are independent; for
 * uvoMiniMapColor the constructor connects them, so that a typed number selects a colour row and a
 * picked row writes its number.
 */
#include "dialogs/UlvEditNumDropDownDlgForm.h"

#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/ListAccess.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace ulv {

TUlvEditNumDropDownDlgForm::TUlvEditNumDropDownDlgForm(QWidget* parent, int32_t command)
    : TUlvBaseDlgForm(parent, 420, 136) {
    constexpr auto form = TUlvDialogForm::NumDropDown;
    lblNum = NewLabel("lblNum", form, command);
    lblType = NewLabel("lblType", form, command);
    lblDescription = AddDescription(command, 150);
    cbItem = NewList("cbItem");
    seNum = NewSpin("seNum", form, command);
    if (command == uvoMiniMapColor) {
        // Only a row the user picks sets the code: the row that follows a typed code ("Custom"
        // for a code no row has) leaves the code as typed.
        connect(cbItem, &QComboBox::activated, this, [this] { ApplyPaletteIndexOfColor(); });
        // Both slots use cbItem and seNum, so the connections come after the two controls exist.
        // Qt emits activated for a user's pick but not for setCurrentIndex, which breaks the
        // circle from number to row and back.
        connect(seNum, &QSpinBox::valueChanged, this, [this] { SelectColorOfPaletteIndex(); });
    }

    QGridLayout* grid = NewGrid();
    grid->addWidget(lblType, 0, 0);
    grid->addWidget(cbItem, 1, 0);
    grid->setColumnMinimumWidth(1, 10);
    grid->addWidget(lblNum, 1, 2);
    grid->addWidget(seNum, 1, 3);
    grid->setRowStretch(2, 1);
    Body()->addLayout(grid, 1);
}

int32_t TUlvEditNumDropDownDlgForm::Item() const {
    return cbItem->currentIndex();
}
void TUlvEditNumDropDownDlgForm::SetItem(int32_t value) {
    SetListRow(*cbItem, value);
}
int32_t TUlvEditNumDropDownDlgForm::Num() const {
    return seNum->value();
}
void TUlvEditNumDropDownDlgForm::SetNum(int32_t value) {
    SetSpinValue(*seNum, value);
}

void TUlvEditNumDropDownDlgForm::SelectColorOfPaletteIndex() {
    const int32_t row = ColourIndexOfPalette(seNum->value());
    // Skips a row that is already current, and one beyond the end of the list, as happens while
    // the list is still empty.
    if (cbItem->currentIndex() != row && row < cbItem->count())
        cbItem->setCurrentIndex(row);
}

void TUlvEditNumDropDownDlgForm::ApplyPaletteIndexOfColor() {
    const int32_t row = cbItem->currentIndex();
    // Without a chosen row there is no colour entry to look up, so the number stays.
    if (row < 0)
        return;
    const int32_t palette = ListAt(DialogText.ColorInfo, row).PaletteIndex;
    // Writing the number can run SelectColorOfPaletteIndex in turn, which leaves the list alone if
    // the looked-up row is the one just picked.
    if (seNum->value() != palette)
        SetSpinValue(*seNum, palette);
}

} // namespace ulv
