#include "MapView.h"

#include "SlotGuard.h"
#include "art/PixelPlacing.h"
#include "map/MapData.h"
#include "map/MapPictures.h"
#include "map/MapRenderer.h"
#include "map/MapScroll.h"
#include "map/MapTables.h"
#include "map/MissionGrid.h"
#include "map/MissionMap.h"
#include "map/Placing.h"
#include "map/TileQueries.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

constexpr int HorizontalStep = 72;
constexpr int VerticalStep = 44;
// The edge scrolling timer's tick, in milliseconds.
constexpr int ScrollInterval = 20;

} // namespace

TMapView::TMapView(TMapData& map, QWidget* parent) : QAbstractScrollArea(parent), map_(map) {
    setObjectName(u"sbMap"_s);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setSingleStep(HorizontalStep);
    verticalScrollBar()->setSingleStep(VerticalStep);
    // PaintMap covers every pixel it is asked for, the background around the map included.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    centreTimer_ = new QTimer(this);
    centreTimer_->setSingleShot(true);
    connect(centreTimer_, &QTimer::timeout, this,
            [this] { Guard(QStringLiteral("Auto Center"), [this] { CentreAfterPress(); }); });
    scrollTimer_ = new QTimer(this);
    scrollTimer_->setObjectName(u"tmrScroll"_s);
    scrollTimer_->setInterval(ScrollInterval);
    connect(scrollTimer_, &QTimer::timeout, this,
            [this] { Guard(QStringLiteral("Scroll Timer"), [this] { ScrollTimerTick(); }); });
    UpdateScrollRanges();
}

void TMapView::SetErrorSink(TErrorSink* errors) {
    errors_ = errors;
}

void TMapView::SetActive(bool active) {
    active_ = active;
}

void TMapView::SetScrollSpeed(int pixels) {
    scrollSpeed_ = pixels;
}

void TMapView::SetAutoScroll(bool on) {
    autoScroll_ = on;
}

void TMapView::SetAutoCenter(bool on) {
    autoCenter_ = on;
}

void TMapView::SetPlacingActive(bool active) {
    placingActive_ = active;
}

void TMapView::SetPlacingTeamChoice(int index, const QString& text) {
    teamChoice_ = TTeamChoice{index, text};
}

void TMapView::SetMultiplayerSection(int section) {
    multiplayerSection_ = std::max(0, section);
}

void TMapView::SetMission(TMissionMap* missionMap) {
    missionMap_ = missionMap;
    clickPending_ = false;
    shownSelection_ = nullptr;
    centreObject_ = nullptr;
    centreTimer_->stop();
    viewport()->update();
    if (missionMap_)
        ForgetCursor();
}

QPoint TMapView::ScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void TMapView::SetScrollPosition(QPoint position) {
    verticalScrollBar()->setValue(position.y());
    horizontalScrollBar()->setValue(position.x());
}

void TMapView::ShowMapFromStart() {
    ForgetCursor();
    UpdateScrollRanges();
    SetScrollPosition(QPoint(0, 0));
    viewport()->update();
    UpdateMinimap();
}

void TMapView::SetNoMapText(const QString& text) {
    noMapText_ = text;
    viewport()->update();
}

QRect TMapView::MinimapOutline() const {
    return MinimapViewRect(ScrollPosition(), viewport()->size());
}

void TMapView::UpdateMinimap() {
    emit MinimapChanged(MinimapOutline());
}

void TMapView::UpdateScrollTimer() {
    if (!map_.ScrollTimerRuns())
        scrollTimer_->stop();
    else if (!scrollTimer_->isActive())
        scrollTimer_->start();
}

void TMapView::ScrollTimerTick() {
    if (!map_.ScrollTimerRuns()) {
        UpdateScrollTimer();
        return;
    }
    SetScrollPosition(ScrollTick(map_, ScrollPosition(), viewport()->size(), scrollSpeed_));
}

TMapView::TShown TMapView::ShownOf(const TMissionMap& missionMap) const {
    const TMapPictures& pictures = MapPictures();
    const auto overlay = [&](const TMapImage* image) {
        if (!image || !image->Visible || image->Picture == BlankPicture)
            return TOverlay{};
        return TOverlay{QRect(image->Bounds.topLeft(), pictures.MapObject(image->Picture).size()),
                        image->Picture};
    };
    TShown shown;
    shown.Mission = &missionMap;
    shown.Rebuilds = missionMap.Grid().Rebuilds();
    shown.Selection = overlay(missionMap.SelectionImage());
    if (PlacingPreviewShown(missionMap.Grid(), map_))
        shown.Preview = overlay(&missionMap.Grid().PlacingImage);
    if (map_.CursorShown && map_.CursorX >= 0 && map_.CursorY >= 0 && map_.CursorX < MaxMapSize &&
        map_.CursorY < MaxMapSize)
        shown.Cursor = {QRect(QPoint(map_.CursorX * TileSize, map_.CursorY * TileSize),
                              pictures.MapObject(HighlightPicture).size()),
                        HighlightPicture};
    return shown;
}

