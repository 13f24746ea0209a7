// Editing the caret line: reading the line, finding its command, checking its parameters, and
// the line written after OK; the parameter splitting it rests on.

#include "FakeDialogRunner.h"

#include "editing/LineEdit.h"
#include "editing/LineWords.h"
#include "vocabulary/DialogText.h"

#include <QtTest>

#include <functional>

using namespace ulv;

namespace {

using K = TLineEditPlan::TKind;

// Flattens a message list into one string, one line per message, so a single QCOMPARE checks the
// number, order, type and text of the messages together. An empty list gives an empty string.
QString Messages(const TEditMessages& messages) {
    QStringList texts;
    for (const TEditMessage& m : messages) {
        // A type outside these three becomes "?:", which no expected row contains, so an
        // unforeseen type fails the comparison instead of passing as a warning.
        const QString type = m.Type == TMsgDlgType::Warning       ? QStringLiteral("W:")
                             : m.Type == TMsgDlgType::Information ? QStringLiteral("I:")
                             : m.Type == TMsgDlgType::Error       ? QStringLiteral("E:")
                                                                  : QStringLiteral("?:");
        texts << type + m.Text;
    }
    return texts.join(u'\n');
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test: it fills the table for the slot of the same name, which then runs once per row.
class TestLineEdit : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls initTestCase once before the tests. It has to fill the shared DialogText here,
    // because everyCommandWordIsPlanned takes its keywords and layouts straight from that table.
    void initTestCase() { DialogText.LoadTexts(); }

    void getParams_data();
    void getParams();
    void decimalValue_data();
    void decimalValue();
    void lineWords();

    void caretLine_data();
    void caretLine();
    void troopLineHidesTheTreeOnlyControls();
    void changedValuesAreWritten();
    void changedLinesKeepWhatTheUserWrote();
    void everyCommandWordIsPlanned();
};

void TestLineEdit::getParams_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("tokens");
    QTest::newRow("empty") << "" << QStringList{};
    // Blanks alone must give no token at all, not one empty token.
    QTest::newRow("blanks only") << "   " << QStringList{};
    QTest::newRow("three") << "13 10 20" << QStringList{"13", "10", "20"};
    QTest::newRow("runs of blanks and tabs")
        << "  13 \t 10\t\t20  " << QStringList{"13", "10", "20"};
    QTest::newRow("long tokens stay whole")
        << "12345 123456789" << QStringList{"12345", "123456789"};
    // GetParams does not know about comments: "//Farm" comes back like a value, so a caller that
    // counts tokens has to allow for it.
    QTest::newRow("comment pieces are tokens") << "1 //Farm" << QStringList{"1", "//Farm"};
    // The literal is split after \x01 because a hex escape takes as many digits as follow; written
    // together, the 5 would become part of the escape. The text is the characters 1, '5', 2,
    // blank, '6', and the control characters on both sides of the 5 must go.
    QTest::newRow("control characters trimmed") << QStringLiteral("\x01"
                                                                  "5\x02 6")
                                                << QStringList{"5", "6"};
}

void TestLineEdit::getParams() {
    QFETCH(QString, text);
    QFETCH(QStringList, tokens);
    QCOMPARE(GetParams(text), tokens);
}

// In the rows with valid = false the value 0 is only a filler; decimalValue does not compare it.
void TestLineEdit::decimalValue_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("negative") << "-1" << true << -1;
    QTest::newRow("plus") << "+12" << true << 12;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    // 2147483648 does not fit an int, so the number is formed as a long long and then converted.
    // The result, the smallest int, is in range.
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483648LL);
    // One above the largest value must be refused, not wrapped round to -2147483648.
    QTest::newRow("too large") << "2147483648" << false << 0;
    QTest::newRow("far too large") << "99999999999999999999" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("trailing letters") << "12a" << false << 0;
    QTest::newRow("hexadecimal") << "$1F" << false << 0;
    QTest::newRow("decimal point") << "1.5" << false << 0;
}

