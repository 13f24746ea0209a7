// Generating the whole script of large missions (the writer's text-only mode, as the Script
// page uses it), single-player and multiplayer:
//   GenerateSinglePlayer, GenerateMultiplayer  missions of 1,000, 10,000 and 100,000 item
//       commands of a small rotating mix;
//   GenerateMission  the generated missions of the other benchmarks (tests/support/
//       GeneratedMission.h: every command kind of the layout, eight teams) of 10,000, 100,000 and
//       1,000,000 commands, sp and mp;
//   GenerateUtf8  the same missions' scripts in UTF-8, as the Script page gets them;
//   EncodeMission  the same missions written into the bytes of an encoded file (a save without
//       the disk);
//   CompareAfterLoad  the re-read check's write: the script the writer made of a generated
//       mission read again into a mission of its own, whose file's bytes are then made and
//       compared with that script as they are made (they spell it). The mission is read anew
//       before each run, as the check reads it just before, so that its nodes and objects lie in
//       memory as a fresh load leaves them.
// The mission is read once per size through the loader; only generation is timed.

#include "GeneratedMission.h"

#include "mission/MissionData.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <memory>
#include <optional>
#include <utility>

using namespace ulv;

namespace {

// One item command of a rotating mix, its values varied by i.
QString ItemCommand(int i) {
    const QString x = QString::number(i % 250);
    const QString y = QString::number((i / 250) % 250);
    switch (i % 8) {
    case 0:
        return QStringLiteral("!SET_STREET %1 %2\r\n").arg(x, y);
    case 1:
        return QStringLiteral("!SET_HOUSE 11 %1 %2 //store\r\n").arg(x, y);
    case 2:
        return QStringLiteral("!SET_UNIT 0 %1 %2 //\r\n").arg(x, y);
    case 3:
        return QStringLiteral("!ADD_WARE %1 %2\r\n").arg(i % 28).arg(i % 100);
    case 4:
        return QStringLiteral("!SET_GROUP 15 %1 %2 2 3 9 //guard\r\n!SEND_GROUP %2 %1 4\r\n")
            .arg(x, y);
    case 5:
        return QStringLiteral("!SET_FIELD %1 %2\r\n").arg(x, y);
    case 6:
        return QStringLiteral("!BLOCK_HOUSE 21\r\n");
    default:
        return QStringLiteral("!SET_WINEFIELD %1 %2\r\n").arg(x, y);
    }
}

QString SinglePlayerScript(int commands) {
    QString text = QStringLiteral("!SET_MAP \"maps\\bench.map\"\r\n!SET_MAX_PLAYER 2\r\n"
                                  "!SET_CURR_PLAYER 0 //a\r\n!SET_HUMAN_PLAYER 0\r\n"
                                  "!ENABLE_PLAYER 0\r\n");
    for (int i = 0; i < commands / 2; ++i) {
        text += ItemCommand(i);
    }
    text += QStringLiteral("!SET_CURR_PLAYER 1 //b\r\n!ENABLE_PLAYER 1\r\n!SET_AI_PLAYER\r\n");
    for (int i = commands / 2; i < commands; ++i) {
        text += ItemCommand(i);
    }
    return text;
}

QString MultiplayerScript(int commands) {
    QString text = QStringLiteral("!SET_MULTIPLAYER\r\n!SET_MAP \"maps\\bench.map\"\r\n"
                                  "!SET_MAX_PLAYER 4\r\n");
    const int perTeam = commands / 4;
    for (int team = 0; team < 4; ++team) {
        text += QStringLiteral("!SET_CURR_PLAYER %1 //\r\n").arg(team);
        for (int i = 0; i < perTeam; ++i) {
            if (i == perTeam / 3) {
                text += QStringLiteral("!IF MEDIUM_WARES\r\n");
            } else if (i == 2 * perTeam / 3) {
                text += QStringLiteral("!ENDIF\r\n!IF MANY_WARES\r\n");
            }
            text += ItemCommand(team * perTeam + i);
        }
        text += QStringLiteral("!ENDIF\r\n");
    }
    return text;
}

void Generate(benchmark::State& state, QString (*script)(int)) {
    DialogText.LoadTexts();
    auto mission = std::make_unique<TMissionData>();
    LoadMission(*mission, script(int(state.range(0))), TMissionFileKind::Text);

    qsizetype bytes = 0;
    for (auto _ : state) {
        QString text;
        if (!SaveMission(*mission, QString(), TMissionFileKind::Text, &text)) {
            state.SkipWithError("generation failed");
            break;
        }
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["script_bytes"] = double(bytes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    mission.reset();
}

// The generated mission of the size (range 0) and layout (range 1: 1 multiplayer), read once
// and kept for the runs that follow.
TMissionData& GeneratedMission(benchmark::State& state) {
    static std::unique_ptr<TMissionData> mission;
    static std::pair<int64_t, int64_t> made{-1, -1};
    const std::pair<int64_t, int64_t> wanted{state.range(0), state.range(1)};
    if (made != wanted) {
        DialogText.LoadTexts();
        mission.reset();
        mission = std::make_unique<TMissionData>();
        LoadMission(*mission, GeneratedMissionScript(int(wanted.first), wanted.second != 0),
                    TMissionFileKind::Text);
        made = wanted;
    }
    return *mission;
}

// Times make on the generated mission of the state's size; the size of what it made is counted
// as unit (and per node with perNode).
template <class Make>
void TimeMaking(benchmark::State& state, Make&& make, const char* unit,
                const char* perNode = nullptr) {
    TMissionData& mission = GeneratedMission(state);
    qsizetype size = 0;
    for (auto _ : state) {
        const auto made = make(mission);
        if (!made) {
            state.SkipWithError("generation failed");
            break;
        }
        size = made->size();
        benchmark::DoNotOptimize(made);
    }
    state.counters[unit] = double(size);
    if (perNode)
        state.counters[perNode] = double(size) / mission.Tree().Count();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_GenerateMission(benchmark::State& state) {
    TimeMaking(state, MissionScriptText, "script_chars", "chars_per_node");
}

void BM_GenerateUtf8(benchmark::State& state) {
    TimeMaking(state, MissionScriptUtf8, "script_bytes");
}

void BM_EncodeMission(benchmark::State& state) {
    TimeMaking(
        state,
        [](TMissionData& mission) { return MissionFileBytes(mission, TMissionFileKind::Encoded); },
        "file_bytes");
}

void BM_CompareAfterLoad(benchmark::State& state) {
    const std::optional<QString> script = MissionScriptText(GeneratedMission(state));
    if (!script) {
        state.SkipWithError("generation failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto mission = std::make_unique<TMissionData>();
        LoadMission(*mission, *script, TMissionFileKind::Text);
        state.ResumeTiming();
        bool spellsText = false;
        const std::optional<QByteArray> bytes =
            PlainFileBytesUnlessText(*mission, *script, spellsText);
        state.PauseTiming();
        if (!bytes || !spellsText) {
            state.SkipWithError("the bytes do not spell the script");
            break;
        }
        mission.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_GenerateSinglePlayer(benchmark::State& state) {
    Generate(state, SinglePlayerScript);
}
void BM_GenerateMultiplayer(benchmark::State& state) {
    Generate(state, MultiplayerScript);
}

} // namespace

BENCHMARK(BM_GenerateSinglePlayer)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateMultiplayer)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_GenerateMission)
    ->ArgNames({"commands", "mp"})
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateUtf8)
    ->ArgNames({"commands", "mp"})
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeMission)
    ->ArgNames({"commands", "mp"})
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_CompareAfterLoad)
    ->ArgNames({"commands", "mp"})
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
