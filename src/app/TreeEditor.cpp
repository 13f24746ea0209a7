// The tree editor's commands: moving, adding, duplicating and deleting items, teams, comments
// and centring the map, each on the selected node. The work on the mission is the core's
// (mission/TreeOps.h, TeamOps.h, TreeItemEdit.h, TreeRoles.h), run as operations of the document
// (TMissionDocument::EditTree), which mark it modified; the panel gives the answers and presents.
// The commands redraw nothing themselves: each is one batch of the document, whose one
// notification at its end redraws the map.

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
    host_.Document().EditTree(MoveNodeUp, *answers_);
    ShowSelectedNode();
}

void TTreePanel::MoveDown() {
    host_.Document().EditTree(MoveNodeDown, *answers_);
    ShowSelectedNode();
}

void TTreePanel::AddItemAfter() {
    host_.Document().EditTree(ulv::AddItemAfter, *answers_);
    ShowSelectedNode();
}

void TTreePanel::AddChildItem() {
    host_.Document().EditTree(ulv::AddChildItem, *answers_);
    ShowSelectedNode();
}

void TTreePanel::Duplicate() {
    host_.Document().EditTree(DuplicateNode, *answers_);
}

void TTreePanel::DeleteSelectedItem() {
    host_.Document().EditTree(DeleteNode, *answers_);
}

void TTreePanel::DeleteAll() {
    host_.Document().EditTree(DeleteAllItems, *answers_);
}

void TTreePanel::ToggleExpanded() {
    const TTreeNode* node = tree_.Selected();
    if (!node)
        return;
    const QModelIndex row = treeModel_->IndexOf(node);
    treeView_->setExpanded(row, !treeView_->isExpanded(row));
}

void TTreePanel::EditSelectedItem() {
    host_.Document().EditTree(EditTreeItem, *answers_);
}

// ---- Teams -------------------------------------------------------------------------------------

void TTreePanel::AddTeam() {
    host_.Document().EditTree(AddNewTeam, *answers_);
}

void TTreePanel::SetTeamToHuman() {
    host_.Document().EditTree(SetAsHuman, *answers_);
}

void TTreePanel::DeleteTeam() {
    host_.Document().EditTree(ulv::DeleteTeam, *answers_);
}

// ---- Comment and centring ----------------------------------------------------------------------

void TTreePanel::SetComment() {
    host_.Document().EditTree(SetItemComment, *answers_);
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
