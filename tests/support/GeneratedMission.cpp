/*
 * Writes mission scripts of a requested size from nothing but the step number, the team and the
 * code tables, so the same arguments give the same text. Both layouts push their lines through one
 * TScriptBuilder, whose running count decides when a team's share is full. A team first gets its
 * fixed lines and then calls of MixStep, each of which writes exactly one command; the share
 * arithmetic rests on that.
 */
#include "GeneratedMission.h"

#include "vocabulary/Codes.h"
#include "vocabulary/Types.h"

#include <QStringList>

#include <cstdint>

namespace ulv {

namespace {

constexpr int Teams = 8;

// Collects the text and counts its lines as they are written. The layouts steer by this count, so
// text added past Line would throw the shares off.
class TScriptBuilder {
  public:
    explicit TScriptBuilder(int commands) { text_.reserve(qsizetype(commands) * 30); }

    // One command line; every argument is appended with a blank before it.
    template <class... T> void Line(const char* keyword, const T&... args) {
        // The keyword gets no blank before it and may carry a second word of its own, as
        // "!SET_AI_ATTACK TYPE" does.
        text_ += QLatin1String(keyword);
        (Append(args), ...);
        text_ += QLatin1String("\r\n");
        ++count_;
    }
    int Count() const { return count_; }
    // Moves the text out but leaves the count as it was, so this must be the last use of the
    // builder.
    QString Take() { return std::move(text_); }

  private:
    void Append(int value) {
        text_ += u' ';
        text_ += QString::number(value);
    }
    void Append(const char* text) {
        text_ += u' ';
        text_ += QLatin1String(text);
    }
    void Append(const QString& text) {
        text_ += u' ';
        text_ += text;
    }

