#pragma once

// The splash form (TfrmInit): a borderless 450 x 360 picture with the version along its bottom
// edge, shown centred while the program starts. A click hides it. Its one-shot timer
// tmrRebootMainForm ends a run that restarts the program: the window starts the restart
// countdown (ExitForm) and does the restart when RestartDue comes.

#include <QWidget>

class QLabel;
class QTimer;

namespace ulv {

class TClickableLabel;

// The program's version as the splash form and About show it.
extern const QString ProgramVersion;

class TfrmInit : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmInit(QWidget* parent = nullptr);

    // Loads nothing (the start sequence loads the catalog once): sets the translated captions.
    void Retranslate();
    // Shows the form centred on the screen.
    void ShowCentred();

    // The restart countdown: RestartDue comes once, a moment after the start, unless it was
    // stopped before.
    void StartRestartCountdown();
    void StopRestartCountdown();

  signals:
    void RestartDue();

  public slots:
    void Dismiss();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    TClickableLabel* Image1 = nullptr;
    QLabel* lblVersion = nullptr;
    QTimer* tmrRebootMainForm = nullptr;
};

} // namespace ulv
