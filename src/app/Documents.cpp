// The document commands of the main window: New, the two opens and Load Recent, the three saves,
// the page switch with its two conversions, the game map a mission names, and the one place
// where the mission is replaced.
//
// An open reads a file as the kind its bytes are (an encoded file chosen with the plain open is
// read encoded, and the reverse), and refuses a file that holds no mission command. The document
// remembers how its file is stored: Save writes a plainly read or plainly saved document as plain
// text again, any other encoded. The lines an open did not take up are listed after it. The
// document is marked saved only when its file was written or an open replaced it; a load that
// reported commands it could not read leaves it modified, and a save over the file it came from
// asks first, since those commands would be missing from the file.
//
// The Script page's text goes into the tree on a save and on the switch to the Map page. Lines of
// it that would not come back (document/ScriptReread.h) are asked about first; going back to the
// script changes nothing. After a save from the Script page the editor shows the text the file
// holds, so the screen never differs from the file while the document is saved.

#include "MainWindow.h"

#include "AppServices.h"
#include "EditMapForm.h"
#include "MissionTreeModel.h"
#include "NewFileForm.h"
#include "ScriptEditor.h"
#include "document/NewMissionScript.h"
#include "document/ScriptReread.h"
#include "i18n/Strings.h"
#include "map/MapPage.h"
#include "map/MissionMap.h"
#include "mission/LoadingNodes.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "platform/FileNames.h"
#include "platform/GamePath.h"
#include "script/FileKindProbe.h"
#include "script/Loader.h"
#include "script/Writer.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace ulv {

using enum TRs;

namespace {

QString MissionFilter() {
    return Rs(umain_rsulvfile) + u" (*.dat);;"_s + Rs(umain_rsallfiles) + u" (*)"_s;
}

QString TextFilter() {
    return Rs(umain_rstextfiles) + u" (*.txt);;"_s + Rs(umain_rsallfiles) + u" (*)"_s;
}

// The file name with its suffix (the part after the last dot of the name, if any) made suffix.
QString WithSuffix(const QString& fileName, const QString& suffix) {
    const auto [folder, name] = SplitFileName(fileName);
    const qsizetype dot = name.lastIndexOf(u'.');
    return folder + (dot > 0 ? name.left(dot) : name) + u'.' + suffix;
}

} // namespace

// ---- Wiring --------------------------------------------------------------------------------

void TfrmUlvEd::WireDocumentCommands() {
    // A document command never starts inside a running load or save.
    const auto command = [this](const QString& function, std::function<void()> work) {
        return Guarded(function, [this, work = std::move(work)] {
            if (!services_->LoadingShown())
                work();
        });
    };
    const auto item = [&](QAction* action, const QString& function, std::function<void()> work) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, command(function, std::move(work)));
    };
    const auto button = [&](QPushButton* push, const QString& function,
                            std::function<void()> work) {
        push->setEnabled(true);
        connect(push, &QPushButton::clicked, this, command(function, std::move(work)));
    };
    item(mmiNewFile, u"New File"_s, [this] { btnNewClick(); });
    item(mmiLoad, u"Open File"_s, [this] { btnOpenClick(); });
    item(mmiLoadNonEncoded, u"Open Non-Encoded File"_s, [this] { OpenPlainFile(false); });
    item(mmiSave, u"Save File"_s, [this] { btnSaveClick(); });
    item(mmiSaveAs, u"Save File As"_s, [this] { btnSaveAsClick(); });
    item(mmiSaveNonEncodedFile, u"Save Non-Encoded File"_s,
         [this] { mmiSaveNonEncodedFileClick(); });
    for (int i = 0; i < RecentFileCount; ++i)
        connect(mmiRecentFiles[std::size_t(i)], &QAction::triggered, this,
                command(u"Open Recent File"_s, [this, i] { OpenRecentFile(i); }));
    button(btnNew, u"New File"_s, [this] { btnNewClick(); });
    button(btnOpen, u"Open File"_s, [this] { btnOpenClick(); });
    button(btnSave, u"Save File"_s, [this] { btnSaveClick(); });
    button(btnSaveAs, u"Save File As"_s, [this] { btnSaveAsClick(); });
    item(mmiShowLastHint, u"Show Last Hint"_s, [this] { mmiShowLastHintClick(); });
    connect(hintPanel_, &THintPanel::CloseClicked, this,
            Guarded(u"Close Hint"_s, [this] { btnCloseHintClick(); }));
}

