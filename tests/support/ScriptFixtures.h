#pragma once

// Helpers for parser, loader and writer tests: script texts, subtree dumps, mission file bytes,
// the fixture folder and the script the writer generates.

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

// The folder of the checked-in fixtures (tests/fixtures), as CTest passes it in ULV_FIXTURES.
QString FixtureRoot();
// A file below the fixture folder, "writer/sp_everything.txt" for instance.
QString FixturePath(const QString& relative);

// The whole content of a file; empty when it cannot be read.
QByteArray ReadFileBytes(const QString& path);

// The script the writer generates from the mission (a text-only save, nothing written);
// "<generation failed>" when the save fails, "<unset>" when it succeeds without giving text.
QString GeneratedScript(TMissionData& mission);

// The text of the error reports' "Last command proccessed: " lines, one per report.
QStringList ReportedCommands(const QStringList& messages);
// The "Type: " lines' values, one per report.
QStringList ReportedKinds(const QStringList& messages);

} // namespace ulv