void TestLineEdit::decimalValue() {
    QFETCH(QString, token);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const std::optional<int32_t> read = DecimalValue(token);
    // QCOMPARE leaves the function when it fails, so the optional is dereferenced below only when
    // it holds a value.
    QCOMPARE(read.has_value(), valid);
    if (valid)
        QCOMPARE(*read, value);
}

void TestLineEdit::lineWords() {
    // The prefix is kept exactly, blank and tab, while the tab between the two words becomes a
    // blank in CommandText. The trailing comment is not cut off: it stays in AfterSecond behind
    // the 5.
    TLineWords w = ReadLineWords(QStringLiteral(" \t!SET_AI_CHARACTER\tRECRUTS 5 //x"));
    QCOMPARE(w.Prefix, QStringLiteral(" \t"));
    QCOMPARE(w.CommandText, QStringLiteral("!SET_AI_CHARACTER RECRUTS 5 //x"));
    QCOMPARE(w.FirstWord, QStringLiteral("!SET_AI_CHARACTER"));
    QCOMPARE(w.SecondWord, QStringLiteral("RECRUTS"));
    QCOMPARE(w.AfterSecond, QStringLiteral("5 //x"));
    QVERIFY(w.IsCommand());
    QVERIFY(!w.InComment());

    // The "!" is found even behind "//". The words are still read from the old command, and only
    // InComment tells that it stands in a comment.
    w = ReadLineWords(QStringLiteral("// old: !SET_HOUSE 1 2 3"));
    QCOMPARE(w.FirstWord, QStringLiteral("!SET_HOUSE"));
    QVERIFY(w.InComment());

    // A "!" that is only the last character is not a command's start.
    w = ReadLineWords(QStringLiteral("abc!"));
    QCOMPARE(w.Prefix, QString());
    QCOMPARE(w.CommandText, QStringLiteral("abc!"));
    QVERIFY(!w.IsCommand());

    // A missing second word is an empty string, not an error.
    w = ReadLineWords(QStringLiteral("!COPY_AI_ATTACK"));
    QCOMPARE(w.FirstWord, QStringLiteral("!COPY_AI_ATTACK"));
    QCOMPARE(w.SecondWord, QString());
}

