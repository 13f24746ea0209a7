// Searching a large script. Goals (Release): Find Next from the first line to a match on the
// last line of a 100,000-line script within 50 ms; replacing 100,000 matches at once within 1 s.

#include "text/TextSearch.h"

#include <benchmark/benchmark.h>

using namespace ulv;

namespace {

constexpr int Lines = 100000;

// A script of `lines` command lines in CR LF lines, each with a comment; `marker` stands on the
// last line only.
QString LargeScript(int lines, const QString& marker) {
    QString text;
    text.reserve(qsizetype(lines) * 40);
    for (int i = 0; i < lines - 1; ++i)
        text += QStringLiteral("!SET_UNIT %1 %2 %3 // Отряд %4\r\n")
                    .arg(i % 30)
                    .arg(i % 97)
                    .arg(i % 89)
                    .arg(i);
    text += marker + QStringLiteral(" 1 2 3\r\n");
    return text;
}

void BM_FindNextToLastLine(benchmark::State& state) {
    const bool matchCase = state.range(0) != 0;
    const QString text = LargeScript(Lines, QStringLiteral("!SET_HOUSE_DAMAGE"));
    const TSynSearchOptions options = matchCase ? ssoMatchCase : TSynSearchOptions();
    for (auto _ : state) {
        const TSearchReplaceResult result =
            SearchReplace(text, u"set_house_damage", u"", options, TTextPos{0, 0});
        if (result.Found == matchCase) // ignoring case it is on the last line; matching case not
            state.SkipWithError("unexpected search result");
        benchmark::DoNotOptimize(result.CaretPos);
    }
}
BENCHMARK(BM_FindNextToLastLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FindPreviousToFirstLine(benchmark::State& state) {
    QString text = LargeScript(Lines, QStringLiteral("!SET_UNIT"));
    text.prepend(QStringLiteral("!SET_HOUSE_DAMAGE 1 1 1\r\n"));
    for (auto _ : state) {
        const TSearchReplaceResult result =
            SearchReplace(text, u"set_house_damage", u"", ssoBackwards, TTextPos{Lines, 0});
        if (!result.Found)
            state.SkipWithError("not found");
        benchmark::DoNotOptimize(result.CaretPos);
    }
}
BENCHMARK(BM_FindPreviousToFirstLine)->Unit(benchmark::kMillisecond);

// Yes to All over every line: one change computed and applied to the text.
void BM_ReplaceAll(benchmark::State& state) {
    const bool matchCase = state.range(0) != 0;
    const QString text = LargeScript(Lines, QStringLiteral("!SET_UNIT"));
    TSynSearchOptions options = ssoReplaceAll | ssoEntireScope;
    if (matchCase)
        options |= ssoMatchCase;
    for (auto _ : state) {
        const TSearchReplaceResult result =
            SearchReplace(text, u"SET_UNIT", u"SET_GROUP", options, TTextPos{0, 0});
        if (result.Replacements != Lines)
            state.SkipWithError("wrong number of replacements");
        QString changed = text;
        changed.replace(result.Edit.Start, result.Edit.End - result.Edit.Start, result.EditText);
        benchmark::DoNotOptimize(changed.size());
    }
}
BENCHMARK(BM_ReplaceAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
