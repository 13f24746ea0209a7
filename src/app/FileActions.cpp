// The File, Options and Help menus, the file buttons, the start forms and the pickers.
//
// A language change asks, stores the code (which ticks its item) and restarts the program in it;
// a running program is never switched to another language, because a loaded mission's tree texts
// are in the language it was loaded in.

#include "FileActions.h"

#include "FormPrompts.h"
#include "GetUlvDirForm.h"
#include "MenuItems.h"
#include "NewFileForm.h"
#include "SlotGuard.h"
#include "SplashForm.h"
#include "document/MissionDocument.h"
#include "document/NewMissionScript.h"
#include "forms/ButtonWidth.h"
#include "i18n/Strings.h"
#include "mission/Errors.h"
#include "platform/FileNames.h"
#include "platform/GamePath.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProgramFolder.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ulv {

using enum TRs;

namespace {

// The manual: an HTML page with its pictures in the folder "help" beside the program.
const QString HelpFolderName = u"help"_s;
const QString HelpFileName = u"ulvedit.html"_s;
const QString ProgramBuildDate = u"27th of June 2008"_s;

// The program that opens the manual in the user's web browser: the desktop's opener for files
// (by its full path where it is found, never through a search that could start in the current
// folder).
QString HelpViewer() {
#if defined(Q_OS_WIN)
    // The fallback counts only when SystemRoot is not set. With the usual value the result is
    // C:\Windows\explorer.exe.
    return QDir::toNativeSeparators(
        QDir(qEnvironmentVariable("SystemRoot", u"C:\\Windows"_s)).filePath(u"explorer.exe"_s));
#elif defined(Q_OS_MACOS)
    return u"/usr/bin/open"_s;
#else
    const QString opener = QStandardPaths::findExecutable(u"xdg-open"_s);
    return opener.isEmpty() ? u"xdg-open"_s : opener;
#endif
}

// Qt splits a filter string at ";;", so the picker offers two entries, mission files first and
// then everything.
QString MissionFilter() {
    return Rs(umain_rsulvfile) + u" (*.dat);;"_s + Rs(umain_rsallfiles) + u" (*)"_s;
}

QString TextFilter() {
    return Rs(umain_rstextfiles) + u" (*.txt);;"_s + Rs(umain_rsallfiles) + u" (*)"_s;
}

// The file name with its suffix (the part after the last dot of the name, if any) made suffix.
QString WithSuffix(const QString& fileName, const QString& suffix) {
    // Only the name is searched, so a dot in a folder stays: "a.b/save01.dat" with "txt" gives
    // "a.b/save01.txt". The test is dot > 0 so that a name starting with its only dot is kept
    // whole: ".dat" gives ".dat.txt". A name without a dot just gets the suffix added.
    const auto [folder, name] = SplitFileName(fileName);
    const qsizetype dot = name.lastIndexOf(u'.');
    return folder + (dot > 0 ? name.left(dot) : name) + u'.' + suffix;
}

// A language item: its name in its own language, never translated.
QAction* LanguageItem(QMenu* menu, QActionGroup* group, const char* name, const char* caption) {
    QAction* item = NamedItem(menu, name);
    item->setText(QString::fromUtf8(caption));
    item->setCheckable(true);
    group->addAction(item);
    return item;
}

} // namespace

// ConnectCommands has to come after BuildMenus and BuildFileButtons, because it connects the items
// and buttons they create. The captions come from Retranslate, which is not called here. The
// window is the QObject parent and so deletes this object.
TFileActions::TFileActions(TMissionDocument& document, TFileActionsHost& host, QWidget& window)
    : QObject(&window), document_(document), host_(host) {
    setObjectName(u"FileActions"_s);
    BuildMenus(window);
    BuildFileButtons(window);
    BuildForms(window);
    ConnectCommands();
    host_.Settings().OnRecentFilesChanged = [this] { ShowRecentFiles(); };
    host_.Settings().OnSaveConfig = [this] { ShowLanguage(); };
}

TFileActions::~TFileActions() = default;

// ---- Building ------------------------------------------------------------------------------

