// An empty map file name: "!SET_MAP" written with an empty name ("" becomes blanks when the text
// is normalised) or with none has the line end as its first parameter. It must count as no name:
// taken as the name, the line end would go into the Map File node and split the saved
// "!SET_MAP" line.

#include "Fakes.h"

#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"

#include <QtTest>

using namespace ulv;

namespace {

QString Generate(TMissionData& mission) {
    QString script;
    if (!SaveMission(mission, QString(), TMissionFileKind::Text, &script))
        qFatal("the script could not be generated");
    return script;
}

// True when every CR of the text starts a CR LF pair and every LF ends one.
bool OnlyWholeLineBreaks(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))
            return false;
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            return false;
    }
    return true;
}

} // namespace

class TestParserMapFile : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { DialogText.LoadTexts(); }

    void emptyMapFileName_data();
    void emptyMapFileName();
};

void TestParserMapFile::emptyMapFileName_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("mapLine");

    QTest::newRow("single-player, empty quotes")
        << "!SET_MAP \"\"\r\n!SET_MAX_PLAYER 1\r\n!SET_CURR_PLAYER 0\r\n!SET_HUMAN_PLAYER 0\r\n"
        << "!SET_MAP \"\"";
    QTest::newRow("single-player, no name, LF line ends")
        << "!SET_MAP\n!SET_MAX_PLAYER 1\n!SET_CURR_PLAYER 0\n!SET_HUMAN_PLAYER 0\n"
        << "!SET_MAP \"\"";
    // The quotes at the very end of the text leave only blanks after the keyword.
    QTest::newRow("single-player, empty quotes ending the text")
        << "!SET_MAX_PLAYER 1\r\n!SET_CURR_PLAYER 0\r\n!SET_HUMAN_PLAYER 0\r\n!SET_MAP \"\""
        << "!SET_MAP \"\"";
    QTest::newRow("multiplayer, empty quotes")
        << "!SET_MULTIPLAYER\r\n!SET_MAP \"\"\r\n!SET_MAX_PLAYER 1\r\n!SET_CURR_PLAYER "
           "0\r\n!SET_HUMAN_PLAYER 0\r\n"
        << "!SET_MAP \"\"";
}

void TestParserMapFile::emptyMapFileName() {
    QFETCH(QString, script);
    QFETCH(QString, mapLine);

    TTestMission mission;
    LoadMission(*mission, script, TMissionFileKind::Text);
    QCOMPARE(mission.Errors.Messages, QStringList());
    TTreeNode* map = mission->FindNode("Map File");
    QVERIFY(map != nullptr);
    QCOMPARE(map->Text(), QString("Map File: \"\""));
    QCOMPARE(map->Data()->MapFile, QString());

    // The saved script keeps its lines whole, and reading it back keeps the empty name.
    const QString saved = Generate(*mission);
    QVERIFY(OnlyWholeLineBreaks(saved));
    QVERIFY2(saved.split(QStringLiteral("\r\n")).contains(mapLine), qPrintable(saved));

    TTestMission again;
    LoadMission(*again, saved, TMissionFileKind::Text);
    QCOMPARE(again.Errors.Messages, QStringList());
    QCOMPARE(again->FindNode("Map File")->Data()->MapFile, QString());
    QCOMPARE(Generate(*again), saved);
}

QTEST_GUILESS_MAIN(TestParserMapFile)
#include "test_parser_map_file.moc"
