/*
 * Builds the nodes and objects a new team starts with, in large part from the TeamSkeleton table.
 * A team function adds the top-level node and its object, hangs groups below it and lets
 * AddSkeletonEntries fill them from the table; the smaller functions each make one node. A
 * single-player team comes without an AI group, which the caller adds with AddAIGroup when the
 * team is an AI team. Starting values are written twice, as text in the node and as fields in the
 * object, and the two must agree.
 */
#include "mission/TeamSkeleton.h"

#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TeamText.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/ListAccess.h"

#include <memory>
#include <stdexcept>

namespace ulv {

using enum TRs;

// The blank becomes part of the node's text, so a look-up by title has to include it.
QString SkeletonText(const TTeamSkeletonEntry& entry) {
    return entry.LeadingBlank ? u' ' + Rs(entry.Title) : Rs(entry.Title);
}

// Scans the table and returns a reference into it; a position that no Items entry has throws.
const TTeamSkeletonEntry& ItemSection(int32_t writeOrder) {
    for (const TTeamSkeletonEntry& entry : TeamSkeleton) {
        if (entry.Section == TWriterSection::Items && entry.WriteOrder == writeOrder)
            return entry;
    }
    throw std::out_of_range("no item section at this position");
}

// The first entry in table order wins, so a section with several entries needs a second key, as
// ItemSection uses for Items.
const TTeamSkeletonEntry& SkeletonSection(TWriterSection section) {
    for (const TTeamSkeletonEntry& entry : TeamSkeleton) {
        if (entry.Section == section)
            return entry;
    }
    throw std::out_of_range("no such section");
}

// The tree takes over the object. The reference is taken before the move and stays good because
// only the pointer moves, not the object; it must not be used once the node is deleted.
TGenericMissionObject& AddObjectNode(TMissionTree& tree, TTreeNode& parent, const QString& text,
                                     int32_t image, int32_t kind) {
    TTreeNode* node = tree.AddChild(&parent, text);
    node->SetImageIndex(image);
    auto object = std::make_unique<TGenericMissionObject>(kind, node);
    TGenericMissionObject& result = *object;
    tree.SetData(node, std::move(object));
    return result;
}

TTreeNode& AddGroupNode(TMissionTree& tree, TTreeNode& parent, const QString& text, int32_t image) {
    TTreeNode* node = tree.AddChild(&parent, text);
    node->SetImageIndex(image);
    return *node;
}

// The node's own Kind is uvoNull; the kind it stands for goes into SubKind, as with the alliances
// category, whose entries are uvoAlly.
TGenericMissionObject& AddCategoryNode(TMissionTree& tree, TTreeNode& parent, const QString& text,
                                       int32_t image, int32_t subKind) {
    TGenericMissionObject& category = AddObjectNode(tree, parent, text, image, uvoNull);
    category.SubKind = subKind;
    return category;
}

TGenericMissionObject& AddSettingOffNode(TMissionTree& tree, TTreeNode& parent, TRs title,
                                         int32_t image, int32_t kind) {
    TGenericMissionObject& setting =
        AddObjectNode(tree, parent, TitledText(title, Rs(umissionobjects_rsnoreal)), image, kind);
    setting.Flag = false;
    return setting;
}

TGenericMissionObject& AddCentreNode(TMissionTree& tree, TTreeNode& parent) {
    TGenericMissionObject& centre =
        AddObjectNode(tree, parent, Rs(umissionobjects_rscenterscreenat) + QLatin1String(" 1,1"),
                      38, uvoCenterScreen);
    centre.SubKind = uvoCenterScreen;
    centre.X = 1;
    centre.Y = 1;
    return centre;
}

void AddSkeletonEntries(TMissionTree& tree, TTreeNode& parent, TSkeletonGroup group) {
    for (const TTeamSkeletonEntry& entry : TeamSkeleton) {
        // MultiplayerOnly switches the filter off and takes the whole table, so a multiplayer
        // group also gets the single-player entries; any other group takes just its own.
        if (group != TSkeletonGroup::MultiplayerOnly && entry.Group != group)
            continue;
        // A setting's text is built from the bare title, so LeadingBlank has an effect on
        // categories only.
        if (entry.NodeKind == TSkeletonNodeKind::Category)
            AddCategoryNode(tree, parent, SkeletonText(entry), entry.Image, entry.Kind);
        else
            AddSettingOffNode(tree, parent, entry.Title, entry.Image, entry.Kind);
    }
}

// other is the 0-based player, while the text shows the team number: player 3 reads as 4.
TGenericMissionObject& AddAllianceEntry(TMissionTree& tree, TTreeNode& alliances, int32_t other) {
    TGenericMissionObject& entry = AddObjectNode(
        tree, alliances, AllianceEntryText(int64_t(other) + 1, uvalEnemy), 118, uvoAlly);
    entry.AllianceType = uvalEnemy;
    entry.Player = other;
    return entry;
}

TTreeNode& AddSinglePlayerTeam(TMissionData& mission, int32_t team, int32_t teamCount) {
    TMissionTree& tree = mission.Tree();
    const int32_t player = team - 1;
    TTreeNode& node = *tree.Add(Rs(umissionobjects_rsteam) + u' ' + QString::number(team));
    mission.AddCurrPlayerObject(&node, player);

    TTreeNode& options = AddGroupNode(tree, node, Rs(umissionobjects_rsplayeroptions), 140);
    TGenericMissionObject& alliances =
        AddCategoryNode(tree, options, Rs(umissionobjects_rsalliances), 116, uvoAlly);
    // teamCount includes this team, which is left out: team 2 of 4 is player 1 and gets entries
    // for players 0, 2 and 3.
    for (int32_t other = 0; other < teamCount; ++other) {
        if (other != player)
            AddAllianceEntry(tree, *alliances.Node, other);
    }
    // The default remap is turned into a position in ColorInfo, used both for the name shown and
    // for ColorIndex; the minimap colour below does the same from a palette index.
    const int32_t colour = ColourIndexOfRemap(DefaultTeamRemap(player));
    AddObjectNode(tree, options,
                  TitledText(umissionobjects_rscolor, ListAt(DialogText.ColorInfo, colour).Name),
                  119, uvoTeamColor)
        .ColorIndex = colour;
    const int32_t minimap = ColourIndexOfPalette(DefaultTeamPaletteIndex(player));
    AddObjectNode(
        tree, options,
        TitledText(umissionobjects_rsminimapcolor, ListAt(DialogText.ColorInfo, minimap).Name), 120,
        uvoMiniMapColor)
        .ColorIndex = minimap;

    for (const TSkeletonGroupInfo& group : SinglePlayerGroups)
        AddSkeletonEntries(tree, AddGroupNode(tree, node, Rs(group.Title), group.Image),
                           group.Group);
    return node;
}

namespace {

// One AI value node: its title, the starting value shown, its kind and Amount.
void AddAIValue(TMissionTree& tree, TTreeNode& ai, TRs title, const QString& shown, int32_t image,
                int32_t kind, int32_t amount) {
    // shown and amount are passed separately, so callers must keep them in step: "100" goes with
    // 100, the default word with -1.
    AddObjectNode(tree, ai, TitledText(title, shown), image, kind).Amount = amount;
}

} // namespace

// The group node carries no object, which is how AIGroupOf recognises it when the team turns human
// and loses it.
TTreeNode& AddAIGroup(TMissionTree& tree, TTreeNode& team) {
    const QString byDefault = Rs(umissionobjects_rsdefault);
    TTreeNode& ai = AddGroupNode(tree, team, Rs(umissionobjects_rsai), 3);
    // The sense is reversed here: the text says yes while Flag is false, as the kind is
    // uvoAINoBuild.
    AddObjectNode(tree, ai,
                  TitledText(umissionobjects_rsaiautobuild, Rs(umissionobjects_rsyesreal)), 129,
                  uvoAINoBuild)
        .Flag = false;

    TTreeNode& formations = AddGroupNode(tree, ai, Rs(umissionobjects_rsaidefenceformations), 136);
    for (int32_t group = 0; group < 4; ++group) {
        TGenericMissionObject& formation =
            AddObjectNode(tree, formations,
                          ListAt(DialogText.AITroopNames, group) + QLatin1String(": ") + byDefault,
                          AIGroupImage(group), uvoDefenceFormation);
        formation.AIGroupType = group;
        // -1 stands for the default shown in the text, not for a real amount.
        formation.Amount = -1;
        formation.Rows = -1;
    }
    AddCategoryNode(tree, ai, Rs(umissionobjects_rsaidefencepositions), 137, uvoAIDefence);
    AddCategoryNode(tree, ai, Rs(umissionobjects_rsaiattacks), 138, uvoAIAttack);
    TGenericMissionObject& start = AddObjectNode(
        tree, ai, TitledText(umissionobjects_rsaistartposition, QStringLiteral("1,1")), 130,
        uvoAIStartPosition);
    start.X = 1;
    start.Y = 1;
    AddAIValue(tree, ai, umissionobjects_rsairecruittimer, QStringLiteral("0"), 132,
               uvoAIRecruitTimer, 0);
    AddAIValue(tree, ai, umissionobjects_rsaimaxrecruits, byDefault, 131, uvoAIMaxRecruits, -1);
    AddAIValue(tree, ai, umissionobjects_rsaimaxlabours, byDefault, 133, uvoAIMaxLabours, -1);
    AddAIValue(tree, ai, umissionobjects_rsaiserffactor, byDefault, 134, uvoAIMaxSerfs, -1);
    AddAIValue(tree, ai, umissionobjects_rsaitowndefence, QStringLiteral("100"), 139,
               uvoAITownDefence, 100);
    AddAIValue(tree, ai, umissionobjects_rsmaxtroops, byDefault, 135, uvoAIMaxTroops, -1);
    return ai;
}

// team is 1-based. No alliance entries are made here, which is why DeleteTeam renumbers a
// multiplayer mission without the alliance pass.
TTreeNode& AddMultiplayerTeam(TMissionData& mission, int32_t team) {
    TMissionTree& tree = mission.Tree();
    TTreeNode& node = *tree.Add(TeamNodeText(team, TTeamKind::Multiplayer, QString()));
    node.SetImageIndex(2);
    auto object = std::make_unique<TGenericMissionObject>(uvoCurTeam, &node);
    object->TeamKind = TTeamKind::Multiplayer;
    object->Flag = false;
    object->Player = team - 1;
    tree.SetData(&node, std::move(object));

    AddCentreNode(tree, node);
    // Each supply variant gets its own group with its own set of entries from the full table.
    for (int32_t variant = 0; variant < SupplyVariantCount; ++variant)
        AddSkeletonEntries(
            tree,
            AddGroupNode(tree, node, SupplyGroupText(variant), ListAt(SupplyGroupImages, variant)),
            TSkeletonGroup::MultiplayerOnly);
    return node;
}

} // namespace ulv
