#pragma once

// The Options page of the Map page's left panel (objectName tsOptions): the General Options (the
// left panel's width, the scroll speed, Auto Scroll and Auto Center) and the Display check boxes
// that choose what the map draws. The page holds the values its controls show; storing them and
// what the map does with them belong to whoever listens to its signals.

#include "map/MapData.h"
#include "settings/Settings.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QSpinBox;

namespace ulv {

class TMapOptionsPage : public QWidget {
    Q_OBJECT
  public:
    explicit TMapOptionsPage(QWidget* parent);

    // The General Options as the controls show them.
    TMapTabOptions Options() const;
    // Shows stored options; showing them is no change, so no signal is sent.
    void ShowOptions(const TMapTabOptions& options);
    // What the Display check boxes choose to draw.
    TDisplayFilters Filters() const;
    // A team's check box is enabled only while the mission has that team.
    void EnableTeams(const std::array<bool, 8>& teamExists);
    // The part of the page that scrolls, with the page itself: what mouse tracking watches.
    QWidget& Content() { return *content_; }

    // The captions that follow the running language.
    void Retranslate();

  signals:
    // The user chose a left panel width inside the allowed range.
    void PanelWidthChosen(int width);
    void ScrollSpeedChosen();
    // Auto Scroll or Auto Center was ticked or cleared.
    void AutoScrollChosen(bool autoScroll);
    // A Display check box was ticked or cleared.
    void FiltersChosen();

  private:
    QWidget* content_ = nullptr;
    QGroupBox* gbOptions = nullptr;
    QLabel* lblLeftPnlWidth = nullptr;
    QSpinBox* sePanelWidth = nullptr;
    QLabel* lblScrollSpeed = nullptr;
    QSpinBox* seScrollSpeed = nullptr;
    QCheckBox* cbAutoScroll = nullptr;
    QCheckBox* cbAutoCenter = nullptr;
    QGroupBox* gbDisplay = nullptr;
    std::array<QCheckBox*, 8> cbTeams{}; // cbTeam1 .. cbTeam8
    QCheckBox* cbBuildings = nullptr;
    QCheckBox* cbRoads = nullptr;
    QCheckBox* cbFields = nullptr;
    QCheckBox* cbMapObjects = nullptr;
    QCheckBox* cbPlayerNumbers = nullptr;
};

} // namespace ulv
