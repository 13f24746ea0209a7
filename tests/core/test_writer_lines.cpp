// The command lines of the script writer: one mission object in, its line(s) and the writer's
// last-command value out.

#include "mission/Errors.h"
#include "mission/MissionObject.h"
#include "script/Codec.h"
#include "script/LineFormats.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>

using namespace ulv;
using namespace Qt::StringLiterals;

namespace {

// The lines of a format as one text: the written lines joined by "|", a line that starts at the
// first column marked with "^", an extra blank line after a line marked with "+".
QString Render(const TScriptLines& lines) {
    // Unwritten lines leave no trace here, not even a separator, so a format that writes nothing
    // renders as the empty string. A house with damage -5 gives "!SET_HOUSE 28 1 2
    // //|^!SET_HOUSE_DAMAGE -5": two written lines, the second marked as starting at the first
    // column.
    QStringList parts;
    for (const TScriptLine& line : lines) {
        if (!line.Written()) {
            continue;
        }
        // The marks make layout part of the comparison: a line that loses its indentation, or an
        // attack whose closing blank line goes missing, fails its row even though the command text
        // is right.
        parts << (line.Indented ? QString() : QStringLiteral("^")) + line.Text +
                     (line.BlankAfter ? QStringLiteral("+") : QString());
    }
    return parts.join(u'|');
}

// The last-command value the writer holds after the lines, starting from "<before>".
QString LastKeyword(const TScriptLines& lines) {
    // The start value cannot be mistaken for a command, so a row expecting "<before>" proves that
    // the format left the last command untouched.
    QString last = QStringLiteral("<before>");
    for (const TScriptLine& line : lines) {
        // Written() is deliberately not consulted. A line that is not written can still carry a
        // keyword and so change the last command: the enemy alliance renders as "" yet yields
        // "!SET_ALLIANCE". The reverse occurs too: "AI no build set" writes a line whose keyword
        // is empty and leaves "<before>".
        if (!line.Keyword.isEmpty()) {
            last = line.Keyword;
        }
    }
    return last;
}

// Wraps a single line as a list, so that one-line formats and those returning several lines, such
// as TroopLines, fit the same TFormat type.
TScriptLines One(const TScriptLine& line) {
    return {line};
}

// The format function is a template argument, so Single<RoadLine> is itself a plain function that
// converts to TFormat. F must take the object and nothing else; formats needing a team index, a
// kind or a flag go through a lambda or one of the factories below.
template <TScriptLine (*F)(const TGenericMissionObject&)>
TScriptLines Single(const TGenericMissionObject& o) {
    return One(F(o));
}

using TSetter = std::function<void(TGenericMissionObject&)>;
using TFormat = std::function<TScriptLines(const TGenericMissionObject&)>;

// Setters shared by several rows.
TSetter At(int32_t x, int32_t y) {
    // The values are captured by copy because the setter is stored in the static case table and
    // runs long after the parameters of this call are gone. The other factories here capture by
    // copy for the same reason.
    return [=](TGenericMissionObject& o) {
        o.X = x;
        o.Y = y;
    };
}
TSetter WithAmount(int32_t amount) {
    return [=](TGenericMissionObject& o) { o.Amount = amount; };
}
TSetter WithMissionType(int32_t type) {
    return [=](TGenericMissionObject& o) { o.MissionType = TMissionType(type); };
}
TSetter WithWare(int32_t type, int32_t amount) {
    return [=](TGenericMissionObject& o) {
        o.WareType = type;
        o.Amount = amount;
    };
}
TSetter WithGoal(int32_t type, int32_t status, int32_t player) {
    // The written order is goal code, status, a further number, then player: WithGoal(uvgMilitary,
    // 1, 2) is expected as "!ADD_GOAL 8 1 0 2". Status and player differ in that row, so swapping
    // them would show.
    return [=](TGenericMissionObject& o) {
        o.GoalType = type;
        o.GoalStatus = status;
        o.Player = player;
    };
}

// Formats that take more than the object.
TFormat Tactic(bool multiplayer) {
    // The game mode is not part of the object, so it is bound when the row is built. The rows
    // expect the single-player line for type 1 but not for 0 or 3, and the multiplayer line for
    // type 3 but not for 2. The keyword is expected in all of them, written or not.
    return [=](const TGenericMissionObject& o) { return One(SetTacticLine(o, multiplayer)); };
}
TFormat AIValue(int32_t kind) {
    // The kind is passed beside the object, and the object by pointer, because AIValueLine also
    // accepts a null pointer for an item that does not exist. The "AI max troops item missing" row
    // calls it that way directly and expects no text but still the keyword.
    return [=](const TGenericMissionObject& o) { return One(AIValueLine(kind, &o)); };
}
TFormat AIAttack(int32_t index) {
    // The index is the attack's place among the attacks, not one of the object's fields. It shows
    // up in the closing command: AIAttack(2) ends in "!COPY_AI_ATTACK 2".
    return [=](const TGenericMissionObject& o) { return AIAttackLines(o, index); };
}

// One row of the table: an object of this kind is built, set changes its fields, format turns it
// into lines, and the result is checked in the two notations of Render and LastKeyword. The rows
// are filled by position, so a change in the order of the fields has to be made in every row.
struct TCase {
    const char* name;
    int32_t kind;
    TSetter set;
    TFormat format;
    // In Render's notation, with "|", "^" and "+" as marks; "" means that nothing may be written.
    const char* lines;
    // The value LastKeyword must return, which may belong to a line that lines does not show.
    const char* last;
};

// The table is built on the first call and then kept, so the data function and the test see the
// same rows and an index means the same case in both. Fields that a row's setter leaves alone keep
// the values the object was constructed with, and several rows rely on that.
const std::vector<TCase>& Cases() {
    static const std::vector<TCase> cases = {
        // Mission and team header.
        {"map file", uvoSetMap, [](auto& o) { o.MapFile = "maps\\a b.map"; }, Single<SetMapLine>,
         "!SET_MAP \"maps\\a b.map\"", "!SET_MAP"},
        {"single-player tactic written for type 1", uvoAllFighting, WithMissionType(1),
         Tactic(false), "!SET_TACTIC", "!SET_TACTIC"},
        {"single-player tactic not written for type 0", uvoAllFighting, WithMissionType(0),
         Tactic(false), "", "!SET_TACTIC"},
        {"single-player tactic not written for type 3", uvoAllFighting, WithMissionType(3),
         Tactic(false), "", "!SET_TACTIC"},
        {"multiplayer tactic written for type 3", uvoAllFighting, WithMissionType(3), Tactic(true),
         "!SET_TACTIC", "!SET_TACTIC"},
        {"multiplayer tactic not written for type 2", uvoAllFighting, WithMissionType(2),
         Tactic(true), "", "!SET_TACTIC"},
        {"current player with comment", uvoCurTeam,
         [](auto& o) {
             o.Comment = "north";
             o.Player = 7; // not used: the number is the layout's team index
         },
         [](auto& o) { return One(CurrPlayerLine(3, o)); }, "!SET_CURR_PLAYER 3 //north",
         "!SET_CURR_PLAYER"},
        {"current player without comment", uvoCurTeam, [](auto&) {},
         [](auto& o) { return One(CurrPlayerLine(0, o)); }, "!SET_CURR_PLAYER 0 //",
         "!SET_CURR_PLAYER"},

        // Items of the Generic node.
        {"centre screen", uvoCenterScreen, At(12, -3), Single<CenterScreenLine>,
         "!CENTER_SCREEN 12 -3", "!CENTER_SCREEN"},
        {"clear up", uvoClearUp,
         [](auto& o) {
             // Three different numbers, so that a mix-up of column, row and radius in "!CLEAR_UP 5
             // 6 9" would be noticed. Most rows with several numbers choose them this way.
             o.X = 5;
             o.Y = 6;
             o.Radius = 9;
             o.Comment = "hill";
         },
         Single<ClearUpLine>, "!CLEAR_UP 5 6 9 //hill", "!CLEAR_UP"},
        {"clear entire map set", uvoClearAll, [](auto& o) { o.Flag = true; }, Single<ClearAllLine>,
         "!CLEAR_UP 255", "!CLEAR_UP 255"},
        {"clear entire map not set", uvoClearAll, [](auto&) {}, Single<ClearAllLine>, "",
         "<before>"},
        {"goal of player 0", uvoGoal, WithGoal(uvgBuildings, 0, 0), Single<GoalLine>,
         "!ADD_GOAL 3 0 0 0 //Retain important buildings of player 0", "!ADD_GOAL"},
        {"goal carries the code of its condition", uvoGoal, WithGoal(uvgMilitary, 1, 2),
         Single<GoalLine>, "!ADD_GOAL 8 1 0 2 //Destroy military buildings of player 2",
         "!ADD_GOAL"},
        {"lost goal", uvoLostGoal, WithGoal(uvgTroops, 1, 1), Single<LostGoalLine>,
         "!ADD_LOST_GOAL 4 1 0 1 //Destroy all troops of player 1", "!ADD_LOST_GOAL"},
        {"message", uvoSendMessage,
         [](auto& o) {
             // A message is written as a goal: the fixed codes 2 and 0 come first, then its number
             // and its delay, giving "!ADD_GOAL 2 0 7 30". It therefore leaves the same last
             // command as a real goal.
             o.MessageNumber = 7;
             o.MessageDelay = 30;
             o.Comment = "hello";
         },
         Single<MessageLine>, "!ADD_GOAL 2 0 7 30 //hello", "!ADD_GOAL"},
        {"animal carries its unit code", uvoAnimals,
         [](auto& o) {
             // AnimalType is a position in the animal list, while the line needs the code the
             // script uses. The crab comes out as 28, under the same !SET_UNIT command that
             // citizens use.
             o.AnimalType = uvaCrab;
             o.X = 5;
             o.Y = 6;
         },
         Single<AnimalLine>, "!SET_UNIT 28 5 6 //", "!SET_UNIT"},
        {"ware to all", uvoWareToAll, WithWare(uvwCoal, 40), Single<WareToAllLine>,
         "!ADD_WARE_TO_ALL 5 40 // Coal", "!ADD_WARE_TO_ALL"},

        // AI settings.
        {"AI start position", uvoAIStartPosition, At(40, 50), Single<AIStartPositionLine>,
         "!SET_AI_START_POSITION 40 50", "!SET_AI_START_POSITION"},
        {"AI serf factor", uvoAIMaxSerfs, WithAmount(5), AIValue(uvoAIMaxSerfs),
         "!SET_AI_CHARACTER WORKER_FACTOR 5", "!SET_AI_CHARACTER WORKER_FACTOR"},
        {"AI max labours at Default", uvoAIMaxLabours, WithAmount(-1), AIValue(uvoAIMaxLabours), "",
         "!SET_AI_CHARACTER CONSTRUCTORS"},
        {"AI recruit timer 0", uvoAIRecruitTimer, WithAmount(0), AIValue(uvoAIRecruitTimer),
         "!SET_AI_CHARACTER RECRUT_COUNT 0", "!SET_AI_CHARACTER RECRUT_COUNT"},
        {"AI max recruits", uvoAIMaxRecruits, WithAmount(12), AIValue(uvoAIMaxRecruits),
         "!SET_AI_CHARACTER RECRUTS 12", "!SET_AI_CHARACTER RECRUTS"},
        {"AI max troops", uvoAIMaxTroops, WithAmount(90), AIValue(uvoAIMaxTroops),
         "!SET_AI_CHARACTER MAX_SOLDIER 90", "!SET_AI_CHARACTER MAX_SOLDIER"},
        {"AI max troops item missing", uvoAIMaxTroops, [](auto&) {},
         [](auto&) { return One(AIValueLine(uvoAIMaxTroops, nullptr)); }, "",
         "!SET_AI_CHARACTER MAX_SOLDIER"},
        {"defence formation", uvoDefenceFormation,
         [](auto& o) {
             // The three numbers after TROUP_PARAM are the group passed as argument (2), Amount
             // (10) and Rows (3). The group is also part of the last command, so formations of
             // different groups leave different values.
             o.AIGroupType = 0; // the group comes from the formation item, not this field
             o.Amount = 10;
             o.Rows = 3;
         },
         [](auto& o) { return One(DefenceFormationLine(2, o)); },
         "!SET_AI_CHARACTER TROUP_PARAM 2 10 3 // Ranged", "!SET_AI_CHARACTER TROUP_PARAM 2"},
        {"defence formation at Default", uvoDefenceFormation,
         [](auto& o) {
             // With both values at -1 the line is left out, yet the last command still names group
             // 3. This is not a rule for every setting: the town defence row below expects -1 to
             // be written.
             o.Amount = -1;
             o.Rows = -1;
         },
         [](auto& o) { return One(DefenceFormationLine(3, o)); }, "",
         "!SET_AI_CHARACTER TROUP_PARAM 3"},
        {"AI defence position", uvoAIDefence,
         [](auto& o) {
             // The expected order is position, direction, group, radius, line. The group and the
             // line of defence appear as numbers, Ranged as 2 and Back as 1, so "10 20 3 2 8 1"
             // ends with the line, after the radius.
             o.X = 10;
             o.Y = 20;
             o.Direction = 3;
             o.AIGroupType = uatRanged;
             o.Radius = 8;
             o.AILine = ualBack;
             o.Comment = "gate";
         },
         Single<AIDefenceLine>, "!SET_AI_DEFENSE 10 20 3 2 8 1 //gate", "!SET_AI_DEFENSE"},
        {"town defence at Default is written", uvoAITownDefence, WithAmount(-1),
         Single<TownDefenceLine>, "!SET_AI_CHARACTER TOWN_DEFENSE -1",
         "!SET_AI_CHARACTER TOWN_DEFENSE"},
        {"AI no build set", uvoAINoBuild, [](auto& o) { o.Flag = true; }, Single<AINoBuildLine>,
         "!SET_AI_NO_BUILD ", "<before>"},
        {"AI no build not set", uvoAINoBuild, [](auto&) {}, Single<AINoBuildLine>, "", "<before>"},

        // AI attacks.
        {"AI attack forever", uvoAIAttack,
         [](auto& o) {
             // The four troop amounts become one line each, numbered 0 to 3 and followed by the
             // group's name. The object's comment goes on the closing !COPY_AI_ATTACK line, which
             // is also the one followed by a blank line.
             o.AttackType = uaaForever;
             o.Amount = 20;
             o.AttackCounter = 9; // only a "once" attack writes its counter
             o.TroopAmounts = {1, 2, 3, 4};
             o.AttackTarget = uaatClosestUnit;
             o.Comment = "first";
         },
         AIAttack(0),
         "!SET_AI_ATTACK TYPE 0 //Forever|!SET_AI_ATTACK TOTAL_AMOUNT 20|"
         "!SET_AI_ATTACK TROUP_AMOUNT 0 1 //Melee|!SET_AI_ATTACK TROUP_AMOUNT 1 2 //Anti-horse|"
         "!SET_AI_ATTACK TROUP_AMOUNT 2 3 //Ranged|!SET_AI_ATTACK TROUP_AMOUNT 3 4 //Mounted|"
         "!SET_AI_ATTACK TARGET 0 //Closest Unit|!COPY_AI_ATTACK 0 //first+",
         "!COPY_AI_ATTACK"},
        {"AI attack once writes its counter", uvoAIAttack,
         [](auto& o) {
             // The counter's line stands between the total and the troop amounts. TroopAmounts is
             // left untouched and all four lines are still expected, each with 0: a zero amount is
             // written, not skipped.
             o.AttackType = uaaOnce;
             o.Amount = 5;
             o.AttackCounter = 9;
             o.AttackTarget = uaatClosestBuildingFromArmy;
         },
         AIAttack(1),
         "!SET_AI_ATTACK TYPE 1 //Once|!SET_AI_ATTACK TOTAL_AMOUNT 5|!SET_AI_ATTACK COUNTER 9|"
         "!SET_AI_ATTACK TROUP_AMOUNT 0 0 //Melee|!SET_AI_ATTACK TROUP_AMOUNT 1 0 //Anti-horse|"
         "!SET_AI_ATTACK TROUP_AMOUNT 2 0 //Ranged|!SET_AI_ATTACK TROUP_AMOUNT 3 0 //Mounted|"
         "!SET_AI_ATTACK TARGET 1 //Closest Building From Army|!COPY_AI_ATTACK 1 //+",
         "!COPY_AI_ATTACK"},
        {"AI attack on the building closest to the start position", uvoAIAttack,
         [](auto& o) {
             o.AttackType = uaaForever;
             o.Amount = 8;
             o.AttackTarget = uaatClosestBuildingFromStartPosition;
             o.X = 40; // only a custom target writes its position
             o.Y = 50;
         },
         AIAttack(3),
         "!SET_AI_ATTACK TYPE 0 //Forever|!SET_AI_ATTACK TOTAL_AMOUNT 8|"
         "!SET_AI_ATTACK TROUP_AMOUNT 0 0 //Melee|!SET_AI_ATTACK TROUP_AMOUNT 1 0 //Anti-horse|"
         "!SET_AI_ATTACK TROUP_AMOUNT 2 0 //Ranged|!SET_AI_ATTACK TROUP_AMOUNT 3 0 //Mounted|"
         "!SET_AI_ATTACK TARGET 2 //Closest Building From Start Position|!COPY_AI_ATTACK 3 //+",
         "!COPY_AI_ATTACK"},
        {"AI attack take all at a custom position", uvoAIAttack,
         [](auto& o) {
             // The amounts are set to non-zero values so that their absence means something: the
             // single TAKEALL line replaces all four TROUP_AMOUNT lines. The custom target in turn
             // adds a POSITION line between TARGET and COPY_AI_ATTACK.
             o.AttackType = uaaForeverTakeAll;
             o.Amount = 30;
             o.TroopAmounts = {1, 2, 3, 4};
             o.AttackTarget = uaatCustomXY;
             o.X = 40;
             o.Y = 50;
             o.Comment = "north";
         },
         AIAttack(2),
         "!SET_AI_ATTACK TYPE 2 //Forever - Take all troops|!SET_AI_ATTACK TOTAL_AMOUNT 30|"
         "!SET_AI_ATTACK TAKEALL|!SET_AI_ATTACK TARGET 3 //Custom X Y|"
         "!SET_AI_ATTACK POSITION 40 50|!COPY_AI_ATTACK 2 //north+",
         "!COPY_AI_ATTACK"},

        // Team items.
        {"team colour of a table row", uvoTeamColor,
         [](auto& o) {
             // A named colour takes its eight numbers from the table, repeated values included (46
             // 46), and its name as the comment. The filled CustomRemap shows that the custom text
             // does not win over a table row.
             o.ColorIndex = uvcOrangeRed;
             o.CustomRemap = "1 2 3 4 5 6 7 8"; // only the custom row writes it
         },
         Single<TeamColorLine>, "!SET_NEW_REMAP 41 42 43 44 45 46 46 47 // Orange Red",
         "!SET_NEW_REMAP"},
        {"custom team colour", uvoTeamColor,
         [](auto& o) {
             // With uvcUnknown the custom text is used as it stands and the comment reads
             // "Custom".
             o.ColorIndex = uvcUnknown;
             o.CustomRemap = "1 2 3 4 5 6 7 8";
         },
         Single<TeamColorLine>, "!SET_NEW_REMAP 1 2 3 4 5 6 7 8 // Custom", "!SET_NEW_REMAP"},
        {"minimap colour of a table row", uvoMiniMapColor,
         [](auto& o) {
             // The custom palette is set to 77 so that the expected 43 can only come from the
             // table row; the next case has the same 77 with uvcUnknown and expects it in the
             // line.
             o.ColorIndex = uvcDarkRed;
             o.CustomPalette = 77;
         },
         Single<MiniMapColorLine>, "!SET_MAP_COLOR 43 // Dark Red", "!SET_MAP_COLOR"},
        {"custom minimap colour", uvoMiniMapColor,
         [](auto& o) {
             o.ColorIndex = uvcUnknown;
             o.CustomPalette = 77;
         },
         Single<MiniMapColorLine>, "!SET_MAP_COLOR 77 // Custom", "!SET_MAP_COLOR"},
        {"allied alliance", uvoAlly,
         [](auto& o) {
             o.AllianceType = uvalAllied;
             o.Player = 2;
         },
         Single<AllianceLine>, "!SET_ALLIANCE 2 1", "!SET_ALLIANCE"},
        {"enemies write nothing", uvoAlly,
         [](auto& o) {
             // No line is expected for an enemy, but the last command still becomes
             // "!SET_ALLIANCE", just as it does for an ally.
             o.AllianceType = uvalEnemy;
             o.Player = 2;
         },
         Single<AllianceLine>, "", "!SET_ALLIANCE"},
        {"blocked building", uvoBlockHouse, [](auto& o) { o.BuildingType = uvbBarracks; },
         Single<BlockHouseLine>, "!BLOCK_HOUSE 21 // Barracks", "!BLOCK_HOUSE"},
        {"pre-allowed building", uvoAllowHouse, [](auto& o) { o.BuildingType = uvbSchoolHouse; },
         Single<AllowHouseLine>, "!RELEASE_HOUSE 13 // School House", "!RELEASE_HOUSE"},
        {"allow all buildings set", uvoAllowAllBuildings, [](auto& o) { o.Flag = true; },
         Single<AllowAllBuildingsLine>, "!RELEASE_ALL_HOUSES", "!RELEASE_ALL_HOUSES"},
        {"allow all buildings not set", uvoAllowAllBuildings, [](auto&) {},
         Single<AllowAllBuildingsLine>, "", "<before>"},
        {"house with comment", uvoBuilding,
         [](auto& o) {
             // Damage is left alone, so no damage line is written. The last command is
             // "!SET_HOUSE_DAMAGE" all the same, because the unwritten line keeps its keyword in
             // the list.
             o.BuildingType = uvbBarracks;
             o.X = 12;
             o.Y = 34;
             o.Comment = "Main barracks";
         },
         BuildingLines, "!SET_HOUSE 21 12 34 //Main barracks", "!SET_HOUSE_DAMAGE"},
        {"house without comment", uvoBuilding,
         [](auto& o) {
             // The sawmill's code is 0, which is a valid house and must not be taken for a missing
             // one.
             o.BuildingType = uvbSawmill;
             o.X = 1;
             o.Y = 2;
         },
         BuildingLines, "!SET_HOUSE 0 1 2 //", "!SET_HOUSE_DAMAGE"},
        {"house with negative damage", uvoBuilding,
         [](auto& o) {
             o.BuildingType = uvbVineyard;
             o.X = 1;
             o.Y = 2;
             // A negative damage is written as it is, sign included, and its line starts at the
             // first column, unlike the house line before it.
             o.Damage = -5;
         },
         BuildingLines, "!SET_HOUSE 28 1 2 //|^!SET_HOUSE_DAMAGE -5", "!SET_HOUSE_DAMAGE"},
        {"road", uvoRoad, At(3, 4), Single<RoadLine>, "!SET_STREET 3 4", "!SET_STREET"},
        {"plough field", uvoPloughfield, At(3, 4), Single<PloughfieldLine>, "!SET_FIELD 3 4",
         "!SET_FIELD"},
        {"wine field", uvoWineField, At(3, 4), Single<WineFieldLine>, "!SET_WINEFIELD 3 4",
         "!SET_WINEFIELD"},
        {"citizen carries its unit code", uvoUnit,
         [](auto& o) {
             o.UnitType = uvuWoodcutter;
             o.X = 5;
             o.Y = 6;
             o.Comment = "gate guard";
         },
         Single<UnitLine>, "!SET_UNIT 1 5 6 //gate guard", "!SET_UNIT"},
        {"unit at storehouse", uvoUnitByStoreHouse, [](auto& o) { o.UnitType = uvuRecruit; },
         Single<UnitByStoreHouseLine>, "!SET_UNIT_BY_STOCK 13 // Recruit", "!SET_UNIT_BY_STOCK"},
        {"ware", uvoWare, WithWare(uvwStone, 30), Single<WareLine>, "!ADD_WARE 1 30 // Stone",
         "!ADD_WARE"},
        {"ware to second", uvoWareToSecond, WithWare(uvwFish, 0), Single<WareToSecondLine>,
         "!ADD_WARE_TO_SECOND 27 0 // Fish", "!ADD_WARE_TO_SECOND"},
        {"weapon carries its ware code", uvoWeapon,
         [](auto& o) {
             // Weapons are numbered in a list of their own but written with their ware code and
             // ware name: the horse becomes "26 4 // Horses".
             o.WeaponType = uvweHorse;
             o.Amount = 4;
         },
         Single<WeaponLine>, "!ADD_WEAPON 26 4 // Horses", "!ADD_WEAPON"},
        {"troop group", uvoTroops,
         [](auto& o) {
             // The fields are set in the order they are written: code, position, direction, rows,
             // amount. The last command stays "!SET_GROUP", so unlike a house, a group leaves no
             // keyword for the follow-up lines it does not need.
             o.TroopType = uvtBallista;
             o.X = 10;
             o.Y = 20;
             o.Direction = 4;
             o.Rows = 2;
             o.Amount = 6;
             o.Comment = "siege";
         },
         TroopLines, "!SET_GROUP 29 10 20 4 2 6 //siege", "!SET_GROUP"},
        {"troop group attacking", uvoTroops,
         [](auto& o) {
             // TroopType is not set here or in the rows below; the object's initial type is
             // written as code 14, and the other numbers as 0.
             o.Attacking = true;
             o.AttackX = 7;
             o.AttackY = 8;
         },
         TroopLines, "!SET_GROUP 14 0 0 0 0 0 //|!ATTACK_POSITION 7 8", "!ATTACK_POSITION"},
        {"troop group moving and attacking moves only", uvoTroops,
         [](auto& o) {
             // Both orders are set with different targets. Only "!SEND_GROUP 1 2 5" may follow the
             // group, so the move takes precedence and the attack position 7 8 must not appear.
             o.Moving = true;
             o.MoveX = 1;
             o.MoveY = 2;
             o.DirectionAfterMove = 5;
             o.Attacking = true;
             o.AttackX = 7;
             o.AttackY = 8;
         },
         TroopLines, "!SET_GROUP 14 0 0 0 0 0 //|!SEND_GROUP 1 2 5", "!SEND_GROUP"},
        {"troop group moving in full condition", uvoTroops,
         [](auto& o) {
             // The food line does not compete with the orders: it follows the move as a third line
             // and becomes the last command. The move target was not set, which gives "0 0 0".
             o.Moving = true;
             o.Attacking = true;
             o.FullCondition = true;
         },
         TroopLines, "!SET_GROUP 14 0 0 0 0 0 //|!SEND_GROUP 0 0 0|!SET_GROUP_FOOD",
         "!SET_GROUP_FOOD"},
        {"troop group in full condition", uvoTroops, [](auto& o) { o.FullCondition = true; },
         TroopLines, "!SET_GROUP 14 0 0 0 0 0 //|!SET_GROUP_FOOD", "!SET_GROUP_FOOD"},
    };
    return cases;
}

// Objects whose list position lies outside its list: the format must refuse, never read
// outside the table.
struct TBadCase {
    // There is no expected text or last command, since these formats must end in an exception.
    const char* name;
    int32_t kind;
    TSetter set;
    TFormat format;
};

// The count constants are the first position past their list, which catches a check that allows
// one too many; the negative rows catch a check of the upper end alone. The plain numbers do the
// same for short lists: a goal status of 2 is refused where 0 and 1 are used above.
const std::vector<TBadCase>& BadCases() {
    static const std::vector<TBadCase> cases = {
        {"house past the end", uvoBuilding, [](auto& o) { o.BuildingType = BuildingCount; },
         BuildingLines},
        {"negative house", uvoBlockHouse, [](auto& o) { o.BuildingType = -1; },
         Single<BlockHouseLine>},
        {"ware past the end", uvoWare, [](auto& o) { o.WareType = WareCount; }, Single<WareLine>},
        {"weapon past the end", uvoWeapon, [](auto& o) { o.WeaponType = WeaponCount; },
         Single<WeaponLine>},
        {"citizen past the end", uvoUnit, [](auto& o) { o.UnitType = UnitCount; },
         Single<UnitLine>},
        {"animal past the end", uvoAnimals, [](auto& o) { o.AnimalType = AnimalCount; },
         Single<AnimalLine>},
        {"troop past the end", uvoTroops, [](auto& o) { o.TroopType = TroopCount; }, TroopLines},
        {"goal status past the end", uvoGoal, [](auto& o) { o.GoalStatus = 2; }, Single<GoalLine>},
        {"goal condition past the end", uvoLostGoal, [](auto& o) { o.GoalType = GoalCount; },
         Single<LostGoalLine>},
        {"colour row 61", uvoTeamColor, [](auto& o) { o.ColorIndex = 61; }, Single<TeamColorLine>},
        {"negative minimap colour row", uvoMiniMapColor, [](auto& o) { o.ColorIndex = -1; },
         Single<MiniMapColorLine>},
        {"AI group past the end", uvoAIDefence, [](auto& o) { o.AIGroupType = 4; },
         Single<AIDefenceLine>},
        {"AI line past the end", uvoAIDefence, [](auto& o) { o.AILine = 2; },
         Single<AIDefenceLine>},
        {"attack type past the end", uvoAIAttack, [](auto& o) { o.AttackType = 3; }, AIAttack(0)},
        {"attack target past the end", uvoAIAttack, [](auto& o) { o.AttackTarget = 4; },
         AIAttack(0)},
        {"ware to all past the end", uvoWareToAll, [](auto& o) { o.WareType = -7; },
         Single<WareToAllLine>},
    };
    return cases;
}

} // namespace

