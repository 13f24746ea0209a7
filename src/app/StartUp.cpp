// The start and the end of the run: the start sequence, the start-up tick with the first run and
// the command-line file, Exit, ExitForm and the restart after a language change, and the game
// directory dialog of the Options menu.

#include "MainWindow.h"

#include "AppServices.h"
#include "EditMapForm.h"
#include "FindForm.h"
#include "GetUlvDirForm.h"
#include "NewFileForm.h"
#include "ReplaceForm.h"
#include "SplashForm.h"
#include "i18n/CodePage.h"
#include "i18n/Strings.h"
#include "i18n/ToolkitTranslation.h"
#include "platform/GamePath.h"
#include "platform/ProcessLauncher.h"
#include "script/Codec.h"
#include "vocabulary/DialogText.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGroupBox>
#include <QTabWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace ulv {

void TfrmUlvEd::Display_Form() {
    QCoreApplication::processEvents();
    frmInit->ShowCentred();
    QCoreApplication::processEvents();

    // The language of the run: its catalog, the command table and the name lists, the
    // toolkit's own texts, every caption, and the code page of mission files.
    LanguageCode = TSettings::ReadLanguageCode(settings_.FileName());
    settings_.SetLanguageCode(LanguageCode); // nothing is written before the tick
    DialogText.SetLanguage(LanguageCode);
    LoadToolkitTranslation(LanguageCode);
    SetMissionCodePage(CodePageForLanguage(LanguageCode));
    frmFind->UpdateCaptions();
    frmReplace->UpdateCaptions();
    frmGetUlvDir->UpdateCaptions();
    frmInit->UpdateCaptions();
    frmNewFile->UpdateCaptions();
    frmEditMap->UpdateCaptions();
    UpdateCaptions();
    QCoreApplication::processEvents();

    const bool noSplash = environment_.Arguments.value(0) == NoSplashArgument;
    if (!noSplash && environment_.SplashPauseMs > 0) {
        // The splash form keeps painting during the pause; clicks wait for its end.
        QEventLoop pause;
        QTimer::singleShot(environment_.SplashPauseMs, &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::ExcludeUserInputEvents);
    }

    QCoreApplication::processEvents();
    frmInit->hide();
    showMaximized();
    if (!tickStarted_)
        tmrFirstRun->start();
}

void TfrmUlvEd::tmrFirstRunTimer() {
    tmrFirstRun->stop();
    if (tickStarted_)
        return;
    tickStarted_ = true;

    // The map view's picture lists exist before the first map is drawn (each picture is drawn
    // when it is first shown).
    MapObjectImages();
    TreeImages();
    // The first hint is chosen now, hidden; Show Last Hint shows it.
    mapPage_->HintPanel().ShowHint(true);
    mapPage_->HintPanel().ShowHint(false);
    StartupDone = true;
    mapPage_->Activate();
    ShowCaretPosition();

    // The empty document.
    document_->SetFileName(Locations().ProgramFolder, UntitledName);
    document_->MarkSaved();

    // The pages shown at start.
    pcMissionEditor->setCurrentWidget(tsMission);
    pcMain->setCurrentWidget(tsGUI);
    mapPage_->ShowTreePage();

    // The settings, or on the first run the game directory and the language.
    bool restart = false;
    if (settings_.FileExists())
        settings_.LoadConfig(true);
    else
        restart = FirstRun();
    settings_.SetConfigMayBeSaved(true);
    settings_.SaveConfig();
    mapPage_->ApplyOptions(settings_.MapTab());

    mapPage_->ShowMap();
    pcMainChange();
    // The left panel's pages wait for a mission.
    mapPage_->EnableLeftPages(false);

    // A restart is due after a language choice: the new instance starts without a file.
    if (!restart)
        HandleCommandLine();
    tickDone_ = true;
}

bool TfrmUlvEd::FirstRun() {
    frmGetUlvDir->SetLang(LanguageCode);
    frmGetUlvDir->SetUlvDir(DefaultGameFolder());
    frmGetUlvDir->SetMessageValue(Rs(TRs::umain_welcomemessage));
    frmGetUlvDir->gbLanguage->show();
    const int result = Prompts().ExecModal(*frmGetUlvDir);
    settings_.SetConfigMayBeSaved(true);

    switch (result) {
    case mrOK: {
        settings_.SetUlvDir(frmGetUlvDir->UlvDir());
        const std::optional<QString> missions = ResolveGamePath(UlvDir(), u"data\\mission"_s);
        if (missions && QFileInfo(*missions).isDir())
            OpenDialog.InitialDir = *missions;
        return false;
    }
    case mrLanguage:
        settings_.SetLanguageCode(frmGetUlvDir->GetLang());
        ExitForm(10);
        return true;
    default:
        settings_.SetUlvDir(DefaultUlvDir());
        return false;
    }
}

void TfrmUlvEd::HandleCommandLine() {
    if (environment_.Arguments.isEmpty())
        return;
    const QString argument = environment_.Arguments.constFirst();
    // Resolved once against the current directory, for the check and the open alike.
    const QFileInfo file(QDir::current(), argument);
    if (file.isFile()) {
        OpenCommandLineFile(QDir::toNativeSeparators(file.absoluteFilePath()));
        return;
    }
    if (argument != NoSplashArgument)
        Prompts().MessageDlg(Rs(TRs::umissionobjects_rserrorfiledoesntexist) + argument,
                             TMsgDlgType::Error, mbOK);
}

// ---- The end of the run ------------------------------------------------------------------------

void TfrmUlvEd::mmiExitClick() {
    if (!QuerySaveChanges())
        return;
    SaveConfig();
    ExitForm(1);
}

void TfrmUlvEd::ExitForm(int32_t code) {
    if (code != 4 && code != 10) {
        Terminate();
        return;
    }
    // The settings file was just written; reading it back rewrites it with the same content.
    settings_.LoadConfig(false);
    restartPending_ = true;
    hide();
    frmInit->tmrRebootMainForm->start();
}

void TfrmUlvEd::RestartNow() {
    frmInit->tmrRebootMainForm->stop();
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

// ---- Options > Set Ulv Directory ------------------------------------------------------------

void TfrmUlvEd::mmiSetUlvDirClick() {
    frmGetUlvDir->SetUlvDir(UlvDir());
    frmGetUlvDir->SetMessageValue(QString());
    // The language is chosen from the menu; the group stays hidden for the rest of the run.
    frmGetUlvDir->gbLanguage->hide();
    if (Prompts().ExecModal(*frmGetUlvDir) == mrOK)
        settings_.SetUlvDir(frmGetUlvDir->UlvDir());
}

} // namespace ulv
