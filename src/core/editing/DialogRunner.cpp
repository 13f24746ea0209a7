/*
 * Defines the runner interface's virtual destructor out of line, anchoring its vtable here.
 */
#include "editing/DialogRunner.h"

namespace ulv {

TDialogRunner::~TDialogRunner() = default;

} // namespace ulv
