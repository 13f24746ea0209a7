#pragma once

// The hint panel of the Map page (objectName pnlHint): while a mission is opened, re-read,
// created or saved, the map and the left panel give way to it; it shows the loading labels and a
// hint, chosen so that the same hint does not come twice in a row. Show Last Hint shows the last
// hint again with a button that closes it. Hiding the map and the left panel is the page's; the
// panel shows itself while any of its parts is shown.

#include "forms/Hints.h"

#include <QScrollArea>

class QLabel;
class QPushButton;

namespace ulv {

class THintPanel : public QScrollArea {
    Q_OBJECT
  public:
    // The hint pictures are read from the program folder.
    THintPanel(QString programFolder, QWidget* parent);

    // The labels the loading display writes into.
    QLabel& LoadingLabel() { return *loading_; }
    QLabel& StatusLabel() { return *status_; }

    // The loading display came (true) or went: a hint that Show Last Hint put up stays for the
    // operation, as the operation's hint, without its close button.
    void SetLoading(bool shown);
    // With true: a new hint, shown with the note, without the close button; with false: the
    // hint's parts hidden.
    void ShowHint(bool show);
    bool HintShown() const;
    // Chooses a hint other than the last one and puts it into the panel.
    void ShowRandomHint();
    // The last hint (a new one when none was chosen yet) with its close button instead of the
    // note; the close button takes the focus.
    void ShowLastHint();
    int LastHintIndex() const { return chooser_.LastHintIndex(); }

    // The captions that follow the running language.
    void Retranslate();

  signals:
    // The close button was clicked.
    void CloseClicked();

  private:
    void UpdateVisibility();

    QString programFolder_;
    QLabel* loading_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* header_ = nullptr;
    QLabel* picture_ = nullptr;
    QLabel* text_ = nullptr;
    QLabel* text2_ = nullptr;
    QLabel* notes_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    THintChooser chooser_;
};

} // namespace ulv
