/*
 * Answers the program's prompts from a queue of expectations, so that tests run without anyone
 * clicking. The Expect methods add to the back of the queue; each prompt goes through Take, which
 * logs it and matches it against the front, and the prompt method then checks what is special to
 * its kind. A mismatch is recorded by Fail and the caller gets a fallback answer, so the code
 * under test runs on. Verify turns expectations that were never met into failures, and the
 * destructor reports what no Verify call has seen.
 */
#include "ScriptedPrompts.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

// The modal result each button gives.
int ResultOf(TMsgDlgBtn button) {
    switch (button) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOK;
    case mbCancel:
        return mrCancel;
    case mbClose:
        return mrClose;
    case mbYesToAll:
        return mrYesToAll;
    }
    // Reached only for a value that is none of the buttons above.
    return mrNone;
}

// ButtonsName pairs this array with its names by index, so the order must be the same in both. A
// button missing here could be neither named nor accepted as an answer.
constexpr TMsgDlgBtn AllButtons[] = {mbYes, mbNo, mbOK, mbCancel, mbClose, mbYesToAll};

// Compares modal results, not button flags: a box with mbYes and mbNo offers mrYes and mrNo, while
// mrCancel gives false.
bool Offers(TMsgDlgButtons buttons, int result) {
    for (TMsgDlgBtn button : AllButtons) {
        if ((buttons & button) && ResultOf(button) == result)
            return true;
    }
    return false;
}

// What closing the box answers: Cancel when it has one, else No, else OK.
int ClosedResult(TMsgDlgButtons buttons) {
    // Yes, No and Cancel together give mrCancel, Yes and No give mrNo. A box with neither Cancel
    // nor No gives mrOK, even if it has no OK button.
    if (buttons & mbCancel)
        return mrCancel;
    if (buttons & mbNo)
        return mrNo;
    return mrOK;
}

} // namespace

// ---- TExpectation -----------------------------------------------------------------------

TScriptedPrompts::TExpectation& TScriptedPrompts::TExpectation::Text(const QString& text) {
    // An optional that is never set means the property is not checked. The setters return the
    // expectation itself so that calls can be chained.
    ExactText = text;
    return *this;
}

TScriptedPrompts::TExpectation&
TScriptedPrompts::TExpectation::Containing(const QString& fragment) {
    // Does not replace Text: when both are set, Take checks both.
    Fragment = fragment;
    return *this;
}

TScriptedPrompts::TExpectation& TScriptedPrompts::TExpectation::Type(TMsgDlgType type) {
    // Checked for message and question boxes only; the other kinds ignore it.
    ExpectedType = type;
    return *this;
}

TScriptedPrompts::TExpectation& TScriptedPrompts::TExpectation::Buttons(TMsgDlgButtons buttons) {
    // The whole set must be equal, so an extra button is a mismatch too. Only message boxes check
    // it; question boxes use Captions.
    ExpectedButtons = buttons;
    return *this;
}

TScriptedPrompts::TExpectation&
TScriptedPrompts::TExpectation::Captions(const QStringList& captions) {
    // The order of the captions counts, since a question's answer is an index into them.
    ExpectedCaptions = captions;
    return *this;
}

TScriptedPrompts::TExpectation&
TScriptedPrompts::TExpectation::DetailsContaining(const QString& fragment) {
    // A box shown without details fails this check.
    DetailsFragment = fragment;
    return *this;
}

// ---- Names ------------------------------------------------------------------------------

QString TScriptedPrompts::KindName(TKind kind) {
    switch (kind) {
    case TKind::MessageDlg:
        return u"MessageDlg"_s;
    case TKind::QuestionDlg:
        return u"QuestionDlg"_s;
    case TKind::ShowMessage:
        return u"ShowMessage"_s;
    case TKind::OpenFileName:
        return u"OpenFileName"_s;
    case TKind::SaveFileName:
        return u"SaveFileName"_s;
    case TKind::SelectDirectory:
        return u"SelectDirectory"_s;
    case TKind::ExecModal:
        return u"ExecModal"_s;
    }
    return u"?"_s;
}

QString TScriptedPrompts::TypeName(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::Warning:
        return u"Warning"_s;
    case TMsgDlgType::Error:
        return u"Error"_s;
    case TMsgDlgType::Information:
        return u"Information"_s;
    case TMsgDlgType::Confirmation:
        return u"Confirmation"_s;
    case TMsgDlgType::Custom:
        return u"Custom"_s;
    }
    return u"?"_s;
}

