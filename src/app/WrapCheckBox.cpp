/*
 * Draws a check box with a wrapping caption and measures the caption with the same flags and left
 * edge it paints with. The size hints and heightForWidth build on TextLeft and TextHeight; the
 * paint event lets the style draw the indicator and then draws the caption in TextRect. Sizes are
 * worked out anew on each call, so a changed font or style needs no extra step here.
 */
#include "WrapCheckBox.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace ulv {

namespace {

// Shared by measuring and painting so that lines break at the same places in both.
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;

// The caption as it shows: "&" marks the mnemonic, "&&" is one "&".
QString Shown(const QString& caption) {
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the marker and keeps what follows: "&Open" gives "Open" and "R&&D" gives "R&D". An
        // "&" at the very end has nothing to mark and stays.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

} // namespace

TWrapCheckBox::TWrapCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::CheckBox);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize TWrapCheckBox::IndicatorSize() const {
    return {style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this),
            style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this)};
}

int TWrapCheckBox::TextLeft() const {
    return IndicatorSize().width() +
           style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
}

int TWrapCheckBox::TextHeight(int textWidth) const {
    if (text().isEmpty())
        return 0;
    // The width is kept at 1 or more because a box narrower than its indicator would pass a
    // negative one. The large height merely leaves room for the wrapped lines.
    return fontMetrics()
        .boundingRect(QRect(0, 0, std::max(1, textWidth), 100000), TextFlags, text())
        .height();
}

QSize TWrapCheckBox::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    int width = TextLeft();
    for (const QString& line : Shown(text()).split(u'\n'))
        width = std::max(width, TextLeft() + metrics.horizontalAdvance(line) + 2);
    return {width, std::max(IndicatorSize().height(), TextHeight(width - TextLeft()))};
}

QSize TWrapCheckBox::minimumSizeHint() const {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QFontMetrics metrics = fontMetrics();
    int word = 0;
    for (const QString& part : Shown(text()).split(blanks, Qt::SkipEmptyParts))
        word = std::max(word, metrics.horizontalAdvance(part) + 2);
    // An empty caption leaves word at 0, so the minimum shrinks to the text edge and the
    // indicator's height.
    const int width = TextLeft() + word;
    return {width, heightForWidth(width)};
}

int TWrapCheckBox::heightForWidth(int width) const {
    return std::max(IndicatorSize().height(), TextHeight(width - TextLeft()));
}

QRect TWrapCheckBox::TextRect() const {
    return QRect(TextLeft(), 0, std::max(0, width() - TextLeft()), height());
}

void TWrapCheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    // The indicator stands beside the first line of the caption.
    const int firstLine = std::max(IndicatorSize().height(), fontMetrics().height());
    // The style places the indicator within this one-line strip; given the full height it could
    // centre it beside a middle line.
    option.rect = QRect(0, 0, width(), firstLine);
    option.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);

    const QRect textRect = TextRect();
    // With an indicator 20 high and a font 16 high the strip is 20 and the caption starts 2 lower,
    // level with the indicator.
    const int lineOffset = std::max(0, (firstLine - fontMetrics().height()) / 2);
    style()->drawItemText(&painter, textRect.adjusted(0, lineOffset, 0, 0), TextFlags, palette(),
                          isEnabled(), text(), QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = fontMetrics()
                         .boundingRect(textRect.adjusted(0, lineOffset, 0, 0), TextFlags, text())
                         .adjusted(-1, 0, 1, 1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

bool TWrapCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

} // namespace ulv
