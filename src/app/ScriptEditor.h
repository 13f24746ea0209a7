#pragma once

// The Script page's text editor (objectName "SynEdit"): a QsciScintilla set up for mission
// scripts, with the line operations that the palette, line editing and the page switch use.
//
// Set-up: Courier 16 pixels, fixed pitch, black; no margins; CR LF line ends (text put in is
// converted); the caret may go beyond the end of a line (virtual space); blanks and tabs shown
// as marks; automatic indent; tabs typed become blanks; Tab and Backspace indent and unindent.
// The keyword highlighter is TScriptLexer (ScriptLexer.h).
//
// Lines, as the callers see them: the text split at its line ends. A line end at the very end of
// the text starts no further line, and the empty text has no line at all, so "a\r\nb" and
// "a\r\nb\r\n" both have two lines. Line numbers count from 0, caret rows from 1. An index
// outside the lines throws std::out_of_range. Every change keeps whether the text ends in a line
// end, and each one is a single undo step.
//
// The program's own changes through the line operations and SetScriptText raise no signal: their
// callers mark the document modified themselves. Every other change of the text (typing,
// deleting, cut, paste, dragging, undo, redo, ReplaceText) raises TextEdited.
//
// A NUL is a character like any other (a file may hold one; the lexer shows it as <NUL>): text
// pasted or dropped keeps its NULs, as one undo step, although Scintilla's own insertion of a
// clipboard's or a drop's text ends it at the first one.
//
// Keys: the editor's standard key map, plus Shift+Ctrl+Z and Shift+Alt+Backspace for redo.
// Trailing blanks: a line the user edits loses its trailing blanks and tabs when the caret
// leaves it; lines nobody touched keep theirs, and an undo or redo ends the watch.

#include "text/TextSearch.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace ulv {

class TScriptEditor : public QsciScintilla {
    Q_OBJECT
  public:
    explicit TScriptEditor(QWidget* parent = nullptr);

    // Loads the fonts of the editor's styles and draws the printable ASCII characters in them,
    // bold and regular, through an editor of its own into an image, so that the first script
    // shown finds its glyphs ready (at idle after the start, before the first switch to the
    // Script page). Nothing is shown and no other editor changes.
    static void PrepareGlyphs();

    // ---- Whole text -----------------------------------------------------------------------
    // Replaces the text; every line end becomes CR LF. Afterwards the caret is at the start, the
    // view at the top, the undo buffer is empty and no line is watched for trailing blanks, also
    // when the editor held that text already (it is then not put in again). Every character is
    // kept, a NUL too. True when the editor holds the whole text afterwards.
    bool SetScriptText(const QString& text);
    // The same with the text in UTF-8, as the editor holds it: nothing to convert but line ends
    // other than CR LF.
    bool SetScriptUtf8(const QByteArray& utf8);
    // The whole text. This and every other text the editor gives (lines, the selection) are read
    // with their length, a NUL included; QsciScintilla's own text() ends at a NUL.
    QString ScriptText() const;
    // The selected text (of the main selection).
    QString SelectedText() const;
    // The text as the reader takes it from a file: every line end CR LF. Decoded once from the
    // editor's own bytes; its line ends are converted only when some are not CR LF.
    QString ScriptTextWithCrLf() const;

    // ---- Lines ----------------------------------------------------------------------------
    int LineCount() const;
    // The line without its line end.
    QString Line(int index) const;
    QStringList Lines() const;
    // Adds a line after the last one.
    void AppendLine(const QString& line);
    // Inserts a line before line index; index LineCount() appends.
    void InsertLine(int index, const QString& line);
    void DeleteLine(int index);
    // Replaces the text of a line (its line end stays).
    void SetLine(int index, const QString& line);

    // ---- Caret ----------------------------------------------------------------------------
    // The caret's line, counted from 1 and kept within 1 .. LineCount() (1 for the empty text;
    // the empty place after a final line end counts as the last line).
    int CaretRow() const;
    // Moves the caret to a row, kept within 1 .. LineCount() (1 for the empty text), at the same
    // screen column where that line is long enough.
    void SetCaretRow(int row);
    // The caret's column: characters from the line start, counted from 1, plus the virtual
    // space beyond the line end.
    int CaretColumn() const;
    // The text of the caret row (empty for the empty text); writing replaces the whole line, or
    // makes it the only line of an empty text.
    QString CaretLineText() const;
    void SetCaretLineText(const QString& line);

