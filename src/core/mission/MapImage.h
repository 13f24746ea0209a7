#pragma once

// A marker picture of a mission object on the map. In the core it is plain data: the object it
// belongs to and whether it is shown. The map view's redraw gives it a picture and a place; the
// app may derive from it (through its TMarkerFactory) to keep more per-marker state.

#include <QRect>

#include <cstddef>
#include <cstdint>

namespace ulv {

class TGenericMissionObject;

class TMapImage {
  public:
    TMapImage() = default;
    virtual ~TMapImage();
    TMapImage(const TMapImage&) = delete;
    TMapImage& operator=(const TMapImage&) = delete;
    // The plain markers of mission objects lie in their holder's block (TObjectMarkers); the
    // others made alone come from a pool of their own (a derived marker, of another size, from
    // the global allocator).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    // The mission object the marker belongs to (none for the selection marker).
    TGenericMissionObject* MissionObject = nullptr;
    bool Visible = true;
    // Filled by the map view when it redraws: picture number and place in map pixels.
    int32_t Picture = -1;
    QRect Bounds;
};

} // namespace ulv
