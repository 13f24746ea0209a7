// The file and menu actions on their own, with a host in place of the window: the Load Recent
// items and opening one, Save with and without a file of the document's own, the language
// choice reported to the window, and the three answers to the unsaved-changes question.

#include "Control.h"
#include "ExampleGame.h"
#include "Fakes.h"
#include "FileActions.h"
#include "ScriptFixtures.h"
#include "ScriptedPrompts.h"
#include "document/MissionDocument.h"
#include "document/NewMissionScript.h"
#include "mission/MissionData.h"
#include "platform/ProcessLauncher.h"
#include "vocabulary/DialogText.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <optional>

using namespace ulv;
using namespace ulv::test;
using namespace Qt::StringLiterals;

namespace {

// A starter that starts nothing.
class TIdleLauncher : public TProcessLauncher {
  public:
    bool StartDetached(const QString&, const QStringList&, const QString&,
                       QString* = nullptr) override {
        return false;
    }
    void Run(const QString&, const QStringList&, const QString&,
             std::function<void(TRunEnd)>) override {}
};

// What the window gives the actions: a document over scripted prompts, settings in a folder of
// the test's own, and a record of what the actions asked of the window.
class TFakeFileActionsHost : public TFileActionsHost {
  public:
    explicit TFakeFileActionsHost(const QString& folder)
        : folder_(folder), settings_(folder + u"/settings.ini"_s, &prompts_) {
        settings_.SetConfigMayBeSaved(true);
        document_.SetFileName(folder_ + u'/', UntitledName);
        document_.MarkSaved();
    }

    TMissionDocument& Document() { return document_; }
    TFormPrompts& Prompts() override { return prompts_; }
    TErrorSink& ErrorSink() override { return errors_; }
    TSettings& Settings() override { return settings_; }
    const QString& ProgramFolder() const override { return folder_; }
    TProcessLauncher& Launcher() override { return launcher_; }
    bool LoadingShown() const override { return false; }
    bool SaveDocument(const std::function<bool(TScriptSource*)>& save) override {
        ++Saves;
        return save(nullptr);
    }
    void NewDocument(const QString& script) override { document_.New(script); }
    void ShowLastHint() override { ++LastHints; }
    void LanguageChosen(const QString& code) override { Languages << code; }
    void EndRun(int32_t code) override { EndCodes << code; }

    TScriptedPrompts& Scripted() { return prompts_; }
    const QStringList& Errors() const { return errors_.Messages; }

    int Saves = 0;
    int LastHints = 0;
    QStringList Languages;
    QList<int32_t> EndCodes;

  private:
    QString folder_;
    TScriptedPrompts prompts_;
    TRecordingErrorSink errors_;
    TSettings settings_;
    TIdleLauncher launcher_;
    TRecordingProgressSink progress_;
    TMissionDocument document_{&errors_, &progress_, prompts_};
};

// Actions on a window of their own, with their host and a folder for the files.
struct TActionsKit {
    QTemporaryDir Folder;
    TFakeFileActionsHost Host{Folder.path()};
    QWidget Window;
    TFileActions Actions{Host.Document(), Host, Window};

    TActionsKit() { Actions.Retranslate(); }
    QAction* Item(const char* name) { return Control<QAction>(Window, name); }
    // A small encoded mission written into the folder.
    QString WriteMission(const QString& name) {
        const QString path = QDir(Folder.path()).filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(MissionFileBytes(ExampleMissions().at(0).Script, true)) < 0)
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // The document tied to a file of its own, modified.
    void ModifiedNamedDocument(const QString& name) {
        Host.Document().New(NewMissionScript(u"map.map"_s, TMissionType::Normal, 2));
        Host.Document().SetFileName(Folder.path() + u'/', name);
        Host.Document().MarkModified();
    }
};

} // namespace

class TestFileActions : public QObject {
    Q_OBJECT

  private slots:
    // The command table the reader reads missions with.
    void initTestCase() { DialogText.LoadTexts(); }

