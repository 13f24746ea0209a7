// AI attack blocks in the script: finding the block around the caret, reading its values,
// replacing it after OK (keeping what the user wrote), inserting a new one, and the free attack
// number.

#include "editing/AIAttackBlock.h"
#include "i18n/Strings.h"
#include "mission/MissionObject.h"
#include "script/LineFormats.h"
#include "vocabulary/DialogText.h"

#include <QtTest>

using namespace ulv;
using namespace Qt::StringLiterals;

namespace {

// Checks the edit and insert functions for AI attack blocks on scripts held in a
// TMemoryLineBuffer. The edit tests follow one path: PlanAIAttackBlockEdit reads the block around
// the caret, a copy of plan.Object is changed, and ReplaceAIAttackBlock gets the buffer, the plan
// and the copy; the lines, caret row and undo steps are then compared. A refused plan ends that
// path, and InsertAIAttackBlock needs no plan at all. Caret rows count from 1, while StartIndex
// and EndIndex count from 0 and include both ends. Block is the shared sample, and BlockValues
// must be kept in step with it.
const QStringList Block = {
    "!SET_AI_ATTACK TYPE 1",      "!SET_AI_ATTACK TOTAL_AMOUNT 12",
    "!SET_AI_ATTACK COUNTER 300", "!SET_AI_ATTACK TROUP_AMOUNT 2 3",
    "!SET_AI_ATTACK TARGET 3",    "!SET_AI_ATTACK POSITION 40 50",
    "!COPY_AI_ATTACK 4",
};

// Puts the fields into one string, so that a single comparison covers them and a failure shows the
// whole object. The groups stand in the order of the TROUP_AMOUNT index: 0 Melee, 1 AntiHorse, 2
// Ranged, 3 Mounted. QString reads %10 as one marker, not as %1 followed by a zero.
QString Values(const TUlvEditAIAttackObject& o) {
    return QStringLiteral("type %1 total %2 counter %3 target %4 at %5,%6 groups %7 %8 %9 %10")
        .arg(o.AttackType)
        .arg(o.TotalAmount)
        .arg(o.Counter)
        .arg(o.Target)
        .arg(o.X)
        .arg(o.Y)
        .arg(o.Melee)
        .arg(o.AntiHorse)
        .arg(o.Ranged)
        .arg(o.Mounted);
}

// Both ends are included, so EndLines(0, 998) gives 999 lines and the index of a line equals its
// number. If from is above to, the list is empty.
QStringList EndLines(int from, int to) {
    QStringList lines;
    for (int n = from; n <= to; ++n)
        lines << QStringLiteral("!COPY_AI_ATTACK %1").arg(n);
    return lines;
}

// The values of Block with another total amount.
TUlvEditAIAttackObject BlockValues(int total) {
    TUlvEditAIAttackObject o(uvoAIAttack);
    o.AttackType = 1;
    o.TotalAmount = total;
    o.Counter = 300;
    // Comes from "TROUP_AMOUNT 2 3": index 2 is the ranged group, 3 its amount. The other three
    // groups keep the constructor's values, and replacesExactlyTheBlock matches just as long as
    // these equal what the plan reads for groups without a line.
    o.Ranged = 3;
    o.Target = 3;
    o.X = 40;
    o.Y = 50;
    return o;
}

// The block of an attack as the script writer writes it when it saves the mission: type once,
// target the custom position 40, 50, the given comment on its end line.
QStringList WrittenBlock(int number, const QString& comment) {
    TGenericMissionObject attack(uvoAIAttack);
    attack.AttackType = 1;
    attack.Amount = 12;
    attack.AttackCounter = 300;
    // Same order as the TROUP_AMOUNT index, so this is 2 melee, 0 anti-horse, 3 ranged and 1
    // mounted.
    attack.TroopAmounts = {2, 0, 3, 1};
    attack.AttackTarget = 3;
    attack.X = 40;
    attack.Y = 50;
    attack.Comment = comment;
    QStringList lines;
    // AIAttackLines also returns lines that are not meant for the script; Written() sorts them
    // out, so the list holds just what a saved mission would contain.
    for (const TScriptLine& line : AIAttackLines(attack, number))
        if (line.Written())
            lines << line.Text;
    return lines;
}

// Changes the dialog makes to the values it was given.
enum class TChange { None, Total, Forever, ClosestUnit };
// Touches a single field per change and leaves the fields that depend on it alone. After Forever
// the counter is still 300, and after ClosestUnit X and Y are still 40 and 50; it is the new type
// or target that makes the counter or position line disappear from the text.
void Apply(TChange change, TUlvEditAIAttackObject& o) {
    switch (change) {
    case TChange::None:
        break;
    case TChange::Total:
        o.TotalAmount += 1;
        break;
    case TChange::Forever:
        o.AttackType = 0;
        break;
    case TChange::ClosestUnit:
        o.Target = 0;
        break;
    }
}

// Keeps the order of the messages, so a comparison with this text also checks which message comes
// first. An empty list gives an empty string.
QString Texts(const TEditMessages& messages) {
    QStringList texts;
    for (const TEditMessage& m : messages)
        texts << m.Text;
    return texts.join(u'\n');
}

} // namespace

