#pragma once

// The Script page (objectName tsScript): the command palette with its pages and buttons, the
// script editor with its popup menu, the page's status bar, the Edit menu with its commands (the
// window places the menu in its menu bar), the Find and Replace forms, and the dialogs that the
// palette, Edit Current Line and the tree editor run. The page owns these widgets and wires them
// to one another. It shows the script text of the mission document it is given and listens to
// that document itself (which must outlive the page); its edits of the text mark the document
// modified. It asks the window for what lies outside it (TScriptPageHost).
//
//   ScriptPage.cpp          the widgets, the palette table, the status bar and the captions
//   ScriptPageCommands.cpp  the palette's insertions, Edit Current Line, the dialog runner
//   EditCommands.cpp        the Edit menu's editor commands, Find, Find Next, Find Previous
//                           and Replace

#include "document/DocumentListener.h"
#include "i18n/Strings.h"
#include "text/TextSearch.h"

#include <QList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class QAction;
class QMenu;
class QPushButton;
class QTabWidget;

namespace ulv {

class TDialogRunner;
class TErrorSink;
class TFormPrompts;
class TGenericMissionObject;
class TMissionDocument;
class TScriptCommands;
class TScriptEditor;
class TScriptLineBuffer;
class TStatusPanels;
class TWindowDialogRunner;
class TfrmFind;
class TfrmReplace;

// One button of the command palette on the Script page.
struct TPaletteButtonEntry {
    const char* Page; // the palette page's objectName
    const char* Name; // the button's objectName
    TRs Caption;      // its caption
    int32_t Command;  // the command it inserts (TUlvObjectType)
};
// The 45 palette buttons, page by page, left to right.
std::span<const TPaletteButtonEntry> PaletteButtonEntries();

// What the Script page asks of the window around it.
class TScriptPageHost {
  public:
    virtual ~TScriptPageHost() = default;
    // Where a failure that escapes a slot is reported.
    virtual TErrorSink& ErrorSink() = 0;
    // The map-file form: the current map file in, the accepted one out (nothing when the form
    // was cancelled).
    virtual std::optional<QString> EditMapFile(const QString& current) = 0;
};

class TScriptPage : public QWidget, private TDocumentListener {
    Q_OBJECT
  public:
    // The page edits the script text of document: every change the user makes to it (typing,
    // an Edit menu command, a replace, a palette insertion, an edited line) marks the document
    // modified. Every question of the page goes to prompts. Both are kept for the page's life.
    TScriptPage(TMissionDocument& document, TScriptPageHost& host, TFormPrompts& prompts,
                QWidget* parent);
    ~TScriptPage() override;

    TScriptEditor& Editor() { return *editor_; }
    const TScriptEditor& Editor() const { return *editor_; }

    // The Edit menu (objectName mmiEdit); the window puts it into its menu bar. While it is
    // disabled (the Map page is shown) its commands and their keys rest.
    QMenu* EditMenu() const { return mmiEdit; }
    void SetEditMenuEnabled(bool enabled);

    // The palette button with that objectName, or null; running it inserts its command line
    // below the caret (false when there is no such button).
    QPushButton* PaletteButton(QStringView name) const;
    bool PaletteButtonClick(QStringView objectName);
    // Shows the palette's first page (Mission).
    void ShowFirstPalettePage();

    // The tree editor's path into the command dialogs: edits a tree item's object through the
    // dialog of its kind. True after OK, with the fields written back and Edited set; Cancel,
    // and a kind without a dialog, change nothing. Neither the node, the map nor the document's
    // modified mark are touched.
    bool EditTreeObject(TGenericMissionObject& object);
    // The dialogs the palette, the line editing and the tree editor run, and the commands the
    // palette and Edit Current Line run over the editor's lines.
    TDialogRunner& Dialogs();
    TScriptCommands& Commands() { return *scriptCommands_; }

