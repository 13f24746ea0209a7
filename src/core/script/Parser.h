#pragma once

// Script command parser: the frame every command handler plugs into.
//
// TMissionData::ProcessCommand (defined in Parser.cpp) cuts the parameters of one "!" command,
// applies the two keyword aliases, looks the command index up in the handler table, runs the
// handler and then the common tail, all inside one guard that reports a failure in the common
// error report ("Command Processing Function") and lets the load go on.
//
// Writing a handler
// -----------------
//   void HandleSomething(TCommandContext& ctx) {
//       TTreeNode& team = TeamParent(ctx);                       // throws when missing
//       TTreeNode& category = RequireNode(ctx, Rs(umissionobjects_rstroops), &team);
//       const int32_t pos = RequirePosition(TroupListIndex(code), "troop code", code);
//       TGenericMissionObject& obj = AppendItem(ctx, category, "Unknown Troop", code + 86, 32);
//       obj.X = ctx.IntParam(2, 1);
//       obj.Comment = LineComment(ctx, 6);
//       obj.Node->SetText(...);
//   }
//
// A handler never returns silently when the node it needs is missing or a code has no list
// position: it throws (the helpers below do it), the guard reports the command with its keyword
// and position, and nothing is added. Check codes BEFORE adding a node.
//
// Registering a family of handlers
// --------------------------------
//   In your own file (e.g. script/TroopHandlers.cpp):
//       void RegisterTroopHandlers(THandlerTable& table) {
//           SetHandler(table, uvoTroups, &HandleSetGroup);  ...
//       }
//   then add its declaration to script/Handlers.h and one call to BuildHandlerTable() in
//   script/HandlerRegistry.cpp. Each index is registered by exactly one family; SetHandler
//   throws std::logic_error when an index is registered twice.

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

namespace ulv {

class TMissionData;
class TMissionTree;
class TTreeNode;
class TGenericMissionObject;

// Command indexes 0..48 (TUlvObjectType).
inline constexpr int32_t HandlerCount = 49;
// Parameters 1..8 are cut for every command (2 + min(ParamCount, 6)).
inline constexpr int ParamSlots = 8;

// The working values of one ProcessCommand call. A recursive call has its own context.
struct TCommandContext {
    TMissionData& Mission;
    int32_t Index = 0;       // command index after the aliases
    const QString& Text;     // the whole normalised mission text
    QString Keyword;         // the keyword with its "!" (two words joined by one blank)
    int32_t Position = 0;    // 1-based position of the keyword's "!" in Text
    qsizetype RestStart = 0; // 0-based index in Text where the parameter text begins
    std::array<QString, ParamSlots> Params; // parameters 1..8 as texts ("" when not cut)
    QString Section; // stage marker, read by the guard when a failure happens

    TCommandContext(TMissionData& mission, int32_t index, const QString& text,
                    const QString& keyword, int32_t position);

    // Parameter n (1-based, 1..8) as written; empty outside that range.
    const QString& Param(int n) const;
    // Parameter n read as a strict decimal 32-bit integer, def when it does not read as one.
    int32_t IntParam(int n, int32_t def = 1) const;
    // The text after the keyword (one character after the keyword skipped), as a view into Text.
    QStringView Rest() const;
    TMissionTree& Tree() const;
};

using THandler = void (*)(TCommandContext&);
using THandlerTable = std::array<THandler, HandlerCount>;

// Fill one entry; throws std::logic_error when the index is outside 0..48 or already taken.
void SetHandler(THandlerTable& table, int32_t index, THandler handler);

// The table that ProcessCommand dispatches through (built once, on first use).
const THandlerTable& HandlerTable();

// Cut parameters 1..8 from the text after ctx.Keyword at ctx.Position (fills RestStart and
// Params): two parameters, and one more for each parameter of the command table row of
// ctx.Index, at most eight. Only the blank separates tokens; line ends are tokens of their own.
void CutParameters(TCommandContext& ctx);

// ---- Shared helpers ---------------------------------------------------------------------------

// Strict decimal: optional sign, digits only, the whole token, fits 32 bits; else def.
int32_t StrToIntDef(QStringView token, int32_t def);

// True when the parameter begins with the comment marker "//".
bool IsCommentMarker(const QString& param);

// The line comment after paramCount parameters: the parameter text with paramCount tokens
// dropped, up to the first line end, CR or LF (empty when none follows), every "//" removed,
// characters <= 32 trimmed from both ends. The caller decides whether to call it (most
// handlers only when IsCommentMarker(ctx.Param(paramCount + 1))).
QString LineComment(const TCommandContext& ctx, int paramCount);

// Throw a ladder failure so the guard reports the command and nothing more is added.
// Missing node -> "Access Violation"; code without list position -> "Invalid integer".
[[noreturn]] void FailMissingNode(const TCommandContext& ctx, const QString& what);
[[noreturn]] void FailNoPosition(const TCommandContext& ctx, const QString& what, int32_t code);

// A list position from a lookup that returns NoPosition (-1) when the code is unknown.
int32_t RequirePosition(const TCommandContext& ctx, int32_t position, const QString& what,
                        int32_t code);

// FindNode(prefix, parent) or throw. parent == nullptr searches the whole tree.
TTreeNode& RequireNode(const TCommandContext& ctx, const QString& prefix, TTreeNode* parent);

// The team node of a 0-based player: "Team " + (player + 1), number matched whole. Throws when
// missing.
TTreeNode& RequireTeamNode(const TCommandContext& ctx, int32_t player);
// The current team node (RequireTeamNode of CurrentPlayer).
TTreeNode& CurrentTeamNode(const TCommandContext& ctx);

// The supply group node below parent chosen by SuppliesVariant ("Starting Supplies: None",
// ": Troops ...", ": Troops and Buildings ..."). Throws when missing.
TTreeNode& SupplyGroupNode(const TCommandContext& ctx, TTreeNode& parent);

// The parent of a team item: the current team node, and in a multiplayer mission its supply
// group node for the current SuppliesVariant. Throws when a node is missing.
TTreeNode& TeamParent(const TCommandContext& ctx);

// The Generic node. Throws when missing.
TTreeNode& GenericNode(const TCommandContext& ctx);

// Append a new last child of parent with the placeholder text and the image (image and
// selected image), and attach a new TGenericMissionObject(kind, node). Returns the object;
// its Node is the new node. The handler sets the fields and the final text afterwards.
TGenericMissionObject& AppendItem(const TCommandContext& ctx, TTreeNode& parent,
                                  const QString& placeholder, int32_t image, int32_t kind);

// Append a group node (no object) / a category node (object of kind 0 whose SubKind is the
// command index of its items) as the last child of parent.
TTreeNode& AddGroup(const TCommandContext& ctx, TTreeNode& parent, const QString& text,
                    int32_t image);
TGenericMissionObject& AddCategory(const TCommandContext& ctx, TTreeNode& parent,
                                   const QString& text, int32_t image, int32_t subKind);

// Give an existing node a new object of the given kind, constructed for that node, in place of
// its old one (the old one is freed with its markers). Returns the new object.
TGenericMissionObject& ReplaceObject(const TCommandContext& ctx, TTreeNode& node, int32_t kind);

// The object of a node, or throw (a setting node whose object is missing).
TGenericMissionObject& RequireObject(const TCommandContext& ctx, TTreeNode& node);

} // namespace ulv
