// Loading generated single-player missions of growing size. The time per command must stay
// about the same from 1,000 to 100,000 commands (loading is linear in the number of commands):
// the "per_command" counter of 100,000 commands must be within twice that of 1,000.

#include "mission/MissionData.h"
#include "mission/MissionTree.h"
#include "script/Loader.h"
#include "vocabulary/DialogText.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <cstdint>
#include <memory>

using namespace ulv;

namespace {

constexpr int Teams = 8;

// A mission of about `commands` commands: the header, then for every team its selection, its
// kind and an even share of houses, roads, fields, citizens, wares, permissions and AI lines.
QString GenerateMission(int commands) {
    QString script;
    script.reserve(qsizetype(commands) * 32);
    int written = 0;
    const auto line = [&](const QString& text) {
        script += text;
        script += QLatin1String("\r\n");
        ++written;
    };
    line(QStringLiteral("!SET_MAP \"maps\\bench.map\""));
    line(QStringLiteral("!SET_MAX_PLAYER %1").arg(Teams));
    const int perTeam = (commands - written) / Teams;
    for (int team = 0; team < Teams; ++team) {
        line(QStringLiteral("!SET_CURR_PLAYER %1 // team %2").arg(team).arg(team + 1));
        if (team == 0) {
            line(QStringLiteral("!SET_HUMAN_PLAYER 0"));
        } else {
            line(QStringLiteral("!SET_AI_PLAYER"));
            line(QStringLiteral("!SET_AI_CHARACTER RECRUTS 5"));
        }
        for (int i = 0; written < 2 + (team + 1) * perTeam; ++i) {
            const int x = i % 200;
            const int y = (i / 200) % 200;
            switch (i % 8) {
            case 0:
                line(QStringLiteral("!SET_HOUSE %1 %2 %3 // house %4")
                         .arg(i % 26)
                         .arg(x)
                         .arg(y)
                         .arg(i));
                break;
            case 1:
                line(QStringLiteral("!SET_STREET %1 %2").arg(x).arg(y));
                break;
            case 2:
                line(QStringLiteral("!SET_FIELD %1 %2").arg(x).arg(y));
                break;
            case 3:
                line(QStringLiteral("!SET_UNIT %1 %2 %3 // worker").arg(i % 14).arg(x).arg(y));
                break;
            case 4:
                line(QStringLiteral("!ADD_WARE %1 %2").arg(i % 28).arg(i % 50 + 1));
                break;
            case 5:
                line(QStringLiteral("!BLOCK_HOUSE %1").arg(i % 26));
                break;
            case 6:
                line(QStringLiteral("!SET_WINEFIELD %1 %2").arg(x).arg(y));
                break;
            default:
                line(QStringLiteral("!SET_UNIT_BY_STOCK %1").arg(i % 14));
                break;
            }
        }
    }
    return script;
}

void BM_LoadMission(benchmark::State& state) {
    static bool textsLoaded = false;
    if (!textsLoaded) {
        DialogText.LoadTexts();
        textsLoaded = true;
    }
    const int commands = int(state.range(0));
    const QString script = GenerateMission(commands);
    for (auto _ : state) {
        auto mission = std::make_unique<TMissionData>();
        LoadMission(*mission, script, TMissionFileKind::Text);
        benchmark::DoNotOptimize(mission->Tree().Count());
        state.PauseTiming();
        mission.reset();
        state.ResumeTiming();
    }
    state.counters["commands"] = commands;
    state.counters["per_command"] =
        benchmark::Counter(double(commands), benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
}

} // namespace

// Several iterations for every size, so that each size is measured with the allocator warmed up
// (a single cold run of the largest size mostly measures the system handing out fresh pages).
BENCHMARK(BM_LoadMission)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
