// The main window's answers to a mission maker, offscreen, on generated single-player missions
// of 10,000, 100,000 and 1,000,000 commands in three mixes: "mixed", every command kind the
// layout reads in an even mix (tests/support/GeneratedMission.h); "demo", the mix of the demo
// village (nine commands in ten houses, roads and fields) laid out in a regular pattern; and
// "random", a demo-like mission of four teams laid out at random by a seeded generator, so that
// runs compare (DemoMixMission.h). Each step beside a floor measured in the same run:
//
//   Open          File > Open of the encoded mission file, until the window has settled; wall
//                 time. Floor: the core's load of the same file (LoadMission) into a mission of
//                 its own, freed as the window frees a replaced one (on the release thread).
//   TreeClick     a click on a tree item (two items in turn), the repaint included; process CPU
//                 time. Floor: the same click in a QTreeView over a QStandardItemModel with the
//                 same nodes.
//   MapClick      a click on the map view (two places in turn); CPU time. No floor.
//   FilterToggle  a click on "Buildings" of the display options; CPU time. No floor.
//                 FilterToggleNew, clicks on "Buildings" and "Roads" in turn, each a toggle to
//                 filters not drawn just before the last ones (FilterToggle's clicks toggle back).
//   Drop          the release that drops a dragged house one tile to the side (the press and the
//                 move before it not timed); CPU time. No floor.
//   Place         a press and release on the map that places a road on a free tile of the map's
//                 last row, which the generated missions keep clear (the Village page shown, its
//                 road chosen); CPU time. No floor.
//   Delete        a press and release on the map that deletes such a road, and nothing else (the
//                 palette's delete chosen; the road placed before, not timed); CPU time. No
//                 floor.
//   ToScript      Map -> Script, the first switch after an open (the editor empty), and
//                 ToScriptAgain, the next one after a switch back (the editor holding the text the
//                 tree was read from); wall time until the page is painted. Floor: a plain
//                 QsciScintilla of the same size, hidden in a window of its own, filled with the
//                 script's bytes with its undo collection off (as the script editor is) and shown,
//                 until it is painted; for ToScriptAgain the floor compares the bytes it holds
//                 with the script's and skips the fill when they agree (as the script editor
//                 does).
//   ToMap         Script -> Map (the text read into a new tree, the map redrawn), a warm switch
//                 (after switches before); ToMap1st, the first Script -> Map after an open (the
//                 open and the switch to the Script page not timed); wall time. Floor: the plain
//                 editor's text read out and loaded into a mission of its own by the core
//                 (LoadMission), the mission before freed on the release thread.
//   Find          Edit > Find of a word the script does not hold; wall time to the message.
//                 Floor: a case-insensitive search of the script's text for that word
//                 (QString::indexOf).
//   StartSplash   the program started until its splash form is painted, and StartNoSplash
//                 started with "--NoSplash" until the start-up tick is done; wall time from
//                 starting a new process (this program, doing what main() of the editor does).
//   StartX        the program started with "--NoSplash" on an X server (Xvfb) until its main
//                 window is first painted; wall time from starting the process. Floor: StartXFloor,
//                 a process that shows a window holding a plain QsciScintilla until it is first
//                 painted. Where no Xvfb is installed the two are left out, with a message.
//
//   Memory        in a process of its own, as the editor is started with a mission named on its
//                 command line: the empty window (its resident size), the open of the encoded
//                 file (wall and CPU time, the resident size after it, and that size less the
//                 empty window's per command), the Script page shown, then the first Script ->
//                 Map (the re-read of the page's text: wall and CPU time, and the peak resident
//                 size while it runs, the peak counted afresh when it starts) and a second one
//                 (warm, after a switch back). Each step also counts the page faults that gave
//                 it fresh memory (minor faults: pages the system had to clear first). Floor of
//                 the open: LoadFresh, the core's load of the same file (LoadMission) in a
//                 process of its own that does nothing else (the command texts loaded first, as
//                 the window loads them when it starts). The floors of the re-reads, in that
//                 process after LoadFresh: the mission's script loaded by the core beside the
//                 mission (into fresh memory, as the first re-read), and again after the first
//                 mission was freed (into the memory it gave back, as the warm one); the peak of
//                 the first re-read beside what must be resident at once: what was before it, and
//                 one more mission (the resident size LoadFresh's load added). One process per
//                 round; the summary prints the median of the rounds.
//
// Every floor does the work of its step: the floor's mission must hold what the window's does
// (its tree's nodes, and the objects the commands made: TMissionShape), checked in the run.
// Where it does not (or where a step fails) the step is marked failed, named after the summary,
// and the run ends with status 1.
//
// The goals, printed beside their floors in the summary as met or NOT met (the medians of the
// rounds): the open of Memory (from the command line, in a fresh process) within 1.5x LoadFresh
// (CPU time) at 1,000,000 commands and within 2x at 10,000; ToMap1st within 1.5x of the warm
// ToMap, and so the first re-read of Memory within 1.5x of its warm one (CPU time, which holds
// the system's clearing of fresh pages and not the other work of a shared machine: in a fresh
// process, where no earlier work gave memory back, as a user's first switch after starting the
// editor with a mission), and the peak during the first re-read (Memory) at most 1.5x the
// resident size after the open, each beside its floor; Find within 1.5x of its floor at every
// size; on the demo-like missions (demo and random) Drop, Place and Delete at 1,000,000 commands
// within 2x of their cost at 10,000, FilterToggle and FilterToggleNew under 10 ms at 100,000 and
// 50 ms at 1,000,000 (steps without a floor: the goal is a time, printed beside the limit); beside
// Drop, Place and Delete, how many pictures the edit's repaint showed at both sizes (those where
// the edit changed the map, which stack as densely as the mission fills it). The
// Open step in the bench's own process is printed beside the core's load in that process
// (OpenFloor), but not judged: that floor loads while two missions are resident.
//
// What is warm when. The floor's window is shown (polished, laid out, its font loaded: the
// application's, which the window has drawn with already) when a size is opened, before it is
// timed; its first timed showing pays for little more than the glyphs of the text. The window's
// Script page is timed from its very first showing in the first round (its polish, its fonts and
// glyphs, its first layout), which is what a user's first switch costs; later rounds find it warm.
// So the summary prints, besides the median of the rounds, the first switch of the run beside the
// floor's first showing ("ToScript 1st"). Both editors have the size of the script editor on its
// page; while that page was never shown, its layout (no paint) is run once to learn it.
//
// Each step and its floor take turns, round after round (the machine is shared and its speed
// drifts); the summary keeps the median of every one and prints the ratios. ULV_BENCH_ROUNDS sets
// the number of rounds (default 3), ULV_BENCH_SIZES a comma-separated list of sizes,
// ULV_BENCH_MIXES a comma-separated list of mixes (mixed, demo, random; default all), and
// ULV_BENCH_CLOCK=cpu times every step but the start in process CPU time. ULV_BENCH_PAINTS prints
// the paint events of every timed action (TPaintCounter); ULV_BENCH_PERF_CONTROL lets perf sample
// only the timed actions (TPerfControl).

#include "Control.h"
#include "DemoMixMission.h"
#include "GeneratedMission.h"
#include "MapBenchMission.h"

#include "AppServices.h"
#include "ClickableLabel.h"
#include "FindForm.h"
#include "FormPrompts.h"
#include "MainWindow.h"
#include "MapView.h"
#include "ScriptEditor.h"
#include "SplashForm.h"
#include "i18n/Strings.h"
#include "map/MapPictures.h"
#include "map/MapRenderer.h"
#include "map/MapTables.h"
#include "map/MissionGrid.h"
#include "map/MissionMap.h"
#include "map/TileQueries.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/ReleaseThread.h"
#include "platform/ProcessLauncher.h"
#include "script/Codec.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ULV_BENCH_CALLGRIND 1
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace ulv;
using ulv::test::Control;

namespace {

// ---- Clocks -----------------------------------------------------------------------------------

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double WallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Lets every posted event (layouts, repaints) through, as the event loop does after an input.
void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// ---- Prompts ------------------------------------------------------------------------------------

// Answers the Find form with the word it is given and every message with OK; anything else is
// cancelled.
class TBenchPrompts : public TFormPrompts {
  public:
    QString FindWord;
    int Messages = 0;
    QString LastMessage;
    int MessageDlg(const QString& text, TMsgDlgType, TMsgDlgButtons buttons) override {
        ++Messages;
        LastMessage = text;
        return (buttons & mbNo) ? mrNo : mrOK;
    }
    void ShowMessage(const QString& text) override {
        ++Messages;
        LastMessage = text;
    }
    std::optional<QString> OpenFileName(const TFileDialogRequest&) override { return {}; }
    std::optional<QString> SaveFileName(const TFileDialogRequest&) override { return {}; }
    std::optional<QString> SelectDirectory(const QString&, const QString&) override { return {}; }
    int ExecModal(QDialog& dialog) override {
        if (auto* find = qobject_cast<TfrmFind*>(&dialog)) {
            Control<QLineEdit>(*find, "edtText")->setText(FindWord);
            find->AcceptSearch();
            return mrOK;
        }
        return mrCancel;
    }
};

// The environment of a window started in folder (program and game folder at once).
TShellEnvironment Environment(const QString& folder, TFormPrompts* prompts, bool splash) {
    const QString program = WithTrailingSeparator(folder);
    TShellEnvironment environment;
    environment.Locations = TProgramLocations::ForFolders(program, program);
    if (!splash)
        environment.Arguments = {NoSplashArgument};
    environment.Prompts = prompts;
    environment.Terminate = [] {};
    return environment;
}

// A game folder with the map the generated missions name, and a settings file naming it.
class TProgramFolder {
  public:
    TProgramFolder() {
        QDir(folder_.path()).mkpath(QStringLiteral("maps"));
        QFile::copy(bench::MapPath(), folder_.filePath(QStringLiteral("maps/bench.map")));
        QFile settings(WithTrailingSeparator(folder_.path()) + SettingsFileName);
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[Main]\r\nUlvDir=" + folder_.path().toUtf8() + "\r\nLanguage=en\r\n");
    }
    QString Path() const { return folder_.path(); }
    QString FilePath(const QString& name) const { return folder_.filePath(name); }

