#include "CommandAccounting.h"

#include "script/Codec.h"
#include "script/Normalise.h"

#include <QHashFunctions>
#include <QStringList>

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>

namespace ulv {

namespace {

// ---- Lines and tokens as the loader scans them ------------------------------------------------

// A keyword is looked for within this many characters from its "!" (as the loader does).
constexpr qsizetype KeywordWindow = 50;

// The keyword of the command whose "!" stands at the 0-based index start: the text from the "!"
// up to the first blank at places 2 to length - 1 of the window; empty for none, or a "!" alone.
QStringView KeywordAt(QStringView text, qsizetype start) {
    const qsizetype window = std::min<qsizetype>(KeywordWindow, text.size() - start);
    for (qsizetype k = 1; k <= window - 2; ++k) {
        if (text[start + k] == u' ')
            return k <= 1 ? QStringView() : text.sliced(start, k);
    }
    return {};
}

// Where the lines of a normalised text start: after an LF, and after a CR that no LF follows at
// once in the source (the loader's lines, and the Script page's). The normaliser keeps every CR
// and LF of the source in order (blanks stand between them now, a double quote that opens no
// name among them) and adds a CR LF after a last line without one.
std::vector<qsizetype> LineStarts(QStringView text, QStringView source) {
    std::vector<qsizetype> starts{0};
    const qsizetype n = text.size();
    qsizetype s = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        while (s < source.size() && source[s] != u'\r' && source[s] != u'\n')
            ++s;
        const bool ends = s < source.size() ? source[s] == u'\n' || s + 1 == source.size() ||
                                                  source[s + 1] != u'\n'
                                            : text[i] == u'\n';
        ++s;
        if (ends)
            starts.push_back(i + 1);
    }
    return starts;
}

// One token of a normalised line: the text between blanks, before the line's comment and end.
struct TToken {
    QStringView Text;
    qsizetype Begin = 0;  // index in the normalised text
    bool Command = false; // a "!" the loader scans, with a keyword
    bool Quoted = false;  // part of a name in double quotes
    // The name in double quotes this token begins, and how many tokens it spans.
    const QString* QuotedName = nullptr;
    int32_t NameTokens = 0;
};
using TTokens = std::span<const TToken>;

// The runs of characters other than blanks and tabs in a quoted name: its tokens in the
// normalised text, which keeps the name as written between blanks.
int32_t TokenCount(QStringView name) {
    int32_t count = 0;
    bool inside = false;
    for (const QChar c : name) {
        const bool blank = c == u' ' || c == u'\t';
        if (!blank && !inside)
            ++count;
        inside = !blank;
    }
    return count;
}

// Cuts the lines of a normalised script into tokens, line after line.
class TLineScanner {
  public:
    explicit TLineScanner(const TNormalisedScript& script) : script_(script), text_(script.Text) {}

    // The tokens of the line from begin to end, before its comment and its line end; comment
    // gets the index of the comment's "//", or -1.
    void Scan(qsizetype begin, qsizetype end, std::vector<TToken>& tokens, qsizetype& comment) {
        tokens.clear();
        comment = -1;
        const auto& names = script_.QuotedNames;
        const auto& commands = script_.Commands;
        int32_t quotedLeft = 0;
        qsizetype i = begin;
        while (i < end) {
            if (text_[i] == u' ') {
                ++i;
                continue;
            }
            qsizetype j = i;
            while (j < end && text_[j] != u' ')
                ++j;
            TToken token;
            token.Text = text_.sliced(i, j - i);
            token.Begin = i;
            if (token.Text.front() == u'\r' || token.Text.front() == u'\n')
                return; // the line end stands between blanks
            while (name_ < names.size() && names[name_].Index < i)
                ++name_;
            if (name_ < names.size() && names[name_].Index == i) {
                token.QuotedName = &names[name_].Name;
                token.NameTokens = TokenCount(names[name_].Name);
                quotedLeft = token.NameTokens;
            }
            if (quotedLeft > 0) {
                token.Quoted = true;
                --quotedLeft;
            } else if (token.Text.startsWith(u"//")) {
                comment = i;
                return;
            }
            while (command_ < commands.size() && qsizetype(commands[command_]) - 1 < i)
                ++command_;
            if (command_ < commands.size() && qsizetype(commands[command_]) - 1 == i)
                token.Command = !KeywordAt(text_, i).isEmpty();
            tokens.push_back(token);
            i = j;
        }
    }

  private:
    const TNormalisedScript& script_;
    QStringView text_;
    std::size_t name_ = 0;
    std::size_t command_ = 0;
};

// ---- Values -----------------------------------------------------------------------------------

// A strict decimal of 32 bits, as the reader takes it: an optional sign and digits only, the
// whole token.
bool ReadNumber(QStringView token, int32_t& value) {
    qsizetype i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == u'+' || token[i] == u'-')) {
        negative = token[i] == u'-';
        ++i;
    }
    if (i == token.size())
        return false;
    int64_t number = 0;
    for (; i < token.size(); ++i) {
        const char16_t c = token[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        number = number * 10 + (c - u'0');
        if (number > int64_t(INT32_MAX) + 1)
            return false;
    }
    number = negative ? -number : number;
    if (number > INT32_MAX)
        return false;
    value = int32_t(number);
    return true;
}

struct TValue {
    enum class TKind : uint8_t { Missing, Number, Text };
    TKind Kind = TKind::Missing;
    bool Team = false; // names a team: numbered as the save numbers the teams
    bool Renumbered = false;
    int32_t Written = 0; // a renumbered team's number as the text has it
    int32_t Number = 0;
    QStringView Text;

