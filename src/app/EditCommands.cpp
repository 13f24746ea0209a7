// The Script page's editor commands: the Edit menu's undo, redo, clipboard and select-all items,
// the caret panel, the modified rule, and Find, Find Next, Find Previous and Replace.
//
// Only a change of the text marks the document modified; moving the caret or selecting updates
// the caret panel alone. A search that found nothing is judged by its result, never by whether
// the caret moved.

#include "MainWindow.h"

#include "FindForm.h"
#include "ReplaceForm.h"
#include "ScriptEditor.h"
#include "i18n/Strings.h"

#include <QAction>
#include <QMenu>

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

void TfrmUlvEd::WireEditCommands() {
    frmFind = new TfrmFind(this);
    frmReplace = new TfrmReplace(this);

    connect(Editor(), &TScriptEditor::TextEdited, this,
            Guarded(u"Script Change"_s, [this] { ScriptEdited(); }));
    const auto caretPanel = Guarded(u"Caret Position"_s, [this] { ShowCaretPosition(); });
    connect(Editor(), &TScriptEditor::StatusChanged, this, caretPanel);
    connect(Editor(), &TScriptEditor::KeyPressed, this, caretPanel);
    connect(Editor(), &TScriptEditor::Clicked, this, caretPanel);
    connect(Editor(), &TScriptEditor::Entered, this, caretPanel);

    const std::array<std::pair<QAction*, void (TfrmUlvEd::*)()>, 10> commands = {{
        {mmiUndo, &TfrmUlvEd::mmiUndoClick},
        {mmiRedo, &TfrmUlvEd::mmiRedoClick},
        {mmiCut, &TfrmUlvEd::mmiCutClick},
        {mmiCopy, &TfrmUlvEd::mmiCopyClick},
        {mmiPaste, &TfrmUlvEd::mmiPasteClick},
        {mmiSelectAll, &TfrmUlvEd::mmiSelectAllClick},
        {mmiFind, &TfrmUlvEd::mmiFindClick},
        {mmiFindNext, &TfrmUlvEd::mmiFindNextClick},
        {mmiFindLast, &TfrmUlvEd::mmiFindLastClick},
        {mmiReplace, &TfrmUlvEd::mmiReplaceClick},
    }};
    for (const auto& [item, handler] : commands) {
        item->setEnabled(true);
        connect(item, &QAction::triggered, this,
                Guarded(item->objectName(), [this, handler] { (this->*handler)(); }));
    }
}

// ---- Edit menu -------------------------------------------------------------------------------

void TfrmUlvEd::mmiUndoClick() {
    Editor()->undo();
    Editor()->CheckCaret();
}

void TfrmUlvEd::mmiRedoClick() {
    Editor()->redo();
    Editor()->CheckCaret();
}

void TfrmUlvEd::mmiCutClick() {
    Editor()->cut();
    Editor()->CheckCaret();
}

void TfrmUlvEd::mmiCopyClick() {
    Editor()->copy();
}

void TfrmUlvEd::mmiPasteClick() {
    Editor()->paste();
    Editor()->CheckCaret();
}

void TfrmUlvEd::mmiSelectAllClick() {
    Editor()->selectAll();
    Editor()->CheckCaret();
}

void TfrmUlvEd::ScriptEdited() {
    // Only the mark: the page has the text already and must not be given it again.
    document_->MarkModified();
    ShowCaretPosition();
}

// ---- Find and replace ------------------------------------------------------------------------

TSearchReplaceResult TfrmUlvEd::SearchEditor(const QString& search, const QString& replacement,
                                             TSynSearchOptions options,
                                             std::optional<TTextPos> from) {
    const TSearchReplaceResult result = SearchReplace(Editor()->ScriptText(), search, replacement,
                                                      options, from.value_or(Editor()->CaretPos()));
    if (result.Changed()) {
        Editor()->ReplaceText(result.EditFrom, result.EditTo, result.EditText);
        Editor()->SelectText(result.CaretPos, result.CaretPos);
    } else if (result.Found) {
        Editor()->SelectText(result.AnchorPos, result.CaretPos);
    }
    return result;
}

void TfrmUlvEd::SearchWarning(const QString& text) {
    Prompts().MessageDlg(text, TMsgDlgType::Warning, mbOK);
}

void TfrmUlvEd::mmiFindClick() {
    using enum TRs;
    if (Prompts().ExecModal(*frmFind) != mrOK)
        return;
    const TSearchReplaceResult result =
        SearchEditor(frmFind->FindText(), QString(), frmFind->SearchOptions());
    LastSearchBackwards = false;
    if (!result.Found)
        SearchWarning(Rs(umain_rscantfindstart) + frmFind->FindText() + Rs(umain_rscantfindend));
}

void TfrmUlvEd::mmiFindNextClick() {
    using enum TRs;
    const QString& search = frmFind->FindText();
    TSynSearchOptions options = frmFind->SearchOptions();
    options.setFlag(ssoEntireScope, false);
    // After a backward search the caret stands on the first character of the match it
    // selected: go on behind that match, not into it.
    std::optional<TTextPos> from;
    if (LastSearchBackwards && IsMatch(Editor()->selectedText(), search, options))
        from = Editor()->CharPosition(Editor()->SendScintilla(QsciScintilla::SCI_GETSELECTIONEND));
    const TSearchReplaceResult result = SearchEditor(search, QString(), options, from);
    if (!result.Found)
        SearchWarning(Rs(umain_rscantfindfbstart) + search + Rs(umain_rscantfindafter));
    LastSearchBackwards = false;
}

void TfrmUlvEd::mmiFindLastClick() {
    using enum TRs;
    const QString& search = frmFind->FindText();
    TSynSearchOptions options = frmFind->SearchOptions();
    options.setFlag(ssoEntireScope, false);
    options.setFlag(ssoBackwards, true);
    // After a forward search the caret stands behind the match it selected: look before it.
    std::optional<TTextPos> from;
    if (!LastSearchBackwards && IsMatch(Editor()->selectedText(), search, options))
        from =
            Editor()->CharPosition(Editor()->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART));
    const TSearchReplaceResult result = SearchEditor(search, QString(), options, from);
    if (!result.Found)
        SearchWarning(Rs(umain_rscantfindfbstart) + search + Rs(umain_rscantfindbefore));
    LastSearchBackwards = true;
}

void TfrmUlvEd::mmiReplaceClick() {
    using enum TRs;
    if (Prompts().ExecModal(*frmReplace) != mrOK)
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
        const int answer = Prompts().MessageDlg(Rs(umain_rsmatchfound), TMsgDlgType::Confirmation,
                                                mbYes | mbNo | mbYesToAll | mbClose);
        // A forward search leaves the anchor on the match's first character.
        const TTextPos matchStart = found.AnchorPos;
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
