/*
 * Carries out the structural edits of the mission tree. The editing commands work on the selected
 * node and mark the document modified through the host before they change nodes or objects. Both
 * ways of adding an item meet in AddEmptyItem, which inserts it, fills its defaults and runs the
 * edit dialog while the map is quiet. Removals keep the map quiet as well. The text helpers near
 * the end decide how a comment is trimmed, checked and joined to a node's text.
 */
#include "mission/TreeOps.h"

#include "i18n/CodePage.h"
#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TreeEditHost.h"
#include "mission/TreeItemEdit.h"
#include "ports/Prompts.h"
#include "vocabulary/CommandKinds.h"
#include "vocabulary/Types.h"

#include <memory>

namespace ulv {

using enum TRs;

namespace {

// Every data field from X to Comment; not Kind, SubKind, Edited, the markers or the node.
void CopyDataFields(const TGenericMissionObject& from, TGenericMissionObject& to) {
    // The list is kept by hand: a data field added to TGenericMissionObject reaches a duplicate
    // only when it is copied here too.
    to.X = from.X;
    to.Y = from.Y;
    to.BuildingType = from.BuildingType;
    to.UnitType = from.UnitType;
    to.AnimalType = from.AnimalType;
    to.WareType = from.WareType;
    to.WeaponType = from.WeaponType;
    to.Player = from.Player;
    to.AllianceType = from.AllianceType;
    to.GoalType = from.GoalType;
    to.GoalStatus = from.GoalStatus;
    to.Damage = from.Damage;
    to.MessageNumber = from.MessageNumber;
    to.MessageDelay = from.MessageDelay;
    to.Radius = from.Radius;
    to.TroopType = from.TroopType;
    to.Moving = from.Moving;
    to.Attacking = from.Attacking;
    to.MoveX = from.MoveX;
    to.MoveY = from.MoveY;
    to.AttackX = from.AttackX;
    to.AttackY = from.AttackY;
    to.Amount = from.Amount;
    to.Rows = from.Rows;
    to.Direction = from.Direction;
    to.DirectionAfterMove = from.DirectionAfterMove;
    to.AIGroupType = from.AIGroupType;
    to.AILine = from.AILine;
    to.FullCondition = from.FullCondition;
    to.AttackType = from.AttackType;
    to.AttackTarget = from.AttackTarget;
    to.AttackCounter = from.AttackCounter;
    to.TroopAmounts = from.TroopAmounts;
    to.MapFile = from.MapFile;
    to.MissionType = from.MissionType;
    to.TeamKind = from.TeamKind;
    to.ColorIndex = from.ColorIndex;
    to.Flag = from.Flag;
    to.CustomRemap = from.CustomRemap;
    to.CustomPalette = from.CustomPalette;
    to.Comment = from.Comment;
}

// False, after telling the user, when a category of AI attacks holds as many attacks as their
// numbers allow (a team's attacks are numbered 0 to 999 in the file).
bool RoomForAnotherItem(const TTreeNode& category, int32_t kind, TTreeEditHost& host) {
    if (kind != uvoAIAttack || category.ChildCount() < AIAttackNumberCount)
        return true;
    host.Prompts().MessageDlg(Rs(umain_rsnoaiattackavalibe), TMsgDlgType::Error, mbOK);
    return false;
}

// A new empty item at position index below parent (a category, whose SubKind gives the item's
// kind), selected and edited at once.
TTreeNode* AddEmptyItem(TMissionData& mission, TTreeEditHost& host, TTreeNode& parent, int index,
                        const QString& text) {
    const TGenericMissionObject* category = parent.Data();
    // Refusals come before MarkModified, so a parent that is an item, a group without an object or
    // a full category leaves the document unmarked.
    if (category == nullptr || category->Kind != uvoNull || category->SubKind == uvoNull)
        return nullptr;
    if (!RoomForAnotherItem(parent, category->SubKind, host))
        return nullptr;
    // Marked before the dialog opens, so the document counts as modified even when the dialog is
    // cancelled and the item goes away again.
    host.MarkModified();
    // The map stays quiet while the item is added and edited: a redraw rewrites the text and
    // picture of every object it places, the new item's too, and its placeholder picture is how
    // the edit knows the item as new (a cancelled item would otherwise stay behind with empty
    // fields).
    TTreeNode* node = nullptr;
    bool confirmed = false;
    {
        const TQuietMap quiet(mission.MapLink());
        TMissionTree& tree = mission.Tree();
        node = tree.Insert(&parent, index, text);
        auto object = std::make_unique<TGenericMissionObject>(category->SubKind);
        SetNewItemDefaults(*object);
        tree.SetData(node, std::move(object));
        node->SetImageIndex(NewItemImage);
        tree.SetSelected(node);
        // The edit deletes the node again unless its dialog was confirmed.
        confirmed = EditTreeItem(mission, host);
    }
    // Runs after the quiet scope has closed, and for a cancelled item too. When confirmed is
    // false, node points to a deleted node and must not be used.
    MarkMapDirty(mission);
    return confirmed ? node : nullptr;
}

} // namespace

bool MoveNodeUp(TMissionData& mission, TTreeEditHost& host) {
    TMissionTree& tree = mission.Tree();
    TTreeNode* node = tree.Selected();
    if (node == nullptr || node->PrevSibling() == nullptr)
        return false;
    host.MarkModified();
    tree.Move(node, node->Index() - 1);
    tree.SetSelected(node);
    MarkMapDirty(mission);
    return true;
}

bool MoveNodeDown(TMissionData& mission, TTreeEditHost& host) {
    TMissionTree& tree = mission.Tree();
    TTreeNode* node = tree.Selected();
    if (node == nullptr || node->NextSibling() == nullptr)
        return false;
    host.MarkModified();
    // The guard has found a next sibling, so the target index exists: with three children, a node
    // at 1 goes to 2.
    tree.Move(node, node->Index() + 1);
    tree.SetSelected(node);
    MarkMapDirty(mission);
    return true;
}

// Expects a freshly built object: it sets only the fields listed for the Kind and clears nothing,
// so a used object would keep its other values.
void SetNewItemDefaults(TGenericMissionObject& object) {
    switch (object.Kind) {
    case uvoRoad:
    case uvoWineField:
    case uvoPloughfield:
    case uvoCenterScreen:
    case uvoBuilding:
    case uvoUnit:
    case uvoAnimals:
    case uvoAIStartPosition:
    case uvoTroopAttack:
    case uvoSetStorehouse:
        object.X = 1;
        object.Y = 1;
        break;
    case uvoClearUp:
        object.X = 1;
        object.Y = 1;
        object.Radius = 10;
        break;
    case uvoTroops:
        object.X = 1;
        object.Y = 1;
        object.Amount = 1;
        object.Rows = 1;
        object.MoveX = object.MoveY = -1;
        object.AttackX = object.AttackY = -1;
        break;
    case uvoAIDefence:
        object.X = 1;
        object.Y = 1;
        object.Radius = 5;
        break;
    case uvoAIAttack:
        object.X = 1;
        object.Y = 1;
        object.Amount = 20;
        break;
    case uvoSendMessage:
        object.MessageNumber = 1;
        object.MessageDelay = 1;
        break;
    case uvoGoal:
        object.GoalStatus = uvgsDestroy;
        break;
    default:
        break;
    }
}

TTreeNode* AddItemAfter(TMissionData& mission, TTreeEditHost& host) {
    TTreeNode* node = mission.Tree().Selected();
    if (node == nullptr || node->Parent() == nullptr)
        return nullptr;
    // The kind comes from the selected node's parent, so the selection is normally an item and not
    // its category. With the selection at index 2, the new node goes in at 3.
    return AddEmptyItem(mission, host, *node->Parent(), node->Index() + 1, QString());
}

TTreeNode* AddChildItem(TMissionData& mission, TTreeEditHost& host) {
    TTreeNode* node = mission.Tree().Selected();
    if (node == nullptr)
        return nullptr;
    return AddEmptyItem(mission, host, *node, node->ChildCount(), QStringLiteral(" "));
}

TTreeNode* DuplicateNode(TMissionData& mission, TTreeEditHost& host) {
    TMissionTree& tree = mission.Tree();
    TTreeNode* node = tree.Selected();
    if (node == nullptr || node->Data() == nullptr || node->Parent() == nullptr)
        return nullptr;
    const TGenericMissionObject& original = *node->Data();
    if (!RoomForAnotherItem(*node->Parent(), original.Kind, host))
        return nullptr;
    host.MarkModified();
    // Inserting at the node's own index puts the copy there and pushes the original down: for an
    // item at 4, the copy becomes 4 and the original 5.
    TTreeNode* copy = tree.Insert(node->Parent(), node->Index(), node->Text());
    copy->SetImageIndex(node->ImageIndex());
    copy->SetSelectedIndex(node->SelectedIndex());
    // A new object is built instead of copying the whole original, so fields outside
    // CopyDataFields, such as SubKind and Edited, keep the values the constructor gives them.
    auto object = std::make_unique<TGenericMissionObject>(original.Kind);
    CopyDataFields(original, *object);
    tree.SetData(copy, std::move(object));
    MarkMapDirty(mission);
    return copy;
}

bool IsDeletableItem(const TTreeNode* node) {
    return node != nullptr && node->Parent() != nullptr && node->Data() != nullptr &&
           node->Data()->Kind != uvoNull && !CommandKind(node->Data()->Kind).IsSetting;
}

// removal is called exactly once, before the function returns, so a lambda may capture locals by
// reference. The grid is marked dirty after the quiet scope has ended.
void RemoveQuietly(TMissionData& mission, const std::function<void()>& removal) {
    {
        const TQuietMap quiet(mission.MapLink());
        removal();
    }
    MarkMapDirty(mission);
}

void MarkMapDirty(TMissionData& mission) {
    mission.MapLink().MarkDirty();
}

void DeleteDescendants(TMissionData& mission, TTreeNode& node) {
    RemoveQuietly(mission, [&] { mission.DeleteAllBelow(&node); });
}

// Unlike RemoveQuietly, it does not mark the grid dirty, as that would force a rebuild where one
// item can be redrawn in place. The reference node is dangling once this returns.
void DeleteSubtree(TMissionData& mission, TTreeNode& node) {
    // The map follows the nodes removed and the objects freed (its grid redraws in place what a
    // removed item without children changes, and is rebuilt for anything else).
    const TQuietMap quiet(mission.MapLink());
    mission.Tree().Delete(&node);
}

bool DeleteNode(TMissionData& mission, TTreeEditHost& host) {
    TMissionTree& tree = mission.Tree();
    TTreeNode* node = tree.Selected();
    if (!IsDeletableItem(node))
        return false;
    host.MarkModified();
    // The selection moves off the node before it is freed. IsDeletableItem has already established
    // that the node and its parent exist.
    tree.SetSelected(node->Parent());
    DeleteSubtree(mission, *node);
    return true;
}

bool DeleteAllItems(TMissionData& mission, TTreeEditHost& host) {
    TTreeNode* node = mission.Tree().Selected();
    if (node == nullptr)
        return false;
    if (host.Prompts().MessageDlg(Rs(umain_rssuredeleteallitems), TMsgDlgType::Warning,
                                  mbYes | mbNo) != mrYes)
        return false;
    host.MarkModified();
    DeleteDescendants(mission, *node);
    return true;
}

QString CommentedText(const QString& text, const QString& comment) {
    // In "Road at 3,4 // old" the marker is at 12, so the head keeps the blank before it, and any
    // later "//" goes with the old comment. An empty new comment still leaves "// " at the end.
    const qsizetype marker = text.indexOf(QLatin1String("//"));
    const QString head = marker < 0 ? text : text.left(marker);
    return head + QLatin1String("// ") + comment;
}

bool SetItemComment(TMissionData& mission, TTreeEditHost& host) {
    TTreeNode* node = mission.Tree().Selected();
    if (node == nullptr)
        return false;
    host.MarkModified();
    if (node->Data() == nullptr)
        return false;
    TGenericMissionObject& object = *node->Data();
    object.Comment = CommentAsRead(
        host.InputBox(Rs(umain_rssetcomment), Rs(umain_rspleasesetcomment), object.Comment));
    node->SetText(CommentedText(node->Text(), object.Comment));
    MarkMapDirty(mission);
    return true;
}

QString CommentAsRead(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    // For " north  " begin stops at 1 and end at 6, giving "north". With blanks alone, begin runs
    // to the end, the second loop does not start, and the result is empty. A no-break space has
    // code 160 and stays.
    while (begin < end && text[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

bool FitsMissionCodePage(const QString& text) {
    bool allMapped = true;
    EncodeCodePage(text, MissionCodePage(), &allMapped);
    return allMapped;
}

std::optional<TRs> CommentRefusal(const QString& text) {
    // The code page is checked first, so a text failing both tests reports that one. A single
    // slash, as in "ford/bridge", is no marker.
    if (!FitsMissionCodePage(text))
        return umain_rscommentcodepage;
    if (text.contains(QLatin1String("//")))
        return umain_rscommentmarker;
    return std::nullopt;
}

QPoint CenterScrollPosition(const TGenericMissionObject& object, QSize viewSize) {
    // An object at 20,15 in a 640 by 480 view gives 800 - 320 = 480 and 600 - 240 = 360. At 1,1
    // the result is -280, -200, so callers must expect negative positions.
    return {object.X * TilePixels - viewSize.width() / 2,
            object.Y * TilePixels - viewSize.height() / 2};
}

} // namespace ulv
