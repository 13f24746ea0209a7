#include "mission/TeamOps.h"

#include "mission/MissionData.h"
#include "mission/TreeEditHost.h"

namespace ulv {

bool IsTeamNode(const TTreeNode*) {
    return false;
}
bool AddNewTeam(TMissionData&, TTreeEditHost&) {
    return false;
}
bool SetAsHuman(TMissionData&, TTreeEditHost&) {
    return false;
}
bool DeleteTeam(TMissionData&, TTreeEditHost&) {
    return false;
}

} // namespace ulv
