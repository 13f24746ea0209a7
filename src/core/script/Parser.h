#pragma once

// Script command parser: the frame every command handler plugs into.
//
// ProcessCommand cuts the parameters of one "!" command,
// applies the two keyword aliases, looks the command index up in the handler table, runs the
// handler and then the common tail. A line the reader does not take up (TLineRefusal) is noted
// for the load's report; a fault of the program fails the command inside one guard that reports
// it in the common error report ("Command Processing Function"). Either way the load goes on.
//
// Writing a handler
// -----------------
//   void HandleSetSomething(TCommandContext& ctx) {
//       TTreeNode& category = RequireNode(ctx, umissionobjects_rstroops, &TeamParent(ctx));
//       const TPosition at = ReadPosition(ctx, 2);         // every number first
//       auto [item, type] = AppendCodedItem(ctx, category, SomethingKind); // checks the code
//       item.X = at.X;
//       item.Y = at.Y;
//       item.Comment = MarkedComment(ctx, 3);
//       item.Node->SetText(ListAt(DialogText.TroopNames, type) + AtText(ctx, 2) +
//                          CommentSuffix(item.Comment));
//   }
//
// A line is taken up whole or not at all. A handler never returns silently when the team, supply
// group, Generic, category or setting node it needs is missing, a code names nothing, a written
// value does not read as a number of its place, or there is nothing to amend: it refuses the line
// (the helpers below do it, by throwing TLineRefusal) with a detail the user can act on, and the
// load's report lists the line. So a handler reads every number and checks every code and node
// BEFORE it adds a node, amends an item or changes the parser state.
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
#include "mission/LoadReport.h"
#include "mission/TeamText.h"
#include "script/LoadState.h"
#include "vocabulary/Types.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <exception>
#include <utility>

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
// command works on load.Mission with the parser state of load. A line the reader does not take up
// is noted in load.CommandNotes; a fault of the program is reported in the common error report,
// counted in load.ReportedCommands and noted in load.CommandNotes. The load goes on either way.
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
    // Parameter n read as a strict decimal 32-bit integer. A parameter the line lacks (nothing, or
    // the comment after the last value) is read as def, noted in Load.CommandNotes for the load's
    // report. A written value that is not such a number (not a number, or beyond 32 bits)
    // refuses the line.
    int32_t IntParam(int n, int32_t def = 1) const;
    // The same for a count: a negative value refuses the line too.
    int32_t CountParam(int n, int32_t def) const;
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

// ---- Refusing a line ---------------------------------------------------------------------------

// A line the reader does not take up, for a reason the user can act on (TUnreadReason
// NotANumber or CannotApply, with a detail in the running language). ProcessCommand catches it
// and notes it for the load's report; it is no fault of the program and never reaches the error
// report. It is thrown before the command changes anything.
class TLineRefusal : public std::exception {
  public:
    TLineRefusal(TUnreadReason reason, QString detail)
        : Reason(reason), Detail(std::move(detail)) {}
    const char* what() const noexcept override { return "script line not read"; }
    TUnreadReason Reason;
    QString Detail;
};

// Refuse the line: the command has nothing to go to, for the reason in detail.
[[noreturn]] void RefuseLine(const QString& detail);
// Refuse the line: the code names nothing of its list; what names the list ("house code").
[[noreturn]] void RefuseCode(TRs what, QStringView code);
[[noreturn]] void RefuseCode(TRs what, int32_t code);
// Refuse the line: the node the command needs (title as looked up) is missing below parent (the
// whole tree when null); the detail names the team or the mission that lacks it.
[[noreturn]] void FailMissingNode(const TCommandContext& ctx, const QString& title,
                                  const TTreeNode* parent);
// Refuse the line: there is no team of the 0-based player.
[[noreturn]] void RefuseNoTeam(const TCommandContext& ctx, int32_t player);

// A list position from a lookup that returns NoPosition (-1) when the code is unknown; refuses
// the line then.
int32_t RequirePosition(int32_t position, TRs what, int32_t code);

// The list position of a code whose table is "code = position" (AI attack types and targets,
// AI defence lines): the code itself when it is below count, else the line is refused.
int32_t RequireIdentityPosition(int32_t code, int32_t count, TRs what);

