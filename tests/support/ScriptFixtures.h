#pragma once

// Helpers for parser and loader tests: script texts, subtree dumps and mission file bytes.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace ulv {

class TMissionData;
class TMissionTree;
class TTreeNode;

// The lines joined with CR LF, a CR LF after the last one too.
QString ScriptLines(std::initializer_list<const char*> lines);

// The DumpTree lines of node and its subtree, indented relative to node.
QString DumpSubtree(const TMissionTree& tree, const TTreeNode* node);

// DumpSubtree of the first node whose text begins with prefix (below parent when given);
// "<no node PREFIX>" when there is none.
QString DumpFound(TMissionData& mission, const QString& prefix, const TTreeNode* parent = nullptr);

// The bytes of a mission file holding the script: plain, or encoded (scrambled).
QByteArray MissionFileBytes(const QString& script, bool encoded);

// The text of the error reports' "Last command proccessed: " lines, one per report.
QStringList ReportedCommands(const QStringList& messages);
// The "Type: " lines' values, one per report.
QStringList ReportedKinds(const QStringList& messages);

} // namespace ulv
