/*
 * Presents a mission tree to Qt's views as a model of one column and keeps the tree's selection
 * and the view's current row in step. As the tree's observer it turns each Before and After call
 * into Qt's matching begin and end call, which must stay paired around the change. An index
 * carries its node's pointer, so it leads straight back to the node. Selection travels out through
 * ShowTreeSelection and back through CurrentRowChanged, and both share syncing_ so that neither
 * sets off the other.
 */
#include "MissionTreeModel.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QPixmap>

namespace ulv {

TMissionTreeModel::TMissionTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

TMissionTreeModel::~TMissionTreeModel() {
    if (tree_)
        tree_->RemoveObserver(this);
}

void TMissionTreeModel::SetTree(TMissionTree* tree) {
    if (tree == tree_)
        return;
    beginResetModel();
    if (tree_)
        tree_->RemoveObserver(this);
    tree_ = tree;
    if (tree_)
        tree_->AddObserver(this);
    endResetModel();
    // Only after the reset has ended can indexes of the new tree be handed to the selection model.
    ShowTreeSelection();
}

QModelIndex TMissionTreeModel::IndexOf(const TTreeNode* node) const {
    // The invalid index also stands for the root: a top-level node's null parent ends here.
    if (!node || !tree_ || &node->Tree() != tree_)
        return {};
    return createIndex(node->Index(), 0, const_cast<TTreeNode*>(node));
}

TTreeNode* TMissionTreeModel::NodeAt(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<TTreeNode*>(index.internalPointer());
}

void TMissionTreeModel::BindSelection(QItemSelectionModel* selection, QWidget* view) {
    if (selection_)
        disconnect(selection_, nullptr, this, nullptr);
    if (view_)
        view_->removeEventFilter(this);
    selection_ = selection;
    view_ = view;
    // A wait belongs to the former view; ShowTreeSelection below decides afresh for the new one.
    selectionWaits_ = false;
    if (view_)
        view_->installEventFilter(this);
    if (!selection_)
        return;
    connect(selection_, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { CurrentRowChanged(current); });
    ShowTreeSelection();
}

QModelIndex TMissionTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (!tree_ || column != 0 || row < 0)
        return {};
    const TTreeNode* parentNode = NodeAt(parent);
    // Without this test a foreign index would pass for the root and yield top-level nodes.
    if (parent.isValid() && !parentNode)
        return {};
    const int count = parentNode ? parentNode->ChildCount() : tree_->TopLevelCount();
    if (row >= count)
        return {};
    TTreeNode* node = parentNode ? parentNode->Child(row) : tree_->TopLevel(row);
    return createIndex(row, 0, node);
}

QModelIndex TMissionTreeModel::parent(const QModelIndex& child) const {
    const TTreeNode* node = NodeAt(child);
    return node ? IndexOf(node->Parent()) : QModelIndex();
}

void TMissionTreeModel::SetIcons(const TImageList& pictures) {
    pictures_ = pictures;
    // One empty slot for each picture, filled when data() first needs it. Both lists have the same
    // length, so the one range check in data() covers both.
    icons_.assign(std::size_t(pictures_.Count()), std::nullopt);
    if (tree_ && tree_->TopLevelCount() > 0) {
        beginResetModel();
        endResetModel();
    }
}

int TMissionTreeModel::rowCount(const QModelIndex& parent) const {
    if (!tree_)
        return 0;
    if (!parent.isValid())
        return tree_->TopLevelCount();
    if (parent.column() != 0)
        return 0;
    const TTreeNode* node = NodeAt(parent);
    return node ? node->ChildCount() : 0;
}

int TMissionTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant TMissionTreeModel::data(const QModelIndex& index, int role) const {
    const TTreeNode* node = NodeAt(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return node->Text();
    case Qt::DecorationRole: {
        const int image = node->ImageIndex();
        if (image < 0 || image >= pictures_.Count())
            return QVariant();
        std::optional<QIcon>& icon = icons_[std::size_t(image)];
        if (!icon)
            icon = QIcon(QPixmap::fromImage(pictures_.Image(image)));
        return QVariant(*icon);
    }
    case ImageIndexRole:
        return node->ImageIndex();
    case SelectedIndexRole:
        return node->SelectedIndex();
    default:
        return {};
    }
}

