// The mission document without a window: the opens of every kind, the saves and their round
// trips, the save policy after an incomplete load, the placeholders of a load, the one
// notification per operation and per batch, the two doors of the modified mark, and the
// conversions between script and tree.

#include "FakeTreeEditHost.h"
#include "Fakes.h"
#include "ScriptFixtures.h"
#include "ScriptedPrompts.h"
#include "TreeDump.h"

#include "MapOf.h"
#include "MapTestKit.h"
#include "base/BlockPool.h"
#include "document/MissionDocument.h"
#include "document/ScriptReread.h"
#include "i18n/Strings.h"
#include "map/MapMouse.h"
#include "map/MapTables.h"
#include "map/MissionGrid.h"
#include "map/MissionMap.h"
#include "map/Placing.h"
#include "mission/LoadingNodes.h"
#include "mission/MissionObject.h"
#include "mission/TeamOps.h"
#include "mission/TreeItemEdit.h"
#include "mission/TreeOps.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>
#include <type_traits>
#include <vector>

#include <sys/stat.h>

using namespace ulv;
using namespace Qt::StringLiterals;

namespace {

// A small single-player mission; lowerCaseHouse writes its house line in lower case, which the
// load does not take up.
QString SmallScript(bool lowerCaseHouse = false) {
    return u"!SET_MAP \"data\\mission\\sMaps\\valley.map\"\r\n!SET_MAX_PLAYER 2\r\n"
           u"!SET_CURR_PLAYER 0\r\n!SET_HUMAN_PLAYER 0\r\n!ENABLE_PLAYER 0\r\n"_s +
           (lowerCaseHouse ? u"!set_house 21 12 34\r\n"_s : u"!SET_HOUSE 21 12 34\r\n"_s) +
           u"!SET_CURR_PLAYER 1\r\n!ENABLE_PLAYER 1\r\n!SET_AI_PLAYER\r\n"_s;
}

const QString OtherScript = u"!SET_MAP \"data\\mission\\sMaps\\hills.map\"\r\n!SET_MAX_PLAYER 1\r\n"
                            u"!SET_CURR_PLAYER 0\r\n!SET_HUMAN_PLAYER 0\r\n!ENABLE_PLAYER 0\r\n"_s;

// The tree a mission of its own reads from the script, without the selection mark.
QString ReferenceDump(const QString& script) {
    TTestMission mission;
    LoadMission(*mission, script, TMissionFileKind::Text);
    return DumpTree(mission->Tree()).replace(u" *\n"_s, u"\n"_s);
}

// The tree a mission of its own reads from a file.
QString ReferenceFileDump(const QString& path, TMissionFileKind kind) {
    TTestMission mission;
    LoadMission(*mission, path, kind);
    return DumpTree(mission->Tree()).replace(u" *\n"_s, u"\n"_s);
}

QString Dump(const TMissionDocument& document) {
    return DumpTree(document.Tree()).replace(u" *\n"_s, u"\n"_s);
}

// The bytes a mission of its own writes for the script in kind.
QByteArray ReferenceBytes(const QString& script, TMissionFileKind kind) {
    TTestMission mission;
    LoadMission(*mission, script, TMissionFileKind::Text);
    QTemporaryDir folder;
    const QString file = folder.filePath(u"reference"_s);
    return SaveMission(*mission, file, kind) ? ReadFileBytes(file) : QByteArray("<not saved>");
}

bool HasLoadingNode(const TMissionTree& tree) {
    for (int i = 0; i < tree.TopLevelCount(); ++i) {
        if (tree.TopLevel(i)->Text() == Rs(TRs::umissionobjects_rsloadingwait))
            return true;
    }
    return false;
}

// Keeps every notification.
class TRecordingListener : public TDocumentListener {
  public:
    void DocumentChanged(TDocumentChanges what) override { Calls.push_back(what); }
    QList<TDocumentChanges> Calls;
};

// The window's part of a replacement, logged with the progress sink's status lines, and the
// map's redraws.
class TRecordingFrame : public TMissionFrame, public TMapHooks {
  public:
    explicit TRecordingFrame(TMissionDocument& document) : document_(document) {}
    void DetachTree() override { Log << u"DetachTree"_s; }
    void AttachMission(TMissionMap& missionMap) override {
        // The old mission is still the document's; the new one has taken the tree, and the tree
        // tells the new one's map of its objects.
        const bool treeTaken = &document_.Mission() != &missionMap.Mission() &&
                               document_.Tree().AttachedMap() == &missionMap;
        Log << u"AttachMission quiet=%1 treeTaken=%2"_s.arg(missionMap.Quiet()).arg(treeTaken);
        missionMap.SetHooks(this);
    }
    void ShowMissionMap() override { Log << u"ShowMissionMap"_s; }
    void AttachTree() override {
        Log << u"AttachTree quiet=%1"_s.arg(MapOf(document_.Mission()).Quiet());
    }
    void OpenAccepted(const QString& fileName, TMissionFileKind kind) override {
        // Nothing of the document has changed yet.
        Log << u"OpenAccepted %1 %2 name=%3"_s.arg(QFileInfo(fileName).fileName())
                   .arg(int(kind))
                   .arg(document_.State().CurrentlyEditName());
    }
    bool LoadingDisplayVisible() const override { return DisplayVisible; }
    void ScriptNotMade() override { Log << u"ScriptNotMade"_s; }
    void FileTextShown(int line) override { Log << u"FileTextShown %1"_s.arg(line); }
    bool DisplayVisible = true;
    void RefreshMap(TMissionMap& missionMap) override {
        const TTreeNode* selected = missionMap.Mission().Tree().Selected();
        Log << u"RefreshMap selected=%1"_s.arg(selected ? selected->Text() : u"none"_s);
    }
    void ShowSelection(TMissionMap&, TGenericMissionObject*) override {}
    bool FreeReplacedMissionLater() override {
        ++FreeLaterAsked;
        return FreeLater;
    }
    QStringList Log;
    bool FreeLater = false;
    int FreeLaterAsked = 0;

  private:
    TMissionDocument& document_;
};

// A document with recording sinks and scripted prompts, told to a recording listener.
struct TDocumentKit {
    TRecordingErrorSink Errors;
    TRecordingProgressSink Progress;
    TScriptedPrompts Prompts;
    TMissionDocument Document{&Errors, &Progress, Prompts};
    TRecordingListener Listener;
    QTemporaryDir Folder;

    TDocumentKit() { Document.AddListener(&Listener); }
    ~TDocumentKit() { Document.RemoveListener(&Listener); }
    QString File(const QString& name) const {
        return QDir::toNativeSeparators(Folder.filePath(name));
    }
};

// The tree editor's host as the window is: every mark says the map's objects may have changed.
class TDocumentEditHost : public TFakeTreeEditHost {
  public:
    explicit TDocumentEditHost(TMissionDocument& document) : document_(document) {}
    void MarkModified() override {
        TFakeTreeEditHost::MarkModified();
        document_.MarkModified(dcMapObjects);
    }

  private:
    TMissionDocument& document_;
};

// SmallScript with attacks AI attacks in its AI team (Team 2), numbered 0 to 999 over and over.
QString SmallScriptWithAttacks(int attacks) {
    QString script = SmallScript();
    for (int i = 0; i < attacks; ++i)
        script += u"!SET_AI_ATTACK TYPE 0\r\n!SET_AI_ATTACK TOTAL_AMOUNT 20\r\n"
                  u"!SET_AI_ATTACK TARGET 0\r\n!COPY_AI_ATTACK %1\r\n"_s.arg(i);
    return script;
}

// Three teams; the second (an AI team) has roads roads, the first one house.
QString ThreeTeams(int roads) {
    QString script = u"!SET_MAP \"data\\mission\\sMaps\\valley.map\"\r\n!SET_MAX_PLAYER 3\r\n"
                     u"!SET_CURR_PLAYER 0\r\n!SET_HUMAN_PLAYER 0\r\n!ENABLE_PLAYER 0\r\n"
                     u"!SET_HOUSE 21 12 34\r\n!SET_CURR_PLAYER 1\r\n!ENABLE_PLAYER 1\r\n"
                     u"!SET_AI_PLAYER\r\n"_s;
    for (int i = 0; i < roads; ++i)
        script += u"!SET_STREET %1 %2\r\n"_s.arg(i % 100).arg(i / 100 + 1);
    return script + u"!SET_CURR_PLAYER 2\r\n!ENABLE_PLAYER 2\r\n!SET_AI_PLAYER\r\n"_s;
}

enum class TMapEdit {
    DeleteTeam,
    DeleteAllRoads,
    DeleteRoad,
    MoveRoad,
    EditHouse,
    CancelNewRoad,
    ObjectsChanged,
    NodeText,
    Selection,
    WhileMapQuiet,
};

enum class TOperation {
    New,
    OpenEncoded,
    OpenPlain,
    TreeFromScript,
    TreeFromEmptyScript,
    ScriptFromTree,
    SaveAs,
    FailedSave,
    MarkModified,
    MarkSaved,
};

} // namespace

