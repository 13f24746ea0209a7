#pragma once

// The demo game folder under examples/: made-up game maps and demo missions, all generated here
// so that the files in the repository can be checked against their generator (and rewritten by
// tools/examplegen).
//
//   examples/game/data/mission/sMaps/<name>.map   the maps of ExampleMaps()
//   examples/missions/<name>.txt and .dat          the missions of ExampleMissions(), plain and
//                                                  encoded
//
// The maps have hills, water, forest and open ground; each has clearings of grass and bare earth
// where the demo missions' villages stand. Everything is computed with integers, so the output
// is the same on every machine.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace ulv {

// Open, flat ground for a village: no water, rock or trees within Radius tiles of the centre
// (mission position X, Y).
struct TClearing {
    int X;
    int Y;
    int Radius;
};

struct TExampleMap {
    QString FileName; // below data/mission/sMaps/
    int Width;
    int Height;
    uint32_t Seed;
    int WaterLevel; // 0..100: how much of the map lies under water
    std::vector<TClearing> Clearings;
};

const std::vector<TExampleMap>& ExampleMaps();
// The map file's bytes.
QByteArray GenerateExampleMap(const TExampleMap& map);

struct TExampleMission {
    QString FileName; // without extension, below examples/missions/
    QString Script;   // the mission as a script: load it and save it to get the files
};

// The single-player demo (three teams, every house, roads joining every entrance, fields, a
// damaged house, units) and the multiplayer demo.
std::vector<TExampleMission> ExampleMissions();

// The bytes of a mission's file as the editor saves it after loading its script: plain text, or
// encoded. Empty when the script could not be loaded or saved without a report.
QByteArray ExampleMissionFile(const TExampleMission& mission, bool encoded);

// The game path of a map as missions name it: data\mission\sMaps\<name>.
QString ExampleMapGamePath(const TExampleMap& map);

} // namespace ulv
