#pragma once

// The enumerations of the command vocabulary. Every value is a position: the
// command index of the command table, or an entry's position in its name list
// (display order). Mission objects store these positions; the code tables of
// Codes.h turn them into the numbers a script carries.

#include <cstdint>

namespace ulv {

// A position that a lookup could not find (a code the table does not hold).
inline constexpr int32_t NoPosition = -1;

// The command index: one row of the command table each.
enum TUlvObjectType : int32_t {
    uvoNull,
    uvoRoad,
    uvoWineField,
    uvoPloughfield,
    uvoCenterScreen,
    uvoBuilding,
    uvoUnit,
    uvoAnimals,
    uvoUnitByStoreHouse,
    uvoBlockHouse,
    uvoAllowHouse,
    uvoWare,
    uvoWeapon,
    uvoAlly,
    uvoBuildingDamage,
    uvoCurTeam,
    uvoEnableTeam,
    uvoMaxTeams,
    uvoAIStartPosition,
    uvoGoal,
    uvoLostGoal,
    uvoClearUp,
    uvoAITeam,
    uvoHumanTeam,
    uvoAIMaxRecruits,
    uvoAIRecruitTimer,
    uvoAIMaxSerfs,
    uvoAIMaxLabours,
    uvoAIMaxTroops,
    uvoAITownDefence,
    uvoWareToSecond,
    uvoMoveTroops,
    uvoTroops,
    uvoTroopAttack,
    uvoSendMessage,
    uvoAINoBuild,
    uvoAllFighting,
    uvoTroopFood,
    uvoAllowAllBuildings,
    uvoDefenceFormation,
    uvoAIDefence,
    uvoSetStorehouse,
    uvoMiniMapColor,
    uvoTeamColor,
    uvoWareToAll,
    uvoAIAttack,
    uvoSetMap,
    uvoMultiplayer,
    uvoClearAll,
};
inline constexpr int32_t ObjectTypeCount = 49;

// Which edit dialog layout serves a command.
enum TUlvDlgLayout : int32_t {
    ulvEditXY,                  // position
    ulvEditXYDropDown,          // position and one list item
    ulvEditNull,                // no parameters and no dialog of its own
    ulvEditDropDown,            // one list item
    ulvEditNumDropDown,         // a number and one list item
    ulvEditNum,                 // one number
    ulvEditNumDropDownDropDown, // goal: a number and two list items
    ulvEditXYNum,               // position and a number
    ulvEditXYDir,               // position and a direction
    ulvEditTroop,               // troop group
    ulvEditNoDlg,               // bare keyword; editing only says so
    ulvEditAIDefence,           // AI defence position
    ulvEditAIAttack,            // AI attack
    ulvEditBuilding,            // a house edited from the tree (no table row)
};
inline constexpr int32_t DlgLayoutCount = 14;

enum TUlvBuildingTypes : int32_t {
    uvbSchoolHouse,
    uvbInn,
    uvbQuarry,
    uvbWoodcutters,
    uvbSawmill,
    uvbFarm,
    uvbMill,
    uvbBakery,
    uvbSwineFarm,
    uvbButchers,
    uvbVineyard,
    uvbGoldMine,
    uvbCoalMine,
    uvbMetallurgists,
    uvbWeaponsWorkshop,
    uvbTanery,
    uvbAmoryWorkshop,
    uvbStables,
    uvbIronMine,
    uvbIronSmithy,
    uvbWeaponSmithy,
    uvbArmorSmithy,
    uvbBarracks,
    uvbStorehouse,
    uvbWatchTower,
    uvbFishermansHut,
    uvbTownHall,
    uvbVehiclesWorkshop,
};
inline constexpr int32_t BuildingCount = 28;

enum TUlvUnitsTypes : int32_t {
    uvuSerf,
    uvuLaborer,
    uvuStonemason,
    uvuFisherman,
    uvuWoodcutter,
    uvuCarpenter,
    uvuFarmer,
    uvuBaker,
    uvuAnimalBreeder,
    uvuButcher,
    uvuMiner,
    uvuMetallurgist,
    uvuBlacksmith,
    uvuRecruit,
};
inline constexpr int32_t UnitCount = 14;

enum TUlvAnimalTypes : int32_t {
    uvaWolf,
    uvaCrab,
    uvaFish,
    uvaSeasnake,
    uvaSeastar,
    uvaSeaFlower,
    uvaSeaLeaf,
    uvaSeaDuck,
};
inline constexpr int32_t AnimalCount = 8;

enum TUlvWareTypes : int32_t {
    uvwTreeTrunk,
    uvwStone,
    uvwTimber,
    uvwIronOre,
    uvwGoldOre,
    uvwCoal,
    uvwIron,
    uvwGold,
    uvwWine,
    uvwCorn,
    uvwLoaves,
    uvwFlour,
    uvwLeather,
    uvwSausages,
    uvwPig,
    uvwSkin,
    uvwWoodenShield,
    uvwLongShield,
    uvwLeatherArmor,
    uvwIronArmament,
    uvwHandaxe,
    uvwLongsword,
    uvwLance,
    uvwPike,
    uvwLongbow,
    uvwCrossbow,
    uvwHorse,
    uvwFish,
};
inline constexpr int32_t WareCount = 28;

enum TUlvWeaponTypes : int32_t {
    uvweWoodenShield,
    uvweLongShield,
    uvweLeatherArmor,
    uvweIronArmament,
    uvweHandaxe,
    uvweLongsword,
    uvweLance,
    uvwePike,
    uvweLongbow,
    uvweCrossbow,
    uvweHorse,
};
inline constexpr int32_t WeaponCount = 11;

enum TUlvAllyTypes : int32_t {
    uvalEnemy,
    uvalAllied,
};
inline constexpr int32_t AllyCount = 2;

enum TUlvGoalTypes : int32_t {
    uvgBuildings,
    uvgTroops,
    uvgEconomic,
    uvgSchools,
    uvgMilitary,
};
inline constexpr int32_t GoalCount = 5;

enum TUlvGoalStatusTypes : int32_t {
    uvgsSave,
    uvgsDestroy,
};
inline constexpr int32_t GoalStatusCount = 2;

enum TUlvTroopTypes : int32_t {
    uvtMilitia,
    uvtAxeFighter,
    uvtSwordFighter,
    uvtBowman,
    uvtCrossbowman,
    uvtLanceCarrier,
    uvtPikeman,
    uvtScout,
    uvtKnight,
    uvtBarbarian,
    uvtRebel,
    uvtRogue,
    uvtWarrior,
    uvtVagabond,
    uvtCatapult,
    uvtBallista,
};
inline constexpr int32_t TroopCount = 16;

enum TUlvAITroopTypes : int32_t {
    uatNormal,
    uatLancePikeMen,
    uatRanged,
    uatMounted,
};
inline constexpr int32_t AITroopCount = 4;

enum TUlvAILineTypes : int32_t {
    ualFront,
    ualBack,
};
inline constexpr int32_t AILineCount = 2;

enum TUlvAIAttackTypes : int32_t {
    uaaForever,
    uaaOnce,
    uaaForeverTakeAll,
};
inline constexpr int32_t AIAttackTypeCount = 3;
// An AI attack's number in its "!COPY_AI_ATTACK" line runs from 0 to 999: a team holds at most
// this many attacks.
inline constexpr int32_t AIAttackNumberCount = 1000;

enum TUlvAIAttackTargetTypes : int32_t {
    uaatClosestUnit,
    uaatClosestBuildingFromArmy,
    uaatClosestBuildingFromStartPosition,
    uaatCustomXY,
};
inline constexpr int32_t AIAttackTargetCount = 4;

// Team colours; the last row stands for any colour that matches no other row.
enum TUlvColorTypes : int32_t {
    uvcRed,
    uvcRedOrange,
    uvcDarkRed,
    uvcMoroon,
    uvcOrangeRed,
    uvcLightOrange,
    uvcLightOrangeBrown,
    uvcLighterOrangeBrown,
    uvcBrightOrangeBrown,
    uvcOrange,
    uvcRichOrange,
    uvcDeepOrange,
    uvcHarshYellow,
    uvcBlindingYellow,
    uvcBrightYellow,
    uvcWhiteYellow,
    uvcYellow,
    uvcYellowOrange,
    uvcRichYellow,
    uvcDeepYellow,
    uvcDarkYellow,
    uvcLightBlue,
    uvcRichBlue,
    uvcPulsingAquaBlue,
    uvcDarkBlue,
    uvcPaleViolet,
    uvcViolet,
    uvcPurple,
    uvcLimeGreen,
    uvcBlindingGreen,
    uvcBrightGreen,
    uvcPaleSoftGreen,
    uvcSoftGreen,
    uvcLightGreen,
    uvcRichDarkGreen,
    uvcDarkGreen,
    uvcVeryDarkGreen,
    uvcVeryPaleOliveGreen,
    uvcPaleOliveGreen,
    uvcYellowOliveGreen,
    uvcSoftOliveGreen,
    uvcOliveGreen,
    uvcDeepOliveGreen,
    uvcDarkOliveGreen,
    uvcOrangeBrown,
    uvcRichOrangeBrown,
    uvcRichBrown,
    uvcDarkGreyBrown,
    uvcGreyBrown,
    uvcOffWhite,
    uvcCream,
    uvcBrightWhite,
    uvcWhite,
    uvcSnowWhite,
    uvcVeryPaleGrey,
    uvcPaleGrey,
    uvcGrey,
    uvcDeepGrey,
    uvcDarkGrey,
    uvcBlack,
    uvcUnknown,
};
inline constexpr int32_t ColorCount = 61;

// The type of a mission: its position in the mission type list. A single-player mission is
// Normal or AllFighting, a multiplayer one Multiplayer or MultiplayerAllFighting; "!SET_TACTIC"
// makes it all fighting.
enum class TMissionType : int32_t {
    Normal,
    AllFighting,
    Multiplayer,
    MultiplayerAllFighting,
};
inline constexpr int32_t MissionTypeCount = 4;

// Who plays a team: a human ("!SET_HUMAN_PLAYER"), the computer ("!SET_AI_PLAYER"), any player
// of a multiplayer mission, or not yet said (a team read before its kind line).
enum class TTeamKind : int32_t {
    Human,
    AI,
    Multiplayer,
    NotSet,
};

static_assert(uvoClearAll + 1 == ObjectTypeCount);
static_assert(ulvEditBuilding + 1 == DlgLayoutCount);
static_assert(uvbVehiclesWorkshop + 1 == BuildingCount);
static_assert(uvuRecruit + 1 == UnitCount);
static_assert(uvaSeaDuck + 1 == AnimalCount);
static_assert(uvwFish + 1 == WareCount);
static_assert(uvweHorse + 1 == WeaponCount);
static_assert(uvalAllied + 1 == AllyCount);
static_assert(uvgMilitary + 1 == GoalCount);
static_assert(uvgsDestroy + 1 == GoalStatusCount);
static_assert(uvtBallista + 1 == TroopCount);
static_assert(uatMounted + 1 == AITroopCount);
static_assert(ualBack + 1 == AILineCount);
static_assert(uaaForeverTakeAll + 1 == AIAttackTypeCount);
static_assert(uaatCustomXY + 1 == AIAttackTargetCount);
static_assert(uvcUnknown + 1 == ColorCount);
static_assert(int32_t(TMissionType::MultiplayerAllFighting) + 1 == MissionTypeCount);

} // namespace ulv
