// What an open makes of files of the other kind, of files that hold no mission and of missions
// with lines the reader does not take up, driven through the File menu on the offscreen platform
// with every question answered from a script: what is asked, what the tree and the title show,
// the recent list, and what Save then writes.

#include "Control.h"
#include "ShellHarness.h"

#include "AppServices.h"
#include "Fakes.h"
#include "MapTestKit.h"
#include "ScriptEditor.h"
#include "ScriptFixtures.h"
#include "TreeDump.h"
#include "i18n/Strings.h"
#include "mission/LoadReport.h"
#include "mission/MissionData.h"
#include "mission/MissionTree.h"
#include "script/Codec.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using namespace ulv;
using namespace ulv::test;
using namespace Qt::StringLiterals;

namespace {

const QString MapGamePath = u"data\\mission\\sMaps\\valley.map"_s;

// A small single-player mission on valley.map; lowerCaseHouse writes its house line in lower case.
QString SmallScript(bool lowerCaseHouse = false) {
    return u"!SET_MAP \""_s + MapGamePath +
           u"\"\r\n!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0\r\n!SET_HUMAN_PLAYER 0\r\n"
           u"!ENABLE_PLAYER 0\r\n"_s +
           (lowerCaseHouse ? u"!set_house 21 12 34\r\n"_s : u"!SET_HOUSE 21 12 34\r\n"_s) +
           u"!SET_CURR_PLAYER 1\r\n!ENABLE_PLAYER 1\r\n!SET_AI_PLAYER\r\n"_s;
}

QString Dump(const TMissionTree& tree) {
    return DumpTree(tree).replace(u" *\n"_s, u"\n"_s);
}

// What a mission of its own makes of a file, and the bytes its save writes in a kind.
struct TReference {
    QString Dump;
    QByteArray Saved;
};

TReference Reference(const QString& path, TMissionFileKind readAs, TMissionFileKind saveAs) {
    TReference reference;
    TTestMission mission;
    LoadMission(*mission, path, readAs);
    reference.Dump = Dump(mission->Tree());
    QTemporaryDir folder;
    const QString file = folder.filePath(u"reference"_s);
    if (SaveMission(*mission, file, saveAs))
        reference.Saved = ReadFileBytes(file);
    return reference;
}

QStringList RecentList(TfrmUlvEd& window) {
    QStringList list;
    for (int i = 0; i < RecentFileCount; ++i)
        list.append(window.Settings().GetRecentFile(i));
    return list;
}

QString Caption(const QString& name, bool saved) {
    return u"Ulvardan Mission Editor ["_s + name + (saved ? u"] "_s : u"] *"_s);
}

enum class TOutcome { Opened, OpenedWithReport, Refused };

} // namespace

class TestOpenKinds : public QObject {
    Q_OBJECT

  private slots:
    void openByBytes_data();
    void openByBytes();
    void everyLeftOutLine_data();
    void everyLeftOutLine();
    void screenshots();
};

