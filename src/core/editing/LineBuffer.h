#pragma once

// The script text as the command palette and the line editing see it: numbered lines, a caret
// row and undo grouping. The app implements it over the script editor widget; tests and
// benchmarks use TMemoryLineBuffer.
//
// Line indexes count from 0, the caret row from 1 (row r is line r - 1). An empty document has
// no lines. Every index passed in must lie inside the lines (0 to LineCount() - 1; InsertLine
// also takes LineCount(), which appends); outside is a programming error of the caller.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace ulv {

class TLineBuffer {
  public:
    virtual ~TLineBuffer();

    virtual int32_t LineCount() const = 0;
    virtual QString Line(int32_t index) const = 0;
    // Inserts a line before line `index`; index LineCount() appends.
    virtual void InsertLine(int32_t index, const QString& text) = 0;
    virtual void DeleteLine(int32_t index) = 0;
    virtual void ReplaceLine(int32_t index, const QString& text) = 0;

    // The caret row, 1 to LineCount() (1 when there are no lines).
    virtual int32_t CaretRow() const = 0;
    // Moves the caret to the start of a row; a row outside 1 to LineCount() is brought inside.
    virtual void SetCaretRow(int32_t row) = 0;

    // Everything between BeginEdit and the matching EndEdit is one undo step. Pairs may nest;
    // the outermost pair makes the step.
    virtual void BeginEdit() = 0;
    virtual void EndEdit() = 0;
};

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
