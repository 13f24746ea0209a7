#include "script/Handlers.h"

#include <cassert>

namespace ulv {

namespace {

THandlerTable BuildHandlerTable() {
    THandlerTable table{};
    RegisterMissionHandlers(table);
    RegisterTeamHandlers(table);
    RegisterTeamKindHandlers(table);
    RegisterBuildingHandlers(table);
    RegisterTileHandlers(table);
    RegisterUnitHandlers(table);
    RegisterPermissionAndWareHandlers(table);
    // Further families: one call each.
    RegisterTroopAndSettingHandlers(table);
    return table;
}

} // namespace

const THandlerTable& HandlerTable() {
    static const THandlerTable table = BuildHandlerTable();
    return table;
}

} // namespace ulv