QString TScriptedPrompts::ButtonsName(TMsgDlgButtons buttons) {
    // Same order as AllButtons.
    static const char* const names[] = {"Yes", "No", "OK", "Cancel", "Close", "YesToAll"};
    QStringList parts;
    for (std::size_t i = 0; i < std::size(AllButtons); ++i) {
        if (buttons & AllButtons[i])
            parts.append(QString::fromLatin1(names[i]));
    }
    return parts.join(u'|');
}

// ---- Queue ------------------------------------------------------------------------------

TScriptedPrompts::~TScriptedPrompts() {
    // Silent when nothing is queued and no failure came after the last Verify. With two failures
    // seen by Verify and a third added later, 3 differs from 2 and the report is made.
    if (queue_.empty() && failures_.size() == verifiedFailures_)
        return;
    // Called for its side effect: expectations still queued become failures, so that Report lists
    // them.
    Verify();
    const QString message = u"scripted prompts: unverified failures:\n"_s + Report();
    qWarning("%s", qPrintable(message));
    // qFail needs a running test function to record against; outside one, the warning above is the
    // only sign.
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

TScriptedPrompts::TExpectation& TScriptedPrompts::Queue(TKind kind) {
    // The returned reference points into the queue, so it may be used only until Take, Verify or
    // Clear removes the entry.
    TExpectation& expectation = queue_.emplace_back();
    expectation.Kind = kind;
    return expectation;
}

TScriptedPrompts::TExpectation& TScriptedPrompts::ExpectMessageDlg(int answer) {
    TExpectation& expectation = Queue(TKind::MessageDlg);
    // A modal result such as mrYes. Whether the box has a button for it is checked only when the
    // box is shown.
    expectation.Result = answer;
    return expectation;
}

TScriptedPrompts::TExpectation& TScriptedPrompts::ExpectQuestionDlg(int answer) {
    TExpectation& expectation = Queue(TKind::QuestionDlg);
    // Here the answer is a zero-based index into the captions, not a modal result.
    expectation.Result = answer;
    return expectation;
}

TScriptedPrompts::TExpectation& TScriptedPrompts::ExpectShowMessage() {
    return Queue(TKind::ShowMessage);
}

TScriptedPrompts::TExpectation&
TScriptedPrompts::ExpectOpenFileName(std::optional<QString> answer) {
    TExpectation& expectation = Queue(TKind::OpenFileName);
    // An empty optional reaches the caller just as it does after a mismatch; only the recorded
    // failures tell the two apart.
    expectation.FileAnswer = std::move(answer);
    return expectation;
}

TScriptedPrompts::TExpectation&
TScriptedPrompts::ExpectSaveFileName(std::optional<QString> answer) {
    TExpectation& expectation = Queue(TKind::SaveFileName);
    expectation.FileAnswer = std::move(answer);
    return expectation;
}

TScriptedPrompts::TExpectation&
TScriptedPrompts::ExpectSelectDirectory(std::optional<QString> answer) {
    TExpectation& expectation = Queue(TKind::SelectDirectory);
    expectation.FileAnswer = std::move(answer);
    return expectation;
}

TScriptedPrompts::TExpectation& TScriptedPrompts::ExpectModal(std::function<int(QDialog&)> answer) {
    TExpectation& expectation = Queue(TKind::ExecModal);
    // The function receives the form and can work on it; what it returns becomes the result of
    // ExecModal.
    expectation.ModalAnswer = std::move(answer);
    return expectation;
}

// ---- Results ----------------------------------------------------------------------------

bool TScriptedPrompts::Verify() {
    for (const TExpectation& left : queue_)
        Fail(u"expected "_s + KindName(left.Kind) + u" did not come"_s +
             (left.ExactText ? u" (text \""_s + *left.ExactText + u"\")"_s : QString()) +
             (left.Fragment ? u" (text containing \""_s + *left.Fragment + u"\")"_s : QString()));
    // Emptied so that a second call does not report the same expectations again.
    queue_.clear();
    // Marks all failures so far as seen, which keeps the destructor quiet about them. They stay in
    // the list, so later calls return false too until Clear.
    verifiedFailures_ = failures_.size();
    return failures_.isEmpty();
}

QString TScriptedPrompts::Report() const {
    QString report;
    for (const QString& failure : failures_)
        report += u"FAIL "_s + failure + u'\n';
    for (const QString& line : log_)
        report += u"  shown: "_s + line + u'\n';
    return report;
}

// Only records and warns; the running test is not stopped, so a test has to look at Verify.
void TScriptedPrompts::Fail(const QString& message) {
    failures_.append(message);
    qWarning("scripted prompts: %s", qPrintable(message));
}

void TScriptedPrompts::Clear() {
    queue_.clear();
    failures_.clear();
    log_.clear();
    // Must be reset along with the list: a count of 2 left beside an empty list would make the
    // destructor report failures that are gone.
    verifiedFailures_ = 0;
    LastFileRequest.reset();
    LastDetails.clear();
}

std::optional<TScriptedPrompts::TExpectation>
TScriptedPrompts::Take(TKind kind, const QString& text, const QString& shown) {
    // Logged before any check, so that Report also shows the prompts that did not match.
    log_.append(shown);
    if (queue_.empty()) {
        Fail(u"unexpected "_s + shown);
        return std::nullopt;
    }
    if (queue_.front().Kind != kind) {
        // The expectation stays at the front, so one stray prompt of another kind does not shift
        // the rest of the script.
        Fail(u"expected "_s + KindName(queue_.front().Kind) + u", got "_s + shown);
        return std::nullopt;
    }
    // From here the expectation is used up, even if its text turns out wrong. It is moved out
    // first because pop_front destroys the element.
    TExpectation expectation = std::move(queue_.front());
    queue_.pop_front();
    if (expectation.ExactText && text != *expectation.ExactText) {
        Fail(u"expected the text \""_s + *expectation.ExactText + u"\", got "_s + shown);
        return std::nullopt;
    }
    if (expectation.Fragment && !text.contains(*expectation.Fragment)) {
        Fail(u"expected a text containing \""_s + *expectation.Fragment + u"\", got "_s + shown);
        return std::nullopt;
    }
    return expectation;
}

// ---- TPrompts ---------------------------------------------------------------------------

int TScriptedPrompts::MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    return Message(text, nullptr, type, buttons);
}