    // The status bar: the caret panel follows the editor's caret; the document's panels show
    // the file's place and the modified mark.
    void ShowCaretPosition();
    void ShowFileStatus(const QString& text);
    void ShowModifiedStatus(const QString& text);

    // After a save from this page: the editor shows the text that was saved, with the caret on
    // its line and column where the new text has them and the view where it was. True when the
    // editor holds the whole text (TScriptEditor::SetScriptUtf8).
    bool ShowSavedScript(const QByteArray& savedUtf8);
    // Puts the caret at the start of the line (counted from 0) and the focus into the editor.
    void ShowLine(qsizetype line);

    // The captions that follow the running language (also of the Find and Replace forms); the
    // palette ends on its Mission page.
    void Retranslate();

  private:
    // The document changed: the editor shows its new script text (a saved text as the page's own
    // script, ShowSavedScript; any other as a new text, one step that cannot be undone), and
    // the document hears whether the editor took all of it; the status bar's panels follow the
    // file name and the modified mark.
    void DocumentChanged(TDocumentChanges what) override;
    std::function<void()> Guarded(const QString& function, std::function<void()> work);
    void BuildPalette();
    void BuildEditMenu();
    void BuildScriptCommands();
    void WireEditCommands();

    // Edit Current Line (the Edit menu's item, Ctrl+E, and the editor popup's): edits the caret
    // line, or the AI attack block around it, through its command's dialog; OK replaces it and
    // marks the document modified.
    void EditCurrentLine();
    // An edit changed the script text: the document is modified; the caret panel follows.
    void TextEdited();

    // The Edit menu's editor commands; each runs the editor's own operation.
    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void SelectAll();
    // Find asks for the search; Find Next and Find Previous search again forward and backward
    // from the caret; Replace asks for the search and the replacement, then match by match.
    void Find();
    void FindNext();
    void FindPrevious();
    void Replace();
    // Searches the editor's bytes where they are, from the byte position `from` (default: the
    // caret), and shows the outcome: a match found is selected, a replacement made and the caret
    // put behind it. The result's positions count bytes.
    TSearchReplaceResult SearchEditor(const QString& search, const QString& replacement,
                                      TSynSearchOptions options,
                                      std::optional<long> from = std::nullopt);
    void SearchWarning(const QString& text);

    TMissionDocument& document_;
    TScriptPageHost& host_;
    TFormPrompts& prompts_;

    QTabWidget* pcMissionEditor = nullptr;
    QWidget* tsMission = nullptr;
    QList<QPushButton*> paletteButtons_; // by PaletteButtonEntries()
    TScriptEditor* editor_ = nullptr;
    TStatusPanels* sbStatusBarScript = nullptr;
    QMenu* pmSynEdit = nullptr;
    QAction* editLinePopupItem_ = nullptr;

    QMenu* mmiEdit = nullptr;
    QAction* editLineMenuItem_ = nullptr;
    QAction* mmiUndo = nullptr;
    QAction* mmiRedo = nullptr;
    QAction* mmiCut = nullptr;
    QAction* mmiCopy = nullptr;
    QAction* mmiPaste = nullptr;
    QAction* mmiSelectAll = nullptr;
    QAction* mmiFind = nullptr;
    QAction* mmiFindNext = nullptr;
    QAction* mmiFindLast = nullptr;
    QAction* mmiReplace = nullptr;

    // The search forms, made once; they keep their values for the run.
    TfrmFind* frmFind = nullptr;
    TfrmReplace* frmReplace = nullptr;
    // Whether the last of Find, Find Next and Find Previous searched backwards.
    bool lastSearchBackwards_ = false;

    // The palette and the line editing over the editor's lines.
    std::unique_ptr<TScriptLineBuffer> scriptLines_;
    std::unique_ptr<TWindowDialogRunner> dialogRunner_;
    std::unique_ptr<TScriptCommands> scriptCommands_;
};

} // namespace ulv
