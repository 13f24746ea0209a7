#pragma once

// Line-editing helpers over TLineBuffer (ports/LineBuffer.h): one undo step for a scope, and
// the in-memory buffer that tests and benchmarks edit.

#include "ports/LineBuffer.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace ulv {

// One undo step for the length of a scope.
class TLineEditGroup {
  public:
    explicit TLineEditGroup(TLineBuffer& buffer) : buffer_(buffer) { buffer_.BeginEdit(); }
    ~TLineEditGroup() { buffer_.EndEdit(); }
    TLineEditGroup(const TLineEditGroup&) = delete;
    TLineEditGroup& operator=(const TLineEditGroup&) = delete;

  private:
    TLineBuffer& buffer_;
};

// The lines in memory, with an undo history: one step per outermost edit group, or per change
// made outside any group; the last UndoLimit steps are kept. A step records what its changes
// replaced, so recording costs nothing per line of the script.
class TMemoryLineBuffer : public TLineBuffer {
  public:
    TMemoryLineBuffer() = default;
    explicit TMemoryLineBuffer(QStringList lines, int32_t caretRow = 1);

    int32_t LineCount() const override;
    QString Line(int32_t index) const override;
    void InsertLine(int32_t index, const QString& text) override;
    void DeleteLine(int32_t index) override;
    void ReplaceLine(int32_t index, const QString& text) override;
    int32_t CaretRow() const override { return caretRow_; }
    void SetCaretRow(int32_t row) override;
    void BeginEdit() override;
    void EndEdit() override;

    const QStringList& Lines() const { return lines_; }
    // The undo steps recorded so far.
    int UndoSteps() const { return int(undo_.size()); }
    // Goes back one undo step (lines only; the caret is brought inside the lines). False when
    // there is nothing to undo.
    bool Undo();
    // Whether every BeginEdit has had its EndEdit.
    bool Balanced() const { return depth_ == 0; }

    static constexpr int UndoLimit = 100;

  private:
    // One change and what undoes it: an inserted line is removed again, a deleted or replaced
    // line gets its old text back.
    struct TChange {
        enum class TKind { Inserted, Deleted, Replaced } Kind;
        int32_t Index;
        QString OldText;
    };
    void Record(TChange change);
    void CheckIndex(int32_t index, int32_t last) const;

    QStringList lines_;
    int32_t caretRow_ = 1;
    int depth_ = 0;
    bool groupChanged_ = false;
    QList<QList<TChange>> undo_;
};

// Inserts a line below the caret line, or as the first line when there are none, and moves the
// caret onto it. One undo step.
void AddTextAtCurrent(TLineBuffer& buffer, const QString& text);

} // namespace ulv