  private:
    QTemporaryDir folder_;
};

TProgramFolder& Folder() {
    static TProgramFolder folder;
    return folder;
}

// ---- The window and its floors ----------------------------------------------------------------

// The mixes of the bench's missions: the even mix of every command kind, the demo village's mix
// laid out in a regular pattern, and the demo village's mix laid out at random (seeded).
enum class TMix { Mixed, Demo, Random };

const char* MixName(TMix mix) {
    switch (mix) {
    case TMix::Demo:
        return "demo";
    case TMix::Random:
        return "random";
    case TMix::Mixed:
        break;
    }
    return "mixed";
}

// A mission of the bench: its size and its mix.
struct TCase {
    int Commands = 0;
    TMix Mix = TMix::Mixed;
    bool operator==(const TCase&) const = default;
    // A mission of the demo village's mix, regular or random: the map's goals are set for them.
    bool DemoLike() const { return Mix != TMix::Mixed; }
    std::string Name() const {
        std::string name = MixName(Mix);
        name += '/';
        name += std::to_string(Commands);
        return name;
    }
    // The name as the steps' names end with it.
    std::string Suffix() const {
        std::string suffix = "/";
        suffix += Name();
        return suffix;
    }
};

// The mission file of a case in the program folder, plain or encoded; written on first use.
QString MissionFile(const TCase& size, bool encoded) {
    const QString name = QStringLiteral("bench%1%2")
                             .arg(size.Mix == TMix::Mixed ? "" : MixName(size.Mix))
                             .arg(size.Commands);
    const QString plainPath = Folder().FilePath(name + QStringLiteral(".txt"));
    const QString encodedPath = Folder().FilePath(name + QStringLiteral(".dat"));
    if (!QFile::exists(plainPath) || !QFile::exists(encodedPath)) {
        const QByteArray bytes = EncodeMissionText(
            size.Mix == TMix::Demo     ? bench::DemoMixMissionScript(size.Commands)
            : size.Mix == TMix::Random ? bench::RandomDemoMissionScript(size.Commands)
                                       : GeneratedMissionScript(size.Commands, false));
        // A mission file cut short (a full disk) would time the open of another mission.
        const auto write = [](const QString& fileName, const QByteArray& content) {
            QFile file(fileName);
            if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() ||
                !file.flush())
                qFatal("cannot write the mission file %s", qPrintable(fileName));
        };
        write(plainPath, bytes);
        write(encodedPath, Scramble(bytes));
    }
    return encoded ? encodedPath : plainPath;
}

// What a loaded mission holds: the nodes of its tree and, of them, those holding an object (the
// commands read into it). A floor loads the same mission as its step, and must hold the same.
struct TMissionShape {
    int Nodes = 0;
    int Objects = 0;
    bool operator==(const TMissionShape&) const = default;
    std::string Text() const {
        return std::to_string(Nodes) + " nodes, " + std::to_string(Objects) + " objects";
    }
};

TMissionShape ShapeOf(const TMissionData& mission) {
    TMissionShape shape;
    for (const TTreeNode* node = mission.Tree().First(); node; node = node->GetNext()) {
        ++shape.Nodes;
        if (node->Data())
            ++shape.Objects;
    }
    return shape;
}

// Marks the benchmark failed with the message; the summary names it at its end and the run ends
// with status 1.
void Fail(benchmark::State& state, const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    state.SkipWithError(message.c_str());
}

// What a size keeps between the steps: the script and the floors' widgets.
struct TSizeState {
    TCase Case;
    std::string Failure;                // why the steps of the size cannot be timed (Time)
    QString EncodedPath;                // the mission file, encoded
    QString Script;                     // the script the writer makes of the opened mission
    QString MissingWord;                // a word the script does not hold
    std::unique_ptr<QWidget> FloorHost; // the plain editor's window
    QsciScintilla* FloorEditor = nullptr;
    std::unique_ptr<QStandardItemModel> FloorModel;
    std::unique_ptr<QTreeView> FloorTree;
    std::vector<QModelIndex> FloorClicks;
    std::vector<QModelIndex> TreeClicks;
    std::unique_ptr<TMissionData> FloorMission; // the floor's mission, loaded last
    TMissionShape Shape;                        // the window's mission after the open
};

// Fails the benchmark where the mission (a floor's, or the window's after a step) does not hold
// what the window's mission held after the size's open.
void CheckShape(benchmark::State& state, const TSizeState& s, const TMissionData& mission,
                const char* whose) {
    const TMissionShape shape = ShapeOf(mission);
    if (shape != s.Shape)
        Fail(state, std::string(whose) + " of " + s.Case.Name() + " holds " + shape.Text() +
                        ", the window's mission after the open " + s.Shape.Text());
}

class TBench {
  public:
    TBench() {
        window_ = std::make_unique<TfrmUlvEd>(Environment(Folder().Path(), &prompts_, false));
        window_->Start();
        while (!window_->TickDone())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        Settle();
    }

    TfrmUlvEd& Window() { return *window_; }
    TBenchPrompts& Prompts() { return prompts_; }
    // Why the size open now cannot be timed (empty: it can).
    const std::string& Failure() const { return state_.Failure; }

    // Opens the mission of the size (once, when another size was open) and makes the floors.
    TSizeState& Size(const TCase& size) {
        if (state_.Case == size)
            return state_;
        floorRelease_.Finish();
        state_ = TSizeState();
        state_.Case = size;
        const QString path = MissionFile(size, false);
        state_.EncodedPath = MissionFile(size, true);
        ShowMapPage();
        // What the last size's steps changed (the Script page's switches mark the mission
        // modified) is the bench's own: the open asks nothing about it.
        window_->Document().MarkSaved();
        const int messagesBefore = prompts_.Messages;
        window_->FileActions().Open(path, TMissionFileKind::Plain);
        Settle();
        // A message means the mission did not open as generated: the size's steps fail (Time).
        if (prompts_.Messages != messagesBefore)
            state_.Failure = "the open of " + size.Name() +
                             " gave a message: " + prompts_.LastMessage.left(300).toStdString();
        state_.Shape = ShapeOf(window_->Mission());
        // Without the script every step of the Script page and its floor would time nothing.
        if (!SaveMission(window_->Mission(), QString(), TMissionFileKind::Text, &state_.Script))
            qFatal("the mission %s could not be written", size.Name().c_str());
        state_.MissingWord = QStringLiteral("Zebrafinch");
        if (state_.Script.contains(state_.MissingWord))
            state_.Failure = "the word Find must miss is in the script of " + size.Name();
        prompts_.FindWord = state_.MissingWord;
        MakeFloors();
        ChooseTreeClicks();
        return state_;
    }

    void ShowMapPage() {
        if (Control<QTabWidget>(*window_, "pcMain")->currentWidget() !=
            Control<QWidget>(*window_, "tsGUI")) {
            Control<QTabWidget>(*window_, "pcMain")
                ->setCurrentWidget(Control<QWidget>(*window_, "tsGUI"));
            Settle();
        }
    }
    void ShowScriptPage() {
        if (Control<QTabWidget>(*window_, "pcMain")->currentWidget() !=
            Control<QWidget>(*window_, "tsScript")) {
            Control<QTabWidget>(*window_, "pcMain")
                ->setCurrentWidget(Control<QWidget>(*window_, "tsScript"));
            Settle();
        }
    }

  private:
    // A plain editor of the script editor's size, and a tree view of the tree view's size over
    // a model with the same nodes, in a window of their own.
    void MakeFloors() {
        // The editor is a child of a window of its own, so that it can be shown and hidden as
        // the script editor is with its page. It gets the size the script editor has on its page:
        // while that page was never shown, its layout is run (nothing painted) at the size of the
        // page shown, which it will have.
        QWidget* scriptPage = Control<QWidget>(*window_, "tsScript");
        if (!scriptPage->isVisible() && scriptPage->layout()) {
            scriptPage->resize(Control<QTabWidget>(*window_, "pcMain")->currentWidget()->size());
            scriptPage->layout()->invalidate();
            scriptPage->layout()->activate();
        }
        const QSize editorSize = Control<TScriptEditor>(*window_, "SynEdit")->size();
        state_.FloorHost = std::make_unique<QWidget>();
        state_.FloorHost->resize(editorSize);
        state_.FloorEditor = new QsciScintilla(state_.FloorHost.get());
        state_.FloorEditor->setUtf8(true);
        state_.FloorEditor->setGeometry(QRect(QPoint(0, 0), editorSize));
        state_.FloorHost->show();

        state_.FloorModel = std::make_unique<QStandardItemModel>();
        const std::function<void(const TTreeNode&, QStandardItem*)> copy =
            [&](const TTreeNode& node, QStandardItem* item) {
                for (int i = 0; i < node.ChildCount(); ++i) {
                    const TTreeNode& child = *node.Child(i);
                    auto* childItem = new QStandardItem(child.Text());
                    copy(child, childItem);
                    item->appendRow(childItem);
                }
            };
        TMissionTree& tree = window_->Tree();
        for (int i = 0; i < tree.TopLevelCount(); ++i) {
            auto* item = new QStandardItem(tree.TopLevel(i)->Text());
            copy(*tree.TopLevel(i), item);
            state_.FloorModel->appendRow(item);
        }
        state_.FloorTree = std::make_unique<QTreeView>();
        state_.FloorTree->setHeaderHidden(true);
        state_.FloorTree->setUniformRowHeights(true);
        state_.FloorTree->setModel(state_.FloorModel.get());
        state_.FloorTree->resize(
            Control<QTreeView>(*window_, "TreeView")->size().expandedTo(QSize(200, 400)));
        state_.FloorTree->show();
        // The first team's first category, opened, and two items in it.
        const QModelIndex team = state_.FloorModel->index(1, 0);
        const QModelIndex category = state_.FloorModel->index(0, 0, team);
        state_.FloorTree->expand(team);
        state_.FloorTree->expand(category);
        state_.FloorClicks = {state_.FloorModel->index(0, 0, category),
                              state_.FloorModel->index(1, 0, category)};
        Settle();
    }

