#pragma once

// What the tree editor's operations (TreeOps.h, TeamOps.h, TreeItemEdit.h) need around them: the
// modified mark, and the answers of the user (the message boxes, the edit dialogs of the command
// kinds, the map-file form and the one-line text prompt). The operations change the tree, its
// objects and its selection themselves and call the host only for these. The document runs them
// (TMissionDocument::EditTree) and marks itself; the tree panel gives the answers; core tests
// fake both.

#include <QString>

#include <optional>

namespace ulv {

class TGenericMissionObject;
class TPrompts;

// What the operations ask the user.
class TTreeEditAnswers {
  public:
    virtual ~TTreeEditAnswers();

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

class TTreeEditHost : public TTreeEditAnswers {
  public:
    // Mark the document modified (the document's MarkModified, with what shows on the map).
    virtual void MarkModified() = 0;
};

} // namespace ulv
