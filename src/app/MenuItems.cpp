/*
 * Builds menus and items whose names also pick their icons, and sizes buttons to their captions.
 * The object name is set before the icon, which is looked up by it.
 */
#include "MenuItems.h"

#include "art/WindowPictures.h"
#include "forms/ButtonWidth.h"

#include <QAction>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace ulv {

QIcon PictureIcon(const QString& name) {
    const QImage picture = WindowPicture(name);
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

QMenu* NamedMenu(QWidget* parent, const char* name) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    menu->setIcon(PictureIcon(menu->objectName()));
    return menu;
}

QAction* NamedItem(QMenu* menu, const char* name, const QKeySequence& shortcut) {
    QAction* item = menu->addAction(QString());
    item->setObjectName(QString::fromLatin1(name));
    item->setIcon(PictureIcon(item->objectName()));
    item->setShortcut(shortcut);
    return item;
}

void FitButtonToCaption(QPushButton& button) {
    // The larger width wins: a rule of 75 with a hint of 82 gives 82. The width is fixed, so a new
    // caption needs another call.
    const int rule = AutoSizeButtonWidth(button.objectName(), button.text());
    button.setFixedWidth(std::max(rule, button.sizeHint().width()));
}

} // namespace ulv
