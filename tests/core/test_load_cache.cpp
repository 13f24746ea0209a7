// A load keeps its look-ups (team node, multiplayer flag, categories, keywords) for its length.
// Whatever the commands do to the tree on the way (add teams, change the mission type, rename
// teams, select teams that do not exist yet), the tree and the reports must be exactly those of
// the same commands processed one by one without a load, where nothing is kept. The generated
// missions of the speed benchmark load without a report and survive a save and a new load.

#include "Fakes.h"
#include "GeneratedMission.h"
#include "ParserTestKit.h"
#include "ScriptFixtures.h"
#include "TreeDump.h"

#include "MapOf.h"
#include "map/MissionMap.h"
#include "mission/LoadReport.h"
#include "mission/MissionData.h"
#include "mission/MissionTree.h"
#include "mission/TextHelpers.h"
#include "script/Loader.h"
#include "script/Normalise.h"
#include "script/Parser.h"
#include "vocabulary/DialogText.h"

#include <QtTest>

using namespace ulv;

namespace {

// The commands of the script processed one by one as the loader finds them, but outside a load,
// so that no look-up is kept. Quiet as in a load (no map redraw on the way). Without the loader's
// last step (dropping unused teams).
void ProcessOneByOne(TTestMission& mission, const QString& source) {
    const TNormalisedScript script = NormaliseScript(source, false);
    mission.Load().Script = &script;
    MapOf(*mission).SetQuiet(true);
    const QString& text = script.Text;
    for (const int32_t p : script.Commands) {
        // The loader's rule: the keyword ends at the first blank within 50 characters.
        const qsizetype start = qsizetype(p) - 1;
        const qsizetype window = std::min<qsizetype>(50, text.size() - start);
        const qsizetype blank = text.indexOf(u' ', start + 1) - start;
        if (blank <= 1 || blank > window - 2)
            continue;
        const QString keyword = text.mid(start, blank);
        ProcessCommand(mission.Load(), CommandIndex(keyword), text, keyword, p);
    }
    mission.Load().Script = nullptr;
    MapOf(*mission).SetQuiet(false);
}

} // namespace

class TestLoadCache : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { DialogText.LoadTexts(); }
    void sameAsWithoutKeeping_data();
    void sameAsWithoutKeeping();
    void generatedMissionsLoadCleanly_data();
    void generatedMissionsLoadCleanly();
};

