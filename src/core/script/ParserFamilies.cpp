/*
 * Passes one handler table to eight family registrars in turn; a further family takes effect
 * through this function only once its call is added.
 */
#include "script/ParserFamilies.h"
#include "script/Handlers.h"

namespace ulv {

void RegisterTroopAndSettingHandlers(THandlerTable& table) {
    RegisterTroopHandlers(table);
    RegisterWeaponHandlers(table);
    RegisterClearUpHandlers(table);
    RegisterAllianceHandlers(table);
    RegisterColourHandlers(table);
    RegisterGoalHandlers(table);
    RegisterAISettingHandlers(table);
    RegisterAIDefenceHandlers(table);
}

} // namespace ulv
