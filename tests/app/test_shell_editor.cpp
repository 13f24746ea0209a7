// The script editor's line operations, which the palette, line editing and the page switch use:
// lines counted from 0 with CR LF line ends, the caret row counted from 1 and kept on a line.

#include "ScriptEditor.h"

#include <QtTest>

#include <stdexcept>

using namespace ulv;
using namespace Qt::StringLiterals;

// Checks TScriptEditor and the free function WithCrLf through their visible results: the text,
// line count, caret position and undo steps after each call. Qt Test runs the private slots as
// tests, and one whose name has a _data partner runs once for each row that partner adds. Each run
// builds its own editor, so no state passes between tests and their order does not matter. A
// failed QCOMPARE or QVERIFY returns from the running test, so later checks may rely on earlier
// ones.
class TestShellEditor : public QObject {
    Q_OBJECT

  private slots:
    void withCrLf_data();
    void withCrLf();
    void lines_data();
    void lines();
    void insertLine_data();
    void insertLine();
    void deleteLine_data();
    void deleteLine();
    void setLine();
    void outOfRange();
    void caretRow();
    void caretLineText();
    void caretColumn();
    void oneUndoStepEach();
    void setUp();
};

void TestShellEditor::withCrLf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << u""_s << u""_s;
    QTest::newRow("LF") << u"a\nb\n"_s << u"a\r\nb\r\n"_s;
    QTest::newRow("CR") << u"a\rb"_s << u"a\r\nb"_s;
    QTest::newRow("CR LF kept") << u"a\r\nb"_s << u"a\r\nb"_s;
    // A CR directly before a CR LF is a line end of its own, so "b\r\r\n" becomes b with two line
    // ends. The CR LF pair itself must count once, not as two.
    QTest::newRow("mixed") << u"a\r\n\nb\r\r\n"_s << u"a\r\n\r\nb\r\n\r\n"_s;
}

void TestShellEditor::withCrLf() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(WithCrLf(text), expected);
}

void TestShellEditor::lines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // Empty text has no lines at all, while a lone CR LF below is one empty line. The insert,
    // delete and range tests rely on this difference.
    QTest::newRow("empty") << u""_s << QStringList{};
    QTest::newRow("one line") << u"!SET_MAP"_s << QStringList{"!SET_MAP"};
    QTest::newRow("final line end starts no line") << u"a\r\nb\r\n"_s << QStringList{"a", "b"};
    QTest::newRow("without final line end") << u"a\r\nb"_s << QStringList{"a", "b"};
    QTest::newRow("LF made CR LF") << u"a\nb\n"_s << QStringList{"a", "b"};
    QTest::newRow("only a line end") << u"\r\n"_s << QStringList{""};
    QTest::newRow("empty lines") << u"\r\n\r\nx"_s << QStringList{"", "", "x"};
    QTest::newRow("not ASCII") << u"Šš ÿ\r\nЖук"_s << QStringList{"Šš ÿ", "Жук"};
}

void TestShellEditor::lines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    TScriptEditor editor;
    editor.SetScriptText(text);
    QCOMPARE(editor.ScriptText(), WithCrLf(text));
    // The count is checked before the loop, so Line(i) is not asked for a line the editor lacks.
    QCOMPARE(editor.LineCount(), lines.size());
    QCOMPARE(editor.Lines(), lines);
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(editor.Line(i), lines[i]);
}

void TestShellEditor::insertLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("into the empty text") << u""_s << 0 << u"x"_s;
    QTest::newRow("before the first") << u"a\r\nb"_s << 0 << u"x\r\na\r\nb"_s;
    QTest::newRow("between") << u"a\r\nb"_s << 1 << u"a\r\nx\r\nb"_s;
    // Appending keeps the text's ending as it was: without a final line end the new line gets
    // none, and in the next row, which has one, x is followed by CR LF.
    QTest::newRow("append, no final line end") << u"a\r\nb"_s << 2 << u"a\r\nb\r\nx"_s;
    QTest::newRow("append, final line end") << u"a\r\nb\r\n"_s << 2 << u"a\r\nb\r\nx\r\n"_s;
    QTest::newRow("before the last, final line end")
        << u"a\r\nb\r\n"_s << 1 << u"a\r\nx\r\nb\r\n"_s;
    QTest::newRow("append to an empty line") << u"\r\n"_s << 1 << u"\r\nx\r\n"_s;
    // Scintilla counts positions in UTF-8 bytes, and "Жук" is 3 characters but 6 bytes. An insert
    // position worked out in characters would fall inside the first line.
    QTest::newRow("not ASCII before it") << u"Жук\r\nb"_s << 1 << u"Жук\r\nx\r\nb"_s;
}

