/*
 * Builds a form around a single number spin.
 */
#include "dialogs/UlvEditNumDlgForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace ulv {

TUlvEditNumDlgForm::TUlvEditNumDlgForm(QWidget* parent, int32_t command)
    : TUlvBaseDlgForm(parent, 250, 136) {
    constexpr auto form = TUlvDialogForm::Num;
    lblNum = NewLabel("lblNum", form, command);
    lblDescription = AddDescription(command, 150);
    seNum = NewSpin("seNum", form, command);

    QGridLayout* grid = NewGrid();
    grid->addWidget(lblNum, 0, 0);
    grid->addWidget(seNum, 1, 0);
    grid->setRowStretch(2, 1);
    Body()->addLayout(grid, 1);
}

// Reads through SpinValue and not through value() as the other forms do, because this spin can
// also stand on its default entry.
int32_t TUlvEditNumDlgForm::Num() const {
    return SpinValue(*seNum);
}

void TUlvEditNumDlgForm::SetNum(int32_t value) {
    SetSpinValue(*seNum, value);
}

// The constructor does not offer the default, so a caller that wants it has to ask for it on each
// new form.
void TUlvEditNumDlgForm::AllowDefault() {
    AllowSpinDefault(*seNum);
}

} // namespace ulv