  public:
    // The same places in the window's tree. Chosen again before each use: a step that re-reads
    // the script gives the window a new tree, and indexes into the old one point at freed nodes.
    void ChooseTreeClicks() {
        Control<QTabWidget>(*window_, "pcMapItems")
            ->setCurrentWidget(Control<QWidget>(*window_, "tsTreeView"));
        QAbstractItemModel* model = Control<QTreeView>(*window_, "TreeView")->model();
        const QModelIndex team = model->index(1, 0);
        const QModelIndex category = model->index(0, 0, team);
        Control<QTreeView>(*window_, "TreeView")->expand(team);
        Control<QTreeView>(*window_, "TreeView")->expand(category);
        state_.TreeClicks = {model->index(0, 0, category), model->index(1, 0, category)};
        Settle();
    }

    // Frees the floors' missions, as the window's document frees a replaced one.
    TReleaseThread& FloorRelease() { return floorRelease_; }

  private:
    TBenchPrompts prompts_;
    std::unique_ptr<TfrmUlvEd> window_;
    TReleaseThread floorRelease_;
    TSizeState state_;
};

std::unique_ptr<TBench> TheBench;

TBench& Bench() {
    if (!TheBench)
        TheBench = std::make_unique<TBench>();
    return *TheBench;
}

void Click(QAbstractItemView& view, const QModelIndex& index) {
    view.scrollTo(index);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
}

// Whether every step is timed in process CPU time (ULV_BENCH_CLOCK=cpu): on a machine shared
// with other work the wall time of the long steps says more about the others than about them.
bool CpuForAll() {
    static const bool cpu = qEnvironmentVariable("ULV_BENCH_CLOCK") == QStringLiteral("cpu");
    return cpu;
}

// The name of the step running (for the profiler's dumps and the paint counts).
std::string StepName;

// With ULV_BENCH_PAINTS set, every timed action prints (to stderr) how often the window was
// painted (its update requests) and each widget with its paint events, by class and objectName:
// a widget painted more than once in one action was painted again for nothing the user sees.
class TPaintCounter : public QObject {
  public:
    static bool Wanted() {
        static const bool wanted = qEnvironmentVariableIsSet("ULV_BENCH_PAINTS");
        return wanted;
    }

    void Start() {
        passes_ = 0;
        paints_.clear();
        qApp->installEventFilter(this);
    }

    void Print() {
        qApp->removeEventFilter(this);
        std::fprintf(stderr, "paints of %s: %d update requests\n", StepName.c_str(), passes_);
        for (const auto& [widget, count] : paints_)
            std::fprintf(stderr, "  %3d %s\n", count, qPrintable(widget));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest)
            ++passes_;
        else if (event->type() == QEvent::Paint)
            ++paints_[QString::fromLatin1(watched->metaObject()->className()) + u' ' +
                      watched->objectName()];
        return false;
    }

  private:
    int passes_ = 0;
    std::map<QString, int> paints_;
};

// One timed action and the events it posted; a function of its own so that a profiler can be told
// to count only it (valgrind --tool=callgrind --toggle-collect='*RunTimedAction*'). Under
// callgrind each timed action is dumped on its own, named for its step: the instruction count
// of every action is the "summary:" line of the dump whose "desc: Trigger:" names the step.
//
// With ULV_BENCH_PERF_CONTROL=<control fifo>,<ack fifo> (the fifos of `perf record -D -1
// --control=fifo:<control>,<ack>`), perf samples only the timed actions: it is enabled before
// each and disabled after it.
class TPerfControl {
  public:
    TPerfControl() {
        const QStringList fifos = qEnvironmentVariable("ULV_BENCH_PERF_CONTROL").split(u',');
        if (fifos.size() != 2)
            return;
        control_ = std::fopen(qPrintable(fifos[0]), "w");
        ack_ = std::fopen(qPrintable(fifos[1]), "r");
    }
    void Send(const char* command) {
        if (!control_ || !ack_)
            return;
        std::fputs(command, control_);
        std::fflush(control_);
        char answer[16];
        if (!std::fgets(answer, sizeof answer, ack_))
            control_ = nullptr;
    }

  private:
    std::FILE* control_ = nullptr;
    std::FILE* ack_ = nullptr;
};

[[gnu::noinline]] void RunTimedAction(const std::function<void(int)>& action, int i) {
    static TPaintCounter paints;
    static TPerfControl perf;
    if (TPaintCounter::Wanted())
        paints.Start();
    perf.Send("enable\n");
    action(i);
    Settle();
    perf.Send("disable\n");
    if (TPaintCounter::Wanted())
        paints.Print();
}

// Times a number of actions, each settled; reports the mean in milliseconds of CPU or wall time.
void Time(benchmark::State& state, bool cpu, int actions, const std::function<void(int)>& action,
          const std::function<void()>& prepare = {}, const std::function<void()>& after = {}) {
    cpu = cpu || CpuForAll();
    // A size that did not open as generated times nothing.
    if (TheBench && !TheBench->Failure().empty()) {
        Fail(state, TheBench->Failure());
        return;
    }
    for (auto _ : state) {
        double total = 0;
        for (int i = 0; i < actions; ++i) {
            if (prepare)
                prepare();
            // A preparation that found the step's last action failed fails the step: nothing
            // more is timed.
            if (state.error_occurred())
                return;
            const double start = cpu ? CpuSeconds() : WallSeconds();
#ifdef ULV_BENCH_CALLGRIND
            CALLGRIND_ZERO_STATS;
#endif
            RunTimedAction(action, i);
#ifdef ULV_BENCH_CALLGRIND
            CALLGRIND_DUMP_STATS_AT(StepName.c_str());
#endif
            total += (cpu ? CpuSeconds() : WallSeconds()) - start;
            if (after)
                after();
        }
        state.SetIterationTime(total / actions);
    }
}

constexpr int Clicks = 10;

// ---- The steps --------------------------------------------------------------------------------

void BM_TreeClickFloor(benchmark::State& state, TCase size) {
    TSizeState& s = Bench().Size(size);
    Time(state, true, Clicks,
         [&](int i) { Click(*s.FloorTree, s.FloorClicks[std::size_t(i % 2)]); });
}

void BM_TreeClick(benchmark::State& state, TCase size) {
    TSizeState& s = Bench().Size(size);
    Bench().ShowMapPage();
    TfrmUlvEd& w = Bench().Window();
    Bench().ChooseTreeClicks();
    auto* const tree = Control<QTreeView>(w, "TreeView");
    Time(state, true, Clicks, [&](int i) { Click(*tree, s.TreeClicks[std::size_t(i % 2)]); });
}

void BM_MapClick(benchmark::State& state, TCase size) {
    Bench().Size(size);
    Bench().ShowMapPage();
    TfrmUlvEd& w = Bench().Window();
    QWidget* viewport = Control<TMapView>(w, "sbMap")->viewport();
    const QPoint centre = viewport->rect().center();
    const std::array<QPoint, 2> places = {centre, centre - QPoint(3 * 40, 2 * 40)};
    Time(state, true, Clicks, [&](int i) {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, places[std::size_t(i % 2)]);
    });
}

// The Options page's check boxes named clicked in turn, each click timed; every box is checked
// again afterwards.
void TimeFilterClicks(benchmark::State& state, TCase size,
                      std::initializer_list<const char*> names) {
    Bench().Size(size);
    Bench().ShowMapPage();
    TfrmUlvEd& w = Bench().Window();
    Control<QTabWidget>(w, "pcMapItems")->setCurrentWidget(Control<QWidget>(w, "tsOptions"));
    Settle();
    std::vector<QCheckBox*> boxes;
    for (const char* name : names)
        boxes.push_back(Control<QCheckBox>(w, name));
    Time(state, true, Clicks, [&](int i) {
        QCheckBox* const box = boxes[std::size_t(i) % boxes.size()];
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    });
    for (QCheckBox* box : boxes)
        if (!box->isChecked())
            box->setChecked(true);
    Control<QTabWidget>(w, "pcMapItems")->setCurrentWidget(Control<QWidget>(w, "tsTreeView"));
    Settle();
}

// "Buildings" clicked over and over: every click goes back to the filters drawn before the last.
void BM_FilterToggle(benchmark::State& state, TCase size) {
    TimeFilterClicks(state, size, {"cbBuildings"});
}

// "Buildings" and "Roads" clicked in turn: the filters go round four sets (both shown, buildings
// hidden, both hidden, roads hidden), so that no click comes back to the filters drawn just before
// the last ones and each is a first toggle to new filters.
void BM_FilterToggleNew(benchmark::State& state, TCase size) {
    TimeFilterClicks(state, size, {"cbBuildings", "cbRoads"});
}

// ---- Edits on the map ---------------------------------------------------------------------------

// Scrolls the map view so that tile x, y lies in its middle; the tile's middle in the viewport.
QPoint CentreOnTile(TMapView& view, int x, int y) {
    const QSize size = view.viewport()->size();
    view.SetScrollPosition(QPoint(x * TileSize, y * TileSize) -
                           QPoint(size.width() / 2, size.height() / 2));
    return QPoint(x * TileSize + TileSize / 2, y * TileSize + TileSize / 2) - view.ScrollPosition();
}

// The first house of the mission.
TGenericMissionObject* FirstHouse(TMissionTree& tree) {
    for (TTreeNode* node = tree.First(); node; node = node->GetNext())
        if (TGenericMissionObject* object = node->Data(); object && object->Kind == uvoBuilding)
            return object;
    return nullptr;
}

void ShowLeftPage(TfrmUlvEd& w, const char* page) {
    Control<QTabWidget>(w, "pcMapItems")->setEnabled(true);
    Control<QTabWidget>(w, "pcMapItems")->setCurrentWidget(Control<QWidget>(w, page));
    Settle();
}

// How many pictures each map edit's repaint showed, per step (Drop/random/1000000 ...): those of
// the display list that meet the area the edit changed, as the map's paint finds them. An edit
// repaints that area alone; the pictures stacked on each tile there are painted as one picture,
// kept from the paints before and made again only on the tiles the edit changed, so its cost
// follows the tiles there and the pictures stacked on the changed ones, which follow how densely
// the mission fills the map.
std::map<std::string, std::vector<double>> RepaintedPictures;

