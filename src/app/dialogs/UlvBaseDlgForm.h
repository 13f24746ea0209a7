#pragma once

// The base of every command dialog form: OK and Cancel at the bottom right, the dialog font, and
// the helpers the forms build their controls with. A form lays out its controls in Body() with
// Qt layouts; its size is at least the client size it was made with and grows to fit its
// contents (longer translations, long help texts).
//
// Modal results: OK gives mrOK (1); Cancel, Esc and closing the window give mrCancel (2).
//
// Keyboard: the form opens with the focus in its first field; Tab walks the fields top to
// bottom (a row from the left), then OK, then Cancel. Return is OK (on a focused Cancel,
// Cancel), Esc is Cancel.
//
// OK stays disabled while a watched list that has rows has none chosen (a position outside the
// list came in), so no value outside a code table is ever stored.

#include "editing/DialogVariants.h"

#include <QDialog>
#include <QList>
#include <QSize>

#include <cstdint>

class QComboBox;
class QFont;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;

namespace ulv {

// The dialog font: the application font in bold.
void SetDialogFont(QFont& font);

// Sets a spin's value; a value outside its range first widens the range to include it, so that
// OK without a change gives back what came in. On a spin with a "Default" (AllowSpinDefault)
// -1 chooses it, and a value at or below it moves it further down.
void SetSpinValue(QSpinBox& spin, int32_t value);
// Gives a spin a "Default" one below its lowest value (at -1 for a spin from -1 or 0; a spin
// from 1 shows it at 0), which SpinValue reads as -1.
void AllowSpinDefault(QSpinBox& spin);
// A spin's value: -1 for its "Default".
int32_t SpinValue(const QSpinBox& spin);

// Chooses a row of a list; a row the list does not have leaves it without a chosen row.
void SetListRow(QComboBox& list, int32_t row);

class TUlvBaseDlgForm : public QDialog {
    Q_OBJECT
  public:
    TUlvBaseDlgForm(QWidget* parent, int width, int height);

    // Esc and closing the window are Cancel.
    void reject() override;

    // Keeps OK disabled while the list has rows and none is chosen.
    void WatchList(QComboBox* list);

    // Replaces the rows of a list, leaving none chosen (without telling the list's handlers).
    void FillList(QComboBox& list, const QStringList& texts);

  protected:
    // The area above the buttons.
    QHBoxLayout* Body() const { return body_; }

    // The help text of the command in a word-wrapped label at the left of the body.
    QLabel* AddDescription(int32_t command, int width);

    // Named controls. Labels, spins and lists of a layout form take their captions, ranges and
    // start values from the variants table.
    QLabel* NewLabel(const char* name, const QString& text);
    QLabel* NewLabel(const char* name, TUlvDialogForm form, int32_t command);
    QSpinBox* NewSpin(const char* name, TUlvDialogForm form, int32_t command);
    QComboBox* NewList(const char* name, int minimumWidth = 130);

    // The X and Y spins of a position with their labels ("lblX" and "seX", "lblY" and "seY"),
    // their captions and ranges from the variants table like every field's.
    struct TXYSpins {
        QLabel* LabelX;
        QSpinBox* X;
        QLabel* LabelY;
        QSpinBox* Y;

        // Puts them in rows 1 and 2 of the grid, each label in `column` and its spin right of
        // it, and gives the row below them the grid's spare height. Row 0 above is left for a
        // caption.
        void AddTo(QGridLayout& grid, int column) const;
    };
    TXYSpins NewXYSpins(TUlvDialogForm form, int32_t command);

    // Word wrap at a width of at least `width` pixels and at least the widest word.
    static void WrapLabel(QLabel* label, int width);

    // A grid with the forms' spacing, for the controls right of the description.
    static QGridLayout* NewGrid();

    // Settles the size before the form is shown: the lists are filled after construction.
    void setVisible(bool visible) override;

  private:
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void UpdateOK();
    // Orders Tab through the fields and OK and Cancel, and gives the first field the focus.
    void ArrangeFocus();

    QSize clientSize_;
    QHBoxLayout* body_ = nullptr;
    QList<QComboBox*> watched_;
};

} // namespace ulv
