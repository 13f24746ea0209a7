#pragma once

// The window's services: the one object through which the core reaches the screen.
//   TErrorSink     the common error report in an error box
//   TProgressSink  the loading display of a long operation (loading and status labels, the
//                  window's hint panel, map and left panel hidden), letting paint events
//                  through at most every LetThroughIntervalMs; with a display delay set, an
//                  operation that ends before the delay shows no display and paints nothing
//   TFormPrompts   message boxes with translated titles and buttons, the file and folder
//                  pickers, modal forms
//
// Tests hand the window a scripted TFormPrompts instead (SetPromptsOverride): every question, the
// error report's box included, then goes there and nothing is shown.

#include "FormPrompts.h"
#include "mission/Errors.h"
#include "mission/Services.h"

#include <QElapsedTimer>
#include <QPointer>

#include <functional>
#include <limits>

class QLabel;
class QWidget;

namespace ulv {

class TAppServices : public TErrorSink, public TProgressSink, public TFormPrompts {
  public:
    // parent: the window that message boxes and dialogs belong to (may be null).
    explicit TAppServices(QWidget* parent = nullptr);
    ~TAppServices() override;
    TAppServices(const TAppServices&) = delete;
    TAppServices& operator=(const TAppServices&) = delete;

    // Every question goes to prompts instead (null: this object asks itself).
    void SetPromptsOverride(TFormPrompts* prompts) { override_ = prompts; }
    // The prompts that answer: the override when set, else this object.
    TFormPrompts& Prompts() { return override_ ? *override_ : *this; }

    // The loading display's labels (either may be null).
    void SetLoadingLabels(QLabel* loading, QLabel* status);
    // Whether a load or save runs right now (its display may not be on screen yet).
    bool LoadingShown() const { return loadingDepth_ > 0; }
    // Whether the loading display is on screen: it shows when the operation starts, or with a
    // delay once it has run that long.
    bool LoadingDisplayed() const { return displayed_; }
    // The loading display (its labels, OnLoadingChanged, the hint it brings) waits until the
    // operation has run this long, and no paint events are let through before: a short job
    // neither relays out nor repaints the window. It shows at the first ProcessEvents after the
    // delay. 0 (the default): at once.
    void SetLoadingDisplayDelayMs(qint64 delay) {
        displayDelayMs_ = delay;
        LookAtNextCall();
    }
    // The clock of that delay in milliseconds (tests give a fake one); null: a monotonic clock.
    std::function<qint64()> Clock;
    // Called after the loading display was shown or hidden.
    std::function<void(bool shown)> OnLoadingChanged;
    // The hint panel, when the window has one: whether it is shown, and showing (a new hint) or
    // hiding it. Without them the services keep a flag only.
    std::function<bool()> HintShownQuery;
    std::function<void(bool show)> OnShowHint;

    // ProcessEvents lets paint events through only when this long has passed since it last did,
    // or when the loading display changed since then.
    static constexpr qint64 LetThroughIntervalMs = 50;
    // A loader calls ProcessEvents after every command, a million times in a large load, and
    // mostly nothing is due. So not every call looks at the clock: when the last two looks found
    // nothing due and read the same millisecond, this many calls after them pass without a look.
    // The calls between those two looks took less than a millisecond together, so the display
    // and the paints are late by about a millisecond at most (unless the next calls suddenly come
    // far slower). A call after any change (the display, the status, the hint, paint events let
    // through) always looks.
    static constexpr int QuickCallsUnlooked = 15;
    // How often paint events were let through, and the longest time without, since the
    // loading display was last shown (up to now while it is shown).
    int LetThroughCount() const { return letThroughCount_; }
    qint64 LongestLetThroughGapMs() const;

    // The title of a message box of the type, and the caption of a button, in the running
    // language.
    static QString MessageTitle(TMsgDlgType type);
    static QString ButtonCaption(TMsgDlgBtn button);
    // The modal result of a button.
    static int ButtonResult(TMsgDlgBtn button);
    // What closing a box with these buttons answers: Cancel when it has one, else No, else OK,
    // else Close, else its last button.
    static TMsgDlgBtn EscapeButton(TMsgDlgButtons buttons);

