/*
 * Emits clicked() on a left-button release over the label.
 */
#include "ClickableLabel.h"

#include <QMouseEvent>

namespace ulv {

void TClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Releasing after dragging off the label emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace ulv