Q_DECLARE_METATYPE(TMissionFileKind)
Q_DECLARE_METATYPE(TOperation)
Q_DECLARE_METATYPE(TMapEdit)

class TestMissionDocument : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { DialogText.LoadTexts(); }
    void open_data();
    void open();
    void openRefusesWhatIsNoFile_data();
    void openRefusesWhatIsNoFile();
    void saveRoundTrip_data();
    void saveRoundTrip();
    void untitledSaveWritesNothing();
    void incompleteLoadSave_data();
    void incompleteLoadSave();
    void placeholdersDropped_data();
    void placeholdersDropped();
    void replaceOrder();
    void replacedMissionFreed_data();
    void replacedMissionFreed();
    void openTellsFrame_data();
    void openTellsFrame();
    void scriptWithoutVisibleDisplay_data();
    void scriptWithoutVisibleDisplay();
    void operationNotifiesOnce_data();
    void operationNotifiesOnce();
    void batches();
    void mapFollowsEdits_data();
    void mapFollowsEdits();
    void treeEditIsAnOperation_data();
    void treeEditIsAnOperation();
    void mapDropMarksDocument();
    void mapRequestsAreOperations_data();
    void mapRequestsAreOperations();
    void modifiedMark_data();
    void modifiedMark();
    void scriptAndTree();
    void switchesBackAndForth();
    void checkLetsMarkersGo();
    void failedCheckKeepsTheMap();
    void scriptWithoutMissionSaysWhy_data();
    void scriptWithoutMissionSaysWhy();
    void knownTextKeptApart_data();
    void knownTextKeptApart();
    void saveFromScriptPage();
    void pageHoldingLess_data();
    void pageHoldingLess();
};

// ---- Opening ----------------------------------------------------------------------------------

void TestMissionDocument::open_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TMissionFileKind>("openAs");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<TMissionFileKind>("readAs");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("scriptShown");
    // The lines left out: a warning, and the file's own text on the Script page.
    QTest::addColumn<bool>("unreadWarning");

    const auto encoded = TMissionFileKind::Encoded;
    const auto plain = TMissionFileKind::Plain;
    const QByteArray encodedBytes = MissionFileBytes(SmallScript(), true);
    const QByteArray plainBytes = MissionFileBytes(SmallScript(), false);
    QTest::newRow("encoded") << encodedBytes << encoded << true << encoded << true << false
                             << false;
    QTest::newRow("plain") << plainBytes << plain << true << plain << false << true << false;
    QTest::newRow("encoded file, plain open")
        << encodedBytes << plain << true << encoded << false << true << false;
    QTest::newRow("plain file, encoded open")
        << plainBytes << encoded << true << plain << true << false << false;
    QTest::newRow("incomplete: a line not taken up")
        << MissionFileBytes(SmallScript(true), true) << encoded << true << encoded << false << true
        << true;
    QTest::newRow("incomplete, plain open") << MissionFileBytes(SmallScript(true), false) << plain
                                            << true << plain << false << true << true;
    QTest::newRow("refused: empty")
        << QByteArray() << encoded << false << encoded << true << false << false;
    QTest::newRow("refused: prose") << QByteArray("Dear diary, today! nothing happened.\r\n")
                                    << plain << false << encoded << true << false << false;
}

void TestMissionDocument::open() {
    QFETCH(QByteArray, bytes);
    QFETCH(TMissionFileKind, openAs);
    QFETCH(bool, opened);
    QFETCH(TMissionFileKind, readAs);
    QFETCH(bool, saved);
    QFETCH(bool, scriptShown);
    QFETCH(bool, unreadWarning);

    TDocumentKit kit;
    const QString file = kit.File(u"mission.dat"_s);
    WriteBytes(file, bytes);
    if (!opened)
        kit.Prompts.ExpectMessageDlg(mrOK)
            .Text(Rs(TRs::ufiles_rsnomissioncommands) + file)
            .Type(TMsgDlgType::Error);
    if (unreadWarning)
        kit.Prompts.ExpectMessageDlg(mrOK)
            .Containing(Rs(TRs::ufiles_rsunreadlinesonscript))
            .DetailsContaining(u"Line 6: !set_house 21 12 34"_s)
            .Type(TMsgDlgType::Warning);

    const std::optional<TOpenResult> result = kit.Document.Open(file, openAs);
    QVERIFY2(kit.Prompts.Verify(), qPrintable(kit.Prompts.Report()));
    QCOMPARE(result.has_value(), opened);
    const TDocumentState& state = kit.Document.State();
    if (!opened) {
        // Nothing changed: no tree, no name, nothing told.
        QCOMPARE(kit.Document.Tree().Count(), 0);
        QVERIFY(state.IsUntitled());
        QVERIFY(state.FileHasSaved());
        QVERIFY(kit.Listener.Calls.empty());
        return;
    }
    QCOMPARE(Dump(kit.Document), ReferenceDump(SmallScript(unreadWarning)));
    QCOMPARE(state.FullFileName(), file);
    QCOMPARE(state.FileKind(), readAs);
    QCOMPARE(state.FileHasSaved(), saved);
    QCOMPARE(result->Load.Ok(), !unreadWarning);
    QVERIFY(result->ScriptMade);
    QCOMPARE(kit.Document.ScriptText().isEmpty(), !scriptShown);
    QCOMPARE(result->FileTextShown, unreadWarning);
    if (unreadWarning)
        QCOMPARE(kit.Document.ScriptText(), SmallScript(true));
    else if (scriptShown)
        QCOMPARE(kit.Document.ScriptText(), GeneratedScript(kit.Document.Mission()));
    QCOMPARE(kit.Document.Tree().Selected()->Text(), Rs(TRs::umissionobjects_rsgeneric));
    QCOMPARE(kit.Document.Tree().AttachedMap(), static_cast<TMapLink*>(&kit.Document.MissionMap()));
    // The whole open is told once, whatever number of nodes it added.
    QCOMPARE(kit.Listener.Calls.size(), 1);
    const TDocumentChanges expected = dcTree | dcMapObjects | dcSelection | dcScriptText |
                                      dcFileName | (saved ? 0u : unsigned(dcModified));
    QCOMPARE(kit.Listener.Calls.front(), expected);
}

// ---- Saving -----------------------------------------------------------------------------------

void TestMissionDocument::openRefusesWhatIsNoFile_data() {
    // A name that exists but is no regular file is refused before it is opened: a named pipe
    // would keep the open waiting for a writer.
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << u"folder"_s;
    QTest::newRow("named pipe") << u"pipe"_s;
}

void TestMissionDocument::openRefusesWhatIsNoFile() {
    QFETCH(QString, kind);
    TDocumentKit kit;
    const QString name = kit.File(u"mission.dat"_s);
    if (kind == u"folder")
        QVERIFY(QDir().mkpath(name));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    kit.Prompts.ExpectMessageDlg(mrOK)
        .Text(Rs(TRs::ufiles_rsnotafile) + QDir::toNativeSeparators(name))
        .Type(TMsgDlgType::Error)
        .Buttons(mbOK);
    QVERIFY(!kit.Document.Open(name, TMissionFileKind::Encoded));
    QVERIFY2(kit.Prompts.Verify(), qPrintable(kit.Prompts.Report()));
    QCOMPARE(kit.Document.Tree().Count(), 0);
    QVERIFY(kit.Document.State().IsUntitled());
    QVERIFY(kit.Listener.Calls.empty());
}

void TestMissionDocument::saveRoundTrip_data() {
    QTest::addColumn<TMissionFileKind>("openAs");
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<TMissionFileKind>("saveKind");

    const auto encoded = TMissionFileKind::Encoded;
    const auto plain = TMissionFileKind::Plain;
    QTest::newRow("save encoded over itself") << encoded << false << encoded;
    QTest::newRow("save plain over itself") << plain << false << plain;
    QTest::newRow("encoded saved as plain") << encoded << true << plain;
    QTest::newRow("plain saved as encoded") << plain << true << encoded;
}

void TestMissionDocument::saveRoundTrip() {
    QFETCH(TMissionFileKind, openAs);
    QFETCH(bool, saveAs);
    QFETCH(TMissionFileKind, saveKind);

    TDocumentKit kit;
    const QString source = kit.File(u"source.dat"_s);
    WriteBytes(source, MissionFileBytes(SmallScript(), openAs == TMissionFileKind::Encoded));
    QVERIFY(kit.Document.Open(source, openAs));
    kit.Document.MarkModified();
    kit.Listener.Calls.clear();

    const QString target = saveAs ? kit.File(u"copy.txt"_s) : source;
    QVERIFY(saveAs ? kit.Document.SaveAs(target, saveKind) : kit.Document.Save());
    QVERIFY2(kit.Prompts.Verify(), qPrintable(kit.Prompts.Report()));
    QCOMPARE(ReadFileBytes(target), ReferenceBytes(SmallScript(), saveKind));
    QCOMPARE(kit.Document.State().FullFileName(), target);
    QCOMPARE(kit.Document.State().FileKind(), saveKind);
    QVERIFY(kit.Document.State().FileHasSaved());
    QCOMPARE(kit.Listener.Calls.size(), 1);
    QCOMPARE(kit.Listener.Calls.front(),
             TDocumentChanges(dcModified | (saveAs ? unsigned(dcFileName) : 0u)));

    // The file opens as a load reads it.
    TDocumentKit again;
    QVERIFY(again.Document.Open(target, saveKind));
    QCOMPARE(Dump(again.Document), ReferenceFileDump(target, saveKind));
    QCOMPARE(again.Document.State().FileKind(), saveKind);
}

