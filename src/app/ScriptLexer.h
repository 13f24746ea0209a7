#pragma once

// The script editor's keyword highlighter: a QScintilla custom lexer over the core's script
// tokenizer (text/ScriptTokenizer.h). Command words of the highlight list are maroon, numbers
// fuchsia and bold, quoted text red, "//" and brace comments blue and bold.
//
// Scintilla asks for styles from the start of the first line whose styles a change made stale
// up to the end of what it is about to show, so only the lines on screen are styled after a
// change. Each line keeps the tokenizer's state at its end (inside a brace comment or not) as
// its line state; the next line starts from it.

#include <Qsci/qscilexercustom.h>

#include <QFont>

namespace ulv {

class TScriptLexer : public QsciLexerCustom {
    Q_OBJECT
  public:
    // font: the editor's font; bold styles get its bold form.
    explicit TScriptLexer(const QFont& font, QObject* parent = nullptr);

    const char* language() const override;
    QString description(int style) const override;

    using QsciLexer::defaultColor;
    using QsciLexer::defaultFont;
    using QsciLexer::defaultPaper;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    QColor defaultPaper(int style) const override;

    // Styles whole lines from the line holding start to the line holding end - 1.
    void styleText(int start, int end) override;
};

// The number of UTF-8 bytes of the characters (the editor keeps its text as UTF-8).
qsizetype Utf8Length(QStringView text);

} // namespace ulv