void TestOpenKinds::openByBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("plainOpen");   // Load Non-Encoded File, else Load
    QTest::addColumn<int>("readAs");       // the kind the bytes are read as
    QTest::addColumn<int>("outcome");      // TOutcome
    QTest::addColumn<QString>("reported"); // a part of the open's report

    const int encoded = int(TMissionFileKind::Encoded);
    const int plain = int(TMissionFileKind::Plain);
    const QByteArray encodedBytes = MissionFileBytes(SmallScript(), true);
    const QByteArray plainBytes = MissionFileBytes(SmallScript(), false);
    QTest::newRow("encoded file, Load")
        << encodedBytes << false << encoded << int(TOutcome::Opened) << QString();
    QTest::newRow("plain file, Load")
        << plainBytes << false << plain << int(TOutcome::Opened) << QString();
    QTest::newRow("encoded file, Load Non-Encoded")
        << encodedBytes << true << encoded << int(TOutcome::Opened) << QString();
    QTest::newRow("plain file, Load Non-Encoded")
        << plainBytes << true << plain << int(TOutcome::Opened) << QString();
    QTest::newRow("lower-case keyword, Load Non-Encoded")
        << MissionFileBytes(SmallScript(true), false) << true << plain
        << int(TOutcome::OpenedWithReport) << u"Line 6: !set_house 21 12 34"_s;
    QTest::newRow("lower-case keyword, encoded, Load")
        << MissionFileBytes(SmallScript(true), true) << false << encoded
        << int(TOutcome::OpenedWithReport) << u"Line 6: !set_house 21 12 34"_s;
    QTest::newRow("empty file") << QByteArray() << false << encoded << int(TOutcome::Refused)
                                << QString();
    QTest::newRow("binary noise") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR!!\xff", 20) << true
                                  << plain << int(TOutcome::Refused) << QString();
    QTest::newRow("UTF-16 script")
        << QByteArray(reinterpret_cast<const char*>(SmallScript().utf16()),
                      SmallScript().size() * 2)
        << false << encoded << int(TOutcome::Refused) << QString();
    QTest::newRow("prose") << QByteArray("Dear diary, today! nothing happened.\r\n") << true
                           << plain << int(TOutcome::Refused) << QString();
}

void TestOpenKinds::openByBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, plainOpen);
    QFETCH(int, readAs);
    QFETCH(int, outcome);
    QFETCH(QString, reported);
    const TMissionFileKind kind = TMissionFileKind(readAs);
    const TOutcome expected = TOutcome(outcome);

    TShellHarness shell;
    QDir root(shell.Dir.path());
    root.mkpath(u"game/data/mission/sMaps"_s);
    root.mkpath(u"missions"_s);
    const QString game = QDir::toNativeSeparators(root.filePath(u"game"_s));
    WriteBytes(root.filePath(u"game/data/mission/sMaps/valley.map"_s),
               MapFileBytes(12, 10, [](int, int) { return TMapTile{}; }));
    const QString missions = QDir::toNativeSeparators(root.filePath(u"missions"_s));
    const QString before = missions + QDir::separator() + u"before.dat"_s;
    WriteBytes(before, MissionFileBytes(SmallScript(), true));
    const QString path = missions + QDir::separator() + u"tried.dat"_s;
    WriteBytes(path, bytes);

    shell.WriteSettings(TShellHarness::SettingsText(game));
    QVERIFY(shell.Start());
    TfrmUlvEd& w = *shell.Window;
    TScriptedPrompts& prompts = shell.Prompts;

    // A mission is open and saved before the try.
    prompts.ExpectOpenFileName(before);
    Control<QAction>(w, "mmiLoad")->trigger();
    ULV_VERIFY_PROMPTS(prompts);
    const QString dumpBefore = Dump(w.Tree());
    const QStringList recentBefore = RecentList(w);
    QCOMPARE(recentBefore.first(), before);

    prompts.ExpectOpenFileName(path);
    if (expected == TOutcome::Refused)
        prompts.ExpectMessageDlg(mrOK)
            .Text(Rs(TRs::ufiles_rsnomissioncommands) + path)
            .Type(TMsgDlgType::Error)
            .Buttons(mbOK);
    if (expected == TOutcome::OpenedWithReport)
        prompts.ExpectMessageDlg(mrOK)
            .Containing(Rs(TRs::ufiles_rslinesnotkept) + u"1\n\n"_s)
            .Containing(reported)
            .Type(TMsgDlgType::Warning);
    (plainOpen ? Control<QAction>(w, "mmiLoadNonEncoded") : Control<QAction>(w, "mmiLoad"))
        ->trigger();
    ULV_VERIFY_PROMPTS(prompts);

    if (expected == TOutcome::Refused) {
        // Nothing changed: the mission, its name and mark, the recent list.
        QCOMPARE(Dump(w.Tree()), dumpBefore);
        QCOMPARE(w.windowTitle(), Caption(u"before.dat"_s, true));
        QCOMPARE(w.Document().State().FullFileName(), before);
        QCOMPARE(RecentList(w), recentBefore);
        return;
    }

    // Opened as what the bytes are; Save keeps that kind.
    const TReference reference = Reference(path, kind, kind);
    QCOMPARE(Dump(w.Tree()), reference.Dump);
    QCOMPARE(w.Document().State().FileKind(), kind);
    QCOMPARE(w.Document().State().FullFileName(), path);
    QCOMPARE(RecentList(w).first(), plainOpen ? before : path);
    const bool savedMark = !plainOpen && expected == TOutcome::Opened;
    QCOMPARE(w.windowTitle(), Caption(u"tried.dat"_s, savedMark));

    if (expected == TOutcome::OpenedWithReport) {
        // The line is not in the tree, but the Script page shows the file's own text with it in
        // place; a save over the file asks about it, and going back keeps the file.
        QVERIFY(!reference.Dump.contains(u"at 12,34"_s));
        QCOMPARE(Control<QTabWidget>(w, "pcMain")->currentWidget(),
                 Control<QWidget>(w, "tsScript"));
        QCOMPARE(Control<TScriptEditor>(w, "SynEdit")->ScriptText(), SmallScript(true));
        prompts.ExpectQuestionDlg(0).Containing(u"\n6: !set_house 21 12 34"_s);
        Control<QAction>(w, "mmiSave")->trigger();
        ULV_VERIFY_PROMPTS(prompts);
        QCOMPARE(ReadFileBytes(path), bytes);
        QCOMPARE(w.windowTitle(), Caption(u"tried.dat"_s, false));
        prompts.ExpectQuestionDlg(1).Containing(u"\n6: !set_house 21 12 34"_s);
    }
    w.Document().MarkModified();
    Control<QAction>(w, "mmiSave")->trigger();
    ULV_VERIFY_PROMPTS(prompts);
    QCOMPARE(ReadFileBytes(path), reference.Saved);
    QCOMPARE(w.windowTitle(), Caption(u"tried.dat"_s, true));
}

