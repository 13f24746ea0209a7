// The document commands of the main window on the offscreen platform, on a game folder made by
// the test, with every question answered from a script: the encoded and the plain open, Load
// Recent, the unsaved-changes question before an open, the page switch and its conversions,
// Save, Save As and the plain save, New per mission type, the map a mission names, the two map
// file forms, the hint panel and what may run while a mission loads.

#include "Control.h"
#include "Pictures.h"
#include "ShellHarness.h"

#include "AppServices.h"
#include "EditMapForm.h"
#include "ExampleGame.h"
#include "Fakes.h"
#include "MapTestKit.h"
#include "MapView.h"
#include "MissionTreeModel.h"
#include "NewFileForm.h"
#include "ScriptEditor.h"
#include "ScriptFixtures.h"
#include "StatusPanels.h"
#include "TreeDump.h"
#include "document/NewMissionScript.h"
#include "forms/Hints.h"
#include "i18n/Strings.h"
#include "map/MapPageActions.h"
#include "map/MapRenderer.h"
#include "map/MissionGrid.h"
#include "map/MissionMap.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "script/Loader.h"
#include "script/Writer.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>

#include <sys/stat.h>

using namespace ulv;
using namespace ulv::test;
using namespace Qt::StringLiterals;

namespace {

const QString MapsFolder = u"data/mission/sMaps"_s;

// The demo village: three teams on valley.map.
QString VillageScript() {
    return ExampleMissions().at(0).Script;
}

// A small single-player mission on a map of the given game path.
QString SmallScript(const QString& mapFile) {
    return u"!SET_MAP \""_s + mapFile +
           u"\"\r\n!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0\r\n!SET_HUMAN_PLAYER 0\r\n"
           u"!ENABLE_PLAYER 0\r\n!SET_HOUSE 11 10 12 // school\r\n!SET_CURR_PLAYER 1\r\n"
           u"!ENABLE_PLAYER 1\r\n!SET_AI_PLAYER\r\n"_s;
}

// The tree as the view shows it: one line per row, depth-first, indented by level, with the
// row's text and image index.
void DumpRows(const QAbstractItemModel& model, const QModelIndex& parent, int depth, QString& out) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        out += QString(depth * 2, u' ') + index.data().toString() + u" ["_s +
               index.data(TMissionTreeModel::ImageIndexRole).toString() + u"]\n"_s;
        DumpRows(model, index, depth + 1, out);
    }
}

QString ViewRows(const TfrmUlvEd& window) {
    QString out;
    DumpRows(window.TreePanel().Model(), QModelIndex(), 0, out);
    return out;
}

// The same lines for a tree.
QString TreeRows(const TMissionTree& tree) {
    QString out;
    for (int i = 0; i < tree.Count(); ++i) {
        const TTreeNode* node = tree.Item(i);
        int depth = 0;
        for (const TTreeNode* up = node->Parent(); up; up = up->Parent())
            ++depth;
        out += QString(depth * 2, u' ') + node->Text() + u" ["_s +
               QString::number(node->ImageIndex()) + u"]\n"_s;
    }
    return out;
}

// DumpTree without the mark of the selected node.
QString DumpWithoutSelection(const TMissionTree& tree) {
    return DumpTree(tree).replace(u" *\n"_s, u"\n"_s);
}

// What loading a mission into a mission of its own gives (after the first redraw, which names
// the items it draws), and what the writer makes of it.
struct TReference {
    QString Dump;
    QString Rows;
    QString Script;
    QByteArray Encoded;
    QByteArray Plain;
    QStringList Errors;
};

TReference Reference(const QString& source, TMissionFileKind kind) {
    TReference reference;
    TTestMission mission;
    LoadMission(*mission, source, kind);
    MapOf(*mission).RefreshMap();
    reference.Dump = DumpWithoutSelection(mission->Tree());
    reference.Rows = TreeRows(mission->Tree());
    reference.Script = GeneratedScript(*mission);
    QTemporaryDir folder;
    const QString file = folder.filePath(u"reference"_s);
    if (SaveMission(*mission, file, TMissionFileKind::Encoded))
        reference.Encoded = ReadFileBytes(file);
    if (SaveMission(*mission, file, TMissionFileKind::Plain))
        reference.Plain = ReadFileBytes(file);
    reference.Errors = mission.Errors.Messages;
    return reference;
}

QString Caption(const QString& name, bool saved) {
    return u"Ulvardan Mission Editor ["_s + name + (saved ? u"] "_s : u"] *"_s);
}

// A started window on a game folder of its own ("game", with small maps named like the demo's
// in data/mission/sMaps) and a folder for mission files ("missions").
class TDocumentsFixture {
  public:
    TDocumentsFixture() {
        QDir root(shell.Dir.path());
        root.mkpath(u"game/"_s + MapsFolder);
        root.mkpath(u"missions"_s);
        Game = QDir::toNativeSeparators(root.filePath(u"game"_s));
        Missions = QDir::toNativeSeparators(root.filePath(u"missions"_s));
        for (const TExampleMap& map : ExampleMaps())
            WriteMap(map.FileName);
    }

    bool Start(const QString& recentFiles = QString(),
               const QStringList& arguments = {NoSplashArgument}) {
        shell.WriteSettings(TShellHarness::SettingsText(Game) + recentFiles);
        return shell.Start(arguments);
    }
    TfrmUlvEd& Window() { return *shell.Window; }
    TScriptedPrompts& Prompts() { return shell.Prompts; }

    // A map file below data/mission/sMaps of the game folder; its real path.
    QString WriteMap(const QString& name) {
        const QString path = MapPath(name);
        WriteBytes(path, MapFileBytes(12, 10, [](int, int) { return TMapTile{}; }));
        return path;
    }
    QString MapPath(const QString& name) const {
        return QDir::toNativeSeparators(Game + u"/"_s + MapsFolder + u"/"_s + name);
    }
    // A mission file in the missions folder; its path.
    QString WriteMission(const QString& name, const QString& script, bool encoded) {
        const QString path = QDir::toNativeSeparators(Missions + u"/"_s + name);
        WriteBytes(path, MissionFileBytes(script, encoded));
        return path;
    }

    // Opens an encoded mission through File > Load.
    void Load(const QString& path) {
        Prompts().ExpectOpenFileName(path).Text(u"Open Ulvardan Mission File"_s);
        Control<QAction>(Window(), "mmiLoad")->trigger();
    }
    void LoadPlain(const QString& path) {
        Prompts().ExpectOpenFileName(path);
        Control<QAction>(Window(), "mmiLoadNonEncoded")->trigger();
    }
    void ShowPage(QWidget* page) {
        Control<QTabWidget>(Window(), "pcMain")->setCurrentWidget(page);
    }

    // Whether the display of a long operation has ended: labels and hint hidden, map and left
    // panel shown.
    bool DisplayEnded() {
        TfrmUlvEd& w = Window();
        return !w.Services().LoadingShown() && Control<QLabel>(w, "lblLoading")->isHidden() &&
               Control<QLabel>(w, "lblStatus")->isHidden() &&
               !w.MapPage().HintPanel().HintShown() &&
               Control<QPushButton>(w, "btnCloseHint")->isHidden() &&
               !Control<TMapView>(w, "sbMap")->isHidden() &&
               !Control<QWidget>(w, "pnlLeftTab")->isHidden() &&
               Control<QWidget>(w, "pnlHint")->isHidden();
    }

    TShellHarness shell;
    QString Game;
    QString Missions;
};

// The error report of a failed generation.
TScriptedPrompts::TExpectation& ExpectSaveReport(TScriptedPrompts& prompts) {
    return prompts.ExpectMessageDlg(mrOK)
        .Containing(u"Function: Save Function"_s)
        .Type(TMsgDlgType::Error);
}

// The message of a file a save could not write: the file and the reason.
TScriptedPrompts::TExpectation& ExpectWriteFailure(TScriptedPrompts& prompts, const QString& file,
                                                   TRs reason) {
    return prompts.ExpectMessageDlg(mrOK)
        .Text(Rs(TRs::ufiles_rsfilenotsaved) + u'"' + file + u"\"\n"_s + Rs(TRs::ufiles_rsreason) +
              Rs(reason))
        .Type(TMsgDlgType::Error);
}

} // namespace

// A step of a test, done on the fixture's window.
using TDocumentsStep = std::function<void(TDocumentsFixture&)>;
Q_DECLARE_METATYPE(TDocumentsStep)

class TestDocumentCommands : public QObject {
    Q_OBJECT

  private slots:
    void encodedOpen();
    void plainOpen();
    void openMissingAndCancelled();
    void openWhatIsNoFile_data();
    void openWhatIsNoFile();
    void recentFiles();
    void questionBeforeOpen_data();
    void questionBeforeOpen();
    void scriptPageRoundTrip();
    void replacedMissionFreedAfterPaint();
    void scriptPagePaintedOnce_data();
    void scriptPagePaintedOnce();
    void mapPagePaintedOnce_data();
    void mapPagePaintedOnce();
    void failedGenerationKeepsMapPage();
    void saveWritesTheWritersBytes();
    void plainOpenThenSave();
    void saveAsAndPlainSave();
    void reportedCommandAsksBeforeSave();
    void saveIntoUnwritableFolder();
    void newMission_data();
    void newMission();
    void newMissionCancelled();
    void loadMissionMap_data();
    void loadMissionMap();
    void mapLookedUpOnSwitch_data();
    void mapLookedUpOnSwitch();
    void missingMapKeepsTheMission_data();
    void missingMapKeepsTheMission();
    void newFileFormBrowseAndOk();
    void editMapFormBrowseAndOk();
    void showLastHint();
    void lastHintGivesWayToOperation_data();
    void lastHintGivesWayToOperation();
    void hintPictures();
    void clickDuringLoadWaits();
    void loadingDisplayAfterDelay_data();
    void loadingDisplayAfterDelay();
    void commandLineFileOpens();
    void screenshots();
};