    static TValue Of(int32_t number) {
        TValue value;
        value.Kind = TKind::Number;
        value.Number = number;
        return value;
    }
    static TValue OfText(QStringView text) {
        TValue value;
        value.Kind = TKind::Text;
        value.Text = text;
        return value;
    }
    bool Missing() const { return Kind == TKind::Missing; }
    friend bool operator==(const TValue& a, const TValue& b) {
        if (a.Kind != b.Kind)
            return false;
        return a.Kind == TKind::Number ? a.Number == b.Number
                                       : a.Kind == TKind::Missing || a.Text == b.Text;
    }
};

// Parameter n (0-based) of a command as the reader reads a value: missing when the line has no
// such parameter or it starts a comment, a number when it reads as one, else text.
TValue ValueAt(TTokens args, std::size_t n) {
    if (n >= args.size() || args[n].Text.startsWith(u"//"))
        return {};
    int32_t number = 0;
    if (ReadNumber(args[n].Text, number))
        return TValue::Of(number);
    return TValue::OfText(args[n].Text);
}

// ---- Account keys -----------------------------------------------------------------------------

// The teams of a key that are no team of the save.
constexpr int32_t NoTeam = INT32_MIN;          // mission-wide, or a team or block line
constexpr int32_t UnknownTeam = INT32_MIN + 1; // after a team line the reader did not read
constexpr int32_t LeftOutTeam = INT32_MIN + 2; // a team the load leaves out

// The block of a multiplayer command: the "!IF VALID_PLAYER" block around it (none, its own
// team's, another's), the starting-supplies blocks, and whether a block of another condition
// holds it.
constexpr int32_t InOwnValidBlock = 1;
constexpr int32_t InOtherValidBlock = 2;
constexpr int32_t InMediumBlock = 4;
constexpr int32_t InManyBlock = 8;
constexpr int32_t InOtherBlock = 16;

struct TKey {
    QStringView Keyword; // after the aliases
    QStringView Word;    // of a two-word keyword, "255" of "!CLEAR_UP 255", "2" of a message
    int32_t Team = NoTeam;
    int32_t Block = 0;

    friend bool operator==(const TKey&, const TKey&) = default;
};

struct TKeyHash {
    std::size_t operator()(const TKey& key) const {
        return qHashMulti(0, key.Keyword, key.Word, key.Team, key.Block);
    }
};

enum class TRule : uint8_t {
    Count,  // one item of the save for each of the input
    Once,   // one item of the save for all of the input (team and block lines)
    AtMost, // an item of the save whose number is at least the input's (the team count)
};

struct TItem {
    TKey Key;
    std::size_t FirstValue = 0;
    std::size_t ValueCount = 0;
    int32_t Line = 0;             // 0-based
    int32_t WrittenTeam = NoTeam; // the team as the text numbers it
    TRule Rule = TRule::Count;
};

// ---- The commands ------------------------------------------------------------------------------

enum class TScope : uint8_t {
    Team,        // the current team, in its block
    MissionWide, // no team, in its block
    Varies,      // mission-wide in a single-player mission, the current team's in a multiplayer one
    NamedTeam,   // the team its first value names; no block
    TeamLine,    // the current team; no block
    Structure,   // no team, no block
};

enum class TSpecial : uint8_t { None, Word, Unit, Stock, Goal, ClearUp, Map, Remap, Copy };

struct TCommandShape {
    TScope Scope = TScope::Team;
    int32_t Values = 0;
    TRule Rule = TRule::Count;
    TSpecial Special = TSpecial::None;
    int32_t TeamValue = 0;           // the value (1-based) that names a team, or 0
    const char16_t* Alias = nullptr; // the keyword the writer writes instead
};

using TCommandShapes = std::unordered_map<std::u16string_view, TCommandShape>;

