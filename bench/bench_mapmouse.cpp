// The map's mouse on the largest mission (MapBenchMission.h: a 220 x 220 map, 20,000 houses,
// roads and fields) seen through a 1920 x 1080 view. Goals (Release build):
//   a move inside the cursor tile                            <= 20 us  BM_MoveInsideTile
//   a move to another tile, repainting the areas it changed  <= 1 ms   BM_TileChangeWithRepaint
//   a press that places a road                               <= 50 ms  BM_PlacingPress
//   the release that drops a dragged house                   <= 50 ms  BM_Drop
//   a 12-pixel scroll tick, repainting the strip it uncovers <= 4 ms   BM_ScrollTick
// The view scrolls by moving what it shows and repainting only the uncovered strip.
//
// The same edits on a mission laid out at random like the demo village (RandomMix*: four teams;
// 67% roads, 14% plough fields, 12% houses, 3.5% wine fields, 3% units) of 10,000, 100,000 and
// 1,000,000 objects, the map's share of each (RefreshMap after the edit), median of the rounds.
// An edit changes only the shapes, tiles and display items it touches. Goals:
//   a drop, a placing, a delete at 1,000,000       within 2x of the same at 10,000
//   a filter toggle (to filters not drawn before)  < 10 ms at 100,000, < 50 ms at 1,000,000
// printed as met or NOT met after the runs.

#include "MapBenchMission.h"

#include "MapOf.h"
#include "map/MapData.h"
#include "map/MapHooks.h"
#include "map/MapMouse.h"
#include "map/MapPictures.h"
#include "map/MapRenderer.h"
#include "map/MapScroll.h"
#include "map/MapTables.h"
#include "map/MissionGrid.h"
#include "map/MissionMap.h"
#include "map/Placing.h"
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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace ulv;
using namespace ulv::bench;

namespace {

const QSize View(1920, 1080);
// The view's scroll position: the map's middle.
const QPoint Scroll(80 * TileSize, 90 * TileSize);

// The window: the view above, auto-scrolling on, the Village page shown, team 1 chosen.
class TBenchWindow : public TMapHooks {
  public:
    void RefreshMap(TMissionMap&) override {}
    void ShowSelection(TMissionMap&, TGenericMissionObject*) override {}
    QPoint ScrollPosition() const override { return Scroll; }
    QSize ViewSize() const override { return View; }
    bool AutoScroll() const override { return true; }
    bool VillagePageActive() const override { return true; }
    std::optional<int32_t> ChosenPlacingTeam(const TMissionMap&) const override { return 0; }
};

// The mission, drawn, with the window's hooks.
struct TScene {
    TBenchWindow Window;
    TBenchMission Bench{false};
    TMapData& Map = SharedMap();