// QtTest runs the private slots in the order of declaration. A slot named like a test with "_data"
// at its end is no test of its own: it is called first and fills the table, and the test then runs
// once for each row. Renaming one of a pair without the other breaks that link.
class TestWriterLines : public QObject {
    Q_OBJECT

  private slots:
    // QtTest calls this once before the first test, so DialogText is loaded before any format
    // runs.
    void initTestCase() { DialogText.LoadTexts(); }

    void objectToLines_data();
    void objectToLines();
    void positionOutsideItsListIsRefused_data();
    void positionOutsideItsListIsRefused();
    void headerLines();
    void numbersAcrossTheBuffer();
    void piecesOfEveryLength();
    void textWrittenInPlace_data();
    void textWrittenInPlace();
    void utf8AcrossTheBuffer_data();
    void utf8AcrossTheBuffer();
    void bytesComparedWithAText_data();
    void bytesComparedWithAText();
};

// The row carries only the index, a type QtTest columns take directly, and the test looks the case
// up again in the same static table. The case's name becomes the row's tag, so a failure names the
// case.
void TestWriterLines::objectToLines_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < Cases().size(); ++i) {
        QTest::newRow(Cases()[i].name) << int(i);
    }
}

void TestWriterLines::objectToLines() {
    QFETCH(int, index);
    const TCase& c = Cases()[std::size_t(index)];
    // A fresh object for each row, so nothing set by one case reaches the next.
    TGenericMissionObject object(c.kind);
    c.set(object);
    const TScriptLines lines = c.format(object);
    // Text and last command are checked separately because neither follows from the other: an
    // unwritten line may change the last command, and a written one may leave it alone.
    QCOMPARE(Render(lines), QString::fromUtf8(c.lines));
    QCOMPARE(LastKeyword(lines), QString::fromUtf8(c.last));
}

