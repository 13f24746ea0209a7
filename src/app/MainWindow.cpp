#include "MainWindow.h"

#include "AppServices.h"
#include "EditMapForm.h"
#include "HintPanel.h"
#include "MapView.h"
#include "MissionTreeModel.h"
#include "PiecewiseStyle.h"
#include "ScriptEditor.h"
#include "SlotGuard.h"
#include "SplashForm.h"
#include "StatusPanels.h"
#include "art/ImageLists.h"
#include "art/WindowPictures.h"
#include "map/MissionMap.h"
#include "mission/MissionData.h"
#include "platform/ProcessLauncher.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace ulv {

TfrmUlvEd::TfrmUlvEd(TShellEnvironment environment, QWidget* parent)
    : QMainWindow(parent), environment_(std::move(environment)),
      services_(std::make_unique<TAppServices>(this)),
      settings_(environment_.Locations.SettingsFile) {
    setObjectName(u"frmUlvEd"_s);
    services_->SetPromptsOverride(environment_.Prompts);
    settings_.SetPrompts(&Prompts());
    if (!environment_.Launcher)
        ownLauncher_ = std::make_unique<TQProcessLauncher>();

    resize(813, 534);
    setWindowIcon(QIcon(QPixmap::fromImage(WindowIcon())));

    // The document of the run, with its mission on its tree. Open, New and re-read replace the
    // mission; the window is the frame of that replace and hears of the document's changes.
    document_ = std::make_unique<TMissionDocument>(services_.get(), services_.get(), Prompts());
    document_->SetFrame(this);
    document_->AddListener(this);

    auto* central = new QWidget(this);
    central->setObjectName(u"pnlMain"_s);
    // The File, Options and Help menus, the file buttons and the start forms.
    fileActions_ = new TFileActions(*document_, *this, *this);
    BuildMenus();
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(3, 2, 3, 1);
    layout->setSpacing(3);
    layout->addWidget(fileActions_->FileButtons());
    pcMain = new QTabWidget(central);
    pcMain->setObjectName(u"pcMain"_s);
    DrawFrameOnWindow(*pcMain);
    pcMain->addTab(BuildMapPage(), u"Map"_s);
    pcMain->addTab(BuildScriptPage(), u"Script"_s);
    // The questions and dialogs of the tree editor's operations, whichever panel runs them.
    treeAnswers_ = std::make_unique<TWindowTreeAnswers>(this, *services_, scriptPage_->Dialogs());
    document_->SetEditAnswers(treeAnswers_.get());
    pcMain->setCurrentWidget(tsGUI);
    layout->addWidget(pcMain, 1);
    setCentralWidget(central);
    PlaceAtOnce(*central);
    mapPage_->AttachMission(MissionMap());
    connect(pcMain, &QTabWidget::currentChanged, this,
            Guarded(u"Page Change"_s, [this] { ConvertToShownPage(); }));

    BuildDialogs();

    tmrFirstRun = new QTimer(this);
    tmrFirstRun->setObjectName(u"tmrFirstRun"_s);
    tmrFirstRun->setInterval(100);
    tmrFirstRun->setSingleShot(true);
    connect(tmrFirstRun, &QTimer::timeout, this,
            Guarded(u"First Run"_s, [this] { RunStartUpTick(); }));

    THintPanel& hint = mapPage_->HintPanel();
    services_->SetLoadingLabels(&hint.LoadingLabel(), &hint.StatusLabel());
    services_->SetLoadingDisplayDelayMs(environment_.LoadingDisplayDelayMs);
    services_->OnLoadingChanged = [this](bool shown) { mapPage_->SetLoading(shown); };
    services_->HintShownQuery = [this] { return mapPage_->HintPanel().HintShown(); };
    services_->OnShowHint = [this](bool show) { mapPage_->ShowHint(show); };
    ConvertToShownPage();
    Retranslate();
}

