#pragma once

// What the tree editor needs of the main window: the modified mark, the message boxes, the edit
// dialogs of the command kinds, the map-file form and the one-line text prompt. The window
// implements it (TfrmUlvEd); core tests fake it. The tree editor's operations (TreeOps.h,
// TeamOps.h, TreeItemEdit.h) change the tree, its objects and its selection themselves and call
// the host only for these.

#include <QString>

#include <optional>

namespace ulv {

class TGenericMissionObject;
class TPrompts;

class TTreeEditHost {
  public:
    virtual ~TTreeEditHost();

    // Mark the document modified (the window: its document's MarkModified).
    virtual void MarkModified() = 0;
    // The message boxes of the confirmations and refusals.
    virtual TPrompts& Prompts() = 0;
    // The dialog of the object's kind on the tree path: true after OK, with the fields written
    // back and Edited set; Cancel (and a kind without a dialog) changes nothing.
    virtual bool EditObject(TGenericMissionObject& object) = 0;
    // The map-file form preset with current: the accepted name (relative to the game
    // directory), or nothing when it was cancelled.
    virtual std::optional<QString> EditMapFile(const QString& current) = 0;
    // The modal one-line text prompt (CommentInputBox): the text entered when it closes with OK,
    // otherwise defaultText unchanged.
    virtual QString InputBox(const QString& caption, const QString& prompt,
                             const QString& defaultText) = 0;
};

} // namespace ulv
