// The writer writes a large mission's categories in parts on several threads. These tests make
// the parts small enough to split the categories of a small mission, and compare everything with
// the same mission written in one go: the bytes of every encoding, and where a broken tree stops
// the writing (the failure report's type, section and last command).

#include "Fakes.h"
#include "GeneratedMission.h"
#include "ParserTestKit.h"

#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"

#include <QtTest>

#include <limits>

using namespace ulv;
using enum TRs;

namespace {

// The writer's part settings for the time of a test, put back after it.
class TPartSettings {
  public:
    // The initializer copies the current settings before the body overwrites them, as
    // ParallelWriting() gives access to the one shared setting. The new values hold only while
    // this object lives, so the writing has to happen in the same scope.
    explicit TPartSettings(const TScriptWriter::TParallelWriting& settings)
        : saved_(TScriptWriter::ParallelWriting()) {
        TScriptWriter::ParallelWriting() = settings;
    }
    // This also runs when QVERIFY or QCOMPARE returns early from a test, so a failed row does not
    // pass its part settings on to the next row.
    ~TPartSettings() { TScriptWriter::ParallelWriting() = saved_; }
    // A copy would put the saved settings back a second time, at the end of its own scope.
    TPartSettings(const TPartSettings&) = delete;
    TPartSettings& operator=(const TPartSettings&) = delete;

  private:
    TScriptWriter::TParallelWriting saved_;
};

// The first value sets this apart from InParts: InParts(1) gives {0, 1, 1}, which differs from
// these settings in nothing else.
TScriptWriter::TParallelWriting InOneGo() {
    return {std::numeric_limits<int32_t>::max(), 1, 1};
}

TScriptWriter::TParallelWriting InParts(int32_t partChildren) {
    return {0, 1, partChildren};
}

enum class TBytes { Utf8, Plain, Encoded };

// An empty result means that the writing stopped. The broken tree tests rely on that, and the same
// bytes test checks for it before it looks at the bytes.
std::optional<QByteArray> Made(TMissionData& mission, TBytes kind) {
    switch (kind) {
    case TBytes::Utf8:
        return MissionScriptUtf8(mission);
    case TBytes::Plain:
        return MissionFileBytes(mission, TMissionFileKind::Plain);
    case TBytes::Encoded:
        return MissionFileBytes(mission, TMissionFileKind::Encoded);
    }
    return std::nullopt;
}

// A missing team and a missing category both end in the exception, so a caller can use the
// reference without a check.
TTreeNode& Category(TMissionData& mission, int32_t team, TRs category) {
    TTreeNode* teamNode = mission.FindTeamNode(team);
    TTreeNode* node = teamNode ? mission.FindNode(category, teamNode) : nullptr;
    if (!node)
        throw std::logic_error("the generated mission lacks a category");
    return *node;
}

// With the least allowed count of 8 this picks index 8 / 2 + 1 = 5, which leaves five items before
// it and two after it. With parts of one or three children the fault is therefore not in the first
// items of the category.
TTreeNode& MiddleChild(TMissionData& mission, int32_t team, TRs category) {
    TTreeNode& parent = Category(mission, team, category);
    if (parent.ChildCount() < 8)
        throw std::logic_error("a category of the generated mission is too small");
    return *parent.Child(parent.ChildCount() / 2 + 1);
}

// Comments in letters outside ASCII, outside the mission code page and outside the basic plane,
// on items spread over the large categories.
void AddComments(TMissionData& mission) {
    const QString comments[] = {
        QStringLiteral("Scheune f\u00fcr K\u00e4se"), QStringLiteral("\u4e2d\u6587"),
        QStringLiteral("smile \U0001F600 end"), QStringLiteral("\U0001F600")};
    // The counter runs on across categories and teams. If one category takes three comments, the
    // next one starts with the fourth text. The 4 in the remainder has to match the length of the
    // array.
    int32_t i = 0;
    for (int32_t team = 0; team < mission.TeamCount(); ++team) {
        for (const TRs category :
             {umissionobjects_rsbuildings, umissionobjects_rsroads, umissionobjects_rsunits}) {
            TTreeNode& parent = Category(mission, team, category);
            for (int32_t child = 0; child < parent.ChildCount(); child += 5)
                parent.Child(child)->Data()->Comment = comments[i++ % 4];
        }
    }
}

// All messages go into the text, so comparing two reports also compares the number and order of
// the messages.
QString Report(const TTestMission& mission) {
    return mission.Errors.Messages.join(QStringLiteral("\n----\n"));
}

// A generated mission of 3000 commands, eight teams with categories of a few dozen items.
void LoadGenerated(TTestMission& mission, bool multiplayer) {
    LoadScript(mission, GeneratedMissionScript(3000, multiplayer));
    // The tests later compare or check the whole message list, so it has to be empty after
    // loading. The exception copies its text, which is why the temporary report may go away.
    if (!mission.Errors.Messages.isEmpty())
        throw std::logic_error(qPrintable(Report(mission)));
}

} // namespace

