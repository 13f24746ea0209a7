// The check that runs before the Script page's text goes into the tree: which lines of the text
// would not come back in the script the writer makes of the tree read from it, the question that
// names them, and that the check leaves the other missions and their maps alone.

#include "Fakes.h"
#include "MoWriter.h"
#include "ScriptFixtures.h"
#include "TreeDump.h"

#include "MapOf.h"
#include "document/ScriptReread.h"
#include "i18n/Catalog.h"
#include "i18n/CodePage.h"
#include "i18n/Strings.h"
#include "map/MissionMap.h"
#include "mission/MissionData.h"
#include "script/Codec.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"

#include <QtTest>

using namespace ulv;
using namespace Qt::StringLiterals;

namespace {

// A small single-player mission: a goal, a house with a comment, wares (the writer adds the
// ware's name as its comment) and an AI team.
const char* const SourceScript = "!SET_MAP \"data\\mission\\sMaps\\valley.map\"\r\n"
                                 "!SET_MAX_PLAYER 2\r\n"
                                 "!SET_CURR_PLAYER 0\r\n"
                                 "!SET_HUMAN_PLAYER 0\r\n"
                                 "!ENABLE_PLAYER 0\r\n"
                                 "!ADD_GOAL 3 0 0 1\r\n"
                                 "!SET_HOUSE 11 10 12 // school\r\n"
                                 "!ADD_WARE 5 10\r\n"
                                 "!SET_CURR_PLAYER 1\r\n"
                                 "!ENABLE_PLAYER 1\r\n"
                                 "!SET_AI_PLAYER\r\n";

// A small multiplayer mission: its sections are indented below the supply groups.
const char* const MultiplayerSource = "!SET_MULTIPLAYER\r\n"
                                      "!SET_MAP \"data\\mission\\sMaps\\valley.map\"\r\n"
                                      "!SET_MAX_PLAYER 2\r\n"
                                      "!SET_CURR_PLAYER 0\r\n"
                                      "!SET_HOUSE 11 10 12\r\n"
                                      "!SET_CURR_PLAYER 1\r\n";

// The script the writer makes of a source: what the Script page shows after a switch.
QString ScriptOf(const QString& source) {
    TTestMission mission;
    LoadMission(*mission, source, TMissionFileKind::Text);
    return GeneratedScript(*mission);
}

QString BaseScript() {
    return ScriptOf(QString::fromLatin1(SourceScript));
}

// The small single-player mission with many houses, each with a comment of its own: a script that
// fills the writer's buffer a few times over.
QString LongScript() {
    QString houses;
    for (int i = 0; i < 200; ++i)
        houses += u"!SET_HOUSE 11 %1 %2 // house %3\r\n"_s.arg(10 + i % 90).arg(12 + i / 90).arg(i);
    return ScriptOf(
        QString::fromLatin1(SourceScript).replace(u"!SET_HOUSE 11 10 12 // school\r\n"_s, houses));
}

QStringList SplitLines(const QString& text) {
    QStringList lines = text.split(u"\r\n"_s);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The index of the first line that begins with prefix; -1 when none does.
qsizetype FindLine(const QStringList& lines, const QString& prefix) {
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(prefix))
            return i;
    return -1;
}

// While it lives, the heading "Goals" (and the node of that name) reads as the translation given;
// an empty one changes nothing.
struct TGoalsScope {
    explicit TGoalsScope(const QString& goals) : translated(!goals.isEmpty()) {
        if (!translated)
            return;
        const auto catalog = TCatalog::FromBytes(
            test::BuildMo({test::MoHeader("UTF-8"), {"Goals", goals.toUtf8()}}));
        if (catalog)
            ApplyCatalog(*catalog);
    }
    ~TGoalsScope() {
        if (translated)
            RestoreEnglishTexts();
    }
    TGoalsScope(const TGoalsScope&) = delete;
    TGoalsScope& operator=(const TGoalsScope&) = delete;
    bool translated;
};

// While it lives, the writer writes a mission's large categories in parts of a few items.
struct TInPartsScope {
    TInPartsScope() : before(TScriptWriter::ParallelWriting()) {
        TScriptWriter::ParallelWriting() = {0, 1, 3};
    }
    ~TInPartsScope() { TScriptWriter::ParallelWriting() = before; }
    TInPartsScope(const TInPartsScope&) = delete;
    TInPartsScope& operator=(const TInPartsScope&) = delete;
    TScriptWriter::TParallelWriting before;
};

struct TCodePageScope {
    explicit TCodePageScope(TCodePage page) : before(MissionCodePage()) {
        SetMissionCodePage(page);
    }
    ~TCodePageScope() { SetMissionCodePage(before); }
    TCodePage before;
};

} // namespace

