/*
 * Supplies default answers for the frame's optional hooks, so a window overrides only those it
 * needs.
 */
#include "document/DocumentListener.h"

namespace ulv {

TDocumentListener::~TDocumentListener() = default;

TMissionFrame::~TMissionFrame() = default;

void TMissionFrame::OpenAccepted(const QString&, TMissionFileKind) {}

// True lets ScriptFromTree keep the mission's progress sink.
bool TMissionFrame::LoadingDisplayVisible() const {
    return true;
}

void TMissionFrame::ScriptNotMade() {}

void TMissionFrame::FileTextShown(int) {}

bool TMissionFrame::FreeReplacedMissionLater() {
    return false;
}

} // namespace ulv
