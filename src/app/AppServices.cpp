#include "AppServices.h"

#include "i18n/Strings.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>
#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

// The lines of a message box's details seen at once where the screen has room, and at least.
constexpr int DetailLinesShown = 12;
constexpr int LeastDetailLinesShown = 4;
// The room kept for the frame the window system puts around a box (its title bar) while the
// frame is not known yet, before the box is on screen.
constexpr int FrameAllowance = 32;

// The buttons in the order a box shows them, left to right: Yes, No, Yes to All (the replace
// question's order), then OK, Cancel and Close.
constexpr std::array<TMsgDlgBtn, 6> ButtonOrder = {mbYes, mbNo,     mbYesToAll,
                                                   mbOK,  mbCancel, mbClose};

QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::Warning:
        return QMessageBox::Warning;
    case TMsgDlgType::Error:
        return QMessageBox::Critical;
    case TMsgDlgType::Information:
        return QMessageBox::Information;
    case TMsgDlgType::Confirmation:
        return QMessageBox::Question;
    case TMsgDlgType::Custom:
        return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

// A message box that, with its details opened, stays within the screen's available height: the
// details area is as high as the room left below the message allows (DetailLinesShown lines at
// most, LeastDetailLinesShown at least), and the box stands high enough on the screen to open
// them there. The box grows downward when they open.
class TFittingMessageBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* event) override {
        // The box takes its size and its place here; the details are closed.
        QMessageBox::showEvent(event);
        FitDetails();
    }

  private:
    void FitDetails() {
        auto* area = findChild<QTextEdit*>();
        QWidget* part = area ? area->parentWidget() : nullptr;
        if (!part || part == this || !part->isHidden() || !screen())
            return;
        const QRect room = screen()->availableGeometry();
        // The frame: the title bar above the box and the border below, as far as they are known.
        const int above = std::max(geometry().top() - frameGeometry().top(), FrameAllowance);
        const int below = std::max(frameGeometry().bottom() - geometry().bottom(), 0);
        // The lines, the frame and margins, and the scroll bar of lines wider than the area.
        const int line = area->fontMetrics().lineSpacing();
        const int chrome =
            2 * area->frameWidth() + 8 + area->horizontalScrollBar()->sizeHint().height();
        const int most = DetailLinesShown * line + chrome;
        area->setFixedHeight(most);
        // What opening the details adds besides the area: the spacing above them, and the line
        // and spacing of their part.
        const auto* grid = qobject_cast<QGridLayout*>(layout());
        const int spacing = grid ? std::max(grid->verticalSpacing(), 0) : 0;
        const int beside = spacing + part->sizeHint().height() - most;
        const int left = room.height() - above - below - height() - beside;
        area->setFixedHeight(std::clamp(left, LeastDetailLinesShown * line + chrome, most));

        // High enough for the opened details, and below the top of the screen.
        const int opened = height() + beside + area->height();
        const int top = std::max(std::min(geometry().top(), room.bottom() + 1 - below - opened),
                                 room.top() + above);
        if (top != geometry().top())
            move(pos() + QPoint(0, top - geometry().top()));
    }
};

} // namespace

TAppServices::TAppServices(QWidget* parent) : parent_(parent) {}

TAppServices::~TAppServices() = default;

void TAppServices::SetLoadingLabels(QLabel* loading, QLabel* status) {
    loading_ = loading;
    status_ = status;
}

QString TAppServices::MessageTitle(TMsgDlgType type) {
    using enum TRs;
    switch (type) {
    case TMsgDlgType::Warning:
        return Rs(umain_rswarning);
    case TMsgDlgType::Error:
        return Rs(umain_rsjusterror);
    case TMsgDlgType::Confirmation:
        return Rs(umain_rsconfirmation);
    case TMsgDlgType::Information:
    case TMsgDlgType::Custom:
        break;
    }
    // The program has no text of its own for these titles: the window's title stands in.
    return Rs(umain_maintitle);
}

QString TAppServices::ButtonCaption(TMsgDlgBtn button) {
    using enum TRs;
    switch (button) {
    case mbYes:
        return Rs(umain_rsyes);
    case mbNo:
        return Rs(umain_rsno);
    case mbOK:
        return Rs(umain_rsok);
    case mbCancel:
        return Rs(umain_rscancel);
    case mbClose:
        return Rs(umain_rsclose);
    case mbYesToAll:
        return Rs(umain_rsyestoall);
    }
    return {};
}

int TAppServices::ButtonResult(TMsgDlgBtn button) {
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
    return mrNone;
}

