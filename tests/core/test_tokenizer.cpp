// The tokenizer behind the script highlighter: words and the highlight list, numbers, quoted
// text, both kinds of comment, the state carried from line to line, and the style table.

#include "text/ScriptTokenizer.h"

#include <QtTest>

#include <set>

using namespace ulv;

namespace {

// These short tags are what the expected strings in the tests are written in. The switch has no
// default, so a compiler can warn when a new style lacks a tag.
const char* StyleTag(TScriptStyle style) {
    switch (style) {
    case TScriptStyle::Default:
        return "def";
    case TScriptStyle::Identifier:
        return "id";
    case TScriptStyle::Keyword:
        return "kw";
    case TScriptStyle::Number:
        return "num";
    case TScriptStyle::String:
        return "str";
    case TScriptStyle::Comment:
        return "com";
    case TScriptStyle::Symbol:
        return "sym";
    }
    return "?";
}

// The tokens as "style:text" joined by "|", line breaks shown as \r and \n.
QString Render(QStringView text, const std::vector<TScriptToken>& tokens) {
    QStringList parts;
    for (const TScriptToken& token : tokens) {
        // Start and Length count UTF-16 units of the same text that was tokenized, and sliced()
        // requires the range to lie inside it.
        QString piece = text.sliced(token.Start, token.Length).toString();
        piece.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
        parts << QString::fromLatin1(StyleTag(token.Style)) + u':' + piece;
    }
    return parts.join(u'|');
}

// True when the tokens cover the text from its start to its end without gap or overlap.
bool CoversText(QStringView text, const std::vector<TScriptToken>& tokens) {
    // Holds the place where the next token has to start. A larger Start means a gap, a smaller one
    // an overlap.
    qsizetype next = 0;
    for (const TScriptToken& token : tokens) {
        // Empty tokens are refused on their own, since one with the right Start would not move
        // next and would slip through the position check.
        if (token.Start != next || token.Length <= 0)
            return false;
        next += token.Length;
    }
    // Catches a tail that no token covers. Empty text without tokens passes, as 0 equals 0.
    return next == text.size();
}

// The style of every character.
std::vector<TScriptStyle> CharStyles(const std::vector<TScriptToken>& tokens) {
    // Entry i belongs to character i only if the tokens have no gaps, because Start is not looked
    // at here. CoversText() checks that for the whole text before the results are compared.
    std::vector<TScriptStyle> styles;
    for (const TScriptToken& token : tokens)
        styles.insert(styles.end(), std::size_t(token.Length), token.Style);
    return styles;
}

} // namespace

class TestTokenizer : public QObject {
    Q_OBJECT

  private slots:
    void tokens_data();
    void tokens();
    void exampleLineColours();
    void braceCommentOverTwoLines();
    void lineByLineEqualsWholeText();
    void highlightList();
    void styleTable();
};