void TestMissionDocument::untitledSaveWritesNothing() {
    TDocumentKit kit;
    kit.Document.New(SmallScript());
    QVERIFY(!kit.Document.Save());
    QVERIFY(!kit.Document.State().FileHasSaved());
    QVERIFY(QDir(kit.Folder.path()).isEmpty());
}

// What the Script page does before the save of incompleteLoadSave.
enum TPageBeforeSave {
    NoPage,        // the save is not from the Script page
    SavedFromPage, // the page's text (the file's own, as the open gave it) is saved
    PageReadFirst, // the page's text went into the tree (a switch to the Map page) first
    PageOfTheTree, // the page was given the tree's script, and that is saved
};

void TestMissionDocument::incompleteLoadSave_data() {
    QTest::addColumn<bool>("overSource");
    QTest::addColumn<bool>("newFirst");
    QTest::addColumn<int>("page");   // TPageBeforeSave
    QTest::addColumn<int>("answer"); // mrNone: no question
    QTest::addColumn<bool>("written");

    QTest::newRow("over its file, No") << true << false << int(NoPage) << int(mrNo) << false;
    QTest::newRow("over its file, Yes") << true << false << int(NoPage) << int(mrYes) << true;
    QTest::newRow("another file") << false << false << int(NoPage) << int(mrNone) << true;
    QTest::newRow("after New") << true << true << int(NoPage) << int(mrNone) << true;
    // The window checked the page's text, grown from the file's, before it goes into the tree.
    QTest::newRow("over its file, from the page")
        << true << false << int(SavedFromPage) << int(mrNone) << true;
    QTest::newRow("over its file, after the page went into the tree")
        << true << false << int(PageReadFirst) << int(mrNone) << true;
    QTest::newRow("over its file, from a page of the tree's script")
        << true << false << int(PageOfTheTree) << int(mrNo) << false;
}

void TestMissionDocument::incompleteLoadSave() {
    QFETCH(bool, overSource);
    QFETCH(bool, newFirst);
    QFETCH(int, page);
    QFETCH(int, answer);
    QFETCH(bool, written);

    TDocumentKit kit;
    const QString source = kit.File(u"source.dat"_s);
    const QByteArray sourceBytes = MissionFileBytes(SmallScript(true), true);
    WriteBytes(source, sourceBytes);
    kit.Prompts.ExpectMessageDlg(mrOK).Type(TMsgDlgType::Warning); // the unread line
    QVERIFY(kit.Document.Open(source, TMissionFileKind::Encoded));
    QVERIFY(!kit.Document.State().FileHasSaved());
    if (newFirst)
        kit.Document.New(SmallScript());
    if (page == PageReadFirst)
        QVERIFY(kit.Document.TreeFromScript(kit.Document.ScriptText()));
    if (page == PageOfTheTree)
        QVERIFY(kit.Document.ScriptFromTree());
    TScriptSource fromPage{kit.Document.ScriptText(), nullptr};

    if (answer != mrNone)
        kit.Prompts.ExpectMessageDlg(answer)
            .Text(Rs(TRs::umain_rsmissingcommandssave))
            .Type(TMsgDlgType::Warning)
            .Buttons(mbYes | mbNo);
    const QString target = overSource ? source : kit.File(u"other.dat"_s);
    QCOMPARE(
        kit.Document.SaveAs(target, TMissionFileKind::Encoded,
                            page == SavedFromPage || page == PageOfTheTree ? &fromPage : nullptr),
        written);
    QVERIFY2(kit.Prompts.Verify(), qPrintable(kit.Prompts.Report()));
    QCOMPARE(kit.Document.State().FileHasSaved(), written);
    if (!written) {
        QCOMPARE(ReadFileBytes(source), sourceBytes);
        return;
    }
    QVERIFY(ReadFileBytes(target) != sourceBytes);
    // The document's own file now takes a save without a question.
    QVERIFY(kit.Document.Save());
    QVERIFY2(kit.Prompts.Verify(), qPrintable(kit.Prompts.Report()));
}

// ---- Placeholders -----------------------------------------------------------------------------

void TestMissionDocument::placeholdersDropped_data() {
    QTest::addColumn<QString>("script");
    QTest::newRow("with !SET_MAP") << OtherScript;
    QTest::newRow("without !SET_MAP") << u"!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0\r\n"_s;
}

void TestMissionDocument::placeholdersDropped() {
    QFETCH(QString, script);

    TDocumentKit kit;
    kit.Document.New(SmallScript());
    // The mission before leaves a placeholder while the new one is read: none is left after.
    QVERIFY(kit.Document.TreeFromScript(script));
    QVERIFY(!HasLoadingNode(kit.Document.Tree()));
    QCOMPARE(Dump(kit.Document), ReferenceDump(script));

    // A placeholder something was put below is no leftover: it stays, with what it holds.
    TMissionTree& tree = kit.Document.Tree();
    TTreeNode* kept = tree.Add(Rs(TRs::umissionobjects_rsloadingwait));
    tree.AddChild(kept, u"note"_s);
    tree.Add(Rs(TRs::umissionobjects_rsloadingwait));
    DropLoadingNodes(tree);
    QCOMPARE(tree.TopLevel(tree.TopLevelCount() - 1), kept);
    QCOMPARE(kept->ChildCount(), 1);
}

// ---- Replacing the mission --------------------------------------------------------------------

void TestMissionDocument::replaceOrder() {
    TDocumentKit kit;
    TRecordingFrame frame(kit.Document);
    kit.Document.SetFrame(&frame);
    kit.Document.New(SmallScript());
    frame.Log.clear();
    kit.Progress.Events.clear();

    // The status lines go into the frame's log too.
    QVERIFY(kit.Document.TreeFromScript(OtherScript));
    QStringList statuses;
    for (const QString& event : kit.Progress.Events) {
        if (event.startsWith(u"SetStatus "_s))
            statuses << event;
    }
    // The map is drawn once, with Generic selected, before the tree view takes the tree.
    const QStringList expectedLog = {
        u"DetachTree"_s,         u"AttachMission quiet=1 treeTaken=1"_s,
        u"ShowMissionMap"_s,     u"RefreshMap selected=Generic"_s,
        u"AttachTree quiet=0"_s,
    };
    QCOMPARE(frame.Log, expectedLog);
    QCOMPARE(statuses.first(), u"SetStatus "_s + Rs(TRs::umain_rsunloadingcurrentmission));
    QVERIFY(statuses.contains(u"SetStatus "_s + Rs(TRs::umain_rsloadingmap)));
    QVERIFY(statuses.indexOf(u"SetStatus "_s + Rs(TRs::umain_rsloadingmap)) <
            statuses.indexOf(u"SetStatus "_s + Rs(TRs::umain_rsloadingimages)));
    QCOMPARE(kit.Document.Tree().AttachedMap(), static_cast<TMapLink*>(&kit.Document.MissionMap()));
    // The loading display is shown and taken down as often.
    QCOMPARE(kit.Progress.Events.count(u"ShowLoading 1"_s),
             kit.Progress.Events.count(u"ShowLoading 0"_s));
    kit.Document.SetFrame(nullptr);
    MapOf(kit.Document.Mission()).SetHooks(nullptr);
}

void TestMissionDocument::replacedMissionFreed_data() {
    QTest::addColumn<bool>("later"); // the frame frees the old mission when it has shown the new
    QTest::newRow("at once") << false;
    QTest::newRow("when the window has shown the new one") << true;
}

// A switch to the Map page replaces the mission with the one the check read: the old mission's
// objects go at once, or wait for the frame to say so, and never past the next read.
void TestMissionDocument::replacedMissionFreed() {
    QFETCH(bool, later);
    TDocumentKit kit;
    TRecordingFrame frame(kit.Document);
    frame.FreeLater = later;
    kit.Document.SetFrame(&frame);
    kit.Document.New(SmallScript());
    const TMissionTree& tree = kit.Document.Tree();
    const int others = TGenericMissionObject::InstanceCount() - ObjectCount(tree);
    const auto fromScript = [&](const QString& text) {
        TScriptRead read;
        QVERIFY(!kit.Document.CheckScript(text, &read).LosesLines());
        QVERIFY(kit.Document.TreeFromScript(text, read));
    };

    const int first = ObjectCount(tree);
    QVERIFY(first > 0);
    fromScript(OtherScript);
    const int second = ObjectCount(tree);
    QCOMPARE(frame.FreeLaterAsked, 1);
    QCOMPARE(TGenericMissionObject::InstanceCount(), others + second + (later ? first : 0));
    kit.Document.FreeReplacedMission();
    QCOMPARE(TGenericMissionObject::InstanceCount(), others + second);
    // Told again when nothing waits: nothing happens.
    kit.Document.FreeReplacedMission();
    QCOMPARE(TGenericMissionObject::InstanceCount(), others + second);

    // Not told before the next read: the read frees them first.
    fromScript(SmallScript());
    const int third = ObjectCount(tree);
    QCOMPARE(TGenericMissionObject::InstanceCount(), others + third + (later ? second : 0));
    TScriptRead read;
    kit.Document.CheckScript(OtherScript, &read);
    QCOMPARE(TGenericMissionObject::InstanceCount(),
             others + third + ObjectCount(read.Mission->Tree()));
    kit.Document.SetFrame(nullptr);
    MapOf(kit.Document.Mission()).SetHooks(nullptr);
}