int TScriptedPrompts::DetailedMessageDlg(const QString& text, const QString& details,
                                         TMsgDlgType type, TMsgDlgButtons buttons) {
    // Stored before matching, so a test can read the details even after a mismatch. A plain
    // MessageDlg leaves the earlier value in place.
    LastDetails = details;
    return Message(text, &details, type, buttons);
}

int TScriptedPrompts::Message(const QString& text, const QString* details, TMsgDlgType type,
                              TMsgDlgButtons buttons) {
    const QString shown = u"MessageDlg "_s + TypeName(type) + u' ' + ButtonsName(buttons) +
                          u": "_s + text + (details ? u"\n[details]\n"_s + *details : QString());
    const std::optional<TExpectation> expectation = Take(TKind::MessageDlg, text, shown);
    if (!expectation)
        return ClosedResult(buttons);
    // The checks go on after a failure, so one box can report its details, type, buttons and
    // answer all at once.
    bool ok = DetailsMatch(*expectation, details, shown);
    if (expectation->ExpectedType && *expectation->ExpectedType != type) {
        Fail(u"expected the type "_s + TypeName(*expectation->ExpectedType) + u", got "_s + shown);
        ok = false;
    }
    if (expectation->ExpectedButtons && *expectation->ExpectedButtons != buttons) {
        Fail(u"expected the buttons "_s + ButtonsName(*expectation->ExpectedButtons) + u", got "_s +
             shown);
        ok = false;
    }
    // Guards against a script that no user could follow: mrYes for a box with only OK is a
    // failure, and the caller gets mrOK.
    if (!Offers(buttons, expectation->Result)) {
        Fail(u"the answer "_s + QString::number(expectation->Result) + u" is no button of "_s +
             shown);
        ok = false;
    }
    return ok ? expectation->Result : ClosedResult(buttons);
}

