#pragma once

// A thin item model over the core's mission tree for a QTreeView. It keeps no copy of the
// tree: every index points at its TTreeNode, and the tree's observer notifications become the
// model's insert, remove, move, change and reset signals. One column: the node text (DisplayRole,
// and ToolTipRole for a text too long for the view), its image index (ImageIndexRole) and
// selected-image index (SelectedIndexRole), and the icon of its image index (DecorationRole)
// from the icons set (none for an index the list lacks).
//
// BindSelection mirrors the tree's selected node and a view's current row both ways.

#include "art/ImageList.h"
#include "mission/MissionTree.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class QItemSelectionModel;

namespace ulv {

class TMissionTreeModel : public QAbstractItemModel, private TTreeObserver {
    Q_OBJECT
  public:
    enum TRole { ImageIndexRole = Qt::UserRole + 1, SelectedIndexRole };

    explicit TMissionTreeModel(QObject* parent = nullptr);
    ~TMissionTreeModel() override;

    // Shows tree (nullptr: nothing). The tree must outlive the model or tell it when it goes,
    // which TMissionTree does.
    void SetTree(TMissionTree* tree);
    TMissionTree* Tree() const { return tree_; }

    // The tree's pictures by image index; each becomes an icon when a node first shows it.
    void SetIcons(const TImageList& pictures);

    QModelIndex IndexOf(const TTreeNode* node) const;
    TTreeNode* NodeAt(const QModelIndex& index) const;

    // Keeps the tree's selected node and selection's current row the same, whichever changes.
    // With the view that shows the selection: while it is hidden in a window that is shown (on
    // another page), its current row follows the tree when it is shown again. A view lays all of
    // its rows out anew for a new current row after rows came into an expanded node, which in a
    // category of many thousands of objects would cost every placing on the map that much.
    void BindSelection(QItemSelectionModel* selection, QWidget* view = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    void BeforeInsert(TTreeNode* parent, int first, int last) override;
    void AfterInsert(TTreeNode* parent, int first, int last) override;
    void BeforeRemove(TTreeNode* parent, int first, int last) override;
    void AfterRemove(TTreeNode* parent, int first, int last) override;
    void BeforeMove(TTreeNode* parent, int from, int to) override;
    void AfterMove(TTreeNode* parent, int from, int to) override;
    void NodeChanged(TTreeNode* node) override;
    void SelectionChanged(TTreeNode* node) override;
    void BeforeReset() override;
    void AfterReset() override;
    void TreeDestroyed(TMissionTree* tree) override;

    void ShowTreeSelection();
    void CurrentRowChanged(const QModelIndex& current);
    bool eventFilter(QObject* watched, QEvent* event) override;

    TMissionTree* tree_ = nullptr;
    TImageList pictures_;
    mutable std::vector<std::optional<QIcon>> icons_;
    QPointer<QItemSelectionModel> selection_;
    QPointer<QWidget> view_;
    bool syncing_ = false;
    // The tree's selection changed while the view was hidden.
    bool selectionWaits_ = false;
};

} // namespace ulv
