// The document state (caption, file and modified panels), the unsaved-changes question and the
// button widths of the window frame.

#include "MoWriter.h"
#include "ScriptedPrompts.h"

#include "document/DocumentState.h"
#include "forms/ButtonWidth.h"
#include "i18n/Strings.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace ulv;
using namespace Qt::StringLiterals;

namespace {

// Taken from the platform, so the expected paths hold where the native separator is a backslash
// too.
const QString Sep = QDir::separator();

} // namespace

// How the save command run by a Yes answer ends.
enum class TSaveOutcome { NotRun, Succeeds, Fails, Cancelled };
// Makes the enum a known meta type, so that it can be a column of a data table and be read back
// with QFETCH. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(TSaveOutcome)
Q_DECLARE_METATYPE(TSaveChangesAnswer)

class TestDocumentState : public QObject {
    Q_OBJECT

  private slots:
    // Runs after each test function and each data row, also when a failed check has returned
    // early. The catalog that translatedTexts loads applies to the whole process, so without this
    // its German texts would reach the tests that follow.
    void cleanup() { RestoreEnglishTexts(); }

    void startUpState();
    void captions_data();
    void captions();
    void pathSetter_data();
    void pathSetter();
    void nameWhileModified();
    void translatedTexts();
    void qtWindowTitle_data();
    void qtWindowTitle();

    void querySaveChanges_data();
    void querySaveChanges();

    void buttonWidths_data();
    void buttonWidths();
};

// Checks a new object before any setter has run, then the same object after the three setters that
// the start of the program needs.
void TestDocumentState::startUpState() {
    TDocumentState document;
    QCOMPARE(document.CurrentlyEditName(), u"Untitled"_s);
    QVERIFY(document.FileHasSaved());
    QVERIFY(document.IsUntitled());
    QCOMPARE(document.FileKind(), TMissionFileKind::Encoded);

    // The empty document of the start: the program folder, saved.
    const QString folder = u"/opt/ulv"_s + Sep;
    document.SetCurrentlyEditName(UntitledName);
    document.SetCurrentlyEditPath(folder);
    document.SetFileHasSaved(true);

    // The blank after the bracket belongs to the caption of a saved document; a modified one has "
    // *" in its place.
    QCOMPARE(document.Caption(), u"Ulvardan Mission Editor [Untitled] "_s);
    QCOMPARE(document.FilePanelText(), folder + u"Untitled"_s);
    QCOMPARE(document.ModifiedPanelText(), QString());
}

void TestDocumentState::captions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("modified");

    QTest::newRow("saved") << "mission1.dat" << true << "Ulvardan Mission Editor [mission1.dat] "
                           << "";
    QTest::newRow("modified") << "mission1.dat" << false
                              << "Ulvardan Mission Editor [mission1.dat] *"
                              << "Modified";
    QTest::newRow("untitled, modified")
        << "Untitled" << false << "Ulvardan Mission Editor [Untitled] *"
        << "Modified";
    // The caption keeps the name as it is. Doubling "[*]" for Qt is left to QtWindowTitle.
    QTest::newRow("name with brackets")
        << "a [*] b.txt" << true << "Ulvardan Mission Editor [a [*] b.txt] "
        << "";
}

void TestDocumentState::captions() {
    QFETCH(QString, name);
    QFETCH(bool, saved);
    QFETCH(QString, caption);
    QFETCH(QString, modified);

    // Set in both orders: each text follows the values of the moment.
    for (const bool nameFirst : {true, false}) {
        TDocumentState document;
        // Starts from the opposite flag, so that the later call is a real change in both passes. A
        // text stored at the first setter and not renewed would show here.
        document.SetFileHasSaved(!saved);
        if (nameFirst) {
            document.SetCurrentlyEditPath(u"/m/"_s);
            document.SetCurrentlyEditName(name);
        }
        // In the first pass the flag changes after name and path, in the second before them. Both
        // passes must end with the same four answers.
        document.SetFileHasSaved(saved);
        if (!nameFirst) {
            document.SetCurrentlyEditName(name);
            document.SetCurrentlyEditPath(u"/m/"_s);
        }
        QCOMPARE(document.Caption(), caption);
        QCOMPARE(document.ModifiedPanelText(), modified);
        QCOMPARE(document.FilePanelText(), u"/m/"_s + name);
        QCOMPARE(document.FileHasSaved(), saved);
    }
}

