// The map view at its largest: a 220 x 220 map with a tree on every other tile and 20,000 houses,
// roads and fields of eight teams. Goals (Release build):
//   reading the map with its minimap             <= 10 ms   BM_ReadMapWithMinimap
//   rebuilding the grid and display list          <= 25 ms   BM_Rebuild
//   a RefreshMap that only checks the selection   <= 50 us   BM_RefreshSelectionOnly
//   "Buildings" of the display options toggled     (none)     BM_FilterToggle
//   painting 1920 x 1080 at the densest place     <= 8 ms    BM_PaintFullView
//   ObjectAt (a whole walk of the tree)           <= 5 ms    BM_ObjectAt
//   DeleteAllBelow of 5,000 roads, map shown    <= 100 ms  BM_DeleteAllRoads

#include "MapBenchMission.h"

#include "MapOf.h"
#include "map/MapData.h"
#include "map/MapPictures.h"
#include "map/MapRenderer.h"
#include "map/MissionGrid.h"
#include "map/MissionMap.h"
#include "map/TileQueries.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <memory>

using namespace ulv;

namespace {

using namespace ulv::bench;

void BM_ReadMapWithMinimap(benchmark::State& state) {
    const QString path = MapPath();
    TMapData map;
    for (auto _ : state) {
        map.LoadMapFile(path, nullptr);
        map.DrawMinimap(MapPictures());
        benchmark::DoNotOptimize(map.MinimapBitmap.constBits());
    }
}
BENCHMARK(BM_ReadMapWithMinimap)->Unit(benchmark::kMillisecond);

void BM_Rebuild(benchmark::State& state) {
    SharedMap();
    TBenchMission bench(false);
    for (auto _ : state) {
        MapOf(*bench.Mission).MarkDirty();
        MapOf(*bench.Mission).RefreshMap();
        benchmark::DoNotOptimize(MapOf(*bench.Mission).Grid().DisplayList().size());
    }
    state.counters["pictures"] = double(MapOf(*bench.Mission).Grid().DisplayList().size());
}
BENCHMARK(BM_Rebuild)->Unit(benchmark::kMillisecond);

void BM_RefreshSelectionOnly(benchmark::State& state) {
    SharedMap();
    TBenchMission bench(false);
    MapOf(*bench.Mission).MarkDirty();
    MapOf(*bench.Mission).RefreshMap();
    bench.Mission->Tree().SetSelected(bench.Mission->Tree().Item(100));
    MapOf(*bench.Mission).SetSelected(bench.Mission->Tree().Item(100)->Data());
    for (auto _ : state) {
        MapOf(*bench.Mission).RefreshMap();
        benchmark::DoNotOptimize(MapOf(*bench.Mission).Selected());
    }
}
BENCHMARK(BM_RefreshSelectionOnly)->Unit(benchmark::kMicrosecond);

// The grid's share of a click on "Buildings": the houses hidden and shown in turn.
void BM_FilterToggle(benchmark::State& state) {
    TMapData& shared = SharedMap();
    TBenchMission bench(false);
    TMissionMap& map = MapOf(*bench.Mission);
    map.MarkDirty();
    map.RefreshMap();
    for (auto _ : state) {
        shared.Filters.Buildings = !shared.Filters.Buildings;
        map.Grid().FiltersChanged();
        map.RefreshMap();
        benchmark::DoNotOptimize(map.Grid().DisplayList().size());
    }
    shared.Filters.Buildings = true;
}
BENCHMARK(BM_FilterToggle)->Unit(benchmark::kMillisecond);

// The 1920 x 1080 view whose tiles list the most objects.
QRect DensestView(const TMissionGrid& grid) {
    constexpr int Across = 48;
    constexpr int Down = 27;
    QRect best;
    int most = -1;
    for (int top = 0; top + Down <= MapSize; top += 4) {
        for (int left = 0; left + Across <= MapSize; left += 4) {
            int count = 0;
            for (int y = top; y < top + Down; ++y)
                for (int x = left; x < left + Across; ++x)
                    count += int(grid.Objects(x, y).size());
            if (count > most) {
                most = count;
                best = QRect(left * 40, top * 40, 1920, 1080);
            }
        }
    }
    return best;
}

void BM_PaintFullView(benchmark::State& state) {
    TMapData& map = SharedMap();
    TBenchMission bench(false);
    MapOf(*bench.Mission).MarkDirty();
    MapOf(*bench.Mission).RefreshMap();
    const QRect view = DensestView(MapOf(*bench.Mission).Grid());
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    const TMapPictures& pictures = MapPictures();
    for (auto _ : state) {
        QPainter painter(&target);
        painter.translate(-view.topLeft());
        PaintMap(painter, view, map, &MapOf(*bench.Mission), pictures);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_PaintFullView)->Unit(benchmark::kMillisecond);

void BM_ObjectAt(benchmark::State& state) {
    SharedMap();
    TBenchMission bench(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ObjectAt(MapOf(*bench.Mission), 1, 1)); // nothing there: a full walk
}
BENCHMARK(BM_ObjectAt)->Unit(benchmark::kMillisecond);

void BM_DeleteAllRoads(benchmark::State& state) {
    SharedMap();
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<TBenchMission>(true);
        MapOf(*bench->Mission).MarkDirty();
        MapOf(*bench->Mission).RefreshMap();
        state.ResumeTiming();
        bench->Mission->DeleteAllBelow(bench->DeletableRoads);
        benchmark::DoNotOptimize(MapOf(*bench->Mission).Grid().DisplayList().size());
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteAllRoads)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    DialogText.LoadTexts();
    MapPictures(); // the pictures are drawn once, on first use
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