class TestScriptReread : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void lostLines_data();
    void lostLines();
    void textsWithoutAScript_data();
    void textsWithoutAScript();
    void nothingLost_data();
    void nothingLost();
    void multiplayerIndentationComesBack();
    void otherMissionUntouched();
    void readMissionIsALoadOfTheText_data();
    void readMissionIsALoadOfTheText();
    void knownTextIsOnlyRead_data();
    void knownTextIsOnlyRead();
    void comesBackAsTheFileHoldsIt_data();
    void comesBackAsTheFileHoldsIt();
    void question_data();
    void question();
    void questionDetails();
    void questionNamesWhy_data();
    void questionNamesWhy();
    void textLines_data();
    void textLines();
};

void TestScriptReread::initTestCase() {
    DialogText.LoadTexts();
}

// Each row edits the script the writer made (a line replaced, lines inserted after a line) and
// names the lines that would be lost, in text order.
void TestScriptReread::lostLines_data() {
    QTest::addColumn<QString>("replace");    // the line that begins with this ...
    QTest::addColumn<QString>("with");       // ... becomes this
    QTest::addColumn<QString>("after");      // after the line that begins with this ...
    QTest::addColumn<QStringList>("insert"); // ... these lines are inserted
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QStringList>("lost");
    QTest::addColumn<QStringList>("unstorable");

    const int western = int(TCodePage::Windows1252);
    const int cyrillic = int(TCodePage::Windows1251);
    const QString house = u"!SET_HOUSE 11 10 12"_s;
    const QString team2 = u"!SET_CURR_PLAYER 1"_s;

    QTest::newRow("the writer's own script") << QString() << QString() << QString() << QStringList()
                                             << western << QStringList() << QStringList();
    QTest::newRow("a typo and a free comment")
        << QString() << QString() << house
        << QStringList{u"!SET_HOUS 5 10 10 // my new store"_s, u"// remember to add wares"_s}
        << western
        << QStringList{u"!SET_HOUS 5 10 10 // my new store"_s, u"// remember to add wares"_s}
        << QStringList();
    QTest::newRow("a keyword in lower case")
        << QString() << QString() << house << QStringList{u"!set_house 21 12 34"_s} << western
        << QStringList{u"!set_house 21 12 34"_s} << QStringList();
    QTest::newRow("a new house without a comment comes back with an empty one")
        << QString() << QString() << house << QStringList{u"!SET_HOUSE 11 20 20"_s} << western
        << QStringList() << QStringList();
    QTest::newRow("a comment glued to its command, blanks and tabs anywhere")
        << QString() << QString() << house
        << QStringList{u"!SET_HOUSE 11 20 20//shed"_s, u"  \t!SET_HOUSE   11 30 30 \t//  barn "_s}
        << western << QStringList() << QStringList();
    QTest::newRow("wares without their name come back with it")
        << QString() << QString() << house << QStringList{u"!ADD_WARE 5 7"_s} << western
        << QStringList() << QStringList();
    QTest::newRow("a comment of the user's own behind wares")
        << QString() << QString() << house << QStringList{u"!ADD_WARE 5 7 // for the inn"_s}
        << western << QStringList{u"!ADD_WARE 5 7 // for the inn"_s} << QStringList();
    QTest::newRow("an edited goal comment")
        << u"!ADD_GOAL"_s << u"!ADD_GOAL 3 0 0 1 //keep the school standing"_s << QString()
        << QStringList() << western
        << QStringList{u"!ADD_GOAL 3 0 0 1 //keep the school standing"_s} << QStringList();
    QTest::newRow("a goal without its comment")
        << u"!ADD_GOAL"_s << u"!ADD_GOAL 3 0 0 1"_s << QString() << QStringList() << western
        << QStringList() << QStringList();
    QTest::newRow("a comment behind a road, which keeps none")
        << QString() << QString() << house << QStringList{u"!SET_STREET 4 5 // main road"_s}
        << western << QStringList{u"!SET_STREET 4 5 // main road"_s} << QStringList();
    // A heading is the writer's own, wherever it stands: a save writes its own headings anew.
    QTest::newRow("a heading written twice loses nothing")
        << QString() << QString() << team2 << QStringList{u"// Goals"_s} << western << QStringList()
        << QStringList();
    QTest::newRow("the same command twice comes back twice")
        << QString() << QString() << house << QStringList{house + u" // school"_s} << western
        << QStringList() << QStringList();
    QTest::newRow("a brace comment")
        << QString() << QString() << house << QStringList{u"{ later: a mill }"_s} << western
        << QStringList{u"{ later: a mill }"_s} << QStringList();
    QTest::newRow("blank lines count for nothing")
        << QString() << QString() << house << QStringList{QString(), u" \t "_s} << western
        << QStringList() << QStringList();
    QTest::newRow("characters Windows-1252 cannot hold")
        << u"!SET_CURR_PLAYER 0"_s << u"!SET_CURR_PLAYER 0 //Сла Ωmega"_s << QString()
        << QStringList() << western << QStringList{u"!SET_CURR_PLAYER 0 //Сла Ωmega"_s}
        << QStringList{u"С"_s, u"л"_s, u"а"_s, u"Ω"_s};
    QTest::newRow("characters Windows-1251 cannot hold")
        << u"!SET_CURR_PLAYER 0"_s << u"!SET_CURR_PLAYER 0 //Сла Ωmega"_s << QString()
        << QStringList() << cyrillic << QStringList{u"!SET_CURR_PLAYER 0 //Сла Ωmega"_s}
        << QStringList{u"Ω"_s};
    QTest::newRow("Cyrillic that Windows-1251 holds comes back")
        << u"!SET_CURR_PLAYER 0"_s << u"!SET_CURR_PLAYER 0 //Слава"_s << QString() << QStringList()
        << cyrillic << QStringList() << QStringList();
    QTest::newRow("a character outside the basic plane is one character")
        << QString() << QString() << house << QStringList{u"// 😀 mill"_s} << western
        << QStringList{u"// 😀 mill"_s} << QStringList{u"😀"_s};
}

