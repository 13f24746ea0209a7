// The main window's menu bar: the file actions' File, Options and Help menus around the Script
// page's Edit menu.

#include "MainWindow.h"
#include "MenuBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace ulv {

void TfrmUlvEd::BuildMenus() {
    setMenuBar(new TMenuBar(this));
    mmMainMenu = menuBar();
    mmMainMenu->setObjectName(u"mmMainMenu"_s);
    mmMainMenu->addMenu(fileActions_->FileMenu());
    // The Script page's Edit menu goes between File and Options (BuildScriptPage).
    mmMainMenu->addMenu(fileActions_->OptionsMenu());
    mmMainMenu->addMenu(fileActions_->HelpMenu());
}

} // namespace ulv
