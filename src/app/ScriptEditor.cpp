#include "ScriptEditor.h"

#include <QAccessible>
#include <QFont>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace ulv {

QString WithCrLf(const QString& text) {
    QString result;
    result.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            result += u"\r\n"_s;
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            result += u"\r\n"_s;
        } else {
            result += c;
        }
    }
    return result;
}

TScriptEditor::TScriptEditor(QWidget* parent) : QsciScintilla(parent) {
    setObjectName(u"SynEdit"_s);
    SetUp();
}

void TScriptEditor::SetUp() {
    setUtf8(true);
    setEolMode(EolWindows);
    setEolVisibility(false);

    QFont font(u"Courier"_s);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // 16 pixels at the usual 96 dots per inch; Scintilla takes point sizes only.
    font.setPointSize(12);
    setFont(font);
    setColor(Qt::black);
    setPaper(Qt::white);

    // No gutter.
    for (int margin = 0; margin < 5; ++margin)
        setMarginWidth(margin, 0);

    setAutoIndent(true);
    setIndentationsUseTabs(false);
    setTabIndents(true);
    setBackspaceUnindents(true);
    setWhitespaceVisibility(WsVisible);
    SendScintilla(SCI_SETVIRTUALSPACEOPTIONS,
                  static_cast<unsigned long>(SCVS_USERACCESSIBLE | SCVS_RECTANGULARSELECTION));

    // The keyword highlighter goes here: setLexer(...) with the script lexer, whose styles then
    // carry the font and colours set above.

    // The window shows the editor's own popup menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
}

long TScriptEditor::DocumentLength() const {
    return SendScintilla(SCI_GETLENGTH);
}

int TScriptEditor::SciLineCount() const {
    return int(SendScintilla(SCI_GETLINECOUNT));
}

long TScriptEditor::LineStart(int sciLine) const {
    return SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(sciLine));
}

long TScriptEditor::LineEnd(int sciLine) const {
    return SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(sciLine));
}

bool TScriptEditor::EndsWithLineEnd() const {
    const int lines = SciLineCount();
    return lines > 1 && LineStart(lines - 1) == DocumentLength();
}

int TScriptEditor::LineCount() const {
    if (DocumentLength() == 0)
        return 0;
    const int lines = SciLineCount();
    return EndsWithLineEnd() ? lines - 1 : lines;
}

void TScriptEditor::CheckIndex(int index, int count) const {
    if (index < 0 || index >= count)
        throw std::out_of_range("script line index out of range");
}

QString TScriptEditor::Line(int index) const {
    CheckIndex(index, LineCount());
    return text(int(LineStart(index)), int(LineEnd(index)));
}

QStringList TScriptEditor::Lines() const {
    QStringList lines;
    const int count = LineCount();
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines << text(int(LineStart(i)), int(LineEnd(i)));
    return lines;
}

void TScriptEditor::ReplaceRange(long start, long end, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    struct TGroup {
        TScriptEditor& Editor;
        explicit TGroup(TScriptEditor& editor) : Editor(editor) { Editor.BeginEdit(); }
        ~TGroup() { Editor.EndEdit(); }
        TGroup(const TGroup&) = delete;
        TGroup& operator=(const TGroup&) = delete;
    } group(*this);
    SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(start), end);
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(bytes.size()), bytes.constData());
    groupChangedText_ = true;
}

void TScriptEditor::BeginEdit() {
    if (editDepth_++ > 0)
        return;
    beginUndoAction();
    groupChangedText_ = false;
    groupLinesBefore_ = SciLineCount();
    if (!QAccessible::isActive()) {
        // No modification notification at all until the group ends.
        heldEventMask_ = SendScintilla(SCI_GETMODEVENTMASK);
        SendScintilla(SCI_SETMODEVENTMASK, 0ul);
    }
}

void TScriptEditor::EndEdit() {
    // An EndEdit without its BeginEdit has nothing to end.
    if (editDepth_ == 0 || --editDepth_ > 0)
        return;
    endUndoAction();
    if (!heldEventMask_)
        return;
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(*heldEventMask_));
    heldEventMask_.reset();
    if (groupChangedText_) {
        emit textChanged();
        if (SciLineCount() != groupLinesBefore_)
            emit linesChanged();
    }
}

void TScriptEditor::SetScriptText(const QString& text) {
    setText(WithCrLf(text));
}

void TScriptEditor::AppendLine(const QString& line) {
    InsertLine(LineCount(), line);
}

void TScriptEditor::InsertLine(int index, const QString& line) {
    const int count = LineCount();
    CheckIndex(index, count + 1);
    const QString content = WithCrLf(line);
    if (index < count) {
        const long start = LineStart(index);
        ReplaceRange(start, start, content + u"\r\n"_s);
    } else if (count == 0) {
        ReplaceRange(0, DocumentLength(), content);
    } else if (EndsWithLineEnd()) {
        const long end = DocumentLength();
        ReplaceRange(end, end, content + u"\r\n"_s);
    } else {
        const long end = DocumentLength();
        ReplaceRange(end, end, u"\r\n"_s + content);
    }
}

void TScriptEditor::DeleteLine(int index) {
    const int count = LineCount();
    CheckIndex(index, count);
    long start = LineStart(index);
    long end = DocumentLength();
    if (index + 1 < SciLineCount() && (index + 1 < count || EndsWithLineEnd())) {
        // The line and its line end.
        end = LineStart(index + 1);
    } else if (index > 0) {
        // The last line without a line end: it goes with the line end before it.
        start = LineEnd(index - 1);
    }
    ReplaceRange(start, end, QString());
}

void TScriptEditor::SetLine(int index, const QString& line) {
    CheckIndex(index, LineCount());
    ReplaceRange(LineStart(index), LineEnd(index), WithCrLf(line));
}

int TScriptEditor::CaretRow() const {
    const long position = SendScintilla(SCI_GETCURRENTPOS);
    const int line = int(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    return std::clamp(line + 1, 1, std::max(1, LineCount()));
}

void TScriptEditor::SetCaretRow(int row) {
    const int line = std::clamp(row, 1, std::max(1, LineCount())) - 1;
    const long position = SendScintilla(SCI_GETCURRENTPOS);
    const long column = SendScintilla(SCI_GETCOLUMN, static_cast<unsigned long>(position));
    const long target = SendScintilla(SCI_FINDCOLUMN, static_cast<unsigned long>(line), column);
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(target));
}

int TScriptEditor::CaretColumn() const {
    const long position = SendScintilla(SCI_GETCURRENTPOS);
    const int line = int(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    const int characters = int(text(int(LineStart(line)), int(position)).size());
    const long virtualSpace = SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, 0ul);
    return characters + int(virtualSpace) + 1;
}

QString TScriptEditor::CaretLineText() const {
    if (LineCount() == 0)
        return QString();
    return Line(CaretRow() - 1);
}

void TScriptEditor::SetCaretLineText(const QString& line) {
    if (LineCount() == 0)
        InsertLine(0, line);
    else
        SetLine(CaretRow() - 1, line);
}

} // namespace ulv