void TestDocumentCommands::encodedOpen() {
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.dat"_s, VillageScript(), true);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    QVERIFY(!Control<QTabWidget>(w, "pcMapItems")->isEnabled());
    f.Load(path);
    ULV_VERIFY_PROMPTS(f.Prompts());

    const TReference reference = Reference(path, TMissionFileKind::Encoded);
    QVERIFY(reference.Errors.isEmpty());
    QCOMPARE(DumpWithoutSelection(w.Tree()), reference.Dump);
    QCOMPARE(ViewRows(w), reference.Rows);
    QVERIFY(w.Tree().Selected());
    QCOMPARE(w.Tree().Selected()->Text(), u"Generic"_s);
    QCOMPARE(Control<QTreeView>(w, "TreeView")->currentIndex().data().toString(), u"Generic"_s);

    // One mission, on the window's tree, which tells its map, with the window's services.
    QCOMPARE(w.Tree().AttachedMap(), static_cast<TMapLink*>(&MapOf(w.Mission())));
    QCOMPARE(&w.Mission().Tree(), &w.Tree());
    QCOMPARE(w.Mission().ProgressSink, static_cast<TProgressSink*>(&w.Services()));
    QVERIFY(!MapOf(w.Mission()).Quiet());

    QCOMPARE(w.windowTitle(), Caption(u"village.dat"_s, true));
    QCOMPARE(w.Document().State().CurrentlyEditPath(), f.Missions + QDir::separator());
    QCOMPARE(w.Document().State().FileKind(), TMissionFileKind::Encoded);
    QCOMPARE(w.Settings().GetRecentFile(0), path);
    QCOMPARE(Control<QAction>(w, "mmiRecentFileOne")->text(), path);
    QVERIFY(Control<QAction>(w, "mmiRecentFileOne")->isEnabled());
    QVERIFY(f.DisplayEnded());
    QVERIFY(Control<QTabWidget>(w, "pcMapItems")->isEnabled());
    QCOMPARE(Control<QTabWidget>(w, "pcMain")->currentWidget(), Control<QWidget>(w, "tsGUI"));
    // The map the mission names, found below the game folder.
    QCOMPARE(w.GameMap().FileName, f.MapPath(u"valley.map"_s));
}

void TestDocumentCommands::plainOpen() {
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.txt"_s, VillageScript(), false);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    f.LoadPlain(path);
    ULV_VERIFY_PROMPTS(f.Prompts());
    QVERIFY(f.Prompts().LastFileRequest->Filter.contains(u"*.txt"_s));

    const TReference reference = Reference(path, TMissionFileKind::Plain);
    QCOMPARE(DumpWithoutSelection(w.Tree()), reference.Dump);
    QCOMPARE(ViewRows(w), reference.Rows);
    // The Script page holds the generated script; the document is modified and plain; no
    // recent-file entry; the Map page shows the new mission.
    QCOMPARE(Control<TScriptEditor>(w, "SynEdit")->ScriptText(), WithCrLf(reference.Script));
    QCOMPARE(w.windowTitle(), Caption(u"village.txt"_s, false));
    QCOMPARE(w.Document().State().FileKind(), TMissionFileKind::Plain);
    QCOMPARE(w.Settings().GetRecentFile(0).trimmed(), QString());
    QCOMPARE(Control<QTabWidget>(w, "pcMain")->currentWidget(), Control<QWidget>(w, "tsGUI"));
    QCOMPARE(w.GameMap().FileName, f.MapPath(u"valley.map"_s));
    QVERIFY(Control<QTabWidget>(w, "pcMapItems")->isEnabled());
    QVERIFY(f.DisplayEnded());

    // A plain file that holds no command is not opened: the mission, its Script page, its name
    // and its modified mark stay.
    const QString empty = f.WriteMission(u"empty.txt"_s, u"// nothing here\r\n"_s, false);
    f.ShowPage(Control<QWidget>(w, "tsScript"));
    f.Prompts().ExpectMessageDlg(mrNo).Containing(u"village.txt has not been saved"_s);
    f.Prompts().ExpectOpenFileName(empty);
    f.Prompts()
        .ExpectMessageDlg(mrOK)
        .Text(Rs(TRs::ufiles_rsnomissioncommands) + empty)
        .Type(TMsgDlgType::Error);
    Control<QAction>(w, "mmiLoadNonEncoded")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(DumpWithoutSelection(w.Tree()), reference.Dump);
    QCOMPARE(Control<TScriptEditor>(w, "SynEdit")->ScriptText(), WithCrLf(reference.Script));
    QCOMPARE(Control<QTabWidget>(w, "pcMain")->currentWidget(), Control<QWidget>(w, "tsScript"));
    QCOMPARE(w.windowTitle(), Caption(u"village.txt"_s, false));
    QVERIFY(f.DisplayEnded());
}

void TestDocumentCommands::openMissingAndCancelled() {
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.dat"_s, VillageScript(), true);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    f.Load(path);
    const QString before = DumpTree(w.Tree());

    // A cancelled dialog and a missing file change nothing.
    f.Prompts().ExpectOpenFileName(std::nullopt);
    Control<QAction>(w, "mmiLoad")->trigger();
    const QString missing = f.Missions + u"/gone.dat"_s;
    f.Prompts().ExpectOpenFileName(missing);
    f.Prompts()
        .ExpectMessageDlg(mrOK)
        .Text(missing + u" does not exist!"_s)
        .Type(TMsgDlgType::Error)
        .Buttons(mbOK);
    Control<QAction>(w, "mmiLoad")->trigger();
    f.Prompts().ExpectOpenFileName(missing);
    f.Prompts().ExpectMessageDlg(mrOK).Text(missing + u" does not exist!"_s);
    Control<QAction>(w, "mmiLoadNonEncoded")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(DumpTree(w.Tree()), before);
    QCOMPARE(w.windowTitle(), Caption(u"village.dat"_s, true));
}

void TestDocumentCommands::openWhatIsNoFile_data() {
    // A folder or a named pipe chosen to open, by either open: not said to be missing, and the
    // pipe is not opened (that would wait for a writer).
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("command");
    for (const QString& kind : {u"folder"_s, u"pipe"_s})
        for (const QString& command : {u"mmiLoad"_s, u"mmiLoadNonEncoded"_s})
            QTest::addRow("%s, %s", qPrintable(kind), qPrintable(command)) << kind << command;
}

void TestDocumentCommands::openWhatIsNoFile() {
    QFETCH(QString, kind);
    QFETCH(QString, command);
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.dat"_s, VillageScript(), true);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    f.Load(path);
    const QString before = DumpTree(w.Tree());
    const QString title = w.windowTitle();

    const QString name = f.Missions + u"/other.dat"_s;
    if (kind == u"folder")
        QVERIFY(QDir().mkpath(name));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    f.Prompts().ExpectOpenFileName(name);
    f.Prompts()
        .ExpectMessageDlg(mrOK)
        .Text(Rs(TRs::ufiles_rsnotafile) + QDir::toNativeSeparators(name))
        .Type(TMsgDlgType::Error)
        .Buttons(mbOK);
    Control<QAction>(w, command)->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(DumpTree(w.Tree()), before);
    QCOMPARE(w.windowTitle(), title);
}

void TestDocumentCommands::recentFiles() {
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.dat"_s, VillageScript(), true);
    const QString gone = f.Missions + u"/gone.dat"_s;
    QVERIFY(f.Start(u"[RecentFiles]\r\nOne="_s + gone + u"\r\nTwo= \r\nThree="_s + path +
                    u"\r\nFour=\r\n"_s));
    TfrmUlvEd& w = f.Window();
    // Blank and empty entries are disabled and do nothing.
    QVERIFY(Control<QAction>(w, "mmiRecentFileOne")->isEnabled());
    QVERIFY(!Control<QAction>(w, "mmiRecentFileTwo")->isEnabled());
    QVERIFY(!Control<QAction>(w, "mmiRecentFileFour")->isEnabled());
    w.FileActions().OpenRecent(1);
    w.FileActions().OpenRecent(3);

    // A file that has gone: the message, and the entry stays.
    f.Prompts()
        .ExpectMessageDlg(mrOK)
        .Text(gone + u" does not exist!"_s)
        .Type(TMsgDlgType::Error)
        .Buttons(mbOK);
    Control<QAction>(w, "mmiRecentFileOne")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(w.Settings().GetRecentFile(0), gone);
    QCOMPARE(w.Tree().Count(), 0);

    // An existing one opens and moves to the top.
    Control<QAction>(w, "mmiRecentFileThree")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(w.Document().State().CurrentlyEditName(), u"village.dat"_s);
    QCOMPARE(w.Settings().GetRecentFile(0), path);
    QCOMPARE(w.Settings().GetRecentFile(1), gone);
    QCOMPARE(Control<QAction>(w, "mmiRecentFileOne")->text(), path);
}

void TestDocumentCommands::questionBeforeOpen_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<bool>("dialogOk");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("oldWritten");
    QTest::addColumn<bool>("savedAfter");
    QTest::newRow("Yes, saved, dialog OK") << mrYes << false << true << true << true << true;
    QTest::newRow("Yes, saved, dialog cancelled")
        << mrYes << false << false << false << true << true;
    QTest::newRow("Yes, save fails") << mrYes << true << true << false << false << false;
    QTest::newRow("No, dialog OK") << mrNo << false << true << true << false << true;
    // No marks nothing: the old mission stays modified when the open does not happen.
    QTest::newRow("No, dialog cancelled") << mrNo << false << false << false << false << false;
    QTest::newRow("Cancel") << mrCancel << false << true << false << false << false;
}