void TFileActions::BuildMenus(QWidget& window) {
    fileMenu_ = NamedMenu(&window, "mmiFile");
    newItem_ = NamedItem(fileMenu_, "mmiNewFile", QKeySequence(u"Ctrl+N"_s));
    openItem_ = NamedItem(fileMenu_, "mmiLoad", QKeySequence(u"Ctrl+O"_s));
    recentMenu_ = NamedMenu(fileMenu_, "mmiLoadRecent");
    fileMenu_->addMenu(recentMenu_);
    // The position is the slot number: item i shows and opens recent file i. More names than
    // RecentFileCount would not compile; fewer would leave null names at the end.
    const std::array<const char*, RecentFileCount> recentNames = {
        "mmiRecentFileOne", "mmiRecentFileTwo", "mmiRecentFileThree", "mmiRecentFileFour"};
    for (std::size_t i = 0; i < recentNames.size(); ++i) {
        recentItems_[i] = NamedItem(recentMenu_, recentNames[i]);
        recentItems_[i]->setEnabled(false);
    }
    saveItem_ = NamedItem(fileMenu_, "mmiSave", QKeySequence(u"Ctrl+S"_s));
    saveAsItem_ = NamedItem(fileMenu_, "mmiSaveAs", QKeySequence(u"Ctrl+Alt+S"_s));
    openPlainItem_ = NamedItem(fileMenu_, "mmiLoadNonEncoded", QKeySequence(u"Ctrl+Shift+O"_s));
    savePlainItem_ = NamedItem(fileMenu_, "mmiSaveNonEncodedFile", QKeySequence(u"Ctrl+Shift+S"_s));
    fileMenu_->addSeparator();
    exitItem_ = NamedItem(fileMenu_, "mmiExit");

    optionsMenu_ = NamedMenu(&window, "mmiOptions");
    setUlvDirItem_ = NamedItem(optionsMenu_, "mmiSetUlvDir");
    languageMenu_ = NamedMenu(optionsMenu_, "mmiLanguage");
    optionsMenu_->addMenu(languageMenu_);
    auto* languages = new QActionGroup(this);
    languages->setExclusive(true);
    // Each row holds the object name, the caption and the code that is stored in the settings. The
    // code is kept beside its item, where ShowLanguage compares it and ConnectCommands passes it
    // on.
    const std::array<std::array<const char*, 3>, 6> languageNames = {{
        {"mmiEnglish", "English", "en"},
        {"mmiGerman", "Deutsch", "de"},
        {"mmiDutch", "Nederlands", "nl"},
        {"mmiPolish", "Polski", "pl"},
        {"mmiBosnian", "Bosanski", "bs"},
        {"mmiRussian", "Russian", "ru"},
    }};
    for (std::size_t i = 0; i < languageNames.size(); ++i) {
        const auto& [name, caption, code] = languageNames[i];
        languageItems_[i] = {LanguageItem(languageMenu_, languages, name, caption),
                             QString::fromLatin1(code)};
    }
    // English is ticked until ShowLanguage sets the ticks by the stored code.
    languageItems_[0].first->setChecked(true);

    helpMenu_ = NamedMenu(&window, "mmiHelp");
    helpItem_ = NamedItem(helpMenu_, "mmiHelpBtn", QKeySequence(u"F1"_s));
    lastHintItem_ = NamedItem(helpMenu_, "mmiShowLastHint");
    aboutItem_ = NamedItem(helpMenu_, "mmiAbout");
}

