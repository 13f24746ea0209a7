// The script editor's line operations, which the palette, line editing and the page switch use:
// lines counted from 0 with CR LF line ends, the caret row counted from 1 and kept on a line.
// Its highlighter, the positions the search converts, which changes count as edits, the
// trailing blanks of edited lines, the redo keys, the caret of a right click and the NULs of
// pasted and dropped text.

#include "ScriptEditor.h"
#include "ScriptLexer.h"
#include "text/ScriptTokenizer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include <stdexcept>

using namespace ulv;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(ulv::TTextPos)

class TestScriptEditor : public QObject {
    Q_OBJECT

  private slots:
    void withCrLf_data();
    void withCrLf();
    void scriptTextWithCrLf_data();
    void scriptTextWithCrLf();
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
    void highlighter_data();
    void highlighter();
    void highlighterRestylesWhatChanged();
    void positions_data();
    void positions();
    void textEdited();
    void trailingBlanks();
    void trailingBlanksAndUndo();
    void fillOverTheSameText_data();
    void fillOverTheSameText();
    void undoRedoKeys_data();
    void undoRedoKeys();
    void rightClickPlacesTheCaret_data();
    void rightClickPlacesTheCaret();
    void pastedAndDroppedTextKeepsItsNuls_data();
    void pastedAndDroppedTextKeepsItsNuls();
};

namespace {

// The styles of a text's characters, one letter each, lines separated by "|" (line ends left
// out): D default, I identifier, K keyword, N number, S quoted text, C comment, Y symbol.
QString StyleLetters(TScriptEditor& editor) {
    static const QString letters = u"DIKNSCY"_s;
    editor.SendScintilla(QsciScintilla::SCI_COLOURISE, 0ul, -1L);
    QStringList lines;
    for (int line = 0; line < editor.LineCount(); ++line) {
        QString styles;
        const qsizetype length = editor.Line(line).size();
        for (qsizetype column = 0; column < length; ++column) {
            const long position = editor.BytePosition({line, column});
            const long style = editor.SendScintilla(QsciScintilla::SCI_GETSTYLEAT,
                                                    static_cast<unsigned long>(position));
            styles += style >= 0 && style < letters.size() ? letters[style] : u'?';
        }
        lines << styles;
    }
    return lines.join(u'|');
}

} // namespace

void TestScriptEditor::withCrLf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << u""_s << u""_s;
    QTest::newRow("LF") << u"a\nb\n"_s << u"a\r\nb\r\n"_s;
    QTest::newRow("CR") << u"a\rb"_s << u"a\r\nb"_s;
    QTest::newRow("CR LF kept") << u"a\r\nb"_s << u"a\r\nb"_s;
    QTest::newRow("mixed") << u"a\r\n\nb\r\r\n"_s << u"a\r\n\r\nb\r\n\r\n"_s;
    QTest::newRow("no line end") << u"abc"_s << u"abc"_s;
    QTest::newRow("CR at the end") << u"a\r\nb\r"_s << u"a\r\nb\r\n"_s;
    QTest::newRow("LF after CR LF lines") << u"a\r\nb\r\nc\nd"_s << u"a\r\nb\r\nc\r\nd"_s;
    QTest::newRow("LF first") << u"\nab\r\n"_s << u"\r\nab\r\n"_s;
    QTest::newRow("CR alone after CR LF lines") << u"a\r\nb\rc\r\n"_s << u"a\r\nb\r\nc\r\n"_s;
    QTest::newRow("LF CR") << u"a\n\rb"_s << u"a\r\n\r\nb"_s;
    QTest::newRow("CR CR LF") << u"a\r\r\nb"_s << u"a\r\n\r\nb"_s;
    QTest::newRow("only CR LF") << u"\r\n\r\n"_s << u"\r\n\r\n"_s;
    QTest::newRow("CR alone") << u"\r"_s << u"\r\n"_s;
    // Characters of several bytes next to the line ends: the editor's line ends are checked on
    // its UTF-8 bytes.
    QTest::newRow("CR LF after not ASCII") << u"Жук\r\nŠš"_s << u"Жук\r\nŠš"_s;
    QTest::newRow("LF after not ASCII") << u"Жук\nŠš\r\n"_s << u"Жук\r\nŠš\r\n"_s;
    QTest::newRow("CR before not ASCII") << u"a\rÿ€\r\n"_s << u"a\r\nÿ€\r\n"_s;
    QTest::newRow("four-byte character") << u"😀\n😀"_s << u"😀\r\n😀"_s;
    // A NUL is a character like any other; the text goes on behind it.
    QTest::newRow("NUL before a line end") << u"a\0\nb\0c"_s << u"a\0\r\nb\0c"_s;
    QTest::newRow("NUL first and last") << u"\0\r\n\0"_s << u"\0\r\n\0"_s;
}

