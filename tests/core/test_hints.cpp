// The hint table and the hint chooser: the entries as the panel shows them, the chooser never
// giving the same hint twice in a row and reaching every hint, and the picture files.

#include "base/Failure.h"
#include "forms/Hints.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>

using namespace ulv;
using namespace Qt::StringLiterals;

namespace {

// A random source that answers from a list and records the bounds it was asked for.
struct TListedDraws {
    // The answers still to be given, first one first. A test must list at least as many as the
    // chooser will ask for, since front() on an empty deque is undefined.
    std::deque<int> Draws;
    // One bound per draw, in order, which lets a test check the range the chooser asked for and
    // not only its result.
    QList<int> Bounds;
    // The returned function keeps a pointer to this object, so the object must outlive the chooser
    // that uses it and stay where it is. The tests declare it before the chooser for that reason.
    THintChooser::TRandomBelow Source() {
        return [this](int bound) {
            Bounds << bound;
            const int draw = Draws.front();
            Draws.pop_front();
            return draw;
        };
    }
};

} // namespace

// The tests use the hint table through HintAt, the chooser with either a seeded or a listed random
// source, and the search for picture files in a temporary folder.
class TestHints : public QObject {
    Q_OBJECT

  private slots:
    void table_data();
    void table();
    void tableShape();
    void numbersOutsideTable();
    void chooserNeverRepeats();
    void chooserSkipsLastHint_data();
    void chooserSkipsLastHint();
    void chooserFoldsStrayDraws();
    void pictureFile();
};

// Rows give only the beginnings of the texts, which is enough to notice entries that are swapped
// or shifted by one.
void TestHints::table_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("textStart");
    // Empty: the entry has no second paragraph; "*": it has one worded by us.
    QTest::addColumn<QString>("text2Start");

    QTest::newRow("3") << 3 << u"Mission making hints"_s
                       << u"In multiplayer missions, the easiest way to set wares"_s << QString();
    QTest::newRow("4") << 4 << u"Map making hints"_s << u"When placing water"_s
                       << u"Some also flow faster than others."_s;
    QTest::newRow("5") << 5 << u"Development information"_s << u"Originally there was a forester"_s
                       << u"It could have been because"_s;
    QTest::newRow("6") << 6 << u"Do you know..."_s << u"About my mission site?"_s << u"Go to "_s;
    QTest::newRow("7") << 7 << u"Game play hints"_s
                       << u"If you click on an item in the storehouse"_s
                       << u"This is good for tree trunks"_s;
    QTest::newRow("8") << 8 << u"Development information"_s
                       << u"Did you know iron was originally red?"_s << QString();
    QTest::newRow("9") << 9 << u"Joke"_s
                       << u"Created by Brannock. Used with permission from myself. ;-)"_s
                       << QString();
    // The first text is left open here: each string starts with the empty string, so for this row
    // only the check that the text is not empty has any force.
    QTest::newRow("10") << 10 << u"Do you know..."_s << QString() << u"*"_s;
    QTest::newRow("11") << 11 << u"Joke"_s
                        << u"Created by Brannock. I was unable to contact myself so this image is "
                           "used without permission."_s
                        << QString();
    QTest::newRow("13") << 13 << u"Development information"_s
                        << u"The fisherman's hut image was originally"_s << u"which made"_s;
    QTest::newRow("14") << 14 << u"Map making hints"_s << u"Make sure that you can always see"_s
                        << u"If you don't then it will look very strange"_s;
    QTest::newRow("24") << 24 << u"Joke"_s << u"Created by Brannock."_s << QString();
}