void TestScriptReread::lostLines() {
    QFETCH(QString, replace);
    QFETCH(QString, with);
    QFETCH(QString, after);
    QFETCH(QStringList, insert);
    QFETCH(int, codePage);
    QFETCH(QStringList, lost);
    QFETCH(QStringList, unstorable);
    const TCodePageScope page{TCodePage(codePage)};

    QStringList lines = SplitLines(BaseScript());
    QVERIFY(lines.size() > 20);
    if (!replace.isEmpty()) {
        const qsizetype at = FindLine(lines, replace);
        QVERIFY2(at >= 0, qPrintable(replace));
        lines[at] = with;
    }
    if (!after.isEmpty()) {
        const qsizetype at = FindLine(lines, after);
        QVERIFY2(at >= 0, qPrintable(after));
        for (qsizetype i = 0; i < insert.size(); ++i)
            lines.insert(at + 1 + i, insert[i]);
    }
    const QString text = lines.join(u"\r\n"_s) + u"\r\n"_s;

    const TScriptRereadCheck check = CheckScriptReread(text);
    QVERIFY(check.Generated);
    QStringList lostTexts;
    for (const TLostLine& line : check.Lost) {
        lostTexts << line.Text;
        // The row is the line's own, counted from 1.
        QCOMPARE(lines.at(line.Row - 1), line.Text);
    }
    QCOMPARE(lostTexts, lost);
    QCOMPARE(check.LosesLines(), !lost.isEmpty());
    QCOMPARE(check.Unstorable, unstorable);
    if (lost.size() == 1 && insert.size() == 1 && insert == lost) {
        // The lost one of two equal lines is the later one.
        QCOMPARE(check.Lost.front().Row, int(FindLine(lines, after)) + 2);
    }
}

// Texts whose tree gives no script at all: every non-blank line is lost, and nothing fails.
void TestScriptReread::textsWithoutAScript_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lost");

    QTest::newRow("keywords in lower case")
        << u"!set_map \"data\\mission\\sMaps\\valley.map\"\r\n!set_max_player 2\r\n\r\n"
           u"!set_curr_player 0\r\n!set_house 21 12 34\r\n"_s
        << QStringList{u"!set_map \"data\\mission\\sMaps\\valley.map\""_s, u"!set_max_player 2"_s,
                       u"!set_curr_player 0"_s, u"!set_house 21 12 34"_s};
    QTest::newRow("commands without a map line")
        << u"!SET_CURR_PLAYER 0\n!SET_HOUSE 11 10 12 // school\n"_s
        << QStringList{u"!SET_CURR_PLAYER 0"_s, u"!SET_HOUSE 11 10 12 // school"_s};
    QTest::newRow("a comment only") << u"// nothing yet"_s << QStringList{u"// nothing yet"_s};
}

void TestScriptReread::textsWithoutAScript() {
    QFETCH(QString, text);
    QFETCH(QStringList, lost);
    TTestMission current;
    const TScriptRereadCheck check = CheckScriptReread(text);
    QStringList lostTexts;
    for (const TLostLine& line : check.Lost)
        lostTexts << line.Text;
    QCOMPARE(lostTexts, lost);
    // Nothing was shown: the check reports through its result only.
    QVERIFY(current.Errors.Messages.isEmpty());
}

// Texts that lose nothing: the writer's own script however its lines end, and texts with no
// command and no comment, which are not read at all.
void TestScriptReread::nothingLost_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read"); // whether the text is read into a mission

    const QString base = BaseScript();
    QVERIFY(base.endsWith(u"\r\n"_s));
    QString lf = base;
    lf.replace(u"\r\n"_s, u"\n"_s);
    QTest::newRow("the writer's own script") << base << true;
    QTest::newRow("without its final line end") << base.chopped(2) << true;
    QTest::newRow("LF line ends") << lf << true;
    QTest::newRow("a blank line more at the end") << base + u"\r\n"_s << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blanks and tabs") << u" \t \r\n\r\n\t"_s << false;
    QTest::newRow("empty comments") << u"//\r\n  //  \t\r\n"_s << false;
}

void TestScriptReread::nothingLost() {
    QFETCH(QString, text);
    QFETCH(bool, read);
    TTestMission current;
    TScriptRead result;
    const TScriptRereadCheck check = CheckScriptReread(text, nullptr, &result);
    QVERIFY(check.Generated);
    QVERIFY(check.Lost.empty());
    QVERIFY(!check.LosesLines());
    QCOMPARE(bool(result.Mission), read);
}

