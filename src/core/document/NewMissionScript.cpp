/*
 * Builds the lines of a new mission's script from the map file, the mission type and the team
 * count, with one function joining them into text and another turning a list position into the
 * type.
 */
#include "document/NewMissionScript.h"

#include "i18n/Strings.h"
#include "script/OwnComments.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

// The most teams a mission can have.
constexpr int MaxTeams = 8;

QString PlayerComment(int team, bool human) {
    return u"// "_s + StartingScriptTeamComment(team, human);
}

} // namespace

// The cases compare the position with the enumerators' own values, so reordering the enum or the
// form's list breaks the match; -1 falls to the default.
TMissionType NewMissionTypeAt(int listPosition) {
    switch (listPosition) {
    case int(TMissionType::AllFighting):
        return TMissionType::AllFighting;
    case int(TMissionType::Multiplayer):
        return TMissionType::Multiplayer;
    default:
        return TMissionType::Normal;
    }
}

QStringList NewMissionScriptLines(const QString& mapFile, TMissionType type, int teams) {
    const bool multiplayer = type == TMissionType::Multiplayer;

    QStringList lines;
    if (multiplayer)
        lines << u"!SET_MULTIPLAYER"_s;
    lines << u"!SET_MAP \""_s + mapFile + u'"';
    if (type == TMissionType::AllFighting)
        lines << u"!SET_TACTIC"_s;
    lines << u"!SET_MAX_PLAYER "_s + QString::number(teams);

    lines << QString() << PlayerComment(1, true) << u"!SET_CURR_PLAYER 0"_s;
    if (!multiplayer)
        lines << u"!SET_HUMAN_PLAYER 0"_s << u"!ENABLE_PLAYER 0"_s;

    // Team 2 is always written; further teams follow its pattern.
    for (int team = 2; team <= std::max(2, std::min(teams, MaxTeams)); ++team) {
        // The loop's bound is clamped to 2 through 8: a count of 1 still gives one pass with
        // player "1", and 12 stops after team 8 with player "7".
        const QString player = QString::number(team - 1);
        lines << QString() << PlayerComment(team, false) << u"!SET_CURR_PLAYER "_s + player;
        if (!multiplayer)
            lines << u"!ENABLE_PLAYER "_s + player << u"!SET_AI_PLAYER"_s;
    }
    return lines;
}

QString NewMissionScript(const QString& mapFile, TMissionType type, int teams) {
    QString text;
    for (const QString& line : NewMissionScriptLines(mapFile, type, teams))
        text += line + u"\r\n"_s;
    return text;
}

} // namespace ulv
