// The mission loader: sources (encoded file, plain file, script text), the codec and the
// scrambling, normalisation, the scan for keywords, the single-player team drop, parser state
// per load, progress and failures.

#include "ParserTestKit.h"
#include "ScriptFixtures.h"
#include "TreeDump.h"

#include "i18n/CodePage.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "script/Codec.h"
#include "script/FileKindProbe.h"
#include "script/Loader.h"
#include "vocabulary/DialogText.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace ulv;

Q_DECLARE_METATYPE(ulv::TCodePage)
Q_DECLARE_METATYPE(ulv::TMissionFileKind)

namespace {

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

QString LoadText(const QString& script) {
    TTestMission mission;
    LoadScript(mission, script);
    return DumpTree(mission->Tree());
}

QString LoadFile(const QString& path, bool plain) {
    TTestMission mission;
    LoadMission(*mission, path, (plain ? TMissionFileKind::Plain : TMissionFileKind::Encoded));
    return DumpTree(mission->Tree());
}

// A mission that touches every family of commands this loader test cares about.
QString SampleMission() {
    return ScriptLines({"// sample mission", "!SET_MAP \"maps\\village.map\"", "!SET_MAX_PLAYER 2",
                        "!SET_CURR_PLAYER 0 // the player", "!SET_HUMAN_PLAYER 0",
                        "!SET_HOUSE 11 10 20 // store", "!SET_STREET 9 21",
                        "!SET_UNIT 0 12 13 // serf", "!ADD_WARE 1 30", "!SET_CURR_PLAYER 1",
                        "!SET_AI_PLAYER", "!SET_AI_ATTACK TYPE 1", "!SET_AI_ATTACK TARGET 2",
                        "!COPY_AI_ATTACK 0 // east", "!CENTER_SCREEN 30 40"});
}

// A device over bytes that counts the bytes read from it.
class TCountingBuffer : public QBuffer {
  public:
    qint64 BytesRead = 0;

  protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 read = QBuffer::readData(data, maxSize);
        BytesRead += std::max<qint64>(read, 0);
        return read;
    }
};

// Comment lines, about count * 75 bytes.
QByteArray CommentLines(int count) {
    QByteArray line = "// " + QByteArray(70, 'x') + "\r\n";
    return line.repeated(count);
}

} // namespace

class TestLoader : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { DialogText.LoadTexts(); }

    void missingFileOrNoFile_data();
    void missingFileOrNoFile();
    void plainAndEncodedGiveSameTree();
    void scrambling();
    void byte26_data();
    void byte26();
    void everyByteValueSurvives();
    void codePageOfTheLanguage_data();
    void codePageOfTheLanguage();
    void whitespaceAndLineEnds();
    void mapFileName();
    void scan_data();
    void scan();
    void teamDrop();
    void neighbouringTeamsDropped();
    void multiplayerKeepsTeams();
    void freshParserStatePerLoad();
    void progress();
    void readFailureIsReported();
    void fileKindProbe_data();
    void fileKindProbe();
    void probeReadsUntilItsFirstCommand();
};

void TestLoader::missingFileOrNoFile_data() {
    // A name of "<fifo>" stands for a named pipe made for the row; a name that exists but is no
    // regular file is not said to be missing, and a pipe is not opened (that would wait for a
    // writer).
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("no name") << "" << false;
    QTest::newRow("nonexistent") << "/nonexistent/folder/mission.dat" << false;
    QTest::newRow("folder") << QDir::tempPath() << true;
    QTest::newRow("named pipe") << "<fifo>" << true;
}

void TestLoader::missingFileOrNoFile() {
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QTemporaryDir dir;
    if (name == u"<fifo>") {
        name = dir.filePath(QStringLiteral("pipe.dat"));
        QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    }
    TTestMission mission;
    mission->Tree().Add("Loading... Please wait");
    LoadMission(*mission, name, TMissionFileKind::Encoded);
    QCOMPARE(mission.Errors.Messages,
             QStringList{exists ? "Not a file that can be opened (a folder, a pipe or a device): " +
                                      QDir::toNativeSeparators(name)
                                : "Error: File does not exist: : \"" + name + "\""});
    QCOMPARE(mission.Progress.Events, QStringList());
    QCOMPARE(mission->Tree().Count(), 1);
}

