/*
 * Gives the dialog components their shared object check, which Execute makes before it builds a
 * form, and their modal run.
 */
#include "dialogs/UlvBaseDlg.h"

#include "base/Failure.h"

namespace ulv {

TUlvBaseDlg::~TUlvBaseDlg() = default;

void TUlvBaseDlg::RequireObject(const void* object) {
    if (!object)
        throw TUlvError(TFailureKind::AccessViolation,
                        QStringLiteral("A dialog was run without its parameter object"));
}

int TUlvBaseDlg::RunModal(TUlvBaseDlgForm& form) {
    return prompts_.ExecModal(form);
}

} // namespace ulv
