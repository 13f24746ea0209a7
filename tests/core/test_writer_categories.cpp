// A category's items are written in the order of the tree, every one once, whatever the
// category's size: the writer reads ahead of the item it writes, and categories of every size
// around that look-ahead (none, fewer items than it reads ahead, as many, a few times as many)
// are written whole. The re-read check's bytes of such a mission, compared with its script as
// they are made, spell the script; one number changed in the last item makes them differ.

#include "Fakes.h"
#include "ParserTestKit.h"

#include "mission/MissionData.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"

#include <QtTest>

using namespace ulv;

namespace {

// The lines of the script that begin with keyword and a blank, in order.
QStringList LinesOf(const QString& script, const QString& keyword) {
    QStringList lines;
    for (const QString& line : script.split(QStringLiteral("\r\n")))
        if (line.startsWith(keyword + u' '))
            lines.append(line);
    return lines;
}

} // namespace

class TestWriterCategories : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { DialogText.LoadTexts(); }
    void everyItemInOrder_data();
    void everyItemInOrder();
};

void TestWriterCategories::everyItemInOrder_data() {
    QTest::addColumn<int>("count");
    for (const int count : {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47})
        QTest::addRow("%d items", count) << count;
}

void TestWriterCategories::everyItemInOrder() {
    QFETCH(int, count);
    // Roads without a comment and units with one, each item's values its own.
    QStringList roads;
    QStringList units;
    QString script = SinglePlayerHeader(1);
    for (int i = 0; i < count; ++i) {
        roads.append(QStringLiteral("!SET_STREET %1 %2").arg(i).arg(count - i));
        units.append(QStringLiteral("!SET_UNIT 0 %1 %2 //unit %3").arg(i + 1).arg(i % 7).arg(i));
        script += roads.back() + QStringLiteral("\r\n") + units.back() + QStringLiteral("\r\n");
    }
    TTestMission mission;
    LoadScript(mission, script);
    QCOMPARE(mission.Errors.Messages, QStringList());
    const std::optional<QString> written = MissionScriptText(*mission);
    QVERIFY(written.has_value());
    QCOMPARE(LinesOf(*written, QStringLiteral("!SET_STREET")), roads);
    QCOMPARE(LinesOf(*written, QStringLiteral("!SET_UNIT")), units);

    // The script read again, as the re-read check reads it: its file's bytes spell it.
    TTestMission reread;
    LoadScript(reread, *written);
    bool spellsText = false;
    std::optional<QByteArray> bytes = PlainFileBytesUnlessText(*reread, *written, spellsText);
    QVERIFY(bytes.has_value());
    QVERIFY(spellsText);
    QCOMPARE(*bytes, QByteArray());
    if (count == 0)
        return;
    // The last road's second number changed in the text: the bytes are the file's own.
    QString changed = *written;
    const QString last = roads.back();
    const qsizetype at = changed.lastIndexOf(last);
    QVERIFY(at >= 0);
    changed.replace(at + last.size() - 1, 1, QStringLiteral("9"));
    bytes = PlainFileBytesUnlessText(*reread, changed, spellsText);
    QVERIFY(bytes.has_value());
    QVERIFY(!spellsText);
    QCOMPARE(*bytes, MissionFileBytes(*reread, TMissionFileKind::Plain).value_or(QByteArray()));
    QCOMPARE(QString::fromLatin1(*bytes), *written);
}

QTEST_GUILESS_MAIN(TestWriterCategories)

#include "test_writer_categories.moc"
