// The item model over the mission tree, shown in a QTreeView on the offscreen platform.

#include "Fakes.h"
#include "MissionTreeModel.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"

#include <QAbstractItemModelTester>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

using namespace ulv;

namespace {

// The rows the view shows, top to bottom, each indented by its depth.
QStringList VisibleRows(QTreeView& view) {
    // Expanding is needed because indexBelow steps only through rows laid out under expanded
    // parents. The view stays expanded afterwards.
    view.expandAll();
    QStringList rows;
    // An empty model gives an invalid first index, so the loop doesn't run and the list is empty.
    // Past the last row indexBelow is invalid too.
    for (QModelIndex i = view.model()->index(0, 0); i.isValid(); i = view.indexBelow(i)) {
        int depth = 0;
        for (QModelIndex p = i.parent(); p.isValid(); p = p.parent())
            ++depth;
        // A leading space in the node's own text is kept, so " Buildings" at depth 1 comes out
        // with three spaces: two of indent and one of its own.
        rows << QString(depth * 2, ' ') + i.data().toString();
    }
    return rows;
}

// The same from the tree itself.
QStringList TreeRows(const TMissionTree& tree) {
    QStringList rows;
    // Walks depth first, a parent before its children, which is the order of an expanded view. The
    // two lists can therefore be compared directly.
    for (const TTreeNode* n = tree.First(); n; n = n->GetNext())
        rows << QString(n->Level() * 2, ' ') + n->Text();
    return rows;
}

} // namespace

// Qt Test calls init before each test slot and cleanup after it, so no test sees another's changes
// to the tree.
class TestTreeModel : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void showsTheSameRows();
    void followsInsertsAndRemovals();
    void followsMoves();
    void followsTextAndImageChanges();
    void selectionFromTreeToView();
    void selectionFromViewToTree();
    void selectionWaitsWhileTheViewIsHidden();
    void clearingAndReplacingTheTree();

  private:
    // Members are destroyed in reverse order: view, tester, model, then the mission with the tree.
    // Keep this order, as each one refers to those above it.
    std::unique_ptr<TTestMission> mission_;
    std::unique_ptr<TMissionTreeModel> model_;
    std::unique_ptr<QAbstractItemModelTester> tester_;
    std::unique_ptr<QTreeView> view_;
    // Not owned: these point into the mission's tree. They dangle once their node is deleted,
    // until the next init sets them again.
    TTreeNode* generic_ = nullptr;
    TTreeNode* team_ = nullptr;
    TTreeNode* buildings_ = nullptr;
};

