// The speed of the core, measured against a bare baseline in the same run.
//
// Loading and saving generated missions (tests/support/GeneratedMission.h) of 1,000 to 1,000,000
// commands, single-player and multiplayer, from and to encoded mission files:
//   BaselineLoad  reads the file, unscrambles and decodes it, splits lines and tokens, parses the
//                 numbers, keeps the comment and allocates one small object per command;
//   Load          LoadMission of the same file;
//   BaselineSave  formats the baseline's commands into one text, encodes, scrambles and writes it;
//   Save          SaveMission of the loaded mission.
// Each reports microseconds per command ("us_per_command") and the memory the loaded mission (or
// the baseline's objects) holds, in bytes per command ("bytes_per_command", from mallinfo2).
//
// Tree operations on one category of 10,000 and 100,000 items: deleting 10,000 items one by one
// (always the first), inserting 10,000 at the front, moving one item among its siblings 10,000
// times (each time to the other half of the list, and one place down at a time), reading Item(i)
// after every insertion; each reports microseconds per operation. Two more show what the
// processor's caches add: moves to scattered places and reads of the child at them. At 100,000
// items the blocks they visit no longer stay in the nearest caches, so each pays for fetching
// them, which a read that changes nothing pays too (TreeChildScattered).
//
// Every benchmark runs in each of several rounds, one after the other, so that its runs are spread
// over the whole program run; the summary after the runs takes the best of each and prints every
// ratio the speed goals speak of. A benchmark that fails (a load that is not clean, a save that
// fails) is named at the end and fails the run: the program ends with status 1.

#include "GeneratedMission.h"

#include "MapOf.h"
#include "map/MissionMap.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "script/Codec.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using namespace ulv;

namespace {

constexpr std::array<int, 4> Sizes = {1000, 10000, 100000, 1000000};
constexpr std::array<int, 2> TreeSizes = {10000, 100000};
constexpr int TreeOperations = 10000;

const char* LayoutName(bool multiplayer) {
    return multiplayer ? "mp" : "sp";
}

// ---- Fixture files ----------------------------------------------------------------------------

// In memory where the system offers it, so that saving measures the program and not the disk.
QTemporaryDir& Folder() {
    static QTemporaryDir folder(QFile::exists(QStringLiteral("/dev/shm"))
                                    ? QStringLiteral("/dev/shm/ulv_bench_XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/ulv_bench_XXXXXX"));
    return folder;
}

struct TFixture {
    QString Path;
    int Commands = 0;
};

const TFixture& Fixture(bool multiplayer, int size) {
    static std::map<std::pair<bool, int>, TFixture> fixtures;
    TFixture& fixture = fixtures[{multiplayer, size}];
    if (fixture.Path.isEmpty()) {
        const QString script = GeneratedMissionScript(size, multiplayer);
        fixture.Commands = CountCommands(script);
        fixture.Path = Folder().filePath(
            QStringLiteral("%1_%2.dat").arg(QLatin1String(LayoutName(multiplayer))).arg(size));
        QFile file(fixture.Path);
        if (!file.open(QIODevice::WriteOnly) || file.write(Scramble(EncodeMissionText(script))) < 0)
            std::fprintf(stderr, "cannot write %s\n", qPrintable(fixture.Path));
    }
    return fixture;
}

// Bytes the allocator hands out at the moment.
int64_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return int64_t(info.uordblks) + int64_t(info.hblkhd);
}

