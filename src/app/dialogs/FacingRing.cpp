/*
 * Shows a facing as eight radio buttons around an empty middle cell and reads it back from the
 * checked one. A button's index is its facing, and the same index serves as its group id, its grid
 * cell and its array slot. The ring filters the buttons' events to follow their focus: a change
 * repaints the ring, whose paint event frames the focused button, and tabbing in moves on to the
 * checked one.
 */
#include "dialogs/FacingRing.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QPainter>
#include <QRadioButton>

namespace ulv {

namespace {

// Row and column of each facing in a 3 x 3 grid whose middle stays empty.
constexpr int Cells[8][2] = {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}};

} // namespace

TFacingRing::TFacingRing(const QString& buttonPrefix, QWidget* parent) : QFrame(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    group_ = new QButtonGroup(this);
    for (int i = 0; i < 8; ++i) {
        auto* button = new QRadioButton(this);
        button->setObjectName(buttonPrefix + QString::number(i));
        group_->addButton(button, i);
        grid->addWidget(button, Cells[i][0], Cells[i][1], Qt::AlignCenter);
        button->installEventFilter(this);
        buttons_[std::size_t(i)] = button;
    }
    buttons_[0]->setChecked(true);
}

void TFacingRing::SetDirection(int32_t value) {
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // the ring is cleared. Otherwise a value such as 8 would leave the old facing checked.
    group_->setExclusive(false);
    for (QRadioButton* button : buttons_)
        button->setChecked(false);
    if (value >= 0 && value < 8)
        buttons_[std::size_t(value)]->setChecked(true);
    group_->setExclusive(true);
}

int32_t TFacingRing::GetDirection() const {
    // After SetDirection(8) this gives 0, the same as for a ring set to the top.
    int32_t result = 0;
    for (int i = 0; i < 8; ++i) {
        if (buttons_[std::size_t(i)]->isChecked())
            result = i;
    }
    return result;
}

bool TFacingRing::eventFilter(QObject* watched, QEvent* event) {
    // The focus frame lies partly outside the button, on the ring's own surface, so the ring has
    // to repaint to draw or erase it.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        update();
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QAbstractButton* checked = group_->checkedButton();
        // Tabbing into the ring lands on the facing it shows.
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && checked &&
            checked != watched && checked->isEnabled())
            checked->setFocus(reason);
    }
    return QFrame::eventFilter(watched, event);
}

void TFacingRing::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    for (const QRadioButton* button : buttons_) {
        if (!button->hasFocus())
            continue;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(palette().color(QPalette::Highlight));
        pen.setWidth(2);
        painter.setPen(pen);
        painter.drawRoundedRect(QRectF(button->geometry()).adjusted(-1, -1, 1, 1), 3, 3);
    }
}

void TFacingRing::SetButtonsEnabled(bool enabled) {
    for (QRadioButton* button : buttons_)
        button->setEnabled(enabled);
}

} // namespace ulv
