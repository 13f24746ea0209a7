// The checks of the new-mission and map-file forms: which map names can stand in "!SET_MAP",
// what Browse makes of a chosen file, what OK accepts, warns about or refuses, and the boxes
// and dialogs both forms show on the way. The game folder is made by the test, with letter cases
// that differ from the names the forms are given.

#include "ScriptedPrompts.h"

#include "forms/MapFileForms.h"
#include "i18n/Strings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace ulv;
using namespace Qt::StringLiterals;

// Qt Test keeps the values of a data column by their meta type, so both enums must be declared
// before addColumn and QFETCH can use them. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(TMapFileForm)
Q_DECLARE_METATYPE(TMapFileVerdict)

namespace {

// A game folder "Ulv" beside a sibling "Ulv2", each with a map; the game's maps folder is
// written "Data/Mission/SMAPS" on disk.
class TGameFolder {
  public:
    // The folders come first, because opening a file for writing does not create the folders above
    // it. "Ulv2" begins with "Ulv" on purpose, and outside.map lies beside both.
    TGameFolder() {
        QDir root(dir_.path());
        root.mkpath(u"Ulv/Data/Mission/SMAPS"_s);
        root.mkpath(u"Ulv2"_s);
        Touch(u"Ulv/Data/Mission/SMAPS/Save01.map"_s);
        Touch(u"Ulv2/other.map"_s);
        Touch(u"outside.map"_s);
    }
    bool IsValid() const { return dir_.isValid(); }
    // A path below the temporary folder, native separators.
    QString Path(const QString& relative) const {
        // QDir joins with forward slashes and leaves ".." in place, so a row can hand an
        // unresolved path to the code under test.
        return QDir::toNativeSeparators(dir_.filePath(relative));
    }
    QString Game() const { return Path(u"Ulv"_s); }
    // A pipe below the temporary folder; false where the file system has none.
    bool MakePipe(const QString& relative) const {
        // encodeName turns the QString into the bytes the file system uses for names, which the C
        // call needs.
        return ::mkfifo(QFile::encodeName(dir_.filePath(relative)).constData(), 0600) == 0;
    }

  private:
    void Touch(const QString& relative) {
        QFile file(dir_.filePath(relative));
        if (file.open(QIODevice::WriteOnly))
            file.write("map");
    }
    // Removed from disk with all its contents when the object goes, so each data row works on a
    // fresh folder.
    QTemporaryDir dir_;
};

// Relative to the temporary folder and in the spelling on disk; it needs Path() before it can be
// compared with a result.
const QString SavedMap = u"Ulv/Data/Mission/SMAPS/Save01.map"_s;

} // namespace

class TestMapFileForms : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this after each test function and each data row, so changed texts can't reach
    // the next one; the boxes below are compared with English texts.
    void cleanup() { RestoreEnglishTexts(); }

    void fitsScript_data();
    void fitsScript();
    void browsedName_data();
    void browsedName();
    void check_data();
    void check();
    void dialogRequest();
    void browse_data();
    void browse();
    void accept_data();
    void accept();
};

// The name ends up in a line of the mission script. A double quote would end it early and a line
// break would begin another line, so both are refused wherever they stand.
void TestMapFileForms::fitsScript_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fits");
    QTest::newRow("game path") << u"\\data\\mission\\sMaps\\save01.map"_s << true;
    QTest::newRow("blanks") << u"data\\long river.map"_s << true;
    // An empty name fits, as this test looks at characters only; that it names no map is found
    // later by CheckMapFileName.
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("double quote") << u"a\".map"_s << false;
    QTest::newRow("line feed") << u"a\n.map"_s << false;
    QTest::newRow("carriage return") << u"a.map\r"_s << false;
}

void TestMapFileForms::fitsScript() {
    QFETCH(QString, name);
    QFETCH(bool, fits);
    QCOMPARE(MapFileNameFitsScript(name), fits);
}

