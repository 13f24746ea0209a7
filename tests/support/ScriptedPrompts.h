#pragma once

// A scripted TFormPrompts for tests: the test queues the prompts it expects, in order, each with
// its answer; the code under test then gets those answers. Any prompt that was not expected
// (wrong kind, wrong text, wrong type or buttons, an answer the box does not offer, or no
// expectation left) is a failure; so is an expectation still queued at the end.
//
//   TScriptedPrompts prompts;
//   prompts.ExpectMessageDlg(mrNo).Containing(" has not been saved").Type(
//       TMsgDlgType::Confirmation);
//   prompts.ExpectOpenFileName(std::nullopt);            // the user cancels the dialog
//   prompts.ExpectModal([](QDialog& form) { ...; return mrOK; });
//   ... run the code ...
//   ULV_VERIFY_PROMPTS(prompts);                          // no failure, nothing left over
//
// A failure is recorded (Failures(), with qWarning at once) and the prompt is answered as if
// the user had closed it (Cancel, else No, else OK; a question's `closed` answer; no file; modal
// result Cancel), so the code
// under test goes its safe way. A test that never verifies still fails: the destructor reports
// unverified failures and left-over expectations through QTest::qFail when a test function is
// running. An ExecModal callback can check the form and call Fail() itself; QDialog is only
// declared here, so core tests need no widgets.
//
// Text checks: MessageDlg, QuestionDlg and ShowMessage match their text, the file and folder
// dialogs their title. ExecModal has no text; its callback checks the form. A box with details
// (DetailedMessageDlg, DetailedQuestionDlg) is a MessageDlg or a QuestionDlg whose details an
// expectation may check as well; the log shows them after the text, and LastDetails keeps them.

#include "FormPrompts.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

#include <QTest>

namespace ulv {

class TScriptedPrompts : public TFormPrompts {
  public:
    enum class TKind {
        MessageDlg,
        QuestionDlg,
        ShowMessage,
        OpenFileName,
        SaveFileName,
        SelectDirectory,
        ExecModal
    };

    // One expected prompt. The refinements return the expectation, so they chain.
    class TExpectation {
      public:
        // The prompt's text must be exactly this.
        TExpectation& Text(const QString& text);
        // The prompt's text must contain this.
        TExpectation& Containing(const QString& fragment);
        // MessageDlg and QuestionDlg: the box's type. MessageDlg: its exact button set;
        // QuestionDlg: its button captions, in order.
        TExpectation& Type(TMsgDlgType type);
        TExpectation& Buttons(TMsgDlgButtons buttons);
        TExpectation& Captions(const QStringList& captions);
        // MessageDlg and QuestionDlg: the box has details, and they contain this.
        TExpectation& DetailsContaining(const QString& fragment);

      private:
        friend class TScriptedPrompts;
        TKind Kind = TKind::MessageDlg;
        std::optional<QString> ExactText;
        std::optional<QString> Fragment;
        std::optional<TMsgDlgType> ExpectedType;
        std::optional<TMsgDlgButtons> ExpectedButtons;
        std::optional<QStringList> ExpectedCaptions;
        std::optional<QString> DetailsFragment;
        int Result = mrNone;
        std::optional<QString> FileAnswer;
        std::function<int(QDialog&)> ModalAnswer;
    };

    TScriptedPrompts() = default;
    ~TScriptedPrompts() override;
    TScriptedPrompts(const TScriptedPrompts&) = delete;
    TScriptedPrompts& operator=(const TScriptedPrompts&) = delete;

    // ---- Queueing expectations ------------------------------------------------------------
    // A message box answered with a modal result (mrYes, mrNo, mrOK, mrCancel, ...), which
    // must belong to one of the box's buttons.
    TExpectation& ExpectMessageDlg(int answer);
    // A box with buttons of their own captions, answered with the index of a button.
    TExpectation& ExpectQuestionDlg(int answer);
    TExpectation& ExpectShowMessage();
    // A file or folder dialog answered with a name, or nothing for Cancel.
    TExpectation& ExpectOpenFileName(std::optional<QString> answer);
    TExpectation& ExpectSaveFileName(std::optional<QString> answer);
    TExpectation& ExpectSelectDirectory(std::optional<QString> answer);
    // A modal form; the callback gets it (to read or fill its controls) and returns the modal
    // result.
    TExpectation& ExpectModal(std::function<int(QDialog&)> answer);

    // ---- Results --------------------------------------------------------------------------
    // Moves every expectation still queued into the failures, then true when there is none.
    bool Verify();
    const QStringList& Failures() const { return failures_; }
    // Expectations still queued.
    int Pending() const { return int(queue_.size()); }
    // The failures, one per line, and the prompts shown; for QVERIFY2.
    QString Report() const;
    // Every prompt shown, in order: "MessageDlg Confirmation Yes|No|Cancel: <text>",
    // "QuestionDlg Warning [Back|Go on]: <text>", "ShowMessage: <text>", "OpenFileName:
    // <title>", ..., "ExecModal".
    const QStringList& Log() const { return log_; }
    // Records a failure (for ExecModal callbacks and other checks of the test's own).
    void Fail(const QString& message);
    // Forgets the queue, the failures, the log and the last file request.
    void Clear();
    // What the last file or folder dialog was asked to start with (a folder dialog fills Title
    // and InitialDir).
    std::optional<TFileDialogRequest> LastFileRequest;
    // The details of the last message box or question that had some.
    QString LastDetails;

    // ---- TFormPrompts ---------------------------------------------------------------------
    int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override;
    int DetailedMessageDlg(const QString& text, const QString& details, TMsgDlgType type,
                           TMsgDlgButtons buttons) override;
    int QuestionDlg(const QString& text, TMsgDlgType type, const QStringList& buttons,
                    int closed) override;
    int DetailedQuestionDlg(const QString& text, const QString& details, TMsgDlgType type,
                            const QStringList& buttons, int closed) override;
    void ShowMessage(const QString& text) override;
    std::optional<QString> OpenFileName(const TFileDialogRequest& request) override;
    std::optional<QString> SaveFileName(const TFileDialogRequest& request) override;
    std::optional<QString> SelectDirectory(const QString& title,
                                           const QString& initialDir) override;
    int ExecModal(QDialog& form) override;

    static QString KindName(TKind kind);
    static QString TypeName(TMsgDlgType type);
    static QString ButtonsName(TMsgDlgButtons buttons);

  private:
    TExpectation& Queue(TKind kind);
    // The expectation for a prompt of this kind and text, taken from the queue; nothing (and a
    // failure recorded) when the prompt was not expected.
    std::optional<TExpectation> Take(TKind kind, const QString& text, const QString& shown);
    // A message box, with details or without (null).
    int Message(const QString& text, const QString* details, TMsgDlgType type,
                TMsgDlgButtons buttons);
    // A question, with details or without (null).
    int Question(const QString& text, const QString* details, TMsgDlgType type,
                 const QStringList& buttons, int closed);
    // Whether the expectation's details fragment, if any, is in details (a failure recorded when
    // not).
    bool DetailsMatch(const TExpectation& expectation, const QString* details,
                      const QString& shown);

    std::deque<TExpectation> queue_;
    QStringList failures_;
    QStringList log_;
    qsizetype verifiedFailures_ = 0;
};

} // namespace ulv

// Fails the running test function unless every expected prompt came and nothing else did.
#define ULV_VERIFY_PROMPTS(prompts) QVERIFY2((prompts).Verify(), qPrintable((prompts).Report()))