void SetCounters(benchmark::State& state, int commands, int64_t heldBytes) {
    state.counters["commands"] = commands;
    state.counters["us_per_command"] =
        benchmark::Counter(double(commands) / 1e6, benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    state.counters["bytes_per_command"] = double(heldBytes) / commands;
}

// ---- The baseline -----------------------------------------------------------------------------

struct TBaselineCommand {
    int32_t Keyword = 0;
    int32_t NumberCount = 0;
    std::array<int32_t, 8> Numbers{};
    QString Comment;
};
using TBaselineMission = std::vector<std::unique_ptr<TBaselineCommand>>;

// The first words of the command lines.
const QStringList& Keywords() {
    static const QStringList keywords = [] {
        QStringList list;
        for (const TUlvObjectInfo& row : DialogText.ObjectInfo)
            list << u'!' + row.Keyword;
        list << QStringLiteral("!SET_MAP") << QStringLiteral("!SET_AI_ATTACK")
             << QStringLiteral("!COPY_AI_ATTACK") << QStringLiteral("!SET_ATTACK")
             << QStringLiteral("!SET_STOCK") << QStringLiteral("!IF") << QStringLiteral("!ENDIF");
        return list;
    }();
    return keywords;
}

std::u16string_view View(QStringView text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

int32_t KeywordIndex(QStringView keyword) {
    static const std::unordered_map<std::u16string_view, int32_t> index = [] {
        std::unordered_map<std::u16string_view, int32_t> result;
        for (int32_t i = 0; i < Keywords().size(); ++i)
            result.emplace(View(Keywords()[i]), i);
        return result;
    }();
    const auto found = index.find(View(keyword));
    return found == index.end() ? -1 : found->second;
}

bool ParseNumber(QStringView token, int32_t& value) {
    int64_t v = 0;
    qsizetype i = token.startsWith(u'-') ? 1 : 0;
    if (i == token.size())
        return false;
    for (; i < token.size(); ++i) {
        const char16_t c = token[i].unicode();
        if (c < u'0' || c > u'9' || v > INT32_MAX)
            return false;
        v = v * 10 + (c - u'0');
    }
    value = int32_t(token.startsWith(u'-') ? -v : v);
    return true;
}

// Not inlined, so that callgrind can count its instructions alone.
[[gnu::noinline]] TBaselineMission BaselineLoad(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = DecodeMissionText(Scramble(file.readAll()));
    TBaselineMission mission;
    const QStringView all(text);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf(u'\n', start);
        if (end < 0)
            end = all.size();
        QStringView line = all.sliced(start, end - start);
        start = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.startsWith(u'!'))
            continue;
        auto command = std::make_unique<TBaselineCommand>();
        const qsizetype comment = line.indexOf(QLatin1String("//"));
        if (comment >= 0) {
            command->Comment = line.sliced(comment + 2).trimmed().toString();
            line.truncate(comment);
        }
        qsizetype word = 0;
        while (word < line.size()) {
            qsizetype stop = line.indexOf(u' ', word);
            if (stop < 0)
                stop = line.size();
            const QStringView token = line.sliced(word, stop - word);
            int32_t value = 0;
            if (word == 0)
                command->Keyword = KeywordIndex(token);
            else if (ParseNumber(token, value) &&
                     command->NumberCount < int32_t(command->Numbers.size()))
                command->Numbers[std::size_t(command->NumberCount++)] = value;
            word = stop + 1;
        }
        mission.push_back(std::move(command));
    }
    return mission;
}

void AppendNumber(QString& text, int32_t value) {
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text += QLatin1StringView(digits, result.ptr - digits);
}

[[gnu::noinline]] bool BaselineSave(const TBaselineMission& mission, const QString& path) {
    QString text;
    text.reserve(qsizetype(mission.size()) * 32);
    for (const auto& command : mission) {
        if (command->Keyword >= 0)
            text += Keywords()[command->Keyword];
        for (int32_t i = 0; i < command->NumberCount; ++i) {
            text += u' ';
            AppendNumber(text, command->Numbers[std::size_t(i)]);
        }
        if (!command->Comment.isEmpty()) {
            text += QLatin1String(" //");
            text += command->Comment;
        }
        text += QLatin1String("\r\n");
    }
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(Scramble(EncodeMissionText(text))) >= 0 &&
           file.commit();
}

// ---- Load and save ----------------------------------------------------------------------------

void BM_BaselineLoad(benchmark::State& state, bool multiplayer, int size) {
    const TFixture& fixture = Fixture(multiplayer, size);
    const int64_t before = HeapInUse();
    int64_t held = 0;
    {
        const TBaselineMission mission = BaselineLoad(fixture.Path);
        held = HeapInUse() - before;
        if (int(mission.size()) != fixture.Commands)
            state.SkipWithError("the baseline read another number of commands");
    }
    for (auto _ : state) {
        TBaselineMission mission = BaselineLoad(fixture.Path);
        benchmark::DoNotOptimize(mission.data());
        state.PauseTiming();
        mission.clear();
        state.ResumeTiming();
    }
    SetCounters(state, fixture.Commands, held);
}

// Loads a fixture into a new mission.
std::unique_ptr<TMissionData> Loaded(const TFixture& fixture, bool* ok) {
    auto mission = std::make_unique<TMissionData>();
    const TLoadResult result = LoadMission(*mission, fixture.Path, TMissionFileKind::Encoded);
    // The single-player script holds one "!NULL" line, which names no command of the game: the
    // load lists it as not read, and that is all it may list.
    if (ok)
        *ok = result.ReportedCommands == 0 &&
              std::all_of(result.Unread.begin(), result.Unread.end(),
                          [](const auto& line) { return line.Text == QStringLiteral("!NULL"); });
    return mission;
}