void TestWriterLines::positionOutsideItsListIsRefused_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < BadCases().size(); ++i) {
        QTest::newRow(BadCases()[i].name) << int(i);
    }
}

void TestWriterLines::positionOutsideItsListIsRefused() {
    QFETCH(int, index);
    const TBadCase& c = BadCases()[std::size_t(index)];
    TGenericMissionObject object(c.kind);
    // The setter runs outside the try block, so an error raised while filling the object would not
    // pass for a refusal by the format.
    c.set(object);
    try {
        // The result is dropped on purpose; what matters is whether the call returns at all. If it
        // does, QFAIL records the failure and leaves the test.
        c.format(object);
        QFAIL("the line was formatted");
    } catch (const TUlvError& error) {
        // The kind is checked as well, so a TUlvError raised for some other reason does not count
        // as the refusal.
        QCOMPARE(error.Kind(), TFailureKind::InvalidInteger);
    }
}

// These functions take a plain number or nothing instead of a mission object, so they do not fit
// the case table. The keyword is checked without its number: MaxPlayerLine(12) has the keyword
// "!SET_MAX_PLAYER".
void TestWriterLines::headerLines() {
    QCOMPARE(MaxPlayerLine(0).Text, QStringLiteral("!SET_MAX_PLAYER 0"));
    QCOMPARE(MaxPlayerLine(12).Keyword, QStringLiteral("!SET_MAX_PLAYER"));
    QCOMPARE(HumanPlayerLine(1).Text, QStringLiteral("!SET_HUMAN_PLAYER 1"));
    QCOMPARE(EnablePlayerLine(10).Text, QStringLiteral("!ENABLE_PLAYER 10"));
    QCOMPARE(AIPlayerLine().Text, QStringLiteral("!SET_AI_PLAYER"));
    QCOMPARE(AIPlayerLine().Keyword, QStringLiteral("!SET_AI_PLAYER"));
}

