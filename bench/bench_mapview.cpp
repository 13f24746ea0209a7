// The map view widget under the map's mouse on the largest mission (MapBenchMission.h: a
// 220 x 220 map, 20,000 houses, roads and fields): the viewport's own events and paints, as the
// window runs them, through a 1920 x 1080 view. Goals (Release build):
//   a move inside the cursor tile, through the viewport                  <= 20 us
//       BM_ViewMoveInsideTile
//   a move to another tile with the widget repainting what changed        <= 1 ms
//       BM_ViewTileChangeWithRepaint
//   a 12-pixel tick of the scroll timer with the widget's repaint         <= 4 ms
//       BM_ViewScrollTick
// Each iteration ends with the view's update request, so the paints it caused are inside it.

#include "MapBenchMission.h"

#include "MapOf.h"
#include "MapView.h"
#include "map/MapData.h"
#include "map/MapMouse.h"
#include "map/MapPictures.h"
#include "map/MapTables.h"
#include "map/MissionGrid.h"
#include "map/MissionMap.h"
#include "map/Placing.h"
#include "mission/MissionData.h"
#include "vocabulary/DialogText.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

using namespace ulv;
using namespace ulv::bench;

namespace {

const QSize ViewArea(1920, 1080);
// The view's scroll position: the map's middle.
const QPoint Scroll(80 * TileSize, 90 * TileSize);

// The view, counting the paints of its viewport.
class TCountingView : public TMapView {
  public:
    using TMapView::TMapView;
    int Paints = 0;

  protected:
    void paintEvent(QPaintEvent* event) override {
        ++Paints;
        TMapView::paintEvent(event);
    }
};

// The mission shown in the view, with the Village page showing, auto-scrolling on and the
// scroll speed at 12.
struct TScene {
    TBenchMission Bench{false};
    TMapData& Map = SharedMap();
    TCountingView View{Map};

    TScene() {
        View.SetPlacingActive(true);
        View.SetAutoScroll(true);
        View.SetScrollSpeed(12);
        // The frame and the scroll bars around a 1920 x 1080 viewport.
        View.resize(View.size() + ViewArea - View.viewport()->size());
        View.show();
        View.resize(View.size() + ViewArea - View.viewport()->size());
        MapOf(M()).SetHooks(&View);
        View.SetMission(&MapOf(M()));
        View.SetScrollPosition(Scroll);
        MapOf(M()).MarkDirty();
        MapOf(M()).RefreshMap();
        // The window system shows the view and has it paint once.
        while (View.Paints == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        Flush();
    }
    ~TScene() {
        MapOf(M()).SetHooks(nullptr);
        View.SetMission(nullptr);
    }
    TMissionData& M() { return *Bench.Mission; }

    // Delivers what waits, then the update request that the window system would deliver a
    // moment later: the view paints what was marked dirty.
    void Flush() {
        QCoreApplication::sendPostedEvents();
        QEvent request(QEvent::UpdateRequest);
        QApplication::sendEvent(&View, &request);
    }

    void Move(QPoint viewportPos) {
        QMouseEvent event(QEvent::MouseMove, QPointF(viewportPos),
                          QPointF(View.viewport()->mapToGlobal(viewportPos)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(View.viewport(), &event);
    }
};

// A pixel of a tile in the viewport.
QPoint PixelOf(QPoint tile) {
    return tile * TileSize + QPoint(7, 9) - Scroll;
}

void BM_ViewMoveInsideTile(benchmark::State& state) {
    TScene scene;
    SetPlacingMode(MapOf(scene.M()), plRoad);
    const QPoint a = PixelOf(QPoint(100, 100));
    scene.Move(a);
    scene.Flush();
    int i = 0;
    for (auto _ : state) {
        scene.Move(a + QPoint(i++ % 20, 3));
        scene.Flush();
    }
}
BENCHMARK(BM_ViewMoveInsideTile)->Unit(benchmark::kMicrosecond);

void BM_ViewTileChangeWithRepaint(benchmark::State& state) {
    TScene scene;
    MapOf(scene.M()).Grid().PlacingHouseType = 22; // the barracks: the largest preview
    SetPlacingMode(MapOf(scene.M()), plBuilding);
    const QPoint tiles[2] = {PixelOf(QPoint(100, 100)), PixelOf(QPoint(101, 100))};
    // The cursor starts on the second tile (the map, and so its cursor, is shared).
    scene.Move(tiles[1]);
    scene.Flush();
    int i = 0;
    for (auto _ : state) {
        const int before = scene.View.Paints;
        scene.Move(tiles[i++ % 2]);
        scene.Flush();
        if (scene.View.Paints == before) {
            state.SkipWithError("the move repainted nothing");
            break;
        }
    }
}
BENCHMARK(BM_ViewTileChangeWithRepaint)->Unit(benchmark::kMicrosecond);

void BM_ViewScrollTick(benchmark::State& state) {
    TScene scene;
    scene.Map.ScrollRight = true;
    scene.Map.ScrollTimerEnabled = true;
    for (auto _ : state) {
        const int before = scene.View.Paints;
        scene.View.ScrollTimerTick();
        scene.Flush();
        if (scene.View.Paints == before) {
            state.SkipWithError("the tick repainted nothing");
            break;
        }
        if (scene.View.ScrollPosition().x() + ViewArea.width() >= (MapSize - 2) * TileSize) {
            state.PauseTiming();
            scene.View.SetScrollPosition(Scroll);
            scene.Flush();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ViewScrollTick)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogText.LoadTexts();
    MapPictures(); // the pictures are drawn once, on first use
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
