#include "CommandAccounting.h"

#include "editing/LineWords.h"
#include "script/Normalise.h"

#include <QHashFunctions>
#include <QSet>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace ulv {

namespace {

// ---- The commands as the loader scans them ----------------------------------------------------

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

// Where the lines of a text start: after an LF, and after a CR that no LF follows after blanks
// and tabs only (the loader's lines, the same in a text and its normalised text).
std::vector<qsizetype> LineStarts(QStringView text) {
    std::vector<qsizetype> starts{0};
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] == u'\n') {
            starts.push_back(i + 1);
        } else if (text[i] == u'\r') {
            qsizetype j = i + 1;
            while (j < n && (text[j] == u' ' || text[j] == u'\t'))
                ++j;
            if (j >= n || text[j] != u'\n')
                starts.push_back(i + 1);
        }
    }
    return starts;
}

struct TCommand {
    int32_t Line = 0; // 0-based
    QStringView Keyword;
    // Parameters 1 and 2 as the reader cuts them after the keyword's first word: tokens between
    // blanks, none from the first token that holds a line end on; blanks alone at the end of the
    // text are a parameter of their own.
    QStringView First;
    QStringView Second;
};

void CutParameters(QStringView rest, TCommand& command) {
    const qsizetype n = rest.size();
    qsizetype at = 0;
    QStringView* params[] = {&command.First, &command.Second};
    for (QStringView* param : params) {
        qsizetype begin = at;
        while (begin < n && rest[begin] == u' ')
            ++begin;
        if (begin == n) {
            *param = rest.sliced(at);
            at = n;
            continue;
        }
        qsizetype end = begin;
        bool lineEnd = false;
        while (end < n && rest[end] != u' ') {
            lineEnd = lineEnd || rest[end] == u'\r' || rest[end] == u'\n';
            ++end;
        }
        if (lineEnd)
            return;
        *param = rest.sliced(begin, end - begin);
        at = end < n ? end + 1 : n;
    }
}

// Calls f for every command of the normalised script, in order; with lines, each command has its
// line.
template <class F> void ForEachCommand(const TNormalisedScript& script, bool lines, F&& f) {
    const QStringView text = script.Text;
    const std::vector<qsizetype> starts = lines ? LineStarts(text) : std::vector<qsizetype>();
    for (const int32_t p : script.Commands) {
        const qsizetype start = qsizetype(p) - 1;
        TCommand command;
        command.Keyword = KeywordAt(text, start);
        if (command.Keyword.isEmpty())
            continue;
        if (lines)
            command.Line =
                int32_t(std::upper_bound(starts.begin(), starts.end(), start) - starts.begin()) - 1;
        const qsizetype rest = start + command.Keyword.size() + 1;
        if (rest < text.size())
            CutParameters(text.sliced(rest), command);
        f(command);
    }
}

// ---- Reading values as the reader does --------------------------------------------------------

// A strict decimal of 32 bits, as the reader takes it: an optional sign and digits only, the
// whole token.
bool ReadNumber(QStringView token, int32_t& value) {
    const std::optional<int32_t> number = DecimalValue(token.toString());
    if (number)
        value = *number;
    return number.has_value();
}

// A parameter the line lacks: nothing, blanks, a line end or the comment after the last value.
bool IsMissing(QStringView param) {
    return std::all_of(param.begin(), param.end(), [](QChar c) { return c == u' '; }) ||
           param.contains(u'\r') || param.contains(u'\n') || param.startsWith(u"//");
}

// A number parameter as the reader reads it: a written number, or the default for a missing one;
// false for a written value that is not a number (the reader does not read the line).
bool ReadNumberOr(QStringView param, int32_t def, int32_t& value) {
    if (ReadNumber(param, value))
        return true;
    // A written number beyond 32 bits is refused, like text.
    if (!IsMissing(param))
        return false;
    value = def;
    return true;
}

// ---- Account keys and rules -------------------------------------------------------------------

// An account key, made without a text of its own: views into the text or literals.
struct TKey {
    TKey() = default;
    explicit TKey(QStringView keyword) : Keyword(keyword) {}