void TestScriptEditor::withCrLf() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(WithCrLf(text), expected);
}

void TestScriptEditor::scriptTextWithCrLf_data() {
    withCrLf_data();
}

void TestScriptEditor::scriptTextWithCrLf() {
    // The document holds the text as it was put there (pasted, loaded), line ends unconverted;
    // the text read for the reader has CR LF line ends, as WithCrLf makes them.
    QFETCH(QString, text);
    QFETCH(QString, expected);
    TScriptEditor editor;
    const QByteArray bytes = text.toUtf8();
    editor.SendScintilla(QsciScintilla::SCI_APPENDTEXT, static_cast<uintptr_t>(bytes.size()),
                         bytes.constData());
    QCOMPARE(editor.ScriptText(), text);
    QCOMPARE(editor.ScriptTextWithCrLf(), expected);
    // The editor's bytes are read, not changed.
    QCOMPARE(editor.ScriptText(), text);
}

void TestScriptEditor::lines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << u""_s << QStringList{};
    QTest::newRow("one line") << u"!SET_MAP"_s << QStringList{"!SET_MAP"};
    QTest::newRow("final line end starts no line") << u"a\r\nb\r\n"_s << QStringList{"a", "b"};
    QTest::newRow("without final line end") << u"a\r\nb"_s << QStringList{"a", "b"};
    QTest::newRow("LF made CR LF") << u"a\nb\n"_s << QStringList{"a", "b"};
    QTest::newRow("only a line end") << u"\r\n"_s << QStringList{""};
    QTest::newRow("empty lines") << u"\r\n\r\nx"_s << QStringList{"", "", "x"};
    QTest::newRow("not ASCII") << u"Šš ÿ\r\nЖук"_s << QStringList{"Šš ÿ", "Жук"};
    // The line ends are checked on the editor's UTF-8 bytes: a lone CR or LF is found next to
    // characters of several bytes too.
    QTest::newRow("LF after not ASCII") << u"Жук\nb\r\nc"_s << QStringList{"Жук", "b", "c"};
    QTest::newRow("CR after not ASCII") << u"a\r\nŠš\rc"_s << QStringList{"a", "Šš", "c"};
    QTest::newRow("LF first") << u"\na\r\nb"_s << QStringList{"", "a", "b"};
    QTest::newRow("CR last") << u"a\r\nb\r"_s << QStringList{"a", "b"};
    QTest::newRow("CR LF reversed") << u"a\n\rb"_s << QStringList{"a", "", "b"};
    QTest::newRow("NUL inside lines")
        << u"a\0b\r\n\0\r\nc\0"_s << QStringList{u"a\0b"_s, u"\0"_s, u"c\0"_s};
}

void TestScriptEditor::lines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    TScriptEditor editor;
    QVERIFY(editor.SetScriptText(text));
    QCOMPARE(editor.ScriptText(), WithCrLf(text));
    QCOMPARE(editor.LineCount(), lines.size());
    QCOMPARE(editor.Lines(), lines);
    // The page's text as the reader takes it, and the whole text selected.
    QCOMPARE(editor.ScriptTextWithCrLf(), WithCrLf(text));
    editor.selectAll();
    QCOMPARE(editor.SelectedText(), WithCrLf(text));
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(editor.Line(i), lines[i]);
}

