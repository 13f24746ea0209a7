#include "mission/TreeItemEdit.h"

#include "mission/MissionData.h"
#include "mission/TreeEditHost.h"

namespace ulv {

void EditTreeItem(TMissionData&, TTreeEditHost&) {}

} // namespace ulv
