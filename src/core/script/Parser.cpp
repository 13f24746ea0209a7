// The parser frame: ProcessCommand, its common tail and the helpers that every
// command handler shares.

#include "script/Parser.h"

#include "base/AsciiText.h"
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
#include <optional>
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

// A value as the report shows it: a long one is cut, with "..." after it.
QString ShownValue(QStringView value) {
    constexpr qsizetype Longest = 24;
    if (value.size() <= Longest)
        return value.toString();
    return value.first(Longest).toString() + QLatin1String("...");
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
    int32_t value = def;
    switch (ReadDecimal(param, value)) {
    case TDecimal::Number:
        return value;
    case TDecimal::OutOfRange:
        throw TLineRefusal(TUnreadReason::NotANumber,
                           Rs(ufiles_rsvalueoutofrange).arg(ShownValue(param)));
    case TDecimal::NotANumber:
        break;
    }
    // A value the line lacks (nothing, or a comment after the last value) takes its default,
    // noted for the load's report; a written value that is not a number refuses the line.
    if (!IsLineEnd(param) && !IsCommentMarker(param))
        throw TLineRefusal(TUnreadReason::NotANumber,
                           Rs(ufiles_rsvaluenotanumber).arg(ShownValue(param)));
    if (n >= 1 && n <= ParamSlots)
        Load.CommandNotes.Missing[static_cast<std::size_t>(n - 1)] = def;
    return def;
}

