// The small forms of the start: the game-directory dialog (OK only for an existing folder,
// the folder stored absolute, the modal results of Cancel, Escape, closing and a language
// choice, Browse) and the splash form.

#include "Control.h"
#include "ScriptedPrompts.h"

#include "ClickableLabel.h"
#include "GetUlvDirForm.h"
#include "SplashForm.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace ulv;
using namespace ulv::test;
using namespace Qt::StringLiterals;

// Tests the two forms on their own, without a main window. Questions raised by the dialog go to a
// TScriptedPrompts object that outlives it. Numbers such as 1 for OK and 2 for Cancel are compared
// literally, which pins the modal results that callers get.
class TestStartForms : public QObject {
    Q_OBJECT

  private slots:
    void okFollowsTheFolder();
    void okAlsoWhenFirstShown();
    void storedAbsolute();
    void closingAnswers_data();
    void closingAnswers();
    void languageChoice();
    void languageChoiceNeedsTheGroup();
    void setAndGetLang_data();
    void setAndGetLang();
    void browse();
    void splash();
    void restartCountdown();
};

void TestStartForms::okFollowsTheFolder() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(u"Ulv/data"_s));
    TScriptedPrompts prompts;
    TfrmGetUlvDir dialog(prompts);
    QVERIFY(!Control<QPushButton>(dialog, "btnOK")->isEnabled()); // empty text

    // Typing enables OK exactly while the text names an existing folder.
    Control<QLineEdit>(dialog, "edtUlvDir")->clear();
    const QString target = QDir::toNativeSeparators(dir.filePath(u"Ulv"_s));
    QString typed;
    // The text grows by one character per round and passes through existing parents as well as
    // names of nothing. For a target /tmp/ab/Ulv, OK is on at "/tmp/ab" and off at "/tmp/ab/U".
    // QFileInfo gives the expected state, so no list of prefixes is needed.
    for (const QChar c : target) {
        typed += c;
        QTest::keyClicks(Control<QLineEdit>(dialog, "edtUlvDir"), QString(c));
        QCOMPARE(Control<QPushButton>(dialog, "btnOK")->isEnabled(), QFileInfo(typed).isDir());
        // While typing, UlvDir() returns the text as it stands; pressing OK is what makes it
        // absolute, as storedAbsolute() shows.
        QCOMPARE(dialog.UlvDir(), typed);
    }
    QVERIFY(Control<QPushButton>(dialog, "btnOK")->isEnabled());
    // The text now ends in "Ulv2", which does not exist, so OK has to go off again.
    QTest::keyClicks(Control<QLineEdit>(dialog, "edtUlvDir"), u"2"_s);
    QVERIFY(!Control<QPushButton>(dialog, "btnOK")->isEnabled());
    // A file is no folder.
    QFile file(dir.filePath(u"file.txt"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    dialog.SetUlvDir(file.fileName());
    QVERIFY(!Control<QPushButton>(dialog, "btnOK")->isEnabled());
    ULV_VERIFY_PROMPTS(prompts);
}

void TestStartForms::okAlsoWhenFirstShown() {
    QTemporaryDir dir;
    TScriptedPrompts prompts;
    TfrmGetUlvDir dialog(prompts);
    dialog.SetUlvDir(dir.path());
    QVERIFY(Control<QPushButton>(dialog, "btnOK")->isEnabled());
    // The folder goes while the dialog waits; showing it checks again.
    const QString path = dir.path();
    // The text of the field does not change here, so OK stays enabled until showing the dialog
    // makes it look at the disk again.
    dir.remove();
    dialog.show();
    QVERIFY(!Control<QPushButton>(dialog, "btnOK")->isEnabled());
    // Setting the same text checks again too.
    QVERIFY(QDir().mkpath(path));
    // QLineEdit sends no change signal for an equal text, so SetUlvDir() has to do the check
    // itself.
    dialog.SetUlvDir(path);
    QVERIFY(Control<QPushButton>(dialog, "btnOK")->isEnabled());
    // The folder was made again by hand after dir.remove(), so it is removed by hand as well.
    QDir(path).removeRecursively();
}

void TestStartForms::storedAbsolute() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(u"game/sub"_s));
    const QString previous = QDir::currentPath();
    // The relative text below is resolved against the current folder at the moment OK is pressed,
    // so the folder may be put back only after the click.
    QVERIFY(QDir::setCurrent(dir.path()));
    TScriptedPrompts prompts;
    TfrmGetUlvDir dialog(prompts);
    Control<QLineEdit>(dialog, "edtUlvDir")->setText(u"game/sub/.."_s);
    Control<QPushButton>(dialog, "btnOK")->click();
    QDir::setCurrent(previous);
    QCOMPARE(dialog.result(), 1);
    // "game/sub/.." is both made absolute and cleaned: the stored folder is "game" inside the
    // temporary folder, and the field shows the same text.
    QCOMPARE(dialog.UlvDir(),
             QDir::toNativeSeparators(QDir(dir.path()).absoluteFilePath(u"game"_s)));
    QCOMPARE(Control<QLineEdit>(dialog, "edtUlvDir")->text(), dialog.UlvDir());
}

