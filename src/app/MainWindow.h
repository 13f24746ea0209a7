#pragma once

// The main window (TfrmUlvEd): the frame of the program. It builds the menus, the file buttons
// and the two pages, wires the services, the settings, the document state and the mission to
// one another, and holds no mission logic. The Map page and the Tree View page are panels that
// own their widgets (MapPage.h, TreePanel.h) and ask the window through TMapPageHost and
// TTreePanelHost; so do the File, Options and Help menus with the file buttons and the start
// forms (FileActions.h, TFileActionsHost). The other controls carry their established names as
// objectName and are public fields: the command dialogs reach them through the window; tests find
// them by objectName.
//
// The class is split over files by concern:
//   MainWindow.cpp          construction, services, document view, settings wiring, closing
//   MainWindowMenus.cpp     the main menu's Edit menu (popup menus live with their pages)
//   MainWindowCaptions.cpp  Retranslate, AutoSizeButton
//   StartUp.cpp             start sequence, start-up tick, command-line file, ExitForm and the
//                           restart
//   FileActions.h           File, Options and Help menus, file buttons, start forms, pickers
//   ScriptPage.cpp          the Script page: command palette, script editor, status bar
//   ScriptPageCommands.cpp  the palette's insertions, Edit Current Line, the dialog runner
//   MapPage.h               the Map page (a panel of its own): map file row, left panel, map
//                           view, minimap, map popup, hint panel and status bar
//   TreePanel.h             the Tree View page of the left panel (a panel of its own)
//   EditCommands.cpp        the Edit menu's editor commands, the caret panel, the modified
//                           rule, Find, Find Next, Find Previous and Replace
//   Documents.cpp           the window's part of New and the saves, the page switch and its
//                           conversions, the mission's game map, and the document's frame
// Where later work plugs in: the tree editor's commands go to the tree panel (TreeEditor.cpp),
// the palette and line editing handlers beside ScriptPage.cpp.

#include "DialogRunner.h"
#include "FileActions.h"
#include "FormPrompts.h"
#include "MapPage.h"
#include "ScriptLineBuffer.h"
#include "ShellEnvironment.h"
#include "TreePanel.h"
#include "document/DocumentState.h"
#include "document/MissionDocument.h"
#include "editing/ScriptCommands.h"
#include "forms/Hints.h"
#include "i18n/Strings.h"
#include "map/MapData.h"
#include "mission/MissionTree.h"
#include "mission/TreeRoles.h"
#include "script/Loader.h"
#include "settings/Settings.h"
#include "text/TextSearch.h"
#include "vocabulary/Types.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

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
class TScriptEditor;
class TStatusPanels;
class TfrmEditMap;
class TfrmFind;
class TfrmReplace;
struct TLoadResult;
struct TScriptRead;
struct TScriptRereadCheck;

class TGenericMissionObject;

// One button of the command palette on the Script page.
struct TPaletteButtonEntry {
    const char* Page; // the palette page's objectName
    const char* Name; // the button's objectName
    TRs Caption;      // its caption
    int32_t Command;  // the command it inserts (TUlvObjectType)
};
// The 45 palette buttons, page by page, left to right.
std::span<const TPaletteButtonEntry> PaletteButtonEntries();