std::u16string_view View(QStringView text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

// The keywords the reader takes, with the values the writer writes back.
const TCommandShapes& CommandShapes() {
    using enum TScope;
    using enum TSpecial;
    static const TCommandShapes shapes = {
        {u"!SET_STREET", {Team, 2}},
        {u"!SET_FIELD", {Team, 2}},
        {u"!SET_WINEFIELD", {Team, 2}},
        {u"!CENTER_SCREEN", {Varies, 2}},
        {u"!SET_HOUSE", {Team, 3}},
        {u"!SET_HOUSE_DAMAGE", {Team, 1}},
        {u"!SET_UNIT", {Team, 3, TRule::Count, Unit}},
        {u"!SET_UNIT_BY_STOCK", {Team, 1}},
        {u"!BLOCK_HOUSE", {Team, 1}},
        {u"!RELEASE_HOUSE", {Team, 1}},
        {u"!RELEASE_ALL_HOUSES", {Team, 0}},
        {u"!ADD_WARE", {Team, 2}},
        {u"!ADD_WARE_TO_SECOND", {Team, 2}},
        {u"!ADD_WEAPON", {Team, 2}},
        {u"!SET_GROUP", {Team, 6}},
        {u"!SEND_GROUP", {Team, 3}},
        {u"!ATTACK_POSITION", {Team, 2}},
        {u"!SET_ATTACK", {Team, 2, TRule::Count, None, 0, u"!ATTACK_POSITION"}},
        {u"!SET_GROUP_FOOD", {Team, 0}},
        {u"!SET_STOCK", {Team, 2, TRule::Count, Stock}},
        {u"!SET_ALLIANCE", {Team, 2, TRule::Count, None, 1}},
        {u"!SET_NEW_REMAP", {Team, 8, TRule::Count, Remap}},
        {u"!SET_MAP_COLOR", {Team, 1}},
        {u"!SET_AI_START_POSITION", {Team, 2}},
        {u"!SET_AI_NO_BUILD", {Team, 0}},
        {u"!SET_AI_DEFENSE", {Team, 6}},
        {u"!SET_AI_CHARACTER", {Team, 0, TRule::Count, Word}},
        {u"!SET_AI_ATTACK", {Team, 0, TRule::Count, Word}},
        {u"!COPY_AI_ATTACK", {Team, 0, TRule::Count, Copy}},
        {u"!CLEAR_UP", {Varies, 3, TRule::Count, ClearUp}},
        {u"!ADD_GOAL", {MissionWide, 4, TRule::Count, Goal, 4}},
        {u"!ADD_LOST_GOAL", {MissionWide, 4, TRule::Count, None, 4}},
        {u"!ADD_WARE_TO_ALL", {MissionWide, 2}},
        {u"!SET_MAP", {MissionWide, 1, TRule::Count, Map}},
        {u"!SET_MULTIPLAYER", {MissionWide, 0}},
        {u"!SET_TACTIC", {MissionWide, 0}},
        {u"!SET_MAX_PLAYER", {MissionWide, 1, TRule::AtMost}},
        {u"!SET_CURR_PLAYER", {NamedTeam, 1, TRule::Once, None, 1}},
        {u"!SET_HUMAN_PLAYER", {NamedTeam, 1, TRule::Once, None, 1}},
        {u"!ENABLE_PLAYER", {TeamLine, 1, TRule::Once, None, 1}},
        {u"!SET_AI_PLAYER", {TeamLine, 0, TRule::Once}},
        {u"!IF", {Structure, 0, TRule::Once, Word}},
        {u"!ENDIF", {Structure, 0, TRule::Once}},
        {u"!DISTRIBUTE_MULTIPLAYER_POSITIONS", {Structure, 0, TRule::Once}},
    };
    return shapes;
}

// The values after the word of a two-word keyword; none for a word the reader does not know.
int32_t WordValues(QStringView keyword, QStringView word) {
    if (keyword == u"!SET_AI_CHARACTER") {
        if (word == u"TROUP_PARAM")
            return 3; // group, men, rows
        return word == u"RECRUTS" || word == u"RECRUT_COUNT" || word == u"WORKER_FACTOR" ||
                       word == u"CONSTRUCTORS" || word == u"MAX_SOLDIER" || word == u"TOWN_DEFENSE"
                   ? 1
                   : 0;
    }
    if (keyword == u"!SET_AI_ATTACK") {
        if (word == u"TROUP_AMOUNT" || word == u"POSITION")
            return 2;
        return word == u"TYPE" || word == u"TOTAL_AMOUNT" || word == u"COUNTER" || word == u"TARGET"
                   ? 1
                   : 0;
    }
    return 0;
}

// Whether keyword is name in other letter case (ASCII letters folded).
bool IsCaseVariant(QStringView keyword, QStringView name) {
    if (keyword.size() != name.size() || keyword == name)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char16_t c = keyword[i].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        if (c != name[i].unicode())
            return false;
    }
    return true;
}

// The first parameter as the reader reads a number of it: def when the line lacks it, nothing
// for a written text (the line is not read).
std::optional<int32_t> NumberParam(TTokens args, int32_t def) {
    const TValue value = ValueAt(args, 0);
    if (value.Missing())
        return def;
    if (value.Kind == TValue::TKind::Number)
        return value.Number;
    return std::nullopt;
}

// ---- Where a command stands -------------------------------------------------------------------

// The current team and the blocks around a command, as the reader follows the text; and for a
// single-player mission, how the save numbers the teams.
class TPlace {
  public:
    explicit TPlace(bool multiplayer) : multiplayer_(multiplayer) {}

    int32_t Team() const { return known_ ? player_ : UnknownTeam; }

    // The block of a command of team (NoTeam for a mission-wide one); none in a single-player
    // mission, which has no blocks.
    int32_t BlockOf(int32_t team) const {
        if (!multiplayer_)
            return 0;
        int32_t block = 0;
        if (valid_ > 0) {
            const auto found = validOf_.find(team);
            const bool own = team != NoTeam && found != validOf_.end() && found->second == valid_;
            block |= own ? InOwnValidBlock : InOtherValidBlock;
        }
        if (medium_ > 0)
            block |= InMediumBlock;
        if (many_ > 0)
            block |= InManyBlock;
        if (other_ > 0)
            block |= InOtherBlock;
        return block;
    }

