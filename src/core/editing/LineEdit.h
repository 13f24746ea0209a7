#pragma once

// Editing the script line at the caret through the dialog of its command, as one pure step:
// PlanLineEdit reads the line, finds its command, checks the parameters and says what happens
// next; after OK, LineAfterOK / MapFileLineAfterOK give the line that replaces it.
//
//     TLineEditPlan plan = PlanLineEdit(line);
//     switch (plan.Kind) {
//     case TLineEditPlan::TKind::Messages:  show plan.Messages; the line stays
//     case TLineEditPlan::TKind::MapFile:   run the map-file form preset with plan.MapFilePreset;
//                                           on OK replace the line by MapFileLineAfterOK(plan,
//                                           file)
//     case TLineEditPlan::TKind::Dialog:    run plan.Dialog; on OK replace the line by
//                                           LineAfterOK(plan)
//     case TLineEditPlan::TKind::AIAttackBlock: edit the block around the caret (AIAttackBlock.h)
//     case TLineEditPlan::TKind::Nothing:   nothing happens
//     }
//
// Choices go into the dialog as list positions. What the user wrote stays: OK without a change
// gives back the caret line as it was; a changed line keeps its indentation prefix and the text
// behind its values (its comment) as written, and only a comment that is the readable name of
// the old value (" //School House") follows the new value. A line without a comment gets the
// object's line with its readable name, as the palette writes it. Goal lines are the exception:
// their comment is always written from the goal.

#include "editing/DialogRequest.h"
#include "editing/EditMessages.h"

#include <QString>

#include <cstdint>

namespace ulv {

struct TLineEditPlan {
    enum class TKind {
        Nothing,       // an empty line, a line without a command, "!X"
        Messages,      // a refused line, a command without a dialog, an unknown command
        MapFile,       // "!SET_MAP": the map-file form
        Dialog,        // the command's dialog in edit mode
        AIAttackBlock, // "!SET_AI_ATTACK" or "!COPY_AI_ATTACK": the whole block
    };
    TKind Kind = TKind::Nothing;
    TEditMessages Messages;
    // The caret line as it was.
    QString Line;
    // The caret line's text before its first "!".
    QString Prefix;
    // The caret line's text behind the values the dialog reads (or behind the map file), from
    // the blank after them on, as written: its comment and anything else the user put there.
    QString Tail;
    // The object's line for the values as read (the line after OK without a change).
    QString UnchangedLine;
    // The map file named on the line, without its double quotes.
    QString MapFilePreset;
    TDialogRequest Dialog;
};

TLineEditPlan PlanLineEdit(const QString& caretLine);

// The line after the dialog of a Dialog plan closed with OK (see above); the caret line itself
// when no value changed.
QString LineAfterOK(const TLineEditPlan& plan);
// The line after the map-file form of a MapFile plan accepted a file: the caret line itself
// for the file it named, else the prefix, the new "!SET_MAP" and the line's tail.
QString MapFileLineAfterOK(const TLineEditPlan& plan, const QString& mapFile);

// A line written by GetText split into its values and its readable name: "!SET_HOUSE 13 3 4
// //School House" gives "!SET_HOUSE 13 3 4" and "School House"; a line without a name gives
// itself and an empty name.
struct TNamedLine {
    QString Values;
    QString Name;
};
TNamedLine SplitReadableName(const QString& line);

// The values of a new line with the tail of the line it replaces: a tail with a "//" comment
// is kept, its comment replaced by the new line's name only when it is oldName (blanks around
// it stay); a tail without a comment is kept and the new name follows it; without a tail the
// new line stays whole.
QString WithTail(const QString& newLine, const QString& tail, const QString& oldName);

// The command index of a line's first word: CommandIndex, except that "!" alone names no
// command (rows 45 and 46 have no keyword of their own to match).
int32_t LineCommandIndex(const QString& word);

} // namespace ulv
