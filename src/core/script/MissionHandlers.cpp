// "!SET_MAP" and "!SET_MULTIPLAYER": the Generic node and its fixed children.

#include "script/Handlers.h"

#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

namespace ulv {

using enum TRs;

namespace {

// The map file name: parameter 1 without its double quotes.
QString MapFileName(const TCommandContext& ctx) {
    QString name = ctx.Param(1);
    name.remove(u'"');
    return name;
}

QString MapFileText(const QString& name) {
    return Rs(umissionobjects_rsmapfile) + QLatin1String(": \"") + name + u'"';
}

TTreeNode& MakeGenericNode(TCommandContext& ctx) {
    TMissionTree& tree = ctx.Tree();
    TTreeNode* generic = tree.Count() == 0 ? tree.AddFirst(Rs(umissionobjects_rsgeneric))
                                           : tree.Add(Rs(umissionobjects_rsgeneric));
    ctx.Mission.RemoveLoadingNode();
    generic->SetImageIndex(122);
    return *generic;
}

TGenericMissionObject& AddMapFileNode(TCommandContext& ctx, TTreeNode& generic,
                                      const QString& name) {
    TGenericMissionObject& map = AppendItem(ctx, generic, MapFileText(name), 1, uvoSetMap);
    map.MapFile = name;
    return map;
}

void HandleSetMap(TCommandContext& ctx) {
    const QString name = MapFileName(ctx);
    if (ctx.Mission.IsMultiplayer()) {
        TTreeNode& node = RequireNode(ctx, Rs(umissionobjects_rsmapfile), nullptr);
        node.SetText(MapFileText(name));
        RequireObject(ctx, node).MapFile = name;
        return;
    }
    ctx.Mission.CurrentPlayer = 0;
    TTreeNode& generic = MakeGenericNode(ctx);
    AddMapFileNode(ctx, generic, name);
    AppendItem(ctx, generic,
               Rs(umissionobjects_rsmissiontype) + QLatin1String(": ") +
                   DialogText.MissionTypeNames[ulvmNormal],
               121, uvoAllFighting)
        .MissionType = ulvmNormal;
    AddCategory(ctx, generic, Rs(umissionobjects_rsanimals), 54, uvoAnimals);
    AddCategory(ctx, generic, Rs(umissionobjects_rswarestoall), 96, uvoWareToAll);
    AddCategory(ctx, generic, Rs(umissionobjects_rsclearups), 98, uvoClearUp);
    AppendItem(ctx, generic,
               Rs(umissionobjects_rsclearentiremap) + QLatin1String(": ") +
                   Rs(umissionobjects_rsnoreal),
               149, uvoClearAll)
        .Flag = false;
    AddCategory(ctx, generic, Rs(umissionobjects_rsgoals), 124, uvoGoal);
    AddCategory(ctx, generic, Rs(umissionobjects_rslostgoals), 123, uvoLostGoal);
    AddCategory(ctx, generic, Rs(umissionobjects_rsmessages), 125, uvoSendMessage);
    TGenericMissionObject& centre =
        AppendItem(ctx, generic, Rs(umissionobjects_rscenterscreenat) + QLatin1String(" 1,1"), 38,
                   uvoCenterScreen);
    centre.SubKind = uvoCenterScreen;
    centre.X = 1;
    centre.Y = 1;
}

void HandleSetMultiplayer(TCommandContext& ctx) {
    ctx.Mission.CurrentPlayer = 0;
    TTreeNode& generic = MakeGenericNode(ctx);
    // The map file name arrives with the "!SET_MAP" line that follows; until then the node
    // carries an empty name rather than whatever token follows the keyword.
    AddMapFileNode(ctx, generic, QString());
    AppendItem(ctx, generic,
               Rs(umissionobjects_rsmissiontype) + QLatin1String(": ") +
                   DialogText.MissionTypeNames[ulvmMultiplayer],
               145, uvoAllFighting)
        .MissionType = ulvmMultiplayer;
    AddCategory(ctx, generic, Rs(umissionobjects_rsanimals), 54, uvoAnimals);
    TTreeNode& wares = AddGroup(ctx, generic, Rs(umissionobjects_rswarestoall), 96);
    const QString supplies = Rs(umissionobjects_rsstartingsupplies) + QLatin1String(": ");
    AddCategory(ctx, wares, supplies + Rs(umissionobjects_rsnone), 148, uvoWareToAll);
    AddCategory(ctx, wares, supplies + Rs(umissionobjects_rssstroops), 147, uvoWareToAll);
    AddCategory(ctx, wares, supplies + Rs(umissionobjects_rssstab), 146, uvoWareToAll);
}

} // namespace

void RegisterMissionHandlers(THandlerTable& table) {
    SetHandler(table, uvoSetMap, &HandleSetMap);
    SetHandler(table, uvoMultiplayer, &HandleSetMultiplayer);
}

} // namespace ulv
