/*
 * Builds the Find dialog and the two control groups it is put together from, an options box and a
 * button row, which are free functions so that another dialog can use them too. The builders hand
 * the new controls back through reference parameters and leave them without captions; Retranslate
 * supplies those, at the end of the constructor and again whenever the language changes. A
 * confirmed search travels from the controls through AcceptSearch into the stored fields, and the
 * caller reads it from there once the dialog has closed.
 */
#include "FindForm.h"

#include "art/WindowPictures.h"
#include "i18n/Strings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace ulv {

TSynSearchOptions DialogSearchOptions(bool matchCase, bool fromCursor) {
    TSynSearchOptions options;
    options.setFlag(ssoMatchCase, matchCase);
    // The check box and the flag are opposites: (true, false) gives both flags, (false, true)
    // gives none.
    options.setFlag(ssoEntireScope, !fromCursor);
    return options;
}

// Both boxes start unticked, so an untouched dialog searches the whole text and ignores case.
QGroupBox* BuildSearchOptions(QWidget* form, QCheckBox*& matchCase, QCheckBox*& fromCursor) {
    auto* group = new QGroupBox(form);
    group->setObjectName(u"cgOptions"_s);
    auto* column = new QVBoxLayout(group);
    matchCase = new QCheckBox(group);
    matchCase->setObjectName(u"cbMatchCase"_s);
    fromCursor = new QCheckBox(group);
    fromCursor->setObjectName(u"cbFromCursor"_s);
    column->addWidget(matchCase);
    column->addWidget(fromCursor);
    return group;
}

QWidget* BuildSearchButtons(QDialog* form, QPushButton*& find, QPushButton*& close) {
    auto* row = new QWidget(form);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    find = new QPushButton(row);
    find->setObjectName(u"btnFind"_s);
    find->setIcon(QIcon(QPixmap::fromImage(WindowPicture(u"mmiFind"))));
    close = new QPushButton(row);
    close->setObjectName(u"btnClose"_s);
    close->setIcon(form->style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Return in an edit confirms (the form connects that); a button does not take it over.
    find->setAutoDefault(false);
    // With no auto-default button in the row, Return in the edit runs AcceptSearch once and does
    // not also click a button.
    close->setAutoDefault(false);
    QObject::connect(close, &QPushButton::clicked, form, &QDialog::reject);
    layout->addStretch(1);
    layout->addWidget(find);
    layout->addWidget(close);
    return row;
}

TfrmFind::TfrmFind(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(u"frmFind"_s);
    setModal(true);

    lblFind = new QLabel(this);
    lblFind->setObjectName(u"lblFind"_s);
    edtText = new QLineEdit(this);
    edtText->setObjectName(u"edtText"_s);
    lblFind->setBuddy(edtText);
    connect(edtText, &QLineEdit::returnPressed, this, &TfrmFind::AcceptSearch);
    cgOptions = BuildSearchOptions(this, cbMatchCase, cbFromCursor);
    QWidget* buttons = BuildSearchButtons(this, btnFind, btnClose);
    connect(btnFind, &QPushButton::clicked, this, &TfrmFind::AcceptSearch);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFind);
    layout->addWidget(edtText);
    layout->addWidget(cgOptions);
    layout->addStretch(1);
    layout->addWidget(buttons);
    resize(257, 179);
    // Must come after all controls are made, because it sets text on each of them.
    Retranslate();
}

void TfrmFind::Retranslate() {
    using enum TRs;
    setWindowTitle(Rs(ufind_rstitle));
    lblFind->setText(Rs(ufind_rslblfind));
    cgOptions->setTitle(Rs(ufind_rsoptions));
    cbMatchCase->setText(Rs(ufind_rsmatchcase));
    cbFromCursor->setText(Rs(ufind_rsfromcursor));
    btnFind->setText(Rs(ufind_rsbtnfind));
    btnClose->setText(Rs(ufind_rsbtnclose));
}

void TfrmFind::AcceptSearch() {
    // Options and text are stored before done(), so they are current when the modal call returns.
    // An empty text is accepted as well.
    searchOptions_ = DialogSearchOptions(cbMatchCase->isChecked(), cbFromCursor->isChecked());
    findText_ = edtText->text();
    done(QDialog::Accepted);
}

// The dialog is reused, so the focus would otherwise stay on the control used last, such as Close.
void TfrmFind::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtText->setFocus();
}

} // namespace ulv