class TfrmUlvEd : public QMainWindow,
                  private TDocumentListener,
                  private TMissionFrame,
                  private TTreePanelHost,
                  private TMapPageHost,
                  private TFileActionsHost {
    Q_OBJECT
  public:
    explicit TfrmUlvEd(TShellEnvironment environment, QWidget* parent = nullptr);
    ~TfrmUlvEd() override;

    // ---- Start and end of the run (StartUp.cpp) --------------------------------------------
    // The start sequence: splash form, language and catalog, the mission, the pause, the
    // window; the start-up tick follows 100 ms after the window shows.
    void Display_Form();
    // The start-up tick; it runs once.
    void tmrFirstRunTimer();
    // True once the start-up tick has run to its end.
    bool TickDone() const { return tickDone_; }
    // Ends the run: codes 4 and 10 restart the program, any other code terminates it.
    void ExitForm(int32_t code);

    bool StartupDone = false;
    // The language the run's texts are in.
    QString LanguageCode;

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
    TMissionDocument& Document() override { return *document_; }

    // The tree the window shows, for every mission of the run.
    TMissionTree& Tree() { return document_->Tree(); }
    TMissionData& Mission() override { return document_->Mission(); }
    TMissionMap& MissionMap() override { return document_->MissionMap(); }
    // The game map of the run (the global MapData while the window lives).
    TMapData& MapData() { return document_->GameMap(); }

    // The shared pictures: the map view's templates and the tree and popup icons.
    static const TImageList& MapObjectImages();
    static const TImageList& TreeImages();
    static const TImageList& imTreeView();
    static const TImageList& ilPM();

    // ---- Captions (MainWindowCaptions.cpp) -------------------------------------------------
    // Every caption of the window and its panels in the run's language.
    void Retranslate();
    // Sets the button's width from its caption (never narrower than the caption needs).
    QPushButton* AutoSizeButton(QPushButton* button);

    // ---- Forms and the file and menu actions (FileActions.h) ------------------------------
    TfrmEditMap* frmEditMap = nullptr;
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

    // ---- Main menu: the Edit menu (the others are the file actions') ----------------------
    QMenuBar* mmMainMenu = nullptr;
    QMenu* mmiEdit = nullptr;
    QAction* editLineMenuItem_ = nullptr;
    QAction* mmiUndo = nullptr;
    QAction* mmiRedo = nullptr;
    QAction* mmiCut = nullptr;
    QAction* mmiCopy = nullptr;
    QAction* mmiPaste = nullptr;
    QAction* mmiSelectAll = nullptr;
    QAction* mmiFind = nullptr;
    QAction* mmiFindNext = nullptr;
    QAction* mmiFindLast = nullptr;
    QAction* mmiReplace = nullptr;

    // ---- Pages ----------------------------------------------------------------------------
    QTabWidget* pcMain = nullptr;
    QWidget* tsGUI = nullptr;
    QWidget* tsScript = nullptr;
    // Runs when the shown page changes (Documents.cpp): the map the mission names, the Edit
    // menu (Script page only) and the conversion into the page shown; selects "Generic" when
    // nothing is selected. Leaving the Script page asks first when lines of it would be lost;
    // the answer to go back shows the Script page again with nothing converted.
    void pcMainChange();
    // The page pcMainChange saw last; it converts only on a change of page.
    QWidget* PreviousMainPage = nullptr;

    // ---- Map page (MapPage.h) ---------------------------------------------------------------
    TMapPage& MapPage() { return *mapPage_; }
    // Shows the last hint again on the Map page, with its close button, instead of the map.
    void ShowLastHint() override;

    // ---- Tree View page (TreePanel.h) --------------------------------------------------------
    TTreePanel& TreePanel() { return *treePanel_; }
    const TTreePanel& TreePanel() const { return *treePanel_; }

    // ---- Script page (ScriptPage.cpp) ------------------------------------------------------
    QTabWidget* pcMissionEditor = nullptr;
    QWidget* tsMission = nullptr;
    QList<QPushButton*> PaletteButtons; // by PaletteButtonEntries()
    QPushButton* PaletteButton(QStringView name) const;
    TScriptEditor* Editor() const { return editor_; }
    TScriptEditor* editor_ = nullptr;
    TStatusPanels* sbStatusBarScript = nullptr;
    QMenu* pmSynEdit = nullptr;
    QAction* editLinePopupItem_ = nullptr;
    // Writes the caret position into the Script page's status bar.
    void ShowCaretPosition();

    // ---- Script editor commands, find and replace (EditCommands.cpp) ------------------------
    // The Edit menu's editor commands; each runs the editor's own operation.
    void mmiUndoClick();
    void mmiRedoClick();
    void mmiCutClick();
    void mmiCopyClick();
    void mmiPasteClick();
    void mmiSelectAllClick();
    // An edit changed the script text: the document is modified; the caret panel follows.
    void ScriptEdited();
    // The search dialogs, made once; they keep their values for the run.
    TfrmFind* frmFind = nullptr;
    TfrmReplace* frmReplace = nullptr;
    // Whether the last of Find, Find Next and Find Previous searched backwards.
    bool LastSearchBackwards = false;
    void mmiFindClick();
    void mmiFindNextClick();
    void mmiFindLastClick();
    void mmiReplaceClick();

    // ---- Command palette and line editing (ScriptPageCommands.cpp) -------------------------
    // Runs the palette button with that objectName; false when there is none.
    bool PaletteButtonClick(QStringView objectName);

    // Inserts a line below the caret line (the first line of an empty script), moves the caret
    // onto it and marks the document modified.
    void AddTextAtCurrent(const QString& text);

    // Edit Current Line (editLineMenuItem_, Ctrl+E; editLinePopupItem_): edits the caret line, or
    // the AI attack block around it, through its command's dialog; OK replaces it and marks the
    // document modified.
    void EditCurrentLine();

    // The tree path of the edit routines, for the tree editor: edits a tree item's object
    // through the dialog of its kind. True after OK, with the fields written back and Edited
    // set; Cancel, and a kind without a dialog, change nothing. Neither the node, the map nor
    // the document's modified mark are touched.
    bool EditTreeObjectDlg(TGenericMissionObject& object);

    // The map-file form for a "!SET_MAP" line: preset with the line's map file, it gives the
    // accepted file relative to the game directory, or nothing when cancelled.
    std::optional<QString> RunMapFileForm(const QString& preset);

    // What the palette and the line editing run on.
    TScriptCommands& ScriptCommands() { return *scriptCommands_; }
    TDialogRunner& DialogRunner() { return *dialogRunner_; }

    // ---- Timers --------------------------------------------------------------------------
    QTimer* tmrFirstRun = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // A slot that runs work behind the slot boundary (GuardSlot).
    std::function<void()> Guarded(const QString& function, std::function<void()> work);

    // Builders, one per concern.
    void BuildMenus();
    QWidget* BuildMapPage();
    QWidget* BuildScriptPage();
    void BuildDialogs();
    // The palette, the line editing and their menu items (ScriptPageCommands.cpp).
    void BuildScriptCommands();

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
    // Shows a page of pcMain without running pcMainChange.
    void ShowPageQuietly(QWidget* page);
    // Lets the layouts a page switch asks for run now, before the page is painted.
    void LayOutBeforePaint();
    // Asks whether to go on when the check found lines of the Script page that would be lost;
    // true to go on (also when none would be). Going back puts the caret at the start of the
    // first such line.
    bool ConfirmScriptReread(const TScriptRereadCheck& check);
    // After a save from the Script page: the editor shows the text that was saved.
    void ShowSavedScript(const QString& saved);
    void SelectGeneric();

    // The document's part of the window (Documents.cpp). TMissionFrame: the window's views
    // during a replace of the mission, an open that goes ahead, the loading display's page.
    void DetachTree() override;
    void AttachMission(TMissionData& mission) override;
    void ShowMissionMap() override;
    void AttachTree() override;
    void OpenAccepted(const QString& fileName, TMissionFileKind kind) override;
    bool LoadingDisplayVisible() const override;
    void ScriptNotMade() override;
    // TDocumentListener: the Script page shows the document's script text; the caption and the
    // file and modified panels show its file name and modified mark.
    void DocumentChanged(TDocumentChanges what) override;
    // The map name of the document's mission that could not be shown and was said so; cleared
    // when a document is opened or made.
    QString missionMapProblem_;

    // The Tree View page and the Map page; what they ask of the window besides the mission, the
    // prompts, the game directory and the map-file form (MainWindow.cpp).
    TTreePanel* treePanel_ = nullptr;
    TMapPage* mapPage_ = nullptr;
    TErrorSink& ErrorSink() override;
    void MarkModified() override;
    bool EditObject(TGenericMissionObject& object) override;

    // The file actions; what they ask of the window besides the document, the prompts, the
    // settings and the last hint (MainWindow.cpp).
    TFileActions* fileActions_ = nullptr;
    const QString& ProgramFolder() const override { return environment_.Locations.ProgramFolder; }
    bool LoadingShown() const override;
    void LanguageChosen(const QString& code) override;
    void EndRun(int32_t code) override { ExitForm(code); }

    // Editor commands and search dialogs: made and connected.
    void WireEditCommands();
    // Searches the editor's text from `from` (default: the caret) and shows the outcome: a match
    // found is selected, a replacement made and the caret put behind it.
    TSearchReplaceResult SearchEditor(const QString& search, const QString& replacement,
                                      TSynSearchOptions options,
                                      std::optional<TTextPos> from = std::nullopt);
    void SearchWarning(const QString& text);

    // The caption, the file panels and the modified panels show the document's state.
    void ShowDocumentState();

    TShellEnvironment environment_;
    std::unique_ptr<TAppServices> services_;
    std::unique_ptr<TProcessLauncher> ownLauncher_;
    TSettings settings_;
    std::unique_ptr<TMissionDocument> document_;
    // The palette and the line editing over the script editor (ScriptPageCommands.cpp).
    std::unique_ptr<TScriptLineBuffer> scriptLines_;
    std::unique_ptr<TWindowDialogRunner> dialogRunner_;
    std::unique_ptr<TScriptCommands> scriptCommands_;

    bool tickStarted_ = false;
    bool tickDone_ = false;
    // Set once the run is ending (Exit asked, or a terminate is due): a later close asks nothing.
    bool ending_ = false;
    // Set when the first run chose another language: the restart is pending.
    bool restartPending_ = false;
};

} // namespace ulv
