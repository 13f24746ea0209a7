// The document commands of the main window, offscreen, on generated encoded missions
// (tests/support/GeneratedMission.h):
//   Open/10000        the encoded open of a 10,000-command mission, from the question to the end of
//                     the loading display; goal at most 0.5 s.
//   ToScript/10000    the switch from the Map page to the Script page on it (the script
//                     generated into the editor); goal at most 0.5 s.
//   ToMap/10000       the switch back (the text read into a new tree); goal at most 0.5 s.
//   Open/100000       a 100,000-command mission; goal at most 5 s.
// Each reports "longest_gap_ms", the longest time during the operation in which no paint event
// was let through; goal at most 200 ms (the window stays painted while it loads).

#include "Control.h"
#include "FormPrompts.h"
#include "GeneratedMission.h"
#include "ScriptFixtures.h"

#include "AppServices.h"
#include "MainWindow.h"
#include "platform/ProcessLauncher.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

using namespace ulv;
using ulv::test::Control;

namespace {

// Answers No to the unsaved-changes question and nothing else.
class TSilentPrompts : public TFormPrompts {
  public:
    int MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons buttons) override {
        return (buttons & mbNo) ? mrNo : mrOK;
    }
    void ShowMessage(const QString&) override {}
    std::optional<QString> OpenFileName(const TFileDialogRequest&) override { return {}; }
    std::optional<QString> SaveFileName(const TFileDialogRequest&) override { return {}; }
    std::optional<QString> SelectDirectory(const QString&, const QString&) override { return {}; }
    int ExecModal(QDialog&) override { return mrCancel; }
};

// One started window for all runs, with a game folder and the mission files.
class TBench {
  public:
    TBench() {
        const QString program = WithTrailingSeparator(folder_.path());
        QFile settings(program + SettingsFileName);
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[Main]\r\nUlvDir=" + folder_.path().toUtf8() + "\r\nLanguage=en\r\n");
        settings.close();
        TShellEnvironment environment;
        environment.Locations = TProgramLocations::ForFolders(program, program);
        environment.Arguments = {NoSplashArgument};
        environment.Prompts = &prompts_;
        environment.Terminate = [] {};
        window_ = std::make_unique<TfrmUlvEd>(environment);
        window_->Start();
        while (!window_->TickDone())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }

    TfrmUlvEd& Window() { return *window_; }

    // The encoded file of a generated single-player mission of about `commands` commands.
    const QString& MissionFile(int commands) {
        QString& path = files_[commands];
        if (path.isEmpty()) {
            path = folder_.filePath(QStringLiteral("bench%1.dat").arg(commands));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(MissionFileBytes(GeneratedMissionScript(commands, false), true));
        }
        return path;
    }

    void Open(int commands) {
        window_->FileActions().Open(MissionFile(commands), TMissionFileKind::Encoded);
    }

  private:
    QTemporaryDir folder_;
    TSilentPrompts prompts_;
    std::unique_ptr<TfrmUlvEd> window_;
    std::map<int, QString> files_;
};

// Made at the first run, gone before the application object.
std::unique_ptr<TBench> TheBench;

TBench& Bench() {
    if (!TheBench)
        TheBench = std::make_unique<TBench>();
    return *TheBench;
}

// Runs one operation per iteration, timed by hand, and reports the longest paint gap.
template <class Prepare, class Operation>
void Measure(benchmark::State& state, Prepare prepare, Operation operation) {
    TAppServices& services = Bench().Window().Services();
    double longestGap = 0;
    for (auto _ : state) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        operation();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        longestGap = std::max(longestGap, double(services.LongestLetThroughGapMs()));
    }
    state.counters["longest_gap_ms"] = longestGap;
    state.counters["tree_nodes"] = Bench().Window().Tree().Count();
}

void BM_Open(benchmark::State& state) {
    const int commands = int(state.range(0));
    Bench().MissionFile(commands);
    Measure(
        state, [] {}, [commands] { Bench().Open(commands); });
}

void BM_ToScript(benchmark::State& state) {
    const int commands = int(state.range(0));
    TfrmUlvEd& window = Bench().Window();
    Measure(
        state, [&] { Bench().Open(commands); },
        [&] {
            Control<QTabWidget>(window, "pcMain")
                ->setCurrentWidget(Control<QWidget>(window, "tsScript"));
        });
}

void BM_ToMap(benchmark::State& state) {
    const int commands = int(state.range(0));
    TfrmUlvEd& window = Bench().Window();
    Measure(
        state,
        [&] {
            Bench().Open(commands);
            Control<QTabWidget>(window, "pcMain")
                ->setCurrentWidget(Control<QWidget>(window, "tsScript"));
        },
        [&] {
            Control<QTabWidget>(window, "pcMain")
                ->setCurrentWidget(Control<QWidget>(window, "tsGUI"));
        });
}

BENCHMARK(BM_Open)->Arg(10000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToScript)->Arg(10000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToMap)->Arg(10000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->Arg(100000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToMap)->Arg(100000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TheBench.reset();
    return 0;
}