    // Follows the command with keyword and parameters args:
    // - "!SET_CURR_PLAYER" selects the team its number names (0 when it has none); one the
    //   reader does not read (its number does not read, or its keyword is in other letter case)
    //   leaves the team unknown;
    // - "!SET_MAP" of a single-player mission selects team 0, and so does "!SET_MULTIPLAYER"
    //   unless the reader refuses it: before any "!SET_MAP" or "!SET_MULTIPLAYER", when a
    //   "!SET_MAX_PLAYER" has made teams (1 to 64 of them; 2 when the line has no number);
    // - in a multiplayer mission "!IF" opens a block and "!ENDIF" closes the innermost.
    void After(QStringView keyword, TTokens args) {
        if (keyword == u"!SET_CURR_PLAYER") {
            const std::optional<int32_t> number = NumberParam(args, 0);
            known_ = number.has_value();
            if (!number)
                return;
            player_ = *number;
            if (player_ >= 0 && player_ < teamCount_)
                selected_[std::size_t(player_)] = 1;
        } else if (IsCaseVariant(keyword, u"!SET_CURR_PLAYER")) {
            known_ = false;
        } else if (keyword == u"!SET_MAX_PLAYER") {
            const std::optional<int32_t> count = NumberParam(args, 2);
            if (count && *count > teamCount_ && *count <= 64) {
                teamCount_ = *count;
                selected_.resize(std::size_t(teamCount_), 0);
            }
        } else if (keyword == u"!SET_MAP") {
            if (!multiplayer_) {
                player_ = 0;
                known_ = true;
            }
            typed_ = true;
        } else if (keyword == u"!SET_MULTIPLAYER" && (typed_ || teamCount_ == 0)) {
            typed_ = true;
            player_ = 0;
            known_ = true;
        }
        if (!multiplayer_)
            return;
        if (keyword == u"!IF" || IsCaseVariant(keyword, u"!IF")) {
            const QStringView word = args.empty() ? QStringView() : args[0].Text;
            TBlockKind kind = TBlockKind::Other;
            if (keyword == u"!IF" && word == u"VALID_PLAYER")
                kind = TBlockKind::Valid;
            else if (keyword == u"!IF" && word == u"MEDIUM_WARES")
                kind = TBlockKind::Medium;
            else if (keyword == u"!IF" && word == u"MANY_WARES")
                kind = TBlockKind::Many;
            Open(kind, Team());
        } else if ((keyword == u"!ENDIF" || IsCaseVariant(keyword, u"!ENDIF")) && !open_.empty()) {
            Close();
        }
    }

    // After the whole text: a single-player load leaves out the teams no "!SET_CURR_PLAYER"
    // selected once they were made, and numbers the later ones down.
    void Finish() {
        if (multiplayer_ || std::all_of(selected_.begin(), selected_.end(),
                                        [](char selected) { return selected != 0; }))
            return;
        int32_t number = 0;
        for (const char selected : selected_)
            savedNumber_.push_back(selected ? number++ : -1);
    }

    // How many teams the save has.
    int32_t KeptTeams() const { return int32_t(std::count(selected_.begin(), selected_.end(), 1)); }

    // The number the save gives a team of the text: LeftOutTeam for a team it leaves out.
    int32_t SavedTeam(int32_t team) const {
        if (savedNumber_.empty() || team < 0 || team >= teamCount_)
            return team;
        const int32_t number = savedNumber_[std::size_t(team)];
        return number >= 0 ? number : LeftOutTeam;
    }

  private:
    enum class TBlockKind : uint8_t { Valid, Medium, Many, Other };
    struct TOpen {
        TBlockKind Kind;
        int32_t Team;
    };

    int32_t& Counter(TBlockKind kind) {
        switch (kind) {
        case TBlockKind::Valid:
            return valid_;
        case TBlockKind::Medium:
            return medium_;
        case TBlockKind::Many:
            return many_;
        case TBlockKind::Other:
            break;
        }
        return other_;
    }
    void Open(TBlockKind kind, int32_t team) {
        open_.push_back({kind, team});
        ++Counter(kind);
        if (kind == TBlockKind::Valid)
            ++validOf_[team];
    }
    void Close() {
        const TOpen last = open_.back();
        open_.pop_back();
        --Counter(last.Kind);
        if (last.Kind == TBlockKind::Valid)
            --validOf_[last.Team];
    }

    bool multiplayer_;
    int32_t player_ = 0;
    bool known_ = true;
    bool typed_ = false; // a mission type was made
    int32_t teamCount_ = 0;
    std::vector<char> selected_;       // per team: a "!SET_CURR_PLAYER" selected it
    std::vector<int32_t> savedNumber_; // per team: its number in the save, -1 left out
    std::vector<TOpen> open_;
    int32_t valid_ = 0;
    int32_t medium_ = 0;
    int32_t many_ = 0;
    int32_t other_ = 0;
    std::unordered_map<int32_t, int32_t> validOf_; // open "!IF VALID_PLAYER" blocks per team
};

// ---- Reading a text into items -----------------------------------------------------------------

// The keywords whose item keeps a comment of the input, which the save writes back.
bool KeepsComment(QStringView keyword) {
    return keyword == u"!SET_HOUSE" || keyword == u"!SET_UNIT" || keyword == u"!SET_GROUP" ||
           keyword == u"!CLEAR_UP" || keyword == u"!ADD_GOAL" || keyword == u"!SET_AI_DEFENSE" ||
           keyword == u"!COPY_AI_ATTACK" || keyword == u"!SET_CURR_PLAYER";
}

// The characters of a comment that the loader and the writer keep as they are: no blanks,
// control characters, slashes or quotes; a character beyond ASCII stands for any (the code page
// may not have it).
QString Stripped(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // A character beyond the basic plane is one, as the code page writes it: one "?".
        if (c.unicode() <= 32 || c == u'/' || c == u'"' || c.isLowSurrogate())
            continue;
        out += c.unicode() >= 0x80 ? QChar(u'?') : c;
    }
    return out;
}

// A text as an entry shows it: control characters written out, a long one cut.
QString Shown(QStringView text) {
    constexpr qsizetype Longest = 48;
    QString out;
    for (const QChar c : text.first(std::min(text.size(), Longest))) {
        if (c.unicode() < 32)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            out += c;
    }
    if (text.size() > Longest)
        out += QLatin1String("...");
    return out;
}

struct TAccount {
    std::vector<TItem> Items;
    std::vector<TValue> Values;
    // The input's text that a save drops, per line (0-based).
    std::vector<std::pair<int32_t, QString>> Texts;
    // The input's lines of each keyword whose items keep a comment, stripped, one after another.
    std::unordered_map<std::u16string_view, QString> CommentLines;
    // The save's comments of items that keep one: keyword, comment, line.
    struct TComment {
        QStringView Keyword;
        QStringView Text;
        int32_t Line;
    };
    std::vector<TComment> Comments;
    // Texts the values look into that are no part of the script: a value of the Script page's
    // text as a mission file holds it.
    std::deque<QString> Held;

