// The manual: help/ulvedit.html of the sources with its pictures. Every picture it shows is
// there and every picture there is shown; every link inside it leads to a heading; the build
// has copied it beside the program, where F1 opens it. (The pictures are grabbed from the
// editor by tools/helpshots; they depend on the machine's fonts, so their bytes are not
// compared.)

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Empty when the variable is not set; initTestCase checks this before any path is built from it.
QString SourceDir() {
    return qEnvironmentVariable("ULV_HELP_SOURCE_DIR");
}

// Returns a null string when the file cannot be opened, so callers can't tell a missing file from
// an empty one and treat both as a failure.
QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The values of an attribute in the page, in order.
QStringList AttributeValues(const QString& page, const QString& attribute) {
    QStringList values;
    // The word boundary keeps a short name from matching the end of a longer word: "id" does not
    // match in grid="4". Only values in double quotes are found. The attribute goes into the
    // pattern unescaped, so it must be a plain name.
    const QRegularExpression pattern(u"\\b"_s + attribute + u"=\"([^\"]*)\""_s);
    for (const QRegularExpressionMatch& match : pattern.globalMatch(page))
        values << match.captured(1);
    return values;
}

} // namespace

// The tests share the page's text, which initTestCase reads once before the others run. If it
// fails, Qt Test does not run the remaining test functions, so they can rely on a page that is
// there.
class TestHelp : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void everyPictureShownAndThere();
    void linksLeadToHeadings();
    void coversTheEditor_data();
    void coversTheEditor();
    void copiedBesideTheProgram();

  private:
    // Set by initTestCase and only read afterwards.
    QString page_;
};

void TestHelp::initTestCase() {
    QVERIFY2(!SourceDir().isEmpty(), "ULV_HELP_SOURCE_DIR is not set");
    page_ = ReadText(SourceDir() + u"/ulvedit.html"_s);
    QVERIFY(!page_.isEmpty());
    QVERIFY(page_.startsWith(u"<!DOCTYPE html>"_s));
    // The page must declare the encoding in which ReadText decodes it.
    QVERIFY(page_.contains(u"<meta charset=\"utf-8\">"_s));
}

void TestHelp::everyPictureShownAndThere() {
    const QStringList shown = AttributeValues(page_, u"src"_s);
    // A lower bound, so that the loop below cannot pass merely because no picture was found.
    QVERIFY(shown.size() >= 8);
    QSet<QString> shownFiles;
    for (const QString& source : shown) {
        QVERIFY2(source.startsWith(u"images/"_s) && source.endsWith(u".png"_s), qPrintable(source));
        // The source is relative to the page, hence the page's folder in front. QImage is null
        // both for a missing file and for one it cannot decode.
        const QImage picture(SourceDir() + u'/' + source);
        QVERIFY2(!picture.isNull(), qPrintable(source + u" is missing or unreadable"_s));
        QVERIFY2(picture.width() >= 100 && picture.height() >= 60, qPrintable(source));
        // Cuts off the 7 characters of "images/", so "images/a.png" is stored as "a.png", the form
        // in which the folder listing below gives its names.
        shownFiles.insert(source.mid(7));
    }
    // No picture lies there unused.
    const QStringList there =
        QDir(SourceDir() + u"/images"_s).entryList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QString& file : there)
        QVERIFY2(shownFiles.contains(file), qPrintable(file + u" is not shown by the manual"_s));
    // Every picture says what it shows.
    const QRegularExpression image(u"<img [^>]*>"_s);
    // The pattern also matches a tag spread over several lines, since [^>] includes line breaks.
    for (const QRegularExpressionMatch& match : image.globalMatch(page_))
        QVERIFY2(match.captured().contains(u"alt=\""_s), qPrintable(match.captured()));
}

