#pragma once

// The Options and Village pages of the Map page's left panel. Each page holds the values its
// controls show; storing them and what the map does with them belong to whoever listens to its
// signals.

#include "map/MapData.h"
#include "map/MissionGrid.h"
#include "settings/Settings.h"

#include <QWidget>

#include <array>
#include <cstddef>
#include <span>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QVBoxLayout;

namespace ulv {

class TClickableLabel;

// The 32 pictures of the village palette, row by row.
struct TVillagePictureEntry {
    const char* Name;
    int Column; // 0 .. 4
    int Row;    // 0 .. 6
};
std::span<const TVillagePictureEntry> VillagePictureEntries();

// The Options page (objectName tsOptions): the General Options (the left panel's width, the
// scroll speed, Auto Scroll and Auto Center) and the Display check boxes that choose what the map
// draws.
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

  protected:
    // The viewport's size and the Display group's layout: the group's columns are arranged anew.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The Display group's second column stands beside the teams' where the page has the room,
    // else below them.
    void ArrangeDisplayColumns();

    QWidget* content_ = nullptr;
    QVBoxLayout* pageLayout_ = nullptr;
    QBoxLayout* displayLayout_ = nullptr;
    QVBoxLayout* teamsColumn_ = nullptr;
    QVBoxLayout* objectsColumn_ = nullptr;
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

// The Village page (objectName tsVillageMap): the team that placed buildings belong to, the
// multiplayer section, and the palette of the village's pictures with a frame over the chosen
// one. Its pictures are drawn when the page is first shown.
class TMapVillagePage : public QWidget {
    Q_OBJECT
  public:
    explicit TMapVillagePage(QWidget* parent);

    // The team list and the section's visibility as the map's redraw found them; showing them is
    // no choice of the user's, so no signal is sent for the team.
    void ShowTeamPalette(const TTeamPalette& palette);
    int TeamIndex() const;
    QString TeamText() const;
    int MultiplayerSection() const;
    // The palette picture the frame lies on (an index into VillagePictureEntries()), and
    // moving the frame over another one.
    std::size_t FramedPicture() const;
    void FramePicture(std::size_t picture);
    // The part of the page that scrolls: what mouse tracking watches besides the page.
    QWidget& Content() { return *content_; }

    // The captions that follow the running language.
    void Retranslate();

  signals:
    // A palette picture (its index in VillagePictureEntries()) was clicked.
    void PictureClicked(std::size_t picture);
    // The team or the multiplayer section was chosen.
    void PaletteChoiceChanged();
    // The team list's current text changed.
    void TeamTextChanged();

  private:
    QWidget* content_ = nullptr;
    QComboBox* cbTeam = nullptr;
    QLabel* lblMultiplayerSection = nullptr;
    QComboBox* cbMultiplayerSection = nullptr;
    std::array<TClickableLabel*, 32> imgVP{}; // by VillagePictureEntries()
    QLabel* paletteFrame_ = nullptr;
};

} // namespace ulv
