// Token helpers of the script text and the keyword-to-command-index lookup.

#include "base/AsciiText.h"
#include "mission/TextHelpers.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QtTest>

using namespace ulv;

class TestTextHelpers : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this once before the first test. commandIndexOfEveryRow() reads DialogText
    // directly, so the texts have to be loaded by then.
    void initTestCase() { DialogText.LoadTexts(); }

    // Qt Test pairs each X_data() with X() by name and runs X() once per row. Rename both
    // together, or QFETCH finds no columns.
    void charAt_data();
    void charAt();
    void textBefore_data();
    void textBefore();
    void firstToken_data();
    void firstToken();
    void restAfterFirstToken();
    void commandIndex_data();
    void commandIndex();
    void commandIndexOfEveryRow();
    void asciiFolding();
};

// Positions count from 1. The two ends differ: a position below 1 gives an empty string, while one
// past the end is pulled back to the last character, so "abc" at 7 gives "c".
void TestTextHelpers::charAt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first") << "abc" << 1 << "a";
    QTest::newRow("middle") << "abc" << 2 << "b";
    QTest::newRow("last") << "abc" << 3 << "c";
    QTest::newRow("zero is empty") << "abc" << 0 << "";
    QTest::newRow("negative is empty") << "abc" << -4 << "";
    QTest::newRow("one past the end gives the last") << "abc" << 4 << "c";
    QTest::newRow("far past the end gives the last") << "abc" << 7 << "c";
    QTest::newRow("empty text") << "" << 1 << "";
    QTest::newRow("empty text past the end") << "" << 5 << "";
    QTest::newRow("blank is a character") << "a b" << 2 << " ";
}

void TestTextHelpers::charAt() {
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, expected);
    QCOMPARE(CharAt(text, position), expected);
}

// The result is the text ahead of the first delimiter, without the delimiter. A delimiter that
// isn't found gives an empty string, not the whole text, so callers can't tell "not found" from
// "nothing before it".
void TestTextHelpers::textBefore_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("keyword before blank") << "!SET_MAP x"
                                          << " "
                                          << "!SET_MAP";
    QTest::newRow("first of several") << "a b c"
                                      << " "
                                      << "a";
    // The blank is at place 4 of 4. A delimiter starting at the very last character counts as not
    // found, so "abc" is not returned here, whereas "ab c" with its blank at place 3 of 4 gives
    // "ab".
    QTest::newRow("delimiter only at the last character") << "abc "
                                                          << " "
                                                          << "";
    QTest::newRow("delimiter at place 1") << " abc"
                                          << " "
                                          << "";
    QTest::newRow("not found") << "abc"
                               << " "
                               << "";
    QTest::newRow("empty text") << ""
                                << " "
                                << "";
    QTest::newRow("one blank") << " "
                               << " "
                               << "";
    QTest::newRow("second to last place") << "ab c"
                                          << " "
                                          << "ab";
    // The text has 7 characters and the marker starts at place 6, one before the last, so it is
    // still found. The blank ahead of it stays in the result.
    QTest::newRow("two characters ending at the end") << "text //"
                                                      << "//"
                                                      << "text ";
    QTest::newRow("two characters cut by the end") << "text /"
                                                   << "//"
                                                   << "";
    QTest::newRow("comment marker") << "5 Stone // north"
                                    << "//"
                                    << "5 Stone ";
    QTest::newRow("case matters") << "abXcd"
                                  << "x"
                                  << "";
}

void TestTextHelpers::textBefore() {
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QFETCH(QString, expected);
    QCOMPARE(TextBefore(text, delimiter), expected);
}