void TestMissionDocument::openTellsFrame_data() {
    QTest::addColumn<bool>("encodedBytes");
    QTest::addColumn<TMissionFileKind>("chosen");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("incomplete"); // a line in lower case
    QTest::newRow("encoded open") << true << TMissionFileKind::Encoded << false << false;
    QTest::newRow("plain open") << false << TMissionFileKind::Plain << false << false;
    // The open the user chose is told, not the kind the bytes are read as.
    QTest::newRow("plain open of encoded bytes")
        << true << TMissionFileKind::Plain << false << false;
    QTest::newRow("encoded open of plain bytes")
        << false << TMissionFileKind::Encoded << false << false;
    QTest::newRow("refused file") << false << TMissionFileKind::Encoded << true << false;
    QTest::newRow("incomplete, encoded open") << true << TMissionFileKind::Encoded << false << true;
    QTest::newRow("incomplete, plain open") << false << TMissionFileKind::Plain << false << true;
}

void TestMissionDocument::openTellsFrame() {
    QFETCH(bool, encodedBytes);
    QFETCH(TMissionFileKind, chosen);
    QFETCH(bool, refused);
    QFETCH(bool, incomplete);
    TDocumentKit kit;
    TRecordingFrame frame(kit.Document);
    kit.Document.SetFrame(&frame);
    const QString file = kit.File(u"m.dat"_s);
    WriteBytes(file, refused ? QByteArray("no mission here\r\n")
                             : MissionFileBytes(SmallScript(incomplete), encodedBytes));
    if (refused)
        kit.Prompts.ExpectMessageDlg(mrOK).Type(TMsgDlgType::Error);
    if (incomplete)
        kit.Prompts.ExpectMessageDlg(mrOK).Type(TMsgDlgType::Warning);
    const bool opened = kit.Document.Open(file, chosen).has_value();
    QCOMPARE(opened, !refused);
    if (refused) {
        // A refused file changes nothing, and the window hears nothing of it.
        QVERIFY(frame.Log.isEmpty());
    } else {
        // Told once and first, before the document takes the file's name and the mission is
        // replaced.
        const QString told = u"OpenAccepted m.dat %1 name=%2"_s.arg(int(chosen)).arg(UntitledName);
        QCOMPARE(frame.Log.value(0), told);
        QCOMPARE(frame.Log.value(1), u"DetachTree"_s);
        QCOMPARE(frame.Log.count(told), 1);
        // The Script page holds the left-out line: the frame shows it, last, at that line.
        QCOMPARE(frame.Log.contains(u"FileTextShown 6"_s), incomplete);
        if (incomplete)
            QCOMPARE(frame.Log.last(), u"FileTextShown 6"_s);
    }
    QVERIFY2(kit.Prompts.Verify(), qPrintable(kit.Prompts.Report()));
    kit.Document.SetFrame(nullptr);
    MapOf(kit.Document.Mission()).SetHooks(nullptr);
}

void TestMissionDocument::scriptWithoutVisibleDisplay_data() {
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("progress");
    QTest::addColumn<bool>("shown");
    QTest::newRow("display visible") << true << true << true;
    QTest::newRow("display hidden by the frame") << false << true << false;
    QTest::newRow("caller asks for none") << true << false << false;
}

void TestMissionDocument::scriptWithoutVisibleDisplay() {
    QFETCH(bool, visible);
    QFETCH(bool, progress);
    QFETCH(bool, shown);
    TDocumentKit kit;
    TRecordingFrame frame(kit.Document);
    kit.Document.SetFrame(&frame);
    kit.Document.New(SmallScript());
    kit.Progress.Events.clear();
    frame.DisplayVisible = visible;
    QVERIFY(kit.Document.ScriptFromTree(progress));
    QCOMPARE(!kit.Progress.Events.isEmpty(), shown);
    // The text is made either way, and the mission keeps its sink for the next load.
    TTestMission reference;
    LoadMission(*reference, SmallScript(), TMissionFileKind::Text);
    QCOMPARE(kit.Document.ScriptText(), GeneratedScript(*reference));
    QCOMPARE(kit.Document.Mission().ProgressSink, &kit.Progress);
    QVERIFY(!frame.Log.contains(u"ScriptNotMade"_s));
    kit.Document.SetFrame(nullptr);
    MapOf(kit.Document.Mission()).SetHooks(nullptr);
}

// ---- Notifications ----------------------------------------------------------------------------

namespace {

// Runs the operation on a document that has a mission (opened encoded from the kit's folder,
// then marked modified unless markSaved).
bool Run(TDocumentKit& kit, TOperation operation) {
    switch (operation) {
    case TOperation::New:
        kit.Document.New(OtherScript);
        return true;
    case TOperation::OpenEncoded:
    case TOperation::OpenPlain: {
        const bool encoded = operation == TOperation::OpenEncoded;
        const QString file = kit.File(encoded ? u"other.dat"_s : u"other.txt"_s);
        WriteBytes(file, MissionFileBytes(OtherScript, encoded));
        return kit.Document
            .Open(file, encoded ? TMissionFileKind::Encoded : TMissionFileKind::Plain)
            .has_value();
    }
    case TOperation::TreeFromScript:
        return kit.Document.TreeFromScript(OtherScript).has_value();
    case TOperation::TreeFromEmptyScript:
        return !kit.Document.TreeFromScript(QString()).has_value();
    case TOperation::ScriptFromTree:
        return kit.Document.ScriptFromTree();
    case TOperation::SaveAs:
        return kit.Document.SaveAs(kit.File(u"saved.dat"_s), TMissionFileKind::Encoded);
    case TOperation::FailedSave:
        return !kit.Document.SaveAs(kit.File(u"no folder/saved.dat"_s), TMissionFileKind::Encoded);
    case TOperation::MarkModified:
        kit.Document.MarkModified();
        return true;
    case TOperation::MarkSaved:
        kit.Document.MarkSaved();
        return true;
    }
    return false;
}

} // namespace

void TestMissionDocument::operationNotifiesOnce_data() {
    QTest::addColumn<TOperation>("operation");
    QTest::addColumn<bool>("savedBefore");
    QTest::addColumn<unsigned>("told"); // 0: nothing told
    QTest::addColumn<bool>("savedAfter");

    const unsigned replaced = dcTree | dcMapObjects | dcSelection;
    // New names the document "Untitled" again.
    QTest::newRow("new") << TOperation::New << true
                         << (replaced | dcScriptText | dcFileName | dcModified) << false;
    QTest::newRow("new while modified")
        << TOperation::New << false << (replaced | dcScriptText | dcFileName) << false;
    QTest::newRow("encoded open") << TOperation::OpenEncoded << false
                                  << (replaced | dcScriptText | dcFileName | dcModified) << true;
    QTest::newRow("plain open") << TOperation::OpenPlain << true
                                << (replaced | dcScriptText | dcFileName | dcModified) << false;
    QTest::newRow("tree from script")
        << TOperation::TreeFromScript << true << (replaced | dcModified) << false;
    QTest::newRow("tree from the empty script")
        << TOperation::TreeFromEmptyScript << true << 0u << true;
    QTest::newRow("script from tree")
        << TOperation::ScriptFromTree << true << unsigned(dcScriptText | dcModified) << false;
    QTest::newRow("save as") << TOperation::SaveAs << false << unsigned(dcFileName | dcModified)
                             << true;
    QTest::newRow("failed save") << TOperation::FailedSave << false << 0u << false;
    QTest::newRow("mark modified")
        << TOperation::MarkModified << true << unsigned(dcModified) << false;
    QTest::newRow("mark modified again") << TOperation::MarkModified << false << 0u << false;
    QTest::newRow("mark saved") << TOperation::MarkSaved << false << unsigned(dcModified) << true;
    QTest::newRow("mark saved again") << TOperation::MarkSaved << true << 0u << true;
}

