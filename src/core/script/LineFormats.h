#pragma once

// The command lines of the script writer: one function per line format, turning a mission
// object (or a few plain values) into the text of its script line(s). Both layouts (single-player
// and multiplayer) use these formats unchanged; a layout decides which items it visits, adds the
// indentation in front of a line and the line break behind it.
//
// Values come from the object's fields. List positions are turned into the game's codes through
// the code tables and into names through the name lists of DialogText (running language), always
// bounds-checked: a position outside its list throws TUlvError(InvalidInteger), so the writer's
// guard reports the save instead of writing a line with garbage. The same holds for a ColorIndex
// outside 0..60.
//
// A function returns the line together with the writer's last-command value that goes with it
// (TScriptLine::Keyword). Some lines are written only under a condition; their function still
// returns the keyword when the last-command value changes "whether or not written", with an
// empty Text.

#include <QString>

#include <cstdint>
#include <vector>

namespace ulv {

class TGenericMissionObject;

struct TScriptLine {
    // The line without indentation and line end. Empty: no line is written.
    QString Text;
    // The writer's last-command value after this line. Empty: the value stays as it was.
    QString Keyword;
    // False for a line that always starts at the first column, whatever block it stands in
    // (the house damage line).
    bool Indented = true;
    // One more line break after the line's own, leaving a blank line (end of an AI attack block).
    bool BlankAfter = false;

    bool Written() const { return !Text.isEmpty(); }
};
using TScriptLines = std::vector<TScriptLine>;

// A line of fixed text that is its own last-command value ("!ENDIF", "!IF MANY_WARES", ...).
TScriptLine FixedLine(const QString& text);

// ---- Mission header and team header -----------------------------------------------------------

// !SET_MAP "<MapFile>"
TScriptLine SetMapLine(const TGenericMissionObject& mapFileItem);
// !SET_TACTIC, written when the mission type is the all-fighting one of its layout (1 in a
// single-player mission, 3 in a multiplayer one); the last-command value changes either way.
TScriptLine SetTacticLine(const TGenericMissionObject& missionTypeItem, bool multiplayer);
// !SET_MAX_PLAYER <teamCount>
TScriptLine MaxPlayerLine(int32_t teamCount);
// !SET_CURR_PLAYER <team> //<Comment>; team counts from 0 (the layout's loop index).
TScriptLine CurrPlayerLine(int32_t team, const TGenericMissionObject& teamObject);
// !SET_HUMAN_PLAYER <team>
TScriptLine HumanPlayerLine(int32_t team);
// !ENABLE_PLAYER <team>
TScriptLine EnablePlayerLine(int32_t team);
// !SET_AI_PLAYER
TScriptLine AIPlayerLine();

// ---- Items of the Generic node ----------------------------------------------------------------

TScriptLine CenterScreenLine(const TGenericMissionObject& item);
TScriptLine ClearUpLine(const TGenericMissionObject& item);
// !CLEAR_UP 255 when the "Clear Entire Map" setting's Flag is set; nothing otherwise.
TScriptLine ClearAllLine(const TGenericMissionObject& setting);
TScriptLine GoalLine(const TGenericMissionObject& item);
TScriptLine LostGoalLine(const TGenericMissionObject& item);
TScriptLine MessageLine(const TGenericMissionObject& item);
TScriptLine AnimalLine(const TGenericMissionObject& item);
TScriptLine WareToAllLine(const TGenericMissionObject& item);

// ---- AI settings ------------------------------------------------------------------------------

TScriptLine AIStartPositionLine(const TGenericMissionObject& item);
// The AI value lines "!SET_AI_CHARACTER <word> <Amount>" of the kinds 24 (RECRUTS),
// 25 (RECRUT_COUNT), 26 (WORKER_FACTOR), 27 (CONSTRUCTORS) and 28 (MAX_SOLDIER); written unless
// Amount is -1 (Default) or item is null (a missing item); the keyword is returned either way.
TScriptLine AIValueLine(int32_t kind, const TGenericMissionObject* item);
// !SET_AI_CHARACTER TROUP_PARAM <group> <Amount> <Rows> // <AI group name>; group 0..3 is the
// formation's AI group (Melee, Anti-horse, Ranged, Mounted). Not written at Default.
TScriptLine DefenceFormationLine(int32_t group, const TGenericMissionObject& item);
TScriptLine AIDefenceLine(const TGenericMissionObject& item);
// Written always, Default (-1) included.
TScriptLine TownDefenceLine(const TGenericMissionObject& item);
// "!SET_AI_NO_BUILD " (trailing blank) when Flag is set; the last-command value stays.
TScriptLine AINoBuildLine(const TGenericMissionObject& item);
// The block of one AI attack; position is the attack's index among its category's children.
TScriptLines AIAttackLines(const TGenericMissionObject& item, int32_t position);

// ---- Team items -------------------------------------------------------------------------------

TScriptLine TeamColorLine(const TGenericMissionObject& item);
TScriptLine MiniMapColorLine(const TGenericMissionObject& item);
// Written only for an allied entry; the keyword is returned for every entry.
TScriptLine AllianceLine(const TGenericMissionObject& item);
TScriptLine BlockHouseLine(const TGenericMissionObject& item);
TScriptLine AllowHouseLine(const TGenericMissionObject& item);
// !RELEASE_ALL_HOUSES when the "Allow All Buildings" setting's Flag is set; nothing otherwise.
TScriptLine AllowAllBuildingsLine(const TGenericMissionObject& setting);
// !SET_HOUSE, then the damage line (never indented; written when Damage is not 0).
TScriptLines BuildingLines(const TGenericMissionObject& item);
TScriptLine RoadLine(const TGenericMissionObject& item);
TScriptLine PloughfieldLine(const TGenericMissionObject& item);
TScriptLine WineFieldLine(const TGenericMissionObject& item);
TScriptLine UnitLine(const TGenericMissionObject& item);
TScriptLine UnitByStoreHouseLine(const TGenericMissionObject& item);
TScriptLine WareLine(const TGenericMissionObject& item);
TScriptLine WareToSecondLine(const TGenericMissionObject& item);
TScriptLine WeaponLine(const TGenericMissionObject& item);
// !SET_GROUP, then !SEND_GROUP when Moving, otherwise !ATTACK_POSITION when Attacking, then
// !SET_GROUP_FOOD when FullCondition.
TScriptLines TroopLines(const TGenericMissionObject& item);

} // namespace ulv
