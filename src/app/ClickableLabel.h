#pragma once

// A label that reports a left click: the splash picture, the minimap and the village palette's
// pictures are clicked like buttons.

#include <QLabel>

namespace ulv {

class TClickableLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace ulv
