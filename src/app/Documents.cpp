// The window's part of the document commands: the saves and New as the page switching sees them,
// the page switch with its two conversions, and the game map a mission names. The work runs in
// the mission document (document/MissionDocument.h): opening, saving, the save policy after an
// incomplete load and the one place where the mission is replaced. The commands themselves, with
// the file pickers and the new-mission form, are the file actions' (FileActions.h); the window
// keeps the page switching and its part of the replace (the tree view, the map view, the
// mission's game map) as the document's frame.
//
// The Script page's text goes into the tree on a save and on the switch to the Map page. Lines of
// it that would not come back (document/ScriptReread.h) are asked about first; going back to the
// script changes nothing. After a save from the Script page the editor shows the text the file
// holds, so the screen never differs from the file while the document is saved.

#include "MainWindow.h"

#include "AppServices.h"
#include "EditMapForm.h"
#include "MissionTreeModel.h"
#include "ScriptEditor.h"
#include "document/ScriptReread.h"
#include "i18n/Strings.h"
#include "map/MapPageActions.h"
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
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace ulv {

using enum TRs;

// ---- The document's frame and the Script page's text ------------------------------------------

void TfrmUlvEd::DetachTree() {
    treePanel_->Model().SetTree(nullptr);
}

void TfrmUlvEd::AttachMission(TMissionMap& missionMap) {
    mapPage_->AttachMission(missionMap);
}

void TfrmUlvEd::ShowMissionMap() {
    mapPage_->EnableLeftPages(true);
    LoadMissionMap();
}

void TfrmUlvEd::AttachTree() {
    treePanel_->Model().SetTree(&Tree());
}

void TfrmUlvEd::OpenAccepted(const QString& fileName, TMissionFileKind kind) {
    // The encoded open shows the new mission on the Map page; the text on the Script page
    // belongs to the document being replaced and is not read. It alone goes on the recent list.
    if (kind == TMissionFileKind::Encoded) {
        ShowMapPageDiscardingScript();
        settings_.SetMostRecentFile(fileName);
    }
    missionMapProblem_.clear();
}

bool TfrmUlvEd::LoadingDisplayVisible() const {
    // The loading display is on the Map page: with the Script page in front nobody sees it, and
    // letting paint events through for it would only paint the editor with the old text before
    // it gets the new one.
    return pcMain->currentWidget() != scriptPage_;
}

void TfrmUlvEd::FileTextShown(int line) {
    // The open left lines out: the Script page, which holds the file's own text, is in front, its
    // caret on the first of them. The tree (already on the Map page) is the one the load made;
    // the switch to the Map page reads the page's text into a new one, as after typing.
    ShowPageQuietly(scriptPage_);
    PreviousMainPage = scriptPage_;
    scriptPage_->SetEditMenuEnabled(true);
    scriptPage_->ShowLine(line - 1);
    LayOutBeforePaint();
}

void TfrmUlvEd::ScriptNotMade() {
    // No script to show: the Map page stays, with its tree, and the text as it was (an empty
    // text typed into would replace the tree).
    if (pcMain->currentWidget() == scriptPage_)
        ShowMapPageDiscardingScript();
}

namespace {
// Posted once the old mission's nodes wait; delivered when the operation is over.
const QEvent::Type FreeReplacedMissionEvent = QEvent::Type(QEvent::registerEventType());
} // namespace

bool TfrmUlvEd::FreeReplacedMissionLater() {
    // A thread freeing the old mission while the new one is drawn competes with the drawing for
    // the allocator (its lock, and the many small blocks it then merges on this thread): the
    // thread begins once the window has painted the new mission. A hidden window paints nothing.
    if (!isVisible())
        return false;
    QCoreApplication::postEvent(this, new QEvent(FreeReplacedMissionEvent), Qt::LowEventPriority);
    return true;
}

void TfrmUlvEd::customEvent(QEvent* event) {
    if (event->type() != FreeReplacedMissionEvent) {
        QMainWindow::customEvent(event);
        return;
    }
    // The window's paint request may still wait behind this event (posted while the events
    // before it were delivered): it goes first.
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    document_->FreeReplacedMission();
}

void TfrmUlvEd::DocumentChanged(TDocumentChanges what) {
    // The map has followed the document already (document/MissionDocument.h); the pages hear of
    // it themselves. The caption is the window's own.
    if (what & (dcFileName | dcModified))
        setWindowTitle(QtWindowTitle(document_->State().Caption()));
}

void TfrmUlvEd::SelectGeneric() {
    if (TTreeNode* generic = Mission().FindNode(Rs(umissionobjects_rsgeneric)))
        Tree().SetSelected(generic);
}

void TfrmUlvEd::LoadMissionMap() {
    // Looked up as the writer looks it up ("Map File:"): a prefix that every tree files its nodes
    // under as they come, so that no look-up walks a new tree to file them.
    const TTreeNode* node = Mission().FindNode(Rs(umissionobjects_rsmapfile) + u':');
    if (!node || !node->Data())
        return;
    QString name = node->Data()->MapFile;
    name.remove(u'"');
    if (name.isEmpty())
        return;
    const TGameFile file = LookUpGameFile(UlvDir(), name);
    const bool found = file.Kind == TGameFileKind::File;
    const QString& path = file.Path;
    if (found && SameFile(path, GameMap().FileName))
        return;
    // Said once: later calls (page switches, re-reads) load the map once it can be, and
    // otherwise leave the view as it is (a map the user loaded by hand included).
    const bool said = name == missionMapProblem_;
    if (!found) {
        if (said)
            return;
        missionMapProblem_ = name;
        // No terrain of another map under this mission's objects. The message says whether the
        // file is missing, is no file, or is not looked for because the name leaves the game
        // folder.
        const QString shown = path.isEmpty() ? name : path;
        mapPage_->ShowNoGameMap(shown);
        Prompts().MessageDlg(MissionMapProblemText(file.Kind, shown), TMsgDlgType::Warning, mbOK);
        return;
    }
    if (said) {
        if (mapPage_->ShowGameMap(path, nullptr)) {
            mapPage_->ShowMapFileName(path);
            missionMapProblem_.clear();
        }
        return;
    }
    mapPage_->ShowMapFileName(path);
    if (mapPage_->ShowGameMap(path, &Prompts()))
        return;
    // The reader said why it refused the file.
    missionMapProblem_ = name;
    mapPage_->ShowNoGameMap(path);
}

// ---- Saving --------------------------------------------------------------------------------

bool TfrmUlvEd::SaveDocument(const std::function<bool(TScriptSource*)>& save) {
    // Edits made on the Script page are what gets saved; lines of it that would not come back
    // are asked about first.
    if (pcMain->currentWidget() != scriptPage_)
        return save(nullptr);
    TScriptRead read;
    TScriptSource source{ScriptPageText(), &read};
    if (!ConfirmScriptReread(document_->CheckScript(source.Text, &read)))
        return false;
    return save(&source);
}

// ---- New -----------------------------------------------------------------------------------

void TfrmUlvEd::NewDocument(const QString& script) {
    TLoadingDisplay display(services_.get());
    ShowMapPageDiscardingScript();
    missionMapProblem_.clear();
    // The Script page shows the script generated from the new tree.
    document_->New(script);
}

// ---- Page switching ------------------------------------------------------------------------

void TfrmUlvEd::ConvertToShownPage() {
    QWidget* page = pcMain->currentWidget();
    QString script;
    TScriptRead read;
    if (page == tsGUI && PreviousMainPage == scriptPage_) {
        // Lines that would not come back are asked about over the Script page; going back
        // there leaves everything as it was.
        script = ScriptPageText();
        const TScriptRereadCheck check = document_->CheckScript(script, &read);
        if (check.LosesLines()) {
            ShowPageQuietly(scriptPage_);
            if (!ConfirmScriptReread(check))
                return;
            ShowPageQuietly(tsGUI);
        }
    }
    // With the check's mission read, the page's text is not needed again: it goes before the
    // mission takes its place and the map is built for it, while two missions are in memory.
    // The game map is then looked up for the new mission as it takes its place
    // (ShowMissionMap), not for the old one now, which would draw the old mission again with
    // another map.
    if (read.Mission)
        script = QString();
    else
        LoadMissionMap();
    if (page == tsGUI && PreviousMainPage == scriptPage_) {
        document_->TreeFromScript(script, read);
    } else if (page == scriptPage_ && PreviousMainPage == tsGUI && !ScriptFromTree()) {
        // No script to show: the document's frame has brought the Map page back
        // (ScriptNotMade).
        return;
    }
    PreviousMainPage = page;
    scriptPage_->SetEditMenuEnabled(page == scriptPage_);
    if (Tree().Count() > 0 && !Tree().Selected())
        SelectGeneric();
    if (page == scriptPage_ || page == tsGUI)
        LayOutBeforePaint();
}

void TfrmUlvEd::LayOutBeforePaint() {
    // The page just shown asks for a layout, and so, one after the other, do the layouts above
    // it; every time a tab widget lays out it repaints all of itself. A scroll area shows or
    // hides its scroll bars from the event loop after their ranges changed (the editor's, for
    // the text it was just given), which resizes its viewport and may change the ranges again.
    // A round delivers only what was posted before it, so this page takes about ten rounds.
    // Settled here until nothing is left, before the first paint, the page is painted once
    // instead of once per round.
    QWidget* editor = &scriptPage_->Editor();
    struct TSettleWatch : QObject {
        QObject* Editor = nullptr;
        bool Delivered = false;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::LayoutRequest ||
                (event->type() == QEvent::MetaCall && watched == Editor))
                Delivered = true;
            return false;
        }
    } watch;
    watch.Editor = editor;
    QCoreApplication::instance()->installEventFilter(&watch);
    for (int round = 0; round < 32; ++round) {
        watch.Delivered = false;
        QCoreApplication::sendPostedEvents(editor, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (!watch.Delivered)
            break;
    }
    QCoreApplication::instance()->removeEventFilter(&watch);
    // A widget shown asks to be painted through an event of its own; a scroll bar shown above
    // would otherwise ask only after the first paint, for a second one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

void TfrmUlvEd::ShowPageQuietly(QWidget* page) {
    const QSignalBlocker quiet(pcMain);
    pcMain->setCurrentWidget(page);
}

void TfrmUlvEd::ShowMapPageDiscardingScript() {
    ShowPageQuietly(tsGUI);
    PreviousMainPage = tsGUI;
    scriptPage_->SetEditMenuEnabled(false);
}

QString TfrmUlvEd::ScriptPageText() const {
    // The reader takes the text as from a file, with CR LF line ends.
    return scriptPage_->Editor().ScriptTextWithCrLf();
}

void TfrmUlvEd::TreeFromScript() {
    document_->TreeFromScript(ScriptPageText());
}

bool TfrmUlvEd::ConfirmScriptReread(const TScriptRereadCheck& check) {
    if (!check.LosesLines())
        return true;
    if (!check.Generated) {
        // A text that gives no mission the editor can write would leave a tree that has no
        // script: nothing to save and nothing to show; it stays as it is, and the user is told
        // why.
        Prompts().MessageDlg(check.NoScriptReason, TMsgDlgType::Warning, mbOK);
    } else if (Prompts().DetailedQuestionDlg(LostLinesQuestion(check), LostLinesDetails(check),
                                             TMsgDlgType::Warning,
                                             {BackToScriptCaption(), GoOnCaption()}, 0) == 1) {
        return true;
    }
    // Back to the script, at the first line that would be lost.
    if (!check.Lost.empty())
        scriptPage_->ShowLine(check.Lost.front().Row - 1);
    return false;
}

bool TfrmUlvEd::ScriptFromTree() {
    return document_->ScriptFromTree();
}

// ---- The map-file form -----------------------------------------------------------------------

std::optional<QString> TfrmUlvEd::EditMapFile(const QString& current) {
    frmEditMap->SetMapFile(current);
    frmEditMap->SetUlvDir(UlvDir());
    if (Prompts().ExecModal(*frmEditMap) != mrOK)
        return std::nullopt;
    return frmEditMap->SelectedMapFile();
}

} // namespace ulv
