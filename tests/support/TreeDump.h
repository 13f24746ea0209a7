#pragma once

// A readable, stable text of a mission tree for golden comparisons in tests.
//
// One line per node in depth-first order, each ending with "\n":
//   <two blanks per level>"<text>" [<image>] <object fields>
// - the image index; " sel=<n>" follows when the selected-image index differs from it;
// - nodes without an object show nothing more;
// - nodes with an object show "Kind=<n>" and then every field whose value differs from a new
//   object of the same kind, in the object's field order: numbers and flags as decimal
//   (Moving=1), texts in double quotes (Comment="north"), TroopAmounts as four numbers joined
//   by commas (TroopAmounts=1,2,0,0);
// - " *" ends the line of the selected node.
// Text characters are written as they are except '"', '\\' and control characters, which are
// escaped (\" \\ \r \n \t \xNN), so every node stays on one line.
//
// Example:
//   "Generic" [1] *
//     "Map File: a.map" [2] Kind=46 MapFile="a.map"
//   "Team 2 (AI)" [3] Kind=15 Player=1 TeamKind=1 Flag=1
//     " Buildings" [4] Kind=0 SubKind=5
//       "School House at 3,4" [6] Kind=5 X=3 Y=4

#include <QString>

namespace ulv {

class TMissionTree;
class TTreeNode;
class TGenericMissionObject;

QString DumpTree(const TMissionTree& tree);
// The object part of a node's line ("Kind=5 X=3 ..."), empty for no object.
QString DumpObject(const TGenericMissionObject* object);
// How many nodes of the tree hold an object.
int ObjectCount(const TMissionTree& tree);

} // namespace ulv
