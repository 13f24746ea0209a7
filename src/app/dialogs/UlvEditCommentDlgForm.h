#pragma once

// A one-line text prompt (the tree's comment prompt): the caller sets the title, the prompt
// (lblPrompt) and the starting text (edtText), runs the form and reads the text back after OK.

#include "dialogs/UlvBaseDlgForm.h"

class QLineEdit;

namespace ulv {

class TUlvEditCommentDlgForm : public TUlvBaseDlgForm {
    Q_OBJECT
  public:
    // The most characters the text takes.
    static constexpr int MaxTextLength = 100;

    explicit TUlvEditCommentDlgForm(QWidget* parent);

    void SetPrompt(const QString& prompt);
    QString Text() const;
    void SetText(const QString& text);

  private:
    QLabel* lblPrompt = nullptr;
    QLineEdit* edtText = nullptr;
};

} // namespace ulv
