/*
 * Compares each action with the place last stored for it, to choose between repainting one title
 * and letting the base class lay out the bar again.
 */
#include "MenuBar.h"

#include <QAction>
#include <QActionEvent>
#include <QIcon>

namespace ulv {

TMenuBar::TPlace TMenuBar::PlaceOf(const QAction& action) {
    return {action.text(), action.icon().cacheKey(), action.font(), action.isVisible(),
            action.isSeparator()};
}

void TMenuBar::actionEvent(QActionEvent* event) {
    QAction* const action = event->action();
    if (event->type() == QEvent::ActionRemoved) {
        // The key is the bare pointer, so an entry left here would outlast its action.
        placed_.remove(action);
        QMenuBar::actionEvent(event);
        return;
    }
    // A native menu bar keeps its own items, which follow every change.
    const TPlace place = PlaceOf(*action);
    const auto known = placed_.constFind(action);
    if (event->type() == QEvent::ActionChanged && isVisible() && !isNativeMenuBar() &&
        known != placed_.constEnd() && *known == place) {
        update(actionGeometry(action));
        return;
    }
    // Stored before the base class acts, so the next change is compared with this state.
    placed_.insert(action, place);
    QMenuBar::actionEvent(event);
}

} // namespace ulv
