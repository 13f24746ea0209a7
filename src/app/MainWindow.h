#pragma once

// The main window (TfrmUlvEd): the frame of the program. It builds the menus, the file buttons
// and the two pages, wires the services, the settings, the document state and the mission to
// one another, and holds no mission logic. The Map page, the Tree View page and the Script page
// are panels that own their widgets (MapPage.h, TreePanel.h, ScriptPage.h); each is given the
// document, and the Map page and the Script page ask the window through TMapPageHost and
// TScriptPageHost; so do the File, Options and Help menus with the file buttons and the start
// forms (FileActions.h, TFileActionsHost). The window gives the document its answers to the tree
// editor's questions, its dialogs, once (TWindowTreeAnswers, TMissionDocument::SetEditAnswers):
// the tree panel's commands and the map's requests to edit or delete a node both use them.
//
// The class is split over files by concern:
//   MainWindow.cpp          construction, services, document view, settings wiring, closing
//   MainWindowMenus.cpp     the menu bar: the file actions' menus around the Edit menu
//   MainWindowCaptions.cpp  Retranslate
//   StartUp.cpp             start sequence, start-up tick, command-line file, ExitForm and the
//                           restart
//   FileActions.h           File, Options and Help menus, file buttons, start forms, pickers
//   MapPage.h               the Map page (a panel of its own): map file row, left panel, map
//                           view, minimap, map popup, hint panel and status bar
//   TreePanel.h             the Tree View page of the left panel (a panel of its own)
//   ScriptPage.h            the Script page (a panel of its own): command palette, script
//                           editor, status bar, the Edit menu, Find and Replace
//   Documents.cpp           the window's part of New and the saves, the page switch and its
//                           conversions, the mission's game map, and the document's frame

#include "FileActions.h"
#include "FormPrompts.h"
#include "MapPage.h"
#include "ScriptPage.h"
#include "ShellEnvironment.h"
#include "TreePanel.h"
#include "WindowDialogRunner.h"
#include "document/DocumentState.h"
#include "document/MissionDocument.h"
#include "forms/Hints.h"
#include "i18n/Strings.h"
#include "map/MapData.h"
#include "mission/MissionTree.h"
#include "mission/TreeRoles.h"
#include "script/Loader.h"
#include "settings/Settings.h"
#include "vocabulary/Types.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeView;
class QWidget;

