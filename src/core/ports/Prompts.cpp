#include "ports/Prompts.h"

namespace ulv {

TPrompts::~TPrompts() = default;

int TPrompts::QuestionDlg(const QString&, TMsgDlgType, const QStringList&, int closed) {
    return closed;
}

} // namespace ulv