void Forget(std::unique_ptr<TMissionData>& mission) {
    mission.reset();
}

void BM_Load(benchmark::State& state, bool multiplayer, int size) {
    const TFixture& fixture = Fixture(multiplayer, size);
    const int64_t before = HeapInUse();
    int64_t held = 0;
    {
        bool ok = false;
        std::unique_ptr<TMissionData> mission = Loaded(fixture, &ok);
        held = HeapInUse() - before;
        if (!ok || mission->IsMultiplayer() != multiplayer)
            state.SkipWithError("the generated mission did not load cleanly");
        Forget(mission);
    }
    for (auto _ : state) {
        std::unique_ptr<TMissionData> mission = Loaded(fixture, nullptr);
        benchmark::DoNotOptimize(mission->Tree().Count());
        state.PauseTiming();
        Forget(mission);
        state.ResumeTiming();
    }
    SetCounters(state, fixture.Commands, held);
}

void BM_BaselineSave(benchmark::State& state, bool multiplayer, int size) {
    const TFixture& fixture = Fixture(multiplayer, size);
    const TBaselineMission mission = BaselineLoad(fixture.Path);
    const QString target = Folder().filePath(QStringLiteral("baseline_out.dat"));
    for (auto _ : state) {
        if (!BaselineSave(mission, target)) {
            state.SkipWithError("the baseline could not write");
            break;
        }
    }
    SetCounters(state, fixture.Commands, 0);
}

