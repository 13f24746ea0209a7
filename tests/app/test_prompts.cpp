// The scripted prompts fake that every test answering a question relies on: it must give the
// queued answers and catch every prompt the test did not expect.

#include "ScriptedPrompts.h"

#include <QDialog>
#include <QtTest>

using namespace ulv;
using namespace Qt::StringLiterals;

// Runs the scripted prompts fake through matching, mismatching and left-over prompts. A test
// queues expectations with the Expect calls, shows prompts through the same object as a program
// would, then compares the answers, the failures and the log. Expectations must be queued before
// the prompts they answer, and Verify comes last because it counts what is still queued as a
// failure. QtTest calls a slot once per row of the slot with the same name and the ending _data,
// so each row gets a new fake.
class TestPrompts : public QObject {
    Q_OBJECT

  private slots:
    void answersInOrder();
    void unexpectedPrompts_data();
    void unexpectedPrompts();
    void questionWithOwnCaptions_data();
    void questionWithOwnCaptions();
    void questionWithDetails_data();
    void questionWithDetails();
    void leftOverExpectation();
    void modalCallbackCanFail();
    void unverifiedFakeFailsTheTest();
};

void TestPrompts::answersInOrder() {
    TScriptedPrompts prompts;
    prompts.ExpectMessageDlg(mrNo)
        .Containing(u"saved"_s)
        .Type(TMsgDlgType::Confirmation)
        .Buttons(mbYes | mbNo | mbCancel);
    // For a file dialog, Text is matched against the caption, the first value of the request shown
    // below.
    prompts.ExpectOpenFileName(u"/m/a.dat"_s).Text(u"Open"_s);
    // An empty optional scripts a cancelled dialog. It is an answer like any other, so the prompt
    // is expected and adds no failure.
    prompts.ExpectSaveFileName(std::nullopt);
    prompts.ExpectSelectDirectory(u"/games"_s);
    prompts.ExpectShowMessage().Text(u"Done"_s);
    prompts.ExpectModal([](QDialog&) { return 4; });

    QCOMPARE(prompts.MessageDlg(u"x has not been saved"_s, TMsgDlgType::Confirmation,
                                mbYes | mbNo | mbCancel),
             mrNo);
    QCOMPARE(prompts.OpenFileName({u"Open"_s, u"/m"_s, {}, {}, {}}),
             std::optional<QString>(u"/m/a.dat"_s));
    QCOMPARE(prompts.SaveFileName({u"Save"_s, {}, {}, {}, {}}), std::nullopt);
    QCOMPARE(prompts.SelectDirectory(u"Pick"_s, u"/start"_s), std::optional<QString>(u"/games"_s));
    // SelectDirectory takes no request object, yet its start directory is recorded as the last
    // file request, replacing that of SaveFileName.
    QCOMPARE(prompts.LastFileRequest->InitialDir, u"/start"_s);
    prompts.ShowMessage(u"Done"_s);
    QDialog form;
    QCOMPARE(prompts.ExecModal(form), 4);

    ULV_VERIFY_PROMPTS(prompts);
    // One log entry for each of the six prompts, whatever its kind.
    QCOMPARE(prompts.Log().size(), 6);
    QCOMPARE(prompts.Log().first(),
             u"MessageDlg Confirmation Yes|No|Cancel: x has not been saved"_s);
}

// Each row shows one prompt after queueing one expectation (or none) and checks the failure
// and the safe answer.
void TestPrompts::unexpectedPrompts_data() {
    // Picks the expectation that unexpectedPrompts queues; an empty value queues none.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("buttons");
    // The answer of a closed box depends on the buttons offered: Cancel where there is one, No for
    // Yes and No, OK where it stands alone.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("failure");

    QTest::newRow("nothing queued: closed, Cancel")
        << "" << int(mbYes | mbNo | mbCancel) << mrCancel << "unexpected MessageDlg";
    QTest::newRow("nothing queued: closed, No")
        << "" << int(mbYes | mbNo) << mrNo << "unexpected MessageDlg";
    QTest::newRow("wrong kind") << "open" << int(mbOK) << mrOK
                                << "expected OpenFileName, got MessageDlg";
    QTest::newRow("wrong text") << "text" << int(mbYes | mbNo) << mrNo << "expected the text";
    QTest::newRow("wrong type") << "type" << int(mbYes | mbNo) << mrNo << "expected the type";
    QTest::newRow("wrong buttons")
        << "buttons" << int(mbYes | mbNo) << mrNo << "expected the buttons";
    // The expectation matches the prompt, but its answer mrYes belongs to no button of a box that
    // offers only OK, so the fake refuses it and gives mrOK.
    QTest::newRow("answer not offered") << "yes" << int(mbOK) << mrOK << "is no button of";
}