    const TValue* ValuesOf(const TItem& item) const { return Values.data() + item.FirstValue; }
};

// Reads the commands of a normalised script into items; of the input (with reported, the lines
// the report lists, per 0-based line) also the text a save drops and the lines that keep
// comments, of the save (without) the comments that items keep.
class TReader {
  public:
    // storable: the text is the Script page's, whose characters the mission code page may not
    // hold (the window asks before it saves such a text).
    TReader(const TNormalisedScript& script, QStringView source, bool multiplayer, TAccount& out,
            const std::vector<char>* reported, bool storable = false)
        : script_(script), source_(source), text_(script.Text), multiplayer_(multiplayer),
          out_(out), reported_(reported), storable_(storable), place_(multiplayer) {}

    void Read() {
        const std::vector<qsizetype> starts = LineStarts(text_, source_);
        TLineScanner scanner(script_);
        std::vector<TToken> tokens;
        for (std::size_t line = 0; line < starts.size(); ++line) {
            const qsizetype begin = starts[line];
            const qsizetype end = line + 1 < starts.size() ? starts[line + 1] : text_.size();
            qsizetype comment = -1;
            scanner.Scan(begin, end, tokens, comment);
            ReadLine(int32_t(line), tokens, text_.sliced(begin, end - begin), comment);
        }
        place_.Finish();
        if (reported_ == nullptr)
            return;
        // The input's teams as the save numbers them.
        for (TItem& item : out_.Items) {
            item.WrittenTeam = item.Key.Team;
            item.Key.Team = place_.SavedTeam(item.Key.Team);
            for (std::size_t i = 0; i < item.ValueCount; ++i) {
                TValue& value = out_.Values[item.FirstValue + i];
                if (!value.Team || value.Kind != TValue::TKind::Number)
                    continue;
                // A left-out team's number that no kept team takes names no team before the
                // save and after it (the report names the teams left out); one that a later
                // team takes now names that team.
                const int32_t written = value.Number;
                const int32_t team = place_.SavedTeam(written);
                if (team == LeftOutTeam && written < place_.KeptTeams())
                    value = TValue::OfText(u"left out");
                else if (team != LeftOutTeam)
                    value.Number = team;
                value.Team = true;
                value.Renumbered = team != written;
                value.Written = written;
            }
        }
    }

  private:
    void ReadLine(int32_t line, const std::vector<TToken>& tokens, QStringView lineText,
                  qsizetype comment) {
        const bool input = reported_ != nullptr;
        const bool skipped =
            input && std::size_t(line) < reported_->size() && (*reported_)[std::size_t(line)] != 0;
        QStringList dropped;
        std::size_t at = 0;
        for (; at < tokens.size() && !tokens[at].Command; ++at) {
            if (!skipped)
                dropped.append(tokens[at].Text.toString());
        }
        bool commentKept = false;
        std::vector<QStringView> keptFor;
        QString stripped;
        while (at < tokens.size()) {
            std::size_t next = at + 1;
            while (next < tokens.size() && !tokens[next].Command)
                ++next;
            const QStringView keyword = KeywordAt(text_, tokens[at].Begin);
            const TTokens args = TTokens(tokens).subspan(at + 1);
            if (!skipped) {
                const std::size_t used = AddItems(keyword, args, line);
                for (std::size_t i = at + 1 + used; i < next; ++i)
                    dropped.append(tokens[i].Text.toString());
            }
            if (input) {
                // The line is kept once for each keyword on it whose item keeps a comment (a
                // storehouse's is a house's).
                const QStringView kept = keyword == u"!SET_STOCK" ? QStringView(u"!SET_HOUSE")
                                         : KeepsComment(keyword)  ? keyword
                                                                  : QStringView();
                if (!kept.isNull() &&
                    std::find(keptFor.begin(), keptFor.end(), kept) == keptFor.end()) {
                    keptFor.push_back(kept);
                    if (stripped.isNull())
                        stripped = Stripped(lineText) + u'\n';
                    out_.CommentLines[View(kept)] += stripped;
                }
            }
            if (!input && comment >= 0 && !commentKept && KeepsComment(keyword) &&
                (keyword != u"!ADD_GOAL" || (!args.empty() && args[0].Text == u"2"))) {
                // A goal's comment is the writer's own description; a message keeps its own.
                QStringView text = text_.sliced(comment + 2);
                qsizetype end = 0;
                while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
                    ++end;
                text = text.first(end).trimmed();
                if (!text.isEmpty())
                    out_.Comments.push_back({keyword, text, line});
                commentKept = true;
            }
            place_.After(keyword, args);
            at = next;
        }
        if (!dropped.isEmpty())
            out_.Texts.emplace_back(line, dropped.join(u' '));
    }

    void Add(QStringView keyword, QStringView word, int32_t team, int32_t block,
             std::span<const TValue> values, int32_t line, TRule rule) {
        TItem item;
        item.Key = {keyword, word, team, block};
        item.FirstValue = out_.Values.size();
        item.ValueCount = values.size();
        item.Line = line;
        item.Rule = rule;
        for (const TValue& value : values) {
            out_.Values.push_back(value);
            if (storable_ && value.Kind == TValue::TKind::Text &&
                std::any_of(value.Text.begin(), value.Text.end(),
                            [](QChar c) { return c.unicode() >= 0x80; })) {
                // As the save writes it: a character the code page lacks is "?" there.
                out_.Held.push_back(DecodeMissionText(EncodeMissionText(value.Text.toString())));
                out_.Values.back().Text = out_.Held.back();
            }
        }
        out_.Items.push_back(item);
    }