// Qt Test runs initTestCase once before the others, and calls each function ending in _data to get
// the rows for the test of the same name.
class TestWriterParts : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void sameBytesAsInOneGo_data();
    void sameBytesAsInOneGo();
    void brokenTreeStopsWhereItDoesInOneGo_data();
    void brokenTreeStopsWhereItDoesInOneGo();
};

void TestWriterParts::initTestCase() {
    DialogText.LoadTexts();
}

// Each layout gets 4 * 2 rows without comments and 3 with them, 22 rows in all. The column names
// and types have to match the QFETCH lines of the test.
void TestWriterParts::sameBytesAsInOneGo_data() {
    QTest::addColumn<bool>("multiplayer");
    QTest::addColumn<bool>("comments");
    QTest::addColumn<TBytes>("kind");
    QTest::addColumn<int>("partChildren");
    for (const bool multiplayer : {false, true}) {
        const char* layout = multiplayer ? "multiplayer" : "single-player";
        // One item a part, a few, and whole categories in one part each.
        for (const int partChildren : {1, 3, 7, 100000}) {
            QTest::addRow("%s, UTF-8, parts of %d", layout, partChildren)
                << multiplayer << false << TBytes::Utf8 << partChildren;
            QTest::addRow("%s, encoded, parts of %d", layout, partChildren)
                << multiplayer << false << TBytes::Encoded << partChildren;
        }
        for (const auto& [kind, name] :
             {std::pair(TBytes::Utf8, "UTF-8"), std::pair(TBytes::Plain, "plain"),
              std::pair(TBytes::Encoded, "encoded")}) {
            QTest::addRow("%s, %s, comments in other letters", layout, name)
                << multiplayer << true << kind << 3;
        }
    }
}

void TestWriterParts::sameBytesAsInOneGo() {
    QFETCH(bool, multiplayer);
    QFETCH(bool, comments);
    QFETCH(TBytes, kind);
    QFETCH(int, partChildren);
    TTestMission mission;
    LoadGenerated(mission, multiplayer);
    if (comments)
        AddComments(*mission);

    // The result is declared outside the block so that it outlives the settings, which are put
    // back before the second writing starts.
    std::optional<QByteArray> inOneGo;
    {
        const TPartSettings settings(InOneGo());
        inOneGo = Made(*mission, kind);
    }
    std::optional<QByteArray> inParts;
    {
        const TPartSettings settings(InParts(partChildren));
        inParts = Made(*mission, kind);
    }
    QVERIFY(inOneGo.has_value());
    QVERIFY(inParts.has_value());
    // Two outputs that are equal but nearly empty would prove nothing, so a minimum size is asked
    // for.
    QVERIFY(inOneGo->size() > 50000);
    if (*inParts != *inOneGo) {
        // The first line that differs, readable.
        const QList<QByteArray> a = inParts->split('\n');
        const QList<QByteArray> b = inOneGo->split('\n');
        // QCOMPARE leaves the test at the first difference. If all shared lines are equal, one
        // output has more lines, and the comparison of the counts below fails instead.
        for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
            QCOMPARE(a[i], b[i]);
        QCOMPARE(a.size(), b.size());
    }
    QVERIFY(mission.Errors.Messages.isEmpty());
}

