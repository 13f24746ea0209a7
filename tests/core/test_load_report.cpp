// What a load reads of lines the reader does not take up, what it reports, and what the saves
// then hold: for each input (written by the test as a plain or an encoded file), the load's
// report of unread lines, the error reports, a piece of the tree, and the first, second and
// third plain saves (each save read back and saved again is the same file).

#include "Fakes.h"
#include "ScriptFixtures.h"
#include "TreeDump.h"

#include "mission/LoadReport.h"
#include "mission/MissionData.h"
#include "script/Codec.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace ulv;

using namespace Qt::StringLiterals;

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A small single-player mission; extra lines go into the human team's part.
QByteArray Script(const QByteArray& extra) {
    return "!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0\r\n"
           "!SET_HUMAN_PLAYER 0\r\n!ENABLE_PLAYER 0\r\n" +
           extra + "!SET_CURR_PLAYER 1\r\n!ENABLE_PLAYER 1\r\n!SET_AI_PLAYER\r\n";
}

// "line:reason" for each unread line.
QStringList Entries(const std::vector<TUnreadLine>& lines) {
    QStringList entries;
    for (const TUnreadLine& line : lines)
        entries.append(QString::number(line.Line) + u':' + QString::number(int(line.Reason)) +
                       u':' + line.Text);
    return entries;
}

QString Entry(int line, TUnreadReason reason, const QString& text) {
    return QString::number(line) + u':' + QString::number(int(reason)) + u':' + text;
}

QByteArray ReadBack(const QString& path, const QString& out, TMissionFileKind kind,
                    TLoadResult& result, QStringList& errors) {
    TTestMission mission;
    result = LoadMission(*mission, path, kind);
    errors = mission.Errors.Messages;
    if (!SaveMission(*mission, out, TMissionFileKind::Plain))
        return {};
    return ReadFileBytes(out);
}

} // namespace

class TestLoadReport : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { DialogText.LoadTexts(); }
    void readReportedSaved_data();
    void readReportedSaved();
    void shownLineText_data();
    void shownLineText();
};

void TestLoadReport::readReportedSaved_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("unread");
    QTest::addColumn<int>("errorReports");
    QTest::addColumn<QString>("treeHas");
    QTest::addColumn<QString>("firstSaveHas");

    using enum TUnreadReason;
    QTest::newRow("lower-case keywords")
        << Script("!set_human_player 0\r\n!if MEDIUM_WARES\r\n!ADD_WARE 1 10\r\n!Endif\r\n")
        << QStringList({Entry(6, KeywordCase, u"!set_human_player 0"_s),
                        Entry(7, KeywordCase, u"!if MEDIUM_WARES"_s),
                        Entry(9, KeywordCase, u"!Endif"_s)})
        << 0 << u"Stone"_s << u"!ADD_WARE 1 10 // Stone"_s;
    QTest::newRow("unknown command")
        << Script("!SET_HOUS 5 10 10 // my new store\r\n")
        << QStringList({Entry(6, UnknownCommand, u"!SET_HOUS 5 10 10 // my new store"_s)}) << 0
        << u"Team 1"_s << u"!SET_HUMAN_PLAYER"_s;
    QTest::newRow("unit code out of range")
        << Script("!SET_UNIT 2147483647 3 3\r\n")
        << QStringList({Entry(6, Refused, u"!SET_UNIT 2147483647 3 3"_s)}) << 1 << u"Team 1"_s
        << u"!SET_HUMAN_PLAYER"_s;
    QTest::newRow("number that is no number")
        << Script("!SET_STREET 99999999999 5\r\n")
        << QStringList({Entry(6, NotANumber, u"!SET_STREET 99999999999 5"_s)}) << 0 << u"X=1 Y=5"_s
        << u"!SET_STREET 1 5"_s;
    QTest::newRow("text without command, free comment")
        << Script("hello world\r\n// remember to add wares\r\n\r\n")
        << QStringList({Entry(6, NoCommand, u"hello world"_s)}) << 0 << u"Team 1"_s
        << u"!SET_HUMAN_PLAYER"_s;
    // The colour's values end at the next command: one ware, on every save.
    QTest::newRow("remap followed by a command")
        << Script("!SET_NEW_REMAP 96 97 98 99 !ADD_WARE 1 10\r\n") << QStringList() << 0
        << u"Color: Custom (96 97 98 99)"_s << u"!SET_NEW_REMAP 96 97 98 99 // Custom"_s;
    QTest::newRow("remap followed by a comment")
        << Script("!SET_NEW_REMAP 1 2 3 // my colour\r\n") << QStringList() << 0 << u"(1 2 3)"_s
        << u"!SET_NEW_REMAP 1 2 3 // Custom"_s;
    // A quote opened among the values takes a command along into one value: the values end
    // there, so the save never writes a "!" that the next read takes for a command.
    QTest::newRow("remap with a quoted command")
        << Script("!SET_NEW_REMAP 96 9\"7 9\x01!SET_MAP \"x.map\"\r\n") << QStringList() << 0
        << u"(96 9 7)"_s << u"!SET_NEW_REMAP 96 9 7 // Custom"_s;
    QTest::newRow("remap of more than eight values")
        << Script("!SET_NEW_REMAP 1 2 3 4 5 6 7 8 9\r\n") << QStringList() << 0
        << u"(1 2 3 4 5 6 7 8)"_s << u"!SET_NEW_REMAP 1 2 3 4 5 6 7 8 // Custom"_s;
    // A byte 26 between lines is an ordinary character: the houses after it are read.
    QTest::newRow("byte 26 in a comment")
        << Script("!SET_HOUSE 11 10 12 // a\x1a"
                  "b\r\n!SET_HOUSE 11 20 22\r\n")
        << QStringList() << 0 << u"at 20,22"_s << u"!SET_HOUSE 11 20 22 //"_s;
    QTest::newRow("bytes 26 at the end")
        << Script("!SET_HOUSE 11 20 22\r\n") + "\x1a\x1a" << QStringList() << 0 << u"at 20,22"_s
        << u"!SET_HOUSE 11 20 22 //"_s;
}