// QTest::addColumn and QFETCH need TChange as a metatype. The macro specializes a Qt template, so
// it has to stand outside the namespace and before the first use of the type in a data function.
Q_DECLARE_METATYPE(TChange)

class TestAIAttackBlocks : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this slot once before the first test and its data function, so the texts are
    // loaded before rows or messages are built.
    void initTestCase() { DialogText.LoadTexts(); }

    // Qt Test runs the private slots as tests and pairs each with the slot of the same name plus
    // _data, which it calls first to fill the rows. A misspelt suffix would turn the data function
    // into a test of its own and leave the real test without rows.
    void readsTheBlockFromAnyRow_data();
    void readsTheBlockFromAnyRow();
    void missingLinesKeepDefaults();
    void refusedBlocks_data();
    void refusedBlocks();
    void replacesExactlyTheBlock_data();
    void replacesExactlyTheBlock();
    void keepsWhatTheUserWrote_data();
    void keepsWhatTheUserWrote();
    void indentationStays();
    void replaceIsOneUndoStep();
    void freeNumbers_data();
    void freeNumbers();
    void editedBlockKeepsItsNumber();
    void noFreeNumberChangesNothing();
    void insertsNewBlock();
    void newBlockSplitsNoBlock_data();
    void newBlockSplitsNoBlock();
};

void TestAIAttackBlocks::readsTheBlockFromAnyRow_data() {
    QTest::addColumn<int>("caretRow");
    // Two lines stand before Block, so its seven lines are rows 3 to 9. The loop puts the caret on
    // each of them, the start line and the end line included.
    for (int row = 3; row <= 9; ++row)
        QTest::addRow("row %d", row) << row;
}

void TestAIAttackBlocks::readsTheBlockFromAnyRow() {
    QFETCH(int, caretRow);
    TMemoryLineBuffer script(QStringList{"!SET_MAX_PLAYER 2", "!SET_CURR_PLAYER 0"} + Block +
                                 QStringList{"!SET_HOUSE 13 10 20"},
                             caretRow);
    const TAIAttackBlockPlan plan = PlanAIAttackBlockEdit(script);
    QVERIFY2(!plan.Refused(), qPrintable(Texts(plan.Messages)));
    QCOMPARE(Values(plan.Object),
             QStringLiteral("type 1 total 12 counter 300 target 3 at 40,50 groups 0 0 3 0"));
    QCOMPARE(plan.Object.Mode, uvmEdit);
    // Index 2 is row 3, the TYPE line, and index 8 is row 9, the end line itself. Both must stay
    // the same wherever in the block the caret was, since the replacement works from them.
    QCOMPARE(plan.StartIndex, 2);
    QCOMPARE(plan.EndIndex, 8);
    // Reading the block moves nothing.
    QCOMPARE(script.CaretRow(), caretRow);
}

void TestAIAttackBlocks::missingLinesKeepDefaults() {
    // Covers what a block may contain without being refused: a blank line, a comment, the keyword
    // TAKEALL and group 7, which is outside 0 to 3 and changes no amount. "TROUP_AMOUNT 1 4" gives
    // 4 anti-horse. The missing lines leave total 20, counter 0, target 0 and position 1,1, and a
    // tab may separate the end keyword from its number.
    TMemoryLineBuffer script({"!SET_AI_ATTACK TYPE 2", "", "// the whole army",
                              "\t!SET_AI_ATTACK TAKEALL", "!SET_AI_ATTACK TROUP_AMOUNT 7 9",
                              "!SET_AI_ATTACK TROUP_AMOUNT 1 4", "!COPY_AI_ATTACK\t0"},
                             1);
    const TAIAttackBlockPlan plan = PlanAIAttackBlockEdit(script);
    QVERIFY2(!plan.Refused(), qPrintable(Texts(plan.Messages)));
    QCOMPARE(Values(plan.Object),
             QStringLiteral("type 2 total 20 counter 0 target 0 at 1,1 groups 0 4 0 0"));
    QCOMPARE(plan.StartIndex, 0);
    QCOMPARE(plan.EndIndex, 6);
    QCOMPARE(script.CaretRow(), 1);
}