// Each row is one caret line and the plan PlanLineEdit must make of it. How caretLine reads the
// "shown" and "after" columns depends on the kind.
void TestLineEdit::caretLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("kind");
    // Messages as "W:" (warning), "I:" (information) and the text, one per line; for a dialog
    // the parameter object (DumpParameters); for the map file its preset.
    QTest::addColumn<QString>("shown");
    // The line after OK without a change (the map-file form accepting "maps\new.map"); empty:
    // the caret line as it was.
    QTest::addColumn<QString>("after");

    // The kind travels as an int because the column is declared as int. Leaving out "after" makes
    // it empty, which for a dialog row means that OK without a change must return the line
    // exactly.
    auto row = [](const char* name, const QString& line, K kind, const QString& shown,
                  const QString& after = {}) {
        QTest::newRow(name) << line << int(kind) << shown << after;
    };
    // Shared by the rows that differ only in indent, leading text, separators or comment, which
    // must not affect the dialog. House code 13 opens as Item=0: on opening, Item is a position in
    // the list, not the code.
    const QString house = QStringLiteral("XYDropDown 5 edit X=10 Y=20 Item=0");

    // Prefixes and lines that are not commands.
    row("two blanks", "  !SET_HOUSE 13 10 20", K::Dialog, house);
    row("tab", "\t!SET_HOUSE 13 10 20", K::Dialog, house);
    row("other text", "abc !SET_HOUSE 13 10 20", K::Dialog, house);
    row("tabs between", "!SET_HOUSE\t13\t10\t20", K::Dialog, house);
    row("comment", "!SET_HOUSE 13 10 20 //Farm", K::Dialog, house);
    row("empty line", "", K::Nothing, "");
    row("no bang", "SET_HOUSE 13 10 20", K::Nothing, "");
    row("!X", "!X", K::Nothing, "");
    row("bang alone", "!", K::Nothing, "");
    // The line has six characters but is treated like "!X" alone, so the leading blanks must not
    // count towards the command.
    row("indented !X", "    !X", K::Nothing, "");

    // Unknown commands.
    row("bang with parameters", "! 5 6", K::Messages, "W:Error: Command: \"! 5 6\" Is unknown");
    // The trailing blanks make this a command with an unknown word, unlike "!" alone, and the
    // message quotes them as they stand.
    row("bang and blanks", "!   ", K::Messages, "W:Error: Command: \"!   \" Is unknown");
    row("SET_MULTIPLAYER", "!SET_MULTIPLAYER", K::Messages,
        "W:Error: Command: \"!SET_MULTIPLAYER\" Is unknown");
    // The message quotes the command without the line's indent.
    row("NULL", "  !NULL", K::Messages, "W:Error: Command: \"!NULL\" Is unknown");
    // Keywords are case-sensitive.
    row("lower case", "!set_house 13 10 20", K::Messages,
        "W:Error: Command: \"!set_house 13 10 20\" Is unknown");
    row("bang last", "abc!", K::Messages, "W:Error: Command: \"abc!\" Is unknown");
    // The first word of a two-word keyword is no command by itself. With the second word present
    // but no value, as in "RECRUTS without value", the complaint is about the parameter instead.
    row("first word of two alone", "!SET_AI_CHARACTER", K::Messages,
        "W:Error: Command: \"!SET_AI_CHARACTER\" Is unknown");
    row("unknown second word", "!SET_AI_CHARACTER NOTHING 5", K::Messages,
        "W:Error: Command: \"!SET_AI_CHARACTER NOTHING 5\" Is unknown");

    // Commands without a dialog.
    row("SET_AI_PLAYER", "!SET_AI_PLAYER", K::Messages,
        "I:As there are no parameters for AI Team, there is no dialog.");
    row("SET_GROUP_FOOD", "!SET_GROUP_FOOD", K::Messages,
        "I:As there are no parameters for Set Group Condition to Full, there is no dialog.");
    // A single 255 turns CLEAR_UP into a command without a dialog; with three parameters the same
    // keyword opens one, as in the area row below.
    row("CLEAR_UP 255", "!CLEAR_UP 255", K::Messages,
        "I:As there are no parameters for Clear All, there is no dialog.");

    // Goals and messages.
    row("ADD_GOAL 2", "!ADD_GOAL 2 0 5 10", K::Dialog, "XY 34 edit X=5 Y=10");
    // The line gains a comment although nothing was changed, so a goal needs its own "after" text.
    // The first parameter 3 means buildings and opens as Condition=0; the second is Status and the
    // fourth the player.
    row("ADD_GOAL 3", "!ADD_GOAL 3 0 0 2", K::Dialog,
        "NumDropDownDropDown 19 edit Condition=0 Status=0 Player=2",
        "!ADD_GOAL 3 0 0 2 //Retain important buildings of player 2");
    row("ADD_GOAL 5", "!ADD_GOAL 5 0 0 2", K::Messages,
        "W:Error with first parameter: 5: Invalid value. Choose 2 for show message, 3 for "
        "buildings or 4 for troups");
    // "02" is refused although its value is 2, and the message quotes it with its zero: the goal
    // type is matched as text, not as a number.
    row("ADD_GOAL 02", "!ADD_GOAL 02 0 5 10", K::Messages,
        "W:Error with first parameter: 02: Invalid value. Choose 2 for show message, 3 for "
        "buildings or 4 for troups");
    row("ADD_GOAL bad status", "!ADD_GOAL 3 2 0 1", K::Messages,
        "W:Error with second parameter: 2: Invalid value. Choose 0 for save or 1 for destroy");
    // First parameter 4 opens as Condition=1, second parameter 1 as Status=1, and the third does
    // not appear in the dialog.
    row("ADD_LOST_GOAL", "!ADD_LOST_GOAL 4 1 0 3", K::Dialog,
        "NumDropDownDropDown 20 edit Condition=1 Status=1 Player=3",
        "!ADD_LOST_GOAL 4 1 0 3 //Destroy all troops of player 3");
    // A missing parameter is quoted as empty text, hence the two colons with only a blank between
    // them.
    row("ADD_GOAL message without delay", "!ADD_GOAL 2 0 5", K::Messages,
        "W:Error with fourth parameter: : Not inside valid range.");

    // Clear-up.
    row("CLEAR_UP area", "!CLEAR_UP 10 12 5", K::Dialog, "XYNum 21 edit X=10 Y=12 Radius=5");

    // Citizens, animals, houses.
    row("SET_UNIT citizen", "!SET_UNIT 3 10 10", K::Dialog, "XYDropDown 6 edit X=10 Y=10 Item=8");
    // The first parameter picks the dialog: code 3 opens number 6, code 25 number 7, each with its
    // own list positions. Code 20 in the next row belongs to neither.
    row("SET_UNIT animal", "!SET_UNIT 25 10 10", K::Dialog, "XYDropDown 7 edit X=10 Y=10 Item=2");
    row("SET_UNIT 20", "!SET_UNIT 20 10 10", K::Messages,
        "W:Error with first parameter: 20: Not inside valid range.");
    row("SET_HOUSE 26", "!SET_HOUSE 26 10 10", K::Messages,
        "W:Error with first parameter: 26: Not inside valid range.");
    // The valid house codes have gaps: 28 is accepted while 26 is not. So a check against a lowest
    // and a highest code would not do.
    row("SET_HOUSE 28", "!SET_HOUSE 28 10 10", K::Dialog, "XYDropDown 5 edit X=10 Y=10 Item=10");
    row("BLOCK_HOUSE 26", "!BLOCK_HOUSE 26", K::Messages,
        "W:Error with first parameter: 26: Not inside valid range.");
    row("RELEASE_HOUSE 26", "!RELEASE_HOUSE 26", K::Messages,
        "W:Error with first parameter: 26: Not inside valid range.");
    row("BLOCK_HOUSE 40", "!BLOCK_HOUSE 40", K::Messages,
        "W:Error with first parameter: 40: Not inside valid range.");
    row("BLOCK_HOUSE 13", "!BLOCK_HOUSE 13", K::Dialog, "DropDown 9 edit Item=0 Text=\"\"");
    // Code 1 opens at position 4, so a list position cannot be worked out from the code alone.
    row("SET_UNIT_BY_STOCK", "!SET_UNIT_BY_STOCK 1", K::Dialog, "DropDown 8 edit Item=4 Text=\"\"");
    row("SET_UNIT_BY_STOCK 14", "!SET_UNIT_BY_STOCK 14", K::Messages,
        "W:Error with first parameter: 14: Not inside valid range.");

    // Troops and AI defence.
    row("SET_GROUP bad type", "!SET_GROUP 10 5 5 0 1 5", K::Messages,
        "W:Error with first parameter: 10: Invalid value. Use 14 to 29 for troop type");
    row("SET_GROUP bad facing", "!SET_GROUP 14 5 5 9 1 5", K::Messages,
        "W:Error with fourth parameter: 9: Invalid value. Use 0 to 7 for facing direction");
    // Type 14 opens as TroupType=0, and the remaining parameters are X, Y, direction, rows and men
    // in that order. The line carries nothing for the other fields, which stay at zero or false.
    row("SET_GROUP", "!SET_GROUP 14 5 6 2 3 12", K::Dialog,
        "Troup 32 edit X=5 Y=6 Direction=2 TroupType=0 Rows=3 Men=12 DirectionAfterMove=0 "
        "MoveTo=0,0 AttackTo=0,0 FullCondition=false");
    row("SET_GROUP fifth not a number", "!SET_GROUP 14 5 6 2 x 12", K::Messages,
        "W:Error with fifth parameter: x: Not inside valid range.");
    row("SEND_GROUP bad facing", "!SEND_GROUP 4 5 8", K::Messages,
        "W:Error with third parameter: 8: Invalid value. Use 0 to 7 for facing direction");
    row("SEND_GROUP", "!SEND_GROUP 4 5 7", K::Dialog, "XYDir 31 edit X=4 Y=5 Direction=7");
    row("SET_AI_DEFENSE bad facing", "!SET_AI_DEFENSE 5 5 9 0 5 0", K::Messages,
        "W:Error with third parameter: 9: Invalid value. Use 0 to 7 for facing direction");
    // The third parameter, 9, is a bad facing too, yet only the fourth is reported: the group is
    // checked before the facing, and checking ends at the first error. Reordering the checks would
    // change this message.
    row("SET_AI_DEFENSE bad group", "!SET_AI_DEFENSE 5 5 9 4 5 0", K::Messages,
        "W:Error with fourth parameter: 4: Invalid value. Use 0 to 3 for troop type");
    row("SET_AI_DEFENSE bad line", "!SET_AI_DEFENSE 5 5 1 2 5 2", K::Messages,
        "W:Error with sixth parameter: 2: Invalid value. Use 0 for front line or 1 for back line");
    // The radius is the fifth parameter, behind direction and group, so 7 becomes Radius although
    // the dump shows it earlier.
    row("SET_AI_DEFENSE", "!SET_AI_DEFENSE 5 6 1 2 7 1", K::Dialog,
        "AIDefence 40 edit X=5 Y=6 Radius=7 Direction=1 Group=2 Line=1");

    // Colours.
    row("SET_NEW_REMAP seven", "!SET_NEW_REMAP 1 2 3 4 5 6 7", K::Messages,
        "W:Error: : Not inside valid range.");
    row("SET_NEW_REMAP named", "!SET_NEW_REMAP 24 25 27 28 29 30 30 31", K::Dialog,
        "DropDown 43 edit Item=0 Text=\"24 25 27 28 29 30 30 31\"");
    // Values that match no named colour open as Item=60, and Text carries the eight numbers
    // without the comment. SET_MAP_COLOR uses the same position for its single number.
    row("SET_NEW_REMAP custom", "!SET_NEW_REMAP 1 2 3 4 5 6 7 8 //Custom", K::Dialog,
        "DropDown 43 edit Item=60 Text=\"1 2 3 4 5 6 7 8\"");
    row("SET_MAP_COLOR named", "!SET_MAP_COLOR 43", K::Dialog,
        "DropDown 42 edit Item=4 Text=\"43\"");
    row("SET_MAP_COLOR custom", "!SET_MAP_COLOR 7", K::Dialog,
        "DropDown 42 edit Item=60 Text=\"7\"");

    // Wares, weapons, alliances.
    row("ADD_WARE 12345", "!ADD_WARE 5 12345", K::Dialog, "NumDropDown 11 edit Item=5 Num=12345");
    row("ADD_WARE 28", "!ADD_WARE 28 1", K::Messages,
        "W:Error with first parameter: 28: Not inside valid range.");
    row("ADD_WEAPON 15", "!ADD_WEAPON 15 3", K::Messages,
        "W:Error with first parameter: 15: Not inside valid range.");
    row("ADD_WEAPON 16", "!ADD_WEAPON 16 3", K::Dialog, "NumDropDown 12 edit Item=0 Num=3");
    // The order is the reverse of ADD_WARE: here the first parameter goes to Num and the second to
    // Item.
    row("SET_ALLIANCE", "!SET_ALLIANCE 2 1", K::Dialog, "NumDropDown 13 edit Item=1 Num=2");
    row("SET_ALLIANCE bad state", "!SET_ALLIANCE 2 5", K::Messages,
        "W:Error with second parameter: 5: Not inside valid range.");

    // Two-word keywords.
    row("RECRUTS", "!SET_AI_CHARACTER RECRUTS 5", K::Dialog, "Num 24 edit Num=5");
    // Parameters are counted after the whole two-word keyword, so the missing value is the first
    // parameter, not the second.
    row("RECRUTS without value", "!SET_AI_CHARACTER RECRUTS", K::Messages,
        "W:Error with first parameter: : Not inside valid range.");
    row("TROUP_PARAM", "!SET_AI_CHARACTER TROUP_PARAM 2 6 3", K::Dialog,
        "XYDropDown 39 edit X=6 Y=3 Item=2");
    row("TROUP_PARAM 4", "!SET_AI_CHARACTER TROUP_PARAM 4 6 3", K::Messages,
        "W:Error with first parameter: 4: Not inside valid range.");

    // Positions and numbers.
    row("SET_STREET", "!SET_STREET 4 5", K::Dialog, "XY 1 edit X=4 Y=5");
    row("SET_STOCK", "!SET_STOCK 3 4", K::Dialog, "XY 41 edit X=3 Y=4");
    // A negative coordinate is accepted and shown as it is.
    row("ATTACK_POSITION", "!ATTACK_POSITION -1 8", K::Dialog, "XY 33 edit X=-1 Y=8");
    row("SET_HOUSE_DAMAGE", "!SET_HOUSE_DAMAGE 40", K::Dialog, "Num 14 edit Num=40");

    // Missing and non-numeric parameters.
    row("nothing after the keyword", "!SET_HOUSE", K::Messages,
        "W:Error with first parameter: : Not inside valid range.");
    row("trailing blank", "!SET_STREET ", K::Messages,
        "W:Error with first parameter: : Not inside valid range.");
    row("second not a number", "!SET_HOUSE 13 abc 20", K::Messages,
        "W:Error with second parameter: abc: Not inside valid range.");
    row("third missing", "!SET_HOUSE 13 10", K::Messages,
        "W:Error with third parameter: : Not inside valid range.");
    row("check before conversion", "!SET_HOUSE abc 10 20", K::Messages,
        "W:Error with first parameter: abc: Not inside valid range.");
    // The number does not fit 32 bits, so it is handled like text that is no number, and the
    // message quotes it in full.
    row("outside 32 bits", "!SET_UNIT 99999999999 1 1", K::Messages,
        "W:Error with first parameter: 99999999999: Not inside valid range.");
    row("amount not a number", "!ADD_WARE 5 abc", K::Messages,
        "W:Error with second parameter: abc: Not inside valid range.");

    // The map file and the AI attack.
    row("SET_MAP quoted", "  !SET_MAP \"maps\\my map.map\" //x", K::MapFile, "maps\\my map.map",
        "  !SET_MAP \"maps\\new.map\" //x");
    // An unquoted name is read as well, but the new name is written in quotes.
    row("SET_MAP plain", "!SET_MAP plain.map", K::MapFile, "plain.map",
        "!SET_MAP \"maps\\new.map\"");
    row("SET_MAP nothing", "!SET_MAP", K::MapFile, "", "!SET_MAP \"maps\\new.map\"");
    row("SET_AI_ATTACK", "!SET_AI_ATTACK TYPE 1", K::AIAttackBlock, "");
    row("COPY_AI_ATTACK", "\t!COPY_AI_ATTACK 4", K::AIAttackBlock, "");
}

