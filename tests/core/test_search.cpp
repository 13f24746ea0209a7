// Searching and replacing in the script text: directions, start points, case folding in every
// alphabet, line and column conversion, replace and replace all. Every search is also made in the
// text's UTF-8 bytes, as the editor holds it, and must come out the same there.

#include "text/TextSearch.h"

#include <QtTest>

#include <algorithm>

using namespace ulv;
using namespace Qt::StringLiterals;

// Lets a TTextPos travel in a QVariant, which the data tables need for addColumn and QFETCH. The
// macro specializes a Qt template, so it stands outside any namespace and names the type in full.
Q_DECLARE_METATYPE(ulv::TTextPos)

namespace ulv {

// QCOMPARE prints both values through toString when they differ. This overload is found by
// argument-dependent lookup, so it has to stay in the namespace of TTextPos. The returned array is
// allocated by QTest::toString, and the caller of toString has to free it; Qt Test does that for
// its own comparisons.
char* toString(const TTextPos& pos) {
    return QTest::toString(QStringLiteral("line %1, column %2").arg(pos.Line).arg(pos.Column));
}

// Printed as a half-open range: Start belongs to it, End is the first position behind it, so "ab"
// found at 2 shows as [2, 4).
char* toString(const TTextRange& range) {
    return QTest::toString(QStringLiteral("[%1, %2)").arg(range.Start).arg(range.End));
}

} // namespace ulv

namespace {

// The text after the change a search-and-replace asks for.
QString Applied(const QString& text, const TSearchReplaceResult& result) {
    // A result without a change gives the text back as it is, so callers can use this for searches
    // that found nothing too.
    if (!result.Changed())
        return text;
    // Edit is counted in the old text and EditText takes the place of that whole stretch,
    // including what stands between several matches. For "x;y\r\nz;w\r\nend" with both semicolons
    // replaced by line breaks, Edit is [1, 7): the "x" in front and "w\r\nend" behind are kept,
    // and the "y\r\nz" between comes back as part of EditText.
    return text.left(result.Edit.Start) + result.EditText + text.mid(result.Edit.End);
}

// The test tables hold options as plain int columns, so the flag type needs no metatype. The test
// functions turn the number back with TSynSearchOptions::fromInt.
int Options(TSynSearchOptions options) {
    return int(options.toInt());
}

// The byte position in the UTF-8 text of a position in the text (clamped to it).
qsizetype Bytes(QStringView text, qsizetype position) {
    // Measures the UTF-8 form of everything in front of the position. In "!ADD мир ПРИВЕТ"
    // position 9 becomes byte 12: six ASCII characters of one byte and three Cyrillic letters of
    // two. The clamp comes first because first() accepts only lengths from 0 to the size.
    return text.first(std::clamp<qsizetype>(position, 0, text.size())).toUtf8().size();
}

// A position given to a search, in bytes: those outside the text stay outside by as much.
qsizetype BytesOutside(QStringView text, qsizetype position) {
    // Unlike Bytes this does not clamp, so that the byte search has to cope with a bad start point
    // itself. Position 5 in "Жук" is 2 past the end and becomes byte 6 + 2 = 8.
    if (position > text.size())
        return Bytes(text, text.size()) + position - text.size();
    // A negative position is passed on unchanged; there is no text in front of the start to
    // measure.
    return position < 0 ? position : Bytes(text, position);
}

// The same search-and-replace made in the text's UTF-8 bytes agrees with the one made in the text.
void CompareWithUtf8(const QString& text, const QString& search, const QString& replacement,
                     TSynSearchOptions options, qsizetype caret) {
    // The result in characters is the yardstick here; whether it is right itself is for the
    // calling test to check. A QCOMPARE that fails in this helper leaves only the helper: the test
    // is marked as failed, but the caller goes on with its next statement.
    const TSearchReplaceResult chars = SearchReplace(text, search, replacement, options, caret);
    const QByteArray utf8 = text.toUtf8();
    const TSearchReplaceResult bytes =
        SearchReplaceUtf8(utf8, search, replacement, options, BytesOutside(text, caret));
    // These three hold no positions, so they must be equal without conversion, whether or not
    // something was found.
    QCOMPARE(bytes.Found, chars.Found);
    QCOMPARE(bytes.Replacements, chars.Replacements);
    QCOMPARE(bytes.EditText, chars.EditText);
    // Anchor and Caret are positions in the text after the change, so they are converted with the
    // changed text, whereas Match and Edit below refer to the old one. Mixing the two would give
    // wrong byte counts as soon as the replacement differs in length or alphabet.
    const QString changed = Applied(text, chars);
    QCOMPARE(bytes.Anchor, Bytes(changed, chars.Anchor));
    QCOMPARE(bytes.Caret, Bytes(changed, chars.Caret));
    if (!chars.Found)
        return;
    // The byte range may be longer than the search text: "KEY" has three bytes, but the Kelvin
    // sign followed by "ey" that it matches has five.
    QCOMPARE(bytes.Match,
             (TTextRange{Bytes(text, chars.Match.Start), Bytes(text, chars.Match.End)}));
    if (chars.Changed()) {
        // Edit is compared only when there is a change, since it describes nothing otherwise.
        QCOMPARE(bytes.Edit,
                 (TTextRange{Bytes(text, chars.Edit.Start), Bytes(text, chars.Edit.End)}));
        // Splices the raw bytes and decodes only the finished whole. An edit that began or ended
        // inside a character would leave broken UTF-8 here and differ from the changed text.
        QCOMPARE(QString::fromUtf8(utf8.first(bytes.Edit.Start) + bytes.EditText.toUtf8() +
                                   utf8.sliced(bytes.Edit.End)),
                 changed);
    }
}

} // namespace