void CountRepaintedPictures(const TMissionMap& map) {
    const std::optional<QRect> area = map.Grid().UpdatedArea();
    if (!area || area->isEmpty() || !map.GameMap())
        return;
    RepaintedPictures[StepName].push_back(
        MapPaintSteps(*area, *map.GameMap(), &map, MapPictures()).Pictures);
}

// The first house picked up and dragged one tile to the side (to the right from an even column,
// back from an odd one), not timed; the release drops it.
void BM_Drop(benchmark::State& state, TCase size) {
    Bench().Size(size);
    Bench().ShowMapPage();
    TfrmUlvEd& w = Bench().Window();
    ShowLeftPage(w, "tsTreeView");
    auto* const view = Control<TMapView>(w, "sbMap");
    QWidget* const viewport = view->viewport();
    TMissionMap& map = w.Document().MissionMap();
    TGenericMissionObject* const house = FirstHouse(w.Tree());
    if (!house) {
        state.SkipWithError("no house");
        return;
    }
    QPoint target;
    Time(
        state, true, Clicks,
        [&](int) { QTest::mouseRelease(viewport, Qt::LeftButton, {}, target); },
        [&] {
            SelectNode(map, house->Node);
            Settle();
            const QPoint at = CentreOnTile(*view, house->X, house->Y);
            QTest::mouseMove(viewport, at);
            QTest::mousePress(viewport, Qt::LeftButton, {}, at);
            if (!map.Grid().Dragging || map.Grid().DragObject != house)
                Fail(state, "the drop's drag did not start");
            target = at + QPoint(house->X % 2 == 0 ? TileSize : -TileSize, 0);
            QTest::mouseMove(viewport, target);
            Settle();
        },
        [&] { CountRepaintedPictures(map); });
    // The edits are the bench's own: the next open asks nothing about them.
    w.Document().MarkSaved();
}

// Whether an object is listed on the tile by the map's grid: one that lies there (a house that
// only covers it with its box is not listed).
bool ObjectLiesAt(const TMissionMap& map, int x, int y) {
    const auto listed = map.Grid().Objects(x, y);
    return std::any_of(listed.begin(), listed.end(),
                       [](const TGenericMissionObject* object) { return object != nullptr; });
}

// The row of tiles where the roads are placed, and deleted again: the map's last, which the
// generated missions keep clear (their objects lie on the rows above it, and no house is listed
// on it).
int EditRow(const TMissionMap& map) {
    return map.GameMap() ? map.GameMap()->MapY - 1 : 0;
}

// The next tile of that row (columns 1 .. 200 in turn) that no object lies on; -1 when there is
// none.
int NextEmptyColumn(const TMissionMap& map) {
    static int column = 0;
    for (int tried = 0; tried < 200; ++tried) {
        column = column % 200 + 1;
        if (!ObjectLiesAt(map, column, EditRow(map)))
            return column;
    }
    return -1;
}

// A press and release on an empty tile of the last row with the Village page's road chosen.
void BM_Place(benchmark::State& state, TCase size) {
    Bench().Size(size);
    Bench().ShowMapPage();
    TfrmUlvEd& w = Bench().Window();
    ShowLeftPage(w, "tsVillageMap");
    QTest::mouseClick(Control<TClickableLabel>(w, "imgVPRoad"), Qt::LeftButton);
    auto* const view = Control<TMapView>(w, "sbMap");
    QWidget* const viewport = view->viewport();
    QPoint at;
    int nodes = 0;
    Time(
        state, true, Clicks, [&](int) { QTest::mouseClick(viewport, Qt::LeftButton, {}, at); },
        [&] {
            if (nodes != 0 && w.Tree().Count() != nodes + 1)
                Fail(state, "the press placed no road");
            const TMissionMap& map = w.Document().MissionMap();
            const int column = NextEmptyColumn(map);
            if (column < 0)
                Fail(state, "no empty tile in the last row");
            at = CentreOnTile(*view, column, EditRow(map));
            QTest::mouseMove(viewport, at);
            Settle();
            nodes = w.Tree().Count();
        },
        [&] { CountRepaintedPictures(w.Document().MissionMap()); });
    ShowLeftPage(w, "tsTreeView");
    // The edits are the bench's own: the next open asks nothing about them.
    w.Document().MarkSaved();
}

// A road placed on an empty tile of the last row (not timed), then a press and release on it with
// the palette's delete chosen.
void BM_Delete(benchmark::State& state, TCase size) {
    Bench().Size(size);
    Bench().ShowMapPage();
    TfrmUlvEd& w = Bench().Window();
    ShowLeftPage(w, "tsVillageMap");
    auto* const view = Control<TMapView>(w, "sbMap");
    QWidget* const viewport = view->viewport();
    QPoint at;
    int column = 0;
    int nodes = 0;
    Time(
        state, true, Clicks, [&](int) { QTest::mouseClick(viewport, Qt::LeftButton, {}, at); },
        [&] {
            TMissionMap& map = w.Document().MissionMap();
            // The press deleted the road placed, and nothing else.
            if (nodes != 0 &&
                (w.Tree().Count() != nodes - 1 || ObjectLiesAt(map, column, EditRow(map))))
                Fail(state, "the press deleted no road, or another object");
            QTest::mouseClick(Control<TClickableLabel>(w, "imgVPRoad"), Qt::LeftButton);
            column = NextEmptyColumn(map);
            if (column < 0)
                Fail(state, "no empty tile in the last row");
            at = CentreOnTile(*view, column, EditRow(map));
            QTest::mouseMove(viewport, at);
            QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
            if (!ObjectLiesAt(map, column, EditRow(map)))
                Fail(state, "the road to delete was not placed");
            QTest::mouseClick(Control<TClickableLabel>(w, "imgVPDelete"), Qt::LeftButton);
            QTest::mouseMove(viewport, at);
            Settle();
            nodes = w.Tree().Count();
        },
        [&] { CountRepaintedPictures(w.Document().MissionMap()); });
    ShowLeftPage(w, "tsTreeView");
    // The edits are the bench's own: the next open asks nothing about them.
    w.Document().MarkSaved();
}

// The script's bytes put into the plain editor as the script editor fills itself: without an
// undo history, the caret at the start.
void FillFloorEditor(QsciScintilla& editor, const QByteArray& bytes) {
    editor.SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, 0ul);
    editor.SendScintilla(QsciScintilla::SCI_CLEARALL);
    editor.SendScintilla(QsciScintilla::SCI_APPENDTEXT, static_cast<uintptr_t>(bytes.size()),
                         bytes.constData());
    editor.SendScintilla(QsciScintilla::SCI_SETEMPTYSELECTION, 0ul);
    editor.SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    editor.SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, 1ul);
}

// Whether the plain editor holds the bytes already.
bool FloorEditorHolds(QsciScintilla& editor, const QByteArray& bytes) {
    if (editor.SendScintilla(QsciScintilla::SCI_GETLENGTH) != bytes.size())
        return false;
    const auto* const held =
        reinterpret_cast<const char*>(editor.SendScintilla(QsciScintilla::SCI_GETCHARACTERPOINTER));
    return held && std::memcmp(held, bytes.constData(), std::size_t(bytes.size())) == 0;
}

// The plain editor emptied and hidden (not timed), then filled with the script and shown, as the
// script editor is shown with its page.
void BM_ToScriptFloor(benchmark::State& state, TCase size) {
    TSizeState& s = Bench().Size(size);
    Time(
        state, false, 1,
        [&](int) {
            FillFloorEditor(*s.FloorEditor, s.Script.toUtf8());
            s.FloorEditor->show();
        },
        [&] {
            s.FloorEditor->hide();
            s.FloorEditor->clear();
            s.FloorEditor->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
            Settle();
        });
}

// The plain editor hidden holding the script (not timed), then shown again after the script's
// bytes were compared with those it holds: the fill is skipped, as the script editor skips it.
void BM_ToScriptAgainFloor(benchmark::State& state, TCase size) {
    TSizeState& s = Bench().Size(size);
    Time(
        state, false, 1,
        [&](int) {
            const QByteArray bytes = s.Script.toUtf8();
            if (FloorEditorHolds(*s.FloorEditor, bytes)) {
                s.FloorEditor->SendScintilla(QsciScintilla::SCI_SETEMPTYSELECTION, 0ul);
                s.FloorEditor->SendScintilla(QsciScintilla::SCI_SETFIRSTVISIBLELINE, 0ul);
                s.FloorEditor->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
            } else {
                FillFloorEditor(*s.FloorEditor, bytes);
            }
            s.FloorEditor->show();
        },
        [&] {
            if (!FloorEditorHolds(*s.FloorEditor, s.Script.toUtf8()))
                FillFloorEditor(*s.FloorEditor, s.Script.toUtf8());
            s.FloorEditor->hide();
            Settle();
        });
}

// The first switch after an open: the open (not timed) leaves the editor empty. (The plain open
// gives the editor the new mission's script at once; the encoded one leaves that to the switch.)
void BM_ToScript(benchmark::State& state, TCase size) {
    Bench().Size(size);
    TfrmUlvEd& w = Bench().Window();
    // The controls are found before the timing: a search of the window by name is the bench's.
    auto* const pages = Control<QTabWidget>(w, "pcMain");
    auto* const scriptPage = Control<QWidget>(w, "tsScript");
    Time(
        state, false, 1, [&](int) { pages->setCurrentWidget(scriptPage); },
        [&] {
            Bench().ShowMapPage();
            w.FileActions().Open(w.FileActions().OpenDialog().FileName, TMissionFileKind::Encoded);
            Settle();
            if (Control<TScriptEditor>(w, "SynEdit")->length() != 0)
                Fail(state, "the open left text in the editor");
        });
}

// The switch after a switch back: the editor holds the text the tree was read from.
void BM_ToScriptAgain(benchmark::State& state, TCase size) {
    Bench().Size(size);
    TfrmUlvEd& w = Bench().Window();
    auto* const pages = Control<QTabWidget>(w, "pcMain");
    auto* const scriptPage = Control<QWidget>(w, "tsScript");
    Time(
        state, false, 1, [&](int) { pages->setCurrentWidget(scriptPage); },
        [&] {
            Bench().ShowScriptPage();
            Bench().ShowMapPage();
        });
}