void TestScriptEditor::insertLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("into the empty text") << u""_s << 0 << u"x"_s;
    QTest::newRow("before the first") << u"a\r\nb"_s << 0 << u"x\r\na\r\nb"_s;
    QTest::newRow("between") << u"a\r\nb"_s << 1 << u"a\r\nx\r\nb"_s;
    QTest::newRow("append, no final line end") << u"a\r\nb"_s << 2 << u"a\r\nb\r\nx"_s;
    QTest::newRow("append, final line end") << u"a\r\nb\r\n"_s << 2 << u"a\r\nb\r\nx\r\n"_s;
    QTest::newRow("before the last, final line end")
        << u"a\r\nb\r\n"_s << 1 << u"a\r\nx\r\nb\r\n"_s;
    QTest::newRow("append to an empty line") << u"\r\n"_s << 1 << u"\r\nx\r\n"_s;
    QTest::newRow("not ASCII before it") << u"Жук\r\nb"_s << 1 << u"Жук\r\nx\r\nb"_s;
    QTest::newRow("NUL before it") << u"a\0b\r\nc"_s << 1 << u"a\0b\r\nx\r\nc"_s;
}

void TestScriptEditor::insertLine() {
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QString, expected);
    TScriptEditor editor;
    editor.SetScriptText(text);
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

void TestScriptEditor::deleteLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the only line") << u"a"_s << 0 << u""_s;
    QTest::newRow("the only line with its line end") << u"a\r\n"_s << 0 << u""_s;
    QTest::newRow("first") << u"a\r\nb"_s << 0 << u"b"_s;
    QTest::newRow("last, no final line end") << u"a\r\nb"_s << 1 << u"a"_s;
    QTest::newRow("last, final line end") << u"a\r\nb\r\n"_s << 1 << u"a\r\n"_s;
    QTest::newRow("middle") << u"a\r\nb\r\nc"_s << 1 << u"a\r\nc"_s;
    QTest::newRow("an empty line") << u"a\r\n\r\nc"_s << 1 << u"a\r\nc"_s;
}

void TestScriptEditor::deleteLine() {
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QString, expected);
    TScriptEditor editor;
    editor.SetScriptText(text);
    const int before = editor.LineCount();
    editor.DeleteLine(index);
    QCOMPARE(editor.ScriptText(), expected);
    QCOMPARE(editor.LineCount(), before - 1);
}

void TestScriptEditor::setLine() {
    TScriptEditor editor;
    editor.SetScriptText(u"!SET_HOUSE 1 2 3\r\n!SET_STREET 4 5\r\n"_s);
    editor.SetLine(1, u"!SET_FIELD 7 8 // Äcker"_s);
    QCOMPARE(editor.ScriptText(), u"!SET_HOUSE 1 2 3\r\n!SET_FIELD 7 8 // Äcker\r\n"_s);
    editor.SetLine(0, QString());
    QCOMPARE(editor.ScriptText(), u"\r\n!SET_FIELD 7 8 // Äcker\r\n"_s);
}

void TestScriptEditor::outOfRange() {
    TScriptEditor editor;
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, editor.Line(0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, editor.DeleteLine(0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, editor.InsertLine(1, u"x"_s));
    editor.SetScriptText(u"a\r\nb\r\n"_s);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, editor.Line(2));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, editor.Line(-1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, editor.SetLine(2, u"x"_s));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, editor.InsertLine(3, u"x"_s));
    QCOMPARE(editor.ScriptText(), u"a\r\nb\r\n"_s);
}

