// The start and the end of the run: the start sequence, the start-up tick with the first run and
// the command-line file, ExitForm and the restart after a language change.

#include "MainWindow.h"

#include "AppServices.h"
#include "EditMapForm.h"
#include "FindForm.h"
#include "ReplaceForm.h"
#include "ScriptEditor.h"
#include "SplashForm.h"
#include "i18n/CodePage.h"
#include "i18n/Strings.h"
#include "i18n/ToolkitTranslation.h"
#include "platform/ProcessLauncher.h"
#include "script/Codec.h"
#include "vocabulary/DialogText.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTabWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace ulv {

void TfrmUlvEd::Start() {
    QCoreApplication::processEvents();
    fileActions_->SplashForm().ShowCentred();
    QCoreApplication::processEvents();

    // The language of the run: its catalog, the command table and the name lists, the
    // toolkit's own texts, every caption, and the code page of mission files.
    languageCode_ = TSettings::ReadLanguageCode(settings_.FileName());
    settings_.SetLanguageCode(languageCode_); // nothing is written before the tick
    DialogText.SetLanguage(languageCode_);
    LoadToolkitTranslation(languageCode_);
    SetMissionCodePage(CodePageForLanguage(languageCode_));
    frmEditMap->Retranslate();
    // The window's captions with its panels', the file actions' start forms among them.
    Retranslate();
    QCoreApplication::processEvents();

    const bool noSplash = environment_.Arguments.value(0) == NoSplashArgument;
    if (!noSplash && environment_.SplashPauseMs > 0) {
        // The splash form keeps painting during the pause; clicks wait for its end.
        QEventLoop pause;
        QTimer::singleShot(environment_.SplashPauseMs, &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::ExcludeUserInputEvents);
    }

    QCoreApplication::processEvents();
    fileActions_->SplashForm().hide();
    showMaximized();
    if (!tickStarted_)
        tmrFirstRun->start();
}

void TfrmUlvEd::RunStartUpTick() {
    tmrFirstRun->stop();
    if (tickStarted_)
        return;
    tickStarted_ = true;

    // The map view's picture lists exist before the first map is drawn (each picture is drawn
    // when it is first shown).
    MapObjectImages();
    MapTreeImages();
    // The first hint is chosen now, hidden; Show Last Hint shows it.
    mapPage_->HintPanel().ShowHint(true);
    mapPage_->HintPanel().ShowHint(false);
    startupDone_ = true;
    mapPage_->Activate();
    scriptPage_->ShowCaretPosition();

    // The empty document.
    document_->SetFileName(Locations().ProgramFolder, UntitledName);
    document_->MarkSaved();

    // The pages shown at start.
    scriptPage_->ShowFirstPalettePage();
    pcMain->setCurrentWidget(tsGUI);
    mapPage_->ShowTreePage();

    // The settings, or on the first run the game directory and the language.
    bool restart = false;
    if (settings_.FileExists())
        settings_.LoadConfig(true);
    else
        restart = fileActions_->FirstRun(languageCode_);
    settings_.SetConfigMayBeSaved(true);
    settings_.SaveConfig();
    mapPage_->ApplyOptions(settings_.MapTab());

    mapPage_->ShowMap();
    ConvertToShownPage();
    // The left panel's pages wait for a mission.
    mapPage_->EnableLeftPages(false);

    // A restart is due after a language choice: the new instance starts without a file.
    if (!restart)
        HandleCommandLine();
    tickDone_ = true;
    // At idle: the Script page's first showing finds the glyphs of the script's fonts drawn.
    QTimer::singleShot(0, this,
                       Guarded(u"Prepare Glyphs"_s, [] { TScriptEditor::PrepareGlyphs(); }));
}

void TfrmUlvEd::HandleCommandLine() {
    if (environment_.Arguments.isEmpty())
        return;
    const QString argument = environment_.Arguments.constFirst();
    // Resolved once against the current directory, for the check and the open alike.
    const QFileInfo file(QDir::current(), argument);
    if (file.isFile()) {
        fileActions_->OpenCommandLineFile(QDir::toNativeSeparators(file.absoluteFilePath()));
        return;
    }
    if (argument == NoSplashArgument)
        return;
    // A folder or a pipe is there, but it is no file a mission could be read from.
    if (file.exists())
        Prompts().MessageDlg(Rs(TRs::ufiles_rsnotafile) +
                                 QDir::toNativeSeparators(file.absoluteFilePath()),
                             TMsgDlgType::Error, mbOK);
    else
        Prompts().MessageDlg(Rs(TRs::umissionobjects_rserrorfiledoesntexist) + argument,
                             TMsgDlgType::Error, mbOK);
}

// ---- The end of the run ------------------------------------------------------------------------

void TfrmUlvEd::ExitForm(int32_t code) {
    if (code != 4 && code != 10) {
        Terminate();
        return;
    }
    // The settings file was just written; reading it back rewrites it with the same content.
    settings_.LoadConfig(false);
    restartPending_ = true;
    hide();
    fileActions_->SplashForm().StartRestartCountdown();
}

void TfrmUlvEd::RestartNow() {
    fileActions_->SplashForm().StopRestartCountdown();
    if (!restartPending_)
        return;
    QString error;
    if (StartNewInstance(Launcher(), &error)) {
        Terminate();
        return;
    }
    // The new instance did not start: this one runs on.
    restartPending_ = false;
    Prompts().MessageDlg(Rs(TRs::umain_rserror) + error, TMsgDlgType::Error, mbOK);
    show();
}

} // namespace ulv
