#pragma once

// What a save changes on a line whose commands the reader took up: text on the line that it does
// not keep, and, in a multiplayer mission, the block it writes a command in when the line stands
// in another. The loader names such lines in its report (script/Loader.h).

#include <QString>
#include <QStringView>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ulv {

// ---- Text a save does not keep --------------------------------------------------------------

// The words after a command's keyword that a save writes back: its values (a two-word keyword's
// second word counted), or one of these.
inline constexpr int32_t AllWords = -2;     // the rest of the line is kept (a citizen's comment)
inline constexpr int32_t UnknownWords = -1; // not known: nothing is said of the line

// The words a save writes back after the keyword (its first word, as the loader cuts it) of a
// command taken up; first is the word after it. handlerWords, when not UnknownWords, is what the
// command's handler counted (the values of a colour, which vary).
int32_t KeptWords(QStringView keyword, QStringView first, int32_t handlerWords);

// Why a line of the source is not saved as written, for the text on it that a save drops: text in
// front of its first command, or words past a command's values up to the next command or the
// comment (a quoted command among them, which the reader reads as no command). words has, for
// each command of the line in order, what KeptWords gave. Empty when nothing is dropped, or when
// the line's commands are not those the loader read (then nothing is said).
QString DroppedText(QStringView line, const std::vector<int32_t>& words);

// ---- Blocks of a multiplayer mission -------------------------------------------------------

// The blocks a command stands in, as flags.
enum TBlockFlags : uint32_t {
    InOwnTeamBlock = 1,   // the "!IF VALID_PLAYER" blocks of its own team (all open ones)
    InOtherTeamBlock = 2, // a "!IF VALID_PLAYER" block of another team, or of none
    InMediumBlock = 4,    // "!IF MEDIUM_WARES"
    InManyBlock = 8,      // "!IF MANY_WARES"
    InOtherBlock = 16     // a block of another condition, or an "!IF" in small letters
};

// Follows the "!IF" blocks of a multiplayer script as it stands: "!IF" (in whatever letters)
// opens one, "!ENDIF" (in whatever letters) closes the innermost; a team line closes none. A
// "!IF VALID_PLAYER" block belongs to the team current where it opens.
class TBlockTracker {
  public:
    // After a command: keyword as the loader cut it, first the word after it, team the current
    // team (0-based).
    void After(QStringView keyword, QStringView first, int32_t team);
    // The blocks a command of team (NoTeam for a mission-wide one) stands in.
    static constexpr int32_t NoTeam = -1;
    // The team of a block opened where the current team is not known.
    static constexpr int32_t UnknownTeam = -2;
    uint32_t BlocksOf(int32_t team) const;

  private:
    enum class TOpenKind : uint8_t { Valid, Medium, Many, Other };
    struct TOpen {
        TOpenKind Kind;
        int32_t Team;
    };
    std::vector<TOpen> open_;
    int32_t valid_ = 0;
    int32_t medium_ = 0;
    int32_t many_ = 0;
    int32_t other_ = 0;
    std::unordered_map<int32_t, int32_t> validOf_;
};

// The blocks a save writes a command in: a team's item in its team's "!IF VALID_PLAYER" block,
// a mission-wide one outside every team's; an item of a starting-supplies group (supply 1 or 2)
// in that group's block, any other outside such blocks.
uint32_t WrittenBlocks(bool teamItem, int32_t supply);

// Why a line is not saved as written when its command stands in other blocks than a save
// writes it in: where a save writes it (team counted from 0).
QString MovedDetail(bool teamItem, int32_t team, int32_t supply);

} // namespace ulv