void TestHints::table() {
    QFETCH(int, number);
    QFETCH(QString, header);
    QFETCH(QString, textStart);
    QFETCH(QString, text2Start);
    const THintEntry& entry = HintAt(number);
    QCOMPARE(entry.Header, header);
    // An entry's picture has the same number as the entry itself.
    QCOMPARE(entry.Picture, number);
    QVERIFY(!entry.Text.isEmpty());
    QVERIFY2(entry.Text.startsWith(textStart), qPrintable(entry.Text));
    // Row 3 takes the first branch and must have no second text, row 10 the second, where any text
    // will do, and row 4 the last, where the beginning must match.
    if (text2Start.isEmpty())
        QVERIFY2(entry.Text2.isEmpty(), qPrintable(entry.Text2));
    else if (text2Start == u"*"_s)
        QVERIFY(!entry.Text2.isEmpty());
    else
        QVERIFY2(entry.Text2.startsWith(text2Start), qPrintable(entry.Text2));
}

void TestHints::tableShape() {
    // The credits: entries 12 and 15 to 23 share one text; 1, 2 and 12 name three different
    // artists. Addresses use the reserved example domains only.
    for (int number = 15; number <= 23; ++number)
        QCOMPARE(HintAt(number).Text, HintAt(12).Text);
    // The set drops equal texts, so a size of 3 means that no two of them are the same.
    QCOMPARE(QSet<QString>({HintAt(1).Text, HintAt(2).Text, HintAt(12).Text}).size(), 3);
    for (int number = 1; number <= HintCount; ++number) {
        const THintEntry& entry = HintAt(number);
        QCOMPARE(entry.Picture, number);
        // Applies to each entry under this header, including those without a row in the table
        // above.
        if (entry.Header == u"Joke"_s)
            QVERIFY2(entry.Text.startsWith(u"Created by "_s), qPrintable(entry.Text));
        for (const QString& text : {entry.Text, entry.Text2}) {
            // Looks only at the part from "://" onwards, so a match earlier in the text cannot
            // satisfy the check. Texts without an address are passed over.
            const qsizetype at = text.indexOf(u"://"_s);
            if (at >= 0)
                QVERIFY2(text.mid(at).contains(u".example."_s), qPrintable(text));
        }
    }
    // These two entries must contain an address; without them the loop above could pass with
    // nothing to check.
    QVERIFY(HintAt(6).Text2.contains(u"://"_s));
    QVERIFY(HintAt(10).Text2.contains(u"://"_s));
}

// Hint numbers start at 1. Zero, a negative number and the first number past the end must each
// throw instead of giving some entry.
void TestHints::numbersOutsideTable() {
    for (int number : {0, -1, HintCount + 1}) {
        try {
            HintAt(number);
            // Reached only when HintAt returned. QFAIL then leaves the test function, so one
            // accepted number ends the test.
            QFAIL("no range-check failure");
        } catch (const TUlvError& error) {
            // Being out of range is reported with the kind InvalidInteger; the exception type
            // alone is not enough.
            QCOMPARE(error.Kind(), TFailureKind::InvalidInteger);
        }
    }
}

void TestHints::chooserNeverRepeats() {
    // A seeded run: never the same hint twice in a row, and every hint comes up.
    QRandomGenerator generator(20240611);
    // bounded(bound) gives 0 to bound - 1, the range a chooser expects from its source. The fixed
    // seed makes each run draw the same sequence.
    THintChooser chooser([&generator](int bound) { return int(generator.bounded(bound)); });
    // Before the first choice there is no last hint, and -1 says so; it can't be mistaken for a
    // hint number.
    QCOMPARE(chooser.LastHintIndex(), -1);
    QSet<int> seen;
    int last = -1;
    // With 24 hints, 2000 choices give each about 83 turns, enough for all of them to turn up.
    for (int i = 0; i < 2000; ++i) {
        const int number = chooser.Choose();
        QVERIFY(number >= 1 && number <= HintCount);
        QVERIFY2(number != last, qPrintable(QString::number(number)));
        // LastHintIndex holds the number as Choose returned it, counted from 1 and not from 0.
        QCOMPARE(chooser.LastHintIndex(), number);
        seen.insert(number);
        last = number;
    }
    QCOMPARE(seen.size(), HintCount);
}