TMsgDlgBtn TAppServices::EscapeButton(TMsgDlgButtons buttons) {
    for (TMsgDlgBtn button : {mbCancel, mbClose, mbNo, mbOK})
        if (buttons & button)
            return button;
    TMsgDlgBtn last = mbOK;
    for (TMsgDlgBtn button : ButtonOrder)
        if (buttons & button)
            last = button;
    return last;
}

void TAppServices::ShowError(const QString& message) {
    Prompts().MessageDlg(message, TMsgDlgType::Error, mbOK);
}

void TAppServices::ShowLoading(bool show) {
    if (show) {
        if (++loadingDepth_ > 1)
            return;
        letThroughCount_ = 0;
        longestGapMs_ = 0;
        sinceLetThrough_.start();
        loadingStartMs_ = NowMs();
        Changed();
        if (displayDelayMs_ <= 0)
            Display(true);
        return;
    }
    if (loadingDepth_ == 0)
        return;
    if (loadingDepth_ == 1)
        longestGapMs_ = LongestLetThroughGapMs();
    if (--loadingDepth_ > 0)
        return;
    Changed();
    hintPending_ = false;
    if (displayed_)
        Display(false);
    if (hideHintWhenDone_)
        ShowHint(false);
}

void TAppServices::Display(bool show) {
    displayed_ = show;
    Changed();
    if (loading_)
        loading_->setVisible(show);
    if (status_)
        status_->setVisible(show);
    if (OnLoadingChanged)
        OnLoadingChanged(show);
    if (show && hintPending_) {
        hintPending_ = false;
        ShowHint(true);
    }
}

qint64 TAppServices::NowMs() const {
    if (Clock)
        return Clock();
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

void TAppServices::SetStatus(const QString& text) {
    Changed();
    if (status_)
        status_->setText(text);
}

bool TAppServices::HintShown() const {
    return HintShownQuery ? HintShownQuery() : hintShown_;
}

void TAppServices::ShowHint(bool show) {
    if (!show && loadingDepth_ > 0) {
        hideHintWhenDone_ = true;
        return;
    }
    if (show && loadingDepth_ > 0 && !displayed_) {
        hideHintWhenDone_ = false;
        hintPending_ = true;
        return;
    }
    hideHintWhenDone_ = false;
    if (!show && !HintShown())
        return;
    Changed();
    hintShown_ = show;
    if (OnShowHint)
        OnShowHint(show);
}

qint64 TAppServices::LongestLetThroughGapMs() const {
    if (loadingDepth_ > 0 && sinceLetThrough_.isValid())
        return std::max(longestGapMs_, sinceLetThrough_.elapsed());
    return longestGapMs_;
}

void TAppServices::ProcessEvents() {
    // Called in quick succession with nothing changed since: this call passes without a look at
    // the clock.
    if (unlookedCalls_ > 0) {
        --unlookedCalls_;
        return;
    }
    // A display that waits shows once the operation has run for its delay; before, nothing is
    // painted.
    if (loadingDepth_ > 0 && !displayed_) {
        const qint64 now = NowMs();
        if (now - loadingStartMs_ < displayDelayMs_) {
            NothingDueAt(now);
            return;
        }
        Display(true);
    }
    if (!letThroughDue_ && sinceLetThrough_.isValid()) {
        const qint64 since = sinceLetThrough_.elapsed();
        if (since < LetThroughIntervalMs) {
            NothingDueAt(since);
            return;
        }
    }
    LetPaintEventsThrough();
}

void TAppServices::NothingDueAt(qint64 clockMs) {
    // The calls since the last look came within one millisecond: the next ones come as quickly,
    // and at most QuickCallsUnlooked of them pass before the clock is read again.
    if (lookedMs_ == clockMs)
        unlookedCalls_ = QuickCallsUnlooked;
    lookedMs_ = clockMs;
}

void TAppServices::Changed() {
    letThroughDue_ = true;
    LookAtNextCall();
}

void TAppServices::LookAtNextCall() {
    unlookedCalls_ = 0;
    lookedMs_ = NoLook;
}

void TAppServices::LetPaintEventsThrough() {
    if (sinceLetThrough_.isValid())
        longestGapMs_ = std::max(longestGapMs_, sinceLetThrough_.elapsed());
    // Only what paints: the layouts of widgets shown, hidden or changed, then the repaint of
    // every window with something to repaint. Everything else stays queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    ++letThroughCount_;
    letThroughDue_ = false;
    sinceLetThrough_.start();
    LookAtNextCall();
}

int TAppServices::MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    if (override_)
        return override_->MessageDlg(text, type, buttons);
    return RunMessageBox(text, QString(), type, buttons);
}

