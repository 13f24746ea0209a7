/*
 * Turns scripts, missions, files and error reports into text or bytes for tests to compare.
 * DumpSubtree cuts its lines out of the dump of the whole tree by position, so it depends on
 * DumpTree giving one line per node in GetNext order. ReportField serves both report readers by
 * picking out the lines that start with a label.
 */
#include "ScriptFixtures.h"

#include "TreeDump.h"
#include "mission/MissionData.h"
#include "mission/MissionTree.h"
#include "script/Codec.h"
#include "script/Writer.h"

#include <QDir>
#include <QFile>

namespace ulv {

QString ScriptLines(std::initializer_list<const char*> lines) {
    QString script;
    for (const char* line : lines)
        script += QString::fromLatin1(line) + QLatin1String("\r\n");
    return script;
}

QString DumpSubtree(const TMissionTree& tree, const TTreeNode* node) {
    int index = 0;
    for (const TTreeNode* n = tree.First(); n != nullptr && n != node; n = n->GetNext())
        ++index;
    const QStringList lines = DumpTree(tree).split(u'\n');
    const int indent = node->Level() * 2;
    QString result;
    for (int i = index; i <= index + node->DescendantCount() && i < lines.size(); ++i)
        result += lines[i].mid(indent) + u'\n';
    return result;
}

QString DumpFound(TMissionData& mission, const QString& prefix, const TTreeNode* parent) {
    const TTreeNode* node = mission.FindNode(prefix, parent);
    if (node == nullptr)
        return QLatin1String("<no node ") + prefix + u'>';
    return DumpSubtree(mission.Tree(), node);
}

QByteArray MissionFileBytes(const QString& script, bool encoded) {
    QByteArray bytes = EncodeMissionText(script);
    return encoded ? Scramble(bytes) : bytes;
}

QString FixtureRoot() {
    return qEnvironmentVariable("ULV_FIXTURES");
}

QString FixturePath(const QString& relative) {
    // When ULV_FIXTURES is unset the root is empty, which QDir takes as the current folder.
    return QDir(FixtureRoot()).filePath(relative);
}

QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    // An empty file and an unreadable one give the same result.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString GeneratedScript(TMissionData& mission) {
    QString text = QStringLiteral("<unset>");
    if (!SaveMission(mission, QString(), TMissionFileKind::Text, &text))
        return QStringLiteral("<generation failed>");
    return text;
}

namespace {
QStringList ReportField(const QStringList& messages, const QString& label) {
    QStringList values;
    for (const QString& message : messages) {
        for (const QString& line : message.split(QLatin1String("\r\n"))) {
            // The label must open the line, letter for letter; a message without it adds nothing
            // to the list.
            if (line.startsWith(label))
                values << line.mid(label.size());
        }
    }
    return values;
}
} // namespace

QStringList ReportedCommands(const QStringList& messages) {
    return ReportField(messages, QStringLiteral("Last command proccessed: "));
}

QStringList ReportedKinds(const QStringList& messages) {
    return ReportField(messages, QStringLiteral("Type: "));
}

} // namespace ulv