bool TMapView::RepaintChanges(const TMissionMap& missionMap) {
    const TShown before = std::exchange(shown_, ShownOf(missionMap));
    const QPoint scroll = ScrollPosition();
    bool redrawn = false;
    if (before.Mission != shown_.Mission) {
        viewport()->update();
        return true;
    }
    if (before.Rebuilds != shown_.Rebuilds) {
        // A redraw of what edits changed repaints only where their pictures were and are.
        const std::optional<QRect> area = missionMap.Grid().UpdatedArea();
        if (shown_.Rebuilds != before.Rebuilds + 1 || !area) {
            viewport()->update();
            return true;
        }
        if (!area->isEmpty())
            viewport()->update(area->translated(-scroll));
        redrawn = true;
    }
    const auto repaint = [&](const TOverlay& was, const TOverlay& is) {
        if (was == is)
            return;
        if (!was.Area.isEmpty())
            viewport()->update(was.Area.translated(-scroll));
        if (!is.Area.isEmpty())
            viewport()->update(is.Area.translated(-scroll));
    };
    repaint(before.Selection, shown_.Selection);
    repaint(before.Preview, shown_.Preview);
    repaint(before.Cursor, shown_.Cursor);
    return redrawn;
}

void TMapView::RefreshMap(TMissionMap& missionMap) {
    if (&missionMap != missionMap_)
        return;
    // The minimap's pixels change with a redraw of the grid only.
    if (RepaintChanges(missionMap))
        UpdateMinimap();
    emit TeamPaletteChanged(missionMap.Grid().Palette());
    PresentLabels(missionMap);
}

void TMapView::ShowSelection(TMissionMap& missionMap, TGenericMissionObject* object) {
    if (&missionMap != missionMap_)
        return;
    if (RepaintChanges(missionMap))
        UpdateMinimap();
    PresentLabels(missionMap);
    // A redraw shows the same selection again; only a new one is centred.
    if (object == shownSelection_)
        return;
    shownSelection_ = object;
    AutoCentre(missionMap, object);
}

void TMapView::AutoCentre(TMissionMap& missionMap, TGenericMissionObject* object) {
    const TMapImage* marker = missionMap.SelectionImage();
    if (!object || !marker || !marker->Visible || !autoCenter_)
        return;
    if (!pressOnMap_ || QGuiApplication::mouseButtons() == Qt::NoButton) {
        centreObject_ = nullptr;
        CentreOn(*object);
        return;
    }
    // Chosen by a press on the map: a press that places lays the object under the pointer; else
    // the object is centred when the press is over.
    if (missionMap.Grid().PlacingMode != plNone)
        return;
    centreObject_ = object;
    centreTile_ = QPoint(object->X, object->Y);
    centreTimer_->start(QApplication::doubleClickInterval());
}

void TMapView::CentreAfterPress() {
    if (!centreObject_ || !missionMap_)
        return;
    // Not while a button is held or the map's menu is open: a drag or a choice is under way.
    if (QGuiApplication::mouseButtons() != Qt::NoButton || QApplication::activePopupWidget()) {
        centreTimer_->start(QApplication::doubleClickInterval());
        return;
    }
    const TGenericMissionObject* object = centreObject_;
    centreObject_ = nullptr;
    // Dropped on another tile, it lies under the pointer.
    if (object == missionMap_->Selected() && QPoint(object->X, object->Y) == centreTile_ &&
        missionMap_->SelectionImage() && missionMap_->SelectionImage()->Visible)
        CentreOn(*object);
}

void TMapView::CentreOn(const TGenericMissionObject& object) {
    const QSize view = viewport()->size();
    const QPoint range = ScrollRange(map_, view);
    SetScrollPosition(CenteredScrollPosition(object, view, QSize(range.x(), range.y())));
}

bool TMapView::StartupDone() const {
    return active_;
}

QSize TMapView::ViewSize() const {
    return viewport()->size();
}

bool TMapView::AutoScroll() const {
    return autoScroll_;
}

bool TMapView::VillagePageActive() const {
    return placingActive_;
}

std::optional<int32_t> TMapView::ChosenPlacingTeam(const TMissionMap& missionMap) const {
    if (!teamChoice_)
        return std::nullopt;
    // The list shows the teams of the palette's last redraw, in its order.
    const TTeamPalette& palette = missionMap.Grid().Palette();
    const int index = teamChoice_->Index;
    if (index < 0 || index >= palette.Teams.size() ||
        std::size_t(index) >= palette.Players.size() || palette.Teams[index] != teamChoice_->Text)
        return -1;
    return palette.Players[std::size_t(index)];
}

