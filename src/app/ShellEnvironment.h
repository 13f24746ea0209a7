#pragma once

// What the main window takes from its surroundings: where the program and its settings file
// are, the command line, the splash pause, the loading display's delay, and the services that start
// processes, ask the user and end the run. main() builds it from the running process; tests build
// their own (a folder of their own, a recording launcher, scripted prompts, no pause).

#include "platform/ProgramFolder.h"

#include <QStringList>

#include <functional>

namespace ulv {

class TProcessLauncher;
class TFormPrompts;

// The splash form's pause, unless the first argument is "--NoSplash".
inline constexpr int DefaultSplashPauseMs = 3000;

// A load or save shows the loading display once it has run this long: a switch of pages or a
// small mission ends before it and the window does not flicker.
inline constexpr int DefaultLoadingDisplayDelayMs = 200;

struct TShellEnvironment {
    TProgramLocations Locations;
    // The command-line arguments after the program's name.
    QStringList Arguments;
    // How long the splash form stays up before the window shows (0: no pause).
    int SplashPauseMs = DefaultSplashPauseMs;
    // How long an operation runs before its loading display shows (0: at once).
    int LoadingDisplayDelayMs = DefaultLoadingDisplayDelayMs;
    // Starts the new instance after a language change; null: the window's own QProcess launcher.
    TProcessLauncher* Launcher = nullptr;
    // Answers every question instead of message boxes and dialogs; null: the window's services.
    TFormPrompts* Prompts = nullptr;
    // Ends the run; null: QCoreApplication::quit().
    std::function<void()> Terminate;

    // The running program's environment: its locations (TProgramLocations::Detect) and
    // arguments. Needs the application object.
    static TShellEnvironment ForProcess();
};

} // namespace ulv
