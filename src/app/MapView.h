#pragma once

// The map view (sbMap): a scroll area whose viewport paints the part of the game map in sight
// through the core's PaintMap (terrain, the mission's pictures, selection and cursor). The
// scrollable area is the map's ContentSize(), (MapX - 1) x 40 by (MapY - 1) x 40 pixels; the
// arrows of the scroll bars move 72 pixels across and 44 down.
//
// The view is the map hooks of the mission it is attached to: when the core has redrawn the map
// (RefreshMap) or moved the selection (ShowSelection) it only presents the result: the viewport,
// the minimap with the view's outline, the two selection labels and the Village palette's team
// choice with the display check boxes of the teams that exist.
//
// Mouse tracking is on for the viewport: the map's mouse operations receive its moves.

#include "mission/MapHooks.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRect>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;

namespace ulv {

class TMapData;
class TMinimapView;
class TMissionData;
struct TTeamPalette;

class TMapView : public QAbstractScrollArea, public TMapHooks {
    Q_OBJECT
  public:
    // The window's controls the view presents into; any of them may be missing.
    struct TControls {
        TMinimapView* MiniMap = nullptr;
        QLabel* Selected = nullptr;    // "Selected: ..."
        QLabel* ItemsOnTile = nullptr; // "<n> items on tile"
        QComboBox* Team = nullptr;     // the Village palette's team
        std::array<QCheckBox*, 8> TeamBoxes{};
        QLabel* MultiplayerSectionLabel = nullptr;
        QComboBox* MultiplayerSection = nullptr;
    };

    explicit TMapView(const TMapData& map, QWidget* parent = nullptr);

    void SetControls(const TControls& controls);

    // The mission painted and presented (none: the map alone). Its MapHooks are not changed
    // here. The mission must stay alive while it is attached.
    void SetMission(TMissionData* mission);
    TMissionData* Mission() const { return mission_; }

    // The top-left corner of the part in sight, in map pixels.
    QPoint ScrollPosition() const;
    // Scrolls there, held within the scrollable area: the vertical position first.
    void SetScrollPosition(QPoint position);
    // After a map was loaded: follows its size and shows its top-left corner.
    void ShowMapFromStart();
    // The outline of the part in sight on the minimap.
    QRect MinimapOutline() const;
    // Repaints the minimap with the outline of the part in sight.
    void UpdateMinimap();

    // TMapHooks: present the attached mission's redraw and selection.
    void RefreshMap(TMissionData& mission) override;
    void ShowSelection(TMissionData& mission, TGenericMissionObject* object) override;

  signals:
    // The scroll position changed.
    void Scrolled();
    // The view's size changed.
    void Resized();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void UpdateScrollRanges();
    void PresentLabels(const TMissionData& mission);
    void PresentPalette(const TTeamPalette& palette);

    const TMapData& map_;
    TMissionData* mission_ = nullptr;
    TControls controls_;
};

} // namespace ulv
