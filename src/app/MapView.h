#pragma once

// The map view (sbMap): a scroll area whose viewport paints the part of the game map in sight
// through the core's PaintMap (terrain, the mission's pictures, selection and cursor). The
// scrollable area is the map's ContentSize(), (MapX - 1) x 40 by (MapY - 1) x 40 pixels; the
// arrows of the scroll bars move 72 pixels across and 44 down.
//
// The view is the map hooks of the mission it is attached to: when the core has redrawn the map
// (RefreshMap) or moved the selection (ShowSelection) it only presents the result: the viewport,
// the minimap with the view's outline, the two selection labels and the Village palette's team
// choice with the display check boxes of the teams that exist. What the map's mouse and placing
// read of the window comes from the window's controls; what they ask of it goes to the window
// through TWindowLink.
//
// The mouse over the viewport (tracked also without a button) goes to the map's mouse
// operations (map/MapMouse.h) with the pointer in map pixels: the event's position plus the
// scroll position. A move repaints only the areas it changed and shows the cursor tile in the
// status bar; the scroll timer runs while the core asks for edge scrolling. Escape ends a drag
// without moving. Every handler runs behind the slot boundary (GuardSlot).

#include "map/MapMouse.h"
#include "mission/MapHooks.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRect>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QTabWidget;
class QTimer;

namespace ulv {

class TErrorSink;
class TMapData;
class TMinimapView;
class TMissionData;
class TStatusPanels;
struct TTeamPalette;

class TMapView : public QAbstractScrollArea, public TMapHooks {
    Q_OBJECT
  public:
    // The window's controls the view presents into and reads; any of them may be missing.
    struct TControls {
        TMinimapView* MiniMap = nullptr;
        QLabel* Selected = nullptr;    // "Selected: ..."
        QLabel* ItemsOnTile = nullptr; // "<n> items on tile"
        QComboBox* Team = nullptr;     // the Village palette's team
        std::array<QCheckBox*, 8> TeamBoxes{};
        QLabel* MultiplayerSectionLabel = nullptr;
        QComboBox* MultiplayerSection = nullptr;
        TStatusPanels* Status = nullptr; // panel 2 shows the cursor tile
        QTimer* ScrollTimer = nullptr;   // edge scrolling; the view starts and stops it
        QSpinBox* ScrollSpeed = nullptr; // pixels per tick
        QCheckBox* AutoScroll = nullptr;
        QTabWidget* LeftPages = nullptr; // placing needs VillagePage to be the shown page
        QWidget* VillagePage = nullptr;
    };

    // What the map's mouse asks of the window; a missing entry does nothing (StartupDone:
    // counts as done).
    struct TWindowLink {
        // Where failures that reach the slot boundary are shown.
        TErrorSink* Errors = nullptr;
        std::function<bool()> StartupDone;
        // Pop up the map's menu at a screen position without waiting.
        std::function<void(const TMapPopup& popup, QPoint globalPos)> ShowMapPopup;
        std::function<void()> EditSelectedNode;
        std::function<void()> DeleteSelectedNode;
        std::function<void()> MarkModified;
        std::function<void()> PlacingModeChanged;
    };

    explicit TMapView(TMapData& map, QWidget* parent = nullptr);

    void SetControls(const TControls& controls);
    void SetWindowLink(TWindowLink link);

    // The mission painted and presented (none: the map alone). Its MapHooks are not changed
    // here. The mission must stay alive while it is attached.
    void SetMission(TMissionData* mission);
    TMissionData* Mission() const { return mission_; }

    // The top-left corner of the part in sight, in map pixels.
    QPoint ScrollPosition() const override;
    // Scrolls there, held within the scrollable area: the vertical position first.
    void SetScrollPosition(QPoint position);
    // After a map was loaded: follows its size and shows its top-left corner.
    void ShowMapFromStart();
    // The outline of the part in sight on the minimap.
    QRect MinimapOutline() const;
    // Repaints the minimap with the outline of the part in sight.
    void UpdateMinimap();

    // Runs the scroll timer exactly while MapData asks for edge scrolling.
    void UpdateScrollTimer();
    // One tick of the scroll timer: scrolls by the scroll speed in each direction asked for.
    void ScrollTimerTick();

    // TMapHooks: present the attached mission's redraw and selection.
    void RefreshMap(TMissionData& mission) override;
    void ShowSelection(TMissionData& mission, TGenericMissionObject* object) override;
    // TMapHooks: the window's state for the map's mouse and placing.
    bool StartupDone() const override;
    QSize ViewSize() const override;
    bool AutoScroll() const override;
    bool VillagePageActive() const override;
    // The player of the team chosen in the Village palette's list; -1 when its item names no
    // team of the mission's palette.
    int32_t PlacingTeam(const TMissionData& mission) const override;
    int32_t MultiplayerSection() const override;
    // TMapHooks: what the map's mouse asks of the window, for the attached mission.
    void ShowMapPopup(TMissionData& mission, const TMapPopup& popup) override;
    void EditSelectedNode(TMissionData& mission) override;
    void DeleteSelectedNode(TMissionData& mission) override;
    void MarkModified() override;
    void PlacingModeChanged(TMissionData& mission) override;

  signals:
    // The scroll position changed.
    void Scrolled();
    // The view's size changed.
    void Resized();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void UpdateScrollRanges();
    void PresentLabels(const TMissionData& mission);
    void PresentPalette(const TTeamPalette& palette);
    // Runs work behind the slot boundary, reported under the handler's name.
    void Guard(const QString& function, const std::function<void()>& work);
    // The event's pointer in map pixels.
    QPoint MapPointer(const QMouseEvent& event) const;
    // A mouse move to pointer: the cursor tile, its repaints, the status text, the timer.
    void FollowPointer(QPoint pointer);
    // A press or the second press of a double click; false for a button the map ignores.
    bool Press(const QMouseEvent& event, TMouseButton& button);

    TMapData& map_;
    TMissionData* mission_ = nullptr;
    TControls controls_;
    TWindowLink link_;
    // The screen position of the last press (where the map's menu pops up).
    QPoint pressGlobal_;
    // A left press whose release may be a click: not the second press of a double click.
    bool clickPending_ = false;
};

} // namespace ulv
