#pragma once

// The hints of the hint panel, which the Map page shows while a mission is opened, re-read,
// created or saved: 24 entries of mission-making, map-making and game-play tips, notes on the
// game's development, and joke pictures with their credits. The texts are English and are
// never translated.
//
//   THintChooser chooser;                    // random hints; tests pass a seeded source
//   const THintEntry& hint = HintAt(chooser.Choose());
//   ... show hint.Header, hint.Text, hint.Text2; load HintPictureFile(folder, hint.Picture) ...

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace ulv {

struct THintEntry {
    QString Text;  // first paragraph
    QString Text2; // second paragraph, empty for most entries
    int Picture;   // number of the picture file (the entry's own number)
    QString Header;
};

inline constexpr int HintCount = 24;

// The table; entry number n (1 to HintCount) stands at position n - 1.
const std::array<THintEntry, HintCount>& Hints();
// The entry of number n, 1 to HintCount; any other number is a range-check failure
// (TUlvError, InvalidInteger).
const THintEntry& HintAt(int number);

// The note shown under a hint while an operation runs.
extern const QString HintNotesText;

// The picture of a hint: the folder "Jokes" of the program folder (which ends in a separator),
// file "<picture>.xpm". Nothing when that is no regular file (a missing picture is allowed).
std::optional<QString> HintPictureFile(const QString& programFolder, int picture);

// Chooses hints at random, never the same one twice in a row.
class THintChooser {
  public:
    // Gives a whole number from 0 to bound - 1 for a bound of at least 1.
    using TRandomBelow = std::function<int(int bound)>;

    // The system's random generator.
    THintChooser();
    explicit THintChooser(TRandomBelow random);

    // Chooses a hint other than the last one and returns its number (1 to HintCount), which
    // becomes LastHintIndex. One draw per choice; a draw outside 0 .. bound - 1 is folded into
    // that range.
    int Choose();
    // The number chosen last; -1 before the first choice.
    int LastHintIndex() const { return last_; }

  private:
    TRandomBelow random_;
    int last_ = -1;
};

} // namespace ulv