void TestLoader::plainAndEncodedGiveSameTree() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString script = SampleMission();
    const QString plain = WriteFile(dir, "sample.txt", MissionFileBytes(script, false));
    const QString encoded = WriteFile(dir, "sample.dat", MissionFileBytes(script, true));

    const QString fromText = LoadText(script);
    QVERIFY(fromText.contains("\"Map File: \\\"maps\\\\village.map\\\"\""));
    QVERIFY(fromText.contains("Type: Once Target: Closest Building From Start Position // east"));
    QCOMPARE(LoadFile(plain, true), fromText);
    QCOMPARE(LoadFile(encoded, false), fromText);
    // Read with the wrong flag, the encoded file is noise and the plain one too.
    QVERIFY(!LoadFile(encoded, true).contains("Generic"));
    QVERIFY(!LoadFile(plain, false).contains("Generic"));
}

void TestLoader::scrambling() {
    QCOMPARE(MissionFileMask, quint8(239));
    const QByteArray bytes("!SET_MAP\r\n\x00\xff", 12);
    const QByteArray scrambled = Scramble(bytes);
    QCOMPARE(scrambled.size(), bytes.size());
    QCOMPARE(quint8(scrambled[0]), quint8('!' ^ 239));
    QCOMPARE(quint8(scrambled[10]), quint8(239));
    QCOMPARE(quint8(scrambled[11]), quint8(0xff ^ 239));
    QCOMPARE(Scramble(scrambled), bytes);
}

void TestLoader::byte26_data() {
    QTest::addColumn<bool>("encoded");
    QTest::newRow("plain") << false;
    QTest::newRow("encoded") << true;
}

void TestLoader::byte26() {
    QFETCH(bool, encoded);
    QTemporaryDir dir;
    const QString head = ScriptLines(
        {"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 1", "!SET_CURR_PLAYER 0", "!SET_STREET 1 1"});
    const QString tail = ScriptLines({"!SET_STREET 2 2"});
    // A stored byte 26 (Ctrl-Z) between the lines of a plain file is an ordinary control
    // character: the reading goes on after it. In an encoded file it is the scrambled form of
    // character 245 and the reading goes on as well.
    QByteArray bytes = MissionFileBytes(head, encoded) + char(26) + MissionFileBytes(tail, encoded);
    const QString dump = LoadFile(WriteFile(dir, "m", bytes), !encoded);
    QVERIFY(dump.contains("Road at 1,1"));
    QVERIFY(dump.contains("Road at 2,2"));
    // Stored bytes 26 at the very end of a plain file are the end-of-file marks of old editors.
    if (!encoded) {
        const QByteArray marked = MissionFileBytes(head + tail, false) + QByteArray(3, char(26));
        TTestMission mission;
        const TLoadResult result =
            LoadMission(*mission, WriteFile(dir, "e", marked), TMissionFileKind::Plain);
        QVERIFY(result.Ok());
        QVERIFY(DumpTree(mission->Tree()).contains("Road at 2,2"));
    }

    // The character 0xF5 ("õ"; "х" in Windows-1251) is an ordinary character in both forms: a
    // comment holding it keeps the rest of the mission.
    const QString text = head + QString::fromLatin1("!SET_HOUSE 11 3 3 // caf\xf5\r\n") + tail;
    const QString whole = LoadFile(WriteFile(dir, "n", MissionFileBytes(text, encoded)), !encoded);
    QVERIFY(whole.contains(QString::fromLatin1("Comment=\"caf\xf5\"")));
    QVERIFY(whole.contains("Road at 2,2"));
}

