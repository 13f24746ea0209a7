/*
 * Loads a script into a test mission and turns the outcome into strings and lists that a test can
 * compare. LoadScript has to come first: it fills the tree that FindPath and DumpPaths search and
 * the Unread list that the NotRead functions filter. CheckLoadRow runs this chain for one data
 * row, whose columns AddLoadColumns declares.
 */
#include "ParserTestKit.h"

#include "ScriptFixtures.h"

#include "mission/MissionData.h"
#include "mission/MissionTree.h"
#include "script/Loader.h"
#include "vocabulary/DialogText.h"

#include <QtTest>

namespace ulv {

void LoadScript(TTestMission& mission, const QString& script) {
    DialogText.LoadTexts();
    mission.Unread = LoadMission(mission.Load(), script, TMissionFileKind::Text).Unread;
}

TTreeNode* FindPath(TMissionData& mission, const QStringList& prefixes) {
    TTreeNode* node = nullptr;
    for (const QString& prefix : prefixes) {
        // The first step names a top-level node; a number there is matched whole ("Team 1"
        // never finds "Team 10").
        node = node == nullptr ? mission.Tree().FindNumberedNode(prefix)
                               : mission.FindNode(prefix, node);
        if (node == nullptr)
            return nullptr;
    }
    // Still null here only for an empty list; a path split from an empty string gives one empty
    // prefix instead.
    return node;
}

QString DumpPaths(TMissionData& mission, const QString& paths) {
    QString out;
    for (const QString& path : paths.split(QLatin1Char('|'))) {
        const TTreeNode* node = FindPath(mission, path.split(QLatin1Char('/')));
        out += node ? DumpSubtree(mission.Tree(), node) : path + QStringLiteral(": missing\n");
    }
    return out;
}

QStringList ReportedKeywords(const TTestMission& mission) {
    QStringList keywords = ReportedCommands(mission.Errors.Messages);
    for (QString& keyword : keywords) {
        // The last match is taken, so the same words inside the command itself stay; text without
        // the suffix is kept whole.
        const qsizetype at = keyword.lastIndexOf(QStringLiteral(" at index "));
        if (at >= 0)
            keyword.truncate(at);
    }
    return keywords;
}

namespace {
// Lines left unread for another reason stay out of both lists below.
bool NotRead(const TUnreadLine& line) {
    return line.Reason == TUnreadReason::NotANumber || line.Reason == TUnreadReason::CannotApply;
}
} // namespace

QStringList NotReadKeywords(const TTestMission& mission) {
    QStringList keywords;
    for (const TUnreadLine& line : mission.Unread) {
        // Trimmed first, since a leading blank would make section 0 empty.
        if (NotRead(line))
            keywords.append(line.Text.trimmed().section(QLatin1Char(' '), 0, 0));
    }
    return keywords;
}

QStringList NotReadReasons(const TTestMission& mission) {
    QStringList reasons;
    for (const TUnreadLine& line : mission.Unread) {
        if (NotRead(line))
            reasons.append(QString::number(line.Line) + QStringLiteral(": ") +
                           UnreadLineReason(line));
    }
    return reasons;
}

QString SinglePlayerHeader(int teams) {
    QString text = QStringLiteral("!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER %1\r\n").arg(teams);
    // Counts down so that player 0 comes last: 3 teams give 2, 1, 0.
    for (int p = teams - 1; p >= 0; --p)
        text += QStringLiteral("!SET_CURR_PLAYER %1\r\n").arg(p);
    return text;
}

QString MultiplayerHeader(int teams) {
    return QStringLiteral("!SET_MULTIPLAYER\r\n!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER %1\r\n"
                          "!SET_CURR_PLAYER 0\r\n")
        .arg(teams);
}

void AddLoadColumns() {
    // QFETCH in CheckLoadRow looks the columns up by these names and types, so both places must
    // change together.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("paths");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("notRead");
}

void CheckLoadRow() {
    QFETCH(QString, script);
    QFETCH(QString, paths);
    QFETCH(QString, expected);
    QFETCH(QStringList, notRead);

    TTestMission mission;
    LoadScript(mission, script);
    // A failed QCOMPARE returns from this function, so the later checks are skipped, but the
    // caller runs on.
    QCOMPARE(DumpPaths(*mission, paths), expected);
    QCOMPARE(NotReadKeywords(mission), notRead);
    QCOMPARE(mission.Errors.Messages, QStringList());
}

} // namespace ulv
