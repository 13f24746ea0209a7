#pragma once

// One row of the command palette's buttons. The row keeps the buttons' widths, which follow
// their captions; when the page is narrower than the row (a small window, a long translation),
// a scroll bar appears below the buttons instead of the window growing or buttons being cut off.

#include <QScrollArea>

namespace ulv {

class TPaletteStrip : public QScrollArea {
    Q_OBJECT
  public:
    // row: the widget holding the buttons; the strip takes it over.
    explicit TPaletteStrip(QWidget* row, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The height of the buttons, and of the scroll bar while the row does not fit.
    int StripHeight(int width) const;
};

} // namespace ulv
