// The Script page's commands: the palette buttons insert command lines below the caret, Edit
// Current Line edits the caret line through its command's dialog, and the tree editor edits a
// tree item's object through the same dialogs. The work is done by TScriptCommands (core) over
// the script editor's lines; the page runs the dialogs and marks the document modified.

#include "ScriptPage.h"

#include "FormPrompts.h"
#include "ScriptEditor.h"
#include "ScriptLineBuffer.h"
#include "WindowDialogRunner.h"
#include "document/MissionDocument.h"
#include "editing/Palette.h"
#include "editing/ScriptCommands.h"
#include "editing/TreeEdit.h"

#include <QAction>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace ulv {

void TScriptPage::BuildScriptCommands() {
    scriptLines_ = std::make_unique<TScriptLineBuffer>(*editor_);
    dialogRunner_ = std::make_unique<TWindowDialogRunner>(
        this, prompts_, [this](const QString& preset) { return host_.EditMapFile(preset); });
    scriptCommands_ = std::make_unique<TScriptCommands>(*scriptLines_, *dialogRunner_, prompts_,
                                                        [this] { document_.MarkModified(); });

    // Each palette button inserts the command that the palette table gives its objectName.
    for (QPushButton* button : paletteButtons_) {
        if (FindPaletteButton(button->objectName()) == nullptr)
            continue;
        connect(button, &QPushButton::clicked, this,
                Guarded(u"Insert Command"_s, [this, name = button->objectName()] {
                    scriptCommands_->PaletteButtonClick(name);
                }));
    }

    // Edit Current Line works while the Edit menu does, on the Script page (its shortcut too).
    connect(editLineMenuItem_, &QAction::triggered, this,
            Guarded(u"Edit Current Line"_s, [this] { EditCurrentLine(); }));
    connect(editLinePopupItem_, &QAction::triggered, this,
            Guarded(u"Edit Current Line"_s, [this] { EditCurrentLine(); }));
}

bool TScriptPage::PaletteButtonClick(QStringView objectName) {
    return scriptCommands_->PaletteButtonClick(objectName);
}

void TScriptPage::EditCurrentLine() {
    scriptCommands_->EditCurrentLine();
}

bool TScriptPage::EditTreeObject(TGenericMissionObject& object) {
    return ulv::EditTreeObject(object, *dialogRunner_);
}

TDialogRunner& TScriptPage::Dialogs() {
    return *dialogRunner_;
}

} // namespace ulv
