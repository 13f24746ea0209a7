#pragma once

// The command dialogs of the window: runs the dialog component that matches a parameter
// object (TUlvEditXYObject -> TUlvEditXYDlg, ...) with the window as parent, through the
// prompts interface, and the map-file form for a "!SET_MAP" line.
//
//     TWindowDialogRunner dialogs(window, prompts, [&](const QString& preset) { ... });
//     TScriptCommands commands(lines, dialogs, prompts, markModified);

#include "editing/DialogRequest.h"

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

} // namespace ulv