void TestDocumentCommands::questionBeforeOpen() {
    QFETCH(int, answer);
    QFETCH(bool, saveFails);
    QFETCH(bool, dialogOk);
    QFETCH(bool, opened);
    QFETCH(bool, oldWritten);
    QFETCH(bool, savedAfter);
    TDocumentsFixture f;
    const QString oldPath =
        f.WriteMission(u"old.dat"_s, SmallScript(u"data\\mission\\sMaps\\meadow.map"_s), true);
    const QString newPath = f.WriteMission(u"new.dat"_s, VillageScript(), true);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    f.Load(oldPath);
    ULV_VERIFY_PROMPTS(f.Prompts());
    const QString oldTree = DumpTree(w.Tree());
    w.Document().MarkModified();
    if (saveFails) {
        // The file the document came from has become a folder: the save fails.
        QVERIFY(QFile::remove(oldPath));
        QVERIFY(QDir().mkpath(oldPath));
    } else {
        // Something to write: the next save changes the file.
        WriteBytes(oldPath, QByteArray("stale"));
    }

    f.Prompts()
        .ExpectMessageDlg(answer)
        .Text(u"old.dat has not been saved. Do you want to save it now?"_s)
        .Type(TMsgDlgType::Confirmation)
        .Buttons(mbYes | mbNo | mbCancel);
    if (saveFails)
        ExpectWriteFailure(f.Prompts(), oldPath, TRs::ufiles_rsnameisfolder);
    const bool asksForFile = answer == mrNo || (answer == mrYes && !saveFails);
    if (asksForFile)
        f.Prompts().ExpectOpenFileName(dialogOk ? std::optional(newPath) : std::nullopt);
    Control<QAction>(w, "mmiLoad")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());

    QCOMPARE(w.Document().State().CurrentlyEditName(), opened ? u"new.dat"_s : u"old.dat"_s);
    QCOMPARE(w.Document().State().FileHasSaved(), savedAfter);
    if (opened)
        QCOMPARE(DumpWithoutSelection(w.Tree()),
                 Reference(newPath, TMissionFileKind::Encoded).Dump);
    else
        QCOMPARE(DumpTree(w.Tree()), oldTree);
    if (!saveFails)
        QCOMPARE(ReadFileBytes(oldPath) != QByteArray("stale"), oldWritten);
    QVERIFY(f.DisplayEnded());
}

// Back to the Map page, the mission read from the script replaces the old one, whose objects are
// freed once the window has painted the new one (not beside the paint).
void TestDocumentCommands::replacedMissionFreedAfterPaint() {
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.dat"_s, VillageScript(), true);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    f.Load(path);
    f.ShowPage(Control<QWidget>(w, "tsScript"));
    QCoreApplication::sendPostedEvents();
    const int others = TGenericMissionObject::InstanceCount() - ObjectCount(w.Tree());
    const int old = ObjectCount(w.Tree());

    // The objects alive at each paint of the map view.
    struct TAtPaint : QObject {
        QWidget* Map = nullptr;
        QList<int> Objects;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (watched == Map && event->type() == QEvent::Paint)
                Objects << TGenericMissionObject::InstanceCount();
            return false;
        }
    } atPaint;
    atPaint.Map = Control<TMapView>(w, "sbMap")->viewport();
    qApp->installEventFilter(&atPaint);
    f.ShowPage(Control<QWidget>(w, "tsGUI"));
    // The old mission's objects wait until the new one is on screen, then go.
    const int next = ObjectCount(w.Tree());
    QCOMPARE(TGenericMissionObject::InstanceCount(), others + old + next);
    QTRY_COMPARE(TGenericMissionObject::InstanceCount(), others + next);
    qApp->removeEventFilter(&atPaint);
    QVERIFY(!atPaint.Objects.isEmpty());
    QCOMPARE(atPaint.Objects.first(), others + old + next);

    // A hidden window paints nothing: they go at once.
    f.ShowPage(Control<QWidget>(w, "tsScript"));
    w.hide();
    f.ShowPage(Control<QWidget>(w, "tsGUI"));
    QCOMPARE(TGenericMissionObject::InstanceCount(), others + ObjectCount(w.Tree()));
}

void TestDocumentCommands::scriptPageRoundTrip() {
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.dat"_s, VillageScript(), true);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    f.Load(path);
    QVERIFY(!Control<QMenu>(w, "mmiEdit")->menuAction()->isEnabled());

    // To the Script page: the text is the text-only save.
    f.ShowPage(Control<QWidget>(w, "tsScript"));
    const TReference reference = Reference(path, TMissionFileKind::Encoded);
    QCOMPARE(Control<TScriptEditor>(w, "SynEdit")->ScriptText(), WithCrLf(reference.Script));
    QVERIFY(Control<QMenu>(w, "mmiEdit")->menuAction()->isEnabled());
    QCOMPARE(w.windowTitle(), Caption(u"village.dat"_s, false));
    // The new text is one step that cannot be undone.
    QVERIFY(!Control<TScriptEditor>(w, "SynEdit")->isUndoAvailable());

    // Edit a line, back to the Map page: the tree shows it.
    const QStringList lines = Control<TScriptEditor>(w, "SynEdit")->Lines();
    const int mapLine = int(lines.indexOf(u"!SET_MAP \"data\\mission\\sMaps\\valley.map\""_s));
    QVERIFY(mapLine >= 0);
    Control<TScriptEditor>(w, "SynEdit")
        ->SetLine(mapLine, u"!SET_MAP \"data\\mission\\sMaps\\meadow.map\""_s);
    w.Document().MarkSaved();
    f.ShowPage(Control<QWidget>(w, "tsGUI"));
    QCOMPARE(w.Mission().FindNode(u"Map File"_s)->Data()->MapFile,
             u"data\\mission\\sMaps\\meadow.map"_s);
    QVERIFY(!ViewRows(w).contains(u"valley.map"_s));
    QCOMPARE(w.windowTitle(), Caption(u"village.dat"_s, false));
    QCOMPARE(w.Tree().Selected()->Text(), u"Generic"_s);
    // The view took the new tree after the map was drawn: it shows its selection too.
    QCOMPARE(Control<QTreeView>(w, "TreeView")->currentIndex().data().toString(), u"Generic"_s);
    QCOMPARE(Control<QTreeView>(w, "TreeView")->selectionModel()->selectedRows().size(), 1);
    QVERIFY(!Control<QMenu>(w, "mmiEdit")->menuAction()->isEnabled());
    // The map of the new tree is shown.
    QCOMPARE(w.GameMap().FileName, f.MapPath(u"meadow.map"_s));
    QVERIFY(f.DisplayEnded());

    // Running the handler again for the same page converts nothing.
    const QString rows = ViewRows(w);
    TTreeNode* generic = w.Tree().Selected();
    w.ConvertToShownPage();
    QCOMPARE(w.Tree().Selected(), generic);
    QCOMPARE(ViewRows(w), rows);

    // Opening while the Script page is shown ends on the Map page without reading its text.
    f.ShowPage(Control<QWidget>(w, "tsScript"));
    Control<TScriptEditor>(w, "SynEdit")->SetScriptText(u"!SET_MAP \"broken\r\n"_s);
    w.Document().MarkSaved();
    f.Load(path);
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(Control<QTabWidget>(w, "pcMain")->currentWidget(), Control<QWidget>(w, "tsGUI"));
    QCOMPARE(DumpWithoutSelection(w.Tree()), reference.Dump);
    QCOMPARE(w.windowTitle(), Caption(u"village.dat"_s, true));
    f.ShowPage(Control<QWidget>(w, "tsScript"));
    QCOMPARE(Control<TScriptEditor>(w, "SynEdit")->ScriptText(), WithCrLf(reference.Script));
}

namespace {

// How often the window asked to be painted, and each widget's paint events.
class TPaintCount : public QObject {
  public:
    explicit TPaintCount(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
    ~TPaintCount() override { qApp->removeEventFilter(this); }
    int UpdateRequests = 0;
    QHash<const QWidget*, int> Paints;
    // The widgets painted more than once, by class and objectName.
    QStringList PaintedAgain() const {
        QStringList names;
        for (auto it = Paints.begin(); it != Paints.end(); ++it)
            if (it.value() > 1)
                names << QString::fromLatin1(it.key()->metaObject()->className()) + u' ' +
                             it.key()->objectName() + u" x"_s + QString::number(it.value());
        return names;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest && watched == &window_)
            ++UpdateRequests;
        else if (event->type() == QEvent::Paint && watched->isWidgetType())
            ++Paints[static_cast<QWidget*>(watched)];
        return false;
    }

