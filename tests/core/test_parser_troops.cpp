// Troop groups and their orders: "!SET_GROUP", "!SEND_GROUP", "!ATTACK_POSITION" / "!SET_ATTACK"
// and "!SET_GROUP_FOOD", in single-player teams and in multiplayer starting-supplies groups.

#include "ParserTestKit.h"

#include <QtTest>

using namespace ulv;

namespace {

const QString SP2 = SinglePlayerHeader(2);
const QString MP2 = MultiplayerHeader(2);
const QString Team1Troops = QStringLiteral("Team 1/Troops");

QString Troops(const QString& items) {
    return QStringLiteral("\"Troops\" [99] Kind=0 SubKind=32\n") + items;
}

} // namespace

class TestParserTroops : public QObject {
    Q_OBJECT
  private slots:
    void load_data();
    void load();
};

void TestParserTroops::load_data() {
    AddLoadColumns();

    QTest::newRow("group with comment")
        << SP2 + "!SET_GROUP 14 10 20 3 4 12 // north gate\r\n"
        << Team1Troops
        << Troops("  \"12 Militia at 10,20 // north gate\" [100] Kind=32 X=10 Y=20 MoveX=-1 "
                  "MoveY=-1 AttackX=-1 AttackY=-1 Amount=12 Rows=4 Direction=3 "
                  "Comment=\"north gate\"\n")
        << QStringList();

    QTest::newRow("group without comment")
        << SP2 + "!SET_GROUP 14 10 20 3 4 12\r\n"
        << Team1Troops
        << Troops("  \"12 Militia at 10,20 // \" [100] Kind=32 X=10 Y=20 MoveX=-1 MoveY=-1 "
                  "AttackX=-1 AttackY=-1 Amount=12 Rows=4 Direction=3\n")
        << QStringList();

    // Each order cuts the text before its "//" and appends itself; the group's own comment
    // closes the text again, an order's comment is not read. Moves keep only the last target.
    QTest::newRow("all orders")
        << SP2 + "!SET_GROUP 14 10 20 3 4 12 // north gate\r\n"
                 "!SEND_GROUP 30 40 5\r\n"
                 "!SEND_GROUP 50 60 1 // go\r\n"
                 "!SET_ATTACK 7 8\r\n"
                 "!SET_GROUP_FOOD\r\n"
        << Team1Troops
        << Troops("  \"12 Militia at 10,20 Moving to 30,40 Moving to 50,60 Attacking 7,8  on full "
                  "health // north gate\" [100] Kind=32 X=10 Y=20 Moving=1 Attacking=1 MoveX=50 "
                  "MoveY=60 AttackX=7 AttackY=8 Amount=12 Rows=4 Direction=3 "
                  "DirectionAfterMove=1 FullCondition=1 Comment=\"north gate\"\n")
        << QStringList();

    QTest::newRow("attack position keyword")
        << SP2 + "!SET_GROUP 17 1 2 0 1 6\r\n!ATTACK_POSITION 8 9\r\n"
        << Team1Troops
        << Troops("  \"6 Bowman at 1,2 Attacking 8,9 // \" [103] Kind=32 X=1 Y=2 TroopType=3 "
                  "Attacking=1 MoveX=-1 MoveY=-1 AttackX=8 AttackY=9 Amount=6 Rows=1\n")
        << QStringList();

    // Tokens stand in the text as written; a line with numbers that are not numbers is not read.
    QTest::newRow("tokens as written")
        << SP2 + "!SET_GROUP 29 010 20 7 x y\r\n!SET_GROUP 29 010 20 7 1 +07\r\n"
        << Team1Troops
        << Troops("  \"+07 Ballista at 010,20 // \" [115] Kind=32 X=10 Y=20 TroopType=15 "
                  "MoveX=-1 MoveY=-1 AttackX=-1 AttackY=-1 Amount=7 Rows=1 Direction=7\n")
        << QStringList{"!SET_GROUP"};

    QTest::newRow("orders before any group change nothing")
        << SP2 + "!SEND_GROUP 1 2 3\r\n!SET_ATTACK 1 2\r\n!SET_GROUP_FOOD\r\n"
                 "!SET_GROUP 15 1 2 0 1 1\r\n"
        << Team1Troops
        << Troops("  \"1 Axe Fighter at 1,2 // \" [101] Kind=32 X=1 Y=2 TroopType=1 MoveX=-1 "
                  "MoveY=-1 AttackX=-1 AttackY=-1 Amount=1 Rows=1\n")
        << QStringList{"!SEND_GROUP", "!SET_ATTACK", "!SET_GROUP_FOOD"};

    // A troop code with no list position is reported and adds nothing.
    QTest::newRow("unknown troop codes")
        << SP2 + "!SET_GROUP 30 1 2 3 4 5\r\n!SET_GROUP 13 1 2 3 4 5\r\n!SET_GROUP x 1 2\r\n"
        << Team1Troops << Troops("") << QStringList{"!SET_GROUP", "!SET_GROUP", "!SET_GROUP"};

    QTest::newRow("comment loses every //")
        << SP2 + "!SET_GROUP 14 1 2 3 4 5 //a//b c\r\n"
        << Team1Troops
        << Troops("  \"5 Militia at 1,2 // ab c\" [100] Kind=32 X=1 Y=2 MoveX=-1 MoveY=-1 "
                  "AttackX=-1 AttackY=-1 Amount=5 Rows=4 Direction=3 Comment=\"ab c\"\n")
        << QStringList();

    // A comment ends at the first line end: LF alone ends it as CR LF does.
    QTest::newRow("comment of an LF-only line")
        << SP2 + "!SET_GROUP 14 1 2 3 4 5 // lf only\n!SEND_GROUP 3 4 0\n"
        << Team1Troops
        << Troops("  \"5 Militia at 1,2 Moving to 3,4 // lf only\" [100] Kind=32 X=1 Y=2 Moving=1 "
                  "MoveX=3 MoveY=4 AttackX=-1 AttackY=-1 Amount=5 Rows=4 Direction=3 "
                  "Comment=\"lf only\"\n")
        << QStringList();

    QTest::newRow("comment on the last line without a line end")
        << SP2 + "!SET_GROUP 14 1 2 3 4 5 // last" << Team1Troops
        << Troops("  \"5 Militia at 1,2 // last\" [100] Kind=32 X=1 Y=2 MoveX=-1 MoveY=-1 "
                  "AttackX=-1 AttackY=-1 Amount=5 Rows=4 Direction=3 Comment=\"last\"\n")
        << QStringList();

    // Orders amend the last group of the current team.
    QTest::newRow("orders per team")
        << SP2 + "!SET_GROUP 14 1 1 0 1 1\r\n!SET_GROUP 14 2 2 0 1 2\r\n"
                 "!SET_CURR_PLAYER 1\r\n!SET_GROUP 16 3 3 0 1 3\r\n!SEND_GROUP 9 9 4\r\n"
                 "!SET_CURR_PLAYER 0\r\n!SET_GROUP_FOOD\r\n"
        << QStringLiteral("Team 1/Troops|Team 2/Troops")
        << Troops("  \"1 Militia at 1,1 // \" [100] Kind=32 X=1 Y=1 MoveX=-1 MoveY=-1 AttackX=-1 "
                  "AttackY=-1 Amount=1 Rows=1\n"
                  "  \"2 Militia at 2,2  on full health // \" [100] Kind=32 X=2 Y=2 MoveX=-1 "
                  "MoveY=-1 AttackX=-1 AttackY=-1 Amount=2 Rows=1 FullCondition=1\n") +
               Troops("  \"3 Sword Fighter at 3,3 Moving to 9,9 // \" [102] Kind=32 X=3 Y=3 "
                      "TroopType=2 Moving=1 MoveX=9 MoveY=9 AttackX=-1 AttackY=-1 Amount=3 Rows=1 "
                      "DirectionAfterMove=4\n")
        << QStringList();

    // A "!SET_UNIT" line with a troop code is read as a group of one man in one row.
    QTest::newRow("troop unit handed on")
        << SP2 + "!SET_UNIT 21 7 8\r\n!SET_ATTACK 9 10\r\n"
        << Team1Troops
        << Troops("  \"1 Scout at 7,8 Attacking 9,10 // \" [107] Kind=32 X=7 Y=8 TroopType=7 "
                  "Attacking=1 MoveX=-1 MoveY=-1 AttackX=9 AttackY=10 Amount=1 Rows=1\n")
        << QStringList();

    QTest::newRow("supply blocks play no part in single-player")
        << SP2 + "!IF MANY_WARES\r\n!SET_GROUP 14 1 2 0 1 1\r\n!ENDIF\r\n"
        << Team1Troops
        << Troops("  \"1 Militia at 1,2 // \" [100] Kind=32 X=1 Y=2 MoveX=-1 MoveY=-1 AttackX=-1 "
                  "AttackY=-1 Amount=1 Rows=1\n")
        << QStringList();

    // Multiplayer: each starting-supplies group has its own "Troops"; the orders amend the last
    // group of the category of the block they stand in (none: not read).
    QTest::newRow("multiplayer supply groups")
        << MP2 + "!IF MANY_WARES\r\n!SET_GROUP 14 1 2 3 4 5\r\n!SET_ATTACK 9 9\r\n!ENDIF\r\n"
                 "!SET_GROUP 16 5 5 0 1 1\r\n!SET_GROUP_FOOD\r\n"
                 "!IF MEDIUM_WARES\r\n!SEND_GROUP 1 1 1\r\n!ENDIF\r\n"
        << QStringLiteral("Team 1/Starting Supplies: None/Troops|"
                          "Team 1/Starting Supplies: Troops (/Troops|"
                          "Team 1/Starting Supplies: Troops and/Troops")
        << Troops("  \"1 Sword Fighter at 5,5  on full health // \" [102] Kind=32 X=5 Y=5 "
                  "TroopType=2 MoveX=-1 MoveY=-1 AttackX=-1 AttackY=-1 Amount=1 Rows=1 "
                  "FullCondition=1\n") +
               Troops("") +
               Troops("  \"5 Militia at 1,2 Attacking 9,9 // \" [100] Kind=32 X=1 Y=2 "
                      "Attacking=1 MoveX=-1 MoveY=-1 AttackX=9 AttackY=9 Amount=5 Rows=4 "
                      "Direction=3\n")
        << QStringList{"!SEND_GROUP"};

    QTest::newRow("multiplayer second team")
        << MP2 + "!SET_CURR_PLAYER 1\r\n!IF MEDIUM_WARES\r\n!SET_GROUP 22 4 4 0 2 8\r\n!ENDIF\r\n"
        << QStringLiteral("Team 2/Starting Supplies: Troops (/Troops")
        << Troops("  \"8 Knight at 4,4 // \" [108] Kind=32 X=4 Y=4 TroopType=8 MoveX=-1 "
                  "MoveY=-1 AttackX=-1 AttackY=-1 Amount=8 Rows=2\n")
        << QStringList();

    // No team node for the current player: not read, nothing lands under another node.
    QTest::newRow("no team") << QStringLiteral("!SET_MAP \"m.map\"\r\n!SET_GROUP 14 1 2 3 4 5\r\n"
                                               "!SEND_GROUP 1 2 3\r\n!SET_GROUP_FOOD\r\n")
                             << QStringLiteral("Generic/Clear Ups")
                             << QStringLiteral("\"Clear Ups\" [98] Kind=0 SubKind=21\n")
                             << QStringList{"!SET_GROUP", "!SEND_GROUP", "!SET_GROUP_FOOD"};
}

void TestParserTroops::load() {
    CheckLoadRow();
}

QTEST_GUILESS_MAIN(TestParserTroops)
#include "test_parser_troops.moc"