void TestMapFileForms::browsedName_data() {
    QTest::addColumn<TMapFileForm>("form");
    QTest::addColumn<QString>("chosen"); // below the temporary folder
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("accepted");

    const TMapFileForm newForm = TMapFileForm::NewMission;
    const TMapFileForm editForm = TMapFileForm::EditMap;
    // The forms differ here: a new mission gets the path with a leading backslash, the edit form
    // gets it without one.
    QTest::newRow("new: leading backslash kept")
        << newForm << SavedMap << u"\\Data\\Mission\\SMAPS\\Save01.map"_s << true;
    QTest::newRow("edit: no leading backslash")
        << editForm << SavedMap << u"Data\\Mission\\SMAPS\\Save01.map"_s << true;
    // "Ulv2" starts with the letters of "Ulv", so comparing the beginnings of the paths would
    // accept it; the match has to end at a folder boundary.
    QTest::newRow("new: sibling folder with the same beginning")
        << newForm << u"Ulv2/other.map"_s << QString() << false;
    QTest::newRow("edit: sibling folder with the same beginning")
        << editForm << u"Ulv2/other.map"_s << QString() << false;
    QTest::newRow("edit: beside the game folder")
        << editForm << u"outside.map"_s << QString() << false;
    // Nothing is left of the path once the game folder is taken off, so there is no name to give.
    QTest::newRow("edit: the game folder itself") << editForm << u"Ulv"_s << QString() << false;
    // The ".." is resolved before the comparison, and the result shows no trace of the detour.
    QTest::newRow("edit: a way out and back in")
        << editForm << u"Ulv2/../Ulv/Data/Mission/SMAPS/Save01.map"_s
        << u"Data\\Mission\\SMAPS\\Save01.map"_s << true;
}

void TestMapFileForms::browsedName() {
    QFETCH(TMapFileForm, form);
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    QFETCH(bool, accepted);
    TGameFolder game;
    QVERIFY(game.IsValid());
    // The name is built from the chosen path, so it carries the letter case on disk.
    const std::optional<QString> name = BrowsedMapFileName(form, game.Game(), game.Path(chosen));
    QCOMPARE(name.has_value(), accepted);
    if (accepted)
        QCOMPARE(*name, expected);
    // Without a game directory nothing is below it.
    QVERIFY(!BrowsedMapFileName(form, QString(), game.Path(chosen)));
}

void TestMapFileForms::check_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<TMapFileVerdict>("verdict");
    // The path the warning names, below the temporary folder; empty: not checked.
    QTest::addColumn<QString>("path");

    QTest::newRow("as on disk") << u"Data\\Mission\\SMAPS\\Save01.map"_s << TMapFileVerdict::Exists
                                << SavedMap;
    // The leading backslash means the game folder, not the root of a drive, and each part is
    // matched whatever its letter case. The path comes back as spelled on disk.
    QTest::newRow("other letter case, leading backslash")
        << u"\\data\\mission\\sMaps\\save01.map"_s << TMapFileVerdict::Exists << SavedMap;
    // The parts that exist take their spelling from disk, sMaps becoming SMAPS; the last part,
    // which does not exist, stays as typed.
    QTest::newRow("missing file") << u"data\\mission\\sMaps\\save02.map"_s
                                  << TMapFileVerdict::Missing
                                  << u"Ulv/Data/Mission/SMAPS/save02.map"_s;
    QTest::newRow("a folder is no map")
        << u"data\\mission"_s << TMapFileVerdict::NotAFile << u"Ulv/Data/Mission"_s;
    QTest::newRow("a pipe is no map")
        << u"data\\mission\\smaps\\pipe.map"_s << TMapFileVerdict::NotAFile
        << u"Ulv/Data/Mission/SMAPS/pipe.map"_s;
    // An empty name resolves to the game folder itself, which exists but is a folder.
    QTest::newRow("empty name tests the game folder")
        << QString() << TMapFileVerdict::NotAFile << u"Ulv"_s;
    // The file is there, yet the verdict is not Exists: leaving the game folder counts before what
    // is found on disk.
    QTest::newRow("existing file outside the game folder")
        << u"..\\outside.map"_s << TMapFileVerdict::LeavesGameDir << QString();
    QTest::newRow("double quote") << u"data\\a\".map"_s << TMapFileVerdict::Unfit << QString();
    // Without the line end this name would be found, so the characters must be judged first.
    QTest::newRow("line end") << u"data\\mission\\sMaps\\save01.map\r\n"_s << TMapFileVerdict::Unfit
                              << QString();
}

void TestMapFileForms::check() {
    QFETCH(QString, name);
    QFETCH(TMapFileVerdict, verdict);
    QFETCH(QString, path);
    TGameFolder game;
    QVERIFY(game.IsValid());
    // The pipe is made only for its own row, at the path the check should report. Where that
    // fails, just this row is skipped.
    if (name.endsWith(u"pipe.map"_s) && !game.MakePipe(path))
        QSKIP("no pipes on this file system");
    const TMapFileCheck check = CheckMapFileName(game.Game(), name);
    QCOMPARE(check.Verdict, verdict);
    if (!path.isEmpty())
        QCOMPARE(check.Path, game.Path(path));
    // The other verdicts lead to a warning and need a path, including LeavesGameDir, whose row
    // gives no exact one to compare.
    if (verdict != TMapFileVerdict::Exists && verdict != TMapFileVerdict::Unfit)
        QVERIFY(!check.Path.isEmpty());
    // Without a game directory no map exists.
    if (verdict == TMapFileVerdict::Exists)
        QCOMPARE(CheckMapFileName(QString(), name).Verdict, TMapFileVerdict::Missing);
}