  private:
    QWidget& window_;
};

// Whether what the screen shows (the offscreen screen gives the window's backing store) is the
// window drawn whole.
bool ScreenShowsWindowWhole(QWidget& window) {
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
    return shown.convertToFormat(QImage::Format_RGB32) ==
           window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Lets the posted events through (layouts, repaints), as the event loop does after a click.
void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

void TestDocumentCommands::scriptPagePaintedOnce_data() {
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<bool>("openedAgain");
    // The page laid out and painted for the first time; the editor empty after an open, its
    // scroll bars coming with the text; the editor holding the text already.
    QTest::newRow("first switch of the run") << false << false;
    QTest::newRow("first switch after an open") << true << true;
    QTest::newRow("switch after a switch back") << true << false;
}

void TestDocumentCommands::scriptPagePaintedOnce() {
    QFETCH(bool, shownBefore);
    QFETCH(bool, openedAgain);
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.dat"_s, VillageScript(), true);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    // Small enough for the script to need both of the editor's scroll bars.
    w.showNormal();
    w.resize(560, 420);
    f.Load(path);
    if (shownBefore) {
        f.ShowPage(Control<QWidget>(w, "tsScript"));
        f.ShowPage(Control<QWidget>(w, "tsGUI"));
    }
    if (openedAgain) {
        // The switches marked the document modified.
        f.Prompts().ExpectMessageDlg(mrNo).Containing(u"village.dat has not been saved"_s);
        f.Load(path);
    }
    ULV_VERIFY_PROMPTS(f.Prompts());
    Settle();

    auto* editor = Control<TScriptEditor>(w, "SynEdit");
    const TPaintCount count(w);
    f.ShowPage(Control<QWidget>(w, "tsScript"));
    Settle();
    QVERIFY(editor->verticalScrollBar()->isVisible());
    QCOMPARE(count.UpdateRequests, 1);
    QCOMPARE(count.PaintedAgain(), QStringList());
    for (const QWidget* painted :
         {static_cast<QWidget*>(editor->viewport()), Control<QWidget>(w, "pcMissionEditor"),
          Control<QWidget>(w, "btnClearUp"), Control<QWidget>(w, "sbStatusBarScriptPanel0")})
        QVERIFY2(count.Paints.value(painted) == 1, qPrintable(painted->objectName()));
    // The one paint left nothing out.
    QVERIFY(ScreenShowsWindowWhole(w));
}

void TestDocumentCommands::mapPagePaintedOnce_data() {
    QTest::addColumn<bool>("expanded");
    // The tree the page shows after an open is collapsed: after an expanded one its vertical
    // scroll bar goes, and its column widens, while the page is laid out.
    QTest::newRow("the tree as it was") << false;
    QTest::newRow("the tree expanded before") << true;
}

void TestDocumentCommands::mapPagePaintedOnce() {
    QFETCH(bool, expanded);
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.dat"_s, VillageScript(), true);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    w.showNormal();
    // Tall enough for the collapsed tree to need no vertical scroll bar.
    w.resize(1100, 720);
    f.Load(path);
    ULV_VERIFY_PROMPTS(f.Prompts());
    // The switch reads the script with no loading display (the window's shows only after a
    // delay, which this small mission never takes; a slow test machine might).
    w.Services().SetLoadingDisplayDelayMs(3600 * 1000);
    auto* tree = Control<QTreeView>(w, "TreeView");
    if (expanded)
        tree->expandAll();
    Settle();
    QCOMPARE(tree->verticalScrollBar()->isVisible(), expanded);
    const int columnBefore = tree->columnWidth(0);
    f.ShowPage(Control<QWidget>(w, "tsScript"));
    Settle();

    const TPaintCount count(w);
    f.ShowPage(Control<QWidget>(w, "tsGUI"));
    Settle();
    QVERIFY(!tree->verticalScrollBar()->isVisible());
    QCOMPARE(tree->columnWidth(0) > columnBefore, expanded);
    QCOMPARE(tree->columnWidth(0), tree->viewport()->width());
    QCOMPARE(count.UpdateRequests, 1);
    QCOMPARE(count.PaintedAgain(), QStringList());
    QCOMPARE(count.Paints.value(tree->viewport()), 1);
    // The one paint left nothing out.
    QVERIFY(ScreenShowsWindowWhole(w));
}

void TestDocumentCommands::failedGenerationKeepsMapPage() {
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.dat"_s, VillageScript(), true);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    f.Load(path);
    Control<TScriptEditor>(w, "SynEdit")->SetScriptText(u"// kept\r\n"_s);
    // A colour outside the colour table: the tree has no script.
    TTreeNode* colour =
        w.Mission().FindNode(Rs(TRs::umissionobjects_rscolor), w.Mission().FindTeamNode(1));
    QVERIFY(colour && colour->Data());
    colour->Data()->ColorIndex = 61;
    const QString rows = ViewRows(w);
    ExpectSaveReport(f.Prompts());
    f.ShowPage(Control<QWidget>(w, "tsScript"));
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(Control<QTabWidget>(w, "pcMain")->currentWidget(), Control<QWidget>(w, "tsGUI"));
    QCOMPARE(Control<TScriptEditor>(w, "SynEdit")->ScriptText(), u"// kept\r\n"_s);
    QVERIFY(!Control<QMenu>(w, "mmiEdit")->menuAction()->isEnabled());
    QVERIFY(f.DisplayEnded());
    // The tree stays as it is: it was not replaced by the kept text.
    QCOMPARE(ViewRows(w), rows);
}

void TestDocumentCommands::saveWritesTheWritersBytes() {
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.dat"_s, VillageScript(), true);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    f.Load(path);
    WriteBytes(path, QByteArray("stale"));
    w.Document().MarkModified();
    Control<QAction>(w, "mmiSave")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(ReadFileBytes(path), Reference(VillageScript(), TMissionFileKind::Text).Encoded);
    QCOMPARE(w.windowTitle(), Caption(u"village.dat"_s, true));
    QVERIFY(f.DisplayEnded());

    // Saving while the Script page is shown saves its text.
    f.ShowPage(Control<QWidget>(w, "tsScript"));
    const int mapLine = int(Control<TScriptEditor>(w, "SynEdit")
                                ->Lines()
                                .indexOf(u"!SET_MAP \"data\\mission\\sMaps\\valley.map\""_s));
    QVERIFY(mapLine >= 0);
    Control<TScriptEditor>(w, "SynEdit")
        ->SetLine(mapLine, u"!SET_MAP \"data\\mission\\sMaps\\meadow.map\""_s);
    Control<QPushButton>(w, "btnSave")->click();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(ReadFileBytes(path),
             Reference(Control<TScriptEditor>(w, "SynEdit")->ScriptText(), TMissionFileKind::Text)
                 .Encoded);
    QVERIFY(Reference(path, TMissionFileKind::Encoded).Dump.contains(u"meadow.map"_s));
    QVERIFY(w.Document().State().FileHasSaved());
    QCOMPARE(Control<QTabWidget>(w, "pcMain")->currentWidget(), Control<QWidget>(w, "tsScript"));
}

void TestDocumentCommands::plainOpenThenSave() {
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.txt"_s, VillageScript(), false);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    f.LoadPlain(path);
    WriteBytes(path, QByteArray("stale"));
    Control<QAction>(w, "mmiSave")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    // Plain text, which a plain open reads again.
    QCOMPARE(ReadFileBytes(path), Reference(VillageScript(), TMissionFileKind::Text).Plain);
    QVERIFY(w.Document().State().FileHasSaved());
    QCOMPARE(w.Document().State().FileKind(), TMissionFileKind::Plain);
    const QString tree = DumpWithoutSelection(w.Tree());
    f.LoadPlain(path);
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(DumpWithoutSelection(w.Tree()), tree);
}

void TestDocumentCommands::saveAsAndPlainSave() {
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.dat"_s, VillageScript(), true);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    f.Load(path);
    const TReference reference = Reference(path, TMissionFileKind::Encoded);

    // Save As: the dialog proposes the document's file; the chosen file becomes the document's.
    const QString copy = QDir::toNativeSeparators(f.Missions + u"/copy.bin"_s);
    f.Prompts().ExpectSaveFileName(copy).Text(u"Save Mission file as"_s);
    w.Document().MarkModified();
    Control<QPushButton>(w, "btnSaveAs")->click();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(f.Prompts().LastFileRequest->FileName, path);
    QVERIFY(f.Prompts().LastFileRequest->Filter.contains(u"*.dat"_s));
    QCOMPARE(ReadFileBytes(copy), reference.Encoded);
    QCOMPARE(w.windowTitle(), Caption(u"copy.bin"_s, true));

    // The plain save writes plain text and makes Save write plain text.
    const QString text = QDir::toNativeSeparators(f.Missions + u"/copy.txt"_s);
    f.Prompts().ExpectSaveFileName(text);
    Control<QAction>(w, "mmiSaveNonEncodedFile")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(f.Prompts().LastFileRequest->DefaultSuffix, u".txt"_s);
    QCOMPARE(ReadFileBytes(text), reference.Plain);
    QCOMPARE(w.Document().State().FullFileName(), text);
    WriteBytes(text, QByteArray("stale"));
    Control<QAction>(w, "mmiSave")->trigger();
    QCOMPARE(ReadFileBytes(text), reference.Plain);

    // A cancelled dialog changes nothing.
    f.Prompts().ExpectSaveFileName(std::nullopt);
    w.Document().MarkModified();
    Control<QAction>(w, "mmiSaveAs")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(w.Document().State().FullFileName(), text);
    QVERIFY(!w.Document().State().FileHasSaved());
}

void TestDocumentCommands::reportedCommandAsksBeforeSave() {
    TDocumentsFixture f;
    // A house of a kind the game does not have is left out: no error report, the open lists it
    // among the lines it did not read, with the reason.
    QString script = SmallScript(u"data\\mission\\sMaps\\valley.map"_s);
    script += u"!SET_CURR_PLAYER 0\r\n!SET_HOUSE 99 20 20\r\n"_s;
    const QString path = f.WriteMission(u"lossy.dat"_s, script, true);
    // The reference after the start: the reader's tables come from the texts the start loads.
    QVERIFY(f.Start());
    const TReference reference = Reference(path, TMissionFileKind::Encoded);
    QCOMPARE(reference.Errors.size(), 0);
    TfrmUlvEd& w = f.Window();

    f.Prompts().ExpectOpenFileName(path);
    f.Prompts()
        .ExpectMessageDlg(mrOK)
        .Containing(u"!SET_HOUSE 99 20 20\n("_s + Rs(TRs::ufiles_rsnotread) + u": "_s +
                    Rs(TRs::ufiles_rsunknowncode).arg(Rs(TRs::ufiles_rscodehouse), u"99"_s) + u')')
        .Type(TMsgDlgType::Warning);
    Control<QAction>(w, "mmiLoad")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(DumpWithoutSelection(w.Tree()), reference.Dump);
    // Modified: closing would ask. The Script page shows the file's own text, the line in it.
    QCOMPARE(w.windowTitle(), Caption(u"lossy.dat"_s, false));
    QCOMPARE(Control<QTabWidget>(w, "pcMain")->currentWidget(), Control<QWidget>(w, "tsScript"));
    QCOMPARE(Control<TScriptEditor>(w, "SynEdit")->ScriptText(), WithCrLf(script));

    // A save over the file asks about the line (and the second "!SET_CURR_PLAYER 0", which the
    // script made from the tree does not have); back to the script writes nothing.
    const QByteArray original = ReadFileBytes(path);
    const QString lost = u"\n11: !SET_HOUSE 99 20 20"_s;
    f.Prompts().ExpectQuestionDlg(0).Containing(lost).Type(TMsgDlgType::Warning);
    Control<QAction>(w, "mmiSave")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(ReadFileBytes(path), original);
    QVERIFY(!w.Document().State().FileHasSaved());

    // Save As to another name asks the same; going on reads the page (no error report: the
    // question has listed the line) and writes the mission without the line.
    const QString other = QDir::toNativeSeparators(f.Missions + u"/other.dat"_s);
    f.Prompts().ExpectSaveFileName(other);
    f.Prompts().ExpectQuestionDlg(1).Containing(lost);
    Control<QAction>(w, "mmiSaveAs")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(ReadFileBytes(other), reference.Encoded);

    // The user agreed to the loss: back over the file it came from, nothing more is asked.
    f.Prompts().ExpectSaveFileName(path);
    Control<QAction>(w, "mmiSaveAs")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(ReadFileBytes(path), reference.Encoded);
    Control<QAction>(w, "mmiSave")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QVERIFY(w.Document().State().FileHasSaved());
}

void TestDocumentCommands::saveIntoUnwritableFolder() {
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.dat"_s, VillageScript(), true);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    f.Load(path);
    w.Document().MarkModified();
    // A "folder" that is a file: nothing can be written below it, whoever runs the test.
    const QString blocked = QDir::toNativeSeparators(f.Missions + u"/blocked"_s);
    WriteBytes(blocked, QByteArray("file"));
    const QString target = QDir::toNativeSeparators(blocked + u"/new.dat"_s);
    f.Prompts().ExpectSaveFileName(target);
    ExpectWriteFailure(f.Prompts(), target, TRs::ufiles_rsfoldermissing);
    Control<QAction>(w, "mmiSaveAs")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QVERIFY(!w.Document().State().FileHasSaved());
    QCOMPARE(w.Document().State().FullFileName(), path);
    QVERIFY(f.DisplayEnded());

    // The question on closing then stops at the failed save.
    f.Prompts().ExpectMessageDlg(mrYes).Containing(u" has not been saved"_s);
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path));
    ExpectWriteFailure(f.Prompts(), path, TRs::ufiles_rsnameisfolder);
    QVERIFY(!w.close());
    ULV_VERIFY_PROMPTS(f.Prompts());
    QVERIFY(w.isVisible());
}