// ---- The mission ---------------------------------------------------------------------------

std::unique_ptr<TMissionData> TfrmUlvEd::NewMission() {
    auto mission = std::make_unique<TMissionData>(tree_);
    mission->ErrorSink = services_.get();
    mission->ProgressSink = services_.get();
    return mission;
}

TLoadResult TfrmUlvEd::ReplaceMission(const std::function<TLoadResult(TMissionData&)>& load) {
    TLoadingDisplay display(services_.get());
    services_->SetStatus(Rs(umain_rsunloadingcurrentmission));
    services_->ProcessEvents();

    // The tree view leaves the tree while it is emptied and built, and shows the result in one
    // reset; also when the load fails on its way.
    treePanel_->Model().SetTree(nullptr);
    auto showTree = qScopeGuard([this] {
        MapOf(*mission_).Busy = false;
        treePanel_->Model().SetTree(&tree_);
    });

    // The old mission's objects go while it is current; then the new one takes its place, in the
    // map view too, before the old one is freed.
    mission_->ClearMission(false);
    std::unique_ptr<TMissionData> next = NewMission();
    MapOf(*next).Busy = true;
    AttachMapView(*next);
    mission_.swap(next);
    next.reset();
    MissionData = mission_.get();

    const TLoadResult result = load(*mission_);

    DropLoadingNodes(tree_);
    tree_.SetSelected(tree_.Count() > 0 ? tree_.TopLevel(0) : nullptr);

    services_->SetStatus(Rs(umain_rsloadingmap));
    services_->ProcessEvents();
    pcMapItems->setEnabled(true);
    LoadMissionMap();
    services_->SetStatus(Rs(umain_rsloadingimages));
    services_->ProcessEvents();

    MapOf(*mission_).Busy = false;
    showTree.dismiss();
    treePanel_->Model().SetTree(&tree_);
    SelectGeneric();
    MapOf(*mission_).RefreshMap();
    return result;
}

void TfrmUlvEd::SelectGeneric() {
    if (TTreeNode* generic = mission_->FindNode(Rs(umissionobjects_rsgeneric)))
        tree_.SetSelected(generic);
}

void TfrmUlvEd::LoadMissionMap() {
    const TTreeNode* node = mission_->FindNode(Rs(umissionobjects_rsmapfile));
    if (!node || !node->Data())
        return;
    QString name = node->Data()->MapFile;
    name.remove(u'"');
    if (name.isEmpty())
        return;
    const std::optional<QString> path = ResolveGamePath(UlvDir(), name);
    const bool found = path && QFileInfo(*path).isFile();
    if (found && SameFile(*path, mapData_.FileName))
        return;
    // Said once: later calls (page switches, re-reads) load the map once it can be, and
    // otherwise leave the view as it is (a map the user loaded by hand included).
    const bool said = name == missionMapProblem_;
    if (!found) {
        if (said)
            return;
        missionMapProblem_ = name;
        // No terrain of another map under this mission's objects.
        const QString shown = path ? *path : name;
        ShowNoGameMap(shown);
        Prompts().MessageDlg(MissionMapNotFoundText(shown), TMsgDlgType::Warning, mbOK);
        return;
    }
    if (said) {
        if (ShowGameMap(*path, nullptr)) {
            edtMapFile->setText(*path);
            missionMapProblem_.clear();
        }
        return;
    }
    edtMapFile->setText(*path);
    if (ShowGameMap(*path, &Prompts()))
        return;
    // The reader said why it refused the file.
    missionMapProblem_ = name;
    ShowNoGameMap(*path);
}

// ---- Opening -------------------------------------------------------------------------------

void TfrmUlvEd::OpenEncodedFile(bool SkipDialog) {
    if (!QuerySaveChanges())
        return;
    OpenDialog.Filter = MissionFilter();
    OpenDialog.DefaultSuffix = u"dat"_s;
    OpenChosenFile(OpenDialog, SkipDialog, TMissionFileKind::Encoded);
}

void TfrmUlvEd::OpenPlainFile(bool SkipDialog) {
    if (!QuerySaveChanges())
        return;
    TFileDialogRequest request = OpenDialog;
    request.Filter = TextFilter();
    request.DefaultSuffix = u"txt"_s;
    OpenChosenFile(request, SkipDialog, TMissionFileKind::Plain);
}

