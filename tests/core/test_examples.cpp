// The demo game folder: the example maps and missions are what their generator writes, every
// example mission loads without a report, and each names a map of the demo game folder.

#include "ExampleGame.h"
#include "Fakes.h"

#include "map/MapFile.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "script/Loader.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <set>

using namespace ulv;

namespace {

QString ExamplesDir() {
    return QDir(qEnvironmentVariable("ULV_FIXTURES"))
        .absoluteFilePath(QStringLiteral("../../examples"));
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

class TestExamples : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void mapsAreTheGeneratorsOutput_data();
    void mapsAreTheGeneratorsOutput();
    void missionsAreTheGeneratorsOutput_data();
    void missionsAreTheGeneratorsOutput();
    void missionsLoadWithoutReport_data();
    void missionsLoadWithoutReport();
};

void TestExamples::initTestCase() {
    DialogText.LoadTexts();
    QVERIFY2(QDir(ExamplesDir()).exists(), qPrintable(ExamplesDir()));
}

void TestExamples::mapsAreTheGeneratorsOutput_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < ExampleMaps().size(); ++i)
        QTest::newRow(qPrintable(ExampleMaps()[i].FileName)) << int(i);
}

void TestExamples::mapsAreTheGeneratorsOutput() {
    QFETCH(int, index);
    const TExampleMap& map = ExampleMaps()[std::size_t(index)];
    QVERIFY(map.Width <= 128 && map.Height <= 128);
    const QString path = ExamplesDir() + QStringLiteral("/game/data/mission/sMaps/") + map.FileName;
    const QByteArray bytes = ReadAll(path);
    QVERIFY2(bytes == GenerateExampleMap(map),
             "the example map differs from its generator's output: run examplegen");
    const TMapFileContents contents = ReadMapFile(path);
    QCOMPARE(contents.Status, TMapReadStatus::Loaded);
    QCOMPARE(contents.Width, map.Width);
}

void TestExamples::missionsAreTheGeneratorsOutput_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("encoded");
    const auto missions = ExampleMissions();
    for (std::size_t i = 0; i < missions.size(); ++i) {
        QTest::addRow("%s.txt", qPrintable(missions[i].FileName)) << int(i) << false;
        QTest::addRow("%s.dat", qPrintable(missions[i].FileName)) << int(i) << true;
    }
}

void TestExamples::missionsAreTheGeneratorsOutput() {
    QFETCH(int, index);
    QFETCH(bool, encoded);
    const TExampleMission mission = ExampleMissions()[std::size_t(index)];
    const QString path = ExamplesDir() + QStringLiteral("/missions/") + mission.FileName +
                         (encoded ? QStringLiteral(".dat") : QStringLiteral(".txt"));
    const QByteArray expected = ExampleMissionFile(mission, encoded);
    QVERIFY(!expected.isEmpty());
    QVERIFY2(ReadAll(path) == expected,
             "the example mission differs from its generator's output: run examplegen");
}

void TestExamples::missionsLoadWithoutReport_data() {
    QTest::addColumn<QString>("file");
    const QStringList files =
        QDir(ExamplesDir() + QStringLiteral("/missions"))
            .entryList({QStringLiteral("*.dat"), QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    QVERIFY(files.size() >= 4);
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << file;
}

void TestExamples::missionsLoadWithoutReport() {
    QFETCH(QString, file);
    TTestMission mission;
    const QString path = ExamplesDir() + QStringLiteral("/missions/") + file;
    LoadMission(*mission, path,
                file.endsWith(QLatin1String(".txt")) ? TMissionFileKind::Plain
                                                     : TMissionFileKind::Encoded);
    QCOMPARE(mission.Errors.Messages, QStringList());
    QVERIFY(mission->Tree().Count() > 100);
    const TTreeNode* mapNode = mission->FindNode(QStringLiteral("Map File"));
    QVERIFY(mapNode && mapNode->Data());
    QString mapFile = mapNode->Data()->MapFile;
    mapFile.replace(u'\\', u'/');
    QVERIFY2(QFile::exists(ExamplesDir() + QStringLiteral("/game/") + mapFile),
             qPrintable(mapFile));
    // The single-player demo has every house.
    if (file.startsWith(QLatin1String("demo_village"))) {
        std::set<int32_t> buildings;
        int damaged = 0;
        for (int i = 0; i < mission->Tree().Count(); ++i) {
            const TGenericMissionObject* object = mission->Tree().Item(i)->Data();
            if (object && object->Kind == uvoBuilding) {
                buildings.insert(object->BuildingType);
                damaged += object->Damage > 0;
            }
        }
        QCOMPARE(int(buildings.size()), BuildingCount);
        QCOMPARE(damaged, 1);
        QCOMPARE(mission->TeamCount(), 3);
    } else {
        QVERIFY(mission->IsMultiplayer());
    }
}

QTEST_GUILESS_MAIN(TestExamples)
#include "test_examples.moc"