    QStringView Keyword; // after the aliases
    QStringView Word;    // the word of a two-word keyword, "255" of "!CLEAR_UP 255", "(animal)"
    QStringView Group;   // the group of "!SET_AI_CHARACTER TROUP_PARAM", as written
    int32_t Number = -1; // the group of "!SET_AI_ATTACK TROUP_AMOUNT", as read
    int32_t Variant = 0; // the starting-supplies block of a multiplayer item (1 medium, 2 many)

    friend bool operator==(const TKey&, const TKey&) = default;

    QString Text() const {
        QString text = Keyword.toString();
        for (const QStringView word : {Word, Group}) {
            if (!word.isEmpty())
                text += u' ' + word.toString();
        }
        if (Number >= 0)
            text += u' ' + QString::number(Number);
        if (Variant != 0)
            text += Variant == 1 ? u" (MEDIUM_WARES)" : u" (MANY_WARES)";
        return text;
    }
};

struct TKeyHash {
    std::size_t operator()(const TKey& key) const {
        return qHashMulti(0, key.Keyword, key.Word, key.Group, key.Number, key.Variant);
    }
};

enum class TRule {
    Count,   // the save holds at least as many
    Teams,   // the save holds at least as many as the input names distinct teams
    Present, // the save holds the key when the input does
};

// What a single-player save writes once per team: "!SET_CURR_PLAYER n" (it selects team n for
// the lines after it, and a script may come back to a team), "!SET_HUMAN_PLAYER n" (it makes team
// n human), "!ENABLE_PLAYER" (the current team plays; the reader reads no number of it, the writer
// numbers it after its team) and "!SET_AI_PLAYER" (the current team is an AI team, said again for
// a team that is one already). Lines of one team are one line of the save: the input's teams
// count. A multiplayer save writes only the first; the report lists the others there.
bool IsTeamLine(QStringView keyword) {
    return keyword == u"!SET_CURR_PLAYER" || keyword == u"!SET_HUMAN_PLAYER" ||
           keyword == u"!ENABLE_PLAYER" || keyword == u"!SET_AI_PLAYER";
}

// Whether the line names its team by its first number (else it is the current team's).
bool NamesItsTeam(QStringView keyword) {
    return keyword == u"!SET_CURR_PLAYER" || keyword == u"!SET_HUMAN_PLAYER";
}

TRule RuleOf(const TKey& key) {
    if (key.Word.isEmpty() && IsTeamLine(key.Keyword))
        return TRule::Teams;
    // The team count: a later count adds the teams still missing, and the save writes the one
    // count of all teams, the largest.
    // The blocks: the multiplayer layout writes a player's "!IF VALID_PLAYER" block and the
    // two supply blocks inside it around every team, "!DISTRIBUTE_MULTIPLAYER_POSITIONS" once
    // after its header, and the supply blocks again for the wares given to all; a block of the
    // input is one of these whatever its lines. A single-player mission has no blocks, and its
    // save no line of them: the report lists them there. What a block holds is accounted
    // for block by block (the account key of an item names its block).
    if (key.Keyword == u"!IF")
        return key.Word == u"VALID_PLAYER" || key.Word == u"MEDIUM_WARES" ||
                       key.Word == u"MANY_WARES"
                   ? TRule::Present
                   : TRule::Count;
    if (key.Keyword == u"!SET_MAX_PLAYER" || key.Keyword == u"!ENDIF" ||
        key.Keyword == u"!DISTRIBUTE_MULTIPLAYER_POSITIONS")
        return TRule::Present;
    return TRule::Count;
}