void TfrmUlvEd::OpenChosenFile(const TFileDialogRequest& request, bool skipDialog,
                               TMissionFileKind kind) {
    if (!skipDialog) {
        const std::optional<QString> chosen = Prompts().OpenFileName(request);
        if (!chosen)
            return;
        OpenDialog.FileName = *chosen;
    }
    const QString fileName = OpenDialog.FileName;
    if (!QFileInfo(fileName).isFile()) {
        Prompts().MessageDlg(fileName + Rs(umain_rsdoesnotexist), TMsgDlgType::Error, mbOK);
        return;
    }
    OpenMission(fileName, kind);
}

void TfrmUlvEd::OpenRecentFile(int index) {
    const QString name = settings_.GetRecentFile(index);
    if (name.trimmed().isEmpty())
        return;
    OpenDialog.FileName = name;
    OpenEncodedFile(true);
}

void TfrmUlvEd::OpenCommandLineFile(const QString& fileName) {
    const QFileInfo file(fileName);
    OpenDialog.FileName = fileName;
    OpenDialog.InitialDir = QDir::toNativeSeparators(file.absolutePath());
    CommandLineFile = fileName;
    OpenEncodedFile(true);
}

void TfrmUlvEd::OpenMission(const QString& fileName, TMissionFileKind kind) {
    // The bytes decide how the file is read: an encoded file opened with the plain open, or the
    // reverse, is read as what it is, and the document remembers that kind for Save. A file with
    // no mission command in either kind is not opened: the current document and the recent list
    // stay as they are.
    const std::optional<TMissionFileKind> readKind = ReadableFileKind(fileName, kind);
    if (!readKind) {
        Prompts().MessageDlg(Rs(ufiles_rsnomissioncommands) + QDir::toNativeSeparators(fileName),
                             TMsgDlgType::Error, mbOK);
        return;
    }
    // The rest follows the command the user chose (the encoded open's recent list and Map page).
    const bool encoded = kind == TMissionFileKind::Encoded;
    TLoadResult result;
    {
        TLoadingDisplay display(services_.get());
        // The encoded open shows the new mission on the Map page; the text on the Script page
        // belongs to the document being replaced and is not read.
        if (encoded)
            ShowMapPageDiscardingScript();
        const auto [folder, name] = SplitFileName(fileName);
        SetCurrentlyEditName(name);
        SetCurrentlyEditPath(folder);
        document_.SetFileKind(*readKind);
        if (encoded)
            settings_.SetMostRecentFile(fileName);

        missionMapProblem_.clear();
        result = ReplaceMission(
            [&](TMissionData& mission) { return LoadMission(mission, fileName, *readKind); });
        // A save over this file asks first while it would lose what the load could not read.
        incompleteLoadFile_ = result.Ok() ? QString() : fileName;

        // The Script page's text is that of the new mission: generated from its tree by the plain
        // open, and empty after the encoded one until the page is shown.
        ClearScriptText();
        if (!encoded && !ScriptFromTree() && pcMain->currentWidget() == tsScript)
            ShowMapPageDiscardingScript();
        SetFileHasSaved(encoded && result.Ok());
    }
    // The lines the load did not take up are named once the mission is on screen.
    if (!result.Unread.empty())
        Prompts().MessageDlg(UnreadLinesMessage(result.Unread), TMsgDlgType::Warning, mbOK);
}

// ---- Saving --------------------------------------------------------------------------------

void TfrmUlvEd::btnSaveClick() {
    if (document_.IsUntitled()) {
        btnSaveAsClick();
        return;
    }
    SaveDocument(document_.FullFileName(), document_.FileKind());
}

void TfrmUlvEd::btnSaveAsClick() {
    TFileDialogRequest request = SaveDialog;
    request.InitialDir = document_.CurrentlyEditPath();
    request.FileName = document_.FullFileName();
    request.Filter = MissionFilter();
    request.DefaultSuffix = u".dat"_s;
    const std::optional<QString> chosen = Prompts().SaveFileName(request);
    if (chosen && SaveDocument(*chosen, TMissionFileKind::Encoded))
        AdoptFileName(*chosen);
}

