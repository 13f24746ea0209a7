#include "ports/LineBuffer.h"

namespace ulv {

TLineBuffer::~TLineBuffer() = default;

} // namespace ulv