void TestMapFileForms::dialogRequest() {
    TGameFolder game;
    QVERIFY(game.IsValid());
    const QString field = u"data\\mission\\smaps\\SAVE01.MAP"_s;

    // The field is typed in another letter case than the disk uses, so the folder and file below
    // show that the request holds the real names, SAVE01.MAP becoming Save01.map.
    const TFileDialogRequest edit = MapFileDialogRequest(TMapFileForm::EditMap, game.Game(), field);
    QCOMPARE(edit.Title, u"Choose map file"_s);
    QCOMPARE(edit.InitialDir, game.Path(u"Ulv/Data/Mission/SMAPS"_s));
    QCOMPARE(edit.FileName, game.Path(SavedMap));
    QVERIFY(edit.Filter.contains(u"(*.map)"_s));
    QCOMPARE(edit.DefaultSuffix, u"map"_s);

    const TFileDialogRequest created =
        MapFileDialogRequest(TMapFileForm::NewMission, game.Game(), field);
    QCOMPARE(created.Title, Rs(TRs::unewfile_rsodtitle));
    QCOMPARE(created.InitialDir, game.Path(u"Ulv/Data/Mission/SMAPS"_s));
    QCOMPARE(created.FileName, QString()); // the new-mission form presets no file

    // A field that leaves the game folder presets nothing.
    QCOMPARE(
        MapFileDialogRequest(TMapFileForm::EditMap, game.Game(), u"..\\outside.map"_s).FileName,
        QString());
}

void TestMapFileForms::browse_data() {
    QTest::addColumn<TMapFileForm>("form");
    QTest::addColumn<QString>("chosen");  // below the temporary folder; empty: cancelled
    QTest::addColumn<QString>("refusal"); // the error box; empty: none
    QTest::addColumn<QString>("expected");

    // Cancelling and being refused both return no name; only the error box tells them apart.
    QTest::newRow("new: cancelled")
        << TMapFileForm::NewMission << QString() << QString() << QString();
    QTest::newRow("new: map of the game") << TMapFileForm::NewMission << SavedMap << QString()
                                          << u"\\Data\\Mission\\SMAPS\\Save01.map"_s;
    QTest::newRow("new: outside") << TMapFileForm::NewMission << u"Ulv2/other.map"_s
                                  << RsEnglish(TRs::unewfile_rsinvalidfile) << QString();
    QTest::newRow("edit: map of the game")
        << TMapFileForm::EditMap << SavedMap << QString() << u"Data\\Mission\\SMAPS\\Save01.map"_s;
    QTest::newRow("edit: outside") << TMapFileForm::EditMap << u"outside.map"_s
                                   << RsEnglish(TRs::uEditMapFile_rsnotinulvdir) << QString();
}

void TestMapFileForms::browse() {
    QFETCH(TMapFileForm, form);
    QFETCH(QString, chosen);
    QFETCH(QString, refusal);
    QFETCH(QString, expected);
    TGameFolder game;
    QVERIFY(game.IsValid());

    TScriptedPrompts prompts;
    // An empty optional plays the cancelled dialog, which is not the same as choosing an empty
    // path. The cast is needed because nullopt and a QString have no common type.
    prompts.ExpectOpenFileName(chosen.isEmpty() ? std::nullopt
                                                : std::optional<QString>(game.Path(chosen)));
    // Each form refuses with its own text; rows without a refusal script no box at all.
    if (!refusal.isEmpty())
        prompts.ExpectMessageDlg(mrOK).Text(refusal).Type(TMsgDlgType::Error).Buttons(mbOK);
    // The old field value names no existing file, and it must not show up in the result even when
    // the user cancels.
    const std::optional<QString> name =
        BrowseMapFile(prompts, form, game.Game(), u"old\\field.map"_s);
    ULV_VERIFY_PROMPTS(prompts);
    // An empty expected text stands for no result, so it covers the cancelled and the refused rows
    // alike.
    QCOMPARE(name.has_value(), !expected.isEmpty());
    if (name)
        QCOMPARE(*name, expected);
}

