#pragma once

// The main window on the offscreen platform, with everything it takes from outside replaced: a
// program folder of its own (where the settings file goes), scripted prompts, a recording
// launcher, a recorded end of the run and no splash pause. For the app tests (they link the
// application library); header only.
//
//   TShellHarness shell;
//   shell.WriteSettings(TShellHarness::SettingsText(gameDir));   // or not: the first run
//   shell.Prompts.ExpectModal(...);                               // what the start asks
//   QVERIFY(shell.Start({"--NoSplash"}));                         // up to the tick's end
//   ... shell.Window->..., shell.ReadSettings(), shell.Launcher.Starts, shell.Terminated ...
//   ULV_VERIFY_PROMPTS(shell.Prompts);

#include "MainWindow.h"
#include "PlatformFakes.h"
#include "ScriptedPrompts.h"
#include "platform/ProcessLauncher.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

namespace ulv::test {

class TShellHarness {
  public:
    TShellHarness() { QDir().mkpath(Dir.filePath(QStringLiteral("program"))); }

    // The program folder, ending in the separator, and the settings file in it.
    QString ProgramFolder() const {
        return WithTrailingSeparator(
            QDir::toNativeSeparators(Dir.filePath(QStringLiteral("program"))));
    }
    QString SettingsFile() const { return ProgramFolder() + SettingsFileName; }

    // A settings file's text naming a game directory and a language.
    static QString SettingsText(const QString& ulvDir,
                                const QString& language = QStringLiteral("en")) {
        return QStringLiteral("[Main]\r\nUlvDir=") + ulvDir + QStringLiteral("\r\nLanguage=") +
               language + QStringLiteral("\r\n");
    }
    void WriteSettings(const QString& text) const {
        QFile file(SettingsFile());
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }
    // The settings file's text; empty when it does not exist.
    QString ReadSettings() const {
        QFile file(SettingsFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Copies a folder that the build puts beside the program (such as "Jokes", the hint
    // pictures) into the window's program folder; false when the build's copy is not there.
    bool CopyBesideProgram(const QString& folder) const {
        const QDir built(qEnvironmentVariable("ULV_PROGRAM_DIR") + QStringLiteral("/") + folder);
        const QDir target(ProgramFolder() + folder);
        if (!built.exists() || !target.mkpath(QStringLiteral(".")))
            return false;
        bool copied = false;
        for (const QString& name : built.entryList(QDir::Files)) {
            QFile::remove(target.filePath(name));
            copied = QFile::copy(built.filePath(name), target.filePath(name));
            if (!copied)
                return false;
        }
        return copied;
    }

    TShellEnvironment Environment(const QStringList& arguments) {
        TShellEnvironment environment;
        environment.Locations.ProgramFolder = ProgramFolder();
        environment.Locations.SettingsFile = SettingsFile();
        environment.Arguments = arguments;
        environment.SplashPauseMs = 0;
        // Every load shows its display at once, as the tests of the display expect.
        environment.LoadingDisplayDelayMs = 0;
        environment.Launcher = &Launcher;
        environment.Prompts = &Prompts;
        environment.Terminate = [this] { ++Terminated; };
        return environment;
    }

    // Makes the window and runs the start sequence; the tick follows 100 ms later.
    TfrmUlvEd& Create(const QStringList& arguments = {NoSplashArgument}) {
        Window = std::make_unique<TfrmUlvEd>(Environment(arguments));
        Window->Start();
        return *Window;
    }
    // Creates the window and waits for the end of the start-up tick; false when it did not
    // come within 5 s.
    bool Start(const QStringList& arguments = {NoSplashArgument}) {
        Create(arguments);
        return QTest::qWaitFor([this] { return Window->TickDone(); }, 5000);
    }

    QTemporaryDir Dir;
    TScriptedPrompts Prompts;
    TRecordingLauncher Launcher;
    int Terminated = 0;
    std::unique_ptr<TfrmUlvEd> Window;
};

// Grabs the widget into <name>.png in the current directory (the test build folder), for a
// person to look at.
inline bool GrabPng(QWidget& widget, const QString& name) {
    return widget.grab().save(name + QStringLiteral(".png"));
}

} // namespace ulv::test