void TestAIAttackBlocks::refusedBlocks_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("caretRow");
    // The exact text of all messages, one per line and in the order in which the plan returns
    // them.
    QTest::addColumn<QString>("messages");

    const QString noEnd = RsEnglish(TRs::umain_rsnoaiattackendtag);
    const QString noStart = RsEnglish(TRs::umain_rsnoaiattackstarttag);
    // Expected when the block has both its start and its end line but another command stands
    // between them. The row counts from 1. If one of the two lines is missing, stoppedAt gives the
    // expected text instead.
    const auto interrupted = [](int row, const QString& text) {
        return RsEnglish(TRs::umain_rsaiattackinterrupted).arg(row).arg(text);
    };
    // The no-tag error with the line that stopped the search.
    const auto stoppedAt = [](const QString& noTag, int row, const QString& text) {
        return noTag + u"\n\n"_s + RsEnglish(TRs::umain_rsaiattacksearchstopped).arg(row).arg(text);
    };

    // Block fills rows 1 to 7, the house is row 8 and the caret is on the empty row 9. The end
    // line is searched from the caret down, so the house above it is not named as the line that
    // stopped the search.
    QTest::newRow("caret below the last end line")
        << Block + QStringList{"!SET_HOUSE 13 10 20", ""} << 9 << noEnd;
    QTest::newRow("caret below, end of script") << Block + QStringList{"", "// end"} << 8 << noEnd;
    QTest::newRow("end line without start line")
        << QStringList{"// attack", "!SET_AI_ATTACK TOTAL_AMOUNT 5", "!COPY_AI_ATTACK 1"} << 3
        << noStart;
    // Going up from row 8, the search meets the end line in row 7 before any start line, so it
    // must not take over the block above. An end line that stops the search is not named in the
    // message, unlike another command.
    QTest::newRow("orphan end line below a block")
        << Block + QStringList{"!COPY_AI_ATTACK 7"} << 8 << noStart;
    QTest::newRow("another command inside, caret below it")
        << QStringList{"!SET_AI_ATTACK TYPE 0", "!SET_HOUSE 1 2 3", "!SET_AI_ATTACK COUNTER 3",
                       "!COPY_AI_ATTACK 1"}
        << 3 << interrupted(2, "!SET_HOUSE 1 2 3");
    QTest::newRow("another command inside, caret above it")
        << QStringList{"!SET_AI_ATTACK TYPE 0", "!SET_AI_ATTACK TOTAL_AMOUNT 5",
                       "!SET_CURR_PLAYER 1", "!COPY_AI_ATTACK 1"}
        << 1 << interrupted(3, "!SET_CURR_PLAYER 1");
    // The message shows the line without its leading tab and trailing space but with its comment.
    // The row is that of the whole script: the house is the fourth line, although it is the third
    // of the block.
    QTest::newRow("indented house with a comment inside, caret on the start line")
        << QStringList{"!SET_MAX_PLAYER 2",
                       "!SET_AI_ATTACK TYPE 0",
                       "!SET_AI_ATTACK TOTAL_AMOUNT 5",
                       "\t!SET_HOUSE 13 10 20 //Farm ",
                       "!SET_AI_ATTACK TARGET 0",
                       "",
                       "!COPY_AI_ATTACK 1"}
        << 2 << interrupted(4, "!SET_HOUSE 13 10 20 //Farm");
    QTest::newRow("two commands inside: the first one is named")
        << QStringList{"!SET_AI_ATTACK TYPE 0", "!SET_STREET 1 1", "!SET_STREET 2 1",
                       "!COPY_AI_ATTACK 1"}
        << 1 << interrupted(2, "!SET_STREET 1 1");
    QTest::newRow("a command below a block that has no end line")
        << QStringList{"!SET_AI_ATTACK TYPE 0", "!SET_HOUSE 1 2 3", "", "// end"} << 1
        << stoppedAt(noEnd, 2, "!SET_HOUSE 1 2 3");
    // The house in row 2 is followed by the start line of the next block, not by an end line. The
    // end line of that next block must not count for the first one, so this is a missing end with
    // a stopping line, not an interrupted block.
    QTest::newRow("a command between a block without end line and the next block")
        << QStringList{"!SET_AI_ATTACK TYPE 0", "!SET_HOUSE 1 2 3"} + Block << 1
        << stoppedAt(noEnd, 2, "!SET_HOUSE 1 2 3");
    // The mirror case going up: above the house comes the end line of another block, so the end
    // line in row 4 has no start line and row 2 is named as the stopping line.
    QTest::newRow("a command between an end line above and an orphan end line")
        << QStringList{"!COPY_AI_ATTACK 0", "!SET_HOUSE 1 2 3", "!SET_AI_ATTACK TOTAL_AMOUNT 5",
                       "!COPY_AI_ATTACK 1"}
        << 4 << stoppedAt(noStart, 2, "!SET_HOUSE 1 2 3");
    // One attack line on its own between goals: the goal below it stops the search.
    QTest::newRow("an attack line on its own between goals")
        << QStringList{"!SET_CURR_PLAYER 1",        "!ADD_GOAL 3 1 0 2",
                       "  !SET_AI_ATTACK TARGET 3", "\t!ADD_GOAL 4 1 0 2 //the fort",
                       "!SET_AI_ATTACK TYPE 0",     "!COPY_AI_ATTACK 0"}
        << 3 << stoppedAt(noEnd, 4, "!ADD_GOAL 4 1 0 2 //the fort");
    // A bad value found on the way is not lost when the search fails: the warning about target 9
    // comes first, the tag error after it.
    QTest::newRow("values read before the line that stopped the search")
        << QStringList{"!SET_HOUSE 1 2 3", "!SET_AI_ATTACK TARGET 9", "!COPY_AI_ATTACK 0"} << 3
        << "Error with AI Attack Target 9: Invalid value. Use 0 to 3\n" +
               stoppedAt(noStart, 1, "!SET_HOUSE 1 2 3");
    // The start line in row 3 ends the search, although an end line follows further down. As with
    // an end line in the search upwards, it is not named.
    QTest::newRow("block without end line before the next block")
        << QStringList{"!SET_AI_ATTACK TYPE 0", "!SET_AI_ATTACK TOTAL_AMOUNT 5"} + Block << 1
        << noEnd;
    QTest::newRow("type out of range")
        << QStringList{"!SET_AI_ATTACK TYPE 4", "!COPY_AI_ATTACK 0"} << 1
        << "Error with AI Attack Type 4: Invalid value. Use 0 to 2";
    // Values are reported from the bottom of the block up: the target in row 3 comes before the
    // type in row 2.
    QTest::newRow("target and type out of range")
        << QStringList{"!SET_MAX_PLAYER 2", "!SET_AI_ATTACK TYPE 7", "!SET_AI_ATTACK TARGET 5",
                       "!COPY_AI_ATTACK 0"}
        << 3
        << "Error with AI Attack Target 5: Invalid value. Use 0 to 3\n"
           "Error with AI Attack Type 7: Invalid value. Use 0 to 2";
    // A missing value is refused like a wrong one and shows as nothing between "Type" and the
    // colon.
    QTest::newRow("type not a number")
        << QStringList{"!SET_AI_ATTACK TYPE", "!COPY_AI_ATTACK 0"} << 2
        << "Error with AI Attack Type : Invalid value. Use 0 to 2";
    // The caret is on row 2, yet the position in row 4 is reported before the total in row 3, so
    // the order comes from the block and not from the caret. POSITION has one number instead of
    // two, and the missing one appears as an empty text in the message.
    QTest::newRow("amount not a number")
        << QStringList{"x", "!SET_AI_ATTACK TYPE 0", "!SET_AI_ATTACK TOTAL_AMOUNT abc",
                       "!SET_AI_ATTACK POSITION 4", "!COPY_AI_ATTACK 0"}
        << 2
        << "Error with POSITION parameter: : Not inside valid range.\n"
           "Error with TOTAL_AMOUNT parameter: abc: Not inside valid range.";
    QTest::newRow("end line in a comment is no end line")
        << QStringList{"!SET_AI_ATTACK TYPE 0", "// !COPY_AI_ATTACK 3"} << 1 << noEnd;
}

