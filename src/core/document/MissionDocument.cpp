#include "document/MissionDocument.h"

#include "base/Failure.h"
#include "document/ScriptReread.h"
#include "i18n/Strings.h"
#include "map/MissionMap.h"
#include "mission/LoadReport.h"
#include "mission/LoadingNodes.h"
#include "mission/Services.h"
#include "mission/TreeItemEdit.h"
#include "mission/TreeOps.h"
#include "platform/FileNames.h"
#include "ports/Prompts.h"
#include "script/FileKindProbe.h"
#include "script/Writer.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <exception>
#include <utility>

namespace ulv {

using enum TRs;

namespace {

// Whether no byte lies beyond ASCII.
bool IsAscii(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
}

// Bytes in UTF-8 as a text to compare with; plain ASCII (ascii) compares faster as Latin-1.
QAnyStringView Utf8View(const QByteArray& bytes, bool ascii) {
    if (ascii)
        return QLatin1StringView(bytes);
    return QUtf8StringView(bytes);
}

// The text of the file as the open read it; none when it cannot be read again (the Script page
// then shows what it would have shown without the left-out lines, and the report still names
// them).
std::optional<QString> FileText(const QString& fileName, TMissionFileKind kind) {
    try {
        return ReadMissionFileText(fileName, kind);
    } catch (const TUlvError&) {
        return std::nullopt;
    }
}

} // namespace

TMissionDocument::TMissionDocument(TErrorSink* errors, TProgressSink* progress, TPrompts& prompts)
    : errors_(errors), progress_(progress), prompts_(prompts) {
    TShownMission shown = NewMission();
    mission_ = std::move(shown.mission);
    map_ = std::move(shown.map);
    tree_.AddObserver(this);
}

TMissionDocument::~TMissionDocument() {
    release_.Finish();
    tree_.RemoveObserver(this);
    // The objects of the tree go while the map of their mission is quiet, so their destruction
    // redraws nothing.
    map_->SetQuiet(true);
    map_->SetOwner(nullptr);
    tree_.Clear();
    mission_.reset();
    map_.reset();
}

// ---- Listeners --------------------------------------------------------------------------------

void TMissionDocument::AddListener(TDocumentListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void TMissionDocument::RemoveListener(TDocumentListener* listener) {
    std::erase(listeners_, listener);
}

TMissionDocument::TBatch::TBatch(TMissionDocument& document) : document_(document) {
    document_.BeginBatch();
}

TMissionDocument::TBatch::~TBatch() {
    document_.EndBatch();
}

void TMissionDocument::BeginBatch() {
    // Every operation of the document begins here: the blocks of a mission freed since go back
    // to the pools now, when its release is over, so that the operation can take them.
    if (batchDepth_++ == 0)
        release_.Collect();
}

void TMissionDocument::EndBatch() {
    if (--batchDepth_ > 0 || (pending_ == 0 && !redrawWanted_))
        return;
    // The map follows first, once for the whole batch: its selection that of the tree, then its
    // redraw; the redraw not while a failure passes through (the map stays stale for the next
    // notification). The redraw rewrites the texts and pictures of the nodes it places: those
    // changes are told with the rest.
    ++batchDepth_;
    if (pending_ & dcSelection)
        FollowSelection();
    if ((mapStale_ || redrawWanted_) && std::uncaught_exceptions() == 0)
        RedrawMap();
    --batchDepth_;
    const TDocumentChanges what = pending_;
    pending_ = 0;
    if (what == 0)
        return;
    // A listener may remove itself (or another) while it is told.
    const std::vector<TDocumentListener*> listeners = listeners_;
    for (TDocumentListener* listener : listeners) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
            listener->DocumentChanged(what);
    }
}

void TMissionDocument::Notify(TDocumentChanges what) {
    if (what == 0)
        return;
    TBatch batch(*this);
    pending_ |= what;
    if (what & dcMapObjects)
        mapStale_ = true;
}

void TMissionDocument::RedrawMap() {
    TMissionMap& map = MissionMap();
    // Objects the map itself only moved, and nodes only added or removed, are redrawn where they
    // were and are (the map and its grid know them); every other change of map objects rebuilds
    // the grid.
    if (mapStale_ && !map.HasMovedObjects() && !map.Grid().HasKnownEdits())
        map.MarkDirty();
    mapStale_ = false;
    redrawWanted_ = false;
    map.RefreshMap();
}

void TMissionDocument::MapChanged(TMissionMap& missionMap) {
    // A replaced mission's map redraws nothing: it is on its way out.
    if (&missionMap != &MissionMap())
        return;
    TBatch batch(*this);
    redrawWanted_ = true;
}

void TMissionDocument::MapEdited(TMissionMap& missionMap) {
    if (&missionMap == &MissionMap())
        MarkModified(dcMapObjects);
}

void TMissionDocument::MapOperationBegins() {
    BeginBatch();
}

void TMissionDocument::MapOperationEnds() {
    EndBatch();
}

void TMissionDocument::EditSelectedNode(TMissionMap& missionMap) {
    if (&missionMap == &MissionMap())
        EditTree(EditTreeItem);
}

void TMissionDocument::DeleteSelectedNode(TMissionMap& missionMap) {
    if (&missionMap == &MissionMap())
        EditTree(DeleteNode);
}

void TMissionDocument::FollowSelection() {
    const TTreeNode* node = tree_.Selected();
    TGenericMissionObject* object = node ? node->Data() : nullptr;
    if (map_->Selected() != object)
        map_->SetSelected(object);
}

void TMissionDocument::AfterInsert(TTreeNode*, int, int) {
    Notify(dcTree);
}

void TMissionDocument::AfterRemove(TTreeNode*, int, int) {
    Notify(dcTree);
}

void TMissionDocument::NodeChanged(TTreeNode*) {
    Notify(dcTree);
}

void TMissionDocument::SelectionChanged(TTreeNode*) {
    Notify(dcSelection);
}

void TMissionDocument::AfterMove(TTreeNode*, int, int) {
    Notify(dcTree);
}

void TMissionDocument::AfterReset() {
    Notify(dcTree | dcSelection);
}

// ---- The modified mark ------------------------------------------------------------------------

void TMissionDocument::MarkModified(TDocumentChanges what) {
    const bool was = state_.FileHasSaved();
    state_.SetFileHasSaved(false);
    Notify(what | (was ? unsigned(dcModified) : 0u));
}

void TMissionDocument::MarkSaved() {
    const bool was = state_.FileHasSaved();
    state_.SetFileHasSaved(true);
    Notify(was ? 0u : unsigned(dcModified));
}

// ---- Edits of the mission ----------------------------------------------------------------------

void TMissionDocument::SetEditAnswers(TTreeEditAnswers* answers) {
    answers_ = answers ? answers : &noDialogs_;
}

// Every operation that marks the document may have changed what the map shows.
void TMissionDocument::TTreeEdit::MarkModified() {
    document_.MarkModified(dcMapObjects);
}

TPrompts& TMissionDocument::TTreeEdit::Prompts() {
    return answers_.Prompts();
}

bool TMissionDocument::TTreeEdit::EditObject(TGenericMissionObject& object) {
    return answers_.EditObject(object);
}

std::optional<QString> TMissionDocument::TTreeEdit::EditMapFile(const QString& current) {
    return answers_.EditMapFile(current);
}

QString TMissionDocument::TTreeEdit::InputBox(const QString& caption, const QString& prompt,
                                              const QString& defaultText) {
    return answers_.InputBox(caption, prompt, defaultText);
}

// ---- The mission ------------------------------------------------------------------------------

TMissionDocument::TShownMission TMissionDocument::NewMission() {
    TShownMission shown;
    shown.mission = std::make_unique<TMissionData>(tree_);
    shown.mission->ErrorSink = errors_;
    shown.mission->ProgressSink = progress_;
    shown.map = std::make_unique<TMissionMap>(*shown.mission);
    shown.map->SetGameMap(&gameMap_);
    shown.map->SetOwner(this);
    return shown;
}

TLoadResult TMissionDocument::ReplaceMission(const std::function<TLoadResult(TMissionData&)>& load,
                                             bool read) {
    // What the mission before the old one left to free is freed, and back in the pools.
    release_.Finish();
    const TBatch batch(*this);
    const auto status = [this](TRs text) {
        if (!progress_)
            return;
        progress_->SetStatus(Rs(text));
        progress_->ProcessEvents();
    };
    TLoadingDisplay display(progress_);
    status(umain_rsunloadingcurrentmission);

    // The tree view leaves the tree while it is emptied and built, and shows the result in one
    // reset; also when the load fails on its way.
    if (frame_)
        frame_->DetachTree();
    auto showTree = qScopeGuard([this] {
        map_->SetQuiet(false);
        if (frame_)
            frame_->AttachTree();
        Notify(dcTree | dcMapObjects | dcSelection);
    });

    // The old mission's objects go while its map is the tree's; then the new one takes the tree
    // and its map becomes the tree's, and it takes the old one's place in the map view too,
    // before the old one is freed. Its grid lets go of them all at once (TMapLink::
    // AllObjectsFreed), instead of looking up every object as it is freed.
    TDetachedNodes old = mission_->ClearMission(false);
    // Freed beside the rest when the new mission was read already (once the window has shown
    // the new one, when it asks for that); a load to come takes the blocks they give back.
    if (!read) {
        old.Free();
    } else {
        release_.Keep(std::move(old));
        if (!frame_ || !frame_->FreeReplacedMissionLater())
            release_.Start();
    }
    TShownMission next = NewMission();
    next.map->SetQuiet(true);
    if (frame_)
        frame_->AttachMission(*next.map);
    mission_.swap(next.mission);
    map_.swap(next.map);
    // The old mission tells its map that it goes; the map follows.
    next.mission.reset();
    next.map.reset();

    const TLoadResult result = load(*mission_);

    DropLoadingNodes(tree_);
    tree_.SetSelected(tree_.Count() > 0 ? tree_.TopLevel(0) : nullptr);

    status(umain_rsloadingmap);
    if (frame_)
        frame_->ShowMissionMap();
    status(umain_rsloadingimages);

    map_->SetQuiet(false);
    SelectGeneric();
    Notify(dcTree | dcMapObjects | dcSelection);
    // The new mission is on the map before the operation goes on (a plain open then writes its
    // script while the loading display lets paint events through). It is drawn before the tree
    // view takes the tree: the names the map gives the nodes it draws reach the view in its
    // reset, not one by one.
    RedrawMap();
    showTree.dismiss();
    if (frame_)
        frame_->AttachTree();
    return result;
}

void TMissionDocument::SelectGeneric() {
    if (TTreeNode* generic = mission_->FindNode(Rs(umissionobjects_rsgeneric)))
        tree_.SetSelected(generic);
}

void TMissionDocument::SetFileName(const QString& fileName) {
    const auto [folder, name] = SplitFileName(fileName);
    SetFileName(folder, name);
}

void TMissionDocument::SetFileName(const QString& folder, const QString& name) {
    const QString before = state_.FullFileName();
    state_.SetCurrentlyEditName(name);
    state_.SetCurrentlyEditPath(folder);
    if (state_.FullFileName() != before)
        Notify(dcFileName);
}

void TMissionDocument::SetScriptText(const QString& text, bool saved) {
    SetScriptUtf8(text.toUtf8(), saved);
}

void TMissionDocument::SetScriptUtf8(QByteArray utf8, bool saved) {
    // Told also when the text stays: the Script page takes it as a new text (its undo emptied).
    scriptUtf8_ = std::move(utf8);
    scriptTextSaved_ = saved;
    scriptShownWhole_ = true;
    incompleteFileOnPage_ = false;
    Notify(dcScriptText);
}

bool TMissionDocument::QuerySaveChanges(const std::function<void()>& save) {
    return state_.QuerySaveChanges(prompts_, save);
}

// ---- New and open -----------------------------------------------------------------------------

TLoadResult TMissionDocument::New(const QString& script) {
    const TBatch batch(*this);
    TLoadingDisplay display(progress_);
    const QString before = state_.FullFileName();
    state_.SetCurrentlyEditName(UntitledName);
    if (state_.FullFileName() != before)
        Notify(dcFileName);
    state_.SetFileKind(TMissionFileKind::Encoded);
    incompleteLoadFile_.clear();
    // The text of the mission before is not checked again: its copy goes with it.
    scriptComesBack_.clear();
    SetScriptText(script);
    const TLoadResult result = ReplaceMission([&](TMissionData& mission) {
        return LoadMission(mission, script, TMissionFileKind::Text);
    });
    // The Script page shows the script made from the new tree.
    ScriptFromTree();
    MarkModified();
    return result;
}

std::optional<TOpenResult> TMissionDocument::Open(const QString& fileName, TMissionFileKind kind) {
    // A name that exists but is no regular file is not opened: a folder holds no mission, and a
    // named pipe would keep the read waiting for a writer.
    if (const QFileInfo file(fileName); file.exists() && !file.isFile()) {
        prompts_.MessageDlg(Rs(ufiles_rsnotafile) + QDir::toNativeSeparators(fileName),
                            TMsgDlgType::Error, mbOK);
        return std::nullopt;
    }
    // The bytes decide how the file is read: an encoded file opened with the plain open, or the
    // reverse, is read as what it is, and the document remembers that kind for Save. A file with
    // no mission command in either kind is not opened: the document stays as it is.
    const std::optional<TMissionFileKind> readKind = ReadableFileKind(fileName, kind);
    if (!readKind) {
        prompts_.MessageDlg(Rs(ufiles_rsnomissioncommands) + QDir::toNativeSeparators(fileName),
                            TMsgDlgType::Error, mbOK);
        return std::nullopt;
    }
    // The text of the mission before is not checked again: its copy goes with it.
    scriptComesBack_.clear();
    // The rest follows the open the user chose.
    const bool encoded = kind == TMissionFileKind::Encoded;
    TOpenResult opened;
    std::optional<QString> fileText;
    {
        const TBatch batch(*this);
        TLoadingDisplay display(progress_);
        if (frame_)
            frame_->OpenAccepted(fileName, kind);
        SetFileName(fileName);
        state_.SetFileKind(*readKind);
        opened.Load = ReplaceMission(
            [&](TMissionData& mission) { return LoadMission(mission, fileName, *readKind); });
        // A save over this file asks first while it would lose what the load could not read.
        incompleteLoadFile_ = opened.Load.Ok() ? QString() : fileName;

        // The Script page's text is that of the new mission: made from its tree by the plain
        // open, and empty after the encoded one; the file's own text when lines were left out.
        if (!opened.Load.Unread.empty())
            fileText = FileText(fileName, *readKind);
        if (fileText) {
            SetScriptText(*fileText);
            incompleteFileOnPage_ = true;
            opened.FileTextShown = true;
        } else {
            SetScriptText(QString());
            if (!encoded)
                opened.ScriptMade = ScriptFromTree();
        }
        if (encoded && opened.Load.Ok())
            MarkSaved();
        else
            MarkModified();
    }
    // The lines the load did not take up are named once the mission is on screen, and the Script
    // page that holds them is in front.
    if (fileText && frame_)
        frame_->FileTextShown(opened.Load.Unread.front().Line);
    if (!opened.Load.Unread.empty()) {
        QString message = UnreadLinesMessage(opened.Load.Unread);
        if (fileText)
            message += QStringLiteral("\n\n") + Rs(ufiles_rsunreadlinesonscript);
        prompts_.DetailedMessageDlg(message, UnreadLinesDetails(opened.Load.Unread),
                                    TMsgDlgType::Warning, mbOK);
    }
    return opened;
}

// ---- Saving -----------------------------------------------------------------------------------

bool TMissionDocument::Save(TScriptSource* fromScript) {
    if (state_.IsUntitled())
        return false;
    return SaveDocument(state_.FullFileName(), state_.FileKind(), fromScript);
}

bool TMissionDocument::SaveAs(const QString& fileName, TMissionFileKind kind,
                              TScriptSource* fromScript) {
    const TBatch batch(*this);
    if (!SaveDocument(fileName, kind, fromScript))
        return false;
    SetFileName(fileName);
    return true;
}

bool TMissionDocument::SaveDocument(const QString& fileName, TMissionFileKind kind,
                                    TScriptSource* fromScript) {
    // The page's text, grown from the file's own, has passed the re-read check.
    const bool overIncompleteLoad =
        SameFile(fileName, incompleteLoadFile_) && !(fromScript && incompleteFileOnPage_);
    if (overIncompleteLoad && prompts_.MessageDlg(Rs(umain_rsmissingcommandssave),
                                                  TMsgDlgType::Warning, mbYes | mbNo) != mrYes)
        return false;
    const TBatch batch(*this);
    if (fromScript) {
        if (fromScript->Read)
            TreeFromScript(fromScript->Text, *fromScript->Read);
        else
            TreeFromScript(fromScript->Text);
    }
    QString saved;
    if (!SaveMission(*mission_, fileName, kind, fromScript ? &saved : nullptr))
        return false;
    // The Script page shows what the file holds.
    if (fromScript && saved != fromScript->Text)
        SetScriptText(saved, true);
    state_.SetFileKind(kind);
    if (overIncompleteLoad)
        incompleteLoadFile_.clear();
    MarkSaved();
    return true;
}

// ---- Script and tree --------------------------------------------------------------------------

TScriptRereadCheck TMissionDocument::CheckScript(const QString& text, TScriptRead* read) {
    // The read takes the blocks that the mission before gave back.
    release_.Finish();
    // The check reads the text into a mission of its own, beside this one. This one's markers go
    // first, and with them the room they take: a check is followed by the re-read that replaces
    // this mission, or by the user's refusal on the Script page, after which the map's next
    // redraw makes them again. An empty text is not read, and the map stays as it is.
    if (!text.isEmpty())
        map_->ReleaseMarkers();
    const QString given = scriptShownWhole_ ? QString() : ScriptText();
    TScriptRereadCheck check;
    try {
        check = CheckScriptReread(text, progress_, read, ComesBackView(),
                                  scriptShownWhole_ ? nullptr : &given);
    } catch (...) {
        // A check that fails (out of memory, say) leaves this mission in place: its map is
        // redrawn, and so gets its markers back.
        {
            const TBatch batch(*this);
            redrawWanted_ = true;
        }
        throw;
    }
    // A text found to come back for the first time is kept, in UTF-8 and not as the caller's
    // string, which can go once the check's mission is taken (before the map is built for it):
    // half the size, or none at all when it is the script the document gave the page (compared
    // where it is, with no copy made).
    if (check.ComesBack && !check.Known) {
        const bool givenAscii = scriptUtf8_.size() >= text.size() && IsAscii(scriptUtf8_);
        if (scriptUtf8_.size() >= text.size() &&
            QAnyStringView::equal(text, Utf8View(scriptUtf8_, givenAscii))) {
            scriptComesBack_ = scriptUtf8_;
            scriptComesBackAscii_ = givenAscii;
        } else {
            scriptComesBack_ = text.toUtf8();
            // UTF-8 of the same length as the text holds no character beyond ASCII.
            scriptComesBackAscii_ = scriptComesBack_.size() == text.size();
        }
    }
    return check;
}

QAnyStringView TMissionDocument::ComesBackView() const {
    return Utf8View(scriptComesBack_, scriptComesBackAscii_);
}

void TMissionDocument::PageTextRead() {
    // The page's text, grown from the incomplete file's own, has passed the re-read check: what
    // the tree lacks of the file now, the user has been asked about.
    if (incompleteFileOnPage_)
        incompleteLoadFile_.clear();
}

std::optional<TLoadResult> TMissionDocument::TreeFromScript(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    PageTextRead();
    const TBatch batch(*this);
    const TLoadResult result = ReplaceMission(
        [&](TMissionData& mission) { return LoadMission(mission, text, TMissionFileKind::Text); });
    MarkModified();
    return result;
}

std::optional<TLoadResult> TMissionDocument::TreeFromScript(const QString& text,
                                                            TScriptRead& read) {
    if (!read.Mission)
        return TreeFromScript(text);
    PageTextRead();
    const TBatch batch(*this);
    // The check read the text already: its tree becomes the document's, and the reports of that
    // read are shown now, as a read of the text would show them.
    const TLoadResult result = ReplaceMission(
        [&](TMissionData& mission) {
            mission.Tree().SwapContents(read.Mission->Tree());
            if (errors_) {
                for (const QString& error : read.Errors)
                    errors_->ShowError(error);
            }
            return read.Result;
        },
        true);
    read = TScriptRead();
    MarkModified();
    return result;
}

bool TMissionDocument::ScriptFromTree(bool progress) {
    if (tree_.Count() == 0)
        return true;
    const TBatch batch(*this);
    std::optional<QByteArray> script;
    {
        const auto restore =
            qScopeGuard([this, sink = mission_->ProgressSink] { mission_->ProgressSink = sink; });
        if (!progress || (frame_ && !frame_->LoadingDisplayVisible()))
            mission_->ProgressSink = nullptr;
        // Made in UTF-8, which the Script page's editor holds: no text of twice the size first.
        script = MissionScriptUtf8(*mission_);
        if (!script) {
            if (frame_)
                frame_->ScriptNotMade();
            return false;
        }
    }
    // One step that cannot be undone: the text before it belonged to another tree.
    SetScriptUtf8(std::move(*script));
    MarkModified();
    return true;
}

} // namespace ulv
