#pragma once

// Code tables: a name list position -> the game's number for the thing, as a
// script line carries it; and the lookups back from a code to its position.
//
// A code that a table does not hold has no position: the lookups then return
// NoPosition (-1), and callers must check for it before using the result as a
// position (ListAt/CodeAt throw a range-check failure for it).
//
// Troop codes 14 to 29 and animal codes 24 to 31 overlap; they belong to
// different commands, so a code is always looked up in the table of its command.

#include "vocabulary/ListAccess.h"
#include "vocabulary/Types.h"

#include <QString>

#include <array>
#include <cstdint>

namespace ulv {

inline constexpr std::array<int32_t, BuildingCount> BuildingCodes = {
    13, 27, 14, 9,  0, 8, 22, 7,  16, 24, 28, 5, 3,  15,
    19, 25, 20, 12, 4, 1, 2,  10, 21, 11, 17, 6, 18, 23};

inline constexpr std::array<int32_t, UnitCount> UnitCodes = {0, 9, 10, 8, 1,  5,  4,
                                                             6, 3, 7,  2, 12, 11, 13};

inline constexpr std::array<int32_t, WareCount> WareCodes = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                             10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                                             20, 21, 22, 23, 24, 25, 26, 27};

// The weapons are the wares 16 to 26.
inline constexpr std::array<int32_t, WeaponCount> WeaponCodes = {16, 17, 18, 19, 20, 21,
                                                                 22, 23, 24, 25, 26};

inline constexpr std::array<int32_t, AllyCount> AllyCodes = {0, 1};

inline constexpr std::array<int32_t, AnimalCount> AnimalCodes = {24, 28, 25, 26, 27, 29, 30, 31};

inline constexpr std::array<int32_t, GoalCount> GoalCodes = {3, 4, 6, 7, 8};

inline constexpr std::array<int32_t, GoalStatusCount> GoalStatusCodes = {0, 1};

inline constexpr std::array<int32_t, TroopCount> TroopCodes = {14, 15, 16, 17, 18, 19, 20, 21,
                                                               22, 23, 24, 25, 26, 27, 28, 29};

inline constexpr std::array<int32_t, AITroopCount> AITroopCodes = {0, 1, 2, 3};

inline constexpr std::array<int32_t, AILineCount> AILineCodes = {0, 1};

inline constexpr std::array<int32_t, AIAttackTypeCount> AIAttackCodes = {0, 1, 2};

inline constexpr std::array<int32_t, AIAttackTargetCount> AIAttackTargetCodes = {0, 1, 2, 3};

// The fixed part of a team colour row: the minimap palette index that
// "!SET_MAP_COLOR" carries and the eight-index remap that "!SET_NEW_REMAP" carries.
struct TColourCode {
    int32_t PaletteIndex;
    const char* Remap;
};