void TestAIAttackBlocks::refusedBlocks() {
    QFETCH(QStringList, lines);
    QFETCH(int, caretRow);
    QFETCH(QString, messages);
    TMemoryLineBuffer script(lines, caretRow);
    const TAIAttackBlockPlan plan = PlanAIAttackBlockEdit(script);
    QVERIFY(plan.Refused());
    QCOMPARE(Texts(plan.Messages), messages);
    for (const TEditMessage& m : plan.Messages) {
        // Tells the two kinds apart by their first words. Texts about a missing tag or an
        // interrupted block begin with "Error: " and have type Error; texts about a value begin
        // with "Error with" and are warnings. Both kinds refuse the edit.
        const bool tag = m.Text.startsWith(QLatin1String("Error: "));
        QCOMPARE(m.Type, tag ? TMsgDlgType::Error : TMsgDlgType::Warning);
    }
    QCOMPARE(script.Lines(), lines);
    QCOMPARE(script.UndoSteps(), 0);
    // A refused edit moves nothing.
    QCOMPARE(script.CaretRow(), caretRow);
}

void TestAIAttackBlocks::replacesExactlyTheBlock_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("caretRow");
    // Indexes from 0 with the end line included, beside a caret row from 1. With one heading
    // before Block the block is rows 2 to 8, so start is 1 and end is 7.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    // A complete block directly below Block. Its two lines must come through unchanged, which
    // shows that the replacement stops at the first end line.
    const QStringList second = {"!SET_AI_ATTACK TYPE 0", "!COPY_AI_ATTACK 9"};
    QTest::newRow("two blocks, the first edited")
        << QStringList{"// head"} + Block + second << 3 << 1 << 7;
    QTest::newRow("end line last in the script")
        << QStringList{"!SET_CURR_PLAYER 1", "!SET_HOUSE 13 1 1"} + Block << 9 << 2 << 8;
    QTest::newRow("block on line 1") << Block + QStringList{"!SET_HOUSE 13 1 1"} << 7 << 0 << 6;
}

