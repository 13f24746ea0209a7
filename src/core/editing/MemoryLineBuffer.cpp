/*
 * Holds script lines in memory and makes edits to them reversible. Insert, delete and replace each
 * check the index, hand Record what is needed to go back, and then change the list; Undo takes the
 * newest step and plays it backwards. BeginEdit and EndEdit nest through a depth counter, and the
 * changes between the outermost pair share one step.
 */
#include "editing/MemoryLineBuffer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ulv {

TMemoryLineBuffer::TMemoryLineBuffer(QStringList lines, int32_t caretRow)
    : lines_(std::move(lines)) {
    SetCaretRow(caretRow);
}

int32_t TMemoryLineBuffer::LineCount() const {
    return int32_t(lines_.size());
}

// last is inclusive: reading passes LineCount() - 1, which is -1 for an empty buffer and so
// refuses every index, while inserting passes LineCount() to allow appending.
void TMemoryLineBuffer::CheckIndex(int32_t index, int32_t last) const {
    if (index < 0 || index > last)
        throw std::out_of_range("line " + std::to_string(index) + " outside 0 to " +
                                std::to_string(last));
}

QString TMemoryLineBuffer::Line(int32_t index) const {
    CheckIndex(index, LineCount() - 1);
    return lines_[index];
}

void TMemoryLineBuffer::InsertLine(int32_t index, const QString& text) {
    CheckIndex(index, LineCount());
    Record({TChange::TKind::Inserted, index, QString()});
    lines_.insert(index, text);
}

void TMemoryLineBuffer::DeleteLine(int32_t index) {
    CheckIndex(index, LineCount() - 1);
    // Recorded before the removal, while the old text can still be read from the list.
    Record({TChange::TKind::Deleted, index, lines_[index]});
    lines_.removeAt(index);
    SetCaretRow(caretRow_);
}

void TMemoryLineBuffer::ReplaceLine(int32_t index, const QString& text) {
    CheckIndex(index, LineCount() - 1);
    Record({TChange::TKind::Replaced, index, lines_[index]});
    lines_[index] = text;
}

void TMemoryLineBuffer::SetCaretRow(int32_t row) {
    // With no lines the caret row is still 1, because the upper bound never drops below the lower
    // one.
    caretRow_ = std::clamp(row, 1, std::max(1, LineCount()));
}

void TMemoryLineBuffer::BeginEdit() {
    if (depth_++ == 0)
        groupChanged_ = false;
}

void TMemoryLineBuffer::EndEdit() {
    if (depth_ == 0)
        throw std::logic_error("EndEdit without BeginEdit");
    --depth_;
}

void TMemoryLineBuffer::Record(TChange change) {
    // The first change of a group, or any change outside a group, opens an undo step.
    if (depth_ == 0 || !groupChanged_) {
        // Inside a group this sends the later changes to the same step; a group that changes
        // nothing leaves no step behind.
        groupChanged_ = depth_ > 0;
        if (undo_.size() == UndoLimit)
            undo_.removeFirst();
        undo_.append(QList<TChange>());
    }
    undo_.last().append(std::move(change));
}

bool TMemoryLineBuffer::Undo() {
    if (undo_.isEmpty())
        return false;
    const QList<TChange> step = undo_.takeLast();
    for (auto change = step.rbegin(); change != step.rend(); ++change) {
        switch (change->Kind) {
        case TChange::TKind::Inserted:
            lines_.removeAt(change->Index);
            break;
        case TChange::TKind::Deleted:
            lines_.insert(change->Index, change->OldText);
            break;
        case TChange::TKind::Replaced:
            lines_[change->Index] = change->OldText;
            break;
        }
    }
    SetCaretRow(caretRow_);
    return true;
}

void AddTextAtCurrent(TLineBuffer& buffer, const QString& text) {
    TLineEditGroup group(buffer);
    if (buffer.LineCount() == 0) {
        buffer.InsertLine(0, text);
        buffer.SetCaretRow(1);
        return;
    }
    // Rows count from 1 and lines from 0: the line after the caret row has the row's number.
    const int32_t row = buffer.CaretRow();
    buffer.InsertLine(row, text);
    buffer.SetCaretRow(row + 1);
}

} // namespace ulv
