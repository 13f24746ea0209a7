#include "mission/TreeEditHost.h"

namespace ulv {

TTreeEditHost::~TTreeEditHost() = default;

} // namespace ulv