// A mission loaded by the core into a mission of its own (timed), the floor's mission before it
// handed to the release thread, as the window's document hands over the mission it replaces.
void LoadFloorMission(TSizeState& s, const QString& source, TMissionFileKind kind) {
    Bench().FloorRelease().Finish();
    auto next = std::make_unique<TMissionData>();
    LoadMission(*next, source, kind);
    if (s.FloorMission)
        Bench().FloorRelease().Release(s.FloorMission->ClearMission(false));
    s.FloorMission = std::move(next);
}

// The plain editor's text read out and loaded by the core into a mission of its own.
void BM_ToMapFloor(benchmark::State& state, TCase size) {
    TSizeState& s = Bench().Size(size);
    if (s.FloorEditor->length() == 0)
        FillFloorEditor(*s.FloorEditor, s.Script.toUtf8());
    Time(state, false, 1,
         [&](int) { LoadFloorMission(s, s.FloorEditor->text(), TMissionFileKind::Text); });
    CheckShape(state, s, *s.FloorMission, "ToMapFloor's mission");
}

// The core's load of the encoded mission file.
void BM_OpenFloor(benchmark::State& state, TCase size) {
    TSizeState& s = Bench().Size(size);
    Time(state, false, 1,
         [&](int) { LoadFloorMission(s, s.EncodedPath, TMissionFileKind::Encoded); });
    CheckShape(state, s, *s.FloorMission, "OpenFloor's mission");
}

// File > Open of the encoded mission file, from the Map page, until the window has settled.
void BM_Open(benchmark::State& state, TCase size) {
    TSizeState& s = Bench().Size(size);
    TfrmUlvEd& w = Bench().Window();
    Time(
        state, false, 1,
        [&](int) { w.FileActions().Open(s.EncodedPath, TMissionFileKind::Encoded); },
        [&] { Bench().ShowMapPage(); });
    CheckShape(state, s, w.Mission(), "the window's mission after Open");
}

// The first Script -> Map after an open: the open and the switch to the Script page are not
// timed.
void BM_ToMapFirst(benchmark::State& state, TCase size) {
    TSizeState& s = Bench().Size(size);
    TfrmUlvEd& w = Bench().Window();
    auto* const pages = Control<QTabWidget>(w, "pcMain");
    auto* const mapPage = Control<QWidget>(w, "tsGUI");
    Time(
        state, false, 1, [&](int) { pages->setCurrentWidget(mapPage); },
        [&] {
            Bench().ShowMapPage();
            w.FileActions().Open(s.EncodedPath, TMissionFileKind::Encoded);
            Settle();
            Bench().ShowScriptPage();
        });
    CheckShape(state, s, w.Mission(), "the window's mission after ToMap1st");
}

// A warm Script -> Map: the re-read of the script of the window's mission (which the edits of the
// steps before may have changed) must give a mission that holds the same.
void BM_ToMap(benchmark::State& state, TCase size) {
    Bench().Size(size);
    TfrmUlvEd& w = Bench().Window();
    auto* const pages = Control<QTabWidget>(w, "pcMain");
    auto* const mapPage = Control<QWidget>(w, "tsGUI");
    TMissionShape before;
    Time(
        state, false, 1, [&](int) { pages->setCurrentWidget(mapPage); },
        [&] {
            Bench().ShowScriptPage();
            before = ShapeOf(w.Mission());
        });
    if (const TMissionShape after = ShapeOf(w.Mission()); after != before)
        Fail(state, "the window's mission of " + size.Name() + " holds " + after.Text() +
                        " after ToMap, " + before.Text() + " before");
}

// A case-insensitive search of the script's text for the word.
void BM_FindFloor(benchmark::State& state, TCase size) {
    TSizeState& s = Bench().Size(size);
    Time(state, false, 1, [&](int) {
        const qsizetype found = s.Script.indexOf(s.MissingWord, 0, Qt::CaseInsensitive);
        benchmark::DoNotOptimize(found);
        if (found >= 0)
            state.SkipWithError("the floor found the missing word");
    });
}

void BM_Find(benchmark::State& state, TCase size) {
    Bench().Size(size);
    Bench().ShowScriptPage();
    TfrmUlvEd& w = Bench().Window();
    const int before = Bench().Prompts().Messages;
    auto* const find = Control<QAction>(w, "mmiFind");
    Time(state, false, 1, [&](int) { find->trigger(); });
    if (Bench().Prompts().Messages == before)
        state.SkipWithError("Find gave no message");
}

// ---- Start --------------------------------------------------------------------------------------

// In the started process: the moment (CLOCK_MONOTONIC) of the splash's first paint, or of the end
// of the start-up tick, on standard output.
int StartChild(bool splash, const QString& folder) {
    int argc = 1;
    char name[] = "bench_window";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(RsEnglish(TRs::ulvmissionedit_rsapptitle));
    TBenchPrompts prompts;
    struct TPaintWatch : QObject {
        bool eventFilter(QObject* object, QEvent* event) override {
            if (event->type() == QEvent::Paint && qobject_cast<TfrmInit*>(object)) {
                std::printf("%.6f\n", WallSeconds());
                std::fflush(stdout);
                _exit(0);
            }
            return false;
        }
    } watch;
    if (splash)
        app.installEventFilter(&watch);
    TfrmUlvEd window(Environment(folder, &prompts, splash));
    window.Start();
    while (!window.TickDone())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    std::printf("%.6f\n", WallSeconds());
    std::fflush(stdout);
    _exit(0);
}

// Starts this program as a child with the arguments and times it from the start to the moment
// it prints (WallSeconds, on its own line), as the iteration's time. False, with the state
// skipped, when the child does not finish within a minute (it is killed) or prints no time.
bool TimeChild(benchmark::State& state, QProcess& child, const QStringList& arguments) {
    const double start = WallSeconds();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished(5000);
        state.SkipWithError("the started program did not finish");
        return false;
    }
    bool ok = false;
    const double shown = child.readAllStandardOutput().trimmed().toDouble(&ok);
    if (!ok) {
        state.SkipWithError("the started program told no time");
        return false;
    }
    state.SetIterationTime(shown - start);
    return true;
}

void BM_Start(benchmark::State& state, bool splash) {
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QStringList arguments = {splash ? QStringLiteral("--start-child=splash")
                                              : QStringLiteral("--start-child=nosplash"),
                                       Folder().Path()};
        if (!TimeChild(state, child, arguments))
            break;
    }
}

// ---- Memory
// ---------------------------------------------------------------------------------------

// A figure of this process from /proc/self/status ("VmRSS", "VmHWM"), in bytes; 0 where there is
// none.
double ProcessStatusBytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() * 1024.0;
    }
    return 0;
}

// The page faults of this process so far that needed no reading from disk: mostly pages of fresh
// memory, which the system clears before it hands them out.
double MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_minflt);
}

// The peak resident size counted afresh from now (Linux 4.0 on).
void ResetPeakResident() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// What one memory run measured (BM_Memory), as the started process tells it on one line.
struct TMemoryRun {
    double EmptyRss = 0;  // the empty window, bytes
    double OpenWall = 0;  // the open, seconds
    double OpenCpu = 0;   //
    double OpenRss = 0;   // after the open, bytes
    double ScriptRss = 0; // with the Script page shown
    double RereadWall = 0;
    double RereadCpu = 0;
    double RereadPeak = 0; // the peak during the first re-read, bytes
    double RereadRss = 0;  // after it
    double WarmWall = 0;   // a second re-read, after a switch back
    double WarmCpu = 0;
    double OpenFaults = 0; // minor page faults of the open, the first and the warm re-read
    double RereadFaults = 0;
    double WarmFaults = 0;
    double OpenNodes = 0; // what the window's mission holds after the open (TMissionShape)
    double OpenObjects = 0;
    // LoadFresh: the core's load of the file in a process of its own.
    double LoadWall = 0;
    double LoadCpu = 0;
    double LoadFaults = 0;
    double LoadNodes = 0; // what its mission holds
    double LoadObjects = 0;
    double MissionBytes = 0; // the resident size the load added: one mission, bytes
    // The floor of the re-reads, in the same process: the mission's script loaded by the core
    // beside the mission (into fresh memory, as the first re-read), and again after the first
    // mission was freed (into the memory it gave back, as a warm re-read).
    double FreshWall = 0;
    double FreshCpu = 0;
    double FreshPeakAdded = 0; // the peak during the load beside the mission, less the size before
    double ReusedWall = 0;
    double ReusedCpu = 0;
};

// The number of figures a memory run's process tells, and LoadFresh's.
constexpr int MemoryFigures = 16;
constexpr int LoadFigures = 11;

std::map<std::string, std::vector<TMemoryRun>> MemoryRuns;

// The open of a memory run, until the window has settled; a function of its own so that a
// profiler can be told to count only it (valgrind --tool=callgrind
// --toggle-collect='*MemoryOpen*' bench_window --start-child=memory <folder> <file>).
[[gnu::noinline]] void MemoryOpen(TfrmUlvEd& window, const QString& fileName) {
    window.FileActions().OpenCommandLineFile(fileName);
    Settle();
}

// A re-read of a memory run (Script -> Map), until the window has settled; a function of its own
// for the profiler as MemoryOpen. Under callgrind each is dumped on its own, named ("first
// re-read", "warm re-read").
[[gnu::noinline]] void MemoryReread(QTabWidget& pages, QWidget& mapPage, const char* name) {
    pages.setCurrentWidget(&mapPage);
    Settle();
#ifdef ULV_BENCH_CALLGRIND
    CALLGRIND_DUMP_STATS_AT(name);
#else
    (void)name;
#endif
}

