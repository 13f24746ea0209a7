#pragma once

// Whether every command of a mission text is accounted for after a load and a save: either the
// load's report lists its line, or the first save holds the command, with its values, for the
// same team and in the same block, as itself or in the form the writer gives it. The mission
// fuzz target checks it for every input; the test of the oracle shows what it catches.
//
// The commands are those the loader scans: each "!" outside comments and quoted names whose
// keyword ends at a blank within the keyword window, on the line it stands on. The save is read
// the same way. Lines the report lists are left out of the input's account (they still select
// teams and open blocks); everything else of the input must be found in the save.
//
// Each command is one item of an account key and a list of values:
//   - The key is the keyword after the reader's aliases, with the word of a two-word keyword
//     ("!SET_AI_CHARACTER RECRUTS", "!SET_AI_ATTACK TYPE", "!IF VALID_PLAYER"), "255" of
//     "!CLEAR_UP 255" and "2" of a timed message ("!ADD_GOAL 2"); then its team and its block.
//   - The team is the current team as the reader follows the text: "!SET_CURR_PLAYER n" selects
//     team n when its number reads (a missing one is 0), "!SET_MAP" of a single-player mission
//     and a "!SET_MULTIPLAYER" the reader takes select team 0. A team line the reader does not
//     read ("!SET_CURR_PLAYER O", "!SET_CURR_PLAYER 2x", "!set_curr_player 2") leaves the team
//     unknown up to the next team line: the team commands in between match no team of the
//     save, so their lines must be in the report. "!SET_CURR_PLAYER n" and "!SET_HUMAN_PLAYER n"
//     are of the team they name. Mission-wide commands have no team: map, mission type, team
//     count, goals, lost goals, messages, animals ("!SET_UNIT" of a code from 24), wares for
//     all, and in a single-player mission the revealed areas and the screen centre (a
//     multiplayer team has its own). So a single-player save may write them where it likes.
//     A single-player load leaves out the teams no "!SET_CURR_PLAYER" selects once they are
//     made, and numbers the later ones down: the input's teams are numbered down the same way,
//     in the key and in the values that name a team (the team lines, an alliance's partner, a
//     goal's player). A value naming a team left out must be in the report, unless no kept
//     team takes its number (it named no team of the save before, nor does it after).
//   - The block counts in a multiplayer mission only: whether the command stands inside the
//     "!IF VALID_PLAYER" block of its own team, of another team, or in none (a mission-wide
//     command inside a team's block is in another team's, which no save has), and in which
//     starting-supplies block ("!IF MEDIUM_WARES", "!IF MANY_WARES"). Blocks nest: "!ENDIF"
//     closes the innermost "!IF"; a "!SET_CURR_PLAYER" closes none. A block of another
//     condition, or an "!IF" in other letter case, makes what it holds match nothing in the
//     save; an "!ENDIF" in other letter case closes its block all the same. The team lines and
//     the block lines themselves count without team and block.
//   - The values are those the writer writes back: the keyword's parameters up to its count
//     (two of "!SET_STREET", six of "!SET_GROUP", the three of a formation, ...), a number
//     compared by its value ("007", "+7" and "7" are one), a text ("!SET_NEW_REMAP",
//     "!SET_MAP"'s name) as written; of the Script page's text, as the mission code page holds
//     it (a character it lacks is "?" in a save, and the window asks before it saves such a
//     text). A value the line lacks (the line ends, or a comment starts) is not compared: the
//     report names such lines.
//
// The forms the writer gives a command:
//   - "!SET_STOCK x y" is a storehouse ("!SET_HOUSE 11 x y") and the three road tiles below it
//     (x, x - 1 and x - 2 on row y + 1);
//   - "!SET_ATTACK x y" is "!ATTACK_POSITION x y";
//   - "!SET_UNIT" of a soldier's code (14 to 23) is a troop group of one, "!SET_GROUP" code x y
//     0 1 1;
//   - "!COPY_AI_ATTACK" is numbered by the writer: its number is not compared;
//   - an unused value is written as 0 (a goal's third, a message's second): an input with
//     another value there is changed by the save, and must be in the report, as must an
//     "!ENABLE_PLAYER" whose number is not its team's.
//
// The rules: an item is accounted for by an item of the save with the same key and values, each
// item of the save serving one of the input, except
//   - the team lines ("!SET_CURR_PLAYER", "!SET_HUMAN_PLAYER", "!ENABLE_PLAYER",
//     "!SET_AI_PLAYER") and the block lines ("!IF VALID_PLAYER", "!IF MEDIUM_WARES",
//     "!IF MANY_WARES", "!ENDIF", "!DISTRIBUTE_MULTIPLAYER_POSITIONS"): the writer writes them
//     once per team or block from the tree's shape, so one item of the save serves them all;
//   - "!SET_MAX_PLAYER n": a later count adds the teams still missing; the save's count must be
//     at least n.
// An item of the save may stand for none of the input (the writer writes lines the input need
// not have: every line of an AI attack, a team's header, its colours).
//
// Text a save drops is accounted for only by the report: text in front of the first command of
// a line ("note: !SET_STREET 23 40"), what stands after a command's values up to the next
// command or the comment ("!SET_STREET 20 40 7 8", and a quoted command such as
// "!SET_STREET 21 40 "!SET_STREET 22 40"", which the loader does not read as one), and a line of
// text without a command; text is every character but blanks, tabs and line ends. A citizen
// ("!SET_UNIT" of a code up to 13) keeps what follows its values as its comment.
//
// Comments are no values, but a comment belongs to its own line: the comment the save writes
// for an item whose comment comes from the input (a house, a unit, a troop group, a revealed
// area, a message, an AI defence position, an AI attack, a team) must stand on an input line
// of the item's keyword, reported or not (blanks, control characters, slashes and quotes
// aside; a character beyond ASCII stands for any). A comment taken from the next line
// ("!SET_UNIT 0" above "!SET_FIELD 6 6", saved as "!SET_UNIT 0 1 1 //!SET_FIELD 6 6") is
// caught so, as is one taken from a comment or text line below: counting the field would not
// do, since the loader reads the field's line as well and the save holds it once as a command.