void BM_Save(benchmark::State& state, bool multiplayer, int size) {
    const TFixture& fixture = Fixture(multiplayer, size);
    std::unique_ptr<TMissionData> mission = Loaded(fixture, nullptr);
    const QString target = Folder().filePath(QStringLiteral("save_out.dat"));
    for (auto _ : state) {
        if (!SaveMission(*mission, target, TMissionFileKind::Encoded)) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    Forget(mission);
    SetCounters(state, fixture.Commands, 0);
}

// ---- Tree operations --------------------------------------------------------------------------

struct TTreeFixture {
    TMissionData Mission;
    TTreeNode* Category = nullptr;

    explicit TTreeFixture(int items) {
        // The map stays still while the tree changes, as during a load or a batch of tree edits
        // (freeing an object otherwise redraws the map grid of the whole mission): these
        // benchmarks measure the tree.
        MapOf(Mission).SetQuiet(true);
        TMissionTree& tree = Mission.Tree();
        TTreeNode* team = tree.Add(QStringLiteral("Team 1"));
        Category = tree.AddChild(team, QStringLiteral("Roads"));
        for (int i = 0; i < items; ++i)
            AddRoad(Category->ChildCount(), i);
    }

    TTreeNode* AddRoad(int index, int i) {
        TMissionTree& tree = Mission.Tree();
        TTreeNode* node = tree.Insert(Category, index, QStringLiteral("Unknown Road"));
        tree.SetData(node, std::make_unique<TGenericMissionObject>(uvoRoad, node));
        node->SetText(QStringLiteral("Road at %1,%2").arg(i % 200).arg(i / 200));
        return node;
    }
};

void SetTreeCounters(benchmark::State& state) {
    state.counters["us_per_operation"] = benchmark::Counter(
        double(TreeOperations) / 1e6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Runs work(fixture, items) on a fresh tree of state.range(0) items in every iteration; making
// and freeing the tree are not timed.
template <class TWork> void OnFreshTrees(benchmark::State& state, TWork&& work) {
    const int items = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<TTreeFixture>(items);
        state.ResumeTiming();
        work(*fixture, items);
        state.PauseTiming();
        fixture.reset();
        state.ResumeTiming();
    }
    SetTreeCounters(state);
}

void BM_TreeDeleteFirst(benchmark::State& state) {
    OnFreshTrees(state, [](TTreeFixture& fixture, int) {
        for (int i = 0; i < TreeOperations; ++i)
            fixture.Mission.Tree().Delete(fixture.Category->FirstChild());
    });
}

void BM_TreeInsertFirst(benchmark::State& state) {
    OnFreshTrees(state, [](TTreeFixture& fixture, int) {
        for (int i = 0; i < TreeOperations; ++i)
            fixture.AddRoad(0, i);
    });
}

// The i-th of the places the far moves go to: sixteen places a sixteenth of the list apart,
// visited alternately in its first and its second half, so that every move crosses nearly half of
// the list. The same sixteen places at every size.
int FarPlace(int i, int items) {
    const int step = (i / 2) % 8 * (items / 16);
    return i % 2 == 0 ? step : step + items / 2;
}

// A pseudo-random place, a different one for nearly every i: the blocks visited change with every
// operation and, at 100,000 items, mostly have to come from beyond the processor's nearest caches.
int ScatteredPlace(int i, int items) {
    return int((int64_t(i) * 104729 + items / 3) % items);
}

// Moves the middle item among all its siblings 10,000 times, to place(i, items) the i-th time.
void MoveOneItem(benchmark::State& state, int (*place)(int, int)) {
    OnFreshTrees(state, [place](TTreeFixture& fixture, int items) {
        TTreeNode* node = fixture.Category->Child(items / 2);
        for (int i = 0; i < TreeOperations; ++i)
            fixture.Mission.Tree().Move(node, place(i, items));
    });
}

// Each time to the other half of the list.
void BM_TreeMove(benchmark::State& state) {
    MoveOneItem(state, &FarPlace);
}

// Each time to a scattered place.
void BM_TreeMoveScattered(benchmark::State& state) {
    MoveOneItem(state, &ScatteredPlace);
}

// Reads the child at the same scattered places, changing nothing: what reaching them costs alone.
void BM_TreeChildScattered(benchmark::State& state) {
    OnFreshTrees(state, [](TTreeFixture& fixture, int items) {
        for (int i = 0; i < TreeOperations; ++i)
            benchmark::DoNotOptimize(fixture.Category->Child(ScatteredPlace(i, items)));
    });
}

// Moves one item down its siblings one place at a time, as the editor's "move down" does (and up
// again from the last place).
void BM_TreeMoveStep(benchmark::State& state) {
    OnFreshTrees(state, [](TTreeFixture& fixture, int items) {
        TTreeNode* node = fixture.Category->Child(items / 2 - TreeOperations / 2);
        int step = 1;
        for (int i = 0; i < TreeOperations; ++i) {
            const int index = node->Index();
            if (index + step < 0 || index + step >= items)
                step = -step;
            fixture.Mission.Tree().Move(node, index + step);
        }
    });
}

void BM_TreeItemAfterInsert(benchmark::State& state) {
    OnFreshTrees(state, [](TTreeFixture& fixture, int items) {
        for (int i = 0; i < TreeOperations; ++i) {
            fixture.AddRoad(0, i);
            benchmark::DoNotOptimize(fixture.Mission.Tree().Item(items / 2));
        }
    });
}

// ---- Summary ----------------------------------------------------------------------------------

// Keeps the results and prints the ratios after the console output.
class TSummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed_.push_back(run.benchmark_name() + ": " + run.error_message);
                continue;
            }
            // Of repeated runs only their best counts.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "min")
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            // A benchmark reports once per round: its best counts.
            TResult& result = results_[name];
            for (const auto& [counterName, counter] : run.counters) {
                const auto kept = result.find(counterName);
                if (kept == result.end() || counter.value < kept->second)
                    result[counterName] = counter.value;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-6s %9s | %8s %8s %6s %7s %7s | %8s %8s %6s\n", "layout", "commands",
                    "load us", "base us", "ratio", "B/cmd", "base B", "save us", "base us",
                    "ratio");
        for (const bool multiplayer : {false, true}) {
            for (const int size : Sizes) {
                const std::string suffix =
                    std::string("/") + LayoutName(multiplayer) + "/" + std::to_string(size);
                const double load = Value("Load" + suffix, "us_per_command");
                const double baseLoad = Value("BaselineLoad" + suffix, "us_per_command");
                const double save = Value("Save" + suffix, "us_per_command");
                const double baseSave = Value("BaselineSave" + suffix, "us_per_command");
                std::printf("%-6s %9d | %8.3f %8.3f %5.1fx %7.0f %7.0f | %8.3f %8.3f %5.2fx\n",
                            LayoutName(multiplayer), size, load, baseLoad, load / baseLoad,
                            Value("Load" + suffix, "bytes_per_command"),
                            Value("BaselineLoad" + suffix, "bytes_per_command"), save, baseSave,
                            save / baseSave);
            }
            const std::string layout = std::string("/") + LayoutName(multiplayer) + "/";
            std::printf("%-6s load per command at 1M / at 1k: %.2fx\n", LayoutName(multiplayer),
                        Value("Load" + layout + "1000000", "us_per_command") /
                            Value("Load" + layout + "1000", "us_per_command"));
        }
        std::printf("\n%-22s %10s %10s %8s\n", "tree operation", "10k us", "100k us", "ratio");
        for (const char* name :
             {"TreeDeleteFirst", "TreeInsertFirst", "TreeMove", "TreeMoveStep",
              "TreeItemAfterInsert", "TreeMoveScattered", "TreeChildScattered"}) {
            const double small = Value(std::string(name) + "/10000", "us_per_operation");
            const double large = Value(std::string(name) + "/100000", "us_per_operation");
            std::printf("%-22s %10.3f %10.3f %7.2fx\n", name, small, large, large / small);
        }
        for (const std::string& failure : failed_)
            std::printf("FAILED %s\n", failure.c_str());
    }

    // Whether a benchmark failed (a load that was not clean, a save that failed): the run fails.
    bool Failed() const { return !failed_.empty(); }

  private:
    using TResult = std::map<std::string, double>;
    double Value(const std::string& run, const std::string& counter) const {
        const auto found = results_.find(run);
        if (found == results_.end())
            return std::numeric_limits<double>::quiet_NaN();
        const auto value = found->second.find(counter);
        return value == found->second.end() ? std::numeric_limits<double>::quiet_NaN()
                                            : value->second;
    }
    std::map<std::string, TResult> results_;
    std::vector<std::string> failed_;
};

