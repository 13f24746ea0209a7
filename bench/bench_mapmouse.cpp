// The map's mouse on the largest mission (MapBenchMission.h: a 220 x 220 map, 20,000 houses,
// roads and fields) seen through a 1920 x 1080 view. Goals (Release build):
//   a move inside the cursor tile                            <= 20 us  BM_MoveInsideTile
//   a move to another tile, repainting the areas it changed  <= 1 ms   BM_TileChangeWithRepaint
//   a press that places a road                               <= 50 ms  BM_PlacingPress
//   the release that drops a dragged house                   <= 50 ms  BM_Drop
//   a 12-pixel scroll tick, repainting the strip it uncovers <= 4 ms   BM_ScrollTick
// The view scrolls by moving what it shows and repainting only the uncovered strip.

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
