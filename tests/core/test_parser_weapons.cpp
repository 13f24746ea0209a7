// Weapons in the barracks ("!ADD_WEAPON") and revealed map areas ("!CLEAR_UP", and
// "!CLEAR_UP 255" for the whole map), single-player and in multiplayer supply groups.

#include "ParserTestKit.h"

#include <QtTest>

using namespace ulv;

namespace {

// Most rows append their lines to one of these headers. Three teams are needed because "clear-up
// by another team" selects player 2, and players count from 0, so that is the third team.
const QString SP3 = SinglePlayerHeader(3);
const QString MP2 = MultiplayerHeader(2);

// The blank before "Weapons" belongs to the node's text, and the paths such as "Team 1/ Weapons"
// must carry it too. The items bring their own two-blank indent and line end; an empty string
// expects a node without children.
QString Weapons(const QString& items) {
    return QStringLiteral("\" Weapons\" [97] Kind=0 SubKind=12\n") + items;
}
QString ClearUps(const QString& items) {
    return QStringLiteral("\"Clear Ups\" [98] Kind=0 SubKind=21\n") + items;
}
// Number and flag change together: No is 149 without a Flag field, Yes is 150 with Flag=1.
const QString EntireMapNo = QStringLiteral("\"Clear Entire Map: No\" [149] Kind=48\n");
const QString EntireMapYes = QStringLiteral("\"Clear Entire Map: Yes\" [150] Kind=48 Flag=1\n");
// The paths are joined with "|", and the expected text holds the nodes' dumps in the same order:
// the areas first, then the whole-map switch.
const QString GenericClearUps = QStringLiteral("Generic/Clear Ups|Generic/Clear Entire Map");

} // namespace

// Qt Test calls load() once for each row of load_data(). A row gives the mission text, the node
// paths to dump, the expected dump and the command words of the lines that are not read, in line
// order and with repeats.
class TestParserWeapons : public QObject {
    Q_OBJECT
  private slots:
    void load_data();
    void load();
};