// The -1 is not a result of the dialog but marks the row in which the key press must leave it
// open.
void TestStartForms::closingAnswers_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("Cancel") << u"cancel"_s << 2;
    QTest::newRow("Escape") << u"escape"_s << 2;
    QTest::newRow("window closed") << u"close"_s << 2;
    QTest::newRow("Enter with OK enabled") << u"enter"_s << 1;
    QTest::newRow("Enter with OK disabled: nothing") << u"enter, no folder"_s << -1;
}

void TestStartForms::closingAnswers() {
    QFETCH(QString, how);
    QFETCH(int, result);
    QTemporaryDir dir;
    TScriptedPrompts prompts;
    TfrmGetUlvDir dialog(prompts);
    // A missing folder keeps OK disabled, which is the one difference between the two Enter rows;
    // both go through the last branch below.
    dialog.SetUlvDir(how == u"enter, no folder" ? dir.filePath(u"missing"_s) : dir.path());
    bool stillOpen = false;
    // exec() blocks, so the action is queued first and runs as soon as the dialog's own event loop
    // turns.
    QTimer::singleShot(0, &dialog, [&] {
        if (how == u"cancel")
            Control<QPushButton>(dialog, "btnCancel")->click();
        else if (how == u"escape")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else if (how == u"close")
            dialog.close();
        else
            QTest::keyClick(Control<QLineEdit>(dialog, "edtUlvDir"), Qt::Key_Return);
        // A dialog still open is closed here, by Cancel.
        stillOpen = dialog.isVisible();
        // Without this a dialog that stayed open would keep exec() from returning and hang the
        // test.
        if (stillOpen)
            Control<QPushButton>(dialog, "btnCancel")->click();
    });
    const int shown = dialog.exec();
    QCOMPARE(stillOpen, result == -1);
    // In the -1 row the helping Cancel ends the dialog, so exec() returns 2 there.
    QCOMPARE(shown, result == -1 ? 2 : result);
}

void TestStartForms::languageChoice() {
    TScriptedPrompts prompts;
    TfrmGetUlvDir dialog(prompts);
    dialog.SetLang(u"pl"_s);
    QTimer::singleShot(0, &dialog, [&] {
        // The ticked button again changes nothing; another one closes the dialog.
        Control<QRadioButton>(dialog, "rbPolish")->click();
        // If the first click had closed the dialog, the handler stops here, and GetLang() would
        // still be "pl" and fail the check for "nl".
        if (!dialog.isVisible())
            return;
        Control<QRadioButton>(dialog, "rbDutch")->click();
    });
    QCOMPARE(dialog.exec(), mrLanguage);
    QCOMPARE(dialog.GetLang(), u"nl"_s);
}

// The dialog opened from the menu hides the language group. A button that changes there must not
// close it, even while it is visible.
void TestStartForms::languageChoiceNeedsTheGroup() {
    TScriptedPrompts prompts;
    TfrmGetUlvDir dialog(prompts);
    Control<QGroupBox>(dialog, "gbLanguage")->hide();
    dialog.show();
    Control<QRadioButton>(dialog, "rbGerman")->setChecked(true);
    QVERIFY(dialog.isVisible());
    dialog.hide();
}

