#include "MapView.h"

#include "MinimapView.h"
#include "map/MapData.h"
#include "map/MapPictures.h"
#include "map/MapRenderer.h"
#include "map/MissionGrid.h"
#include "mission/MissionData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

constexpr int HorizontalStep = 72;
constexpr int VerticalStep = 44;

} // namespace

TMapView::TMapView(const TMapData& map, QWidget* parent) : QAbstractScrollArea(parent), map_(map) {
    setObjectName(u"sbMap"_s);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setSingleStep(HorizontalStep);
    verticalScrollBar()->setSingleStep(VerticalStep);
    // PaintMap covers every pixel it is asked for, the background around the map included.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    UpdateScrollRanges();
}

void TMapView::SetControls(const TControls& controls) {
    controls_ = controls;
    UpdateMinimap();
}

void TMapView::SetMission(TMissionData* mission) {
    mission_ = mission;
    viewport()->update();
}

QPoint TMapView::ScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void TMapView::SetScrollPosition(QPoint position) {
    verticalScrollBar()->setValue(position.y());
    horizontalScrollBar()->setValue(position.x());
}

void TMapView::ShowMapFromStart() {
    UpdateScrollRanges();
    SetScrollPosition(QPoint(0, 0));
    viewport()->update();
    UpdateMinimap();
}

QRect TMapView::MinimapOutline() const {
    return MinimapViewRect(ScrollPosition(), viewport()->size());
}

void TMapView::UpdateMinimap() {
    if (!controls_.MiniMap)
        return;
    controls_.MiniMap->SetViewOutline(MinimapOutline());
    controls_.MiniMap->update();
}

void TMapView::RefreshMap(TMissionData& mission) {
    if (&mission != mission_)
        return;
    viewport()->update();
    UpdateMinimap();
    PresentPalette(mission.Grid.Palette());
    PresentLabels(mission);
}

void TMapView::ShowSelection(TMissionData& mission, TGenericMissionObject*) {
    if (&mission != mission_)
        return;
    viewport()->update();
    PresentLabels(mission);
}

void TMapView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QPoint scroll = ScrollPosition();
    painter.translate(-scroll);
    PaintMap(painter, event->rect().translated(scroll), map_, mission_, MapPictures());
}

void TMapView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
    emit Resized();
}

void TMapView::scrollContentsBy(int dx, int dy) {
    viewport()->scroll(dx, dy);
    UpdateMinimap();
    emit Scrolled();
}

void TMapView::UpdateScrollRanges() {
    const QSize content = map_.ContentSize();
    const QSize view = viewport()->size();
    QScrollBar* across = horizontalScrollBar();
    QScrollBar* down = verticalScrollBar();
    across->setPageStep(std::max(1, view.width()));
    down->setPageStep(std::max(1, view.height()));
    across->setRange(0, std::max(0, content.width() - view.width()));
    down->setRange(0, std::max(0, content.height() - view.height()));
}

void TMapView::PresentLabels(const TMissionData& mission) {
    if (controls_.Selected)
        controls_.Selected->setText(mission.Grid.SelectedLabel());
    if (controls_.ItemsOnTile)
        controls_.ItemsOnTile->setText(mission.Grid.ItemsOnTileLabel());
}

void TMapView::PresentPalette(const TTeamPalette& palette) {
    if (QComboBox* team = controls_.Team) {
        // Showing the redraw's choice is no choice of the user's.
        const QSignalBlocker block(team);
        QStringList items;
        for (int i = 0; i < team->count(); ++i)
            items << team->itemText(i);
        if (items != palette.Teams) {
            team->clear();
            team->addItems(palette.Teams);
        }
        team->setCurrentIndex(int(palette.Teams.indexOf(palette.Current)));
    }
    for (std::size_t i = 0; i < controls_.TeamBoxes.size(); ++i)
        if (QCheckBox* box = controls_.TeamBoxes[i])
            box->setEnabled(palette.TeamExists[i]);
    if (controls_.MultiplayerSectionLabel)
        controls_.MultiplayerSectionLabel->setVisible(palette.MultiplayerSection);
    if (QComboBox* section = controls_.MultiplayerSection) {
        section->setVisible(palette.MultiplayerSection);
        section->setEnabled(palette.MultiplayerSection);
    }
}

} // namespace ulv
