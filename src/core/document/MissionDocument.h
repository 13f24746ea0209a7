#pragma once

// The mission document: the one mission the window edits, with its tree, its document state
// (file name, folder, kind, modified mark) and the script text the Script page shows. New, the
// opens, the saves and the two conversions between script and tree run here, each in one
// place, and every change comes out as one notification to the listeners: DocumentChanged with
// the bits of what changed.
//
// A change made inside a TBatch is told once, when the outermost batch ends; every operation of
// the document runs as one batch, so a load that adds thousands of nodes is told once. Outside a
// batch every change of the tree is told at once.
//
// The document's map follows the notification before the listeners are told: a notification
// with dcSelection gives the map the tree's selected node's object as its selection, and one
// with dcMapObjects rebuilds the map's grid and redraws the map (TMissionMap::RefreshMap, whose
// hooks present the map view, the minimap, the selection labels and the Village page's team
// list), once per batch. Every edit of the mission ends in MarkModified(dcMapObjects): the tree
// editor's operations (which change the tree and mark the map's grid dirty only), which the
// document runs itself, each as one batch (EditTree), so that deleting a team with thousands of
// objects redraws the map once, after the last node went; and the map's own edits, which its map
// tells the document of (TMapOwner::MapEdited), each of the map's operations (a press, a drop,
// placing) running as one batch of the document (TMapOwner::MapOperationBegins), so that a drop
// with its selection and its node's new text is told once. The map's requests to edit or delete
// the tree's selected node (a double click, its popup, the delete mode of placing) are the tree
// editor's operations too, which the document runs (TMapOwner::EditSelectedNode,
// DeleteSelectedNode) with the answers the window gave it (SetEditAnswers), inside the map's
// operation, so that a double click's edit or a press's delete is one batch and one
// notification. The document is the only one that redraws the map, at the end of its outermost
// batch (and once in the middle of replacing the mission, see below): the map's own operations
// (the mouse, placing, a palette choice, a game map shown, the display filters) say at their end
// that what the map shows changed (TMissionMap::TOperation::ShownChanged), and objects freed
// outside them say so too (TMapOwner::MapChanged); the document redraws at its batch's end (at
// once outside a batch), without rebuilding the grid unless map objects changed.
//
// The modified mark has two doors only, MarkModified and MarkSaved: every edit of the window (the
// tree's, the map's, the command palette's, the typing in the Script page) ends in MarkModified,
// and the caption and the file and modified panels follow dcFileName and dcModified. The
// operations set it as the window always has: an open leaves the document saved only when an
// encoded open read the whole file; New, a re-read of the script and a script made from the tree
// leave it modified; a save that wrote the file leaves it saved.
//
// An open that reported commands it could not read (or lines it did not take up) remembers its
// file: a save over that file asks first (rsmissingcommandssave), since what the load could not
// read would be missing from it. Yes writes it and forgets the file; No writes nothing. New and
// another open forget it too.
//
// The lines an open left out stay within the user's reach: the Script page is given the file's
// own text, with them in place, instead of the script of the tree, and the frame shows that page
// (TMissionFrame::FileTextShown). Whatever of that text then goes into the tree (a switch to the
// Map page, a save from the Script page) has passed the window's re-read check, which names every
// line that would be lost; so once it has, the file is forgotten, and a save of the page's text
// over it asks nothing more.
//
// Replacing the mission follows one order, which the window's views rely on:
//   the loading display shows "Unloading current mission"; the frame's tree view leaves the
//   tree (DetachTree); the old mission's objects go, told to its map, quiet meanwhile (when the
//   new mission was read already, the old one's nodes and objects are then freed on a thread of
//   their own, beside the window's work: mission/ReleaseThread.h; the frame may have that wait
//   until the window has shown the new mission, FreeReplacedMissionLater); the new
//   mission takes the tree, its map quiet, and is given to the frame (AttachMission) before the
//   old one is freed; the load runs; the placeholders a load leaves go; the first node is
//   selected; "Loading map", the frame's map (ShowMissionMap), "Loading images"; the new mission
//   stops being quiet; the Generic node is selected; the map is redrawn once; the tree view
//   takes the tree again (AttachTree, also when the load fails on its way).
//
// The document reports through the ports the core already has: the error sink and the progress
// sink (both optional; null = silent) and the prompts.

