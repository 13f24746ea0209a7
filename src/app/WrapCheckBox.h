#pragma once

// A check box whose caption wraps onto further lines when the box is narrower than its text, so
// that a long translation in a narrow panel shows whole instead of being cut off. It asks its
// layout for the height its width needs (height for width); a click anywhere on it toggles it.

#include <QCheckBox>

namespace ulv {

class TWrapCheckBox : public QCheckBox {
    Q_OBJECT
  public:
    explicit TWrapCheckBox(const QString& text, QWidget* parent = nullptr);

    // One line as wide as the caption.
    QSize sizeHint() const override;
    // As narrow as the caption's widest word.
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // Where the caption is drawn at the box's current size.
    QRect TextRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    // The caption's left edge: the indicator and the gap after it.
    int TextLeft() const;
    QSize IndicatorSize() const;
    int TextHeight(int textWidth) const;
};

} // namespace ulv