void TestAIAttackBlocks::replacesExactlyTheBlock() {
    QFETCH(QStringList, before);
    QFETCH(int, caretRow);
    QFETCH(int, start);
    QFETCH(int, end);
    TMemoryLineBuffer script(before, caretRow);
    const TAIAttackBlockPlan plan = PlanAIAttackBlockEdit(script);
    QVERIFY2(!plan.Refused(), qPrintable(Texts(plan.Messages)));
    QCOMPARE(plan.StartIndex, start);
    QCOMPARE(plan.EndIndex, end);

    // A copy, so that the plan still holds the values as they were read when it is handed over
    // together with the changed ones.
    TUlvEditAIAttackObject edited = plan.Object;
    edited.TotalAmount = 30;
    const TAIAttackBlockEdit result = ReplaceAIAttackBlock(script, plan, edited);
    QVERIFY(result.Changed);
    QVERIFY(!result.Message);

    // The lines around the block stay; the new block stands where the old one stood, with the
    // old block's number. Block has no comments: its lines are the dialog's lines.
    const QStringList lines = BlockValues(30).GetText(4);
    QCOMPARE(script.Lines(), before.mid(0, start) + lines + before.mid(end + 1));
    // The caret ends on the new end line. With start 1 and n new lines these have the indexes 1 to
    // n, so the last one is row n + 1, which is start plus the number of lines.
    QCOMPARE(script.CaretRow(), start + int(lines.size()));
}

void TestAIAttackBlocks::keepsWhatTheUserWrote_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<TChange>("change");
    QTest::addColumn<QStringList>("after"); // empty: the block stays as it was

    // The editor's own block with comment lines inside it and a comment on its end line.
    QStringList written = WrittenBlock(7, u"east gate"_s);
    // The last two lines are position and end line, so inserting at size - 2 puts the comment
    // directly above the position line.
    written.insert(written.size() - 2, u"// wave one"_s); // before the position line
    written.insert(1, QString());
    QTest::newRow("editor's block, unchanged") << written << TChange::None << QStringList{};
    QTest::newRow("editor's block without comments, unchanged")
        << WrittenBlock(0, QString()) << TChange::None << QStringList{};
    QStringList more = written;
    // The blank line inserted at index 1 has moved the total amount from index 1 to index 2.
    // TChange::Total makes 13 of the 12.
    more[2] = u"!SET_AI_ATTACK TOTAL_AMOUNT 13"_s;
    QTest::newRow("editor's block, changed") << written << TChange::Total << more;

    // Mixes indentations, comments, a blank line and the keyword FLANK, and has no TROUP_AMOUNT
    // lines. While the values stay the same, nothing may be added or tidied. Once a value changes,
    // the missing group lines appear after the total with the indentation of the start line, and
    // TARGET, which had no comment, gets its readable name; the user's own comments, the FLANK
    // line and number 12 stay.
    const QStringList typed = {"  !SET_AI_ATTACK TYPE 1   // raid",
                               "// men first",
                               "\t!SET_AI_ATTACK TOTAL_AMOUNT 12 //enough",
                               "  !SET_AI_ATTACK COUNTER 300 //five minutes",
                               "  !SET_AI_ATTACK TARGET 0",
                               "  !SET_AI_ATTACK FLANK 2",
                               "",
                               "!COPY_AI_ATTACK 12 // the raid"};
    QTest::newRow("typed by hand, unchanged") << typed << TChange::None << QStringList{};
    // The counter's line goes with the once-off attack; its comment stays where it stood.
    QTest::newRow("typed by hand, counter dropped")
        << typed << TChange::Forever
        << QStringList{"  !SET_AI_ATTACK TYPE 0   // raid",
                       "// men first",
                       "\t!SET_AI_ATTACK TOTAL_AMOUNT 12 //enough",
                       "  !SET_AI_ATTACK TROUP_AMOUNT 0 0 //Melee",
                       "  !SET_AI_ATTACK TROUP_AMOUNT 1 0 //Anti-horse",
                       "  !SET_AI_ATTACK TROUP_AMOUNT 2 0 //Ranged",
                       "  !SET_AI_ATTACK TROUP_AMOUNT 3 0 //Mounted",
                       "  //five minutes",
                       "  !SET_AI_ATTACK TARGET 0 //Closest Unit",
                       "  !SET_AI_ATTACK FLANK 2",
                       "",
                       "!COPY_AI_ATTACK 12 // the raid"};

    // The readable names of the editor's own lines follow the new values; a dropped position
    // line takes nothing with it.
    QStringList closest = WrittenBlock(3, u"x"_s);
    // Takes out the position line, the last but one. Only after that is the target line the last
    // but one, so the next statement depends on this order.
    closest.removeAt(closest.size() - 2);
    closest[closest.size() - 2] = u"!SET_AI_ATTACK TARGET 0 //Closest Unit"_s;
    QTest::newRow("editor's block, target changed")
        << WrittenBlock(3, u"x"_s) << TChange::ClosestUnit << closest;
}