Qt::ItemFlags TMissionTreeModel::flags(const QModelIndex& index) const {
    if (!NodeAt(index))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TMissionTreeModel::BeforeInsert(TTreeNode* parent, int first, int last) {
    beginInsertRows(IndexOf(parent), first, last);
}

void TMissionTreeModel::AfterInsert(TTreeNode*, int, int) {
    endInsertRows();
}

void TMissionTreeModel::BeforeRemove(TTreeNode* parent, int first, int last) {
    beginRemoveRows(IndexOf(parent), first, last);
}

void TMissionTreeModel::AfterRemove(TTreeNode*, int, int) {
    endRemoveRows();
}

// Here to is the row the node ends up in. With four children, moving row 1 to row 3 passes 4 to
// Qt, the place after the last row; moving row 3 to row 1 passes 1 unchanged.
void TMissionTreeModel::BeforeMove(TTreeNode* parent, int from, int to) {
    // The model names the row before which the moved row goes, counted before the move.
    const QModelIndex index = IndexOf(parent);
    beginMoveRows(index, from, from, index, to > from ? to + 1 : to);
}

void TMissionTreeModel::AfterMove(TTreeNode*, int, int) {
    endMoveRows();
}

void TMissionTreeModel::NodeChanged(TTreeNode* node) {
    const QModelIndex index = IndexOf(node);
    if (index.isValid())
        emit dataChanged(index, index);
}

void TMissionTreeModel::SelectionChanged(TTreeNode*) {
    ShowTreeSelection();
}

void TMissionTreeModel::BeforeReset() {
    beginResetModel();
}

void TMissionTreeModel::AfterReset() {
    endResetModel();
}

// The tree is going away, so the model just forgets it; with tree_ null, the destructor won't call
// RemoveObserver on it.
void TMissionTreeModel::TreeDestroyed(TMissionTree* tree) {
    if (tree != tree_)
        return;
    beginResetModel();
    tree_ = nullptr;
    endResetModel();
}

void TMissionTreeModel::ShowTreeSelection() {
    if (!selection_ || syncing_)
        return;
    // Put off only while the view is hidden inside a visible window, such as on a page not in
    // front. Without a view, or with the whole window hidden, the selection is set at once.
    selectionWaits_ = view_ && !view_->isVisible() && view_->window()->isVisible();
    if (selectionWaits_)
        return;
    syncing_ = true;
    // The selection is read from the tree now, not remembered from the notification, so after
    // several changes during a wait only the last one is shown.
    const QModelIndex index = tree_ ? IndexOf(tree_->Selected()) : QModelIndex();
    if (index.isValid()) {
        selection_->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    } else {
        // Qt keeps the current index and the selected rows apart, so both have to be cleared.
        selection_->clearCurrentIndex();
        selection_->clearSelection();
    }
    syncing_ = false;
}

bool TMissionTreeModel::eventFilter(QObject* watched, QEvent* event) {
    // Qt marks a widget visible before sending Show, so the test in ShowTreeSelection now passes.
    // The event still goes on to the view.
    if (watched == view_ && event->type() == QEvent::Show && selectionWaits_)
        ShowTreeSelection();
    return QAbstractItemModel::eventFilter(watched, event);
}

void TMissionTreeModel::CurrentRowChanged(const QModelIndex& current) {
    if (syncing_ || !tree_)
        return;
    syncing_ = true;
    // An invalid current index gives a null node, which is passed on as no selection. A
    // SelectionChanged sent back during this call stops at syncing_.
    tree_->SetSelected(NodeAt(current));
    syncing_ = false;
}

} // namespace ulv