#include "document/DocumentListener.h"
#include "document/DocumentState.h"
#include "map/MapData.h"
#include "map/MissionMap.h"
#include "mission/FileKind.h"
#include "mission/MissionData.h"
#include "mission/MissionTree.h"
#include "mission/ReleaseThread.h"
#include "mission/TreeEditHost.h"
#include "script/Loader.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ulv {

class TErrorSink;
class TGenericMissionObject;
class TProgressSink;
class TPrompts;
struct TScriptRead;
struct TScriptRereadCheck;

// The Script page's text going into the tree before a save: the text as the reader takes it, and
// the mission the re-read check already read it into (document/ScriptReread.h; may be null or
// hold no mission, then the text is read again).
struct TScriptSource {
    QString Text;
    TScriptRead* Read = nullptr;
};

// What an open did.
struct TOpenResult {
    TLoadResult Load;
    // The plain open makes the script of the new tree for the Script page; false when that
    // failed (reported), and the Script page has no text.
    bool ScriptMade = true;
    // Lines were left out and the Script page was given the file's own text.
    bool FileTextShown = false;
};

class TMissionDocument : private TTreeObserver, private TMapOwner {
  public:
    // An empty mission on the document's tree; saved, "Untitled", encoded.
    TMissionDocument(TErrorSink* errors, TProgressSink* progress, TPrompts& prompts);
    ~TMissionDocument() override;
    TMissionDocument(const TMissionDocument&) = delete;
    TMissionDocument& operator=(const TMissionDocument&) = delete;

    TMissionTree& Tree() { return tree_; }
    const TMissionTree& Tree() const { return tree_; }
    TMissionData& Mission() { return *mission_; }
    // The map that shows the mission; the document owns it beside the mission.
    TMissionMap& MissionMap() { return *map_; }
    // The game map every mission of the document is shown on.
    TMapData& GameMap() { return gameMap_; }
    const TDocumentState& State() const { return state_; }
    void SetFrame(TMissionFrame* frame) { frame_ = frame; }
    // Frees the nodes of the mission replaced last, beside the caller's thread, when they wait
    // for it (TMissionFrame::FreeReplacedMissionLater); nothing otherwise.
    void FreeReplacedMission() { release_.Start(); }
    // The script the document last gave the Script page: made from the tree, the script of New,
    // the file's text after a save from the Script page; empty after an encoded open. It is kept
    // in UTF-8, as the editor holds it (ScriptUtf8); ScriptText() decodes it.
    QString ScriptText() const { return QString::fromUtf8(scriptUtf8_); }
    const QByteArray& ScriptUtf8() const { return scriptUtf8_; }
    // True when ScriptText() is what a save from the Script page wrote: the same script as the
    // page's, as the file holds it (the page keeps its caret and view). False for a new text.
    bool ScriptTextSaved() const { return scriptTextSaved_; }

    // Ties the document to the file name in folder (folder ends with a separator) without
    // reading or writing anything; the empty document of the start uses it.
    void SetFileName(const QString& folder, const QString& name);

    // Listeners are not owned; a listener removes itself before it goes.
    void AddListener(TDocumentListener* listener);
    void RemoveListener(TDocumentListener* listener);

    // Changes made while a batch lives are told once, when the outermost batch ends (the map
    // redrawn first when they include dcMapObjects).
    class TBatch {
      public:
        explicit TBatch(TMissionDocument& document);
        ~TBatch();
        TBatch(const TBatch&) = delete;
        TBatch& operator=(const TBatch&) = delete;

      private:
        TMissionDocument& document_;
    };

    // ---- The modified mark: its only two doors -------------------------------------------
    // Marks the document modified and tells what (with dcModified when the mark changes).
    void MarkModified(TDocumentChanges what = 0);
    void MarkSaved();

    // ---- Edits of the mission ---------------------------------------------------------------
    // The answers of the user that the tree editor's operations ask for (the message boxes, the
    // command dialogs, the map-file form, the comment prompt): the window gives its own once, at
    // its start, and takes them back (null) before they go. Without them every message box goes
    // to the document's prompts and no dialog is shown (a dialog is cancelled, the comment prompt
    // gives its default back).
    void SetEditAnswers(TTreeEditAnswers* answers);
    // Runs one of the tree editor's operations (mission/TreeOps.h, TeamOps.h, TreeItemEdit.h)
    // on the mission as one batch: what it asks the user goes to the edit answers, and when it
    // changes the mission the document is marked modified with dcMapObjects. Returns what it
    // returns. The tree panel runs its commands so, and the document runs the map's requests so
    // (a double click, the map popup's Properties and Delete, a press in the delete mode of
    // placing: EditTreeItem and DeleteNode on the tree's selected node), inside the map's
    // operation when it made one, so that the request is one batch with it.
    template <class R> R EditTree(R (*operation)(TMissionData&, TTreeEditHost&)) {
        const TBatch batch(*this);
        TTreeEdit edit(*this, *answers_);
        return operation(*mission_, edit);
    }