void TestLoader::everyByteValueSurvives() {
    // Every byte of a comment decodes to one character and reaches the tree unchanged: quotes,
    // "!" and "/" included (a comment is kept as written).
    QByteArray comment;
    for (int b = 33; b < 256; ++b)
        comment += char(b);
    QTemporaryDir dir;
    const QByteArray bytes =
        MissionFileBytes(
            ScriptLines({"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 1", "!SET_CURR_PLAYER 0"}), true) +
        Scramble("!SET_HOUSE 11 3 3 // " + comment + "\r\n");
    TTestMission mission;
    LoadMission(*mission, WriteFile(dir, "bytes.dat", bytes), TMissionFileKind::Encoded);
    TTreeNode* house = mission->FindNode("Buildings", mission->FindTeamNode(0))->Child(0);
    QCOMPARE(EncodeMissionText(house->Data()->Comment), comment);
}

void TestLoader::codePageOfTheLanguage_data() {
    QTest::addColumn<TCodePage>("page");
    QTest::addColumn<QString>("comment");
    // The bytes C0 FF B9 in each code page the language can choose.
    QTest::newRow("1252") << TCodePage::Windows1252 << QString::fromUtf16(u"\u00c0\u00ff\u00b9");
    QTest::newRow("1250") << TCodePage::Windows1250 << QString::fromUtf16(u"\u0154\u02d9\u0105");
    QTest::newRow("1251") << TCodePage::Windows1251 << QString::fromUtf16(u"\u0410\u044f\u2116");
}

void TestLoader::codePageOfTheLanguage() {
    QFETCH(TCodePage, page);
    QFETCH(QString, comment);
    const TCodePage before = MissionCodePage();
    SetMissionCodePage(page);
    QTemporaryDir dir;
    const QByteArray bytes =
        Scramble(QByteArray("!SET_MAP \"a.map\"\r\n!SET_MAX_PLAYER 1\r\n!SET_CURR_PLAYER 0\r\n"
                            "!SET_HOUSE 11 3 3 // \xc0\xff\xb9\r\n"));
    TTestMission mission;
    LoadMission(*mission, WriteFile(dir, "page.dat", bytes), TMissionFileKind::Encoded);
    SetMissionCodePage(before);
    QCOMPARE(mission.Errors.Messages, QStringList());
    TTreeNode* house = mission->FindNode("Buildings", mission->FindTeamNode(0))->Child(0);
    QCOMPARE(house->Data()->Comment, comment);
    QCOMPARE(house->Text(), "Storehouse at 3,3 // " + comment);
}

void TestLoader::whitespaceAndLineEnds() {
    const QString reference =
        ScriptLines({"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 1", "!SET_CURR_PLAYER 0",
                     "!SET_HOUSE 11 3 4 // store", "!SET_STREET 5 6"});
    const QString messy = "!SET_MAP\t\"a.map\"\n!SET_MAX_PLAYER   1\n  !SET_CURR_PLAYER\t0\n"
                          "!SET_HOUSE 11\t\t3      4 //   store\n!SET_STREET 5 6\n";
    QTemporaryDir dir;
    QCOMPARE(LoadFile(WriteFile(dir, "messy.txt", MissionFileBytes(messy, false)), true),
             LoadText(reference));
    QCOMPARE(LoadText(messy), LoadText(reference));
}

void TestLoader::mapFileName() {
    TTestMission mission;
    LoadScript(mission, ScriptLines({"!SET_MAP \"my maps\\\\a.map\""}));
    TTreeNode* map = mission->FindNode("Map File");
    QCOMPARE(map->Text(), QString("Map File: \"my maps\\\\a.map\""));
    QCOMPARE(map->Data()->MapFile, QString("my maps\\\\a.map"));
}

void TestLoader::scan_data() {
    QTest::addColumn<QString>("lines");
    QTest::addColumn<int>("roads");

    QTest::newRow("command inside a comment") << "!SET_STREET 1 1 // !SET_STREET 2 2\r\n" << 1;
    QTest::newRow("exclamation followed by a blank") << "// hello ! world\r\n!SET_STREET 1 1\r\n"
                                                     << 1;
    QTest::newRow("keyword glued to a word") << "x!SET_STREET 1 1\r\n" << 1;
    QTest::newRow("last keyword without line end") << "!SET_STREET 1 1\r\n!SET_STREET" << 2;
    QTest::newRow("last keyword with line end") << "!SET_STREET\r\n" << 1;
    QTest::newRow("keyword longer than the window")
        << "!SET_STREET_" + QString(60, u'X') + " 1 1\r\n"
        << 0;
}