void TestScriptReread::multiplayerIndentationComesBack() {
    TTestMission mission;
    LoadMission(*mission,
                u"!SET_MULTIPLAYER\r\n!SET_MAP \"data\\mission\\sMaps\\valley.map\"\r\n"
                u"!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0\r\n!SET_HOUSE 11 10 12\r\n"
                u"!SET_CURR_PLAYER 1\r\n"_s,
                TMissionFileKind::Text);
    const QString script = GeneratedScript(*mission);
    QVERIFY(script.contains(u"\t\t// Buildings"_s));
    QVERIFY(!CheckScriptReread(script).LosesLines());
    // The same lines without their tabs come back too.
    QString flat = script;
    flat.remove(u'\t');
    QVERIFY(!CheckScriptReread(flat).LosesLines());
}

void TestScriptReread::otherMissionUntouched() {
    TTestMission current;
    LoadMission(*current, QString::fromLatin1(SourceScript), TMissionFileKind::Text);
    MapOf(*current).EnsureMarkers();
    const QString tree = GeneratedScript(*current);
    const int markers = current.Markers.CreatedTotal();
    const int refreshes = current.Hooks.Refreshes;
    const QStringList events = current.Progress.Events;

    // A text that makes, replaces and drops objects (the unused team 3 is dropped).
    const TScriptRereadCheck check =
        CheckScriptReread(BaseScript() + u"!SET_CURR_PLAYER 2\r\n!SET_HOUSE 11 40 40\r\n"_s);
    QVERIFY(check.Generated);
    QCOMPARE(current->Tree().AttachedMap(), static_cast<TMapLink*>(&MapOf(*current)));
    QCOMPARE(current.Markers.CreatedTotal(), markers);
    QCOMPARE(current.Hooks.Refreshes, refreshes);
    QCOMPARE(current.Progress.Events, events);
    QVERIFY(current.Errors.Messages.isEmpty());
    QCOMPARE(GeneratedScript(*current), tree);

    // A progress sink given shows the loading display while the check works, and ends it.
    TRecordingProgressSink progress;
    CheckScriptReread(BaseScript(), &progress);
    QVERIFY(progress.Events.contains(u"ProcessEvents"_s));
    QCOMPARE(progress.Events.count(u"ShowLoading 1"_s), progress.Events.count(u"ShowLoading 0"_s));
    QVERIFY(progress.Events.count(u"ShowLoading 1"_s) > 0);
}

// The mission the check hands back is the one a load of the text makes: the same tree, the same
// result, and the error reports that load shows, kept in their order and shown nowhere; the
// check's answer is the same with and without it.
void TestScriptReread::readMissionIsALoadOfTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lost");
    QTest::addColumn<int>("errors");

    const QString base = BaseScript();
    QTest::newRow("the writer's own script") << base << 0 << 0;
    QString spaced = base;
    spaced.replace(u"!ADD_GOAL "_s, u"\t!ADD_GOAL  "_s);
    QTest::newRow("blanks and tabs of the user's") << spaced << 0 << 0;
    QTest::newRow("a line of the user's and LF line ends")
        << QString(base).replace(u"\r\n"_s, u"\n"_s) + u"my own note\n"_s << 1 << 0;
    // Lines for a team the mission does not have are not read: no error report.
    QTest::newRow("commands for a team that is not there")
        << base + u"!SET_CURR_PLAYER 7\r\n!SET_HOUSE 11 30 30\r\n!SET_HOUSE 12 31 31\r\n"_s << 3
        << 0;
}

void TestScriptReread::readMissionIsALoadOfTheText() {
    QFETCH(QString, text);
    QFETCH(int, lost);
    QFETCH(int, errors);

    TTestMission loaded;
    const TLoadResult direct = LoadMission(*loaded, text, TMissionFileKind::Text);
    QCOMPARE(loaded.Errors.Messages.size(), errors);

    TTestMission current;
    TScriptRead read;
    const TScriptRereadCheck check = CheckScriptReread(text, nullptr, &read);
    QVERIFY(read.Mission);
    QCOMPARE(read.Mission->Tree().AttachedMap(), nullptr); // a mission without a map
    QVERIFY(current.Errors.Messages.isEmpty());
    QCOMPARE(DumpTree(read.Mission->Tree()), DumpTree(loaded->Tree()));
    QCOMPARE(read.Errors, loaded.Errors.Messages);
    QCOMPARE(read.Result.Read, direct.Read);
    QCOMPARE(read.Result.Completed, direct.Completed);
    QCOMPARE(read.Result.ReportedCommands, direct.ReportedCommands);
    QCOMPARE(read.Mission->ErrorSink, nullptr);

    const TScriptRereadCheck plain = CheckScriptReread(text);
    QCOMPARE(int(check.Lost.size()), lost);
    QCOMPARE(check.Lost, plain.Lost);
    QCOMPARE(check.Generated, plain.Generated);
}

