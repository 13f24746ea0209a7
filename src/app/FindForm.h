#pragma once

// The Find dialog (TfrmFind): the text to look for and two options. It is made once and lives
// for the run, so it keeps its text, its check boxes and the last confirmed search between uses.
//
// Find (the button, or Return in the edit) stores the search and closes the dialog with the
// modal result 1; Close, Escape and closing the window keep the stored search.

#include "text/TextSearch.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ulv {

// The options the search dialogs store: Match Case ticked gives ssoMatchCase, From Cursor not
// ticked gives ssoEntireScope (the search starts at the text's beginning).
TSynSearchOptions DialogSearchOptions(bool matchCase, bool fromCursor);

// Parts both search dialogs are built of: the options group with its two check boxes, and the
// row of the Find and Close buttons (Close rejects the dialog).
QGroupBox* BuildSearchOptions(QWidget* form, QCheckBox*& matchCase, QCheckBox*& fromCursor);
QWidget* BuildSearchButtons(QDialog* form, QPushButton*& find, QPushButton*& close);

class TfrmFind : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmFind(QWidget* parent = nullptr);

    // The search last confirmed (empty and no options before the first).
    TSynSearchOptions SearchOptions() const { return searchOptions_; }
    const QString& FindText() const { return findText_; }

    void Retranslate();
    // Stores the search from the controls and closes with the modal result 1.
    void AcceptSearch();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* lblFind = nullptr;
    QLineEdit* edtText = nullptr;
    QGroupBox* cgOptions = nullptr;
    QCheckBox* cbMatchCase = nullptr;
    QCheckBox* cbFromCursor = nullptr;
    QPushButton* btnFind = nullptr;
    QPushButton* btnClose = nullptr;

    TSynSearchOptions searchOptions_;
    QString findText_;
};

} // namespace ulv
