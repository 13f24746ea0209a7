/*
 * Hook bodies that leave the map and its document untouched: the calls return at once, and the
 * placing team comes back as nullopt.
 */
#include "ports/MapHooks.h"

namespace ulv {

TMapHooks::~TMapHooks() = default;

std::optional<int32_t> TMapHooks::ChosenPlacingTeam(const TMissionMap&) const {
    return std::nullopt;
}

void TMapHooks::ShowMapPopup(TMissionMap&, const TMapPopup&) {}

void TMapHooks::EditSelectedNode(TMissionMap&) {}

void TMapHooks::DeleteSelectedNode(TMissionMap&) {}

void TMapHooks::MarkModified(TDocumentChanges) {}

void TMapHooks::PlacingModeChanged(TMissionMap&) {}

} // namespace ulv