void TestLineEdit::caretLine() {
    QFETCH(QString, line);
    QFETCH(int, kind);
    QFETCH(QString, shown);
    QFETCH(QString, after);

    TLineEditPlan plan = PlanLineEdit(line);
    // Compared before the switch: a wrong kind ends the test here, so the branch taken is the one
    // the row was written for.
    QCOMPARE(int(plan.Kind), kind);
    switch (plan.Kind) {
    case K::Messages:
        QCOMPARE(Messages(plan.Messages), shown);
        break;
    case K::Dialog:
        QCOMPARE(DumpParameters(plan.Dialog.Object), shown);
        // Plays an OK without edits and has to come before LineAfterOK: Item opens as a list
        // position but is written to the line as a code.
        ConfirmUnchanged(plan.Dialog);
        // An unchanged line comes back character for character, tabs included, whereas a changed
        // one has its values rewritten with single blanks.
        QCOMPARE(LineAfterOK(plan), after.isEmpty() ? line : after);
        break;
    case K::MapFile:
        QCOMPARE(plan.MapFilePreset, shown);
        // There is no fallback to the caret line here, so every map-file row must give its "after"
        // text.
        QCOMPARE(MapFileLineAfterOK(plan, QStringLiteral("maps\\new.map")), after);
        break;
    case K::Nothing:
    case K::AIAttackBlock:
        QVERIFY(plan.Messages.isEmpty());
        break;
    }
}

