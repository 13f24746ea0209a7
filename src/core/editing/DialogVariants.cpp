/*
 * Decides what a dialog control shows for a given command: its label, its number range, and its
 * list with the codes behind the rows. Three constant tables hold the answers, keyed by form,
 * control name and a bit mask of commands, and Find returns the first row that fits. A list answer
 * is then used in two steps: NameListTexts supplies the texts to show, and CodeOfRow or
 * ColourRemapOfRow turns the chosen position into the stored value. The remaining functions build
 * captions and work out which controls are enabled. Nothing here changes shared state, so calls
 * may come in any order.
 */
#include "editing/DialogVariants.h"

#include "editing/ParameterObjects.h"
#include "i18n/Strings.h"
#include "mission/TeamOps.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/ListAccess.h"

#include <initializer_list>
#include <optional>
#include <stdexcept>

namespace ulv {

using enum TRs;

namespace {

using F = TUlvDialogForm;
using L = TNameList;
using C = TCodeTable;

// A set of commands as a bit mask; 0 stands for every command that no earlier row names.
using TCommandSet = uint64_t;
// A command number is used as a shift count into 64 bits, so a larger set of object types needs a
// wider mask before it can compile.
static_assert(ObjectTypeCount <= 64);

// Sets one bit per command number: On({3, 5}) gives 8 + 32 = 40. An empty list would give 0, which
// is the same as Any and would match every command.
constexpr TCommandSet On(std::initializer_list<int32_t> commands) {
    TCommandSet set = 0;
    for (const int32_t command : commands)
        set |= TCommandSet(1) << command;
    return set;
}
// Names tests for this value first, so a row with it also matches command numbers that have no bit
// in the mask.
constexpr TCommandSet Any = 0;

// An empty Text is a deliberate answer and differs from having no row: the first gives an empty
// label, the second makes Find throw. Find relies on the names Form, Control and Commands, which
// the three row types share.
struct TLabelRow {
    F Form;
    const char* Control;
    TCommandSet Commands;
    std::optional<TRs> Text; // nothing: the label stays empty
};

// There is no optional part here as in a label row: a number control either has a range for the
// command or the lookup throws.
struct TSpinRow {
    F Form;
    const char* Control;
    TCommandSet Commands;
    TSpinVariant Spin;
};

// Pairs the texts a control shows with the code table its rows are read through. The two must
// agree in order, because only the row position passes from one to the other.
struct TListRow {
    F Form;
    const char* Control;
    TCommandSet Commands;
    TListVariant List;
};

// Within one form and control the rows naming commands come before the row for any command.
const TLabelRow LabelRows[] = {
    {F::XY, "lblPosition", On({uvoSendMessage, uvoDefenceFormation}), std::nullopt},
    {F::XY, "lblPosition", Any, uUlvObjectDialogs_rsposition},
    {F::XY, "lblX", On({uvoSendMessage}), uUlvObjectDialogs_rsmessagenumber},
    {F::XY, "lblX", On({uvoDefenceFormation}), uUlvObjectDialogs_rsnumrows},
    {F::XY, "lblX", Any, uUlvObjectDialogs_rsx},
    {F::XY, "lblY", On({uvoSendMessage}), uUlvObjectDialogs_rssendafter},
    {F::XY, "lblY", On({uvoDefenceFormation}), uUlvObjectDialogs_rsnummen},
    {F::XY, "lblY", Any, uUlvObjectDialogs_rsy},

    {F::XYDropDown, "lblPosition", On({uvoDefenceFormation}), std::nullopt},
    {F::XYDropDown, "lblPosition", Any, uUlvObjectDialogs_rsposition},
    {F::XYDropDown, "lblX", On({uvoDefenceFormation}), uUlvObjectDialogs_rsnummen},
    {F::XYDropDown, "lblX", Any, uUlvObjectDialogs_rsx},
    {F::XYDropDown, "lblY", On({uvoDefenceFormation}), uUlvObjectDialogs_rsnumrows},
    {F::XYDropDown, "lblY", Any, uUlvObjectDialogs_rsy},
    {F::XYDropDown, "lblType", Any, uUlvObjectDialogs_rstype},

    {F::Building, "lblPosition", Any, uUlvObjectDialogs_rsposition},
    {F::Building, "lblX", Any, uUlvObjectDialogs_rsx},
    {F::Building, "lblY", Any, uUlvObjectDialogs_rsy},
    {F::Building, "lblType", Any, uUlvObjectDialogs_rstype},
    {F::Building, "lblHealthLost", Any, uUlvObjectDialogs_rshealthlost},

    {F::DropDown, "lblType", Any, uUlvObjectDialogs_rstype},

    {F::NumDropDownDropDown, "lblOfPlayer", Any, uUlvObjectDialogs_rsofplayer},
    {F::NumDropDownDropDown, "lblType", Any, uUlvObjectDialogs_rstype},

    {F::Num, "lblNum", On({uvoCurTeam, uvoEnableTeam, uvoAITeam, uvoHumanTeam}),
     uUlvObjectDialogs_rsteam},
    {F::Num, "lblNum", Any, uUlvObjectDialogs_rsamout},

    {F::NumDropDown, "lblNum", On({uvoAlly}), uUlvObjectDialogs_rsteam},
    {F::NumDropDown, "lblNum", On({uvoMiniMapColor}), uUlvObjectDialogs_rscolorcode},
    {F::NumDropDown, "lblNum", Any, uUlvObjectDialogs_rsamout},
    {F::NumDropDown, "lblType", On({uvoAlly}), uUlvObjectDialogs_rsstatus},
    {F::NumDropDown, "lblType", On({uvoMiniMapColor}), umissionobjects_rscolor},
    {F::NumDropDown, "lblType", Any, uUlvObjectDialogs_rstype},

    {F::XYNum, "lblRadius", Any, uUlvObjectDialogs_rsradius},
    {F::XYNum, "lblX", Any, uUlvObjectDialogs_rsx},
    {F::XYNum, "lblY", Any, uUlvObjectDialogs_rsy},

    {F::XYDir, "lblFacing", Any, uUlvObjectDialogs_rsfacingdir},
    {F::XYDir, "lblX", Any, uUlvObjectDialogs_rsx},
    {F::XYDir, "lblY", Any, uUlvObjectDialogs_rsy},

    {F::Color, "lblColorCode", Any, uUlvObjectDialogs_rscolorcode},
    {F::Color, "lblColor", Any, umissionobjects_rscolor},

    {F::Troop, "lblFacing", Any, uUlvObjectDialogs_rsfacingdir},
    {F::Troop, "lblType", Any, uUlvObjectDialogs_rstype},
    {F::Troop, "lblMen", Any, uUlvObjectDialogs_rsnummen},
    {F::Troop, "lblRows", Any, uUlvObjectDialogs_rsnumrows},
    {F::Troop, "lblX", Any, uUlvObjectDialogs_rsx},
    {F::Troop, "lblY", Any, uUlvObjectDialogs_rsy},
    {F::Troop, "lblMoveToX", Any, uUlvObjectDialogs_rsx},
    {F::Troop, "lblMoveToY", Any, uUlvObjectDialogs_rsy},
    {F::Troop, "lblAttackToX", Any, uUlvObjectDialogs_rsx},
    {F::Troop, "lblAttackToY", Any, uUlvObjectDialogs_rsy},
    {F::Troop, "lblFacingAfterMove", Any, uUlvObjectDialogs_rsfacingdiram},
    {F::Troop, "cbMovingTo", Any, umissionobjects_rsmovingto},
    {F::Troop, "cbAttackingTo", Any, uUlvObjectDialogs_rsattackingto},
    {F::Troop, "cbFullCondition", Any, uUlvObjectDialogs_rsonfullcondition},

    {F::AIDefence, "lblFacing", Any, uUlvObjectDialogs_rsfacingdir},
    {F::AIDefence, "lblType", Any, uUlvObjectDialogs_rstype},
    {F::AIDefence, "lblRadius", Any, uUlvObjectDialogs_rsradius},
    {F::AIDefence, "lblStatus", Any, uUlvObjectDialogs_rsstatus},
    {F::AIDefence, "lblX", Any, uUlvObjectDialogs_rsx},
    {F::AIDefence, "lblY", Any, uUlvObjectDialogs_rsy},

    {F::AIAttack, "lblAttackType", Any, uUlvObjectDialogs_rshowmanytimes},
    {F::AIAttack, "lblCustomTarget", Any, uUlvObjectDialogs_rscustomtarget},
    {F::AIAttack, "lblTarget", Any, uUlvObjectDialogs_rstarget},
    {F::AIAttack, "lblX", Any, uUlvObjectDialogs_rsx},
    {F::AIAttack, "lblY", Any, uUlvObjectDialogs_rsy},
    {F::AIAttack, "lblMenNeeded", Any, uUlvObjectDialogs_rsnummenbeforeattack},
    {F::AIAttack, "lblTimeBeforeAttack", Any, uUlvObjectDialogs_rstimebeforeattack},
    {F::AIAttack, "lblMelee", Any, uUlvObjectDialogs_rsnummelee},
    {F::AIAttack, "lblRanged", Any, uUlvObjectDialogs_rsnumranged},
    {F::AIAttack, "lblMounted", Any, uUlvObjectDialogs_rsnummounted},
    {F::AIAttack, "lblAntiHorse", Any, uUlvObjectDialogs_rsnumantihorse},
};

// Shared by nearly all the coordinate controls, so a change here reaches every form with a
// position. It starts at 0, which keeps -1 free as the mark for "no target" that ConfirmUnchanged
// looks for in a troop group.
constexpr TSpinVariant Position{0, 200, 1};
// A team as the script counts it, from 0.
constexpr TSpinVariant Player{0, MaxTeams - 1, 0};
// An index into the game's palette of 256 colours.
constexpr TSpinVariant PaletteIndex{0, 255, 1};

// In each row the third number lies within the first two, and new rows should keep to that. Order
// decides the result: for "seNum" on the Num form, uvoMaxTeams stops at {2, MaxTeams, 2}, while a
// command in none of the four rows before the last falls through to {0, 999999, 0}. With that last
// row moved to the front, the other four would never be reached.
const TSpinRow SpinRows[] = {
    // The message number and delay; a formation's rows and men, -1 for "Default".
    {F::XY, "seX", On({uvoSendMessage, uvoDefenceFormation}), {-1, 999999, 1}},
    {F::XY, "seX", Any, Position},
    {F::XY, "seY", On({uvoSendMessage, uvoDefenceFormation}), {-1, 999999, 1}},
    {F::XY, "seY", Any, Position},

    {F::XYDropDown, "seX", Any, Position},
    {F::XYDropDown, "seY", Any, Position},

    {F::Building, "seX", Any, Position},
    {F::Building, "seY", Any, Position},
    {F::Building, "seHealthLost", Any, {0, 5000, 0}},

    {F::NumDropDownDropDown, "sePlayer", Any, Player},

    {F::Num, "seNum", On({uvoCurTeam, uvoEnableTeam, uvoHumanTeam}), Player},
    // How many teams the mission has: the tree keeps at least two.
    {F::Num, "seNum", On({uvoMaxTeams}), {2, MaxTeams, 2}},
    {F::Num, "seNum", On({uvoAIMaxSerfs}), {1, 9, 1}},
    {F::Num, "seNum", On({uvoAIMaxLabours}), {0, 9, 0}},
    {F::Num, "seNum", Any, {0, 999999, 0}},

    {F::NumDropDown, "seNum", On({uvoAlly}), Player},
    {F::NumDropDown, "seNum", On({uvoMiniMapColor}), PaletteIndex},
    {F::NumDropDown, "seNum", Any, {-1, 999999, 1}},

    {F::XYNum, "seX", Any, Position},
    {F::XYNum, "seY", Any, Position},
    {F::XYNum, "seRadius", Any, {0, 999999, 0}},

    {F::XYDir, "seX", Any, Position},
    {F::XYDir, "seY", Any, Position},

    {F::Color, "seRemap1", Any, PaletteIndex},
    {F::Color, "seRemap2", Any, PaletteIndex},
    {F::Color, "seRemap3", Any, PaletteIndex},
    {F::Color, "seRemap4", Any, PaletteIndex},
    {F::Color, "seRemap5", Any, PaletteIndex},
    {F::Color, "seRemap6", Any, PaletteIndex},
    {F::Color, "seRemap7", Any, PaletteIndex},
    {F::Color, "seRemap8", Any, PaletteIndex},

    {F::Troop, "seX", Any, Position},
    {F::Troop, "seY", Any, Position},
    {F::Troop, "seMen", Any, {-1, 999, 1}},
    {F::Troop, "seRows", Any, {1, 999, 1}},
    {F::Troop, "seMoveToX", Any, Position},
    {F::Troop, "seMoveToY", Any, Position},
    {F::Troop, "seAttackToX", Any, Position},
    {F::Troop, "seAttackToY", Any, Position},

    {F::AIDefence, "seX", Any, Position},
    {F::AIDefence, "seY", Any, Position},
    {F::AIDefence, "seRadius", Any, {-1, 999, 1}},

    {F::AIAttack, "seX", Any, Position},
    {F::AIAttack, "seY", Any, Position},
    {F::AIAttack, "seMenNeeded", Any, {-1, 999, 1}},
    {F::AIAttack, "seTimeBeforeAttack", Any, {-1, 999999, 1}},
    {F::AIAttack, "seMelee", Any, {0, 999, 0}},
    {F::AIAttack, "seRanged", Any, {0, 999, 0}},
    {F::AIAttack, "seMounted", Any, {0, 999, 0}},
    {F::AIAttack, "seAntiHorse", Any, {0, 999, 0}},
};

// The same command can need different codes on different forms: uvoMiniMapColor goes through
// ColourPalette on the DropDown form, but on the NumDropDown form the row itself is the value. The
// rows with {} are needed too: they give a known control a default variant for commands without a
// list, where Find would otherwise throw.
const TListRow ListRows[] = {
    {F::XYDropDown, "cbType", On({uvoBuilding}), {L::Buildings, C::Buildings}},
    {F::XYDropDown, "cbType", On({uvoUnit}), {L::Units, C::Units}},
    {F::XYDropDown, "cbType", On({uvoAnimals}), {L::Animals, C::Animals}},
    {F::XYDropDown, "cbType", On({uvoDefenceFormation}), {L::AITroops, C::AITroops}},
    {F::XYDropDown, "cbType", Any, {}},

    // Whatever the command: the house form serves houses only.
    {F::Building, "cbType", Any, {L::Buildings, C::Buildings}},

    {F::DropDown, "cbType", On({uvoUnitByStoreHouse}), {L::Units, C::Units}},
    {F::DropDown, "cbType", On({uvoBlockHouse, uvoAllowHouse}), {L::Buildings, C::Buildings}},
    {F::DropDown, "cbType", On({uvoMiniMapColor}), {L::NamedColours, C::ColourPalette}},
    {F::DropDown, "cbType", On({uvoTeamColor}), {L::NamedColours, C::ColourRemap}},
    {F::DropDown, "cbType", Any, {}},

    {F::NumDropDownDropDown, "cbCondition", On({uvoGoal, uvoLostGoal}), {L::Goals, C::Goals}},
    {F::NumDropDownDropDown, "cbCondition", Any, {}},
    {F::NumDropDownDropDown,
     "cbStatus",
     On({uvoGoal, uvoLostGoal}),
     {L::GoalStatuses, C::GoalStatuses}},
    {F::NumDropDownDropDown, "cbStatus", Any, {}},

    {F::NumDropDown, "cbItem", On({uvoWare, uvoWareToSecond, uvoWareToAll}), {L::Wares, C::Wares}},
    {F::NumDropDown, "cbItem", On({uvoWeapon}), {L::Weapons, C::Weapons}},
    {F::NumDropDown, "cbItem", On({uvoAlly}), {L::Allies, C::Allies}},
    {F::NumDropDown, "cbItem", On({uvoMiniMapColor}), {L::AllColours, C::Row}},
    {F::NumDropDown, "cbItem", Any, {}},

    {F::Color, "cbColor", Any, {L::AllColours, C::Row}},

    {F::Troop, "cbTroupType", On({uvoTroops}), {L::Troops, C::Troops}},
    {F::Troop, "cbTroupType", Any, {}},

    {F::AIDefence, "cbGroup", On({uvoAIDefence}), {L::AITroops, C::AITroops}},
    {F::AIDefence, "cbGroup", Any, {}},
    {F::AIDefence, "cbLine", On({uvoAIDefence}), {L::AILines, C::AILines}},
    {F::AIDefence, "cbLine", Any, {}},

    {F::AIAttack, "cbAttackType", On({uvoAIAttack}), {L::AIAttackTypes, C::AIAttackTypes}},
    {F::AIAttack, "cbAttackType", Any, {}},
    {F::AIAttack, "cbTarget", On({uvoAIAttack}), {L::AIAttackTargets, C::AIAttackTargets}},
    {F::AIAttack, "cbTarget", Any, {}},
};

// Tells whether a row applies to the command. With the set On({5}), which is 32, command 5 matches
// because 32 & 32 is not zero, and command 6 does not because 32 & 64 is zero.
bool Names(TCommandSet set, int32_t command) {
    if (set == Any)
        return true;
    // The range is checked before the shift, since shifting a 64-bit value by a negative count or
    // by 64 and more is undefined. Such a command simply matches no row that names commands.
    return command >= 0 && command < 64 && (set & (TCommandSet(1) << command)) != 0;
}

// Scans a table from the top and returns the first fit, so the order of rows is part of their
// meaning. The control name must match exactly, including case. The result refers into the
// constant table itself and stays valid after the call.
template <class TRow, std::size_t N>
const TRow& Find(const TRow (&rows)[N], F form, QStringView control, int32_t command) {
    for (const TRow& row : rows) {
        if (row.Form == form && control == QLatin1String(row.Control) &&
            Names(row.Commands, command))
            return row;
    }
    // Every form and control pair in the three tables ends with a row for any command, so this is
    // reached only for a pair the table lacks, whatever the command. Asking for the list of
    // "cbItem" on the DropDown form ends here, for example. A new control needs its Any row to
    // keep this true.
    throw std::logic_error("dialog control without a variant: " + control.toString().toStdString());
}

// Keeps the array's order, so a position in the shown list is also the index into the array and
// into the matching code table.
template <std::size_t N> QStringList Texts(const std::array<QString, N>& names) {
    return QStringList(names.begin(), names.end());
}

// Takes the first `rows` colours in table order, so a row number means the same colour whether or
// not the list is cut short at its end.
QStringList ColourNames(int32_t rows) {
    QStringList names;
    for (int32_t row = 0; row < rows; ++row)
        names << ListAt(DialogText.ColorInfo, row).Name;
    return names;
}

} // namespace

// Puts the word for adding or editing and a space before the command's name; in any other mode the
// caption is the name alone.
QString DialogCaption(int32_t command, int32_t mode) {
    const QString& name = ListAt(DialogText.ObjectInfo, command).Name;
    if (mode == uvmAdd)
        return Rs(uUlvObjectDialogs_rsadd) + u' ' + name;
    if (mode == uvmEdit)
        return Rs(uUlvObjectDialogs_rsedit) + u' ' + name;
    return name;
}

// A row without text yields an empty string, as for "lblPosition" on the XY form with
// uvoSendMessage; other commands outside that row get the position text.
QString VariantLabel(TUlvDialogForm form, QStringView control, int32_t command) {
    const TLabelRow& row = Find(LabelRows, form, control, command);
    return row.Text ? Rs(*row.Text) : QString();
}

// Throws std::logic_error for a form and control pair without a number range, as Find does.
TSpinVariant VariantSpin(TUlvDialogForm form, QStringView control, int32_t command) {
    return Find(SpinRows, form, control, command).Spin;
}

// Callers must check List for None before converting a row, as Store does in ConfirmUnchanged; a
// control may exist on the form and still have no list for the command.
TListVariant VariantList(TUlvDialogForm form, QStringView control, int32_t command) {
    return Find(ListRows, form, control, command).List;
}

// `chosen` matters for NamedColours only; the other lists have the same texts whatever it is.
QStringList NameListTexts(TNameList list, int32_t chosen) {
    switch (list) {
    case L::None:
        return {};
    case L::Buildings:
        return Texts(DialogText.BuildingNames);
    case L::Units:
        return Texts(DialogText.UnitNames);
    case L::Animals:
        return Texts(DialogText.AnimalNames);
    case L::AITroops:
        return Texts(DialogText.AITroopNames);
    case L::Wares:
        return Texts(DialogText.WareNames);
    case L::Weapons:
        return Texts(DialogText.WeaponNames);
    case L::Allies:
        return Texts(DialogText.AllyNames);
    case L::Goals:
        return Texts(DialogText.GoalNames);
    case L::GoalStatuses:
        return Texts(DialogText.GoalStatusNames);
    case L::Troops:
        return Texts(DialogText.TroopNames);
    case L::AILines:
        return Texts(DialogText.AILineNames);
    case L::AIAttackTypes:
        return Texts(DialogText.AIAttackTypeNames);
    case L::AIAttackTargets:
        return Texts(DialogText.AIAttackTargetNames);
    case L::NamedColours:
        // The last colour entry is offered only when the current value is uvcUnknown. As it stands
        // at the end, leaving it out shifts no other row, and ColourRemapOfRow and CodeOfRow still
        // find the right colour.
        return ColourNames(chosen == uvcUnknown ? ColorCount : ColorCount - 1);
    case L::AllColours:
        return ColourNames(ColorCount);
    }
    return {};
}

// Turns a list position into the number the object stores. `codes` must come from the same
// TListVariant as the shown list, since a row from one list read through another table gives an
// unrelated code.
int32_t CodeOfRow(TCodeTable codes, int32_t row) {
    switch (codes) {
    case C::Row:
        // The position is itself the stored value here, so no table is read.
        return row;
    case C::Buildings:
        return CodeAt(BuildingCodes, row);
    case C::Units:
        return CodeAt(UnitCodes, row);
    case C::Animals:
        return CodeAt(AnimalCodes, row);
    case C::AITroops:
        return CodeAt(AITroopCodes, row);
    case C::Wares:
        return CodeAt(WareCodes, row);
    case C::Weapons:
        return CodeAt(WeaponCodes, row);
    case C::Allies:
        return CodeAt(AllyCodes, row);
    case C::Goals:
        return CodeAt(GoalCodes, row);
    case C::GoalStatuses:
        return CodeAt(GoalStatusCodes, row);
    case C::Troops:
        return CodeAt(TroopCodes, row);
    case C::AILines:
        return CodeAt(AILineCodes, row);
    case C::AIAttackTypes:
        return CodeAt(AIAttackCodes, row);
    case C::AIAttackTargets:
        return CodeAt(AIAttackTargetCodes, row);
    case C::ColourPalette:
        return ListAt(DialogText.ColorInfo, row).PaletteIndex;
    case C::ColourRemap:
        // A remap cannot be returned as a number, so this case leaves the switch for the throw
        // below; ColourRemapOfRow serves it instead.
        break;
    }
    throw std::logic_error("a colour remap is text, not a number");
}

// The text counterpart of CodeOfRow. ConfirmUnchanged calls it only when the row is not
// uvcUnknown, so a custom colour never reaches the lookup.
QString ColourRemapOfRow(int32_t row) {
    return ListAt(DialogText.ColorInfo, row).Remap;
}

// Depends on the order of the enumeration: both ends count, and so does every command between
// them. An enumerator added or moved inside that span changes the answer.
bool HasDefaultAmount(int32_t command) {
    return command >= uvoAIMaxRecruits && command <= uvoAITownDefence;
}

// The two target flags need showExtra as well as their own check box: with showExtra false and
// movingTo true, all three results are false.
TTroopEnables TroopEnables(bool showExtra, bool movingTo, bool attackingTo) {
    return {showExtra, showExtra && movingTo, showExtra && attackingTo};
}

// The three flags are independent tests: the first is off only for uaaForeverTakeAll, the second
// on only for uaaOnce, the third on only for uaatCustomXY. So uaaForeverTakeAll with uaatCustomXY
// gives false, false, true.
TAIAttackEnables AIAttackEnables(int32_t attackType, int32_t target) {
    return {attackType != uaaForeverTakeAll, attackType == uaaOnce, target == uaatCustomXY};
}

} // namespace ulv
