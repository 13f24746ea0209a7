#pragma once

// Handler families for the troop, weapon, clear-up, alliance, colour, goal, message, AI setting
// and AI defence commands. Each family lives in its own Parser<Family>.cpp file and fills the
// table entries of the command indexes it handles; RegisterTroopAndSettingHandlers() (declared in
// script/Handlers.h) calls them all once.
//
// Conventions shared by these families (see script/Parser.h for the helpers):
// - Numbers are read with TCommandContext::IntParam (strict decimal, default 1 unless noted);
//   node texts show the parameters as written in the script.
// - A missing team node, supply group node, Generic node or category node, and a code without a
//   list position, fail the command through the helpers: the guard reports it and nothing is
//   added. Codes are checked before any node is added.
// - A setting node that a team lacks (a multiplayer team has no colours or alliances, a team
//   without "!SET_AI_PLAYER" has no AI settings) leaves the command without effect, unreported.

#include "script/Parser.h"

namespace ulv {

void RegisterTroopHandlers(THandlerTable& table);     // 31 SEND_GROUP, 32 SET_GROUP,
                                                      // 33 ATTACK_POSITION, 37 SET_GROUP_FOOD
void RegisterWeaponHandlers(THandlerTable& table);    // 12 ADD_WEAPON
void RegisterClearUpHandlers(THandlerTable& table);   // 21 and 48 CLEAR_UP
void RegisterAllianceHandlers(THandlerTable& table);  // 13 SET_ALLIANCE
void RegisterColourHandlers(THandlerTable& table);    // 42 SET_MAP_COLOR, 43 SET_NEW_REMAP
void RegisterGoalHandlers(THandlerTable& table);      // 19/34 ADD_GOAL, 20 ADD_LOST_GOAL
void RegisterAISettingHandlers(THandlerTable& table); // 18, 24-29, 35, 38, 39
void RegisterAIDefenceHandlers(THandlerTable& table); // 40 SET_AI_DEFENSE

// The AI troop group (0 Melee, 1 Anti-horse, 2 Ranged, 3 Mounted) named by a group token of
// "!SET_AI_CHARACTER TROUP_PARAM" or "!SET_AI_DEFENSE". The token is compared as text with exactly
// "0", "1", "2" and "3", so "00", "+1" and "4" name no group: the result is then NoPosition (-1).
int32_t AIGroupOfToken(const QString& token);

} // namespace ulv