// On the line path the troop dialog edits only what the line carries.
void TestLineEdit::troopLineHidesTheTreeOnlyControls() {
    const TLineEditPlan plan = PlanLineEdit(QStringLiteral("!SET_GROUP 14 5 6 2 3 12"));
    QVERIFY(!plan.Dialog.ShowExtra);
    QVERIFY(!plan.Dialog.AllowDefault);
}

void TestLineEdit::changedValuesAreWritten() {
    TLineEditPlan plan = PlanLineEdit(QStringLiteral("  !SET_UNIT 3 10 10 //old"));
    // This must be a reference: a copy would take the new values and leave the plan unchanged.
    // std::get throws if the plan holds another dialog's object.
    auto& unit = std::get<TUlvEditXYDropDownObject>(plan.Dialog.Object);
    unit.X = 44;
    unit.Y = 55;
    unit.Item = 13; // the dialog returns the recruit's code
    QCOMPARE(LineAfterOK(plan), QStringLiteral("  !SET_UNIT 13 44 55 //old"));
}

// A changed line keeps its comment and whatever else stands behind its values; only a comment
// that is the old value's readable name follows the new value, in the same spacing. A goal's
// comment is always written from the goal.
void TestLineEdit::changedLinesKeepWhatTheUserWrote() {
    struct TRow {
        const char* Line;
        std::function<void(TDialogRequest&)> Change;
        const char* After;
    };
    // The explicit reference type matters: without it the lambda would return a copy, not the
    // object inside the request.
    const auto house = [](TDialogRequest& r) -> TUlvEditXYDropDownObject& {
        return std::get<TUlvEditXYDropDownObject>(r.Object);
    };
    const auto num = [](TDialogRequest& r) -> TUlvEditNumObject& {
        return std::get<TUlvEditNumObject>(r.Object);
    };
    // In the tab row, "!SET_HOUSE\t13\t10\t20\t//note" with X=11 becomes "!SET_HOUSE 13 11
    // 20\t//note": tabs between values turn into blanks, but the one before the comment stays. A
    // bare "//" already counts as a comment, so no name is added. "School House is old" is more
    // than the name, so it stays although the house changes.
    const TRow rows[] = {
        {"!SET_HOUSE 11 22 37 //main store", [&](auto& r) { house(r).X = 23; },
         "!SET_HOUSE 11 23 37 //main store"},
        // The quarry's code is 14.
        {"  !SET_HOUSE 13 10 20 //School House", [&](auto& r) { house(r).Item = 14; },
         "  !SET_HOUSE 14 10 20 //Quarry"},
        {"!SET_HOUSE 13 10 20 //  School House  ", [&](auto& r) { house(r).Item = 14; },
         "!SET_HOUSE 14 10 20 //  Quarry  "},
        {"!SET_HOUSE 13 10 20 //School House is old", [&](auto& r) { house(r).Item = 14; },
         "!SET_HOUSE 14 10 20 //School House is old"},
        {"!SET_HOUSE\t13\t10\t20\t//note", [&](auto& r) { house(r).X = 11; },
         "!SET_HOUSE 13 11 20\t//note"},
        {"!SET_HOUSE 13 10 20 //", [&](auto& r) { house(r).X = 11; }, "!SET_HOUSE 13 11 20 //"},
        // Without a comment the line gets the readable name the palette writes.
        {"  !SET_HOUSE 13 10 20", [&](auto& r) { house(r).X = 11; },
         "  !SET_HOUSE 13 11 20 //School House"},
        {"!SET_HOUSE 13 10 20 extra", [&](auto& r) { house(r).X = 11; },
         "!SET_HOUSE 13 11 20 extra //School House"},
        {"!SET_CURR_PLAYER 0 //the player", [&](auto& r) { num(r).Num = 1; },
         "!SET_CURR_PLAYER 1 //the player"},
        {"!SET_AI_CHARACTER RECRUTS 5 //five", [&](auto& r) { num(r).Num = 6; },
         "!SET_AI_CHARACTER RECRUTS 6 //five"},
        {"!SET_GROUP 15 38 40 2 3 9 //axes",
         [](auto& r) { std::get<TUlvEditTroopObject>(r.Object).Men = 10; },
         "!SET_GROUP 15 38 40 2 3 10 //axes"},
        {"!CLEAR_UP 40 45 12 //home valley",
         [](auto& r) { std::get<TUlvEditXYNumObject>(r.Object).Radius = 13; },
         "!CLEAR_UP 40 45 13 //home valley"},
        {"!ADD_WARE 5 12 // Coal",
         [](auto& r) { std::get<TUlvEditNumDropDownObject>(r.Object).Num = 13; },
         "!ADD_WARE 5 13 // Coal"},
        {"!SET_ALLIANCE 2 1",
         [](auto& r) { std::get<TUlvEditNumDropDownObject>(r.Object).Item = 0; },
         "!SET_ALLIANCE 2 0 //Enemies"},
        {"!SET_NEW_REMAP 24 25 27 28 29 30 30 31 // Red",
         [](auto& r) { std::get<TUlvEditDropDownObject>(r.Object).Text = "1 2 3 4 5 6 7 8"; },
         "!SET_NEW_REMAP 1 2 3 4 5 6 7 8 // Custom"},
        {"!ADD_GOAL 2 0 5 10 //hello", [](auto& r) { std::get<TUlvEditXYObject>(r.Object).Y = 20; },
         "!ADD_GOAL 2 0 5 20 //hello"},
        {"!ADD_GOAL 3 0 0 2 //my goal",
         [](auto& r) { std::get<TUlvEditNumDropDownDropDownObject>(r.Object).Player = 3; },
         "!ADD_GOAL 3 0 0 3 //Retain important buildings of player 3"},
    };
    for (const TRow& row : rows) {
        TLineEditPlan plan = PlanLineEdit(QString::fromLatin1(row.Line));
        QCOMPARE(int(plan.Kind), int(K::Dialog));
        // Confirm first, then change: the rows set Item as a code, 14 for the quarry, which is the
        // form the object has after OK and not on opening.
        ConfirmUnchanged(plan.Dialog);
        row.Change(plan.Dialog);
        QCOMPARE(LineAfterOK(plan), QString::fromLatin1(row.After));
    }
    // The map file: a new one keeps the line's comment.
    const TLineEditPlan map = PlanLineEdit(QStringLiteral("!SET_MAP   plain.map  //valley"));
    // Tail keeps the two blanks before the comment, so the new line has the same gap there, while
    // the three blanks after the keyword shrink to one.
    QCOMPARE(map.Tail, QStringLiteral("  //valley"));
    QCOMPARE(MapFileLineAfterOK(map, QStringLiteral("b.map")),
             QStringLiteral("!SET_MAP \"b.map\"  //valley"));
}

