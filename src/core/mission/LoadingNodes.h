#pragma once

// The placeholder "Loading... Please wait": the node a tree holds while a mission is read into
// it (TMissionData::ClearMission adds it, the parser's "!SET_MAP" removes it). These are the one
// rule for telling a placeholder and for dropping the ones a load left behind.

namespace ulv {

class TMissionTree;
class TTreeNode;

// Whether node is a placeholder: a top-level node with the placeholder's text and no object.
bool IsLoadingNode(const TTreeNode* node);

// Deletes the placeholders a load left behind (a script without "!SET_MAP" never removes its
// own): every top-level placeholder with nothing below it. One with nodes below it stays, with
// them.
void DropLoadingNodes(TMissionTree& tree);

} // namespace ulv