// Qt Test finds the tests through the private slots. A slot whose name ends in _data fills the
// table for the slot of the same name without that ending, which then runs once for each row, so
// the two must be renamed together. A slot without such a partner runs once.
class TestSearch : public QObject {
    Q_OBJECT

  private slots:
    void lineColumn_data();
    void lineColumn();
    void positionOfLineColumn_data();
    void positionOfLineColumn();
    void findForward_data();
    void findForward();
    void findBackward_data();
    void findBackward();
    void searchWithoutReplacing_data();
    void searchWithoutReplacing();
    void caretPastLineEnd();
    void replaceOne();
    void replaceAll_data();
    void replaceAll();
    void replaceAllPositionsOverLines();
    void emptySearchTextChangesNothing();
    void utf8TextOnly();
};

// Lines and columns count from 0, and LF, CR LF and a lone CR each end a line. Positions outside
// the text are taken as its nearest end: 99 in "ab\ncd" gives the same as 5.
void TestSearch::lineColumn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<TTextPos>("expected");
    QTest::newRow("start") << "ab\ncd" << 0 << TTextPos{0, 0};
    // The position of the break itself still belongs to the line it ends: 2 is the LF here and
    // gives column 2, the length of "ab".
    QTest::newRow("line end") << "ab\ncd" << 2 << TTextPos{0, 2};
    QTest::newRow("after LF") << "ab\ncd" << 3 << TTextPos{1, 0};
    QTest::newRow("text end") << "ab\ncd" << 5 << TTextPos{1, 2};
    QTest::newRow("past the end is the end") << "ab\ncd" << 99 << TTextPos{1, 2};
    QTest::newRow("negative is the start") << "ab\ncd" << -3 << TTextPos{0, 0};
    QTest::newRow("after CR LF") << "ab\r\ncd" << 4 << TTextPos{1, 0};
    QTest::newRow("CR LF is one break") << "a\r\n\r\nb" << 5 << TTextPos{2, 0};
    QTest::newRow("lone CR") << "ab\rcd" << 4 << TTextPos{1, 1};
    QTest::newRow("empty text") << "" << 0 << TTextPos{0, 0};
    QTest::newRow("after a final break") << "ab\n" << 3 << TTextPos{1, 0};
}

void TestSearch::lineColumn() {
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(TTextPos, expected);
    const TTextPos pos = TextLineColumn(text, position);
    QCOMPARE(pos.Line, expected.Line);
    QCOMPARE(pos.Column, expected.Column);
}

// The way back from line and column to a position. A line and column that do not exist are moved
// to the nearest place that does, and never into or behind the line's break.
void TestSearch::positionOfLineColumn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<TTextPos>("pos");
    QTest::addColumn<int>("expected");
    QTest::newRow("start") << "ab\ncd" << TTextPos{0, 0} << 0;
    QTest::newRow("second line") << "ab\ncd" << TTextPos{1, 1} << 4;
    QTest::newRow("CR LF") << "ab\r\ncd" << TTextPos{1, 1} << 5;
    QTest::newRow("lone CR") << "ab\rcd" << TTextPos{1, 2} << 5;
    // The column stops in front of the CR, at 2, not between CR and LF.
    QTest::newRow("column past the line end") << "ab\r\ncd" << TTextPos{0, 40} << 2;
    QTest::newRow("column past the last line's end") << "ab\ncd" << TTextPos{1, 9} << 5;
    // A line behind the last one gives the end of the text, 5, and not the start of the last line,
    // 3, even though the column is 0.
    QTest::newRow("line past the last") << "ab\ncd" << TTextPos{7, 0} << 5;
    QTest::newRow("empty line") << "ab\n\ncd" << TTextPos{1, 3} << 3;
    QTest::newRow("negative column") << "ab\ncd" << TTextPos{1, -2} << 3;
    QTest::newRow("empty text") << "" << TTextPos{3, 3} << 0;
}