// Every keyword of the table, with and without parameters, gets a plan without a failure; the
// unfilled row 46 and rows without a routine never open a dialog of their own.
void TestLineEdit::everyCommandWordIsPlanned() {
    for (int32_t row = 0; row < ObjectTypeCount; ++row) {
        const QString keyword = DialogText.ObjectInfo[std::size_t(row)].Keyword;
        // Eight values are enough even for SET_NEW_REMAP, which takes the most in these tests.
        for (const QString& params : {QString(), QStringLiteral(" 1 2 3 4 5 6 7 8")}) {
            const TLineEditPlan plan = PlanLineEdit(u'!' + keyword + params);
            if (plan.Kind == K::Dialog) {
                // The layout is looked up by the command of the dialog's object, not by the loop's
                // row, because a keyword can lead to another row: SET_UNIT opens 6 or 7 depending
                // on its code.
                const TUlvDlgLayout layout =
                    DialogText.ObjectInfo[std::size_t(CommandOf(plan.Dialog.Object))].Layout;
                QVERIFY2(layout != ulvEditNull && layout != ulvEditNoDlg, qPrintable(keyword));
            }
        }
    }
}

// No GUI application is needed, since the tests only work on dialog requests and never show a
// window. The .moc include below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLineEdit)
#include "test_lineedit.moc"