void TestScriptEditor::caretRow() {
    TScriptEditor editor;
    QCOMPARE(editor.CaretRow(), 1);
    editor.SetCaretRow(5);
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

void TestScriptEditor::caretLineText() {
    TScriptEditor editor;
    QCOMPARE(editor.CaretLineText(), QString());
    editor.SetCaretLineText(u"!SET_MAP \"x.map\""_s);
    QCOMPARE(editor.ScriptText(), u"!SET_MAP \"x.map\""_s);

    editor.SetScriptText(u"a\r\nb\r\nc"_s);
    editor.SetCaretRow(2);
    QCOMPARE(editor.CaretLineText(), u"b"_s);
    editor.SetCaretLineText(u"!SET_STREET 1 2"_s);
    QCOMPARE(editor.ScriptText(), u"a\r\n!SET_STREET 1 2\r\nc"_s);
    QCOMPARE(editor.CaretRow(), 2);
}

void TestScriptEditor::caretColumn() {
    TScriptEditor editor;
    editor.SetScriptText(u"Жук abc\r\nx"_s);
    editor.setCursorPosition(0, 0);
    QCOMPARE(editor.CaretColumn(), 1);
    editor.setCursorPosition(0, 4);
    QCOMPARE(editor.CaretColumn(), 5);
    editor.setCursorPosition(1, 1);
    QCOMPARE(editor.CaretRow(), 2);
    QCOMPARE(editor.CaretColumn(), 2);
    // A NUL before the caret counts as one character.
    editor.SetScriptText(u"a\0b\0cd"_s);
    editor.setCursorPosition(0, 5);
    QCOMPARE(editor.CaretColumn(), 6);
}

void TestScriptEditor::oneUndoStepEach() {
    TScriptEditor editor;
    editor.SetScriptText(u"a\r\nb"_s);
    editor.SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    editor.InsertLine(1, u"x"_s);
    editor.DeleteLine(0);
    QCOMPARE(editor.ScriptText(), u"x\r\nb"_s);
    editor.undo();
    QCOMPARE(editor.ScriptText(), u"a\r\nx\r\nb"_s);
    editor.undo();
    QCOMPARE(editor.ScriptText(), u"a\r\nb"_s);
}

void TestScriptEditor::setUp() {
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
    QVERIFY(editor.SendScintilla(QsciScintilla::SCI_GETVIRTUALSPACEOPTIONS) &
            QsciScintilla::SCVS_USERACCESSIBLE);
    // Typed line ends are CR LF too.
    editor.SetScriptText(u"ab"_s);
    editor.setCursorPosition(0, 1);
    QTest::keyClick(&editor, Qt::Key_Return);
    QCOMPARE(editor.ScriptText(), u"a\r\nb"_s);
}

void TestScriptEditor::highlighter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("styles");
    QTest::newRow("a command with numbers and a comment")
        << u"!SET_UNIT 1 22 3 // the guard"_s << u"YKKKKKKKKDNDNNDNDCCCCCCCCCCCC"_s;
    // The reader takes keywords in capitals only.
    QTest::newRow("a list word in lower case") << u"!set_unit 4"_s << u"YIIIIIIIIDN"_s;
    QTest::newRow("\"!\" alone") << u"!"_s << u"Y"_s;
    QTest::newRow("a word off the list") << u"!SET_FOO x-1"_s << u"YIIIIIIIDIII"_s;
    QTest::newRow("quoted text, not ASCII before it") << u"Жук 12 \"a b\""_s << u"IIIDNNDSSSSS"_s;
    QTest::newRow("quoted text up to the line end") << u"\"ab\r\nc"_s << u"SSS|I"_s;
    QTest::newRow("brace comment over two lines")
        << u"!IF { a\r\nb } 5\r\nTYPE"_s << u"YKKDCCC|CCCDN|KKKK"_s;
    QTest::newRow("symbols") << u"(x),=;"_s << u"YIYYYY"_s;
}

