// The palette and Edit Current Line on a large script in the script editor (100,000 lines,
// attack numbers 0 to 998 in use), through the editor's line buffer and the window's dialog
// runner with every form confirmed unchanged: inserting an AI attack block from the palette,
// editing a block and editing a single line in the middle of the script. Goal: under 100 ms
// each.

#include "FormPrompts.h"
#include "ScriptEditor.h"
#include "ScriptLineBuffer.h"
#include "WindowDialogRunner.h"
#include "editing/AIAttackBlock.h"
#include "editing/ScriptCommands.h"
#include "vocabulary/DialogText.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace ulv;

namespace {

constexpr int ScriptLines = 100'000;
constexpr int UsedNumbers = 999; // 0 to 998

// Every form is confirmed as it opens; any message box is a failure of the benchmark.
class TConfirmingPrompts : public TFormPrompts {
  public:
    int MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons) override {
        ++Messages;
        return mrOK;
    }
    void ShowMessage(const QString&) override { ++Messages; }
    std::optional<QString> OpenFileName(const TFileDialogRequest&) override { return {}; }
    std::optional<QString> SaveFileName(const TFileDialogRequest&) override { return {}; }
    std::optional<QString> SelectDirectory(const QString&, const QString&) override { return {}; }
    int ExecModal(QDialog&) override { return mrOK; }

    int Messages = 0;
};

// Ordinary command lines with a small attack block every hundred lines, numbered 0 to 998.
QString LargeScript() {
    QStringList lines;
    lines.reserve(ScriptLines);
    int number = 0;
    while (lines.size() < ScriptLines) {
        if (lines.size() % 100 == 0 && number < UsedNumbers) {
            lines << QStringLiteral("!SET_AI_ATTACK TYPE 0 //Forever")
                  << QStringLiteral("!SET_AI_ATTACK TOTAL_AMOUNT 12")
                  << QStringLiteral("!SET_AI_ATTACK TARGET 0 //Closest Unit")
                  << QStringLiteral("!COPY_AI_ATTACK %1").arg(number++);
            continue;
        }
        lines << QStringLiteral("  !SET_HOUSE 13 %1 %2 //School House")
                     .arg(lines.size() % 200)
                     .arg(lines.size() % 150);
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The editor with the large script and the palette's commands over it.
struct TEditorScript {
    TEditorScript() {
        static const QString text = [] {
            DialogText.LoadTexts();
            return LargeScript();
        }();
        Editor.SetScriptText(text);
        Editor.SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    }

    // Runs one change at a caret row, then takes it back outside the timing. The undo costs
    // far more than the change (the editor's own notifications), hence the fixed iteration
    // counts below.
    template <class TChange> void Measure(benchmark::State& state, int caretRow, TChange change) {
        for (auto _ : state) {
            Lines.SetCaretRow(caretRow);
            if (!change())
                state.SkipWithError("the script did not change");
            state.PauseTiming();
            Editor.undo();
            state.ResumeTiming();
        }
        if (Prompts.Messages != 0)
            state.SkipWithError("a message box came up");
    }

    TScriptEditor Editor;
    TScriptLineBuffer Lines{Editor};
    TConfirmingPrompts Prompts;
    TWindowDialogRunner Dialogs{nullptr, Prompts, {}};
    TScriptCommands Commands{Lines, Dialogs, Prompts, [] {}};
};

// The free attack number through the editor: one pass over every line.
void BM_EditorFreeAIAttackNumber(benchmark::State& state) {
    TEditorScript script;
    for (auto _ : state) {
        const std::optional<int32_t> number = FreeAIAttackNumber(script.Lines);
        if (number != UsedNumbers)
            state.SkipWithError("wrong free number");
        benchmark::DoNotOptimize(number);
    }
}
BENCHMARK(BM_EditorFreeAIAttackNumber)->Unit(benchmark::kMillisecond);

// A new block from the palette in the middle of the script.
void BM_EditorInsertAIAttackBlock(benchmark::State& state) {
    TEditorScript script;
    script.Measure(state, ScriptLines / 2 + 1, [&] {
        return script.Commands.DisplayEditForm(TPaletteRoutine::EditAIAttack, uvoAIAttack);
    });
}
BENCHMARK(BM_EditorInsertAIAttackBlock)->Iterations(20)->Unit(benchmark::kMillisecond);

// The block that starts at line 50,000 (a multiple of 100), edited from its second line.
void BM_EditorEditAIAttackBlock(benchmark::State& state) {
    TEditorScript script;
    script.Measure(state, ScriptLines / 2 + 2, [&] { return script.Commands.EditCurrentLine(); });
}
BENCHMARK(BM_EditorEditAIAttackBlock)->Iterations(20)->Unit(benchmark::kMillisecond);

// A house line in the middle of the script.
void BM_EditorEditLine(benchmark::State& state) {
    TEditorScript script;
    script.Measure(state, ScriptLines / 2 + 51, [&] { return script.Commands.EditCurrentLine(); });
}
BENCHMARK(BM_EditorEditLine)->Iterations(20)->Unit(benchmark::kMillisecond);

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