void TestAIAttackBlocks::keepsWhatTheUserWrote() {
    QFETCH(QStringList, before);
    QFETCH(TChange, change);
    QFETCH(QStringList, after);
    const QStringList script = QStringList{"!SET_CURR_PLAYER 1"} + before + QStringList{"!ENDIF"};
    // Row 2 is the first line of the block, so the caret is on its second line, which is a blank
    // line or a comment in some of the cases.
    TMemoryLineBuffer buffer(script, 3);
    const TAIAttackBlockPlan plan = PlanAIAttackBlockEdit(buffer);
    QVERIFY2(!plan.Refused(), qPrintable(Texts(plan.Messages)));
    // One line stands before the block, so its last index equals its number of lines: the eight
    // typed lines have the indexes 1 to 8.
    QCOMPARE(plan.EndIndex, int(before.size()));
    TUlvEditAIAttackObject edited = plan.Object;
    Apply(change, edited);
    const TAIAttackBlockEdit result = ReplaceAIAttackBlock(buffer, plan, edited);
    QVERIFY(!result.Message);
    QCOMPARE(result.Changed, !after.isEmpty());
    // With equal values the script must stay the same to the last character, and no undo step may
    // appear that would undo nothing.
    if (after.isEmpty()) {
        QCOMPARE(buffer.Lines(), script);
        QCOMPARE(buffer.UndoSteps(), 0);
        return;
    }
    QCOMPARE(buffer.Lines(), QStringList{"!SET_CURR_PLAYER 1"} + after + QStringList{"!ENDIF"});
    // The block reads back with the values the dialog gave it.
    buffer.SetCaretRow(3);
    const TAIAttackBlockPlan again = PlanAIAttackBlockEdit(buffer);
    QVERIFY(!again.Refused());
    // Compares the text instead of the fields, both with number 0 so that the block's own number
    // plays no part. Values whose line was dropped may differ: after Forever the edited copy still
    // has counter 300, while the block read back has no counter line.
    QCOMPARE(again.Object.GetText(0), edited.GetText(0));
}

void TestAIAttackBlocks::indentationStays() {
    TMemoryLineBuffer script({"!SET_CURR_PLAYER 2", "  !SET_AI_ATTACK TYPE 0",
                              "\t!SET_AI_ATTACK TOTAL_AMOUNT 7", "    !COPY_AI_ATTACK 0",
                              "!SET_CURR_PLAYER 3"},
                             4);
    const TAIAttackBlockPlan plan = PlanAIAttackBlockEdit(script);
    QVERIFY(!plan.Refused());
    // The start line has two spaces, the total a tab and the end line, where the caret is, four
    // spaces. The prefix is taken from the start line and not from the caret line.
    QCOMPARE(plan.Prefix, QStringLiteral("  "));
    TUlvEditAIAttackObject edited = plan.Object;
    edited.TotalAmount = 8;
    QVERIFY(ReplaceAIAttackBlock(script, plan, edited).Changed);
    // Each line keeps its own indentation; new lines take the start line's.
    QCOMPARE(script.Lines(), QStringList({"!SET_CURR_PLAYER 2", "  !SET_AI_ATTACK TYPE 0 //Forever",
                                          "\t!SET_AI_ATTACK TOTAL_AMOUNT 8",
                                          "  !SET_AI_ATTACK TROUP_AMOUNT 0 0 //Melee",
                                          "  !SET_AI_ATTACK TROUP_AMOUNT 1 0 //Anti-horse",
                                          "  !SET_AI_ATTACK TROUP_AMOUNT 2 0 //Ranged",
                                          "  !SET_AI_ATTACK TROUP_AMOUNT 3 0 //Mounted",
                                          "  !SET_AI_ATTACK TARGET 0 //Closest Unit",
                                          "    !COPY_AI_ATTACK 0", "!SET_CURR_PLAYER 3"}));
    // The block starts at index 1 and now has eight lines, so its end line is row 9.
    QCOMPARE(script.CaretRow(), 9);
}

void TestAIAttackBlocks::replaceIsOneUndoStep() {
    const QStringList before = QStringList{"!SET_CURR_PLAYER 0"} + Block;
    TMemoryLineBuffer script(before, 5);
    const TAIAttackBlockPlan plan = PlanAIAttackBlockEdit(script);
    TUlvEditAIAttackObject edited = plan.Object;
    // Block has no melee line, so this edit has to add lines as well as keep or rewrite others.
    edited.Melee = 2;
    QVERIFY(ReplaceAIAttackBlock(script, plan, edited).Changed);
    QVERIFY(script.Balanced());
    // All line changes of one replacement must be grouped, so that a single Undo brings back the
    // old block and never a half-replaced one.
    QCOMPARE(script.UndoSteps(), 1);
    QVERIFY(script.Undo());
    QCOMPARE(script.Lines(), before);
}