// FindNode(prefix, parent) or refuse. parent == nullptr searches the whole tree.
TTreeNode& RequireNode(const TCommandContext& ctx, const QString& prefix, TTreeNode* parent);
// The same for a title in the running language (after a blank when leadingBlank is set), the way
// categories, groups and settings are found: kept for the length of a load
// (TLoadState::FindNode of a title).
TTreeNode& RequireNode(const TCommandContext& ctx, TRs title, TTreeNode* parent,
                       bool leadingBlank = false);

// The team node of a 0-based player: "Team " + (player + 1), number matched whole. Refuses the
// line when missing.
TTreeNode& RequireTeamNode(const TCommandContext& ctx, int32_t player);
// The current team node (RequireTeamNode of CurrentPlayer).
TTreeNode& CurrentTeamNode(const TCommandContext& ctx);
// Notes a team the command reads into (RequireTeamNode does it): a single-player team that no
// "!SET_CURR_PLAYER" has selected yet is dropped at the end of the load unless one selects it.
void NoteTeam(const TCommandContext& ctx, const TTreeNode& team);

// Notes the setting the command gives its value: the node, and which of its values (0 its only
// one). When a later line sets it again, the load's report lists this line as not saved.
void NoteSetting(const TCommandContext& ctx, const TTreeNode& node, int32_t part = 0);

// A setting node below the current team that a team may lack: its colours and alliances (none
// in a multiplayer team), or a node of its AI part (none before "!SET_AI_PLAYER"; aiPart set).
// Refuses the line when the team or the node is missing, naming what the team lacks.
TTreeNode& RequireTeamSetting(const TCommandContext& ctx, const QString& prefix,
                              bool aiPart = false);
TTreeNode& RequireTeamSetting(const TCommandContext& ctx, TRs title, bool aiPart = false);

// The supply group node below parent chosen by SuppliesVariant ("Starting Supplies: None",
// ": Troops ...", ": Troops and Buildings ..."). Refuses the line when missing.
TTreeNode& SupplyGroupNode(const TCommandContext& ctx, TTreeNode& parent);

// The parent of a team item: the current team node, and in a multiplayer mission its supply
// group node for the current SuppliesVariant. Refuses the line when a node is missing.
TTreeNode& TeamParent(const TCommandContext& ctx);

// The Generic node, noting that the command reads into the mission-wide part. Refuses the line
// when missing.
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

// The object of a node, or throw a fault (a node the parser made without its object: a fault of
// the program, reported in the error report).
TGenericMissionObject& RequireObject(const TCommandContext& ctx, TTreeNode& node);

// The last item of a category, which the amending commands (orders, house damage, AI attack
// lines) work on, with its object. Refuses the line with nothingBefore (the detail text, the
// team's number for its %1) when the category has no item yet.
struct TLastItem {
    TTreeNode& Node;
    TGenericMissionObject& Object;
};
TLastItem RequireLastItem(const TCommandContext& ctx, TTreeNode& category, TRs nothingBefore);

// A position read from parameters xParam and xParam + 1 (default 1 each).
struct TPosition {
    int32_t X = 1;
    int32_t Y = 1;
};
TPosition ReadPosition(const TCommandContext& ctx, int xParam);

// An item whose type is the game code in parameter 1 (houses, units, animals, wares, weapons,
// troops).
struct TCodedItemKind {
    int32_t (*Lookup)(int32_t code); // the code's list position, NoPosition when it has none
    TRs What;                        // names the code in the refusal's detail ("house code")
    const char16_t* Placeholder;     // the node's first text
    int32_t ImageOffset;             // the node's image is the code + this offset
    int32_t Kind;                    // the object's kind
};
struct TCodedItem {
    TGenericMissionObject& Object;
    int32_t Position; // the code's list position
};
// Reads the code of parameter 1 and refuses the line when it has no list position; only then
// appends the item below category (AppendItem) with the image code + ImageOffset. The caller
// reads its other numbers before.
TCodedItem AppendCodedItem(const TCommandContext& ctx, TTreeNode& category,
                           const TCodedItemKind& kind);

// The screen-centre item "Center Screen at 1,1" (kind 4, position 1,1) as the last child of
// parent: one below the Generic node of a single-player mission, one below each multiplayer team.
TGenericMissionObject& AddCentreItem(const TCommandContext& ctx, TTreeNode& parent);

} // namespace ulv
