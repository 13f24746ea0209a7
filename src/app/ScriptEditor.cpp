#include "ScriptEditor.h"

#include "ScriptLexer.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAccessible>
#include <QByteArrayView>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopeGuard>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

// The invisible marker on lines the user edited, whose trailing blanks go when the caret leaves.
constexpr int EditedLineMarker = 20;

// Whether every line end of the text (UTF-16 units, or UTF-8 bytes: no byte of a multi-byte
// character is a CR or an LF) is CR LF already: every LF follows a CR and every CR is followed
// by an LF.
template <class Unit> bool AllLineEndsCrLf(const Unit* data, qsizetype size) {
    if (size == 0)
        return true;
    if (data[0] == Unit('\n') || data[size - 1] == Unit('\r'))
        return false;
    // Position i holds an LF exactly when position i - 1 holds a CR. Masks of the width of the
    // units let the compiler compare a vector of them at a time.
    Unit mismatch = 0;
    for (qsizetype i = 1; i < size; ++i) {
        const auto lf = Unit(-Unit(data[i] == Unit('\n')));
        const auto cr = Unit(-Unit(data[i - 1] == Unit('\r')));
        mismatch |= Unit(lf ^ cr);
    }
    return mismatch == 0;
}

} // namespace

QString WithCrLf(const QString& text) {
    // A text whose line ends are all CR LF already (the writer's, the editor's) is handed back
    // as it is; otherwise the text between line ends is copied in runs, not character by
    // character.
    if (AllLineEndsCrLf(reinterpret_cast<const char16_t*>(text.constData()), text.size()))
        return text;
    const QStringView all(text);
    // The first line end that is not CR LF.
    const char16_t* const data = all.utf16();
    const qsizetype size = all.size();
    qsizetype next = size;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i];
        if (c > u'\r' || (c != u'\r' && c != u'\n'))
            continue;
        if (c == u'\n' || i + 1 == size || data[i + 1] != u'\n') {
            next = i;
            break;
        }
        ++i; // the LF of this CR LF
    }
    QString result;
    result.reserve(text.size() + text.size() / 16);
    qsizetype runStart = 0;
    for (qsizetype i = next; i < all.size(); ++i) {
        const QChar c = all[i];
        if (c != u'\r' && c != u'\n')
            continue;
        result.append(all.sliced(runStart, i - runStart));
        result.append(u"\r\n");
        if (c == u'\r' && i + 1 < all.size() && all[i + 1] == u'\n')
            ++i;
        runStart = i + 1;
    }
    result.append(all.sliced(runStart));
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

    // The keyword highlighter; its styles carry the font set above.
    setLexer(new TScriptLexer(font, this));

    // Redo also on the keys that other editors use for it (Shift+Alt+Backspace in
    // keyPressEvent: a command takes two keys at most).
    if (QsciCommand* redo = standardCommands()->find(QsciCommand::Redo))
        redo->setAlternateKey(
            QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z).toCombined());

    SendScintilla(SCI_MARKERDEFINE, static_cast<unsigned long>(EditedLineMarker),
                  static_cast<long>(SC_MARK_EMPTY));
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int linesAdded, int, int, int,
                   int, int) { OnModified(position, type, length, linesAdded); });
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this,
            [this](int) { CheckStatus(TTrim::Later); });

    // The window shows the editor's own popup menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void TScriptEditor::PrepareGlyphs() {
    // A comment line is drawn bold, a quoted text regular (ScriptLexer.h); each holds every
    // printable ASCII character but the quote, which the first line holds.
    QString ascii;
    for (char16_t c = u' '; c <= u'~'; ++c)
        if (c != u'"')
            ascii += QChar(c);
    TScriptEditor editor;
    editor.SetScriptText(u"// \""_s + ascii + u"\r\n\""_s + ascii + u"\"\r\n"_s);
    const long charWidth =
        editor.SendScintilla(SCI_TEXTWIDTH, static_cast<unsigned long>(STYLE_DEFAULT), "W");
    const long lineHeight = editor.SendScintilla(SCI_TEXTHEIGHT, 0ul);
    editor.resize(int(charWidth * (ascii.size() + 8)), int(3 * lineHeight));
    // The glyphs are kept by the font for the kind of surface drawn on: the window's.
    QImage image(editor.size(), QImage::Format_ARGB32_Premultiplied);
    editor.render(&image);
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

