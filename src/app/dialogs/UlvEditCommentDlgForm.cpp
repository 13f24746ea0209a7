/*
 * Builds a one-line text prompt whose label starts empty, so the caller sets it through SetPrompt
 * before showing the form.
 */
#include "dialogs/UlvEditCommentDlgForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ulv {

TUlvEditCommentDlgForm::TUlvEditCommentDlgForm(QWidget* parent)
    : TUlvBaseDlgForm(parent, 350, 120) {
    lblPrompt = NewLabel("lblPrompt", QString());
    edtText = new QLineEdit(this);
    edtText->setObjectName("edtText");
    // The limit also holds for text set in code: QLineEdit cuts 120 characters passed to SetText
    // down to the first 100.
    edtText->setMaxLength(MaxTextLength);

    auto* column = new QVBoxLayout;
    column->addWidget(lblPrompt);
    column->addWidget(edtText);
    column->addStretch(1);
    Body()->addLayout(column, 1);
}

void TUlvEditCommentDlgForm::SetPrompt(const QString& prompt) {
    lblPrompt->setText(prompt);
}

QString TUlvEditCommentDlgForm::Text() const {
    return edtText->text();
}

void TUlvEditCommentDlgForm::SetText(const QString& text) {
    edtText->setText(text);
}

} // namespace ulv