void TestSearch::positionOfLineColumn() {
    QFETCH(QString, text);
    QFETCH(TTextPos, pos);
    QFETCH(int, expected);
    QCOMPARE(TextPosition(text, pos), expected);
}

// A match counts when it starts at or behind the start point. Positions are UTF-16 units, so a
// letter beyond the first plane takes two.
void TestSearch::findForward_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("expected"); // start of the match, -1 for none
    QTest::newRow("first") << "x ab ab"
                           << "ab" << 0 << true << 2;
    QTest::newRow("at the start point") << "x ab ab"
                                        << "ab" << 2 << true << 2;
    // The start point 3 lies inside the match at 2, which is therefore passed over as a whole in
    // favour of the one at 5.
    QTest::newRow("wholly behind the start point") << "x ab ab"
                                                   << "ab" << 3 << true << 5;
    QTest::newRow("none behind") << "x ab ab"
                                 << "ab" << 6 << true << -1;
    QTest::newRow("from the text end") << "ab"
                                       << "ab" << 2 << true << -1;
    QTest::newRow("match at the very start") << "ab x"
                                             << "ab" << 0 << true << 0;
    QTest::newRow("match at the very end") << "x ab"
                                           << "ab" << 0 << true << 2;
    QTest::newRow("on a later line") << "x\r\n  ab"
                                     << "ab" << 1 << true << 5;
    QTest::newRow("case differs, match case") << "x AB"
                                              << "ab" << 0 << true << -1;
    QTest::newRow("case differs, ignore case") << "x AB"
                                               << "ab" << 0 << false << 2;
    QTest::newRow("mixed case") << "!Set_Unit"
                                << "SET_UNIT" << 0 << false << 1;
    QTest::newRow("Cyrillic, ignore case") << "!ADD мир ПРИВЕТ"
                                           << "привет" << 0 << false << 9;
    QTest::newRow("Cyrillic, match case") << "!ADD мир ПРИВЕТ"
                                          << "привет" << 0 << true << -1;
    QTest::newRow("Cyrillic lower finds upper") << "ДОМ дом"
                                                << "Дом" << 1 << false << 4;
    QTest::newRow("Polish") << "ŁÓDŹ łódź"
                            << "łÓdŹ" << 1 << false << 5;
    QTest::newRow("German") << "STRAßE ÄPFEL"
                            << "äpfel" << 0 << false << 7;
    QTest::newRow("Greek") << "αβ ΓΔ"
                           << "γδ" << 0 << false << 3;
    // Hyphen and underscore stay different when case is ignored: "a-b" at 0 is passed over and
    // "a_b" at 4 is found.
    QTest::newRow("letters only fold to letters") << "a-b a_b"
                                                  << "A_B" << 0 << false << 4;
    // Letters whose folded forms take fewer or more bytes in UTF-8.
    QTest::newRow("Kelvin sign is k") << u"xx \u212Aey"_s << "KEY" << 0 << false << 3;
    // With case matching the Kelvin sign is a character of its own, so the word at 3 does not
    // count and the plain "key" at 7 does.
    QTest::newRow("Kelvin sign, match case") << u"xx \u212Aey key"_s << "key" << 0 << true << 7;
    QTest::newRow("long s is s") << u"\u017Fet_unit"_s << "SET" << 0 << false << 0;
    // The Ohm sign takes three bytes and the omegas two. Starting at 1, the Ohm sign is followed
    // by a space and fails; the pair at 3 matches although neither of its letters is written as in
    // the search text.
    QTest::newRow("Ohm sign is omega")
        << u"\u03C9\u2126 \u03A9\u03C9"_s << u"\u2126\u03A9"_s << 1 << false << 3;
    QTest::newRow("Cyrillic rounded ve is ve")
        << u"\u0432 \u1C80\u0442"_s << u"\u0412\u0422"_s << 0 << false << 2;
    // U+0130 has no single-character folding to "i", so "id" is found only at 3.
    QTest::newRow("dotted capital I is no i") << u"\u0130d id"_s << "ID" << 0 << false << 3;
    // Each of these letters is a surrogate pair, so the start point 1 falls in the middle of the
    // first one. The search must go on from there to the whole letter at 3, behind the pair and
    // the space.
    QTest::newRow("beyond the first plane")
        << u"\U00010400 \U00010428x"_s << u"\U00010400X"_s << 1 << false << 3;
    // Capital sharp s takes three bytes and its folded form two, so what is compared behind it
    // lies at different offsets in the text and in the search text.
    QTest::newRow("a longer capital sharp s moves what follows")
        << u"Ki i\u03A9\u1E9E\U00010400"_s << u"\u00DF\U00010400"_s << 0 << false << 5;
    // U+1C80 takes three bytes and folds to a letter of two. Earlier letters of mixed length make
    // sure that offsets are not carried over from the folded form.
    QTest::newRow("a shorter form moves what follows")
        << u"K\u0412\u1E9E\u03A9\u1C80\U00010428"_s << u"\u0432\U00010428"_s << 3 << false << 4;
    // Five Kelvin signs fill 15 bytes and agree with the first four letters of the search text
    // before the "x" fails. The match at 6 starts at byte 16, so a byte search that skips ahead by
    // the search text's length must not lose its place.
    QTest::newRow("behind longer matches that do not match")
        << u"\u212A\u212A\u212A\u212A\u212A kkkkx"_s << "KKKKX" << 0 << false << 6;
    // "Zebra finch" agrees for five letters and then breaks off at the space; only the word
    // written as one, at 33, is a match.
    QTest::newRow("after text in other alphabets") << "Отряд Ёж Straße ŁÓDŹ Zebra finch zebrafinch"
                                                   << "ZEBRAFINCH" << 0 << false << 33;
    QTest::newRow("not ASCII right behind the match") << "!SETЖ"
                                                      << "set" << 0 << false << 1;
    QTest::newRow("longer than the text") << "ab"
                                          << "abc" << 0 << true << -1;
    // An empty search text finds nothing, rather than matching at every position.
    QTest::newRow("empty search text") << "ab"
                                       << "" << 0 << true << -1;
    QTest::newRow("empty text") << ""
                                << "a" << 0 << false << -1;
    QTest::newRow("start point past the end") << "ab"
                                              << "b" << 9 << true << -1;
    QTest::newRow("negative start point") << "ab"
                                          << "a" << -4 << true << 0;
}

