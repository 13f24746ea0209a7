/*
 * Edits a team colour as a named row and a set of remap values that follow each other. A row
 * change runs ApplyColorRemap, which writes the spins, and a spin change runs SelectColorOfRemap,
 * which looks for the matching row. Both directions skip values that already agree, and this lets
 * the exchange come to rest. MarkLoaded takes a snapshot against which ChangedSinceLoad compares.
 */
#include "dialogs/UlvEditColorDlgForm.h"

#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/ListAccess.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace ulv {

TUlvEditColorDlgForm::TUlvEditColorDlgForm(QWidget* parent, int32_t command)
    : TUlvBaseDlgForm(parent, 580, 180) {
    constexpr auto form = TUlvDialogForm::Color;
    lblColorCode = NewLabel("lblColorCode", form, command);
    lblColor = NewLabel("lblColor", form, command);
    lblDescription = AddDescription(command, 150);
    cbColor = NewList("cbColor");
    connect(cbColor, &QComboBox::currentIndexChanged, this, [this] { ApplyColorRemap(); });

    auto* spins = new QHBoxLayout;
    spins->setSpacing(4);
    for (int k = 0; k < RemapValueCount; ++k) {
        const QByteArray name = "seRemap" + QByteArray::number(k + 1);
        QSpinBox* spin = NewSpin(name.constData(), form, command);
        // The slot reads every entry of seRemap, and entries not yet reached are null. The spin is
        // therefore connected after NewSpin has set it up, and no value may change before the loop
        // ends.
        connect(spin, &QSpinBox::valueChanged, this, [this] { SelectColorOfRemap(); });
        seRemap[std::size_t(k)] = spin;
        spins->addWidget(spin);
    }
    spins->addStretch(1);

    QGridLayout* grid = NewGrid();
    grid->addWidget(lblColor, 0, 0);
    grid->addWidget(cbColor, 1, 0);
    grid->setRowMinimumHeight(2, 12);
    grid->addWidget(lblColorCode, 3, 0);
    grid->addLayout(spins, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
    Body()->addLayout(grid, 1);

    ApplyColorRemap();
}

TRemapValues TUlvEditColorDlgForm::Values() const {
    TRemapValues values;
    for (int k = 0; k < RemapValueCount; ++k)
        values[std::size_t(k)] = seRemap[std::size_t(k)]->value();
    return values;
}

void TUlvEditColorDlgForm::SetRemapText(const QString& text) {
    // The text is split once before the loop, so slots that run while the spins are being filled
    // cannot alter what is still to be written.
    const TRemapValues values = SplitRemap(text);
    for (int k = 0; k < RemapValueCount; ++k) {
        QSpinBox& spin = *seRemap[std::size_t(k)];
        if (spin.value() != values[std::size_t(k)])
            SetSpinValue(spin, values[std::size_t(k)]);
    }
}

QString TUlvEditColorDlgForm::GetRemapText() const {
    return JoinRemap(Values());
}

void TUlvEditColorDlgForm::SetColorIndex(int32_t row) {
    SetListRow(*cbColor, row);
    // Choosing the row that is already current emits no signal, so the spins are filled by hand.
    // If the signal has already filled them, this call finds equal values and changes nothing.
    ApplyColorRemap();
}

int32_t TUlvEditColorDlgForm::ColorIndex() const {
    return cbColor->currentIndex();
}

void TUlvEditColorDlgForm::ApplyColorRemap() {
    // "Custom" or nothing chosen: the user's own indexes stay.
    const int32_t row = cbColor->currentIndex();
    if (row < 0 || row >= uvcUnknown)
        return;
    SetRemapText(ListAt(DialogText.ColorInfo, row).Remap);
}

void TUlvEditColorDlgForm::SelectColorOfRemap() {
    const int32_t row = ColourIndexOfRemap(GetRemapText());
    // The count check covers a list that is not filled yet: with 0 rows, row 0 fails 0 < 0 and
    // nothing is selected.
    if (cbColor->currentIndex() != row && row < cbColor->count())
        cbColor->setCurrentIndex(row);
}

void TUlvEditColorDlgForm::MarkLoaded() {
    loadedRow_ = ColorIndex();
    loadedValues_ = Values();
}

// Compares states, not edits: a value changed and then put back counts as unchanged. Call
// MarkLoaded first, or the comparison is with row -1 and the initial values.
bool TUlvEditColorDlgForm::ChangedSinceLoad() const {
    return ColorIndex() != loadedRow_ || Values() != loadedValues_;
}

} // namespace ulv
