// Starting the editor offscreen with "--NoSplash": from making the main window, through the
// start sequence (catalog, captions, command table), to the end of the start-up tick 100 ms
// after the window shows (settings, pictures of the map view). It should take at most 1 s, the
// first start in a process (every picture drawn) included.

#include "FormPrompts.h"
#include "MainWindow.h"
#include "platform/ProcessLauncher.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace ulv;

namespace {

// Answers nothing: a start with a settings file asks no question.
class TSilentPrompts : public TFormPrompts {
  public:
    int MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons) override { return mrCancel; }
    void ShowMessage(const QString&) override {}
    std::optional<QString> OpenFileName(const TFileDialogRequest&) override { return {}; }
    std::optional<QString> SaveFileName(const TFileDialogRequest&) override { return {}; }
    std::optional<QString> SelectDirectory(const QString&, const QString&) override { return {}; }
    int ExecModal(QDialog&) override { return mrCancel; }
};

void StartToTick(benchmark::State& state) {
    QTemporaryDir folder;
    const QString program = WithTrailingSeparator(folder.path());
    {
        QFile settings(program + SettingsFileName);
        if (!settings.open(QIODevice::WriteOnly))
            state.SkipWithError("no settings file");
        settings.write("[Main]\r\nUlvDir=" + folder.path().toUtf8() + "\r\nLanguage=en\r\n");
    }
    TSilentPrompts prompts;
    for (auto _ : state) {
        TShellEnvironment environment;
        environment.Locations = TProgramLocations::ForFolders(program, program);
        environment.Arguments = {NoSplashArgument};
        environment.Prompts = &prompts;
        environment.Terminate = [] {};
        TfrmUlvEd window(environment);
        window.Start();
        while (!window.TickDone())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
}

// The first start in the process: every picture is drawn on the way.
void BM_StartToTickFirst(benchmark::State& state) {
    StartToTick(state);
}
BENCHMARK(BM_StartToTickFirst)->Iterations(1)->Unit(benchmark::kMillisecond);

// Later starts: the pictures are drawn already.
void BM_StartToTick(benchmark::State& state) {
    StartToTick(state);
}
BENCHMARK(BM_StartToTick)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