// Numbers of every length and sign, written into one long line that fills the writer's buffer many
// times over, so that some numbers meet its end: the text and the file's bytes must read as the
// numbers do.
void TestWriterLines::numbersAcrossTheBuffer() {
    // The values sit on both sides of each change in length (9 and 10, 99 and 100, 999 and 1000)
    // and at the ends of the range. The minimum is the awkward one: its positive counterpart does
    // not fit in int32_t, so digits cannot be made by simply negating it.
    const std::array<int32_t, 17> numbers = {0,
                                             7,
                                             -1,
                                             42,
                                             -305,
                                             9,
                                             10,
                                             99,
                                             100,
                                             999,
                                             1000,
                                             -10,
                                             -999,
                                             1000000,
                                             2147483647,
                                             -2147483647,
                                             std::numeric_limits<int32_t>::min()};
    QString expected;
    QString text;
    QByteArray bytes;
    QString lastCommand;
    TLineWriter toText(text, lastCommand);
    TLineWriter toBytes(bytes, lastCommand);
    const QString keyword = QStringLiteral("!N");
    // Line() announces the command for lastCommand but does not write it, so the keyword is
    // streamed as well; expected holds it once.
    for (TLineWriter* out : {&toText, &toBytes})
        out->Line(keyword) << keyword;
    expected += keyword;
    // One pass through the 17 numbers takes 88 characters with their blanks, so 3000 numbers make
    // a line of about 15,500 characters.
    for (int i = 0; i < 3000; ++i) {
        const int32_t n = numbers[std::size_t(i) % numbers.size()];
        for (TLineWriter* out : {&toText, &toBytes})
            *out << u' ' << n;
        // QString::number makes the expected digits, independently of the writer's own conversion.
        expected += u' ' + QString::number(n);
    }
    for (TLineWriter* out : {&toText, &toBytes}) {
        // End() adds the line break. The writers are still alive at the comparisons below, so
        // Flush() is needed to bring what is left in their buffers into text and bytes.
        out->End();
        out->Flush();
    }
    expected += QStringLiteral("\r\n");
    QCOMPARE(text, expected);
    QCOMPARE(bytes, expected.toLatin1());
    QCOMPARE(lastCommand, keyword);
}