QString TScriptEditor::RangeText(long start, long end) const {
    // Decoded where the bytes are, with their length: QsciScintilla::text() ends its texts at the
    // first NUL. Scintilla moves its gap out of the range when the gap lies inside it.
    if (end <= start)
        return {};
    const auto* const held = reinterpret_cast<const char*>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
    if (!held)
        return {};
    return QString::fromUtf8(held, qsizetype(end - start));
}

QByteArrayView TScriptEditor::ScriptBytes() const {
    const long length = DocumentLength();
    const auto* const held = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
    return held ? QByteArrayView(held, qsizetype(length)) : QByteArrayView();
}

QString TScriptEditor::ScriptText() const {
    return RangeText(0, DocumentLength());
}

QString TScriptEditor::SelectedText() const {
    return RangeText(SendScintilla(SCI_GETSELECTIONSTART), SendScintilla(SCI_GETSELECTIONEND));
}

QString TScriptEditor::Line(int index) const {
    CheckIndex(index, LineCount());
    return RangeText(LineStart(index), LineEnd(index));
}

QStringList TScriptEditor::Lines() const {
    QStringList lines;
    const int count = LineCount();
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines << RangeText(LineStart(i), LineEnd(i));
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

void TScriptEditor::ProgramReplaceRange(long start, long end, const QString& text) {
    ++programChange_;
    ReplaceRange(start, end, text);
    --programChange_;
}

bool TScriptEditor::SetScriptText(const QString& text) {
    // One fill without an undo history (setText would clear it afterwards anyway: the old text
    // is not kept for an undo that cannot happen) and without a modification notification for
    // the old and the new text; textChanged and linesChanged come once, as after an edit group.
    return SetScriptUtf8(text.toUtf8());
}

bool TScriptEditor::SetScriptUtf8(const QByteArray& utf8) {
    // Checked as bytes (half the memory of the characters to look at); a text with other line
    // ends is converted with CR LF.
    QByteArray converted;
    if (!AllLineEndsCrLf(reinterpret_cast<const unsigned char*>(utf8.constData()), utf8.size()))
        converted = WithCrLf(QString::fromUtf8(utf8)).toUtf8();
    const QByteArray& bytes = converted.isNull() ? utf8 : converted;
    if (Holds(bytes)) {
        // The editor holds this text already (a switch back to the Script page after nothing
        // changed): what the fill does besides the text is done without filling it again.
        SendScintilla(SCI_SETEMPTYSELECTION, 0ul);
        SendScintilla(SCI_SETFIRSTVISIBLELINE, 0ul);
        SendScintilla(SCI_EMPTYUNDOBUFFER);
        emit textChanged();
        SendScintilla(SCI_MARKERDELETEALL, static_cast<unsigned long>(EditedLineMarker));
        editedLines_.clear();
        return true;
    }
    const int linesBefore = SciLineCount();
    ++programChange_;
    const bool readOnly = isReadOnly();
    if (readOnly)
        setReadOnly(false);
    const long eventMask = SendScintilla(SCI_GETMODEVENTMASK);
    const bool quiet = !QAccessible::isActive();
    if (quiet)
        SendScintilla(SCI_SETMODEVENTMASK, 0ul);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0ul);
    // Filled by length: a NUL in the text is a character like any other (SCI_SETTEXT would end
    // the text there).
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(bytes.size()), bytes.constData());
    SendScintilla(SCI_SETEMPTYSELECTION, 0ul);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1ul);
    if (quiet)
        SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask));
    if (readOnly)
        setReadOnly(true);
    --programChange_;
    if (quiet) {
        emit textChanged();
        if (SciLineCount() != linesBefore)
            emit linesChanged();
    }
    SendScintilla(SCI_MARKERDELETEALL, static_cast<unsigned long>(EditedLineMarker));
    editedLines_.clear();
    return Holds(bytes);
}

QString TScriptEditor::ScriptTextWithCrLf() const {
    const long length = DocumentLength();
    if (length <= 0)
        return {};
    // The document's bytes in one piece, read where they are: no copy besides the decoded text.
    const auto* const held = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
    if (!held)
        return WithCrLf(ScriptText());
    QString text = QString::fromUtf8(held, qsizetype(length));
    if (!AllLineEndsCrLf(reinterpret_cast<const unsigned char*>(held), qsizetype(length)))
        return WithCrLf(text);
    return text;
}

