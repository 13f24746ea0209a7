#pragma once

// The document: the one mission the main window edits, as far as the window frame shows it.
// Its file name (CurrentlyEditName, "Untitled" for a mission never saved), its folder
// (CurrentlyEditPath, always ending in the platform separator), whether it has no unsaved
// changes (FileHasSaved) and how its file is stored (FileKind).
//
// The setters keep the window in step through TDocumentView on every call, also when the
// value does not change:
//   SetCurrentlyEditName  caption and file panels
//   SetCurrentlyEditPath file panels (the caption shows no folder)
//   SetFileHasSaved       file panels, caption and modified panels
// The caption is maintitle + " [" + name + "] " while saved and maintitle + " [" + name + "] *"
// while modified; the file panels show folder + name; the modified panels show rsmodified
// while modified and nothing while saved. Texts are read when a setter runs.
//
// QuerySaveChanges is the one unsaved-changes question, asked before anything that would
// discard the document (close, Exit, language change, New, both opens).

#include "mission/FileKind.h"

#include <QString>

#include <functional>

namespace ulv {

class TPrompts;

// "Untitled": the name of a mission never saved. Never translated.
extern const QString UntitledName;

// Where the document state is shown: the window caption, the file panels (Script page panel
// 2, Map page panel 4) and the modified panels (Script page panel 1, Map page panel 3).
class TDocumentView {
  public:
    virtual ~TDocumentView();
    // The caption as the user reads it; pass it through QtWindowTitle before setWindowTitle.
    virtual void ShowCaption(const QString& caption) = 0;
    virtual void ShowFilePanels(const QString& text) = 0;
    virtual void ShowModifiedPanels(const QString& text) = 0;
};

// What became of the unsaved-changes question.
enum class TSaveChangesAnswer {
    NothingToSave, // the document was saved: no question
    Saved,         // Yes, and the document is saved now
    NotSaved,      // Yes, but the save failed or was cancelled
    Discarded,     // No
    Cancelled,     // Cancel, or the box closed without an answer
};

// The caption text made safe for QWidget::setWindowTitle, which takes "[*]" as the place of
// the modified mark: every "[*]" of the caption (a file name may hold one) is doubled so that
// it shows as written.
QString QtWindowTitle(const QString& caption);

class TDocumentState {
  public:
    // Name "Untitled", empty folder, saved, encoded. Nothing is shown until a setter runs.
    TDocumentState() = default;

    // The view may be null (nothing shown).
    void SetView(TDocumentView* view) { view_ = view; }

    const QString& CurrentlyEditName() const { return name_; }
    const QString& CurrentlyEditPath() const { return path_; }
    bool FileHasSaved() const { return saved_; }
    TMissionFileKind FileKind() const { return kind_; }
    // Folder and name joined: the file the document is tied to.
    QString FullFileName() const { return path_ + name_; }
    bool IsUntitled() const { return name_ == UntitledName; }

    void SetCurrentlyEditName(const QString& name);
    // Adds the platform separator when the folder does not end in one; an empty folder becomes
    // the separator alone.
    void SetCurrentlyEditPath(const QString& path);
    void SetFileHasSaved(bool saved);
    void SetFileKind(TMissionFileKind kind) { kind_ = kind; }

    // What the view shows for the current state.
    QString Caption() const;
    QString FilePanelText() const { return FullFileName(); }
    QString ModifiedPanelText() const;

    // The unsaved-changes question. While the document is saved nothing is asked. Otherwise a
    // Confirmation box with Yes, No and Cancel asks CurrentlyEditName + rswanttosave. Yes runs
    // save (the Save command, which marks the document saved when it succeeds) and the answer
    // then depends on FileHasSaved afterwards. The state itself is not changed here; an open
    // command marks the document saved on Discarded.
    TSaveChangesAnswer AskSaveChanges(TPrompts& prompts, const std::function<void()>& save);
    // True when the caller may go on: nothing to save, saved, or discarded.
    bool QuerySaveChanges(TPrompts& prompts, const std::function<void()>& save);

  private:
    QString name_ = UntitledName;
    QString path_;
    bool saved_ = true;
    TMissionFileKind kind_ = TMissionFileKind::Encoded;
    TDocumentView* view_ = nullptr;
};

} // namespace ulv
