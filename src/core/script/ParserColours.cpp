// Team colours: "!SET_NEW_REMAP" with eight palette indexes (the team colour) and
// "!SET_MAP_COLOR" with one palette index (the minimap colour).
//
// Both rewrite the colour node that "!SET_MAX_PLAYER" made under the team's "Player Options":
// the node is named after the matching row of the colour table (the last match wins, as the
// table holds some values twice), or shown as the custom row with the values as written, and it
// gets a new object that records the choice. Neither command adds a node; a line for a team
// without colour nodes (every multiplayer team) is not read. The save writes the colour's name as
// the line's comment.

#include "i18n/Strings.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "script/Handlers.h"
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

// Names the colour node after the colour row, adding the value as written for the custom row,
// and gives it a new object of the kind that records the row. Returns the new object.
TGenericMissionObject& SetColour(TCommandContext& ctx, TTreeNode& node, TRs title, int32_t row,
                                 const QString& written, int32_t image, int32_t kind) {
    QString text = TitledText(title, ListAt(DialogText.ColorInfo, row).Name);
    if (row == uvcUnknown)
        text += QStringLiteral(" (") + written + u')';
    NoteSetting(ctx, node);
    node.SetText(text);
    node.SetImageIndex(image);
    ctx.Load.CommandNotes.WrittenComment = WrittenName(TWrittenNames::Colours, row);
    TGenericMissionObject& object = ReplaceObject(ctx, node, kind);
    object.ColorIndex = row;
    return object;
}

// "!SET_NEW_REMAP" p1 .. p8
void HandleSetNewRemap(TCommandContext& ctx) {
    TTreeNode& node = RequireTeamSetting(ctx, umissionobjects_rscolor);

    // The values as written (a leading zero stays), joined by single blanks. They end at the line
    // end, at the next command ("!"), at a comment ("//") and after eight values: what follows is
    // read as it would be on a line of its own, and never becomes a colour value that the next
    // save would write again. A value holding a "!" further in (a quoted span that took a
    // command along) ends them too: written back without its quotes, it would start a command.
    QStringList values;
    for (int n = 1; n <= RemapValueCount; ++n) {
        const QStringView value = ctx.Param(n);
        if (IsLineEnd(value) || value.contains(u'!') || IsCommentMarker(value))
            break;
        values.append(value.toString());
    }
    ctx.Load.CommandNotes.Words = int32_t(values.size());
    const QString remap = values.join(u' ');
    const int32_t row = ColourIndexOfRemap(remap);
    TGenericMissionObject& object =
        SetColour(ctx, node, umissionobjects_rscolor, row, remap, TeamColourImage, uvoTeamColor);
    if (row == uvcUnknown)
        object.CustomRemap = remap;
}

// "!SET_MAP_COLOR" palette-index
void HandleSetMapColor(TCommandContext& ctx) {
    const int32_t palette = ctx.IntParam(1);
    TTreeNode& node = RequireTeamSetting(ctx, umissionobjects_rsminimapcolor);

    // The custom row has palette index 0, so 0 always gives the custom row.
    const int32_t row = ColourIndexOfPalette(palette);
    TGenericMissionObject& object =
        SetColour(ctx, node, umissionobjects_rsminimapcolor, row, ctx.Param(1).toString(),
                  MinimapColourImage, uvoMiniMapColor);
    if (row == uvcUnknown)
        object.CustomPalette = palette;
}

} // namespace

void RegisterColourHandlers(THandlerTable& table) {
    SetHandler(table, uvoMiniMapColor, &HandleSetMapColor);
    SetHandler(table, uvoTeamColor, &HandleSetNewRemap);
}

} // namespace ulv