    // ---- Document commands ------------------------------------------------------------------
    // The unsaved-changes question (TDocumentState::QuerySaveChanges); save runs on Yes.
    bool QuerySaveChanges(const std::function<void()>& save);

    // A new mission from its script (document/NewMissionScript.h): "Untitled" (the folder stays),
    // encoded, modified; the Script page shows the script made from its tree.
    TLoadResult New(const QString& script);

    // Opens a mission file with the open of kind (Encoded or Plain). The bytes decide how it is
    // read; a file with no mission command either way is refused with an error box and changes
    // nothing (nothing returned). The plain open makes the Script page's script from the tree;
    // the encoded one leaves it empty. After either, when the load did not take up lines, the
    // Script page has the file's own text instead (see above), and those lines are named in a
    // warning (every one of them in its details) once the listeners have the new mission.
    std::optional<TOpenResult> Open(const QString& fileName, TMissionFileKind kind);

    // Writes the document's file in its kind; false (nothing done) while it is "Untitled".
    bool Save(TScriptSource* fromScript = nullptr);
    // Writes fileName in kind (Encoded or Plain) and ties the document to it.
    bool SaveAs(const QString& fileName, TMissionFileKind kind,
                TScriptSource* fromScript = nullptr);

    // The window tells whether the Script page took the whole of the text it was given last
    // (ScriptText()). A page that did not holds less than the document gave it: until the next
    // text, its checks compare it against what it was given as well.
    void ScriptShown(bool whole) { scriptShownWhole_ = whole; }

    // The re-read check of the Script page's text (CheckScriptReread, with the document's
    // progress sink). The document keeps the last text found to come back as it is, so that a
    // check of that same text again (a switch back and forth without typing) only reads it.
    // After a text the page could not take whole, the lines of that text the page's text lacks
    // are lost too (TScriptRereadCheck::NotShown).
    TScriptRereadCheck CheckScript(const QString& text, TScriptRead* read);

    // Reads the Script page's text into a new tree (the empty text: nothing, no result) and
    // marks the document modified.
    std::optional<TLoadResult> TreeFromScript(const QString& text);
    // The same with the re-read check's mission: its tree becomes the document's and its error
    // reports are shown now; read is emptied. Without a mission in read, the text is read.
    std::optional<TLoadResult> TreeFromScript(const QString& text, TScriptRead& read);
    // Makes ScriptText() from the tree and marks the document modified; an empty tree changes
    // nothing. False (reported, text kept) when the script could not be made. Without progress,
    // or while the frame's loading display cannot be seen, the writer runs without it.
    bool ScriptFromTree(bool progress = true);

  private:
    // The host of one tree operation: the document's modified mark, the caller's answers.
    class TTreeEdit final : public TTreeEditHost {
      public:
        TTreeEdit(TMissionDocument& document, TTreeEditAnswers& answers)
            : document_(document), answers_(answers) {}
        void MarkModified() override;
        TPrompts& Prompts() override;
        bool EditObject(TGenericMissionObject& object) override;
        std::optional<QString> EditMapFile(const QString& current) override;
        QString InputBox(const QString& caption, const QString& prompt,
                         const QString& defaultText) override;

      private:
        TMissionDocument& document_;
        TTreeEditAnswers& answers_;
    };

    // The answers while the window has given none: message boxes through the document's prompts,
    // no dialog.
    class TNoDialogs final : public TTreeEditAnswers {
      public:
        explicit TNoDialogs(TPrompts& prompts) : prompts_(prompts) {}
        TPrompts& Prompts() override { return prompts_; }
        bool EditObject(TGenericMissionObject&) override { return false; }
        std::optional<QString> EditMapFile(const QString&) override { return std::nullopt; }
        QString InputBox(const QString&, const QString&, const QString& defaultText) override {
            return defaultText;
        }

      private:
        TPrompts& prompts_;
    };