void TestMissionDocument::operationNotifiesOnce() {
    QFETCH(TOperation, operation);
    QFETCH(bool, savedBefore);
    QFETCH(unsigned, told);
    QFETCH(bool, savedAfter);

    TDocumentKit kit;
    const QString file = kit.File(u"mission.dat"_s);
    WriteBytes(file, MissionFileBytes(SmallScript(), true));
    QVERIFY(kit.Document.Open(file, TMissionFileKind::Encoded));
    if (!savedBefore)
        kit.Document.MarkModified();
    QCOMPARE(kit.Document.State().FileHasSaved(), savedBefore);
    kit.Listener.Calls.clear();
    kit.Errors.Messages.clear();

    QVERIFY(Run(kit, operation));
    QCOMPARE(kit.Document.State().FileHasSaved(), savedAfter);
    if (told == 0) {
        QVERIFY(kit.Listener.Calls.empty());
    } else {
        QCOMPARE(kit.Listener.Calls.size(), 1);
        QCOMPARE(kit.Listener.Calls.front(), told);
    }
    // A failed save says why.
    QCOMPARE(kit.Errors.Messages.size(), operation == TOperation::FailedSave ? 1 : 0);
}

void TestMissionDocument::batches() {
    TDocumentKit kit;
    TMissionTree& tree = kit.Document.Tree();

    // Outside a batch every change is told at once.
    TTreeNode* first = tree.Add(u"one"_s);
    tree.Add(u"two"_s);
    QCOMPARE(kit.Listener.Calls, (QList<TDocumentChanges>{dcTree, dcTree}));
    kit.Listener.Calls.clear();

    // Inside one, nested or not, once at the end of the outermost.
    {
        const TMissionDocument::TBatch outer(kit.Document);
        tree.AddChild(first, u"child"_s);
        {
            const TMissionDocument::TBatch inner(kit.Document);
            tree.SetSelected(first);
            kit.Document.MarkModified();
        }
        QVERIFY(kit.Listener.Calls.empty());
        tree.Delete(first);
    }
    QCOMPARE(kit.Listener.Calls, (QList<TDocumentChanges>{dcTree | dcSelection | dcModified}));

    // A batch without a change tells nothing; a listener that removes itself while it is told
    // is not told again, and the others still are.
    kit.Listener.Calls.clear();
    { const TMissionDocument::TBatch quiet(kit.Document); }
    QVERIFY(kit.Listener.Calls.empty());

    struct TLeaving : TDocumentListener {
        TMissionDocument* Document = nullptr;
        int Told = 0;
        void DocumentChanged(TDocumentChanges) override {
            ++Told;
            Document->RemoveListener(this);
        }
    } leaving;
    leaving.Document = &kit.Document;
    kit.Document.RemoveListener(&kit.Listener);
    kit.Document.AddListener(&leaving);
    kit.Document.AddListener(&kit.Listener);
    kit.Document.AddListener(&kit.Listener); // added once only
    tree.Add(u"three"_s);
    tree.Add(u"four"_s);
    QCOMPARE(leaving.Told, 1);
    QCOMPARE(kit.Listener.Calls.size(), 2);
}

// ---- The map follows the notification ------------------------------------------------------

// The tree editor's operation run by the document is one batch of its own: told once, the map
// redrawn once; the document marks itself modified (the answers are only asked), and an
// operation that changes nothing leaves the document saved.
void TestMissionDocument::treeEditIsAnOperation_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("modified");
    QTest::addRow("a team deleted") << int(mrYes) << true;
    QTest::addRow("the delete declined") << int(mrNo) << false;
}

void TestMissionDocument::treeEditIsAnOperation() {
    QFETCH(int, answer);
    QFETCH(bool, modified);
    TRecordingMapHooks hooks; // outlives the document
    TDocumentKit kit;
    kit.Document.New(ThreeTeams(600));
    kit.Document.MarkSaved();
    TMissionData& mission = kit.Document.Mission();
    MapOf(mission).SetHooks(&hooks);
    mission.Tree().SetSelected(mission.FindTeamNode(1));
    kit.Listener.Calls.clear();
    TFakeTreeEditHost answers;
    answers.Box.ExpectMessageDlg(answer);
    kit.Document.SetEditAnswers(&answers);

    QCOMPARE(kit.Document.EditTree(DeleteTeam), modified);
    kit.Document.SetEditAnswers(nullptr);

    ULV_VERIFY_PROMPTS(answers.Box);
    QCOMPARE(answers.Modified, 0);
    QCOMPARE(!kit.Document.State().FileHasSaved(), modified);
    QCOMPARE(hooks.Refreshes, modified ? 1 : 0);
    if (!modified) {
        QVERIFY(kit.Listener.Calls.empty());
        return;
    }
    QCOMPARE(kit.Listener.Calls.size(), 1);
    QVERIFY(kit.Listener.Calls[0] & dcMapObjects);
    QVERIFY(kit.Listener.Calls[0] & dcModified);
}

// A house dragged to another tile marks the document modified: the map tells its document, with
// no one between them.
void TestMissionDocument::mapDropMarksDocument() {
    TRecordingMapHooks hooks; // outlives the document
    TDocumentKit kit;
    kit.Document.New(ThreeTeams(0));
    kit.Document.MarkSaved();
    kit.Document.GameMap().MapX = kit.Document.GameMap().MapY = 60;
    TMissionData& mission = kit.Document.Mission();
    TMissionMap& map = MapOf(mission);
    map.SetHooks(&hooks);
    map.MarkDirty();
    map.RefreshMap();
    TTreeNode* house = mission.FindNode(u"Buildings"_s, mission.FindTeamNode(0))->Child(0);
    QVERIFY(house && house->Data());
    const auto pixel = [](int x, int y) { return QPoint(x * TileSize + 7, y * TileSize + 9); };
    kit.Listener.Calls.clear();

    MapMouseMove(map, pixel(12, 34));
    QVERIFY(PressOnMap(map, TMouseButton::Left, false, pixel(12, 34)));
    MapMouseMove(map, pixel(14, 35));
    MapMouseMove(map, pixel(16, 36));
    QVERIFY(ReleaseOnMap(map, TMouseButton::Left));

    QCOMPARE(QPoint(house->Data()->X, house->Data()->Y), QPoint(16, 36));
    QVERIFY(!kit.Document.State().FileHasSaved());
    TDocumentChanges told = 0;
    for (const TDocumentChanges what : kit.Listener.Calls)
        told |= what;
    QVERIFY(told & dcMapObjects);
    QVERIFY(told & dcModified);
}

void TestMissionDocument::mapRequestsAreOperations_data() {
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("deletes");
    QTest::addRow("a press in the delete mode of placing") << u"placing"_s << true;
    QTest::addRow("the popup's Delete") << u"popup delete"_s << true;
    QTest::addRow("a double click") << u"double click"_s << false;
    QTest::addRow("the popup's Properties") << u"popup properties"_s << false;
}

// The map's requests to delete or edit the tree's selected node are operations of the document,
// answered by the answers the window gave it: the request with what the map did before it (the
// object on the tile selected) is one batch, told once, and the map is redrawn once.
void TestMissionDocument::mapRequestsAreOperations() {
    QFETCH(QString, request);
    QFETCH(bool, deletes);
    TFakeMapWindow window; // both outlive the document
    TFakeTreeEditHost answers;
    // The house's dialog moves it one tile to the right.
    answers.Dialog = [](TGenericMissionObject& object) {
        object.X += 1;
        return true;
    };
    TDocumentKit kit;
    kit.Document.SetEditAnswers(&answers);
    kit.Document.New(ThreeTeams(3));
    kit.Document.MarkSaved();
    kit.Document.GameMap().MapX = kit.Document.GameMap().MapY = 60;
    TMissionData& mission = kit.Document.Mission();
    TMissionMap& map = MapOf(mission);
    map.SetHooks(&window);
    window.VillagePage = true;
    map.MarkDirty();
    map.RefreshMap();
    // The road on (1, 1) is deleted, the house on (12, 34) edited.
    const QPoint tile = deletes ? QPoint(1, 1) : QPoint(12, 34);
    TTreeNode* roads = mission.FindNode(u"Roads"_s, mission.FindTeamNode(1));
    QVERIFY(roads && roads->ChildCount() == 3);
    TTreeNode* const target =
        deletes ? roads->Child(1)
                : mission.FindNode(u"Buildings"_s, mission.FindTeamNode(0))->Child(0);
    QCOMPARE(QPoint(target->Data()->X, target->Data()->Y), tile);
    const auto pixel = [](QPoint at) {
        return QPoint(at.x() * TileSize + 7, at.y() * TileSize + 9);
    };
    if (request == u"placing")
        ChoosePlacing(map, &VillagePalette[3]);
    QCOMPARE(map.Grid().PlacingMode, request == u"placing" ? plDelete : plNone);
    MapMouseMove(map, pixel(tile));
    const TMapPopup popup = MapPopupState(map, tile.x(), tile.y());
    // The popup's items act on the tree's selection, which the map's right press made.
    if (request.startsWith(u"popup"_s))
        mission.Tree().SetSelected(target);
    kit.Listener.Calls.clear();
    const int refreshes = window.Refreshes;

    if (request == u"placing")
        QVERIFY(PressOnMap(map, TMouseButton::Left, false, pixel(tile)));
    else if (request == u"double click")
        QVERIFY(DoubleClickOnMap(map));
    else if (request == u"popup delete")
        QVERIFY(PopupDelete(map, MapPopupState(map, popup.X, popup.Y)));
    else
        QVERIFY(PopupProperties(map, MapPopupState(map, popup.X, popup.Y)));

    QCOMPARE(kit.Listener.Calls.size(), 1);
    const TDocumentChanges told = kit.Listener.Calls[0];
    QVERIFY(told & dcMapObjects);
    QVERIFY(told & dcModified);
    QCOMPARE(window.Refreshes, refreshes + 1);
    QVERIFY(!kit.Document.State().FileHasSaved());
    if (deletes) {
        QCOMPARE(roads->ChildCount(), 2);
        QVERIFY(answers.Log.isEmpty());
        // The tree editor's delete selected the parent; the map follows it.
        QCOMPARE(mission.Tree().Selected(), roads);
        QCOMPARE(map.Selected(), roads->Data());
    } else {
        QCOMPARE(answers.Log, QStringList{u"EditObject %1"_s.arg(uvoBuilding)});
        QCOMPARE(target->Data()->X, 13);
        QCOMPARE(mission.Tree().Selected(), target);
        QCOMPARE(map.Selected(), target->Data());
    }
    // What the map shows is what a fresh build shows.
    const QString shown = DumpGrid(map.Grid());
    map.MarkDirty();
    map.RefreshMap();
    QCOMPARE(DumpGrid(map.Grid()), shown);
}

