// The Script page with a 100,000-line script, through the window's own commands. Goals
// (Release): Find Next from the first line to a match on the last line within 50 ms; Yes to All
// over 100,000 matches within 1 s (the replacement shown in the editor, one undo step); the
// script put into the editor with its first screen painted (highlighted) within 0.5 s.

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

using namespace ulv;
using ulv::test::Control;

namespace {

constexpr int Lines = 100000;

// Confirms the search dialogs as they stand and answers the replace question with Yes to All.
class TBenchPrompts : public TFormPrompts {
  public:
    int MessageDlg(const QString& text, TMsgDlgType, TMsgDlgButtons) override {
        return text == Rs(TRs::umain_rsmatchfound) ? mrYesToAll : mrOK;
    }
    void ShowMessage(const QString&) override {}
    std::optional<QString> OpenFileName(const TFileDialogRequest&) override { return {}; }
    std::optional<QString> SaveFileName(const TFileDialogRequest&) override { return {}; }
    std::optional<QString> SelectDirectory(const QString&, const QString&) override { return {}; }
    int ExecModal(QDialog& form) override {
        if (auto* replace = qobject_cast<TfrmReplace*>(&form))
            replace->AcceptSearch();
        return mrOK;
    }
};

// A script of command lines with comments; `last` is the last line.
QString LargeScript(const QString& last) {
    QString text;
    text.reserve(qsizetype(Lines) * 40);
    for (int i = 0; i < Lines - 1; ++i)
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