void TestAIAttackBlocks::freeNumbers_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("free");
    QTest::newRow("empty script") << QStringList{} << 0;
    // The lowest gap is taken, whatever the order of the lines. Indentation and a comment do not
    // hide a number: the last line uses 1, so 2 is free and not 4.
    QTest::newRow("0, 1 and 3 used") << QStringList{"!COPY_AI_ATTACK 0", "x", "!COPY_AI_ATTACK 3",
                                                    "  !COPY_AI_ATTACK 1 //second"}
                                     << 2;
    // A number with a leading zero does not count, so 5 is free although 05 has the same value.
    QTest::newRow("05 uses no number")
        << QStringList{"!COPY_AI_ATTACK 0", "!COPY_AI_ATTACK 1", "!COPY_AI_ATTACK 2",
                       "!COPY_AI_ATTACK 3", "!COPY_AI_ATTACK 4", "!COPY_AI_ATTACK 05"}
        << 5;
    QTest::newRow("tab after the keyword")
        << QStringList{"!COPY_AI_ATTACK\t0", "!COPY_AI_ATTACK \t 1"} << 2;
    // The keyword has to match as a whole word, and its number must be plain digits: a sign or a
    // trailing letter leaves 0 free.
    QTest::newRow("other words use nothing")
        << QStringList{"!COPY_AI_ATTACKS 0", "!COPY_AI_ATTACK",    "!SET_AI_ATTACK TYPE 0",
                       "!COPY_AI_ATTACK -0", "!COPY_AI_ATTACK +0", "!COPY_AI_ATTACK 0x"}
        << 0;
    QTest::newRow("1000 and more use nothing")
        << QStringList{"!COPY_AI_ATTACK 0", "!COPY_AI_ATTACK 1000", "!COPY_AI_ATTACK 1"} << 2;
    // 999 is the highest number that can be given out, so this is the last script that still has a
    // free one.
    QTest::newRow("0 to 998 used") << EndLines(0, 998) << 999;
}

void TestAIAttackBlocks::freeNumbers() {
    QFETCH(QStringList, lines);
    QFETCH(int, free);
    const TMemoryLineBuffer script(lines, 1);
    // Compared as an optional, so a result without a number fails the comparison instead of being
    // read.
    QCOMPARE(FreeAIAttackNumber(script), std::optional<int32_t>(free));
}

void TestAIAttackBlocks::editedBlockKeepsItsNumber() {
    const auto edit = [](TMemoryLineBuffer& script) {
        const TAIAttackBlockPlan plan = PlanAIAttackBlockEdit(script);
        TUlvEditAIAttackObject edited = plan.Object;
        // These blocks have no TOTAL_AMOUNT line and read as 20, so 5 is a real change. Without
        // one the block would be left as it is and its end line would never be written anew.
        edited.TotalAmount = 5;
        return ReplaceAIAttackBlock(script, plan, edited).Changed;
    };
    // 0, 1 used elsewhere, 2 free: the edited block keeps its 3.
    TMemoryLineBuffer script(
        {"!COPY_AI_ATTACK 0", "!COPY_AI_ATTACK 1", "!SET_AI_ATTACK TYPE 0", "!COPY_AI_ATTACK 3"},
        3);
    QVERIFY(edit(script));
    QCOMPARE(script.Lines().last(), QStringLiteral("!COPY_AI_ATTACK 3"));

    // An end line without a number, or with one that uses none, gets the lowest free one.
    for (const char* end : {"!COPY_AI_ATTACK", "!COPY_AI_ATTACK 05 //five", "!COPY_AI_ATTACK x"}) {
        TMemoryLineBuffer numbered({"!COPY_AI_ATTACK 0", "!SET_AI_ATTACK TYPE 0", end}, 2);
        QVERIFY(edit(numbered));
        // Number 0 is taken by the first line, so 1 is the lowest free one. Only the beginning is
        // compared, because one of the end lines also has a comment.
        QVERIFY2(numbered.Lines().last().startsWith(u"!COPY_AI_ATTACK 1"_s),
                 qPrintable(numbered.Lines().last()));
    }

    // With every other number in use the block keeps its own.
    QStringList lines = EndLines(0, 998);
    // Index and number are equal in this list, so this removes number 500, which the block added
    // next uses. Otherwise the number would be there twice.
    lines.removeAt(500);
    lines << "!SET_AI_ATTACK TYPE 0"
          << "!COPY_AI_ATTACK 500";
    // Rows count from 1, so the number of lines is the row of the last line, the block's end line.
    TMemoryLineBuffer full(lines, int(lines.size()));
    QVERIFY(edit(full));
    QCOMPARE(full.Lines().last(), QStringLiteral("!COPY_AI_ATTACK 500"));
}

void TestAIAttackBlocks::noFreeNumberChangesNothing() {
    const QStringList all = EndLines(0, 999);
    const TMemoryLineBuffer used(all, 1);
    QCOMPARE(FreeAIAttackNumber(used), std::nullopt);

    // A new block from the palette.
    TMemoryLineBuffer script(all, 3);
    TUlvEditAIAttackObject attack(uvoAIAttack);
    // A returned message means that nothing was inserted; an empty optional means success. The
    // tests of a successful insert therefore check for its absence.
    const std::optional<TEditMessage> message = InsertAIAttackBlock(script, attack);
    QVERIFY(message);
    QCOMPARE(message->Text,
             QStringLiteral("Error: No avalible AI Attack number found under 1000."));
    QCOMPARE(message->Type, TMsgDlgType::Error);
    QCOMPARE(script.Lines(), all);
    QCOMPARE(script.UndoSteps(), 0);

    // An edited block whose own number (1000) was never a valid one.
    const QStringList withBlock =
        all + QStringList{"!SET_AI_ATTACK TYPE 0", "!COPY_AI_ATTACK 1000"};
    TMemoryLineBuffer block(withBlock, int(withBlock.size()));
    const TAIAttackBlockPlan plan = PlanAIAttackBlockEdit(block);
    // Planning does not object to the number. Its lack shows only in ReplaceAIAttackBlock, which
    // has to look for a new one.
    QVERIFY(!plan.Refused());
    TUlvEditAIAttackObject edited = plan.Object;
    // Differs from the 20 read for a block without this line, so Changed being false below comes
    // from the missing number and not from equal values.
    edited.TotalAmount = 21;
    const TAIAttackBlockEdit result = ReplaceAIAttackBlock(block, plan, edited);
    QVERIFY(!result.Changed);
    QVERIFY(result.Message);
    QCOMPARE(result.Message->Text, message->Text);
    QCOMPARE(block.Lines(), withBlock);
    QCOMPARE(block.UndoSteps(), 0);
}

