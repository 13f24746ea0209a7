/*
 * Builds a modal search-and-replace dialog and copies its input into members when the user
 * confirms. The constructor creates the widgets, partly through helpers shared by way of
 * FindForm.h, and then has Retranslate fill in every caption. Callers read the copies made by
 * AcceptSearch, not the live widgets, so text typed without confirming does not reach them.
 */
#include "ReplaceForm.h"

#include "FindForm.h"
#include "i18n/Strings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace ulv {

TfrmReplace::TfrmReplace(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName(u"frmReplace"_s);
    setModal(true);

    lblFind = new QLabel(this);
    lblFind->setObjectName(u"lblFind"_s);
    edtFindText = new QLineEdit(this);
    edtFindText->setObjectName(u"edtFindText"_s);
    lblFind->setBuddy(edtFindText);
    lblReplace = new QLabel(this);
    lblReplace->setObjectName(u"lblReplace"_s);
    edtReplaceText = new QLineEdit(this);
    edtReplaceText->setObjectName(u"edtReplaceText"_s);
    lblReplace->setBuddy(edtReplaceText);
    for (QLineEdit* edit : {edtFindText, edtReplaceText})
        connect(edit, &QLineEdit::returnPressed, this, &TfrmReplace::AcceptSearch);
    // The helper fills in both check box pointers, which are null until then, so the next line
    // depends on this call.
    cgOptions = BuildSearchOptions(this, cbMatchCase, cbFromCursor);
    cbFromCursor->setChecked(true);
    QWidget* buttons = BuildSearchButtons(this, btnFind, btnClose);
    connect(btnFind, &QPushButton::clicked, this, &TfrmReplace::AcceptSearch);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFind);
    layout->addWidget(edtFindText);
    layout->addWidget(lblReplace);
    layout->addWidget(edtReplaceText);
    layout->addWidget(cgOptions);
    layout->addStretch(1);
    layout->addWidget(buttons);
    resize(262, 220);
    // Must stay last: Retranslate dereferences the labels, check boxes and buttons made above.
    Retranslate();
}

// Sets captions only, so it can run again after a language change without losing typed texts or
// ticks.
void TfrmReplace::Retranslate() {
    using enum TRs;
    setWindowTitle(Rs(ureplace_rstitle));
    lblFind->setText(Rs(ureplace_rslblfind));
    lblReplace->setText(Rs(ureplace_rslblreplace));
    cgOptions->setTitle(Rs(ureplace_rsoptions));
    cbMatchCase->setText(Rs(ureplace_rsmatchcase));
    cbFromCursor->setText(Rs(ureplace_rsfromcursor));
    btnFind->setText(Rs(ureplace_rsbtnfind));
    btnClose->setText(Rs(ureplace_rsbtnclose));
}

void TfrmReplace::AcceptSearch() {
    searchOptions_ = DialogSearchOptions(cbMatchCase->isChecked(), cbFromCursor->isChecked());
    findText_ = edtFindText->text();
    replaceText_ = edtReplaceText->text();
    // The members are stored first because done() ends a running exec() and emits the signals on
    // which a caller may read them.
    done(QDialog::Accepted);
}

void TfrmReplace::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog object is reused, so without this the focus could stay on the widget used last.
    edtFindText->setFocus();
}

} // namespace ulv