void TestSearch::findForward() {
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(int, from);
    QFETCH(bool, matchCase);
    QFETCH(int, expected);
    const std::optional<TTextRange> match = FindForward(text, search, from, matchCase);
    // Checked before the match is looked into; a wrong answer ends the row here, so below, match
    // is set exactly when expected is not -1.
    QCOMPARE(match.has_value(), expected >= 0);
    if (match) {
        QCOMPARE(match->Start, expected);
        QCOMPARE(match->End, expected + search.size()); // folding keeps the length
    }
    // The same search in bytes, with the start point converted but a negative or too large one
    // left outside the text.
    const std::optional<TTextRange> inBytes =
        TUtf8Search(search, matchCase).Forward(text.toUtf8(), BytesOutside(text, from));
    QCOMPARE(inBytes.has_value(), expected >= 0);
    // Reading match->End is allowed because both has_value checks have passed, so inBytes and
    // match are either both set or both empty.
    if (inBytes)
        QCOMPARE(*inBytes, (TTextRange{Bytes(text, expected), Bytes(text, match->End)}));
}

// A match counts when it ends at or in front of the start point, and of those the one nearest to
// it wins.
void TestSearch::findBackward_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("expected"); // start of the match, -1 for none
    QTest::newRow("nearest before") << "ab ab x"
                                    << "ab" << 7 << true << 3;
    QTest::newRow("ending at the start point") << "ab ab x"
                                               << "ab" << 5 << true << 3;
    // The match at 3 ends at 5, behind the start point 4, so the one at 0 is taken.
    QTest::newRow("not one that ends behind it") << "ab ab x"
                                                 << "ab" << 4 << true << 0;
    QTest::newRow("none before") << "ab ab x"
                                 << "ab" << 1 << true << -1;
    QTest::newRow("from the text start") << "ab"
                                         << "ab" << 0 << true << -1;
    QTest::newRow("match at the very end") << "x ab"
                                           << "ab" << 4 << true << 2;
    QTest::newRow("match at the very start") << "ab x"
                                             << "ab" << 4 << true << 0;
    // Searching backwards takes the last place that fits, [2, 4), whichever other occurrences
    // overlap it.
    QTest::newRow("overlapping occurrences") << "aaaa"
                                             << "aa" << 4 << true << 2;
    QTest::newRow("on an earlier line") << "ab\r\nx"
                                        << "ab" << 5 << true << 0;
    QTest::newRow("ignore case") << "AB x"
                                 << "ab" << 4 << false << 0;
    QTest::newRow("match case") << "AB x"
                                << "ab" << 4 << true << -1;
    QTest::newRow("Cyrillic, ignore case") << "Привет мир"
                                           << "ПРИВЕТ" << 10 << false << 0;
    QTest::newRow("Cyrillic, match case") << "Привет мир"
                                          << "ПРИВЕТ" << 10 << true << -1;
    QTest::newRow("start point shorter than the text") << "ab"
                                                       << "abc" << 2 << true << -1;
    QTest::newRow("empty search text") << "ab"
                                       << "" << 2 << true << -1;
    QTest::newRow("start point past the end") << "xab"
                                              << "ab" << 50 << true << 1;
    QTest::newRow("Kelvin sign at the start") << u"\u212Aey key"_s << "KEY" << 4 << false << 0;
    // The start point 6 is byte 8, while the word with the Kelvin sign covers bytes 4 to 9.
    // Judging by the three bytes of "KEY" would let it end at 7 and accept it; its real length
    // rules it out.
    QTest::newRow("a shorter match ends at the start point, a longer one not")
        << u"key \u212Aey"_s << "KEY" << 6 << false << 0;
    // One position further the limit is byte 9, exactly where the longer match ends, so now it
    // counts.
    QTest::newRow("Kelvin sign ending at the start point")
        << u"key \u212Aey"_s << "KEY" << 7 << false << 4;
    QTest::newRow("not ASCII before the match") << "Отряд ЖУК жук x"
                                                << "Жук" << 14 << false << 10;
}