int32_t TCommandContext::CountParam(int n, int32_t def) const {
    const int32_t value = IntParam(n, def);
    if (value < 0)
        throw TLineRefusal(TUnreadReason::NotANumber,
                           Rs(ufiles_rsvaluenegative).arg(ShownValue(Param(n))));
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
    int32_t value = def;
    return ReadDecimal(token, value) == TDecimal::Number ? value : def;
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
    ctx.Load.CommandNotes.CommentKept = true;
    QStringView rest = ctx.Rest();
    // The values are dropped up to the line's end, never past it: a line short of values has no
    // comment, and the next line's text is no comment of this one, whatever its line ends are.
    for (int i = 0; i < paramCount; ++i) {
        qsizetype begin = 0;
        while (begin < rest.size() && rest[begin] == u' ')
            ++begin;
        for (qsizetype at = begin; at < rest.size() && rest[at] != u' '; ++at) {
            if (rest[at] == u'\r' || rest[at] == u'\n')
                return {};
        }
        rest = DropFirstToken(rest);
    }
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

void RefuseLine(const QString& detail) {
    throw TLineRefusal(TUnreadReason::CannotApply, detail);
}

void RefuseCode(TRs what, QStringView code) {
    RefuseLine(Rs(ufiles_rsunknowncode).arg(Rs(what), ShownValue(code)));
}

void RefuseCode(TRs what, int32_t code) {
    RefuseCode(what, QString::number(code));
}

void FailMissingNode(const TCommandContext& ctx, const QString& title, const TTreeNode* parent) {
    const QString shown = title.trimmed();
    // Who lacks the node: the team or the Generic part that parent belongs to, or the mission.
    const TTreeNode* top = parent;
    while (top != nullptr && top->Parent() != nullptr)
        top = top->Parent();
    if (top == nullptr && ctx.Mission.FindNode(Rs(umissionobjects_rsgeneric)) == nullptr)
        RefuseLine(Rs(ufiles_rsnogeneric));
    const TGenericMissionObject* team = top != nullptr ? top->Data() : nullptr;
    if (team != nullptr && team->Kind == uvoCurTeam) {
        if (ctx.Load.IsMultiplayer())
            RefuseLine(Rs(ufiles_rsmultiplayerteamlacks).arg(shown));
        RefuseLine(Rs(ufiles_rsteamlacks).arg(QString::number(int64_t(team->Player) + 1), shown));
    }
    RefuseLine(Rs(ufiles_rsmissionlacks).arg(shown));
}

void RefuseNoTeam(const TCommandContext& ctx, int32_t player) {
    RefuseLine(Rs(ufiles_rsnoteam)
                   .arg(QString::number(int64_t(player) + 1), QString::number(player),
                        QString::number(ctx.Mission.TeamCount())));
}

int32_t RequirePosition(int32_t position, TRs what, int32_t code) {
    if (position < 0)
        RefuseCode(what, code);
    return position;
}

int32_t RequireIdentityPosition(int32_t code, int32_t count, TRs what) {
    return RequirePosition(code >= 0 && code < count ? code : NoPosition, what, code);
}

TTreeNode& RequireNode(const TCommandContext& ctx, const QString& prefix, TTreeNode* parent) {
    TTreeNode* node = ctx.Mission.FindNode(prefix, parent);
    if (node == nullptr)
        FailMissingNode(ctx, prefix, parent);
    return *node;
}

TTreeNode& RequireNode(const TCommandContext& ctx, TRs title, TTreeNode* parent,
                       bool leadingBlank) {
    TTreeNode* node = ctx.Load.FindNode(title, parent, leadingBlank);
    if (node == nullptr)
        FailMissingNode(ctx, Rs(title), parent);
    return *node;
}

TTreeNode& RequireTeamNode(const TCommandContext& ctx, int32_t player) {
    TTreeNode* team = ctx.Load.FindTeamNode(player);
    if (team == nullptr)
        RefuseNoTeam(ctx, player);
    NoteTeam(ctx, *team);
    return *team;
}

void NoteTeam(const TCommandContext& ctx, const TTreeNode& team) {
    const TGenericMissionObject* object = team.Data();
    // A selected team is kept; a multiplayer mission keeps every team.
    if (object == nullptr || object->Flag || ctx.Load.IsMultiplayer())
        return;
    auto& teams = ctx.Load.CommandNotes.UnselectedTeams;
    if (teams[0] == nullptr || teams[0] == object)
        teams[0] = object;
    else
        teams[1] = object;
}

void NoteSetting(const TCommandContext& ctx, const TTreeNode& node, int32_t part) {
    ctx.Load.CommandNotes.SetNode = &node;
    ctx.Load.CommandNotes.SetPart = part;
}

TTreeNode& CurrentTeamNode(const TCommandContext& ctx) {
    // After a team line that was not read the current team is none: a command of a team would
    // otherwise land in the team selected before it.
    if (!ctx.Load.UnreadTeam.isEmpty())
        RefuseLine(ctx.Load.UnreadTeam);
    TTreeNode& team = RequireTeamNode(ctx, ctx.Load.CurrentPlayer);
    ctx.Load.CommandNotes.PlacedTeam = ctx.Load.CurrentPlayer;
    return team;
}

namespace {

// Refuses the line for a setting node that the team lacks.
[[noreturn]] void RefuseMissingSetting(const TCommandContext& ctx, TTreeNode& team,
                                       const QString& prefix, bool aiPart) {
    if (aiPart && !ctx.Load.IsMultiplayer())
        RefuseLine(Rs(ufiles_rsnoaipart).arg(QString::number(int64_t(ctx.Load.CurrentPlayer) + 1)));
    FailMissingNode(ctx, prefix, &team);
}

} // namespace

TTreeNode& RequireTeamSetting(const TCommandContext& ctx, const QString& prefix, bool aiPart) {
    TTreeNode& team = CurrentTeamNode(ctx);
    TTreeNode* node = ctx.Mission.FindNode(prefix, &team);
    if (node == nullptr)
        RefuseMissingSetting(ctx, team, prefix, aiPart);
    return *node;
}

TTreeNode& RequireTeamSetting(const TCommandContext& ctx, TRs title, bool aiPart) {
    TTreeNode& team = CurrentTeamNode(ctx);
    TTreeNode* node = ctx.Load.FindNode(title, &team);
    if (node == nullptr)
        RefuseMissingSetting(ctx, team, Rs(title), aiPart);
    return *node;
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
        FailMissingNode(ctx, SupplyGroupText(variant), &parent);
    ctx.Load.CommandNotes.PlacedSupply = variant;
    return *group;
}

TTreeNode& TeamParent(const TCommandContext& ctx) {
    TTreeNode& team = CurrentTeamNode(ctx);
    if (ctx.Load.IsMultiplayer())
        return SupplyGroupNode(ctx, team);
    return team;
}

TTreeNode& GenericNode(const TCommandContext& ctx) {
    TTreeNode& generic = RequireNode(ctx, umissionobjects_rsgeneric, nullptr);
    ctx.Load.CommandNotes.MissionWide = true;
    return generic;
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
    // Every node the parser looks an object up on got one when it was made.
    if (object == nullptr)
        throw TUlvError(TFailureKind::AccessViolation,
                        ctx.Keyword % QLatin1String(": no object on \"") % node.Text() % u'"');
    return *object;
}

TLastItem RequireLastItem(const TCommandContext& ctx, TTreeNode& category, TRs nothingBefore) {
    TTreeNode* item = category.LastChild();
    if (item == nullptr)
        RefuseLine(Rs(nothingBefore).arg(QString::number(int64_t(ctx.Load.CurrentPlayer) + 1)));
    return {*item, RequireObject(ctx, *item)};
}

TPosition ReadPosition(const TCommandContext& ctx, int xParam) {
    TPosition at;
    at.X = ctx.IntParam(xParam);
    at.Y = ctx.IntParam(xParam + 1);
    return at;
}

TCodedItem AppendCodedItem(const TCommandContext& ctx, TTreeNode& category,
                           const TCodedItemKind& kind) {
    const int32_t code = ctx.IntParam(1);
    const int32_t position = kind.Lookup(code);
    if (position < 0) // the refusal's text is made only for the refusal
        RefuseCode(kind.What, code);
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
    return RequireTeamSetting(ctx, umissionobjects_rsaiattacks, true);
}

// The team's last attack entry; the line is refused when the team has none yet.
TLastItem LastAttack(TCommandContext& ctx) {
    return RequireLastItem(ctx, AttackCategory(ctx), ufiles_rsnoattackbefore);
}

// The command read into the AI part of the current team.
void NoteAIPart(TCommandContext& ctx) {
    ctx.Load.CommandNotes.AITeam = CurrentTeamNode(ctx).Data();
}

// The values of an attack that its lines set, each written once (a troop group's amount: its
// group added).
enum TAttackPart : int32_t {
    AttackTotal = 1,
    AttackCounter,
    AttackTarget,
    AttackPosition,
    AttackTakeAll,
    AttackComment,
    AttackTroops, // + the troop group
};

// A line of the attack that its type does not have: a save writes the lines of the type.
void NoteTypeLacks(TCommandContext& ctx, const TGenericMissionObject& attack) {
    ctx.Load.CommandNotes.NotSaved =
        Rs(ufiles_rsattacktypelacks).arg(ListAt(DialogText.AIAttackTypeNames, attack.AttackType));
}

void AttackLine(TCommandContext& ctx) {
    const QStringView word = ctx.Param(1);
    if (word == QLatin1String("TYPE")) {
        const int32_t type =
            RequireIdentityPosition(ctx.IntParam(2, 0), AIAttackTypeCount, ufiles_rscodeattacktype);
        TTreeNode& category = AttackCategory(ctx);
        NoteAIPart(ctx);
        ctx.Load.CommandNotes.WrittenComment = WrittenName(TWrittenNames::AIAttackTypes, type);
        TGenericMissionObject& attack =
            AppendItem(ctx, category, u"Unknown AI Attack", 138, uvoAIAttack);
        attack.AttackType = type;
        return;
    }
    if (word == QLatin1String("TOTAL_AMOUNT") || word == QLatin1String("COUNTER")) {
        const int32_t value = ctx.IntParam(2, 0);
        auto [node, attack] = LastAttack(ctx);
        NoteAIPart(ctx);
        const bool counter = word == QLatin1String("COUNTER");
        NoteSetting(ctx, node, counter ? AttackCounter : AttackTotal);
        // Only an attack made once counts down to it.
        if (counter && attack.AttackType != uaaOnce)
            NoteTypeLacks(ctx, attack);
        (counter ? attack.AttackCounter : attack.Amount) = value;
    } else if (word == QLatin1String("TROUP_AMOUNT")) {
        const int32_t group = ctx.IntParam(2, 0);
        if (group < 0 || group >= AITroopCount)
            RefuseCode(ufiles_rscodeaigroup, group);
        const int32_t amount = ctx.IntParam(3, 1);
        auto [node, attack] = LastAttack(ctx);
        NoteAIPart(ctx);
        NoteSetting(ctx, node, AttackTroops + group);
        ctx.Load.CommandNotes.WrittenComment = WrittenName(TWrittenNames::AITroops, group);
        // An attack that takes all troops has no amounts.
        if (attack.AttackType == uaaForeverTakeAll)
            NoteTypeLacks(ctx, attack);
        attack.TroopAmounts[static_cast<std::size_t>(group)] = amount;
    } else if (word == QLatin1String("TARGET")) {
        const int32_t target = RequireIdentityPosition(ctx.IntParam(2, 0), AIAttackTargetCount,
                                                       ufiles_rscodeattacktarget);
        auto [node, attack] = LastAttack(ctx);
        NoteAIPart(ctx);
        NoteSetting(ctx, node, AttackTarget);
        ctx.Load.CommandNotes.WrittenComment = WrittenName(TWrittenNames::AIAttackTargets, target);
        attack.AttackTarget = target;
    } else if (word == QLatin1String("POSITION")) {
        const TPosition at = ReadPosition(ctx, 2);
        auto [node, attack] = LastAttack(ctx);
        NoteAIPart(ctx);
        NoteSetting(ctx, node, AttackPosition);
        // Its target may follow: whether a save writes the position, the end of the load tells.
        ctx.Load.CommandNotes.AttackPosition = &attack;
        attack.X = at.X;
        attack.Y = at.Y;
    } else if (word == QLatin1String("TAKEALL")) {
        // Nothing to read: the attack's type says whether it takes all troops. It belongs to
        // the attack before it all the same.
        auto [node, attack] = LastAttack(ctx);
        NoteAIPart(ctx);
        NoteSetting(ctx, node, AttackTakeAll);
        if (attack.AttackType != uaaForeverTakeAll)
            NoteTypeLacks(ctx, attack);
    } else {
        ctx.Load.CommandNotes.Taken = false; // no line of an attack
    }
}

void CopyAttackLine(TCommandContext& ctx) {
    auto [node, attack] = LastAttack(ctx);
    NoteAIPart(ctx);
    // A save numbers the attacks of a team by their place.
    int32_t number = 0;
    if (ReadDecimal(ctx.Param(1), number) != TDecimal::Number || number != node.Index())
        ctx.Load.CommandNotes.NotSaved = Rs(ufiles_rsattacknumbered).arg(node.Index());
    // The line closes its attack; a save writes one for every attack.
    NoteSetting(ctx, node, AttackComment);
    // Without a comment marker the entry keeps the comment it had.
    if (IsCommentMarker(ctx.Param(2)))
        attack.Comment = LineComment(ctx, 1);
    node.SetText(Rs(umissionobjects_rstype) % QLatin1String(": ") %
                 ListAt(DialogText.AIAttackTypeNames, attack.AttackType) % u' ' %
                 Rs(umissionobjects_rstarget) % QLatin1String(": ") %
                 ListAt(DialogText.AIAttackTargetNames, attack.AttackTarget) %
                 QLatin1String(" // ") % attack.Comment);
}

void CommonTail(TCommandContext& ctx) {
    const QStringView keyword = ctx.Keyword;
    TCommandNotes& notes = ctx.Load.CommandNotes;
    // The block lines belong to the multiplayer layout, which writes them from the tree's shape;
    // a single-player mission has no blocks, and its save writes the lines inside a block
    // without it.
    if (keyword == QLatin1String("!IF")) {
        const bool supplies = ctx.Param(1) == QLatin1String("MEDIUM_WARES") ||
                              ctx.Param(1) == QLatin1String("MANY_WARES");
        if (ctx.Param(1) == QLatin1String("MEDIUM_WARES"))
            ctx.Load.SuppliesVariant = 1;
        if (ctx.Param(1) == QLatin1String("MANY_WARES"))
            ctx.Load.SuppliesVariant = 2;
        // The multiplayer layout writes this block around every team: a team's own block is not
        // read without the team.
        if (supplies || ctx.Param(1) == QLatin1String("VALID_PLAYER")) {
            if (!supplies && ctx.Load.IsMultiplayer())
                CurrentTeamNode(ctx);
            notes.Taken = true;
            if (!ctx.Load.IsMultiplayer())
                notes.NotSaved = Rs(supplies ? ufiles_rssupplyblock : ufiles_rsmultiplayeronly);
        }
    } else if (keyword == QLatin1String("!DISTRIBUTE_MULTIPLAYER_POSITIONS") ||
               keyword == QLatin1String("!ENDIF")) {
        // The first is written by the multiplayer layout after its header.
        if (keyword == QLatin1String("!ENDIF"))
            ctx.Load.SuppliesVariant = 0;
        notes.Taken = true;
        if (!ctx.Load.IsMultiplayer())
            notes.NotSaved = Rs(ufiles_rsmultiplayeronly);
    } else if (keyword == QLatin1String("!ENABLE_PLAYER")) {
        // Nothing to read: the single-player layout writes the line for every team, with the
        // team's own number, and a multiplayer mission's save does not write it. It belongs to
        // the current team all the same: without one it is not read.
        CurrentTeamNode(ctx);
        notes.NamedTeam = ctx.Load.CurrentPlayer;
        int32_t number = 0;
        if (ctx.Load.IsMultiplayer())
            notes.NotSaved = Rs(ufiles_rssingleplayeronly);
        else if (ReadDecimal(ctx.Param(1), number) != TDecimal::Number ||
                 number != ctx.Load.CurrentPlayer)
            notes.NotSaved = Rs(ufiles_rsteamownnumber).arg(ctx.Load.CurrentPlayer);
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
// own. Everything the roads and the storehouse need is checked first, so that the line is taken
// up whole or not at all: a team without its roads or buildings, a position that does not read
// as numbers, or roads that would lie beyond the 32-bit numbers.
void StockRoads(TCommandContext& ctx) {
    RequireNode(ctx, umissionobjects_rsroads, &TeamParent(ctx));
    RequireNode(ctx, umissionobjects_rsbuildings, &TeamParent(ctx));
    const int64_t x = ctx.IntParam(2, 1);
    const int64_t y = ctx.IntParam(3, 1) + int64_t(1);
    if (x - 2 < INT32_MIN)
        throw TLineRefusal(TUnreadReason::NotANumber,
                           Rs(ufiles_rsvalueoutofrange).arg(ShownValue(ctx.Param(2))));
    if (y > INT32_MAX)
        throw TLineRefusal(TUnreadReason::NotANumber,
                           Rs(ufiles_rsvalueoutofrange).arg(ShownValue(ctx.Param(3))));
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
    if (ctx.Keyword == QLatin1String("!SET_STOCK")) {
        StockRoads(ctx);
        ctx.Load.CommandNotes.OwnForm = true;
    } else if (ctx.Keyword == QLatin1String("!SET_ATTACK")) {
        ctx.Load.CommandNotes.OwnForm = true;
    }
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

namespace {

// A team line: "!SET_CURR_PLAYER", in whatever letters (one in small letters is not read, and
// still ends the lines of the team before it).
bool IsTeamLine(QStringView keyword) {
    return keyword.compare(QLatin1String("!SET_CURR_PLAYER"), Qt::CaseInsensitive) == 0;
}

} // namespace

void ProcessCommand(TLoadState& load, int32_t index, const QString& text, QStringView keyword,
                    int32_t position) {
    const bool teamLine = IsTeamLine(keyword);
    TCommandContext ctx(load, index, text, keyword, position);
    // The report's texts are made only when a command fails.
    const auto texts = [&ctx, keyword, position] {
        return TFailureTexts{StageText(ctx.Stage),
                             keyword % QLatin1String(" at index ") % QString::number(position),
                             MissionItemBugNotes()};
    };
    // A line the reader does not take up is no failure: it is noted for the load's report (the
    // first refusal of a line, when a command reads others for it), and only faults of the
    // program reach the guard.
    std::optional<TLineRefusal> refused;
    const auto run = [&ctx, &refused] {
        try {
            RunCommand(ctx);
        } catch (const TLineRefusal& refusal) {
            refused = refusal;
            TCommandNotes& notes = ctx.Load.CommandNotes;
            if (!notes.NotTaken) {
                notes.NotTaken = refusal.Reason;
                notes.NotTakenDetail = refusal.Detail;
            }
        }
    };
    const bool guarded = RunGuardedLazily(
        TMissionReporter(load.Mission), QStringLiteral("Command Processing Function"), texts, run);
    if (!guarded) {
        ++load.ReportedCommands;
        load.CommandNotes.Refused = true;
    }
    if (!teamLine)
        return;
    // A team line that was not read selects no team: the commands of a team up to the next team
    // line are not read either (CurrentTeamNode). They say why: the team it names does not exist
    // (its own detail), or the line was not read at all (a keyword in small letters, a number
    // that is none).
    if (guarded && !refused && ctx.Index >= 1 && ctx.Index < HandlerCount)
        load.UnreadTeam.clear();
    else if (refused && refused->Reason == TUnreadReason::CannotApply &&
             load.FindTeamNode(load.CurrentPlayer) == nullptr)
        load.UnreadTeam = refused->Detail;
    else
        load.UnreadTeam = Rs(ufiles_rsteamlinenotread)
                              .arg(load.Line >= 0 ? QString::number(int64_t(load.Line) + 1)
                                                  : QStringLiteral("?"));
}

} // namespace ulv
