#pragma once

// The fixed subtree of a team, described once and built in one place.
//
// A single-player team node holds its "Player Options" group (the alliance entries and the two
// colours), then the groups Village, People and Supplies with their categories; an AI team adds
// the "AI" group. A multiplayer team node holds its centre item and three starting-supplies
// groups, each with every category of the table, the clear-ups first.
//
// The parser builds teams with these functions, the writer walks the same table to find and
// order its sections, tests build their trees from it and the tree editor adds new teams with
// it, so a category's text, picture, leading blank and item kind are written down only here.

#include "i18n/Strings.h"
#include "vocabulary/Types.h"

#include <QString>

#include <array>
#include <cstdint>

namespace ulv {

class TGenericMissionObject;
class TMissionData;
class TMissionTree;
class TTreeNode;

// Where an entry stands below a single-player team; MultiplayerOnly entries stand only in the
// supply groups of a multiplayer team (a single-player mission keeps them below Generic).
enum class TSkeletonGroup { MultiplayerOnly, Village, People, Supplies };

// A category holds items of one command; a setting is one item switched off at first
// ("Allow All Buildings: No").
enum class TSkeletonNodeKind { Category, SettingOff };

// Which part of the writer writes the entry.
enum class TWriterSection {
    ClearUps, // the revealed areas, with the clear-all setting after them
    ClearAll, // the clear-all setting
    Blocked,  // the blocked buildings
    Allowed,  // the pre-allowed buildings
    AllowAll, // the allow-all setting after them
    Items     // one of the ten item sections, in WriteOrder
};

struct TTeamSkeletonEntry {
    TRs Title;
    int32_t Image;
    // The node text begins with a blank (" Weapons"), which keeps a look-up of "Weapons..." from
    // finding anything else.
    bool LeadingBlank;
    TSkeletonNodeKind NodeKind;
    // A category: the command index of its items (its SubKind); a setting: its object's kind.
    int32_t Kind;
    TSkeletonGroup Group;
    TWriterSection Section;
    // The position of an Items section among the ten the writer writes; -1 for the others.
    int32_t WriteOrder;
    // The heading the writer gives the section.
    TRs Heading;
};

// In tree order.
inline constexpr std::array<TTeamSkeletonEntry, 15> TeamSkeleton = {{
    {TRs::umissionobjects_rsclearups, 98, false, TSkeletonNodeKind::Category, uvoClearUp,
     TSkeletonGroup::MultiplayerOnly, TWriterSection::ClearUps, -1,
     TRs::umissionobjects_rsrevealmaps},
    {TRs::umissionobjects_rsclearentiremap, 149, false, TSkeletonNodeKind::SettingOff, uvoClearAll,
     TSkeletonGroup::MultiplayerOnly, TWriterSection::ClearAll, -1,
     TRs::umissionobjects_rsclearentiremap},
    {TRs::umissionobjects_rsbuildings, 5, false, TSkeletonNodeKind::Category, uvoBuilding,
     TSkeletonGroup::Village, TWriterSection::Items, 0, TRs::umissionobjects_rsbuildings},
    {TRs::umissionobjects_rsroads, 35, false, TSkeletonNodeKind::Category, uvoRoad,
     TSkeletonGroup::Village, TWriterSection::Items, 1, TRs::umissionobjects_rsroads},
    {TRs::umissionobjects_rsploughfields, 36, false, TSkeletonNodeKind::Category, uvoPloughfield,
     TSkeletonGroup::Village, TWriterSection::Items, 2, TRs::umissionobjects_rsploughfields},
    {TRs::umissionobjects_rswinefields, 37, false, TSkeletonNodeKind::Category, uvoWineField,
     TSkeletonGroup::Village, TWriterSection::Items, 3, TRs::umissionobjects_rswinefields},
    {TRs::umissionobjects_rsblockedbuildings, 64, false, TSkeletonNodeKind::Category, uvoBlockHouse,
     TSkeletonGroup::Village, TWriterSection::Blocked, -1, TRs::umissionobjects_rsblockedbuildings},
    {TRs::umissionobjects_rsallowedbuildings, 65, false, TSkeletonNodeKind::Category, uvoAllowHouse,
     TSkeletonGroup::Village, TWriterSection::Allowed, -1, TRs::umissionobjects_rspreallbuildings},
    {TRs::umissionobjects_rsallowallbuildings, 126, false, TSkeletonNodeKind::SettingOff,
     uvoAllowAllBuildings, TSkeletonGroup::Village, TWriterSection::AllowAll, -1,
     TRs::umissionobjects_rsallowallbuildings},
    {TRs::umissionobjects_rsunits, 39, false, TSkeletonNodeKind::Category, uvoUnit,
     TSkeletonGroup::People, TWriterSection::Items, 4, TRs::umissionobjects_rsunits},
    {TRs::umissionobjects_rsunitsatstorehouse, 63, false, TSkeletonNodeKind::Category,
     uvoUnitByStoreHouse, TSkeletonGroup::People, TWriterSection::Items, 5,
     TRs::umissionobjects_rsunitsatstorehouse},
    {TRs::umissionobjects_rstroops, 99, false, TSkeletonNodeKind::Category, uvoTroops,
     TSkeletonGroup::People, TWriterSection::Items, 9, TRs::umissionobjects_rstroops},
    {TRs::umissionobjects_rswares, 66, false, TSkeletonNodeKind::Category, uvoWare,
     TSkeletonGroup::Supplies, TWriterSection::Items, 6, TRs::umissionobjects_rswares},
    {TRs::umissionobjects_rswarestosecond, 95, false, TSkeletonNodeKind::Category, uvoWareToSecond,
     TSkeletonGroup::Supplies, TWriterSection::Items, 7, TRs::umissionobjects_rswarestosecond},
    {TRs::umissionobjects_rsweapons, 97, true, TSkeletonNodeKind::Category, uvoWeapon,
     TSkeletonGroup::Supplies, TWriterSection::Items, 8, TRs::umissionobjects_rsweapons},
}};

// The number of Items sections.
inline constexpr int32_t ItemSectionCount = 10;

// The groups of a single-player team, in order, with their titles and pictures.
struct TSkeletonGroupInfo {
    TSkeletonGroup Group;
    TRs Title;
    int32_t Image;
};
inline constexpr std::array<TSkeletonGroupInfo, 3> SinglePlayerGroups = {{
    {TSkeletonGroup::Village, TRs::umissionobjects_rsvillage, 141},
    {TSkeletonGroup::People, TRs::umissionobjects_rspeople, 142},
    {TSkeletonGroup::Supplies, TRs::umissionobjects_rssupplies, 143},
}};

// The node text of an entry, which is also the prefix it is looked up by: the title in the
// running language, after a blank where the entry has one. For a setting, its title only (the
// node reads "title: No").
QString SkeletonText(const TTeamSkeletonEntry& entry);

// The entry of the Items section at a write position (0..9).
const TTeamSkeletonEntry& ItemSection(int32_t writeOrder);
// The entry of a writer section other than Items.
const TTeamSkeletonEntry& SkeletonSection(TWriterSection section);

// ---- Building nodes -----------------------------------------------------------------------

// A new last child of parent with text and image (image and selected image), carrying a new
// object of kind. Returns the object; its Node is the new node.
TGenericMissionObject& AddObjectNode(TMissionTree& tree, TTreeNode& parent, const QString& text,
                                     int32_t image, int32_t kind);
// A group node (no object) as the last child of parent.
TTreeNode& AddGroupNode(TMissionTree& tree, TTreeNode& parent, const QString& text, int32_t image);
// A category node (object of kind 0 whose SubKind is the command index of its items).
TGenericMissionObject& AddCategoryNode(TMissionTree& tree, TTreeNode& parent, const QString& text,
                                       int32_t image, int32_t subKind);
// A setting that starts switched off: "title: No", an object of kind with Flag false.
TGenericMissionObject& AddSettingOffNode(TMissionTree& tree, TTreeNode& parent, TRs title,
                                         int32_t image, int32_t kind);
// The screen-centre item "Center Screen at 1,1" (kind 4, position 1,1).
TGenericMissionObject& AddCentreNode(TMissionTree& tree, TTreeNode& parent);
// The entries of the table that stand in a single-player team's group, in order, as children of
// parent; with MultiplayerOnly every entry, as a multiplayer supply group holds them.
void AddSkeletonEntries(TMissionTree& tree, TTreeNode& parent, TSkeletonGroup group);

// The enemy entry " Team n: Enemy" for the 0-based player other, as the last alliance entry.
TGenericMissionObject& AddAllianceEntry(TMissionTree& tree, TTreeNode& alliances, int32_t other);

// A single-player team (1-based number) as the last top-level node, with its object (kind 15,
// TeamKind 3 "not yet set", Flag false), alliance entries for the other teams of teamCount, its
// default colours and its three groups. Returns the team node.
TTreeNode& AddSinglePlayerTeam(TMissionData& mission, int32_t team, int32_t teamCount);
// The AI group of a single-player AI team, as the team's last child, with its default values.
TTreeNode& AddAIGroup(TMissionTree& tree, TTreeNode& team);
// A multiplayer team (1-based number) as the last top-level node: object (TeamKind 2), centre
// item and the three supply groups. Returns the team node.
TTreeNode& AddMultiplayerTeam(TMissionData& mission, int32_t team);

} // namespace ulv