// The end is the 1-based place of the blank that follows the token, or the text length when the
// token runs to the end. In "  !SET_HOUSE 12" two blanks and ten characters fill places 1 to 12,
// so the end is 13.
void TestTextHelpers::firstToken_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("end");
    QTest::newRow("leading blanks") << "  !SET_HOUSE 12"
                                    << "!SET_HOUSE" << 13;
    QTest::newRow("token reaches the end") << "12"
                                           << "12" << 2;
    // Empty text still reports an end of 1, which makes length minus end -1. Code that drops
    // tokens must therefore stop on empty text before it computes the rest.
    QTest::newRow("empty") << ""
                           << "" << 1;
    // Text of blanks alone comes back whole as the token, so a token that isn't empty may still
    // hold nothing but blanks.
    QTest::newRow("three blanks") << "   "
                                  << "   " << 3;
    QTest::newRow("single character") << "x"
                                      << "x" << 1;
    QTest::newRow("blank after one character") << "x y"
                                               << "x" << 2;
    QTest::newRow("trailing blank") << "abc "
                                    << "abc" << 4;
    QTest::newRow("leading blanks to the end") << "  ab"
                                               << "ab" << 4;
    // Only the blank separates tokens. The tab counts as part of the token, which fills places 1
    // to 3 and puts the end at 4.
    QTest::newRow("tab is not a blank") << "a\tb c"
                                        << "a\tb" << 4;
}

void TestTextHelpers::firstToken() {
    QFETCH(QString, text);
    QFETCH(QString, token);
    QFETCH(int, end);
    QCOMPARE(FirstToken(text), token);
    QCOMPARE(FirstTokenEnd(text), end);
}

// Callers drop tokens one by one with the last (length - FirstTokenEnd) characters.
void TestTextHelpers::restAfterFirstToken() {
    // The text shrinks from 8 characters to " 7 x" (end 4, 4 left), then to "x" (end 3, 1 left),
    // then to nothing (end 1, 0 left). The blank after a token goes with it; further blanks are
    // skipped as leading ones in the next round.
    QString text = QStringLiteral(" 12  7 x");
    QStringList tokens;
    while (!text.isEmpty()) {
        tokens << FirstToken(text);
        text = text.right(text.size() - FirstTokenEnd(text));
    }
    QCOMPARE(tokens, (QStringList{"12", "7", "x"}));
    // With no blank after the token the end equals the length, so nothing is left over. This is
    // what lets the loop above finish.
    QCOMPARE(QString("12").right(2 - FirstTokenEnd("12")), QString());
}

// The indices are row numbers of the command table. They rise through the list except at !ADD_GOAL
// (34) and !CLEAR_UP (48), which must not be renumbered to fit their neighbours.
void TestTextHelpers::commandIndex_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("index");
    // Every keyword of the command table (the later of two rows wins).
    const std::pair<const char*, int> rows[] = {
        {"!NULL", 0},
        {"!SET_STREET", 1},
        {"!SET_WINEFIELD", 2},
        {"!SET_FIELD", 3},
        {"!CENTER_SCREEN", 4},
        {"!SET_HOUSE", 5},
        {"!SET_UNIT", 7},
        {"!SET_UNIT_BY_STOCK", 8},
        {"!BLOCK_HOUSE", 9},
        {"!RELEASE_HOUSE", 10},
        {"!ADD_WARE", 11},
        {"!ADD_WEAPON", 12},
        {"!SET_ALLIANCE", 13},
        {"!SET_HOUSE_DAMAGE", 14},
        {"!SET_CURR_PLAYER", 15},
        {"!ENABLE_PLAYER", 16},
        {"!SET_MAX_PLAYER", 17},
        {"!SET_AI_START_POSITION", 18},
        {"!ADD_GOAL", 34},
        {"!ADD_LOST_GOAL", 20},
        {"!CLEAR_UP", 48},
        {"!SET_AI_PLAYER", 22},
        {"!SET_HUMAN_PLAYER", 23},
        {"!SET_AI_CHARACTER RECRUTS", 24},
        {"!SET_AI_CHARACTER RECRUT_COUNT", 25},
        {"!SET_AI_CHARACTER WORKER_FACTOR", 26},
        {"!SET_AI_CHARACTER CONSTRUCTORS", 27},
        {"!SET_AI_CHARACTER MAX_SOLDIER", 28},
        {"!SET_AI_CHARACTER TOWN_DEFENSE", 29},
        {"!ADD_WARE_TO_SECOND", 30},
        {"!SEND_GROUP", 31},
        {"!SET_GROUP", 32},
        {"!ATTACK_POSITION", 33},
        {"!SET_AI_NO_BUILD", 35},
        {"!SET_TACTIC", 36},
        {"!SET_GROUP_FOOD", 37},
        {"!RELEASE_ALL_HOUSES", 38},
        {"!SET_AI_CHARACTER TROUP_PARAM", 39},
        {"!SET_AI_DEFENSE", 40},
        {"!SET_STOCK", 41},
        {"!SET_MAP_COLOR", 42},
        {"!SET_NEW_REMAP", 43},
        {"!ADD_WARE_TO_ALL", 44},
        {"!SET_MULTIPLAYER", 47},
    };
    // The keyword doubles as the row name, so a failure report shows which command was looked up.
    for (const auto& [word, index] : rows)
        QTest::newRow(word) << QString::fromLatin1(word) << index;
    // Aliases and words that match no row.
    QTest::newRow("alias SET_AI_ATTACK") << "!SET_AI_ATTACK" << 45;
    QTest::newRow("alias COPY_AI_ATTACK") << "!COPY_AI_ATTACK" << 45;
    QTest::newRow("alias SET_MAP") << "!SET_MAP" << 46;
    // Nothing is left after the "!", which matches the rows with an empty keyword. These are 45
    // and 46, and the later one wins.
    QTest::newRow("bang alone") << "!" << 46;
    // Keywords match in exact case only. The 0 for an unmatched word is also the index of !NULL,
    // so the result alone doesn't tell the two apart.
    QTest::newRow("lower case") << "!set_house" << 0;
    QTest::newRow("mixed case") << "!Set_House" << 0;
    QTest::newRow("without bang") << "SET_HOUSE" << 0;
    // The second word is part of the keyword, so a caller has to pass both words, joined by one
    // blank, to get a row such as 24.
    QTest::newRow("two-word keyword alone") << "!SET_AI_CHARACTER" << 0;
    // The word is not trimmed, so one extra blank is enough to miss the row.
    QTest::newRow("trailing blank") << "!SET_HOUSE " << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("unknown") << "!SET_NOTHING" << 0;
    QTest::newRow("alias in lower case") << "!set_map" << 0;
}