// A text an earlier check found to come back whole is only read when it is checked again; any
// other text is checked in full. Either way the answer is the one a check without that knowledge
// gives, and the mission handed back is a load of the text.
void TestScriptReread::knownTextIsOnlyRead_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("known"); // the text that came back before
    QTest::addColumn<bool>("comesBack");
    QTest::addColumn<int>("lost");

    const QString base = BaseScript();
    QVERIFY(CheckScriptReread(base).ComesBack);
    QTest::newRow("the known text") << base << base << true << 0;
    QTest::newRow("the writer's script, nothing known") << base << QString() << true << 0;
    QTest::newRow("a note more than the known text")
        << base + u"my own note\r\n"_s << base << false << 1;
    QTest::newRow("one character more than the known text")
        << QString(base).replace(u"!ADD_WARE 5 10"_s, u"!ADD_WARE 5 107"_s) << base << true << 0;
    QTest::newRow("LF line ends of the known text")
        << QString(base).replace(u"\r\n"_s, u"\n"_s) << base << false << 0;
    QTest::newRow("a character the code page cannot hold")
        << base + u"!SET_HOUSE 11 20 20 //\u03A9mega\r\n"_s << base << false << 1;
}

void TestScriptReread::knownTextIsOnlyRead() {
    QFETCH(QString, text);
    QFETCH(QString, known);
    QFETCH(bool, comesBack);
    QFETCH(int, lost);

    TTestMission loaded;
    LoadMission(*loaded, text, TMissionFileKind::Text);
    TScriptRead read;
    const TScriptRereadCheck check = CheckScriptReread(text, nullptr, &read, known);
    const TScriptRereadCheck full = CheckScriptReread(text);
    QCOMPARE(check.ComesBack, comesBack);
    QCOMPARE(full.ComesBack, comesBack);
    QCOMPARE(int(check.Lost.size()), lost);
    QCOMPARE(check.Lost, full.Lost);
    QCOMPARE(check.Unstorable, full.Unstorable);
    QCOMPARE(check.Generated, full.Generated);
    QVERIFY(read.Mission);
    QCOMPARE(DumpTree(read.Mission->Tree()), DumpTree(loaded->Tree()));
    QCOMPARE(read.Errors, loaded.Errors.Messages);
}