    // ---- Positions and searching ----------------------------------------------------------
    // Scintilla counts bytes of UTF-8, and so does the search of the editor's text, which reads
    // the bytes where they are; callers that count characters give lines and columns.
    // The document's bytes in one piece, read where they are: valid until the text changes.
    QByteArrayView ScriptBytes() const;
    // The byte position of a line and character column (a column beyond the line's end gives
    // the line's end; a line beyond the last gives the text's end).
    long BytePosition(TTextPos pos) const;
    // The line and character column of a byte position.
    TTextPos CharPosition(long bytePosition) const;
    // The caret as a line and character column (virtual space beyond the line's end left out).
    TTextPos CaretPos() const;
    // Selects from anchor to caret (equal: only moves the caret) and scrolls the caret into
    // view; SelectBytes takes byte positions.
    void SelectText(TTextPos anchor, TTextPos caret);
    void SelectBytes(long anchor, long caret);
    // Replaces the bytes start..end by text, as one undo step: an edit (raises TextEdited).
    void ReplaceText(long start, long end, const QString& text);

    // Takes the trailing blanks off every edited line but the caret's.
    void TrimEditedLines();
    // After a command run from outside the editor's own key handling: trims the lines the caret
    // left and raises StatusChanged when caret or selection moved.
    void CheckCaret() { CheckStatus(TTrim::Now); }

    // ---- Edit groups ----------------------------------------------------------------------
    // The changes between BeginEdit and the matching EndEdit are one undo step; pairs nest, the
    // outermost pair makes the step (an EndEdit without its BeginEdit does nothing). The line
    // operations above are groups of their own. Inside a group the editor's modification
    // notifications are held back; textChanged (and linesChanged when the number of lines
    // changed) come once at its end. Each notification counts the characters up to the change,
    // which made every line operation take time in proportion to the script's length; while an
    // assistive technology listens they still come one by one.
    void BeginEdit();
    void EndEdit();

  public slots:
    // The clipboard's text over the selection, as the editor's paste puts it there (the same
    // as its paste key), NULs included.
    void paste() override;

  signals:
    // The text changed by an edit (see above).
    void TextEdited();
    // The caret or the selection moved. Checked after every key, mouse and focus event and
    // whenever the editor updates its display.
    void StatusChanged();
    // A key arrived; the editor has not acted on it yet.
    void KeyPressed();
    // A mouse button was released over the text.
    void Clicked();
    // The editor got the focus.
    void Entered();

  protected:
    // The text that a paste or a drop inserts; while one of them runs, a text with a NUL comes
    // with a stand-in for it (see InsertingMimeText).
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    void SetUp();
    // Runs one of Scintilla's insertions of a clipboard's or a drop's text (a paste, a key, a
    // drop, a middle click). Scintilla ends that text at its first NUL, so a text with NULs is
    // handed to it with a character that neither it nor the script holds in their place, and
    // once it is in, the stand-ins become NULs again; the insertion and that change are one
    // undo step.
    void InsertingMimeText(const std::function<void()>& insert);
    // A character, in UTF-8, that neither text nor the script holds; empty when there is none.
    QByteArray NulStandIn(const QByteArray& text) const;
    // Turns the stand-ins that the last insertion put into the script back into NULs.
    void RestoreNuls();
    // A right click at this point of the viewport: the caret goes there, unless it points into
    // the selection.
    void PlaceCaretForPopup(QPoint at);
    void OnModified(int position, int type, int length, int linesAdded);
    // When to trim the lines the caret left: now, from the event loop (the editor is painting),
    // or not yet.
    enum class TTrim { Now, Later, No };
    // Trims as asked, then raises StatusChanged when caret or selection moved.
    void CheckStatus(TTrim trim);
    void MarkEdited(long line);
    // Byte positions in the document.
    long LineStart(int sciLine) const;
    long LineEnd(int sciLine) const;
    long DocumentLength() const;
    // The text of the bytes start..end.
    QString RangeText(long start, long end) const;
    int SciLineCount() const;
    bool EndsWithLineEnd() const;
    // Whether the document's bytes are these.
    bool Holds(const QByteArray& bytes) const;
    void CheckIndex(int index, int count) const;
    // Replaces the bytes start..end by text, as one undo step.
    void ReplaceRange(long start, long end, const QString& text);
    // The same for the program's own changes: no TextEdited.
    void ProgramReplaceRange(long start, long end, const QString& text);

    // Marker handles of the lines edited since the caret was last on another line.
    std::vector<int> editedLines_;
    bool trimQueued_ = false;
    // Set while the program changes the text through the line operations.
    int programChange_ = 0;
    // Set while ReplaceText or the trimming changes the text: an edit, but not typed.
    int commandChange_ = 0;
    // Set while InsertingMimeText runs an insertion, and the stand-in its text got.
    bool insertingMimeText_ = false;
    mutable std::optional<QByteArray> nulStandIn_;
    // What CheckStatus saw last.
    long lastCaret_ = -1;
    long lastAnchor_ = -1;
    long lastCaretVirtual_ = -1;
    long lastAnchorVirtual_ = -1;

    int editDepth_ = 0;
    // The notification mask outside the outermost group, while notifications are held back.
    std::optional<long> heldEventMask_;
    bool groupChangedText_ = false;
    int groupLinesBefore_ = 0;
};

// The text with every line end (CR LF, LF or CR) made CR LF.
QString WithCrLf(const QString& text);

} // namespace ulv