// Draws count from 0 and hints from 1, so a first draw of 4 gives hint 5. Later draws count the
// remaining 23 hints with the last one left out: another 4 would be hint 5 again, and as that is
// the last one, the result moves up to 6. After hint 10, a draw of 3 lies below it and simply
// gives 4.
void TestHints::chooserSkipsLastHint_data() {
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QList<int>>("bounds");

    // The first choice draws among all hints, each later one among the others.
    QTest::newRow("same draw twice") << QList<int>{4, 4} << QList<int>{5, 6} << QList<int>{24, 23};
    QTest::newRow("draw below the last")
        << QList<int>{9, 3} << QList<int>{10, 4} << QList<int>{24, 23};
    // The top of the range: with 24 left out, the highest draw, 22, gives 23 and needs no step up.
    QTest::newRow("last hint 24, highest draw")
        << QList<int>{23, 22} << QList<int>{24, 23} << QList<int>{24, 23};
    // The bottom of the range: with 1 left out, each draw moves up by one, so 0 gives 2.
    QTest::newRow("last hint 1, lowest draw")
        << QList<int>{0, 0} << QList<int>{1, 2} << QList<int>{24, 23};
}

void TestHints::chooserSkipsLastHint() {
    QFETCH(QList<int>, draws);
    QFETCH(QList<int>, numbers);
    QFETCH(QList<int>, bounds);
    TListedDraws source;
    source.Draws.assign(draws.begin(), draws.end());
    THintChooser chooser(source.Source());
    QList<int> chosen;
    for (qsizetype i = 0; i < draws.size(); ++i)
        chosen << chooser.Choose();
    QCOMPARE(chosen, numbers);
    // Asking for 23 the second time shows that the last hint is left out of the draw itself and
    // not avoided by drawing again.
    QCOMPARE(source.Bounds, bounds);
}

void TestHints::chooserFoldsStrayDraws() {
    // A source that breaks its promise still gives hints of the table, different each time.
    TListedDraws source;
    // With bounds of 24 and then 23, each value lies outside the range: one just past the end, one
    // negative and two far too large. The last two are equal, so the chooser must also keep two
    // identical stray draws from giving the same hint.
    source.Draws = {24, -1, 1000, 1000};
    THintChooser chooser(source.Source());
    int last = -1;
    for (int i = 0; i < 4; ++i) {
        const int number = chooser.Choose();
        // The upper and lower limits are both checked, as the draws stray in both directions.
        QVERIFY2(number >= 1 && number <= HintCount, qPrintable(QString::number(number)));
        QVERIFY(number != last);
        last = number;
    }
}

// Builds the picture folder step by step and asks for a file at each stage. An empty optional
// means that there is no picture for the number.
void TestHints::pictureFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder is passed in native form with a separator at its end.
    const QString folder = QDir::toNativeSeparators(dir.path()) + QDir::separator();
    QVERIFY(!HintPictureFile(folder, 3));               // no picture folder
    QVERIFY(QDir(dir.path()).mkpath(u"Jokes/4.xpm"_s)); // a folder is no picture
    QFile picture(dir.filePath(u"Jokes/3.xpm"_s));
    // Opening for writing creates the file, and it stays empty: the search must go by its presence
    // and not by its contents.
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.close();
    // The result is the full path, again with native separators.
    QCOMPARE(HintPictureFile(folder, 3), QDir::toNativeSeparators(dir.filePath(u"Jokes/3.xpm"_s)));
    // The name Jokes/4.xpm exists but belongs to a folder, so a mere check for existence would
    // give a wrong answer here.
    QVERIFY(!HintPictureFile(folder, 4));
    // Here the picture folder exists and only the file is absent, unlike in the first check.
    QVERIFY(!HintPictureFile(folder, 5));
}

QTEST_GUILESS_MAIN(TestHints)
#include "test_hints.moc"
