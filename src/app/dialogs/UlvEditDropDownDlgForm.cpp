/*
 * Builds a form with a single list and exchanges the choice as a row number.
 */
#include "dialogs/UlvEditDropDownDlgForm.h"

#include "i18n/Strings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace ulv {

TUlvEditDropDownDlgForm::TUlvEditDropDownDlgForm(QWidget* parent, int32_t command)
    : TUlvBaseDlgForm(parent, 360, 136) {
    constexpr auto form = TUlvDialogForm::DropDown;
    lblDescription = AddDescription(command, 200);
    lblType = NewLabel("lblType", form, command);
    cbType = NewList("cbType");
    // Qt shows the placeholder while the current index is -1, so a missing choice reads as a word
    // and not as a blank box.
    cbType->setPlaceholderText(Rs(TRs::uUlvObjectDialogs_rsunknown));

    QGridLayout* grid = NewGrid();
    grid->addWidget(lblType, 0, 0);
    grid->addWidget(cbType, 1, 0);
    grid->setRowStretch(2, 1);
    Body()->addLayout(grid, 1);
}

// Returns -1 while the placeholder shows, so a caller must check before using the result as an
// index.
int32_t TUlvEditDropDownDlgForm::Item() const {
    return cbType->currentIndex();
}
void TUlvEditDropDownDlgForm::SetItem(int32_t value) {
    SetListRow(*cbType, value);
}

} // namespace ulv
