// The Script page with a 100,000-line script, through the window's own commands. Goals
// (Release): Find Next from the first line to a match on the last line within 50 ms; Yes to All
// over 100,000 matches within 1 s (the replacement shown in the editor, one undo step); the
// script put into the editor with its first screen painted (highlighted) within 0.5 s.
//
// FindMissing: Edit > Find of a word the script does not hold (ignoring case, from the start),
// in scripts of 10,000, 100,000 and 1,000,000 lines, wall time until the message is given, beside
// its floor FindMissingFloor, a case-insensitive QString::indexOf of the word in the script's
// text. Goal: within 1.5x of the floor at every size. Step and floor take turns, round after round
// (ULV_BENCH_ROUNDS, default 5; the machine is shared); the summary at the end prints the medians
// of the rounds and whether the goal is met.

#include "Control.h"
#include "FindForm.h"
#include "FormPrompts.h"
#include "MainWindow.h"
#include "ReplaceForm.h"
#include "ScriptEditor.h"
#include "i18n/Strings.h"
#include "platform/ProcessLauncher.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace ulv;
using ulv::test::Control;

namespace {

constexpr int Lines = 100000;

// Confirms the search dialogs as they stand and answers the replace question with Yes to All.
class TBenchPrompts : public TFormPrompts {
  public:
    int MessageDlg(const QString& text, TMsgDlgType, TMsgDlgButtons) override {
        ++Messages;
        return text == Rs(TRs::umain_rsmatchfound) ? mrYesToAll : mrOK;
    }
    int Messages = 0;
    void ShowMessage(const QString&) override {}
    std::optional<QString> OpenFileName(const TFileDialogRequest&) override { return {}; }
    std::optional<QString> SaveFileName(const TFileDialogRequest&) override { return {}; }
    std::optional<QString> SelectDirectory(const QString&, const QString&) override { return {}; }
    int ExecModal(QDialog& form) override {
        if (auto* replace = qobject_cast<TfrmReplace*>(&form))
            replace->AcceptSearch();
        if (auto* find = qobject_cast<TfrmFind*>(&form))
            find->AcceptSearch();
        return mrOK;
    }
};

// A script of command lines with comments; `last` is the last line.
QString LargeScript(const QString& last, int lines = Lines) {
    QString text;
    text.reserve(qsizetype(lines) * 40);
    for (int i = 0; i < lines - 1; ++i)
        text += QStringLiteral("!SET_UNIT %1 %2 %3 // Отряд %4\r\n")
                    .arg(i % 30)
                    .arg(i % 97)
                    .arg(i % 89)
                    .arg(i);
    text += last + QStringLiteral("\r\n");
    return text;
}

// The main window, started with a settings file of its own, on the Script page.
class TBenchWindow {
  public:
    TBenchWindow() {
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
        Window = std::make_unique<TfrmUlvEd>(environment);
        Window->Start();
        while (!Window->TickDone())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        Window->resize(1280, 800);
        Control<QTabWidget>(*Window, "pcMain")
            ->setCurrentWidget(Control<QWidget>(*Window, "tsScript"));
        QCoreApplication::processEvents();
    }
    std::unique_ptr<TfrmUlvEd> Window;
    TBenchPrompts& Prompts() { return prompts_; }

  private:
    QTemporaryDir folder_;
    TBenchPrompts prompts_;
};

void BM_FindNextToLastLine(benchmark::State& state) {
    TBenchWindow bench;
    TfrmUlvEd& window = *bench.Window;
    Control<TScriptEditor>(window, "SynEdit")
        ->SetScriptText(LargeScript(QStringLiteral("!SET_HOUSE_DAMAGE 1 2 3")));
    Control<QLineEdit>(window, "frmFind/edtText")->setText(QStringLiteral("set_house_damage"));
    Control<TfrmFind>(window, "frmFind")->AcceptSearch();
    QAction* findNext = Control<QAction>(window, "mmiFindNext");
    for (auto _ : state) {
        state.PauseTiming();
        Control<TScriptEditor>(window, "SynEdit")->SelectText({0, 0}, {0, 0});
        state.ResumeTiming();
        findNext->trigger();
        if (Control<TScriptEditor>(window, "SynEdit")->CaretPos() != TTextPos{Lines - 1, 17})
            state.SkipWithError("not found on the last line");
    }
}
BENCHMARK(BM_FindNextToLastLine)->Unit(benchmark::kMillisecond);

void BM_ReplaceYesToAll(benchmark::State& state) {
    TBenchWindow bench;
    TfrmUlvEd& window = *bench.Window;
    const QString script = LargeScript(QStringLiteral("!SET_UNIT 1 2 3"));
    Control<QLineEdit>(window, "frmReplace/edtFindText")->setText(QStringLiteral("set_unit"));
    Control<QLineEdit>(window, "frmReplace/edtReplaceText")->setText(QStringLiteral("SET_GROUP"));
    QAction* replace = Control<QAction>(window, "mmiReplace");
    for (auto _ : state) {
        state.PauseTiming();
        Control<TScriptEditor>(window, "SynEdit")->SetScriptText(script);
        Control<TScriptEditor>(window, "SynEdit")->SelectText({0, 0}, {0, 0});
        state.ResumeTiming();
        replace->trigger();
        if (Control<TScriptEditor>(window, "SynEdit")->LineCount() != Lines ||
            !Control<TScriptEditor>(window, "SynEdit")
                 ->Line(Lines - 1)
                 .startsWith(QStringLiteral("!SET_GROUP")) ||
            Control<TScriptEditor>(window, "SynEdit")->Line(0).contains(QStringLiteral("SET_UNIT")))
            state.SkipWithError("not every match replaced");
    }
}
BENCHMARK(BM_ReplaceYesToAll)->Unit(benchmark::kMillisecond);

void BM_LoadAndPaintFirstScreen(benchmark::State& state) {
    const QString script = LargeScript(QStringLiteral("!SET_UNIT 1 2 3"));
    TScriptEditor editor;
    editor.resize(1200, 800);
    editor.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        editor.SetScriptText(QString());
        QCoreApplication::processEvents();
        state.ResumeTiming();
        editor.SetScriptText(script);
        editor.viewport()->repaint();
        if (editor.SendScintilla(QsciScintilla::SCI_GETSTYLEAT, 1ul) != 2) // the keyword style
            state.SkipWithError("the first screen is not highlighted");
    }
}
BENCHMARK(BM_LoadAndPaintFirstScreen)->Unit(benchmark::kMillisecond);

