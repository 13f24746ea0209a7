#pragma once

// The command dialogs of the window: runs the dialog component that matches a parameter
// object (TUlvEditXYObject -> TUlvEditXYDlg, ...) with the window as parent, through the
// prompts interface, and the map-file form for a "!SET_MAP" line. The window's answers to the
// tree editor's operations are these dialogs, with the comment prompt; the window gives them to
// its document once (TMissionDocument::SetEditAnswers).
//
//     TWindowDialogRunner dialogs(window, prompts, [&](const QString& preset) { ... });
//     TScriptCommands commands(lines, dialogs, prompts, markModified);
//     TWindowTreeAnswers answers(window, prompts, dialogs);
//     document.SetEditAnswers(&answers);

#include "editing/DialogRequest.h"
#include "mission/TreeEditHost.h"

#include <functional>

class QWidget;

namespace ulv {

class TFormPrompts;

class TWindowDialogRunner : public TDialogRunner {
  public:
    // The map-file form: preset with a map file relative to the game directory, it gives the
    // accepted file relative to the game directory, or nothing when cancelled.
    using TMapFileForm = std::function<std::optional<QString>(const QString& preset)>;

    TWindowDialogRunner(QWidget* parent, TFormPrompts& prompts, TMapFileForm mapFileForm);

    bool RunDialog(TDialogRequest& request) override;
    std::optional<QString> RunMapFileDialog(const QString& preset) override;

  private:
    QWidget* parent_;
    TFormPrompts& prompts_;
    TMapFileForm mapFileForm_;
};

// What the tree editor's operations ask the user, answered by the window: the message boxes
// through the prompts, an object's dialog and the map-file form through the dialog runner, and
// the comment prompt (TUlvEditCommentDlgForm over parent).
class TWindowTreeAnswers final : public TTreeEditAnswers {
  public:
    TWindowTreeAnswers(QWidget* parent, TFormPrompts& prompts, TDialogRunner& dialogs);

    TPrompts& Prompts() override;
    bool EditObject(TGenericMissionObject& object) override;
    std::optional<QString> EditMapFile(const QString& current) override;
    // The typed text after OK, else defaultText. A comment the mission file would not keep as
    // typed (a character its code page lacks, a "//") brings the form back with it.
    QString InputBox(const QString& caption, const QString& prompt,
                     const QString& defaultText) override;

  private:
    QWidget* parent_;
    TFormPrompts& prompts_;
    TDialogRunner& dialogs_;
};

} // namespace ulv
