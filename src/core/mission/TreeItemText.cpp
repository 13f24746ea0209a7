#include "mission/TreeItemText.h"

#include "mission/MissionObject.h"

namespace ulv {

TItemEditAction ItemEditAction(int32_t) {
    return TItemEditAction::None;
}
bool KeepsComment(int32_t) {
    return false;
}
void PrepareItemForDialog(TGenericMissionObject&) {}
std::optional<TTreeItemLook> ItemLookAfterEdit(TGenericMissionObject&, const TTreeNode&) {
    return std::nullopt;
}
bool ToggleItemValue(TGenericMissionObject&, bool) {
    return false;
}
int32_t MissionTypeImage(int32_t) {
    return 121;
}

} // namespace ulv