void TestScriptEditor::highlighter() {
    QFETCH(QString, text);
    QFETCH(QString, styles);
    TScriptEditor editor;
    QVERIFY(qobject_cast<TScriptLexer*>(editor.lexer()));
    editor.SetScriptText(text);
    QCOMPARE(StyleLetters(editor), styles);

    // The colours and weights drawn.
    QsciLexer& lexer = *editor.lexer();
    QCOMPARE(lexer.color(int(TScriptStyle::Keyword)), QColor(0x80, 0x00, 0x00));
    QCOMPARE(lexer.color(int(TScriptStyle::Number)), QColor(0xFF, 0x00, 0xFF));
    QVERIFY(lexer.font(int(TScriptStyle::Number)).bold());
    QCOMPARE(lexer.color(int(TScriptStyle::String)), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(lexer.color(int(TScriptStyle::Comment)), QColor(0x00, 0x00, 0xFF));
    QVERIFY(lexer.font(int(TScriptStyle::Comment)).bold());
    QCOMPARE(lexer.color(int(TScriptStyle::Symbol)), QColor(Qt::black));
    QVERIFY(!lexer.font(int(TScriptStyle::Keyword)).bold());
    QVERIFY(lexer.font(int(TScriptStyle::Default)).fixedPitch());
}

void TestScriptEditor::highlighterRestylesWhatChanged() {
    TScriptEditor editor;
    editor.SetScriptText(u"!SET_MAP 1\r\n!SET_HOUSE 2\r\n3\r\n"_s);
    QCOMPARE(StyleLetters(editor), u"YKKKKKKKDN|YKKKKKKKKKDN|N"_s);
    // A brace opened on the first line makes the rest a comment ...
    editor.setCursorPosition(0, 0);
    QTest::keyClick(&editor, Qt::Key_BraceLeft);
    QCOMPARE(StyleLetters(editor), u"CCCCCCCCCCC|CCCCCCCCCCCC|C"_s);
    // ... up to the brace that closes it, on a later line.
    editor.setCursorPosition(1, 0);
    QTest::keyClick(&editor, Qt::Key_BraceRight);
    QCOMPARE(StyleLetters(editor), u"CCCCCCCCCCC|CYKKKKKKKKKDN|N"_s);
    // Undone, both lines are plain again.
    editor.undo();
    editor.undo();
    QCOMPARE(StyleLetters(editor), u"YKKKKKKKDN|YKKKKKKKKKDN|N"_s);
}

void TestScriptEditor::positions_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("backLine");
    QTest::addColumn<int>("backColumn");
    QTest::newRow("start") << u"ab\r\ncd"_s << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("second line") << u"ab\r\ncd"_s << 1 << 1 << 5 << 1 << 1;
    QTest::newRow("Cyrillic before") << u"Жук ab"_s << 0 << 4 << 7 << 0 << 4;
    QTest::newRow("Cyrillic line first") << u"Жук\r\nЖук x"_s << 1 << 4 << 15 << 1 << 4;
    QTest::newRow("outside the BMP") << u"\U0001F600x"_s << 0 << 2 << 4 << 0 << 2;
    QTest::newRow("column beyond the line end") << u"ab\r\ncd"_s << 0 << 9 << 2 << 0 << 2;
    QTest::newRow("line beyond the last") << u"ab\r\ncd"_s << 7 << 0 << 6 << 1 << 2;
    QTest::newRow("NUL before") << u"a\0b\0c\r\nd"_s << 0 << 4 << 4 << 0 << 4;
}

void TestScriptEditor::positions() {
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(int, byte);
    QFETCH(int, backLine);
    QFETCH(int, backColumn);
    TScriptEditor editor;
    editor.SetScriptText(text);
    QCOMPARE(editor.BytePosition({line, column}), long(byte));
    QCOMPARE(editor.CharPosition(byte), (TTextPos{backLine, backColumn}));
}

void TestScriptEditor::textEdited() {
    TScriptEditor editor;
    QSignalSpy edited(&editor, &TScriptEditor::TextEdited);
    // The program's own changes are no edits: their callers mark the document themselves.
    editor.SetScriptText(u"a\r\nb"_s);
    editor.InsertLine(1, u"x"_s);
    editor.SetLine(0, u"y"_s);
    editor.DeleteLine(2);
    editor.SetCaretLineText(u"z"_s);
    QCOMPARE(edited.count(), 0);

    editor.setCursorPosition(0, 1);
    QTest::keyClick(&editor, Qt::Key_Q);
    QVERIFY(edited.count() > 0);
    edited.clear();
    QTest::keyClick(&editor, Qt::Key_Left);
    QCOMPARE(edited.count(), 0);
    editor.undo();
    QVERIFY(edited.count() > 0);
    edited.clear();
    editor.ReplaceText(0, 1, u"Ж"_s);
    QVERIFY(edited.count() > 0);
    QCOMPARE(editor.Line(0), u"Ж"_s);
}

