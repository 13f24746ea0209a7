#pragma once

// Loading a mission: an encoded or plain mission file, or script text, read into the mission's
// tree. Everything happens in memory: the file is read once, unscrambled, decoded, normalised
// and scanned for "!" keywords, each handed to ProcessCommand (script/Parser.h) with the load's
// own TLoadState (script/LoadState.h).

#include "mission/FileKind.h"
#include "mission/LoadReport.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace ulv {

class TLoadState;
class TMissionData;

// What a load did.
struct TLoadResult {
    // The source was there: the file existed (always true for script text).
    bool Read = false;
    // The load ran to its end; false when a failure of the load itself stopped it (reported).
    bool Completed = false;
    // Commands that failed and were reported in the error report; the tree lacks what they
    // would have added.
    int32_t ReportedCommands = 0;
    // The lines of the source that the load did not take up (mission/LoadReport.h), in order.
    std::vector<TUnreadLine> Unread;
    // The lines (counted from 1) whose comment is one the writer writes itself but not as the
    // running language writes it: a section heading on a line of its own, in any language, and
    // a command's name comment in another language. A save writes them anew, and loses nothing.
    std::vector<int32_t> OwnComments;
    // The lines (counted from 1) whose commands a save writes in a form of its own that means
    // the same ("!SET_STOCK" as a storehouse and the roads below it): they lose nothing either.
    std::vector<int32_t> OwnForms;
    bool Ok() const { return Read && Completed && ReportedCommands == 0 && Unread.empty(); }
};

// Reads a mission into the mission's tree: source is a file name for an encoded or plain file,
// the script itself for Text. A missing file is shown through the mission's error sink and
// nothing else happens. The loading display is shown while it runs and restored however it
// ends. The map is not redrawn while the tree is built; its grid is left dirty for the caller's
// one redraw afterwards.
TLoadResult LoadMission(TMissionData& mission, const QString& source, TMissionFileKind kind);

// The text of a mission file as a load reads it (an encoded file unscrambled, a plain one
// without the Ctrl-Z bytes that end it, decoded in the mission code page). kind is Encoded or
// Plain. A file that cannot be read throws an input-output TUlvError.
QString ReadMissionFileText(const QString& fileName, TMissionFileKind kind);

// The same with a state the caller keeps, to read the parser's state after the load. The load
// starts it afresh (player 0, no supplies group) and keeps look-ups only while it runs.
TLoadResult LoadMission(TLoadState& load, const QString& source, TMissionFileKind kind);

} // namespace ulv
