#pragma once

// A team colour: a named colour (cbColor, the last row "Custom") and its remap, eight palette
// indexes in seRemap1 to seRemap8. The list and the spins stay in step: a named row fills the
// spins with its remap; changed spins choose the row whose remap they now show, or "Custom".

#include "dialogs/UlvBaseDlgForm.h"
#include "editing/RemapText.h"

#include <array>

namespace ulv {

class TUlvEditColorDlgForm : public TUlvBaseDlgForm {
    Q_OBJECT
  public:
    TUlvEditColorDlgForm(QWidget* parent, int32_t command);

    // Puts a remap text into the spins (SplitRemap); a spin already showing its value is left.
    void SetRemapText(const QString& text);
    // The spins' values joined by single blanks.
    QString GetRemapText() const;
    void SetColorIndex(int32_t row);
    int32_t ColorIndex() const;

    void ApplyColorRemap();
    void SelectColorOfRemap();

    // Remembers the loaded state; ChangedSinceLoad tells whether the list or a spin differs
    // from it.
    void MarkLoaded();
    bool ChangedSinceLoad() const;

    // The list the dialog component fills from the command's name list.
    QComboBox& ColorList() { return *cbColor; }

  private:
    QLabel* lblColorCode = nullptr;
    QLabel* lblColor = nullptr;
    QLabel* lblDescription = nullptr;
    QComboBox* cbColor = nullptr;
    std::array<QSpinBox*, RemapValueCount> seRemap{};

    TRemapValues Values() const;

    int32_t loadedRow_ = -1;
    TRemapValues loadedValues_{};
};

} // namespace ulv
