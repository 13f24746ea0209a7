#pragma once

// The document: the one mission the main window edits, as far as the window frame shows it.
// Its file name (CurrentlyEditName, "Untitled" for a mission never saved), its folder
// (CurrentlyEditPath, always ending in the platform separator), whether it has no unsaved
// changes (FileHasSaved) and how its file is stored (FileKind).
//
// The state only holds the values and makes the texts the window shows of them; the mission
// document changes it and tells its listeners (dcFileName, dcModified), which then show the
// texts: the caption in the window frame, the file panels (Script page panel 2, Map page panel
// 4) and the modified panels (Script page panel 1, Map page panel 3).
// The caption is maintitle + " [" + name + "] " while saved and maintitle + " [" + name + "] *"
// while modified; the file panels show folder + name; the modified panels show rsmodified
// while modified and nothing while saved. Texts are read when asked for.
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
    // Name "Untitled", empty folder, saved, encoded.
    TDocumentState() = default;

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
    void SetFileHasSaved(bool saved) { saved_ = saved; }
    void SetFileKind(TMissionFileKind kind) { kind_ = kind; }

    // What the window shows for the current state. The caption as the user reads it: pass it
    // through QtWindowTitle before setWindowTitle.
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
};

} // namespace ulv
