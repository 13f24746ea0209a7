// The script commands on a large script (100,000 lines, attack numbers 0 to 998 in use): the
// free attack number (goal: under 20 ms), inserting an AI attack block from the palette and
// editing a block and a single line in the middle of the script through the in-memory buffer.

#include "editing/AIAttackBlock.h"
#include "editing/LineEdit.h"
#include "editing/MemoryLineBuffer.h"
#include "vocabulary/DialogText.h"

#include <benchmark/benchmark.h>

using namespace ulv;

namespace {

constexpr int ScriptLines = 100'000;
constexpr int UsedNumbers = 999; // 0 to 998

// Ordinary command lines with a small attack block every hundred lines, numbered 0 to 998.
QStringList LargeScript() {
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
    return lines;
}

const QStringList& Script() {
    static const QStringList script = [] {
        DialogText.LoadTexts();
        return LargeScript();
    }();
    return script;
}

void BM_FreeAIAttackNumber(benchmark::State& state) {
    const TMemoryLineBuffer script(Script());
    for (auto _ : state) {
        const std::optional<int32_t> number = FreeAIAttackNumber(script);
        if (number != UsedNumbers)
            state.SkipWithError("wrong free number");
        benchmark::DoNotOptimize(number);
    }
}
BENCHMARK(BM_FreeAIAttackNumber)->Unit(benchmark::kMillisecond);

// A new block from the palette in the middle of the script, as one undo step.
void BM_InsertAIAttackBlock(benchmark::State& state) {
    TMemoryLineBuffer script(Script(), ScriptLines / 2 + 1);
    TUlvEditAIAttackObject attack(uvoAIAttack);
    attack.TotalAmount = 20;
    for (auto _ : state) {
        script.SetCaretRow(ScriptLines / 2 + 1);
        if (InsertAIAttackBlock(script, attack))
            state.SkipWithError("no free number");
        state.PauseTiming();
        script.Undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertAIAttackBlock)->Unit(benchmark::kMillisecond);

// Editing the block around the caret in the middle of the script: finding it, reading it and
// replacing it with a changed value.
void BM_EditAIAttackBlock(benchmark::State& state) {
    // The block that starts at line 50,000 (a multiple of 100).
    const int32_t caretRow = ScriptLines / 2 + 2;
    TMemoryLineBuffer script(Script(), caretRow);
    for (auto _ : state) {
        script.SetCaretRow(caretRow);
        const TAIAttackBlockPlan plan = PlanAIAttackBlockEdit(script);
        TUlvEditAIAttackObject edited = plan.Object;
        ++edited.TotalAmount;
        if (plan.Refused() || !ReplaceAIAttackBlock(script, plan, edited).Changed)
            state.SkipWithError("block not edited");
        state.PauseTiming();
        script.Undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditAIAttackBlock)->Unit(benchmark::kMillisecond);

// Editing one line in the middle of the script: plan, then write the line after OK with its
// place changed.
void BM_EditLine(benchmark::State& state) {
    const int32_t index = ScriptLines / 2 + 50;
    TMemoryLineBuffer script(Script(), index + 1);
    for (auto _ : state) {
        TLineEditPlan plan = PlanLineEdit(script.Line(index));
        if (plan.Kind != TLineEditPlan::TKind::Dialog)
            state.SkipWithError("no dialog planned");
        ConfirmUnchanged(plan.Dialog);
        std::get<TUlvEditXYDropDownObject>(plan.Dialog.Object).X += 1;
        {
            TLineEditGroup group(script);
            script.ReplaceLine(index, LineAfterOK(plan));
        }
        state.PauseTiming();
        script.Undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditLine)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