#include "mission/LoadReport.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace ulv {

// The commands of one account key and values that the save does not account for; or a line's
// text that a save drops ("(text) ..."); or a comment of the save that no line of its keyword
// holds ("(comment) ...").
struct TUnaccounted {
    // The keyword, word and values ("*" for a value the line lacks), then the team (counted
    // from 1, as the tree counts them) and block, e.g. "!SET_HOUSE 13 6 6 (team 2)" or
    // "!ADD_WARE 1 10 (team 1, VALID_PLAYER, MEDIUM_WARES)". A team, or a value naming one, that
    // the save numbers down shows both numbers: "!ADD_GOAL 3 1 0 2->1", "(team 3->2)".
    QString Key;
    int32_t Input = 0; // items of the key in the input, on lines the report does not list
    int32_t Saved = 0; // items of the key in the save
    // The input's lines of the key (1-based) not in the report; of a comment, the input's lines
    // that hold it.
    std::vector<int32_t> Lines;
};

// The input's commands and text that neither the report lists nor the save holds, and the
// save's comments taken from other lines, in the order of their first line. input is the text
// the load read (fromFile: read from a mission file, as opposed to the Script page's text),
// unread its report, save the text of the first save.
std::vector<TUnaccounted> UnaccountedCommands(QStringView input, bool fromFile,
                                              const std::vector<TUnreadLine>& unread,
                                              QStringView save);

// One line per entry: the key, the counts and the lines.
QString UnaccountedText(const std::vector<TUnaccounted>& unaccounted);

} // namespace ulv
