// Normalising a script: one linear pass that spaces keywords and line ends out, shortens a file's
// blank runs, keeps comments and quoted names as written and ends the last line.

#include "script/Normalise.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace ulv;

namespace {

// The normalisation as a sequence of whole-text passes: the meaning the one-pass normaliser
// keeps for every text without comments and quotes (tabs and double quotes to blanks, line ends
// and "!" spaced out; a file's text first with CR before LF, its blank runs shortened by five
// halving passes, then spaced a second time).
QString PassesReference(QString text, bool fromFile) {
    const auto spaceOut = [](QString& t, QChar first, QChar second) {
        t.replace(u'\t', u' ');
        t.replace(first, QString(u' ') + first + u' ');
        t.replace(second, QString(u' ') + second + u' ');
        t.replace(u'"', u' ');
        t.replace(u'!', QLatin1String(" !"));
    };
    if (!text.isEmpty() && text.back() != u'\r' && text.back() != u'\n')
        text += QLatin1String("\r\n");
    if (fromFile) {
        spaceOut(text, u'\r', u'\n');
        for (int pass = 0; pass < 5; ++pass)
            text.replace(QLatin1String("  "), QLatin1String(" "));
    }
    spaceOut(text, u'\n', u'\r');
    return text;
}

// The line ends the normalised script counts for the index of its lines: every LF of the source
// and every CR that no LF follows at once, with the CR LF that ends a last line without one.
qsizetype LineEndCount(QString source) {
    if (!source.isEmpty() && source.back() != u'\r' && source.back() != u'\n')
        source += QStringLiteral("\r\n");
    qsizetype count = 0;
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source[i] == u'\n' ||
            (source[i] == u'\r' && (i + 1 == source.size() || source[i + 1] != u'\n')))
            ++count;
    }
    return count;
}

QList<int> Positions(const QString& text, QChar c) {
    QList<int> result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == c)
            result.append(int(i + 1));
    }
    return result;
}

} // namespace

class TestNormalise : public QObject {
    Q_OBJECT

  private slots:
    void sameAsThePassesWithoutComments();
    void cases_data();
    void cases();
    void commandsSkipCommentsAndQuotedNames();
    void quotedNames_data();
    void quotedNames();
    void unclosedQuotesStayLinear();
};

void TestNormalise::sameAsThePassesWithoutComments() {
    // Random texts over the characters the passes treat specially: the one pass gives the same
    // text, and a command position for every "!".
    const QString alphabet = QStringLiteral("  \t\r\n!a1_");
    QRandomGenerator random(20261214);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int length = int(random.bounded(0, 120));
        for (int i = 0; i < length; ++i)
            text += alphabet[random.bounded(alphabet.size())];
        for (const bool fromFile : {false, true}) {
            const TNormalisedScript script = NormaliseScript(text, fromFile);
            const QString reference = PassesReference(text, fromFile);
            if (script.Text != reference)
                qInfo() << "source" << text << "fromFile" << fromFile;
            QCOMPARE(script.Text, reference);
            QCOMPARE(QList<int>(script.Commands.begin(), script.Commands.end()),
                     Positions(reference, u'!'));
            QCOMPARE(script.LineEnds, LineEndCount(text));
        }
    }
}

void TestNormalise::cases_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<QString>("text");

    QTest::newRow("comment kept as written") << "!A 1 // x!y\t\"z\"  w\r\n"
                                             << false << " !A 1 // x!y\t\"z\"  w \r  \n ";
    QTest::newRow("comment from a file keeps its blanks") << "!A  1   //  a   b\r\n"
                                                          << true << "  !A 1 //  a   b  \r   \n  ";
    QTest::newRow("comment ends at the line end") << "// !B\r\n!C\r\n"
                                                  << false << "// !B \r  \n  !C \r  \n ";
    QTest::newRow("glued comment") << "!A 34// n\r\n" << false << " !A 34 // n \r  \n ";
    QTest::newRow("glued comment after blanks stays") << "!A 34 // n\r\n"
                                                      << false << " !A 34 // n \r  \n ";
    QTest::newRow("single slash is no comment") << "!A 3/4 !B\r\n"
                                                << false << " !A 3/4  !B \r  \n ";
    QTest::newRow("last line ended") << "!A 1" << false << " !A 1 \r  \n ";
    QTest::newRow("last comment ended") << "!A // c" << false << " !A // c \r  \n ";
    QTest::newRow("empty text") << "" << true << "";
    QTest::newRow("line feeds only") << "!A\n!B\n" << false << " !A \n  !B \n ";
}

