#pragma once

// Helpers for the parser tests: load a script into a test mission, dump the nodes named by paths
// (in the format of DumpTree, tests/support/TreeDump.h) and list the lines that were not read
// and the commands that the error report named.
//
//   TTestMission mission;
//   LoadScript(mission, SinglePlayerHeader(3) + "!SET_GROUP 14 10 20 3 4 12\r\n");
//   QCOMPARE(DumpPaths(*mission, "Team 1/Troops"), expected);
//   QCOMPARE(NotReadKeywords(mission), QStringList{});
//
// The same as a load table, one row per script:
//
//   void TestX::load_data() {
//       AddLoadColumns();
//       QTest::newRow("group") << script << "Team 1/Troops" << expected << QStringList();
//   }
//   void TestX::load() { CheckLoadRow(); }

#include "Fakes.h"

#include <QString>
#include <QStringList>

namespace ulv {

class TTreeNode;

// Loads the script text (as the Script page does: no file, no scrambling) with English texts;
// the load's report of unread lines goes to mission.Unread.
void LoadScript(TTestMission& mission, const QString& script);

// Follows a path of text prefixes: the first through the whole tree (a number ending it matched
// whole), each next one below the node found so far (TMissionData::FindNode). nullptr when a
// step finds nothing.
TTreeNode* FindPath(TMissionData& mission, const QStringList& prefixes);

// For each path of "|"-separated paths ("Team 1/Troops|Generic/Clear Ups"; steps separated by
// "/", found as by FindPath): the DumpSubtree of its node, or "<path>: missing" when not found.
QString DumpPaths(TMissionData& mission, const QString& paths);

// The keywords of the commands that the error reports shown so far name, in order (the
// "Last command proccessed: " values without their " at index <n>").
QStringList ReportedKeywords(const TTestMission& mission);

// The keywords (the first word) of the lines that the last LoadScript did not read (a value that
// is not a number of its place, or a command with nothing to go to), in order.
QStringList NotReadKeywords(const TTestMission& mission);
// The same lines as "<line>: <reason with its detail>" (English texts).
QStringList NotReadReasons(const TTestMission& mission);

// "!SET_MAP" and "!SET_MAX_PLAYER n", then "!SET_CURR_PLAYER" for every team (so the loader
// keeps them all), ending with team 1 current. CR LF line ends.
QString SinglePlayerHeader(int teams);

// "!SET_MULTIPLAYER", "!SET_MAP", "!SET_MAX_PLAYER n", then "!SET_CURR_PLAYER 0". CR LF.
QString MultiplayerHeader(int teams);

// The columns of a load table: "script" (QString), "paths" (QString, as for DumpPaths),
// "expected" (QString, the DumpPaths text) and "notRead" (QStringList, as NotReadKeywords).
void AddLoadColumns();

// Checks the current row of a load table: loads its script into a new test mission, then
// compares DumpPaths of its paths with "expected" and the keywords of the lines not read with
// "notRead"; no error report may have been shown. Call it from the test function itself; a
// failure is recorded against the current row.
void CheckLoadRow();

} // namespace ulv