void TestSearch::findBackward() {
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(int, before);
    QFETCH(bool, matchCase);
    QFETCH(int, expected);
    const std::optional<TTextRange> match = FindBackward(text, search, before, matchCase);
    QCOMPARE(match.has_value(), expected >= 0);
    if (match) {
        QCOMPARE(match->Start, expected);
        QCOMPARE(match->End, expected + search.size());
    }
    // The byte search is given the limit in bytes; limits behind the end of the text stay behind
    // it.
    const std::optional<TTextRange> inBytes =
        TUtf8Search(search, matchCase).Backward(text.toUtf8(), BytesOutside(text, before));
    QCOMPARE(inBytes.has_value(), expected >= 0);
    if (inBytes)
        QCOMPARE(*inBytes, (TTextRange{Bytes(text, expected), Bytes(text, match->End)}));
}

// Searching forwards leaves the anchor at the start of the match and the caret at its end,
// searching backwards the other way round, so the next search from the caret moves on in the same
// direction. Options 0 means forwards, from the caret and ignoring case. When anchor is -1 the
// newCaret column is not read.
void TestSearch::searchWithoutReplacing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("anchor"); // -1 when nothing is found
    QTest::addColumn<int>("newCaret");

    const QString text = QStringLiteral("ab\r\nx ab\r\nab");
    // In this text "ab" stands at 0, 6 and 10, and the text ends at 12. The caret at 1 is inside
    // the first one, so the second is found.
    QTest::newRow("forwards from the caret") << text << "ab" << 0 << 1 << 6 << 8;
    QTest::newRow("forwards, whole text") << text << "ab" << Options(ssoEntireScope) << 7 << 0 << 2;
    QTest::newRow("forwards from the text end") << text << "ab" << 0 << 12 << -1 << 0;
    // The caret 7 is inside the match [6, 8), which ends behind it, so the search goes back to [0,
    // 2).
    QTest::newRow("backwards from the caret")
        << text << "ab" << Options(ssoBackwards) << 7 << 2 << 0;
    // With the whole text as scope the caret 0 is ignored and the search starts from the end.
    QTest::newRow("backwards, whole text")
        << text << "ab" << Options(ssoBackwards | ssoEntireScope) << 0 << 12 << 10;
    QTest::newRow("backwards from the text start")
        << text << "ab" << Options(ssoBackwards) << 0 << -1 << 0;
    QTest::newRow("match case") << text << "AB" << Options(ssoMatchCase | ssoEntireScope) << 0 << -1
                                << 0;
    QTest::newRow("ignore case") << text << "AB" << Options(ssoEntireScope) << 0 << 0 << 2;
    QTest::newRow("Cyrillic, ignore case")
        << "мир\nМИР"
        << "Мир" << Options(ssoBackwards | ssoEntireScope) << 0 << 7 << 4;
    QTest::newRow("Cyrillic from the caret, backwards")
        << "мир\nМИР мир"
        << "Мир" << Options(ssoBackwards) << 8 << 7 << 4;
}

void TestSearch::searchWithoutReplacing() {
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(int, options);
    QFETCH(int, caret);
    QFETCH(int, anchor);
    QFETCH(int, newCaret);
    // A replacement is handed over although no replace option is set: it must then be left unused,
    // which the check of Changed confirms.
    const TSearchReplaceResult result = SearchReplace(text, search, QStringLiteral("zz"),
                                                      TSynSearchOptions::fromInt(options), caret);
    QCOMPARE(result.Found, anchor >= 0);
    QVERIFY(!result.Changed());
    if (!result.Found)
        return;
    QCOMPARE(result.Anchor, anchor);
    QCOMPARE(result.Caret, newCaret);
    // Match is ordered from start to end whatever the direction, while Anchor and Caret swap
    // places.
    QCOMPARE(result.Match.Start, std::min(anchor, newCaret));
    QCOMPARE(result.Match.End, std::max(anchor, newCaret));
    // Nothing was changed, so both positions can be worked out in the original text.
    QCOMPARE(result.AnchorPos, TextLineColumn(text, anchor));
    QCOMPARE(result.CaretPos, TextLineColumn(text, newCaret));
    CompareWithUtf8(text, search, u"zz"_s, TSynSearchOptions::fromInt(options), caret);
}