void TestMapFileForms::accept_data() {
    QTest::addColumn<TMapFileForm>("form");
    QTest::addColumn<QString>("field");
    // The warning: "<path>" stands for the path below the temporary folder it names, "<game>" for
    // the game folder; empty: no warning.
    QTest::addColumn<QString>("warned");
    QTest::addColumn<bool>("refused"); // the error box for an unfit name
    // Rows without a warning hold mrNone here, which is never used, as the answer is scripted only
    // together with a warning.
    QTest::addColumn<int>("answer");   // to the warning
    QTest::addColumn<bool>("accepted");

    const QString missing = u"data\\mission\\sMaps\\save02.map"_s;
    const QString missingWarning =
        u"<path>Ulv/Data/Mission/SMAPS/save02.map does not exist. Continue anyway?"_s;
    // Two steps up from the game folder end above the temporary one. The warning quotes the name
    // as typed, so its text has no "<path>" to fill in.
    const QString outside = u"..\\..\\x.map"_s;
    const QString outsideWarning =
        u"\"..\\..\\x.map\" leaves the Ulvardan directory <game>: the editor "
        u"looks for maps only inside it. Continue anyway?"_s;
    const QString folderWarning =
        u"<path>Ulv/Data/Mission is not a file (a folder, a pipe or a device). Continue anyway?"_s;
    // Both forms go through the same rows: they differ in what Browse returns, but not in what OK
    // accepts, including a leading backslash in the edit form.
    for (TMapFileForm form : {TMapFileForm::NewMission, TMapFileForm::EditMap}) {
        const char* name = form == TMapFileForm::NewMission ? "new" : "edit";
        QTest::addRow("%s: existing map", name) << form << u"\\data\\mission\\sMaps\\save01.map"_s
                                                << QString() << false << mrNone << true;
        QTest::addRow("%s: missing map, Yes", name)
            << form << missing << missingWarning << false << mrYes << true;
        QTest::addRow("%s: missing map, No", name)
            << form << missing << missingWarning << false << mrNo << false;
        QTest::addRow("%s: name leaving the game folder, Yes", name)
            << form << outside << outsideWarning << false << mrYes << true;
        QTest::addRow("%s: name leaving the game folder, No", name)
            << form << outside << outsideWarning << false << mrNo << false;
        QTest::addRow("%s: a folder, No", name)
            << form << u"data\\mission"_s << folderWarning << false << mrNo << false;
        // Even an empty name is only warned about, and Yes lets it through.
        QTest::addRow("%s: empty name, Yes", name)
            << form << QString()
            << u"<path>Ulv is not a file (a folder, a pipe or a device). Continue anyway?"_s
            << false << mrYes << true;
        QTest::addRow("%s: double quote", name)
            << form << u"data\\a\".map"_s << QString() << true << mrNone << false;
        // The text after the line break would become a command of its own in the script. Unlike a
        // missing file, this can't be confirmed: the box has only an OK button.
        QTest::addRow("%s: line end", name)
            << form << u"save01.map\n!SET_TACTIC"_s << QString() << true << mrNone << false;
    }
}

void TestMapFileForms::accept() {
    QFETCH(TMapFileForm, form);
    QFETCH(QString, field);
    QFETCH(QString, warned);
    QFETCH(bool, refused);
    QFETCH(int, answer);
    QFETCH(bool, accepted);
    TGameFolder game;
    QVERIFY(game.IsValid());

    TScriptedPrompts prompts;
    if (refused) {
        prompts.ExpectMessageDlg(mrOK)
            .Text(u"The map file name cannot hold a double quote or a line break."_s)
            .Type(TMsgDlgType::Error)
            .Buttons(mbOK);
    }
    if (!warned.isEmpty()) {
        // Path(u"x") with its last character cut off is the temporary folder with its separator at
        // the end, so "<path>Ulv" becomes a full path. The folder is new for each row, so the text
        // can't be written out in advance.
        prompts.ExpectMessageDlg(answer)
            .Text(QString(warned)
                      .replace(u"<path>"_s, game.Path(u"x"_s).chopped(1))
                      .replace(u"<game>"_s, game.Game()))
            .Type(TMsgDlgType::Warning)
            .Buttons(mbYes | mbNo);
    }
    // The prompts must be scripted before this call, since the boxes are answered while it runs.
    const std::optional<QString> name = AcceptMapFile(prompts, form, game.Game(), field);
    ULV_VERIFY_PROMPTS(prompts);
    QCOMPARE(name.has_value(), accepted);
    if (name)
        QCOMPARE(*name, field); // accepted as typed, whatever the letter case on disk
}

// The boxes are answered by TScriptedPrompts and no window is shown, so a core application will
// do.
QTEST_GUILESS_MAIN(TestMapFileForms)
#include "test_mapfile_forms.moc"