bool TScriptEditor::Holds(const QByteArray& bytes) const {
    if (DocumentLength() != bytes.size())
        return false;
    // The document's bytes in one piece, read where they are.
    const auto* const held = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
    return held && std::memcmp(held, bytes.constData(), std::size_t(bytes.size())) == 0;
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
        ProgramReplaceRange(start, start, content + u"\r\n"_s);
    } else if (count == 0) {
        ProgramReplaceRange(0, DocumentLength(), content);
    } else if (EndsWithLineEnd()) {
        const long end = DocumentLength();
        ProgramReplaceRange(end, end, content + u"\r\n"_s);
    } else {
        const long end = DocumentLength();
        ProgramReplaceRange(end, end, u"\r\n"_s + content);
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
    ProgramReplaceRange(start, end, QString());
}

void TScriptEditor::SetLine(int index, const QString& line) {
    CheckIndex(index, LineCount());
    ProgramReplaceRange(LineStart(index), LineEnd(index), WithCrLf(line));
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
    const int characters = int(RangeText(LineStart(line), position).size());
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

// ---- Positions for searching ---------------------------------------------------------------

long TScriptEditor::BytePosition(TTextPos pos) const {
    if (pos.Line >= SciLineCount())
        return DocumentLength();
    const int line = int(std::max<qsizetype>(pos.Line, 0));
    const long start = LineStart(line);
    if (pos.Column <= 0)
        return start;
    const QString content = RangeText(start, LineEnd(line));
    return start + long(Utf8Length(QStringView(content).first(
                       std::min<qsizetype>(pos.Column, content.size()))));
}

TTextPos TScriptEditor::CharPosition(long bytePosition) const {
    bytePosition = std::clamp(bytePosition, 0L, DocumentLength());
    const int line =
        int(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(bytePosition)));
    return {line, RangeText(LineStart(line), bytePosition).size()};
}

TTextPos TScriptEditor::CaretPos() const {
    return CharPosition(SendScintilla(SCI_GETCURRENTPOS));
}

void TScriptEditor::SelectText(TTextPos anchor, TTextPos caret) {
    SelectBytes(BytePosition(anchor), BytePosition(caret));
}

void TScriptEditor::SelectBytes(long anchor, long caret) {
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
    CheckStatus(TTrim::Now);
}

void TScriptEditor::ReplaceText(long start, long end, const QString& text) {
    end = std::max(start, end);
    ++commandChange_;
    // Inside the edit group the modification notifications that raise TextEdited are held back
    // (unless an assistive technology listens): raise it here instead.
    const bool held = !QAccessible::isActive();
    ReplaceRange(start, end, text);
    --commandChange_;
    if (held)
        emit TextEdited();
}

// ---- Edits, caret and trailing blanks ------------------------------------------------------

void TScriptEditor::OnModified(int position, int type, int, int linesAdded) {
    if (!(type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)) || programChange_ > 0)
        return;
    if (type & (SC_PERFORMED_UNDO | SC_PERFORMED_REDO)) {
        // Undo and redo put back what was there; trimming now would also end the redo.
        SendScintilla(SCI_MARKERDELETEALL, static_cast<unsigned long>(EditedLineMarker));
        editedLines_.clear();
    } else if (commandChange_ == 0) {
        const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
        MarkEdited(line);
        if ((type & SC_MOD_INSERTTEXT) && linesAdded > 0)
            MarkEdited(line + linesAdded);
    }
    emit TextEdited();
}

void TScriptEditor::MarkEdited(long line) {
    const long markers = SendScintilla(SCI_MARKERGET, static_cast<unsigned long>(line));
    if (markers & (1L << EditedLineMarker))
        return;
    const long handle = SendScintilla(SCI_MARKERADD, static_cast<unsigned long>(line),
                                      static_cast<long>(EditedLineMarker));
    if (handle >= 0)
        editedLines_.push_back(int(handle));
}

void TScriptEditor::TrimEditedLines() {
    if (editedLines_.empty())
        return;
    const long caretLine = SendScintilla(
        SCI_LINEFROMPOSITION, static_cast<unsigned long>(SendScintilla(SCI_GETCURRENTPOS)));
    std::vector<int> kept;
    for (const int handle : std::exchange(editedLines_, {})) {
        const long line =
            SendScintilla(SCI_MARKERLINEFROMHANDLE, static_cast<unsigned long>(handle));
        if (line < 0)
            continue; // the line went
        if (line == caretLine) {
            kept.push_back(handle);
            continue;
        }
        SendScintilla(SCI_MARKERDELETEHANDLE, static_cast<unsigned long>(handle));
        const long start = LineStart(int(line));
        const long end = LineEnd(int(line));
        long from = end;
        while (from > start) {
            const long c = SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(from - 1));
            if (c != ' ' && c != '\t')
                break;
            --from;
        }
        if (from < end) {
            ++commandChange_;
            ReplaceRange(from, end, QString());
            --commandChange_;
        }
    }
    editedLines_.insert(editedLines_.end(), kept.begin(), kept.end());
}

