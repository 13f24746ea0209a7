#pragma once

// The messages of editing a script line or an AI attack block, built from the translatable
// pieces in the running language. Each is shown in a message box with an OK button, of the
// type that TEditMessage carries.

#include "ports/Prompts.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace ulv {

struct TEditMessage {
    QString Text;
    TMsgDlgType Type = TMsgDlgType::Warning;

    friend bool operator==(const TEditMessage&, const TEditMessage&) = default;
};
using TEditMessages = QList<TEditMessage>;

// "first" ... "sixth" for the parameters 1 to 6 of a line; empty for any other number.
QString ParameterOrdinal(int32_t parameter);

// "Error with <what> parameter: <token>: Not inside valid range." <what> is the ordinal of a
// line's parameter or the second word of an AI attack block line.
QString RangeMessage(const QString& what, const QString& token);
// "Error with <what> parameter: <token>: Invalid value. Use <low> to <high><tail>".
QString UseRangeMessage(const QString& what, const QString& token, int32_t low, int32_t high,
                        const QString& tail);
// "Error with <what> parameter: <token>: Invalid value. Use 0 for front line or 1 for back
// line".
QString LineStatusMessage(const QString& what, const QString& token);
// The goal condition and goal status messages.
QString GoalMessage(const QString& what, const QString& token);
QString GoalStatusMessage(const QString& what, const QString& token);
// "Error: : Not inside valid range." (a team colour line with fewer than eight numbers).
QString RemapCountMessage();
// "As there are no parameters for <name>, there is no dialog."
QString NoDialogMessage(int32_t command);
// "Error: Command: "<command text>" Is unknown".
QString UnknownCommandMessage(const QString& commandText);
// "Error with AI Attack <Type|Target> <token>: Invalid value. Use 0 to <high>"; `what` is the
// translated "Type" or "Target".
QString AIAttackValueMessage(const QString& what, const QString& token, int32_t high);

} // namespace ulv
