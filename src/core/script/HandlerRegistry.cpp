/*
 * Lets the handler families fill one shared table of commands, which is built on the first call
 * and read by reference from then on.
 */
#include "script/Handlers.h"

namespace ulv {

namespace {

THandlerTable BuildHandlerTable() {
    // The braces value-initialise the table before the families write their entries.
    THandlerTable table{};
    RegisterMissionHandlers(table);
    RegisterTeamHandlers(table);
    RegisterTeamKindHandlers(table);
    RegisterBuildingHandlers(table);
    RegisterTileHandlers(table);
    RegisterUnitHandlers(table);
    RegisterPermissionAndWareHandlers(table);
    RegisterTroopHandlers(table);
    RegisterWeaponHandlers(table);
    RegisterClearUpHandlers(table);
    RegisterAllianceHandlers(table);
    RegisterColourHandlers(table);
    RegisterGoalHandlers(table);
    RegisterAISettingHandlers(table);
    RegisterAIDefenceHandlers(table);
    return table;
}

} // namespace

const THandlerTable& HandlerTable() {
    // A local static is initialised exactly once, even when threads arrive together.
    static const THandlerTable table = BuildHandlerTable();
    return table;
}

} // namespace ulv
