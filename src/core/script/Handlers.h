#pragma once

// Registration functions of the command handler families. Each family lives in its own file
// and fills the entries of the command indexes it handles; BuildHandlerTable() in
// HandlerRegistry.cpp calls every one of them once.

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

// Further families: add their declarations here.
void RegisterTroopAndSettingHandlers(THandlerTable& table); // 12, 13, 18-21, 24-29, 31-35,
                                                            // 37-40, 42, 43, 48 (ParserFamilies.h)

} // namespace ulv