namespace ulv {

class TAppServices;
class TClickableLabel;
class TImageList;
class TMissionData;
class TMissionMap;
class TMissionTreeModel;
class TProcessLauncher;
class TPrompts;
class TStatusPanels;
class TfrmEditMap;
struct TLoadResult;
struct TScriptRead;
struct TScriptRereadCheck;

class TGenericMissionObject;

class TfrmUlvEd : public QMainWindow,
                  private TDocumentListener,
                  private TMissionFrame,
                  private TMapPageHost,
                  private TFileActionsHost,
                  private TScriptPageHost {
    Q_OBJECT
  public:
    explicit TfrmUlvEd(TShellEnvironment environment, QWidget* parent = nullptr);
    ~TfrmUlvEd() override;

    // ---- Start and end of the run (StartUp.cpp) --------------------------------------------
    // The start sequence: splash form, language and catalog, the mission, the pause, the
    // window; the start-up tick follows 100 ms after the window shows.
    void Start();
    // The start-up tick; it runs once.
    void RunStartUpTick();
    // True once the start-up tick has run to its end.
    bool TickDone() const { return tickDone_; }
    // Ends the run: codes 4 and 10 restart the program, any other code terminates it.
    void ExitForm(int32_t code);

    // True once the start sequence has shown the window.
    bool StartupDone() const { return startupDone_; }
    // The language the run's texts are in.
    const QString& LanguageCode() const { return languageCode_; }

    // ---- Services, settings, document, mission ---------------------------------------------
    TAppServices& Services() { return *services_; }
    // The prompts that answer every question (the environment's, else the services).
    TFormPrompts& Prompts() override;
    TProcessLauncher& Launcher() override;
    const TProgramLocations& Locations() const { return environment_.Locations; }
    TSettings& Settings() override { return settings_; }
    const QString& UlvDir() const override { return settings_.UlvDir(); }
    void SaveConfig() { settings_.SaveConfig(); }

    // The mission document the window edits: its tree, its mission and its state; New, the
    // opens, the saves and the conversions between the pages run through it.
    TMissionDocument& Document() { return *document_; }

    // The tree the window shows, for every mission of the run.
    TMissionTree& Tree() { return document_->Tree(); }
    TMissionData& Mission() { return document_->Mission(); }
    TMissionMap& MissionMap() { return document_->MissionMap(); }
    // The game map of the run; the document holds it.
    TMapData& GameMap() { return document_->GameMap(); }

    // The shared pictures: the map view's templates and the tree and popup icons.
    static const TImageList& MapObjectImages();
    static const TImageList& MapTreeImages();
    static const TImageList& TreeViewIcons();
    static const TImageList& PopupMenuIcons();

    // ---- Captions (MainWindowCaptions.cpp) -------------------------------------------------
    // Every caption of the window and its panels in the run's language.
    void Retranslate();

    // ---- Forms and the file and menu actions (FileActions.h) ------------------------------
    TFileActions& FileActions() { return *fileActions_; }

    // ---- Documents (Documents.cpp): the page switching ------------------------------------
    // The conversions between the pages, through the document: the Script page's text into a
    // new tree, and the tree into the Script page's text (false when the script could not be
    // generated; the text then stays as it was).
    void TreeFromScript();
    bool ScriptFromTree();
    // The Script page's text as the re-read reads it (CR LF line ends).
    QString ScriptPageText() const;
    // Loads the game map that the mission's "Map File" node names, when it is a regular file
    // below the game directory and not the map shown already. A map that is not found there,
    // or that the reader refuses, leaves no map shown, with the file named in edtMapFile; a map
    // not found is said in a message. Both are said once per document: later page switches
    // try again quietly.
    void LoadMissionMap();
    // The map-file form for the tree editor and the script line editing: the current map file in,
    // the accepted one out (nothing when the form was cancelled).
    std::optional<QString> EditMapFile(const QString& current) override;

    // Runs when the shown page changes (Documents.cpp): the map the mission names, the Edit
    // menu (Script page only) and the conversion into the page shown; selects "Generic" when
    // nothing is selected. Leaving the Script page asks first when lines of it would be lost;
    // the answer to go back shows the Script page again with nothing converted.
    void ConvertToShownPage();

    // ---- Map page (MapPage.h) ---------------------------------------------------------------
    TMapPage& MapPage() { return *mapPage_; }
    // Shows the last hint again on the Map page, with its close button, instead of the map.
    void ShowLastHint() override;

    // ---- Tree View page (TreePanel.h) --------------------------------------------------------
    TTreePanel& TreePanel() { return *treePanel_; }
    const TTreePanel& TreePanel() const { return *treePanel_; }

    // ---- Script page (ScriptPage.h) -----------------------------------------------------------
    TScriptPage& ScriptPage() { return *scriptPage_; }
    const TScriptPage& ScriptPage() const { return *scriptPage_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The replaced mission's turn to be freed (FreeReplacedMissionLater).
    void customEvent(QEvent* event) override;

  private:
    // A slot that runs work behind the slot boundary (GuardSlot).
    std::function<void()> Guarded(const QString& function, std::function<void()> work);

    // Builders, one per concern.
    void BuildMenus();
    QWidget* BuildMapPage();
    QWidget* BuildScriptPage();
    void BuildDialogs();

    void HandleCommandLine();
    void RestartNow();
    void Terminate();

    // Documents (Documents.cpp). TFileActionsHost: a save runs with the Script page's text when
    // that page is shown (lines of it that would be lost are asked about first; going back
    // saves nothing); a new document is shown on the Map page.
    bool SaveDocument(const std::function<bool(TScriptSource*)>& save) override;
    void NewDocument(const QString& script) override;
    // Shows the Map page without converting the Script page's text (it is being discarded).
    void ShowMapPageDiscardingScript();
    // Shows a page of pcMain without running ConvertToShownPage.
    void ShowPageQuietly(QWidget* page);
    // Lets the layouts a page switch asks for run now, before the page is painted.
    void LayOutBeforePaint();
    // Asks whether to go on when the check found lines of the Script page that would be lost;
    // true to go on (also when none would be). Going back puts the caret at the start of the
    // first such line.
    bool ConfirmScriptReread(const TScriptRereadCheck& check);
    void SelectGeneric();

    // The document's part of the window (Documents.cpp). TMissionFrame: the window's views
    // during a replace of the mission, an open that goes ahead, the loading display's page.
    void DetachTree() override;
    void AttachMission(TMissionMap& missionMap) override;
    void ShowMissionMap() override;
    void AttachTree() override;
    void OpenAccepted(const QString& fileName, TMissionFileKind kind) override;
    bool LoadingDisplayVisible() const override;
    void ScriptNotMade() override;
    void FileTextShown(int line) override;
    bool FreeReplacedMissionLater() override;
    // TDocumentListener: the caption shows the document's file name and modified mark.
    void DocumentChanged(TDocumentChanges what) override;
    // The map name of the document's mission that could not be shown and was said so; cleared
    // when a document is opened or made.
    QString missionMapProblem_;

    // The Tree View page, the Map page and the Script page; what the two pages ask of the window
    // besides the prompts, the game directory and the map-file form (MainWindow.cpp).
    TTreePanel* treePanel_ = nullptr;
    TMapPage* mapPage_ = nullptr;
    TScriptPage* scriptPage_ = nullptr;
    TErrorSink& ErrorSink() override;
    // The window's answers to the tree editor's questions, given to the document.
    std::unique_ptr<TWindowTreeAnswers> treeAnswers_;

    // The file actions; what they ask of the window besides the prompts, the settings and the
    // last hint (MainWindow.cpp).
    TFileActions* fileActions_ = nullptr;
    const QString& ProgramFolder() const override { return environment_.Locations.ProgramFolder; }
    bool LoadingShown() const override;
    void LanguageChosen(const QString& code) override;
    void EndRun(int32_t code) override { ExitForm(code); }

    // The frame's own controls: the menu bar (the file actions' menus around the Script page's
    // Edit menu), the pages, the Map page's tab, the first-run timer and the map-file form.
    QMenuBar* mmMainMenu = nullptr;
    QTabWidget* pcMain = nullptr;
    QWidget* tsGUI = nullptr;
    QTimer* tmrFirstRun = nullptr;
    TfrmEditMap* frmEditMap = nullptr;
    // The page ConvertToShownPage saw last; it converts only on a change of page.
    QWidget* PreviousMainPage = nullptr;

    TShellEnvironment environment_;
    std::unique_ptr<TAppServices> services_;
    std::unique_ptr<TProcessLauncher> ownLauncher_;
    TSettings settings_;
    std::unique_ptr<TMissionDocument> document_;

    bool startupDone_ = false;
    QString languageCode_;
    bool tickStarted_ = false;
    bool tickDone_ = false;
    // Set once the run is ending (Exit asked, or a terminate is due): a later close asks nothing.
    bool ending_ = false;
    // Set when the first run chose another language: the restart is pending.
    bool restartPending_ = false;
};

} // namespace ulv
