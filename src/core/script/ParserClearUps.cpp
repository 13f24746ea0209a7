// Revealed map areas: "!CLEAR_UP" x y radius [// comment], and "!CLEAR_UP 255", which reveals the
// whole map.
//
// The keyword stands in two rows of the command table (21 and 48); both act alike. In a
// single-player mission the items and the "Clear Entire Map" setting live below the Generic node;
// in a multiplayer mission each starting-supplies group of a team has its own.

#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "script/Handlers.h"
#include "vocabulary/Types.h"

#include <QStringBuilder>

namespace ulv {

namespace {

using enum TRs;

constexpr int32_t ClearUpImage = 98;
constexpr int32_t ClearEntireMapOnImage = 150;

void HandleClearUp(TCommandContext& ctx) {
    TTreeNode& parent = ctx.Load.IsMultiplayer() ? TeamParent(ctx) : GenericNode(ctx);

    // The whole-map form is recognised by the text exactly: "0255" is an ordinary clear-up.
    if (ctx.Param(1) == QStringLiteral("255")) {
        TTreeNode& setting = RequireNode(ctx, umissionobjects_rsclearentiremap, &parent);
        TGenericMissionObject& object = RequireObject(ctx, setting);
        NoteSetting(ctx, setting);
        setting.SetText(
            TitledText(umissionobjects_rsclearentiremap, Rs(umissionobjects_rsyesreal)));
        setting.SetImageIndex(ClearEntireMapOnImage);
        object.Flag = true;
        return;
    }

    TTreeNode& category = RequireNode(ctx, umissionobjects_rsclearups, &parent);
    const TPosition at = ReadPosition(ctx, 1);
    const int32_t radius = ctx.IntParam(3);
    TGenericMissionObject& item =
        AppendItem(ctx, category, u"Unknown Clear up", ClearUpImage, uvoClearUp);
    item.Comment = MarkedComment(ctx, 3);
    item.Radius = radius;
    item.X = at.X;
    item.Y = at.Y;
    item.Node->SetText(Rs(umissionobjects_rsradius) % u' ' % ctx.Param(3) % AtText(ctx, 1) %
                       CommentSuffix(item.Comment));
}

} // namespace

void RegisterClearUpHandlers(THandlerTable& table) {
    SetHandler(table, uvoClearUp, &HandleClearUp);
    SetHandler(table, uvoClearAll, &HandleClearUp);
}

} // namespace ulv
