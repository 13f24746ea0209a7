#pragma once

// Registration functions of the command handler families. Each family lives in its own file and
// fills the entries of the command indexes it handles; BuildHandlerTable() in HandlerRegistry.cpp
// calls every one of them once.
//
// Conventions shared by the families (the helpers are in script/Parser.h):
// - Numbers are read with TCommandContext::IntParam (strict decimal, default 1 unless noted);
//   node texts show the parameters as written in the script.
// - A missing team node, supply group node, Generic node, category node or setting node (a
//   multiplayer team has no colours or alliances, a team without "!SET_AI_PLAYER" has no AI
//   settings), a code without a list position, a written value that is not a number of its
//   place and an amendment with nothing to amend refuse the line through the helpers: the load's
//   report lists it with the reason, and nothing of it reaches the tree. Numbers, codes and
//   nodes are all checked before anything is added or changed.

#include "script/Parser.h"

namespace ulv {

// "!SET_MAX_PLAYER" makes at most this many teams in one mission; a larger count is reported
// and ignored.
inline constexpr int32_t MaxTeamCount = 64;

void RegisterMissionHandlers(THandlerTable& table);  // 46 SET_MAP, 47 SET_MULTIPLAYER
void RegisterTeamHandlers(THandlerTable& table);     // 15 SET_CURR_PLAYER, 17 SET_MAX_PLAYER
void RegisterTeamKindHandlers(THandlerTable& table); // 22 SET_AI_PLAYER, 23 SET_HUMAN_PLAYER,
                                                     // 36 SET_TACTIC
void RegisterBuildingHandlers(THandlerTable& table); // 5 SET_HOUSE, 14 SET_HOUSE_DAMAGE
void RegisterTileHandlers(THandlerTable& table);     // 1 SET_STREET, 2 SET_WINEFIELD,
                                                     // 3 SET_FIELD, 4 CENTER_SCREEN
void RegisterUnitHandlers(THandlerTable& table);     // 6/7 SET_UNIT, 8 SET_UNIT_BY_STOCK
void RegisterPermissionAndWareHandlers(THandlerTable& table); // 9, 10, 11, 30, 44
void RegisterTroopHandlers(THandlerTable& table);             // 31 SEND_GROUP, 32 SET_GROUP,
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
int32_t AIGroupOfToken(QStringView token);
// The AI group named by parameter n; the line is refused when the parameter names none.
int32_t RequireAIGroup(const TCommandContext& ctx, int n);

} // namespace ulv
