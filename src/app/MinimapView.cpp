#include "MinimapView.h"

#include "map/MapData.h"
#include "map/MapRenderer.h"

#include <QPainter>

namespace ulv {

TMinimapView::TMinimapView(const TMapData& map, QWidget* parent) : QWidget(parent), map_(map) {
    setFixedSize(MinimapSize, MinimapSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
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

} // namespace ulv