// ---- Find of a missing word beside its floor --------------------------------------------------

const QString MissingWord = QStringLiteral("Zebrafinch");

// The window holding the script of one size, made when that size is first asked for.
struct TFindCase {
    int Lines = 0;
    QString Script;
    std::unique_ptr<TBenchWindow> Bench;
};

// Freed before the application goes.
TFindCase& CurrentFindCase() {
    static TFindCase current;
    return current;
}

TFindCase& FindCase(int lines) {
    TFindCase& current = CurrentFindCase();
    if (current.Lines != lines) {
        current = TFindCase();
        current.Lines = lines;
        current.Script = LargeScript(QStringLiteral("!SET_UNIT 1 2 3"), lines);
        current.Bench = std::make_unique<TBenchWindow>();
        TfrmUlvEd& window = *current.Bench->Window;
        Control<TScriptEditor>(window, "SynEdit")->SetScriptText(current.Script);
        Control<QLineEdit>(window, "frmFind/edtText")->setText(MissingWord);
        QCoreApplication::processEvents();
    }
    return current;
}

// The milliseconds of every round, by step and size.
std::map<std::string, std::vector<double>>& Rounds() {
    static std::map<std::string, std::vector<double>> rounds;
    return rounds;
}

template <class Step> void TimeRound(benchmark::State& state, const std::string& name, Step step) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(seconds.count());
        Rounds()[name].push_back(seconds.count() * 1000);
    }
}

void BM_FindMissingFloor(benchmark::State& state, int lines) {
    const TFindCase& findCase = FindCase(lines);
    TimeRound(state, "FindMissingFloor/" + std::to_string(lines), [&] {
        const qsizetype found = findCase.Script.indexOf(MissingWord, 0, Qt::CaseInsensitive);
        benchmark::DoNotOptimize(found);
        if (found >= 0)
            state.SkipWithError("the floor found the missing word");
    });
}

void BM_FindMissing(benchmark::State& state, int lines) {
    TFindCase& findCase = FindCase(lines);
    TfrmUlvEd& window = *findCase.Bench->Window;
    QAction* find = Control<QAction>(window, "mmiFind");
    const int before = findCase.Bench->Prompts().Messages;
    TimeRound(state, "FindMissing/" + std::to_string(lines), [&] { find->trigger(); });
    if (findCase.Bench->Prompts().Messages != before + 1)
        state.SkipWithError("Find gave no message");
}

void RegisterFindMissing() {
    const int rounds = qEnvironmentVariableIsSet("ULV_BENCH_ROUNDS")
                           ? qEnvironmentVariableIntValue("ULV_BENCH_ROUNDS")
                           : 5;
    for (const int lines : {10000, 100000, 1000000}) {
        for (int round = 0; round < rounds; ++round) {
            for (const bool floor : {true, false}) {
                const std::string name =
                    (floor ? "FindMissingFloor/" : "FindMissing/") + std::to_string(lines);
                benchmark::RegisterBenchmark(name.c_str(),
                                             floor ? &BM_FindMissingFloor : &BM_FindMissing, lines)
                    ->Iterations(1)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

void PrintFindMissingGoals() {
    bool header = false;
    for (const int lines : {10000, 100000, 1000000}) {
        const auto step = Rounds().find("FindMissing/" + std::to_string(lines));
        const auto floor = Rounds().find("FindMissingFloor/" + std::to_string(lines));
        if (step == Rounds().end() || floor == Rounds().end())
            continue;
        if (!header)
            std::printf("\nFind of a missing word beside QString::indexOf, medians of %zu "
                        "rounds [lowest..highest]:\n",
                        step->second.size());
        header = true;
        const double ratio = Median(step->second) / Median(floor->second);
        std::printf("FindMissing %8d lines %8.2f ms [%.2f..%.2f] beside %8.2f ms [%.2f..%.2f]: "
                    "%5.2fx, goal 1.5x: %s\n",
                    lines, Median(step->second),
                    *std::min_element(step->second.begin(), step->second.end()),
                    *std::max_element(step->second.begin(), step->second.end()),
                    Median(floor->second),
                    *std::min_element(floor->second.begin(), floor->second.end()),
                    *std::max_element(floor->second.begin(), floor->second.end()), ratio,
                    ratio <= 1.5 ? "met" : "NOT met");
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterFindMissing();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CurrentFindCase() = TFindCase();
    PrintFindMissingGoals();
    return 0;
}