    // The recent files show in Load Recent, newest first, each "&" doubled so the menu shows it;
    // empty places are disabled. Each item opens its file; a file that has gone is refused with
    // a message and the document stays as it was.
    void RecentFilesOpen_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("removed");
        QTest::newRow("newest") << u"mmiRecentFileOne"_s << u"a & b.dat"_s << false;
        QTest::newRow("older") << u"mmiRecentFileTwo"_s << u"first.dat"_s << false;
        QTest::newRow("gone") << u"mmiRecentFileTwo"_s << u"first.dat"_s << true;
    }
    void RecentFilesOpen() {
        QFETCH(QString, item);
        QFETCH(QString, file);
        QFETCH(bool, removed);
        TActionsKit kit;
        const QString first = kit.WriteMission(u"first.dat"_s);
        const QString second = kit.WriteMission(u"a & b.dat"_s);
        kit.Host.Settings().SetMostRecentFile(first);
        kit.Host.Settings().SetMostRecentFile(second);

        QCOMPARE(kit.Item("mmiRecentFileOne")->text(), QString(second).replace(u"&"_s, u"&&"_s));
        QCOMPARE(kit.Item("mmiRecentFileTwo")->text(), first);
        for (const char* name : {"mmiRecentFileOne", "mmiRecentFileTwo"})
            QVERIFY2(kit.Item(name)->isEnabled(), name);
        for (const char* name : {"mmiRecentFileThree", "mmiRecentFileFour"}) {
            QVERIFY2(!kit.Item(name)->isEnabled(), name);
            QVERIFY2(kit.Item(name)->text().isEmpty(), name);
        }

        const QString path = QDir(kit.Folder.path()).filePath(file);
        if (removed) {
            QVERIFY(QFile::remove(path));
            kit.Host.Scripted()
                .ExpectMessageDlg(mrOK)
                .Text(path + Rs(TRs::umain_rsdoesnotexist))
                .Type(TMsgDlgType::Error);
        }
        kit.Item(qPrintable(item))->trigger();
        ULV_VERIFY_PROMPTS(kit.Host.Scripted());
        QVERIFY2(kit.Host.Errors().isEmpty(), qPrintable(kit.Host.Errors().join(u'\n')));
        if (removed) {
            QVERIFY(kit.Host.Document().State().IsUntitled());
            QCOMPARE(kit.Host.Document().Tree().Count(), 0);
        } else {
            QCOMPARE(QFileInfo(kit.Host.Document().State().FullFileName()).fileName(), file);
            QVERIFY(kit.Host.Document().Tree().Count() > 0);
            QVERIFY(kit.Host.Document().State().FileHasSaved());
        }
    }

    // Save and its button are there with or without a file of the document's own. A document
    // without one goes to the Save As picker (cancelled here: nothing is written); one with a
    // file is written there at once, without a picker.
    void SaveWithAndWithoutFile_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("named");
        QTest::newRow("item, untitled") << u"mmiSave"_s << false;
        QTest::newRow("item, named") << u"mmiSave"_s << true;
        QTest::newRow("button, untitled") << u"btnSave"_s << false;
        QTest::newRow("button, named") << u"btnSave"_s << true;
    }
    void SaveWithAndWithoutFile() {
        QFETCH(QString, control);
        QFETCH(bool, named);
        TActionsKit kit;
        const QString path = QDir(kit.Folder.path()).filePath(u"mine.dat"_s);
        if (named) {
            kit.ModifiedNamedDocument(u"mine.dat"_s);
        } else {
            kit.Host.Document().New(NewMissionScript(u"map.map"_s, TMissionType::Normal, 2));
            kit.Host.Document().MarkModified();
            kit.Host.Scripted().ExpectSaveFileName(std::nullopt);
        }
        if (control == u"btnSave") {
            auto* button = Control<QPushButton>(kit.Window, control);
            QVERIFY(button->isEnabled());
            button->click();
        } else {
            QAction* item = kit.Item(qPrintable(control));
            QVERIFY(item->isEnabled());
            item->trigger();
        }
        ULV_VERIFY_PROMPTS(kit.Host.Scripted());
        QCOMPARE(kit.Host.Saves, named ? 1 : 0);
        QCOMPARE(QFileInfo::exists(path), named);
        QCOMPARE(kit.Host.Document().State().FileHasSaved(), named);
    }

    // A language chosen from the menu is asked about; Yes stores it, ticks it, reports it to the
    // window and restarts (unsaved changes permitting); No leaves the language as it was.
    void LanguageChoiceReported_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("saveAnswer");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QList<int32_t>>("endCodes");
        QTest::newRow("yes") << int(mrYes) << false << int(mrNone) << u"de"_s << QList<int32_t>{4};
        QTest::newRow("no") << int(mrNo) << false << int(mrNone) << u"en"_s << QList<int32_t>{};
        QTest::newRow("yes, then cancel the save question")
            << int(mrYes) << true << int(mrCancel) << u"de"_s << QList<int32_t>{};
    }
    void LanguageChoiceReported() {
        QFETCH(int, answer);
        QFETCH(bool, modified);
        QFETCH(int, saveAnswer);
        QFETCH(QString, language);
        QFETCH(QList<int32_t>, endCodes);
        TActionsKit kit;
        kit.Host.Settings().SetLanguageCode(u"en"_s);
        kit.Host.Settings().SaveConfig();
        if (modified)
            kit.ModifiedNamedDocument(u"mine.dat"_s);
        kit.Host.Scripted()
            .ExpectMessageDlg(answer)
            .Text(Rs(TRs::umain_rschangelang))
            .Type(TMsgDlgType::Confirmation);
        if (modified)
            kit.Host.Scripted().ExpectMessageDlg(saveAnswer).Containing(u"mine.dat"_s);

        kit.Item("mmiGerman")->trigger();
        ULV_VERIFY_PROMPTS(kit.Host.Scripted());
        QCOMPARE(kit.Host.Settings().LanguageCode(), language);
        QCOMPARE(kit.Host.Languages, answer == mrYes ? QStringList{u"de"_s} : QStringList{});
        QCOMPARE(kit.Host.EndCodes, endCodes);
        QCOMPARE(kit.Item("mmiGerman")->isChecked(), language == u"de");
        QCOMPARE(kit.Item("mmiEnglish")->isChecked(), language == u"en");
        QCOMPARE(kit.Host.Document().State().FileHasSaved(), !modified);
    }

    // Exit asks about unsaved changes: Yes saves to the document's file and ends, No ends without
    // writing, Cancel stays with the document modified.
    void UnsavedChangesAnswers_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("ends");
        QTest::newRow("yes") << int(mrYes) << true << true;
        QTest::newRow("no") << int(mrNo) << false << true;
        QTest::newRow("cancel") << int(mrCancel) << false << false;
    }
    void UnsavedChangesAnswers() {
        QFETCH(int, answer);
        QFETCH(bool, written);
        QFETCH(bool, ends);
        TActionsKit kit;
        kit.ModifiedNamedDocument(u"mine.dat"_s);
        kit.Host.Scripted()
            .ExpectMessageDlg(answer)
            .Text(u"mine.dat"_s + Rs(TRs::umain_rswanttosave))
            .Type(TMsgDlgType::Confirmation)
            .Buttons(mbYes | mbNo | mbCancel);

        kit.Item("mmiExit")->trigger();
        ULV_VERIFY_PROMPTS(kit.Host.Scripted());
        QCOMPARE(QFileInfo::exists(QDir(kit.Folder.path()).filePath(u"mine.dat"_s)), written);
        QCOMPARE(kit.Host.EndCodes, ends ? QList<int32_t>{1} : QList<int32_t>{});
        QCOMPARE(kit.Host.Document().State().FileHasSaved(), answer == mrYes);
        // Ending writes the settings; staying does not.
        QCOMPARE(QFileInfo::exists(kit.Host.Settings().FileName()), ends);
    }
};

QTEST_MAIN(TestFileActions)
#include "test_file_actions.moc"