// The setter guarantees a folder that ends in a separator, because the full file name is made by
// plain joining: "/home/m/missions" and "m.dat" would otherwise give "/home/m/missionsm.dat".
void TestDocumentState::pathSetter_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("separator added") << "/home/m/missions"
                                     << "/home/m/missions" + Sep;
    QTest::newRow("separator kept") << "/home/m/missions/"
                                    << "/home/m/missions/";
    // With no folder the full name becomes the separator followed by "m.dat", a file in the root
    // and not one relative to the current folder.
    QTest::newRow("empty becomes the separator") << "" << Sep;
}

void TestDocumentState::pathSetter() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    TDocumentState document;
    document.SetCurrentlyEditName(u"m.dat"_s);
    document.SetFileHasSaved(false);
    // Kept from before the path is set, to show that the setter leaves both the name and the
    // modified mark in the caption alone.
    const QString caption = document.Caption();

    document.SetCurrentlyEditPath(path);
    QCOMPARE(document.CurrentlyEditPath(), expected);
    QCOMPARE(document.FullFileName(), expected + u"m.dat"_s);
    QCOMPARE(document.FilePanelText(), expected + u"m.dat"_s);
    // The caption shows no folder.
    QCOMPARE(document.Caption(), caption);
}

// A new name reaches the caption and the file panel at once but does not count as a save: the
// star, the panel text and the flag stay as they were.
void TestDocumentState::nameWhileModified() {
    TDocumentState document;
    document.SetCurrentlyEditPath(u"/m/"_s);
    document.SetFileHasSaved(false);

    document.SetCurrentlyEditName(u"other.dat"_s);
    QCOMPARE(document.Caption(), u"Ulvardan Mission Editor [other.dat] *"_s);
    QCOMPARE(document.FilePanelText(), u"/m/other.dat"_s);
    QCOMPARE(document.ModifiedPanelText(), u"Modified"_s);
    QVERIFY(!document.FileHasSaved());
}

void TestDocumentState::translatedTexts() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"de.mo"_s);
    // Builds a small binary catalog in the temporary folder. The header entry names the character
    // set, which the umlaut in "Geändert" depends on.
    QVERIFY(test::WriteBytes(path,
                             test::BuildMo({test::MoHeader("UTF-8"),
                                            {"Ulvardan Mission Editor", "Ulvardan-Missionseditor"},
                                            {"Modified", "Geändert"},
                                            {" has not been saved. Do you want to save it now?",
                                             " wurde nicht gespeichert. Jetzt speichern?"},
                                            {"Untitled", "Unbenannt"}})));
    QVERIFY(LoadCatalog(path));

    TDocumentState document;
    document.SetFileHasSaved(false);
    // "Untitled" is never translated.
    QCOMPARE(document.Caption(), u"Ulvardan-Missionseditor [Untitled] *"_s);
    QCOMPARE(document.ModifiedPanelText(), u"Geändert"_s);

    TScriptedPrompts prompts;
    // The question is the untranslated name followed by the translated rest. That is why the
    // catalog key starts with a blank, and why the name has to come first in every language.
    prompts.ExpectMessageDlg(mrCancel).Text(
        u"Untitled wurde nicht gespeichert. Jetzt speichern?"_s);
    // An empty save function is enough here, since Cancel does not run it; false tells the caller
    // to stop.
    QVERIFY(!document.QuerySaveChanges(prompts, {}));
    ULV_VERIFY_PROMPTS(prompts);
}

// Qt reads "[*]" in a window title as the place of its own modified mark and shows a doubled one
// as plain text, so every "[*]" of the caption has to come out twice.
void TestDocumentState::qtWindowTitle_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "Ulvardan Mission Editor [m.dat] *"
                           << "Ulvardan Mission Editor [m.dat] *";
    QTest::newRow("placeholder in the name") << "E [a[*]b.dat] "
                                             << "E [a[*][*]b.dat] ";
    // Each placeholder is doubled by itself, so two become four. A pair already in the caption is
    // not taken as escaped.
    QTest::newRow("two placeholders") << "[*][*]"
                                      << "[*][*][*][*]";
}

void TestDocumentState::qtWindowTitle() {
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QCOMPARE(QtWindowTitle(caption), title);
}

