/*
 * Paints the minimap from the map data and passes mouse events on as signals in widget pixels,
 * acting on none itself. The map is held by reference and must outlive the widget.
 */
#include "MinimapView.h"

#include "map/MapData.h"
#include "map/MapRenderer.h"

#include <QMouseEvent>
#include <QPainter>

namespace ulv {

TMinimapView::TMinimapView(const TMapData& map, QWidget* parent) : QWidget(parent), map_(map) {
    setFixedSize(MinimapSize, MinimapSize);
    // Qt no longer clears the background, so PaintMinimap has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TMinimapView::SetViewOutline(const QRect& outline) {
    if (outline == outline_)
        return;
    outline_ = outline;
    update();
}

void TMinimapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintMinimap(painter, map_, outline_);
}

void TMinimapView::mousePressEvent(QMouseEvent* event) {
    emit Pressed(event->position().toPoint());
}

void TMinimapView::mouseMoveEvent(QMouseEvent* event) {
    emit Moved(event->position().toPoint(), event->buttons() != Qt::NoButton);
}

void TMinimapView::mouseReleaseEvent(QMouseEvent*) {
    emit Released();
}

} // namespace ulv