    // Adds the items of the command keyword with parameters args on line; gives how many of the
    // parameters it takes (its word and the values it has; every one of a citizen, which keeps
    // the rest of its line as its comment).
    std::size_t AddItems(QStringView keyword, TTokens args, int32_t line) {
        const auto found = CommandShapes().find(View(keyword));
        if (found == CommandShapes().end()) {
            // A keyword the reader does not know: the save has no line of it.
            Add(keyword, {}, NoTeam, 0, {}, line, TRule::Count);
            return 0;
        }
        const TCommandShape& shape = found->second;
        QStringView canonical = shape.Alias != nullptr ? QStringView(shape.Alias) : keyword;
        QStringView word;
        TScope scope = shape.Scope;
        int32_t count = shape.Values;
        int32_t teamValue = shape.TeamValue;
        std::size_t used = 0;
        bool takesRest = false;
        std::array<TValue, 8> values{};

        switch (shape.Special) {
        case TSpecial::Word:
            if (!args.empty() && !args[0].Text.startsWith(u"//")) {
                word = args[0].Text;
                used = 1;
            }
            count = WordValues(keyword, word);
            break;
        case TSpecial::Goal:
            // Only the exact text "2" makes a timed message: its second value is unused.
            if (!args.empty() && args[0].Text == u"2") {
                word = args[0].Text;
                used = 1;
                count = 3;
                teamValue = 0;
            }
            break;
        case TSpecial::ClearUp:
            if (!args.empty() && args[0].Text == u"255") {
                word = args[0].Text;
                used = 1;
                count = 0;
            }
            break;
        case TSpecial::Unit: {
            const TValue code = ValueAt(args, 0);
            const bool number = code.Kind == TValue::TKind::Number;
            if (number && code.Number >= 24) {
                scope = TScope::MissionWide; // an animal
            } else if (number && code.Number >= 14) {
                return AddSoldier(args, line);
            } else {
                takesRest = true; // a citizen
            }
            break;
        }
        case TSpecial::Stock:
            return AddStock(args, line);
        case TSpecial::Map:
            // A name in double quotes is read whole, blanks included.
            if (!args.empty() && args[0].QuotedName != nullptr) {
                values[0] = TValue::OfText(*args[0].QuotedName);
                used = std::size_t(args[0].NameTokens);
            } else if (!args.empty() && !args[0].Text.startsWith(u"//")) {
                values[0] = TValue::OfText(args[0].Text);
                used = 1;
            }
            count = 0; // read already
            AddScoped(canonical, word, scope, std::span(values).first(1), line, shape.Rule);
            return used;
        case TSpecial::Remap:
            // The values end at the line end, a comment and a value that holds a "!".
            for (count = 0; count < shape.Values; ++count) {
                const TValue value = ValueAt(args, std::size_t(count));
                if (value.Missing() || args[std::size_t(count)].Text.contains(u'!'))
                    break;
                values[std::size_t(count)] = value;
            }
            AddScoped(canonical, word, scope, std::span(values).first(std::size_t(shape.Values)),
                      line, shape.Rule);
            return std::size_t(count);
        case TSpecial::Copy:
            // The writer numbers the attacks itself.
            if (!ValueAt(args, 0).Missing())
                used = 1;
            break;
        case TSpecial::None:
            break;
        }

        for (int32_t i = 0; i < count; ++i) {
            values[std::size_t(i)] = ValueAt(args, used + std::size_t(i));
            values[std::size_t(i)].Team = i + 1 == teamValue;
        }
        std::size_t present = 0;
        while (present < std::size_t(count) && !values[present].Missing())
            ++present;
        AddScoped(canonical, word, scope, std::span(values).first(std::size_t(count)), line,
                  shape.Rule);
        return takesRest ? args.size() : used + present;
    }

    // A soldier of "!SET_UNIT" code x y: a troop group of one man in one row, facing 0.
    std::size_t AddSoldier(TTokens args, int32_t line) {
        std::array<TValue, 6> values = {ValueAt(args, 0), ValueAt(args, 1), ValueAt(args, 2),
                                        TValue::Of(0),    TValue::Of(1),    TValue::Of(1)};
        AddScoped(u"!SET_GROUP", {}, TScope::Team, values, line, TRule::Count);
        std::size_t present = 0;
        while (present < 3 && !values[present].Missing())
            ++present;
        return present;
    }

    // "!SET_STOCK x y": the storehouse "!SET_HOUSE 11 x y" and the road tiles x, x - 1, x - 2 on
    // row y + 1.
    std::size_t AddStock(TTokens args, int32_t line) {
        const TValue x = ValueAt(args, 0);
        const TValue y = ValueAt(args, 1);
        const std::array<TValue, 3> house = {TValue::Of(11), x, y};
        AddScoped(u"!SET_HOUSE", {}, TScope::Team, house, line, TRule::Count);
        const auto moved = [](const TValue& value, int64_t by) {
            if (value.Kind != TValue::TKind::Number)
                return value;
            const int64_t number = int64_t(value.Number) + by;
            if (number < INT32_MIN || number > INT32_MAX)
                return TValue::OfText(u"(out of range)");
            return TValue::Of(int32_t(number));
        };
        for (int64_t dx = 0; dx <= 2; ++dx) {
            const std::array<TValue, 2> road = {moved(x, -dx), moved(y, 1)};
            AddScoped(u"!SET_STREET", {}, TScope::Team, road, line, TRule::Count);
        }
        return x.Missing() ? 0 : y.Missing() ? 1 : 2;
    }