namespace {

// SmallScript with lines after team 1's "!ENABLE_PLAYER 0" (rows 6 on).
QString ScriptWith(const QStringList& lines) {
    QString script = SmallScript();
    const QString after = u"!ENABLE_PLAYER 0\r\n"_s;
    script.insert(script.indexOf(after) + after.size(), lines.join(u"\r\n"_s) + u"\r\n"_s);
    return script;
}

// Fifteen street lines in lower case, which the reader does not take up.
QStringList LowerCaseStreets() {
    QStringList lines;
    for (int i = 0; i < 15; ++i)
        lines.append(u"!set_street %1 5"_s.arg(10 + i));
    return lines;
}

// What the user does after an open that left lines out.
enum class TAfterOpen { SwitchBack, SwitchGoOn, SaveGoOn, CorrectedSwitch };

} // namespace

Q_DECLARE_METATYPE(TAfterOpen)

// A file with fifteen lines the reader does not take up. The open's box names the first ten and
// how many more there are, its details list all fifteen, each with its number, its text and why,
// and it says where they are: the Script page is in front with the file's own text, the lines in
// place and the caret on the first. Going on to the Map page or saving asks about them as about
// typed lines; corrected there, they are read.
void TestOpenKinds::everyLeftOutLine_data() {
    QTest::addColumn<bool>("encoded"); // Load of an encoded file, else Load Non-Encoded
    QTest::addColumn<TAfterOpen>("after");
    QTest::newRow("plain, switch, back to the script") << false << TAfterOpen::SwitchBack;
    QTest::newRow("plain, switch, go on") << false << TAfterOpen::SwitchGoOn;
    QTest::newRow("plain, save, go on") << false << TAfterOpen::SaveGoOn;
    QTest::newRow("plain, corrected, switch") << false << TAfterOpen::CorrectedSwitch;
    QTest::newRow("encoded, switch, go on") << true << TAfterOpen::SwitchGoOn;
    QTest::newRow("encoded, corrected, switch") << true << TAfterOpen::CorrectedSwitch;
}

