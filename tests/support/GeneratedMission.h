#pragma once

// Large generated missions for the speed benchmarks and the tests that check them.
//
// GeneratedMissionScript(commands, multiplayer) gives the script of a mission of eight teams with
// about `commands` commands (CR LF line ends) that uses every command kind its layout reads: the
// headers, the team settings and AI settings, then for every team an even share of a repeating
// mix of items and the commands that amend them (house damage, troop orders, AI attack lines).
// A multiplayer mission writes each team's share in its three starting-supplies blocks. The
// script loads without a single failure report, and stays within the game's limits, so that a
// save of it succeeds at every size: a computer team holds at most AIAttackNumberCount AI
// attacks (its further share of attack lines are roads and fields).

#include <QString>

namespace ulv {

QString GeneratedMissionScript(int commands, bool multiplayer);

// The number of commands (lines that begin with "!") of a script.
int CountCommands(const QString& script);

} // namespace ulv
