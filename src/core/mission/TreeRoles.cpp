#include "mission/TreeRoles.h"

#include "mission/MissionData.h"

namespace ulv {

using enum TRs;

TTreeNodeRole NodeRole(const TTreeNode*) {
    return TTreeNodeRole::None;
}

TPopupMenu DesignPopupMenu() {
    return {{{umain_rsproperties, 0, TTreeAction::None, false},
             {umain_rsmoveup, 1, TTreeAction::None, false},
             {umain_rsmovedown, 2, TTreeAction::None, false},
             {umain_rsadditemafter, 3, TTreeAction::None, false},
             {umain_rsdelete, 4, TTreeAction::None, false},
             {umain_rsduplicate, -1, TTreeAction::None, false},
             {umain_rssetcomment, -1, TTreeAction::SetComment, false},
             {umain_rscenterscreenon, -1, TTreeAction::CenterScreen, true}}};
}

TPopupMenu PopupMenuFor(const TMissionData&, const TTreeNode*, const TPopupMenu& previous) {
    return previous;
}

TPopupMenu RefreshTreePopup(TMissionData&, const TPopupMenu& previous) {
    return previous;
}

} // namespace ulv
