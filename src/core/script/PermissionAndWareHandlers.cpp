// "!BLOCK_HOUSE", "!RELEASE_HOUSE", "!ADD_WARE", "!ADD_WARE_TO_SECOND" and "!ADD_WARE_TO_ALL".

#include "script/Handlers.h"

#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QStringBuilder>

namespace ulv {

using enum TRs;

namespace {

// The save writes the building's name as the line's comment.
void AddPermission(TCommandContext& ctx, TRs category, const char16_t* placeholder) {
    TTreeNode& parent = RequireNode(ctx, category, &TeamParent(ctx));
    // The kind of the new object is ctx.Index, so this one helper serves both commands. The 6 is
    // the image base: game code 3 gives image 9. The returned type is the building's list
    // position, not its game code.
    auto [item, type] = AppendCodedItem(
        ctx, parent, {&BuildingListIndex, ufiles_rscodehouse, placeholder, 6, ctx.Index});
    const QString& name = ListAt(DialogText.BuildingNames, type);
    ctx.Load.CommandNotes.WrittenComment = WrittenName(TWrittenNames::Buildings, type);
    item.Node->SetText(name);
    item.BuildingType = type;
}

// The node shows the amount as written, the object holds it as a number. The save writes the
// ware's name as the line's comment.
void AddWare(TCommandContext& ctx, TTreeNode& parent, const char16_t* placeholder) {
    // Read before the item is appended, so that a line refused here leaves no half-filled node
    // behind.
    const int32_t amount = ctx.IntParam(2);
    // The image is the ware's game code + 67, so code 5 gives image 72; the placeholder text
    // stands only until SetText below.
    auto [ware, type] = AppendCodedItem(
        ctx, parent, {&WareListIndex, ufiles_rscodeware, placeholder, 67, ctx.Index});
    const QString& name = ListAt(DialogText.WareNames, type);
    ctx.Load.CommandNotes.WrittenComment = WrittenName(TWrittenNames::Wares, type);
    ware.Node->SetText(ctx.Param(2) % u' ' % name);
    ware.WareType = type;
    ware.Amount = amount;
}

void HandleBlockHouse(TCommandContext& ctx) {
    AddPermission(ctx, umissionobjects_rsblockedbuildings, u"Unknown Blocked Building");
}

void HandleReleaseHouse(TCommandContext& ctx) {
    AddPermission(ctx, umissionobjects_rsallowedbuildings, u"Unknown Allowed Building");
}

void HandleAddWare(TCommandContext& ctx) {
    AddWare(ctx, RequireNode(ctx, umissionobjects_rswares, &TeamParent(ctx)), u"Unknown Ware");
}

void HandleAddWareToSecond(TCommandContext& ctx) {
    AddWare(ctx, RequireNode(ctx, umissionobjects_rswarestosecond, &TeamParent(ctx)),
            u"Unknown Ware to second");
}

void HandleAddWareToAll(TCommandContext& ctx) {
    TTreeNode* parent = &RequireNode(ctx, umissionobjects_rswarestoall, &GenericNode(ctx));
    // These wares hang below the Generic node, not below a team, so TeamParent cannot pick the
    // group: in a multiplayer mission the supply group is looked up inside this category. A
    // pointer is used because a reference could not be moved to that node.
    if (ctx.Load.IsMultiplayer())
        parent = &SupplyGroupNode(ctx, *parent);
    AddWare(ctx, *parent, u"Unknown Ware to all");
}

} // namespace

// AddPermission and AddWare take the object's kind from ctx.Index, while the handler picks the
// category. Each index must therefore stay paired with its handler: swapping the first two would
// file blocked buildings under the allowed ones.
void RegisterPermissionAndWareHandlers(THandlerTable& table) {
    SetHandler(table, uvoBlockHouse, &HandleBlockHouse);
    SetHandler(table, uvoAllowHouse, &HandleReleaseHouse);
    SetHandler(table, uvoWare, &HandleAddWare);
    SetHandler(table, uvoWareToSecond, &HandleAddWareToSecond);
    SetHandler(table, uvoWareToAll, &HandleAddWareToAll);
}

} // namespace ulv
