// The command table, the name lists, the colour table, the code tables and
// their lookups.

#include "EnglishTexts.h"

#include "i18n/Strings.h"
#include "mission/Errors.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <vector>

using namespace ulv;
using namespace ulv::test;

namespace {

// Works on a copy, because the order of a code table has a meaning: the index is the position in
// the list. Duplicates stay in the result, so a comparison with Range also shows a code that
// occurs twice.
template <std::size_t N> std::vector<int32_t> Sorted(const std::array<int32_t, N>& codes) {
    std::vector<int32_t> result(codes.begin(), codes.end());
    std::sort(result.begin(), result.end());
    return result;
}

// Both ends are included: Range(24, 31) gives eight values, and a first above last gives none.
// last must be below the largest int32_t, or the counter would overflow before the loop could end.
std::vector<int32_t> Range(int32_t first, int32_t last) {
    std::vector<int32_t> result;
    for (int32_t i = first; i <= last; ++i)
        result.push_back(i);
    return result;
}

// Position lookups by name, for table-driven tests.
const std::map<QString, std::function<int32_t(int32_t)>>& Lookups() {
    // Test data rows name a lookup by its key here, since a plain string fits in a data column
    // without further registration. The map is built once and handed out by reference. The lambdas
    // fix the object kind for ListIndexOfCode; the last two pass kinds on either side of the
    // object table to test its bounds.
    static const std::map<QString, std::function<int32_t(int32_t)>> lookups = {
        {"Building", BuildingListIndex},
        {"Unit", UnitListIndex},
        {"Animal", AnimalListIndex},
        {"Ware", WareListIndex},
        {"Goal", GoalListIndex},
        {"Weapon", WeaponListIndex},
        {"Troup", TroopListIndex},
        {"Ally", AllyListIndex},
        {"AITroup", AITroopListIndex},
        {"UnitKind", [](int32_t code) { return ListIndexOfCode(code, uvoUnit); }},
        {"StoreUnitKind", [](int32_t code) { return ListIndexOfCode(code, uvoUnitByStoreHouse); }},
        {"AnimalKind", [](int32_t code) { return ListIndexOfCode(code, uvoAnimals); }},
        {"BuildingKind", [](int32_t code) { return ListIndexOfCode(code, uvoBuilding); }},
        {"RoadKind", [](int32_t code) { return ListIndexOfCode(code, uvoRoad); }},
        {"TroopKind", [](int32_t code) { return ListIndexOfCode(code, uvoTroops); }},
        {"NegativeKind", [](int32_t code) { return ListIndexOfCode(code, -1); }},
        {"KindPastTable", [](int32_t code) { return ListIndexOfCode(code, ObjectTypeCount); }},
    };
    return lookups;
}

// Runs the read and expects it to throw TUlvError. Another exception type is not caught here and
// goes on to the caller, so it can't be mistaken for the range failure.
template <class F> void VerifyRangeFailure(F&& read) {
    try {
        read();
        QFAIL("expected a range-check failure");
    } catch (const TUlvError& error) {
        // The type alone is not enough: TUlvError carries different kinds of failure, and a bad
        // position must be reported as InvalidInteger.
        QCOMPARE(error.Kind(), TFailureKind::InvalidInteger);
    }
}

} // namespace

// The tests share the global DialogText, filled once before the first of them and then only read.
// Tests that need an unfilled or altered table make their own TUlvDialogTextObject, so the order
// of the tests does not matter.
class TestVocabulary : public QObject {
    Q_OBJECT

  private slots:
    // Runs once, ahead of the data functions too. This matters because exactWording_data reads the
    // texts while it builds its rows.
    void initTestCase() { RestoreEnglish(); }

    void newInstanceIsEmpty() {
        // LoadTexts is deliberately not called on this instance, so the loops see the state left
        // by construction: empty strings, zero counts and ulvEditXY as the layout.
        const auto fresh = std::make_unique<TUlvDialogTextObject>();
        for (const TUlvObjectInfo& row : fresh->ObjectInfo) {
            QVERIFY(row.Name.isEmpty() && row.Keyword.isEmpty() && row.Description.isEmpty());
            QCOMPARE(row.Layout, ulvEditXY);
            QCOMPARE(row.ParamCount, 0);
        }
        for (const TUlvColorInfo& colour : fresh->ColorInfo) {
            QVERIFY(colour.Name.isEmpty() && colour.Remap.isEmpty());
            QCOMPARE(colour.PaletteIndex, 0);
        }
        QVERIFY(fresh->BuildingNames[0].isEmpty());
    }