void TestOpenKinds::everyLeftOutLine() {
    QFETCH(bool, encoded);
    QFETCH(TAfterOpen, after);
    TShellHarness shell;
    QDir root(shell.Dir.path());
    root.mkpath(u"game/data/mission/sMaps"_s);
    WriteBytes(root.filePath(u"game/data/mission/sMaps/valley.map"_s),
               MapFileBytes(12, 10, [](int, int) { return TMapTile{}; }));
    const QStringList streets = LowerCaseStreets();
    const QString script = ScriptWith(streets);
    const QString path =
        QDir::toNativeSeparators(root.filePath(encoded ? u"streets.dat"_s : u"streets.txt"_s));
    const QByteArray bytes = MissionFileBytes(script, encoded);
    WriteBytes(path, bytes);
    shell.WriteSettings(
        TShellHarness::SettingsText(QDir::toNativeSeparators(root.filePath(u"game"_s))));
    QVERIFY(shell.Start());
    TfrmUlvEd& w = *shell.Window;
    TScriptedPrompts& prompts = shell.Prompts;
    TScriptEditor& editor = *Control<TScriptEditor>(w, "SynEdit");
    auto* pages = Control<QTabWidget>(w, "pcMain");
    const auto clickTab = [&](const char* page) {
        QTabBar* bar = pages->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->tabRect(pages->indexOf(Control<QWidget>(w, page))).center());
    };

    prompts.ExpectOpenFileName(path);
    prompts.ExpectMessageDlg(mrOK)
        .Containing(Rs(TRs::ufiles_rsmorelines) +
                    QString::number(streets.size() - UnreadLinesShown) + u"\n\n"_s +
                    Rs(TRs::ufiles_rsunreadlinesonscript))
        .Type(TMsgDlgType::Warning)
        .Buttons(mbOK);
    Control<QAction>(w, encoded ? "mmiLoad" : "mmiLoadNonEncoded")->trigger();
    ULV_VERIFY_PROMPTS(prompts);

    const QStringList details = prompts.LastDetails.split(u'\n');
    QCOMPARE(details.size(), streets.size());
    for (qsizetype i = 0; i < streets.size(); ++i)
        QCOMPARE(details[i], Rs(TRs::ufiles_rsline) + QString::number(6 + i) + u": "_s +
                                 streets[i] + u" ("_s + Rs(TRs::ufiles_rskeywordcase) + u')');

    // The Script page holds the file's own text, the lines left out in place.
    QCOMPARE(pages->currentWidget(), Control<QWidget>(w, "tsScript"));
    QVERIFY(Control<QMenu>(w, "mmiEdit")->menuAction()->isEnabled());
    QCOMPARE(editor.ScriptText(), script);
    for (qsizetype i = 0; i < streets.size(); ++i)
        QCOMPARE(editor.Line(5 + int(i)), streets[i]);
    QCOMPARE(editor.CaretRow(), 6);
    QVERIFY(!Dump(w.Tree()).contains(u"Road at"_s));
    if (after == TAfterOpen::SwitchBack && !encoded) {
        // For a person to look at: open_left_out_lines_page.png in the build folder.
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(GrabPng(w, u"open_left_out_lines_page"_s));
    }

    // Asked about all fifteen, as about typed lines (the first five named with their rows, every
    // one in the details).
    const QString lost = Rs(TRs::umain_rslinesnotkept).arg(15);
    if (after == TAfterOpen::CorrectedSwitch) {
        for (qsizetype i = 0; i < streets.size(); ++i) {
            editor.setFocus();
            editor.SetCaretRow(6 + int(i));
            QTest::keyClick(&editor, Qt::Key_Home);
            QTest::keyClick(&editor, Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClicks(&editor, streets[i].toUpper());
        }
    } else {
        prompts.ExpectQuestionDlg(after == TAfterOpen::SwitchBack ? 0 : 1)
            .Containing(lost + u"\n6: "_s + streets.first())
            .DetailsContaining(UnreadLineEntry(int32_t(6 + streets.size() - 1), streets.last(),
                                               Rs(TRs::ufiles_rskeywordcase)))
            .Type(TMsgDlgType::Warning);
    }
    if (after == TAfterOpen::SaveGoOn)
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    else
        clickTab("tsGUI");
    ULV_VERIFY_PROMPTS(prompts);

    if (after == TAfterOpen::SwitchBack) {
        // Nothing changed: the page, its text and the file; the caret on the first line.
        QCOMPARE(pages->currentWidget(), Control<QWidget>(w, "tsScript"));
        QCOMPARE(editor.ScriptText(), script);
        QCOMPARE(editor.CaretRow(), 6);
        QCOMPARE(ReadFileBytes(path), bytes);
        return;
    }
    // Read as the user left the page; then a save from the Map page asks nothing more.
    const bool corrected = after == TAfterOpen::CorrectedSwitch;
    QCOMPARE(Dump(w.Tree()).count(u"Road at"_s), corrected ? 15 : 0);
    if (after != TAfterOpen::SaveGoOn) {
        QCOMPARE(pages->currentWidget(), Control<QWidget>(w, "tsGUI"));
        Control<QAction>(w, "mmiSave")->trigger();
        ULV_VERIFY_PROMPTS(prompts);
    }
    QVERIFY(w.Document().State().FileHasSaved());
    const QString saved =
        DecodeMissionText(encoded ? Scramble(ReadFileBytes(path)) : ReadFileBytes(path));
    QCOMPARE(saved.contains(u"!SET_STREET 10 5"_s), corrected);
    QVERIFY(!saved.contains(u"!set_street"_s));
}