void TestStartForms::setAndGetLang_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("ticked");
    QTest::newRow("en") << u"en"_s << u"en"_s;
    QTest::newRow("de") << u"de"_s << u"de"_s;
    QTest::newRow("nl") << u"nl"_s << u"nl"_s;
    QTest::newRow("bs") << u"bs"_s << u"bs"_s;
    QTest::newRow("pl") << u"pl"_s << u"pl"_s;
    QTest::newRow("ru") << u"ru"_s << u"ru"_s;
    // Codes are matched exactly, and one that matches no button ends up as English.
    QTest::newRow("letter case counts") << u"DE"_s << u"en"_s;
    QTest::newRow("unknown") << u"fr"_s << u"en"_s;
}

void TestStartForms::setAndGetLang() {
    QFETCH(QString, code);
    QFETCH(QString, ticked);
    TScriptedPrompts prompts;
    TfrmGetUlvDir dialog(prompts);
    QCOMPARE(dialog.GetLang(), u"en"_s);
    dialog.SetLang(code);
    QCOMPARE(dialog.GetLang(), ticked);
}

void TestStartForms::browse() {
    QTemporaryDir dir;
    TScriptedPrompts prompts;
    TfrmGetUlvDir dialog(prompts);
    // The folder must not exist on the test machine, as OK is expected to stay disabled. Browse
    // still passes the text on as its start folder.
    dialog.SetUlvDir(u"/start/here"_s);
    prompts.ExpectSelectDirectory(std::nullopt).Text(u"Select Ulvardan Directory"_s);
    Control<QPushButton>(dialog, "btnBrowse")->click();
    QCOMPARE(prompts.LastFileRequest->InitialDir, u"/start/here"_s);
    QCOMPARE(Control<QLineEdit>(dialog, "edtUlvDir")->text(), u"/start/here"_s);
    QVERIFY(!Control<QPushButton>(dialog, "btnOK")->isEnabled());

    // This time a folder is chosen: it replaces the text, and the check that follows a text change
    // enables OK.
    prompts.ExpectSelectDirectory(dir.path());
    Control<QPushButton>(dialog, "btnBrowse")->click();
    QCOMPARE(Control<QLineEdit>(dialog, "edtUlvDir")->text(), dir.path());
    QCOMPARE(dialog.UlvDir(), dir.path());
    QVERIFY(Control<QPushButton>(dialog, "btnOK")->isEnabled());
    ULV_VERIFY_PROMPTS(prompts);
}

void TestStartForms::splash() {
    TfrmInit splash;
    QCOMPARE(splash.size(), QSize(450, 360));
    QCOMPARE(Control<QLabel>(splash, "Image1")->pixmap().size(), QSize(450, 360));
    QCOMPARE(Control<QLabel>(splash, "lblVersion")->text(), u"Version 0.6"_s);
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    // The timer is set up with the form but must not run until a restart is asked for, or a normal
    // start would lead to one.
    QVERIFY(!Control<QTimer>(splash, "tmrRebootMainForm")->isActive());
    QCOMPARE(Control<QTimer>(splash, "tmrRebootMainForm")->interval(), 100);
    QVERIFY(Control<QTimer>(splash, "tmrRebootMainForm")->isSingleShot());
    splash.ShowCentred();
    QVERIFY(splash.isVisible());
    // A click anywhere hides it, the version label included.
    QTest::mouseClick(Control<QLabel>(splash, "lblVersion"), Qt::LeftButton);
    QVERIFY(!splash.isVisible());
    // Shown again because the first click has hidden it; the picture needs a click of its own.
    splash.show();
    QTest::mouseClick(Control<QLabel>(splash, "Image1"), Qt::LeftButton);
    QVERIFY(!splash.isVisible());
}

// The restart countdown ends in one RestartDue; stopped before it ends, it ends in none.
void TestStartForms::restartCountdown() {
    TfrmInit splash;
    // The spy has to be connected before the countdown starts, or it could miss the signal.
    QSignalSpy due(&splash, &TfrmInit::RestartDue);
    splash.StartRestartCountdown();
    QVERIFY(due.wait(2000));
    // Three times the interval of 100 ms, so a timer that repeated would have raised the count
    // above 1.
    QTest::qWait(300);
    QCOMPARE(due.count(), 1);

    // Forgets the first signal, so that the count below belongs to the stopped countdown alone.
    due.clear();
    splash.StartRestartCountdown();
    splash.StopRestartCountdown();
    // Waits well past the 100 ms at which the stopped countdown would have ended.
    QTest::qWait(300);
    QCOMPARE(due.count(), 0);
}

QTEST_MAIN(TestStartForms)
#include "test_start_forms.moc"
