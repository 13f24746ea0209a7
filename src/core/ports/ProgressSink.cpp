#include "ports/ProgressSink.h"

namespace ulv {

TProgressSink::~TProgressSink() = default;

} // namespace ulv