void TestMissionDocument::mapFollowsEdits_data() {
    QTest::addColumn<TMapEdit>("edit");
    QTest::addColumn<int>("redraws");
    QTest::addRow("a team with 600 roads deleted") << TMapEdit::DeleteTeam << 1;
    QTest::addRow("600 roads deleted at once") << TMapEdit::DeleteAllRoads << 1;
    QTest::addRow("one road deleted") << TMapEdit::DeleteRoad << 1;
    QTest::addRow("a road moved down") << TMapEdit::MoveRoad << 1;
    QTest::addRow("a house moved in its dialog") << TMapEdit::EditHouse << 1;
    QTest::addRow("a new road cancelled") << TMapEdit::CancelNewRoad << 1;
    QTest::addRow("objects changed, the tree not") << TMapEdit::ObjectsChanged << 1;
    QTest::addRow("a node text only") << TMapEdit::NodeText << 0;
    QTest::addRow("a selection only") << TMapEdit::Selection << 0;
    // Whoever holds the map quiet redraws it at its end (the map's own edits do).
    QTest::addRow("objects changed while the map is quiet") << TMapEdit::WhileMapQuiet << 0;
}

// An edit run in a batch of the document (as the window runs the tree editor's commands) is told
// once, and the map follows that one notification: its grid rebuilt and the map redrawn once
// when the edit changed the map's objects, however many nodes it touched; the listeners are told
// after the redraw.
void TestMissionDocument::mapFollowsEdits() {
    QFETCH(TMapEdit, edit);
    QFETCH(int, redraws);
    constexpr int Roads = 600;
    TRecordingMapHooks hooks; // outlives the document
    TDocumentKit kit;
    kit.Document.New(ThreeTeams(Roads));
    TMissionData& mission = kit.Document.Mission();
    TMissionMap& map = MapOf(mission);
    map.SetHooks(&hooks);
    TTreeNode* roads = mission.FindNode(u"Roads"_s, mission.FindTeamNode(1));
    QVERIFY(roads);
    QCOMPARE(roads->ChildCount(), Roads);
    TTreeNode* house = mission.FindNode(u"Buildings"_s, mission.FindTeamNode(0))->Child(0);
    QVERIFY(house && house->Data());
    // Told after the redraw: the map shows the change when the listeners hear of it.
    int redrawsWhenTold = -1;
    struct TAfterRedraw : TDocumentListener {
        const TRecordingMapHooks* Hooks = nullptr;
        int* Seen = nullptr;
        void DocumentChanged(TDocumentChanges) override { *Seen = Hooks->Refreshes; }
    } afterRedraw;
    afterRedraw.Hooks = &hooks;
    afterRedraw.Seen = &redrawsWhenTold;
    kit.Document.AddListener(&afterRedraw);
    const std::vector<TDisplayItem> before = map.Grid().DisplayList();
    kit.Listener.Calls.clear();

    TDocumentEditHost host(kit.Document);
    TMissionTree& tree = mission.Tree();
    // The map's own edits hold it quiet while they are told, and redraw it at their end.
    std::optional<TQuietMap> quiet;
    if (edit == TMapEdit::WhileMapQuiet)
        quiet.emplace(map);
    {
        const TMissionDocument::TBatch batch(kit.Document);
        switch (edit) {
        case TMapEdit::DeleteTeam:
            tree.SetSelected(mission.FindTeamNode(1));
            host.Box.ExpectMessageDlg(mrYes);
            QVERIFY(DeleteTeam(mission, host));
            break;
        case TMapEdit::DeleteAllRoads:
            tree.SetSelected(roads);
            host.Box.ExpectMessageDlg(mrYes);
            QVERIFY(DeleteAllItems(mission, host));
            break;
        case TMapEdit::DeleteRoad:
            tree.SetSelected(roads->Child(3));
            QVERIFY(DeleteNode(mission, host));
            break;
        case TMapEdit::MoveRoad:
            tree.SetSelected(roads->Child(3));
            QVERIFY(MoveNodeDown(mission, host));
            break;
        case TMapEdit::EditHouse:
            tree.SetSelected(house);
            host.Dialog = [](TGenericMissionObject& object) { return object.X = 40, true; };
            QVERIFY(EditTreeItem(mission, host));
            break;
        case TMapEdit::CancelNewRoad:
            tree.SetSelected(roads);
            QCOMPARE(AddChildItem(mission, host), nullptr);
            break;
        case TMapEdit::ObjectsChanged:
            house->Data()->Y = 50;
            kit.Document.MarkModified(dcMapObjects);
            break;
        case TMapEdit::NodeText:
            house->SetText(house->Text() + u" again"_s);
            break;
        case TMapEdit::Selection:
            tree.SetSelected(roads->Child(5));
            break;
        case TMapEdit::WhileMapQuiet:
            house->Data()->Y = 50;
            kit.Document.MarkModified(dcMapObjects);
            break;
        }
        // Nothing is redrawn or told while the batch lives.
        QCOMPARE(hooks.Refreshes, 0);
        QVERIFY(kit.Listener.Calls.empty());
    }
    quiet.reset();
    ULV_VERIFY_PROMPTS(host.Box);
    kit.Document.RemoveListener(&afterRedraw);
    QCOMPARE(kit.Listener.Calls.size(), 1);
    QCOMPARE(hooks.Refreshes, redraws);
    QCOMPARE(hooks.GridRebuilds, redraws);
    QCOMPARE(redrawsWhenTold, redraws);
    // The map shows the tree's selection, which the batch's end gave it.
    const TTreeNode* selected = tree.Selected();
    QCOMPARE(map.Selected(), selected ? selected->Data() : nullptr);
    if (edit == TMapEdit::Selection)
        QCOMPARE(map.Selected(), roads->Child(5)->Data());
    if (redraws == 0)
        return;
    QVERIFY(kit.Listener.Calls[0] & dcMapObjects);
    QVERIFY(!map.GridDirty());
    // What a fresh rebuild gives; a change of the objects shows.
    const std::vector<TDisplayItem> after = map.Grid().DisplayList();
    map.MarkDirty();
    map.RefreshMap();
    QVERIFY(map.Grid().DisplayList() == after);
    const bool sameObjects = edit == TMapEdit::MoveRoad || edit == TMapEdit::CancelNewRoad;
    QCOMPARE(after == before, sameObjects);
}

// ---- The modified mark ------------------------------------------------------------------------

void TestMissionDocument::modifiedMark_data() {
    QTest::addColumn<QList<TOperation>>("operations");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("markChanges");

    QTest::newRow("new, save as") << QList{TOperation::New, TOperation::SaveAs} << true << 2;
    QTest::newRow("new, failed save")
        << QList{TOperation::New, TOperation::FailedSave} << false << 1;
    QTest::newRow("open encoded, script from tree, mark modified")
        << QList{TOperation::OpenEncoded, TOperation::ScriptFromTree, TOperation::MarkModified}
        << false << 1;
    QTest::newRow("open plain, save as, tree from the empty script")
        << QList{TOperation::OpenPlain, TOperation::SaveAs, TOperation::TreeFromEmptyScript} << true
        << 2;
}

void TestMissionDocument::modifiedMark() {
    QFETCH(QList<TOperation>, operations);
    QFETCH(bool, saved);
    QFETCH(int, markChanges);

    // The document starts saved; its state can be read but changed only through the document.
    TDocumentKit kit;
    static_assert(std::is_const_v<std::remove_reference_t<decltype(kit.Document.State())>>);
    for (const TOperation operation : operations)
        QVERIFY(Run(kit, operation));
    QCOMPARE(kit.Document.State().FileHasSaved(), saved);
    int changes = 0;
    for (const TDocumentChanges what : kit.Listener.Calls)
        changes += (what & dcModified) ? 1 : 0;
    QCOMPARE(changes, markChanges);
    kit.Errors.Messages.clear();
}

