// The demo game folder: the example maps and missions are what their generator writes, every
// example mission loads without a report, and each names a map of the demo game folder.

#include "EnglishTexts.h"
#include "ExampleGame.h"
#include "Fakes.h"

#include "document/ScriptReread.h"
#include "i18n/CodePage.h"
#include "i18n/Language.h"
#include "i18n/WrittenText.h"
#include "map/MapFile.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <set>

using namespace ulv;

namespace {

// Finds the examples relative to the fixtures folder that the environment names. The result has no
// slash at its end, so callers start what they append with one.
QString ExamplesDir() {
    return QDir(qEnvironmentVariable("ULV_FIXTURES"))
        .absoluteFilePath(QStringLiteral("../../examples"));
}

// Runs the program in the language of the code: its catalog, the vocabulary made of it and the
// mission code page.
bool UseLanguage(const QString& code) {
    // Goes back to English first, so that no text of the language used before is left. For "en"
    // this is all the catalog work there is.
    RestoreEnglishTexts();
    if (code != QLatin1String("en") &&
        !LoadCatalog(FindCatalogFile(code, {qEnvironmentVariable("ULV_CATALOG_DIR")})))
        return false;
    // Has to come after the catalog is loaded, since the vocabulary is made from the texts in
    // force at this moment.
    DialogText.LoadTexts();
    SetMissionCodePage(CodePageForLanguage(code));
    return true;
}

// Gives an empty array when the file can't be opened, the same as for an empty file. A caller that
// compares the result must know that its expected bytes are not empty.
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
    void savedInOneLanguageOpensInAnother_data();
    void savedInOneLanguageOpensInAnother();
};

// When a check fails here, Qt Test runs none of the test functions, so a wrong fixtures path is
// reported once, with the folder it led to, and not as a failure of every row.
void TestExamples::initTestCase() {
    DialogText.LoadTexts();
    SetWrittenLanguageCatalogDirs({qEnvironmentVariable("ULV_CATALOG_DIR")});
    QVERIFY2(QDir(ExamplesDir()).exists(), qPrintable(ExamplesDir()));
}

void TestExamples::mapsAreTheGeneratorsOutput_data() {
    QTest::addColumn<int>("index");
    // The row carries the index and not the map, which would have to be a meta type to be a
    // column.
    for (std::size_t i = 0; i < ExampleMaps().size(); ++i)
        QTest::newRow(qPrintable(ExampleMaps()[i].FileName)) << int(i);
}

void TestExamples::mapsAreTheGeneratorsOutput() {
    QFETCH(int, index);
    const TExampleMap& map = ExampleMaps()[std::size_t(index)];
    QVERIFY(map.Width <= 128 && map.Height <= 128);
    const QString path = ExamplesDir() + QStringLiteral("/game/data/mission/sMaps/") + map.FileName;
    const QByteArray bytes = ReadAll(path);
    // Compares the whole file byte by byte. QVERIFY2 is used for its message, which tells how to
    // bring the file up to date after a change to the generator.
    QVERIFY2(bytes == GenerateExampleMap(map),
             "the example map differs from its generator's output: run examplegen");
    // Equal bytes only show that file and generator agree; reading the file shows that the program
    // accepts what the generator writes.
    const TMapFileContents contents = ReadMapFile(path);
    QCOMPARE(contents.Status, TMapReadStatus::Loaded);
    QCOMPARE(contents.Width, map.Width);
}

void TestExamples::missionsAreTheGeneratorsOutput_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("encoded");
    const auto missions = ExampleMissions();
    for (std::size_t i = 0; i < missions.size(); ++i) {
        // Each mission is stored twice, as plain text and encoded, and both files are checked
        // against the same generator.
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
    // Needed because ReadAll gives an empty array for a missing file: an empty expected value
    // would then match it.
    QVERIFY(!expected.isEmpty());
    QVERIFY2(ReadAll(path) == expected,
             "the example mission differs from its generator's output: run examplegen");
}

