// The parser frame: ProcessCommand, its common tail and the helpers that every
// command handler shares.

#include "script/Parser.h"

#include "i18n/Strings.h"
#include "mission/Errors.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TeamSkeleton.h"
#include "mission/TeamText.h"
#include "mission/TextHelpers.h"
#include "script/LookupCache.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QStringBuilder>
#include <QVarLengthArray>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace ulv {

using enum TRs;

namespace {

// Cutting works on views into the mission text so that a command never copies the rest of the
// text after it (that would make loading quadratic). The semantics are those of FirstToken and
// FirstTokenEnd: only the blank separates tokens.

// The view after the blank that ends its first token (empty once the view is used up).
QStringView DropFirstToken(QStringView text) {
    qsizetype begin = 0;
    while (begin < text.size() && text[begin] == u' ')
        ++begin;
    qsizetype end = begin;
    while (end < text.size() && text[end] != u' ')
        ++end;
    // end is the 0-based index of the ending blank, or the length when none follows.
    if (end >= text.size())
        return {};
    return text.sliced(end + 1);
}

int32_t ParamCountOf(int32_t index) {
    if (index < 0 || index >= HandlerCount)
        return 0;
    return DialogText.ObjectInfo[static_cast<std::size_t>(index)].ParamCount;
}

// 0-based index in text where the parameters of a keyword that begins at the 1-based position
// start: after the keyword's last word as it really stands in the text, plus the one character
// that ends it. For a two-word keyword built by the tail, the blanks between the words in the
// text may be more than the one blank of the keyword.
qsizetype ParameterStart(const QString& text, QStringView keyword, int32_t position) {
    qsizetype at = qsizetype(position) - 1; // 0-based index of the keyword's first character
    // Keyword words are separated by single blanks; in the text the blanks between them may be
    // more than one.
    for (qsizetype i = 0; i < keyword.size(); ++i) {
        if (keyword[i] == u' ') {
            while (at >= 0 && at < text.size() && text[at] == u' ')
                ++at;
        } else {
            ++at;
        }
    }
    return at + 1;
}

} // namespace

// ---- Context ----------------------------------------------------------------------------------

TCommandContext::TCommandContext(TLoadState& load, int32_t index, const QString& text,
                                 QStringView keyword, int32_t position)
    : Load(load), Mission(load.Mission), Index(index), Text(text), Keyword(keyword),
      Position(position) {}

QStringView TCommandContext::Param(int n) const {
    if (n < 1 || n > ParamSlots)
        return {};
    return Params[static_cast<std::size_t>(n - 1)];
}

int32_t TCommandContext::IntParam(int n, int32_t def) const {
    const QStringView param = Param(n);
    const int32_t value = StrToIntDef(param, def);
    // A value the line lacks (nothing, or a comment after the last value) takes its default
    // quietly; a written value that is not a number is noted for the load's report. (A text
    // that reads as a number reads the same whatever the default.)
    if (value == def && !IsLineEnd(param) && !IsCommentMarker(param) &&
        StrToIntDef(param, def == 0 ? 1 : 0) != value)
        Load.CommandNotes.NotANumber = true;
    return value;
}

QStringView TCommandContext::Rest() const {
    if (RestStart < 0 || RestStart >= Text.size())
        return {};
    return QStringView(Text).sliced(RestStart);
}

TMissionTree& TCommandContext::Tree() const {
    return Mission.Tree();
}

// ---- Helpers ----------------------------------------------------------------------------------

int32_t StrToIntDef(QStringView token, int32_t def) {
    qsizetype i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == u'+' || token[i] == u'-')) {
        negative = token[i] == u'-';
        ++i;
    }
    if (i == token.size())
        return def;
    int64_t value = 0;
    for (; i < token.size(); ++i) {
        const char16_t c = token[i].unicode();
        if (c < u'0' || c > u'9')
            return def;
        value = value * 10 + (c - u'0');
        if (value > int64_t(INT32_MAX) + 1)
            return def;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return def;
    return static_cast<int32_t>(value);
}

bool IsLineEnd(QStringView param) {
    // The cutting returns the blanks themselves when only blanks remain at the end of the text.
    const bool onlyBlanks =
        std::all_of(param.cbegin(), param.cend(), [](QChar c) { return c == u' '; });
    return onlyBlanks || param.contains(u'\r') || param.contains(u'\n');
}

bool IsCommentMarker(QStringView param) {
    return param.startsWith(QLatin1String("//"));
}

