#pragma once

// The script text as the command palette and the line editing see it: numbered lines, a caret
// row and undo grouping. The app implements it over the script editor widget; tests and
// benchmarks use TMemoryLineBuffer.
//
// Line indexes count from 0, the caret row from 1 (row r is line r - 1). An empty document has
// no lines. Every index passed in must lie inside the lines (0 to LineCount() - 1; InsertLine
// also takes LineCount(), which appends); outside is a programming error of the caller.

#include <QString>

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

} // namespace ulv