// ---- Script and tree --------------------------------------------------------------------------

void TestMissionDocument::scriptAndTree() {
    TDocumentKit kit;
    QVERIFY(kit.Document.ScriptFromTree()); // no tree: nothing to make
    QVERIFY(kit.Document.ScriptText().isEmpty());
    QVERIFY(kit.Document.State().FileHasSaved());

    // Script -> tree -> script gives the writer's script of that tree.
    QVERIFY(kit.Document.TreeFromScript(SmallScript()));
    QCOMPARE(Dump(kit.Document), ReferenceDump(SmallScript()));
    QVERIFY(kit.Document.ScriptFromTree());
    TTestMission reference;
    LoadMission(*reference, SmallScript(), TMissionFileKind::Text);
    QCOMPARE(kit.Document.ScriptText(), GeneratedScript(*reference));

    // The re-read check's mission becomes the document's, and the error reports of its read are
    // shown now. A line for nothing is no fault: the read lists it and reports nothing; a fault
    // of the program while reading would leave a report, shown with the mission.
    const QString broken = OtherScript + u"!SET_HOUSE 999 1 1\r\n"_s;
    TScriptRead read;
    CheckScriptReread(broken, nullptr, &read);
    QVERIFY(read.Mission);
    QCOMPARE(read.Errors, QStringList());
    QCOMPARE(read.Result.Unread.size(), std::size_t(1));
    read.Errors.append(u"Type: Memory heap error"_s);
    const QStringList reports = read.Errors;
    // Read without a map, its objects have no markers.
    TGenericMissionObject* shown = nullptr;
    for (TTreeNode* node = read.Mission->Tree().First(); node && !shown; node = node->GetNext()) {
        if (node->Data() && TGenericMissionObject::HasMarkers(node->Data()->Kind))
            shown = node->Data();
    }
    QVERIFY(shown && !shown->Marker());
    kit.Errors.Messages.clear();
    QVERIFY(kit.Document.TreeFromScript(broken, read));
    QCOMPARE(kit.Errors.Messages, reports);
    QVERIFY(!read.Mission);
    QCOMPARE(Dump(kit.Document), ReferenceDump(broken));
    // In the document's tree they get theirs when its map draws them, and the map hears of them
    // when they go.
    QCOMPARE(&shown->Node->Tree(), &kit.Document.Tree());
    QVERIFY(shown->Marker());
    kit.Document.MissionMap().SetSelected(shown);
    kit.Document.Tree().Delete(shown->Node);
    QCOMPARE(kit.Document.MissionMap().Selected(), nullptr);
}

// The Script -> Map switch over and over, large missions and small: the old mission's nodes are
// freed beside the rest (each switch finds the one before still freeing, and so does the end of
// the document), the tree is always the one read, and what the old missions give back is what
// the next read takes: the pools do not grow once two missions fit.
void TestMissionDocument::switchesBackAndForth() {
    const int objectsBefore = TGenericMissionObject::InstanceCount();
    const std::size_t nodesBefore = TPooled<TTreeNode>::Pool().Live();
    const std::size_t objectPoolBefore = TPooled<TGenericMissionObject>::Pool().Live();
    {
        TDocumentKit kit;
        kit.Document.New(SmallScript());
        const QString large = ThreeTeams(3000);
        const QStringList scripts = {
            large, ThreeTeams(2900), SmallScript(), large, large, large, large, large};
        QHash<QString, QString> trees;
        for (const QString& script : scripts)
            trees[script] = ReferenceDump(script);
        std::size_t slabs = 0;
        for (qsizetype i = 0; i < scripts.size(); ++i) {
            TScriptRead read;
            kit.Document.CheckScript(scripts[i], &read);
            QVERIFY(read.Mission);
            QVERIFY(kit.Document.TreeFromScript(scripts[i], read));
            QCOMPARE(Dump(kit.Document), trees.value(scripts[i]));
            if (i == 4)
                slabs = TPooled<TTreeNode>::Pool().SlabCount();
        }
        QCOMPARE(TPooled<TTreeNode>::Pool().SlabCount(), slabs);
        QVERIFY(kit.Errors.Messages.isEmpty());
    }
    QCOMPARE(TGenericMissionObject::InstanceCount(), objectsBefore);
    QCOMPARE(TPooled<TTreeNode>::Pool().Live(), nodesBefore);
    QCOMPARE(TPooled<TGenericMissionObject>::Pool().Live(), objectPoolBefore);
}

// The re-read check reads its own mission beside the document's, whose markers go first: a
// refused re-read keeps the mission, and its map makes them again at its next redraw (a tree edit
// on the Script page), as a build makes them. An empty page, which is not read, leaves them.
void TestMissionDocument::checkLetsMarkersGo() {
    TRecordingMapHooks hooks; // outlives the document
    TDocumentKit kit;
    kit.Document.New(ThreeTeams(40));
    TMissionData& mission = kit.Document.Mission();
    TMissionMap& map = MapOf(mission);
    map.SetHooks(&hooks);
    TGenericMissionObject* house =
        mission.FindNode(u"Buildings"_s, mission.FindTeamNode(0))->Child(0)->Data();
    TTreeNode* roads = mission.FindNode(u"Roads"_s, mission.FindTeamNode(1));
    QVERIFY(house && roads && roads->ChildCount() == 40);
    QVERIFY(house->Marker() && roads->Child(0)->Data()->Marker());
    const QString tree = Dump(kit.Document);
    const QString grid = DumpGrid(map.Grid());

    TScriptRead read;
    kit.Document.CheckScript(QString(), &read);
    QVERIFY(!read.Mission);
    QVERIFY(house->Marker());

    const QString typed = kit.Document.ScriptText() + u"!SET_HOUS 1 5 5\r\n"_s;
    QVERIFY(kit.Document.CheckScript(typed, &read).LosesLines());
    QVERIFY(read.Mission);
    for (TTreeNode* node = mission.Tree().First(); node; node = node->GetNext())
        QVERIFY(!node->Data() || !node->Data()->Marker());
    // Refused: the check's mission goes, the document's stays.
    read = TScriptRead();
    QCOMPARE(Dump(kit.Document), tree);

    mission.Tree().SetSelected(roads->Child(39));
    const int refreshes = hooks.Refreshes;
    QVERIFY(kit.Document.EditTree(DeleteNode));
    QCOMPARE(hooks.Refreshes, refreshes + 1);
    QVERIFY(house->Marker() && roads->Child(0)->Data()->Marker());
    QCOMPARE(roads->ChildCount(), 39);
    const QString edited = DumpGrid(map.Grid());
    QVERIFY(edited != grid);
    map.MarkDirty();
    map.RefreshMap();
    QCOMPARE(edited, DumpGrid(map.Grid()));
}

// A progress sink that fails, as an allocation may, once armed.
class TFailingProgressSink : public TRecordingProgressSink {
  public:
    bool Armed = false;
    void SetStatus(const QString& text) override {
        if (Armed)
            throw std::bad_alloc();
        TRecordingProgressSink::SetStatus(text);
    }
};

// A check that fails on its way leaves the document's mission in place, and its map drawn again
// with the markers the check let go.
void TestMissionDocument::failedCheckKeepsTheMap() {
    TRecordingMapHooks hooks; // outlives the document
    TRecordingErrorSink errors;
    TFailingProgressSink progress;
    TScriptedPrompts prompts;
    TMissionDocument document(&errors, &progress, prompts);
    document.New(ThreeTeams(40));
    TMissionMap& map = MapOf(document.Mission());
    map.SetHooks(&hooks);
    const QString tree = Dump(document);
    const QString grid = DumpGrid(map.Grid());
    const int refreshes = hooks.Refreshes;

    progress.Armed = true;
    TScriptRead read;
    QVERIFY_THROWS_EXCEPTION(
        std::bad_alloc,
        document.CheckScript(document.ScriptText() + u"!SET_HOUSE 20 5 5\r\n"_s, &read));
    progress.Armed = false;
    QVERIFY(!read.Mission);
    QCOMPARE(Dump(document), tree);
    QCOMPARE(hooks.Refreshes, refreshes + 1);
    int marked = 0;
    for (TTreeNode* node = document.Tree().First(); node; node = node->GetNext()) {
        const TGenericMissionObject* object = node->Data();
        if (object && TGenericMissionObject::HasMarkers(object->Kind)) {
            QVERIFY(object->Marker());
            ++marked;
        }
    }
    QVERIFY(marked > 40);
    QCOMPARE(DumpGrid(map.Grid()), grid);
}

