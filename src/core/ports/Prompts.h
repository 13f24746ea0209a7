#pragma once

// The prompts interface: every modal question the program asks goes through it, so the core
// never opens a window and tests answer the questions from a script. The app implements it with
// message boxes and file dialogs (and runs its modal forms through the same object, see
// TFormPrompts of the app); tests replace it with a scripted fake that fails on a prompt it did
// not expect.
//
// Modal results keep the toolkit's numbering that the program's forms and tests rely on:
// 1 OK, 2 Cancel, 6 Yes, 7 No, 10 Yes to All, 11 Close; the game-directory form answers 4 when
// the user chose another language.

#include <QString>
#include <QStringList>

#include <optional>

namespace ulv {

// The kind of a message box: its title and icon.
enum class TMsgDlgType { Warning, Error, Information, Confirmation, Custom };

// The buttons of a message box, combined with |.
enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbClose = 1u << 4,
    mbYesToAll = 1u << 5,
};
using TMsgDlgButtons = unsigned;

// Modal results.
inline constexpr int mrNone = 0;
inline constexpr int mrOK = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
inline constexpr int mrYesToAll = 10;
inline constexpr int mrClose = 11;

// What a file dialog starts with. Filter uses Qt's form: "Mission files (*.dat);;All (*)".
struct TFileDialogRequest {
    QString Title;
    QString InitialDir;
    QString FileName;
    QString Filter;
    QString DefaultSuffix;
};

class TPrompts {
  public:
    virtual ~TPrompts();

    // A modal message box of the given type with the given buttons; returns the modal result of
    // the button pressed (closing the box answers Cancel when it has one, else Close, else No, else
    // OK).
    virtual int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) = 0;
    // A modal message box of the given type whose buttons carry the captions given, left to
    // right in that order, the first one the default; returns the index of the button pressed,
    // or `closed` when the box was closed without one. Prompts that show nothing answer as if
    // the box was closed.
    virtual int QuestionDlg(const QString& text, TMsgDlgType type, const QStringList& buttons,
                            int closed);
    // A message box as MessageDlg with details below its text: a longer text (a list) that the
    // user opens in the box and scrolls. Prompts that show no such area show the details after
    // the text.
    virtual int DetailedMessageDlg(const QString& text, const QString& details, TMsgDlgType type,
                                   TMsgDlgButtons buttons);
    // A question as QuestionDlg with details below its text, as DetailedMessageDlg has them.
    // Prompts that show no such area show the details after the text.
    virtual int DetailedQuestionDlg(const QString& text, const QString& details, TMsgDlgType type,
                                    const QStringList& buttons, int closed);
    // A plain message box with an OK button and no type.
    virtual void ShowMessage(const QString& text) = 0;

    // The file the user chose to open or to save to, or nothing when the dialog was cancelled.
    virtual std::optional<QString> OpenFileName(const TFileDialogRequest& request) = 0;
    virtual std::optional<QString> SaveFileName(const TFileDialogRequest& request) = 0;
    // The folder the user chose, or nothing when the dialog was cancelled.
    virtual std::optional<QString> SelectDirectory(const QString& title,
                                                   const QString& initialDir) = 0;
};

} // namespace ulv