    void AddScoped(QStringView keyword, QStringView word, TScope scope,
                   std::span<const TValue> values, int32_t line, TRule rule) {
        if (scope == TScope::Varies)
            scope = multiplayer_ ? TScope::Team : TScope::MissionWide;
        int32_t team = NoTeam;
        int32_t block = 0;
        switch (scope) {
        case TScope::Team:
            team = place_.Team();
            block = place_.BlockOf(team);
            break;
        case TScope::MissionWide:
        case TScope::Varies:
            block = place_.BlockOf(NoTeam);
            break;
        case TScope::NamedTeam:
            // The reader takes 0 for a missing number, and does not read the line for a text.
            team = values[0].Missing()                       ? 0
                   : values[0].Kind == TValue::TKind::Number ? values[0].Number
                                                             : UnknownTeam;
            break;
        case TScope::TeamLine:
            team = place_.Team();
            break;
        case TScope::Structure:
            break;
        }
        Add(keyword, word, team, block, values, line, rule);
    }

    const TNormalisedScript& script_;
    QStringView source_;
    QStringView text_;
    bool multiplayer_;
    TAccount& out_;
    const std::vector<char>* reported_;
    bool storable_;
    TPlace place_;
};

// ---- Matching ---------------------------------------------------------------------------------

// An item's key with its values, as a key of a hash table.
struct TFullKey {
    const TItem* Item;
    const TValue* Values;

    friend bool operator==(const TFullKey& a, const TFullKey& b) {
        return a.Item->Key == b.Item->Key && a.Item->ValueCount == b.Item->ValueCount &&
               std::equal(a.Values, a.Values + a.Item->ValueCount, b.Values);
    }
};

struct TFullKeyHash {
    std::size_t operator()(const TFullKey& key) const {
        std::size_t hash = TKeyHash()(key.Item->Key);
        for (std::size_t i = 0; i < key.Item->ValueCount; ++i) {
            const TValue& value = key.Values[i];
            hash = qHashMulti(hash, int(value.Kind),
                              value.Kind == TValue::TKind::Number ? value.Number : 0,
                              value.Kind == TValue::TKind::Text ? qHash(value.Text) : 0);
        }
        return hash;
    }
};

// Whether the values of a save item match those of an input item, each one the input has.
bool Matches(const TValue* input, const TValue* saved, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (!input[i].Missing() && !(input[i] == saved[i]))
            return false;
    }
    return true;
}

QString KeyText(const TItem& item, const TValue* values, bool multiplayer) {
    QString text = item.Key.Keyword.toString();
    if (!item.Key.Word.isEmpty())
        text += u' ' + Shown(item.Key.Word);
    for (std::size_t i = 0; i < item.ValueCount; ++i) {
        const TValue& value = values[i];
        text += u' ';
        if (value.Renumbered)
            text += QString::number(value.Written) + QLatin1String("->");
        if (value.Missing())
            text += u'*';
        else if (value.Kind == TValue::TKind::Number)
            text += QString::number(value.Number);
        else
            text += Shown(value.Text);
    }
    QStringList where;
    const int32_t team = item.Key.Team;
    const QString renumbered = item.WrittenTeam >= 0 && item.WrittenTeam != team
                                   ? QStringLiteral("%1->").arg(int64_t(item.WrittenTeam) + 1)
                                   : QString();
    if (team >= 0)
        where.append(QStringLiteral("team %1%2").arg(renumbered).arg(int64_t(team) + 1));
    else if (team == UnknownTeam)
        where.append(QStringLiteral("team unknown"));
    else if (team == LeftOutTeam)
        where.append(QStringLiteral("team %1left out").arg(renumbered));
    const int32_t block = item.Key.Block;
    if (multiplayer) {
        if (block & InOwnValidBlock)
            where.append(QStringLiteral("VALID_PLAYER"));
        if (block & InOtherValidBlock)
            where.append(team == NoTeam ? QStringLiteral("VALID_PLAYER of a team")
                                        : QStringLiteral("VALID_PLAYER of another team"));
        if (block & InMediumBlock)
            where.append(QStringLiteral("MEDIUM_WARES"));
        if (block & InManyBlock)
            where.append(QStringLiteral("MANY_WARES"));
        if (block & InOtherBlock)
            where.append(QStringLiteral("another block"));
    }
    if (!where.isEmpty())
        text += QLatin1String(" (") + where.join(QLatin1String(", ")) + u')';
    return text;
}

} // namespace