    QString text_;
    int count_ = 0;
};

// Wraps round the table: with 10 entries, i = 23 gives entry 3. The table must not be empty, and i
// must not be negative because it is cast to an unsigned size.
int Pick(const auto& table, int i) {
    return int(table[std::size_t(i) % table.size()]);
}

// One step of a team's repeating mix. Items of every kind, the commands that amend the item
// before them, and the mission-wide items of team 1 of a single-player mission (a multiplayer
// team has team items in their place) or the AI items (computer teams).
void MixStep(TScriptBuilder& out, int team, int i, bool multiplayer, bool missionWide) {
    // Both coordinates stay within 1 to 200. As 7 and 200 share no factor, x passes through all
    // 200 columns before one repeats, while y moves on once in 29 steps. Team 1 at i = 30 gets x =
    // 1 + 213 % 200 = 14 and y = 1 + (1 + 13) = 15.
    const int x = 1 + (i * 7 + team * 3) % 200;
    const int y = 1 + (i / 29 + team * 13) % 200;
    const QString comment = QStringLiteral("// item %1").arg(i);
    // The place in the 24-step cycle picks the command, and the cycle number i / 24 moves the code
    // on. Amending steps must stay behind their item: 1 follows the house of 0, 7 the unit of 6,
    // and 14 and 15 the group of 13.
    switch (i % 24) {
    case 0:
        out.Line("!SET_HOUSE", Pick(BuildingCodes, i / 24), x, y, comment);
        break;
    case 1:
        out.Line("!SET_HOUSE_DAMAGE", 10 + i % 50);
        break;
    case 2:
    case 3:
    case 16:
        out.Line("!SET_STREET", x, y);
        break;
    case 4:
        out.Line("!SET_FIELD", x, y);
        break;
    case 5:
        out.Line("!SET_WINEFIELD", x, y);
        break;
    case 6:
        out.Line("!SET_UNIT", Pick(UnitCodes, i / 24), x, y, "// worker");
        break;
    case 7:
        out.Line("!SET_UNIT_BY_STOCK", Pick(UnitCodes, i / 24 + 3));
        break;
    case 8:
        out.Line("!BLOCK_HOUSE", Pick(BuildingCodes, i / 24 + 5));
        break;
    case 9:
        out.Line("!RELEASE_HOUSE", Pick(BuildingCodes, i / 24 + 11));
        break;
    case 10:
        out.Line("!ADD_WARE", Pick(WareCodes, i / 24), 1 + i % 90);
        break;
    case 11:
        out.Line("!ADD_WARE_TO_SECOND", Pick(WareCodes, i / 24 + 7), 1 + i % 40);
        break;
    case 12:
        out.Line("!ADD_WEAPON", Pick(WeaponCodes, i / 24), 1 + i % 30);
        break;
    case 13:
        out.Line("!SET_GROUP", Pick(TroopCodes, i / 24), x, y, i % 8, 1 + i % 4, 2 + i % 20,
                 "// guard");
        break;
    case 14:
        // The orders take turns by cycle: i = 14 sends the group, i = 38 attacks a position and i
        // = 62 sets an attack.
        switch ((i / 24) % 3) {
        case 0:
            out.Line("!SEND_GROUP", x + 5, y + 5, 4);
            break;
        case 1:
            out.Line("!ATTACK_POSITION", x + 9, y);
            break;
        default:
            out.Line("!SET_ATTACK", x, y + 9);
            break;
        }
        break;
    case 15:
        out.Line("!SET_GROUP_FOOD");
        break;
    case 17:
        out.Line("!SET_STOCK", x, y);
        break;
    default:
        if (missionWide) {
            switch (i % 24) {
            case 18:
                out.Line("!CLEAR_UP", x, y, 5 + i % 10, "// look-out");
                break;
            // A multiplayer mission's animals and wares for all stand outside the teams.
            case 19:
                if (multiplayer)
                    out.Line("!SET_STREET", x + 1, y);
                else
                    out.Line("!SET_UNIT", Pick(AnimalCodes, i / 24), x, y);
                break;
            case 20:
                if (multiplayer)
                    out.Line("!ADD_WARE", Pick(WareCodes, i / 24 + 2), 5 + i % 20);
                else
                    out.Line("!ADD_WARE_TO_ALL", Pick(WareCodes, i / 24 + 2), 5 + i % 20);
                break;
            case 21:
                if (multiplayer)
                    out.Line("!SET_STREET", x, y + 1);
                else
                    out.Line("!ADD_GOAL", Pick(GoalCodes, i / 24), 1, 0, 1 + team);
                break;
            case 22:
                if (multiplayer)
                    out.Line("!SET_FIELD", x, y + 1);
                else
                    out.Line("!ADD_LOST_GOAL", Pick(GoalCodes, i / 24), 0, 0, team);
                break;
            default:
                if (multiplayer)
                    out.Line("!SET_WINEFIELD", x, y + 1);
                else
                    out.Line("!ADD_GOAL", 2, 0, 1 + i % 9, 30 + i % 60, "// message");
                break;
            }
        } else if (i / 24 >= AIAttackNumberCount && i % 24 != 18) {
            // A team holds no more AI attacks than the game numbers (the writer refuses a
            // mission with more): beyond them the attack lines' places hold roads and fields.
            if (i % 2 == 0)
                out.Line("!SET_STREET", x + 1, y);
            else
                out.Line("!SET_FIELD", x, y + 1);
        } else {
            // Steps 19 to 22 describe one attack and step 23 stores it under the cycle number, so
            // i = 47 writes copy 1. The branch above takes over these steps from cycle
            // AIAttackNumberCount on, which keeps the number below that count; step 18 still comes
            // here in later cycles.
            switch (i % 24) {
            case 18:
                out.Line("!SET_AI_DEFENSE", x, y, i % 8, i % 4, 5 + i % 10, i % 2, "// gate");
                break;
            case 19:
                out.Line("!SET_AI_ATTACK TYPE", i % 3);
                break;
            case 20:
                out.Line("!SET_AI_ATTACK TOTAL_AMOUNT", 10 + i % 30);
                break;
            case 21:
                out.Line("!SET_AI_ATTACK TROUP_AMOUNT", i % 4, 5 + i % 10);
                break;
            case 22:
                out.Line("!SET_AI_ATTACK TARGET", i % 4);
                break;
            default:
                out.Line("!COPY_AI_ATTACK", i / 24, "// wave");
                break;
            }
        }
        break;
    }
}

// A team's settings, written once.
void TeamSettings(TScriptBuilder& out, int team) {
    // The stride of 7 spreads the teams over the table. The modulus is one less than the table's
    // size, so its last entry is never chosen.
    const TColourCode& colour = ColourCodes[std::size_t(team * 7) % (ColourCodes.size() - 1)];
    out.Line("!SET_NEW_REMAP", QString::fromLatin1(colour.Remap));
    out.Line("!SET_MAP_COLOR", colour.PaletteIndex);
    // Each team names the next one, and the modulus closes the ring: team 7 names team 0.
    out.Line("!SET_ALLIANCE", (team + 1) % Teams, 1);
    if (team == 0) {
        out.Line("!RELEASE_ALL_HOUSES");
        return;
    }
    out.Line("!SET_AI_PLAYER");
    out.Line("!SET_AI_START_POSITION", 20 + team * 20, 30);
    out.Line("!SET_AI_CHARACTER RECRUTS", 5);
    out.Line("!SET_AI_CHARACTER RECRUT_COUNT", 10);
    out.Line("!SET_AI_CHARACTER WORKER_FACTOR", 3);
    out.Line("!SET_AI_CHARACTER CONSTRUCTORS", 4);
    out.Line("!SET_AI_CHARACTER MAX_SOLDIER", 80);
    out.Line("!SET_AI_CHARACTER TOWN_DEFENSE", 90);
    out.Line("!SET_AI_CHARACTER TROUP_PARAM", team % 4, 8, 2);
    if (team % 2 == 1)
        out.Line("!SET_AI_NO_BUILD");
}

QString SinglePlayer(int commands) {
    TScriptBuilder out(commands);
    out.Line("!SET_MAP", "\"maps\\bench.map\"");
    out.Line("!SET_MAX_PLAYER", Teams);
    out.Line("!SET_TACTIC");
    out.Line("!CENTER_SCREEN", 20, 25);
    out.Line("!CLEAR_UP", 255);
    const int header = out.Count();
    for (int team = 0; team < Teams; ++team) {
        out.Line("!SET_CURR_PLAYER", team, QStringLiteral("// team %1").arg(team + 1));
        out.Line("!ENABLE_PLAYER", team);
        if (team == 0)
            out.Line("!SET_HUMAN_PLAYER", 0);
        TeamSettings(out, team);
        // The end is worked out from the whole, not by adding rounded shares, so the last team
        // ends at the requested count. With 1005 commands and 5 header lines, team 0 ends at 5 +
        // 1000 / 8 = 130 and team 7 at 1005. If the fixed lines alone pass the end, the mix is
        // skipped and the script grows longer than asked.
        const int end = header + (commands - header) * (team + 1) / Teams;
        for (int i = 0; out.Count() < end; ++i)
            MixStep(out, team, i, false, team == 0);
    }
    return out.Take();
}

QString Multiplayer(int commands) {
    TScriptBuilder out(commands);
    out.Line("!SET_MULTIPLAYER");
    out.Line("!SET_MAP", "\"maps\\bench.map\"");
    out.Line("!SET_MAX_PLAYER", Teams);
    out.Line("!SET_TACTIC");
    const int header = out.Count();
    // The mission-wide items stand after the teams, outside their blocks, as a save writes them.
    const int missionWide = std::min(24, commands / 10);
    // A tenth of the commands, at most 24, is held back for the lines after the teams: 100
    // commands leave 90 here, 1000 leave 976.
    const int teamsEnd = commands - missionWide;
    for (int team = 0; team < Teams; ++team) {
        out.Line("!SET_CURR_PLAYER", team, "//");
        out.Line("!IF VALID_PLAYER");
        out.Line("!CENTER_SCREEN", 20 + team * 20, 40);
        const int begin = out.Count();
        const int end = header + (teamsEnd - header) * (team + 1) / Teams;
        // Runs on through the three variants, so positions and codes differ from block to block.
        // Before each variant it is rounded up to a multiple of 24: 30 becomes 48, and 48 stays.
        int i = 0;
        for (int variant = 0; variant < 3; ++variant) {
            if (variant == 1)
                out.Line("!IF MEDIUM_WARES");
            else if (variant == 2)
                out.Line("!IF MANY_WARES");
            out.Line("!CLEAR_UP", 255);
            out.Line("!RELEASE_ALL_HOUSES");
            // Each block starts its mix afresh: the orders of a block follow a group of that
            // block's own troops.
            i += (24 - i % 24) % 24;
            // Leaves room for the closing lines, one for a variant's own "!IF" and one more for
            // the team's. With begin 100 and end 160 the mixes stop at 120, 139 and 158; the
            // "!ENDIF" lines then bring the count to 140 and, after the last two, to 160.
            const int blockEnd = begin + (end - begin) * (variant + 1) / 3 - (variant > 0 ? 1 : 0) -
                                 (variant == 2 ? 1 : 0);
            for (; out.Count() < blockEnd; ++i)
                MixStep(out, team, i, true, true);
            if (variant > 0)
                out.Line("!ENDIF");
        }
        out.Line("!ENDIF");
    }
    // Tops the script up to the requested count, and adds nothing if the teams have already
    // reached it.
    for (int i = 0; out.Count() < commands; ++i) {
        if (i % 2 == 0)
            out.Line("!ADD_WARE_TO_ALL", Pick(WareCodes, i / 2 + 2), 5 + i % 20);
        else
            out.Line("!SET_UNIT", Pick(AnimalCodes, i / 2), 1 + (i * 7) % 200, 1 + i % 200);
    }
    return out.Take();
}

} // namespace

QString GeneratedMissionScript(int commands, bool multiplayer) {
    return multiplayer ? Multiplayer(commands) : SinglePlayer(commands);
}

// A "!" counts at the start of the text or right after a line feed, so one inside a trailing
// comment is passed over, and both CR LF and LF line ends work.
int CountCommands(const QString& script) {
    int count = 0;
    for (qsizetype i = 0; i < script.size(); ++i) {
        if (script[i] == u'!' && (i == 0 || script[i - 1] == u'\n'))
            ++count;
    }
    return count;
}

} // namespace ulv
