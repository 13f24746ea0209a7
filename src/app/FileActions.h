#pragma once

// The file and menu actions of the window: the File menu (New, the opens, Load Recent, the saves,
// Exit), the Options menu (Set Ulv Directory, the languages), the Help menu (Help, Show Last
// Hint, About), the file buttons, the start forms (new mission, game directory, splash) and the
// open and save pickers. They own these controls and run the commands behind them; the window
// inserts the menus into its menu bar and the button row above its pages. What needs the window
// (the document, the prompts, the settings, the pages, the end of the run) is asked through
// TFileActionsHost.

#include "mission/FileKind.h"
#include "ports/Prompts.h"
#include "settings/Settings.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QPushButton;
class QWidget;

namespace ulv {

class TErrorSink;
class TFormPrompts;
class TMissionDocument;
class TProcessLauncher;
class TfrmGetUlvDir;
class TfrmInit;
class TfrmNewFile;
struct TScriptSource;

// What the file actions ask of the window around them.
class TFileActionsHost {
  public:
    virtual ~TFileActionsHost() = default;
    // The message boxes, the file pickers and the modal forms.
    virtual TFormPrompts& Prompts() = 0;
    // Where a failure that escapes a command is reported.
    virtual TErrorSink& ErrorSink() = 0;
    // The settings of the run: game directory, language, recent files.
    virtual TSettings& Settings() = 0;
    // The folder of the program (the manual lies below it) and the starter of other programs.
    virtual const QString& ProgramFolder() const = 0;
    virtual TProcessLauncher& Launcher() = 0;
    // True while a load or save shows its loading display: no document command starts then.
    virtual bool LoadingShown() const = 0;
    // Runs a save of the document with the edits of the page shown (the Script page's text goes
    // along when it is shown); false when nothing was saved.
    virtual bool SaveDocument(const std::function<bool(TScriptSource*)>& save) = 0;
    // Makes a new document from the starting script and shows it on the Map page.
    virtual void NewDocument(const QString& script) = 0;
    // Shows the last hint again on the Map page.
    virtual void ShowLastHint() = 0;
    // The user chose another language (it is stored already): the captions follow.
    virtual void LanguageChosen(const QString& code) = 0;
    // Ends the run: codes 4 and 10 restart the program, any other code terminates it.
    virtual void EndRun(int32_t code) = 0;
};

class TFileActions : public QObject {
    Q_OBJECT
  public:
    // The commands open, save and replace document (which must outlive the actions). The menus,
    // the button row and the forms are children of window; the items are connected and enabled,
    // the recent files and the language tick follow the host's settings.
    TFileActions(TMissionDocument& document, TFileActionsHost& host, QWidget& window);
    ~TFileActions() override;

    // What the window places: its menu bar takes File, (Edit,) Options and Help in this order;
    // the button row goes above the pages.
    QMenu* FileMenu() const { return fileMenu_; }
    QMenu* OptionsMenu() const { return optionsMenu_; }
    QMenu* HelpMenu() const { return helpMenu_; }
    QWidget* FileButtons() const { return fileButtons_; }
    // The splash form the start sequence shows and the restart's timer runs on.
    TfrmInit& SplashForm() const { return *frmInit_; }

    // The captions of the menus, the file buttons and the start forms.
    void Retranslate();

    // The unsaved-changes question (Yes saves as Save does); true when the caller may go on.
    bool QuerySaveChanges();

    // Opens a file as the picker would have chosen it: asks about unsaved changes first, refuses
    // a missing file with a message.
    void Open(const QString& fileName, TMissionFileKind kind);
    // Load Recent: the entry of the list (0 .. 3) opened as an encoded mission; an empty or blank
    // entry does nothing.
    void OpenRecent(int index);
    // Opens the mission named on the command line (an absolute name) as an encoded mission; the
    // name is kept in CommandLineFile and its folder becomes the open picker's start.
    void OpenCommandLineFile(const QString& fileName);
    const QString& CommandLineFile() const { return commandLineFile_; }
    // The open picker's request as it stands (folder, last file).
    const TFileDialogRequest& OpenDialog() const { return openDialog_; }

    // Save: to the document's file in the form it came in; a never-saved document goes to Save
    // As. Save As writes encoded, Save Non-Encoded File plain, each to a chosen file that then
    // becomes the document's; Save Non-Encoded File proposes the document's name with ".txt".
    void Save();
    void SaveAs();
    void SavePlainAs();

    // The first run's game-directory form (with the language choice); true when another
    // language was chosen and the run restarts in it.
    bool FirstRun(const QString& languageCode);

  private:
    void BuildMenus(QWidget& window);
    void BuildFileButtons(QWidget& window);
    void BuildForms(QWidget& window);
    void ConnectCommands();
    // A slot that runs work behind the slot boundary; a document command never starts inside a
    // running load or save.
    std::function<void()> Guarded(const QString& function, std::function<void()> work);
    std::function<void()> DocumentCommand(const QString& function, std::function<void()> work);

    // Opening: asks about unsaved changes, then the picker unless skipPicker (then the file in
    // openDialog_ is opened).
    void OpenEncodedFile(bool skipPicker);
    void OpenPlainFile(bool skipPicker);
    void OpenChosenFile(const TFileDialogRequest& request, bool skipPicker, TMissionFileKind kind);
    // New: the new-mission form, then the starting script read into a new tree.
    void NewFile();
    void SaveChosenFile(const TFileDialogRequest& request, TMissionFileKind kind);
    void Exit();
    void SetUlvDirectory();
    // Asks, stores the language, then (unsaved changes permitting) restarts the program in it.
    void ChangeLanguage(const QString& code);
    void ShowHelp();
    void ShowAbout();
    // The Load Recent items and the language tick from the settings.
    void ShowRecentFiles();
    void ShowLanguage();

    TMissionDocument& document_;
    TFileActionsHost& host_;

    QMenu* fileMenu_ = nullptr;
    QAction* newItem_ = nullptr;
    QAction* openItem_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    std::array<QAction*, RecentFileCount> recentItems_{};
    QAction* saveItem_ = nullptr;
    QAction* saveAsItem_ = nullptr;
    QAction* openPlainItem_ = nullptr;
    QAction* savePlainItem_ = nullptr;
    QAction* exitItem_ = nullptr;
    QMenu* optionsMenu_ = nullptr;
    QAction* setUlvDirItem_ = nullptr;
    QMenu* languageMenu_ = nullptr;
    // The language items with their codes, in menu order.
    std::array<std::pair<QAction*, QString>, 6> languageItems_{};
    QMenu* helpMenu_ = nullptr;
    QAction* helpItem_ = nullptr;
    QAction* lastHintItem_ = nullptr;
    QAction* aboutItem_ = nullptr;

    QWidget* fileButtons_ = nullptr;
    QPushButton* newButton_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* saveAsButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;

    TfrmGetUlvDir* frmGetUlvDir_ = nullptr;
    TfrmInit* frmInit_ = nullptr;
    TfrmNewFile* frmNewFile_ = nullptr;

    TFileDialogRequest openDialog_;
    TFileDialogRequest saveDialog_;
    QString commandLineFile_;
};

} // namespace ulv
