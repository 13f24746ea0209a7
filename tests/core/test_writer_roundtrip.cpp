// Writer and loader together: every mission script among the test fixtures is loaded, its
// script generated, loaded again and generated again. The second script must equal the first
// byte for byte, and both loads of generated scripts must give the same tree. The writer's own
// golden scripts must come back unchanged from the first generation already.

#include "GeneratedMission.h"
#include "ParserTestKit.h"
#include "ScriptFixtures.h"
#include "TreeDump.h"

#include "mission/MissionData.h"
#include "script/Codec.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

using namespace ulv;

namespace {

// Scripts that the writer produced itself: loading and generating gives them back unchanged.
bool IsWriterGolden(const QString& relative) {
    static const QStringList golden = {QStringLiteral("writer/sp_worked_example.txt"),
                                       QStringLiteral("writer/mp_worked_example.txt"),
                                       QStringLiteral("writer/sp_everything.txt"),
                                       QStringLiteral("writer/mp_everything.txt")};
    return golden.contains(relative);
}

QString Reports(const TTestMission& mission) {
    return mission.Errors.Messages.join("\n----\n");
}

} // namespace

class TestWriterRoundTrip : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void encodedFileReadsLikePlainFile();
    void fileBytesAreTheTextEncoded();
};

void TestWriterRoundTrip::initTestCase() {
    DialogText.LoadTexts();
    QVERIFY2(QDir(FixtureRoot()).exists(), "ULV_FIXTURES names no folder");
}

void TestWriterRoundTrip::roundTrip_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("encoded");
    // Every file below the fixture folder, at any depth, whatever its name: a fixture that is
    // not a mission script gets a row too and shows up there as skipped, never left out unseen.
    // Hidden files (.gitattributes) are repository settings, not fixtures.
    const QDir root(FixtureRoot());
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext()) {
        const QString path = it.next();
        if (!it.fileInfo().fileName().startsWith(u'.')) {
            paths << path;
        }
    }
    paths.sort();
    for (const QString& path : paths) {
        const bool encoded = path.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive);
        QTest::newRow(qPrintable(root.relativeFilePath(path))) << path << encoded;
    }
    QVERIFY(paths.size() >= 6); // at least the writer's own fixtures and the command tour
}

void TestWriterRoundTrip::roundTrip() {
    QFETCH(QString, path);
    QFETCH(bool, encoded);
    QByteArray bytes = ReadFileBytes(path);
    if (encoded) {
        bytes = Scramble(bytes);
    }
    if (!bytes.contains("!SET_MAP") && !bytes.contains("!SET_MULTIPLAYER")) {
        QSKIP("not a mission script");
    }

    TTestMission first;
    LoadMission(*first, path, (!encoded ? TMissionFileKind::Plain : TMissionFileKind::Encoded));
    const QString generated = GeneratedScript(*first);
    QVERIFY2(generated.endsWith(QStringLiteral("\r\n")), qPrintable(Reports(first)));
    if (IsWriterGolden(QDir(FixtureRoot()).relativeFilePath(path))) {
        QCOMPARE(EncodeMissionText(generated), ReadFileBytes(path));
        QVERIFY2(first.Errors.Messages.isEmpty(), qPrintable(Reports(first)));
    }

    // The generated script, read back as the Script page's text, generates the same bytes.
    TTestMission second;
    LoadScript(second, generated);
    QVERIFY2(second.Errors.Messages.isEmpty(), qPrintable(Reports(second)));
    const QString again = GeneratedScript(*second);
    QCOMPARE(again.split(QStringLiteral("\r\n")), generated.split(QStringLiteral("\r\n")));
    QCOMPARE(EncodeMissionText(again), EncodeMissionText(generated));

    // Loading that output gives the same tree, also from a plain file.
    TTestMission third;
    LoadScript(third, again);
    QCOMPARE(DumpTree(third->Tree()), DumpTree(second->Tree()));

    QTemporaryDir dir;
    const QString plainPath = dir.filePath(QStringLiteral("again.txt"));
    QVERIFY(SaveMission(*second, plainPath, TMissionFileKind::Plain));
    TTestMission fromFile;
    LoadMission(*fromFile, plainPath, TMissionFileKind::Plain);
    QVERIFY2(fromFile.Errors.Messages.isEmpty(), qPrintable(Reports(fromFile)));
    QCOMPARE(DumpTree(fromFile->Tree()), DumpTree(second->Tree()));
}

void TestWriterRoundTrip::encodedFileReadsLikePlainFile() {
    const QString source = FixturePath(QStringLiteral("writer/sp_everything.txt"));
    TTestMission mission;
    LoadMission(*mission, source, TMissionFileKind::Plain);
    QTemporaryDir dir;
    const QString plainPath = dir.filePath(QStringLiteral("m.txt"));
    const QString encodedPath = dir.filePath(QStringLiteral("m.dat"));
    QVERIFY(SaveMission(*mission, plainPath, TMissionFileKind::Plain));
    QVERIFY(SaveMission(*mission, encodedPath, TMissionFileKind::Encoded));
    QCOMPARE(ReadFileBytes(plainPath), ReadFileBytes(source));

    TTestMission fromPlain;
    LoadMission(*fromPlain, plainPath, TMissionFileKind::Plain);
    TTestMission fromEncoded;
    LoadMission(*fromEncoded, encodedPath, TMissionFileKind::Encoded);
    QVERIFY(fromEncoded.Errors.Messages.isEmpty());
    QCOMPARE(DumpTree(fromEncoded->Tree()), DumpTree(fromPlain->Tree()));
    QCOMPARE(DumpTree(fromEncoded->Tree()), DumpTree(mission->Tree()));
    QCOMPARE(EncodeMissionText(GeneratedScript(*fromEncoded)), ReadFileBytes(source));
}

// A file's bytes are encoded piece by piece while the script is written; they must be those of
// the whole text encoded at once, also where a character outside the code page (a surrogate pair)
// or one inside it falls across the pieces.
void TestWriterRoundTrip::fileBytesAreTheTextEncoded() {
    QString script = GeneratedMissionScript(4000, false);
    int comments = 0;
    for (qsizetype at = script.indexOf(u"//"); at >= 0; at = script.indexOf(u"//", at + 2)) {
        QString odd = QString(comments % 5, QChar(0xe9));
        for (int pair = 0; pair < 20; ++pair)
            odd += QString::fromUtf16(u"\U0001F600");
        script.insert(at + 2, odd);
        at += odd.size();
        ++comments;
    }
    QVERIFY(comments > 500);
    TTestMission mission;
    LoadScript(mission, script);
    const QByteArray expected = EncodeMissionText(GeneratedScript(*mission));
    QVERIFY(expected.count('?') >= comments);

    QTemporaryDir dir;
    const QString plainPath = dir.filePath(QStringLiteral("m.txt"));
    const QString encodedPath = dir.filePath(QStringLiteral("m.dat"));
    QVERIFY(SaveMission(*mission, plainPath, TMissionFileKind::Plain));
    QVERIFY(SaveMission(*mission, encodedPath, TMissionFileKind::Encoded));
    QCOMPARE(ReadFileBytes(plainPath), expected);
    QCOMPARE(Scramble(ReadFileBytes(encodedPath)), expected);
}

QTEST_GUILESS_MAIN(TestWriterRoundTrip)
#include "test_writer_roundtrip.moc"
