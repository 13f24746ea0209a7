#pragma once

// A generated single-player mission with the mix of the demo village (examples/missions): nine
// commands in ten are houses, roads and fields (about 63% roads, 13% plough fields, 11% houses,
// 3% wine fields), the rest units, house damage, wares and the teams' settings. Eight teams, the
// bench map of MapBenchMission.h ("maps\bench.map", 220 x 220 tiles), positions spread over all
// of it. The script loads without a single failure report.
//
// RandomDemoMissionScript gives a mission laid out as the demo village is, at random: four teams,
// every command of a team's share drawn from 67% roads, 14% plough fields, 12% houses, 3.5% wine
// fields, 3% units and 0.5% wares, each at a random tile of the same map. The draws come from a
// generator with a fixed seed, so every run (and every machine) gets the same mission.

#include "vocabulary/Codes.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <random>

namespace ulv::bench {

class TDemoMixScript {
  public:
    explicit TDemoMixScript(int commands) { text_.reserve(qsizetype(commands) * 22); }

    void Line(QLatin1StringView line) {
        text_ += line;
        text_ += QLatin1StringView("\r\n");
        ++count_;
    }
    void Line(const QString& line) {
        text_ += line;
        text_ += QLatin1StringView("\r\n");
        ++count_;
    }
    int Count() const { return count_; }
    QString Take() { return std::move(text_); }

  private:
    QString text_;
    int count_ = 0;
};

// One step of a team's repeating mix of a hundred commands.
inline void DemoMixStep(TDemoMixScript& out, int team, int i) {
    constexpr int Span = 218;
    const int x = 1 + (i * 7 + team * 29) % Span;
    const int y = 1 + (i / 31 + team * 27) % Span;
    const QString at = QString::number(x) + u' ' + QString::number(y);
    const auto code = [](const auto& table, int k) {
        return QString::number(table[std::size_t(k) % table.size()]);
    };
    const int step = i % 100;
    if (step < 63)
        out.Line(QStringLiteral("!SET_STREET ") + at);
    else if (step < 76)
        out.Line(QStringLiteral("!SET_FIELD ") + at);
    else if (step < 87)
        out.Line(QStringLiteral("!SET_HOUSE ") + code(BuildingCodes, i / 100 + step) + u' ' + at +
                 QStringLiteral(" //"));
    else if (step == 87)
        out.Line(QStringLiteral("!SET_HOUSE_DAMAGE ") + QString::number(10 + i % 50));
    else if (step < 91)
        out.Line(QStringLiteral("!SET_WINEFIELD ") + at);
    else if (step < 94)
        out.Line(QStringLiteral("!SET_UNIT ") + code(UnitCodes, i / 100 + step) + u' ' + at +
                 QStringLiteral(" //"));
    else if (step < 97)
        out.Line(QStringLiteral("!ADD_WARE ") + code(WareCodes, i / 100 + step) + u' ' +
                 QString::number(1 + i % 90));
    else
        out.Line(QStringLiteral("!SET_UNIT_BY_STOCK ") + code(UnitCodes, i / 100 + step));
}

// The mission's head: its map, its number of teams, the screen's centre. Returns the number of
// lines written.
inline int DemoMixHead(TDemoMixScript& out, int teams) {
    out.Line(QLatin1StringView("!SET_MAP \"maps\\bench.map\""));
    out.Line(QStringLiteral("!SET_MAX_PLAYER %1").arg(teams));
    out.Line(QLatin1StringView("!CENTER_SCREEN 40 44"));
    return out.Count();
}

// A team's own lines: the team line, its colour, and for a computer team its start and character
// (the start aiSpacing tiles further right for each team).
inline void DemoMixTeamHead(TDemoMixScript& out, int team, int aiSpacing) {
    out.Line(QStringLiteral("!SET_CURR_PLAYER %1 //team %2").arg(team).arg(team + 1));
    out.Line(QStringLiteral("!ENABLE_PLAYER %1").arg(team));
    if (team == 0)
        out.Line(QLatin1StringView("!SET_HUMAN_PLAYER 0"));
    const TColourCode& colour = ColourCodes[std::size_t(team * 7) % (ColourCodes.size() - 1)];
    out.Line(QStringLiteral("!SET_NEW_REMAP ") + QLatin1StringView(colour.Remap));
    out.Line(QStringLiteral("!SET_MAP_COLOR %1").arg(colour.PaletteIndex));
    if (team > 0) {
        out.Line(QLatin1StringView("!SET_AI_PLAYER"));
        out.Line(QStringLiteral("!SET_AI_START_POSITION %1 %2").arg(20 + team * aiSpacing).arg(30));
        out.Line(QLatin1StringView("!SET_AI_CHARACTER RECRUT_COUNT 0"));
    }
}

inline QString DemoMixMissionScript(int commands) {
    constexpr int Teams = 8;
    TDemoMixScript out(commands);
    const int header = DemoMixHead(out, Teams);
    for (int team = 0; team < Teams; ++team) {
        DemoMixTeamHead(out, team, 20);
        const int end = header + (commands - header) * (team + 1) / Teams;
        for (int i = 0; out.Count() < end; ++i)
            DemoMixStep(out, team, i);
    }
    return out.Take();
}

inline QString RandomDemoMissionScript(int commands, uint32_t seed = 20260558u) {
    constexpr int Teams = 4;
    constexpr int Span = 218;
    // std::mt19937's sequence is fixed by the standard (its distributions are not): every draw is
    // taken from its output directly.
    std::mt19937 random(seed);
    const auto draw = [&](int limit) { return int(random() % uint32_t(limit)); };
    const auto code = [&](const auto& table) {
        return QString::number(table[std::size_t(draw(int(table.size())))]);
    };
    TDemoMixScript out(commands);
    const int header = DemoMixHead(out, Teams);
    for (int team = 0; team < Teams; ++team) {
        DemoMixTeamHead(out, team, 40);
        const int end = header + (commands - header) * (team + 1) / Teams;
        while (out.Count() < end) {
            // Parts per thousand.
            // One draw per statement: the order of the operands of an expression is not fixed.
            const int kind = draw(1000);
            const int x = 1 + draw(Span);
            const int y = 1 + draw(Span);
            const QString at = QString::number(x) + u' ' + QString::number(y);
            if (kind < 670)
                out.Line(QStringLiteral("!SET_STREET ") + at);
            else if (kind < 810)
                out.Line(QStringLiteral("!SET_FIELD ") + at);
            else if (kind < 930)
                out.Line(QStringLiteral("!SET_HOUSE ") + code(BuildingCodes) + u' ' + at +
                         QStringLiteral(" //"));
            else if (kind < 965)
                out.Line(QStringLiteral("!SET_WINEFIELD ") + at);
            else if (kind < 995)
                out.Line(QStringLiteral("!SET_UNIT ") + code(UnitCodes) + u' ' + at +
                         QStringLiteral(" //"));
            else
                out.Line(QStringLiteral("!ADD_WARE ") + code(WareCodes) + u' ' +
                         QString::number(1 + x % 90));
        }
    }
    return out.Take();
}

} // namespace ulv::bench