void TestLoadReport::readReportedSaved() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, unread);
    QFETCH(int, errorReports);
    QFETCH(QString, treeHas);
    QFETCH(QString, firstSaveHas);

    for (const bool encoded : {false, true}) {
        QTemporaryDir dir;
        const QString input = dir.filePath(u"in"_s);
        QVERIFY(WriteFile(input, encoded ? Scramble(bytes) : bytes));
        const TMissionFileKind kind = encoded ? TMissionFileKind::Encoded : TMissionFileKind::Plain;

        TTestMission mission;
        const TLoadResult result = LoadMission(*mission, input, kind);
        QVERIFY2(Entries(result.Unread) == unread, qPrintable(Entries(result.Unread).join(u'|')));
        QCOMPARE(mission.Errors.Messages.size(), errorReports);
        QCOMPARE(result.Ok(), unread.isEmpty());
        QVERIFY2(DumpTree(mission->Tree()).contains(treeHas), qPrintable(treeHas));

        const QString first = dir.filePath(u"first.txt"_s);
        QVERIFY(SaveMission(*mission, first, TMissionFileKind::Plain));
        const QByteArray firstBytes = ReadFileBytes(first);
        QVERIFY2(firstBytes.contains(firstSaveHas.toLatin1()), firstBytes.constData());

        // What the editor wrote reads back whole, and saves to the same bytes twice more.
        TLoadResult again;
        QStringList errors;
        QCOMPARE(
            ReadBack(first, dir.filePath(u"second.txt"_s), TMissionFileKind::Plain, again, errors),
            firstBytes);
        QVERIFY(again.Ok());
        QVERIFY(errors.isEmpty());
        QCOMPARE(ReadBack(dir.filePath(u"second.txt"_s), dir.filePath(u"third.txt"_s),
                          TMissionFileKind::Plain, again, errors),
                 firstBytes);
    }
}

void TestLoadReport::shownLineText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain text") << u"!SET_HOUSE 11 10 12 // Жук"_s
                                << u"!SET_HOUSE 11 10 12 // Жук"_s;
    QTest::newRow("NUL in a value") << u"!SET_HOUSE 11 10\0 12"_s << u"!SET_HOUSE 11 10<NUL> 12"_s;
    QTest::newRow("Ctrl-Z, escape, unit separator") << u"a\x1a\x1b\x1f"_s << u"a<SUB><ESC><US>"_s;
    QTest::newRow("DEL") << u"a\x7f"_s << u"a<DEL>"_s;
    QTest::newRow("tab") << u"a\tb"_s << u"a b"_s;
}

// A line's control characters are shown, not hidden (nor the rest of the line after a NUL), in
// the open's message and in its details.
void TestLoadReport::shownLineText() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(ShownLineText(text), shown);
    const std::vector<TUnreadLine> lines = {{6, text, TUnreadReason::NotANumber}};
    QVERIFY2(UnreadLinesMessage(lines).contains(u"Line 6: "_s + shown + u'\n'),
             qPrintable(UnreadLinesMessage(lines)));
    QCOMPARE(UnreadLinesDetails(lines),
             u"Line 6: "_s + shown + u" ("_s + UnreadReasonText(TUnreadReason::NotANumber) + u')');
}

QTEST_MAIN(TestLoadReport)
#include "test_load_report.moc"