    // A mission with the map that shows it.
    struct TShownMission {
        std::unique_ptr<TMissionData> mission;
        std::unique_ptr<TMissionMap> map;
    };
    // A new empty mission on the document's tree, with its map on the document's game map.
    TShownMission NewMission();
    // read: load only takes a tree read before (the old mission's nodes may then be freed
    // beside the rest of the work, the pools having no load to serve meanwhile).
    TLoadResult ReplaceMission(const std::function<TLoadResult(TMissionData&)>& load,
                               bool read = false);
    void SelectGeneric();
    bool SaveDocument(const QString& fileName, TMissionFileKind kind, TScriptSource* fromScript);
    void SetFileName(const QString& fileName);
    void SetScriptText(const QString& text, bool saved = false);
    void SetScriptUtf8(QByteArray utf8, bool saved = false);
    // scriptComesBack_ as a text to compare the page's text with.
    QAnyStringView ComesBackView() const;
    // The Script page's text goes into the tree (it passed the window's re-read check).
    void PageTextRead();
    void Notify(TDocumentChanges what);
    // A batch begins and ends (TBatch); the outermost end redraws the map and tells the
    // listeners.
    void BeginBatch();
    void EndBatch();
    // The map redrawn (nothing while the map is quiet), its grid rebuilt first when map objects
    // changed.
    void RedrawMap();
    // TMapOwner: the map's own operations changed what it shows; it is redrawn when the batch
    // ends.
    void MapChanged(TMissionMap& missionMap) override;
    // TMapOwner: the map's own edits (a drop, placing, deleting) changed the mission.
    void MapEdited(TMissionMap& missionMap) override;
    // TMapOwner: one of the map's own operations (a press, a drop, placing) runs as one batch.
    void MapOperationBegins() override;
    void MapOperationEnds() override;
    // TMapOwner: the map's requests, the tree editor's edit and delete of the selected node.
    void EditSelectedNode(TMissionMap& missionMap) override;
    void DeleteSelectedNode(TMissionMap& missionMap) override;
    // The map shows the tree's selected node's object as its selection (none for a node without
    // one, or no node), when a batch that changed the selection ends.
    void FollowSelection();

    // TTreeObserver: the tree's changes become dcTree and dcSelection.
    void AfterInsert(TTreeNode* parent, int first, int last) override;
    void AfterRemove(TTreeNode* parent, int first, int last) override;
    void NodeChanged(TTreeNode* node) override;
    void SelectionChanged(TTreeNode* node) override;
    void AfterMove(TTreeNode* parent, int from, int to) override;
    void AfterReset() override;

    TErrorSink* errors_;
    TProgressSink* progress_;
    TPrompts& prompts_;
    TMissionFrame* frame_ = nullptr;
    TNoDialogs noDialogs_{prompts_};
    // The window's answers (SetEditAnswers), else noDialogs_.
    TTreeEditAnswers* answers_ = &noDialogs_;
    // Declared before the missions, so it outlives every map shown on it.
    TMapData gameMap_;
    TMissionTree tree_;
    std::unique_ptr<TMissionData> mission_;
    // The map of mission_. Either may go first: a map detaches from its mission, a mission that
    // goes tells its map.
    std::unique_ptr<TMissionMap> map_;
    TDocumentState state_;
    QByteArray scriptUtf8_;
    bool scriptTextSaved_ = false;
    // Whether the Script page took the whole of scriptUtf8_ (ScriptShown).
    bool scriptShownWhole_ = true;
    // The last text the re-read check found to come back as it is (of this mission: an open or a
    // new mission lets it go), in UTF-8: the bytes of scriptUtf8_ when it is that script (the
    // page's text as the document gave it), so that it holds no copy of its own then; and
    // whether it is plain ASCII, which compares faster (ComesBackView).
    QByteArray scriptComesBack_;
    bool scriptComesBackAscii_ = false;
    // The file of an open that could not read everything; a save over it asks first.
    QString incompleteLoadFile_;
    // The Script page's text is that file's own text (or the user's edit of it).
    bool incompleteFileOnPage_ = false;
    std::vector<TDocumentListener*> listeners_;
    int batchDepth_ = 0;
    TDocumentChanges pending_ = 0;
    // A change with dcMapObjects came since the map was last redrawn by the document.
    bool mapStale_ = false;
    // The map asked for a redraw since the document last redrew it (MapChanged).
    bool redrawWanted_ = false;
    // Frees the nodes of a mission replaced by one read before.
    TReleaseThread release_;
};

} // namespace ulv
