// The map view at its largest: a 220 x 220 map with a tree on every other tile and 20,000 houses,
// roads and fields of eight teams. Goals (Release build):
//   reading the map with its minimap             <= 10 ms   BM_ReadMapWithMinimap
//   rebuilding the grid and display list          <= 25 ms   BM_Rebuild
//   a RefreshMap that only checks the selection   <= 50 us   BM_RefreshSelectionOnly
//   painting 1920 x 1080 at the densest place     <= 8 ms    BM_PaintFullView
//   ObjectAt (a whole walk of the tree)           <= 5 ms    BM_ObjectAt
//   ProccesDeleteAll of 5,000 roads, map shown    <= 100 ms  BM_DeleteAllRoads

#include "map/MapData.h"
#include "map/MapPictures.h"
#include "map/MapRenderer.h"
#include "map/MissionGrid.h"
#include "map/TileQueries.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

using namespace ulv;

namespace {

constexpr int MapSize = 220;
constexpr int Objects = 20000;
constexpr int Teams = 8;
constexpr int DeletedRoads = 5000;

QString MapPath() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("bench.map"));
        QByteArray bytes(8, '\0');
        bytes[0] = char(MapSize);
        bytes[4] = char(MapSize);
        QByteArray record(23, '\0');
        for (int y = 1; y <= MapSize; ++y) {
            for (int x = 1; x <= MapSize; ++x) {
                record[0] = char((x * 7 + y * 3) % 64);
                record[3] = char((x + y) % 4);
                record[5] = char((x + y) % 2 == 0 ? (x * y) % 25 : 255); // trees: codes 0..24
                bytes += record;
            }
        }
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write the bench map");
        return file;
    }();
    return path;
}

// A deterministic spread of positions.
struct TSpread {
    uint32_t State = 12345;
    int Next(int limit) {
        State = State * 1664525u + 1013904223u;
        return int((State >> 8) % uint32_t(limit));
    }
};

TTreeNode* AddObject(TMissionData& mission, TTreeNode* category, int kind, int x, int y,
                     int building) {
    TMissionTree& tree = mission.Tree();
    TTreeNode* node = tree.AddChild(category, QStringLiteral("item"));
    auto object = std::make_unique<TGenericMissionObject>(kind, node);
    object->X = x;
    object->Y = y;
    object->BuildingType = building;
    object->Damage = building % 3 == 0 ? 10 : 0;
    tree.SetData(node, std::move(object));
    return node;
}

// The mission: eight teams, each with categories of houses, roads and fields; the objects are
// spread over the map. With deletable, team 1's roads category holds 5,000 roads of its own.
struct TBenchMission {
    std::unique_ptr<TMissionData> Mission;
    TTreeNode* DeletableRoads = nullptr;

    explicit TBenchMission(bool deletable) : Mission(std::make_unique<TMissionData>()) {
        MissionData = Mission.get();
        Mission->Busy = true;
        TMissionTree& tree = Mission->Tree();
        tree.Add(QStringLiteral("Generic"));
        TTreeNode* categories[Teams][3];
        for (int t = 0; t < Teams; ++t) {
            TTreeNode* team = tree.Add(QStringLiteral("Team %1").arg(t + 1));
            Mission->AddCurrPlayerObject(team, t);
            categories[t][0] = tree.AddChild(team, QStringLiteral(" Buildings"));
            categories[t][1] = tree.AddChild(team, QStringLiteral(" Roads"));
            categories[t][2] = tree.AddChild(team, QStringLiteral(" Ploughfields"));
        }
        TSpread spread;
        int made = 0;
        if (deletable) {
            DeletableRoads = tree.AddChild(tree.TopLevel(1), QStringLiteral(" More Roads"));
            for (; made < DeletedRoads; ++made)
                AddObject(*Mission, DeletableRoads, uvoRoad, 1 + spread.Next(MapSize - 2),
                          1 + spread.Next(MapSize - 2), 0);
        }
        for (int i = made; i < Objects; ++i) {
            const int team = i % Teams;
            const int sort = (i / Teams) % 3;
            const int kind = sort == 0 ? uvoBuilding : sort == 1 ? uvoRoad : uvoPloughfield;
            AddObject(*Mission, categories[team][sort], kind, 3 + spread.Next(MapSize - 5),
                      3 + spread.Next(MapSize - 5), i % 28);
        }
        Mission->Busy = false;
    }
    ~TBenchMission() {
        Mission.reset();
        MissionData = nullptr;
    }
};

TMapData& SharedMap() {
    static TMapData map;
    static const bool loaded = [] {
        if (!map.LoadMapFile(MapPath(), nullptr))
            qFatal("cannot read the bench map");
        map.DrawMinimap(MapPictures());
        return true;
    }();
    (void)loaded;
    MapData = &map;
    return map;
}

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
        bench.Mission->GridDirty = true;
        bench.Mission->RefreshMap();
        benchmark::DoNotOptimize(bench.Mission->Grid.DisplayList().size());
    }
    state.counters["pictures"] = double(bench.Mission->Grid.DisplayList().size());
}
BENCHMARK(BM_Rebuild)->Unit(benchmark::kMillisecond);

void BM_RefreshSelectionOnly(benchmark::State& state) {
    SharedMap();
    TBenchMission bench(false);
    bench.Mission->GridDirty = true;
    bench.Mission->RefreshMap();
    bench.Mission->Tree().SetSelected(bench.Mission->Tree().Item(100));
    bench.Mission->SetSelected(bench.Mission->Tree().Item(100)->Data());
    for (auto _ : state) {
        bench.Mission->RefreshMap();
        benchmark::DoNotOptimize(bench.Mission->Selected);
    }
}
BENCHMARK(BM_RefreshSelectionOnly)->Unit(benchmark::kMicrosecond);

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
    bench.Mission->GridDirty = true;
    bench.Mission->RefreshMap();
    const QRect view = DensestView(bench.Mission->Grid);
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    const TMapPictures& pictures = MapPictures();
    for (auto _ : state) {
        QPainter painter(&target);
        painter.translate(-view.topLeft());
        PaintMap(painter, view, map, bench.Mission.get(), pictures);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_PaintFullView)->Unit(benchmark::kMillisecond);

void BM_ObjectAt(benchmark::State& state) {
    SharedMap();
    TBenchMission bench(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(ObjectAt(*bench.Mission, 1, 1)); // nothing there: a full walk
}
BENCHMARK(BM_ObjectAt)->Unit(benchmark::kMillisecond);

void BM_DeleteAllRoads(benchmark::State& state) {
    SharedMap();
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<TBenchMission>(true);
        bench->Mission->GridDirty = true;
        bench->Mission->RefreshMap();
        state.ResumeTiming();
        bench->Mission->ProccesDeleteAll(bench->DeletableRoads);
        benchmark::DoNotOptimize(bench->Mission->Grid.DisplayList().size());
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