// Pieces of every length up to well past the short ones, each of characters all different from
// one another and from those of the pieces around it, a line of each length after the other
// many times over (so that they meet the ends of the writer's buffer at many places): the text,
// the file's bytes and the UTF-8 bytes read as the pieces do, character for character.
void TestWriterLines::piecesOfEveryLength() {
    QString expected;
    QString text;
    QByteArray bytes;
    QByteArray utf8;
    QString lastCommand;
    {
        // The inner block ends the writers before their targets are compared. All three share
        // lastCommand, which is harmless here because they are given the same keyword.
        TLineWriter toText(text, lastCommand);
        TLineWriter toBytes(bytes, lastCommand);
        TLineWriter toUtf8(utf8, lastCommand, TLineWriter::TEncoding::Utf8);
        const std::array<TLineWriter*, 3> writers = {&toText, &toBytes, &toUtf8};
        // Runs on from piece to piece through the 94 printable ASCII characters from "!" to "~". A
        // round uses 820 of them, which is 68 more than eight full passes, so a given length holds
        // other characters in the next round. Being ASCII, they are one byte each in all the
        // encodings.
        int next = 0;
        for (int round = 0; round < 40; ++round) {
            // Length 0 is included: an empty piece must add nothing. A round makes 1845 characters
            // (41 lines of 5 fixed characters plus twice the piece), so 40 rounds make 73,800.
            for (int length = 0; length <= 40; ++length) {
                QString piece;
                for (int i = 0; i < length; ++i)
                    piece += QChar(u'!' + (next++ % 94));
                for (TLineWriter* out : writers) {
                    // The piece goes in once as a QString and once as a QStringView. The single
                    // blank after them shows whether the end of the second piece is exact.
                    out->Line(u"!N") << u"!N" << piece << QStringView(piece) << u' ';
                    out->End();
                }
                expected += QStringLiteral("!N") + piece + piece + QStringLiteral(" \r\n");
            }
        }
        for (TLineWriter* out : writers)
            out->Flush();
    }
    QCOMPARE(text, expected);
    QCOMPARE(bytes, expected.toLatin1());
    QCOMPARE(utf8, expected.toUtf8());
}