void TestScriptEditor::trailingBlanks() {
    TScriptEditor editor;
    editor.SetScriptText(u"!SET_MAP 1\r\nkept  \r\nlast"_s);
    editor.setCursorPosition(0, 10);
    QTest::keyClicks(&editor, u" 2  "_s);
    // Kept while the caret stays on the line ...
    QCOMPARE(editor.Line(0), u"!SET_MAP 1 2  "_s);
    QTest::keyClick(&editor, Qt::Key_Left);
    QCOMPARE(editor.Line(0), u"!SET_MAP 1 2  "_s);
    // ... gone when it leaves; a line nobody edited keeps its blanks.
    QTest::keyClick(&editor, Qt::Key_Down);
    QCOMPARE(editor.Lines(), (QStringList{"!SET_MAP 1 2", "kept  ", "last"}));

    // A line split with Return loses the blanks before the caret.
    editor.setCursorPosition(2, 4);
    QTest::keyClicks(&editor, u" \t"_s);
    QTest::keyClick(&editor, Qt::Key_Return);
    QCOMPARE(editor.Line(2), u"last"_s);

    // The caret moved by the program counts as well.
    editor.setCursorPosition(1, 6);
    QTest::keyClicks(&editor, u"x "_s);
    editor.SelectText({0, 0}, {0, 3});
    QCOMPARE(editor.Line(1), u"kept  x"_s);

    // So does a click on another line, once the button is up.
    editor.resize(400, 200);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.setCursorPosition(1, 7);
    QTest::keyClicks(&editor, u"y "_s);
    const long first = editor.BytePosition({0, 2});
    const QPoint at(int(editor.SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0ul, first)),
                    int(editor.SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0ul, first)) +
                        2);
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(editor.CaretPos(), (TTextPos{0, 2}));
    QCOMPARE(editor.Line(1), u"kept  xy"_s);
}

void TestScriptEditor::trailingBlanksAndUndo() {
    TScriptEditor editor;
    editor.SetScriptText(u"a\r\nb"_s);
    editor.setCursorPosition(0, 1);
    QTest::keyClicks(&editor, u"c "_s);
    QTest::keyClick(&editor, Qt::Key_Down);
    QCOMPARE(editor.ScriptText(), u"ac\r\nb"_s);
    // Undo brings the blank back and moves the caret there; leaving it again keeps the blank,
    // so the redo steps stay.
    editor.undo();
    QCOMPARE(editor.ScriptText(), u"ac \r\nb"_s);
    editor.undo();
    QCOMPARE(editor.ScriptText(), u"a\r\nb"_s);
    QTest::keyClick(&editor, Qt::Key_Down);
    editor.redo();
    QCOMPARE(editor.ScriptText(), u"ac \r\nb"_s);
    QTest::keyClick(&editor, Qt::Key_Down);
    QVERIFY(editor.isRedoAvailable());
    editor.redo();
    QCOMPARE(editor.ScriptText(), u"ac\r\nb"_s);
}

void TestScriptEditor::undoRedoKeys_data() {
    QTest::addColumn<QKeyCombination>("undo");
    QTest::addColumn<QKeyCombination>("redo");
    const QKeyCombination ctrlZ(Qt::ControlModifier, Qt::Key_Z);
    const QKeyCombination altBackspace(Qt::AltModifier, Qt::Key_Backspace);
    QTest::newRow("Ctrl+Z, Ctrl+Y") << ctrlZ << QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
    QTest::newRow("Ctrl+Z, Shift+Ctrl+Z")
        << ctrlZ << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
    QTest::newRow("Alt+Backspace, Shift+Alt+Backspace")
        << altBackspace << QKeyCombination(Qt::AltModifier | Qt::ShiftModifier, Qt::Key_Backspace);
}

void TestScriptEditor::undoRedoKeys() {
    QFETCH(QKeyCombination, undo);
    QFETCH(QKeyCombination, redo);
    TScriptEditor editor;
    editor.SetScriptText(u"ab"_s);
    editor.setCursorPosition(0, 2);
    QTest::keyClick(&editor, Qt::Key_C);
    QCOMPARE(editor.ScriptText(), u"abc"_s);
    QTest::keyClick(&editor, undo.key(), undo.keyboardModifiers());
    QCOMPARE(editor.ScriptText(), u"ab"_s);
    QTest::keyClick(&editor, redo.key(), redo.keyboardModifiers());
    QCOMPARE(editor.ScriptText(), u"abc"_s);
}

void TestScriptEditor::fillOverTheSameText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("the same text") << QString();
    QTest::newRow("the same with LF line ends") << u"LF"_s;
    QTest::newRow("one character other") << u"!SET_HOUSE 1 2 4"_s;
    QTest::newRow("a line more") << u"!SET_STREET 4 5"_s;
    QTest::newRow("a line less") << u"-"_s;
    QTest::newRow("empty") << u"empty"_s;
}