void TestDocumentCommands::newMission_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("teams");
    QTest::newRow("Normal, 2") << 0 << 2;
    QTest::newRow("All Fighting, 3") << 1 << 3;
    QTest::newRow("Multiplayer, 8") << 2 << 8;
}

void TestDocumentCommands::newMission() {
    QFETCH(int, type);
    QFETCH(int, teams);
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.dat"_s, VillageScript(), true);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    f.Load(path);
    f.ShowPage(Control<QWidget>(w, "tsScript"));
    Control<TScriptEditor>(w, "SynEdit")->SetScriptText(u"!SET_MAP \"unread\r\n"_s);
    w.Document().MarkSaved();

    const QString map = u"data\\mission\\sMaps\\meadow.map"_s;
    f.Prompts().ExpectModal([&](QDialog& form) {
        auto& newFile = static_cast<TfrmNewFile&>(form);
        if (newFile.UlvDir() != f.Game)
            f.Prompts().Fail(u"the form has not got the game directory"_s);
        Control<QLineEdit>(newFile, "edtMapFile")->setText(map);
        Control<QComboBox>(newFile, "cbMissionType")->setCurrentIndex(type);
        Control<QSpinBox>(newFile, "seTeams")->setValue(teams);
        Control<QPushButton>(newFile, "btnOk")->click();
        return newFile.result();
    });
    Control<QPushButton>(w, "btnNew")->click();
    ULV_VERIFY_PROMPTS(f.Prompts());

    const QString script = NewMissionScript(map, NewMissionTypeAt(type), teams);
    const TReference reference = Reference(script, TMissionFileKind::Text);
    QVERIFY(reference.Errors.isEmpty());
    QCOMPARE(DumpWithoutSelection(w.Tree()), reference.Dump);
    QVERIFY(!w.Mission().FindNode(u"Loading... Please wait"_s));
    QCOMPARE(w.Tree().Selected()->Text(), u"Generic"_s);
    QCOMPARE(w.windowTitle(), Caption(u"Untitled"_s, false));
    QCOMPARE(w.Document().State().CurrentlyEditPath(), f.Missions + QDir::separator());
    QCOMPARE(Control<QTabWidget>(w, "pcMain")->currentWidget(), Control<QWidget>(w, "tsGUI"));
    QCOMPARE(Control<TScriptEditor>(w, "SynEdit")->ScriptText(), WithCrLf(reference.Script));
    QCOMPARE(w.GameMap().FileName, f.MapPath(u"meadow.map"_s));
    QVERIFY(Control<QTabWidget>(w, "pcMapItems")->isEnabled());
    QVERIFY(f.DisplayEnded());
    QCOMPARE(w.Mission().IsMultiplayer(), type == 2);

    // Save goes to Save As for the new document.
    const QString target = QDir::toNativeSeparators(f.Missions + u"/new.dat"_s);
    f.Prompts().ExpectSaveFileName(target);
    Control<QAction>(w, "mmiSave")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(f.Prompts().LastFileRequest->FileName, f.Missions + u"/Untitled"_s);
    QCOMPARE(ReadFileBytes(target), reference.Encoded);
}

void TestDocumentCommands::newMissionCancelled() {
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.dat"_s, VillageScript(), true);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    f.Load(path);
    const QString tree = DumpTree(w.Tree());
    w.Document().MarkModified();
    // No at the question, then Cancel in the form: the old mission stays, still modified.
    f.Prompts().ExpectMessageDlg(mrNo).Containing(u" has not been saved"_s);
    f.Prompts().ExpectModal([](QDialog& form) {
        Control<QPushButton>(form, "btnCancel")->click();
        return form.result();
    });
    Control<QAction>(w, "mmiNewFile")->trigger();
    // Cancel at the question: no form.
    f.Prompts().ExpectMessageDlg(mrCancel).Containing(u" has not been saved"_s);
    Control<QAction>(w, "mmiNewFile")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(DumpTree(w.Tree()), tree);
    QCOMPARE(w.windowTitle(), Caption(u"village.dat"_s, false));
}

void TestDocumentCommands::loadMissionMap_data() {
    QTest::addColumn<QString>("name");
    // The map file below the game folder that is loaded; "-" when the map shown before stays,
    // empty when no map is shown afterwards.
    QTest::addColumn<QString>("loaded");
    // What the message says, and what edtMapFile names, when the map cannot be shown: the file
    // looked for ("<maps>" stands for the game's map folder).
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("said");
    const QString notFound = u"The map file that this mission names was not found: \""_s;
    const QString leaves =
        u"The map file that this mission names leaves the Ulvardan directory: \""_s;
    const QString notAFile =
        u"The map file that this mission names is not a file (a folder, a pipe or a device): \""_s;
    QTest::newRow("as written") << u"data\\mission\\sMaps\\meadow.map"_s << u"meadow.map"_s
                                << QString() << QString();
    QTest::newRow("mixed case") << u"DATA\\Mission\\SMAPS\\Meadow.MAP"_s << u"meadow.map"_s
                                << QString() << QString();
    QTest::newRow("leading backslash")
        << u"\\data\\mission\\sMaps\\meadow.map"_s << u"meadow.map"_s << QString() << QString();
    QTest::newRow("..\\ inside") << u"data\\mission\\..\\mission\\sMaps\\meadow.map"_s
                                 << u"meadow.map"_s << QString() << QString();
    // A name that leaves the game folder is not looked for, whatever is there.
    QTest::newRow("..\\ outside") << u"..\\outside.map"_s << QString() << u"..\\outside.map"_s
                                  << leaves + u"..\\outside.map\""_s;
    QTest::newRow("..\\..\\ outside")
        << u"..\\..\\x.map"_s << QString() << u"..\\..\\x.map"_s << leaves + u"..\\..\\x.map\""_s;
    QTest::newRow("drive letter") << u"C:\\maps\\x.map"_s << QString() << u"C:\\maps\\x.map"_s
                                  << leaves + u"C:\\maps\\x.map\""_s;
    QTest::newRow("missing") << u"data\\mission\\sMaps\\gone.map"_s << QString()
                             << u"<maps>/gone.map"_s << notFound + u"<maps>/gone.map\""_s;
    QTest::newRow("a folder") << u"data\\mission\\sMaps"_s << QString() << u"<maps>"_s
                              << notAFile + u"<maps>\""_s;
    // Made by the test as a pipe (never opened: reading one could wait for ever).
    QTest::newRow("a pipe") << u"data\\mission\\sMaps\\pipe.map"_s << QString()
                            << u"<maps>/pipe.map"_s << notAFile + u"<maps>/pipe.map\""_s;
    QTest::newRow("too short") << u"data\\mission\\sMaps\\short.map"_s << QString()
                               << u"<maps>/short.map"_s
                               << u"Can't load map file: \"<maps>/short.map\" is too short"_s;
    QTest::newRow("none") << QString() << u"-"_s << QString() << QString();
}

