#include "mission/TreeOps.h"

#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/TreeEditHost.h"

namespace ulv {

bool MoveNodeUp(TMissionData&, TTreeEditHost&) {
    return false;
}
bool MoveNodeDown(TMissionData&, TTreeEditHost&) {
    return false;
}
TTreeNode* AddItemAfter(TMissionData&, TTreeEditHost&) {
    return nullptr;
}
TTreeNode* AddChildItem(TMissionData&, TTreeEditHost&) {
    return nullptr;
}
TTreeNode* DuplicateNode(TMissionData&, TTreeEditHost&) {
    return nullptr;
}
bool IsDeletableItem(const TTreeNode*) {
    return false;
}
bool DeleteNode(TMissionData&, TTreeEditHost&) {
    return false;
}
bool DeleteAllItems(TMissionData&, TTreeEditHost&) {
    return false;
}
void DeleteDescendants(TMissionData&, TTreeNode&) {}
void DeleteSubtree(TMissionData&, TTreeNode&) {}
QString CommentedText(const QString& text, const QString&) {
    return text;
}
bool SetItemComment(TMissionData&, TTreeEditHost&) {
    return false;
}
bool FitsMissionCodePage(const QString&) {
    return true;
}
QPoint CenterScrollPosition(const TGenericMissionObject&, QSize) {
    return {};
}

} // namespace ulv
