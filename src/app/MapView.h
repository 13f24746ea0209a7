#pragma once

// The map view (sbMap): a scroll area whose viewport paints the part of the game map in sight
// through the core's PaintMap (terrain, the mission's pictures, selection and cursor). The
// scrollable area is the map's ContentSize(), (MapX - 1) x 40 by (MapY - 1) x 40 pixels; the
// arrows of the scroll bars move 72 pixels across and 44 down.
//
// The view is the map hooks of the mission it is attached to: when the core has redrawn the map
// (RefreshMap) or moved the selection (ShowSelection) it only presents the result: it repaints
// its viewport and says what else changed through its signals (the minimap's outline, the two
// selection labels, the team palette), which the window shows in its controls. What the map's
// mouse and placing read of the window is pushed in through the Set... inputs; what they ask of
// the window comes out as request signals. The view owns the edge scrolling timer (tmrScroll).
//
// The mouse over the viewport (tracked also without a button) goes to the map's mouse
// operations (map/MapMouse.h) with the pointer in map pixels: the event's position plus the
// scroll position. A move repaints only the areas it changed and shows the cursor tile in the
// status bar (CursorTextChanged); the scroll timer runs while the core asks for edge scrolling. The
// pointer stays where it is on the screen when the view scrolls (timer, wheel, keys, scroll bars,
// minimap, centring), so after every scroll step the cursor tile follows it to the map pixel now
// under it, as after a move; a release first takes the cursor to where it happened. Leaving the
// view without a button held takes the cursor picture away, and the placing preview with it (the
// preview shows only while the cursor does); so do a new mission and a new map, which also clear
// the cursor's status text. Escape ends a drag without moving.
// Every handler runs behind the slot boundary (GuardSlot).
//
// "Auto Center on Selected": when the map's selection becomes another object shown on the map,
// the view scrolls so that the object's tile is in its middle, held within the scrollable area.
// A selection made by a press on the map is centred once the mouse has let go (after the time a
// double click may take, so that its second press finds the same object; not while a popup menu
// is open): an object dragged to another tile, or placed, lies under the pointer already and is
// not centred.

#include "map/MapHooks.h"
#include "map/MapMouse.h"
#include "map/MapRenderer.h"
#include "map/MissionGrid.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QTimer;

namespace ulv {

class TErrorSink;
class TMapData;
class TMissionMap;

class TMapView : public QAbstractScrollArea, public TMapHooks {
    Q_OBJECT
  public:
    explicit TMapView(TMapData& map, QWidget* parent = nullptr);

    // Where failures that reach the slot boundary are shown (none: they go on to the caller).
    void SetErrorSink(TErrorSink* errors);

    // ---- Inputs: the window's choices that the map's mouse and placing read ------------------
    // False until the window's start-up has finished (mouse moves do nothing before); true
    // until set.
    void SetActive(bool active);
    // Pixels per tick of the edge scrolling (12 until set).
    void SetScrollSpeed(int pixels);
    // "Auto Scroll" and "Auto Center on Selected" (both off until set).
    void SetAutoScroll(bool on);
    void SetAutoCenter(bool on);
    // Whether the Village page is the left panel's shown page: only then is placing done.
    void SetPlacingActive(bool active);
    // The row chosen in the Village palette's team list and its text; until set, the team is
    // the palette's own choice.
    void SetPlacingTeamChoice(int index, const QString& text);
    // The multiplayer section chosen on the Village page (0 until set).
    void SetMultiplayerSection(int section);

    // The mission painted and presented (none: the map alone). Its MapHooks are not changed
    // here. The mission must stay alive while it is attached. A mission attached takes the
    // cursor away (ForgetCursor), as a map loaded does (ShowMapFromStart).
    void SetMission(TMissionMap* missionMap);
    TMissionMap* MissionMap() const { return missionMap_; }

    // The top-left corner of the part in sight, in map pixels.
    QPoint ScrollPosition() const override;
    // Scrolls there, held within the scrollable area: the vertical position first.
    void SetScrollPosition(QPoint position);
    // After a map was loaded (or unloaded): follows its size and shows its top-left corner; the
    // cursor goes until the pointer moves over the new map (ForgetCursor).
    void ShowMapFromStart();
    // The words the view shows in its middle while no map is loaded (empty: none).
    void SetNoMapText(const QString& text);
    // The outline of the part in sight on the minimap.
    QRect MinimapOutline() const;
    // Says the outline of the part in sight for the minimap (MinimapChanged).
    void UpdateMinimap();

    // Runs the scroll timer exactly while the game map asks for edge scrolling.
    void UpdateScrollTimer();
    // One tick of the scroll timer: scrolls by the scroll speed in each direction asked for.
    void ScrollTimerTick();

    // TMapHooks: present the attached mission's redraw and selection.
    void RefreshMap(TMissionMap& missionMap) override;
    void ShowSelection(TMissionMap& missionMap, TGenericMissionObject* object) override;
    // TMapHooks: the window's state for the map's mouse and placing.
    bool StartupDone() const override;
    QSize ViewSize() const override;
    bool AutoScroll() const override;
    bool VillagePageActive() const override;
    // The player of the team chosen in the Village palette's list; -1 when its item names no
    // team of the mission's palette.
    std::optional<int32_t> ChosenPlacingTeam(const TMissionMap& missionMap) const override;
    int32_t MultiplayerSection() const override;
    // TMapHooks: what the map's mouse asks of the window, for the attached mission.
    void ShowMapPopup(TMissionMap& missionMap, const TMapPopup& popup) override;
    void PlacingModeChanged(TMissionMap& missionMap) override;

