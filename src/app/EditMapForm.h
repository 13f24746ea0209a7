#pragma once

// The map-file form (TfrmEditMap): changes the game map a mission plays on. The tree editor opens
// it for the "Map File" node and the script line editing for a "!SET_MAP" line, through
// TfrmUlvEd::EditMapFile (current name in, accepted name out).
//
// The field holds the map as a game path (relative to the game directory). Browse chooses a file
// below the game directory (the field then holds its game path without a leading backslash); OK
// accepts an existing map file, asks whether to go on with a missing one and refuses a name that
// cannot stand in the script. Modal results: 1 accepted (SelectedMapFile()), 2 cancelled.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ulv {

class TPrompts;

class TfrmEditMap : public QDialog {
    Q_OBJECT
  public:
    // prompts: the file dialog of Browse and the form's message boxes.
    explicit TfrmEditMap(TPrompts& prompts, QWidget* parent = nullptr);

    // The game directory the map file is relative to; set before each use.
    void SetUlvDir(const QString& dir) { ulvDir_ = dir; }
    const QString& UlvDir() const { return ulvDir_; }
    // The map file accepted by OK (the field's text).
    const QString& SelectedMapFile() const { return selectedMapFile_; }
    // Puts a map file into the field, the one offered when the form opens.
    void SetMapFile(const QString& mapFile);

    void Retranslate();

    // Escape and closing the window: result 2.
    void reject() override;

  public slots:
    void BrowseForMapFile();
    void AcceptMapChoice();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* lblDescription = nullptr;
    QLabel* lblMapFile = nullptr;
    QLineEdit* edtMapFile = nullptr;
    QPushButton* btnBrowse = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    TPrompts& prompts_;
    QString ulvDir_;
    QString selectedMapFile_;
};

} // namespace ulv
