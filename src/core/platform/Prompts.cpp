#include "platform/Prompts.h"

namespace ulv {

TPrompts::~TPrompts() = default;

} // namespace ulv
