#pragma once

#include <QString>

#include <optional>

namespace ulv {

struct TDialogRequest;

// Runs the dialogs for the command code in core: the app implements it with the dialog
// components and the map-file form, tests with a scripted fake.
class TDialogRunner {
  public:
    virtual ~TDialogRunner();
    // Shows the component of the object's layout for the object's command in the object's
    // mode; true after OK, with the object then holding the dialog's values. Cancel leaves the
    // object as it was.
    virtual bool RunDialog(TDialogRequest& request) = 0;
    // Shows the map-file form preset with a map file relative to the game directory; the file
    // it accepted, relative to the game directory, or nothing when it was cancelled.
    virtual std::optional<QString> RunMapFileDialog(const QString& preset) = 0;
};

} // namespace ulv
