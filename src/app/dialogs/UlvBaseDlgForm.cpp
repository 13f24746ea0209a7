#include "dialogs/UlvBaseDlgForm.h"

#include "i18n/Strings.h"
#include "platform/Prompts.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/ListAccess.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace ulv {

using enum TRs;

void SetDialogFont(QFont& font) {
    font = QApplication::font();
    font.setBold(true);
}

void SetSpinValue(QSpinBox& spin, int32_t value) {
    if (value < spin.minimum())
        spin.setMinimum(value);
    if (value > spin.maximum())
        spin.setMaximum(value);
    spin.setValue(value);
}

void SetListRow(QComboBox& list, int32_t row) {
    list.setCurrentIndex(row >= 0 && row < list.count() ? row : -1);
}

TUlvBaseDlgForm::TUlvBaseDlgForm(QWidget* parent, int width, int height)
    : QDialog(parent), clientSize_(width, height) {
    QFont font;
    SetDialogFont(font);
    setFont(font);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(9, 9, 9, 9);
    body_ = new QHBoxLayout;
    body_->setSpacing(12);
    outer->addLayout(body_, 1);

    btnOK = new QPushButton(Rs(uUlvObjectDialogs_rsok), this);
    btnOK->setObjectName("btnOK");
    btnOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    btnOK->setMinimumSize(75, 30);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOK); });

    btnCancel = new QPushButton(Rs(uUlvObjectDialogs_rscancel), this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    btnCancel->setMinimumSize(75, 30);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    outer->addLayout(buttons);
}

void TUlvBaseDlgForm::reject() {
    done(mrCancel);
}

void TUlvBaseDlgForm::WatchList(QComboBox* list) {
    watched_ << list;
    connect(list, &QComboBox::currentIndexChanged, this, &TUlvBaseDlgForm::UpdateOK);
    connect(list->model(), &QAbstractItemModel::rowsInserted, this, &TUlvBaseDlgForm::UpdateOK);
    connect(list->model(), &QAbstractItemModel::rowsRemoved, this, &TUlvBaseDlgForm::UpdateOK);
    UpdateOK();
}

void TUlvBaseDlgForm::FillList(QComboBox& list, const QStringList& texts) {
    {
        const QSignalBlocker quiet(list);
        list.clear();
        list.addItems(texts);
        list.setCurrentIndex(-1);
    }
    UpdateOK();
}

void TUlvBaseDlgForm::UpdateOK() {
    const bool unchosen = std::any_of(watched_.begin(), watched_.end(), [](QComboBox* list) {
        return list->count() > 0 && list->currentIndex() < 0;
    });
    btnOK->setEnabled(!unchosen);
}

QLabel* TUlvBaseDlgForm::AddDescription(int32_t command, int width) {
    QLabel* label = NewLabel("lblDescription", ListAt(DialogText.ObjectInfo, command).Description);
    WrapLabel(label, width);
    body_->addWidget(label, 0, Qt::AlignTop);
    return label;
}

QLabel* TUlvBaseDlgForm::NewLabel(const char* name, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    return label;
}

QLabel* TUlvBaseDlgForm::NewLabel(const char* name, TUlvDialogForm form, int32_t command) {
    return NewLabel(name, VariantLabel(form, QString::fromLatin1(name), command));
}

QSpinBox* TUlvBaseDlgForm::NewSpin(const char* name, TUlvDialogForm form, int32_t command) {
    const TSpinVariant variant = VariantSpin(form, QString::fromLatin1(name), command);
    auto* spin = new QSpinBox(this);
    spin->setObjectName(name);
    spin->setRange(variant.Min, variant.Max);
    spin->setValue(variant.Value);
    return spin;
}

QComboBox* TUlvBaseDlgForm::NewList(const char* name, int minimumWidth) {
    auto* list = new QComboBox(this);
    list->setObjectName(name);
    list->setEditable(false);
    list->setMinimumWidth(minimumWidth);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    WatchList(list);
    return list;
}

void TUlvBaseDlgForm::WrapLabel(QLabel* label, int width) {
    label->setWordWrap(true);
    const QFontMetrics metrics(label->font());
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& word : label->text().split(blanks, Qt::SkipEmptyParts))
        width = std::max(width, metrics.horizontalAdvance(word) + 2);
    label->setFixedWidth(width);
    label->setMinimumHeight(label->heightForWidth(width));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QGridLayout* TUlvBaseDlgForm::NewGrid() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    return grid;
}

void TUlvBaseDlgForm::setVisible(bool visible) {
    if (visible && !isVisible()) {
        layout()->invalidate();
        layout()->activate();
        setFixedSize(layout()
                         ->totalSizeHint()
                         .expandedTo(layout()->totalMinimumSize())
                         .expandedTo(clientSize_));
    }
    QDialog::setVisible(visible);
}

} // namespace ulv