// Each row gives both forms of the answer: result for AskSaveChanges and goOn for
// QuerySaveChanges. Going on is right when nothing needs saving, the save worked or the user gave
// up the changes.
void TestDocumentState::querySaveChanges_data() {
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("answer"); // mrNone: no question expected
    QTest::addColumn<TSaveOutcome>("outcome");
    QTest::addColumn<TSaveChangesAnswer>("result");
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<bool>("savedAfter");

    using enum TSaveChangesAnswer;
    QTest::newRow("saved: no question")
        << true << "m.dat" << mrNone << TSaveOutcome::NotRun << NothingToSave << true << true;
    QTest::newRow("Yes, save succeeds")
        << false << "m.dat" << mrYes << TSaveOutcome::Succeeds << Saved << true << true;
    // A Yes alone is not enough to go on: when the file was not written, going on would lose the
    // changes.
    QTest::newRow("Yes, save fails")
        << false << "m.dat" << mrYes << TSaveOutcome::Fails << NotSaved << false << false;
    QTest::newRow("Yes on Untitled, Save As cancelled")
        << false << "Untitled" << mrYes << TSaveOutcome::Cancelled << NotSaved << false << false;
    // No lets the caller go on but leaves the document marked as modified, so savedAfter stays
    // false.
    QTest::newRow("No: go on unsaved")
        << false << "m.dat" << mrNo << TSaveOutcome::NotRun << Discarded << true << false;
    QTest::newRow("Cancel") << false << "m.dat" << mrCancel << TSaveOutcome::NotRun << Cancelled
                            << false << false;
}

void TestDocumentState::querySaveChanges() {
    QFETCH(bool, saved);
    QFETCH(QString, name);
    QFETCH(int, answer);
    QFETCH(TSaveOutcome, outcome);
    QFETCH(TSaveChangesAnswer, result);
    QFETCH(bool, goOn);
    QFETCH(bool, savedAfter);

    // Runs the row through both functions, each time with a new document and new prompts, as the
    // first run may have changed the saved flag.
    for (const bool asBool : {false, true}) {
        TDocumentState document;
        document.SetCurrentlyEditName(name);
        document.SetFileHasSaved(saved);

        TScriptedPrompts prompts;
        // With mrNone no dialog is scripted, because a saved document must not ask.
        if (answer != mrNone)
            prompts.ExpectMessageDlg(answer)
                .Text(name + u" has not been saved. Do you want to save it now?"_s)
                .Type(TMsgDlgType::Confirmation)
                .Buttons(mbYes | mbNo | mbCancel);
        int saves = 0;
        // The Save command: marks the document saved only when the file was written.
        const auto save = [&] {
            // Counted before the outcome is looked at, so a failed or cancelled save counts as a
            // run as well.
            ++saves;
            // The function returns nothing, so the saved flag is the only sign of success. Fails
            // and Cancelled both leave it false and both lead to NotSaved.
            if (outcome == TSaveOutcome::Succeeds)
                document.SetFileHasSaved(true);
        };

        if (asBool)
            QCOMPARE(document.QuerySaveChanges(prompts, save), goOn);
        else
            QCOMPARE(document.AskSaveChanges(prompts, save), result);
        ULV_VERIFY_PROMPTS(prompts);
        QCOMPARE(saves, outcome == TSaveOutcome::NotRun ? 0 : 1);
        QCOMPARE(document.FileHasSaved(), savedAfter);
    }
}

// The expected widths follow 55 plus 5 for each character of the caption, plus extra room for
// certain buttons. "Attack" has 6 characters: 55 + 30 = 85. "All Fighting" has 12, which gives
// 115, and btnAllFighting adds 40 to reach 155.
void TestDocumentState::buttonWidths_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("width");

    QTest::newRow("Attack") << "btnAttack"
                            << "Attack" << 85;
    QTest::newRow("leading blank counts") << "btnHumanPlayer"
                                          << " Human Team" << 110;
    QTest::newRow("All Fighting") << "btnAllFighting"
                                  << "All Fighting" << 155;
    // 15 characters give 55 + 75 = 130, and this button has 10 of extra room.
    QTest::newRow("Display Message") << "btnDisplayMessage"
                                     << "Display Message" << 140;
    QTest::newRow("long caption") << "btnAddWareToAll"
                                  << "Add wares to all players storehouse" << 230;
    QTest::newRow("empty caption") << "btnNew"
                                   << "" << 55;
    // The ampersand counts although it is not drawn: 5 characters give 55 + 25 = 80.
    QTest::newRow("accelerator counts") << "btnSave"
                                        << "&Save" << 80;
    QTest::newRow("extra room belongs to the button, not the caption") << "btnAttack"
                                                                       << "All Fighting" << 115;
    // Characters count, not UTF-8 bytes: "Alle kämpfen" has 12, as the English caption has, so the
    // width stays 155. Counting the two bytes of the umlaut would give 160.
    QTest::newRow("translated caption") << "btnAllFighting"
                                        << "Alle kämpfen" << 155;
}

void TestDocumentState::buttonWidths() {
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(int, width);
    QCOMPARE(AutoSizeButtonWidth(button, caption), width);
}

QTEST_GUILESS_MAIN(TestDocumentState)
#include "test_document_state.moc"