void TestDocumentCommands::loadMissionMap() {
    QFETCH(QString, name);
    QFETCH(QString, loaded);
    QFETCH(QString, named);
    QFETCH(QString, said);
    TDocumentsFixture f;
    const QString maps = f.MapPath(QString()).chopped(1);
    named.replace(u"<maps>"_s, maps);
    said.replace(u"<maps>"_s, maps);
    WriteBytes(f.shell.Dir.filePath(u"outside.map"_s), QByteArray("map"));
    WriteBytes(f.MapPath(u"short.map"_s), QByteArray("\x0c\0\0\0\x0a", 5));
    if (name.endsWith(u"pipe.map"_s) &&
        ::mkfifo(QFile::encodeName(f.MapPath(u"pipe.map"_s)).constData(), 0600) != 0)
        QSKIP("no pipes on this file system");
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    // A map shown before.
    const QString before = f.MapPath(u"valley.map"_s);
    Control<QLineEdit>(w, "tsGUI/edtMapFile")->setText(before);
    Control<QPushButton>(w, "btnLoadMap")->click();
    QCOMPARE(w.GameMap().FileName, before);

    const QString path = f.WriteMission(u"m.dat"_s, SmallScript(name), true);
    // A map that cannot be shown is said, naming the file; the reader names why it refused one.
    f.Prompts().ExpectOpenFileName(path);
    if (said.startsWith(u"Can't"_s))
        f.Prompts().ExpectShowMessage().Containing(said);
    else if (!said.isEmpty())
        f.Prompts()
            .ExpectMessageDlg(mrOK)
            .Text(said + u"\n\n"_s + Rs(TRs::umain_rsmissionwithoutmap))
            .Type(TMsgDlgType::Warning)
            .Buttons(mbOK);
    Control<QAction>(w, "mmiLoad")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    if (loaded == u"-") {
        QCOMPARE(w.GameMap().FileName, before);
    } else if (loaded.isEmpty()) {
        // No terrain of the map shown before: no map at all, the file looked for named.
        QVERIFY(!w.GameMap().Loaded());
        QCOMPARE(w.GameMap().FileName, QString());
        QCOMPARE(Control<QLineEdit>(w, "tsGUI/edtMapFile")->text(), named);
        QCOMPARE(Control<TStatusPanels>(w, "stbGUI")->PanelText(0), u"Width: 0"_s);
        QCOMPARE(Control<TMapView>(w, "sbMap")->horizontalScrollBar()->maximum(), 0);
    } else {
        QCOMPARE(w.GameMap().FileName, f.MapPath(loaded));
    }

    // The map shown already is not loaded again, nor a map that could not be shown said again.
    Control<QLineEdit>(w, "tsGUI/edtMapFile")->setText(u"marker"_s);
    f.ShowPage(Control<QWidget>(w, "tsScript"));
    f.ShowPage(Control<QWidget>(w, "tsGUI"));
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(Control<QLineEdit>(w, "tsGUI/edtMapFile")->text(), u"marker"_s);
}

void TestDocumentCommands::mapLookedUpOnSwitch_data() {
    QTest::addColumn<QString>("change");
    // The map shown after the switch back: below the game folder ("game") or another one
    // ("game2"); empty when none is shown, and the file looked for is said.
    QTest::addColumn<QString>("shown");
    QTest::newRow("nothing") << u"nothing"_s << u"game/valley.map"_s;
    QTest::newRow("the map file went") << u"file gone"_s << QString();
    QTest::newRow("the map file became a folder") << u"file a folder"_s << QString();
    QTest::newRow("another game folder") << u"game folder"_s << u"game2/valley.map"_s;
    QTest::newRow("the script names another map") << u"script"_s << u"game/meadow.map"_s;
}

// Each page switch looks at what decides the mission's map: its name in the mission, the game
// folder and the files below it. The map shown stays when all is as it was.
void TestDocumentCommands::mapLookedUpOnSwitch() {
    QFETCH(QString, change);
    QFETCH(QString, shown);
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.dat"_s, VillageScript(), true);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    f.Load(path);
    const QString valley = f.MapPath(u"valley.map"_s);
    QCOMPARE(w.GameMap().FileName, valley);
    const auto mapPath = [&](const QString& folder, const QString& name) {
        return QDir::toNativeSeparators(f.shell.Dir.path() + u'/' + folder + u'/' + MapsFolder +
                                        u'/' + name);
    };
    f.ShowPage(Control<QWidget>(w, "tsScript"));
    if (change == u"file gone" || change == u"file a folder") {
        QVERIFY(QFile::remove(valley));
        if (change == u"file a folder")
            QVERIFY(QDir().mkpath(valley));
        f.Prompts().ExpectMessageDlg(mrOK).Text(
            change == u"file a folder" ? MissionMapProblemText(TGameFileKind::NotAFile, valley)
                                       : MissionMapNotFoundText(valley));
    } else if (change == u"game folder") {
        QVERIFY(QDir().mkpath(mapPath(u"game2"_s, QString())));
        QVERIFY(QFile::copy(valley, mapPath(u"game2"_s, u"valley.map"_s)));
        w.Settings().SetUlvDir(QDir::toNativeSeparators(f.shell.Dir.path() + u"/game2"_s));
    } else if (change == u"script") {
        auto* editor = Control<TScriptEditor>(w, "SynEdit");
        const int line =
            int(editor->Lines().indexOf(u"!SET_MAP \"data\\mission\\sMaps\\valley.map\""_s));
        QVERIFY(line >= 0);
        editor->SetLine(line, u"!SET_MAP \"data\\mission\\sMaps\\meadow.map\""_s);
    }
    // A map loaded again would name its file here.
    Control<QLineEdit>(w, "tsGUI/edtMapFile")->setText(u"marker"_s);
    f.ShowPage(Control<QWidget>(w, "tsGUI"));
    ULV_VERIFY_PROMPTS(f.Prompts());
    if (shown.isEmpty()) {
        QVERIFY(!w.GameMap().Loaded());
        QCOMPARE(Control<QLineEdit>(w, "tsGUI/edtMapFile")->text(), valley);
    } else {
        const QString expected = mapPath(shown.section(u'/', 0, 0), shown.section(u'/', 1));
        QCOMPARE(w.GameMap().FileName, expected);
        QCOMPARE(Control<QLineEdit>(w, "tsGUI/edtMapFile")->text(),
                 change == u"nothing" ? u"marker"_s : expected);
    }
}

void TestDocumentCommands::missingMapKeepsTheMission_data() {
    QTest::addColumn<bool>("mapBefore");
    QTest::newRow("after a mission with its map") << true;
    QTest::newRow("opened first") << false;
}