void TestScriptEditor::fillOverTheSameText() {
    // A fill leaves the same editor whether or not it held the text already: the text, the caret
    // at the start, the view at the top, no undo step and no line watched for trailing blanks.
    QFETCH(QString, text);
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << u"!SET_HOUSE 1 2 3"_s << u"kept  "_s << u"\u0416uk // \u00e4"_s;
    const QString held = lines.join(u"\r\n"_s) + u"\r\n"_s;
    QString next = held;
    if (text == u"LF")
        next.replace(u"\r\n"_s, u"\n"_s);
    else if (text == u"-")
        next = QStringList(lines.mid(1)).join(u"\r\n"_s) + u"\r\n"_s;
    else if (text == u"empty")
        next.clear();
    else if (text.startsWith(u"!SET_HOUSE"))
        next.replace(15, 1, u'4');
    else if (!text.isEmpty())
        next += text + u"\r\n"_s;

    TScriptEditor editor;
    editor.resize(400, 200);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.SetScriptText(held);
    // A blank typed and taken back on "kept  ": the text is as it was, the line is watched and
    // there is an undo step; then the view scrolled and the caret away from the start.
    editor.setCursorPosition(91, 6);
    QTest::keyClick(&editor, Qt::Key_Space);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    QCOMPARE(editor.ScriptText(), held);
    QVERIFY(editor.isUndoAvailable());
    editor.setFirstVisibleLine(80);

    QSignalSpy changed(&editor, &QsciScintilla::textChanged);
    QSignalSpy edited(&editor, &TScriptEditor::TextEdited);
    editor.SetScriptText(next);
    QCOMPARE(editor.ScriptText(), WithCrLf(next));
    QCOMPARE(editor.CaretPos(), (TTextPos{0, 0}));
    QCOMPARE(editor.firstVisibleLine(), 0);
    QVERIFY(!editor.isUndoAvailable());
    QVERIFY(!editor.isRedoAvailable());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(edited.count(), 0);
    // The caret through "kept  " and away again: its blanks stay.
    if (editor.LineCount() > 91) {
        const QString line = editor.Line(91);
        editor.setCursorPosition(91, 2);
        editor.setCursorPosition(0, 0);
        editor.CheckCaret();
        QCOMPARE(editor.Line(91), line);
    }
}

void TestScriptEditor::rightClickPlacesTheCaret_data() {
    QTest::addColumn<TTextPos>("anchor"); // the selection before the click, anchor to caret
    QTest::addColumn<TTextPos>("caret");
    QTest::addColumn<TTextPos>("clicked"); // the character the click points at (its left part)
    QTest::addColumn<int>("beyond");       // blanks' widths further right, past the line's end
    QTest::addColumn<TTextPos>("caretAfter");
    QTest::addColumn<int>("columnAfter"); // CaretColumn, virtual space included
    QTest::addColumn<bool>("selected");
    const TTextPos start{0, 0};
    QTest::newRow("another line") << start << start << TTextPos{1, 2} << 0 << TTextPos{1, 2} << 3
                                  << false;
    QTest::newRow("beyond the line's end")
        << start << start << TTextPos{2, 2} << 3 << TTextPos{2, 2} << 6 << false;
    QTest::newRow("inside the selection")
        << start << TTextPos{0, 7} << TTextPos{0, 2} << 0 << TTextPos{0, 7} << 8 << true;
    QTest::newRow("outside the selection")
        << start << TTextPos{0, 3} << TTextPos{1, 1} << 0 << TTextPos{1, 1} << 2 << false;
    QTest::newRow("just after the selection")
        << start << TTextPos{0, 3} << TTextPos{0, 3} << 0 << TTextPos{0, 3} << 4 << false;
}

// A right click puts the caret where it points, as a left click would, before the popup menu
// opens; on selected text the selection stays for the menu's commands.
void TestScriptEditor::rightClickPlacesTheCaret() {
    QFETCH(TTextPos, anchor);
    QFETCH(TTextPos, caret);
    QFETCH(TTextPos, clicked);
    QFETCH(int, beyond);
    QFETCH(TTextPos, caretAfter);
    QFETCH(int, columnAfter);
    QFETCH(bool, selected);
    TScriptEditor editor;
    editor.SetScriptText(u"abc def\r\nghij\r\nxy"_s);
    editor.resize(400, 200);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.SelectText(anchor, caret);

    const long position = editor.BytePosition(clicked);
    const long space =
        editor.SendScintilla(QsciScintilla::SCI_TEXTWIDTH,
                             static_cast<unsigned long>(QsciScintilla::STYLE_DEFAULT), " ");
    const QPoint at(
        int(editor.SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0ul, position) +
            beyond * space + 1),
        int(editor.SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0ul, position)) + 2);
    QTest::mousePress(editor.viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(editor.viewport(), Qt::RightButton, {}, at);
    QCOMPARE(editor.CaretPos(), caretAfter);
    QCOMPARE(editor.CaretRow(), int(caretAfter.Line) + 1);
    QCOMPARE(editor.CaretColumn(), columnAfter);
    QCOMPARE(editor.hasSelectedText(), selected);
}