// Where a message box is queued its answer is mrYes, which no row expects back, so a fake that
// gave the queued answer in spite of the mismatch would be caught.
void TestPrompts::unexpectedPrompts() {
    QFETCH(QString, setup);
    QFETCH(int, buttons);
    QFETCH(int, answer);
    QFETCH(QString, failure);

    TScriptedPrompts prompts;
    if (setup == u"open")
        prompts.ExpectOpenFileName(u"/x"_s);
    else if (setup == u"text")
        prompts.ExpectMessageDlg(mrYes).Text(u"other"_s);
    else if (setup == u"type")
        prompts.ExpectMessageDlg(mrYes).Type(TMsgDlgType::Warning);
    else if (setup == u"buttons")
        prompts.ExpectMessageDlg(mrYes).Buttons(mbYes | mbNo | mbCancel);
    else if (setup == u"yes")
        prompts.ExpectMessageDlg(mrYes);

    QCOMPARE(prompts.MessageDlg(u"question"_s, TMsgDlgType::Error, TMsgDlgButtons(buttons)),
             answer);
    // Counted before Verify, which can add a failure of its own for an expectation still in the
    // queue.
    QCOMPARE(prompts.Failures().size(), 1);
    QVERIFY2(prompts.Failures().first().contains(failure), qPrintable(prompts.Report()));
    // A wrong kind leaves the expectation queued; Verify reports it too.
    QVERIFY(!prompts.Verify());
    // Verify has also emptied the queue, so the fake can go at the end of the test without failing
    // it for a left-over expectation.
    QCOMPARE(prompts.Pending(), 0);
}

// A question with buttons of their own captions: the answer is a button's index; a prompt that
// does not match answers as a closed box.
void TestPrompts::questionWithOwnCaptions_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("failure"); // empty: none

    QTest::newRow("as expected") << "ok" << 1 << "";
    QTest::newRow("nothing queued") << "" << 0 << "unexpected QuestionDlg Warning [Back|Go on]";
    QTest::newRow("a message box expected") << "message" << 0 << "expected MessageDlg, got";
    // The order of the captions counts: the same two captions the other way round are a mismatch.
    QTest::newRow("wrong captions") << "captions" << 0 << "expected the buttons [Go on|Back]";
    QTest::newRow("wrong type") << "type" << 0 << "expected the type Error";
    // With two captions the valid answers are 0 and 1, so 2 is refused.
    QTest::newRow("answer not offered") << "third" << 0 << "the answer 2 is no button of";
}

void TestPrompts::questionWithOwnCaptions() {
    QFETCH(QString, setup);
    QFETCH(int, answer);
    QFETCH(QString, failure);
    TScriptedPrompts prompts;
    if (setup == u"ok")
        prompts.ExpectQuestionDlg(1)
            .Containing(u"lost"_s)
            .Type(TMsgDlgType::Warning)
            .Captions({u"Back"_s, u"Go on"_s});
    else if (setup == u"message")
        prompts.ExpectMessageDlg(mrYes);
    else if (setup == u"captions")
        prompts.ExpectQuestionDlg(1).Captions({u"Go on"_s, u"Back"_s});
    else if (setup == u"type")
        prompts.ExpectQuestionDlg(1).Type(TMsgDlgType::Error);
    else if (setup == u"third")
        prompts.ExpectQuestionDlg(2);

    // The last argument, 0, is the index a closed box answers with. No question here is queued
    // with 0, so getting it back shows that the fallback was used.
    QCOMPARE(prompts.QuestionDlg(u"2 lines will be lost"_s, TMsgDlgType::Warning,
                                 {u"Back"_s, u"Go on"_s}, 0),
             answer);
    if (failure.isEmpty()) {
        ULV_VERIFY_PROMPTS(prompts);
        QCOMPARE(prompts.Log(),
                 QStringList{u"QuestionDlg Warning [Back|Go on]: 2 lines will be lost"_s});
        return;
    }
    QVERIFY(!prompts.Failures().isEmpty());
    QVERIFY2(prompts.Failures().first().contains(failure), qPrintable(prompts.Report()));
    // In the row "message" this call also takes the unused message box out of the queue.
    QVERIFY(!prompts.Verify());
}

// A question with details: an expectation may check them; the log shows them after the text and
// LastDetails keeps them. Details expected and not there, or other ones, answer as a closed box.
void TestPrompts::questionWithDetails_data() {
    QTest::addColumn<QString>("details");  // empty: a question without details
    QTest::addColumn<QString>("expected"); // what the details must contain; empty: anything
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("failure"); // empty: none

    // The expected piece stands in the second line, so the whole of the details is searched, not
    // just its start.
    QTest::newRow("as expected") << u"Line 3: a (why)\nLine 9: b (why)"_s << u"Line 9: b"_s << 1
                                 << "";
    QTest::newRow("details not checked") << u"Line 3: a (why)"_s << "" << 1 << "";
    QTest::newRow("other details") << u"Line 3: a (why)"_s << u"Line 9: b"_s << 0
                                   << "expected details containing \"Line 9: b\"";
    QTest::newRow("no details") << "" << u"Line 9: b"_s << 0
                                << "expected details containing \"Line 9: b\"";
}

