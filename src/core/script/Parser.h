#pragma once

// Script command parser: the frame every command handler plugs into.
//
// ProcessCommand cuts the parameters of one "!" command,
// applies the two keyword aliases, looks the command index up in the handler table, runs the
// handler and then the common tail, all inside one guard that reports a failure in the common
// error report ("Command Processing Function") and lets the load go on.
//
// Writing a handler
// -----------------
//   void HandleSetSomething(TCommandContext& ctx) {
//       TTreeNode& category = RequireNode(ctx, umissionobjects_rstroops, &TeamParent(ctx));
//       auto [item, type] = AppendCodedItem(ctx, category, SomethingKind); // checks the code
//       ReadPosition(item, ctx, 2);
//       item.Comment = MarkedComment(ctx, 3);
//       item.Node->SetText(ListAt(DialogText.TroopNames, type) + AtText(ctx, 2) +
//                          CommentSuffix(item.Comment));
//   }
//
// A handler never returns silently when the team, supply group, Generic or category node it
// needs is missing or a code has no list position: it throws (the helpers below do it), the
// guard reports the command with its keyword and position, and nothing is added. Check codes
// BEFORE adding a node. (A setting node that a team may lack, such as the AI settings of a team
// without an AI part, is looked up with FindNode: the command then changes nothing.)
//
// Registering a family of handlers
// --------------------------------
//   In the family's own file (e.g. script/ParserTroops.cpp):
//       void RegisterTroopHandlers(THandlerTable& table) {
//           SetHandler(table, uvoTroops, &HandleSetGroup);  ...
//       }
//   then declare it in script/Handlers.h and call it once from BuildHandlerTable() in
//   script/HandlerRegistry.cpp. Each index is registered by exactly one family; SetHandler
//   throws std::logic_error when an index is registered twice.

#include "i18n/Strings.h"
#include "mission/TeamText.h"
#include "script/LoadState.h"
#include "vocabulary/Types.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

namespace ulv {

class TMissionData;
class TMissionTree;
class TTreeNode;
class TGenericMissionObject;

// One handler slot per command index (TUlvObjectType).
inline constexpr int32_t HandlerCount = ObjectTypeCount;
// Parameters 1..8 are cut for every command (2 + min(ParamCount, 6)).
inline constexpr int ParamSlots = 8;

// Processes one "!" command of a load: the keyword (with its "!") at the 1-based position of the
// normalised mission text, whose command index is index (0 when the keyword names none). The
// command works on load.Mission with the parser state of load; a failure is reported in the
// common error report, counted in load.ReportedCommands and noted in load.CommandNotes, and the
// load goes on.
void ProcessCommand(TLoadState& load, int32_t index, const QString& text, QStringView keyword,
                    int32_t position);
inline void ProcessCommand(TLoadState& load, int32_t index, const QString& text,
                           const QString& keyword, int32_t position) {
    ProcessCommand(load, index, text, QStringView(keyword), position);
}

// The working values of one ProcessCommand call. A recursive call has its own context. The
// keyword and the parameters are views: into Text, or into texts that live as long as the call.
struct TCommandContext {
    // The load the command belongs to: the parser state and the kept look-ups.
    TLoadState& Load;
    // The mission being built (Load.Mission).
    TMissionData& Mission;
    int32_t Index = 0;       // command index after the aliases
    const QString& Text;     // the whole normalised mission text
    QStringView Keyword;     // the keyword with its "!" (two words joined by one blank)
    int32_t Position = 0;    // 1-based position of the keyword's "!" in Text
    qsizetype RestStart = 0; // 0-based index in Text where the parameter text begins
    std::array<QStringView, ParamSlots> Params; // parameters 1..8 as written (empty: not cut)
    // The stage reached (1 cutting the parameters, 2 processing the item), which the guard
    // names in the error report when a failure happens.
    int32_t Stage = 0;

    TCommandContext(TLoadState& load, int32_t index, const QString& text, QStringView keyword,
                    int32_t position);

