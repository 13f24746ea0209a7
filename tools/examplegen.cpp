// examplegen: writes the demo game folder's maps and the demo missions.
//
//   examplegen EXAMPLES_DIR
//
// writes EXAMPLES_DIR/game/data/mission/sMaps/<map> for every example map and
// EXAMPLES_DIR/missions/<mission>.txt and .dat for every demo mission (tests/support/
// ExampleGame.h). The test test_examples checks that the files in the repository are what
// this writes.

#include "ExampleGame.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

#include <cstdio>

using namespace ulv;

namespace {

bool Write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !file.commit()) {
        std::fprintf(stderr, "examplegen: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1) {
        std::fputs("usage: examplegen EXAMPLES_DIR\n", stderr);
        return 2;
    }
    const QDir root(args.first());
    const QString maps = root.filePath(QStringLiteral("game/data/mission/sMaps"));
    const QString missions = root.filePath(QStringLiteral("missions"));
    if (!QDir().mkpath(maps) || !QDir().mkpath(missions)) {
        std::fputs("examplegen: cannot make the folders\n", stderr);
        return 1;
    }
    bool ok = true;
    for (const TExampleMap& map : ExampleMaps())
        ok &= Write(QDir(maps).filePath(map.FileName), GenerateExampleMap(map));
    for (const TExampleMission& mission : ExampleMissions()) {
        const QString base = QDir(missions).filePath(mission.FileName);
        ok &= Write(base + QStringLiteral(".txt"), ExampleMissionFile(mission, false));
        ok &= Write(base + QStringLiteral(".dat"), ExampleMissionFile(mission, true));
    }
    return ok ? 0 : 1;
}
