#pragma once

// The text of a team node, built from its number, kind and comment. The parser and the
// loader's renumbering both use it, so a comment is never touched when a team is renumbered.

#include <QString>

#include <cstdint>

namespace ulv {

// team is the 1-based team number (player + 1); teamKind 0 human, 1 AI, 2 multiplayer team,
// anything else not yet set.
//   human:        "Team 2 (Human) // comment"     AI: "Team 2 (AI) // comment"
//   multiplayer:  "Team 2 //"                     not yet set: "Team 2"
QString TeamNodeText(int64_t team, int32_t teamKind, const QString& comment);

} // namespace ulv