void TestNormalise::cases() {
    QFETCH(QString, source);
    QFETCH(bool, fromFile);
    QFETCH(QString, text);
    const TNormalisedScript script = NormaliseScript(source, fromFile);
    QCOMPARE(script.Text, text);
    // Every line end is counted, those after a comment too, and the one that ends the last line.
    QCOMPARE(script.LineEnds, LineEndCount(source));
}

void TestNormalise::commandsSkipCommentsAndQuotedNames() {
    const QString source = QStringLiteral("!A \"x!y // z\" // !B\r\n!C \"open!\r\n");
    const TNormalisedScript script = NormaliseScript(source, false);
    QList<QString> keywords;
    for (const int32_t p : script.Commands)
        keywords.append(script.Text.mid(p - 1, 2));
    // "!" in the quoted name and in the comment start nothing; an unclosed quote is a blank.
    QCOMPARE(keywords, (QList<QString>{"!A", "!C", "! "}));
    // The line end after the unclosed quote is one like any other.
    QCOMPARE(script.LineEnds, 2);
}

void TestNormalise::quotedNames_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name"); // the name recorded at the first token after "!SET_MAP"
    QTest::newRow("blank inside") << "!SET_MAP \"maps\\long river.map\""
                                  << "maps\\long river.map";
    QTest::newRow("two blanks inside") << "!SET_MAP \"a  b.map\""
                                       << "a  b.map";
    QTest::newRow("tab inside") << "!SET_MAP \"a\tb.map\""
                                << "a\tb.map";
    QTest::newRow("leading blank inside") << "!SET_MAP \" a.map\""
                                          << " a.map";
    QTest::newRow("comment marker inside") << "!SET_MAP \"a//b.map\" // c"
                                           << "a//b.map";
    QTest::newRow("glued to the keyword") << "!SET_MAP\"a b.map\""
                                          << "a b.map";
    QTest::newRow("empty") << "!SET_MAP \"\""
                           << "<none>";
    QTest::newRow("unclosed on its line") << "!SET_MAP \"a b.map\r\n\""
                                          << "<none>";
}

void TestNormalise::quotedNames() {
    QFETCH(QString, source);
    QFETCH(QString, name);
    for (const bool fromFile : {false, true}) {
        const TNormalisedScript script = NormaliseScript(source, fromFile);
        QVERIFY(!script.Commands.empty());
        qsizetype at = script.Commands.front() - 1 + qsizetype(QStringLiteral("!SET_MAP").size());
        while (at < script.Text.size() && script.Text[at] == u' ')
            ++at;
        const QString* found = script.QuotedNameAt(at);
        QCOMPARE(found ? *found : QStringLiteral("<none>"), name);
    }
}

void TestNormalise::unclosedQuotesStayLinear() {
    // A long line of empty quoted names and one that never closes: finding each closing quote
    // and line end must not rescan the line (that would take minutes here).
    const QString source = QString(400001, u'"') + QStringLiteral("\r\n!A\r\n");
    const TNormalisedScript script = NormaliseScript(source, false);
    QCOMPARE(script.Commands.size(), std::size_t(1));
    QVERIFY(script.QuotedNames.empty());
}

QTEST_GUILESS_MAIN(TestNormalise)
#include "test_normalise.moc"
