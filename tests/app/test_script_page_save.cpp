// Saving from the Script page and switching from it to the Map page, driven as a user does it
// (lines typed into the editor, Ctrl+S, a click on the Map tab): lines of the script that would
// not come back are asked about first; going back leaves everything as it was with the caret on
// the first of them, going on saves or switches without them; after a save the editor shows what
// the file holds. Also the name Save Non-Encoded File proposes.

#include "Control.h"
#include "ShellHarness.h"

#include "AppServices.h"
#include "ExampleGame.h"
#include "Fakes.h"
#include "MapTestKit.h"
#include "MapView.h"
#include "ScriptEditor.h"
#include "ScriptFixtures.h"
#include "StatusPanels.h"
#include "TreeDump.h"
#include "document/ScriptReread.h"
#include "i18n/Strings.h"
#include "mission/LoadReport.h"
#include "mission/MissionData.h"
#include "mission/TreeOps.h"
#include "script/Codec.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using namespace ulv;
using namespace ulv::test;
using namespace Qt::StringLiterals;

namespace {

const QString MapsFolder = u"data/mission/sMaps"_s;

// Types text as key presses; a character outside ASCII comes as a key press that carries only
// its text, as an input method or a dead key delivers it.
void TypeText(QWidget& widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClicks(&widget, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A started window on a game folder of its own (small maps named like the demo's) with the demo
// village opened from an encoded file.
class TScriptPageFixture {
  public:
    TScriptPageFixture() {
        QDir root(shell.Dir.path());
        root.mkpath(u"game/"_s + MapsFolder);
        root.mkpath(u"missions"_s);
        Game = QDir::toNativeSeparators(root.filePath(u"game"_s));
        Missions = QDir::toNativeSeparators(root.filePath(u"missions"_s));
        for (const TExampleMap& map : ExampleMaps())
            WriteBytes(Game + u"/"_s + MapsFolder + u"/"_s + map.FileName,
                       MapFileBytes(12, 10, [](int, int) { return TMapTile{}; }));
    }

    bool Start() {
        shell.WriteSettings(TShellHarness::SettingsText(Game));
        if (!shell.Start())
            return false;
        Window().resize(1000, 700);
        Window().show();
        Window().activateWindow();
        return QTest::qWaitForWindowActive(&Window());
    }
    TfrmUlvEd& Window() { return *shell.Window; }
    TScriptedPrompts& Prompts() { return shell.Prompts; }

    QString MissionPath(const QString& name) const {
        return QDir::toNativeSeparators(Missions + u"/"_s + name);
    }
    // Writes the demo village to an encoded file of that name and opens it with File > Load.
    QString OpenVillage(const QString& name) {
        const QString path = MissionPath(name);
        WriteBytes(path, MissionFileBytes(ExampleMissions().at(0).Script, true));
        Prompts().ExpectOpenFileName(path);
        Control<QAction>(Window(), "mmiLoad")->trigger();
        return path;
    }
    // Clicks the tab of a page of pcMain.
    void ClickTab(QWidget* page) {
        QTabBar* bar = Control<QTabWidget>(Window(), "pcMain")->tabBar();
        const int index = Control<QTabWidget>(Window(), "pcMain")->indexOf(page);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // Types lines below a row (counted from 1) as new lines, each with Return first; the caret
    // ends on the last one.
    void TypeLinesBelow(int row, const QStringList& lines) {
        TScriptEditor& editor = *Control<TScriptEditor>(Window(), "SynEdit");
        editor.setFocus();
        editor.SetCaretRow(row);
        QTest::keyClick(&editor, Qt::Key_End);
        for (const QString& line : lines) {
            QTest::keyClick(&editor, Qt::Key_Return);
            TypeText(editor, line);
        }
    }
    QStringList RecentFiles() {
        QStringList files;
        for (int i = 0; i < RecentFileCount; ++i)
            files << Window().Settings().GetRecentFile(i);
        return files;
    }

    TShellHarness shell;
    QString Game;
    QString Missions;
};

// The text of an encoded mission file.
QString EncodedFileText(const QString& path) {
    return DecodeMissionText(Scramble(ReadFileBytes(path)));
}

// The row (from 1) of the last non-blank line before the line that begins with prefix: the last
// command of the team before it.
int LastLineBefore(const QStringList& lines, const QString& prefix) {
    qsizetype at = 0;
    while (at < lines.size() && !lines[at].startsWith(prefix))
        ++at;
    while (at > 0 && lines[at - 1].trimmed().isEmpty())
        --at;
    return int(at);
}

QString Caption(const QString& name, bool saved) {
    return u"Ulvardan Mission Editor ["_s + name + (saved ? u"] "_s : u"] *"_s);
}

enum TAnswer { NothingAsked = -1, BackToScript = 0, GoOn = 1 };

// The ways an edit reaches the document's modified mark.
enum class TEditDoor { Typed, EditCurrentLine, TreeDelete, MapObjectMoved };

// What the user does to the Script page's text between two switches.
enum class TScriptEdit {
    Nothing,
    CharacterTypedAndRemoved,
    LineTyped,
    LineTypedAndUndone,
    NoteSaved
};

} // namespace

Q_DECLARE_METATYPE(TEditDoor)
Q_DECLARE_METATYPE(TScriptEdit)

class TestScriptPageSave : public QObject {
    Q_OBJECT

  private slots:
    void lostLines_data();
    void lostLines();
    void noMissionInScript();
    void tooManyAttacksInScript();
    void failuresOfTheTextShownOnce_data();
    void failuresOfTheTextShownOnce();
    void questionDetailsListEveryLine();
    void unchangedTextSavesQuietly();
    void switchesBackAndForth_data();
    void switchesBackAndForth();
    void closeAfterSaveAsksNothing();
    void editsShowTheModifiedMark_data();
    void editsShowTheModifiedMark();
    void plainSaveProposesTxt_data();
    void plainSaveProposesTxt();
    void nulKeptThroughPageAndSave_data();
    void nulKeptThroughPageAndSave();
    void screenshots();
};

// Each row types lines below the last command of team 1, then saves (Ctrl+S) or clicks the Map
// tab, and answers the question (or expects none).
void TestScriptPageSave::lostLines_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("save");
    QTest::addColumn<int>("answer");
    // The typed lines that the question names (with their rows), and a fragment it must hold.
    QTest::addColumn<QStringList>("lost");
    QTest::addColumn<QString>("asked");
    // Lines the file (the script after the switch) holds, and lines it lacks.
    QTest::addColumn<QStringList>("kept");

    const QStringList typoAndNote = {u"!SET_HOUS 5 10 10 // my new store"_s,
                                     u"// remember to add wares"_s};
    const QString two = u"2 lines of the script will not be kept as written:"_s;
    const QString one = u"1 line of the script will not be kept as written:"_s;

    QTest::newRow("save: a typo and a note, back to the script")
        << typoAndNote << true << int(BackToScript) << typoAndNote << two << QStringList();
    QTest::newRow("save: a typo and a note, go on")
        << typoAndNote << true << int(GoOn) << typoAndNote << two << QStringList();
    QTest::newRow("save: a keyword in lower case, go on")
        << QStringList{u"!set_house 21 12 34"_s} << true << int(GoOn)
        << QStringList{u"!set_house 21 12 34"_s} << one << QStringList();
    QTest::newRow("save: a new house, nothing asked")
        << QStringList{u"!SET_HOUSE 11 20 20"_s} << true << int(NothingAsked) << QStringList()
        << QString() << QStringList{u"!SET_HOUSE 11 20 20 //"_s};
    QTest::newRow("save: a comment the code page cannot hold, go on")
        << QStringList{u"!SET_HOUSE 11 20 20 //Сла Ωmega"_s} << true << int(GoOn)
        << QStringList{u"!SET_HOUSE 11 20 20 //Сла Ωmega"_s} << u"become \"?\" there: С л а Ω"_s
        << QStringList{u"!SET_HOUSE 11 20 20 //??? ?mega"_s};
    QTest::newRow("switch: a typo and a note, back to the script")
        << typoAndNote << false << int(BackToScript) << typoAndNote << two << QStringList();
    QTest::newRow("switch: a typo and a note, go on")
        << typoAndNote << false << int(GoOn) << typoAndNote << two << QStringList();
    // The reader keeps a comment without the blanks around it.
    QTest::newRow("switch: a new house, nothing asked")
        << QStringList{u"!SET_HOUSE 11 20 20 // barn"_s} << false << int(NothingAsked)
        << QStringList() << QString() << QStringList{u"!SET_HOUSE 11 20 20 //barn"_s};
    // Back on the Script page, the script made from the tree shows the letters as typed.
    QTest::newRow("switch: a new house with a comment of other letters, nothing asked")
        << QStringList{u"!SET_HOUSE 11 20 20 // Scheune für Käse"_s} << false << int(NothingAsked)
        << QStringList() << QString() << QStringList{u"!SET_HOUSE 11 20 20 //Scheune für Käse"_s};
}

void TestScriptPageSave::lostLines() {
    QFETCH(QStringList, typed);
    QFETCH(bool, save);
    QFETCH(int, answer);
    QFETCH(QStringList, lost);
    QFETCH(QString, asked);
    QFETCH(QStringList, kept);

    TScriptPageFixture f;
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    const QString path = f.OpenVillage(u"village.dat"_s);
    f.ClickTab(Control<QWidget>(w, "tsScript"));
    QCOMPARE(Control<QTabWidget>(w, "pcMain")->currentWidget(), Control<QWidget>(w, "tsScript"));
    ULV_VERIFY_PROMPTS(f.Prompts());
    const QByteArray fileBefore = ReadFileBytes(path);
    const QStringList recent = f.RecentFiles();
    QCOMPARE(recent.first(), path);
    const QString treeBefore = [&] {
        QString script;
        SaveMission(w.Mission(), QString(), TMissionFileKind::Text, &script);
        return script;
    }();

    const int below =
        LastLineBefore(Control<TScriptEditor>(w, "SynEdit")->Lines(), u"!SET_CURR_PLAYER 1"_s);
    QVERIFY(below > 10);
    f.TypeLinesBelow(below, typed);
    const QString typedText = Control<TScriptEditor>(w, "SynEdit")->ScriptText();
    QCOMPARE(Control<TScriptEditor>(w, "SynEdit")->Line(below), typed.first());
    const int caretRow = Control<TScriptEditor>(w, "SynEdit")->CaretRow();
    QCOMPARE(w.windowTitle(), Caption(u"village.dat"_s, false));

    if (answer != NothingAsked) {
        f.Prompts()
            .ExpectQuestionDlg(answer)
            .Containing(asked)
            .Type(TMsgDlgType::Warning)
            .Captions({u"Back to the Script"_s, u"Continue Anyway"_s});
    }
    if (save)
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    else
        f.ClickTab(Control<QWidget>(w, "tsGUI"));
    ULV_VERIFY_PROMPTS(f.Prompts());
    // The question names each lost line with its row.
    if (answer != NothingAsked) {
        const QString shown = f.Prompts().Log().last();
        for (qsizetype i = 0; i < lost.size(); ++i)
            QVERIFY2(
                shown.contains(u"\n"_s + QString::number(below + 1 + int(i)) + u": "_s + lost[i]),
                qPrintable(shown));
    }
    // No save and no switch changes the recent list.
    QCOMPARE(f.RecentFiles(), recent);

    if (answer == BackToScript) {
        // Nothing saved or switched; the caret on the first lost line.
        QCOMPARE(ReadFileBytes(path), fileBefore);
        QCOMPARE(Control<QTabWidget>(w, "pcMain")->currentWidget(),
                 Control<QWidget>(w, "tsScript"));
        QVERIFY(Control<QMenu>(w, "mmiEdit")->menuAction()->isEnabled());
        QCOMPARE(Control<TScriptEditor>(w, "SynEdit")->ScriptText(), typedText);
        QCOMPARE(Control<TScriptEditor>(w, "SynEdit")->CaretRow(), below + 1);
        QCOMPARE(Control<TScriptEditor>(w, "SynEdit")->CaretColumn(), 1);
        QVERIFY(Control<TScriptEditor>(w, "SynEdit")->hasFocus());
        QCOMPARE(w.windowTitle(), Caption(u"village.dat"_s, false));
        QString tree;
        SaveMission(w.Mission(), QString(), TMissionFileKind::Text, &tree);
        QCOMPARE(tree, treeBefore);
        return;
    }

    QString result;
    if (save) {
        // Saved, and the screen shows exactly what the file holds; the caret stays on its row.
        result = EncodedFileText(path);
        QCOMPARE(Control<TScriptEditor>(w, "SynEdit")->ScriptText(), result);
        QCOMPARE(Control<QTabWidget>(w, "pcMain")->currentWidget(),
                 Control<QWidget>(w, "tsScript"));
        QCOMPARE(Control<TScriptEditor>(w, "SynEdit")->CaretRow(), caretRow);
        QCOMPARE(w.windowTitle(), Caption(u"village.dat"_s, true));
        QVERIFY(w.Document().State().FileHasSaved());
    } else {
        // Switched: the tree is the text's; the file is untouched.
        QCOMPARE(ReadFileBytes(path), fileBefore);
        QCOMPARE(Control<QTabWidget>(w, "pcMain")->currentWidget(), Control<QWidget>(w, "tsGUI"));
        QVERIFY(!Control<QMenu>(w, "mmiEdit")->menuAction()->isEnabled());
        QCOMPARE(w.windowTitle(), Caption(u"village.dat"_s, false));
        f.ClickTab(Control<QWidget>(w, "tsScript"));
        result = Control<TScriptEditor>(w, "SynEdit")->ScriptText();
    }
    const QStringList resultLines = result.split(u"\r\n"_s);
    for (const QString& line : lost)
        QVERIFY2(!resultLines.contains(line), qPrintable(line));
    for (const QString& line : kept)
        QVERIFY2(resultLines.contains(line), qPrintable(line));
    // Whatever was not lost is there again.
    QVERIFY(!CheckScriptReread(result).LosesLines());
    ULV_VERIFY_PROMPTS(f.Prompts());
}

namespace {

// A tree dump with the nodes' texts left out: the map names some nodes anew when it draws them
// (a plough field), which a load without a map does not.
QString WithoutNodeTexts(const QString& dump) {
    static const QRegularExpression text(u"^(\\s*)\"(?:[^\"\\\\]|\\\\.)*\""_s,
                                         QRegularExpression::MultilineOption);
    return QString(dump).replace(text, u"\\1"_s);
}

} // namespace

// Commands of the text for a team that is not there are no failure: the question names them with
// the reason, no error report follows when the user goes on, and the tree is the one a load of
// the text makes. Back on the Script page the regenerated text has no undo history.
void TestScriptPageSave::failuresOfTheTextShownOnce_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("switch to the map") << false;
    QTest::newRow("save") << true;
}

void TestScriptPageSave::failuresOfTheTextShownOnce() {
    QFETCH(bool, save);
    TScriptPageFixture f;
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    f.OpenVillage(u"village.dat"_s);
    f.ClickTab(Control<QWidget>(w, "tsScript"));
    ULV_VERIFY_PROMPTS(f.Prompts());
    QVERIFY(!Control<TScriptEditor>(w, "SynEdit")->isUndoAvailable());
    const QStringList typed = {u"!SET_CURR_PLAYER 7"_s, u"!SET_HOUSE 11 30 30"_s};
    f.TypeLinesBelow(Control<TScriptEditor>(w, "SynEdit")->LineCount(), typed);
    QVERIFY(Control<TScriptEditor>(w, "SynEdit")->isUndoAvailable());
    const QString text = WithCrLf(Control<TScriptEditor>(w, "SynEdit")->ScriptText());

    QString why;
    QString expectedTree;
    {
        TTestMission loaded;
        const TLoadResult result = LoadMission(*loaded, text, TMissionFileKind::Text);
        QCOMPARE(loaded.Errors.Messages, QStringList());
        for (const TUnreadLine& line : result.Unread) {
            if (line.Text == typed.last())
                why = UnreadLineReason(line);
        }
        // The window selects the first node after a read.
        loaded->Tree().SetSelected(loaded->Tree().TopLevel(0));
        expectedTree = DumpTree(loaded->Tree());
    }
    QVERIFY(why.startsWith(Rs(TRs::ufiles_rsnotread)));
    f.Prompts().ExpectQuestionDlg(GoOn).Containing(typed.last() + u"\n    ("_s + why + u')');
    if (save)
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    else
        f.ClickTab(Control<QWidget>(w, "tsGUI"));
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(WithoutNodeTexts(DumpTree(w.Tree())), WithoutNodeTexts(expectedTree));
    QVERIFY(!w.Document().State().FileHasSaved() || save);

    if (!save)
        f.ClickTab(Control<QWidget>(w, "tsScript"));
    QCOMPARE(Control<QTabWidget>(w, "pcMain")->currentWidget(), Control<QWidget>(w, "tsScript"));
    QVERIFY(!Control<TScriptEditor>(w, "SynEdit")->isUndoAvailable());
    QVERIFY(!Control<TScriptEditor>(w, "SynEdit")->ScriptText().contains(typed.last()));
    ULV_VERIFY_PROMPTS(f.Prompts());
}

// A text that gives no mission at all (here: every keyword in lower case) can be neither saved
// nor shown on the Map page: the user is told so, and everything stays as it was.
void TestScriptPageSave::noMissionInScript() {
    TScriptPageFixture f;
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    const QString path = f.OpenVillage(u"village.dat"_s);
    f.ClickTab(Control<QWidget>(w, "tsScript"));
    const QByteArray fileBefore = ReadFileBytes(path);
    QString treeBefore;
    SaveMission(w.Mission(), QString(), TMissionFileKind::Text, &treeBefore);

    Control<TScriptEditor>(w, "SynEdit")->setFocus();
    QTest::keyClick(Control<TScriptEditor>(w, "SynEdit"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Control<TScriptEditor>(w, "SynEdit"), Qt::Key_Delete);
    f.TypeLinesBelow(
        1, {u"!set_map \"data\\mission\\sMaps\\valley.map\""_s, u"!set_house 21 12 34"_s});
    const QString typed = Control<TScriptEditor>(w, "SynEdit")->ScriptText();
    const QString message = Rs(TRs::umain_rsnomissioninscript);
    for (const bool save : {true, false}) {
        f.Prompts().ExpectMessageDlg(mrOK).Text(message).Type(TMsgDlgType::Warning);
        Control<TScriptEditor>(w, "SynEdit")->SetCaretRow(3);
        if (save)
            QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        else
            f.ClickTab(Control<QWidget>(w, "tsGUI"));
        ULV_VERIFY_PROMPTS(f.Prompts());
        QCOMPARE(ReadFileBytes(path), fileBefore);
        QCOMPARE(Control<QTabWidget>(w, "pcMain")->currentWidget(),
                 Control<QWidget>(w, "tsScript"));
        QCOMPARE(Control<TScriptEditor>(w, "SynEdit")->ScriptText(), typed);
        // The caret on the first line that cannot be read (the first line is empty).
        QCOMPARE(Control<TScriptEditor>(w, "SynEdit")->CaretRow(), 2);
        QCOMPARE(w.windowTitle(), Caption(u"village.dat"_s, false));
        QString tree;
        SaveMission(w.Mission(), QString(), TMissionFileKind::Text, &tree);
        QCOMPARE(tree, treeBefore);
    }
}

// The 1001st AI attack of a team typed on the Script page: the writer can make no script of
// that text, and the save and the switch to the Map page say why, naming the limit and the team
// (not that the text lacks its "!SET_MAP" line, which it has); everything stays as it was.
void TestScriptPageSave::tooManyAttacksInScript() {
    TScriptPageFixture f;
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    const QString path = f.OpenVillage(u"village.dat"_s);
    f.ClickTab(Control<QWidget>(w, "tsScript"));
    const QByteArray fileBefore = ReadFileBytes(path);
    QString treeBefore;
    SaveMission(w.Mission(), QString(), TMissionFileKind::Text, &treeBefore);

    // A mission whose AI team (Team 2) has 1000 attacks, numbered 0 to 999, pasted over the text.
    QString pasted = u"!SET_MAP \"data\\mission\\sMaps\\valley.map\"\r\n!SET_MAX_PLAYER 2\r\n"
                     u"!SET_CURR_PLAYER 0\r\n!SET_HUMAN_PLAYER 0\r\n!ENABLE_PLAYER 0\r\n"
                     u"!SET_CURR_PLAYER 1\r\n!ENABLE_PLAYER 1\r\n!SET_AI_PLAYER\r\n"_s;
    for (int i = 0; i < AIAttackNumberCount; ++i)
        pasted += u"!SET_AI_ATTACK TYPE 0\r\n!SET_AI_ATTACK TOTAL_AMOUNT 20\r\n"
                  u"!SET_AI_ATTACK TARGET 0\r\n!COPY_AI_ATTACK %1\r\n"_s.arg(i);
    TScriptEditor& editor = *Control<TScriptEditor>(w, "SynEdit");
    QGuiApplication::clipboard()->setText(pasted);
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    // The 1001st, typed below the last one.
    f.TypeLinesBelow(editor.LineCount() - 1,
                     {u"!SET_AI_ATTACK TYPE 1"_s, u"!SET_AI_ATTACK TOTAL_AMOUNT 5"_s,
                      u"!SET_AI_ATTACK TARGET 0"_s, u"!COPY_AI_ATTACK 0"_s});
    const QString typed = editor.ScriptText();
    QVERIFY(typed.startsWith(u"!SET_MAP "_s));
    const QString message = Rs(TRs::ufiles_rstoomanyattacks).arg(u"Team 2: 1001"_s);
    for (const bool save : {true, false}) {
        f.Prompts().ExpectMessageDlg(mrOK).Text(message).Type(TMsgDlgType::Warning).Buttons(mbOK);
        if (save)
            QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        else
            f.ClickTab(Control<QWidget>(w, "tsGUI"));
        ULV_VERIFY_PROMPTS(f.Prompts());
        QCOMPARE(ReadFileBytes(path), fileBefore);
        QCOMPARE(Control<QTabWidget>(w, "pcMain")->currentWidget(),
                 Control<QWidget>(w, "tsScript"));
        QCOMPARE(editor.ScriptText(), typed);
        QString tree;
        SaveMission(w.Mission(), QString(), TMissionFileKind::Text, &tree);
        QCOMPARE(tree, treeBefore);
    }
}

// The question shows the first lines that will not be kept as written, each with its reason, and
// its details list every one of them whole with its reason: the read's where the read names the
// line, else that the line is not written back as it stands.
void TestScriptPageSave::questionDetailsListEveryLine() {
    TScriptPageFixture f;
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    f.OpenVillage(u"village.dat"_s);
    f.ClickTab(Control<QWidget>(w, "tsScript"));
    ULV_VERIFY_PROMPTS(f.Prompts());
    TScriptEditor& editor = *Control<TScriptEditor>(w, "SynEdit");
    // More lines than the question shows, the last one longer than it shows a line.
    QStringList typed = {u"!set_house 21 12 34"_s,       u"// remember to add wares"_s,
                         u"!SET_UNIT 99999999999 5 5"_s, u"extra words"_s,
                         u"!SET_HOUS 5 10 10"_s,         u"!SET_STREET 7"_s};
    while (typed.size() < MaxLostLinesShown + 2)
        typed << u"// note "_s + QString::number(typed.size());
    typed << u"// the last note, longer than the question shows a line: "_s + QString(70, u'x');
    const int below = LastLineBefore(editor.Lines(), u"!SET_CURR_PLAYER 1"_s);
    QVERIFY(below > 10);
    f.TypeLinesBelow(below, typed);
    QCOMPARE(editor.Line(below + int(typed.size()) - 1), typed.last());

    // The reasons the read of the page's text gives, by row.
    QHash<int32_t, QString> why;
    {
        TTestMission loaded;
        const TLoadResult result =
            LoadMission(*loaded, WithCrLf(editor.ScriptText()), TMissionFileKind::Text);
        for (const TUnreadLine& line : result.Unread) {
            if (!why.contains(line.Line))
                why.insert(line.Line, UnreadLineReason(line));
        }
    }
    QString details;
    QStringList shownLines;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const int32_t row = below + 1 + int32_t(i);
        const QString reason = why.value(row, Rs(TRs::umain_rsnotwrittenback));
        details += (i > 0 ? u"\n"_s : QString()) + UnreadLineEntry(row, typed[i], reason);
        if (i < MaxLostLinesShown)
            shownLines << u"\n"_s + QString::number(row) + u": "_s + typed[i] + u"\n    ("_s +
                              reason + u')';
    }

    f.Prompts()
        .ExpectQuestionDlg(BackToScript)
        .Containing(Rs(TRs::umain_rslinesnotkept).arg(typed.size()))
        .Type(TMsgDlgType::Warning);
    f.ClickTab(Control<QWidget>(w, "tsGUI"));
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(f.Prompts().LastDetails, details);
    const QString shown = f.Prompts().Log().last();
    for (const QString& line : shownLines)
        QVERIFY2(shown.contains(line), qPrintable(line + u"\n---\n"_s + shown));
    QVERIFY2(
        shown.contains(u"\n... and %1 more\n[details]\n"_s.arg(typed.size() - MaxLostLinesShown)),
        qPrintable(shown));
    QCOMPARE(Control<QTabWidget>(w, "pcMain")->currentWidget(), Control<QWidget>(w, "tsScript"));
}

void TestScriptPageSave::unchangedTextSavesQuietly() {
    TScriptPageFixture f;
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    const QString path = f.OpenVillage(u"village.dat"_s);
    f.ClickTab(Control<QWidget>(w, "tsScript"));
    // A road's place typed over: the writer gives the text back as it is, so the editor keeps
    // its text, its caret and its undo.
    const qsizetype line = Control<TScriptEditor>(w, "SynEdit")
                               ->Lines()
                               .indexOf(QRegularExpression(u"^!SET_STREET \\d+ \\d+$"_s));
    QVERIFY(line > 0);
    Control<TScriptEditor>(w, "SynEdit")->setFocus();
    Control<TScriptEditor>(w, "SynEdit")
        ->SelectText({line, 0},
                     {line, Control<TScriptEditor>(w, "SynEdit")->Line(int(line)).size()});
    TypeText(*Control<TScriptEditor>(w, "SynEdit"), u"!SET_STREET 7 8"_s);
    const QString text = Control<TScriptEditor>(w, "SynEdit")->ScriptText();
    const TTextPos caret = Control<TScriptEditor>(w, "SynEdit")->CaretPos();
    Control<QAction>(w, "mmiSave")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QVERIFY(w.Document().State().FileHasSaved());
    QCOMPARE(EncodedFileText(path), text);
    QCOMPARE(Control<TScriptEditor>(w, "SynEdit")->ScriptText(), text);
    QCOMPARE(Control<TScriptEditor>(w, "SynEdit")->CaretPos(), caret);
    QVERIFY(Control<TScriptEditor>(w, "SynEdit")->isUndoAvailable());
}

void TestScriptPageSave::switchesBackAndForth_data() {
    QTest::addColumn<TScriptEdit>("edit");
    // The question of the switch to the Map page (a fragment of it), or none.
    QTest::addColumn<QString>("asked");
    // Whether the writer writes the village's categories in parts on its threads, as it does for
    // a large mission.
    QTest::addColumn<bool>("inParts");

    for (const bool inParts : {false, true}) {
        const char* const how = inParts ? ", script written in parts" : "";
        QTest::addRow("nothing typed%s", how) << TScriptEdit::Nothing << QString() << inParts;
        QTest::addRow("a character typed and removed%s", how)
            << TScriptEdit::CharacterTypedAndRemoved << QString() << inParts;
        QTest::addRow("a note typed%s", how)
            << TScriptEdit::LineTyped << u"\n21: // my own note"_s << inParts;
        QTest::addRow("a note typed and undone%s", how)
            << TScriptEdit::LineTypedAndUndone << QString() << inParts;
        QTest::addRow("a note typed and saved%s", how)
            << TScriptEdit::NoteSaved << QString() << inParts;
    }
}

// The user switches to the Map page and back, edits (or not) and switches again: the text that
// came back whole before is only read again, and whatever differs from it is checked in full,
// so a line typed since is always asked about. The tree is the text's either way, and the
// document is modified.
void TestScriptPageSave::switchesBackAndForth() {
    QFETCH(TScriptEdit, edit);
    QFETCH(QString, asked);
    QFETCH(bool, inParts);

    const TScriptWriter::TParallelWriting saved = TScriptWriter::ParallelWriting();
    const auto restore = qScopeGuard([&] { TScriptWriter::ParallelWriting() = saved; });
    if (inParts)
        TScriptWriter::ParallelWriting() = {0, 1, 2};
    TScriptPageFixture f;
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    const QString path = f.OpenVillage(u"village.dat"_s);
    TScriptEditor& editor = *Control<TScriptEditor>(w, "SynEdit");
    f.ClickTab(Control<QWidget>(w, "tsScript"));
    const QString filled = editor.ScriptText();
    // The text made as a text, on this thread alone, is the same.
    QCOMPARE(filled, MissionScriptText(w.Mission()).value_or(QString()));
    f.ClickTab(Control<QWidget>(w, "tsGUI"));
    f.ClickTab(Control<QWidget>(w, "tsScript"));
    QCOMPARE(editor.ScriptText(), filled);
    ULV_VERIFY_PROMPTS(f.Prompts());
    // The writer's script comes back whole: the document knows the text.
    QVERIFY(w.Document().CheckScript(WithCrLf(filled), nullptr).ComesBack);

    const QString note = u"// my own note"_s;
    switch (edit) {
    case TScriptEdit::Nothing:
        break;
    case TScriptEdit::CharacterTypedAndRemoved:
        editor.setFocus();
        editor.SetCaretRow(20);
        QTest::keyClick(&editor, Qt::Key_End);
        TypeText(editor, u"7"_s);
        QVERIFY(editor.ScriptText() != filled);
        QTest::keyClick(&editor, Qt::Key_Backspace);
        break;
    case TScriptEdit::LineTyped:
        f.TypeLinesBelow(20, {note});
        break;
    case TScriptEdit::LineTypedAndUndone:
        f.TypeLinesBelow(20, {note});
        for (int i = 0; i < 50 && editor.isUndoAvailable(); ++i)
            QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        break;
    case TScriptEdit::NoteSaved:
        f.TypeLinesBelow(20, {note});
        f.Prompts().ExpectQuestionDlg(GoOn).Containing(u"\n21: "_s + note);
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        ULV_VERIFY_PROMPTS(f.Prompts());
        QCOMPARE(editor.ScriptText(), EncodedFileText(path));
        QVERIFY(!editor.ScriptText().contains(note));
        break;
    }
    const QString text = editor.ScriptText();
    QCOMPARE(text.contains(note), edit == TScriptEdit::LineTyped);
    if (edit != TScriptEdit::LineTyped && edit != TScriptEdit::NoteSaved)
        QCOMPARE(text, filled);

    if (!asked.isEmpty())
        f.Prompts().ExpectQuestionDlg(BackToScript).Containing(asked);
    f.ClickTab(Control<QWidget>(w, "tsGUI"));
    ULV_VERIFY_PROMPTS(f.Prompts());
    if (!asked.isEmpty()) {
        // Back on the Script page with the note, nothing read.
        QCOMPARE(Control<QTabWidget>(w, "pcMain")->currentWidget(),
                 Control<QWidget>(w, "tsScript"));
        QCOMPARE(editor.ScriptText(), text);
        return;
    }
    QCOMPARE(Control<QTabWidget>(w, "pcMain")->currentWidget(), Control<QWidget>(w, "tsGUI"));
    QCOMPARE(w.windowTitle(), Caption(u"village.dat"_s, false));
    // The tree is the one a load of the text makes: its script is the text.
    QString tree;
    QVERIFY(SaveMission(w.Mission(), QString(), TMissionFileKind::Text, &tree));
    QCOMPARE(tree, WithCrLf(text));
}

void TestScriptPageSave::editsShowTheModifiedMark_data() {
    QTest::addColumn<TEditDoor>("door");
    QTest::newRow("typed in the Script page") << TEditDoor::Typed;
    QTest::newRow("Edit Current Line") << TEditDoor::EditCurrentLine;
    QTest::newRow("tree item deleted") << TEditDoor::TreeDelete;
    QTest::newRow("map object moved") << TEditDoor::MapObjectMoved;
}

// Every kind of edit shows the mark in the caption and in the modified panels of both pages,
// and a save takes it away again; an edit in the Script page leaves the page's text, caret and
// undo as they are (the page is not given its text again).
void TestScriptPageSave::editsShowTheModifiedMark() {
    QFETCH(TEditDoor, door);
    TScriptPageFixture f;
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    const QString path = f.OpenVillage(u"village.dat"_s);
    ULV_VERIFY_PROMPTS(f.Prompts());
    TStatusPanels& mapPanels = *Control<TStatusPanels>(w, "stbGUI");
    TStatusPanels& scriptPanels = *Control<TStatusPanels>(w, "sbStatusBarScript");
    const auto verifyMark = [&](bool saved) {
        QCOMPARE(w.windowTitle(), Caption(u"village.dat"_s, saved));
        const QString modified = saved ? QString() : u"Modified"_s;
        QCOMPARE(mapPanels.PanelText(3), modified);
        QCOMPARE(scriptPanels.PanelText(1), modified);
        QCOMPARE(mapPanels.PanelText(4), path);
        QCOMPARE(scriptPanels.PanelText(2), path);
    };
    verifyMark(true);

    TScriptEditor& editor = *Control<TScriptEditor>(w, "SynEdit");
    const bool onScriptPage = door == TEditDoor::Typed || door == TEditDoor::EditCurrentLine;
    if (onScriptPage) {
        f.ClickTab(Control<QWidget>(w, "tsScript"));
        QCOMPARE(Control<QTabWidget>(w, "pcMain")->currentWidget(),
                 Control<QWidget>(w, "tsScript"));
        // The switch itself marks the document modified; the edit is what is looked at here.
        w.Document().MarkSaved();
        verifyMark(true);
        editor.setFocus();
    }
    switch (door) {
    case TEditDoor::Typed: {
        const qsizetype line =
            editor.Lines().indexOf(QRegularExpression(u"^!SET_STREET \\d+ \\d+$"_s));
        QVERIFY(line > 0);
        editor.SelectText({line, 0}, {line, editor.Line(int(line)).size()});
        TypeText(editor, u"!SET_STREET 7 8"_s);
        QCOMPARE(editor.Line(int(line)), u"!SET_STREET 7 8"_s);
        break;
    }
    case TEditDoor::EditCurrentLine: {
        const qsizetype line =
            editor.Lines().indexOf(QRegularExpression(u"^!SET_HOUSE \\d+ \\d+ \\d+ //"_s));
        QVERIFY(line > 0);
        editor.SetCaretRow(int(line) + 1);
        f.Prompts().ExpectModal([](QDialog& form) {
            QSpinBox& x = *Control<QSpinBox>(form, u"seX"_s);
            x.setValue(x.value() == 1 ? 2 : 1);
            return mrOK;
        });
        QTest::keyClick(&editor, Qt::Key_E, Qt::ControlModifier);
        ULV_VERIFY_PROMPTS(f.Prompts());
        break;
    }
    case TEditDoor::TreeDelete: {
        // The last item that Delete removes (no setting): a command of the last team.
        const int count = w.Tree().Count();
        int last = count - 1;
        while (last > 0 && !IsDeletableItem(w.Tree().Item(last)))
            --last;
        w.Tree().SetSelected(w.Tree().Item(last));
        w.TreePanel().DeleteSelectedItem();
        QCOMPARE(w.Tree().Count(), count - 1);
        break;
    }
    case TEditDoor::MapObjectMoved:
        w.Document().MissionMap().MarkEdited();
        break;
    }
    QVERIFY(!w.Document().State().FileHasSaved());
    verifyMark(false);
    const QString text = editor.ScriptText();
    const TTextPos caret = editor.CaretPos();
    if (onScriptPage) {
        QVERIFY(editor.isUndoAvailable());
        // A second edit while the mark is shown changes nothing of it.
        TypeText(editor, u"x"_s);
        QTest::keyClick(&editor, Qt::Key_Backspace);
        QCOMPARE(editor.ScriptText(), text);
        verifyMark(false);
    }

    Control<QAction>(w, "mmiSave")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    verifyMark(true);
    if (onScriptPage) {
        QCOMPARE(editor.ScriptText(), text);
        QCOMPARE(editor.CaretPos(), caret);
        QCOMPARE(EncodedFileText(path), text);
    }
}

void TestScriptPageSave::closeAfterSaveAsksNothing() {
    // The fault this guards against: the title lost its "*" while the typed lines were missing
    // from the file, and closing asked nothing.
    TScriptPageFixture f;
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    const QString path = f.OpenVillage(u"village.dat"_s);
    f.ClickTab(Control<QWidget>(w, "tsScript"));
    f.TypeLinesBelow(3, {u"// remember to add wares"_s}); // row 4
    f.Prompts().ExpectQuestionDlg(GoOn).Containing(u"\n4: // remember to add wares"_s);
    Control<QPushButton>(w, "btnSave")->click();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QVERIFY(!Control<TScriptEditor>(w, "SynEdit")->ScriptText().contains(u"remember"_s));
    QVERIFY(!EncodedFileText(path).contains(u"remember"_s));
    // Saved, the screen as the file: closing has nothing to ask.
    QVERIFY(w.close());
    ULV_VERIFY_PROMPTS(f.Prompts());
}

void TestScriptPageSave::plainSaveProposesTxt_data() {
    QTest::addColumn<QString>("file"); // the document's file; empty: a new mission
    QTest::addColumn<QString>("proposed");
    QTest::newRow("encoded") << u"village.dat"_s << u"village.txt"_s;
    QTest::newRow("two dots") << u"village.v2.dat"_s << u"village.v2.txt"_s;
    QTest::newRow("no extension") << u"village"_s << u"village.txt"_s;
    QTest::newRow("plain already") << u"village.txt"_s << u"village.txt"_s;
    QTest::newRow("never saved") << QString() << u"Untitled.txt"_s;
}

void TestScriptPageSave::plainSaveProposesTxt() {
    QFETCH(QString, file);
    QFETCH(QString, proposed);
    TScriptPageFixture f;
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    QString folder = w.Document().State().CurrentlyEditPath();
    if (!file.isEmpty()) {
        f.OpenVillage(file);
        folder = WithTrailingSeparator(f.Missions);
    }
    f.Prompts().ExpectSaveFileName(std::nullopt);
    Control<QAction>(w, "mmiSaveNonEncodedFile")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(f.Prompts().LastFileRequest->FileName, folder + proposed);
    QCOMPARE(f.Prompts().LastFileRequest->DefaultSuffix, u".txt"_s);
    // The document keeps its name.
    QCOMPARE(w.Document().State().CurrentlyEditName(), file.isEmpty() ? UntitledName : file);
}

// A NUL byte in a mission file is a character like any other: in a comment, in the map's name or
// among a colour's values it is kept by the reader, the Script page shows the whole script with
// it, a save from the Script page and the switch to the Map page keep every command, and the
// file saved holds it. Opened with Load (encoded) and Load Non-Encoded (plain).
void TestScriptPageSave::nulKeptThroughPageAndSave_data() {
    QTest::addColumn<QString>("written"); // a piece of the demo village's script
    QTest::addColumn<QString>("with");    // what the file holds in its place
    QTest::addColumn<bool>("encoded");

    const QString nul(QChar(u'\0'));
    const struct {
        const char* Name;
        QString Written;
        QString With;
    } places[] = {
        {"comment", u"//main store"_s, u"//main"_s + nul + u"store"_s},
        {"map name", u"valley.map\""_s, u"val"_s + nul + u"ley.map\""_s},
        // Values of no colour of the table: the save names the custom colour in the comment, so
        // the file names it too (a comment the save would replace is listed at the open).
        {"remap values", u"!SET_NEW_REMAP 24 25 27 28 29 30 30 31 // Red"_s,
         u"!SET_NEW_REMAP 24 2"_s + nul + u"5 27 28 29 30 30 31 // "_s +
             ListAt(DialogText.ColorInfo, uvcUnknown).Name},
    };
    for (const auto& place : places) {
        for (const bool encoded : {true, false})
            QTest::addRow("%s, %s", place.Name, encoded ? "encoded" : "plain")
                << place.Written << place.With << encoded;
    }
}

void TestScriptPageSave::nulKeptThroughPageAndSave() {
    QFETCH(QString, written);
    QFETCH(QString, with);
    QFETCH(bool, encoded);
    TScriptPageFixture f;
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    TScriptEditor& editor = *Control<TScriptEditor>(w, "SynEdit");

    // The demo village as its file holds it.
    QString script;
    {
        TTestMission village;
        LoadMission(*village, ExampleMissions().at(0).Script, TMissionFileKind::Text);
        QVERIFY(SaveMission(*village, QString(), TMissionFileKind::Text, &script));
    }
    const qsizetype at = script.indexOf(written);
    QVERIFY(at > 0);
    script.replace(at, written.size(), with);
    const TMissionFileKind kind = encoded ? TMissionFileKind::Encoded : TMissionFileKind::Plain;
    const QString path = f.MissionPath(encoded ? u"nul.dat"_s : u"nul.txt"_s);
    WriteBytes(path, MissionFileBytes(script, encoded));

    // What a mission of its own makes of the file: its script and its save.
    QString made;
    QByteArray saved;
    {
        TTestMission mission;
        QVERIFY(LoadMission(*mission, path, kind).Ok());
        QVERIFY(SaveMission(*mission, QString(), TMissionFileKind::Text, &made));
        QTemporaryDir folder;
        QVERIFY(SaveMission(*mission, folder.filePath(u"reference"_s), kind));
        saved = ReadFileBytes(folder.filePath(u"reference"_s));
    }
    QVERIFY(made.contains(with));
    QCOMPARE(made.count(u"\r\n!"_s), 364); // every command but the first

    f.Prompts().ExpectOpenFileName(path);
    // The map's name with a NUL names no file of the game folder.
    if (with.contains(u".map"_s))
        f.Prompts().ExpectMessageDlg(mrOK).Type(TMsgDlgType::Warning);
    Control<QAction>(w, encoded ? "mmiLoad" : "mmiLoadNonEncoded")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());

    f.ClickTab(Control<QWidget>(w, "tsScript"));
    QCOMPARE(editor.ScriptText(), made);
    QCOMPARE(editor.LineCount(), int(made.count(u"\r\n"_s)));
    if (encoded && written.startsWith(u"//"_s)) {
        // For a person to look at: script_page_nul.png in the build folder.
        editor.setFirstVisibleLine(int(made.left(made.indexOf(with)).count(u"\r\n"_s)) - 3);
        QVERIFY(GrabPng(w, u"script_page_nul"_s));
    }

    // Saved from the Script page: nothing is asked, the file holds every command and the NUL.
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(ReadFileBytes(path), saved);
    QCOMPARE(editor.ScriptText(), made);

    // On to the Map page: nothing is asked, the tree is the file's.
    f.ClickTab(Control<QWidget>(w, "tsGUI"));
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(Control<QTabWidget>(w, "pcMain")->currentWidget(), Control<QWidget>(w, "tsGUI"));
    QString fromTree;
    QVERIFY(SaveMission(w.Mission(), QString(), TMissionFileKind::Text, &fromTree));
    QCOMPARE(fromTree, made);
    Control<QAction>(w, "mmiSave")->trigger();
    ULV_VERIFY_PROMPTS(f.Prompts());
    QCOMPARE(ReadFileBytes(path), saved);
}

void TestScriptPageSave::screenshots() {
    // The question as the window shows it, for a person to look at.
    TScriptPageFixture f;
    QVERIFY(f.Start());
    TfrmUlvEd& w = f.Window();
    f.OpenVillage(u"village.dat"_s);
    f.ClickTab(Control<QWidget>(w, "tsScript"));
    f.TypeLinesBelow(20, {u"!SET_HOUS 5 10 10 // my new store"_s, u"// remember to add wares"_s,
                          u"!set_house 21 12 34"_s, u"!SET_HOUSE 11 20 20 //Сла Ωmega"_s});
    QVERIFY(GrabPng(w, u"script_page_lost_lines_window"_s));
    TScriptRereadCheck check =
        CheckScriptReread(WithCrLf(Control<TScriptEditor>(w, "SynEdit")->ScriptText()));
    QCOMPARE(int(check.Lost.size()), 4);
    // The services' own box, grabbed while it is up, then answered Back.
    w.Services().SetPromptsOverride(nullptr);
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        GrabPng(*box, u"script_page_lost_lines_question"_s);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    const int answer = w.Services().QuestionDlg(LostLinesQuestion(check), TMsgDlgType::Warning,
                                                {BackToScriptCaption(), GoOnCaption()}, 0);
    QCOMPARE(answer, 0);

    // The reason a text with the 1001st attack of a team gives no script.
    QString attacks = u"!SET_MAP \"m.map\"\r\n!SET_MAX_PLAYER 2\r\n!SET_CURR_PLAYER 0\r\n"
                      u"!SET_HUMAN_PLAYER 0\r\n!SET_CURR_PLAYER 1\r\n!SET_AI_PLAYER\r\n"_s;
    for (int i = 0; i <= AIAttackNumberCount; ++i)
        attacks += u"!SET_AI_ATTACK TYPE 0\r\n!COPY_AI_ATTACK %1\r\n"_s.arg(i % 1000);
    check = CheckScriptReread(attacks);
    QVERIFY(!check.Generated);
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        GrabPng(*box, u"script_page_too_many_attacks"_s);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    w.Services().MessageDlg(check.NoScriptReason, TMsgDlgType::Warning, mbOK);
    w.Services().SetPromptsOverride(&f.Prompts());
}

QTEST_MAIN(TestScriptPageSave)
#include "test_script_page_save.moc"