void TFileActions::BuildFileButtons(QWidget& window) {
    fileButtons_ = new QWidget(&window);
    fileButtons_->setObjectName(u"pnlFileButtons"_s);
    auto* layout = new QHBoxLayout(fileButtons_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    // The field is a reference to the member pointer, so one call creates the button and stores
    // it. The object name must be set before the icon line, which reads it back to find the
    // picture. The order of the calls below is the order from left to right.
    const auto button = [&](QPushButton*& field, const char* name) {
        field = new QPushButton(fileButtons_);
        field->setObjectName(QString::fromLatin1(name));
        field->setIcon(PictureIcon(field->objectName()));
        field->setFixedHeight(25);
        layout->addWidget(field);
    };
    button(newButton_, "btnNew");
    button(openButton_, "btnOpen");
    button(saveAsButton_, "btnSaveAs");
    button(saveButton_, "btnSave");
    layout->addStretch(1);
}

// The forms are made once and shown again and again, so a form still holds what it was given last.
// The commands therefore set the values they depend on before each showing.
void TFileActions::BuildForms(QWidget& window) {
    frmGetUlvDir_ = new TfrmGetUlvDir(host_.Prompts(), &window);
    frmNewFile_ = new TfrmNewFile(host_.Prompts(), &window);
    frmInit_ = new TfrmInit(&window);

    openDialog_.Title = u"Open Ulvardan Mission File"_s;
    saveDialog_.Title = u"Save Mission file as"_s;
    saveDialog_.DefaultSuffix = u".dat"_s;
    saveDialog_.Filter = u"Ulvardan Missions (*.dat);;All Files (*)"_s;
}

std::function<void()> TFileActions::Guarded(const QString& function, std::function<void()> work) {
    return GuardedBy(host_, function, std::move(work));
}

// The loading check is made when the command fires, not when it is connected. A command given
// while loading is shown does nothing and gives no message.
std::function<void()> TFileActions::DocumentCommand(const QString& function,
                                                    std::function<void()> work) {
    return Guarded(function, [this, work = std::move(work)] {
        if (!host_.LoadingShown())
            work();
    });
}

// The document commands and the last hint go through the two helpers here and are dropped while
// loading is shown. Exit, the game directory, the language, help and About are connected with
// Guarded alone and lack that check.
void TFileActions::ConnectCommands() {
    const auto item = [this](QAction* action, const QString& function, std::function<void()> work) {
        connect(action, &QAction::triggered, this, DocumentCommand(function, std::move(work)));
    };
    const auto button = [this](QPushButton* push, const QString& function,
                               std::function<void()> work) {
        connect(push, &QPushButton::clicked, this, DocumentCommand(function, std::move(work)));
    };
    item(newItem_, u"New File"_s, [this] { NewFile(); });
    // With false the picker is shown; only Open passes true, because it already has a name.
    item(openItem_, u"Open File"_s, [this] { OpenEncodedFile(false); });
    item(openPlainItem_, u"Open Non-Encoded File"_s, [this] { OpenPlainFile(false); });
    item(saveItem_, u"Save File"_s, [this] { Save(); });
    item(saveAsItem_, u"Save File As"_s, [this] { SaveAs(); });
    item(savePlainItem_, u"Save Non-Encoded File"_s, [this] { SavePlainAs(); });
    for (int i = 0; i < RecentFileCount; ++i)
        item(recentItems_[std::size_t(i)], u"Open Recent File"_s, [this, i] { OpenRecent(i); });
    button(newButton_, u"New File"_s, [this] { NewFile(); });
    button(openButton_, u"Open File"_s, [this] { OpenEncodedFile(false); });
    button(saveButton_, u"Save File"_s, [this] { Save(); });
    button(saveAsButton_, u"Save File As"_s, [this] { SaveAs(); });
    item(lastHintItem_, u"Show Last Hint"_s, [this] { host_.ShowLastHint(); });

    connect(exitItem_, &QAction::triggered, this, Guarded(u"Exit"_s, [this] { Exit(); }));
    connect(setUlvDirItem_, &QAction::triggered, this,
            Guarded(u"Set Ulv Directory"_s, [this] { SetUlvDirectory(); }));
    for (const auto& [language, code] : languageItems_)
        connect(language, &QAction::triggered, this,
                Guarded(u"Language"_s, [this, code] { ChangeLanguage(code); }));
    connect(helpItem_, &QAction::triggered, this, Guarded(u"Help"_s, [this] { ShowHelp(); }));
    connect(aboutItem_, &QAction::triggered, this, Guarded(u"About"_s, [this] { ShowAbout(); }));
}

// ---- Captions --------------------------------------------------------------------------------

void TFileActions::Retranslate() {
    // The recent-file and language items are left out on purpose: ShowRecentFiles writes the
    // former, and the latter keep their fixed names.
    fileMenu_->setTitle(Rs(umain_rsmenufile));
    newItem_->setText(Rs(umain_rsmenufilenew));
    openItem_->setText(Rs(umain_rsmenufileload));
    recentMenu_->setTitle(Rs(umain_rsmenufileloadrecent));
    saveItem_->setText(Rs(umain_rsmenufilesave));
    saveAsItem_->setText(Rs(umain_rsmenufilesaveas));
    openPlainItem_->setText(Rs(umain_rsmenufileloadnef));
    savePlainItem_->setText(Rs(umain_rsmenufilesavenef));
    exitItem_->setText(Rs(umain_rsmenufileexit));
    optionsMenu_->setTitle(Rs(umain_rsmenuoptions));
    setUlvDirItem_->setText(Rs(umain_rsmenuoptionssetulvdirectory));
    languageMenu_->setTitle(Rs(umain_rsmenuoptionslanguage));
    helpMenu_->setTitle(Rs(umain_rsmenuhelp));
    helpItem_->setText(Rs(umain_rsmenuhelp));
    lastHintItem_->setText(Rs(umain_rsshowlasthint));
    aboutItem_->setText(Rs(umain_rsmenuabout));

    newButton_->setText(Rs(umain_rsmenufilenew));
    openButton_->setText(Rs(umain_rsmenufileload));
    saveButton_->setText(Rs(umain_rsmenufilesave));
    saveAsButton_->setText(Rs(umain_rsmenufilesaveas));
    // This has to follow the setText calls, since the fit depends on the new captions.
    for (QPushButton* button : {newButton_, openButton_, saveButton_, saveAsButton_})
        FitButtonToCaption(*button);

    frmGetUlvDir_->Retranslate();
    frmInit_->Retranslate();
    frmNewFile_->Retranslate();
}

void TFileActions::ShowRecentFiles() {
    for (int i = 0; i < RecentFileCount; ++i) {
        QAction* item = recentItems_[std::size_t(i)];
        // The caption is for show only. A file "R&D.dat" gets the caption "R&&D.dat", while
        // OpenRecent reads the unchanged name from the settings by its slot number. A blank slot
        // stays in the menu but is disabled.
        const QString name = host_.Settings().GetRecentFile(i);
        // A menu takes "&" as the accelerator mark.
        item->setText(QString(name).replace(u'&', u"&&"_s));
        item->setEnabled(!name.trimmed().isEmpty());
    }
}

void TFileActions::ShowLanguage() {
    // Every item is set, not just the matching one, so a code that no item has leaves none ticked.
    const QString code = host_.Settings().LanguageCode();
    for (const auto& [item, itemCode] : languageItems_)
        item->setChecked(code == itemCode);
}

// ---- The unsaved-changes question -------------------------------------------------------------

bool TFileActions::QuerySaveChanges() {
    // Callers give up their command when this returns false. For an untitled mission Save turns
    // into SaveAs, so saving from this question can bring up the file picker.
    return document_.QuerySaveChanges([this] { Save(); });
}

// ---- Opening -------------------------------------------------------------------------------

void TFileActions::Open(const QString& fileName, TMissionFileKind kind) {
    // The name travels through openDialog_: with the picker skipped, OpenChosenFile reads it from
    // there. It must be set before either call below.
    openDialog_.FileName = fileName;
    if (kind == TMissionFileKind::Plain)
        OpenPlainFile(true);
    else
        OpenEncodedFile(true);
}

// The unsaved-changes question comes before the picker, so nobody chooses a file for an open that
// is then called off.
void TFileActions::OpenEncodedFile(bool skipPicker) {
    if (!QuerySaveChanges())
        return;
    openDialog_.Filter = MissionFilter();
    openDialog_.DefaultSuffix = u"dat"_s;
    OpenChosenFile(openDialog_, skipPicker, TMissionFileKind::Encoded);
}

void TFileActions::OpenPlainFile(bool skipPicker) {
    if (!QuerySaveChanges())
        return;
    // Working on a copy keeps the text filter and suffix out of openDialog_. Only a chosen name
    // gets back into it, through OpenChosenFile.
    TFileDialogRequest request = openDialog_;
    request.Filter = TextFilter();
    request.DefaultSuffix = u"txt"_s;
    OpenChosenFile(request, skipPicker, TMissionFileKind::Plain);
}

// The request only shapes the picker. The name to open is read from openDialog_.FileName whether
// it was just chosen or set by Open, and a cancelled picker leaves that name as it was.
void TFileActions::OpenChosenFile(const TFileDialogRequest& request, bool skipPicker,
                                  TMissionFileKind kind) {
    if (!skipPicker) {
        const std::optional<QString> chosen = host_.Prompts().OpenFileName(request);
        if (!chosen)
            return;
        openDialog_.FileName = *chosen;
    }
    const QString fileName = openDialog_.FileName;
    // What exists but is no regular file (a folder, a pipe) the document refuses, saying so.
    if (!QFileInfo::exists(fileName)) {
        host_.Prompts().MessageDlg(fileName + Rs(umain_rsdoesnotexist), TMsgDlgType::Error, mbOK);
        return;
    }
    // The document refuses a file with no mission command in either kind; the window's part of
    // an open that goes ahead (the Map page, the recent list) runs as the document's frame.
    document_.Open(fileName, kind);
}

void TFileActions::OpenRecent(int index) {
    const QString name = host_.Settings().GetRecentFile(index);
    if (name.trimmed().isEmpty())
        return;
    // The list yields a name without a kind, so a recent file is opened as an encoded one.
    Open(name, TMissionFileKind::Encoded);
}

void TFileActions::OpenCommandLineFile(const QString& fileName) {
    const QFileInfo file(fileName);
    // The folder is made absolute: "missions/save01.dat" given in /games yields /games/missions.
    // It is set before Open, so the next picker has this folder even if the open does not go
    // ahead.
    openDialog_.InitialDir = QDir::toNativeSeparators(file.absolutePath());
    commandLineFile_ = fileName;
    Open(fileName, TMissionFileKind::Encoded);
}

// ---- Saving --------------------------------------------------------------------------------

void TFileActions::Save() {
    // An untitled document has no file of its own to write to, so the user has to choose one
    // first.
    if (document_.State().IsUntitled()) {
        SaveAs();
        return;
    }
    host_.SaveDocument([this](TScriptSource* fromScript) { return document_.Save(fromScript); });
}

void TFileActions::SaveAs() {
    TFileDialogRequest request = saveDialog_;
    request.FileName = document_.State().FullFileName();
    request.Filter = MissionFilter();
    request.DefaultSuffix = u".dat"_s;
    SaveChosenFile(request, TMissionFileKind::Encoded);
}

void TFileActions::SavePlainAs() {
    TFileDialogRequest request = saveDialog_;
    // For "save01.dat" the picker offers "save01.txt", so the plain copy is not proposed under the
    // mission file's own name.
    request.FileName = WithSuffix(document_.State().FullFileName(), u"txt"_s);
    request.Filter = TextFilter();
    request.DefaultSuffix = u".txt"_s;
    SaveChosenFile(request, TMissionFileKind::Plain);
}

void TFileActions::SaveChosenFile(const TFileDialogRequest& request, TMissionFileKind kind) {
    TFileDialogRequest shown = request;
    // This replaces whatever folder the request held, for both kinds of save.
    shown.InitialDir = document_.State().CurrentlyEditPath();
    const std::optional<QString> chosen = host_.Prompts().SaveFileName(shown);
    // The function captures chosen and kind by reference, so SaveDocument must call it before
    // returning; kept for later, it would read locals that no longer exist.
    if (chosen)
        host_.SaveDocument(
            [&](TScriptSource* fromScript) { return document_.SaveAs(*chosen, kind, fromScript); });
}

// ---- New -----------------------------------------------------------------------------------

void TFileActions::NewFile() {
    if (!QuerySaveChanges())
        return;
    // The directory is passed anew each time, because SetUlvDirectory may have changed it since
    // the last showing.
    frmNewFile_->SetUlvDir(host_.Settings().UlvDir());
    if (host_.Prompts().ExecModal(*frmNewFile_) != mrOK)
        return;
    // The current mission is left alone up to this point, so cancelling the form changes nothing.
    host_.NewDocument(NewMissionScript(frmNewFile_->SelectedMapFile(), frmNewFile_->MissionType(),
                                       frmNewFile_->Teams()));
}

// ---- Exit, the game directory and the language ------------------------------------------------

void TFileActions::Exit() {
    // Settings are saved only after the question lets the exit go ahead, and before the run is
    // ended.
    if (!QuerySaveChanges())
        return;
    host_.Settings().SaveConfig();
    host_.EndRun(1);
}

void TFileActions::SetUlvDirectory() {
    TSettings& settings = host_.Settings();
    frmGetUlvDir_->SetUlvDir(settings.UlvDir());
    // FirstRun uses the same form and leaves its welcome text and the language group in it, so
    // both are reset here.
    frmGetUlvDir_->SetMessageValue(QString());
    // The language is chosen from the menu; the group stays hidden for the rest of the run.
    frmGetUlvDir_->ShowLanguageChoice(false);
    if (host_.Prompts().ExecModal(*frmGetUlvDir_) == mrOK)
        settings.SetUlvDir(frmGetUlvDir_->UlvDir());
}

// True tells the caller that the run is ending because a language was picked. False means a game
// directory has been set and the start can go on.
bool TFileActions::FirstRun(const QString& languageCode) {
    TSettings& settings = host_.Settings();
    frmGetUlvDir_->SetLang(languageCode);
    frmGetUlvDir_->SetUlvDir(DefaultGameFolder());
    frmGetUlvDir_->SetMessageValue(Rs(umain_welcomemessage));
    frmGetUlvDir_->ShowLanguageChoice(true);
    const int result = host_.Prompts().ExecModal(*frmGetUlvDir_);
    // Done whatever the answer was, and ahead of the settings changed below.
    settings.SetConfigMayBeSaved(true);

    switch (result) {
    case mrOK: {
        settings.SetUlvDir(frmGetUlvDir_->UlvDir());
        // Only a folder that exists becomes the open picker's starting place; otherwise InitialDir
        // keeps its value.
        const std::optional<QString> missions =
            ResolveGamePath(settings.UlvDir(), u"data\\mission"_s);
        if (missions && QFileInfo(*missions).isDir())
            openDialog_.InitialDir = *missions;
        return false;
    }
    // Only the language is stored; a directory entered in the form is not taken over on this path.
    case mrLanguage:
        settings.SetLanguageCode(frmGetUlvDir_->GetLang());
        host_.EndRun(10);
        return true;
    // Any other result, such as a cancel, takes the default directory and still lets the program
    // start.
    default:
        settings.SetUlvDir(DefaultUlvDir());
        return false;
    }
}

void TFileActions::ChangeLanguage(const QString& code) {
    // The item ticked itself when clicked; until the code is stored the tick shows the stored
    // language.
    ShowLanguage();
    if (host_.Prompts().MessageDlg(Rs(umain_rschangelang), TMsgDlgType::Confirmation,
                                   mbYes | mbNo) != mrYes)
        return;
    // From here on the choice is stored. If the user then calls off the unsaved-changes question,
    // SaveConfig and EndRun are not reached: the program runs on in its old language, with the new
    // item ticked.
    host_.Settings().SetLanguageCode(code);
    ShowLanguage(); // also when the settings file may not be written yet
    host_.LanguageChosen(code);
    if (!QuerySaveChanges())
        return;
    host_.Settings().SaveConfig();
    host_.EndRun(4);
}

// ---- Help and About --------------------------------------------------------------------------

void TFileActions::ShowHelp() {
    const QString relative = QDir::toNativeSeparators(HelpFolderName + u'/' + HelpFileName);
    // The two parts are simply joined, so ProgramFolder has to end with a separator. The error
    // message below shows the relative part alone.
    const QString file = host_.ProgramFolder() + relative;
    if (!QFileInfo(file).isFile()) {
        host_.Prompts().MessageDlg(Rs(umain_rserror) + relative + Rs(umain_rshelpnotfound),
                                   TMsgDlgType::Error, mbOK);
        return;
    }
    // The opener hands the file to the browser and ends; it fails when it finds none (or the
    // browser it ran failed). Its end is awaited from the event loop, so an opener that keeps
    // running with the browser holds nothing up. The launcher's own reason ("execv: ...") says
    // nothing to a user: the message names the opener that failed and the file to open by hand.
    const QString viewer = HelpViewer();
    // The opener may end after this object is gone. The QPointer is null by then, and the callback
    // returns before it touches host_.
    const QPointer<TFileActions> self(this);
    host_.Launcher().Run(viewer, {file}, QString(), [self, viewer, file](TRunEnd end) {
        if (!self || end == TRunEnd::Succeeded)
            return;
        // The callback runs later, outside the guard around the Help command, so it needs one of
        // its own to report errors.
        GuardSlot(self->host_.ErrorSink(), u"Help"_s, [&] {
            const TRs text =
                end == TRunEnd::NotStarted ? umain_rshelpviewerfailed : umain_rshelpopenerfailed;
            // Passing both values in one arg call fills the places in a single pass, so a "%2"
            // inside a path is not mistaken for a place mark.
            self->host_.Prompts().MessageDlg(Rs(text).arg(QDir::toNativeSeparators(viewer), file),
                                             TMsgDlgType::Error, mbOK);
        });
    });
}

void TFileActions::ShowAbout() {
    // The translated texts wrap around the version, the fixed date and the contact address, which
    // is read as Latin-1.
    host_.Prompts().MessageDlg(Rs(umain_rsaboutstart) + ProgramVersion + Rs(umain_rsaboutmiddle) +
                                   ProgramBuildDate + u" \r\n"_s + Rs(umain_rsaboutend) +
                                   QLatin1StringView(ContactEmail),
                               TMsgDlgType::Custom, mbClose);
}

} // namespace ulv