// In the started process: the window started, the mission opened as from the command line, the
// Script page shown and the text read back twice; the figures on standard output.
int MemoryChild(const QString& folder, const QString& fileName) {
    int argc = 1;
    char name[] = "bench_window";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(RsEnglish(TRs::ulvmissionedit_rsapptitle));
    TBenchPrompts prompts;
    TfrmUlvEd window(Environment(folder, &prompts, false));
    window.Start();
    while (!window.TickDone())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    Settle();
    auto* const pages = Control<QTabWidget>(window, "pcMain");
    auto* const mapPage = Control<QWidget>(window, "tsGUI");
    auto* const scriptPage = Control<QWidget>(window, "tsScript");
    TMemoryRun run;
    run.EmptyRss = ProcessStatusBytes("VmRSS");

    double wall = WallSeconds();
    double cpu = CpuSeconds();
    double faults = MinorFaults();
    MemoryOpen(window, fileName);
    run.OpenWall = WallSeconds() - wall;
    run.OpenCpu = CpuSeconds() - cpu;
    run.OpenFaults = MinorFaults() - faults;
    run.OpenRss = ProcessStatusBytes("VmRSS");
    // A message means the open or a re-read did not go as in the editor's use: the process then
    // tells no figures, which fails the step.
    const auto failOnMessage = [&](const char* what) {
        if (prompts.Messages == 0)
            return;
        std::fprintf(stderr, "the %s gave a message: %s\n", what,
                     qPrintable(prompts.LastMessage.left(300)));
        _exit(1);
    };
    failOnMessage("open");

    pages->setCurrentWidget(scriptPage);
    Settle();
    run.ScriptRss = ProcessStatusBytes("VmRSS");
    ResetPeakResident();
    wall = WallSeconds();
    cpu = CpuSeconds();
    faults = MinorFaults();
    MemoryReread(*pages, *mapPage, "first re-read");
    run.RereadWall = WallSeconds() - wall;
    run.RereadCpu = CpuSeconds() - cpu;
    run.RereadFaults = MinorFaults() - faults;
    run.RereadPeak = ProcessStatusBytes("VmHWM");
    run.RereadRss = ProcessStatusBytes("VmRSS");

    pages->setCurrentWidget(scriptPage);
    Settle();
    wall = WallSeconds();
    cpu = CpuSeconds();
    faults = MinorFaults();
    MemoryReread(*pages, *mapPage, "warm re-read");
    run.WarmWall = WallSeconds() - wall;
    run.WarmCpu = CpuSeconds() - cpu;
    run.WarmFaults = MinorFaults() - faults;
    failOnMessage("re-read");

    const TMissionShape opened = ShapeOf(window.Mission());
    std::printf("%.0f %.6f %.6f %.0f %.0f %.6f %.6f %.0f %.0f %.6f %.6f %.0f %.0f %.0f %d %d\n",
                run.EmptyRss, run.OpenWall, run.OpenCpu, run.OpenRss, run.ScriptRss, run.RereadWall,
                run.RereadCpu, run.RereadPeak, run.RereadRss, run.WarmWall, run.WarmCpu,
                run.OpenFaults, run.RereadFaults, run.WarmFaults, opened.Nodes, opened.Objects);
    std::fflush(stdout);
    _exit(0);
}

// In the started process: the core's load of the encoded file into a mission of its own, and
// nothing else; wall time, CPU time and minor page faults, what the mission holds
// (TMissionShape) and the resident size the load added. The command texts are loaded first, as
// the window loads them when it starts (not timed): without them the load reads no command.
//
// Then the floor of the re-reads (not part of LoadFresh): the mission's script, as the writer
// makes it for the Script page, loaded by the core into a second mission beside the first, as the
// first re-read loads beside the opened mission: wall and CPU time, and the peak resident size
// during it less the size before; then the first mission freed and the script loaded into a
// third, into the memory the first gave back, as a warm re-read: wall and CPU time.
int LoadChild(const QString& fileName) {
    int argc = 1;
    char name[] = "bench_window";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    DialogText.LoadTexts();
    auto mission = std::make_unique<TMissionData>();
    const double rss = ProcessStatusBytes("VmRSS");
    double wall = WallSeconds();
    double cpu = CpuSeconds();
    const double faults = MinorFaults();
    LoadMission(*mission, fileName, TMissionFileKind::Encoded);
    const double loadWall = WallSeconds() - wall;
    const double loadCpu = CpuSeconds() - cpu;
    const double loadFaults = MinorFaults() - faults;
    const double missionBytes = ProcessStatusBytes("VmRSS") - rss;
    const TMissionShape shape = ShapeOf(*mission);

    QString script;
    if (!SaveMission(*mission, QString(), TMissionFileKind::Text, &script))
        return 1;
    auto beside = std::make_unique<TMissionData>();
    const double before = ProcessStatusBytes("VmRSS");
    ResetPeakResident();
    wall = WallSeconds();
    cpu = CpuSeconds();
    LoadMission(*beside, script, TMissionFileKind::Text);
    const double freshWall = WallSeconds() - wall;
    const double freshCpu = CpuSeconds() - cpu;
    const double freshPeakAdded = ProcessStatusBytes("VmHWM") - before;
    mission.reset();
    auto reused = std::make_unique<TMissionData>();
    wall = WallSeconds();
    cpu = CpuSeconds();
    LoadMission(*reused, script, TMissionFileKind::Text);
    const double reusedWall = WallSeconds() - wall;
    const double reusedCpu = CpuSeconds() - cpu;
    // The re-read's floor must read what the load read: else it tells no figures.
    if (ShapeOf(*beside) != shape || ShapeOf(*reused) != shape) {
        std::fprintf(stderr, "the re-read of the written script holds other commands\n");
        _exit(1);
    }

    std::printf("%.6f %.6f %.0f %d %d %.0f %.6f %.6f %.0f %.6f %.6f\n", loadWall, loadCpu,
                loadFaults, shape.Nodes, shape.Objects, missionBytes, freshWall, freshCpu,
                freshPeakAdded, reusedWall, reusedCpu);
    std::fflush(stdout);
    _exit(0);
}

// The figures a started process told on its standard output, or none when it did not finish or
// told another number of them.
std::vector<double> ChildFigures(const QStringList& arguments, std::size_t count) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(600000)) {
        child.kill();
        child.waitForFinished(5000);
        return {};
    }
    const QList<QByteArray> told = child.readAllStandardOutput().simplified().split(' ');
    if (std::size_t(told.size()) != count)
        return {};
    std::vector<double> figures;
    for (const QByteArray& figure : told)
        figures.push_back(figure.toDouble());
    return figures;
}

void BM_Memory(benchmark::State& state, TCase size) {
    const QString fileName = MissionFile(size, true);
    for (auto _ : state) {
        // The floor first, then the window, in processes of their own.
        const std::vector<double> load =
            ChildFigures({QStringLiteral("--start-child=load"), fileName}, LoadFigures);
        const std::vector<double> v = ChildFigures(
            {QStringLiteral("--start-child=memory"), Folder().Path(), fileName}, MemoryFigures);
        if (load.empty() || v.empty()) {
            Fail(state, "a started program of Memory/" + size.Name() + " told no figures");
            break;
        }
        const TMemoryRun run{v[0],    v[1],    v[2],    v[3],    v[4],    v[5],    v[6],
                             v[7],    v[8],    v[9],    v[10],   v[11],   v[12],   v[13],
                             v[14],   v[15],   load[0], load[1], load[2], load[3], load[4],
                             load[5], load[6], load[7], load[8], load[9], load[10]};
        // LoadFresh is the open's floor only where it read what the window's open read.
        if (run.LoadNodes != run.OpenNodes || run.LoadObjects != run.OpenObjects) {
            Fail(state, "LoadFresh of " + size.Name() + " holds " +
                            TMissionShape{int(run.LoadNodes), int(run.LoadObjects)}.Text() +
                            ", the window's open " +
                            TMissionShape{int(run.OpenNodes), int(run.OpenObjects)}.Text());
            break;
        }
        MemoryRuns[size.Name()].push_back(run);
        state.SetIterationTime(run.OpenWall);
        state.counters["open_cpu_s"] = run.OpenCpu;
        state.counters["rss_open_MB"] = run.OpenRss / 1e6;
        state.counters["reread_peak_MB"] = run.RereadPeak / 1e6;
        state.counters["reread_cpu_s"] = run.RereadCpu;
        state.counters["warm_cpu_s"] = run.WarmCpu;
    }
}

// ---- Start on an X server -----------------------------------------------------------------------

// An Xvfb of the bench's own, started on first use on a display number no other server holds,
// ended with the bench.
class TXServer {
  public:
    static bool Installed() {
        return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
    }

