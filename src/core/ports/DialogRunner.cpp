#include "ports/DialogRunner.h"

namespace ulv {

TDialogRunner::~TDialogRunner() = default;

} // namespace ulv
