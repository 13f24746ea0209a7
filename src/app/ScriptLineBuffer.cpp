/*
 * Forwards the line operations to the script editor and keeps no text of its own, so a change made
 * through either side is at once visible to the other.
 */
#include "ScriptLineBuffer.h"

#include "ScriptEditor.h"

#include <algorithm>

namespace ulv {

int32_t TScriptLineBuffer::LineCount() const {
    return editor_.LineCount();
}

QString TScriptLineBuffer::Line(int32_t index) const {
    return editor_.Line(index);
}

void TScriptLineBuffer::InsertLine(int32_t index, const QString& text) {
    editor_.InsertLine(index, text);
}

void TScriptLineBuffer::DeleteLine(int32_t index) {
    editor_.DeleteLine(index);
}

void TScriptLineBuffer::ReplaceLine(int32_t index, const QString& text) {
    editor_.SetLine(index, text);
}

int32_t TScriptLineBuffer::CaretRow() const {
    return editor_.CaretRow();
}

void TScriptLineBuffer::SetCaretRow(int32_t row) {
    const int32_t line = std::clamp(row, 1, std::max(1, editor_.LineCount())) - 1;
    editor_.setCursorPosition(line, 0);
}

void TScriptLineBuffer::BeginEdit() {
    editor_.BeginEdit();
}

void TScriptLineBuffer::EndEdit() {
    editor_.EndEdit();
}

} // namespace ulv
