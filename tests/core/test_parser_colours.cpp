// Team colours: "!SET_NEW_REMAP" (eight palette indexes) and "!SET_MAP_COLOR" (one palette
// index) rewrite the colour nodes under a team's "Player Options".

#include "ParserTestKit.h"

#include "mission/MissionData.h"

#include <QtTest>

using namespace ulv;

namespace {

const QString Team1Colours = QStringLiteral("Team 1/Color|Team 1/Minimap Color");
const QString RedColour = QStringLiteral("\"Color: Red\" [119] Kind=43\n");
const QString RedMinimap = QStringLiteral("\"Minimap Color: Red\" [120] Kind=42\n");

QString Colour(const QString& name, const QString& fields = QString()) {
    return QStringLiteral("\"Color: %1\" [119] Kind=43%2\n").arg(name, fields);
}
QString Minimap(const QString& name, const QString& fields = QString()) {
    return QStringLiteral("\"Minimap Color: %1\" [120] Kind=42%2\n").arg(name, fields);
}

} // namespace

class TestParserColours : public QObject {
    Q_OBJECT
  private slots:
    void load_data();
    void load();
    void multiplayerTeamsHaveNone();
};

void TestParserColours::load_data() {
    AddLoadColumns();

    const QString sp2 = SinglePlayerHeader(2);

    // ---- Team colour ----
    QTest::newRow("named remap") << sp2 + "!SET_NEW_REMAP 41 42 43 44 45 46 46 47\r\n"
                                 << Team1Colours
                                 << Colour("Orange Red", " ColorIndex=4") + RedMinimap
                                 << QStringList();

    QTest::newRow("remap of row 0")
        << sp2 + "!SET_NEW_REMAP 1 2 3 4 5 6 7 8\r\n"
                 "!SET_NEW_REMAP 24 25 27 28 29 30 30 31 // red again\r\n"
        << Team1Colours << RedColour + RedMinimap << QStringList();

    // The values are compared as written: a leading zero matches no row.
    QTest::newRow("custom remap as written")
        << sp2 + "!SET_NEW_REMAP 024 25 27 28 29 30 30 31\r\n"
        << Team1Colours
        << Colour("Custom (024 25 27 28 29 30 30 31)",
                  " ColorIndex=60 CustomRemap=\"024 25 27 28 29 30 30 31\"") +
               RedMinimap
        << QStringList();

    // The remap of rows 34 and 41: the later row wins.
    QTest::newRow("remap in two rows")
        << sp2 + "!SET_NEW_REMAP 161 162 163 164 165 166 167 168\r\n"
        << Team1Colours << Colour("Olive Green", " ColorIndex=41") + RedMinimap << QStringList();

    // A short line ends at its line end: the next command is read on its own.
    QTest::newRow("short remap line")
        << sp2 + "!SET_NEW_REMAP 1 2 3\r\n!SET_MAP_COLOR 36\r\n"
        << Team1Colours
        << Colour("Custom (1 2 3)", " ColorIndex=60 CustomRemap=\"1 2 3\"") +
               Minimap("Light Blue", " ColorIndex=21")
        << QStringList();

    QTest::newRow("short remap line, LF only")
        << sp2 + "!SET_NEW_REMAP 7 8\n!SET_MAP_COLOR 3\n"
        << Team1Colours
        << Colour("Custom (7 8)", " ColorIndex=60 CustomRemap=\"7 8\"") +
               Minimap("Black", " ColorIndex=59")
        << QStringList();

    QTest::newRow("short remap at the end of the text")
        << sp2 + "!SET_NEW_REMAP 5 6" << Team1Colours
        << Colour("Custom (5 6)", " ColorIndex=60 CustomRemap=\"5 6\"") + RedMinimap
        << QStringList();

    // Blanks after the last value at the end of the text are no values.
    QTest::newRow("short remap at the end of the text, blanks after")
        << sp2 + "!SET_NEW_REMAP 5 6   " << Team1Colours
        << Colour("Custom (5 6)", " ColorIndex=60 CustomRemap=\"5 6\"") + RedMinimap
        << QStringList();

    QTest::newRow("last remap counts")
        << sp2 + "!SET_NEW_REMAP 1 2 3 4 5 6 7 8\r\n!SET_NEW_REMAP 3 3 3 3 3 3 3 5\r\n"
        << Team1Colours << Colour("Black", " ColorIndex=59") + RedMinimap << QStringList();

    // ---- Minimap colour ----
    QTest::newRow("named palette index") << sp2 + "!SET_MAP_COLOR 0\r\n!SET_MAP_COLOR 229\r\n"
                                         << Team1Colours << RedColour + RedMinimap << QStringList();
    QTest::newRow("another named palette index")
        << sp2 + "!SET_MAP_COLOR 10\r\n"
        << Team1Colours << RedColour + Minimap("Dark Blue", " ColorIndex=24") << QStringList();

    // Palette index 43 stands in rows 2 and 4, 165 in rows 34 and 41: the later row wins.
    QTest::newRow("palette 43") << sp2 + "!SET_MAP_COLOR 43\r\n"
                                << Team1Colours
                                << RedColour + Minimap("Orange Red", " ColorIndex=4")
                                << QStringList();
    QTest::newRow("palette 165") << sp2 + "!SET_MAP_COLOR 165\r\n"
                                 << Team1Colours
                                 << RedColour + Minimap("Olive Green", " ColorIndex=41")
                                 << QStringList();

    QTest::newRow("custom palette")
        << sp2 + "!SET_MAP_COLOR 77\r\n"
        << Team1Colours << RedColour + Minimap("Custom (77)", " ColorIndex=60 CustomPalette=77")
        << QStringList();

    // The custom row's palette index is 0, so 0 is always custom.
    QTest::newRow("palette 0") << sp2 + "!SET_MAP_COLOR 0\r\n"
                               << Team1Colours
                               << RedColour + Minimap("Custom (0)", " ColorIndex=60")
                               << QStringList();

    // A palette index that is not a number is not read: the colour stays.
    QTest::newRow("palette not a number")
        << sp2 + "!SET_MAP_COLOR x\r\n"
        << Team1Colours << RedColour + RedMinimap << QStringList{"!SET_MAP_COLOR"};

    QTest::newRow("comment not kept")
        << sp2 + "!SET_MAP_COLOR 36 // blue\r\n"
        << Team1Colours << RedColour + Minimap("Light Blue", " ColorIndex=21") << QStringList();

    QTest::newRow("colours of the current team")
        << sp2 + "!SET_CURR_PLAYER 1\r\n!SET_NEW_REMAP 24 25 27 28 29 30 30 31\r\n"
                 "!SET_MAP_COLOR 229\r\n"
        << QStringLiteral("Team 1/Color|Team 2/Color|Team 2/Minimap Color")
        << RedColour + RedColour + RedMinimap << QStringList();

    QTest::newRow("no team node") << QStringLiteral(
                                         "!SET_MAP \"m.map\"\r\n!SET_NEW_REMAP 1 2 3 4 5 6 7 8\r\n"
                                         "!SET_MAP_COLOR 3\r\n")
                                  << QStringLiteral("Team 1") << QStringLiteral("Team 1: missing\n")
                                  << QStringList{"!SET_NEW_REMAP", "!SET_MAP_COLOR"};
}

void TestParserColours::load() {
    CheckLoadRow();
}

// Multiplayer teams have no colour nodes: the commands change nothing and report nothing.
void TestParserColours::multiplayerTeamsHaveNone() {
    TTestMission mission;
    LoadScript(mission, MultiplayerHeader(2) +
                            "!SET_NEW_REMAP 24 25 27 28 29 30 30 31\r\n!SET_MAP_COLOR 229\r\n");
    QVERIFY(mission->FindNode(QStringLiteral("Color")) == nullptr);
    QVERIFY(mission->FindNode(QStringLiteral("Minimap Color")) == nullptr);
    QCOMPARE(ReportedKeywords(mission), QStringList());
}

QTEST_GUILESS_MAIN(TestParserColours)
#include "test_parser_colours.moc"