void TestAIAttackBlocks::insertsNewBlock() {
    TUlvEditAIAttackObject attack(uvoAIAttack);
    attack.TotalAmount = 20;
    attack.X = attack.Y = 1;
    // The script already uses 0, so the new block is expected with number 1.
    const QStringList lines = attack.GetText(1);

    // Caret on line 3 of 5: the block follows line 3, in order, then the old lines 4 and 5.
    TMemoryLineBuffer script({"a", "!COPY_AI_ATTACK 0", "c", "d", "e"}, 3);
    QVERIFY(!InsertAIAttackBlock(script, attack));
    QCOMPARE(script.Lines(),
             QStringList({"a", "!COPY_AI_ATTACK 0", "c"}) + lines + QStringList({"d", "e"}));
    // Three lines stand before the block, so this is the row of its end line, where the caret goes
    // after an insert.
    QCOMPARE(script.CaretRow(), 3 + int(lines.size()));
    QCOMPARE(script.UndoSteps(), 1);

    // A buffer without lines must end up with the block alone, with no blank line before or after
    // it, and with number 0. The number does not alter how many lines there are, so the size of
    // lines serves here too.
    TMemoryLineBuffer empty;
    QVERIFY(!InsertAIAttackBlock(empty, attack));
    QCOMPARE(empty.Lines(), attack.GetText(0));
    QCOMPARE(empty.CaretRow(), int(lines.size()));
}

void TestAIAttackBlocks::newBlockSplitsNoBlock_data() {
    QTest::addColumn<int>("caretRow");
    QTest::addColumn<int>("below"); // the row the new block follows

    // Rows: 1 heading, 2 player, 3-9 Block (number 4), 10 blank, 11 a start line whose block
    // has a comment inside, 12 the comment, 13 its end line (number 5), 14 a house, 15 an
    // attack line on its own, 16 a goal.
    QTest::newRow("caret on a heading") << 1 << 1;
    // Any caret row from 3 to 8 leads to row 9, because the block's lines must stay together. Row
    // 9 itself already lies at the end and needs no move.
    QTest::newRow("caret on a start line") << 3 << 9;
    QTest::newRow("caret inside a block") << 6 << 9;
    QTest::newRow("caret on the line above the end line") << 8 << 9;
    QTest::newRow("caret on an end line") << 9 << 9;
    QTest::newRow("caret between two blocks") << 10 << 10;
    QTest::newRow("caret on a comment inside a block") << 12 << 13;
    QTest::newRow("caret below the blocks") << 14 << 14;
    // Row 15 lies between a house and a goal and has neither a start nor an end line of its own,
    // so it counts as an ordinary line and the new block follows it directly.
    QTest::newRow("caret on an attack line of no block") << 15 << 15;
    QTest::newRow("caret on the last line") << 16 << 16;
}

// A new block goes below the caret line, but never into another block: with the caret in a
// block, it follows that block's end line.
void TestAIAttackBlocks::newBlockSplitsNoBlock() {
    QFETCH(int, caretRow);
    QFETCH(int, below);
    const QStringList before = QStringList{"// AI Attacks", "!SET_CURR_PLAYER 1"} + Block +
                               QStringList{"",
                                           "  !SET_AI_ATTACK TYPE 0",
                                           "  // wave two",
                                           "  !COPY_AI_ATTACK 5",
                                           "!SET_HOUSE 13 10 20",
                                           "!SET_AI_ATTACK TARGET 3",
                                           "!ADD_GOAL 3 1 0 2"};
    TMemoryLineBuffer script(before, caretRow);
    TUlvEditAIAttackObject attack(uvoAIAttack);
    attack.TotalAmount = 20;
    QVERIFY(!InsertAIAttackBlock(script, attack));
    // 0 to 3 are used by none: the new block takes 0.
    const QStringList lines = attack.GetText(0);
    // A row counted from 1 is also the number of lines up to and including it: with below at 9,
    // the first part is rows 1 to 9 and the second begins with row 10.
    QCOMPARE(script.Lines(), before.mid(0, below) + lines + before.mid(below));
    QCOMPARE(script.CaretRow(), below + int(lines.size()));
    QCOMPARE(script.UndoSteps(), 1);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAIAttackBlocks)
#include "test_aiattack_blocks.moc"