QString StageText(int32_t stage) {
    switch (stage) {
    case 1:
        return QLatin1String("01: ") + Rs(umissionobjects_rsextractingparams);
    case 2:
        return QLatin1String("02: ") + Rs(umissionobjects_rsproccessingitem);
    default:
        return QString();
    }
}

QString LineComment(const TCommandContext& ctx, int paramCount) {
    QStringView rest = ctx.Rest();
    for (int i = 0; i < paramCount; ++i)
        rest = DropFirstToken(rest);
    // The text before the first line end, CR or LF, whichever comes first: text with LF-only line
    // ends keeps its comments, and a comment never runs into the next line. A line end only in
    // the last place is not found, and without one the comment is empty.
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != u'\r' && rest[end] != u'\n')
        ++end;
    if (end == rest.size())
        end = -1;
    if (end < 0 || end >= rest.size() - 1)
        return {};
    // Every "//" taken out (left to right, as they stand), then the control characters and
    // blanks at both ends; the comment is made once, from what is left.
    QVarLengthArray<char16_t, 256> line;
    const QStringView text = rest.first(end);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'/' && i + 1 < text.size() && text[i + 1] == u'/')
            ++i;
        else
            line.append(text[i].unicode());
    }
    qsizetype begin = 0;
    qsizetype stop = line.size();
    while (begin < stop && line[begin] <= 32)
        ++begin;
    while (stop > begin && line[stop - 1] <= 32)
        --stop;
    return QStringView(line.data() + begin, stop - begin).toString();
}

QString MarkedComment(const TCommandContext& ctx, int paramCount) {
    if (!IsCommentMarker(ctx.Param(paramCount + 1)))
        return QString();
    return LineComment(ctx, paramCount);
}

QString AtText(const TCommandContext& ctx, int xParam) {
    return u' ' % Rs(umissionobjects_rsat) % u' ' % ctx.Param(xParam) % u',' %
           ctx.Param(xParam + 1);
}

void FailMissingNode(const TCommandContext& ctx, const QString& what) {
    throw TUlvError(TFailureKind::AccessViolation,
                    ctx.Keyword % QLatin1String(": no node \"") % what % QLatin1String("\""));
}

void FailNoPosition(const TCommandContext& ctx, const QString& what, int32_t code) {
    throw TUlvError(TFailureKind::InvalidInteger, ctx.Keyword % QLatin1String(": ") % what %
                                                      QLatin1String(" ") % QString::number(code) %
                                                      QLatin1String(" has no list position"));
}

int32_t RequirePosition(const TCommandContext& ctx, int32_t position, const QString& what,
                        int32_t code) {
    if (position < 0)
        FailNoPosition(ctx, what, code);
    return position;
}

int32_t RequireIdentityPosition(const TCommandContext& ctx, int32_t code, int32_t count,
                                const QString& what) {
    return RequirePosition(ctx, code >= 0 && code < count ? code : NoPosition, what, code);
}

TTreeNode& RequireNode(const TCommandContext& ctx, const QString& prefix, TTreeNode* parent) {
    TTreeNode* node = ctx.Mission.FindNode(prefix, parent);
    if (node == nullptr)
        FailMissingNode(ctx, prefix);
    return *node;
}

TTreeNode& RequireNode(const TCommandContext& ctx, TRs title, TTreeNode* parent,
                       bool leadingBlank) {
    TTreeNode* node = ctx.Load.FindNode(title, parent, leadingBlank);
    if (node == nullptr)
        FailMissingNode(ctx, leadingBlank ? u' ' + Rs(title) : Rs(title));
    return *node;
}

TTreeNode& RequireTeamNode(const TCommandContext& ctx, int32_t player) {
    TTreeNode* team = ctx.Load.FindTeamNode(player);
    if (team == nullptr)
        FailMissingNode(ctx,
                        Rs(umissionobjects_rsteam) + u' ' + QString::number(qint64(player) + 1));
    return *team;
}

TTreeNode& CurrentTeamNode(const TCommandContext& ctx) {
    return RequireTeamNode(ctx, ctx.Load.CurrentPlayer);
}

TTreeNode* FindTeamSetting(const TCommandContext& ctx, const QString& prefix) {
    return ctx.Mission.FindNode(prefix, &CurrentTeamNode(ctx));
}

TTreeNode* FindTeamSetting(const TCommandContext& ctx, TRs title) {
    return ctx.Load.FindNode(title, &CurrentTeamNode(ctx));
}

