#include "script/LineFormats.h"

#include "i18n/Strings.h"
#include "mission/Errors.h"
#include "mission/MissionObject.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/ListAccess.h"
#include "vocabulary/Types.h"

namespace ulv {

using enum TRs;

namespace {

QString Num(int32_t value) {
    return QString::number(value);
}

// Colour row of the colour table, bounds-checked like every other list read.
const TUlvColorInfo& ColorRow(int32_t row) {
    return ListAt(DialogText.ColorInfo, row);
}

TScriptLine Line(QString text, QString keyword) {
    TScriptLine line;
    line.Text = std::move(text);
    line.Keyword = std::move(keyword);
    return line;
}

// "<keyword> <x> <y>"
TScriptLine PositionLine(const QString& keyword, const TGenericMissionObject& item) {
    return Line(keyword + u' ' + Num(item.X) + u' ' + Num(item.Y), keyword);
}

// "<keyword> <ware code> <Amount> // <ware name>"
TScriptLine WareAmountLine(const QString& keyword, const TGenericMissionObject& item) {
    return Line(keyword + u' ' + Num(CodeAt(WareCodes, item.WareType)) + u' ' + Num(item.Amount) +
                    " // " + ListAt(DialogText.WareNames, item.WareType),
                keyword);
}

// "<keyword> <house code> // <house name>"
TScriptLine HouseNameLine(const QString& keyword, const TGenericMissionObject& item) {
    return Line(keyword + u' ' + Num(CodeAt(BuildingCodes, item.BuildingType)) + " // " +
                    ListAt(DialogText.BuildingNames, item.BuildingType),
                keyword);
}

TScriptLine GoalLineWith(const QString& keyword, const TGenericMissionObject& item) {
    // The goal line repeats its values as a name comment, the player as the script counts it.
    return Line(keyword + u' ' + Num(CodeAt(GoalCodes, item.GoalType)) + u' ' +
                    Num(item.GoalStatus) + " 0 " + Num(item.Player) + " //" +
                    ListAt(DialogText.GoalStatusNames, item.GoalStatus) + u' ' +
                    ListAt(DialogText.GoalNames, item.GoalType) + u' ' +
                    Rs(umissionobjects_rsofplayer) + u' ' + Num(item.Player),
                keyword);
}

} // namespace

TScriptLine FixedLine(const QString& text) {
    return Line(text, text);
}

// ---- Mission header and team header -----------------------------------------------------------

TScriptLine SetMapLine(const TGenericMissionObject& mapFileItem) {
    return Line("!SET_MAP \"" + mapFileItem.MapFile + u'"', QStringLiteral("!SET_MAP"));
}

TScriptLine SetTacticLine(const TGenericMissionObject& missionTypeItem, bool multiplayer) {
    const int32_t allFighting = multiplayer ? ulvmMultiplayerAllFighting : ulvmAllFighting;
    const QString keyword = QStringLiteral("!SET_TACTIC");
    return Line(missionTypeItem.MissionType == allFighting ? keyword : QString(), keyword);
}

TScriptLine MaxPlayerLine(int32_t teamCount) {
    return Line("!SET_MAX_PLAYER " + Num(teamCount), QStringLiteral("!SET_MAX_PLAYER"));
}

TScriptLine CurrPlayerLine(int32_t team, const TGenericMissionObject& teamObject) {
    return Line("!SET_CURR_PLAYER " + Num(team) + " //" + teamObject.Comment,
                QStringLiteral("!SET_CURR_PLAYER"));
}

TScriptLine HumanPlayerLine(int32_t team) {
    return Line("!SET_HUMAN_PLAYER " + Num(team), QStringLiteral("!SET_HUMAN_PLAYER"));
}

TScriptLine EnablePlayerLine(int32_t team) {
    return Line("!ENABLE_PLAYER " + Num(team), QStringLiteral("!ENABLE_PLAYER"));
}

TScriptLine AIPlayerLine() {
    return FixedLine(QStringLiteral("!SET_AI_PLAYER"));
}

// ---- Items of the Generic node ----------------------------------------------------------------

TScriptLine CenterScreenLine(const TGenericMissionObject& item) {
    return PositionLine(QStringLiteral("!CENTER_SCREEN"), item);
}

TScriptLine ClearUpLine(const TGenericMissionObject& item) {
    return Line("!CLEAR_UP " + Num(item.X) + u' ' + Num(item.Y) + u' ' + Num(item.Radius) + " //" +
                    item.Comment,
                QStringLiteral("!CLEAR_UP"));
}

TScriptLine ClearAllLine(const TGenericMissionObject& setting) {
    if (!setting.Flag) {
        return {};
    }
    return FixedLine(QStringLiteral("!CLEAR_UP 255"));
}

TScriptLine GoalLine(const TGenericMissionObject& item) {
    return GoalLineWith(QStringLiteral("!ADD_GOAL"), item);
}

TScriptLine LostGoalLine(const TGenericMissionObject& item) {
    return GoalLineWith(QStringLiteral("!ADD_LOST_GOAL"), item);
}

TScriptLine MessageLine(const TGenericMissionObject& item) {
    return Line("!ADD_GOAL 2 0 " + Num(item.MessageNumber) + u' ' + Num(item.MessageDelay) + " //" +
                    item.Comment,
                QStringLiteral("!ADD_GOAL"));
}

TScriptLine AnimalLine(const TGenericMissionObject& item) {
    return Line("!SET_UNIT " + Num(CodeAt(AnimalCodes, item.AnimalType)) + u' ' + Num(item.X) +
                    u' ' + Num(item.Y) + " //" + item.Comment,
                QStringLiteral("!SET_UNIT"));
}

TScriptLine WareToAllLine(const TGenericMissionObject& item) {
    return WareAmountLine(QStringLiteral("!ADD_WARE_TO_ALL"), item);
}

// ---- AI settings ------------------------------------------------------------------------------

TScriptLine AIStartPositionLine(const TGenericMissionObject& item) {
    return PositionLine(QStringLiteral("!SET_AI_START_POSITION"), item);
}

TScriptLine AIValueLine(int32_t kind, const TGenericMissionObject* item) {
    QString word;
    switch (kind) {
    case uvoAIMaxRecruts:
        word = QStringLiteral("RECRUTS");
        break;
    case uvoAIRecrutTimer:
        word = QStringLiteral("RECRUT_COUNT");
        break;
    case uvoAIMaxSerfs:
        word = QStringLiteral("WORKER_FACTOR");
        break;
    case uvoAIMaxLabours:
        word = QStringLiteral("CONSTRUCTORS");
        break;
    case uvoAIMaxTroups:
        word = QStringLiteral("MAX_SOLDIER");
        break;
    default:
        throw std::logic_error("AIValueLine: not an AI value kind");
    }
    const QString keyword = "!SET_AI_CHARACTER " + word;
    if (item == nullptr || item->Amount == -1) {
        return Line(QString(), keyword);
    }
    return Line(keyword + u' ' + Num(item->Amount), keyword);
}

TScriptLine DefenceFormationLine(int32_t group, const TGenericMissionObject& item) {
    const QString keyword = "!SET_AI_CHARACTER TROUP_PARAM " + Num(group);
    if (item.Amount == -1) {
        return Line(QString(), keyword);
    }
    return Line(keyword + u' ' + Num(item.Amount) + u' ' + Num(item.Rows) + " // " +
                    ListAt(DialogText.AITroupNames, group),
                keyword);
}

TScriptLine AIDefenceLine(const TGenericMissionObject& item) {
    return Line("!SET_AI_DEFENSE " + Num(item.X) + u' ' + Num(item.Y) + u' ' + Num(item.Direction) +
                    u' ' + Num(CodeAt(AITroupCodes, item.AIGroupType)) + u' ' + Num(item.Radius) +
                    u' ' + Num(CodeAt(AILineCodes, item.AILine)) + " //" + item.Comment,
                QStringLiteral("!SET_AI_DEFENSE"));
}

TScriptLine TownDefenceLine(const TGenericMissionObject& item) {
    const QString keyword = QStringLiteral("!SET_AI_CHARACTER TOWN_DEFENSE");
    return Line(keyword + u' ' + Num(item.Amount), keyword);
}

TScriptLine AINoBuildLine(const TGenericMissionObject& item) {
    return Line(item.Flag ? QStringLiteral("!SET_AI_NO_BUILD ") : QString(), QString());
}

TScriptLines AIAttackLines(const TGenericMissionObject& item, int32_t position) {
    // Names and codes first, so an attack with a position outside its list writes no line.
    const QString typeCode = Num(CodeAt(AIAttackCodes, item.AttackType));
    const QString typeName = ListAt(DialogText.AIAttackTypeNames, item.AttackType);
    const QString targetCode = Num(CodeAt(AIAttackTargetCodes, item.AttackTarget));
    const QString targetName = ListAt(DialogText.AIAttackTargetNames, item.AttackTarget);

    TScriptLines lines;
    lines.push_back(Line("!SET_AI_ATTACK TYPE " + typeCode + " //" + typeName,
                         QStringLiteral("!SET_AI_ATTACK TYPE")));
    lines.push_back(Line("!SET_AI_ATTACK TOTAL_AMOUNT " + Num(item.Amount),
                         QStringLiteral("!SET_AI_ATTACK TOTAL_AMOUNT")));
    lines.push_back(Line(item.AttackType == uaaOnce
                             ? "!SET_AI_ATTACK COUNTER " + Num(item.AttackCounter)
                             : QString(),
                         QStringLiteral("!SET_AI_ATTACK COUNTER")));
    if (item.AttackType == uaaForeverTakeAll) {
        lines.push_back(Line(QStringLiteral("!SET_AI_ATTACK TAKEALL"), QString()));
    } else {
        for (int32_t group = 0; group < 4; ++group) {
            lines.push_back(
                Line("!SET_AI_ATTACK TROUP_AMOUNT " + Num(group) + u' ' +
                         Num(item.TroopAmounts[static_cast<std::size_t>(group)]) + " //" +
                         ListAt(DialogText.AITroupNames, group),
                     group == 0 ? QStringLiteral("!SET_AI_ATTACK TROUP_AMOUNT") : QString()));
        }
    }
    lines.push_back(Line("!SET_AI_ATTACK TARGET " + targetCode + " //" + targetName,
                         QStringLiteral("!SET_AI_ATTACK TARGET")));
    if (item.AttackTarget == uaatCustomXY) {
        lines.push_back(
            Line("!SET_AI_ATTACK POSITION " + Num(item.X) + u' ' + Num(item.Y), QString()));
    }
    TScriptLine copy =
        Line("!COPY_AI_ATTACK " + Num(position) + " //" + item.Comment, "!COPY_AI_ATTACK");
    copy.BlankAfter = true;
    lines.push_back(std::move(copy));
    return lines;
}

// ---- Team items -------------------------------------------------------------------------------

TScriptLine TeamColorLine(const TGenericMissionObject& item) {
    const TUlvColorInfo& row = ColorRow(item.ColorIndex);
    const QString& remap = item.ColorIndex == uvcUnknown ? item.CustomRemap : row.Remap;
    return Line("!SET_NEW_REMAP " + remap + " // " + row.Name, QStringLiteral("!SET_NEW_REMAP"));
}

TScriptLine MiniMapColorLine(const TGenericMissionObject& item) {
    const TUlvColorInfo& row = ColorRow(item.ColorIndex);
    const int32_t palette = item.ColorIndex == uvcUnknown ? item.CustomPalette : row.PaletteIndex;
    return Line("!SET_MAP_COLOR " + Num(palette) + " // " + row.Name,
                QStringLiteral("!SET_MAP_COLOR"));
}

TScriptLine AllianceLine(const TGenericMissionObject& item) {
    const QString keyword = QStringLiteral("!SET_ALLIANCE");
    if (item.AllianceType != uvalAllied) {
        return Line(QString(), keyword);
    }
    return Line(keyword + u' ' + Num(item.Player) + u' ' +
                    Num(CodeAt(AllyCodes, item.AllianceType)),
                keyword);
}

TScriptLine BlockHouseLine(const TGenericMissionObject& item) {
    return HouseNameLine(QStringLiteral("!BLOCK_HOUSE"), item);
}

TScriptLine AllowHouseLine(const TGenericMissionObject& item) {
    return HouseNameLine(QStringLiteral("!RELEASE_HOUSE"), item);
}

TScriptLine AllowAllBuildingsLine(const TGenericMissionObject& setting) {
    if (!setting.Flag) {
        return {};
    }
    return FixedLine(QStringLiteral("!RELEASE_ALL_HOUSES"));
}

TScriptLines BuildingLines(const TGenericMissionObject& item) {
    TScriptLines lines;
    lines.push_back(Line("!SET_HOUSE " + Num(CodeAt(BuildingCodes, item.BuildingType)) + u' ' +
                             Num(item.X) + u' ' + Num(item.Y) + " //" + item.Comment,
                         QStringLiteral("!SET_HOUSE")));
    TScriptLine damage =
        Line(item.Damage != 0 ? "!SET_HOUSE_DAMAGE " + Num(item.Damage) : QString(),
             QStringLiteral("!SET_HOUSE_DAMAGE"));
    damage.Indented = false;
    lines.push_back(std::move(damage));
    return lines;
}

TScriptLine RoadLine(const TGenericMissionObject& item) {
    return PositionLine(QStringLiteral("!SET_STREET"), item);
}

TScriptLine PloughfieldLine(const TGenericMissionObject& item) {
    return PositionLine(QStringLiteral("!SET_FIELD"), item);
}

TScriptLine WineFieldLine(const TGenericMissionObject& item) {
    return PositionLine(QStringLiteral("!SET_WINEFIELD"), item);
}

TScriptLine UnitLine(const TGenericMissionObject& item) {
    return Line("!SET_UNIT " + Num(CodeAt(UnitCodes, item.UnitType)) + u' ' + Num(item.X) + u' ' +
                    Num(item.Y) + " //" + item.Comment,
                QStringLiteral("!SET_UNIT"));
}

TScriptLine UnitByStoreHouseLine(const TGenericMissionObject& item) {
    return Line("!SET_UNIT_BY_STOCK " + Num(CodeAt(UnitCodes, item.UnitType)) + " // " +
                    ListAt(DialogText.UnitNames, item.UnitType),
                QStringLiteral("!SET_UNIT_BY_STOCK"));
}

TScriptLine WareLine(const TGenericMissionObject& item) {
    return WareAmountLine(QStringLiteral("!ADD_WARE"), item);
}

TScriptLine WareToSecondLine(const TGenericMissionObject& item) {
    return WareAmountLine(QStringLiteral("!ADD_WARE_TO_SECOND"), item);
}

TScriptLine WeaponLine(const TGenericMissionObject& item) {
    return Line("!ADD_WEAPON " + Num(CodeAt(WeaponCodes, item.WeaponType)) + u' ' +
                    Num(item.Amount) + " // " + ListAt(DialogText.WeaponNames, item.WeaponType),
                QStringLiteral("!ADD_WEAPON"));
}

TScriptLines TroopLines(const TGenericMissionObject& item) {
    TScriptLines lines;
    lines.push_back(Line("!SET_GROUP " + Num(CodeAt(TroupCodes, item.TroopType)) + u' ' +
                             Num(item.X) + u' ' + Num(item.Y) + u' ' + Num(item.Direction) + u' ' +
                             Num(item.Rows) + u' ' + Num(item.Amount) + " //" + item.Comment,
                         QStringLiteral("!SET_GROUP")));
    if (item.Moving) {
        lines.push_back(Line("!SEND_GROUP " + Num(item.MoveX) + u' ' + Num(item.MoveY) + u' ' +
                                 Num(item.DirectionAfterMove),
                             QStringLiteral("!SEND_GROUP")));
    } else if (item.Attacking) {
        lines.push_back(Line("!ATTACK_POSITION " + Num(item.AttackX) + u' ' + Num(item.AttackY),
                             QStringLiteral("!ATTACK_POSITION")));
    }
    if (item.FullCondition) {
        lines.push_back(FixedLine(QStringLiteral("!SET_GROUP_FOOD")));
    }
    return lines;
}

} // namespace ulv