// A text the check found to come back is kept apart from the caller's string (which the window
// lets go before the map is built for the check's mission, while two missions are in memory), and
// still known: the same text again comes back, and a text that differs from it is checked in full,
// with or without characters beyond ASCII.
// A Script page text the writer can make no script of is refused before a switch or a save
// (check.Generated false) with the reason that holds: a team with more AI attacks than their
// numbers allow is named with its count, as the open of such a file names it, and only a text
// without its "!SET_MAP" line is told it needs one.
void TestMissionDocument::scriptWithoutMissionSaysWhy_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // empty: the text gives a script
    QTest::newRow("1000 attacks in a team") << SmallScriptWithAttacks(1000) << QString();
    QTest::newRow("1001 attacks in a team")
        << SmallScriptWithAttacks(1001) << Rs(TRs::ufiles_rstoomanyattacks).arg(u"Team 2: 1001"_s);
    QTest::newRow("no !SET_MAP line") << SmallScript().replace(u"!SET_MAP"_s, u"!set_map"_s)
                                      << Rs(TRs::umain_rsnomissioninscript);
}

void TestMissionDocument::scriptWithoutMissionSaysWhy() {
    QFETCH(QString, text);
    QFETCH(QString, reason);
    TDocumentKit kit;
    kit.Document.New(SmallScript());
    TScriptRead read;
    const TScriptRereadCheck check = kit.Document.CheckScript(text, &read);
    QCOMPARE(check.Generated, reason.isEmpty());
    QCOMPARE(check.NoScriptReason, reason);
    // The check tells no one: the window shows the reason.
    QVERIFY(kit.Errors.Messages.isEmpty());
    if (reason.isEmpty())
        return;
    QVERIFY(check.LosesLines());
    if (reason == Rs(TRs::umain_rsnomissioninscript))
        return;

    // The open of such a file says the same when it makes the Script page's script.
    const QString file = kit.File(u"attacks.txt"_s);
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text.toLatin1());
    out.close();
    QVERIFY(kit.Document.Open(file, TMissionFileKind::Plain));
    QCOMPARE(kit.Errors.Messages, QStringList{reason});
}

void TestMissionDocument::knownTextKeptApart_data() {
    QTest::addColumn<QString>("mapName");
    QTest::addColumn<QString>("added");
    QTest::addColumn<int>("lost");
    QTest::newRow("ASCII, the same text") << u"hills.map"_s << QString() << 0;
    QTest::newRow("ASCII, a note more") << u"hills.map"_s << u"my own note\r\n"_s << 1;
    QTest::newRow("beyond ASCII, the same text") << u"vall\u00E9e.map"_s << QString() << 0;
    QTest::newRow("beyond ASCII, a note more")
        << u"vall\u00E9e.map"_s << u"my \u00E9 note\r\n"_s << 1;
}

void TestMissionDocument::knownTextKeptApart() {
    QFETCH(QString, mapName);
    QFETCH(QString, added);
    QFETCH(int, lost);
    TDocumentKit kit;
    kit.Document.New(QString(OtherScript).replace(u"hills.map"_s, mapName));
    QString given = kit.Document.ScriptText();
    QVERIFY(given.contains(mapName));
    QVERIFY(given.isDetached());
    {
        TScriptRead read;
        const TScriptRereadCheck first = kit.Document.CheckScript(given, &read);
        QVERIFY(first.ComesBack && !first.Known);
        QVERIFY(given.isDetached());
        const TScriptRereadCheck again = kit.Document.CheckScript(given, &read);
        QVERIFY(again.ComesBack && again.Known);
        QVERIFY(given.isDetached());
    }

    const QString text = given + added;
    const TScriptRereadCheck full = CheckScriptReread(text);
    QCOMPARE(int(full.Lost.size()), lost);
    for (int i = 0; i < 2; ++i) {
        TScriptRead read;
        const TScriptRereadCheck check = kit.Document.CheckScript(text, &read);
        QCOMPARE(check.ComesBack, full.ComesBack);
        QCOMPARE(check.Lost, full.Lost);
        QVERIFY(read.Mission);
        QVERIFY(kit.Document.TreeFromScript(text, read));
        QCOMPARE(Dump(kit.Document), ReferenceDump(text));
    }

    // A text that comes back but is not the script the document gave the page: kept as a copy.
    TDocumentKit other;
    other.Document.New(QString(OtherScript).replace(u"hills.map"_s, u"2"_s + mapName));
    const QString second = other.Document.ScriptText();
    for (int i = 0; i < 2; ++i) {
        TScriptRead read;
        const TScriptRereadCheck check = kit.Document.CheckScript(second, &read);
        QVERIFY(check.ComesBack && check.Known == (i > 0));
        QVERIFY(second.isDetached());
        QVERIFY(kit.Document.TreeFromScript(second, read));
        QCOMPARE(Dump(kit.Document), ReferenceDump(second));
    }
    QVERIFY(kit.Errors.Messages.isEmpty());
}

void TestMissionDocument::saveFromScriptPage() {
    // The Script page's text goes into the tree before the save; the page then shows what the
    // file holds (the writer's text), told as a new script text.
    TDocumentKit kit;
    kit.Document.New(SmallScript());
    const QString typed = OtherScript + u"!SET_HOUSE 21 5 6\r\n"_s;
    TScriptSource source{typed, nullptr};
    kit.Listener.Calls.clear();
    const QString file = kit.File(u"typed.txt"_s);
    QVERIFY(kit.Document.SaveAs(file, TMissionFileKind::Plain, &source));
    QCOMPARE(Dump(kit.Document), ReferenceDump(typed));
    QCOMPARE(ReadFileBytes(file), ReferenceBytes(typed, TMissionFileKind::Plain));
    QCOMPARE(kit.Document.ScriptText().toLatin1(), ReadFileBytes(file));
    QCOMPARE(kit.Listener.Calls.size(), 1);
    QVERIFY(kit.Listener.Calls.front() & dcScriptText);
    QVERIFY(kit.Document.State().FileHasSaved());
    // The Script page keeps its caret over a saved text; a text made from the tree is new.
    QVERIFY(kit.Document.ScriptTextSaved());
    QVERIFY(kit.Document.ScriptFromTree());
    QVERIFY(!kit.Document.ScriptTextSaved());
}

// The window tells the document whether the Script page took the whole text it was given. A page
// that did not is checked against that text: the lines it lacks are lost, not silently dropped;
// lines a page that took everything lacks were deleted there by the user.
void TestMissionDocument::pageHoldingLess_data() {
    QTest::addColumn<bool>("whole");    // what the window tells
    QTest::addColumn<bool>("cut");      // the page holds the given text up to team 2's first line
    QTest::addColumn<QString>("typed"); // and a line typed after it
    QTest::addColumn<bool>("asked");

    QTest::newRow("whole, team 2 deleted by the user") << true << true << QString() << false;
    QTest::newRow("not whole, cut before team 2") << false << true << QString() << true;
    QTest::newRow("not whole, cut and typed into")
        << false << true << u"!SET_CURR_PLAYER 1 //"_s << true;
    QTest::newRow("not whole, every line there") << false << false << QString() << false;
}

void TestMissionDocument::pageHoldingLess() {
    QFETCH(bool, whole);
    QFETCH(bool, cut);
    QFETCH(QString, typed);
    QFETCH(bool, asked);

    TDocumentKit kit;
    kit.Document.New(SmallScript());
    const QString given = kit.Document.ScriptText();
    QStringList lines;
    for (const QStringView line : ScriptTextLines(given))
        lines.append(line.toString());
    const qsizetype team2 = lines.indexOf(u"!SET_CURR_PLAYER 1 //"_s);
    QVERIFY(team2 > 10);
    const qsizetype kept = cut ? team2 : lines.size();
    QString page = QStringList(lines.mid(0, kept)).join(u"\r\n"_s) + u"\r\n"_s;
    if (!typed.isEmpty())
        page += typed + u"\r\n"_s;
    // The rows the page lacks, counted from 1 in the text given: every line from the cut on
    // that holds something, but the one typed again.
    QList<int> lacked;
    for (qsizetype row = kept; asked && row < lines.size(); ++row) {
        if (!lines[row].trimmed().isEmpty() && (row != team2 || typed.isEmpty()))
            lacked.append(int(row) + 1);
    }
    QCOMPARE(lacked.isEmpty(), !asked);

    kit.Document.ScriptShown(whole);
    TScriptRead read;
    const TScriptRereadCheck check = kit.Document.CheckScript(page, &read);
    QList<int> rows;
    for (const TLostLine& line : check.NotShown) {
        rows.append(line.Row);
        QCOMPARE(line.Text, lines[line.Row - 1]);
    }
    QCOMPARE(rows, lacked);
    if (asked) {
        QVERIFY(check.LosesLines());
        const QString question = LostLinesQuestion(check);
        QVERIFY2(question.contains(Rs(TRs::umain_rslinesnotshown) + u'\n' +
                                   QString::number(lacked.first()) + u": "_s +
                                   lines[lacked.first() - 1]),
                 qPrintable(question));
    }

    // A new text for the page is taken whole until the window says otherwise.
    QVERIFY(kit.Document.ScriptFromTree());
    QVERIFY(kit.Document.CheckScript(page, &read).NotShown.empty());
}

QTEST_GUILESS_MAIN(TestMissionDocument)
#include "test_mission_document.moc"