  signals:
    // The scroll position changed.
    void Scrolled();
    // The view's size changed.
    void Resized();
    // ---- What the view presents outside itself ----
    // The part in sight, as its outline on the minimap.
    void MinimapChanged(QRect outline);
    // The texts of "Selected: ..." and "<n> items on tile".
    void SelectionLabelsChanged(const QString& selected, const QString& itemsOnTile);
    // The team palette of the attached mission's last redraw.
    void TeamPaletteChanged(const ulv::TTeamPalette& palette);
    // The cursor tile moved, or the cursor came back to the map: the status bar's text for it.
    // Empty after a new mission or map, until the pointer moves over the map.
    void CursorTextChanged(const QString& text);
    // ---- What the map's mouse asks of the window ----
    // Pop up the map's menu for the popup's tile at a screen position, without waiting.
    void PopupRequested(const ulv::TMapPopup& popup, QPoint globalPos);
    // Placing went back to another picture of the palette: its frame follows.
    void PlacingModeSwitched();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void UpdateScrollRanges();
    // Paints the whole viewport, from the pixels kept of a paint with the same steps where there
    // are some; true when it did.
    bool PaintWhole(QPainter& painter, QPoint scroll);
    // Centres the view on the object's tile, held within the scrollable area.
    void CentreOn(const TGenericMissionObject& object);
    // A new selection of the attached mission, with "Auto Center on Selected" ticked: centred
    // now, or once a press on the map has ended.
    void AutoCentre(TMissionMap& missionMap, TGenericMissionObject* object);
    // The wait for the end of a press on the map is over: centres the selection chosen by it
    // unless it moved or the mouse is still busy (then waits again).
    void CentreAfterPress();
    // The pointer left the view: the cursor picture goes, scrolling follows it no more.
    void PointerLeft();
    // The cursor picture goes, and the placing preview with it, until the pointer moves over
    // the map again (the cursor tile stays).
    void HideCursor();
    // A new mission or map: the cursor goes as above, and its status text is cleared
    // (CursorTextChanged with the empty text), so that nothing tells of a tile of the map or
    // mission shown before.
    void ForgetCursor();
    void PresentLabels(const TMissionMap& missionMap);
    // What the view shows of a mission: the grid's redraw and the pictures painted over it.
    struct TOverlay {
        QRect Area; // in map pixels; empty when not shown
        int32_t Picture = -1;
        bool operator==(const TOverlay&) const = default;
    };
    struct TShown {
        const TMissionMap* Mission = nullptr;
        int64_t Rebuilds = -1;
        TOverlay Selection;
        TOverlay Preview;
        TOverlay Cursor;
    };
    TShown ShownOf(const TMissionMap& missionMap) const;
    // Asks for the repaint of what changed since the view last presented the mission (a redraw,
    // a selection or a mouse move): all of it after a redraw of the grid (after one that redrew
    // only what edits changed, the part the grid names), and the areas that the selection, the
    // placing preview and the cursor left and entered; nothing when nothing changed. True after
    // a redraw of the grid.
    bool RepaintChanges(const TMissionMap& missionMap);
    // Runs work behind the slot boundary, reported under the handler's name.
    void Guard(const QString& function, const std::function<void()>& work);
    // The event's pointer in map pixels.
    QPoint MapPointer(const QMouseEvent& event) const;
    // A mouse move to pointer: the cursor tile, its repaints, the status text, the timer.
    void FollowPointer(QPoint pointer);
    // A press or the second press of a double click; false for a button the map ignores.
    bool Press(const QMouseEvent& event, TMouseButton& button);

    TMapData& map_;
    TMissionMap* missionMap_ = nullptr;
    TErrorSink* errors_ = nullptr;
    QTimer* scrollTimer_ = nullptr;
    // The inputs.
    bool active_ = true;
    int scrollSpeed_ = 12;
    bool autoScroll_ = false;
    bool autoCenter_ = false;
    bool placingActive_ = false;
    struct TTeamChoice {
        int Index = -1;
        QString Text;
    };
    std::optional<TTeamChoice> teamChoice_;
    int multiplayerSection_ = 0;
    // The screen position of the last press (where the map's menu pops up).
    QPoint pressGlobal_;
    // A left press whose release may be a click: not the second press of a double click.
    bool clickPending_ = false;
    // The pointer in viewport pixels as the last mouse event gave it, and whether it is over the
    // view (or grabbed by a held button): only then do scrolls move the cursor.
    QPoint pointer_;
    bool pointerOnMap_ = false;
    // A button was pressed on the map and not yet released there.
    bool pressOnMap_ = false;
    // The map's selection as last shown, to tell a new selection from the same one shown again.
    const TGenericMissionObject* shownSelection_ = nullptr;
    // A selection made during a press on the map, to centre when the press is over: the object
    // and its tile when it was selected.
    const TGenericMissionObject* centreObject_ = nullptr;
    QPoint centreTile_;
    QTimer* centreTimer_ = nullptr;
    QString noMapText_;
    // The first paint of the whole viewport after the view was shown again (a switch back to the
    // map's page) most often paints what the one before it painted. Where it came out the same
    // as that, it is kept as its pixels, with its steps and what else decided them; the next
    // such paint with the same steps copies them. Other paints (a filter toggled, a scroll) are
    // neither written down nor kept.
    bool shownAgain_ = false;
    struct TKeptPaint {
        TMapPaintSteps Steps;
        QImage::Format Format = QImage::Format_Invalid;
        int Hints = 0;
        QImage Pixels;
    };
    TKeptPaint kept_;
    // The steps of the last such paint not kept.
    TKeptPaint lastPaint_;
    // What the last presenting of a redraw or a selection showed.
    TShown shown_;
};

} // namespace ulv