void TestTreeModel::init() {
    mission_ = std::make_unique<TTestMission>();
    TMissionTree& tree = (*mission_)->Tree();
    // The tree is filled before the model gets it, so these rows reach the view through SetTree
    // and not through insert notifications.
    generic_ = tree.Add("Generic");
    tree.AddChild(generic_, "Map File: a.map");
    team_ = tree.Add("Team 1 (Human)");
    (*mission_)->AddCurrPlayerObject(team_, 0);
    buildings_ = tree.AddChild(team_, " Buildings");
    TTreeNode* house = tree.AddChild(buildings_, "School House at 3,4");
    tree.SetData(house, std::make_unique<TGenericMissionObject>(5));
    tree.AddChild(team_, " Roads");

    model_ = std::make_unique<TMissionTreeModel>();
    // Attached before SetTree, so that it also checks the switch from no tree to this one. A
    // broken model rule fails the running test.
    tester_ = std::make_unique<QAbstractItemModelTester>(
        model_.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    model_->SetTree(&tree);
    view_ = std::make_unique<QTreeView>();
    view_->setModel(model_.get());
    // Must follow setModel, which gives the view a new selection model; one fetched earlier would
    // no longer be the view's.
    model_->BindSelection(view_->selectionModel());
    view_->resize(400, 600);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
}

void TestTreeModel::cleanup() {
    // The users go before what they use: the view and the tester hold the model, and the model
    // shows the mission's tree.
    view_.reset();
    tester_.reset();
    model_.reset();
    mission_.reset();
}

void TestTreeModel::showsTheSameRows() {
    const QStringList expected = {"Generic",      "  Map File: a.map",       "Team 1 (Human)",
                                  "   Buildings", "    School House at 3,4", "   Roads"};
    QCOMPARE(TreeRows((*mission_)->Tree()), expected);
    QCOMPARE(VisibleRows(*view_), expected);
    // Without a parent argument rowCount counts the top level only: Generic and Team 1.
    QCOMPARE(model_->rowCount(), 2);
    QCOMPARE(model_->NodeAt(model_->IndexOf(buildings_)), buildings_);
}

void TestTreeModel::followsInsertsAndRemovals() {
    TMissionTree& tree = (*mission_)->Tree();
    tree.AddFirst("Loading... Please wait");
    tree.AddChild(buildings_, "Inn at 9,4");
    tree.Insert(team_, 1, " Fields");
    TTreeNode* team2 = tree.AddSibling(team_, "Team 2 (AI)");
    tree.AddChild(team2, " Buildings");
    QCOMPARE(VisibleRows(*view_), TreeRows(tree));

    // The search ignores case: " fields" finds " Fields".
    tree.Delete(tree.FindNode(" fields"));
    tree.Delete(tree.First());
    (*mission_)->DeleteAllBelow(team_);
    QCOMPARE(VisibleRows(*view_), TreeRows(tree));
    // The literal list catches a fault in the tree itself, which comparing view with tree would
    // miss. Team 1 stays but loses its children, so buildings_ dangles from here on.
    QCOMPARE(VisibleRows(*view_), (QStringList{"Generic", "  Map File: a.map", "Team 1 (Human)",
                                               "Team 2 (AI)", "   Buildings"}));
}

// Moves reach the view as row moves: its rows, a persistent index and the selection follow the
// moved node, up and down, at the top level and below a node.
void TestTreeModel::followsMoves() {
    TMissionTree& tree = (*mission_)->Tree();
    TTreeNode* fields = tree.AddChild(team_, " Fields");
    TTreeNode* team2 = tree.Add("Team 2 (AI)");
    tree.SetSelected(fields);
    // Only a real row move carries a persistent index along; removing and inserting the row again
    // would invalidate it.
    const QPersistentModelIndex kept(model_->IndexOf(buildings_));
    QSignalSpy moved(model_.get(), &QAbstractItemModel::rowsMoved);

    tree.Move(fields, 0); // up, from the last of three places to the first
    QCOMPARE(VisibleRows(*view_), TreeRows(tree));
    QCOMPARE(moved.size(), 1);
    const QModelIndex teamIndex = model_->IndexOf(team_);
    // The arguments of rowsMoved are source parent, first row, last row, destination parent and
    // destination row: here row 2 goes to 0, which pushes Buildings from 0 to 1.
    QCOMPARE(moved.at(0).at(0).value<QModelIndex>(), teamIndex);
    QCOMPARE(moved.at(0).at(1).toInt(), 2);
    QCOMPARE(moved.at(0).at(2).toInt(), 2);
    QCOMPARE(moved.at(0).at(4).toInt(), 0);
    QCOMPARE(kept.row(), 1);
    QCOMPARE(model_->NodeAt(view_->currentIndex()), fields);

    // Move takes the final place. Qt counts a destination before the move, so going down from 0 to
    // 2 is row 3 in its terms.
    tree.Move(fields, 2); // down again, to the last place
    tree.Move(team2, 0);  // a top-level node to the top
    tree.Move(team2, 0);  // already there: nothing
    // One move from before plus two now; the repeated one sends no signal.
    QCOMPARE(moved.size(), 3);
    QCOMPARE(VisibleRows(*view_), TreeRows(tree));
    QCOMPARE(TreeRows(tree).first(), QStringLiteral("Team 2 (AI)"));
    QCOMPARE(kept.row(), 0);
    QCOMPARE(model_->NodeAt(kept), buildings_);
    QCOMPARE(model_->NodeAt(view_->currentIndex()), fields);
    QCOMPARE(fields->Index(), 2);
}

void TestTreeModel::followsTextAndImageChanges() {
    QSignalSpy changed(model_.get(), &QAbstractItemModel::dataChanged);
    team_->SetText("Team 1 (AI)");
    team_->SetImageIndex(7);
    QCOMPARE(changed.size(), 2);
    const QModelIndex index = model_->IndexOf(team_);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), index);
    QCOMPARE(index.data().toString(), QStringLiteral("Team 1 (AI)"));
    QCOMPARE(index.data(TMissionTreeModel::ImageIndexRole).toInt(), 7);
    // Only the image index was set, yet both roles return 7.
    QCOMPARE(index.data(TMissionTreeModel::SelectedIndexRole).toInt(), 7);
}

void TestTreeModel::selectionFromTreeToView() {
    TMissionTree& tree = (*mission_)->Tree();
    tree.SetSelected(buildings_);
    // Qt keeps the current row and the selected rows apart, so both are checked.
    QCOMPARE(view_->currentIndex(), model_->IndexOf(buildings_));
    QVERIFY(view_->selectionModel()->isSelected(model_->IndexOf(buildings_)));
    tree.SetSelected(nullptr);
    QVERIFY(!view_->currentIndex().isValid());
    QVERIFY(view_->selectionModel()->selectedIndexes().isEmpty());

    // Deleting the selected node leaves neither selected.
    tree.SetSelected(buildings_);
    // Left to itself, a Qt view makes a neighbour current when the current row is removed. Here
    // the result must be no row at all.
    tree.Delete(buildings_);
    QCOMPARE(tree.Selected(), nullptr);
    QVERIFY(!view_->currentIndex().isValid());
}

