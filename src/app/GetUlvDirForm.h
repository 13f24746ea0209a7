#pragma once

// The game-directory dialog (TfrmGetUlvDir): asks for the folder the game is installed in, and
// on the first run also for the user-interface language.
//
// Modal results: 1 the directory in UlvDir() was confirmed (OK is enabled exactly while the
// text names an existing folder; the folder is stored absolute); 2 cancelled (Cancel, Escape or
// closing the window); 4 another language was picked while the language group is shown
// (GetLang() tells which). A radio button changed before the dialog shows closes nothing.

#include <QDialog>
#include <QString>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ulv {

class TPrompts;

// The modal result of a language choice.
inline constexpr int mrLanguage = 4;

class TfrmGetUlvDir : public QDialog {
    Q_OBJECT
  public:
    // prompts: the folder picker of Browse.
    explicit TfrmGetUlvDir(TPrompts& prompts, QWidget* parent = nullptr);

    // Offers dir: the text of the edit (whose change handler then checks OK).
    void SetUlvDir(const QString& dir);
    const QString& UlvDir() const { return ulvDir_; }
    // The welcome text above the directory.
    void SetMessageValue(const QString& text);
    // Ticks the language's radio button ("en", "de", "nl", "bs", "pl", "ru"); another code
    // changes nothing.
    void SetLang(const QString& code);
    // The code of the ticked radio button; empty when none is ticked.
    QString GetLang() const;
    // Shows or hides the language group (shown only on the first run).
    void ShowLanguageChoice(bool show);

    void Retranslate();

    // The title of the folder picker (odBrowse).
    QString odBrowseTitle;

    // Escape and closing the window: result 2.
    void reject() override;

  public slots:
    void UseTypedDir();
    void BrowseForDir();
    void AcceptDir();
    void Cancel();
    void CloseForLanguage();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* lblWelcome = nullptr;
    QLabel* lblUlvDir = nullptr;
    QLineEdit* edtUlvDir = nullptr;
    QPushButton* btnBrowse = nullptr;
    QLabel* lblNote = nullptr;
    QGroupBox* gbLanguage = nullptr;
    QRadioButton* rbEnglish = nullptr;
    QRadioButton* rbGerman = nullptr;
    QRadioButton* rbDutch = nullptr;
    QRadioButton* rbBosnian = nullptr;
    QRadioButton* rbPolish = nullptr;
    QRadioButton* rbRussian = nullptr;
    QLabel* imEnglish = nullptr;
    QLabel* imGerman = nullptr;
    QLabel* imDutch = nullptr;
    QLabel* imBosnian = nullptr;
    QLabel* imPolish = nullptr; // objectName imDutch1
    QLabel* imRussian = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    struct TLanguageButton {
        QRadioButton* Button;
        const char* Code;
    };
    std::array<TLanguageButton, 6> Languages() const;
    void CheckOK();

    TPrompts& prompts_;
    QString ulvDir_;
};

} // namespace ulv