void TestTextHelpers::commandIndex() {
    QFETCH(QString, word);
    QFETCH(int, index);
    QCOMPARE(CommandIndex(word), index);
}

// Every row is found through its own keyword unless a later row has the same keyword.
void TestTextHelpers::commandIndexOfEveryRow() {
    for (int32_t row = 0; row < ObjectTypeCount; ++row) {
        // The table keeps keywords without the "!", which is why it is put in front again for the
        // lookup below.
        const QString keyword = DialogText.ObjectInfo[std::size_t(row)].Keyword;
        int32_t expected = row;
        // The scan runs to the end without stopping at the first match, so expected ends up as the
        // last row with this keyword. If rows 3 and 9 shared one, both would expect 9.
        for (int32_t later = row + 1; later < ObjectTypeCount; ++later) {
            if (DialogText.ObjectInfo[std::size_t(later)].Keyword == keyword)
                expected = later;
        }
        if (keyword.isEmpty()) // rows 45 and 46: "!" alone gives the later one
            QCOMPARE(expected, int32_t(uvoSetMap));
        QCOMPARE(CommandIndex(QLatin1Char('!') + keyword), expected);
    }
}

void TestTextHelpers::asciiFolding() {
    // Only a to z are folded. A full Unicode upper-casing would turn "äß" into "ÄSS" and change
    // the length of the text.
    QCOMPARE(AsciiUpper(QStringLiteral("team 1 (ai) äß")), QStringLiteral("TEAM 1 (AI) äß"));
    QVERIFY(AsciiStartsWithCI(QStringLiteral("Team 2 (AI)"), QStringLiteral("team 2")));
    // An empty prefix matches any text, so callers with a possibly empty prefix must check for
    // that themselves.
    QVERIFY(AsciiStartsWithCI(QStringLiteral("x"), QString()));
    QVERIFY(!AsciiStartsWithCI(QStringLiteral("Te"), QStringLiteral("Team")));
    // Letters outside ASCII are compared as they are, so a difference in case alone makes them
    // unequal.
    QVERIFY(!AsciiStartsWithCI(QStringLiteral("Ä"), QStringLiteral("ä")));
}

// The class with Q_OBJECT lives in this source file, so its moc output is included below, after
// the class it refers to.
QTEST_GUILESS_MAIN(TestTextHelpers)
#include "test_texthelpers.moc"