void TScriptEditor::CheckStatus(TTrim trim) {
    if (trim == TTrim::Now) {
        TrimEditedLines();
    } else if (trim == TTrim::Later && !editedLines_.empty() && !trimQueued_) {
        // Called while the editor paints: the text may not change now.
        trimQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                trimQueued_ = false;
                CheckStatus(TTrim::Now);
            },
            Qt::QueuedConnection);
    }
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long anchor = SendScintilla(SCI_GETANCHOR);
    const long caretVirtual = SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, 0ul);
    const long anchorVirtual = SendScintilla(SCI_GETSELECTIONNANCHORVIRTUALSPACE, 0ul);
    if (caret == lastCaret_ && anchor == lastAnchor_ && caretVirtual == lastCaretVirtual_ &&
        anchorVirtual == lastAnchorVirtual_)
        return;
    lastCaret_ = caret;
    lastAnchor_ = anchor;
    lastCaretVirtual_ = caretVirtual;
    lastAnchorVirtual_ = anchorVirtual;
    emit StatusChanged();
}

// ---- Pasting and dropping ------------------------------------------------------------------

void TScriptEditor::paste() {
    InsertingMimeText([this] { QsciScintilla::paste(); });
}

void TScriptEditor::dropEvent(QDropEvent* event) {
    InsertingMimeText([&] { QsciScintilla::dropEvent(event); });
}

void TScriptEditor::InsertingMimeText(const std::function<void()>& insert) {
    if (insertingMimeText_) {
        insert();
        return;
    }
    insertingMimeText_ = true;
    const auto done = qScopeGuard([this] {
        insertingMimeText_ = false;
        RestoreNuls();
    });
    insert();
}

QByteArray TScriptEditor::fromMimeData(const QMimeData* source, bool& rectangular) const {
    QByteArray text = QsciScintilla::fromMimeData(source, rectangular);
    if (!insertingMimeText_ || nulStandIn_ || !text.contains('\0'))
        return text;
    QByteArray standIn = NulStandIn(text);
    if (standIn.isEmpty())
        return text;
    // The undo step begins before Scintilla's own for the insertion and ends after the NULs
    // are back (RestoreNuls).
    SendScintilla(SCI_BEGINUNDOACTION);
    text.replace('\0', standIn);
    nulStandIn_ = std::move(standIn);
    return text;
}

QByteArray TScriptEditor::NulStandIn(const QByteArray& text) const {
    const auto* const held = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
    const QByteArrayView script(held, held ? qsizetype(DocumentLength()) : 0);
    // A character of the private use area: no script is likely to hold one.
    for (char16_t c = 0xE000; c <= 0xF8FF; ++c) {
        const QByteArray candidate = QString(QChar(c)).toUtf8();
        if (!text.contains(candidate) && !script.contains(candidate))
            return candidate;
    }
    return {};
}

void TScriptEditor::RestoreNuls() {
    if (!nulStandIn_)
        return;
    const QByteArray standIn = *std::exchange(nulStandIn_, std::nullopt);
    std::vector<long> found;
    if (const auto* const held =
            reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER))) {
        const QByteArrayView script(held, qsizetype(DocumentLength()));
        for (qsizetype at = script.indexOf(standIn); at >= 0;
             at = script.indexOf(standIn, at + standIn.size()))
            found.push_back(long(at));
    }
    if (!found.empty()) {
        // The selections as the insertion left them, each end moved back by what the stand-ins
        // before it lose (Scintilla would leave a caret right behind a stand-in in front of the
        // NUL that replaces it).
        const long shrink = long(standIn.size()) - 1;
        const auto moved = [&](long position) {
            const auto before =
                std::upper_bound(found.begin(), found.end(), position - long(standIn.size()));
            return position - shrink * long(before - found.begin());
        };
        std::vector<std::pair<long, long>> selections;
        const long count = SendScintilla(SCI_GETSELECTIONS);
        for (long n = 0; n < count; ++n) {
            const auto index = static_cast<unsigned long>(n);
            selections.emplace_back(moved(SendScintilla(SCI_GETSELECTIONNCARET, index)),
                                    moved(SendScintilla(SCI_GETSELECTIONNANCHOR, index)));
        }
        // Part of the paste or drop, which has said that it edited: the NULs go in as one
        // group, and the edit is said once more after it (as ReplaceText does).
        ++commandChange_;
        const bool held = !QAccessible::isActive();
        BeginEdit();
        static const char nul = '\0';
        for (auto at = found.rbegin(); at != found.rend(); ++at) {
            SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(*at),
                          *at + long(standIn.size()));
            SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(1), &nul);
        }
        for (std::size_t n = 0; n < selections.size(); ++n) {
            SendScintilla(SCI_SETSELECTIONNCARET, n, selections[n].first);
            SendScintilla(SCI_SETSELECTIONNANCHOR, n, selections[n].second);
        }
        groupChangedText_ = true;
        EndEdit();
        --commandChange_;
        if (held)
            emit TextEdited();
    }
    SendScintilla(SCI_ENDUNDOACTION);
}

