// The Script page's commands: the palette buttons insert command lines below the caret, Edit
// Current Line edits the caret line through its command's dialog, and the tree editor edits a
// tree item's object through the same dialogs. The work is done by TScriptCommands (core) over
// the script editor's lines; the window runs the dialogs and marks the document modified.

#include "MainWindow.h"

#include "AppServices.h"
#include "ScriptEditor.h"
#include "editing/TreeEdit.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace ulv {

void TfrmUlvEd::BuildScriptCommands() {
    // The services pass every question on to the prompts of the moment (a test's, say).
    TFormPrompts& prompts = *services_;
    scriptLines_ = std::make_unique<TScriptLineBuffer>(*Editor());
    dialogRunner_ = std::make_unique<TWindowDialogRunner>(
        this, prompts, [this](const QString& preset) { return RunMapFileForm(preset); });
    scriptCommands_ = std::make_unique<TScriptCommands>(*scriptLines_, *dialogRunner_, prompts,
                                                        [this] { document_->MarkModified(); });

    // Each palette button inserts the command that the palette table gives its objectName.
    for (QPushButton* button : PaletteButtons) {
        if (FindPaletteButton(button->objectName()) == nullptr)
            continue;
        connect(button, &QPushButton::clicked, this,
                Guarded(u"Insert Command"_s, [this, name = button->objectName()] {
                    scriptCommands_->PaletteButtonClick(name);
                }));
        button->setEnabled(true);
    }

    connect(editLineMenuItem_, &QAction::triggered, this,
            Guarded(u"Edit Current Line"_s, [this] { EditCurrentLine(); }));
    connect(editLinePopupItem_, &QAction::triggered, this,
            Guarded(u"Edit Current Line"_s, [this] { EditCurrentLine(); }));
    // BuildMenus made the item disabled until its handler was connected. It works while the
    // Edit menu does, on the Script page (its shortcut too).
    editLineMenuItem_->setEnabled(true);
    editLinePopupItem_->setEnabled(true);
}

bool TfrmUlvEd::PaletteButtonClick(QStringView objectName) {
    return scriptCommands_->PaletteButtonClick(objectName);
}

void TfrmUlvEd::AddTextAtCurrent(const QString& text) {
    scriptCommands_->AddTextAtCurrent(text);
}

void TfrmUlvEd::EditCurrentLine() {
    scriptCommands_->EditCurrentLine();
}

bool TfrmUlvEd::EditTreeObjectDlg(TGenericMissionObject& object) {
    return EditTreeObject(object, *dialogRunner_);
}

} // namespace ulv

namespace ulv {

std::optional<QString> TfrmUlvEd::RunMapFileForm(const QString& preset) {
    return EditMapFile(preset);
}

} // namespace ulv