void TestParserWeapons::load_data() {
    // The columns must exist before the first newRow(), and each row streams its four values in
    // column order.
    AddLoadColumns();

    // ---- Weapons ----
    // A weapon item keeps no comment: its text is the amount and the name alone.
    QTest::newRow("weapon") << SP3 + "!ADD_WEAPON 20 5 // spare\r\n"
                            << QStringLiteral("Team 1/ Weapons")
                            << Weapons("  \"5 Handaxe\" [87] Kind=12 WeaponType=4 Amount=5\n")
                            << QStringList();

    // An amount that is not a number is not read.
    QTest::newRow("weapon codes at both ends, tokens as written")
        << SP3 + "!ADD_WEAPON 16 x\r\n!ADD_WEAPON 16 +3\r\n!ADD_WEAPON 26 010\r\n"
        << QStringLiteral("Team 1/ Weapons")
        << Weapons("  \"+3 Wooden Shields\" [83] Kind=12 Amount=3\n"
                   "  \"010 Horses\" [93] Kind=12 WeaponType=10 Amount=10\n")
        << QStringList{"!ADD_WEAPON"};

    // The codes 16 to 26 become WeaponType 0 to 10, so 20 gives 4. 15 and 27 lie just outside that
    // range. Each refused line adds its own entry to the list.
    QTest::newRow("unknown weapon codes")
        << SP3 + "!ADD_WEAPON 15 5\r\n!ADD_WEAPON 27 5\r\n!ADD_WEAPON -3 5\r\n"
        << QStringLiteral("Team 1/ Weapons") << Weapons("")
        << QStringList{"!ADD_WEAPON", "!ADD_WEAPON", "!ADD_WEAPON"};

    // Players count from 0, so 1 means Team 2. Team 1 is dumped as well, to show that nothing
    // landed there.
    QTest::newRow("weapon of the current team")
        << SP3 + "!SET_CURR_PLAYER 1\r\n!ADD_WEAPON 17 3\r\n"
        << QStringLiteral("Team 1/ Weapons|Team 2/ Weapons")
        << Weapons("") + Weapons("  \"3 Long Shield\" [84] Kind=12 WeaponType=1 Amount=3\n")
        << QStringList();

    // The line after "!ENDIF" belongs to the None group. The expected text follows the order of
    // the paths, not that of the lines.
    QTest::newRow("weapon in a multiplayer supply group")
        << MP2 + "!IF MEDIUM_WARES\r\n!ADD_WEAPON 20 5\r\n!ENDIF\r\n!ADD_WEAPON 21 2\r\n"
        << QStringLiteral("Team 1/Starting Supplies: None/ Weapons|"
                          "Team 1/Starting Supplies: Troops (/ Weapons")
        << Weapons("  \"2 Longsword\" [88] Kind=12 WeaponType=5 Amount=2\n") +
               Weapons("  \"5 Handaxe\" [87] Kind=12 WeaponType=4 Amount=5\n")
        << QStringList();

    // The refused line must not create a team either, so the dump reports the node as missing.
    QTest::newRow("weapon without a team")
        << QStringLiteral("!SET_MAP \"m.map\"\r\n!ADD_WEAPON 20 5\r\n") << QStringLiteral("Team 1")
        << QStringLiteral("Team 1: missing\n") << QStringList{"!ADD_WEAPON"};

    // ---- Clear-ups ----
    QTest::newRow("clear-up and the whole map")
        << SP3 + "!CLEAR_UP 10 20 6 // lake\r\n!CLEAR_UP 255\r\n"
        << GenericClearUps
        << ClearUps("  \"Radius 6 at 10,20 // lake\" [98] Kind=21 X=10 Y=20 Radius=6 "
                    "Comment=\"lake\"\n") +
               EntireMapYes
        << QStringList();

    // The item's text keeps its closing " // " even with nothing behind it, while the Comment
    // field is left out.
    QTest::newRow("clear-up without comment")
        << SP3 + "!CLEAR_UP 10 20 6\r\n"
        << GenericClearUps
        << ClearUps("  \"Radius 6 at 10,20 // \" [98] Kind=21 X=10 Y=20 Radius=6\n") + EntireMapNo
        << QStringList();

    // The whole-map form is recognised by its text: 0255 is an ordinary area.
    QTest::newRow("0255 is an area")
        << SP3 + "!CLEAR_UP 0255 1 1\r\n"
        << GenericClearUps
        << ClearUps("  \"Radius 1 at 0255,1 // \" [98] Kind=21 X=255 Y=1 Radius=1\n") + EntireMapNo
        << QStringList();

    // A first number written 255 is enough: the words after it do not make an area, and the
    // comment is dropped. Repeating the command leaves the switch at Yes.
    QTest::newRow("whole map with more words")
        << SP3 + "!CLEAR_UP 255 1 1 // all\r\n!CLEAR_UP 255\r\n"
        << GenericClearUps << ClearUps("") + EntireMapYes << QStringList();

    // A clear-up comment ends at the first line end, so text with LF-only line ends keeps it.
    QTest::newRow("clear-up comment on an LF-only line")
        << SP3 + "!CLEAR_UP 1 2 3 // lf\n!CLEAR_UP 4 5 6\n"
        << GenericClearUps
        << ClearUps("  \"Radius 3 at 1,2 // lf\" [98] Kind=21 X=1 Y=2 Radius=3 Comment=\"lf\"\n"
                    "  \"Radius 6 at 4,5 // \" [98] Kind=21 X=4 Y=5 Radius=6\n") +
               EntireMapNo
        << QStringList();

    // Both "//" are cut, but the blanks around the second one stay, so "a // b" becomes "a  b"
    // with two blanks.
    QTest::newRow("clear-up comment with slashes")
        << SP3 + "!CLEAR_UP 1 2 3 // a // b\r\n"
        << GenericClearUps
        << ClearUps("  \"Radius 3 at 1,2 // a  b\" [98] Kind=21 X=1 Y=2 Radius=3 "
                    "Comment=\"a  b\"\n") +
               EntireMapNo
        << QStringList();

    // Clear-ups are mission-wide in single-player: the current team does not matter.
    QTest::newRow("clear-up by another team")
        << SP3 + "!SET_CURR_PLAYER 2\r\n!CLEAR_UP 7 8 9\r\n"
        << GenericClearUps
        << ClearUps("  \"Radius 9 at 7,8 // \" [98] Kind=21 X=7 Y=8 Radius=9\n") + EntireMapNo
        << QStringList();

    // Here the team and the block both count. The 255 inside the block switches that group alone,
    // so Team 1's None group still says No.
    QTest::newRow("multiplayer clear-ups per supply group")
        << MP2 + "!IF MEDIUM_WARES\r\n!CLEAR_UP 1 2 3\r\n!CLEAR_UP 255\r\n!ENDIF\r\n"
                 "!SET_CURR_PLAYER 1\r\n!CLEAR_UP 4 5 6\r\n"
        << QStringLiteral("Team 1/Starting Supplies: None/Clear Ups|"
                          "Team 1/Starting Supplies: None/Clear Entire Map|"
                          "Team 1/Starting Supplies: Troops (/Clear Ups|"
                          "Team 1/Starting Supplies: Troops (/Clear Entire Map|"
                          "Team 2/Starting Supplies: None/Clear Ups")
        << ClearUps("") + EntireMapNo +
               ClearUps("  \"Radius 3 at 1,2 // \" [98] Kind=21 X=1 Y=2 Radius=3\n") +
               EntireMapYes + ClearUps("  \"Radius 6 at 4,5 // \" [98] Kind=21 X=4 Y=5 Radius=6\n")
        << QStringList();

    // Lines that come before "!SET_MAP" are reported and not kept for later: the node that appears
    // afterwards has no areas and says No.
    QTest::newRow("clear-ups before the Generic node")
        << QStringLiteral("!CLEAR_UP 1 2 3\r\n!CLEAR_UP 255\r\n!SET_MAP \"m.map\"\r\n")
        << GenericClearUps << ClearUps("") + EntireMapNo << QStringList{"!CLEAR_UP", "!CLEAR_UP"};
}

void TestParserWeapons::load() {
    CheckLoadRow();
}

// This main makes a QCoreApplication, so the test needs no display. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestParserWeapons)
#include "test_parser_weapons.moc"
