#pragma once

// The Replace dialog (TfrmReplace): the text to look for, its replacement and two options; From
// Cursor starts ticked. Made once, it keeps its values between uses, like the Find dialog.
//
// Find (the button, or Return in either edit) stores the texts and options and closes with the
// modal result 1. The Replace command drops ssoEntireScope from the stored options after its
// first search (DropEntireScope); the next confirmation rebuilds them from the check boxes.

#include "text/TextSearch.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ulv {

class TfrmReplace : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmReplace(QWidget* parent = nullptr);

    TSynSearchOptions SearchOptions() const { return searchOptions_; }
    void DropEntireScope() { searchOptions_.setFlag(ssoEntireScope, false); }
    const QString& FindText() const { return findText_; }
    const QString& ReplaceText() const { return replaceText_; }

    void Retranslate();
    void AcceptSearch();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* lblFind = nullptr;
    QLineEdit* edtFindText = nullptr;
    QLabel* lblReplace = nullptr;
    QLineEdit* edtReplaceText = nullptr;
    QGroupBox* cgOptions = nullptr;
    QCheckBox* cbMatchCase = nullptr;
    QCheckBox* cbFromCursor = nullptr;
    QPushButton* btnFind = nullptr;
    QPushButton* btnClose = nullptr;

    TSynSearchOptions searchOptions_;
    QString findText_;
    QString replaceText_;
};

} // namespace ulv