    ~TXServer() {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(5000))
                server_.kill();
            server_.waitForFinished(5000);
        }
    }

    // The display (":n"), empty when the server could not be started.
    QString Display() {
        if (!display_.isEmpty() || tried_)
            return display_;
        tried_ = true;
        for (int n = 90 + int(getpid() % 50); n < 240; ++n) {
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
            if (QFile::exists(socket) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            server_.start(QStringLiteral("Xvfb"),
                          {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"),
                           QStringLiteral("0"), QStringLiteral("1600x1200x24"),
                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!server_.waitForStarted(5000))
                return display_;
            // Ready when its socket is there.
            for (int wait = 0; wait < 200 && server_.state() == QProcess::Running; ++wait) {
                if (QFile::exists(socket)) {
                    display_ = QStringLiteral(":%1").arg(n);
                    return display_;
                }
                QThread::msleep(25);
            }
            server_.kill();
            server_.waitForFinished(5000);
            return display_;
        }
        return display_;
    }

  private:
    QProcess server_;
    QString display_;
    bool tried_ = false;
};

std::unique_ptr<TXServer> TheXServer;

// In the started process on the X server: the moment (CLOCK_MONOTONIC) of the first paint of the
// window, the editor's main window (started with "--NoSplash") or a plain QsciScintilla's window,
// on standard output.
int StartXChild(bool editor, const QString& folder) {
    int argc = 1;
    char name[] = "bench_window";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(RsEnglish(TRs::ulvmissionedit_rsapptitle));
    struct TFirstPaint : QObject {
        QWidget* Window = nullptr;
        bool eventFilter(QObject* object, QEvent* event) override {
            if (event->type() == QEvent::Paint && Window && object->isWidgetType() &&
                static_cast<QWidget*>(object)->window() == Window) {
                std::printf("%.6f\n", WallSeconds());
                std::fflush(stdout);
                _exit(0);
            }
            return false;
        }
    } watch;
    app.installEventFilter(&watch);
    if (editor) {
        TBenchPrompts prompts;
        TfrmUlvEd window(Environment(folder, &prompts, false));
        watch.Window = &window;
        window.Start();
        return app.exec();
    }
    QMainWindow window;
    window.setCentralWidget(new QsciScintilla(&window));
    window.resize(1024, 768);
    watch.Window = &window;
    window.show();
    return app.exec();
}

void BM_StartX(benchmark::State& state, bool editor) {
    if (!TheXServer)
        TheXServer = std::make_unique<TXServer>();
    const QString display = TheXServer->Display();
    if (display.isEmpty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        child.setProcessEnvironment(environment);
        const QStringList arguments = {editor ? QStringLiteral("--start-child=x-editor")
                                              : QStringLiteral("--start-child=x-floor"),
                                       Folder().Path()};
        if (!TimeChild(state, child, arguments))
            break;
    }
}

// ---- Summary ----------------------------------------------------------------------------------

class TSummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate)
                continue;
            if (run.error_occurred) {
                failed_.push_back(run.benchmark_name() + ": " + run.error_message);
                continue;
            }
            const double ms = run.GetAdjustedRealTime(); // manual time, in the unit (ms)
            results_[run.run_name.function_name].push_back(ms);
        }
    }

    // Whether a step failed (a floor that did not do its step's work, a step that went wrong).
    bool Failed() const { return !failed_.empty(); }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nmedian of the rounds, ms (CPU for clicks, %s for the rest); "
                    "[lowest..highest round]\n",
                    CpuForAll() ? "CPU" : "wall");
        std::printf("%-14s %-14s | %22s %22s %7s\n", "step", "mission", "step ms", "floor ms",
                    "ratio");
        for (const TCase& size : cases_) {
            const std::string n = size.Suffix();
            const std::string name = size.Name();
            const char* mission = name.c_str();
            for (const auto& [step, floor] : std::vector<std::pair<std::string, std::string>>{
                     {"Open", "OpenFloor"},
                     {"TreeClick", "TreeClickFloor"},
                     {"MapClick", ""},
                     {"FilterToggle", ""},
                     {"FilterToggleNew", ""},
                     {"Drop", ""},
                     {"Place", ""},
                     {"Delete", ""},
                     {"ToScript", "ToScriptFloor"},
                     {"ToScriptAgain", "ToScriptAgainFloor"},
                     {"ToMap", "ToMapFloor"},
                     {"ToMap1st", "ToMapFloor"},
                     {"Find", "FindFloor"}}) {
                const auto* s = Find(step + n);
                if (!s)
                    continue;
                const auto* f = floor.empty() ? nullptr : Find(floor + n);
                std::printf("%-14s %-14s | %22s %22s", step.c_str(), mission, Range(*s).c_str(),
                            f ? Range(*f).c_str() : "-");
                if (f)
                    std::printf(" %6.2fx", Median(*s) / Median(*f));
                std::printf("\n");
            }
            // The first switch of the run beside the floor's first showing of the text (the
            // later rounds are warm).
            const auto* first = Find("ToScript" + n);
            const auto* floorFirst = Find("ToScriptFloor" + n);
            if (first && floorFirst)
                std::printf("%-14s %-14s | %22.2f %22.2f %6.2fx\n", "ToScript 1st", mission,
                            first->front(), floorFirst->front(),
                            first->front() / floorFirst->front());
        }
        for (const char* name : {"StartSplash", "StartNoSplash"})
            if (const auto* s = Find(name))
                std::printf("%-14s %-14s | %22s\n", name, "", Range(*s).c_str());
        if (const auto* s = Find("StartX")) {
            const auto* f = Find("StartXFloor");
            std::printf("%-14s %-14s | %22s %22s", "StartX", "", Range(*s).c_str(),
                        f ? Range(*f).c_str() : "-");
            if (f)
                std::printf(" %6.2fx", Median(*s) / Median(*f));
            std::printf("\n");
        }

        PrintMemory();

        // The goals beside their floors: the medians of the rounds.
        std::printf("\ngoals (the medians of the rounds; those of Memory in a fresh process per "
                    "round)\n");
        for (const TCase& size : cases_) {
            const std::string n = size.Suffix();
            Goal("ToMap1st", "ToMap (warm)", n, 1.5, "ToMap");
            Goal("Find", "FindFloor (indexOf)", n, 1.5);
            // The map's goals hold on the demo village's mix, regular and random.
            if (!size.DemoLike())
                continue;
            if (size.Commands == 1000000)
                for (const char* step : {"Drop", "Place", "Delete"})
                    GrowthGoal(step, size, TCase{10000, size.Mix}, 2.0);
            for (const char* step : {"FilterToggle", "FilterToggleNew"}) {
                if (size.Commands == 100000)
                    TimeGoal(step, n, 10.0);
                if (size.Commands == 1000000)
                    TimeGoal(step, n, 50.0);
            }
        }
        MemoryGoals();
        for (const std::string& failure : failed_)
            std::printf("FAILED %s\n", failure.c_str());
    }

    void SetCases(std::vector<TCase> cases) { cases_ = std::move(cases); }

  private:
    static double Median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }
    static double Median(const std::vector<TMemoryRun>& runs, double TMemoryRun::*field) {
        std::vector<double> values;
        for (const TMemoryRun& run : runs)
            values.push_back(run.*field);
        return Median(std::move(values));
    }

    // The memory runs: the median of the rounds of every figure, and the resident size after the
    // open less the empty window's, per command.
    void PrintMemory() const {
        bool header = false;
        for (const TCase& size : cases_) {
            const auto found = MemoryRuns.find(size.Name());
            if (found == MemoryRuns.end() || found->second.empty())
                continue;
            const std::vector<TMemoryRun>& runs = found->second;
            if (!header) {
                std::printf("\nmemory: a process per round, the median of the rounds; seconds "
                            "(wall, CPU), MB resident, thousands of minor page faults (kflt); "
                            "B/cmd: after the open less the empty window, per command\n");
                std::printf("%-14s %3s | %-20s | %-20s | %6s %6s %5s %6s | %-26s | %-20s\n",
                            "mission", "n", "LoadFresh s s kflt", "Open s s kflt", "empty",
                            "opened", "B/cmd", "script", "1st re-read s s kflt peak",
                            "warm re-read s s kflt");
                header = true;
            }
            const auto m = [&](double TMemoryRun::*field) { return Median(runs, field); };
            std::printf("%-14s %3zu | %6.3f %6.3f %6.1f | %6.3f %6.3f %6.1f | %6.1f %6.1f %5.0f "
                        "%6.1f | %6.3f %6.3f %5.1f %6.1f | %6.3f %6.3f %6.1f\n",
                        size.Name().c_str(), runs.size(), m(&TMemoryRun::LoadWall),
                        m(&TMemoryRun::LoadCpu), m(&TMemoryRun::LoadFaults) / 1e3,
                        m(&TMemoryRun::OpenWall), m(&TMemoryRun::OpenCpu),
                        m(&TMemoryRun::OpenFaults) / 1e3, m(&TMemoryRun::EmptyRss) / 1e6,
                        m(&TMemoryRun::OpenRss) / 1e6,
                        (m(&TMemoryRun::OpenRss) - m(&TMemoryRun::EmptyRss)) / size.Commands,
                        m(&TMemoryRun::ScriptRss) / 1e6, m(&TMemoryRun::RereadWall),
                        m(&TMemoryRun::RereadCpu), m(&TMemoryRun::RereadFaults) / 1e3,
                        m(&TMemoryRun::RereadPeak) / 1e6, m(&TMemoryRun::WarmWall),
                        m(&TMemoryRun::WarmCpu), m(&TMemoryRun::WarmFaults) / 1e3);
        }
    }

    // The memory runs' goals beside their floors, the medians of the rounds:
    //   - the open from the command line in a fresh process within 1.5x the core's load in a
    //     fresh process (LoadFresh) at 1,000,000 commands, within 2x at 10,000 (CPU time, judged;
    //     wall time beside it): a fixed cost of the open weighs on a small mission;
    //   - the first re-read within 1.5x of the warm one (CPU time, judged; wall time beside it),
    //     beside the floor of that ratio: the core's load of the same script beside a resident
    //     mission, into fresh memory, over the same load into the memory a freed mission gave back;
    //   - the peak during the first re-read at most 1.5x the resident size after the open, beside
    //     the floor of the peak: what was resident before the re-read, and one more mission (the
    //     size LoadFresh's mission added), which the re-read must hold beside the old one until
    //     the new one replaces it.
    void MemoryGoals() const {
        for (const TCase& size : cases_) {
            const auto found = MemoryRuns.find(size.Name());
            if (found == MemoryRuns.end() || found->second.empty())
                continue;
            const std::vector<TMemoryRun>& runs = found->second;
            const auto m = [&](double TMemoryRun::*field) { return Median(runs, field); };
            const std::string mission = size.Name();
            const char* name = mission.c_str();

            const double open = m(&TMemoryRun::OpenCpu);
            const double load = m(&TMemoryRun::LoadCpu);
            const double openLimit = size.Commands >= 1000000 ? 1.5 : 2.0;
            std::printf("%-9s %-14s %10.2f ms beside %-22s %10.2f ms: %5.2fx", "OpenCmd", name,
                        open * 1e3, "LoadFresh (CPU)", load * 1e3, open / load);
            if (size.Commands == 10000 || size.Commands >= 1000000)
                std::printf(", goal %.1fx: %s\n", openLimit,
                            open <= openLimit * load ? "met" : "NOT met");
            else
                std::printf(" (no goal at this size)\n");
            std::printf("%-9s %-14s %10.2f ms beside %-22s %10.2f ms: %5.2fx (wall, not judged)\n",
                        "", "", m(&TMemoryRun::OpenWall) * 1e3, "LoadFresh (wall)",
                        m(&TMemoryRun::LoadWall) * 1e3,
                        m(&TMemoryRun::OpenWall) / m(&TMemoryRun::LoadWall));

            const double first = m(&TMemoryRun::RereadCpu);
            const double warm = m(&TMemoryRun::WarmCpu);
            const double fresh = m(&TMemoryRun::FreshCpu);
            const double reused = m(&TMemoryRun::ReusedCpu);
            std::printf("%-9s %-14s %10.2f ms beside %-22s %10.2f ms: %5.2fx, goal 1.5x: %s\n",
                        "Reread1st", name, first * 1e3, "warm re-read (CPU)", warm * 1e3,
                        first / warm, first <= 1.5 * warm ? "met" : "NOT met");
            std::printf("%-9s %-14s %10.2f ms beside %-22s %10.2f ms: %5.2fx (wall, not judged)\n",
                        "", "", m(&TMemoryRun::RereadWall) * 1e3, "warm re-read (wall)",
                        m(&TMemoryRun::WarmWall) * 1e3,
                        m(&TMemoryRun::RereadWall) / m(&TMemoryRun::WarmWall));
            std::printf("%-9s floor: the core's load of the script beside the mission (CPU), into "
                        "fresh memory %.2f ms, into memory freed %.2f ms: %.2fx%s; the step's "
                        "ratio %.2fx the floor's\n",
                        "", fresh * 1e3, reused * 1e3, fresh / reused,
                        fresh / reused > 1.5 ? " (the floor itself is above the goal)" : "",
                        (first / warm) / (fresh / reused));

            const double peak = m(&TMemoryRun::RereadPeak);
            const double opened = m(&TMemoryRun::OpenRss);
            const double before = m(&TMemoryRun::ScriptRss);
            const double floor = before + m(&TMemoryRun::MissionBytes);
            const double corePeak = before + m(&TMemoryRun::FreshPeakAdded);
            std::printf("%-9s %-14s %10.1f MB beside %-22s %10.1f MB: %5.2fx, goal 1.5x: %s\n",
                        "Peak", name, peak / 1e6, "resident after open", opened / 1e6,
                        peak / opened, peak <= 1.5 * opened ? "met" : "NOT met");
            std::printf("%-9s floor: resident before the re-read %.1f MB + one more mission %.1f "
                        "MB = %.1f MB, %.2fx the size after the open; the step's peak %.2fx the "
                        "floor; the core's load beside a mission peaks at %.1f MB (%.2fx)%s\n",
                        "", before / 1e6, m(&TMemoryRun::MissionBytes) / 1e6, floor / 1e6,
                        floor / opened, peak / floor, corePeak / 1e6, corePeak / opened,
                        floor > 1.5 * opened
                            ? "; the goal is below the floor: it cannot be met while the old "
                              "and the new mission are resident at once"
                            : "");
        }
    }

    const std::vector<double>* Find(const std::string& name) const {
        const auto found = results_.find(name);
        return found == results_.end() ? nullptr : &found->second;
    }
    // A goal: step within limit times its floor.
    void Goal(const std::string& step, const char* floorName, const std::string& n, double limit,
              const std::string& floor = {}) const {
        const auto* s = Find(step + n);
        const auto* f = Find((floor.empty() ? step + "Floor" : floor) + n);
        if (!s || !f)
            return;
        const double ratio = Median(*s) / Median(*f);
        std::printf("%-9s %-14s %10.2f ms beside %-22s %10.2f ms: %5.2fx, goal %.1fx: %s\n",
                    step.c_str(), n.c_str() + 1, Median(*s), floorName, Median(*f), ratio, limit,
                    ratio <= limit ? "met" : "NOT met");
    }
    // A goal of a step without a floor: under limit milliseconds.
    void TimeGoal(const std::string& step, const std::string& n, double limit) const {
        const auto* s = Find(step + n);
        if (!s)
            return;
        std::printf("%-12s %-14s %10.2f ms beside the limit %10.2f ms: %s\n", step.c_str(),
                    n.c_str() + 1, Median(*s), limit, Median(*s) < limit ? "met" : "NOT met");
    }
    // A goal of a step at a large mission: within limit times its cost at a small one of the
    // same mix.
    void GrowthGoal(const std::string& step, const TCase& large, const TCase& small,
                    double limit) const {
        const auto* l = Find(step + large.Suffix());
        if (!l)
            return;
        const auto* s = Find(step + small.Suffix());
        if (!s) {
            std::printf("%-9s %-14s %10.2f ms: not measured at %s, goal %.1fx of it not judged\n",
                        step.c_str(), large.Name().c_str(), Median(*l), small.Name().c_str(),
                        limit);
            return;
        }
        const double ratio = Median(*l) / Median(*s);
        std::printf("%-9s %-14s %10.2f ms beside %-22s %10.2f ms: %5.2fx, goal %.1fx: %s\n",
                    step.c_str(), large.Name().c_str(), Median(*l),
                    (step + " " + small.Name()).c_str(), Median(*s), ratio, limit,
                    ratio <= limit ? "met" : "NOT met");
        // What the repaint of each had to paint: the pictures in the area the edit changed.
        const auto pictures = [&](const TCase& size) -> const std::vector<double>* {
            const auto found = RepaintedPictures.find(step + size.Suffix());
            return found == RepaintedPictures.end() || found->second.empty() ? nullptr
                                                                             : &found->second;
        };
        const auto* lp = pictures(large);
        const auto* sp = pictures(small);
        if (lp && sp && Median(*sp) > 0)
            std::printf(
                "          the edit's repaint showed %.0f pictures beside %.0f (%.1fx): those "
                "stacked where the edit changed the map, each tile's painted as one\n",
                Median(*lp), Median(*sp), Median(*lp) / Median(*sp));
    }
    static std::string Range(const std::vector<double>& values) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f [%.2f..%.2f]", Median(values),
                      *std::min_element(values.begin(), values.end()),
                      *std::max_element(values.begin(), values.end()));
        return text;
    }
    std::map<std::string, std::vector<double>> results_;
    std::vector<TCase> cases_;
    std::vector<std::string> failed_;
};