void TestShellEditor::insertLine() {
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QString, expected);
    TScriptEditor editor;
    editor.SetScriptText(text);
    // Taken before the insert, since it also tells below which rows are appends.
    const int before = editor.LineCount();
    editor.InsertLine(index, u"x"_s);
    QCOMPARE(editor.ScriptText(), expected);
    QCOMPARE(editor.LineCount(), before + 1);
    QCOMPARE(editor.Line(index), u"x"_s);

    // Appending is inserting at the count.
    TScriptEditor appended;
    appended.SetScriptText(text);
    if (index == before) {
        appended.AppendLine(u"x"_s);
        QCOMPARE(appended.ScriptText(), expected);
    }
}

void TestShellEditor::deleteLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the only line") << u"a"_s << 0 << u""_s;
    QTest::newRow("the only line with its line end") << u"a\r\n"_s << 0 << u""_s;
    QTest::newRow("first") << u"a\r\nb"_s << 0 << u"b"_s;
    // With no line end after it, the last line must take the one before it along. Removing just
    // "b" would leave "a\r\n" instead of "a".
    QTest::newRow("last, no final line end") << u"a\r\nb"_s << 1 << u"a"_s;
    QTest::newRow("last, final line end") << u"a\r\nb\r\n"_s << 1 << u"a\r\n"_s;
    QTest::newRow("middle") << u"a\r\nb\r\nc"_s << 1 << u"a\r\nc"_s;
    QTest::newRow("an empty line") << u"a\r\n\r\nc"_s << 1 << u"a\r\nc"_s;
}

void TestShellEditor::deleteLine() {
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QString, expected);
    TScriptEditor editor;
    editor.SetScriptText(text);
    const int before = editor.LineCount();
    editor.DeleteLine(index);
    QCOMPARE(editor.ScriptText(), expected);
    // Holds for the only line too: the count goes from 1 to 0, because the text left is empty.
    QCOMPARE(editor.LineCount(), before - 1);
}

void TestShellEditor::setLine() {
    TScriptEditor editor;
    editor.SetScriptText(u"!SET_HOUSE 1 2 3\r\n!SET_STREET 4 5\r\n"_s);
    editor.SetLine(1, u"!SET_FIELD 7 8 // Äcker"_s);
    QCOMPARE(editor.ScriptText(), u"!SET_HOUSE 1 2 3\r\n!SET_FIELD 7 8 // Äcker\r\n"_s);
    // A null string empties the line but keeps its line end, so the line count stays 2.
    editor.SetLine(0, QString());
    QCOMPARE(editor.ScriptText(), u"\r\n!SET_FIELD 7 8 // Äcker\r\n"_s);
}

void TestShellEditor::outOfRange() {
    TScriptEditor editor;
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, editor.Line(0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, editor.DeleteLine(0));
    // Index 0 is the one valid place to insert in empty text, as the count is 0.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, editor.InsertLine(1, u"x"_s));
    editor.SetScriptText(u"a\r\nb\r\n"_s);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, editor.Line(2));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, editor.Line(-1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, editor.SetLine(2, u"x"_s));
    // Inserting accepts the count itself, here 2, as an append, so 3 is the first index refused.
    // Line and SetLine already refuse 2.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, editor.InsertLine(3, u"x"_s));
    // The refused calls must leave the text untouched.
    QCOMPARE(editor.ScriptText(), u"a\r\nb\r\n"_s);
}

void TestShellEditor::caretRow() {
    TScriptEditor editor;
    QCOMPARE(editor.CaretRow(), 1);
    editor.SetCaretRow(5);
    // The row stays 1 even when there are no lines, so it can't be turned into a line index
    // without checking the count.
    QCOMPARE(editor.CaretRow(), 1);

    editor.SetScriptText(u"first line\r\nsecond\r\nthird line\r\n"_s);
    editor.SetCaretRow(3);
    QCOMPARE(editor.CaretRow(), 3);
    editor.SetCaretRow(0);
    QCOMPARE(editor.CaretRow(), 1);
    editor.SetCaretRow(99);
    QCOMPARE(editor.CaretRow(), 3);

    // The empty place after the final line end counts as the last line.
    editor.setCursorPosition(3, 0);
    QCOMPARE(editor.CaretRow(), 3);

    // The caret keeps its column where the line is long enough.
    editor.setCursorPosition(0, 8);
    editor.SetCaretRow(3);
    int line = -1;
    int index = -1;
    editor.getCursorPosition(&line, &index);
    QCOMPARE(line, 2);
    QCOMPARE(index, 8);
    editor.SetCaretRow(2);
    editor.getCursorPosition(&line, &index);
    QCOMPARE(line, 1);
    QCOMPARE(index, 6); // "second" ends before column 8
}

