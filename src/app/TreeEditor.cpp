// The tree editor's commands: moving, adding, duplicating and deleting items, teams, comments
// and centring the map, each on the selected node. The work on the mission is the core's
// (mission/TreeOps.h, TeamOps.h, TreeItemEdit.h, TreeRoles.h); the panel asks, presents and has
// the window mark the document modified. The commands redraw nothing themselves: each runs in a
// batch of the document, whose one notification at its end redraws the map.

#include "TreePanel.h"

#include "FormPrompts.h"
#include "MissionTreeModel.h"
#include "dialogs/UlvEditCommentDlgForm.h"
#include "document/MissionDocument.h"
#include "i18n/Strings.h"
#include "map/MissionMap.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TeamOps.h"
#include "mission/TreeItemEdit.h"
#include "mission/TreeOps.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace ulv {

// ---- Items -------------------------------------------------------------------------------------

void TTreePanel::MoveUp() {
    MoveNodeUp(host_.Mission(), *editHost_);
    ShowSelectedNode();
}

void TTreePanel::MoveDown() {
    MoveNodeDown(host_.Mission(), *editHost_);
    ShowSelectedNode();
}

void TTreePanel::AddItemAfter() {
    ulv::AddItemAfter(host_.Mission(), *editHost_);
    ShowSelectedNode();
}

void TTreePanel::AddChildItem() {
    ulv::AddChildItem(host_.Mission(), *editHost_);
    ShowSelectedNode();
}

void TTreePanel::Duplicate() {
    DuplicateNode(host_.Mission(), *editHost_);
}

void TTreePanel::DeleteSelectedItem() {
    const TMissionDocument::TBatch batch(host_.Document());
    DeleteNode(host_.Mission(), *editHost_);
}

void TTreePanel::DeleteAll() {
    DeleteAllItems(host_.Mission(), *editHost_);
}

void TTreePanel::ToggleExpanded() {
    const TTreeNode* node = tree_.Selected();
    if (!node)
        return;
    const QModelIndex row = treeModel_->IndexOf(node);
    treeView_->setExpanded(row, !treeView_->isExpanded(row));
}

void TTreePanel::EditSelectedItem() {
    const TMissionDocument::TBatch batch(host_.Document());
    EditTreeItem(host_.Mission(), *editHost_);
}

// ---- Teams -------------------------------------------------------------------------------------

void TTreePanel::AddTeam() {
    AddNewTeam(host_.Mission(), *editHost_);
}

void TTreePanel::SetTeamToHuman() {
    SetAsHuman(host_.Mission(), *editHost_);
}

void TTreePanel::DeleteTeam() {
    ulv::DeleteTeam(host_.Mission(), *editHost_);
}

// ---- Comment and centring ----------------------------------------------------------------------

void TTreePanel::SetComment() {
    SetItemComment(host_.Mission(), *editHost_);
}

QString TTreePanel::CommentInputBox(const QString& caption, const QString& prompt,
                                    const QString& defaultText) {
    // Owned here and freed however the prompt ends; Qt places it over the window.
    TUlvEditCommentDlgForm form(window());
    form.setWindowTitle(caption);
    form.SetPrompt(prompt);
    form.SetText(defaultText);
    for (;;) {
        if (host_.Prompts().ExecModal(form) != mrOK)
            return defaultText;
        const QString text = form.Text();
        // A comment the mission file would not keep as typed (a character its code page lacks,
        // a "//"): the form comes back with the text for the user to change.
        const std::optional<TRs> refusal = CommentRefusal(text);
        if (!refusal)
            return text;
        host_.Prompts().MessageDlg(Rs(*refusal), TMsgDlgType::Error, {mbOK});
    }
}

void TTreePanel::CenterScreenOn() {
    if (const TGenericMissionObject* object = host_.Mission().MapLink().SelectedObject())
        emit CenterOnRequested(*object);
}

} // namespace ulv