// The keywords of the lines that a multiplayer mission keeps per starting-supplies block: a
// team's items, permissions and revealed areas, and the wares given to all. (A team's screen
// centre and the animals are outside the blocks.)
bool IsSupplyItem(QStringView keyword) {
    static const std::unordered_set<std::u16string_view> keywords = {
        u"!CLEAR_UP",           u"!BLOCK_HOUSE",        u"!RELEASE_HOUSE",     u"!SET_HOUSE",
        u"!SET_HOUSE_DAMAGE",   u"!RELEASE_ALL_HOUSES", u"!SET_STREET",        u"!SET_FIELD",
        u"!SET_WINEFIELD",      u"!SET_UNIT",           u"!SET_UNIT_BY_STOCK", u"!ADD_WARE",
        u"!ADD_WARE_TO_SECOND", u"!ADD_WARE_TO_ALL",    u"!ADD_WEAPON",        u"!SET_GROUP",
        u"!SEND_GROUP",         u"!ATTACK_POSITION",    u"!SET_GROUP_FOOD",
    };
    return keywords.contains(std::u16string_view(keyword.utf16(), std::size_t(keyword.size())));
}

// The current team and the starting-supplies block a command stands in, as the reader follows
// them: a "!SET_CURR_PLAYER" the reader reads selects its team and closes the block, and so
// does the start; "!SET_MAP" of a single-player mission and "!SET_MULTIPLAYER" select the first
// team again, unless the reader refuses the second: before any "!SET_MAP" or "!SET_MULTIPLAYER",
// when a "!SET_MAX_PLAYER" has made teams (1 to 64 of them; 2 when the line has no number);
// "!IF MEDIUM_WARES" and "!IF MANY_WARES" open their block, "!ENDIF" closes it.
class TPlace {
  public:
    explicit TPlace(bool multiplayer) : multiplayer_(multiplayer) {}
    int32_t Player() const { return player_; }
    int32_t Variant() const { return variant_; }
    void After(const TCommand& command) {
        int32_t number = 0;
        if (command.Keyword == u"!IF" && command.First == u"MEDIUM_WARES") {
            variant_ = 1;
        } else if (command.Keyword == u"!IF" && command.First == u"MANY_WARES") {
            variant_ = 2;
        } else if (command.Keyword == u"!ENDIF") {
            variant_ = 0;
        } else if (command.Keyword == u"!SET_CURR_PLAYER" &&
                   ReadNumberOr(command.First, 0, number)) {
            player_ = number;
            variant_ = 0;
        } else if (command.Keyword == u"!SET_MAX_PLAYER" &&
                   ReadNumberOr(command.First, 2, number) && number >= 1 && number <= 64) {
            teams_ = true;
        } else if (command.Keyword == u"!SET_MAP") {
            typed_ = true;
            if (!multiplayer_)
                player_ = 0;
        } else if (command.Keyword == u"!SET_MULTIPLAYER" && (typed_ || !teams_)) {
            typed_ = true;
            player_ = 0;
        }
    }

  private:
    bool multiplayer_;
    bool typed_ = false; // a mission type was made
    bool teams_ = false; // teams were made
    int32_t player_ = 0;
    int32_t variant_ = 0;
};

struct TKeyed {
    TKey Key;
    int32_t Weight = 1;
};

// The account keys of a command (one, or two for "!SET_STOCK"): the keyword after the reader's
// aliases, with the word of a two-word keyword, and in a multiplayer mission the block of a
// starting-supplies item. Gives their number.
int KeysOf(const TCommand& command, bool multiplayer, int32_t variant, TKeyed (&keys)[2]) {
    const QStringView keyword = command.Keyword;
    int count = 1;
    TKey& key = keys[0].Key;
    key = TKey{keyword};
    keys[0].Weight = 1;
    int32_t number = 0;
    if (keyword == u"!SET_STOCK") {
        key.Keyword = u"!SET_HOUSE";
        keys[1] = {TKey{u"!SET_STREET"}, 3};
        count = 2;
    } else if (keyword == u"!SET_ATTACK") {
        key.Keyword = u"!ATTACK_POSITION";
    } else if (keyword == u"!SET_UNIT" && ReadNumber(command.First, number) && number >= 14 &&
               number <= 23) {
        key.Keyword = u"!SET_GROUP";
    } else if (keyword == u"!SET_UNIT" && ReadNumber(command.First, number) && number >= 24) {
        // An animal: mission-wide, outside the supply blocks.
        key.Word = u"(animal)";
        return 1;
    } else if (keyword == u"!CLEAR_UP" && command.First == u"255") {
        key.Word = command.First;
    } else if (keyword == u"!SET_AI_CHARACTER" && command.First == u"TROUP_PARAM") {
        key.Word = command.First;
        key.Group = command.Second;
    } else if (keyword == u"!SET_AI_ATTACK" && command.First == u"TROUP_AMOUNT" &&
               ReadNumberOr(command.Second, 0, number)) {
        key.Word = command.First;
        key.Number = number;
    } else if (keyword == u"!SET_AI_CHARACTER" || keyword == u"!SET_AI_ATTACK" ||
               keyword == u"!IF") {
        key.Word = command.First;
    }
    if (multiplayer && variant != 0) {
        for (int i = 0; i < count; ++i) {
            if (IsSupplyItem(keys[i].Key.Keyword))
                keys[i].Key.Variant = variant;
        }
    }
    return count;
}