void TfrmUlvEd::mmiSaveNonEncodedFileClick() {
    TFileDialogRequest request = SaveDialog;
    request.InitialDir = document_.CurrentlyEditPath();
    request.FileName = WithSuffix(document_.FullFileName(), u"txt"_s);
    request.Filter = TextFilter();
    request.DefaultSuffix = u".txt"_s;
    const std::optional<QString> chosen = Prompts().SaveFileName(request);
    if (chosen && SaveDocument(*chosen, TMissionFileKind::Plain))
        AdoptFileName(*chosen);
}

bool TfrmUlvEd::SaveDocument(const QString& fileName, TMissionFileKind kind) {
    // Edits made on the Script page are what gets saved; lines of it that would not come back
    // are asked about first.
    const bool fromScript = pcMain->currentWidget() == tsScript;
    QString script;
    TScriptRead read;
    if (fromScript) {
        script = ScriptPageText();
        if (!ConfirmScriptReread(CheckScriptReread(script, services_.get(), &read)))
            return false;
    }
    const bool overIncompleteLoad = SameFile(fileName, incompleteLoadFile_);
    if (overIncompleteLoad && Prompts().MessageDlg(Rs(umain_rsmissingcommandssave),
                                                   TMsgDlgType::Warning, mbYes | mbNo) != mrYes)
        return false;
    if (fromScript)
        TreeFromScript(script, read);
    QString saved;
    if (!SaveMission(*mission_, fileName, kind, fromScript ? &saved : nullptr))
        return false;
    // The Script page shows what the file holds.
    if (fromScript && saved != script)
        ShowSavedScript(saved);
    document_.SetFileKind(kind);
    if (overIncompleteLoad)
        incompleteLoadFile_.clear();
    SetFileHasSaved(true);
    return true;
}

void TfrmUlvEd::AdoptFileName(const QString& fileName) {
    const auto [folder, name] = SplitFileName(fileName);
    SetCurrentlyEditName(name);
    SetCurrentlyEditPath(folder);
}

// ---- New -----------------------------------------------------------------------------------

void TfrmUlvEd::btnNewClick() {
    if (!QuerySaveChanges())
        return;
    frmNewFile->SetUlvDir(UlvDir());
    if (Prompts().ExecModal(*frmNewFile) != mrOK)
        return;
    const QString script = NewMissionScript(
        frmNewFile->SelectedMapFile(), frmNewFile->MissionType(), frmNewFile->seTeams->value());

    TLoadingDisplay display(services_.get());
    ShowMapPageDiscardingScript();
    SetCurrentlyEditName(UntitledName);
    document_.SetFileKind(TMissionFileKind::Encoded);
    incompleteLoadFile_.clear();
    missionMapProblem_.clear();
    Editor()->SetScriptText(script);
    ReplaceMission([&](TMissionData& mission) {
        return LoadMission(mission, script, TMissionFileKind::Text);
    });
    // The Script page shows the script generated from the new tree.
    ScriptFromTree();
    SetFileHasSaved(false);
}

// ---- Page switching ------------------------------------------------------------------------

void TfrmUlvEd::pcMainChange() {
    QWidget* page = pcMain->currentWidget();
    QString script;
    TScriptRead read;
    if (page == tsGUI && PreviousMainPage == tsScript) {
        // Lines that would not come back are asked about over the Script page; going back
        // there leaves everything as it was.
        script = ScriptPageText();
        const TScriptRereadCheck check = CheckScriptReread(script, services_.get(), &read);
        if (check.LosesLines()) {
            ShowPageQuietly(tsScript);
            if (!ConfirmScriptReread(check))
                return;
            ShowPageQuietly(tsGUI);
        }
    }
    LoadMissionMap();
    if (page == tsGUI && PreviousMainPage == tsScript) {
        TreeFromScript(script, read);
    } else if (page == tsScript && PreviousMainPage == tsGUI && !ScriptFromTree()) {
        // No script to show: the Map page stays, with its tree, and the text as it was (an empty
        // text typed into would replace the tree).
        ShowMapPageDiscardingScript();
        return;
    }
    PreviousMainPage = page;
    mmiEdit->menuAction()->setEnabled(page == tsScript);
    if (tree_.Count() > 0 && !tree_.Selected())
        SelectGeneric();
    if (page == tsScript)
        LayOutBeforePaint();
}