bool TScriptedPrompts::DetailsMatch(const TExpectation& expectation, const QString* details,
                                    const QString& shown) {
    // Passes when no fragment was asked for; null details mean that the box had none.
    if (!expectation.DetailsFragment ||
        (details && details->contains(*expectation.DetailsFragment)))
        return true;
    Fail(u"expected details containing \""_s + *expectation.DetailsFragment + u"\", got "_s +
         shown);
    return false;
}

int TScriptedPrompts::QuestionDlg(const QString& text, TMsgDlgType type, const QStringList& buttons,
                                  int closed) {
    return Question(text, nullptr, type, buttons, closed);
}

int TScriptedPrompts::DetailedQuestionDlg(const QString& text, const QString& details,
                                          TMsgDlgType type, const QStringList& buttons,
                                          int closed) {
    LastDetails = details;
    return Question(text, &details, type, buttons, closed);
}

int TScriptedPrompts::Question(const QString& text, const QString* details, TMsgDlgType type,
                               const QStringList& buttons, int closed) {
    const QString shown = u"QuestionDlg "_s + TypeName(type) + u" ["_s + buttons.join(u'|') +
                          u"]: "_s + text + (details ? u"\n[details]\n"_s + *details : QString());
    const std::optional<TExpectation> expectation = Take(TKind::QuestionDlg, text, shown);
    // The caller's own value for a closed box is the fallback, so nothing has to be derived from
    // the buttons as in Message.
    if (!expectation)
        return closed;
    bool ok = DetailsMatch(*expectation, details, shown);
    if (expectation->ExpectedType && *expectation->ExpectedType != type) {
        Fail(u"expected the type "_s + TypeName(*expectation->ExpectedType) + u", got "_s + shown);
        ok = false;
    }
    if (expectation->ExpectedCaptions && *expectation->ExpectedCaptions != buttons) {
        Fail(u"expected the buttons ["_s + expectation->ExpectedCaptions->join(u'|') +
             u"], got "_s + shown);
        ok = false;
    }
    // With three captions the answer must be 0, 1 or 2. The value of closed is not checked, so it
    // may lie outside that range.
    if (expectation->Result < 0 || expectation->Result >= buttons.size()) {
        Fail(u"the answer "_s + QString::number(expectation->Result) + u" is no button of "_s +
             shown);
        ok = false;
    }
    return ok ? expectation->Result : closed;
}

void TScriptedPrompts::ShowMessage(const QString& text) {
    // There is no answer to give, so the result is dropped; a mismatch shows up only among the
    // failures.
    Take(TKind::ShowMessage, text, u"ShowMessage: "_s + text);
}

std::optional<QString> TScriptedPrompts::OpenFileName(const TFileDialogRequest& request) {
    // Kept before matching, so a test can inspect the request even when the prompt was unexpected.
    // The title is the text that Text and Containing are compared with.
    LastFileRequest = request;
    const std::optional<TExpectation> expectation =
        Take(TKind::OpenFileName, request.Title, u"OpenFileName: "_s + request.Title);
    return expectation ? expectation->FileAnswer : std::nullopt;
}

std::optional<QString> TScriptedPrompts::SaveFileName(const TFileDialogRequest& request) {
    LastFileRequest = request;
    const std::optional<TExpectation> expectation =
        Take(TKind::SaveFileName, request.Title, u"SaveFileName: "_s + request.Title);
    return expectation ? expectation->FileAnswer : std::nullopt;
}

std::optional<QString> TScriptedPrompts::SelectDirectory(const QString& title,
                                                         const QString& initialDir) {
    // Put into the same form as a file request, with only the title and the start folder filled
    // in.
    LastFileRequest = TFileDialogRequest{title, initialDir, {}, {}, {}};
    const std::optional<TExpectation> expectation =
        Take(TKind::SelectDirectory, title, u"SelectDirectory: "_s + title);
    return expectation ? expectation->FileAnswer : std::nullopt;
}

int TScriptedPrompts::ExecModal(QDialog& form) {
    // A form is matched by kind alone; the text passed is empty, so an expectation with a
    // non-empty Text or Containing would fail.
    const std::optional<TExpectation> expectation =
        Take(TKind::ExecModal, QString(), u"ExecModal"_s);
    if (!expectation || !expectation->ModalAnswer)
        return mrCancel;
    // The expectation is already off the queue and held locally, so the function may itself open
    // prompts that take the next entries.
    return expectation->ModalAnswer(form);
}

} // namespace ulv