// Each row is tokenized from the Normal state. The last column tells whether the text ends inside
// an open brace comment, the state a following line would have to start from.
void TestTokenizer::tokens_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("endsInComment");

    QTest::newRow("example line") << "!SET_UNIT 12 30 4 // guards"
                                  << "sym:!|kw:SET_UNIT|def: |num:12|def: |num:30|def: |num:4|"
                                     "def: |com:// guards"
                                  << false;
    // The reader takes keywords in capitals only, so only those are coloured as keywords.
    QTest::newRow("lower-case list word") << "!set_unit 1"
                                          << "sym:!|id:set_unit|def: |num:1" << false;
    QTest::newRow("mixed-case list word") << "Set_Ai_Character"
                                          << "id:Set_Ai_Character" << false;
    // The two words are looked up separately in the highlight list, and the blank between them is
    // a token of its own. That differs from CommandIndex-style keywords, where both words form one
    // entry.
    QTest::newRow("two-word keyword")
        << "!SET_AI_CHARACTER RECRUTS 5"
        << "sym:!|kw:SET_AI_CHARACTER|def: |kw:RECRUTS|def: |num:5" << false;
    QTest::newRow("\"!\" alone") << "!"
                                 << "sym:!" << false;
    QTest::newRow("\"!\" between blanks") << " ! "
                                          << "def: |sym:!|def: " << false;
    QTest::newRow("two \"!\"") << "!!IF"
                               << "sym:!|sym:!|kw:IF" << false;
    // Once a word has begun, "!" belongs to it, so this is one word that is not in the list. At
    // the start of a word it is a symbol, as in "!!IF".
    QTest::newRow("\"!\" inside a word") << "SET!UNIT"
                                         << "id:SET!UNIT" << false;
    QTest::newRow("word chars") << "a-b?c!d_1"
                                << "id:a-b?c!d_1" << false;
    // The whole word has to be in the list. "-" is a word character too, so "SET_UNIT-" is a
    // longer word and not SET_UNIT followed by a symbol.
    QTest::newRow("list word with a tail") << "SET_UNIT_X SET_UNIT-"
                                           << "id:SET_UNIT_X|def: |id:SET_UNIT-" << false;
    QTest::newRow("underscore starts a word") << "_IF"
                                              << "id:_IF" << false;
    // The number stops at the first character that isn't a digit, and a word may begin right there
    // without a blank.
    QTest::newRow("digit does not start a word") << "12ab"
                                                 << "num:12|id:ab" << false;
    // "-" continues a word but can't start one, and it is not taken as the sign of a number
    // either.
    QTest::newRow("minus before a number") << "-1"
                                           << "sym:-|num:1" << false;
    QTest::newRow("letters of other alphabets") << "Привет IF"
                                                << "id:Привет|def: |kw:IF" << false;
    QTest::newRow("quoted text") << "!SET_MAP \"data\\a b.map\""
                                 << "sym:!|kw:SET_MAP|def: |str:\"data\\a b.map\"" << false;
    // An unclosed quote ends before the line break and leaves nothing open for the next line, so
    // IF is a keyword again. Only brace comments carry over.
    QTest::newRow("quote open to the line end") << "\"ab 1\r\nIF"
                                                << "str:\"ab 1|def:\\r\\n|kw:IF" << false;
    QTest::newRow("comment marks inside quotes") << "\"// {x\" 1"
                                                 << "str:\"// {x\"|def: |num:1" << false;
    QTest::newRow("brace inside a line comment") << "// {\nIF"
                                                 << "com:// {|def:\\n|kw:IF" << false;
    // "/" is not a word character, so the comment needs no blank ahead of it.
    QTest::newRow("line comment right after a word") << "IF//x"
                                                     << "kw:IF|com://x" << false;
    QTest::newRow("one slash") << "1/2"
                               << "num:1|sym:/|num:2" << false;
    QTest::newRow("brace comment in a line") << "1 {note} 2"
                                             << "num:1|def: |com:{note}|def: |num:2" << false;
    QTest::newRow("brace comment left open") << "IF {note"
                                             << "kw:IF|def: |com:{note" << true;
    // Outside a comment "}" closes nothing and is an ordinary symbol.
    QTest::newRow("closing brace alone") << "}"
                                         << "sym:}" << false;
    QTest::newRow("blanks and tabs") << " \t 1"
                                     << "def: \t |num:1" << false;
    QTest::newRow("empty text") << ""
                                << "" << false;
}

void TestTokenizer::tokens() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(bool, endsInComment);
    std::vector<TScriptToken> tokens;
    const TScriptLexState end = TokenizeScript(text, TScriptLexState::Normal, tokens);
    QCOMPARE(Render(text, tokens), expected);
    // Render() shows texts and styles but not positions, so gaps and overlaps need this separate
    // check.
    QVERIFY(CoversText(text, tokens));
    QCOMPARE(end == TScriptLexState::BraceComment, endsInComment);
}

