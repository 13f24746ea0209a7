/*
 * Reduces the richer prompts to simpler ones: details join the text, and a question without an
 * override answers closed.
 */
#include "ports/Prompts.h"

namespace ulv {

TPrompts::~TPrompts() = default;

int TPrompts::DetailedMessageDlg(const QString& text, const QString& details, TMsgDlgType type,
                                 TMsgDlgButtons buttons) {
    return MessageDlg(text + QStringLiteral("\n\n") + details, type, buttons);
}

int TPrompts::QuestionDlg(const QString&, TMsgDlgType, const QStringList&, int closed) {
    return closed;
}

int TPrompts::DetailedQuestionDlg(const QString& text, const QString& details, TMsgDlgType type,
                                  const QStringList& buttons, int closed) {
    // Empty details leave the text alone, without two trailing line breaks; an overridden
    // QuestionDlg still gets the call.
    return QuestionDlg(details.isEmpty() ? text : text + QStringLiteral("\n\n") + details, type,
                       buttons, closed);
}

} // namespace ulv