struct TTally {
    int32_t Count = 0;
    QSet<int32_t> Teams;
    std::vector<int32_t> Lines; // of the input only
};
using TTallies = std::unordered_map<TKey, TTally, TKeyHash>;

// Counts the commands of the source under their keys into tallies, whose keys look into the
// normalised text (script.Text); with skipped, the lines in it are left out, and the lines of
// the others kept.
void Tally(const TNormalisedScript& script, bool multiplayer, TTallies& tallies,
           const QSet<int32_t>* skipped = nullptr) {
    TPlace place(multiplayer);
    ForEachCommand(script, skipped != nullptr, [&](const TCommand& command) {
        if (skipped == nullptr || !skipped->contains(command.Line)) {
            TKeyed keys[2];
            const int count = KeysOf(command, multiplayer, place.Variant(), keys);
            for (int i = 0; i < count; ++i) {
                TTally& tally = tallies[keys[i].Key];
                tally.Count += keys[i].Weight;
                if (skipped != nullptr)
                    tally.Lines.push_back(command.Line + 1);
                int32_t team = place.Player();
                if (RuleOf(keys[i].Key) == TRule::Teams &&
                    (!NamesItsTeam(command.Keyword) || ReadNumberOr(command.First, 0, team)))
                    tally.Teams.insert(team);
            }
        }
        place.After(command);
    });
}

} // namespace

std::vector<TUnaccounted> UnaccountedCommands(QStringView input, bool fromFile,
                                              const std::vector<TUnreadLine>& unread,
                                              QStringView save) {
    // The multiplayer layout starts with the line, the single-player one never has it.
    const bool multiplayer = save.startsWith(u"!SET_MULTIPLAYER");
    const TNormalisedScript savedScript = NormaliseScript(save, true);
    TTallies saved;
    Tally(savedScript, multiplayer, saved);
    QSet<int32_t> reported;
    for (const TUnreadLine& line : unread)
        reported.insert(line.Line - 1);
    const TNormalisedScript inputScript = NormaliseScript(input, fromFile);
    TTallies read;
    Tally(inputScript, multiplayer, read, &reported);

    std::vector<TUnaccounted> unaccounted;
    for (const auto& [key, tally] : read) {
        const auto found = saved.find(key);
        const int32_t savedCount = found != saved.end() ? found->second.Count : 0;
        int32_t inputCount = tally.Count;
        bool lost = false;
        switch (RuleOf(key)) {
        case TRule::Count:
            lost = inputCount > savedCount;
            break;
        case TRule::Teams:
            inputCount = int32_t(tally.Teams.size());
            lost = inputCount > savedCount;
            break;
        case TRule::Present:
            lost = inputCount > 0 && savedCount == 0;
            break;
        }
        if (lost)
            unaccounted.push_back({key.Text(), inputCount, savedCount, tally.Lines});
    }
    std::sort(unaccounted.begin(), unaccounted.end(),
              [](const TUnaccounted& a, const TUnaccounted& b) { return a.Key < b.Key; });
    return unaccounted;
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