void TestShellEditor::caretLineText() {
    TScriptEditor editor;
    QCOMPARE(editor.CaretLineText(), QString());
    // There is no line to replace in empty text, so the call has to create the first one.
    editor.SetCaretLineText(u"!SET_MAP \"x.map\""_s);
    QCOMPARE(editor.ScriptText(), u"!SET_MAP \"x.map\""_s);

    editor.SetScriptText(u"a\r\nb\r\nc"_s);
    editor.SetCaretRow(2);
    QCOMPARE(editor.CaretLineText(), u"b"_s);
    editor.SetCaretLineText(u"!SET_STREET 1 2"_s);
    QCOMPARE(editor.ScriptText(), u"a\r\n!SET_STREET 1 2\r\nc"_s);
    QCOMPARE(editor.CaretRow(), 2);
}

void TestShellEditor::caretColumn() {
    TScriptEditor editor;
    editor.SetScriptText(u"Жук abc\r\nx"_s);
    editor.setCursorPosition(0, 0);
    QCOMPARE(editor.CaretColumn(), 1);
    // Columns count characters from 1: index 4 lies after "Жук" and the space, giving 5. Counted
    // in UTF-8 bytes it would be 8.
    editor.setCursorPosition(0, 4);
    QCOMPARE(editor.CaretColumn(), 5);
    editor.setCursorPosition(1, 1);
    QCOMPARE(editor.CaretRow(), 2);
    QCOMPARE(editor.CaretColumn(), 2);
}

void TestShellEditor::oneUndoStepEach() {
    TScriptEditor editor;
    editor.SetScriptText(u"a\r\nb"_s);
    // Drops the undo history left by setting the text, so that the undo calls below meet just the
    // insert and the delete.
    editor.SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    editor.InsertLine(1, u"x"_s);
    editor.DeleteLine(0);
    QCOMPARE(editor.ScriptText(), u"x\r\nb"_s);
    // One undo must bring back "a" together with its line end. If the edit were recorded in
    // several steps, a partial text would show here.
    editor.undo();
    QCOMPARE(editor.ScriptText(), u"a\r\nx\r\nb"_s);
    editor.undo();
    QCOMPARE(editor.ScriptText(), u"a\r\nb"_s);
}

// Not one of the names Qt Test treats specially, such as init or initTestCase, so it runs once as
// an ordinary test.
void TestShellEditor::setUp() {
    TScriptEditor editor;
    QCOMPARE(editor.objectName(), u"SynEdit"_s);
    QCOMPARE(editor.eolMode(), QsciScintilla::EolWindows);
    QCOMPARE(editor.whitespaceVisibility(), QsciScintilla::WsVisible);
    QVERIFY(editor.autoIndent());
    QVERIFY(!editor.indentationsUseTabs());
    QCOMPARE(editor.marginWidth(0), 0);
    QCOMPARE(editor.marginWidth(1), 0);
    QVERIFY(editor.isUtf8());
    QCOMPARE(editor.contextMenuPolicy(), Qt::CustomContextMenu);
    // The options are a bit mask, so just this flag is tested and others may be set.
    QVERIFY(editor.SendScintilla(QsciScintilla::SCI_GETVIRTUALSPACEOPTIONS) &
            QsciScintilla::SCVS_USERACCESSIBLE);
    // Typed line ends are CR LF too.
    editor.SetScriptText(u"ab"_s);
    editor.setCursorPosition(0, 1);
    // The caret stands between a and b. Auto-indent is on, but "a" has no indentation to carry
    // over, so the line end is the sole change.
    QTest::keyClick(&editor, Qt::Key_Return);
    QCOMPARE(editor.ScriptText(), u"a\r\nb"_s);
}

// Supplies main with a QApplication, which must exist before any editor widget is built.
QTEST_MAIN(TestShellEditor)
#include "test_shell_editor.moc"