// Whether the text comes back as it is, and what is lost, for texts that are the writer's script
// but for their line ends, blank lines, one character, or characters beyond ASCII (which the
// mission file holds, or turns into "?"): a text comes back only when the script, as the file
// holds it, is the text itself, every character and line end alike.
void TestScriptReread::comesBackAsTheFileHoldsIt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("goals"); // the heading's translation (empty: English)
    QTest::addColumn<bool>("comesBack");
    QTest::addColumn<QStringList>("lost");
    QTest::addColumn<QStringList>("unstorable");

    const int western = int(TCodePage::Windows1252);
    const int central = int(TCodePage::Windows1250);
    const int cyrillic = int(TCodePage::Windows1251);
    const QString sp = BaseScript();
    const QString mp = ScriptOf(QString::fromLatin1(MultiplayerSource));
    QVERIFY(sp.endsWith(u"\r\n"_s) && mp.endsWith(u"\r\n"_s));
    QVERIFY(mp.contains(u"\t\t// Buildings"_s));
    const QString map = u"!SET_MAP \"data\\mission\\sMaps\\valley.map\""_s;
    QVERIFY(sp.startsWith(map + u"\r\n"_s));
    const QString house = u"!SET_HOUSE 11 10 12 //school"_s;
    QVERIFY(sp.contains(house + u"\r\n"_s));
    // The map's name with other characters in it, as the text and as the file holds it.
    const auto named = [&](const QString& script, const QString& name) {
        return QString(script).replace(u"valley.map"_s, name);
    };
    const auto mapLine = [&](const QString& name) {
        return QString(map).replace(u"valley.map"_s, name);
    };
    const QStringList none;

    QTest::newRow("single-player, as written")
        << sp << western << QString() << true << none << none;
    QTest::newRow("multiplayer, as written") << mp << western << QString() << true << none << none;
    QTest::newRow("empty") << QString() << western << QString() << false << none << none;
    QTest::newRow("LF line ends") << QString(sp).replace(u"\r\n"_s, u"\n"_s) << western << QString()
                                  << false << none << none;
    QTest::newRow("CR line ends, multiplayer")
        << QString(mp).replace(u"\r\n"_s, u"\r"_s) << western << QString() << false << none << none;
    QTest::newRow("a LF for the last CR LF")
        << sp.chopped(2) + u"\n"_s << western << QString() << false << none << none;
    QTest::newRow("a CR for the last LF")
        << sp.chopped(1) + u"\r"_s << western << QString() << false << none << none;
    QTest::newRow("a CR for the last LF, multiplayer")
        << mp.chopped(1) + u"\r"_s << western << QString() << false << none << none;
    QTest::newRow("no line end at the end")
        << sp.chopped(2) << western << QString() << false << none << none;
    QTest::newRow("a blank line more at the end")
        << sp + u"\r\n"_s << western << QString() << false << none << none;
    QTest::newRow("a blank line after the first") << QString(sp).insert(map.size() + 2, u"\r\n"_s)
                                                  << western << QString() << false << none << none;
    QTest::newRow("one blank more")
        << QString(sp).replace(house, u"!SET_HOUSE 11 10 12  //school"_s) << western << QString()
        << false << none << none;
    QTest::newRow("one character of a heading")
        << QString(sp).replace(u"// Goals\r\n"_s, u"// Goalz\r\n"_s) << western << QString()
        << false << QStringList{u"// Goalz"_s} << none;
    QTest::newRow("one character of a comment the writer makes")
        << QString(sp).replace(u"!ADD_WARE 5 10 // Coal"_s, u"!ADD_WARE 5 10 // Coat"_s) << western
        << QString() << false << QStringList{u"!ADD_WARE 5 10 // Coat"_s} << none;
    QTest::newRow("a character Windows-1252 holds, beyond ASCII")
        << named(sp, u"vall\u00E9e.map"_s) << western << QString() << true << none << none;
    QTest::newRow("a character Windows-1252 holds where Latin-1 has a control")
        << named(sp, u"valley\u20AC.map"_s) << western << QString() << true << none << none;
    QTest::newRow("a control Latin-1 has where Windows-1252 holds another character")
        << named(sp, u"valley\u0080.map"_s) << western << QString() << false
        << QStringList{mapLine(u"valley\u0080.map"_s)} << QStringList{u"\u0080"_s};
    QTest::newRow("a character the code page cannot hold, in a command")
        << named(sp, u"valley\u03A9.map"_s) << western << QString() << false
        << QStringList{mapLine(u"valley\u03A9.map"_s)} << QStringList{u"\u03A9"_s};
    QTest::newRow("a character the code page cannot hold, in a comment")
        << QString(sp).replace(house, u"!SET_HOUSE 11 10 12 //sch\u03A9ol"_s) << western
        << QString() << false << QStringList{u"!SET_HOUSE 11 10 12 //sch\u03A9ol"_s}
        << QStringList{u"\u03A9"_s};
    QTest::newRow("a surrogate pair in a command")
        << named(sp, u"valley\U0001F600.map"_s) << western << QString() << false
        << QStringList{mapLine(u"valley\U0001F600.map"_s)} << QStringList{u"\U0001F600"_s};
    QTest::newRow("a surrogate pair, multiplayer")
        << named(mp, u"valley\U0001F600.map"_s) << western << QString() << false
        << QStringList{mapLine(u"valley\U0001F600.map"_s)} << QStringList{u"\U0001F600"_s};
    QTest::newRow("Cyrillic that Windows-1251 holds")
        << named(mp, u"\u0434\u043E\u043B.map"_s) << cyrillic << QString() << true << none << none;
    QTest::newRow("Cyrillic that Windows-1252 cannot hold")
        << named(mp, u"\u0434\u043E.map"_s) << western << QString() << false
        << QStringList{mapLine(u"\u0434\u043E.map"_s)} << QStringList{u"\u0434"_s, u"\u043E"_s};
    // The writer makes the heading with "\u015B", which Windows-1250 holds as byte 0x9C; the text
    // has the control U+009C there, the character Latin-1 gives that byte.
    const auto scriptWithGoals = [](const QString& heading) {
        const TGoalsScope scope(heading);
        return BaseScript();
    };
    const QString goals = u"Cele\u015B"_s;
    const QString translated = scriptWithGoals(goals);
    QVERIFY(translated.contains(u"// Cele\u015B\r\n"_s));
    QTest::newRow("the writer's heading beyond ASCII, in Windows-1250")
        << translated << central << goals << true << none << none;
    QTest::newRow("a control where the writer's heading has a character beyond ASCII")
        << QString(translated).replace(u"// Cele\u015B\r\n"_s, u"// Cele\u009C\r\n"_s) << central
        << goals << false << QStringList{u"// Cele\u009C"_s} << QStringList{u"\u009C"_s};
    // The writer makes the heading with "\u03A9", which Windows-1250 cannot hold: the file has a
    // "?" there, and so does the text.
    const QString unstorable = u"Cele\u03A9"_s;
    const QString questionMark = scriptWithGoals(unstorable);
    QVERIFY(questionMark.contains(u"// Cele\u03A9\r\n"_s));
    QTest::newRow("a \"?\" where the writer's heading has a character the code page cannot hold")
        << QString(questionMark).replace(u"// Cele\u03A9\r\n"_s, u"// Cele?\r\n"_s) << central
        << unstorable << true << none << none;
    // The heading is the writer's own: that the file holds it with a "?" loses nothing the user
    // wrote.
    QTest::newRow("the writer's heading with a character the code page cannot hold")
        << questionMark << central << unstorable << false << none << none;
    // A script of a few buffers, and a difference only in its last house, far into it.
    const QString long_ = LongScript();
    const QString lastHouse = u"!SET_HOUSE 11 29 14 //house 199"_s;
    QVERIFY(long_.size() > 3 * 2048 && long_.contains(lastHouse + u"\r\n"_s));
    QTest::newRow("a long script, as written")
        << long_ << western << QString() << true << none << none;
    QTest::newRow("a long script, a character Windows-1252 holds in its last house")
        << QString(long_).replace(lastHouse, lastHouse + u"\u00E9"_s) << western << QString()
        << true << none << none;
    QTest::newRow("a long script, a character the code page cannot hold in its last house")
        << QString(long_).replace(lastHouse, lastHouse + u"\u03A9"_s) << western << QString()
        << false << QStringList{lastHouse + u"\u03A9"_s} << QStringList{u"\u03A9"_s};
    QTest::newRow("a long script, one character more at the end")
        << long_ + u"x"_s << western << QString() << false << QStringList{u"x"_s} << none;
    QTest::newRow("a long script, its last line end cut short")
        << long_.chopped(1) << western << QString() << false << none << none;
}