void TestTreeModel::selectionWaitsWhileTheViewIsHidden() {
    // A view on a page of a window that is shown, while another page is: its current row
    // follows the tree's selection when its page is shown again.
    TMissionTree& tree = (*mission_)->Tree();
    QTabWidget pages;
    auto* view = new QTreeView;
    view->setModel(model_.get());
    pages.addTab(view, QStringLiteral("Tree"));
    pages.addTab(new QWidget, QStringLiteral("Other"));
    model_->BindSelection(view->selectionModel(), view);
    pages.setCurrentIndex(1);
    pages.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pages));
    // Only the way from tree to view waits: a row made current in the hidden view still reaches
    // the tree at once.
    view->setCurrentIndex(model_->IndexOf(generic_));
    QCOMPARE(tree.Selected(), generic_);
    tree.SetSelected(buildings_);
    QCOMPARE(view->currentIndex(), model_->IndexOf(generic_));
    // A node added and the selected one deleted meanwhile.
    TTreeNode* inn = tree.AddChild(buildings_, "Inn at 9,4");
    tree.SetSelected(inn);
    // Inn is selected, and removing the School House above it shifts it from row 1 to row 0. A row
    // number remembered at selection time would be stale when the page is shown.
    tree.Delete(tree.FindNode("School"));
    pages.setCurrentIndex(0);
    QCOMPARE(view->currentIndex(), model_->IndexOf(inn));
    QVERIFY(view->selectionModel()->isSelected(model_->IndexOf(inn)));
    // Shown, it follows at once.
    tree.SetSelected(team_);
    QCOMPARE(view->currentIndex(), model_->IndexOf(team_));
    tree.SetSelected(nullptr);
    pages.setCurrentIndex(1);
    tree.SetSelected(generic_);
    pages.setCurrentIndex(0);
    QCOMPARE(view->currentIndex(), model_->IndexOf(generic_));

    // In a window not shown (yet) it follows at once.
    QTabWidget hidden;
    // This page isn't the current one either, but its window was never shown, and that is what
    // makes the difference.
    auto* unshown = new QTreeView;
    unshown->setModel(model_.get());
    hidden.addTab(new QWidget, QStringLiteral("Other"));
    hidden.addTab(unshown, QStringLiteral("Tree"));
    model_->BindSelection(unshown->selectionModel(), unshown);
    tree.SetSelected(buildings_);
    QCOMPARE(unshown->currentIndex(), model_->IndexOf(buildings_));
}

void TestTreeModel::selectionFromViewToTree() {
    TMissionTree& tree = (*mission_)->Tree();
    // The School House lies two levels down; under a collapsed parent it would have no rectangle
    // to click.
    view_->expandAll();
    const QModelIndex index = model_->IndexOf(tree.FindNode("School"));
    const QRect rect = view_->visualRect(index);
    QVERIFY(rect.isValid());
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(tree.Selected(), tree.FindNode("School"));

    view_->setCurrentIndex(model_->IndexOf(generic_));
    QCOMPARE(tree.Selected(), generic_);
    // With Generic expanded, the row below it is its first child, not Team 1.
    QTest::keyClick(view_.get(), Qt::Key_Down);
    QCOMPARE(tree.Selected(), generic_->FirstChild());
}

void TestTreeModel::clearingAndReplacingTheTree() {
    TMissionTree& tree = (*mission_)->Tree();
    tree.SetSelected(team_);
    (*mission_)->ClearMission(false);
    // ClearMission leaves one placeholder row, and that row becomes the selected one. The node
    // pointers set in init are no longer usable.
    QCOMPARE(VisibleRows(*view_), (QStringList{"Loading... Please wait"}));
    QCOMPARE(view_->currentIndex(), model_->IndexOf(tree.First()));

    tree.Clear();
    QCOMPARE(model_->rowCount(), 0);
    QVERIFY(!view_->currentIndex().isValid());

    {
        // Lives in an inner scope so that it is destroyed while the model still shows it. The
        // model has to let go of the pointer by itself.
        TMissionTree other;
        other.Add("Other");
        model_->SetTree(&other);
        QCOMPARE(VisibleRows(*view_), (QStringList{"Other"}));
    } // the tree goes first: the model shows nothing
    QCOMPARE(model_->Tree(), nullptr);
    QCOMPARE(model_->rowCount(), 0);
    // Added while no tree is attached, so SetTree has to pick the row up.
    tree.Add("Generic");
    model_->SetTree(&tree);
    QCOMPARE(VisibleRows(*view_), (QStringList{"Generic"}));
}

QTEST_MAIN(TestTreeModel)
#include "test_treemodel.moc"