// The caret may stand in the blank space behind a line: it then searches from the line's end.
void TestSearch::caretPastLineEnd() {
    const QString text = QStringLiteral("x ab\r\nab y\r\n");
    const TTextPos behindFirstLine{0, 12};

    // The first line ends at position 4, so column 12 is taken as 4. The match at 2 lies in front
    // of that, and the next one opens the second line.
    const TSearchReplaceResult forwards = SearchReplace(text, u"ab", u"", {}, behindFirstLine);
    QVERIFY(forwards.Found);
    QCOMPARE(forwards.AnchorPos, (TTextPos{1, 0}));
    QCOMPARE(forwards.CaretPos, (TTextPos{1, 2}));

    // From the same place backwards, the match [2, 4) ends exactly at the line's end and still
    // counts.
    const TSearchReplaceResult backwards =
        SearchReplace(text, u"ab", u"", ssoBackwards, behindFirstLine);
    QVERIFY(backwards.Found);
    QCOMPARE(backwards.AnchorPos, (TTextPos{0, 4}));
    QCOMPARE(backwards.CaretPos, (TTextPos{0, 2}));

    const TSearchReplaceResult pastLast = SearchReplace(text, u"ab", u"", {}, TTextPos{2, 5});
    QVERIFY(!pastLast.Found);
}

void TestSearch::replaceOne() {
    const QString text = QStringLiteral("!SET_UNIT 1\r\n!set_unit 2\r\n!SET_UNIT 3");

    // From the caret: the next match is replaced and the caret stands behind the new text.
    TSearchReplaceResult result = SearchReplace(text, u"set_unit", u"SET_GROUP", ssoReplace, 3);
    QVERIFY(result.Found);
    QCOMPARE(result.Replacements, 1);
    // The first line has 11 characters and CR LF, so the second starts at 13 and its match at 14.
    // The caret 3 is inside the first match, which is passed over.
    QCOMPARE(result.Edit, (TTextRange{14, 22}));
    // Where the change starts and ends is given in lines and columns of the old text; the caret
    // further down is given in those of the new one.
    QCOMPARE(result.EditFrom, (TTextPos{1, 1}));
    QCOMPARE(result.EditTo, (TTextPos{1, 9}));
    // "SET_GROUP" is one character longer than the text it replaces, so the caret lands at 23,
    // column 10, not at the old end of the match.
    QCOMPARE(result.Caret, 14 + 9);
    // Anchor and caret fall together, so no selection is left after replacing.
    QCOMPARE(result.Anchor, result.Caret);
    QCOMPARE(result.CaretPos, (TTextPos{1, 10}));
    QCOMPARE(Applied(text, result), QStringLiteral("!SET_UNIT 1\r\n!SET_GROUP 2\r\n!SET_UNIT 3"));

    // Match case passes over the lower-case line.
    result = SearchReplace(text, u"SET_UNIT", u"X", ssoReplace | ssoMatchCase, 3);
    QCOMPARE(Applied(text, result), QStringLiteral("!SET_UNIT 1\r\n!set_unit 2\r\n!X 3"));
    QCOMPARE(result.CaretPos, (TTextPos{2, 2}));

    // The whole text: the first match; backwards: the last one.
    result = SearchReplace(text, u"SET_UNIT", u"", ssoReplace | ssoEntireScope, 30);
    QCOMPARE(Applied(text, result), QStringLiteral("! 1\r\n!set_unit 2\r\n!SET_UNIT 3"));
    // With an empty replacement the caret stands where the removed text began. The caret of 30
    // handed in plays no part in whole-text scope.
    QCOMPARE(result.CaretPos, (TTextPos{0, 1}));
    // A backwards search from caret 0 alone could find nothing; the whole-text option makes it
    // start from the end.
    result = SearchReplace(text, u"SET_UNIT", u"Y", ssoReplace | ssoEntireScope | ssoBackwards, 0);
    QCOMPARE(Applied(text, result), QStringLiteral("!SET_UNIT 1\r\n!set_unit 2\r\n!Y 3"));

    // Nothing found: nothing changes.
    result = SearchReplace(text, u"SET_HOUSE", u"Y", ssoReplace | ssoEntireScope, 0);
    QVERIFY(!result.Found);
    QVERIFY(!result.Changed());
    QCOMPARE(result.Replacements, 0);
}

