/*
 * Builds the frame shared by the command dialogs, a body area above OK and Cancel, and the spin
 * and list helpers their forms use. The constructor makes the buttons first, because adding or
 * filling a watched list ends in UpdateOK, which enables or disables btnOK from the state of the
 * lists in watched_. Controls may be filled at any time before showing. When the dialog goes from
 * hidden to visible, setVisible fixes its size and places the controls, and ArrangeFocus then
 * derives the Tab order from those places.
 */
#include "dialogs/UlvBaseDlgForm.h"

#include "dialogs/FacingRing.h"

#include "i18n/Strings.h"
#include "ports/Prompts.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/ListAccess.h"

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace ulv {

using enum TRs;

void SetDialogFont(QFont& font) {
    font = QApplication::font();
    font.setBold(true);
}

namespace {

// The special value text is itself the mark of a "Default"; there is no separate flag. Qt shows
// that text whenever the value equals the minimum, so the minimum is the "Default" position.
bool HasDefault(const QSpinBox& spin) {
    return !spin.specialValueText().isEmpty();
}

} // namespace

// The range is widened before the value is set, because QSpinBox clamps a value to its current
// range.
void SetSpinValue(QSpinBox& spin, int32_t value) {
    if (HasDefault(spin)) {
        // -1 means the minimum here, wherever that stands: on a spin whose "Default" is at 0, -1
        // sets 0.
        if (value == -1) {
            spin.setValue(spin.minimum());
            return;
        }
        // A number where "Default" stands: "Default" moves below it.
        if (value <= spin.minimum())
            spin.setMinimum(value - 1);
    }
    // On a spin with a "Default" the value is already above the minimum here. A plain spin from 0
    // to 10 given 15 becomes 0 to 15; given -3 it starts at -3.
    if (value < spin.minimum())
        spin.setMinimum(value);
    if (value > spin.maximum())
        spin.setMaximum(value);
    spin.setValue(value);
}

void AllowSpinDefault(QSpinBox& spin) {
    // A second call must change nothing, or a spin from 2 would lose another step of its range
    // each time.
    if (HasDefault(spin))
        return;
    // A negative minimum is reused as the "Default" position instead of being lowered. A spin from
    // 0 that stands at 0 still shows the number 0 afterwards, since the minimum has moved to -1.
    if (spin.minimum() >= 0)
        spin.setMinimum(spin.minimum() - 1);
    spin.setSpecialValueText(Rs(TRs::umissionobjects_rsdefault));
}

int32_t SpinValue(const QSpinBox& spin) {
    if (HasDefault(spin) && spin.value() == spin.minimum())
        return -1;
    return spin.value();
}

// Index -1 is Qt's "nothing chosen", which UpdateOK looks for. A list of 3 rows accepts 0 to 2.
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
    // The stretch of 1 gives spare height to the body, so the button row stays at the bottom.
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
    // Return on a focused Cancel is Cancel; anywhere else it is OK, the default.
    btnCancel->setAutoDefault(true);
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    outer->addLayout(buttons);
}

// QDialog sends Esc and closing the window through here. Its own version would end with
// QDialog::Rejected, which is 0 and not mrCancel.
void TUlvBaseDlgForm::reject() {
    done(mrCancel);
}

// The OK state depends on both the row count and the chosen row, so both kinds of change are
// followed. The row signals come from the model the list has now; a model set later would not be
// followed. The last call covers rows already present.
void TUlvBaseDlgForm::WatchList(QComboBox* list) {
    watched_ << list;
    connect(list, &QComboBox::currentIndexChanged, this, &TUlvBaseDlgForm::UpdateOK);
    connect(list->model(), &QAbstractItemModel::rowsInserted, this, &TUlvBaseDlgForm::UpdateOK);
    connect(list->model(), &QAbstractItemModel::rowsRemoved, this, &TUlvBaseDlgForm::UpdateOK);
    UpdateOK();
}

void TUlvBaseDlgForm::FillList(QComboBox& list, const QStringList& texts) {
    {
        // The blocker silences the list but not its model, so UpdateOK can still run in
        // half-filled states. Qt chooses row 0 when rows enter an empty list, hence the explicit
        // -1. That change is silent too, so UpdateOK is called by hand afterwards.
        const QSignalBlocker quiet(list);
        list.clear();
        list.addItems(texts);
        list.setCurrentIndex(-1);
    }
    UpdateOK();
}

