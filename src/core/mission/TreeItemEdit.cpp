#include "mission/TreeItemEdit.h"

#include "mission/Errors.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TreeEditHost.h"
#include "mission/TreeItemText.h"
#include "mission/TreeOps.h"

namespace ulv {

namespace {

// The new item whose dialog was not confirmed goes again; its parent is selected.
void RemoveUnconfirmed(TMissionData& mission, TTreeNode& node) {
    mission.Tree().SetSelected(node.Parent());
    DeleteSubtree(mission, node);
}

} // namespace

bool EditTreeItem(TMissionData& mission, TTreeEditHost& host) {
    TMissionTree& tree = mission.Tree();
    TTreeNode* node = tree.Selected();
    if (node == nullptr)
        return true;

    QString stage = QStringLiteral("01: Preperations");
    // Set while a new item's dialog stage runs: a failure there must not leave the unconfirmed
    // item behind with its empty fields.
    TTreeNode* unconfirmed = nullptr;
    bool removed = false;
    bool edited = false;
    const bool completed = RunGuarded(
        TMissionReporter(mission), QStringLiteral("Edit Tree View Item"), stage, QString(),
        QString(), [&] {
            if (node->Parent() != nullptr && node->Data() != nullptr) {
                host.MarkModified();
                edited = true;
                const bool isNew = node->ImageIndex() == NewItemImage;
                stage = QStringLiteral("02: Opening dialog");
                if (isNew)
                    unconfirmed = node;
                TGenericMissionObject& object = *node->Data();
                bool rebuild = true;
                switch (ItemEditAction(object.Kind)) {
                case TItemEditAction::Dialog:
                    PrepareItemForDialog(object);
                    host.EditObject(object);
                    break;
                case TItemEditAction::Toggle:
                    rebuild = ToggleItemValue(object, mission.IsMultiplayer());
                    break;
                case TItemEditAction::MapFile:
                    if (std::optional<QString> name = host.EditMapFile(object.MapFile))
                        object.MapFile = *name;
                    break;
                case TItemEditAction::None:
                    rebuild = false;
                    break;
                }
                if (rebuild) {
                    if (std::optional<TTreeItemLook> look = ItemLookAfterEdit(object, *node)) {
                        node->SetText(look->Text);
                        node->SetImageIndex(look->Image);
                    }
                }
                if (isNew && !object.Edited) {
                    unconfirmed = nullptr;
                    removed = true;
                    RemoveUnconfirmed(mission, *node);
                }
                unconfirmed = nullptr;
            }
            stage = QStringLiteral("03: Updating graphical display");
            TTreeNode* selected = tree.Selected();
            TGenericMissionObject* object = selected != nullptr ? selected->Data() : nullptr;
            TMapLink& map = mission.MapLink();
            map.Select(object != nullptr && object->Marker() ? object : nullptr);
            // What the map shows may have changed with the item: its next redraw rebuilds it,
            // the one the change brings (the document's, once the edit is marked). Without an
            // edit the map shows what it showed, the selection moved by Select.
            if (edited)
                map.MarkDirty();
        });
    if (!completed && unconfirmed != nullptr && unconfirmed->Data() != nullptr &&
        !unconfirmed->Data()->Edited) {
        RemoveUnconfirmed(mission, *unconfirmed);
        removed = true;
    }
    return !removed;
}

} // namespace ulv
