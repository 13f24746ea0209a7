#pragma once

// Texts of the mission tree's nodes that more than one place builds or looks up: the team node,
// the alliance entries of a single-player team, the starting-supplies group nodes, setting nodes
// and item comments. The parser, the team skeleton, the loader's renumbering and the writer all
// use these, so a text is built the same way wherever it is made or found.

#include "i18n/Strings.h"
#include "vocabulary/Types.h"

#include <QString>

#include <array>
#include <cstdint>

namespace ulv {

// team is the 1-based team number (player + 1); teamKind 0 human, 1 AI, 2 multiplayer team,
// anything else not yet set.
//   human:        "Team 2 (Human) // comment"     AI: "Team 2 (AI) // comment"
//   multiplayer:  "Team 2 //"                     not yet set: "Team 2"
// The comment is never touched when a team is renumbered: the text is rebuilt from its parts.
QString TeamNodeText(int64_t team, TTeamKind teamKind, const QString& comment);

// " Team 3", the beginning of the alliance entry for team 3 (1-based). The leading blank keeps a
// team node look-up from ever finding an alliance entry.
QString AllianceEntryKey(int64_t team);
// " Team 3: Allied": the entry's key, ": " and the name of its alliance type (list-checked).
QString AllianceEntryText(int64_t team, int32_t allianceType);

// The starting-supplies variants of a multiplayer team: 0 none, 1 medium, 2 many.
inline constexpr int32_t SupplyVariantCount = 3;
// "Starting Supplies: None" / ": Troops (also ...)" / ": Troops and Buildings (...)", the text of
// a supply group node (below a multiplayer team, or a category below "Wares to All"); empty for
// any other variant.
QString SupplyGroupText(int32_t variant);
// The tree image of each supply group node, by variant.
inline constexpr std::array<int32_t, SupplyVariantCount> SupplyGroupImages = {148, 147, 146};

// title + ": " + value, the text of a setting node ("Allow All Buildings: No").
QString TitledText(TRs title, const QString& value);
// " // " + comment: the end of the text of an item that keeps a comment (also when it is empty).
QString CommentSuffix(const QString& comment);

// "Map File: \"name\"", the text of the Generic node's map-file item.
QString MapFileText(const QString& name);

// The tree picture of an AI group (0 Melee, 1 Anti-horse, 2 Ranged, 3 Mounted): that of a troop
// type of the group, its game code + 86 (Axe Fighter, Lance Carrier, Bowman, Scout). A group
// outside 0..3 is the range failure of ListAt.
int32_t AIGroupImage(int32_t group);

} // namespace ulv
