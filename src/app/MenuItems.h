#pragma once

// Menus, menu items and captioned buttons of the window as they are made everywhere: named by
// objectName (a submenu's own action carries its name too), with the window picture of that name
// as their icon; a button as wide as its caption needs.

#include <QIcon>
#include <QKeySequence>

class QAction;
class QActionGroup;
class QMenu;
class QPushButton;
class QWidget;

namespace ulv {

// The window picture of that name as an icon; an empty icon when there is none.
QIcon PictureIcon(const QString& name);
// A menu named name, for a menu bar or as a submenu.
QMenu* NamedMenu(QWidget* parent, const char* name);
// An item named name at the end of menu, with no caption yet.
QAction* NamedItem(QMenu* menu, const char* name, const QKeySequence& shortcut = {});
// The button's width follows its caption; a font that needs more room than the rule of its name
// gives gets it, so no caption is cut.
void FitButtonToCaption(QPushButton& button);

} // namespace ulv
