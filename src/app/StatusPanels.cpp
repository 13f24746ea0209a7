#include "StatusPanels.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace ulv {

TStatusPanels::TStatusPanels(const QString& objectName, std::initializer_list<TPanel> panels,
                             QWidget* parent)
    : QFrame(parent) {
    setObjectName(objectName);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(2);
    int index = 0;
    for (const TPanel& panel : panels) {
        auto* label = new QLabel(panel.Text, this);
        label->setObjectName(objectName + QStringLiteral("Panel") + QString::number(index));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setTextFormat(Qt::PlainText);
        // As high as a line of its text: a label of fixed size takes a new text without asking
        // the layouts above it to lay the window out again (the tab widget around a page
        // repaints all of itself when asked).
        label->setText(QStringLiteral("Xg"));
        label->setFixedHeight(label->sizeHint().height());
        label->setText(panel.Text);
        const bool last = index == int(panels.size()) - 1;
        if (last) {
            label->setMinimumWidth(panel.Width);
            // A long file name must not widen the window.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        } else {
            label->setFixedWidth(panel.Width);
        }
        layout->addWidget(label, last ? 1 : 0);
        panels_.push_back(label);
        widths_.push_back(panel.Width);
        ++index;
    }
}

void TStatusPanels::SetPanelText(int index, const QString& text) {
    if (QLabel* label = Panel(index)) {
        label->setText(text);
        label->setToolTip(text);
    }
}

QString TStatusPanels::PanelText(int index) const {
    const QLabel* label = Panel(index);
    return label ? label->text() : QString();
}

void TStatusPanels::FitPanel(int index, const QString& text) {
    QLabel* label = Panel(index);
    if (!label || index == PanelCount() - 1)
        return;
    // The label's own measure, frame and indent included.
    const QString shown = label->text();
    label->setText(text);
    const int needed = label->sizeHint().width();
    label->setText(shown);
    label->setFixedWidth(std::max(widths_[index], needed));
}

QLabel* TStatusPanels::Panel(int index) const {
    return index >= 0 && index < panels_.size() ? panels_[index] : nullptr;
}

} // namespace ulv