// The text is written in place, beyond its end: what it held before stays in front of the lines
// (and in any copy of it, unchanged), and once writing ends, however it ends, the text holds
// exactly the lines written, however often it had to grow for them.
void TestWriterLines::textWrittenInPlace_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("flushed");
    QTest::newRow("empty, one line") << QString() << 1 << true;
    QTest::newRow("empty, growing many times") << QString() << 5000 << true;
    QTest::newRow("held text, growing") << QStringLiteral("// kept\r\n") << 700 << true;
    // Here no Flush() is called, so destroying the writer has to leave the text complete and cut
    // to its real length.
    QTest::newRow("stopped without flush") << QStringLiteral("// kept\r\n") << 700 << false;
}

void TestWriterLines::textWrittenInPlace() {
    QFETCH(QString, before);
    QFETCH(int, lines);
    QFETCH(bool, flushed);
    QString text = before;
    // QString shares its storage between copies until one is changed, so the writer starts on a
    // text it does not hold alone and must detach it before writing in place.
    const QString copy = text;
    QString expected = before;
    QString lastCommand;
    {
        // The text is compared only after this block, because ending the writer is what settles
        // its length.
        TLineWriter out(text, lastCommand);
        const QString comment = QStringLiteral("a comment \u00e9\u00e8");
        for (int i = 0; i < lines; ++i) {
            // For i = 3 this gives "!SET_STREET 3 -3 //" and the comment, and for i = 0 "0 0",
            // with no minus sign. The numbers get longer as i grows, so the lines do not all end
            // at the same distance.
            out.Line(u"!SET_STREET") << u"!SET_STREET " << i << u' ' << -i << u" //" << comment;
            out.End();
            expected += QStringLiteral("!SET_STREET %1 %2 //").arg(i).arg(-i) + comment +
                        QStringLiteral("\r\n");
        }
        if (flushed)
            out.Flush();
    }
    QCOMPARE(text, expected);
    QCOMPARE(copy, before);
}