TTreeNode& SupplyGroupNode(const TCommandContext& ctx, TTreeNode& parent) {
    const int32_t variant = ctx.Load.SuppliesVariant;
    if (variant < 0 || variant >= SupplyVariantCount)
        return parent; // no such variant: the parent stays
    TLookupCache* cache = ctx.Load.Cache();
    TTreeNode* group = cache != nullptr
                           ? cache->Find(ctx.Mission, -1 - variant, &parent,
                                         [](int32_t key) { return SupplyGroupText(-1 - key); })
                           : ctx.Mission.FindNode(SupplyGroupText(variant), &parent);
    if (group == nullptr)
        FailMissingNode(ctx, SupplyGroupText(variant));
    return *group;
}

TTreeNode& TeamParent(const TCommandContext& ctx) {
    TTreeNode& team = CurrentTeamNode(ctx);
    if (ctx.Load.IsMultiplayer())
        return SupplyGroupNode(ctx, team);
    return team;
}

TTreeNode& GenericNode(const TCommandContext& ctx) {
    return RequireNode(ctx, umissionobjects_rsgeneric, nullptr);
}

TGenericMissionObject& AppendItem(const TCommandContext& ctx, TTreeNode& parent,
                                  const QString& placeholder, int32_t image, int32_t kind) {
    return AddObjectNode(ctx.Tree(), parent, placeholder, image, kind);
}

TGenericMissionObject& AppendItem(const TCommandContext& ctx, TTreeNode& parent,
                                  const char16_t* placeholder, int32_t image, int32_t kind) {
    const auto length = qsizetype(std::char_traits<char16_t>::length(placeholder));
    return AppendItem(ctx, parent,
                      QString::fromRawData(reinterpret_cast<const QChar*>(placeholder), length),
                      image, kind);
}

TTreeNode& AddGroup(const TCommandContext& ctx, TTreeNode& parent, const QString& text,
                    int32_t image) {
    return AddGroupNode(ctx.Tree(), parent, text, image);
}

TGenericMissionObject& AddCategory(const TCommandContext& ctx, TTreeNode& parent,
                                   const QString& text, int32_t image, int32_t subKind) {
    return AddCategoryNode(ctx.Tree(), parent, text, image, subKind);
}

TGenericMissionObject& AddSettingOff(const TCommandContext& ctx, TTreeNode& parent, TRs title,
                                     int32_t image, int32_t kind) {
    return AddSettingOffNode(ctx.Tree(), parent, title, image, kind);
}

TGenericMissionObject& ReplaceObject(const TCommandContext& ctx, TTreeNode& node, int32_t kind) {
    auto object = std::make_unique<TGenericMissionObject>(kind, &node);
    TGenericMissionObject& result = *object;
    ctx.Tree().SetData(&node, std::move(object));
    return result;
}

TGenericMissionObject& RequireObject(const TCommandContext& ctx, TTreeNode& node) {
    TGenericMissionObject* object = node.Data();
    if (object == nullptr)
        FailMissingNode(ctx, node.Text() + QLatin1String(" (object)"));
    return *object;
}

TTreeNode* LastItem(const TCommandContext& ctx, TTreeNode& category) {
    TTreeNode* item = category.LastChild();
    if (item != nullptr)
        RequireObject(ctx, *item);
    return item;
}

void ReadPosition(TGenericMissionObject& object, const TCommandContext& ctx, int xParam) {
    object.X = ctx.IntParam(xParam);
    object.Y = ctx.IntParam(xParam + 1);
}

TCodedItem AppendCodedItem(const TCommandContext& ctx, TTreeNode& category,
                           const TCodedItemKind& kind) {
    const int32_t code = ctx.IntParam(1);
    const int32_t position = kind.Lookup(code);
    if (position < 0) // the failure's text is made only for the failure
        FailNoPosition(ctx, QLatin1String(kind.What), code);
    // A code with a list position is small, so the image sum cannot overflow.
    return {AppendItem(ctx, category, kind.Placeholder, code + kind.ImageOffset, kind.Kind),
            position};
}

TGenericMissionObject& AddCentreItem(const TCommandContext& ctx, TTreeNode& parent) {
    return AddCentreNode(ctx.Tree(), parent);
}

