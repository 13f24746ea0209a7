// "!SET_MAP" and "!SET_MULTIPLAYER": the Generic node and its fixed children.

#include "script/Handlers.h"

#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TeamText.h"
#include "script/Normalise.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

namespace ulv {

using enum TRs;

namespace {

// The map file name. A name in double quotes is read whole, blanks included, as the normaliser
// recorded it; otherwise parameter 1 without double quotes. A line written with an empty name
// ("!SET_MAP \"\"", the quotes being blanks by now) or none has no parameter 1: no name.
QString MapFileName(const TCommandContext& ctx) {
    if (const TNormalisedScript* script = ctx.Load.Script;
        script != nullptr && &script->Text == &ctx.Text) {
        const QStringView rest = ctx.Rest();
        qsizetype start = 0;
        while (start < rest.size() && rest[start] == u' ')
            ++start;
        if (const QString* quoted = script->QuotedNameAt(ctx.RestStart + start))
            return *quoted;
    }
    if (IsLineEnd(ctx.Param(1)))
        return QString();
    QString name = ctx.Param(1).toString();
    name.remove(u'"');
    return name;
}

TTreeNode& MakeGenericNode(TCommandContext& ctx) {
    TMissionTree& tree = ctx.Tree();
    TTreeNode* generic = tree.Count() == 0 ? tree.AddFirst(Rs(umissionobjects_rsgeneric))
                                           : tree.Add(Rs(umissionobjects_rsgeneric));
    ctx.Mission.RemoveLoadingNode();
    generic->SetImageIndex(122);
    return *generic;
}

// The first three children that both forms of the Generic node share: the Map File item, the
// Mission Type item and the Animals category.
void AddSharedGenericChildren(TCommandContext& ctx, TTreeNode& generic, const QString& mapFile,
                              TMissionType missionType, int32_t image) {
    AppendItem(ctx, generic, MapFileText(mapFile), 1, uvoSetMap).MapFile = mapFile;
    AppendItem(ctx, generic,
               TitledText(umissionobjects_rsmissiontype,
                          ListAt(DialogText.MissionTypeNames, int32_t(missionType))),
               image, uvoAllFighting)
        .MissionType = missionType;
    AddCategory(ctx, generic, Rs(umissionobjects_rsanimals), 54, uvoAnimals);
}

void HandleSetMap(TCommandContext& ctx) {
    const QString name = MapFileName(ctx);
    if (ctx.Load.IsMultiplayer()) {
        TTreeNode& node = RequireNode(ctx, umissionobjects_rsmapfile, nullptr);
        NoteSetting(ctx, node);
        node.SetText(MapFileText(name));
        RequireObject(ctx, node).MapFile = name;
        return;
    }
    // A single-player mission keeps the map of its first Generic node, which every later line
    // reads into: the node a later "!SET_MAP" makes is not saved.
    if (ctx.Load.FindNode(umissionobjects_rsgeneric) != nullptr)
        ctx.Load.CommandNotes.NotSaved = Rs(ufiles_rsmapalready);
    ctx.Load.CurrentPlayer = 0;
    TTreeNode& generic = MakeGenericNode(ctx);
    AddSharedGenericChildren(ctx, generic, name, TMissionType::Normal, 121);
    AddCategory(ctx, generic, Rs(umissionobjects_rswarestoall), 96, uvoWareToAll);
    AddCategory(ctx, generic, Rs(umissionobjects_rsclearups), 98, uvoClearUp);
    AddSettingOff(ctx, generic, umissionobjects_rsclearentiremap, 149, uvoClearAll);
    AddCategory(ctx, generic, Rs(umissionobjects_rsgoals), 124, uvoGoal);
    AddCategory(ctx, generic, Rs(umissionobjects_rslostgoals), 123, uvoLostGoal);
    AddCategory(ctx, generic, Rs(umissionobjects_rsmessages), 125, uvoSendMessage);
    AddCentreItem(ctx, generic);
}

// After "!SET_MAP" of a single-player mission the mission stays single-player (the first
// "Mission Type" node decides): the line makes a Generic node that no save writes; so does a
// second "!SET_MULTIPLAYER". Teams made before any "Mission Type" node have the single-player
// form, which a multiplayer mission can neither hold nor save: then the line is not read, and the
// mission stays single-player.
void HandleSetMultiplayer(TCommandContext& ctx) {
    const bool typed = ctx.Load.FindNode(umissionobjects_rsmissiontype) != nullptr;
    if (!typed && ctx.Mission.TeamCount() > 0)
        RefuseLine(Rs(ufiles_rsteamsbeforemultiplayer));
    if (typed)
        ctx.Load.CommandNotes.NotSaved = Rs(
            ctx.Load.IsMultiplayer() ? ufiles_rsmultiplayeralready : ufiles_rssingleplayeralready);
    ctx.Load.CurrentPlayer = 0;
    TTreeNode& generic = MakeGenericNode(ctx);
    // The map file name arrives with the "!SET_MAP" line that follows; until then the node
    // carries an empty name rather than whatever token follows the keyword.
    AddSharedGenericChildren(ctx, generic, QString(), TMissionType::Multiplayer, 145);
    TTreeNode& wares = AddGroup(ctx, generic, Rs(umissionobjects_rswarestoall), 96);
    for (int32_t variant = 0; variant < SupplyVariantCount; ++variant)
        AddCategory(ctx, wares, SupplyGroupText(variant), ListAt(SupplyGroupImages, variant),
                    uvoWareToAll);
}

} // namespace

void RegisterMissionHandlers(THandlerTable& table) {
    SetHandler(table, uvoSetMap, &HandleSetMap);
    SetHandler(table, uvoMultiplayer, &HandleSetMultiplayer);
}

} // namespace ulv
