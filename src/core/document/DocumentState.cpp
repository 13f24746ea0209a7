/*
 * Turns the document's name, folder and saved flag into window texts, and settles whether unsaved
 * changes may be dropped. The setters only store values; telling listeners is left to the caller.
 * QuerySaveChanges reduces the answer of AskSaveChanges to going on or stopping.
 */
#include "document/DocumentState.h"

#include "i18n/Strings.h"
#include "platform/ProgramFolder.h"
#include "ports/Prompts.h"

using namespace Qt::StringLiterals;

namespace ulv {

const QString UntitledName = u"Untitled"_s;

// Apply this once, to the plain caption: "a[*]b" becomes "a[*][*]b", and a second pass would
// double the marks again.
QString QtWindowTitle(const QString& caption) {
    QString title = caption;
    title.replace(u"[*]"_s, u"[*][*]"_s);
    return title;
}

QString TDocumentState::Caption() const {
    return Rs(TRs::umain_maintitle) + u" ["_s + name_ + (saved_ ? u"] "_s : u"] *"_s);
}

QString TDocumentState::ModifiedPanelText() const {
    return saved_ ? QString() : Rs(TRs::umain_rsmodified);
}

void TDocumentState::SetCurrentlyEditName(const QString& name) {
    name_ = name;
}

void TDocumentState::SetCurrentlyEditPath(const QString& path) {
    path_ = WithTrailingSeparator(path);
}

TSaveChangesAnswer TDocumentState::AskSaveChanges(TPrompts& prompts,
                                                  const std::function<void()>& save) {
    if (saved_)
        return TSaveChangesAnswer::NothingToSave;
    const int answer = prompts.MessageDlg(name_ + Rs(TRs::umain_rswanttosave),
                                          TMsgDlgType::Confirmation, mbYes | mbNo | mbCancel);
    switch (answer) {
    case mrYes:
        if (save)
            save();
        // The callback returns nothing, so the flag it leaves behind tells success; an empty
        // callback therefore ends as NotSaved.
        return saved_ ? TSaveChangesAnswer::Saved : TSaveChangesAnswer::NotSaved;
    case mrNo:
        return TSaveChangesAnswer::Discarded;
    default:
        return TSaveChangesAnswer::Cancelled;
    }
}

bool TDocumentState::QuerySaveChanges(TPrompts& prompts, const std::function<void()>& save) {
    switch (AskSaveChanges(prompts, save)) {
    case TSaveChangesAnswer::NothingToSave:
    case TSaveChangesAnswer::Saved:
    case TSaveChangesAnswer::Discarded:
        return true;
    // A save that did not succeed stops the caller just as Cancel does.
    case TSaveChangesAnswer::NotSaved:
    case TSaveChangesAnswer::Cancelled:
        break;
    }
    return false;
}

} // namespace ulv
