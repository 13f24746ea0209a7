/*
 * Defines the destructors of the two map interfaces out of line.
 */
#include "mission/MapLink.h"

namespace ulv {

TMarkerFactory::~TMarkerFactory() = default;

TMapLink::~TMapLink() = default;

} // namespace ulv
