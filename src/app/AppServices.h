#pragma once

// The window's services: the one object through which the core reaches the screen.
//   TErrorSink     the common error report in an error box
//   TProgressSink  the loading and status labels, letting paint events through during a long
//                  operation; the hint panel (its flag only, until the hint panel is built)
//   TPrompts       message boxes with translated titles and buttons, the file and folder
//                  pickers, modal forms
//
// Tests hand the window a scripted TPrompts instead (SetPromptsOverride): every question, the
// error report's box included, then goes there and nothing is shown.

#include "mission/Errors.h"
#include "mission/Services.h"
#include "platform/Prompts.h"

#include <QPointer>

#include <functional>

class QLabel;
class QWidget;

namespace ulv {

class TAppServices : public TErrorSink, public TProgressSink, public TPrompts {
  public:
    // parent: the window that message boxes and dialogs belong to (may be null).
    explicit TAppServices(QWidget* parent = nullptr);
    ~TAppServices() override;
    TAppServices(const TAppServices&) = delete;
    TAppServices& operator=(const TAppServices&) = delete;

    void SetParentWidget(QWidget* parent) { parent_ = parent; }
    // Every question goes to prompts instead (null: this object asks itself).
    void SetPromptsOverride(TPrompts* prompts) { override_ = prompts; }
    // The prompts that answer: the override when set, else this object.
    TPrompts& Prompts() { return override_ ? *override_ : *this; }

    // The loading display's labels (either may be null).
    void SetLoadingLabels(QLabel* loading, QLabel* status);
    // Whether a load or save shows its loading display right now.
    bool LoadingShown() const { return loadingShown_; }
    // Called after the loading display was shown or hidden.
    std::function<void(bool shown)> OnLoadingChanged;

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
    void ShowLoading(bool show) override;
    void SetStatus(const QString& text) override;
    // Lets paint and other non-input events through; clicks and keys wait, so no command
    // starts inside a running one.
    void ProcessEvents() override;
    bool HintShown() const override { return hintShown_; }
    void ShowHint(bool show) override { hintShown_ = show; }

    // ---- TPrompts -------------------------------------------------------------------------
    int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override;
    void ShowMessage(const QString& text) override;
    std::optional<QString> OpenFileName(const TFileDialogRequest& request) override;
    std::optional<QString> SaveFileName(const TFileDialogRequest& request) override;
    std::optional<QString> SelectDirectory(const QString& title,
                                           const QString& initialDir) override;
    int ExecModal(QDialog& form) override;

  private:
    std::optional<QString> RunFileDialog(const TFileDialogRequest& request, bool save);

    QPointer<QWidget> parent_;
    TPrompts* override_ = nullptr;
    QPointer<QLabel> loading_;
    QPointer<QLabel> status_;
    bool loadingShown_ = false;
    bool hintShown_ = false;
};

} // namespace ulv
