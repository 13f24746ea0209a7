// The main window's menu bar: the file actions' File, Options and Help menus around the window's
// Edit menu.

#include "MainWindow.h"

#include "MenuItems.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace ulv {

void TfrmUlvEd::BuildMenus() {
    mmMainMenu = menuBar();
    mmMainMenu->setObjectName(u"mmMainMenu"_s);
    mmMainMenu->addMenu(fileActions_->FileMenu());

    mmiEdit = NamedMenu(this, "mmiEdit");
    editLineMenuItem_ = NamedItem(mmiEdit, "mmiEditLine", QKeySequence(u"Ctrl+E"_s));
    mmiEdit->addSeparator();
    mmiUndo = NamedItem(mmiEdit, "mmiUndo");
    mmiRedo = NamedItem(mmiEdit, "mmiRedo");
    mmiEdit->addSeparator();
    mmiCut = NamedItem(mmiEdit, "mmiCut", QKeySequence(u"Ctrl+X"_s));
    mmiCopy = NamedItem(mmiEdit, "mmiCopy", QKeySequence(u"Ctrl+C"_s));
    mmiPaste = NamedItem(mmiEdit, "mmiPaste", QKeySequence(u"Ctrl+V"_s));
    mmiSelectAll = NamedItem(mmiEdit, "mmiSelectAll", QKeySequence(u"Ctrl+A"_s));
    mmiEdit->addSeparator();
    mmiFind = NamedItem(mmiEdit, "mmiFind", QKeySequence(u"Ctrl+F"_s));
    mmiFindNext = NamedItem(mmiEdit, "mmiFindNext", QKeySequence(u"F3"_s));
    mmiFindLast = NamedItem(mmiEdit, "mmiFindLast", QKeySequence(u"Shift+F3"_s));
    mmiReplace = NamedItem(mmiEdit, "mmiReplace", QKeySequence(u"Ctrl+R"_s));
    mmMainMenu->addMenu(mmiEdit);

    mmMainMenu->addMenu(fileActions_->OptionsMenu());
    mmMainMenu->addMenu(fileActions_->HelpMenu());

    // The editor commands stay disabled until their handlers are connected.
    for (QAction* item : {editLineMenuItem_, mmiUndo, mmiRedo, mmiCut, mmiCopy, mmiPaste,
                          mmiSelectAll, mmiFind, mmiFindNext, mmiFindLast, mmiReplace})
        item->setEnabled(false);
}

} // namespace ulv