void TestLoader::scan() {
    QFETCH(QString, lines);
    QFETCH(int, roads);
    TTestMission mission;
    LoadScript(mission,
               ScriptLines({"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 1", "!SET_CURR_PLAYER 0"}) +
                   lines);
    QCOMPARE(mission->FindNode("Roads", mission->FindTeamNode(0))->ChildCount(), roads);
    QCOMPARE(mission.Errors.Messages, QStringList());
}

void TestLoader::teamDrop() {
    TTestMission mission;
    LoadScript(mission,
               ScriptLines({"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 3", "!SET_CURR_PLAYER 0",
                            "!SET_HUMAN_PLAYER 0", "!SET_CURR_PLAYER 2 // 3 wolves",
                            "!SET_AI_PLAYER", "!SET_HOUSE 11 3 3"}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    QCOMPARE(mission->TeamCount(), 2);
    // Team 3 became team 2: number and player, its comment untouched; the alliance entries for
    // the dropped team are gone and those for team 3 name team 2.
    const QString one = DumpSubtree(mission->Tree(), mission->FindTeamNode(0));
    QCOMPARE(one.section(u'\n', 0, 3),
             QString("\"Team 1 (Human) // \" [2] Kind=15 Flag=1\n"
                     "  \"Player Options\" [140]\n"
                     "    \"Alliances\" [116] Kind=0 SubKind=13\n"
                     "      \" Team 2: Enemies\" [118] Kind=13 Player=1"));
    const QString two = DumpSubtree(mission->Tree(), mission->FindTeamNode(1));
    QCOMPARE(two.section(u'\n', 0, 4),
             QString("\"Team 2 (AI) // 3 wolves\" [3] Kind=15 Player=1 TeamKind=1 Flag=1 "
                     "Comment=\"3 wolves\"\n"
                     "  \"Player Options\" [140]\n"
                     "    \"Alliances\" [116] Kind=0 SubKind=13\n"
                     "      \" Team 1: Enemies\" [118] Kind=13\n"
                     "    \"Color: Lime Green\" [119] Kind=43 ColorIndex=28"));
    QVERIFY(two.contains("Storehouse at 3,3"));
    QVERIFY(mission->FindTeamNode(2) == nullptr);
    // The Generic node is selected.
    QCOMPARE(mission->Tree().Selected(), mission->FindNode("Generic"));
    QCOMPARE(mission->Tree().Count(), 11 + 22 + 22 + 16 + 1);
}

void TestLoader::neighbouringTeamsDropped() {
    TTestMission mission;
    // Twelve teams, only 1 and 12 enabled: the ten between go, team 12 becomes team 2.
    LoadScript(mission,
               ScriptLines({"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 12", "!SET_CURR_PLAYER 0",
                            "!SET_CURR_PLAYER 11 // last", "!SET_HUMAN_PLAYER 11"}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    QCOMPARE(mission->TeamCount(), 2);
    QCOMPARE(mission->FindTeamNode(1)->Text(), QString("Team 2 (Human) // last"));
    QCOMPARE(mission->FindTeamNode(1)->Data()->Player, 1);
    for (int player = 0; player < 2; ++player) {
        TTreeNode* alliances = mission->FindNode("Alliances", mission->FindTeamNode(player));
        QCOMPARE(alliances->ChildCount(), 1);
        QCOMPARE(alliances->Child(0)->Text(), QString(" Team %1: Enemies").arg(2 - player));
        QCOMPARE(alliances->Child(0)->Data()->Player, 1 - player);
    }
}

void TestLoader::multiplayerKeepsTeams() {
    TTestMission mission;
    LoadScript(mission, ScriptLines({"!SET_MULTIPLAYER", "!SET_MAP \"m.map\"", "!SET_MAX_PLAYER 3",
                                     "!SET_CURR_PLAYER 1"}));
    QCOMPARE(mission->TeamCount(), 3);
    QCOMPARE(mission->FindTeamNode(2)->Text(), QString("Team 3 //"));
}

void TestLoader::freshParserStatePerLoad() {
    TTestMission mission;
    // The first mission ends inside a supply block, with player 1 current.
    LoadScript(mission, ScriptLines({"!SET_MULTIPLAYER", "!SET_MAP \"m.map\"", "!SET_MAX_PLAYER 2",
                                     "!SET_CURR_PLAYER 1", "!IF MANY_WARES"}));
    QCOMPARE(mission.Load().SuppliesVariant, 2);
    QCOMPARE(mission.Load().CurrentPlayer, 1);
    mission->ClearMission(false);
    // The second mission's first item goes to group "None".
    LoadScript(mission, ScriptLines({"!SET_MULTIPLAYER", "!SET_MAX_PLAYER 2", "!SET_STREET 1 1"}));
    QCOMPARE(mission.Errors.Messages, QStringList());
    TTreeNode* none = mission->FindNode("Starting Supplies: None", mission->FindTeamNode(0));
    QCOMPARE(mission->FindNode("Roads", none)->ChildCount(), 1);

    // The same for the current player: items before the first "!SET_CURR_PLAYER" go to team 1.
    LoadScript(mission, ScriptLines({"!SET_CURR_PLAYER 1"}));
    QCOMPARE(mission.Load().CurrentPlayer, 1);
    mission->ClearMission(false);
    LoadScript(mission, ScriptLines({"!SET_MAX_PLAYER 2", "!SET_STREET 1 1", "!SET_CURR_PLAYER 0",
                                     "!SET_CURR_PLAYER 1", "!SET_MAP \"a.map\""}));
    QCOMPARE(mission->FindNode("Roads", mission->FindTeamNode(0))->ChildCount(), 1);
    QCOMPARE(mission->FindNode("Roads", mission->FindTeamNode(1))->ChildCount(), 0);
}

void TestLoader::progress() {
    TTestMission mission;
    // Events may pass after every command: two commands, two more chances.
    LoadScript(mission, ScriptLines({"!SET_MAP \"a.map\"", "!SET_MAX_PLAYER 2"}));
    QCOMPARE(mission.Progress.Events,
             QStringList({"ShowLoading 1", "ShowHint 1", "ProcessEvents", "SetStatus Decoding file",
                          "ProcessEvents", "SetStatus Processing commands", "ProcessEvents",
                          "ProcessEvents", "ProcessEvents", "SetStatus Finalising load",
                          "ProcessEvents", "ShowLoading 0", "ShowHint 0"}));
}

void TestLoader::readFailureIsReported() {
    // A file that exists but cannot be read: the loader's own guard reports it.
    const QString path = QStringLiteral("/proc/self/mem");
    if (!QFileInfo(path).isFile())
        QSKIP("no unreadable file on this system");
    TTestMission mission;
    LoadMission(*mission, path, TMissionFileKind::Plain);
    QCOMPARE(mission.Errors.Messages.size(), 1);
    const QString& message = mission.Errors.Messages[0];
    QVERIFY(message.contains("\r\nFunction: Load Function\r\n"));
    QVERIFY(message.contains("\r\nType: Input output error\r\n"));
    QVERIFY(message.contains("\r\nSection: 01: Decoding file\r\n"));
    QVERIFY(message.contains("\r\nLast command proccessed: N/A\r\n"));
    QVERIFY(message.contains("\r\n\r\nIf you think this is a bug"));
}

QTEST_GUILESS_MAIN(TestLoader)
// The kind a file is opened as: the chosen one when it yields a command, else the other when that
// does, else none (-1). Commands stand in lines that cross the probe's blocks of reading, and
// marks that look like commands stand in comments and names that do; the answer is always that
// of the whole file read at once.
void TestLoader::fileKindProbe_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("encoded");
    QTest::addColumn<TMissionFileKind>("chosen");
    QTest::addColumn<int>("expected");

    const auto plain = TMissionFileKind::Plain;
    const auto encoded = TMissionFileKind::Encoded;
    const int none = -1;
    const QByteArray command = "!SET_MAX_PLAYER 1\r\n";
    const QByteArray pad = CommentLines(3000);
    // Plain text up to the end of the probe's first block, 64 KiB.
    const auto upToBlockEnd = [](int tail) { return QByteArray(65536 - tail, 'x'); };

    QTest::newRow("plain") << command + pad << false << plain << int(plain);
    QTest::newRow("encoded") << command + pad << true << encoded << int(encoded);
    QTest::newRow("encoded file, plain chosen") << command + pad << true << plain << int(encoded);
    QTest::newRow("plain file, encoded chosen") << command + pad << false << encoded << int(plain);
    QTest::newRow("command after blocks of comments")
        << pad + command << false << plain << int(plain);
    QTest::newRow("encoded, command after blocks of comments")
        << pad + command << true << plain << int(encoded);
    QTest::newRow("lower case") << pad + "!set_max_player 1" << false << plain << int(plain);
    QTest::newRow("line longer than a block, command at its end")
        << QByteArray(200000, 'x') + " !SET_MAX_PLAYER 1" << false << plain << int(plain);
    QTest::newRow("CR LF across blocks")
        << upToBlockEnd(1) + "\r\n" + command << false << plain << int(plain);
    QTest::newRow("CR LF across blocks, encoded")
        << upToBlockEnd(1) + "\r\n" + command << true << encoded << int(encoded);
    QTest::newRow("commands in comments only")
        << pad + "// " + command + pad + "x //" + command << false << plain << none;
    QTest::newRow("comment mark across blocks")
        << pad + upToBlockEnd(1) + "/" + "/ " + command << false << plain << none;
    QTest::newRow("name across blocks") << upToBlockEnd(1) + "\"" + "!SET_MAX_PLAYER 1\"\r\n"
                                        << false << plain << none;
    QTest::newRow("name opened, not closed on its line")
        << upToBlockEnd(1) + "\"" + command + "\"" << false << plain << int(plain);
    QTest::newRow("unknown keyword") << pad + "!NOT_A_COMMAND 1\r\n" << false << plain << none;
    QTest::newRow("keyword longer than the window") << "!" + QByteArray(60, 'A') + " 1\r\n"
                                                    << false << plain << none;
    QTest::newRow("empty") << QByteArray() << false << encoded << none;
    QTest::newRow("prose") << QByteArray("Dear diary, today! nothing happened.\r\n").repeated(5000)
                           << false << plain << none;
}

void TestLoader::fileKindProbe() {
    QFETCH(QByteArray, text);
    QFETCH(bool, encoded);
    QFETCH(TMissionFileKind, chosen);
    QFETCH(int, expected);
    const QByteArray bytes = encoded ? Scramble(text) : text;
    const TMissionFileKind other =
        chosen == TMissionFileKind::Encoded ? TMissionFileKind::Plain : TMissionFileKind::Encoded;
    const int whole = CountMissionCommands(bytes, chosen) > 0  ? int(chosen)
                      : CountMissionCommands(bytes, other) > 0 ? int(other)
                                                               : -1;
    QCOMPARE(whole, expected);

    QTemporaryDir dir;
    const std::optional<TMissionFileKind> kind =
        ReadableFileKind(WriteFile(dir, QStringLiteral("mission.dat"), bytes), chosen);
    QCOMPARE(kind ? int(*kind) : -1, expected);
}

// A file whose first line holds a command is not read further: the open's load is the one read
// of the whole file.
void TestLoader::probeReadsUntilItsFirstCommand() {
    const QByteArray text = "!SET_MAX_PLAYER 1\r\n" + CommentLines(50000);
    for (const bool encoded : {false, true}) {
        TCountingBuffer file;
        file.setData(encoded ? Scramble(text) : text);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto kind = encoded ? TMissionFileKind::Encoded : TMissionFileKind::Plain;
        QCOMPARE(ReadableFileKind(file, kind), std::optional(kind));
        QVERIFY2(file.BytesRead > 0 && file.BytesRead <= 256 * 1024,
                 qPrintable(QString::number(file.BytesRead)));
    }
}

#include "test_loader.moc"
