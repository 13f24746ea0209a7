// Team colours: "!SET_NEW_REMAP" with eight palette indexes (the team colour) and
// "!SET_MAP_COLOR" with one palette index (the minimap colour).
//
// Both rewrite the colour node that "!SET_MAX_PLAYER" made under the team's "Player Options":
// the node is named after the matching row of the colour table (the last match wins, as the
// table holds some values twice), or shown as the custom row with the values as written, and it
// gets a new object that records the choice. Neither command adds a node; a team without colour
// nodes (every multiplayer team) is left as it is.

#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "script/ParserFamilies.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QStringList>

namespace ulv {

namespace {

using enum TRs;

constexpr int32_t TeamColourImage = 119;
constexpr int32_t MinimapColourImage = 120;
constexpr int RemapValueCount = 8;

bool IsLineEnd(const QString& param) {
    return param.isEmpty() || param.contains(u'\r') || param.contains(u'\n');
}

const QString& ColourName(int32_t row) {
    return ListAt(DialogText.ColorInfo, row).Name;
}

// "!SET_NEW_REMAP" p1 .. p8
void HandleSetNewRemap(TCommandContext& ctx) {
    TTreeNode& team = CurrentTeamNode(ctx);
    TTreeNode* node = ctx.Mission.FindNode(Rs(umissionobjects_rscolor), &team);
    if (node == nullptr)
        return;

    // The values as written (a leading zero stays), joined by single blanks. They end at the line
    // end: a short line never takes in the words of the next line.
    QStringList values;
    for (int n = 1; n <= RemapValueCount; ++n) {
        if (IsLineEnd(ctx.Param(n)))
            break;
        values.append(ctx.Param(n));
    }
    const QString remap = values.join(u' ');
    const int32_t row = ColourIndexOfRemap(remap);

    QString text = Rs(umissionobjects_rscolor) + QStringLiteral(": ") + ColourName(row);
    if (row == uvcUnknown)
        text += QStringLiteral(" (") + remap + u')';
    node->SetText(text);
    node->SetImageIndex(TeamColourImage);
    TGenericMissionObject& object = ReplaceObject(ctx, *node, uvoTeamColor);
    object.ColorIndex = row;
    if (row == uvcUnknown)
        object.CustomRemap = remap;
}

// "!SET_MAP_COLOR" palette-index
void HandleSetMapColor(TCommandContext& ctx) {
    TTreeNode& team = CurrentTeamNode(ctx);
    TTreeNode* node = ctx.Mission.FindNode(Rs(umissionobjects_rsminimapcolor), &team);
    if (node == nullptr)
        return;

    const int32_t palette = ctx.IntParam(1);
    // The custom row has palette index 0, so 0 always gives the custom row.
    const int32_t row = ColourIndexOfPalette(palette);

    QString text = Rs(umissionobjects_rsminimapcolor) + QStringLiteral(": ") + ColourName(row);
    if (row == uvcUnknown)
        text += QStringLiteral(" (") + ctx.Param(1) + u')';
    node->SetText(text);
    node->SetImageIndex(MinimapColourImage);
    TGenericMissionObject& object = ReplaceObject(ctx, *node, uvoMiniMapColor);
    object.ColorIndex = row;
    if (row == uvcUnknown)
        object.CustomPalette = palette;
}

} // namespace

void RegisterColourHandlers(THandlerTable& table) {
    SetHandler(table, uvoMiniMapColor, &HandleSetMapColor);
    SetHandler(table, uvoTeamColor, &HandleSetNewRemap);
}

} // namespace ulv