int TAppServices::DetailedMessageDlg(const QString& text, const QString& details, TMsgDlgType type,
                                     TMsgDlgButtons buttons) {
    if (override_)
        return override_->DetailedMessageDlg(text, details, type, buttons);
    return RunMessageBox(text, details, type, buttons);
}

int TAppServices::RunMessageBox(const QString& text, const QString& details, TMsgDlgType type,
                                TMsgDlgButtons buttons) {
    if (!(buttons & (mbYes | mbNo | mbOK | mbCancel | mbClose | mbYesToAll)))
        buttons = mbOK;
    QStringList captions;
    std::vector<TMsgDlgBtn> shown;
    int closed = 0;
    const TMsgDlgBtn escape = EscapeButton(buttons);
    for (const TMsgDlgBtn button : ButtonOrder) {
        if (!(buttons & button))
            continue;
        if (button == escape)
            closed = int(shown.size());
        captions << ButtonCaption(button);
        shown.push_back(button);
    }
    return ButtonResult(shown[std::size_t(RunBox(text, type, captions, closed, details))]);
}

int TAppServices::QuestionDlg(const QString& text, TMsgDlgType type, const QStringList& buttons,
                              int closed) {
    if (override_)
        return override_->QuestionDlg(text, type, buttons, closed);
    return RunBox(text, type, buttons, closed);
}

int TAppServices::DetailedQuestionDlg(const QString& text, const QString& details, TMsgDlgType type,
                                      const QStringList& buttons, int closed) {
    if (override_)
        return override_->DetailedQuestionDlg(text, details, type, buttons, closed);
    return RunBox(text, type, buttons, closed, details);
}

int TAppServices::RunBox(const QString& text, TMsgDlgType type, const QStringList& captions,
                         int closed, const QString& details) {
    TFittingMessageBox box(parent_);
    box.setWindowTitle(MessageTitle(type));
    box.setIcon(IconOf(type));
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    if (!details.isEmpty()) {
        box.setDetailedText(details);
        // A list, one entry to a line: it scrolls sideways rather than wrap, and shows up to a
        // dozen lines, as many as the screen has room for (the box's own area shows about five).
        if (auto* area = box.findChild<QTextEdit*>())
            area->setLineWrapMode(QTextEdit::NoWrap);
    }
    // The buttons keep the order given: the platform's button layout orders buttons by role, and
    // keeps the order only among buttons of one role.
    std::vector<QAbstractButton*> shown;
    for (const QString& caption : captions)
        shown.push_back(box.addButton(caption, QMessageBox::ActionRole));
    if (shown.empty())
        shown.push_back(box.addButton(ButtonCaption(mbOK), QMessageBox::ActionRole));
    closed = std::clamp(closed, 0, int(shown.size()) - 1);
    box.setDefaultButton(static_cast<QPushButton*>(shown.front()));
    box.setEscapeButton(shown[std::size_t(closed)]);

    box.exec();
    const auto clicked = std::find(shown.begin(), shown.end(), box.clickedButton());
    return clicked == shown.end() ? closed : int(clicked - shown.begin());
}

void TAppServices::ShowMessage(const QString& text) {
    if (override_) {
        override_->ShowMessage(text);
        return;
    }
    QMessageBox box(parent_);
    box.setWindowTitle(QCoreApplication::applicationName());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.addButton(Rs(TRs::umain_rsok), QMessageBox::AcceptRole);
    box.exec();
}

std::optional<QString> TAppServices::RunFileDialog(const TFileDialogRequest& request, bool save) {
    QFileDialog dialog(parent_, request.Title, request.InitialDir, request.Filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setViewMode(QFileDialog::Detail);
    if (!request.DefaultSuffix.isEmpty()) {
        QString suffix = request.DefaultSuffix;
        if (suffix.startsWith(u'.'))
            suffix.remove(0, 1);
        dialog.setDefaultSuffix(suffix);
    }
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

std::optional<QString> TAppServices::OpenFileName(const TFileDialogRequest& request) {
    if (override_)
        return override_->OpenFileName(request);
    return RunFileDialog(request, false);
}

std::optional<QString> TAppServices::SaveFileName(const TFileDialogRequest& request) {
    if (override_)
        return override_->SaveFileName(request);
    return RunFileDialog(request, true);
}

std::optional<QString> TAppServices::SelectDirectory(const QString& title,
                                                     const QString& initialDir) {
    if (override_)
        return override_->SelectDirectory(title, initialDir);
    const QString folder = QFileDialog::getExistingDirectory(parent_, title, initialDir);
    if (folder.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(folder);
}

int TAppServices::ExecModal(QDialog& form) {
    if (override_)
        return override_->ExecModal(form);
    return form.exec();
}

} // namespace ulv
