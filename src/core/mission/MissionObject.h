#pragma once

// The data of one script command, or of one category of commands, carried by a node of the
// mission tree. One class serves every command kind; the fields a kind does not use stay at
// their initial values. Category objects have Kind 0 and SubKind = the command index of their
// items; group nodes carry no object.
//
// Ownership: the tree node owns its object (TMissionTree::SetData); the object owns its markers,
// held together in one TObjectMarkers the object points to (so an object without markers spends
// one pointer on them). Marker(), SecondMarker() and TeamFlagMarker() read them (nullptr when
// none). Markers exist only for the kinds the map shows, and only once the map wants them: an
// object attached to a node of a tree whose map wants markers (TMapLink::WantsMarkers: it has a
// TMarkerFactory, or its grid has been built) gets them then (TMissionTree::SetData); any other
// object gets none until EnsureMarkers is called (TMissionMap::EnsureMarkers does it for the
// whole tree when the map grid builds). So loading without a map makes no markers at all.
//
// Freeing: the tree that frees an object, or lets it go (TakeData), frees its markers, then tells
// its map (TMapLink::ObjectFreed): the map marks its grid dirty, redraws (nothing happens while
// it is quiet) and clears its selection when this object is the selected one. An object that
// belongs to no tree concerns no map.

#include "mission/MapImage.h"
#include "mission/RareText.h"
#include "vocabulary/Types.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace ulv {

class TMarkerFactory;
class TTreeNode;

// The markers of one mission object, made with all of them in place (Second for houses only).
// Plain markers (no factory makes them) lie in the holder's own block, one block per object; a
// factory's markers are each an allocation of their own that the holder owns.
class TObjectMarkers {
  public:
    // Makes the markers of owner (Main and TeamFlag, and Second when second is set): through
    // factory, plain ones when there is none or it gives none. Main and Second are visible, the
    // team flag hidden. All or none: when making one fails, those made are freed and the failure
    // passes on.
    static TObjectMarkers* Make(TGenericMissionObject& owner, bool second, TMarkerFactory* factory);
    // Frees the markers and the holder (none: nothing). A factory's go one at a time, Main,
    // Second, then TeamFlag, each taken out of the holder while the others are still in place.
    static void Free(TObjectMarkers* markers) noexcept;
    // Blocks taken from the holders' pools, plain markers' and a factory's (a diagnostic for leak
    // checks in tests; 0 where the pools are off).
    static std::size_t PooledBlocks();
    TObjectMarkers(const TObjectMarkers&) = delete;
    TObjectMarkers& operator=(const TObjectMarkers&) = delete;

    TMapImage* Marker = nullptr;
    TMapImage* SecondMarker = nullptr;   // houses (kind 5) only
    TMapImage* TeamFlagMarker = nullptr; // hidden when made
    // The number the map's grid gave the object's shape when it last numbered its shapes (-1:
    // none); the grid checks it against its own list before it trusts it. It fills room the
    // holder has anyway.
    int32_t MapShape = -1;

  private:
    template <std::size_t Count> struct TPlain;
    // A factory's markers: the holder alone comes from a pool of its own.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    TObjectMarkers() = default;
    ~TObjectMarkers() = default;

    // How many plain markers lie in the block (2 or 3); 0 for a factory's.
    uint8_t plain_ = 0;
};

class TGenericMissionObject {
  public:
    explicit TGenericMissionObject(int32_t kind, TTreeNode* node = nullptr);
    virtual ~TGenericMissionObject();
    TGenericMissionObject(const TGenericMissionObject&) = delete;
    TGenericMissionObject& operator=(const TGenericMissionObject&) = delete;
    // One is made per command: they come from a pool of their own.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    // True for the kinds that get markers (1-7, 18, 21, 31, 32, 33, 37, 40, 45).
    static bool HasMarkers(int32_t kind);
    // Makes the markers of an object of such a kind that has none yet: through factory, plain
    // TMapImage data objects when there is none. Main and TeamFlag (hidden), and Second for a
    // house (kind 5). All or none: when making one fails, none is kept and the failure passes on.
    void EnsureMarkers(TMarkerFactory* factory = nullptr);
    // Number of objects alive in the process (a diagnostic for leak checks in tests).
    static int InstanceCount();

    // The object's markers; nullptr while it has none.
    TMapImage* Marker() const { return markers_ ? markers_->Marker : nullptr; }
    TMapImage* SecondMarker() const { return markers_ ? markers_->SecondMarker : nullptr; }
    TMapImage* TeamFlagMarker() const { return markers_ ? markers_->TeamFlagMarker : nullptr; }
    // The number of the object's shape in the map's grid, kept with its markers (-1 without).
    int32_t MapShape() const { return markers_ ? markers_->MapShape : -1; }
    void SetMapShape(int32_t shape) {
        if (markers_)
            markers_->MapShape = shape;
    }

  private:
    // First of the fields, beside those the map reads with it (below).
    TObjectMarkers* markers_ = nullptr; // owned

  public:
    // The fields the map draws a house, road or field from stand together, after the vtable and
    // the markers, within one cache line for most objects: the map's build from the tree reads
    // them and the markers for every object, its redraw the fields for every shape.
    int32_t Kind = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t BuildingType = 0;
    int32_t Damage = 0;
    int32_t Index = -1; // no operation reads it
    int32_t SubKind = 0;
    int32_t UnitType = 0;
    int32_t AnimalType = 0;
    int32_t WareType = 0;
    int32_t WeaponType = 0;
    int32_t Player = 0;
    int32_t AllianceType = 0;
    int32_t GoalType = 0;
    int32_t GoalStatus = 0;
    int32_t MessageNumber = 0;
    int32_t MessageDelay = 0;
    int32_t Radius = 0;
    int32_t TroopType = 0;
    // The flags stand together, and so do the numbers between the texts, so that the object
    // carries no padding (one is made per command).
    bool Moving = false;
    bool Attacking = false;
    bool FullCondition = false;
    bool Flag = false;
    bool Edited = false;
    int32_t MoveX = 0;
    int32_t MoveY = 0;
    int32_t AttackX = 0;
    int32_t AttackY = 0;
    int32_t Amount = 0;
    int32_t Rows = 0;
    int32_t Direction = 0;
    int32_t DirectionAfterMove = 0;
    int32_t AIGroupType = 0;
    int32_t AILine = 0;
    int32_t AttackType = 0;
    int32_t AttackTarget = 0;
    int32_t AttackCounter = 0;
    std::array<int32_t, 4> TroopAmounts{};
    TRareText MapFile;
    TMissionType MissionType = TMissionType::Normal;
    TTeamKind TeamKind = TTeamKind::Human;
    int32_t ColorIndex = 0;
    int32_t CustomPalette = 0;
    TRareText CustomRemap;
    QString Comment;
    // The node that carries the object. TMissionTree::SetData sets it and TakeData clears it.
    TTreeNode* Node = nullptr;

  private:
    friend class TMissionTree;
    // Frees the markers, one at a time while the others are still in place.
    void ReleaseMarkers() noexcept;
};

} // namespace ulv