// A "!SET_UNIT" line with three numbers and a comment: the command word maroon, the numbers
// fuchsia and bold, the comment blue and bold, the "!" in the plain colour.
void TestTokenizer::exampleLineColours() {
    const QString line = QStringLiteral("!SET_UNIT 3 10 20 //Knights");
    std::vector<TScriptToken> tokens;
    TokenizeScript(line, TScriptLexState::Normal, tokens);
    // "!", the command word, three numbers, the comment and the four blanks between them make ten
    // tokens. That puts the word at 1, the first number at 3 and the comment at 9, the places used
    // below.
    QCOMPARE(tokens.size(), std::size_t(10));

    const TScriptStyleInfo& bang = ScriptStyleInfo(int(tokens[0].Style));
    const TScriptStyleInfo& word = ScriptStyleInfo(int(tokens[1].Style));
    const TScriptStyleInfo& number = ScriptStyleInfo(int(tokens[3].Style));
    const TScriptStyleInfo& comment = ScriptStyleInfo(int(tokens[9].Style));
    const TScriptStyleInfo& plain = ScriptStyleInfo(int(TScriptStyle::Default));
    // Compares colours, not styles: "!" has the Symbol style, which has to look like Default.
    QCOMPARE(bang.Color, plain.Color);
    QVERIFY(!bang.Bold);
    QCOMPARE(word.Color, qRgb(0x80, 0x00, 0x00));
    QVERIFY(!word.Bold);
    QCOMPARE(number.Color, qRgb(0xFF, 0x00, 0xFF));
    QVERIFY(number.Bold);
    QCOMPARE(comment.Color, qRgb(0x00, 0x00, 0xFF));
    QVERIFY(comment.Bold);
    QCOMPARE(line.sliced(tokens[9].Start, tokens[9].Length), QStringLiteral("//Knights"));
}

// A brace comment opened on one line goes on over the next, tokenized line by line.
void TestTokenizer::braceCommentOverTwoLines() {
    const QString first = QStringLiteral("!SET_MAP {old map");
    const QString second = QStringLiteral("still old} 7 {x}");
    std::vector<TScriptToken> tokens;
    TScriptLexState state = TokenizeScript(first, TScriptLexState::Normal, tokens);
    QCOMPARE(Render(first, tokens), QStringLiteral("sym:!|kw:SET_MAP|def: |com:{old map"));
    QCOMPARE(state, TScriptLexState::BraceComment);

    tokens.clear();
    // The state returned for the first line goes in here, so the text up to and including "}" is
    // comment. The later {x} opens and closes within the line, which leaves the state Normal.
    state = TokenizeScript(second, state, tokens);
    QCOMPARE(Render(second, tokens), QStringLiteral("com:still old}|def: |num:7|def: |com:{x}"));
    QCOMPARE(state, TScriptLexState::Normal);

    // An empty line and a line without "}" stay inside the comment; so does "//" there.
    for (const QString& inside : {QString(), QStringLiteral("IF 5 // \"x\"")}) {
        // The empty line yields no tokens and hands its start state back. In the other line the
        // keyword, number, "//" and quotes lose their meaning, and all of it is one comment token.
        tokens.clear();
        QCOMPARE(TokenizeScript(inside, TScriptLexState::BraceComment, tokens),
                 TScriptLexState::BraceComment);
        QCOMPARE(Render(inside, tokens),
                 inside.isEmpty() ? QString() : QStringLiteral("com:") + inside);
    }
    // A line that closes the comment at its first character.
    tokens.clear();
    QCOMPARE(TokenizeScript(u"}IF", TScriptLexState::BraceComment, tokens),
             TScriptLexState::Normal);
    QCOMPARE(Render(u"}IF", tokens), QStringLiteral("com:}|kw:IF"));
}

