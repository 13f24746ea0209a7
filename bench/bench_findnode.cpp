// Building a large mission tree the way the parser does (find the team, find the category,
// append an item, set its text) and clearing it again. Both must grow linearly (up to a log
// factor) with the number of items, not quadratically.

#include "MapOf.h"
#include "map/MissionMap.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"

#include <benchmark/benchmark.h>

using namespace ulv;

namespace {

constexpr int Teams = 8;
const char* const Categories[] = {" Buildings", " Roads", " Fields",  " Units",
                                  " Troops",    " Wares", " Weapons", " Alliances"};

void BuildSkeleton(TMissionData& mission) {
    TMissionTree& tree = mission.Tree();
    tree.Add(QStringLiteral("Generic"));
    for (int t = 0; t < Teams; ++t) {
        TTreeNode* team = tree.Add(QStringLiteral("Team %1 (AI)").arg(t + 1));
        mission.AddCurrPlayerObject(team, t);
        for (const char* category : Categories)
            tree.AddChild(team, QString::fromLatin1(category));
    }
}

void AddItems(TMissionData& mission, int items) {
    TMissionTree& tree = mission.Tree();
    for (int i = 0; i < items; ++i) {
        TTreeNode* team = mission.FindTeamNode(i % Teams);
        TTreeNode* category =
            mission.FindNode(QString::fromLatin1(Categories[(i / Teams) % 8]), team);
        TTreeNode* node = tree.AddChild(category, QStringLiteral("Unknown Item"));
        tree.SetData(node, std::make_unique<TGenericMissionObject>(11, node));
        node->SetText(QStringLiteral("%1 Stone // item %2").arg(i % 40).arg(i));
    }
}

void BM_BuildMission(benchmark::State& state) {
    const int items = int(state.range(0));
    for (auto _ : state) {
        TMissionData mission;
        MapOf(mission).SetQuiet(true);
        BuildSkeleton(mission);
        AddItems(mission, items);
        benchmark::DoNotOptimize(mission.Tree().Count());
    }
    state.SetComplexityN(items);
}
BENCHMARK(BM_BuildMission)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

void BM_ClearMission(benchmark::State& state) {
    const int items = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        TMissionData mission;
        BuildSkeleton(mission);
        AddItems(mission, items);
        state.ResumeTiming();
        mission.ClearMission(false);
        benchmark::DoNotOptimize(mission.Tree().Count());
    }
    state.SetComplexityN(items);
}
BENCHMARK(BM_ClearMission)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

// A look-up whose prefix matches many items of the whole tree but none of the small category it
// is scoped to: its cost is bounded by the category's size, not by the number of candidates.
void BM_FindNodeManyCandidates(benchmark::State& state) {
    const int items = int(state.range(0));
    TMissionData mission;
    BuildSkeleton(mission);
    AddItems(mission, items);
    TTreeNode* weapons = mission.FindNode(QStringLiteral(" Weapons"), mission.FindTeamNode(3));
    for (auto _ : state)
        benchmark::DoNotOptimize(mission.FindNode(QStringLiteral("4"), weapons));
    state.SetComplexityN(items);
}
BENCHMARK(BM_FindNodeManyCandidates)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

} // namespace

BENCHMARK_MAIN();
