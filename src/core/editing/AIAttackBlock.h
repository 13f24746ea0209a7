#pragma once

// AI attack blocks: an attack is not one script line but a block from a start line
// "!SET_AI_ATTACK TYPE t" down to the nearest end line "!COPY_AI_ATTACK n", which carries the
// attack's number 0 to 999. Blank lines and comments may stand inside a block; any other command
// ends the search for it, so an edit never reaches into the lines around a block.
//
// Line-path edit of the block around the caret:
//
//     TAIAttackBlockPlan plan = PlanAIAttackBlockEdit(script);   // reads lines only
//     if (plan.Refused())  show plan.Messages;
//     else if (run the AI attack dialog on a copy of plan.Object)
//         if (auto message = ReplaceAIAttackBlock(script, plan, edited).Message) show *message;
//
// An edit keeps what the user wrote in the block: OK without a change leaves it as it was; a
// changed block keeps its number, its comment lines and other lines the dialog does not set (in
// their places before the lines the dialog keeps), and the comment behind each line it keeps.
//
// Tabs count as blanks in every search. A number is used when an end line's first parameter is
// exactly its decimal text ("05" uses no number).

#include "editing/EditMessages.h"
#include "editing/MemoryLineBuffer.h"
#include "editing/ParameterObjects.h"
#include "vocabulary/Types.h"

#include <QString>

#include <bitset>
#include <cstdint>
#include <optional>

namespace ulv {

using TAIAttackNumbers = std::bitset<AIAttackNumberCount>;

// The numbers that end lines use, in one pass over the lines; the line `skipIndex` (if any)
// does not count.
TAIAttackNumbers UsedAIAttackNumbers(const TLineBuffer& script, int32_t skipIndex = -1);
// The lowest number no end line uses (the line `skipIndex` not counting); nothing when every
// number from 0 to 999 is used.
std::optional<int32_t> FreeAIAttackNumber(const TLineBuffer& script, int32_t skipIndex = -1);
// "Error: No avalible AI Attack number found under 1000." (an error box).
TEditMessage NoFreeAIAttackNumberMessage();

struct TAIAttackBlockPlan {
    // Not empty: the block is not edited and no dialog opens.
    TEditMessages Messages;
    // Line indexes of the start and end lines (-1 when not found).
    int32_t StartIndex = -1;
    int32_t EndIndex = -1;
    // The start line's text before its first "!"; every new line of the block gets it.
    QString Prefix;
    // The values the block sets, in edit mode; a value whose line the block lacks keeps the
    // palette's default (type 0, position 1 1, target 0, total 20, counter 0, no groups).
    TUlvEditAIAttackObject Object{uvoAIAttack};

    bool Refused() const { return !Messages.isEmpty(); }
};

// Finds the block around the caret row and reads its values. Searching down from the caret row
// for the end line, it stops at a start line below the caret row, at any other command and at
// the end of the script (the no-end-line error); reading up from the end line, it stops at the
// start line, at another end line or any other command and above line 1 (the no-start-line
// error). When a command of another kind stopped the failed search, the error names that line
// (its number and text): as the line that interrupts the block when the block goes on behind it
// (its end line below, its start line above), else as the line the search stopped at, after the
// no-end-line or no-start-line error. Values out of range and parameters that are missing or not
// numbers give warnings; all of them are collected. Reads lines only: the caret, and with it the
// selection and the view, stays where it is, also when the edit is refused or cancelled.
TAIAttackBlockPlan PlanAIAttackBlockEdit(const TLineBuffer& script);

struct TAIAttackBlockEdit {
    // The script changed (one undo step; the caret on the new end line).
    bool Changed = false;
    // Set: nothing changed, and this is to be shown.
    std::optional<TEditMessage> Message;
};

// After OK: the block of the plan with the object's values (MergedAIAttackBlock). Its number
// stays; an end line without a valid number (0 to 999, no leading zeros) gets the lowest free
// one, and when none is free nothing changes and the message comes back. Values equal to the
// ones read change nothing.
TAIAttackBlockEdit ReplaceAIAttackBlock(TLineBuffer& script, const TAIAttackBlockPlan& plan,
                                        const TUlvEditAIAttackObject& object);

// The lines of a block (start line to end line, as written) after its values `before` became
// `after`, with attack number `number`. The lines the dialog sets (type, total amount, counter,
// take-all, the four group counts, target, position, end line) are written anew in the order
// of TUlvEditAIAttackObject::GetText, each keeping the indentation and the tail (comment) of the
// line it replaces (WithTail: a comment that is the old readable name follows the new value).
// Every other line (blank, comment, a command word the dialog does not know) stays, in front
// of the next set line that stays. A set line that goes (a counter when the attack is no longer
// once-off, say) leaves its comment behind as a comment line of its own. New lines get
// `prefix`.
QStringList MergedAIAttackBlock(const QStringList& block, const QString& prefix,
                                const TUlvEditAIAttackObject& before,
                                const TUlvEditAIAttackObject& after, int32_t number);

// The number an end line "!COPY_AI_ATTACK n" uses: n when it is the decimal text of 0 to 999
// without leading zeros; nothing for any other line.
std::optional<int32_t> EndLineNumber(QStringView line);

// A new block from the palette below the caret line (the script's first lines when it is
// empty), with the lowest free number. A caret line inside a block (from its start line down to
// the line above its end line) does not split it: the new block follows that block's end line.
// One undo step; the caret ends on the new end line. When no number is free nothing is inserted
// and the message comes back.
std::optional<TEditMessage> InsertAIAttackBlock(TLineBuffer& script,
                                                const TUlvEditAIAttackObject& object);

} // namespace ulv
