// The main window's menu and file buttons.

#include "MainWindow.h"

#include "art/WindowPictures.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

QIcon PictureIcon(const QString& name) {
    const QImage picture = WindowPicture(name);
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

QMenu* SubMenu(QWidget* parent, const char* name) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    menu->setIcon(PictureIcon(menu->objectName()));
    return menu;
}

QAction* Item(QMenu* menu, const char* name, const QKeySequence& shortcut = {}) {
    QAction* item = menu->addAction(QString());
    item->setObjectName(QString::fromLatin1(name));
    item->setIcon(PictureIcon(item->objectName()));
    item->setShortcut(shortcut);
    return item;
}

// A language item: its name in its own language, never translated.
QAction* LanguageItem(QMenu* menu, QActionGroup* group, const char* name, const char* caption) {
    QAction* item = Item(menu, name);
    item->setText(QString::fromUtf8(caption));
    item->setCheckable(true);
    group->addAction(item);
    return item;
}

} // namespace

void TfrmUlvEd::BuildMenus() {
    mmMainMenu = menuBar();
    mmMainMenu->setObjectName(u"mmMainMenu"_s);

    mmiFile = SubMenu(this, "mmiFile");
    mmiNewFile = Item(mmiFile, "mmiNewFile", QKeySequence(u"Ctrl+N"_s));
    mmiLoad = Item(mmiFile, "mmiLoad", QKeySequence(u"Ctrl+O"_s));
    mmiLoadRecent = SubMenu(mmiFile, "mmiLoadRecent");
    mmiFile->addMenu(mmiLoadRecent);
    const std::array<const char*, RecentFileCount> recentNames = {
        "mmiRecentFileOne", "mmiRecentFileTwo", "mmiRecentFileThree", "mmiRecentFileFour"};
    for (std::size_t i = 0; i < recentNames.size(); ++i) {
        mmiRecentFiles[i] = Item(mmiLoadRecent, recentNames[i]);
        mmiRecentFiles[i]->setEnabled(false);
    }
    mmiSave = Item(mmiFile, "mmiSave", QKeySequence(u"Ctrl+S"_s));
    mmiSaveAs = Item(mmiFile, "mmiSaveAs", QKeySequence(u"Ctrl+Alt+S"_s));
    mmiLoadNonEncoded = Item(mmiFile, "mmiLoadNonEncoded", QKeySequence(u"Ctrl+Shift+O"_s));
    mmiSaveNonEncodedFile = Item(mmiFile, "mmiSaveNonEncodedFile", QKeySequence(u"Ctrl+Shift+S"_s));
    mmiFile->addSeparator();
    mmiExit = Item(mmiFile, "mmiExit");
    mmMainMenu->addMenu(mmiFile);

    mmiEdit = SubMenu(this, "mmiEdit");
    editLineMenuItem_ = Item(mmiEdit, "mmiEditLine", QKeySequence(u"Ctrl+E"_s));
    mmiEdit->addSeparator();
    mmiUndo = Item(mmiEdit, "mmiUndo");
    mmiRedo = Item(mmiEdit, "mmiRedo");
    mmiEdit->addSeparator();
    mmiCut = Item(mmiEdit, "mmiCut", QKeySequence(u"Ctrl+X"_s));
    mmiCopy = Item(mmiEdit, "mmiCopy", QKeySequence(u"Ctrl+C"_s));
    mmiPaste = Item(mmiEdit, "mmiPaste", QKeySequence(u"Ctrl+V"_s));
    mmiSelectAll = Item(mmiEdit, "mmiSelectAll", QKeySequence(u"Ctrl+A"_s));
    mmiEdit->addSeparator();
    mmiFind = Item(mmiEdit, "mmiFind", QKeySequence(u"Ctrl+F"_s));
    mmiFindNext = Item(mmiEdit, "mmiFindNext", QKeySequence(u"F3"_s));
    mmiFindLast = Item(mmiEdit, "mmiFindLast", QKeySequence(u"Shift+F3"_s));
    mmiReplace = Item(mmiEdit, "mmiReplace", QKeySequence(u"Ctrl+R"_s));
    mmMainMenu->addMenu(mmiEdit);

    mmiOptions = SubMenu(this, "mmiOptions");
    mmiSetUlvDir = Item(mmiOptions, "mmiSetUlvDir");
    mmiLanguage = SubMenu(mmiOptions, "mmiLanguage");
    mmiOptions->addMenu(mmiLanguage);
    auto* languages = new QActionGroup(this);
    languages->setExclusive(true);
    mmiEnglish = LanguageItem(mmiLanguage, languages, "mmiEnglish", "English");
    mmiGerman = LanguageItem(mmiLanguage, languages, "mmiGerman", "Deutsch");
    mmiDutch = LanguageItem(mmiLanguage, languages, "mmiDutch", "Nederlands");
    mmiPolish = LanguageItem(mmiLanguage, languages, "mmiPolish", "Polski");
    mmiBosnian = LanguageItem(mmiLanguage, languages, "mmiBosnian", "Bosanski");
    mmiRussian = LanguageItem(mmiLanguage, languages, "mmiRussian", "Russian");
    mmiEnglish->setChecked(true);
    mmMainMenu->addMenu(mmiOptions);

    mmiHelp = SubMenu(this, "mmiHelp");
    mmiHelpBtn = Item(mmiHelp, "mmiHelpBtn", QKeySequence(u"F1"_s));
    mmiShowLastHint = Item(mmiHelp, "mmiShowLastHint");
    mmiAbout = Item(mmiHelp, "mmiAbout");
    mmMainMenu->addMenu(mmiHelp);

    // Commands whose work is not built yet stay disabled until their handlers are connected;
    // the language items show the stored language.
    for (QAction* item : {mmiNewFile,        mmiLoad,
                          mmiSave,           mmiSaveAs,
                          mmiLoadNonEncoded, mmiSaveNonEncodedFile,
                          editLineMenuItem_, mmiUndo,
                          mmiRedo,           mmiCut,
                          mmiCopy,           mmiPaste,
                          mmiSelectAll,      mmiFind,
                          mmiFindNext,       mmiFindLast,
                          mmiReplace,        mmiEnglish,
                          mmiGerman,         mmiDutch,
                          mmiPolish,         mmiBosnian,
                          mmiRussian,        mmiHelpBtn,
                          mmiShowLastHint,   mmiAbout})
        item->setEnabled(false);

    connect(mmiExit, &QAction::triggered, this, Guarded(u"Exit"_s, [this] { mmiExitClick(); }));
    connect(mmiSetUlvDir, &QAction::triggered, this,
            Guarded(u"Set Ulv Directory"_s, [this] { mmiSetUlvDirClick(); }));
}

QWidget* TfrmUlvEd::BuildFileButtons() {
    auto* row = new QWidget(this);
    row->setObjectName(u"pnlFileButtons"_s);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    const auto button = [&](QPushButton*& field, const char* name) {
        field = new QPushButton(row);
        field->setObjectName(QString::fromLatin1(name));
        field->setIcon(PictureIcon(field->objectName()));
        field->setFixedHeight(25);
        field->setEnabled(false);
        layout->addWidget(field);
    };
    button(btnNew, "btnNew");
    button(btnOpen, "btnOpen");
    button(btnSaveAs, "btnSaveAs");
    button(btnSave, "btnSave");
    layout->addStretch(1);
    return row;
}

} // namespace ulv