void TestExamples::missionsLoadWithoutReport_data() {
    QTest::addColumn<QString>("file");
    // Lists the files that are in the folder, not the generator's missions, so a mission added by
    // hand is tested too.
    const QStringList files =
        QDir(ExamplesDir() + QStringLiteral("/missions"))
            .entryList({QStringLiteral("*.dat"), QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    // Keeps the test from passing on an empty or half-filled folder.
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
    // Compared with an empty list, not by its size, so that a failure prints the messages.
    QCOMPARE(mission.Errors.Messages, QStringList());
    QVERIFY(mission->Tree().Count() > 100);
    const TTreeNode* mapNode = mission->FindNode(QStringLiteral("Map File"));
    QVERIFY(mapNode && mapNode->Data());
    QString mapFile = mapNode->Data()->MapFile;
    // Mission files write the map path with backslashes, which are no separators outside Windows.
    // Only this copy is changed, not the mission.
    mapFile.replace(u'\\', u'/');
    QVERIFY2(QFile::exists(ExamplesDir() + QStringLiteral("/game/") + mapFile),
             qPrintable(mapFile));
    // The single-player demo has every house.
    if (file.startsWith(QLatin1String("demo_village"))) {
        // A set counts a repeated type once, so its size reaches BuildingCount only when that many
        // different types stand in the mission.
        std::set<int32_t> buildings;
        int damaged = 0;
        for (int i = 0; i < mission->Tree().Count(); ++i) {
            const TGenericMissionObject* object = mission->Tree().Item(i)->Data();
            // A tree node may have no object, so the pointer is tested before the kind.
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

// A mission the editor saved with one language running opens with any other without a report:
// its headings and names are the editor's own, whatever the language it wrote them in; and the
// Script page's text of it loses nothing on its way to the Map page.
void TestExamples::savedInOneLanguageOpensInAnother_data() {
    // Every pair of languages is tested, a language with itself included. Three languages would
    // give 2 files x 3 x 3 = 18 rows.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("reader");
    for (const char* file : {"demo_village.dat", "demo_multiplayer.dat"}) {
        for (const QString& writer : OfferedLanguageCodes()) {
            for (const QString& reader : OfferedLanguageCodes()) {
                QTest::addRow("%s, saved in %s, opened in %s", file, qPrintable(writer),
                              qPrintable(reader))
                    << QString::fromLatin1(file) << writer << reader;
            }
        }
    }
}

void TestExamples::savedInOneLanguageOpensInAnother() {
    QFETCH(QString, file);
    QFETCH(QString, writer);
    QFETCH(QString, reader);
    // Held for the whole function, so that it also takes effect when a failed check returns early.
    const test::TEnglishOnExit english;
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.dat"));
    {
        // The inner block ends the writer's mission before the language changes. Only the saved
        // file passes from one language to the other.
        QVERIFY(UseLanguage(writer));
        TTestMission mission;
        const TLoadResult opened =
            LoadMission(*mission, ExamplesDir() + QStringLiteral("/missions/") + file,
                        TMissionFileKind::Encoded);
        // Lines lost already at this first load would be absent from the saved file, and the
        // checks below could not notice them.
        QCOMPARE(opened.Unread.size(), std::size_t(0));
        QVERIFY(SaveMission(*mission, saved, TMissionFileKind::Encoded));
    }
    QVERIFY(UseLanguage(reader));
    TTestMission mission;
    const TLoadResult opened = LoadMission(*mission, saved, TMissionFileKind::Encoded);
    QStringList named;
    // Keeps line number and text, so that a failure names the lines the reader did not understand.
    for (const TUnreadLine& line : opened.Unread)
        named << QString::number(line.Line) + QStringLiteral(": ") + line.Text;
    QCOMPARE(named, QStringList());
    QVERIFY(opened.Ok());
    // Works on the text of the saved file and not on the mission just loaded, as the Script page
    // does.
    const TScriptRereadCheck check =
        CheckScriptReread(ReadMissionFileText(saved, TMissionFileKind::Encoded));
    QStringList lost;
    for (const TLostLine& line : check.Lost)
        lost << QString::number(line.Row) + QStringLiteral(": ") + line.Text;
    QCOMPARE(lost, QStringList());
}

QTEST_GUILESS_MAIN(TestExamples)
#include "test_examples.moc"