int32_t TMapView::MultiplayerSection() const {
    return multiplayerSection_;
}

void TMapView::ShowMapPopup(TMissionMap& missionMap, const TMapPopup& popup) {
    if (&missionMap == missionMap_)
        emit PopupRequested(popup, pressGlobal_);
}

void TMapView::PlacingModeChanged(TMissionMap& missionMap) {
    if (&missionMap == missionMap_)
        emit PlacingModeSwitched();
}

// ---- Mouse and keys --------------------------------------------------------------------------

void TMapView::Guard(const QString& function, const std::function<void()>& work) {
    if (errors_)
        GuardSlot(*errors_, function, work);
    else
        work();
}

QPoint TMapView::MapPointer(const QMouseEvent& event) const {
    return event.position().toPoint() + ScrollPosition();
}

void TMapView::FollowPointer(QPoint pointer) {
    pointer_ = pointer - ScrollPosition();
    pointerOnMap_ = true;
    const TMapMouseMove move = MapMouseMove(*missionMap_, pointer);
    const QPoint scroll = ScrollPosition();
    for (const QRect& rect : move.Dirty)
        viewport()->update(rect.translated(-scroll));
    // What the view shows follows those repaints: the outline of a drag that is called off goes
    // back to its object later, and then it is repainted where it went and where it comes back.
    if (missionMap_ && RepaintChanges(*missionMap_))
        UpdateMinimap();
    if (move.CursorMoved || move.CursorReturned)
        emit CursorTextChanged(CursorStatusText(map_));
    UpdateScrollTimer();
}

bool TMapView::Press(const QMouseEvent& event, TMouseButton& button) {
    switch (event.button()) {
    case Qt::LeftButton:
        button = TMouseButton::Left;
        break;
    case Qt::RightButton:
        button = TMouseButton::Right;
        break;
    case Qt::MiddleButton:
        button = TMouseButton::Middle;
        break;
    default:
        return false;
    }
    pressGlobal_ = event.globalPosition().toPoint();
    pressOnMap_ = true;
    // A press waits with centring the selection until it is over.
    if (centreObject_)
        centreTimer_->start(QApplication::doubleClickInterval());
    const QPoint pointer = MapPointer(event);
    // The cursor tile follows first, with its repaints; the press then works on it.
    FollowPointer(pointer);
    PressOnMap(*missionMap_, button, event.modifiers().testFlag(Qt::ControlModifier), pointer);
    UpdateScrollTimer();
    return true;
}

void TMapView::mouseMoveEvent(QMouseEvent* event) {
    Guard(QStringLiteral("Mouse Move Update"), [&] {
        if (missionMap_)
            FollowPointer(MapPointer(*event));
    });
}

void TMapView::mousePressEvent(QMouseEvent* event) {
    Guard(QStringLiteral("MarkerMouseDown"), [&] {
        clickPending_ = false;
        TMouseButton button{};
        if (missionMap_ && Press(*event, button))
            clickPending_ = button == TMouseButton::Left;
    });
}

void TMapView::mouseReleaseEvent(QMouseEvent* event) {
    Guard(QStringLiteral("MarkerMouseUp"), [&] {
        TMouseButton button{};
        switch (event->button()) {
        case Qt::LeftButton:
            button = TMouseButton::Left;
            break;
        case Qt::RightButton:
            button = TMouseButton::Right;
            break;
        case Qt::MiddleButton:
            button = TMouseButton::Middle;
            break;
        default:
            return;
        }
        // A left press and release on the map is a click; the release after a double click is
        // none.
        const bool click = button == TMouseButton::Left && clickPending_ &&
                           viewport()->rect().contains(event->position().toPoint());
        if (button == TMouseButton::Left)
            clickPending_ = false;
        if (event->buttons() == Qt::NoButton)
            pressOnMap_ = false;
        if (!missionMap_)
            return;
        // The object lands, and the click selects, on the tile under the pointer.
        FollowPointer(MapPointer(*event));
        ReleaseOnMap(*missionMap_, button);
        if (click && missionMap_)
            ClickOnMap(*missionMap_);
        if (!missionMap_)
            return;
        // Let go outside the view, the pointer is no longer over the map; inside, the drag's
        // edge scrolling gives way to what the pointer asks for without one.
        if (event->buttons() == Qt::NoButton &&
            !viewport()->rect().contains(event->position().toPoint()))
            PointerLeft();
        else
            FollowPointer(MapPointer(*event));
        UpdateScrollTimer();
    });
}