void CutParameters(TCommandContext& ctx) {
    ctx.RestStart = ParameterStart(ctx.Text, ctx.Keyword, ctx.Position);
    const QStringView rest = ctx.Rest();
    const int32_t count = ParamCountOf(ctx.Index);
    const int cutCount = 2 + std::min(std::max(count, 0), 6);
    // One pass over the parameter text, token by token: a token is the text up to the next blank
    // after any blanks; a text of blanks only is a token of its own, the last. The line end ends
    // the parameters: a parameter the line lacks is empty (never a line end character, which would
    // show in node texts, nor a token of the next line).
    const qsizetype n = rest.size();
    qsizetype at = 0;
    for (int k = 0; k < cutCount; ++k) {
        qsizetype begin = at;
        while (begin < n && rest[begin] == u' ')
            ++begin;
        if (begin == n) {
            // Nothing but blanks left: the token is the blanks themselves, and after it nothing.
            ctx.Params[static_cast<std::size_t>(k)] = rest.sliced(at);
            at = n;
            continue;
        }
        qsizetype end = begin;
        bool lineEnd = false;
        while (end < n && rest[end] != u' ') {
            const char16_t c = rest[end].unicode();
            lineEnd = lineEnd || c == u'\r' || c == u'\n';
            ++end;
        }
        if (lineEnd)
            break; // this parameter and all after it stay empty
        ctx.Params[static_cast<std::size_t>(k)] = rest.sliced(begin, end - begin);
        at = end < n ? end + 1 : n;
    }
}

void SetHandler(THandlerTable& table, int32_t index, THandler handler) {
    if (index < 0 || index >= HandlerCount)
        throw std::logic_error("command handler index out of range");
    auto& slot = table[static_cast<std::size_t>(index)];
    if (slot != nullptr)
        throw std::logic_error("command handler registered twice");
    slot = handler;
}

// ---- The common tail --------------------------------------------------------------------------

