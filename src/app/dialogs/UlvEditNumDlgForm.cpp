#include "dialogs/UlvEditNumDlgForm.h"

#include "i18n/Strings.h"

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

int32_t TUlvEditNumDlgForm::Num() const {
    return seNum->value();
}

void TUlvEditNumDlgForm::SetNum(int32_t value) {
    SetSpinValue(*seNum, value);
    // "Default" names -1 only: a value further down shows as a number.
    if (seNum->minimum() < -1)
        seNum->setSpecialValueText(QString());
}

void TUlvEditNumDlgForm::AllowDefault() {
    if (seNum->minimum() > -1)
        seNum->setMinimum(-1);
    if (seNum->minimum() == -1)
        seNum->setSpecialValueText(Rs(TRs::umissionobjects_rsdefault));
}

} // namespace ulv