// Lines written in UTF-8 are the bytes of the same lines written as text and converted: a
// character of two, three or four bytes (a surrogate pair) at every place around the writer's
// buffer boundaries, and the malformed ones a text may hold.
void TestWriterLines::utf8AcrossTheBuffer_data() {
    QTest::addColumn<QString>("special");
    QTest::newRow("ASCII only") << QString();
    QTest::newRow("two bytes") << QStringLiteral("\u00e9");
    QTest::newRow("three bytes") << QStringLiteral("\u20ac");
    // Two QChars in the text but four bytes in UTF-8, so the writer cannot convert character by
    // character.
    QTest::newRow("surrogate pair") << QString::fromUtf8("\xf0\x9f\x98\x80");
    // A first half makes the writer look at what follows. The expected bytes come from
    // QString::toUtf8(), so its treatment of malformed text is the standard here.
    QTest::newRow("lone first half") << QString(QChar(0xd83d));
    QTest::newRow("lone second half") << QString(QChar(0xde00));
}

void TestWriterLines::utf8AcrossTheBuffer() {
    QFETCH(QString, special);
    // In the first line, 16 characters of command and 2030 + before characters of filling precede
    // the special one, so it starts at offset 2046 for before = 0 and at 2069 for before = 23.
    for (int before = 0; before < 24; ++before) {
        QString text;
        QByteArray bytes;
        QString lastCommand;
        {
            TLineWriter asText(text, lastCommand);
            TLineWriter asUtf8(bytes, lastCommand, TLineWriter::TEncoding::Utf8);
            // Two thousand characters and a few in front of the special one: it falls on every
            // place around the end of the first buffer in turn, and later ones on others.
            const QString comment =
                QString(2030 + before, u'x') + special + QStringLiteral("y") + special;
            for (TLineWriter* out : {&asText, &asUtf8}) {
                // Five lines of more than two thousand characters each, so that buffers after the
                // first are filled and emptied as well.
                for (int line = 0; line < 5; ++line) {
                    out->Line(u"!SET_STREET") << u"!SET_STREET " << line << u" //" << comment;
                    out->End();
                }
                // The last character written, with nothing after it.
                out->Line(u"!SET_STREET") << u"// ends with it" << special;
                // There is no End() before this, so the output stops right at the special
                // character. A lone first half has nothing after it to settle what it is, and
                // flushing must still write it out.
                out->Flush();
            }
        }
        // The reference is Qt's conversion of what the text writer made from the same calls, so
        // the two encodings are held against each other, not against a text built by hand.
        QCOMPARE(bytes, text.toUtf8());
    }
}

