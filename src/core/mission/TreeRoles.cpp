/*
 * Sorts tree nodes into roles and builds the eight-entry popup menu that fits the selected one.
 * NodeRole looks at the node's place, text and object. PopupMenuFor starts from DefaultMenu,
 * changes entries by position for that role, and then enables the comment entry where the object's
 * kind keeps one. RefreshTreePopup applies this to the live tree and may change the selection
 * first.
 */
#include "mission/TreeRoles.h"

#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "vocabulary/CommandKinds.h"
#include "vocabulary/Types.h"

namespace ulv {

using enum TRs;

namespace {

constexpr int32_t NoIcon = -1;
constexpr int32_t PropertiesIcon = 8;
constexpr int32_t ToggleIcon = 9;
constexpr int32_t SetAsHumanIcon = 6;
constexpr int32_t SetCommentIcon = 7;
constexpr int32_t CenterScreenIcon = 11;

// Column "other": the defaults every role starts from.
TPopupMenu DefaultMenu() {
    // PopupMenuFor addresses these entries by index, from 0 for expand/collapse to 7 for the
    // screen centre, so this order and its cases must change together.
    return {{{umain_rsexpandcollapes, 0, TTreeAction::ExpandCollapse, true},
             {umain_rsmoveup, 1, TTreeAction::MoveUp, false},
             {umain_rsmovedown, 2, TTreeAction::MoveDown, false},
             {umain_rsaddnew, 3, TTreeAction::AddChild, false},
             {umain_rsdeleteall, 4, TTreeAction::DeleteAll, false},
             {umain_rsduplicate, 5, TTreeAction::Duplicate, false},
             {umain_rssetcomment, SetCommentIcon, TTreeAction::SetComment, false},
             {umain_rscenterscreenon, CenterScreenIcon, TTreeAction::CenterScreen, false}}};
}

} // namespace

TTreeNodeRole NodeRole(const TTreeNode* node) {
    if (node == nullptr)
        return TTreeNodeRole::None;
    // A top-level node whose text differs from the Generic string is a team, whether or not it has
    // an object. The Generic node's text must therefore match what Rs returns.
    if (node->Parent() == nullptr && node->Text() != Rs(umissionobjects_rsgeneric))
        return TTreeNodeRole::Team;
    const TGenericMissionObject* object = node->Data();
    if (object == nullptr)
        return TTreeNodeRole::Other;
    // Only a node whose object is no item itself is a category: a team's screen centre, built
    // with SubKind 4, is a setting, since a mission file keeps one centre per team.
    if (object->Kind == uvoNull && object->SubKind != 0 && object->SubKind != uvoAlly)
        return TTreeNodeRole::Category;
    // Asked before the item test, because settings have a non-zero Kind too and would otherwise
    // count as items.
    if (CommandKind(object->Kind).IsSetting)
        return TTreeNodeRole::Setting;
    if (object->Kind != uvoNull)
        return TTreeNodeRole::Item;
    return TTreeNodeRole::Other;
}

TPopupMenu DesignPopupMenu() {
    return {{{umain_rsproperties, 0, TTreeAction::None, false},
             {umain_rsmoveup, 1, TTreeAction::None, false},
             {umain_rsmovedown, 2, TTreeAction::None, false},
             {umain_rsadditemafter, 3, TTreeAction::None, false},
             {umain_rsdelete, 4, TTreeAction::None, false},
             {umain_rsduplicate, NoIcon, TTreeAction::None, false},
             {umain_rssetcomment, NoIcon, TTreeAction::SetComment, false},
             {umain_rscenterscreenon, NoIcon, TTreeAction::CenterScreen, true}}};
}

TPopupMenu PopupMenuFor(const TMissionData& mission, const TTreeNode* node,
                        const TPopupMenu& previous) {
    TPopupMenu menu = DefaultMenu();
    const TTreeNodeRole role = NodeRole(node);
    // -1 covers both a missing node and a node without an object, so CommandKind has to accept it.
    const int32_t kind = node != nullptr && node->Data() != nullptr ? node->Data()->Kind : -1;
    const TCommandKind& facts = CommandKind(kind);
    switch (role) {
    case TTreeNodeRole::None:
        menu[0].Enabled = false;
        // Without a node, entry 7 is carried over whole from the previous menu, and the early
        // return skips the comment step at the end.
        menu[7] = previous[7];
        return menu;
    case TTreeNodeRole::Team:
        menu[3] = {umain_rsaddnewteam, 3, TTreeAction::AddTeam, true};
        menu[4] = {umain_rsdeleteteam, 4, TTreeAction::DeleteTeam, true};
        menu[5] = {umain_rssetashuman, SetAsHumanIcon, TTreeAction::SetAsHuman,
                   !mission.IsMultiplayer()};
        menu[6].Enabled = true;
        break;
    case TTreeNodeRole::Category:
        menu[3].Enabled = true;
        menu[4].Enabled = true;
        break;
    case TTreeNodeRole::Setting: {
        const bool toggle = facts.EditAction == TItemEditAction::Toggle;
        menu[0] = {toggle ? umain_rstoggle : umain_rsproperties,
                   toggle ? ToggleIcon : PropertiesIcon, TTreeAction::Properties, true};
        menu[3] = {umain_rsadditemafter, 3, TTreeAction::AddAfter, false};
        // Stays disabled to agree with IsDeletableItem, which refuses settings.
        menu[4] = {umain_rsdelete, 4, TTreeAction::Delete, false};
        menu[7].Enabled = facts.Centrable;
        break;
    }
    case TTreeNodeRole::Item:
        menu[0] = {umain_rsproperties, PropertiesIcon, TTreeAction::Properties, true};
        // Enabled for a first or last child too; MoveNodeUp and MoveNodeDown then return false and
        // change nothing.
        menu[1].Enabled = true;
        menu[2].Enabled = true;
        menu[3] = {umain_rsadditemafter, 3, TTreeAction::AddAfter, true};
        menu[4] = {umain_rsdelete, 4, TTreeAction::Delete, true};
        menu[5].Enabled = true;
        menu[7].Enabled = facts.Centrable;
        break;
    case TTreeNodeRole::Other:
        break;
    }
    // Depends on the kind and not on the role, so one test after the switch serves settings and
    // items alike.
    if (facts.KeepsComment)
        menu[6].Enabled = true;
    return menu;
}

TPopupMenu RefreshTreePopup(TMissionData& mission, const TPopupMenu& previous) {
    TMissionTree& tree = mission.Tree();
    // Selects the first node when nothing is selected, so the menu for no node is left to an empty
    // tree.
    if (tree.Count() > 0 && tree.Selected() == nullptr)
        tree.SetSelected(tree.First());
    return PopupMenuFor(mission, tree.Selected(), previous);
}

} // namespace ulv
