#pragma once

// The map view's benchmark mission at its largest: a 220 x 220 map with a tree on every other
// tile and 20,000 houses, roads and fields of eight teams, each team with the categories
// "Buildings", "Roads" and "Ploughfields". Shared by the map benchmarks.

#include "MapOf.h"
#include "map/MapData.h"
#include "map/MapPictures.h"
#include "map/MissionMap.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "vocabulary/Types.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace ulv::bench {

inline constexpr int MapSize = 220;
inline constexpr int Objects = 20000;
inline constexpr int Teams = 8;
inline constexpr int DeletedRoads = 5000;

// The map file, written once into a temporary folder.
inline QString MapPath() {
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

inline TTreeNode* AddObject(TMissionData& mission, TTreeNode* category, int kind, int x, int y,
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

inline TTreeNode* AddCategory(TMissionData& mission, TTreeNode* team, const char* text,
                              int subKind) {
    TMissionTree& tree = mission.Tree();
    TTreeNode* node = tree.AddChild(team, QLatin1String(text));
    auto object = std::make_unique<TGenericMissionObject>(0, node);
    object->SubKind = subKind;
    tree.SetData(node, std::move(object));
    return node;
}

// The mission, made the current one: eight teams, each with categories of houses, roads and
// fields; the objects are spread over the map. With deletable, team 1's " More Roads" category
// holds 5,000 roads of its own.
inline TMapData& SharedMap();

struct TBenchMission {
    std::unique_ptr<TMissionData> Mission;
    TTreeNode* DeletableRoads = nullptr;

    explicit TBenchMission(bool deletable) : Mission(std::make_unique<TMissionData>()) {
        MapOf(*Mission).SetQuiet(true);
        MapOf(*Mission).SetGameMap(&SharedMap());
        TMissionTree& tree = Mission->Tree();
        tree.Add(QStringLiteral("Generic"));
        TTreeNode* categories[Teams][3];
        for (int t = 0; t < Teams; ++t) {
            TTreeNode* team = tree.Add(QStringLiteral("Team %1").arg(t + 1));
            Mission->AddCurrPlayerObject(team, t);
            categories[t][0] = AddCategory(*Mission, team, "Buildings", uvoBuilding);
            categories[t][1] = AddCategory(*Mission, team, "Roads", uvoRoad);
            categories[t][2] = AddCategory(*Mission, team, "Ploughfields", uvoPloughfield);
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
        MapOf(*Mission).SetQuiet(false);
    }
    ~TBenchMission() { Mission.reset(); }
    TBenchMission(const TBenchMission&) = delete;
    TBenchMission& operator=(const TBenchMission&) = delete;
};

// The map, read once; every bench mission is shown on it.
inline TMapData& SharedMap() {
    static TMapData map;
    static const bool loaded = [] {
        if (!map.LoadMapFile(MapPath(), nullptr))
            qFatal("cannot read the bench map");
        map.DrawMinimap(MapPictures());
        return true;
    }();
    (void)loaded;
    return map;
}

} // namespace ulv::bench