void TestHelp::linksLeadToHeadings() {
    const QStringList ids = AttributeValues(page_, u"id"_s);
    // A set drops duplicates, so equal sizes mean that every id occurs once and a link has only
    // one possible target.
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
    int inside = 0;
    for (const QString& link : AttributeValues(page_, u"href"_s)) {
        // Any href counts, whatever element it belongs to, so the page can refer to nothing
        // outside itself this way.
        QVERIFY2(link.startsWith(u'#'), qPrintable(u"a link out of the manual: "_s + link));
        // The id is the link without its leading "#".
        QVERIFY2(ids.contains(link.mid(1)), qPrintable(u"no heading for "_s + link));
        ++inside;
    }
    // Again a lower bound, so that a page without links does not pass.
    QVERIFY(inside >= 9);
}

// Each row names a section by the id of its heading and lists words that must occur in it.
void TestHelp::coversTheEditor_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("mentions");
    QTest::newRow("demo") << u"getting-started"_s
                          << QStringList{u"examples/missions/demo_village.dat"_s,
                                         u"examples/game"_s, u"Set Ulv Directory"_s};
    QTest::newRow("map page") << u"map-page"_s
                              << QStringList{u"minimap"_s, u"Village"_s, u"Auto Scroll"_s,
                                             u"Escape"_s};
    QTest::newRow("tree") << u"tree"_s
                          << QStringList{u"Generic"_s, u"Alt+Q"_s, u"Ctrl+D"_s, u"Set comment"_s};
    QTest::newRow("script page") << u"script-page"_s
                                 << QStringList{u"palette"_s, u"Ctrl+E"_s, u"F3"_s, u"Replace"_s};
    QTest::newRow("saving") << u"saving"_s
                            << QStringList{u"Save Non-Encoded File"_s, u"Ctrl+S"_s, u".dat"_s};
    // The words are searched in the page's source and not in its displayed text, so ">" has to be
    // written as the entity here.
    QTest::newRow("languages") << u"languages"_s
                               << QStringList{u"Options &gt; Language"_s, u"restart"_s};
    QTest::newRow("settings") << u"settings"_s
                              << QStringList{u"ulvedit.ini"_s, u"UlvDir"_s, u"LeftPanelWidth"_s,
                                             u"RecentFiles"_s};
}

// A word counts only inside its own section, which runs from the heading with the given id to the
// next h2 heading.
void TestHelp::coversTheEditor() {
    QFETCH(QString, id);
    QFETCH(QStringList, mentions);
    // Finds the heading only if id is the first attribute of its h2 tag.
    const qsizetype start = page_.indexOf(u"<h2 id=\""_s + id + u'"');
    QVERIFY2(start >= 0, qPrintable(id));
    // Starts one character further on, as the search would otherwise find the same heading again
    // and the section would be empty.
    const qsizetype end = page_.indexOf(u"<h2 "_s, start + 1);
    // The last section has no heading after it; end is then -1, and a length of -1 makes mid()
    // take the rest of the page.
    const QString section = page_.mid(start, end < 0 ? -1 : end - start);
    for (const QString& mention : mentions)
        QVERIFY2(section.contains(mention), qPrintable(id + u": "_s + mention));
}

void TestHelp::copiedBesideTheProgram() {
    const QString program = qEnvironmentVariable("ULV_PROGRAM_DIR");
    // Without the build folder there is nothing to compare, so the test is skipped and does not
    // count as failed.
    if (program.isEmpty())
        QSKIP("the program's build folder is not known");
    const QString copy = ReadText(program + u"/help/ulvedit.html"_s);
    QCOMPARE(copy, page_);
    for (const QString& source : AttributeValues(page_, u"src"_s)) {
        // Goes through the pictures that the page shows and compares each copy with its original
        // byte by byte.
        QFile built(program + u"/help/"_s + source);
        QFile original(SourceDir() + u'/' + source);
        QVERIFY2(built.open(QIODevice::ReadOnly), qPrintable(built.fileName()));
        QVERIFY(original.open(QIODevice::ReadOnly));
        // On a difference the message gives the picture's name.
        QVERIFY2(built.readAll() == original.readAll(), qPrintable(source));
    }
}

QTEST_MAIN(TestHelp)
#include "test_help.moc"
