/*
 * Holds the constant table of what the editor may do with each command kind, and proves at compile
 * time that the table is well formed. Readers reach a row through CommandKind, which uses the
 * kind's number as the index, so the position of a row matters as much as its content. RowsInOrder
 * checks that position and the agreement between the edit action, the toggle and the dialog form.
 * The checked table is then published as CommandKindRows, the one name that other code can link
 * to. Nothing changes it at run time.
 */
#include "vocabulary/CommandKinds.h"

#include <array>
#include <cstddef>

namespace ulv {

namespace {

using enum TRs;
using F = TUlvDialogForm;
using E = TItemEditAction;
using P = TPositional;

// A row names only what differs from the defaults in TCommandKind: a field left out means no form,
// no action, a false flag or None. So uvoCurTeam, with its Kind alone, has nothing to edit and no
// place on the map. The named fields must stand in the order in which TCommandKind declares them,
// or the row does not compile. The flags are independent of each other: uvoBuildingDamage is
// Centrable without being Positional, and uvoSetStorehouse is Positional without an edit action.
constexpr std::array<TCommandKind, ObjectTypeCount> Kinds{{
    {.Kind = uvoNull},
    {.Kind = uvoRoad,
     .TreeForm = F::XY,
     .EditAction = E::Dialog,
     .Centrable = true,
     .HasMarkers = true,
     .Positional = P::Yes,
     .MapShape = TMapShape::Road},
    {.Kind = uvoWineField,
     .TreeForm = F::XY,
     .EditAction = E::Dialog,
     .Centrable = true,
     .HasMarkers = true,
     .Positional = P::Yes,
     .MapShape = TMapShape::WineField},
    {.Kind = uvoPloughfield,
     .TreeForm = F::XY,
     .EditAction = E::Dialog,
     .Centrable = true,
     .HasMarkers = true,
     .Positional = P::Yes,
     .MapShape = TMapShape::Ploughfield},
    {.Kind = uvoCenterScreen,
     .TreeForm = F::XY,
     .EditAction = E::Dialog,
     .IsSetting = true,
     .Centrable = true,
     .HasMarkers = true,
     .Positional = P::Yes},
    {.Kind = uvoBuilding,
     .TreeForm = F::Building,
     .EditAction = E::Dialog,
     .KeepsComment = true,
     .Centrable = true,
     .HasMarkers = true,
     .Positional = P::Yes,
     .MapShape = TMapShape::House,
     .ItemCodes = TItemCodes::Buildings},
    {.Kind = uvoUnit,
     .TreeForm = F::XYDropDown,
     .EditAction = E::Dialog,
     .KeepsComment = true,
     .Centrable = true,
     .HasMarkers = true,
     .Positional = P::Yes,
     .ItemCodes = TItemCodes::Units},
    {.Kind = uvoAnimals,
     .TreeForm = F::XYDropDown,
     .EditAction = E::Dialog,
     .KeepsComment = true,
     .Centrable = true,
     .HasMarkers = true,
     .Positional = P::Yes,
     .ItemCodes = TItemCodes::Animals},
    {.Kind = uvoUnitByStoreHouse,
     .TreeForm = F::DropDown,
     .EditAction = E::Dialog,
     .ItemCodes = TItemCodes::Units},
    {.Kind = uvoBlockHouse, .TreeForm = F::DropDown, .EditAction = E::Dialog},
    {.Kind = uvoAllowHouse, .TreeForm = F::DropDown, .EditAction = E::Dialog},
    {.Kind = uvoWare, .TreeForm = F::NumDropDown, .EditAction = E::Dialog},
    {.Kind = uvoWeapon, .TreeForm = F::NumDropDown, .EditAction = E::Dialog},
    {.Kind = uvoAlly, .EditAction = E::Toggle, .Toggle = TToggle::Alliance, .IsSetting = true},
    {.Kind = uvoBuildingDamage, .Centrable = true},
    {.Kind = uvoCurTeam},
    {.Kind = uvoEnableTeam},
    {.Kind = uvoMaxTeams},
    {.Kind = uvoAIStartPosition,
     .TreeForm = F::XY,
     .EditAction = E::Dialog,
     .IsSetting = true,
     .HasMarkers = true,
     .Positional = P::Yes},
    {.Kind = uvoGoal, .TreeForm = F::NumDropDownDropDown, .EditAction = E::Dialog},
    {.Kind = uvoLostGoal, .TreeForm = F::NumDropDownDropDown, .EditAction = E::Dialog},
    {.Kind = uvoClearUp,
     .TreeForm = F::XYNum,
     .EditAction = E::Dialog,
     .KeepsComment = true,
     .Centrable = true,
     .HasMarkers = true,
     .Positional = P::Yes},
    {.Kind = uvoAITeam},
    {.Kind = uvoHumanTeam},
    {.Kind = uvoAIMaxRecruits,
     .TreeForm = F::Num,
     .EditAction = E::Dialog,
     .IsSetting = true,
     .AIValue = TAIValue{umissionobjects_rsaimaxrecruits, 131, "RECRUTS"}},
    {.Kind = uvoAIRecruitTimer,
     .TreeForm = F::Num,
     .EditAction = E::Dialog,
     .IsSetting = true,
     .AIValue = TAIValue{umissionobjects_rsairecruittimer, 132, "RECRUT_COUNT"}},
    {.Kind = uvoAIMaxSerfs,
     .TreeForm = F::Num,
     .EditAction = E::Dialog,
     .IsSetting = true,
     .AIValue = TAIValue{umissionobjects_rsaiserffactor, 134, "WORKER_FACTOR"}},
    {.Kind = uvoAIMaxLabours,
     .TreeForm = F::Num,
     .EditAction = E::Dialog,
     .IsSetting = true,
     .AIValue = TAIValue{umissionobjects_rsaimaxlabours, 133, "CONSTRUCTORS"}},
    {.Kind = uvoAIMaxTroops,
     .TreeForm = F::Num,
     .EditAction = E::Dialog,
     .IsSetting = true,
     .AIValue = TAIValue{umissionobjects_rsmaxtroops, 135, "MAX_SOLDIER"}},
    // The town defence is written by a line of its own (it has a default of its own).
    {.Kind = uvoAITownDefence,
     .TreeForm = F::Num,
     .EditAction = E::Dialog,
     .IsSetting = true,
     .AIValue = TAIValue{umissionobjects_rsaitowndefence, 139, nullptr}},
    {.Kind = uvoWareToSecond, .TreeForm = F::NumDropDown, .EditAction = E::Dialog},
    {.Kind = uvoMoveTroops, .Centrable = true, .HasMarkers = true, .Positional = P::Yes},
    {.Kind = uvoTroops,
     .TreeForm = F::Troop,
     .EditAction = E::Dialog,
     .KeepsComment = true,
     .Centrable = true,
     .HasMarkers = true,
     .Positional = P::Yes},
    {.Kind = uvoTroopAttack, .Centrable = true, .HasMarkers = true, .Positional = P::Yes},
    {.Kind = uvoSendMessage, .TreeForm = F::XY, .EditAction = E::Dialog, .KeepsComment = true},
    {.Kind = uvoAINoBuild, .EditAction = E::Toggle, .Toggle = TToggle::Flag, .IsSetting = true},
    {.Kind = uvoAllFighting,
     .EditAction = E::Toggle,
     .Toggle = TToggle::MissionType,
     .IsSetting = true},
    // The food flag of a troop group: marked on the map but with no tile of its own.
    {.Kind = uvoTroopFood, .Centrable = true, .HasMarkers = true},
    {.Kind = uvoAllowAllBuildings,
     .EditAction = E::Toggle,
     .Toggle = TToggle::Flag,
     .IsSetting = true},
    {.Kind = uvoDefenceFormation, .TreeForm = F::XY, .EditAction = E::Dialog, .IsSetting = true},
    {.Kind = uvoAIDefence,
     .TreeForm = F::AIDefence,
     .EditAction = E::Dialog,
     .KeepsComment = true,
     .Centrable = true,
     .HasMarkers = true,
     .Positional = P::Yes},
    {.Kind = uvoSetStorehouse, .Positional = P::Yes},
    {.Kind = uvoMiniMapColor,
     .TreeForm = F::NumDropDown,
     .EditAction = E::Dialog,
     .IsSetting = true},
    {.Kind = uvoTeamColor, .TreeForm = F::Color, .EditAction = E::Dialog, .IsSetting = true},
    {.Kind = uvoWareToAll, .TreeForm = F::NumDropDown, .EditAction = E::Dialog},
    {.Kind = uvoAIAttack,
     .TreeForm = F::AIAttack,
     .EditAction = E::Dialog,
     .KeepsComment = true,
     .Centrable = true,
     .HasMarkers = true,
     .Positional = P::IfCustomTarget},
    {.Kind = uvoSetMap, .EditAction = E::MapFile, .IsSetting = true},
    {.Kind = uvoMultiplayer},
    {.Kind = uvoClearAll, .EditAction = E::Toggle, .Toggle = TToggle::Flag, .IsSetting = true},
}};

// Being constexpr, this can run inside the static_assert below. It also catches a kind that was
// added to the enum without a row: the array has ObjectTypeCount entries, so the missing last one
// is filled with defaults, and its Kind, uvoNull, does not equal its index.
constexpr bool RowsInOrder() {
    for (std::size_t i = 0; i < Kinds.size(); ++i) {
        // CommandKind indexes by number and never looks at the Kind field. With two rows swapped
        // it would hand out the facts of the wrong kind without any sign of it, so the field
        // serves here as the proof of the order.
        if (Kinds[i].Kind != static_cast<TUlvObjectType>(i))
            return false;
        // A toggle is edited by its toggle and nothing else, and a dialog needs its form.
        if ((Kinds[i].Toggle != TToggle::None) != (Kinds[i].EditAction == E::Toggle))
            return false;
        // Both tests compare two yes/no answers and fail when they differ. For uvoAlly the toggle
        // is set and the action is Toggle, so the first test passes; it has no form and its action
        // is not Dialog, so this one passes too. uvoSetMap has the action MapFile and must
        // therefore have neither a toggle nor a form.
        if (Kinds[i].TreeForm.has_value() != (Kinds[i].EditAction == E::Dialog))
            return false;
    }
    return true;
}
// A row that breaks a rule stops the build here, so code that opens the form of a Dialog kind can
// rely on TreeForm holding a value.
static_assert(RowsInOrder());

} // namespace

// In the order of TUlvObjectType (checked above).
constinit const std::array<TCommandKind, ObjectTypeCount> CommandKindRows = Kinds;

} // namespace ulv
