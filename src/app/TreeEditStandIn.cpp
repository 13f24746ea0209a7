// Plain forms of the tree editor's edit and delete of the selected node, which the map's double
// click, popup and delete mode reach until the tree editor brings its own.

#include "MainWindow.h"

#include "mission/MissionData.h"
#include "mission/MissionTree.h"

namespace ulv {

void TfrmUlvEd::TreeViewDblClick() {
    TTreeNode* node = tree_.Selected();
    if (!node || !node->Data())
        return;
    SetFileHasSaved(false);
    TGenericMissionObject& object = *node->Data();
    EditTreeObjectDlg(object);
    mission_->SetSelected(&object);
    mission_->GridDirty = true;
    mission_->RefreshMap();
}

void TfrmUlvEd::TVDeleteNode() {
    TTreeNode* node = tree_.Selected();
    if (!node)
        return;
    SetFileHasSaved(false);
    tree_.SetSelected(node->Parent());
    // The map redraws once the node's objects are freed.
    tree_.Delete(node);
}

} // namespace ulv