// ---- Keys and mouse ------------------------------------------------------------------------

void TScriptEditor::keyPressEvent(QKeyEvent* event) {
    emit KeyPressed();
    if (event->key() == Qt::Key_Backspace &&
        event->modifiers() == (Qt::ShiftModifier | Qt::AltModifier)) {
        redo();
        event->accept();
    } else {
        // The paste key pastes as paste() does.
        InsertingMimeText([&] { QsciScintilla::keyPressEvent(event); });
    }
    CheckStatus(TTrim::Now);
}

// While a mouse button goes down and moves (selecting, or dragging text away) no line is trimmed;
// the lines left are trimmed when it goes up. A right click moves the caret before the popup menu
// opens (the menu takes the button's release): the line it left is trimmed at once.
void TScriptEditor::mousePressEvent(QMouseEvent* event) {
    const bool right = event->button() == Qt::RightButton;
    if (right)
        PlaceCaretForPopup(event->position().toPoint());
    // A middle click pastes the selection's text where the window system has one.
    InsertingMimeText([&] { QsciScintilla::mousePressEvent(event); });
    CheckStatus(right ? TTrim::Now : TTrim::No);
}

void TScriptEditor::PlaceCaretForPopup(QPoint at) {
    const auto x = static_cast<unsigned long>(std::max(at.x(), 0));
    const auto y = static_cast<long>(std::max(at.y(), 0));
    // A click on selected text keeps the selection: the menu's commands act on it.
    const long under = SendScintilla(SCI_CHARPOSITIONFROMPOINT, x, y);
    const long selections = SendScintilla(SCI_GETSELECTIONS);
    for (long n = 0; n < selections; ++n) {
        const auto index = static_cast<unsigned long>(n);
        const long start = SendScintilla(SCI_GETSELECTIONNSTART, index);
        const long end = SendScintilla(SCI_GETSELECTIONNEND, index);
        if (start <= under && under < end)
            return;
    }
    // Elsewhere the caret goes where a left click puts it: the nearest place between two
    // characters, or beyond the end of the line (virtual space) as far as the click.
    const long position = SendScintilla(SCI_POSITIONFROMPOINT, x, y);
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    long virtualSpace = 0;
    if (position == lineEnd) {
        const long space =
            SendScintilla(SCI_TEXTWIDTH, static_cast<unsigned long>(STYLE_DEFAULT), " ");
        const long beyond =
            at.x() - SendScintilla(SCI_POINTXFROMPOSITION, 0ul, static_cast<long>(lineEnd));
        if (space > 0 && beyond > 0)
            virtualSpace = (beyond + space / 2) / space;
    }
    SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(position));
    SendScintilla(SCI_SETSELECTIONNCARETVIRTUALSPACE, 0ul, virtualSpace);
    SendScintilla(SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0ul, virtualSpace);
}

void TScriptEditor::mouseMoveEvent(QMouseEvent* event) {
    QsciScintilla::mouseMoveEvent(event);
    if (event->buttons() != Qt::NoButton)
        CheckStatus(TTrim::No);
}

void TScriptEditor::mouseReleaseEvent(QMouseEvent* event) {
    QsciScintilla::mouseReleaseEvent(event);
    emit Clicked();
    CheckStatus(TTrim::Now);
}

void TScriptEditor::focusInEvent(QFocusEvent* event) {
    QsciScintilla::focusInEvent(event);
    emit Entered();
}

} // namespace ulv