    // The keywords and parameter counts are what the parser and the writer rely on.
    void commandTable_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("paramCount");
        QTest::addColumn<QString>("title");
        // The index is written out in each row, so the numbers themselves are pinned as well as
        // the contents. Inserting an object kind in the middle of the table would shift the later
        // rows and fail here.
        const struct {
            int Index;
            const char* Keyword;
            TUlvDlgLayout Layout;
            int ParamCount;
            const char* Title;
        } rows[] = {
            {0, "NULL", ulvEditNull, 0, "Null"},
            {1, "SET_STREET", ulvEditXY, 2, "Road"},
            {2, "SET_WINEFIELD", ulvEditXY, 2, "Wine Field"},
            {3, "SET_FIELD", ulvEditXY, 2, "Plough Field"},
            {4, "CENTER_SCREEN", ulvEditXY, 2, "Center Screen"},
            {5, "SET_HOUSE", ulvEditXYDropDown, 3, "Building"},
            {6, "SET_UNIT", ulvEditXYDropDown, 3, "Unit"},
            {7, "SET_UNIT", ulvEditXYDropDown, 3, "Animal"},
            {8, "SET_UNIT_BY_STOCK", ulvEditDropDown, 1, "Unit at Storehouse"},
            {9, "BLOCK_HOUSE", ulvEditDropDown, 1, "Block Building"},
            {10, "RELEASE_HOUSE", ulvEditDropDown, 1, "Pre-allow Building"},
            {11, "ADD_WARE", ulvEditNumDropDown, 2, "Ware in Storehouse"},
            {12, "ADD_WEAPON", ulvEditNumDropDown, 2, "Weapon in Barracks"},
            {13, "SET_ALLIANCE", ulvEditNumDropDown, 2, "Alliance"},
            {14, "SET_HOUSE_DAMAGE", ulvEditNum, 1, "Building Damage"},
            {15, "SET_CURR_PLAYER", ulvEditNum, 1, "Set Current Team"},
            {16, "ENABLE_PLAYER", ulvEditNum, 1, "Enable Team"},
            {17, "SET_MAX_PLAYER", ulvEditNum, 1, "Max Teams"},
            {18, "SET_AI_START_POSITION", ulvEditXY, 2, "AI Start Position"},
            {19, "ADD_GOAL", ulvEditNumDropDownDropDown, 4, "Goal"},
            {20, "ADD_LOST_GOAL", ulvEditNumDropDownDropDown, 4, "Lost Goal"},
            {21, "CLEAR_UP", ulvEditXYNum, 3, "Reveal Map"},
            {22, "SET_AI_PLAYER", ulvEditNoDlg, 0, "AI Team"},
            {23, "SET_HUMAN_PLAYER", ulvEditNum, 1, "Human Team"},
            {24, "SET_AI_CHARACTER RECRUTS", ulvEditNum, 1, "AI Max Recruts"},
            {25, "SET_AI_CHARACTER RECRUT_COUNT", ulvEditNum, 1, "AI Recrut Timer"},
            {26, "SET_AI_CHARACTER WORKER_FACTOR", ulvEditNum, 1, "AI Max Serfs"},
            {27, "SET_AI_CHARACTER CONSTRUCTORS", ulvEditNum, 1, "AI Max Labours"},
            {28, "SET_AI_CHARACTER MAX_SOLDIER", ulvEditNum, 1, "AI Max Troops"},
            {29, "SET_AI_CHARACTER TOWN_DEFENSE", ulvEditNum, 1, "AI Town Defence"},
            {30, "ADD_WARE_TO_SECOND", ulvEditNumDropDown, 2, "Ware to Second Storehouse"},
            {31, "SEND_GROUP", ulvEditXYDir, 3, "Move Troops"},
            {32, "SET_GROUP", ulvEditTroop, 6, "Troops"},
            {33, "ATTACK_POSITION", ulvEditXY, 2, "Troop Attack"},
            {34, "ADD_GOAL", ulvEditXY, 4, "Display Message"},
            {35, "SET_AI_NO_BUILD", ulvEditNoDlg, 0, "AI No Build"},
            {36, "SET_TACTIC", ulvEditNoDlg, 0, "All Fighting"},
            {37, "SET_GROUP_FOOD", ulvEditNoDlg, 0, "Set Group Condition to Full"},
            {38, "RELEASE_ALL_HOUSES", ulvEditNoDlg, 0, "Allow All Buildings"},
            {39, "SET_AI_CHARACTER TROUP_PARAM", ulvEditXYDropDown, 4, "AI Defence Formation"},
            {40, "SET_AI_DEFENSE", ulvEditAIDefence, 6, "AI Defence"},
            {41, "SET_STOCK", ulvEditXY, 2, "Storehouse"},
            {42, "SET_MAP_COLOR", ulvEditDropDown, 1, "Mini Map Color"},
            {43, "SET_NEW_REMAP", ulvEditDropDown, 8, "Team Color"},
            {44, "ADD_WARE_TO_ALL", ulvEditNumDropDown, 2, "Ware to All Players Storehouse"},
            {45, "", ulvEditAIAttack, 4, "AI Attack"},
            {46, "", ulvEditXY, 0, ""},
            {47, "SET_MULTIPLAYER", ulvEditNull, 0, "Set Multiplayer"},
            {48, "CLEAR_UP", ulvEditNum, 3, "Clear All"},
        };
        // Stops the build when an object kind is added without a row here, so the expected table
        // can't fall behind unnoticed.
        static_assert(std::size(rows) == ObjectTypeCount);
        // The index goes into the row name because it alone is sure to be distinct and present:
        // row 46 has an empty title.
        for (const auto& row : rows)
            QTest::addRow("%d %s", row.Index, row.Title)
                << row.Index << QString::fromLatin1(row.Keyword) << int(row.Layout)
                << row.ParamCount << QString::fromLatin1(row.Title);
    }
    void commandTable() {
        QFETCH(int, index);
        const TUlvObjectInfo& row = DialogText.ObjectInfo[index];
        // QTEST compares with the named column of the current data row and needs the same type on
        // both sides, hence the cast of the layout to int below.
        QTEST(row.Keyword, "keyword");
        QTEST(int(row.Layout), "layout");
        QTEST(row.ParamCount, "paramCount");
        QTEST(row.Name, "title");
    }

    void duplicateKeywordsAreExactlyTheKnownThree() {
        std::map<QString, std::vector<int>> rowsByKeyword;
        for (int i = 0; i < ObjectTypeCount; ++i) {
            // Rows 45 and 46 both have an empty keyword. Without this test they would be reported
            // as a fourth duplicate.
            if (!DialogText.ObjectInfo[i].Keyword.isEmpty())
                rowsByKeyword[DialogText.ObjectInfo[i].Keyword].push_back(i);
        }
        std::map<QString, std::vector<int>> duplicates;
        for (const auto& [keyword, rows] : rowsByKeyword) {
            if (rows.size() > 1)
                duplicates[keyword] = rows;
        }
        // For these keywords the name does not settle the row, so code that maps a keyword to a
        // row has to look further. For SET_UNIT the code can decide: units use 0 to 13 and animals
        // 24 to 31, as codeTableContents shows.
        const std::map<QString, std::vector<int>> expected = {
            {"ADD_GOAL", {19, 34}}, {"CLEAR_UP", {21, 48}}, {"SET_UNIT", {6, 7}}};
        QVERIFY(duplicates == expected);
    }

    void twoWordKeywords() {
        for (int i = 0; i < ObjectTypeCount; ++i) {
            const QString& keyword = DialogText.ObjectInfo[i].Keyword;
            // The two-word keywords are the run of AI limits, rows 24 to 29, and the defence
            // formation in row 39. The first word is the same in all of them, so it is the second
            // that tells them apart.
            const bool twoWords =
                (i >= uvoAIMaxRecruits && i <= uvoAITownDefence) || i == uvoDefenceFormation;
            // Counting blanks checks both sides: exactly one in a two-word keyword and none in the
            // others, so a stray blank at the end of a keyword fails as well.
            QCOMPARE(keyword.count(u' '), twoWords ? 1 : 0);
            if (twoWords)
                QVERIFY(keyword.startsWith(u"SET_AI_CHARACTER "));
        }
    }

    void rowsWithoutKeywordOrDescription() {
        // The AI attack has a name and a description but no single command of its own in the
        // table, while the set-map row is empty in all three texts.
        const TUlvObjectInfo& attack = DialogText.ObjectInfo[uvoAIAttack];
        QVERIFY(attack.Keyword.isEmpty());
        QVERIFY(!attack.Description.isEmpty());
        const TUlvObjectInfo& setMap = DialogText.ObjectInfo[uvoSetMap];
        QVERIFY(setMap.Name.isEmpty() && setMap.Keyword.isEmpty() && setMap.Description.isEmpty());

        const std::vector<int> noDescription = {22, 35, 36, 37, 38, 46, 47, 48};
        for (int i = 0; i < ObjectTypeCount; ++i) {
            const bool empty =
                std::find(noDescription.begin(), noDescription.end(), i) != noDescription.end();
            // Compared for equality, so the test works both ways: a row in the list must have no
            // description, and a row outside it must have one. The row number is given as the
            // message, since the loop has no data row name.
            QVERIFY2(DialogText.ObjectInfo[i].Description.isEmpty() == empty,
                     qPrintable(QString::number(i)));
        }
    }

    void loadTextsLeavesSetMapRowAlone() {
        // A local instance, because the row is filled with marker values that must not reach the
        // shared table. LoadTexts has to leave both the text and the count of this row as it finds
        // them.
        TUlvDialogTextObject texts;
        texts.ObjectInfo[uvoSetMap].Name = "kept";
        texts.ObjectInfo[uvoSetMap].ParamCount = 7;
        texts.LoadTexts();
        QCOMPARE(texts.ObjectInfo[uvoSetMap].Name, QString("kept"));
        QCOMPARE(texts.ObjectInfo[uvoSetMap].ParamCount, 7);
    }

    void fixedAndSharedTexts() {
        QCOMPARE(DialogText.ObjectInfo[uvoNull].Description,
                 QString("This is a null type. You shouldn't be seeing this!"));
        // The same thing must have the same name in each list where it appears, or the user would
        // meet two words for it. These checks tie the lists together without fixing the wording.
        QCOMPARE(DialogText.BuildingNames[uvbStorehouse],
                 DialogText.ObjectInfo[uvoSetStorehouse].Name);
        QCOMPARE(DialogText.MissionTypeNames[int(TMissionType::AllFighting)],
                 DialogText.ObjectInfo[uvoAllFighting].Name);
        QCOMPARE(DialogText.WareNames[uvwFish], DialogText.AnimalNames[uvaFish]);
        // The weapons are also wares. Their names form an unbroken run in the ware list, starting
        // at the wooden shield and in the order of the weapon list, so a change of order in one
        // list must be made in the other.
        for (int i = 0; i < WeaponCount; ++i)
            QCOMPARE(DialogText.WareNames[uvwWoodenShield + i], DialogText.WeaponNames[i]);
        const QStringList goals = {"important buildings", "all troops",
                                   "important economic buildings", "all schools",
                                   "military buildings"};
        for (int i = 0; i < GoalCount; ++i)
            QCOMPARE(DialogText.GoalNames[i], goals[i]);
    }

    // Texts whose exact wording is easy to get wrong: typos, quotes, backslashes.
    void exactWording_data() {
        // The actual text is stored in the row together with the expected one, so all cases share
        // one short test function. The expected strings are meant letter for letter, including
        // their unusual spellings.
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unit desc quotes")
            << DialogText.ObjectInfo[uvoUnit].Description
            << QString("Place a unit in a square. Note: if you are putting serf or labourers I "
                       "recommend you use \"Place Unit at Storehouse\", as this is easier.");
        QTest::newRow("message desc backslashes")
            << DialogText.ObjectInfo[uvoSendMessage].Description
            << QString("Make a message be displayed at a set time in seconds. The message number "
                       "is an index into the file data\\misc\\text.lib You might be able to add "
                       "new messages to this, however it would be safer to find one from an "
                       "existing mission and use that.");
        QTest::newRow("enable team desc")
            << DialogText.ObjectInfo[uvoEnableTeam].Description
            << QString("Enable the current team. Put this bellow the Set Current Team. You should "
                       "also have a Set Human Team/Set AI Team");
        QTest::newRow("road desc start")
            << DialogText.ObjectInfo[uvoRoad].Description.left(54)
            << QString("Set the X and Y for where you want the sqaure of road.");
        QTest::newRow("max troops desc start")
            << DialogText.ObjectInfo[uvoAIMaxTroops].Description.left(62)
            << QString("Set the maximum amount of troops the AI will have at one time.");
        QTest::newRow("swine farm")
            << DialogText.BuildingNames[uvbSwineFarm] << QString("Swine farm");
        QTest::newRow("watchtower")
            << DialogText.BuildingNames[uvbWatchTower] << QString("WatchTower");
        QTest::newRow("moroon") << DialogText.ColorInfo[uvcMoroon].Name << QString("Moroon");
        QTest::newRow("lilipad") << DialogText.AnimalNames[uvaSeaLeaf] << QString("Lilipad");
        QTest::newRow("attack type 2") << DialogText.AIAttackTypeNames[uaaForeverTakeAll]
                                       << QString("Forever - Take all troops");
        QTest::newRow("goal state 0") << DialogText.GoalStatusNames[uvgsSave] << QString("Retain");
        QTest::newRow("ballista") << DialogText.TroopNames[uvtBallista] << QString("Ballista");
        QTest::newRow("recruit") << DialogText.UnitNames[uvuRecruit] << QString("Recruit");
        QTest::newRow("horses") << DialogText.WareNames[uvwHorse] << QString("Horses");
        QTest::newRow("custom xy")
            << DialogText.AIAttackTargetNames[uaatCustomXY] << QString("Custom X Y");
        QTest::newRow("back line") << DialogText.AILineNames[ualBack] << QString("Back Line");
        QTest::newRow("allied") << DialogText.AllyNames[uvalAllied] << QString("Allied");
        QTest::newRow("anti-horse")
            << DialogText.AITroopNames[uatLancePikeMen] << QString("Anti-horse");
        QTest::newRow("mp all fighting")
            << DialogText.MissionTypeNames[int(TMissionType::MultiplayerAllFighting)]
            << QString("Multiplayer All Fighting");
    }
    void exactWording() {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // The lists have a fixed size, so a text that was never loaded does not shorten a list but
    // leaves an empty string. That is why sizes and contents are checked separately.
    void everyListIsFilled() {
        QCOMPARE(DialogText.BuildingNames.size(), 28u);
        QCOMPARE(DialogText.UnitNames.size(), 14u);
        QCOMPARE(DialogText.TroopNames.size(), 16u);
        QCOMPARE(DialogText.AnimalNames.size(), 8u);
        QCOMPARE(DialogText.WareNames.size(), 28u);
        QCOMPARE(DialogText.WeaponNames.size(), 11u);
        QCOMPARE(DialogText.AITroopNames.size(), 4u);
        QCOMPARE(DialogText.AILineNames.size(), 2u);
        QCOMPARE(DialogText.AIAttackTypeNames.size(), 3u);
        QCOMPARE(DialogText.AIAttackTargetNames.size(), 4u);
        QCOMPARE(DialogText.AllyNames.size(), 2u);
        QCOMPARE(DialogText.GoalNames.size(), 5u);
        QCOMPARE(DialogText.GoalStatusNames.size(), 2u);
        QCOMPARE(DialogText.ColorInfo.size(), 61u);
        QCOMPARE(DialogText.MissionTypeNames.size(), 4u);
        QCOMPARE(DialogText.ObjectInfo.size(), 49u);

        // A generic lambda, because the lists differ in length and so in type. It stops at the
        // first empty name.
        const auto allFilled = [](const auto& list) {
            return std::none_of(list.begin(), list.end(),
                                [](const QString& name) { return name.isEmpty(); });
        };
        QVERIFY(allFilled(DialogText.BuildingNames));
        QVERIFY(allFilled(DialogText.UnitNames));
        QVERIFY(allFilled(DialogText.TroopNames));
        QVERIFY(allFilled(DialogText.AnimalNames));
        QVERIFY(allFilled(DialogText.WareNames));
        QVERIFY(allFilled(DialogText.WeaponNames));
        QVERIFY(allFilled(DialogText.AITroopNames));
        QVERIFY(allFilled(DialogText.AILineNames));
        QVERIFY(allFilled(DialogText.AIAttackTypeNames));
        QVERIFY(allFilled(DialogText.AIAttackTargetNames));
        QVERIFY(allFilled(DialogText.AllyNames));
        QVERIFY(allFilled(DialogText.GoalNames));
        QVERIFY(allFilled(DialogText.GoalStatusNames));
        QVERIFY(allFilled(DialogText.MissionTypeNames));
        // The colours are structures, so their names are checked one by one. ObjectInfo is left
        // out altogether, since its set-map row is empty by design.
        for (const TUlvColorInfo& colour : DialogText.ColorInfo)
            QVERIFY(!colour.Name.isEmpty());
        // Names within one list are distinct, so a combo box never shows a choice twice.
        QCOMPARE(QStringList(DialogText.BuildingNames.begin(), DialogText.BuildingNames.end())
                     .removeDuplicates(),
                 0);
        QCOMPARE(QStringList(DialogText.WareNames.begin(), DialogText.WareNames.end())
                     .removeDuplicates(),
                 0);
    }

    void colourTable() {
        // The custom entry is the last row, 60. Having palette index 0 and no remap sets it apart
        // from the real colours, which must have both.
        const TUlvColorInfo& custom = DialogText.ColorInfo[uvcUnknown];
        QCOMPARE(custom.Name, QString("Custom"));
        QCOMPARE(custom.PaletteIndex, 0);
        QVERIFY(custom.Remap.isEmpty());

        // Accepts exactly eight numbers of one to three digits with a single blank between them.
        // The anchors reject blanks at either end; the size of the numbers is not checked.
        const QRegularExpression eightNumbers("^\\d{1,3}( \\d{1,3}){7}$");
        std::map<int32_t, std::vector<int>> rowsByPalette;
        std::map<QString, std::vector<int>> rowsByRemap;
        // The loop stops before the custom row, which would fail both checks. Rows are gathered
        // under their palette index and remap, so that a value used twice collects two row
        // numbers.
        for (int row = 0; row < uvcUnknown; ++row) {
            const TUlvColorInfo& colour = DialogText.ColorInfo[row];
            // Zero is excluded because it belongs to the custom entry; a real colour with index 0
            // could not be told apart from it.
            QVERIFY2(colour.PaletteIndex > 0 && colour.PaletteIndex < 256,
                     qPrintable(QString::number(row)));
            QVERIFY2(eightNumbers.match(colour.Remap).hasMatch(), qPrintable(colour.Remap));
            rowsByPalette[colour.PaletteIndex].push_back(row);
            rowsByRemap[colour.Remap].push_back(row);
        }
        std::map<int32_t, std::vector<int>> sharedPalettes;
        for (const auto& [palette, rows] : rowsByPalette)
            if (rows.size() > 1)
                sharedPalettes[palette] = rows;
        // Rows 2 and 4 share palette index 43 but have different remaps, so the palette index
        // alone can't name the colour. Rows 34 and 41 agree in both values and can't be told apart
        // by either.
        QVERIFY(
            (sharedPalettes == std::map<int32_t, std::vector<int>>{{43, {2, 4}}, {165, {34, 41}}}));
        std::vector<std::vector<int>> sharedRemaps;
        for (const auto& [remap, rows] : rowsByRemap)
            if (rows.size() > 1)
                sharedRemaps.push_back(rows);
        QVERIFY((sharedRemaps == std::vector<std::vector<int>>{{34, 41}}));
    }

    void colourLookups_data() {
        QTest::addColumn<bool>("byPalette");
        QTest::addColumn<int>("palette");
        QTest::addColumn<QString>("remap");
        QTest::addColumn<int>("row");
        // Rows 2 and 4 both have index 43 and the expected answer is 4, so on a tie the later row
        // wins. A search that stopped at the first match would return 2.
        QTest::newRow("43 shared: later row") << true << 43 << QString() << 4;
        QTest::newRow("165 shared: later row") << true << 165 << QString() << 41;
        // Row 60 is the custom entry. It is the answer for 0, its own index, and equally for
        // values that no row has, so a caller gets a usable row for any number.
        QTest::newRow("palette 0 is custom") << true << 0 << QString() << 60;
        QTest::newRow("unknown palette") << true << 999 << QString() << 60;
        QTest::newRow("negative palette") << true << -1 << QString() << 60;
        QTest::newRow("red") << true << 229 << QString() << 0;
        QTest::newRow("black") << true << 3 << QString() << 59;
        QTest::newRow("remap shared: later row")
            << false << 0 << QString("161 162 163 164 165 166 167 168") << 41;
        QTest::newRow("remap red") << false << 0 << QString("24 25 27 28 29 30 30 31") << 0;
        QTest::newRow("remap black") << false << 0 << QString("3 3 3 3 3 3 3 5") << 59;
        QTest::newRow("remap empty") << false << 0 << QString() << 60;
        // The remap is compared as text, not as eight numbers: one extra blank between the numbers
        // or after them is enough to miss the row for red and end at the custom entry.
        QTest::newRow("remap two blanks")
            << false << 0 << QString("24 25  27 28 29 30 30 31") << 60;
        QTest::newRow("remap trailing blank")
            << false << 0 << QString("24 25 27 28 29 30 30 31 ") << 60;
        QTest::newRow("remap seven numbers") << false << 0 << QString("24 25 27 28 29 30 30") << 60;
    }
    void colourLookups() {
        QFETCH(bool, byPalette);
        QFETCH(int, palette);
        QFETCH(QString, remap);
        QFETCH(int, row);
        // One function serves both lookups; the column that is not used holds 0 or an empty string
        // in each row.
        QCOMPARE(byPalette ? ColourIndexOfPalette(palette) : ColourIndexOfRemap(remap), row);
    }

    void defaultTeamColours_data() {
        QTest::addColumn<int>("player");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("palette");
        QTest::addColumn<QString>("remap");
        QTest::newRow("0") << 0 << 0 << 229 << QString("24 25 27 28 29 30 30 31");
        QTest::newRow("1") << 1 << 21 << 36 << QString("32 33 34 35 36 37 38 39");
        QTest::newRow("2") << 2 << 28 << 108 << QString("104 105 106 107 108 109 110 111");
        QTest::newRow("3") << 3 << 27 << 20 << QString("16 17 18 19 20 21 22 23");
        QTest::newRow("4") << 4 << 16 << 233 << QString("96 97 98 99 100 101 102 103");
        QTest::newRow("5") << 5 << 48 << 213 << QString("209 210 211 212 213 214 215 216");
        // Players 6, 7 and 8 share black, row 59, so a default colour does not identify a player.
        QTest::newRow("6") << 6 << 59 << 3 << QString("3 3 3 3 3 3 3 5");
        QTest::newRow("7") << 7 << 59 << 3 << QString("3 3 3 3 3 3 3 5");
        QTest::newRow("8") << 8 << 59 << 3 << QString("3 3 3 3 3 3 3 5");
        // From player 9 on, and for negative numbers, the default falls back to the colour of
        // player 0. The extreme values make sure that the range is checked before a table is read.
        QTest::newRow("9") << 9 << 0 << 229 << QString("24 25 27 28 29 30 30 31");
        QTest::newRow("-1") << -1 << 0 << 229 << QString("24 25 27 28 29 30 30 31");
        QTest::newRow("INT_MIN") << INT_MIN << 0 << 229 << QString("24 25 27 28 29 30 30 31");
        QTest::newRow("INT_MAX") << INT_MAX << 0 << 229 << QString("24 25 27 28 29 30 30 31");
    }
    void defaultTeamColours() {
        QFETCH(int, player);
        QFETCH(int, row);
        QTEST(DefaultTeamPaletteIndex(player), "palette");
        QTEST(DefaultTeamRemap(player), "remap");
        QCOMPARE(DefaultTeamColourRow(player), row);
        // The default rows share neither palette index nor remap with another row.
        QCOMPARE(ColourIndexOfPalette(DefaultTeamPaletteIndex(player)), row);
        QCOMPARE(ColourIndexOfRemap(DefaultTeamRemap(player)), row);
        QCOMPARE(DialogText.ColorInfo[row].PaletteIndex, DefaultTeamPaletteIndex(player));
    }

    void codeTableContents() {
        std::vector<int32_t> houses = Range(0, 28);
        // Range(0, 28) has 29 values and index 26 holds the value 26, so this takes out the one
        // unused house code. The 28 that remain match the 28 building names.
        houses.erase(houses.begin() + 26);
        // Sorting discards the order, so this proves which codes exist but not where they stand.
        // The spot checks at the end of the function pin some of the positions.
        QVERIFY(Sorted(BuildingCodes) == houses);
        QVERIFY(Sorted(UnitCodes) == Range(0, 13));
        QVERIFY(Sorted(AnimalCodes) == Range(24, 31));
        // Compared unsorted, so the order counts as well: position 2 has code 6, because 5 is not
        // used.
        QVERIFY((std::vector<int32_t>(GoalCodes.begin(), GoalCodes.end()) ==
                 std::vector<int32_t>{3, 4, 6, 7, 8}));
        for (int p = 0; p < WareCount; ++p)
            QCOMPARE(WareCodes[p], p);
        // Weapon codes are the position plus 16, so the 11 weapons take 16 to 26. The troops below
        // add 14 instead, and their 16 entries take 14 to 29.
        for (int p = 0; p < WeaponCount; ++p)
            QCOMPARE(WeaponCodes[p], p + 16);
        for (int p = 0; p < TroopCount; ++p)
            QCOMPARE(TroopCodes[p], p + 14);
        // Positions and codes coincide in the small tables, which have no look-up back: the
        // code read from a script is the position itself.
        const auto identity = [](const auto& codes) {
            for (std::size_t p = 0; p < codes.size(); ++p) {
                if (codes[p] != int32_t(p))
                    return false;
            }
            return true;
        };
        QVERIFY(identity(AllyCodes));
        QVERIFY(identity(GoalStatusCodes));
        QVERIFY(identity(AITroopCodes));
        QVERIFY(identity(AILineCodes));
        QVERIFY(identity(AIAttackCodes));
        QVERIFY(identity(AIAttackTargetCodes));
        // Spot checks of the two permuted tables.
        QCOMPARE(BuildingCodes[uvbSchoolHouse], 13);
        QCOMPARE(BuildingCodes[uvbBarracks], 21);
        QCOMPARE(BuildingCodes[uvbVehiclesWorkshop], 23);
        QCOMPARE(UnitCodes[uvuLaborer], 9);
        QCOMPARE(UnitCodes[uvuBlacksmith], 11);
        QCOMPARE(AnimalCodes[uvaCrab], 28);
    }

    void positionCodePositionRoundTrip_data() {
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QList<int>>("codes");
        // The code tables are arrays of different lengths and so of different types. Copying them
        // into QList<int> gives one column type for all the rows.
        const auto list = [](const auto& table) { return QList<int>(table.begin(), table.end()); };
        QTest::newRow("buildings") << "Building" << list(BuildingCodes);
        QTest::newRow("buildings by kind") << "BuildingKind" << list(BuildingCodes);
        QTest::newRow("units") << "Unit" << list(UnitCodes);
        QTest::newRow("units by kind") << "UnitKind" << list(UnitCodes);
        // Units placed at a storehouse are a separate object kind but must resolve through the
        // same unit codes, so both kinds are run over the same table.
        QTest::newRow("units at storehouse") << "StoreUnitKind" << list(UnitCodes);
        QTest::newRow("animals") << "Animal" << list(AnimalCodes);
        QTest::newRow("animals by kind") << "AnimalKind" << list(AnimalCodes);
        QTest::newRow("wares") << "Ware" << list(WareCodes);
        QTest::newRow("goals") << "Goal" << list(GoalCodes);
        QTest::newRow("weapons") << "Weapon" << list(WeaponCodes);
        QTest::newRow("troops") << "Troup" << list(TroopCodes);
        QTest::newRow("alliances") << "Ally" << list(AllyCodes);
        QTest::newRow("AI groups") << "AITroup" << list(AITroopCodes);
    }
    void positionCodePositionRoundTrip() {
        QFETCH(QString, lookup);
        QFETCH(QList<int>, codes);
        const auto& find = Lookups().at(lookup);
        // Each position is turned into its code and back. A code entered twice would fail at one
        // of its two positions, since a lookup can return just one of them.
        for (int position = 0; position < codes.size(); ++position)
            QCOMPARE(find(codes[position]), position);
    }

    void knownLookups() {
        // Codes and positions differ in the permuted tables, so these cases name the expected
        // entry outright. The round trip alone would also pass if two codes had been swapped in
        // the table.
        QCOMPARE(BuildingListIndex(28), int32_t(uvbVineyard));
        QCOMPARE(BuildingListIndex(0), int32_t(uvbSawmill));
        QCOMPARE(ListIndexOfCode(31, uvoAnimals), int32_t(uvaSeaDuck));
        QCOMPARE(ListIndexOfCode(13, uvoUnit), int32_t(uvuRecruit));
        QCOMPARE(ListIndexOfCode(13, uvoUnitByStoreHouse), int32_t(uvuRecruit));
        QCOMPARE(WeaponListIndex(16), int32_t(uvweWoodenShield));
        QCOMPARE(TroopListIndex(29), int32_t(uvtBallista));
        QCOMPARE(GoalListIndex(8), int32_t(uvgMilitary));
    }

    void codesWithoutPosition_data() {
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<int>("code");
        // House code 26 is the gap inside the range, 29 the first past its end and -1 the last
        // before its start. INT_MAX would upset a lookup that used the code as an index without a
        // check.
        QTest::newRow("house 26") << "Building" << 26;
        QTest::newRow("house 29") << "Building" << 29;
        QTest::newRow("house -1") << "Building" << -1;
        QTest::newRow("house INT_MAX") << "Building" << INT_MAX;
        QTest::newRow("house 26 by kind") << "BuildingKind" << 26;
        QTest::newRow("unit 14") << "Unit" << 14;
        // Code 24 is valid for an animal and 13 for a unit, but each is asked for under the other
        // kind. Both share the SET_UNIT keyword, so the kind must decide which table is searched.
        QTest::newRow("animal code as unit") << "UnitKind" << 24;
        QTest::newRow("unit code as animal") << "AnimalKind" << 13;
        QTest::newRow("animal 23") << "Animal" << 23;
        QTest::newRow("animal 32") << "Animal" << 32;
        QTest::newRow("ware 28") << "Ware" << 28;
        QTest::newRow("ware -1") << "Ware" << -1;
        // Goal codes are 3, 4, 6, 7 and 8, so 5 lies in a gap while 0 and 9 lie outside.
        QTest::newRow("goal 5") << "Goal" << 5;
        QTest::newRow("goal 0") << "Goal" << 0;
        QTest::newRow("goal 9") << "Goal" << 9;
        QTest::newRow("alliance 2") << "Ally" << 2;
        QTest::newRow("alliance -1") << "Ally" << -1;
        QTest::newRow("AI group 4") << "AITroup" << 4;
        QTest::newRow("weapon 15") << "Weapon" << 15;
        QTest::newRow("weapon 27") << "Weapon" << 27;
        QTest::newRow("troop 13") << "Troup" << 13;
        QTest::newRow("troop 30") << "Troup" << 30;
        QTest::newRow("troop INT_MIN") << "Troup" << INT_MIN;
        QTest::newRow("road has no table") << "RoadKind" << 0;
        // 14 is a valid troop code and TroopListIndex finds it, but ListIndexOfCode has no table
        // for this kind and must answer NoPosition.
        QTest::newRow("troop kind has no table") << "TroopKind" << 14;
        QTest::newRow("negative kind") << "NegativeKind" << 0;
        // ObjectTypeCount is the first number past the last object kind. A kind outside the table
        // must give NoPosition and not an error or a wild read.
        QTest::newRow("kind past the table") << "KindPastTable" << 0;
    }
    void codesWithoutPosition() {
        QFETCH(QString, lookup);
        QFETCH(int, code);
        QCOMPARE(Lookups().at(lookup)(code), NoPosition);
    }

    void readingOutsideAListFails() {
        // The valid reads come first, among them the last rows of the object and colour tables.
        // This shows that the failures below begin right after the end and not one entry early.
        QCOMPARE(ListAt(DialogText.BuildingNames, uvbSchoolHouse), QString("School House"));
        QCOMPARE(ListAt(DialogText.BuildingNames, uvbVehiclesWorkshop),
                 QString("Vehicles Workshop"));
        QCOMPARE(CodeAt(TroopCodes, uvtBallista), 29);
        QCOMPARE(ListAt(DialogText.ObjectInfo, uvoClearAll).Keyword, QString("CLEAR_UP"));
        QCOMPARE(ListAt(DialogText.ColorInfo, uvcUnknown).PaletteIndex, 0);

        // NoPosition is among the bad positions, so the result of a failed lookup can't be used to
        // read an entry unnoticed. BuildingCount is the first index past the end, and the two
        // extremes guard the comparison itself.
        for (const int32_t pos : {NoPosition, int32_t(BuildingCount), INT_MAX, INT_MIN}) {
            VerifyRangeFailure([&] { ListAt(DialogText.BuildingNames, pos); });
            VerifyRangeFailure([&] { CodeAt(BuildingCodes, pos); });
        }
        // Row 48 was read above and row 49 must fail; for the colours the same step lies between
        // 60 and 61.
        VerifyRangeFailure([] { ListAt(DialogText.ObjectInfo, ObjectTypeCount); });
        VerifyRangeFailure([] { ListAt(DialogText.ColorInfo, ColorCount); });
        // The whole chain: goal code 5 has no position, and passing that result straight to a list
        // or code table must throw, so an unknown code from a script ends in an error and not in
        // the wrong goal.
        VerifyRangeFailure([] { ListAt(DialogText.GoalNames, GoalListIndex(5)); });
        VerifyRangeFailure([] { CodeAt(GoalCodes, GoalListIndex(5)); });
    }
};

// Starts the tests with a QCoreApplication and no GUI, so they run without a display. The class is
// declared in a source file, so the generated moc code has to be included below it.
QTEST_GUILESS_MAIN(TestVocabulary)
#include "test_vocabulary.moc"