void TfrmUlvEd::LayOutBeforePaint() {
    // The page just shown asks for a layout, and so, one after the other, do the layouts above
    // it; every time a tab widget lays out it repaints all of itself. Laid out in rounds here,
    // before the first paint, the page is painted once instead of once per round.
    for (int round = 0; round < 4; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void TfrmUlvEd::ShowPageQuietly(QWidget* page) {
    const QSignalBlocker quiet(pcMain);
    pcMain->setCurrentWidget(page);
}

void TfrmUlvEd::ShowMapPageDiscardingScript() {
    ShowPageQuietly(tsGUI);
    PreviousMainPage = tsGUI;
    mmiEdit->menuAction()->setEnabled(false);
}

QString TfrmUlvEd::ScriptPageText() const {
    // The reader takes the text as from a file, with CR LF line ends.
    return WithCrLf(Editor()->ScriptText());
}

void TfrmUlvEd::TreeFromScript() {
    TreeFromScript(ScriptPageText());
}

void TfrmUlvEd::TreeFromScript(const QString& text) {
    if (text.isEmpty())
        return;
    ReplaceMission(
        [&](TMissionData& mission) { return LoadMission(mission, text, TMissionFileKind::Text); });
    SetFileHasSaved(false);
}

void TfrmUlvEd::TreeFromScript(const QString& text, TScriptRead& read) {
    if (!read.Mission) {
        TreeFromScript(text);
        return;
    }
    // The check read the text already: its tree becomes the document's, and the reports of that
    // read are shown now, as a read of the text would show them.
    ReplaceMission([&](TMissionData& mission) {
        mission.Tree().SwapContents(read.Mission->Tree());
        for (const QString& error : read.Errors)
            services_->ShowError(error);
        return read.Result;
    });
    read = TScriptRead();
    SetFileHasSaved(false);
}

bool TfrmUlvEd::ConfirmScriptReread(const TScriptRereadCheck& check) {
    if (!check.LosesLines())
        return true;
    if (!check.Generated) {
        // A text that gives no mission at all would leave a tree that has no script: nothing to
        // save and nothing to show; it stays as it is.
        Prompts().MessageDlg(Rs(umain_rsnomissioninscript), TMsgDlgType::Warning, mbOK);
    } else if (Prompts().QuestionDlg(LostLinesQuestion(check), TMsgDlgType::Warning,
                                     {BackToScriptCaption(), GoOnCaption()}, 0) == 1) {
        return true;
    }
    // Back to the script, at the first line that would be lost.
    const qsizetype line = check.Lost.front().Row - 1;
    Editor()->SelectText({line, 0}, {line, 0});
    Editor()->setFocus();
    return false;
}

void TfrmUlvEd::ShowSavedScript(const QString& saved) {
    // The caret stays on its line and column where the new text has them, the view where it was.
    const TTextPos caret = Editor()->CaretPos();
    const int firstVisible = Editor()->firstVisibleLine();
    Editor()->SetScriptText(saved);
    const TTextPos kept{std::min<qsizetype>(caret.Line, std::max(0, Editor()->LineCount() - 1)),
                        caret.Column};
    Editor()->setFirstVisibleLine(firstVisible);
    Editor()->SelectText(kept, kept);
    ShowCaretPosition();
}

bool TfrmUlvEd::ScriptFromTree() {
    if (tree_.Count() == 0)
        return true;
    QString text;
    {
        // The loading display is on the Map page: with the Script page in front nobody sees it,
        // and letting paint events through for it would only paint the editor with the old
        // text before it gets the new one. The writer then runs without it.
        const auto restore =
            qScopeGuard([this, sink = mission_->ProgressSink] { mission_->ProgressSink = sink; });
        if (pcMain->currentWidget() == tsScript)
            mission_->ProgressSink = nullptr;
        if (!SaveMission(*mission_, QString(), TMissionFileKind::Text, &text))
            return false;
    }
    // One step that cannot be undone: the text before it belonged to another tree.
    Editor()->SetScriptText(text);
    SetFileHasSaved(false);
    return true;
}

void TfrmUlvEd::ClearScriptText() {
    Editor()->SetScriptText(QString());
}

// ---- The map-file form -----------------------------------------------------------------------

std::optional<QString> TfrmUlvEd::EditMapFile(const QString& current) {
    frmEditMap->edtMapFile->setText(current);
    frmEditMap->SetUlvDir(UlvDir());
    if (Prompts().ExecModal(*frmEditMap) != mrOK)
        return std::nullopt;
    return frmEditMap->SelectedMapFile();
}

} // namespace ulv