// All matches are replaced as one change, with the matches picked from the old text, from the
// caret or over the whole text.
void TestSearch::replaceAll_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("replacements");

    const int all = Options(ssoReplaceAll | ssoEntireScope);
    QTest::newRow("whole text") << "a1 a2 a3"
                                << "a"
                                << "bb" << all << 5 << "bb1 bb2 bb3" << 3;
    QTest::newRow("from the caret on") << "a1 a2 a3"
                                       << "a"
                                       << "bb" << Options(ssoReplaceAll) << 2 << "a1 bb2 bb3" << 2;
    // The backwards option must not turn the range around: with the caret at 2 the matches at 3
    // and 6 are replaced and the one at 0 stays.
    QTest::newRow("backwards makes no difference")
        << "a1 a2 a3"
        << "a"
        << "b" << Options(ssoReplaceAll | ssoBackwards) << 2 << "a1 b2 b3" << 2;
    QTest::newRow("ignore case") << "Ab aB AB"
                                 << "ab"
                                 << "x" << all << 0 << "x x x" << 3;
    QTest::newRow("match case") << "Ab ab AB"
                                << "ab"
                                << "x" << Options(ssoReplaceAll | ssoMatchCase) << 0 << "Ab x AB"
                                << 1;
    QTest::newRow("Cyrillic") << "Дом дом ДОМ"
                              << "дом"
                              << "Д" << all << 0 << "Д Д Д" << 3;
    // Inserted text is not searched again; otherwise a replacement holding the search text would
    // never come to an end.
    QTest::newRow("replacement holds the search text") << "a a"
                                                       << "a"
                                                       << "aa" << all << 0 << "aa aa" << 2;
    // Each search goes on behind the previous match: [0, 2) and [2, 4) are replaced and the last
    // "a" remains. Working from the end would give "abb".
    QTest::newRow("matches do not overlap") << "aaaaa"
                                            << "aa"
                                            << "b" << all << 0 << "bba" << 2;
    // The second match begins where the first one ends, so two neighbouring matches are both
    // removed.
    QTest::newRow("empty replacement") << "x ab ab x"
                                       << "ab "
                                       << "" << all << 0 << "x x" << 2;
    QTest::newRow("whole text is one match") << "ab"
                                             << "ab"
                                             << "c" << all << 0 << "c" << 1;
    QTest::newRow("none") << "abc"
                          << "x"
                          << "y" << all << 0 << "abc" << 0;
    QTest::newRow("none behind the caret") << "ab ab"
                                           << "ab"
                                           << "y" << Options(ssoReplaceAll) << 4 << "ab ab" << 0;
    // The middle letter of the last word is the Cyrillic U+0415. It only looks like a Latin E and
    // does not fold to it, so that word stays.
    QTest::newRow("Kelvin signs among the matches") << u"\u212Aey key K\u0415Y"_s << "key"
                                                    << "Ж" << all << 0 << "Ж Ж KЕY" << 2;
    QTest::newRow("not ASCII between the matches, from the caret")
        << "ab Жук ab Ёж ab"
        << "AB"
        << "Дом" << Options(ssoReplaceAll) << 1 << "ab Жук Дом Ёж Дом" << 2;
    // With both options set every match is replaced, not only the next one.
    QTest::newRow("replace all wins over replace")
        << "a a"
        << "a"
        << "b" << Options(ssoReplaceAll | ssoReplace) << 0 << "b b" << 2;
}

void TestSearch::replaceAll() {
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(int, options);
    QFETCH(int, caret);
    QFETCH(QString, expected);
    QFETCH(int, replacements);
    const TSearchReplaceResult result =
        SearchReplace(text, search, replacement, TSynSearchOptions::fromInt(options), caret);
    QCOMPARE(result.Replacements, replacements);
    QCOMPARE(result.Found, replacements > 0);
    const QString changed = Applied(text, result);
    QCOMPARE(changed, expected);
    // Runs for rows without a match too, so that finding nothing is also compared between
    // characters and bytes.
    CompareWithUtf8(text, search, replacement, TSynSearchOptions::fromInt(options), caret);
    if (result.Found) {
        // The caret stands behind the last replacement.
        QCOMPARE(result.Caret, result.Edit.Start + result.EditText.size());
        // For an empty replacement endsWith is true anyway; there the comparison with Edit is what
        // fixes the caret.
        QCOMPARE(changed.left(result.Caret).endsWith(replacement), true);
        // The caret is looked up in the changed text, the ends of the edit in the old one, as the
        // result defines them.
        QCOMPARE(result.CaretPos, TextLineColumn(changed, result.Caret));
        QCOMPARE(result.EditFrom, TextLineColumn(text, result.Edit.Start));
        QCOMPARE(result.EditTo, TextLineColumn(text, result.Edit.End));
    }
}

