// The tree editor's handlers: the tree's commands (moving, adding, duplicating and deleting
// items, teams, comments, centring the map), the popup menu that offers them for the selected
// node, the tree's mouse and key events, and the two buttons that widen the left panel over the
// map and restore it. The work on the mission is the core's (mission/TreeOps.h, TeamOps.h,
// TreeItemEdit.h, TreeRoles.h); the window asks, presents and marks the document modified.

#include "MainWindow.h"

#include "MissionTreeModel.h"
#include "art/ImageList.h"
#include "dialogs/UlvEditCommentDlgForm.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/TeamOps.h"
#include "mission/TreeEditHost.h"
#include "mission/TreeItemEdit.h"
#include "mission/TreeOps.h"
#include "mission/TreeRoles.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

// What the tree editor's core operations ask of the window.
class TWindowTreeEditHost : public QObject, public TTreeEditHost {
  public:
    explicit TWindowTreeEditHost(TfrmUlvEd& window) : QObject(&window), window_(window) {}

    void MarkModified() override { window_.SetFileHasSaved(false); }
    TPrompts& Prompts() override { return window_.Prompts(); }
    bool EditObject(TGenericMissionObject& object) override {
        return window_.EditTreeObjectDlg(object);
    }
    std::optional<QString> EditMapFile(const QString& current) override {
        return window_.EditMapFile(current);
    }
    QString InputBox(const QString& caption, const QString& prompt,
                     const QString& defaultText) override {
        return window_.CommentInputBox(caption, prompt, defaultText);
    }

  private:
    TfrmUlvEd& window_;
};

// A right press on the tree selects the row under the mouse before the popup opens.
class TRightPressSelects : public QObject {
  public:
    explicit TRightPressSelects(QTreeView& tree) : QObject(&tree), tree_(tree) {
        tree.viewport()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() == Qt::RightButton) {
                const QModelIndex row = tree_.indexAt(press->position().toPoint());
                if (row.isValid())
                    tree_.setCurrentIndex(row);
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QTreeView& tree_;
};

} // namespace

// ---- Wiring ----------------------------------------------------------------------------------

void TfrmUlvEd::WireTreeEditor() {
    treeEditHost_ = new TWindowTreeEditHost(*this);

    // The popup items run whatever the last refresh bound to them.
    const std::array<QAction*, PopupItemCount> items = TreePopupItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        connect(items[i], &QAction::triggered, this,
                Guarded(u"Tree Popup"_s, [this, i] { RunTreePopupItem(int(i)); }));
    // Their shortcuts act while the tree has the focus (and in the open menu), through enabled
    // items only.
    for (QAction* item : items) {
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        TreeView->addAction(item);
    }
    connect(pmTreeView, &QMenu::aboutToShow, this,
            Guarded(u"Tree View Popup"_s, [this] { pmTreeViewPopup(); }));

    new TRightPressSelects(*TreeView);
    TreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TreeView, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // Not while the left panel waits for a mission.
        if (pcMapItems->isEnabled())
            pmTreeView->popup(TreeView->viewport()->mapToGlobal(pos));
    });
    connect(TreeView, &QAbstractItemView::doubleClicked, this,
            Guarded(u"Tree View Double Click"_s, [this] { TreeViewDblClick(); }));

    connect(btnExpandTreeview, &QPushButton::clicked, this,
            Guarded(u"Expand Tree View"_s, [this] { btnExpandTreeviewClick(); }));
    connect(btnUnexpandTreeview, &QPushButton::clicked, this,
            Guarded(u"Unexpand Tree View"_s, [this] { btnUnexpandTreeviewClick(); }));
}

std::array<QAction*, PopupItemCount> TfrmUlvEd::TreePopupItems() const {
    return treePopupSlots_;
}

void TfrmUlvEd::RunTreePopupItem(int position) {
    // A shortcut runs an item only while the item is offered.
    const std::size_t i = std::size_t(position);
    if (!TreePopupItems()[i]->isEnabled())
        return;
    switch (treePopup_[i].Action) {
    case TTreeAction::None:
        break;
    case TTreeAction::ExpandCollapse:
        TVExpandNode();
        break;
    case TTreeAction::Properties:
        TreeViewDblClick();
        break;
    case TTreeAction::MoveUp:
        TVNodeMoveUp();
        break;
    case TTreeAction::MoveDown:
        TVNodeMoveDown();
        break;
    case TTreeAction::AddChild:
        TVAddChildNode();
        break;
    case TTreeAction::AddAfter:
        TVAddNode();
        break;
    case TTreeAction::AddTeam:
        TVAddTeamNode();
        break;
    case TTreeAction::DeleteAll:
        TVDeleteAllNode();
        break;
    case TTreeAction::Delete:
        TVDeleteNode();
        break;
    case TTreeAction::DeleteTeam:
        TVDeleteTeamNode();
        break;
    case TTreeAction::Duplicate:
        TVDuplicateNode();
        break;
    case TTreeAction::SetAsHuman:
        TVSetToHumanNode();
        break;
    case TTreeAction::SetComment:
        SetCommentClick();
        break;
    case TTreeAction::CenterScreen:
        CenterScreenOnClick();
        break;
    }
}

// ---- The popup --------------------------------------------------------------------------------

void TfrmUlvEd::pmTreeViewPopup() {
    ApplyTreePopup(RefreshTreePopup(*mission_, treePopup_));
}