void TestDocumentCommands::missingMapKeepsTheMission() {
    QFETCH(bool, mapBefore);
    TDocumentsFixture f;
    const QString mapName = u"data\\mission\\sMaps\\gone.map"_s;
    QString script = VillageScript();
    QVERIFY(script.contains(u"data\\mission\\sMaps\\valley.map"_s));
    script.replace(u"data\\mission\\sMaps\\valley.map"_s, mapName);
    const QString path = f.WriteMission(u"gone.dat"_s, script, true);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    w.resize(1100, 720);
    if (mapBefore) {
        f.Load(f.WriteMission(u"village.dat"_s, VillageScript(), true));
        QVERIFY(w.GameMap().Loaded());
    }

    // The open says which file is missing.
    const QString looked = f.MapPath(u"gone.map"_s);
    const QString message = MissionMapNotFoundText(looked);
    f.Prompts().ExpectOpenFileName(path);
    f.Prompts().ExpectMessageDlg(mrOK).Text(message).Type(TMsgDlgType::Warning).Buttons(mbOK);
    Control<QAction>(w, "mmiLoad")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QVERIFY(f.DisplayEnded());

    // No terrain, trees or minimap of another map; the map box names the file looked for.
    QVERIFY(!w.GameMap().Loaded());
    QCOMPARE(Control<QLineEdit>(w, "tsGUI/edtMapFile")->text(), looked);
    QCOMPARE(Control<TStatusPanels>(w, "stbGUI")->PanelText(0), u"Width: 0"_s);
    QCOMPARE(Control<TStatusPanels>(w, "stbGUI")->PanelText(1), u"Height: 0"_s);
    for (const TDisplayItem& item : MapOf(w.Mission()).Grid().DisplayList())
        QVERIFY(item.Set != TPictureSet::Trees);
    QImage terrain(w.GameMap().MinimapBitmap.size(), QImage::Format_RGB32);
    terrain.fill(Qt::black);
    QCOMPARE(w.GameMap().MinimapBitmap, terrain);
    // The view shows the words "No map shown" with the file in its middle, and nothing else.
    QCoreApplication::processEvents();
    const QImage shown = Control<TMapView>(w, "sbMap")
                             ->viewport()
                             ->grab()
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    QImage background(shown.width(), 60, QImage::Format_RGB32);
    background.fill(MapBackground);
    QCOMPARE(shown.copy(0, 0, shown.width(), 60), background);
    QCOMPARE(shown.copy(0, shown.height() - 60, shown.width(), 60), background);
    bool words = false;
    for (int y = 60; y < shown.height() - 60 && !words; ++y)
        for (int x = 0; x < shown.width() && !words; ++x)
            words = shown.pixel(x, y) != MapBackground.rgb();
    QVERIFY(words);

    // Every object of the mission is there, and saving keeps the mission's map name.
    const TReference reference = Reference(path, TMissionFileKind::Encoded);
    QVERIFY(reference.Errors.isEmpty());
    QVERIFY(reference.Script.contains(u"!SET_MAP \""_s + mapName + u'"'));
    QCOMPARE(DumpWithoutSelection(w.Tree()), reference.Dump);
    QCOMPARE(w.Mission().FindNode(u"Map File"_s)->Data()->MapFile, mapName);
    Control<QAction>(w, "mmiSave")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(ReadFileBytes(path), reference.Encoded);

    // For a person to look at: the window after the message, and the message as the window's
    // own message box shows it.
    QTest::qWait(50);
    QVERIFY(GrabPng(w, u"documents_missing_map_window_"_s + (mapBefore ? u"after"_s : u"first"_s)));
    if (mapBefore) {
        TAppServices services(&w);
        QTimer::singleShot(100, &w, [] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                GrabPng(*box, u"documents_missing_map_message"_s);
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        QCOMPARE(services.MessageDlg(message, TMsgDlgType::Warning, mbOK), int(mrOK));
        QVERIFY(QFileInfo::exists(u"documents_missing_map_message.png"_s));
    }

    // Page switches do not say it again; once the file is there, they show it without a word.
    f.ShowPage(Control<QWidget>(w, "tsScript"));
    QVERIFY(Control<TScriptEditor>(w, "SynEdit")
                ->ScriptText()
                .contains(u"!SET_MAP \""_s + mapName + u'"'));
    f.ShowPage(Control<QWidget>(w, "tsGUI"));
    ULV_VERIFY_PROMPTS(f.Prompts());
    QVERIFY(!w.GameMap().Loaded());
    f.WriteMap(u"gone.map"_s);
    f.ShowPage(Control<QWidget>(w, "tsScript"));
    f.ShowPage(Control<QWidget>(w, "tsGUI"));
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(w.GameMap().FileName, looked);
    QCOMPARE(Control<QLineEdit>(w, "tsGUI/edtMapFile")->text(), looked);
    QCOMPARE(Control<TStatusPanels>(w, "stbGUI")->PanelText(0), u"Width: 12"_s);

    // Opened again after the file went: said again.
    QVERIFY(QFile::remove(looked));
    w.Document().MarkSaved();
    f.Prompts().ExpectOpenFileName(path);
    f.Prompts().ExpectMessageDlg(mrOK).Text(message);
    Control<QAction>(w, "mmiLoad")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QVERIFY(!w.GameMap().Loaded());
}

void TestDocumentCommands::newFileFormBrowseAndOk() {
    TDocumentsFixture f;
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    TfrmNewFile& form = *Control<TfrmNewFile>(w, "frmNewFile");
    QCOMPARE(Control<QLineEdit>(form, "edtMapFile")->text(), u"data\\mission\\sMaps\\save01.map"_s);
    form.SetUlvDir(w.UlvDir());

    // Browse below the game folder: the game path with its leading backslash.
    f.Prompts().ExpectOpenFileName(f.MapPath(u"meadow.map"_s));
    Control<QPushButton>(form, "btnBrowse")->click();
    QCOMPARE(Control<QLineEdit>(form, "edtMapFile")->text(),
             u"\\data\\mission\\sMaps\\meadow.map"_s);
    // Outside the game folder: refused, the field kept.
    const QString outside = QDir::toNativeSeparators(f.shell.Dir.filePath(u"outside.map"_s));
    WriteBytes(outside, QByteArray("map"));
    f.Prompts().ExpectOpenFileName(outside);
    f.Prompts()
        .ExpectMessageDlg(mrOK)
        .Text(Rs(TRs::unewfile_rsinvalidfile))
        .Type(TMsgDlgType::Error)
        .Buttons(mbOK);
    Control<QPushButton>(form, "btnBrowse")->click();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(Control<QLineEdit>(form, "edtMapFile")->text(),
             u"\\data\\mission\\sMaps\\meadow.map"_s);

    // OK: an existing file is accepted.
    form.setResult(0);
    Control<QPushButton>(form, "btnOk")->click();
    QCOMPARE(form.result(), 1);
    QCOMPARE(form.SelectedMapFile(), u"\\data\\mission\\sMaps\\meadow.map"_s);
    // A missing one asks: No keeps the form open, Yes accepts it.
    form.setResult(0);
    Control<QLineEdit>(form, "edtMapFile")->setText(u"data\\gone.map"_s);
    f.Prompts()
        .ExpectMessageDlg(mrNo)
        .Containing(u" does not exist. Continue anyway?"_s)
        .Type(TMsgDlgType::Warning);
    Control<QPushButton>(form, "btnOk")->click();
    QCOMPARE(form.result(), 0);
    f.Prompts().ExpectMessageDlg(mrYes).Containing(u" does not exist. Continue anyway?"_s);
    Control<QPushButton>(form, "btnOk")->click();
    QCOMPARE(form.result(), 1);
    QCOMPARE(form.SelectedMapFile(), u"data\\gone.map"_s);
    // A name that cannot stand in the script is refused.
    form.setResult(0);
    Control<QLineEdit>(form, "edtMapFile")->setText(u"data\\a\"b.map"_s);
    f.Prompts().ExpectMessageDlg(mrOK).Type(TMsgDlgType::Error);
    Control<QPushButton>(form, "btnOk")->click();
    QCOMPARE(form.result(), 0);
    ULV_VERIFY_PROMPTS(f.Prompts());
    // Escape answers Cancel.
    form.reject();
    QCOMPARE(form.result(), 2);
    QCOMPARE(form.MissionType(), TMissionType::Normal);
}

void TestDocumentCommands::editMapFormBrowseAndOk() {
    TDocumentsFixture f;
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();

    // Browse starts on the current file and gives the game path without a leading backslash;
    // OK accepts it.
    f.Prompts().ExpectModal([&](QDialog& form) {
        auto& edit = static_cast<TfrmEditMap&>(form);
        if (Control<QLineEdit>(edit, "edtMapFile")->text() != u"data\\mission\\sMaps\\valley.map"_s)
            f.Prompts().Fail(u"the form does not show the current map file"_s);
        f.Prompts().ExpectOpenFileName(f.MapPath(u"meadow.map"_s)).Text(u"Choose map file"_s);
        Control<QPushButton>(edit, "btnBrowse")->click();
        Control<QPushButton>(edit, "btnOk")->click();
        return edit.result();
    });
    QCOMPARE(w.EditMapFile(u"data\\mission\\sMaps\\valley.map"_s),
             std::optional(u"data\\mission\\sMaps\\meadow.map"_s));
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(f.Prompts().LastFileRequest->FileName, f.MapPath(u"valley.map"_s));

    // A missing file: Yes accepts the name as written.
    f.Prompts().ExpectModal([&](QDialog& form) {
        auto& edit = static_cast<TfrmEditMap&>(form);
        Control<QLineEdit>(edit, "edtMapFile")->setText(u"data\\gone.map"_s);
        f.Prompts().ExpectMessageDlg(mrYes).Containing(u"does not exist. Continue anyway?"_s);
        Control<QPushButton>(edit, "btnOk")->click();
        return edit.result();
    });
    QCOMPARE(w.EditMapFile(u"x.map"_s), std::optional(u"data\\gone.map"_s));
    // Cancel: nothing.
    f.Prompts().ExpectModal([](QDialog& form) {
        Control<QPushButton>(form, "btnCancel")->click();
        return form.result();
    });
    QCOMPARE(w.EditMapFile(u"x.map"_s), std::nullopt);
    ULV_VERIFY_PROMPTS(f.Prompts());
}

void TestDocumentCommands::showLastHint() {
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.dat"_s, VillageScript(), true);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    // The start chose a hint, hidden.
    const int first = w.MapPage().HintPanel().LastHintIndex();
    QVERIFY(first >= 1 && first <= HintCount);
    QVERIFY(!w.MapPage().HintPanel().HintShown());
    QVERIFY(Control<QAction>(w, "mmiShowLastHint")->isEnabled());

    Control<QAction>(w, "mmiShowLastHint")->trigger();
    QCOMPARE(w.MapPage().HintPanel().LastHintIndex(), first);
    QCOMPARE(Control<QLabel>(w, "lblJokeHeader")->text(), HintAt(first).Header);
    QCOMPARE(Control<QLabel>(w, "lblJokeText")->text(), HintAt(first).Text);
    QVERIFY(Control<QLabel>(w, "lblJokeHeader")->isVisible());
    QVERIFY(Control<QPushButton>(w, "btnCloseHint")->isVisible());
    QVERIFY(!Control<QLabel>(w, "lblJokeNotes")->isVisible());
    QVERIFY(!Control<TMapView>(w, "sbMap")->isVisible());
    QVERIFY(!Control<QWidget>(w, "pnlLeftTab")->isVisible());
    Control<QPushButton>(w, "btnCloseHint")->click();
    QVERIFY(f.DisplayEnded());

    // An open shows another hint with the note while it runs; a save ends with the panel
    // hidden, also after Show Last Hint.
    f.Load(path);
    QVERIFY(w.MapPage().HintPanel().LastHintIndex() != first);
    Control<QAction>(w, "mmiShowLastHint")->trigger();
    QVERIFY(w.MapPage().HintPanel().HintShown());
    w.Document().MarkModified();
    Control<QAction>(w, "mmiSave")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QVERIFY(f.DisplayEnded());
}

void TestDocumentCommands::lastHintGivesWayToOperation_data() {
    QTest::addColumn<TDocumentsStep>("operation");
    QTest::addColumn<bool>("delayed");
    const QList<std::pair<const char*, TDocumentsStep>> operations = {
        {"save",
         [](TDocumentsFixture& f) {
             f.Window().Document().MarkModified();
             Control<QAction>(f.Window(), "mmiSave")->trigger();
         }},
        {"open", [](TDocumentsFixture& f) { f.Load(f.Missions + u"/other.dat"_s); }},
        // The save from the Script page reads the script into the tree first.
        {"re-read and save",
         [](TDocumentsFixture& f) {
             f.ShowPage(Control<QWidget>(f.Window(), "tsScript"));
             Control<QAction>(f.Window(), "mmiSave")->trigger();
         }},
        {"page switch",
         [](TDocumentsFixture& f) {
             f.ShowPage(Control<QWidget>(f.Window(), "tsScript"));
             f.ShowPage(Control<QWidget>(f.Window(), "tsGUI"));
         }},
    };
    for (const auto& [name, operation] : operations) {
        QTest::addRow("%s", name) << operation << false;
        QTest::addRow("%s, quicker than the loading display", name) << operation << true;
    }
}

// Show Last Hint puts the hint where the map was; the operation that follows ends with the map
// and the left panel back and the hint gone, also when it ends before its loading display
// would have shown.
void TestDocumentCommands::lastHintGivesWayToOperation() {
    QFETCH(TDocumentsStep, operation);
    QFETCH(bool, delayed);
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.dat"_s, VillageScript(), true);
    f.WriteMission(u"other.dat"_s, SmallScript(u"data\\mission\\sMaps\\meadow.map"_s), true);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    f.Load(path);
    QVERIFY(f.DisplayEnded());
    if (delayed) {
        // The clock stands still: no operation runs as long as the display's delay.
        w.Services().Clock = [] { return qint64(0); };
        w.Services().SetLoadingDisplayDelayMs(DefaultLoadingDisplayDelayMs);
    }

    Control<QAction>(w, "mmiShowLastHint")->trigger();
    QVERIFY(Control<TMapView>(w, "sbMap")->isHidden());
    operation(f);
    ULV_VERIFY_PROMPTS(f.Prompts());
    QVERIFY(f.DisplayEnded());
    f.ShowPage(Control<QWidget>(w, "tsGUI"));
    QVERIFY(f.DisplayEnded());
    QVERIFY(Control<TMapView>(w, "sbMap")->isVisible());
    QVERIFY(Control<QWidget>(w, "pnlLeftTab")->isVisible());
    if (delayed && QByteArray(QTest::currentDataTag()) == "save, quicker than the loading display")
        QVERIFY(GrabPng(w, u"last_hint_then_save"_s));
}

void TestDocumentCommands::hintPictures() {
    TDocumentsFixture f;
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    // No picture files: no picture.
    QVERIFY(Control<QLabel>(w, "imJoke")->pixmap().isNull());

    // Every hint's picture, 2 x 3 pixels.
    const QString folder = f.shell.ProgramFolder() + u"Jokes"_s;
    QVERIFY(QDir().mkpath(folder));
    const auto writeAll = [&](const QByteArray& content) {
        for (int number = 1; number <= HintCount; ++number)
            WriteBytes(folder + u"/%1.xpm"_s.arg(number), content);
    };
    writeAll(QByteArray("/* XPM */\nstatic const char* hint[] = {\n\"2 3 1 1\",\n"
                        "\"a c #C04020\",\n\"aa\",\n\"aa\",\n\"aa\"};\n"));
    w.MapPage().HintPanel().ShowHint(true);
    w.MapPage().HintPanel().ShowHint(false);
    QCOMPARE(Control<QLabel>(w, "imJoke")->pixmap().size(), QSize(2, 3));

    // A picture that cannot be read keeps the one shown before.
    writeAll(QByteArray("not a picture"));
    const int before = w.MapPage().HintPanel().LastHintIndex();
    w.MapPage().HintPanel().ShowHint(true);
    QVERIFY(w.MapPage().HintPanel().LastHintIndex() != before);
    QCOMPARE(Control<QLabel>(w, "imJoke")->pixmap().size(), QSize(2, 3));
    w.MapPage().HintPanel().ShowHint(false);
    QVERIFY(f.DisplayEnded());
}

void TestDocumentCommands::clickDuringLoadWaits() {
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.dat"_s, VillageScript(), true);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();

    // While the tree is built, a click on New arrives and paint events are let through.
    struct TClickOnInsert : TTreeObserver {
        TfrmUlvEd* Window = nullptr;
        bool Posted = false;
        int LetThrough = 0;
        void AfterInsert(TTreeNode*, int, int) override {
            if (Posted)
                return;
            Posted = true;
            QPushButton* button = Control<QPushButton>(*Window, "btnNew");
            const QPointF at = QRectF(button->rect()).center();
            const QPointF global = button->mapToGlobal(at);
            QCoreApplication::postEvent(button,
                                        new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                        Qt::LeftButton, Qt::LeftButton, {}));
            QCoreApplication::postEvent(button,
                                        new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                        Qt::LeftButton, Qt::NoButton, {}));
            const int before = Window->Services().LetThroughCount();
            Window->Services().SetStatus(u"inside"_s);
            Window->Services().ProcessEvents();
            LetThrough = Window->Services().LetThroughCount() - before;
        }
    } observer;
    observer.Window = &w;
    w.Tree().AddObserver(&observer);
    bool formDuringLoad = false;
    f.Prompts().ExpectOpenFileName(path);
    f.Prompts().ExpectModal([&](QDialog& form) {
        formDuringLoad = w.Services().LoadingShown();
        Control<QPushButton>(form, "btnCancel")->click();
        return form.result();
    });
    Control<QAction>(w, "mmiLoad")->trigger();
    w.Tree().RemoveObserver(&observer);
    QVERIFY(observer.Posted);
    QVERIFY(observer.LetThrough >= 1);
    // The click has not run yet; it runs once the event loop has it, after the load.
    QCOMPARE(f.Prompts().Pending(), 1);
    QTRY_COMPARE(f.Prompts().Pending(), 0);
    QVERIFY(!formDuringLoad);
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(w.Document().State().CurrentlyEditName(), u"village.dat"_s);
}