// The fault text selects a branch in the test, and the type is the text expected after "Type: " in
// the report.
void TestWriterParts::brokenTreeStopsWhereItDoesInOneGo_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<TBytes>("kind");
    QTest::addColumn<QString>("type");
    for (const auto& [kind, name] :
         {std::pair(TBytes::Utf8, "UTF-8"), std::pair(TBytes::Encoded, "encoded")}) {
        QTest::addRow("house without its object, %s", name)
            << QStringLiteral("no object") << kind << QStringLiteral("Access Violation");
        QTest::addRow("house type outside its list, %s", name)
            << QStringLiteral("house type") << kind << QStringLiteral("Invalid integer");
        QTest::addRow("attack type outside its list, %s", name)
            << QStringLiteral("attack type") << kind << QStringLiteral("Invalid integer");
        QTest::addRow("two broken items in two parts, %s", name)
            << QStringLiteral("two") << kind << QStringLiteral("Invalid integer");
        QTest::addRow("category missing, %s", name)
            << QStringLiteral("no category") << kind << QStringLiteral("Access Violation");
    }
}

void TestWriterParts::brokenTreeStopsWhereItDoesInOneGo() {
    QFETCH(QString, fault);
    QFETCH(TBytes, kind);
    QFETCH(QString, type);
    TTestMission mission;
    LoadGenerated(mission, false);
    // The last branch takes every text not named before it, here "no category", so a new fault
    // needs its own branch above it.
    if (fault == u"no object") {
        mission->Tree().TakeData(&MiddleChild(*mission, 1, umissionobjects_rsbuildings));
    } else if (fault == u"house type") {
        MiddleChild(*mission, 1, umissionobjects_rsbuildings).Data()->BuildingType = 99;
    } else if (fault == u"attack type") {
        MiddleChild(*mission, 1, umissionobjects_rsaiattacks).Data()->AttackType = 99;
    } else if (fault == u"two") {
        // The one written first is told, though its part may be written last.
        MiddleChild(*mission, 1, umissionobjects_rsbuildings).Data()->BuildingType = 99;
        MiddleChild(*mission, 3, umissionobjects_rsbuildings).Data()->BuildingType = 98;
    } else {
        mission->Tree().Delete(&Category(*mission, 2, umissionobjects_rsroads));
    }

    QString inOneGo;
    {
        const TPartSettings settings(InOneGo());
        QVERIFY(!Made(*mission, kind).has_value());
        inOneGo = Report(mission);
    }
    // Messages add up in the list. Without clearing it here and after each round, the next report
    // would also hold the earlier ones and could not equal inOneGo.
    mission.Errors.Messages.clear();
    for (const int partChildren : {1, 3, 1000}) {
        const TPartSettings settings(InParts(partChildren));
        QVERIFY(!Made(*mission, kind).has_value());
        QCOMPARE(Report(mission), inOneGo);
        mission.Errors.Messages.clear();
    }
    // Checking the one report is enough, since the loop has shown the others equal to it. These
    // lines make sure that the intended fault stopped the writing, and not some other one.
    QVERIFY(inOneGo.contains(QStringLiteral("Type: ") + type));
    QVERIFY(inOneGo.contains(QStringLiteral("Section: 0")));
    QVERIFY(inOneGo.contains(QStringLiteral("Last command proccessed: !")));
}

// This main creates a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestWriterParts)
#include "test_writer_parts.moc"
