/*
 * Gives the script lines that one mission object is written as, for tests to compare. The object's
 * kind picks the line format; a format that makes a single line is wrapped in a list, so one
 * filter at the end can treat all kinds alike. A second helper strips trailing comments from such
 * lines when just the values matter.
 */
#include "WrittenLines.h"

#include "mission/MissionObject.h"
#include "script/LineFormats.h"
#include "vocabulary/Types.h"

namespace ulv::test {

QStringList WrittenLines(const TGenericMissionObject& item) {
    TScriptLines lines;
    switch (item.Kind) {
    case uvoRoad:
        lines = {RoadLine(item)};
        break;
    case uvoWineField:
        lines = {WineFieldLine(item)};
        break;
    case uvoPloughfield:
        lines = {PloughfieldLine(item)};
        break;
    case uvoCenterScreen:
        lines = {CenterScreenLine(item)};
        break;
    case uvoAIStartPosition:
        lines = {AIStartPositionLine(item)};
        break;
    case uvoSendMessage:
        lines = {MessageLine(item)};
        break;
    case uvoDefenceFormation:
        // The group type is passed separately from the item, and here it is the item's own.
        lines = {DefenceFormationLine(item.AIGroupType, item)};
        break;
    case uvoBuilding:
        lines = BuildingLines(item);
        break;
    case uvoUnit:
        lines = {UnitLine(item)};
        break;
    case uvoAnimals:
        lines = {AnimalLine(item)};
        break;
    case uvoUnitByStoreHouse:
        lines = {UnitByStoreHouseLine(item)};
        break;
    case uvoBlockHouse:
        lines = {BlockHouseLine(item)};
        break;
    case uvoAllowHouse:
        lines = {AllowHouseLine(item)};
        break;
    case uvoWare:
        lines = {WareLine(item)};
        break;
    case uvoWareToSecond:
        lines = {WareToSecondLine(item)};
        break;
    case uvoWareToAll:
        lines = {WareToAllLine(item)};
        break;
    case uvoWeapon:
        lines = {WeaponLine(item)};
        break;
    case uvoMiniMapColor:
        lines = {MiniMapColorLine(item)};
        break;
    case uvoTeamColor:
        lines = {TeamColorLine(item)};
        break;
    case uvoGoal:
        lines = {GoalLine(item)};
        break;
    case uvoLostGoal:
        lines = {LostGoalLine(item)};
        break;
    case uvoClearUp:
        lines = {ClearUpLine(item)};
        break;
    case uvoAIMaxRecruits:
    case uvoAIRecruitTimer:
    case uvoAIMaxSerfs:
    case uvoAIMaxLabours:
    case uvoAIMaxTroops:
        // These five kinds share one format, which is told the kind and takes the item by pointer.
        lines = {AIValueLine(item.Kind, &item)};
        break;
    case uvoAITownDefence:
        lines = {TownDefenceLine(item)};
        break;
    case uvoTroops:
        lines = TroopLines(item);
        break;
    case uvoAIDefence:
        lines = {AIDefenceLine(item)};
        break;
    case uvoAIAttack:
        lines = AIAttackLines(item, 0);
        break;
    default:
        // qFatal ends the process, so a kind without a case stops the test run instead of passing
        // as an empty list.
        qFatal("no line format for kind %d", item.Kind);
    }
    QStringList texts;
    // Lines that are not marked as written are dropped, so the result can be shorter than what the
    // format returned, or empty.
    for (const TScriptLine& line : lines)
        if (line.Written())
            texts << line.Text;
    return texts;
}

QStringList WithoutComments(const QStringList& lines) {
    QStringList values;
    // Keeps what stands before the first " //": "A 1 // note" becomes "A 1". A line without that
    // separator stays whole, and so does one whose slashes have no blank before them. Each input
    // line yields one output line, even if empty, so positions still match.
    for (const QString& line : lines)
        values << line.section(QStringLiteral(" //"), 0, 0);
    return values;
}

} // namespace ulv::test