    TScene() {
        MapOf(M()).SetHooks(&Window);
        MapOf(M()).MarkDirty();
        MapOf(M()).RefreshMap();
    }
    ~TScene() { MapOf(M()).SetHooks(nullptr); }
    TMissionData& M() { return *Bench.Mission; }
};

// A tile of the view without objects, and a tile whose only object is a house (by its own tile).
QPoint FreeTile(const TMissionData& mission, QPoint from) {
    for (int y = from.y();; ++y)
        for (int x = from.x(); x < from.x() + 40; ++x)
            if (!HasObjectAt(MapOf(mission), x, y))
                return {x, y};
}

QPoint PixelOf(QPoint tile) {
    return tile * TileSize + QPoint(7, 9);
}

void BM_MoveInsideTile(benchmark::State& state) {
    TScene scene;
    SetPlacingMode(MapOf(scene.M()), plRoad);
    const QPoint a = PixelOf(QPoint(100, 100));
    MapMouseMove(MapOf(scene.M()), a);
    int i = 0;
    for (auto _ : state) {
        const TMapMouseMove move = MapMouseMove(MapOf(scene.M()), a + QPoint(i++ % 20, 3));
        benchmark::DoNotOptimize(move.Dirty.size());
    }
}
BENCHMARK(BM_MoveInsideTile)->Unit(benchmark::kMicrosecond);

void BM_TileChangeWithRepaint(benchmark::State& state) {
    TScene scene;
    MapOf(scene.M()).Grid().PlacingHouseType = 22; // the barracks: the largest preview
    SetPlacingMode(MapOf(scene.M()), plBuilding);
    const QRect view(Scroll, View);
    QImage target(View, QImage::Format_ARGB32_Premultiplied);
    const TMapPictures& pictures = MapPictures();
    const QPoint tiles[2] = {QPoint(100, 100), QPoint(101, 100)};
    int i = 0;
    for (auto _ : state) {
        const TMapMouseMove move = MapMouseMove(MapOf(scene.M()), PixelOf(tiles[i++ % 2]));
        QPainter painter(&target);
        painter.translate(-view.topLeft());
        for (const QRect& rect : move.Dirty) {
            const QRect area = rect.intersected(view);
            if (area.isEmpty())
                continue;
            painter.save();
            painter.setClipRect(area);
            PaintMap(painter, area, scene.Map, &MapOf(scene.M()), pictures);
            painter.restore();
        }
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_TileChangeWithRepaint)->Unit(benchmark::kMicrosecond);

void BM_PlacingPress(benchmark::State& state) {
    TScene scene;
    SetPlacingMode(MapOf(scene.M()), plRoad);
    const QPoint tile = FreeTile(scene.M(), QPoint(100, 100));
    MapMouseMove(MapOf(scene.M()), PixelOf(tile));
    TTreeNode* roads = scene.M().FindNode(QStringLiteral("Roads"), scene.M().FindTeamNode(0));
    for (auto _ : state) {
        PressOnMap(MapOf(scene.M()), TMouseButton::Left, false, PixelOf(tile));
        state.PauseTiming();
        ReleaseOnMap(MapOf(scene.M()), TMouseButton::Left);
        if (roads->LastChild()->Data()->X != tile.x())
            state.SkipWithError("nothing was placed");
        scene.M().Tree().Delete(roads->LastChild());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlacingPress)->Unit(benchmark::kMillisecond);

void BM_Drop(benchmark::State& state) {
    TScene scene;
    // A house alone on a free tile, dragged between two free tiles.
    const QPoint from = FreeTile(scene.M(), QPoint(100, 100));
    TTreeNode* buildings =
        scene.M().FindNode(QStringLiteral("Buildings"), scene.M().FindTeamNode(0));
    TTreeNode* node = AddObject(scene.M(), buildings, uvoBuilding, from.x(), from.y(), 11);
    TGenericMissionObject* house = node->Data();
    MapOf(scene.M()).MarkDirty();
    MapOf(scene.M()).RefreshMap();
    const QPoint to = FreeTile(scene.M(), from + QPoint(3, 3));
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QPoint grab(house->X, house->Y);
        PressOnMap(MapOf(scene.M()), TMouseButton::Left, false, PixelOf(grab));
        MapMouseMove(MapOf(scene.M()), PixelOf(i++ % 2 == 0 ? to : from));
        if (!MapOf(scene.M()).Grid().Dragging)
            state.SkipWithError("nothing is dragged");
        state.ResumeTiming();
        ReleaseOnMap(MapOf(scene.M()), TMouseButton::Left);
        benchmark::DoNotOptimize(house->X);
    }
}
BENCHMARK(BM_Drop)->Unit(benchmark::kMillisecond);

void BM_ScrollTick(benchmark::State& state) {
    TScene scene;
    scene.Map.ScrollRight = true;
    scene.Map.ScrollTimerEnabled = true;
    QImage target(View, QImage::Format_ARGB32_Premultiplied);
    const TMapPictures& pictures = MapPictures();
    QPoint position = Scroll;
    for (auto _ : state) {
        const QPoint next = ScrollTick(scene.Map, position, View, 12);
        const int moved = next.x() - position.x();
        position = next.x() + View.width() >= (MapSize - 2) * TileSize ? Scroll : next;
        // The uncovered strip at the right edge.
        const QRect strip(next.x() + View.width() - moved, next.y(), moved, View.height());
        QPainter painter(&target);
        painter.translate(-next);
        painter.setClipRect(strip);
        PaintMap(painter, strip, scene.Map, &MapOf(scene.M()), pictures);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_ScrollTick)->Unit(benchmark::kMillisecond);

// The random demo-like mission: four teams with a category per kind, the objects spread over
// the map at random (seeded, so that runs compare).
struct TRandomMission {
    std::unique_ptr<TMissionData> Mission = std::make_unique<TMissionData>();
    std::array<std::array<TTreeNode*, 5>, 4> Categories{};

    explicit TRandomMission(int objects) {
        TMissionData& m = *Mission;
        MapOf(m).SetQuiet(true);
        MapOf(m).SetGameMap(&SharedMap());
        TMissionTree& tree = m.Tree();
        tree.Add(QStringLiteral("Generic"));
        for (int t = 0; t < 4; ++t) {
            TTreeNode* team = tree.Add(QStringLiteral("Team %1").arg(t + 1));
            m.AddCurrPlayerObject(team, t);
            Categories[t][0] = AddCategory(m, team, "Buildings", uvoBuilding);
            Categories[t][1] = AddCategory(m, team, "Roads", uvoRoad);
            Categories[t][2] = AddCategory(m, team, "Ploughfields", uvoPloughfield);
            Categories[t][3] = AddCategory(m, team, "Wine Fields", uvoWineField);
            Categories[t][4] = AddCategory(m, team, "Units", uvoUnit);
        }
        TSpread spread{uint32_t(objects) * 2654435761u + 7u};
        for (int i = 0; i < objects; ++i) {
            const int team = spread.Next(4);
            const int roll = spread.Next(1000);
            const int sort = roll < 670 ? 1 : roll < 810 ? 2 : roll < 930 ? 0 : roll < 965 ? 3 : 4;
            constexpr std::array<int, 5> kinds{uvoBuilding, uvoRoad, uvoPloughfield, uvoWineField,
                                               uvoUnit};
            AddObject(m, Categories[std::size_t(team)][std::size_t(sort)], kinds[std::size_t(sort)],
                      1 + spread.Next(MapSize - 2), 1 + spread.Next(MapSize - 2), spread.Next(28));
        }
        MapOf(m).SetQuiet(false);
    }
};

// The medians of the random-mission rounds, by step and size.
std::map<std::string, std::map<int, double>>& Medians() {
    static std::map<std::string, std::map<int, double>> medians;
    return medians;
}

// Times each round's edit (made by edit, which returns the seconds it took) and keeps the median.
template <class Edit> void TimeRounds(benchmark::State& state, const char* step, Edit edit) {
    std::vector<double> times;
    for (auto _ : state) {
        const double seconds = edit();
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    std::sort(times.begin(), times.end());
    if (!times.empty())
        Medians()[step][int(state.range(0))] = times[times.size() / 2] * 1e3;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct TRandomScene {
    TBenchWindow Window;
    TRandomMission Random;
    explicit TRandomScene(int objects) : Random(objects) {
        MapOf(M()).SetHooks(&Window);
        MapOf(M()).MarkDirty();
        MapOf(M()).RefreshMap();
    }
    ~TRandomScene() { MapOf(M()).SetHooks(nullptr); }
    TMissionData& M() { return *Random.Mission; }
};

void BM_RandomMixDrop(benchmark::State& state) {
    TRandomScene scene(int(state.range(0)));
    const QPoint from = FreeTile(scene.M(), QPoint(100, 100));
    TTreeNode* node =
        AddObject(scene.M(), scene.Random.Categories[0][0], uvoBuilding, from.x(), from.y(), 11);
    TGenericMissionObject* house = node->Data();
    MapOf(scene.M()).MarkDirty();
    MapOf(scene.M()).RefreshMap();
    const QPoint to = FreeTile(scene.M(), from + QPoint(3, 3));
    int i = 0;
    TimeRounds(state, "Drop", [&] {
        PressOnMap(MapOf(scene.M()), TMouseButton::Left, false, PixelOf({house->X, house->Y}));
        MapMouseMove(MapOf(scene.M()), PixelOf(i++ % 2 == 0 ? to : from));
        if (!MapOf(scene.M()).Grid().Dragging)
            state.SkipWithError("nothing is dragged");
        const auto start = std::chrono::steady_clock::now();
        ReleaseOnMap(MapOf(scene.M()), TMouseButton::Left);
        return Seconds(start);
    });
    state.counters["builds"] = double(MapOf(scene.M()).Grid().TreeBuilds());
    state.counters["updates"] = double(MapOf(scene.M()).Grid().Updates());
}

void BM_RandomMixPlace(benchmark::State& state) {
    TRandomScene scene(int(state.range(0)));
    SetPlacingMode(MapOf(scene.M()), plRoad);
    const QPoint tile = FreeTile(scene.M(), QPoint(100, 100));
    MapMouseMove(MapOf(scene.M()), PixelOf(tile));
    TTreeNode* roads = scene.Random.Categories[0][1];
    TimeRounds(state, "Place", [&] {
        const auto start = std::chrono::steady_clock::now();
        PressOnMap(MapOf(scene.M()), TMouseButton::Left, false, PixelOf(tile));
        const double seconds = Seconds(start);
        ReleaseOnMap(MapOf(scene.M()), TMouseButton::Left);
        if (roads->LastChild()->Data()->X != tile.x())
            state.SkipWithError("nothing was placed");
        scene.M().Tree().Delete(roads->LastChild());
        MapOf(scene.M()).RefreshMap();
        return seconds;
    });
}

// The delete of a road (as the palette's delete does through the tree editor) and the map's
// redraw; the road is put back, untimed.
void BM_RandomMixDelete(benchmark::State& state) {
    TRandomScene scene(int(state.range(0)));
    TTreeNode* roads = scene.Random.Categories[1][1];
    const int at = roads->ChildCount() / 2;
    TimeRounds(state, "Delete", [&] {
        TTreeNode* road = roads->Child(at);
        const int x = road->Data()->X;
        const int y = road->Data()->Y;
        const auto start = std::chrono::steady_clock::now();
        scene.M().Tree().Delete(road);
        MapOf(scene.M()).RefreshMap();
        const double seconds = Seconds(start);
        TTreeNode* back = scene.M().Tree().Insert(roads, at, QStringLiteral("item"));
        auto object = std::make_unique<TGenericMissionObject>(uvoRoad, back);
        object->X = x;
        object->Y = y;
        scene.M().Tree().SetData(back, std::move(object));
        MapOf(scene.M()).RefreshMap();
        return seconds;
    });
}

// "Buildings" and "Roads" clicked in turn: every toggle goes to filters not drawn just before.
void BM_RandomMixFilterToggle(benchmark::State& state) {
    TRandomScene scene(int(state.range(0)));
    TMapData& shared = SharedMap();
    int i = 0;
    TimeRounds(state, "FilterToggle", [&] {
        bool& filter = i++ % 2 == 0 ? shared.Filters.Buildings : shared.Filters.Roads;
        const auto start = std::chrono::steady_clock::now();
        filter = !filter;
        MapOf(scene.M()).Grid().FiltersChanged();
        MapOf(scene.M()).RefreshMap();
        return Seconds(start);
    });
    shared.Filters.Buildings = true;
    shared.Filters.Roads = true;
}

void RandomMixSizes(benchmark::internal::Benchmark* b) {
    b->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_RandomMixDrop)->Apply(RandomMixSizes)->Iterations(40);
BENCHMARK(BM_RandomMixPlace)->Apply(RandomMixSizes)->Iterations(40);
BENCHMARK(BM_RandomMixDelete)->Apply(RandomMixSizes)->Iterations(40);
BENCHMARK(BM_RandomMixFilterToggle)->Apply(RandomMixSizes)->Iterations(20);

// The goals of the random mission, as met or NOT met, from the medians the runs kept.
void PrintGoals() {
    const auto& medians = Medians();
    const auto median = [&](const char* step, int size) -> double {
        const auto found = medians.find(step);
        if (found == medians.end() || !found->second.contains(size))
            return -1;
        return found->second.at(size);
    };
    for (const char* step : {"Drop", "Place", "Delete"}) {
        const double small = median(step, 10000);
        const double large = median(step, 1000000);
        if (small < 0 || large < 0)
            continue;
        std::printf("RandomMix %-6s 1M %.3f ms, 10k %.3f ms (%.2fx): %s (goal: within 2x)\n", step,
                    large, small, large / small, large <= 2 * small ? "met" : "NOT met");
    }
    for (const auto& [size, limit] : {std::pair{100000, 10.0}, std::pair{1000000, 50.0}}) {
        const double toggle = median("FilterToggle", size);
        if (toggle >= 0)
            std::printf("RandomMix FilterToggle %d: %.3f ms: %s (goal: < %.0f ms)\n", size, toggle,
                        toggle < limit ? "met" : "NOT met", limit);
    }
}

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
    PrintGoals();
    benchmark::Shutdown();
    return 0;
}
