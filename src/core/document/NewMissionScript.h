#pragma once

// The starting script of a new mission: the few lines the New command puts into the script
// editor before it reads them into the tree. They name the game map, the mission type and the
// number of teams, and set up the first two teams (a human one and an AI one) and any further
// AI teams:
//
//   !SET_MULTIPLAYER                (multiplayer only)
//   !SET_MAP "<map file>"
//   !SET_TACTIC                     (all fighting only)
//   !SET_MAX_PLAYER <teams>
//
//   // Player 1 (Human)
//   !SET_CURR_PLAYER 0
//   !SET_HUMAN_PLAYER 0             (these two lines not in multiplayer)
//   !ENABLE_PLAYER 0
//
//   // Player 2 (AI)
//   !SET_CURR_PLAYER 1
//   !ENABLE_PLAYER 1                (these two lines not in multiplayer)
//   !SET_AI_PLAYER
//
// then, for each team k from 3 to the team count (8 at most), the block of team 2 with k:
// a blank line, "// Player k (AI)", "!SET_CURR_PLAYER k-1" and, except in multiplayer,
// "!ENABLE_PLAYER k-1" and "!SET_AI_PLAYER". Teams 1 and 2 are written whatever the count.
// The comment lines count teams from 1 in the running language's words (rsplayer, rshuman,
// rsai), the commands count from 0.

#include "vocabulary/Types.h"

#include <QString>
#include <QStringList>

namespace ulv {

// The form's type list holds the first three mission types, each at its own position.
// The type at a position of the form's type list; a position outside the list (nothing
// selected) is a normal mission.
TMissionType NewMissionTypeAt(int listPosition);

// The starting script, one line per entry. mapFile is written between double quotes as it is
// (the form refuses names that cannot stand there, see forms/MapFileForms.h).
QStringList NewMissionScriptLines(const QString& mapFile, TMissionType type, int teams);

// The same lines as the text of a script file: each line followed by CR LF.
QString NewMissionScript(const QString& mapFile, TMissionType type, int teams);

} // namespace ulv