// By colour row (TUlvColorTypes). The last row is the custom colour: no palette
// index (0) and no remap. Palette index 43 stands in two rows, and so do palette
// index 165 and its remap; lookups answer with the later row.
inline constexpr std::array<TColourCode, ColorCount> ColourCodes = {{
    {229, "24 25 27 28 29 30 30 31"},
    {198, "194 195 196 197 198 199 201 201"},
    {43, "40 41 42 43 44 45 46 47"},
    {196, "192 193 194 195 196 197 198 199"},
    {43, "41 42 43 44 45 46 46 47"},
    {44, "42 43 44 45 46 45 46 47"},
    {134, "130 131 132 133 134 135 136 137"},
    {133, "129 130 131 132 133 134 135 136"},
    {136, "132 133 134 135 136 137 138 139"},
    {113, "113 114 115 116 117 118 118 119"},
    {200, "196 197 198 199 200 201 202 203"},
    {116, "112 113 114 115 116 117 118 119"},
    {76, "72 73 74 75 76 77 78 79"},
    {73, "69 70 71 72 73 74 75 76"},
    {74, "70 71 72 73 74 75 76 77"},
    {204, "200 201 202 203 204 205 206 207"},
    {233, "96 97 98 99 100 101 102 103"},
    {202, "198 199 200 201 202 203 204 205"},
    {186, "182 183 184 185 186 187 188 189"},
    {185, "181 182 183 184 185 186 187 188"},
    {52, "48 49 50 51 52 53 54 55"},
    {36, "32 33 34 35 36 37 38 39"},
    {124, "120 121 122 123 124 125 126 127"},
    {244, "241 242 243 244 245 246 245 246"},
    {10, "6 7 8 9 10 11 12 13"},
    {12, "8 9 10 11 12 13 14 15"},
    {11, "7 8 9 10 11 12 13 14"},
    {20, "16 17 18 19 20 21 22 23"},
    {108, "104 105 106 107 108 109 110 111"},
    {71, "67 68 69 70 71 72 73 74"},
    {70, "66 67 68 69 70 71 72 73"},
    {67, "63 64 65 66 67 68 69 70"},
    {65, "61 62 63 64 65 66 67 68"},
    {68, "64 65 66 67 68 69 70 71"},
    {165, "161 162 163 164 165 166 167 168"},
    {61, "57 58 59 60 61 62 63 64"},
    {60, "56 57 58 59 60 61 62 63"},
    {171, "165 166 167 169 171 173 174 175"},
    {64, "60 61 62 63 64 65 66 67"},
    {172, "167 168 169 170 171 172 173 174"},
    {169, "165 166 167 168 169 170 171 172"},
    {165, "161 162 163 164 165 166 167 168"},
    {167, "163 164 165 166 167 168 169 170"},
    {63, "59 60 61 62 63 64 65 66"},
    {181, "177 178 179 180 181 182 183 184"},
    {183, "179 180 181 182 183 184 185 186"},
    {180, "176 177 178 179 180 181 182 183"},
    {212, "208 209 210 211 212 213 214 215"},
    {213, "209 210 211 212 213 214 215 216"},
    {139, "135 136 137 138 139 140 141 142"},
    {137, "133 134 135 136 137 138 139 140"},
    {140, "136 137 138 139 140 141 142 143"},
    {220, "216 217 218 219 220 221 222 223"},
    {219, "215 216 217 218 219 220 221 222"},
    {218, "214 215 216 217 218 219 220 221"},
    {217, "213 214 215 216 217 218 219 220"},
    {216, "212 213 214 215 216 218 220 222"},
    {215, "211 212 213 214 215 216 217 218"},
    {214, "210 211 212 213 214 215 216 217"},
    {3, "3 3 3 3 3 3 3 5"},
    {0, ""},
}};

// Position of a code in its table, NoPosition when the table does not hold it.
// When a table held a code twice, the later position would win.
int32_t BuildingListIndex(int32_t code);
int32_t UnitListIndex(int32_t code);
int32_t AnimalListIndex(int32_t code);
int32_t WareListIndex(int32_t code);
int32_t GoalListIndex(int32_t code);
int32_t WeaponListIndex(int32_t code);
int32_t TroopListIndex(int32_t code);
int32_t AllyListIndex(int32_t code);
int32_t AITroopListIndex(int32_t code);

// The position of a code in the table of an object kind (command index):
// uvoUnit and uvoUnitByStoreHouse search UnitCodes, uvoAnimals AnimalCodes,
// uvoBuilding BuildingCodes. Any other kind has no table: NoPosition.
int32_t ListIndexOfCode(int32_t code, int32_t kind);

// The last colour row whose palette index equals the value; uvcUnknown (60)
// when none does (so 0 always gives 60).
int32_t ColourIndexOfPalette(int32_t paletteIndex);

// The last colour row whose remap equals the text exactly (same characters,
// case and blanks); uvcUnknown (60) when none does (so "" gives 60).
int32_t ColourIndexOfRemap(const QString& remap);

// Each player's default colour row (player counted from 0): rows 0, 21, 28, 27,
// 16, 48 for players 0 to 5, row 59 for players 6 to 8, row 0 for any other.
int32_t DefaultTeamColourRow(int32_t player);
int32_t DefaultTeamPaletteIndex(int32_t player);
QString DefaultTeamRemap(int32_t player);

} // namespace ulv
