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
// Choices go into the dialog as list positions; the written line keeps the caret line's
// indentation prefix and carries GetText's readable tail in place of any old comment.

#include "commands/DialogRequest.h"
#include "commands/EditMessages.h"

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
    // The caret line's text before its first "!".
    QString Prefix;
    // The map file named on the line, without its double quotes.
    QString MapFilePreset;
    TDialogRequest Dialog;
};

TLineEditPlan PlanLineEdit(const QString& caretLine);

// The line after the dialog of a Dialog plan closed with OK: the prefix and the object's line.
QString LineAfterOK(const TLineEditPlan& plan);
// The line after the map-file form of a MapFile plan accepted a file.
QString MapFileLineAfterOK(const TLineEditPlan& plan, const QString& mapFile);

// The command index of a line's first word: CommandIndex, except that "!" alone names no
// command (rows 45 and 46 have no keyword of their own to match).
int32_t LineCommandIndex(const QString& word);

} // namespace ulv