TfrmUlvEd::~TfrmUlvEd() {
    // The pages listen to the document: they go first (no page change is run for their tabs).
    // The map of the document's mission presents itself through the map view no more; the
    // document then empties its tree while that map is quiet, so the objects' destruction
    // redraws nothing.
    pcMain->disconnect(this);
    document_->SetEditAnswers(nullptr);
    delete treePanel_;
    treePanel_ = nullptr;
    delete scriptPage_;
    scriptPage_ = nullptr;
    MissionMap().SetHooks(nullptr);
    mapPage_->DetachMission();
    services_->SetLoadingLabels(nullptr, nullptr);
    services_->OnLoadingChanged = nullptr;
    services_->HintShownQuery = nullptr;
    services_->OnShowHint = nullptr;
    delete mapPage_;
    mapPage_ = nullptr;
    document_->RemoveListener(this);
    document_->SetFrame(nullptr);
    document_.reset();
}

std::function<void()> TfrmUlvEd::Guarded(const QString& function, std::function<void()> work) {
    return [this, function, work = std::move(work)] { GuardSlot(*services_, function, work); };
}

QWidget* TfrmUlvEd::BuildMapPage() {
    treePanel_ = new TTreePanel(*document_, *services_, this);
    mapPage_ = new TMapPage(*document_, *this, *treePanel_, Locations().ProgramFolder, this);
    tsGUI = mapPage_;
    connect(treePanel_, &TTreePanel::ExpandRequested, mapPage_, &TMapPage::SetLeftPanelExpanded);
    connect(treePanel_, &TTreePanel::CenterOnRequested, mapPage_, &TMapPage::CenterOn);
    connect(mapPage_, &TMapPage::OptionsChanged, this,
            [this] { settings_.SetMapTab(mapPage_->Options()); });
    return mapPage_;
}

QWidget* TfrmUlvEd::BuildScriptPage() {
    // The services pass every question on to the prompts of the moment (a test's, say).
    scriptPage_ = new TScriptPage(*document_, *this, *services_, this);
    // The Edit menu stands between the File and Options menus.
    mmMainMenu->insertMenu(fileActions_->OptionsMenu()->menuAction(), scriptPage_->EditMenu());
    return scriptPage_;
}

void TfrmUlvEd::ShowLastHint() {
    pcMain->setCurrentWidget(tsGUI);
    // The user chose to stay on the Script page rather than lose lines of it.
    if (pcMain->currentWidget() != tsGUI)
        return;
    mapPage_->ShowLastHint();
}

TErrorSink& TfrmUlvEd::ErrorSink() {
    return *services_;
}

TFormPrompts& TfrmUlvEd::Prompts() {
    return services_->Prompts();
}

TProcessLauncher& TfrmUlvEd::Launcher() {
    return environment_.Launcher ? *environment_.Launcher : *ownLauncher_;
}

const TImageList& TfrmUlvEd::MapObjectImages() {
    return ImageList(TImageListId::MapObjects);
}

const TImageList& TfrmUlvEd::MapTreeImages() {
    return ImageList(TImageListId::Trees);
}

const TImageList& TfrmUlvEd::TreeViewIcons() {
    return ImageList(TImageListId::TreeView);
}

const TImageList& TfrmUlvEd::PopupMenuIcons() {
    return ImageList(TImageListId::PM);
}

void TfrmUlvEd::BuildDialogs() {
    frmEditMap = new TfrmEditMap(Prompts(), this);
    connect(&fileActions_->SplashForm(), &TfrmInit::RestartDue, this,
            Guarded(u"Restart"_s, [this] { RestartNow(); }));
}

// ---- The file actions' host ----------------------------------------------------------------

bool TfrmUlvEd::LoadingShown() const {
    return services_->LoadingShown();
}

void TfrmUlvEd::LanguageChosen(const QString& code) {
    languageCode_ = code;
    Retranslate();
}

// ---- Closing -------------------------------------------------------------------------------

void TfrmUlvEd::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    // A load or save in progress lets paint events through; closing now would pull the
    // mission away from under it.
    if (services_->LoadingShown()) {
        event->ignore();
        return;
    }
    bool canClose = false;
    GuardSlot(*services_, u"Close"_s,
              [this, &canClose] { canClose = fileActions_->QuerySaveChanges(); });
    if (!canClose) {
        event->ignore();
        return;
    }
    SaveConfig();
    event->accept();
    Terminate();
}

void TfrmUlvEd::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!tickStarted_)
        tmrFirstRun->start();
}

void TfrmUlvEd::Terminate() {
    ending_ = true;
    if (environment_.Terminate)
        environment_.Terminate();
    else
        QCoreApplication::quit();
}

} // namespace ulv