std::vector<TUnaccounted> UnaccountedCommands(QStringView input, bool fromFile,
                                              const std::vector<TUnreadLine>& unread,
                                              QStringView save) {
    // The multiplayer layout starts with the line, the single-player one never has it.
    const bool multiplayer = save.startsWith(u"!SET_MULTIPLAYER");
    const TNormalisedScript savedScript = NormaliseScript(save, true);
    TAccount saved;
    TReader(savedScript, save, multiplayer, saved, nullptr).Read();

    const TNormalisedScript inputScript = NormaliseScript(input, fromFile);
    std::vector<char> reported(std::size_t(inputScript.LineEnds) + 1, 0);
    for (const TUnreadLine& line : unread) {
        if (line.Line >= 1 && std::size_t(line.Line) <= reported.size())
            reported[std::size_t(line.Line) - 1] = 1;
    }
    TAccount read;
    TReader(inputScript, input, multiplayer, read, &reported, !fromFile).Read();

    // The save's items by key and values (how many there are, and how many are not taken yet),
    // and by key alone.
    std::unordered_map<TFullKey, std::pair<int32_t, int32_t>, TFullKeyHash> savedItems;
    std::unordered_map<TKey, std::vector<const TItem*>, TKeyHash> savedByKey;
    for (const TItem& item : saved.Items) {
        auto& counts = savedItems[{&item, saved.ValuesOf(item)}];
        ++counts.first;
        ++counts.second;
        savedByKey[item.Key].push_back(&item);
    }
    const auto savedOf = [&](const TItem* item) -> std::pair<int32_t, int32_t>& {
        return savedItems[{item, saved.ValuesOf(*item)}];
    };

    // Items of the input with every value first, then those that lack a value, which match
    // whatever the save has there.
    std::vector<const TItem*> unaccounted;
    std::vector<const TItem*> lacking;
    for (const TItem& item : read.Items) {
        const TValue* values = read.ValuesOf(item);
        if (std::any_of(values, values + item.ValueCount,
                        [](const TValue& value) { return value.Missing(); }) ||
            item.Rule == TRule::AtMost) {
            lacking.push_back(&item);
            continue;
        }
        const auto found = savedItems.find({&item, values});
        const bool there = found != savedItems.end();
        if (item.Rule == TRule::Once && there)
            continue;
        if (item.Rule == TRule::Count && there && found->second.second > 0) {
            --found->second.second;
            continue;
        }
        unaccounted.push_back(&item);
    }
    for (const TItem* item : lacking) {
        const TValue* values = read.ValuesOf(*item);
        const auto candidates = savedByKey.find(item->Key);
        bool accounted = false;
        if (candidates != savedByKey.end()) {
            for (const TItem* candidate : candidates->second) {
                const TValue* savedValues = saved.ValuesOf(*candidate);
                if (item->Rule == TRule::AtMost) {
                    accounted =
                        values[0].Missing() || (values[0].Kind == TValue::TKind::Number &&
                                                savedValues[0].Kind == TValue::TKind::Number &&
                                                savedValues[0].Number >= values[0].Number);
                } else if (candidate->ValueCount == item->ValueCount &&
                           Matches(values, savedValues, item->ValueCount)) {
                    auto& counts = savedOf(candidate);
                    accounted = item->Rule == TRule::Once || counts.second > 0;
                    if (accounted && item->Rule == TRule::Count)
                        --counts.second;
                }
                if (accounted)
                    break;
            }
        }
        if (!accounted)
            unaccounted.push_back(item);
    }

    // One entry per key and values, with every input line of them.
    std::unordered_map<TFullKey, int32_t, TFullKeyHash> inputCounts;
    std::unordered_map<TFullKey, std::vector<int32_t>, TFullKeyHash> inputLines;
    for (const TItem& item : read.Items) {
        const TFullKey key{&item, read.ValuesOf(item)};
        ++inputCounts[key];
        inputLines[key].push_back(item.Line + 1);
    }
    std::vector<TUnaccounted> entries;
    std::unordered_map<TFullKey, std::size_t, TFullKeyHash> entryOf;
    for (const TItem* item : unaccounted) {
        const TFullKey key{item, read.ValuesOf(*item)};
        if (entryOf.contains(key))
            continue;
        entryOf[key] = entries.size();
        const auto found = savedItems.find(key);
        entries.push_back({KeyText(*item, key.Values, multiplayer), inputCounts[key],
                           found != savedItems.end() ? found->second.first : 0, inputLines[key]});
    }

    for (const auto& [line, text] : read.Texts)
        entries.push_back({QLatin1String("(text) ") + Shown(text), 1, 0, {line + 1}});

    // The save's comments that no input line of their keyword holds.
    std::vector<QString> inputLines2;
    for (const TAccount::TComment& comment : saved.Comments) {
        const QString stripped = Stripped(comment.Text);
        if (stripped.isEmpty())
            continue;
        const auto lines = read.CommentLines.find(View(comment.Keyword));
        if (lines != read.CommentLines.end() && lines->second.contains(stripped))
            continue;
        // The input's lines that hold it: where it was taken from.
        if (inputLines2.empty()) {
            const std::vector<qsizetype> starts = LineStarts(inputScript.Text, input);
            for (std::size_t i = 0; i < starts.size(); ++i) {
                const qsizetype end =
                    i + 1 < starts.size() ? starts[i + 1] : inputScript.Text.size();
                inputLines2.push_back(
                    Stripped(QStringView(inputScript.Text).sliced(starts[i], end - starts[i])));
            }
        }
        std::vector<int32_t> from;
        for (std::size_t i = 0; i < inputLines2.size(); ++i) {
            if (inputLines2[i].contains(stripped))
                from.push_back(int32_t(i) + 1);
        }
        entries.push_back({QLatin1String("(comment) ") + Shown(comment.Text), 0, 1, from});
    }

    std::stable_sort(entries.begin(), entries.end(),
                     [](const TUnaccounted& a, const TUnaccounted& b) {
                         const int32_t lineA = a.Lines.empty() ? 0 : a.Lines.front();
                         const int32_t lineB = b.Lines.empty() ? 0 : b.Lines.front();
                         return lineA != lineB ? lineA < lineB : a.Key < b.Key;
                     });
    return entries;
}

QString UnaccountedText(const std::vector<TUnaccounted>& unaccounted) {
    QString text;
    for (const TUnaccounted& entry : unaccounted) {
        QStringList lines;
        for (const int32_t line : entry.Lines)
            lines.append(QString::number(line));
        text += entry.Key + QLatin1String(": input ") + QString::number(entry.Input) +
                QLatin1String(", saved ") + QString::number(entry.Saved) +
                QLatin1String("; lines ") + lines.join(QLatin1String(", ")) + u'\n';
    }
    return text;
}

} // namespace ulv