    // Parameter n (1-based, 1..8) as written; empty outside that range.
    QStringView Param(int n) const;
    // Parameter n read as a strict decimal 32-bit integer, def when it does not read as one. A
    // written parameter that is not a number (neither missing nor a comment) is noted in
    // Load.CommandNotes for the load's report.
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
// ctx.Index, at most eight. Only the blank separates tokens. The line end ends the parameters:
// from the first line end token on, every parameter is empty.
void CutParameters(TCommandContext& ctx);

// ---- Shared helpers ---------------------------------------------------------------------------

// Strict decimal: optional sign, digits only, the whole token, fits 32 bits; else def.
int32_t StrToIntDef(QStringView token, int32_t def);

// True when the parameter stands for nothing on its line: it is empty (the line has no such
// parameter), only blanks, or holds a line end character.
bool IsLineEnd(QStringView param);

// True when the parameter begins with the comment marker "//".
bool IsCommentMarker(QStringView param);

// The error report's section text of a command stage ("01: Extracting parameters", ...).
QString StageText(int32_t stage);

// The line comment after paramCount parameters: the parameter text with paramCount tokens
// dropped, up to the first line end, CR or LF (empty when none follows), every "//" removed,
// characters <= 32 trimmed from both ends. The caller decides whether to call it (most
// handlers only when IsCommentMarker(ctx.Param(paramCount + 1))).
QString LineComment(const TCommandContext& ctx, int paramCount);

// LineComment(ctx, paramCount) when parameter paramCount + 1 begins with "//", else empty: the
// comment of an item line that keeps a comment only behind the marker.
QString MarkedComment(const TCommandContext& ctx, int paramCount);

// ---- Node texts -------------------------------------------------------------------------------

// " at " + parameter xParam + "," + parameter xParam + 1, both as written in the script.
QString AtText(const TCommandContext& ctx, int xParam);
// CommentSuffix and TitledText are in mission/TeamText.h.

// Throw a ladder failure so the guard reports the command and nothing more is added.
// Missing node -> "Access Violation"; code without list position -> "Invalid integer".
[[noreturn]] void FailMissingNode(const TCommandContext& ctx, const QString& what);
[[noreturn]] void FailNoPosition(const TCommandContext& ctx, const QString& what, int32_t code);

// A list position from a lookup that returns NoPosition (-1) when the code is unknown.
int32_t RequirePosition(const TCommandContext& ctx, int32_t position, const QString& what,
                        int32_t code);

// The list position of a code whose table is "code = position" (AI attack types and targets,
// AI defence lines): the code itself when it is below count, else the command is reported.
int32_t RequireIdentityPosition(const TCommandContext& ctx, int32_t code, int32_t count,
                                const QString& what);

// FindNode(prefix, parent) or throw. parent == nullptr searches the whole tree.
TTreeNode& RequireNode(const TCommandContext& ctx, const QString& prefix, TTreeNode* parent);
// The same for a title in the running language (after a blank when leadingBlank is set), the way
// categories, groups and settings are found: kept for the length of a load
// (TLoadState::FindNode of a title).
TTreeNode& RequireNode(const TCommandContext& ctx, TRs title, TTreeNode* parent,
                       bool leadingBlank = false);

// The team node of a 0-based player: "Team " + (player + 1), number matched whole. Throws when
// missing.
TTreeNode& RequireTeamNode(const TCommandContext& ctx, int32_t player);
// The current team node (RequireTeamNode of CurrentPlayer).
TTreeNode& CurrentTeamNode(const TCommandContext& ctx);

// The first node below the current team whose text begins with prefix, or null: a setting node
// that the team may lack (colours, alliances, AI settings). Throws when the team node is missing.
TTreeNode* FindTeamSetting(const TCommandContext& ctx, const QString& prefix);
TTreeNode* FindTeamSetting(const TCommandContext& ctx, TRs title);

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
// The same with a placeholder that is a string literal (u"Unknown Road"), used without a copy.
TGenericMissionObject& AppendItem(const TCommandContext& ctx, TTreeNode& parent,
                                  const char16_t* placeholder, int32_t image, int32_t kind);

// Append a group node (no object) / a category node (object of kind 0 whose SubKind is the
// command index of its items) as the last child of parent.
TTreeNode& AddGroup(const TCommandContext& ctx, TTreeNode& parent, const QString& text,
                    int32_t image);
TGenericMissionObject& AddCategory(const TCommandContext& ctx, TTreeNode& parent,
                                   const QString& text, int32_t image, int32_t subKind);

// A setting that starts switched off ("Allow All Buildings", "Clear Entire Map"): the node
// title + ": No" as the last child of parent, carrying an object of the kind with Flag false.
TGenericMissionObject& AddSettingOff(const TCommandContext& ctx, TTreeNode& parent, TRs title,
                                     int32_t image, int32_t kind);

// Give an existing node a new object of the given kind, constructed for that node, in place of
// its old one (the old one is freed with its markers). Returns the new object.
TGenericMissionObject& ReplaceObject(const TCommandContext& ctx, TTreeNode& node, int32_t kind);

// The object of a node, or throw (a setting node whose object is missing).
TGenericMissionObject& RequireObject(const TCommandContext& ctx, TTreeNode& node);

// The last item of a category, which the amending commands (orders, house damage, AI attack
// lines) work on; null when the category has no item yet. Throws when that item carries no
// object.
TTreeNode* LastItem(const TCommandContext& ctx, TTreeNode& category);

// X and Y of object from parameters xParam and xParam + 1 (default 1 each).
void ReadPosition(TGenericMissionObject& object, const TCommandContext& ctx, int xParam);

// An item whose type is the game code in parameter 1 (houses, units, animals, wares, weapons,
// troops).
struct TCodedItemKind {
    int32_t (*Lookup)(int32_t code); // the code's list position, NoPosition when it has none
    const char* What;                // names the code in the failure detail ("house code")
    const char16_t* Placeholder;     // the node's first text
    int32_t ImageOffset;             // the node's image is the code + this offset
    int32_t Kind;                    // the object's kind
};
struct TCodedItem {
    TGenericMissionObject& Object;
    int32_t Position; // the code's list position
};
// Reads the code of parameter 1 and fails the command when it has no list position; only then
// appends the item below category (AppendItem) with the image code + ImageOffset.
TCodedItem AppendCodedItem(const TCommandContext& ctx, TTreeNode& category,
                           const TCodedItemKind& kind);

// The screen-centre item "Center Screen at 1,1" (kind 4, position 1,1) as the last child of
// parent: one below the Generic node of a single-player mission, one below each multiplayer team.
TGenericMissionObject& AddCentreItem(const TCommandContext& ctx, TTreeNode& parent);

} // namespace ulv
