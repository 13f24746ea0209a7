// The tree editor's commands: moving, adding, duplicating and deleting items, teams, comments
// and centring the map, each on the selected node. The work on the mission is the core's
// (mission/TreeOps.h, TeamOps.h, TreeItemEdit.h, TreeRoles.h), run as operations of the document
// (TMissionDocument::EditTree), which mark it modified and ask the user through the answers the
// window gave the document; the panel presents.
// The commands redraw nothing themselves: each is one batch of the document, whose one
// notification at its end redraws the map.

#include "TreePanel.h"

#include "MissionTreeModel.h"
#include "document/MissionDocument.h"
#include "map/MissionMap.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TeamOps.h"
#include "mission/TreeItemEdit.h"
#include "mission/TreeOps.h"

#include <QTreeView>

using namespace Qt::StringLiterals;

namespace ulv {

// ---- Items -------------------------------------------------------------------------------------

void TTreePanel::MoveUp() {
    document_.EditTree(MoveNodeUp);
    ShowSelectedNode();
}

void TTreePanel::MoveDown() {
    document_.EditTree(MoveNodeDown);
    ShowSelectedNode();
}

void TTreePanel::AddItemAfter() {
    document_.EditTree(ulv::AddItemAfter);
    ShowSelectedNode();
}

void TTreePanel::AddChildItem() {
    document_.EditTree(ulv::AddChildItem);
    ShowSelectedNode();
}

void TTreePanel::Duplicate() {
    document_.EditTree(DuplicateNode);
}

void TTreePanel::DeleteSelectedItem() {
    document_.EditTree(DeleteNode);
}

void TTreePanel::DeleteAll() {
    document_.EditTree(DeleteAllItems);
}

void TTreePanel::ToggleExpanded() {
    const TTreeNode* node = tree_.Selected();
    if (!node)
        return;
    const QModelIndex row = treeModel_->IndexOf(node);
    treeView_->setExpanded(row, !treeView_->isExpanded(row));
}

void TTreePanel::EditSelectedItem() {
    document_.EditTree(EditTreeItem);
}

// ---- Teams -------------------------------------------------------------------------------------

void TTreePanel::AddTeam() {
    document_.EditTree(AddNewTeam);
}

void TTreePanel::SetTeamToHuman() {
    document_.EditTree(SetAsHuman);
}

void TTreePanel::DeleteTeam() {
    document_.EditTree(ulv::DeleteTeam);
}

// ---- Comment and centring ----------------------------------------------------------------------

void TTreePanel::SetComment() {
    document_.EditTree(SetItemComment);
}

void TTreePanel::CenterScreenOn() {
    if (const TGenericMissionObject* object = document_.MissionMap().Selected())
        emit CenterOnRequested(*object);
}

} // namespace ulv