// Bytes compared with a text as they are made: none are kept when they are plain ASCII and spell
// the text; otherwise they are all there, as without the comparison. The written characters and
// the text differ at one place, which goes through every place of lines that fill the buffer
// once and more (so that it falls around its end, and early and late in each buffer).
void TestWriterLines::bytesComparedWithAText_data() {
    QTest::addColumn<QString>("written"); // the character written at the place ("": the line's)
    QTest::addColumn<QString>("text");    // the text's there ("": the line's; "-": none)
    QTest::addColumn<QString>("rest");    // what the text has instead of the lines after it
    QTest::addColumn<bool>("everywhere"); // the bytes spell the text wherever the place is
    // The empty string has two meanings: in the first two columns it keeps the line's own
    // character, while in the rest column it leaves the text without anything after the place.
    const QString none;
    const QString same = u"="_s;
    const QString pair = QString::fromUtf8("\xf0\x9f\x98\x80");
    QTest::newRow("the same") << none << none << same << true;
    // "#" occurs nowhere in the lines, so this is a difference at every place.
    QTest::newRow("another character") << none << u"#"_s << same << false;
    // At the place just past the last character nothing is cut off, so there the bytes do spell
    // the text. The false in the last column only means that this is not promised for every place;
    // each place is still judged by itself.
    QTest::newRow("the text ends there") << none << u"-"_s << none << false;
    QTest::newRow("the text has one character more there") << u"-"_s << u"#"_s << same << false;
    QTest::newRow("the text has one character less there") << u"#"_s << u"-"_s << same << false;
    // Both sides agree, but the bytes are not plain ASCII, so they must be kept and the comparison
    // must say no.
    QTest::newRow("beyond ASCII in both") << u"\u00e9"_s << u"\u00e9"_s << same << false;
    QTest::newRow("beyond ASCII in the text") << none << u"\u00e9"_s << same << false;
    QTest::newRow("a character the code page cannot hold, \"?\" in the text")
        << u"\u03a9"_s << u"?"_s << same << true;
    // A pair is two QChars but becomes a single "?". With the place at 0 the first piece written
    // is one character long, so the two halves arrive in separate calls and must still be joined.
    QTest::newRow("a surrogate pair, \"?\" in the text") << pair << u"?"_s << same << true;
    QTest::newRow("a surrogate pair, \"??\" in the text") << pair << u"??"_s << same << false;
}

void TestWriterLines::bytesComparedWithAText() {
    QFETCH(QString, written);
    QFETCH(QString, text);
    QFETCH(QString, rest);
    QFETCH(bool, everywhere);
    // Lines of pieces of many lengths, a little over two buffers long.
    QString lines;
    // Steps of 7 modulo 45 pass through all 45 lengths from 0 to 44 before one repeats, because
    // the two share no factor. Such a pass makes 1215 characters, so the loop stops during the
    // second.
    for (int length = 0; lines.size() < 2200; length = (length + 7) % 45)
        lines += u"!N "_s + QString(length, QChar(u'a' + length % 26)) + u"\r\n"_s;
    int spelled = 0;
    // The place may also lie past the last character, which tests additions and endings there;
    // that makes lines.size() + 1 places.
    for (qsizetype at = 0; at <= lines.size(); ++at) {
        // The place's own character, when the row keeps it.
        const QString own = at < lines.size() ? lines.sliced(at, 1) : QString();
        // Turns a column's entry into the characters at the place: "" gives the line's own, "-"
        // gives none, anything else stands for itself.
        const auto placed = [&](const QString& change) {
            return change.isEmpty() ? own : change == u"-"_s ? QString() : change;
        };
        const QString after = at < lines.size() ? lines.sliced(at + 1) : QString();
        // script is what gets written and compared is what it is held against; they share
        // everything before the place. In the "one character less" row script has "#" where
        // compared has nothing, and from there on the two are shifted by one.
        const QString script = lines.first(at) + placed(written) + after;
        const QString compared = lines.first(at) + placed(text) + (rest == u"="_s ? after : rest);
        QByteArray bytes;
        QString lastCommand;
        {
            TLineWriter out(bytes, lastCommand);
            // The text is set before the first character is written, so the comparison covers the
            // output from its start.
            out.CompareWith(compared);
            // The script in pieces of one to 37 characters.
            for (qsizetype from = 0, step = 1; from < script.size();
                 from += step, step = step % 37 + 1)
                out << QStringView(script).sliced(from, std::min(step, script.size() - from));
            // The verdict is asked for only after the flush. With a text that is one character
            // longer at its very end, all the bytes match and only the end of the output shows the
            // difference.
            out.Flush();
            // The whole script encoded in one go is the reference for the bytes made piece by
            // piece.
            const QByteArray all = EncodeMissionText(script);
            const bool ascii = std::all_of(all.begin(), all.end(), [](char c) {
                // char may be signed, in which case bytes from 0x80 up are negative and would pass
                // as smaller than 0x80 without the cast.
                return static_cast<unsigned char>(c) < 0x80;
            });
            const bool spells = ascii && QString::fromLatin1(all) == compared;
            QCOMPARE(out.SpellsText(), spells);
            // When the text is spelled, the caller gets an empty array and has to use the text
            // instead; otherwise the bytes must be complete, including those made before the first
            // difference.
            QCOMPARE(bytes, spells ? QByteArray() : all);
            spelled += spells ? 1 : 0;
        }
    }
    // Guards against a writer and a reference that agree on "no" throughout: rows that promise a
    // match must have matched at every place, the one past the end included.
    if (everywhere)
        QCOMPARE(spelled, lines.size() + 1);
}

// Provides main() with a core application and no GUI. The moc output is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestWriterLines)
#include "test_writer_lines.moc"