std::vector<int> Sizes() {
    std::vector<int> sizes;
    const QByteArray chosen = qgetenv("ULV_BENCH_SIZES");
    if (chosen.isEmpty())
        return {10000, 100000, 1000000};
    for (const QByteArray& part : chosen.split(','))
        sizes.push_back(part.toInt());
    return sizes;
}

// The missions: every size in every mix chosen (ULV_BENCH_MIXES: mixed, demo, random).
std::vector<TCase> Cases() {
    QStringList mixes = {QStringLiteral("mixed"), QStringLiteral("demo"), QStringLiteral("random")};
    if (qEnvironmentVariableIsSet("ULV_BENCH_MIXES"))
        mixes = qEnvironmentVariable("ULV_BENCH_MIXES").split(u',', Qt::SkipEmptyParts);
    std::vector<TCase> cases;
    for (const int size : Sizes())
        for (const QString& mix : mixes)
            for (const TMix known : {TMix::Mixed, TMix::Demo, TMix::Random})
                if (mix == QLatin1String(MixName(known)))
                    cases.push_back(TCase{size, known});
    return cases;
}

void Register(const std::vector<TCase>& cases) {
    const int rounds = qEnvironmentVariableIsSet("ULV_BENCH_ROUNDS")
                           ? qEnvironmentVariableIntValue("ULV_BENCH_ROUNDS")
                           : 3;
    const auto add = [](const std::string& name, auto function, auto... arguments) {
        benchmark::RegisterBenchmark(name.c_str(),
                                     [=](benchmark::State& state) {
                                         StepName = name;
                                         function(state, arguments...);
                                     })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    };
    const bool x = TXServer::Installed();
    if (!x)
        std::fprintf(stderr, "No Xvfb installed: the start on an X server (StartX) is not "
                             "timed.\n");
    for (int round = 0; round < rounds; ++round) {
        add("StartSplash", &BM_Start, true);
        add("StartNoSplash", &BM_Start, false);
        if (x) {
            add("StartXFloor", &BM_StartX, false);
            add("StartX", &BM_StartX, true);
        }
    }
    for (const TCase& size : cases) {
        const std::string n = size.Suffix();
        for (int round = 0; round < rounds; ++round) {
            add("OpenFloor" + n, &BM_OpenFloor, size);
            add("Open" + n, &BM_Open, size);
            add("TreeClickFloor" + n, &BM_TreeClickFloor, size);
            add("TreeClick" + n, &BM_TreeClick, size);
            add("MapClick" + n, &BM_MapClick, size);
            add("FilterToggle" + n, &BM_FilterToggle, size);
            add("FilterToggleNew" + n, &BM_FilterToggleNew, size);
            add("Drop" + n, &BM_Drop, size);
            add("Place" + n, &BM_Place, size);
            add("Delete" + n, &BM_Delete, size);
            add("ToScriptFloor" + n, &BM_ToScriptFloor, size);
            add("ToScript" + n, &BM_ToScript, size);
            add("ToMapFloor" + n, &BM_ToMapFloor, size);
            add("ToMap" + n, &BM_ToMap, size);
            add("ToMap1st" + n, &BM_ToMapFirst, size);
            add("ToScriptAgainFloor" + n, &BM_ToScriptAgainFloor, size);
            add("ToScriptAgain" + n, &BM_ToScriptAgain, size);
            add("FindFloor" + n, &BM_FindFloor, size);
            add("Find" + n, &BM_Find, size);
            add("Memory" + n, &BM_Memory, size);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "--start-child=x-editor" || argument == "--start-child=x-floor") &&
            i + 1 < argc)
            return StartXChild(argument == "--start-child=x-editor",
                               QString::fromLocal8Bit(argv[i + 1]));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--start-child=load" && i + 1 < argc)
            return LoadChild(QString::fromLocal8Bit(argv[i + 1]));
        if (argument == "--start-child=memory" && i + 2 < argc)
            return MemoryChild(QString::fromLocal8Bit(argv[i + 1]),
                               QString::fromLocal8Bit(argv[i + 2]));
        if ((argument == "--start-child=splash" || argument == "--start-child=nosplash") &&
            i + 1 < argc)
            return StartChild(argument == "--start-child=splash",
                              QString::fromLocal8Bit(argv[i + 1]));
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(RsEnglish(TRs::ulvmissionedit_rsapptitle));
    const std::vector<TCase> cases = Cases();
    Register(cases);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TSummaryReporter reporter;
    reporter.SetCases(cases);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    TheBench.reset();
    TheXServer.reset();
    return reporter.Failed() ? 1 : 0;
}
