#pragma once

// The script editor's text as the command palette and the line editing see it (TLineBuffer):
// lines counted from 0, the caret row from 1, and one undo step per outermost edit group.
// Inserted lines take the editor's CR LF line end; an empty text has no lines.

#include "editing/MemoryLineBuffer.h"

namespace ulv {

class TScriptEditor;

class TScriptLineBuffer : public TLineBuffer {
  public:
    explicit TScriptLineBuffer(TScriptEditor& editor) : editor_(editor) {}

    int32_t LineCount() const override;
    QString Line(int32_t index) const override;
    void InsertLine(int32_t index, const QString& text) override;
    void DeleteLine(int32_t index) override;
    void ReplaceLine(int32_t index, const QString& text) override;
    int32_t CaretRow() const override;
    // Puts the caret at the start of the row and scrolls it into view.
    void SetCaretRow(int32_t row) override;
    void BeginEdit() override;
    void EndEdit() override;

  private:
    TScriptEditor& editor_;
};

} // namespace ulv