// The best of the repetitions: the machine is shared, and other work only ever slows a run.
double MinOf(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

// Repeated runs of each benchmark, of which the summary takes the best. ULV_BENCH_ONCE=1 runs
// every benchmark once, for counting instructions under callgrind.
void Repeat(benchmark::internal::Benchmark* b, int repetitions, double minTime) {
    b->Unit(benchmark::kMillisecond);
    if (qEnvironmentVariableIsSet("ULV_BENCH_ONCE")) {
        b->Iterations(1);
        return;
    }
    if (minTime > 0)
        b->MinTime(minTime);
    else
        b->Iterations(1);
    b->Repetitions(repetitions)->ComputeStatistics("min", MinOf)->ReportAggregatesOnly();
}

// The machine is shared and its speed drifts for minutes at a time: repetitions run back to back
// can all fall into a slow spell that the other side of a ratio missed. So every benchmark runs in
// each round, and the rounds follow each other.
constexpr int Rounds = 3;

void RegisterRound(int loadRepetitions, int treeRepetitions) {
    for (const bool multiplayer : {false, true}) {
        for (const int size : Sizes) {
            const std::string suffix =
                std::string("/") + LayoutName(multiplayer) + "/" + std::to_string(size);
            for (const auto& [name, function] : std::initializer_list<
                     std::pair<const char*, void (*)(benchmark::State&, bool, int)>>{
                     {"BaselineLoad", &BM_BaselineLoad},
                     {"Load", &BM_Load},
                     {"BaselineSave", &BM_BaselineSave},
                     {"Save", &BM_Save}}) {
                Repeat(benchmark::RegisterBenchmark((std::string(name) + suffix).c_str(), function,
                                                    multiplayer, size),
                       loadRepetitions, size >= 1000000 ? 0.0 : 0.2);
            }
        }
    }
    for (const int size : TreeSizes) {
        for (const auto& [name, function] :
             std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
                 {"TreeDeleteFirst", &BM_TreeDeleteFirst},
                 {"TreeInsertFirst", &BM_TreeInsertFirst},
                 {"TreeMove", &BM_TreeMove},
                 {"TreeMoveStep", &BM_TreeMoveStep},
                 {"TreeItemAfterInsert", &BM_TreeItemAfterInsert},
                 {"TreeMoveScattered", &BM_TreeMoveScattered},
                 {"TreeChildScattered", &BM_TreeChildScattered}}) {
            Repeat(benchmark::RegisterBenchmark(name, function)->Arg(size), treeRepetitions, 0.2);
        }
    }
}

void Register() {
    if (qEnvironmentVariableIsSet("ULV_BENCH_ONCE")) {
        RegisterRound(1, 1);
        return;
    }
    for (int round = 0; round < Rounds; ++round)
        RegisterRound(1, 2);
}

} // namespace

int main(int argc, char** argv) {
    // Freed memory stays with the process, so that every run is measured with the allocator
    // warmed up rather than the system handing out fresh pages.
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    // Large buffers (a saved script, an encoded file) come from the heap up to the allocator's
    // greatest threshold, fixed from the start. Left to itself the allocator maps them as fresh
    // pages until the first large buffer is freed, so whichever benchmark runs first would pay
    // page faults that later ones do not.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    DialogText.LoadTexts();
    Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TSummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.Failed() ? 1 : 0;
}
