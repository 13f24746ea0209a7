#include "ports/ErrorSink.h"

namespace ulv {

TErrorSink::~TErrorSink() = default;

} // namespace ulv