// The editor restyles line by line from the state kept at the previous line's end; that must
// give every character the style that tokenizing the whole text at once gives it.
void TestTokenizer::lineByLineEqualsWholeText() {
    // The lines cover a comment running across an empty line, a "{" that must not open anything
    // inside a line comment or an open quote, a comment reopened on the line that closed one, both
    // kinds of line break, and a last line without any.
    const QString text = QStringLiteral("!SET_MAP \"m.map\" {first\r\n"
                                        "\r\n"
                                        "second } !SET_UNIT 1 2 // c {\r\n"
                                        "\"open {\r\n"
                                        "{ a } { b\n"
                                        "} IF");
    std::vector<TScriptToken> whole;
    QCOMPARE(TokenizeScript(text, TScriptLexState::Normal, whole), TScriptLexState::Normal);
    QVERIFY(CoversText(text, whole));

    std::vector<TScriptStyle> byLines;
    TScriptLexState state = TScriptLexState::Normal;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf(u'\n', start);
        // indexOf() gives -1 on the last line, which then runs to the end of the text. Elsewhere
        // the +1 takes in the "\n", with a preceding "\r" already inside the line, so start moves
        // on each round.
        end = end < 0 ? text.size() : end + 1; // a line with its line break
        std::vector<TScriptToken> tokens;
        state = TokenizeScript(QStringView(text).sliced(start, end - start), state, tokens);
        const std::vector<TScriptStyle> styles = CharStyles(tokens);
        byLines.insert(byLines.end(), styles.begin(), styles.end());
        start = end;
    }
    QCOMPARE(state, TScriptLexState::Normal);
    // Compares characters, not tokens. Line by line, a comment over several lines comes out in
    // pieces, so the token lists may differ although the styles agree.
    QVERIFY(byLines == CharStyles(whole));
}

void TestTokenizer::highlightList() {
    // The count is fixed on purpose: adding or removing a word means changing this number as well.
    QCOMPARE(HighlightWords.size(), std::size_t(61));
    // A set drops duplicates, so equal sizes prove that no word is listed twice.
    const std::set<std::u16string_view> distinct(HighlightWords.begin(), HighlightWords.end());
    QCOMPARE(distinct.size(), HighlightWords.size());
    for (std::u16string_view word : HighlightWords) {
        const QStringView view(word.data(), qsizetype(word.size()));
        QVERIFY2(IsHighlightWord(view), qPrintable(view.toString()));
        // Holds only while each list word has a capital letter, since a word that lower-casing
        // leaves unchanged would be found again.
        QVERIFY(!IsHighlightWord(view.toString().toLower()));
    }
    // Near misses: empty text, a bare prefix, one character too many at either end, wrong case in
    // part or all of the word, and letters outside ASCII that merely look like the right ones.
    for (QStringView other : {u"", u"SET", u"SET_UNITS", u"ADD_GOAL_", u"!SET_UNIT", u"TYPE ",
                              u"DISTRIBUTE_MULTIPLAYER_POSITIONSX", u"SET_ΜΑΡ", u"set_map",
                              u"Distribute_Multiplayer_Positions", u"SET_MAp"})
        QVERIFY2(!IsHighlightWord(other), qPrintable(other.toString()));
}

void TestTokenizer::styleTable() {
    // The constant and the table size have to change together, as the loop below and the fallback
    // check rely on the constant as the limit.
    QCOMPARE(int(ScriptStyles.size()), ScriptStyleCount);
    for (int style = 0; style < ScriptStyleCount; ++style)
        QVERIFY(qstrlen(ScriptStyleInfo(style).Name) > 0);
    QCOMPARE(ScriptStyleInfo(int(TScriptStyle::String)).Color, qRgb(0xFF, 0x00, 0x00));
    // Numbers outside the table fall back to the default style.
    QCOMPARE(&ScriptStyleInfo(-1), &ScriptStyles[0]);
    // ScriptStyleCount is the first number past the table. Comparing addresses shows that the
    // fallback returns the first table entry itself, not an equal copy.
    QCOMPARE(&ScriptStyleInfo(ScriptStyleCount), &ScriptStyles[0]);
}

// No application object is created, so a test added here can't rely on one or on an event loop.
QTEST_APPLESS_MAIN(TestTokenizer)
#include "test_tokenizer.moc"
