#pragma once

// The lines the script writer writes for a tree item that a dialog edits, each with its comment,
// in the order the writer writes them. The item's flags are taken as they are (a troop group's
// Moving and Attacking follow its targets only once its tree text settled them). An item of
// another kind stops the test program.

#include <QStringList>

namespace ulv {
class TGenericMissionObject;
}

namespace ulv::test {

QStringList WrittenLines(const TGenericMissionObject& item);

// The lines without their comments (the names the writer puts after " //").
QStringList WithoutComments(const QStringList& lines);

} // namespace ulv::test
