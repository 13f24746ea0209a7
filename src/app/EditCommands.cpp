// The Script page's editor commands: the Edit menu's undo, redo, clipboard and select-all items,
// the caret panel, the modified rule, and Find, Find Next, Find Previous and Replace.
//
// Only a change of the text marks the document modified; moving the caret or selecting updates
// the caret panel alone. A search that found nothing is judged by its result, never by whether
// the caret moved.

#include "ScriptPage.h"

#include "FindForm.h"
#include "FormPrompts.h"
#include "ReplaceForm.h"
#include "ScriptEditor.h"
#include "document/MissionDocument.h"
#include "i18n/Strings.h"

#include <QAction>
#include <QMenu>

#include <array>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

// Whether the selection is a match of the search text, compared as the search compares.
bool IsMatch(const QString& selected, const QString& search, TSynSearchOptions options) {
    return !search.isEmpty() &&
           selected.compare(search, options.testFlag(ssoMatchCase) ? Qt::CaseSensitive
                                                                   : Qt::CaseInsensitive) == 0;
}

} // namespace

void TScriptPage::WireEditCommands() {
    frmFind = new TfrmFind(this);
    frmReplace = new TfrmReplace(this);

    connect(editor_, &TScriptEditor::TextEdited, this,
            Guarded(u"Script Change"_s, [this] { TextEdited(); }));
    const auto caretPanel = Guarded(u"Caret Position"_s, [this] { ShowCaretPosition(); });
    connect(editor_, &TScriptEditor::StatusChanged, this, caretPanel);
    connect(editor_, &TScriptEditor::KeyPressed, this, caretPanel);
    connect(editor_, &TScriptEditor::Clicked, this, caretPanel);
    connect(editor_, &TScriptEditor::Entered, this, caretPanel);

    const std::array<std::pair<QAction*, void (TScriptPage::*)()>, 10> commands = {{
        {mmiUndo, &TScriptPage::Undo},
        {mmiRedo, &TScriptPage::Redo},
        {mmiCut, &TScriptPage::Cut},
        {mmiCopy, &TScriptPage::Copy},
        {mmiPaste, &TScriptPage::Paste},
        {mmiSelectAll, &TScriptPage::SelectAll},
        {mmiFind, &TScriptPage::Find},
        {mmiFindNext, &TScriptPage::FindNext},
        {mmiFindLast, &TScriptPage::FindPrevious},
        {mmiReplace, &TScriptPage::Replace},
    }};
    for (const auto& [item, handler] : commands)
        connect(item, &QAction::triggered, this,
                Guarded(item->objectName(), [this, handler] { (this->*handler)(); }));
}

// ---- Edit menu -------------------------------------------------------------------------------

void TScriptPage::Undo() {
    editor_->undo();
    editor_->CheckCaret();
}

void TScriptPage::Redo() {
    editor_->redo();
    editor_->CheckCaret();
}

void TScriptPage::Cut() {
    editor_->cut();
    editor_->CheckCaret();
}

void TScriptPage::Copy() {
    editor_->copy();
}

void TScriptPage::Paste() {
    editor_->paste();
    editor_->CheckCaret();
}

void TScriptPage::SelectAll() {
    editor_->selectAll();
    editor_->CheckCaret();
}

void TScriptPage::TextEdited() {
    // Only the mark: the editor has the text already and must not be given it again.
    document_.MarkModified();
    ShowCaretPosition();
}

// ---- Find and replace ------------------------------------------------------------------------

TSearchReplaceResult TScriptPage::SearchEditor(const QString& search, const QString& replacement,
                                               TSynSearchOptions options,
                                               std::optional<long> from) {
    const long start = from.value_or(editor_->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS));
    const TSearchReplaceResult result =
        SearchReplaceUtf8(editor_->ScriptBytes(), search, replacement, options, start);
    if (result.Changed()) {
        editor_->ReplaceText(long(result.Edit.Start), long(result.Edit.End), result.EditText);
        editor_->SelectBytes(long(result.Caret), long(result.Caret));
    } else if (result.Found) {
        editor_->SelectBytes(long(result.Anchor), long(result.Caret));
    }
    return result;
}

