/*
 * Holds the out-of-line virtual destructor for deleting implementations through the interface.
 */
#include "mission/TreeEditHost.h"

namespace ulv {

TTreeEditAnswers::~TTreeEditAnswers() = default;

} // namespace ulv