    // ---- TErrorSink -----------------------------------------------------------------------
    void ShowError(const QString& message) override;

    // ---- TProgressSink --------------------------------------------------------------------
    // Displays nest: the display shows with the first ShowLoading(true) and ends with the
    // matching last ShowLoading(false). A hint hidden while an outer display runs is hidden when
    // that display ends, so an operation made of several loads and saves keeps one hint.
    void ShowLoading(bool show) override;
    void SetStatus(const QString& text) override;
    // Lets paint events through (layouts and repaints of what changed), time-gated; nothing
    // else runs: clicks, keys, timers and posted calls wait for the event loop, so no command
    // starts inside a running one.
    void ProcessEvents() override;
    bool HintShown() const override;
    void ShowHint(bool show) override;

    // ---- TFormPrompts ---------------------------------------------------------------------
    int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override;
    // The details in the box's own details area, opened with its details button.
    int DetailedMessageDlg(const QString& text, const QString& details, TMsgDlgType type,
                           TMsgDlgButtons buttons) override;
    int QuestionDlg(const QString& text, TMsgDlgType type, const QStringList& buttons,
                    int closed) override;
    // The details in the box's own details area, as DetailedMessageDlg has them.
    int DetailedQuestionDlg(const QString& text, const QString& details, TMsgDlgType type,
                            const QStringList& buttons, int closed) override;
    void ShowMessage(const QString& text) override;
    std::optional<QString> OpenFileName(const TFileDialogRequest& request) override;
    std::optional<QString> SaveFileName(const TFileDialogRequest& request) override;
    std::optional<QString> SelectDirectory(const QString& title,
                                           const QString& initialDir) override;
    int ExecModal(QDialog& form) override;

  private:
    // Shows a message box with buttons of these captions, left to right, the first the default,
    // and the details (none when empty); the index of the button pressed, or `closed` when the
    // box was closed.
    int RunBox(const QString& text, TMsgDlgType type, const QStringList& captions, int closed,
               const QString& details = QString());
    // MessageDlg's box, with details.
    int RunMessageBox(const QString& text, const QString& details, TMsgDlgType type,
                      TMsgDlgButtons buttons);
    std::optional<QString> RunFileDialog(const TFileDialogRequest& request, bool save);
    void LetPaintEventsThrough();
    qint64 NowMs() const;
    // Something changed: paint events are let through at the next call, which looks at the clock
    // too.
    void Changed();
    void LookAtNextCall();
    // A look at the clock (this reading, in milliseconds) found nothing due.
    void NothingDueAt(qint64 clockMs);
    // Puts the loading display on screen or takes it off (labels, OnLoadingChanged; the hint
    // asked for while it waited).
    void Display(bool show);

    QPointer<QWidget> parent_;
    TFormPrompts* override_ = nullptr;
    QPointer<QLabel> loading_;
    QPointer<QLabel> status_;
    int loadingDepth_ = 0;
    bool hintShown_ = false;
    bool hideHintWhenDone_ = false;
    qint64 displayDelayMs_ = 0;
    // When the running operation started (NowMs), and whether its display is on screen.
    qint64 loadingStartMs_ = 0;
    bool displayed_ = false;
    // A hint asked for while the display waited: it shows with the display.
    bool hintPending_ = false;
    // Something to repaint since paint events were last let through.
    bool letThroughDue_ = true;
    QElapsedTimer sinceLetThrough_;
    int letThroughCount_ = 0;
    qint64 longestGapMs_ = 0;
    // The calls to come that pass without a look at the clock, and the reading of the last look
    // that found nothing due since something changed (NoLook: none).
    static constexpr qint64 NoLook = std::numeric_limits<qint64>::min();
    int unlookedCalls_ = 0;
    qint64 lookedMs_ = NoLook;
};

} // namespace ulv
