#pragma once

// What the map (map/MissionMap.h) and its mouse and placing operations need of the map view, as
// an interface the app implements and tests fake, and how the map's operations find a map's
// hooks.

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <optional>

namespace ulv {

class TGenericMissionObject;
class TMissionMap;
struct TMapPopup;

// The map view's side of TMissionMap::RefreshMap and TMissionMap::SetSelected. The core has
// done the work when they are called; they only present it.
class TMapHooks {
  public:
    virtual ~TMapHooks();
    // Present the map: RefreshMap has brought the mission's grid (display list, team palette,
    // labels) and the game map's minimap up to date. Never called while the map is quiet.
    virtual void RefreshMap(TMissionMap& missionMap) = 0;
    // Present the selection: SetSelected has placed the map's SelectionImage on object (hidden
    // for none) and rewritten the labels of its grid.
    virtual void ShowSelection(TMissionMap& missionMap, TGenericMissionObject* object) = 0;

    // ---- What the map mouse and placing read of the window (map/MapMouse.h, map/Placing.h) --
    // False until the window's start-up has finished; mouse moves over the map do nothing
    // before.
    virtual bool StartupDone() const { return true; }
    // The map view's scroll position and the size of its visible part, in pixels.
    virtual QPoint ScrollPosition() const { return {}; }
    virtual QSize ViewSize() const { return {}; }
    // "Auto Scroll" is ticked.
    virtual bool AutoScroll() const { return false; }
    // The Village page is the left panel's active page (placing happens only then).
    virtual bool VillagePageActive() const { return false; }
    // The 0-based player of the team chosen on the Village page, -1 for none; nothing when the
    // window has not chosen one, and the team palette's choice as the last map redraw left it
    // holds (PlacingTeam, below).
    virtual std::optional<int32_t> ChosenPlacingTeam(const TMissionMap& missionMap) const;
    // The multiplayer section chosen on the Village page: 0 "None", 1 "Troops", 2 "Troops and
    // Buildings".
    virtual int32_t MultiplayerSection() const { return 0; }

    // ---- What they ask of the window ---------------------------------------------------------
    // Pop up the map's menu at the pointer without waiting for a choice; its items act through
    // map/MapMouse.h's popup operations with this popup.
    virtual void ShowMapPopup(TMissionMap& missionMap, const TMapPopup& popup);
    // Placing went back to roads after a house: the palette's selection frame goes over the
    // chosen picture (map/Placing.h, ChosenPalettePicture).
    virtual void PlacingModeChanged(TMissionMap& missionMap);
};

// The hooks of the mission's map; without any, hooks that present nothing and read the window's
// state at their defaults.
TMapHooks& MapHooksOf(TMissionMap& missionMap);

// The 0-based player that placed items go to, -1 for none: the team the window chose on the
// Village page, else the team palette's choice as the last map redraw left it.
int32_t PlacingTeam(const TMissionMap& missionMap, const TMapHooks& hooks);

} // namespace ulv