void TScriptPage::SearchWarning(const QString& text) {
    prompts_.MessageDlg(text, TMsgDlgType::Warning, mbOK);
}

void TScriptPage::Find() {
    using enum TRs;
    if (prompts_.ExecModal(*frmFind) != mrOK)
        return;
    const TSearchReplaceResult result =
        SearchEditor(frmFind->FindText(), QString(), frmFind->SearchOptions());
    lastSearchBackwards_ = false;
    if (!result.Found)
        SearchWarning(Rs(umain_rscantfindstart) + frmFind->FindText() + Rs(umain_rscantfindend));
}

void TScriptPage::FindNext() {
    using enum TRs;
    const QString& search = frmFind->FindText();
    TSynSearchOptions options = frmFind->SearchOptions();
    options.setFlag(ssoEntireScope, false);
    // After a backward search the caret stands on the first character of the match it
    // selected: go on behind that match, not into it.
    std::optional<long> from;
    if (lastSearchBackwards_ && IsMatch(editor_->SelectedText(), search, options))
        from = editor_->SendScintilla(QsciScintilla::SCI_GETSELECTIONEND);
    const TSearchReplaceResult result = SearchEditor(search, QString(), options, from);
    if (!result.Found)
        SearchWarning(Rs(umain_rscantfindfbstart) + search + Rs(umain_rscantfindafter));
    lastSearchBackwards_ = false;
}

void TScriptPage::FindPrevious() {
    using enum TRs;
    const QString& search = frmFind->FindText();
    TSynSearchOptions options = frmFind->SearchOptions();
    options.setFlag(ssoEntireScope, false);
    options.setFlag(ssoBackwards, true);
    // After a forward search the caret stands behind the match it selected: look before it.
    std::optional<long> from;
    if (!lastSearchBackwards_ && IsMatch(editor_->SelectedText(), search, options))
        from = editor_->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART);
    const TSearchReplaceResult result = SearchEditor(search, QString(), options, from);
    if (!result.Found)
        SearchWarning(Rs(umain_rscantfindfbstart) + search + Rs(umain_rscantfindbefore));
    lastSearchBackwards_ = true;
}

void TScriptPage::Replace() {
    using enum TRs;
    if (prompts_.ExecModal(*frmReplace) != mrOK)
        return;
    const QString search = frmReplace->FindText();
    const QString replacement = frmReplace->ReplaceText();
    for (;;) {
        const TSearchReplaceResult found =
            SearchEditor(search, QString(), frmReplace->SearchOptions());
        // Only the first search of the command may start at the beginning of the script.
        frmReplace->DropEntireScope();
        if (!found.Found) {
            SearchWarning(u"\""_s + search + Rs(umain_rsnotfound));
            break;
        }
        const int answer = prompts_.MessageDlg(Rs(umain_rsmatchfound), TMsgDlgType::Confirmation,
                                               mbYes | mbNo | mbYesToAll | mbClose);
        // A forward search leaves the anchor on the match's first character.
        const long matchStart = long(found.Anchor);
        if (answer == mrYes) {
            SearchEditor(search, replacement, frmReplace->SearchOptions() | ssoReplace, matchStart);
        } else if (answer == mrNo) {
            // The caret stands behind the declined match; the next search starts there.
        } else if (answer == mrYesToAll) {
            SearchEditor(search, replacement, frmReplace->SearchOptions() | ssoReplaceAll,
                         matchStart);
            break;
        } else {
            break;
        }
    }
    // The next match behind the caret, if any, ends up selected.
    SearchEditor(search, replacement, frmReplace->SearchOptions());
}

} // namespace ulv
