#pragma once

// Whether every command of a mission text is accounted for after a load and a save: either the
// load's report lists its line, or the save holds it, as itself or in the form the writer gives
// it. The mission fuzz target checks it for every input; the test of the oracle shows what it
// catches.
//
// The commands are those the loader scans: each "!" outside comments and quoted names whose
// keyword ends at a blank within the keyword window, on the line it stands on. Each command of a
// line the report does not list is counted under its account key, and so is each command of the
// save; per key, the save must hold at least as many as the input (the rule Count), with the
// allowances of the rules below. At least, not as many: the writer writes lines the input need
// not have (every line of an AI attack, a team's header and AI settings), and the commands of a
// line the report lists may have been read all the same, when another command made the entry.
// Such a command could stand in for a lost one of its key; an input without it then shows the
// loss, and the fuzzer makes many.
// The key is the keyword after the reader's aliases, with the word that makes a two-word
// keyword; in a multiplayer mission, the key of an item of a starting-supplies block also names
// the block, so that an item saved in another block is not taken for itself.
//
// The form the writer gives a command:
//   - "!SET_STOCK x y" is a storehouse ("!SET_HOUSE 11 x y") and the three road tiles below it;
//   - "!SET_ATTACK" is "!ATTACK_POSITION";
//   - "!SET_UNIT" of a soldier's code (14 to 23) is a troop group of one ("!SET_GROUP");
//   - "!ADD_GOAL" of a goal and of a timed message are both "!ADD_GOAL";
//   - "!CLEAR_UP 255" (the whole map) is not "!CLEAR_UP" x y radius (an area);
//   - "!SET_AI_CHARACTER", "!SET_AI_ATTACK" and "!IF" are keyed with their first word, and the
//     group lines of the first two ("TROUP_PARAM", "TROUP_AMOUNT") with their group too.
//
// The rules other than Count, each for lines that the writer makes from the tree's shape:
//   - Teams ("!SET_CURR_PLAYER", "!SET_HUMAN_PLAYER", "!ENABLE_PLAYER", "!SET_AI_PLAYER"): the
//     writer writes one line per team; lines of one team again are one. The input's distinct
//     teams count: the team the line names, or the current team as the reader follows it.
//   - Present ("!SET_MAX_PLAYER", "!IF VALID_PLAYER", "!IF MEDIUM_WARES", "!IF MANY_WARES",
//     "!ENDIF", "!DISTRIBUTE_MULTIPLAYER_POSITIONS"): the line stands for a part of the tree,
//     which the writer writes wherever the tree has it; the save must hold the keyword when the
//     input does. (Why, beside the rules in the .cpp.)

#include "mission/LoadReport.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace ulv {

// The commands of one account key that the save does not account for.
struct TUnaccounted {
    QString Key;
    int32_t Input = 0; // commands of the input on lines the report does not list (by the rule)
    int32_t Saved = 0; // commands of the save (by the rule)
    std::vector<int32_t> Lines; // the input's lines of the key (1-based) not in the report
};

// The input's commands that neither the report lists nor the save holds, per account key, in the
// order of the keys. input is the text the load read (fromFile: read from a mission file, as
// opposed to the Script page's text), unread its report, save the text of the first save.
std::vector<TUnaccounted> UnaccountedCommands(QStringView input, bool fromFile,
                                              const std::vector<TUnreadLine>& unread,
                                              QStringView save);

// One line per key: the key, the counts and the lines.
QString UnaccountedText(const std::vector<TUnaccounted>& unaccounted);

} // namespace ulv