void TfrmUlvEd::ApplyTreePopup(const TPopupMenu& menu) {
    treePopup_ = menu;
    const std::array<QAction*, PopupItemCount> items = TreePopupItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TPopupItem& def = menu[i];
        items[i]->setText(Rs(def.Caption));
        items[i]->setIcon(def.Icon >= 0 ? QIcon(QPixmap::fromImage(ilPM().Image(def.Icon)))
                                        : QIcon());
        items[i]->setEnabled(def.Enabled);
    }
}

void TfrmUlvEd::TreeViewChange() {
    // A selection moves the selection marker (and may centre the map on it); the grid stays:
    // the operations that change the mission have it rebuilt themselves.
    if (!tree_.Selected()) {
        // The selection went with a deleted node (or the tree view was detached): the tree is
        // in the middle of that change, so no node is chosen and nothing redrawn here. The menu
        // offers what it offers without a node; the next refresh selects one again.
        ApplyTreePopup(PopupMenuFor(*mission_, nullptr, treePopup_));
        return;
    }
    pmTreeViewPopup();
}

// ---- Items -------------------------------------------------------------------------------------

void TfrmUlvEd::TVNodeMoveUp() {
    MoveNodeUp(*mission_, *treeEditHost_);
    ShowSelectedNode();
}

void TfrmUlvEd::TVNodeMoveDown() {
    MoveNodeDown(*mission_, *treeEditHost_);
    ShowSelectedNode();
}

void TfrmUlvEd::TVAddNode() {
    AddItemAfter(*mission_, *treeEditHost_);
    ShowSelectedNode();
}

void TfrmUlvEd::TVAddChildNode() {
    AddChildItem(*mission_, *treeEditHost_);
    ShowSelectedNode();
}

void TfrmUlvEd::TVDuplicateNode() {
    DuplicateNode(*mission_, *treeEditHost_);
}

void TfrmUlvEd::TVDeleteNode() {
    DeleteNode(*mission_, *treeEditHost_);
}

void TfrmUlvEd::TVDeleteAllNode() {
    DeleteAllItems(*mission_, *treeEditHost_);
}

void TfrmUlvEd::TVExpandNode() {
    const TTreeNode* node = tree_.Selected();
    if (!node)
        return;
    const QModelIndex row = TreeModel->IndexOf(node);
    TreeView->setExpanded(row, !TreeView->isExpanded(row));
}

void TfrmUlvEd::TreeViewDblClick() {
    EditTreeItem(*mission_, *treeEditHost_);
}

void TfrmUlvEd::ShowSelectedNode() {
    if (const TTreeNode* node = tree_.Selected())
        TreeView->scrollTo(TreeModel->IndexOf(node));
}

// ---- Teams
// ---------------------------------------------------------------------------------------

void TfrmUlvEd::TVAddTeamNode() {
    AddNewTeam(*mission_, *treeEditHost_);
}

void TfrmUlvEd::TVSetToHumanNode() {
    SetAsHuman(*mission_, *treeEditHost_);
}

void TfrmUlvEd::TVDeleteTeamNode() {
    DeleteTeam(*mission_, *treeEditHost_);
}

// ---- Comment and centring
// ------------------------------------------------------------------------

void TfrmUlvEd::SetCommentClick() {
    SetItemComment(*mission_, *treeEditHost_);
}

QString TfrmUlvEd::CommentInputBox(const QString& caption, const QString& prompt,
                                   const QString& defaultText) {
    // Owned here and freed however the prompt ends; Qt places it over the window.
    TUlvEditCommentDlgForm form(this);
    form.setWindowTitle(caption);
    form.lblPrompt->setText(prompt);
    form.edtText->setText(defaultText);
    for (;;) {
        if (Prompts().ExecModal(form) != mrOK)
            return defaultText;
        const QString text = form.edtText->text();
        // A comment the mission file would not keep as typed (a character its code page lacks,
        // a "//"): the form comes back with the text for the user to change.
        const std::optional<TRs> refusal = CommentRefusal(text);
        if (!refusal)
            return text;
        Prompts().MessageDlg(Rs(*refusal), TMsgDlgType::Error, {mbOK});
    }
}

void TfrmUlvEd::CenterScreenOnClick() {
    const TGenericMissionObject* object = mission_->Selected;
    if (!object)
        return;
    sbMap->SetScrollPosition(CenterScrollPosition(*object, sbMap->viewport()->size()));
}

// ---- The left panel
// ------------------------------------------------------------------------------

void TfrmUlvEd::btnExpandTreeviewClick() {
    // The panel takes the map's room; the tree pages go over the minimap.
    const int width = sbMap->geometry().right() + 1 - pnlLeftTab->x();
    sbMap->setMaximumWidth(0);
    imMiniMap->hide();
    pnlLeftTab->setFixedWidth(std::max(width, pnlLeftTab->width()));
    btnExpandTreeview->hide();
    btnUnexpandTreeview->show();
}

void TfrmUlvEd::btnUnexpandTreeviewClick() {
    pnlLeftTab->setFixedWidth(sePanelWidth->value());
    imMiniMap->show();
    sbMap->setMaximumWidth(QWIDGETSIZE_MAX);
    btnExpandTreeview->show();
    btnUnexpandTreeview->hide();
}

} // namespace ulv
