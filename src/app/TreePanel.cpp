// The Tree View page of the left panel: the mission tree, its expand buttons and its popup
// menu. Their handlers are the tree editor's (TreeEditor.cpp).

#include "MainWindow.h"

#include "MissionTreeModel.h"
#include "art/ImageList.h"
#include "art/WindowPictures.h"
#include "mission/MissionData.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace ulv {

QWidget* TfrmUlvEd::BuildTreePage() {
    tsTreeView = new QWidget(this);
    tsTreeView->setObjectName(u"tsTreeView"_s);
    auto* layout = new QVBoxLayout(tsTreeView);
    layout->setContentsMargins(0, 0, 3, 0);
    layout->setSpacing(1);

    // The strip above the tree with the expand buttons in its right corner.
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addStretch(1);
    const auto expandButton = [&](QPushButton*& field, const char* name) {
        field = new QPushButton(tsTreeView);
        field->setObjectName(QString::fromLatin1(name));
        field->setIcon(QIcon(QPixmap::fromImage(WindowPicture(field->objectName()))));
        field->setFixedSize(24, 20);
        strip->addWidget(field);
    };
    expandButton(btnExpandTreeview, "btnExpandTreeview");
    expandButton(btnUnexpandTreeview, "btnUnexpandTreeview");
    btnUnexpandTreeview->hide();
    layout->addLayout(strip);

    TreeView = new QTreeView(tsTreeView);
    TreeView->setObjectName(u"TreeView"_s);
    TreeView->setHeaderHidden(true);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    TreeView->setAllColumnsShowFocus(true);
    TreeView->setUniformRowHeights(true);
    TreeView->setIconSize(QSize(32, 32));
    TreeView->setRootIsDecorated(true);
    TreeView->setMouseTracking(true);
    TreeView->setAttribute(Qt::WA_Hover);
    // The selection shows only while the tree has the focus.
    QPalette palette = TreeView->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Inactive, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Inactive, QPalette::Text));
    TreeView->setPalette(palette);

    TreeModel = new TMissionTreeModel(this);
    TreeModel->SetIcons(imTreeView());
    TreeModel->SetTree(&tree_);
    TreeView->setModel(TreeModel);
    TreeModel->BindSelection(TreeView->selectionModel());
    connect(TreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            Guarded(u"Tree View Change"_s, [this] { TreeViewChange(); }));
    layout->addWidget(TreeView, 1);

    BuildTreePopup();
    return tsTreeView;
}

void TfrmUlvEd::BuildTreePopup() {
    pmTreeView = new QMenu(TreeView);
    pmTreeView->setObjectName(u"pmTreeView"_s);
    const auto item = [&](QAction*& field, const char* name, const QString& caption,
                          const QKeySequence& shortcut) {
        field = pmTreeView->addAction(caption);
        field->setObjectName(QString::fromLatin1(name));
        field->setShortcut(shortcut);
    };
    item(treePopupSlots_[0], "MenuItem1", u"Properties"_s, QKeySequence(Qt::Key_Return));
    item(treePopupSlots_[1], "MenuItem2", u"Move Up"_s, QKeySequence(u"Alt+Q"_s));
    item(treePopupSlots_[2], "MenuItem3", u"Move Down"_s, QKeySequence(u"Alt+A"_s));
    item(treePopupSlots_[3], "MenuItem5", u"Add Item (After)"_s, QKeySequence(u"Ctrl+Ins"_s));
    item(treePopupSlots_[4], "MenuItem4", u"Delete"_s, QKeySequence(QKeySequence::Delete));
    item(treePopupSlots_[5], "MenuItem6", u"Duplicate"_s, QKeySequence(u"Ctrl+D"_s));
    item(treePopupSlots_[6], "MenuItem7", QString(), QKeySequence(u"Ctrl+Return"_s));
    item(treePopupSlots_[7], "MenuItem8", QString(), QKeySequence());
    // The keypad's Enter does what Return does.
    treePopupSlots_[0]->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    treePopupSlots_[6]->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    pmTreeView->setDefaultAction(treePopupSlots_[0]);
    // The form's state until the first refresh: only Center Screen on enabled.
    ApplyTreePopup(treePopup_);
    WireTreeEditor();
}

} // namespace ulv
