#pragma once

// The minimap (imMiniMap): the 200 x 200 minimap of the game map shown, one pixel per tile with
// the mission's team pixels, and the white outline of the part of the map in sight. The map view
// sets the outline and asks for the repaints.
//
// Its mouse is reported in minimap pixels (pixel X is mission column X): a press, every move
// (tracked also without a button; held tells whether a button is down) and the release. The
// outline is painted into the minimap, so a press on it is a press on the minimap.

#include <QPoint>
#include <QRect>
#include <QWidget>

namespace ulv {

class TMapData;

class TMinimapView : public QWidget {
    Q_OBJECT
  public:
    explicit TMinimapView(const TMapData& map, QWidget* parent = nullptr);

    const QRect& ViewOutline() const { return outline_; }
    void SetViewOutline(const QRect& outline);

  signals:
    void Pressed(QPoint pixel);
    void Moved(QPoint pixel, bool held);
    void Released();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    const TMapData& map_;
    QRect outline_;
};

} // namespace ulv
