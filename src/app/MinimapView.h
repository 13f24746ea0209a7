#pragma once

// The minimap (imMiniMap): the 200 x 200 minimap of the game map shown, one pixel per tile with
// the mission's team pixels, and the white outline of the part of the map in sight. The map view
// sets the outline and asks for the repaints.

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

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const TMapData& map_;
    QRect outline_;
};

} // namespace ulv