void TUlvBaseDlgForm::UpdateOK() {
    // A list without rows does not count, so a command that leaves a list empty can still be
    // confirmed. One list with 5 rows at -1 is enough to disable OK.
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

// The object name is also the key into the variants table, so renaming a control changes which
// entry it finds.
QLabel* TUlvBaseDlgForm::NewLabel(const char* name, TUlvDialogForm form, int32_t command) {
    return NewLabel(name, VariantLabel(form, QString::fromLatin1(name), command));
}

QSpinBox* TUlvBaseDlgForm::NewSpin(const char* name, TUlvDialogForm form, int32_t command) {
    const TSpinVariant variant = VariantSpin(form, QString::fromLatin1(name), command);
    auto* spin = new QSpinBox(this);
    spin->setObjectName(name);
    // The range goes first: a new QSpinBox runs from 0 to 99 and would cut a start value of 500 to
    // 99.
    spin->setRange(variant.Min, variant.Max);
    spin->setValue(variant.Value);
    return spin;
}

TUlvBaseDlgForm::TXYSpins TUlvBaseDlgForm::NewXYSpins(TUlvDialogForm form, int32_t command) {
    TXYSpins spins{};
    spins.LabelX = NewLabel("lblX", form, command);
    spins.X = NewSpin("seX", form, command);
    spins.LabelY = NewLabel("lblY", form, command);
    spins.Y = NewSpin("seY", form, command);
    return spins;
}

void TUlvBaseDlgForm::TXYSpins::AddTo(QGridLayout& grid, int column) const {
    grid.addWidget(LabelX, 1, column);
    grid.addWidget(X, 1, column + 1);
    grid.addWidget(LabelY, 2, column);
    grid.addWidget(Y, 2, column + 1);
    grid.setRowStretch(3, 1);
}

QComboBox* TUlvBaseDlgForm::NewList(const char* name, int minimumWidth) {
    auto* list = new QComboBox(this);
    list->setObjectName(name);
    list->setEditable(false);
    list->setMinimumWidth(minimumWidth);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Lists made here are watched from the start; while empty they do not hold OK back.
    WatchList(list);
    return list;
}

void TUlvBaseDlgForm::WrapLabel(QLabel* label, int width) {
    label->setWordWrap(true);
    const QFontMetrics metrics(label->font());
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // A single word cannot wrap, so the widest one sets the least width. With a width of 200 and a
    // word of 230 pixels the label becomes 232 wide.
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
    // Only the step from hidden to shown recomputes the size. Cached hints are dropped first,
    // since lists may have been filled since. The larger value wins in each dimension: contents of
    // 400x180 and a client size of 350x200 give 400x200.
    if (visible && !isVisible()) {
        layout()->invalidate();
        layout()->activate();
        setFixedSize(layout()
                         ->totalSizeHint()
                         .expandedTo(layout()->totalMinimumSize())
                         .expandedTo(clientSize_));
        // The controls stand where they will be shown: the order follows them.
        layout()->setGeometry(rect());
        ArrangeFocus();
    }
    QDialog::setVisible(visible);
}

void TUlvBaseDlgForm::ArrangeFocus() {
    // A field: a control Tab stops at, not a part of another (a spin's edit) nor a popup.
    struct TField {
        QWidget* Widget;
        QRect Place; // in the form; a facing ring's buttons share the ring's
        int Order;   // among the buttons of one ring
    };
    std::vector<TField> fields;
    for (QWidget* widget : findChildren<QWidget*>()) {
        // The dialog itself is still hidden here, so isVisible would be false for its controls;
        // isVisibleTo tells whether they will show with it.
        if (widget == btnOK || widget == btnCancel || widget->isWindow() ||
            !(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(this))
            continue;
        bool part = false;
        for (QWidget* up = widget->parentWidget(); up && up != this; up = up->parentWidget())
            part = part || qobject_cast<QAbstractSpinBox*>(up) || qobject_cast<QComboBox*>(up);
        if (part)
            continue;
        QWidget* placed = widget;
        int order = 0;
        // Buttons of a ring share its rectangle, so they sort as one block, and Order keeps their
        // sequence within it.
        if (auto* ring = qobject_cast<TFacingRing*>(widget->parentWidget())) {
            placed = ring;
            while (order < 8 && ring->Button(order) != widget)
                ++order;
        }
        fields.push_back({widget, QRect(placed->mapTo(this, QPoint(0, 0)), placed->size()), order});
    }
    // Top to bottom; what stands beside the first control of a row (its top within that
    // control's height) belongs to the row and follows from the left.
    std::stable_sort(fields.begin(), fields.end(), [](const TField& a, const TField& b) {
        return a.Place.top() < b.Place.top();
    });
    std::vector<TField> ordered;
    for (std::size_t first = 0; first < fields.size();) {
        // The first field alone sets the row's extent; later ones do not stretch it. With top 10
        // and height 24 its bottom is 33: a field at top 33 joins the row, one at 34 starts the
        // next. Sorting by top lets the scan stop at the first miss.
        const QRect row = fields[first].Place;
        std::size_t end = first + 1;
        while (end < fields.size() && fields[end].Place.top() <= row.bottom())
            ++end;
        std::vector<TField> cells(fields.begin() + std::ptrdiff_t(first),
                                  fields.begin() + std::ptrdiff_t(end));
        std::stable_sort(cells.begin(), cells.end(), [](const TField& a, const TField& b) {
            if (a.Place.left() != b.Place.left())
                return a.Place.left() < b.Place.left();
            if (a.Place.top() != b.Place.top())
                return a.Place.top() < b.Place.top();
            return a.Order < b.Order;
        });
        ordered.insert(ordered.end(), cells.begin(), cells.end());
        first = end;
    }

    QWidget* previous = nullptr;
    QWidget* firstEnabled = nullptr;
    // Each call puts one widget right after the previous one, so the chain must be built in order.
    // Disabled fields stay in it, as they may be enabled later; only the starting focus skips
    // them.
    for (const TField& field : ordered) {
        if (previous)
            setTabOrder(previous, field.Widget);
        previous = field.Widget;
        if (!firstEnabled && field.Widget->isEnabled())
            firstEnabled = field.Widget;
    }
    if (previous)
        setTabOrder(previous, btnOK);
    setTabOrder(btnOK, btnCancel);
    // With no enabled field the focus starts on OK, whose parent is the dialog, so the ring step
    // below does not apply.
    QWidget* start = firstEnabled ? firstEnabled : btnOK;
    // A facing ring is entered at the facing it shows.
    if (auto* ring = qobject_cast<TFacingRing*>(start->parentWidget())) {
        const int32_t facing = ring->GetDirection();
        if (ring->Button(facing)->isChecked() && ring->Button(facing)->isEnabled())
            start = ring->Button(facing);
    }
    // As if tabbed to: a spin or edit shows its text selected, so typing replaces it.
    start->setFocus(Qt::TabFocusReason);
}

} // namespace ulv