void TestOpenKinds::screenshots() {
    // The two messages of an open as the window shows them, for a person to look at:
    // open_unread_lines.png and open_no_commands.png in the build folder.
    DialogText.LoadTexts();
    TTestMission mission;
    const QString script =
        SmallScript(true) +
        u"!FOO 1 2\r\nhello world\r\n!SET_STREET 99999999999 5 // a long "
        u"comment that goes on and on to show how a long line is shortened\r\n"_s;
    QTemporaryDir dir;
    const QString path = dir.filePath(u"lossy.txt"_s);
    WriteBytes(path, MissionFileBytes(script, false));
    const TLoadResult result = LoadMission(*mission, path, TMissionFileKind::Plain);
    QCOMPARE(result.Unread.size(), std::size_t(4));
    QMessageBox message(QMessageBox::Critical, TAppServices::MessageTitle(TMsgDlgType::Error),
                        Rs(TRs::ufiles_rsnomissioncommands) + u"/home/maker/missions/picture.dat"_s,
                        QMessageBox::Ok);
    message.show();
    QVERIFY(QTest::qWaitForWindowExposed(&message));
    QVERIFY(GrabPng(message, u"open_no_commands"_s));

    // The report of fifteen lines more than those, as the services show it: with its details
    // closed, then opened. open_unread_lines.png and open_unread_lines_details.png.
    TTestMission streets;
    const std::vector<TUnreadLine> unread =
        LoadMission(
            *streets,
            ScriptWith(QStringList{u"!FOO 1 2"_s, u"hello world"_s,
                                   u"!SET_STREET 99999999999 5 // a long comment that "
                                   u"goes on and on to show how a long line is shortened"_s} +
                       LowerCaseStreets()),
            TMissionFileKind::Text)
            .Unread;
    QCOMPARE(unread.size(), std::size_t(18));
    TAppServices services;
    bool grabbed = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        grabbed = GrabPng(*box, u"open_unread_lines"_s);
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::ActionRole &&
                button->text() != Rs(TRs::umain_rsok))
                button->click();
        }
        QApplication::processEvents();
        grabbed = grabbed && GrabPng(*box, u"open_unread_lines_details"_s);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    services.DetailedMessageDlg(UnreadLinesMessage(unread) + u"\n\n"_s +
                                    Rs(TRs::ufiles_rsunreadlinesonscript),
                                UnreadLinesDetails(unread), TMsgDlgType::Warning, mbOK);
    QVERIFY(grabbed);
}

QTEST_MAIN(TestOpenKinds)
#include "test_open_kinds.moc"