void TestScriptReread::comesBackAsTheFileHoldsIt() {
    QFETCH(QString, text);
    QFETCH(int, codePage);
    QFETCH(QString, goals);
    QFETCH(bool, comesBack);
    QFETCH(QStringList, lost);
    QFETCH(QStringList, unstorable);
    const TCodePageScope page{TCodePage(codePage)};
    const TGoalsScope heading(goals);

    const TScriptRereadCheck check = CheckScriptReread(text);
    QVERIFY(check.Generated);
    QCOMPARE(check.ComesBack, comesBack);
    QStringList lostTexts;
    const std::vector<QStringView> lines = ScriptTextLines(text);
    for (const TLostLine& line : check.Lost) {
        lostTexts << line.Text;
        QVERIFY(line.Row >= 1 && std::size_t(line.Row) <= lines.size());
        QCOMPARE(lines[std::size_t(line.Row - 1)].toString(), line.Text);
    }
    QCOMPARE(lostTexts, lost);
    QCOMPARE(check.Unstorable, unstorable);

    // The same answers when the writer writes the categories in parts.
    const TInPartsScope parts;
    const TScriptRereadCheck inParts = CheckScriptReread(text);
    QCOMPARE(inParts.ComesBack, check.ComesBack);
    QCOMPARE(inParts.Lost, check.Lost);
    QCOMPARE(inParts.Unstorable, check.Unstorable);
}

namespace {
// The reason under a line that the read names no reason for.
const QString NotWrittenBack = u"\n    (not written back as it stands)"_s;
} // namespace

void TestScriptReread::question_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("unstorable");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one line")
        << 1 << false
        << u"1 line of the script will not be kept as written:\n3: // note 1"_s + NotWrittenBack;
    QTest::newRow("two lines, a character")
        << 2 << true
        << u"2 lines of the script will not be kept as written:\n3: // note 1"_s + NotWrittenBack +
               u"\n5: // note 2"_s + NotWrittenBack +
               u"\n\nThese characters cannot be stored in the mission file and become \"?\" "
               u"there: Ω Ж"_s;
    QString twelve = u"12 lines of the script will not be kept as written:"_s;
    for (int i = 1; i <= MaxLostLinesShown; ++i)
        twelve += u"\n"_s + QString::number(2 * i + 1) + u": // note "_s + QString::number(i) +
                  NotWrittenBack;
    twelve += u"\n... and %1 more"_s.arg(12 - MaxLostLinesShown);
    QTest::newRow("twelve lines: the first shown") << 12 << false << twelve;
}

void TestScriptReread::question() {
    QFETCH(int, count);
    QFETCH(bool, unstorable);
    QFETCH(QString, expected);
    TScriptRereadCheck check;
    for (int i = 1; i <= count; ++i)
        check.Lost.push_back({2 * i + 1, u"// note "_s + QString::number(i)});
    if (unstorable)
        check.Unstorable = QStringList{u"Ω"_s, u"Ж"_s};
    QCOMPARE(LostLinesQuestion(check), expected);

    // A long line is cut, a tab shown as a blank.
    check.Lost = {{7, u"//\t"_s + QString(200, u'x')}};
    check.Unstorable.clear();
    QCOMPARE(LostLinesQuestion(check),
             u"1 line of the script will not be kept as written:\n7: // "_s + QString(57, u'x') +
                 u"..."_s + NotWrittenBack);
    // A NUL is shown by its name, and the line goes on after it.
    check.Lost = {{4, u"!SET_HOUSE 11 10\0 12"_s}};
    QCOMPARE(LostLinesQuestion(check),
             u"1 line of the script will not be kept as written:\n4: !SET_HOUSE 11 10<NUL> 12"_s +
                 NotWrittenBack);
}