void TMapView::mouseDoubleClickEvent(QMouseEvent* event) {
    Guard(QStringLiteral("MarkerDblClick"), [&] {
        clickPending_ = false;
        TMouseButton button{};
        if (!missionMap_ || !Press(*event, button) || button != TMouseButton::Left)
            return;
        if (missionMap_)
            DoubleClickOnMap(*missionMap_);
    });
}

void TMapView::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    Guard(QStringLiteral("Cancel Drag"), [&] {
        if (missionMap_)
            CancelDrag(*missionMap_);
    });
}

bool TMapView::viewportEvent(QEvent* event) {
    // Leaving the view ends the edge scrolling unless a button is held (a drag goes on).
    if (event->type() == QEvent::Leave && QGuiApplication::mouseButtons() == Qt::NoButton)
        Guard(QStringLiteral("Map Leave"), [&] { PointerLeft(); });
    return QAbstractScrollArea::viewportEvent(event);
}

void TMapView::PointerLeft() {
    pointerOnMap_ = false;
    pressOnMap_ = false;
    HideCursor();
    ClearScrollRequests(map_);
    UpdateScrollTimer();
}

void TMapView::HideCursor() {
    const QRect cursor = MapMouseLeave(map_);
    if (!cursor.isEmpty())
        viewport()->update(cursor.translated(-ScrollPosition()));
    // The placing preview went with it.
    if (missionMap_)
        RepaintChanges(*missionMap_);
}

void TMapView::ForgetCursor() {
    HideCursor();
    emit CursorTextChanged(QString());
}

void TMapView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QPoint scroll = ScrollPosition();
    if (std::exchange(shownAgain_, false) && map_.Loaded() &&
        event->region() == QRegion(viewport()->rect()) && PaintWhole(painter, scroll))
        return;
    painter.translate(-scroll);
    // A few small areas apart (the old and new selection) are painted one by one rather than
    // as the whole box around them.
    const QRegion& region = event->region();
    if (region.rectCount() > 1 && region.rectCount() <= 8) {
        for (const QRect& rect : region)
            PaintMap(painter, rect.translated(scroll), map_, missionMap_, MapPictures());
    } else {
        PaintMap(painter, event->rect().translated(scroll), map_, missionMap_, MapPictures());
    }
    if (map_.Loaded() || noMapText_.isEmpty())
        return;
    painter.resetTransform();
    painter.setPen(QColor(220, 220, 220));
    const QRect room = viewport()->rect().adjusted(20, 20, -20, -20);
    painter.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, noMapText_);
}

bool TMapView::PaintWhole(QPainter& painter, QPoint scroll) {
    // Kept pixels are copied straight into the window's image, over all of the viewport.
    const std::optional<TImagePlace> place = PlaceInImage(painter, viewport()->rect());
    if (!place || !ReachesAll(painter, *place))
        return false;
    const QImage* image = place->Image;
    TKeptPaint paint{
        MapPaintSteps(viewport()->rect().translated(scroll), map_, missionMap_, MapPictures()),
        image->format(), int(painter.renderHints()), QImage()};
    if (!paint.Steps.CoversAll)
        return false;
    const auto same = [&](const TKeptPaint& kept) {
        return kept.Format == paint.Format && kept.Hints == paint.Hints &&
               kept.Steps == paint.Steps;
    };
    if (!kept_.Pixels.isNull() && same(kept_)) {
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), kept_.Pixels);
        painter.restore();
        return true;
    }
    painter.save();
    painter.translate(-scroll);
    PaintMap(painter, viewport()->rect().translated(scroll), map_, missionMap_, MapPictures());
    painter.restore();
    // Kept once the same paint came twice running: a paint that changes every time is not
    // copied for nothing.
    if (same(lastPaint_)) {
        paint.Pixels = image->copy(place->Rect);
        kept_ = std::move(paint);
        lastPaint_ = TKeptPaint();
    } else {
        lastPaint_ = std::move(paint);
    }
    return true;
}

void TMapView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    shownAgain_ = true;
}

void TMapView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
    emit Resized();
}

void TMapView::scrollContentsBy(int dx, int dy) {
    viewport()->scroll(dx, dy);
    // The pointer has not moved on the screen, but another map pixel lies under it now.
    if (pointerOnMap_ && missionMap_)
        Guard(QStringLiteral("Mouse Move Update"),
              [&] { FollowPointer(pointer_ + ScrollPosition()); });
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

void TMapView::PresentLabels(const TMissionMap& missionMap) {
    emit SelectionLabelsChanged(missionMap.Grid().SelectedLabel(),
                                missionMap.Grid().ItemsOnTileLabel());
}

} // namespace ulv
