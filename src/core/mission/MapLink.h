#pragma once

// What mission-floor code needs of the map that shows a mission, as an interface the map side
// (map/MissionMap.h) implements. A mission without a map answers through a link that does
// nothing: it is never quiet, has no selection, wants no markers and redraws nothing.
//
// Also the marker factory: the app's side of the marker pictures that mission objects own.

#include <memory>

namespace ulv {

class TGenericMissionObject;
class TMapImage;

// The three markers a mission object may own.
enum class TMarkerRole {
    Main,     // Marker: the object's picture; visible
    TeamFlag, // TeamFlagMarker: the flag of the object's team; hidden when made
    Second    // SecondMarker: the second picture of a house (kind 5 only); visible
};

// Makes the marker pictures of a mission object. The object sets MissionObject and Visible on
// the result itself; the factory binds whatever event handling the map view needs.
class TMarkerFactory {
  public:
    virtual ~TMarkerFactory();
    virtual std::unique_ptr<TMapImage> CreateMarker(TGenericMissionObject& owner,
                                                    TMarkerRole role) = 0;
};

class TMapLink {
  public:
    virtual ~TMapLink();

    // While quiet, a redraw does nothing.
    virtual bool Quiet() const = 0;
    virtual void SetQuiet(bool quiet) = 0;
    // What the map shows changed: the next redraw rebuilds it.
    virtual void MarkDirty() = 0;
    // The map's selected object, and making one the selected one (none clears it).
    virtual TGenericMissionObject* SelectedObject() const = 0;
    virtual void Select(TGenericMissionObject* object) = 0;
    // Frees the marker that shows the selection.
    virtual void DropSelectionMarker() = 0;
    // Whether objects get their markers when they are made, and who makes them (none: plain
    // markers).
    virtual bool WantsMarkers() const = 0;
    virtual TMarkerFactory* Markers() const = 0;
    // An object of the mission was freed (its markers first): the map forgets it, asks for a redraw
    // and drops it as the selection.
    virtual void ObjectFreed(const TGenericMissionObject& object) noexcept = 0;
    // Every object of the mission left it at once, none named (they are freed later, their
    // markers with them): the map forgets them all, asks for a redraw and drops its selection.
    virtual void AllObjectsFreed() noexcept = 0;
    // The mission is being destroyed: from now on the map redraws nothing and shows no
    // selection.
    virtual void MissionClosing() noexcept = 0;
};

// Keeps the map quiet for the life of the scope and gives it its earlier state back however the
// scope ends.
class TQuietMap {
  public:
    explicit TQuietMap(TMapLink& map) : map_(map), was_(map.Quiet()) { map.SetQuiet(true); }
    ~TQuietMap() { map_.SetQuiet(was_); }
    TQuietMap(const TQuietMap&) = delete;
    TQuietMap& operator=(const TQuietMap&) = delete;

  private:
    TMapLink& map_;
    bool was_;
};

} // namespace ulv
