#pragma once

// The new-mission form (TfrmNewFile): asks for the game map a new mission plays on, its type and
// its number of teams. One instance lives for the run, so the form keeps the last answers for
// the next New.
//
// Browse chooses a map file below the game directory (the field then holds its game path with a
// leading backslash); OK accepts an existing map file, asks whether to go on with a missing one
// and refuses a name that cannot stand in the script. Modal results: 1 accepted (the answer is
// SelectedMapFile(), MissionType() and Teams()), 2 cancelled (Cancel, Escape, closing).

#include "document/NewMissionScript.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace ulv {

class TPrompts;

class TfrmNewFile : public QDialog {
    Q_OBJECT
  public:
    // prompts: the file dialog of Browse and the form's message boxes.
    explicit TfrmNewFile(TPrompts& prompts, QWidget* parent = nullptr);

    // The game directory the map file is relative to; set before each use.
    void SetUlvDir(const QString& dir) { ulvDir_ = dir; }
    const QString& UlvDir() const { return ulvDir_; }
    // The map file accepted by OK (the field's text).
    const QString& SelectedMapFile() const { return selectedMapFile_; }
    // The mission type chosen, by its position in the list.
    TMissionType MissionType() const;
    // The number of teams chosen.
    int32_t Teams() const;

    void Retranslate();

    // Escape and closing the window: result 2.
    void reject() override;

  public slots:
    void BrowseForMapFile();
    void AcceptMapChoice();
    void Cancel();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* lblMapFile = nullptr;
    QLineEdit* edtMapFile = nullptr;
    QPushButton* btnBrowse = nullptr;
    QLabel* lblMissionType = nullptr;
    QComboBox* cbMissionType = nullptr;
    QLabel* lblTeams = nullptr;
    QSpinBox* seTeams = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    TPrompts& prompts_;
    QString ulvDir_;
    QString selectedMapFile_;
};

} // namespace ulv