namespace {

TTreeNode& AttackCategory(TCommandContext& ctx) {
    return RequireNode(ctx, umissionobjects_rsaiattacks, &CurrentTeamNode(ctx));
}

// The team's last attack entry, or null when the category has none yet.
TTreeNode* LastAttack(TCommandContext& ctx) {
    return LastItem(ctx, AttackCategory(ctx));
}

void AttackLine(TCommandContext& ctx) {
    const QStringView word = ctx.Param(1);
    if (word == QLatin1String("TYPE")) {
        const int32_t type = RequireIdentityPosition(ctx, ctx.IntParam(2, 0), AIAttackTypeCount,
                                                     QStringLiteral("attack type"));
        TGenericMissionObject& attack =
            AppendItem(ctx, AttackCategory(ctx), u"Unknown AI Attack", 138, uvoAIAttack);
        attack.AttackType = type;
        return;
    }
    if (word != QLatin1String("TOTAL_AMOUNT") && word != QLatin1String("TROUP_AMOUNT") &&
        word != QLatin1String("TARGET") && word != QLatin1String("COUNTER") &&
        word != QLatin1String("POSITION"))
        return;
    TTreeNode* last = LastAttack(ctx);
    if (last == nullptr)
        return;
    TGenericMissionObject* attack = last->Data();
    if (word == QLatin1String("TOTAL_AMOUNT")) {
        attack->Amount = ctx.IntParam(2, 0);
    } else if (word == QLatin1String("TROUP_AMOUNT")) {
        const int32_t group = ctx.IntParam(2, 0);
        if (group >= 0 && group < int32_t(attack->TroopAmounts.size()))
            attack->TroopAmounts[static_cast<std::size_t>(group)] = ctx.IntParam(3, 1);
    } else if (word == QLatin1String("TARGET")) {
        attack->AttackTarget = RequireIdentityPosition(ctx, ctx.IntParam(2, 0), AIAttackTargetCount,
                                                       QStringLiteral("attack target"));
    } else if (word == QLatin1String("COUNTER")) {
        attack->AttackCounter = ctx.IntParam(2, 0);
    } else {
        attack->X = ctx.IntParam(2, 1);
        attack->Y = ctx.IntParam(3, 1);
    }
}

void CopyAttackLine(TCommandContext& ctx) {
    TTreeNode* last = LastAttack(ctx);
    if (last == nullptr)
        return;
    TGenericMissionObject* attack = last->Data();
    // Without a comment marker the entry keeps the comment it had.
    if (IsCommentMarker(ctx.Param(2)))
        attack->Comment = LineComment(ctx, 1);
    last->SetText(Rs(umissionobjects_rstype) % QLatin1String(": ") %
                  ListAt(DialogText.AIAttackTypeNames, attack->AttackType) % u' ' %
                  Rs(umissionobjects_rstarget) % QLatin1String(": ") %
                  ListAt(DialogText.AIAttackTargetNames, attack->AttackTarget) %
                  QLatin1String(" // ") % attack->Comment);
}

void CommonTail(TCommandContext& ctx) {
    const QStringView keyword = ctx.Keyword;
    TCommandNotes& notes = ctx.Load.CommandNotes;
    if (keyword == QLatin1String("!IF")) {
        if (ctx.Param(1) == QLatin1String("MEDIUM_WARES")) {
            ctx.Load.SuppliesVariant = 1;
            notes.Taken = true;
        }
        if (ctx.Param(1) == QLatin1String("MANY_WARES")) {
            ctx.Load.SuppliesVariant = 2;
            notes.Taken = true;
        }
        // The multiplayer layout writes this block around every team; its lines come from the
        // tree's shape.
        if (ctx.Param(1) == QLatin1String("VALID_PLAYER"))
            notes.Taken = true;
    } else if (keyword == QLatin1String("!DISTRIBUTE_MULTIPLAYER_POSITIONS")) {
        notes.Taken = true; // written by the multiplayer layout after its header
    } else if (keyword == QLatin1String("!ENDIF")) {
        ctx.Load.SuppliesVariant = 0;
        notes.Taken = true;
    } else if (keyword == QLatin1String("!SET_AI_ATTACK")) {
        AttackLine(ctx);
    } else if (keyword == QLatin1String("!COPY_AI_ATTACK")) {
        CopyAttackLine(ctx);
    }

    // Two-word keywords: the keyword and its first parameter may name a row of their own.
    const TLookupCache* cache = ctx.Load.Cache();
    const int32_t index = cache != nullptr ? cache->Keywords().Index(keyword, ctx.Param(1))
                                           : CommandIndex(QString(keyword % u' ' % ctx.Param(1)));
    if (index != 0) {
        const QString twoWords = keyword % u' ' % ctx.Param(1);
        ProcessCommand(ctx.Load, index, ctx.Text, twoWords, ctx.Position);
    }
}

// "!SET_STOCK x y" is read as "!SET_HOUSE 11 x y" (the storehouse's house code).
void StockParameters(TCommandContext& ctx) {
    ctx.Index = uvoBuilding;
    ctx.Params[2] = ctx.Params[1];
    ctx.Params[1] = ctx.Params[0];
    ctx.Params[0] = u"11";
}

// Before the storehouse, three road tiles in the row below it, each read as a command of its
// own. A team without its roads or buildings is reported once, for "!SET_STOCK", before any
// road is added.
void StockRoads(TCommandContext& ctx) {
    RequireNode(ctx, umissionobjects_rsroads, &TeamParent(ctx));
    RequireNode(ctx, umissionobjects_rsbuildings, &TeamParent(ctx));
    // 64-bit sums: a number at the edge of the 32-bit range cannot overflow here; the road
    // handler reads such a text as not a number.
    const int64_t x = ctx.IntParam(2, 1);
    const int64_t y = ctx.IntParam(3, 1) + int64_t(1);
    const QString keyword = QStringLiteral("!SET_STREET");
    for (int64_t dx = 0; dx <= 2; ++dx) {
        const QString line = keyword % u' ' % QString::number(x - dx) % u' ' % QString::number(y) %
                             QLatin1String(" //aaaa");
        ProcessCommand(ctx.Load, uvoRoad, line, keyword, 0);
    }
}

void RunCommand(TCommandContext& ctx) {
    ctx.Stage = 1;
    CutParameters(ctx);
    if (ctx.Keyword == QLatin1String("!SET_ATTACK"))
        ctx.Index = uvoTroopAttack;
    else if (ctx.Keyword == QLatin1String("!SET_STOCK"))
        StockParameters(ctx);
    ctx.Stage = 2;
    if (ctx.Keyword == QLatin1String("!SET_STOCK"))
        StockRoads(ctx);
    // A keyword of the command table is taken up, also one whose row has no handler
    // ("!ENABLE_PLAYER": the writer makes its lines from the teams).
    if (ctx.Index >= 1 && ctx.Index < HandlerCount)
        ctx.Load.CommandNotes.Taken = true;
    if (ctx.Index >= 1 && ctx.Index < HandlerCount) {
        if (THandler handler = HandlerTable()[static_cast<std::size_t>(ctx.Index)])
            handler(ctx);
    }
    CommonTail(ctx);
}

} // namespace

void ProcessCommand(TLoadState& load, int32_t index, const QString& text, QStringView keyword,
                    int32_t position) {
    TCommandContext ctx(load, index, text, keyword, position);
    // The report's texts are made only when a command fails.
    const auto texts = [&ctx, keyword, position] {
        return TFailureTexts{StageText(ctx.Stage),
                             keyword % QLatin1String(" at index ") % QString::number(position),
                             MissionItemBugNotes()};
    };
    if (!RunGuardedLazily(TMissionReporter(load.Mission),
                          QStringLiteral("Command Processing Function"), texts,
                          [&ctx] { RunCommand(ctx); })) {
        ++load.ReportedCommands;
        load.CommandNotes.Refused = true;
    }
}

} // namespace ulv