// Line and column of the change and of the caret when the replacements add or remove lines.
void TestSearch::replaceAllPositionsOverLines() {
    const QString text = QStringLiteral("x;y\r\nz;w\r\nend");
    TSearchReplaceResult result =
        SearchReplace(text, u";", u"\r\n", ssoReplaceAll | ssoEntireScope, 0);
    QCOMPARE(Applied(text, result), QStringLiteral("x\r\ny\r\nz\r\nw\r\nend"));
    QCOMPARE(result.EditFrom, (TTextPos{0, 1}));
    QCOMPARE(result.EditTo, (TTextPos{1, 2}));
    QCOMPARE(result.CaretPos, (TTextPos{3, 0}));

    result = SearchReplace(text, u"\r\n", u" ", ssoReplaceAll | ssoEntireScope, 0);
    QCOMPARE(Applied(text, result), QStringLiteral("x;y z;w end"));
    QCOMPARE(result.EditFrom, (TTextPos{0, 3}));
    QCOMPARE(result.EditTo, (TTextPos{2, 0}));
    QCOMPARE(result.CaretPos, (TTextPos{0, 8}));

    // A replacement that ends in CR in front of an LF joins it into one line break.
    result = SearchReplace(QStringLiteral("a\nb"), u"a", u"x\r", ssoReplace, 0);
    QCOMPARE(Applied(QStringLiteral("a\nb"), result), QStringLiteral("x\r\nb"));
    // The caret falls between the new CR and the LF that was there before. The inserted text alone
    // does not show that they form one break, so the expected position is worked out from the
    // whole changed text.
    QCOMPARE(result.CaretPos, TextLineColumn(QStringLiteral("x\r\nb"), result.Caret));
}

void TestSearch::emptySearchTextChangesNothing() {
    const QString text = QStringLiteral("ab ab");
    // One variant for each way a search can run: forwards, backwards, over the whole text,
    // replacing one and replacing all.
    const TSynSearchOptions variants[] = {
        {}, ssoBackwards, ssoEntireScope, ssoReplace, ssoReplaceAll | ssoEntireScope};
    for (TSynSearchOptions options : variants) {
        const TSearchReplaceResult result = SearchReplace(text, u"", u"x", options, 2);
        QVERIFY(!result.Found);
        QVERIFY(!result.Changed());
        QCOMPARE(result.Replacements, 0);
        const TSearchReplaceResult inBytes = SearchReplaceUtf8("ab ab", u"", u"x", options, 2);
        QVERIFY(!inBytes.Found);
        QVERIFY(!inBytes.Changed());
    }
    // The reverse case: there is something to search for, but no text to hold it.
    const TSearchReplaceResult inEmptyText =
        SearchReplace(u"", u"a", u"x", ssoReplaceAll | ssoEntireScope, 0);
    QVERIFY(!inEmptyText.Found);
}

// What only the search of UTF-8 text meets: bytes that are not UTF-8, a search text that is not
// text, and the limit of the folding table it keeps.
void TestSearch::utf8TextOnly() {
    // A stray byte matches nothing, not even the replacement character that decoding would
    // make of it; the text around it is searched as ever.
    const QByteArray broken("\xFF"
                            "ab \xC3(\xEF\xBF\xBD");
    // Byte 0 is stray, byte 4 opens a sequence that never continues, and bytes 6 to 8 are a real
    // U+FFFD, the only one that may be found. The literal is split after \xFF because the hex
    // escape would otherwise swallow the letters "ab".
    QCOMPARE(TUtf8Search(u"\uFFFD", false).Forward(broken, 0), (TTextRange{6, 9}));
    QCOMPARE(TUtf8Search(u"AB", false).Forward(broken, 0), (TTextRange{1, 3}));
    // The byte in front of the bracket announces a continuation, but must not take the bracket
    // with it.
    QCOMPARE(TUtf8Search(u"(", true).Backward(broken, 9), (TTextRange{5, 6}));
    // A lone surrogate finds nothing.
    const QByteArray pair = u"a\U0001F600"_s.toUtf8();
    // These are the two halves of the emoji in the text. A comparison of UTF-16 units would find
    // both, but in UTF-8 the emoji is one sequence of four bytes with no halves in it.
    for (const QString& search : {u"a"_s + QChar(0xD83D), QString(QChar(0xDE00))}) {
        QVERIFY(!TUtf8Search(search, true).Forward(pair, 0));
        QVERIFY(!TUtf8Search(search, false).Backward(pair, pair.size()));
    }
    // Every code point that folds, or is folded to, lies below U+20000.
    for (char32_t code = 0x20000; code <= 0x10FFFF; ++code)
        if (QChar::toCaseFolded(code) != code)
            QFAIL(qPrintable(QString::number(code, 16)));
    // The other half of the limit: nothing below it may fold to something above, so the range
    // folds into itself. If a newer Unicode version in Qt breaks this, the test fails with the
    // code point in hexadecimal.
    for (char32_t code = 0; code < 0x20000; ++code)
        if (QChar::toCaseFolded(code) >= 0x20000)
            QFAIL(qPrintable(QString::number(code, 16)));
}

// The tests need no event loop or application object, so the main function is made without one.
// The moc file has to be included because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_APPLESS_MAIN(TestSearch)
#include "test_search.moc"