void TestDocumentCommands::loadingDisplayAfterDelay_data() {
    QTest::addColumn<qint64>("stepMs"); // how far the clock moves with every node the load adds
    QTest::addColumn<bool>("shown");
    QTest::newRow("a quick load") << qint64(0) << false;
    QTest::newRow("a long load") << qint64(50) << true;
}

// With the window's display delay, a load shows the loading display (labels, hint, map and left
// panel hidden) once it has run that long, and a quicker one leaves the page as it is; the load
// counts as running either way, and the display ends with it.
void TestDocumentCommands::loadingDisplayAfterDelay() {
    QFETCH(qint64, stepMs);
    QFETCH(bool, shown);
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.dat"_s, VillageScript(), true);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    qint64 now = 0;
    w.Services().Clock = [&] { return now; };
    w.Services().SetLoadingDisplayDelayMs(DefaultLoadingDisplayDelayMs);

    // Every node added moves the clock on, and looks at the window the way a paint would.
    struct TWatch : TTreeObserver {
        TfrmUlvEd* Window = nullptr;
        qint64* Now = nullptr;
        qint64 Step = 0;
        bool Running = true;
        bool Displayed = false;
        bool Grabbed = false;
        void AfterInsert(TTreeNode*, int, int) override {
            *Now += Step;
            Running = Running && Window->Services().LoadingShown();
            Window->Services().ProcessEvents();
            if (!Control<QLabel>(*Window, "lblLoading")->isVisible())
                return;
            Displayed = Control<QLabel>(*Window, "lblStatus")->isVisible() &&
                        Window->MapPage().HintPanel().HintShown() &&
                        !Control<TMapView>(*Window, "sbMap")->isVisible() &&
                        !Control<QWidget>(*Window, "pnlLeftTab")->isVisible();
            if (!Grabbed)
                Grabbed = GrabPng(*Window, u"loading_display_after_delay"_s);
        }
    } watch;
    watch.Window = &w;
    watch.Now = &now;
    watch.Step = stepMs;
    w.Tree().AddObserver(&watch);
    f.Load(path);
    w.Tree().RemoveObserver(&watch);
    ULV_VERIFY_PROMPTS(f.Prompts());
    QVERIFY(watch.Running);
    QCOMPARE(watch.Displayed, shown);
    QCOMPARE(watch.Grabbed, shown);
    QVERIFY(f.DisplayEnded());
    QVERIFY(Control<TMapView>(w, "sbMap")->isVisible());
    QCOMPARE(w.Document().State().CurrentlyEditName(), u"village.dat"_s);
}

void TestDocumentCommands::commandLineFileOpens() {
    TDocumentsFixture f;
    f.WriteMission(u"village.dat"_s, VillageScript(), true);
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(f.Missions));
    const bool started = f.Start(QString(), {u"village.dat"_s});
    QDir::setCurrent(previous);
    QVERIFY(started);
    ULV_VERIFY_PROMPTS(f.Prompts());
    TfrmUlvEd& w = f.Window();
    QCOMPARE(w.Document().State().CurrentlyEditName(), u"village.dat"_s);
    QCOMPARE(w.Document().State().CurrentlyEditPath(), f.Missions + QDir::separator());
    QCOMPARE(w.Tree().Selected()->Text(), u"Generic"_s);
    QVERIFY(w.Document().State().FileHasSaved());
    QVERIFY(f.DisplayEnded());
}

void TestDocumentCommands::screenshots() {
    ULV_PICTURES_ONLY();
    TDocumentsFixture f;
    const QString path = f.WriteMission(u"village.dat"_s, VillageScript(), true);
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    w.resize(1100, 720);
    f.Load(path);
    Control<QTreeView>(w, "TreeView")->expandToDepth(1);
    QTest::qWait(50);
    QVERIFY(GrabPng(w, u"documents_map_page"_s));
    f.ShowPage(Control<QWidget>(w, "tsScript"));
    QTest::qWait(50);
    QVERIFY(GrabPng(w, u"documents_script_page"_s));
    f.ShowPage(Control<QWidget>(w, "tsGUI"));
    Control<QAction>(w, "mmiShowLastHint")->trigger();
    QTest::qWait(50);
    QVERIFY(GrabPng(w, u"documents_hint_panel"_s));
    Control<QPushButton>(w, "btnCloseHint")->click();

    Control<TfrmNewFile>(w, "frmNewFile")->adjustSize();
    QVERIFY(GrabPng(*Control<TfrmNewFile>(w, "frmNewFile"), u"documents_new_file_form"_s));
    Control<TfrmEditMap>(w, "frmEditMap")->adjustSize();
    QVERIFY(GrabPng(*Control<TfrmEditMap>(w, "frmEditMap"), u"documents_edit_map_form"_s));
}

QTEST_MAIN(TestDocumentCommands)
#include "test_document_commands.moc"