// The question's details hold every line whole, one to a line as the open's details have them,
// each with its reason: the read's where it names the row, else that the line is not written back
// as it stands; the lines the page does not hold follow under their heading.
void TestScriptReread::questionDetails() {
    TScriptRereadCheck check;
    check.Lost = {{3, u"!SET_CURR_PLAYER 5"_s},
                  {4, u"extra words"_s},
                  {5, u"\t!SET_HOUSE 11 10\0 12 // "_s + QString(200, u'x')}};
    for (int i = 0; i < 9; ++i)
        check.Lost.push_back({10 + i, u"// note "_s + QString::number(i)});
    check.Unread = {{3, u"!SET_CURR_PLAYER 5"_s, TUnreadReason::CannotApply,
                     u"there is no team 6 (player 5); number of teams: 2"_s},
                    {5, check.Lost[2].Text, TUnreadReason::NotANumber, {}},
                    {40, u"!SET_STREET 7"_s, TUnreadReason::ParameterMissing, u"1 used"_s}};
    check.NotShown = {{60, u"!SET_HOUSE 11 1 1"_s}, {61, u"// the end"_s}};

    QString expected = u"Line 3: !SET_CURR_PLAYER 5 (not read: there is no team 6 (player 5); "
                       u"number of teams: 2)\n"
                       u"Line 4: extra words (not written back as it stands)\n"
                       u"Line 5: !SET_HOUSE 11 10<NUL> 12 // "_s +
                       QString(200, u'x') + u" (not read)"_s;
    for (int i = 0; i < 9; ++i)
        expected += u"\nLine %1: // note %2 (not written back as it stands)"_s.arg(10 + i).arg(i);
    expected += u"\n\nThese lines of the script are not on the Script page and will be lost as "
                u"well:\nLine 60: !SET_HOUSE 11 1 1 (not on the Script page)\n"
                u"Line 61: // the end (not on the Script page)"_s;
    QCOMPARE(LostLinesDetails(check), expected);

    // The question shows the first lines only, each with its reason, and the details the rest.
    const QString question = LostLinesQuestion(check);
    QVERIFY2(question.contains(u"\n4: extra words"_s + NotWrittenBack), qPrintable(question));
    QVERIFY2(!question.contains(u"// note 8"_s), qPrintable(question));
    QVERIFY2(question.contains(u"\n... and %1 more\n"_s.arg(check.Lost.size() - MaxLostLinesShown)),
             qPrintable(question));

    // Only lines the page does not hold.
    check.Lost.clear();
    QCOMPARE(LostLinesDetails(check),
             u"These lines of the script are not on the Script page and will be lost as well:\n"
             u"Line 60: !SET_HOUSE 11 1 1 (not on the Script page)\n"
             u"Line 61: // the end (not on the Script page)"_s);
}

// The question tells why a line is lost where the read knows it (else that it is not written
// back as it stands), and the read shows no error report for a line of the user's.
void TestScriptReread::questionNamesWhy_data() {
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("expected");

    // The source's 11 lines come back; the lines added start at line 12.
    const QString noTeam = u"\n    (not read: there is no team 6 (player 5); number of teams: 2)"_s;
    QTest::newRow("a team that is not there")
        << u"!SET_CURR_PLAYER 5\r\n!SET_HOUSE 1 10 10\r\n"_s
        << u"2 lines of the script will not be kept as written:\n12: !SET_CURR_PLAYER 5"_s +
               noTeam + u"\n13: !SET_HOUSE 1 10 10"_s + noTeam;
    QTest::newRow("a number too large for its place")
        << u"!SET_UNIT 99999999999 5 5\r\n"_s
        << u"1 line of the script will not be kept as written:\n12: !SET_UNIT 99999999999 5 5\n"
           u"    (not read: 99999999999 is out of range)"_s;
    QTest::newRow("a value missing")
        << u"!SET_STREET 7\r\n"_s
        << u"1 line of the script will not be kept as written:\n12: !SET_STREET 7\n"
           u"    (parameter missing: 1 used)"_s;
    QTest::newRow("a comment line of the user's")
        << u"// my note\r\n"_s
        << u"1 line of the script will not be kept as written:\n12: // my note\n    (read, but not "
           u"saved as written: a comment on a line of its own is not kept)"_s;
}

void TestScriptReread::questionNamesWhy() {
    QFETCH(QString, added);
    QFETCH(QString, expected);
    TScriptRead read;
    const TScriptRereadCheck check =
        CheckScriptReread(QString::fromLatin1(SourceScript) + added, nullptr, &read);
    QCOMPARE(LostLinesQuestion(check), expected);
    QCOMPARE(read.Errors, QStringList());
}

void TestScriptReread::textLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("CR LF, final line end") << u"a\r\nb\r\n"_s << QStringList{"a", "b"};
    QTest::newRow("no final line end") << u"a\r\nb"_s << QStringList{"a", "b"};
    QTest::newRow("LF and CR") << u"a\nb\rc"_s << QStringList{"a", "b", "c"};
    QTest::newRow("empty lines") << u"\r\n\r\nx\r\n\r\n"_s << QStringList{"", "", "x", ""};
}

void TestScriptReread::textLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QStringList got;
    for (const QStringView line : ScriptTextLines(text))
        got << line.toString();
    QCOMPARE(got, lines);
}

QTEST_GUILESS_MAIN(TestScriptReread)
#include "test_script_reread.moc"