void TestScriptEditor::pastedAndDroppedTextKeepsItsNuls_data() {
    QTest::addColumn<QString>("how"); // "paste", a key sequence, or "drop" (at the text's start)
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor"); // the selection in the first line, or the caret
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("result");
    QTest::addColumn<TTextPos>("caretAfter"); // after what was inserted
    const QString nul = u"X\0Y"_s;
    QTest::newRow("paste") << u"paste"_s << u"ab"_s << 1 << 1 << nul << u"aX\0Yb"_s
                           << TTextPos{0, 4};
    QTest::newRow("paste key") << u"Ctrl+V"_s << u"ab"_s << 1 << 1 << nul << u"aX\0Yb"_s
                               << TTextPos{0, 4};
    QTest::newRow("other paste key")
        << u"Shift+Ins"_s << u"ab"_s << 1 << 1 << nul << u"aX\0Yb"_s << TTextPos{0, 4};
    QTest::newRow("over a selection")
        << u"paste"_s << u"abc"_s << 1 << 2 << nul << u"aX\0Yc"_s << TTextPos{0, 4};
    QTest::newRow("NULs alone, a line end between")
        << u"paste"_s << u"ab\r\ncd"_s << 2 << 2 << u"\0\n\0"_s << u"ab\0\r\n\0\r\ncd"_s
        << TTextPos{1, 1};
    // Characters the editor might take to stand in for the NUL, in the script and in the text.
    QTest::newRow("private characters about")
        << u"paste"_s << u"a\uE000b"_s << 3 << 3 << u"\uE001\0\uE000"_s
        << u"a\uE000b\uE001\0\uE000"_s << TTextPos{0, 6};
    QTest::newRow("no NUL") << u"paste"_s << u"ab"_s << 1 << 1 << u"XY"_s << u"aXYb"_s
                            << TTextPos{0, 3};
    QTest::newRow("drop") << u"drop"_s << u"ab"_s << 2 << 2 << nul << u"X\0Yab"_s << TTextPos{0, 3};
    QTest::newRow("drop ending in a NUL")
        << u"drop"_s << u"ab"_s << 2 << 2 << u"X\0"_s << u"X\0ab"_s << TTextPos{0, 2};
}

// Scintilla's own insertion of a clipboard's or a drop's text ends it at a NUL; the editor keeps
// the NULs, as it keeps them in a text it was given, and the insertion stays one undo step.
void TestScriptEditor::pastedAndDroppedTextKeepsItsNuls() {
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QString, inserted);
    QFETCH(QString, result);
    QFETCH(TTextPos, caretAfter);
    TScriptEditor editor;
    editor.resize(400, 200);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.SetScriptText(text);
    editor.SelectText({0, anchor}, {0, caret});
    QSignalSpy edited(&editor, &TScriptEditor::TextEdited);
    if (how == u"drop") {
        QMimeData data;
        data.setText(inserted);
        const QPointF at(2, 5);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(editor.viewport(), &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(editor.viewport(), &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(editor.viewport(), &drop);
        QVERIFY(drop.isAccepted());
    } else {
        QGuiApplication::clipboard()->setText(inserted);
        if (how == u"paste")
            editor.paste();
        else
            QTest::keySequence(&editor, QKeySequence(how));
    }
    QCOMPARE(editor.ScriptText(), result);
    QVERIFY(edited.count() > 0);
    QCOMPARE(editor.CaretPos(), caretAfter);
    editor.undo();
    QCOMPARE(editor.ScriptText(), text);
    editor.redo();
    QCOMPARE(editor.ScriptText(), result);
}

QTEST_MAIN(TestScriptEditor)
#include "test_script_editor.moc"
