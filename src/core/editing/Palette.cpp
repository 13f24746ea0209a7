/*
 * Describes the command palette as two constant tables and turns a button's choice into either a
 * prepared dialog or a finished line. A caller finds a button by its object name and reads its
 * command and routine. For a routine with a dialog, PaletteDialogRequest builds the parameter
 * object and fills in the starting values; for EditNoDlg and AddText, PaletteLine gives the text
 * to insert directly. The tables are never changed, so nothing here depends on earlier calls.
 */
#include "editing/Palette.h"

#include "editing/DialogVariants.h"

#include <stdexcept>

namespace ulv {

using enum TRs;

namespace {

using R = TPaletteRoutine;

// The first string is the key that the Page field of a button repeats, so a page renamed here must
// be renamed in its buttons too.
const TPalettePage Pages[] = {
    {"tsMission", umain_rstabmission}, {"tsTeams", umain_rstabteams},
    {"tsVillage", umain_rstabvillage}, {"tsTroops", umain_rstabtroops},
    {"tsUnits", umain_rstabunits},     {"tsWares", umain_rstabwares},
    {"tsAI", umain_rstabai},           {"tsAIMilitary", umain_rstabaimilirary},
};

// A row ties a button to a command and to the routine that fits the values of that command, so the
// two must be changed together: the routine decides which parameter object is built, and the
// GetText of that object must know the command. Object names serve as lookup keys and have to stay
// unique, spelling included. Captions need not be: btnGroupAttack and btnAIMAttack share one.
const TPaletteButton Buttons[] = {
    {"tsMission", "btnClearUp", umain_rstabsreveal, uvoClearUp, R::EditXYNum},
    {"tsMission", "btnCentreScreen", umain_rstabscenterscreen, uvoCenterScreen, R::EditXY},
    {"tsMission", "btnAddGoal", umain_rstabsaddgoal, uvoGoal, R::EditNumDropDownDropDown},
    {"tsMission", "btnAddLostGoal", umain_rstabsaddlostgoal, uvoLostGoal,
     R::EditNumDropDownDropDown},
    {"tsMission", "btnDisplayMessage", umain_rstabsdisplaymessage, uvoSendMessage, R::EditXY},
    {"tsMission", "btnAllFighting", umain_rstabsallfighting, uvoAllFighting, R::EditNoDlg},
    {"tsMission", "btnClearAll", umissionobjects_rsclearentiremap, uvoClearAll, R::EditNoDlg},

    {"tsTeams", "btnAllied", umain_rstabssetalliance, uvoAlly, R::EditNumDropDown},
    {"tsTeams", "btnCurTeam", umain_rstabssetcurrentteam, uvoCurTeam, R::EditNum},
    {"tsTeams", "btnMaxTeams", umain_rstabsmaxteams, uvoMaxTeams, R::EditNum},
    {"tsTeams", "btnEnableTeam", umain_rstabsenableteam, uvoEnableTeam, R::EditNum},
    {"tsTeams", "btnTeamColor", umain_rstabsteamcolor, uvoTeamColor, R::EditDropDown},
    {"tsTeams", "btnAITeam", umain_rstabsaiteam, uvoAITeam, R::EditNoDlg},
    {"tsTeams", "btnHumanTeam", umain_rstabshumanteam, uvoHumanTeam, R::EditNum},
    {"tsTeams", "btnTeamMiniColor", umain_rstabsminimapteamcolor, uvoMiniMapColor, R::EditDropDown},

    {"tsVillage", "btnAddBuilding", umain_rstabsbuilding, uvoBuilding, R::EditXYDropDown},
    {"tsVillage", "btnRoad", umain_rstabsroad, uvoRoad, R::EditXY},
    {"tsVillage", "btnField", umain_rstabsploughfield, uvoPloughfield, R::EditXY},
    {"tsVillage", "btnWineField", umain_rstabswinefield, uvoWineField, R::EditXY},
    {"tsVillage", "btnBuildingDamage", umain_rstabssetbuildingdamage, uvoBuildingDamage,
     R::EditNum},
    {"tsVillage", "btnAllowBuilding", umain_rstabspreallowbuilding, uvoAllowHouse, R::EditDropDown},
    {"tsVillage", "btnBlockBuilding", umain_rstabsblockbuilding, uvoBlockHouse, R::EditDropDown},
    {"tsVillage", "btnAllowAllBuildings", umain_rstabsallowallbuildings, uvoAllowAllBuildings,
     R::EditNoDlg},

    {"tsTroops", "btnAddGruop", umain_rstabsaddgroup, uvoTroops, R::EditTroop},
    {"tsTroops", "btnMoveGroup", umain_rstabsmovegroup, uvoMoveTroops, R::EditXYDir},
    {"tsTroops", "btnTroopCondition", umain_rstabscondition, uvoTroopFood, R::AddText},
    {"tsTroops", "btnGroupAttack", umain_rstabsattack, uvoTroopAttack, R::EditXY},

    {"tsUnits", "btnAddUnitByStorehouse", umain_rstabsaddunitatstorehouse, uvoUnitByStoreHouse,
     R::EditDropDown},
    {"tsUnits", "btnAddUnit", umain_rstabsaddunit, uvoUnit, R::EditXYDropDown},
    {"tsUnits", "btnAddAnimal", umain_rstabsaddanimal, uvoAnimals, R::EditXYDropDown},

    {"tsWares", "btnAddWares", umain_rstabswares, uvoWare, R::EditNumDropDown},
    {"tsWares", "btnAddWeapons", umain_rstabsweapons, uvoWeapon, R::EditNumDropDown},
    {"tsWares", "btnAddWaresToSecond", umain_rstabswaressecond, uvoWareToSecond,
     R::EditNumDropDown},
    {"tsWares", "btnAddWaresToAll", umain_rstabswaresall, uvoWareToAll, R::EditNumDropDown},

    {"tsAI", "btnAINoBuild", umain_rstabsdontbuild, uvoAINoBuild, R::EditNoDlg},
    {"tsAI", "btnAIStartPosition", umain_rstabsstartposition, uvoAIStartPosition, R::EditXY},
    {"tsAI", "btnAIMaxRecruts", umain_rstabsmaxrecruts, uvoAIMaxRecruits, R::EditNum},
    {"tsAI", "btnAIRecrutCounter", umain_rstabsrecruttimer, uvoAIRecruitTimer, R::EditNum},
    {"tsAI", "btnAIMaxSerfs", umain_rstabsmaxserfs, uvoAIMaxSerfs, R::EditNum},
    {"tsAI", "btnAIMaxLabours", umain_rstabsmaxlabours, uvoAIMaxLabours, R::EditNum},
    {"tsAI", "btnAITownDefence", umain_rstabstowndefence, uvoAITownDefence, R::EditNum},
    {"tsAI", "btnAIMaxTroups", umain_rstabsmaxtroups, uvoAIMaxTroops, R::EditNum},

    {"tsAIMilitary", "btnAIMTroupParams", umain_rstabstroupformation, uvoDefenceFormation,
     R::EditXYDropDown},
    {"tsAIMilitary", "btnAIMDefence", umain_rstabsdefence, uvoAIDefence, R::EditAIDefence},
    {"tsAIMilitary", "btnAIMAttack", umain_rstabsattack, uvoAIAttack, R::EditAIAttack},
};

// T is constructed from the command and then given the mode; its other fields keep the values that
// T itself starts with. The routines without a position use this directly.
template <class T> T Prepared(TUlvObjectType command, TUlvObjectMode mode) {
    T object(command);
    object.SetMode(mode);
    return object;
}

// X 1, Y 1 and the mode: what most position routines start with.
template <class T> T AtOneOne(TUlvObjectType command, TUlvObjectMode mode) {
    // Works for a T that has X and Y fields besides what Prepared needs; another T does not
    // compile.
    T object = Prepared<T>(command, mode);
    object.X = 1;
    object.Y = 1;
    return object;
}

} // namespace

// The span points into the static table, so it stays valid for the whole run and the caller owns
// nothing.
std::span<const TPalettePage> PalettePages() {
    return Pages;
}

std::span<const TPaletteButton> PaletteButtons() {
    return Buttons;
}

// Compares the exact name, upper and lower case included, going through the table from the top.
// The pointer leads into the static table and must not be deleted; an unknown or empty name gives
// null.
const TPaletteButton* FindPaletteButton(QStringView objectName) {
    for (const TPaletteButton& button : Buttons) {
        if (objectName == QLatin1String(button.ObjectName))
            return &button;
    }
    return nullptr;
}

// Each case stores a different object type in request.Object, and that type later decides how the
// line is written. The routine alone picks the type; the command matters for the start values only
// with EditNumDropDownDropDown and EditNum. The switch has no default, so a compiler that warns
// about unhandled enum values points here when a routine is added.
TDialogRequest PaletteDialogRequest(TPaletteRoutine routine, TUlvObjectType command,
                                    TUlvObjectMode mode) {
    TDialogRequest request;
    switch (routine) {
    case R::EditXY:
        request.Object = AtOneOne<TUlvEditXYObject>(command, mode);
        break;
    case R::EditXYNum: {
        auto object = AtOneOne<TUlvEditXYNumObject>(command, mode);
        // Only the start value of a new command; it is written as the third number, so OK without
        // a change gives " 1 1 10" behind the keyword.
        object.Radius = 10;
        request.Object = object;
        break;
    }
    case R::EditXYDir:
        request.Object = AtOneOne<TUlvEditXYDirObject>(command, mode);
        break;
    case R::EditTroop: {
        auto object = AtOneOne<TUlvEditTroopObject>(command, mode);
        // A new group starts as one man in one row instead of with the object's own start values.
        object.Men = 1;
        object.Rows = 1;
        request.Object = object;
        break;
    }
    case R::EditAIDefence: {
        auto object = AtOneOne<TUlvEditAIDefenceObject>(command, mode);
        object.Radius = 5;
        request.Object = object;
        break;
    }
    case R::EditAIAttack: {
        auto object = AtOneOne<TUlvEditAIAttackObject>(command, mode);
        // Becomes the TOTAL_AMOUNT line of the block that the object's GetText writes.
        object.TotalAmount = 20;
        request.Object = object;
        break;
    }
    case R::EditXYDropDown:
        request.Object = AtOneOne<TUlvEditXYDropDownObject>(command, mode);
        break;
    case R::EditDropDown:
        // No position here: the commands that use this layout write just an item or a text.
        request.Object = Prepared<TUlvEditDropDownObject>(command, mode);
        break;
    case R::EditNumDropDown:
        request.Object = Prepared<TUlvEditNumDropDownObject>(command, mode);
        break;
    case R::EditNumDropDownDropDown: {
        auto object = Prepared<TUlvEditNumDropDownDropDownObject>(command, mode);
        // A new goal starts as "destroy"; a new lost goal as "save".
        if (command == uvoGoal)
            object.Status = uvgsDestroy;
        request.Object = object;
        break;
    }
    case R::EditNum: {
        // The number starts where the form's spin starts: inside the command's range.
        auto object = Prepared<TUlvEditNumObject>(command, mode);
        // Taking the value from the form's own variant keeps the two in step: a range changed
        // there needs no second change here.
        object.Num = VariantSpin(TUlvDialogForm::Num, u"seNum", command).Value;
        request.Object = object;
        break;
    }
    case R::EditNoDlg:
    case R::AddText:
        // Reaching this is a mistake in the caller, which has to test the routine first and use
        // PaletteLine for these two.
        throw std::logic_error("this palette routine has no dialog");
    }
    return request;
}

// Expects a command whose button has the routine EditNoDlg or AddText. For other commands it would
// give the bare keyword without the values they need.
QString PaletteLine(TUlvObjectType command) {
    // This command needs a fixed value behind its keyword, which the keyword table does not
    // supply.
    if (command == uvoClearAll)
        return u'!' + CommandKeyword(command) + QLatin1String(" 255");
    return u'!' + CommandKeyword(command);
}

} // namespace ulv