void TestPrompts::questionWithDetails() {
    QFETCH(QString, details);
    QFETCH(QString, expected);
    QFETCH(int, answer);
    QFETCH(QString, failure);
    TScriptedPrompts prompts;
    // The reference is to the queued expectation itself, so a check added to it afterwards still
    // counts.
    TScriptedPrompts::TExpectation& expectation =
        prompts.ExpectQuestionDlg(1).Containing(u"lost"_s);
    if (!expected.isEmpty())
        expectation.DetailsContaining(expected);

    const QStringList captions = {u"Back"_s, u"Go on"_s};
    // Both calls are met by the same ExpectQuestionDlg; a question with details is no separate
    // kind of prompt.
    const int given =
        details.isEmpty()
            ? prompts.QuestionDlg(u"2 lines will be lost"_s, TMsgDlgType::Warning, captions, 0)
            : prompts.DetailedQuestionDlg(u"2 lines will be lost"_s, details, TMsgDlgType::Warning,
                                          captions, 0);
    QCOMPARE(given, answer);
    QCOMPARE(prompts.LastDetails, details);
    // The entry is the same whether the prompt matched or not, and both calls are logged as
    // QuestionDlg.
    QCOMPARE(prompts.Log(),
             QStringList{u"QuestionDlg Warning [Back|Go on]: 2 lines will be lost"_s +
                         (details.isEmpty() ? QString() : u"\n[details]\n"_s + details)});
    if (failure.isEmpty()) {
        ULV_VERIFY_PROMPTS(prompts);
        return;
    }
    QCOMPARE(prompts.Failures().size(), 1);
    QVERIFY2(prompts.Failures().first().contains(failure), qPrintable(prompts.Report()));
    QVERIFY(!prompts.Verify());
}

void TestPrompts::leftOverExpectation() {
    TScriptedPrompts prompts;
    // The text is never compared, as no directory prompt comes.
    prompts.ExpectSelectDirectory(std::nullopt).Containing(u"Ulvardan"_s);
    QVERIFY(!prompts.Verify());
    QCOMPARE(prompts.Failures().size(), 1);
    QVERIFY(prompts.Failures().first().contains(u"SelectDirectory did not come"_s));
    // Nothing shown to the fake's own file dialogs: they answer Cancel.
    QCOMPARE(prompts.OpenFileName({}), std::nullopt);
    // The left-over expectation is the first failure and the unexpected file dialog the second:
    // failures add up after a Verify.
    QCOMPARE(prompts.Failures().size(), 2);
    QVERIFY(!prompts.Verify());
}

void TestPrompts::modalCallbackCanFail() {
    TScriptedPrompts prompts;
    // The callback runs inside ExecModal and holds the fake by reference, so it can report a
    // failure while the fake is handling the prompt.
    prompts.ExpectModal([&](QDialog& form) {
        if (form.objectName() != u"frmGetUlvDir")
            prompts.Fail(u"expected the game-directory form, got "_s + form.objectName());
        return mrCancel;
    });
    QDialog form;
    form.setObjectName(u"frmNewFile"_s);
    QCOMPARE(prompts.ExecModal(form), mrCancel);
    QVERIFY(!prompts.Verify());
    // The callback's message is the only failure: the expectation was used up, so Verify adds
    // none.
    QCOMPARE(prompts.Failures(),
             QStringList({u"expected the game-directory form, got frmNewFile"_s}));
    // An ExecModal nobody expected answers Cancel without showing the form.
    QCOMPARE(prompts.ExecModal(form), mrCancel);
    QVERIFY(!form.isVisible());
    QVERIFY(!prompts.Verify());
}

// A test that never verifies still fails when the fake goes with an expectation left over.
void TestPrompts::unverifiedFakeFailsTheTest() {
    // Must stand before the failing check. QtTest also fails a test whose expected failure never
    // comes, so a fake that went silently would be noticed.
    QEXPECT_FAIL("", "the message box below is never shown", Continue);
    {
        // The inner block destroys the fake while the expected failure is still in force.
        TScriptedPrompts prompts;
        prompts.ExpectShowMessage();
    }
}

// Creates the application object that the QDialog objects need before any slot runs.
QTEST_MAIN(TestPrompts)
#include "test_prompts.moc"