void TestLoadCache::sameAsWithoutKeeping_data() {
    QTest::addColumn<QString>("script");
    // Every team is made current once, so that the loader drops none.
    QTest::newRow("more teams later") << ScriptLines(
        {"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 2", "!SET_CURR_PLAYER 0", "!SET_STREET 1 1",
         "!SET_CURR_PLAYER 3 // not there yet", "!SET_STREET 2 2", "!SET_HOUSE 13 4 4",
         "!SET_MAX_PLAYER 4", "!SET_STREET 3 3", "!SET_HOUSE 13 5 5", "!SET_CURR_PLAYER 3",
         "!SET_STREET 4 4", "!SET_CURR_PLAYER 1", "!SET_CURR_PLAYER 2", "!SET_FIELD 6 6",
         "!SET_CURR_PLAYER 0", "!SET_STREET 7 7"});
    QTest::newRow("teams renamed on the way") << ScriptLines(
        {"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 3", "!SET_CURR_PLAYER 2", "!SET_WINEFIELD 1 1",
         "!SET_AI_CHARACTER RECRUTS 3", "!SET_AI_PLAYER", "!SET_AI_CHARACTER RECRUTS 7",
         "!SET_AI_PLAYER", "!SET_AI_DEFENSE 5 5 1 0 3 0", "!SET_CURR_PLAYER 0 // first",
         "!SET_HUMAN_PLAYER 0", "!SET_UNIT 0 2 2", "!SET_CURR_PLAYER 1", "!SET_AI_PLAYER",
         "!SET_AI_CHARACTER RECRUTS 4", "!SET_HUMAN_PLAYER 1", "!ADD_WARE 1 30"});
    QTest::newRow("single-player, then a multiplayer Generic") << ScriptLines(
        {"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 2", "!SET_CURR_PLAYER 1", "!SET_CURR_PLAYER 0",
         "!ADD_WARE_TO_ALL 9 20", "!SET_MULTIPLAYER", "!ADD_WARE_TO_ALL 9 21", "!IF MANY_WARES",
         "!SET_STREET 1 1", "!ENDIF", "!SET_TACTIC", "!CLEAR_UP 4 4 4"});
    // Teams made before "!SET_MULTIPLAYER" keep the mission single-player.
    QTest::newRow("teams before the multiplayer line") << ScriptLines(
        {"!SET_MAX_PLAYER 2", "!SET_STREET 1 1", "!SET_MULTIPLAYER", "!SET_MAP \"b.map\"",
         "!SET_MAX_PLAYER 3", "!SET_CURR_PLAYER 0", "!SET_STREET 2 2", "!IF MEDIUM_WARES",
         "!SET_STREET 3 3", "!ADD_WARE_TO_ALL 9 22", "!ENDIF", "!SET_TACTIC", "!SET_CURR_PLAYER 2",
         "!IF MANY_WARES", "!SET_HOUSE 13 9 9", "!SET_HOUSE_DAMAGE 30", "!ENDIF",
         "!SET_MAP \"c.map\"", "!SET_CURR_PLAYER 1"});
    QTest::newRow("multiplayer from the start") << ScriptLines(
        {"!SET_MULTIPLAYER", "!SET_MAX_PLAYER 2", "!SET_STREET 1 1", "!SET_MAP \"b.map\"",
         "!SET_MAX_PLAYER 3", "!SET_CURR_PLAYER 0", "!SET_STREET 2 2", "!IF MEDIUM_WARES",
         "!SET_STREET 3 3", "!ADD_WARE_TO_ALL 9 22", "!ENDIF", "!SET_TACTIC", "!SET_CURR_PLAYER 2",
         "!IF MANY_WARES", "!SET_HOUSE 13 9 9", "!SET_HOUSE_DAMAGE 30", "!ENDIF",
         "!SET_MAP \"c.map\""});
    QTest::newRow("a second single-player Generic") << ScriptLines(
        {"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 1", "!SET_CURR_PLAYER 0", "!CLEAR_UP 2 2 2",
         "!SET_MAP \"b.map\"", "!CLEAR_UP 3 3 3", "!SET_TACTIC", "!CENTER_SCREEN 7 8"});
    QTest::newRow("generated single-player") << GeneratedMissionScript(1500, false);
    QTest::newRow("generated multiplayer") << GeneratedMissionScript(1500, true);
}

void TestLoadCache::sameAsWithoutKeeping() {
    QFETCH(QString, script);
    TTestMission loaded;
    // Every prefix indexed from the first look-up on, so that every look-up can be kept.
    loaded->Tree().SetScanLimit(0);
    LoadScript(loaded, script);
    TTestMission processed;
    ProcessOneByOne(processed, script);
    QCOMPARE(DumpTree(loaded->Tree()), DumpTree(processed->Tree()));
    QCOMPARE(loaded.Errors.Messages, processed.Errors.Messages);
}

void TestLoadCache::generatedMissionsLoadCleanly_data() {
    QTest::addColumn<bool>("multiplayer");
    QTest::newRow("single-player") << false;
    QTest::newRow("multiplayer") << true;
}

void TestLoadCache::generatedMissionsLoadCleanly() {
    QFETCH(bool, multiplayer);
    const QString script = GeneratedMissionScript(4000, multiplayer);
    QVERIFY(std::abs(CountCommands(script) - 4000) < 50);
    TTestMission first;
    const TLoadResult firstLoad = LoadMission(*first, script, TMissionFileKind::Text);
    // Every line is taken up: the open lists none as not read (a listed line would make the
    // benchmarks time its message rather than the steps after the open).
    QCOMPARE(firstLoad.ReportedCommands, 0);
    QVERIFY2(firstLoad.Unread.empty(), qPrintable(UnreadLinesDetails(firstLoad.Unread).left(500)));
    QCOMPARE(first->IsMultiplayer(), multiplayer);
    const QString saved = GeneratedScript(*first);
    TTestMission second;
    QVERIFY(LoadMission(*second, saved, TMissionFileKind::Text).Ok());
    QCOMPARE(DumpTree(second->Tree()), DumpTree(first->Tree()));
    QCOMPARE(GeneratedScript(*second), saved);
}

QTEST_GUILESS_MAIN(TestLoadCache)
#include "test_load_cache.moc"
