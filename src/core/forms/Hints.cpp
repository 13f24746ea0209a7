/*
 * Builds the fixed table of hints, finds an entry or its picture file, and draws the number of the
 * next hint. Numbers starting at 1 tie the parts together: Choose returns one, HintAt turns it
 * into a position one lower, and the Picture of that entry goes to HintPictureFile. The table is
 * shared by all callers, while each THintChooser remembers its own last number, so two choosers
 * can give the same hint one after the other.
 */
#include "forms/Hints.h"

#include "vocabulary/ListAccess.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <utility>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

const QString CartoonHeader = u"Joke"_s;
const QString FirstArtistCredit = u"Created by Quillfox. Used with permission from the author."_s;
const QString SecondArtistCredit =
    u"Created by Marrowlark. Used with permission from the author."_s;
const QString ThirdArtistCredit = u"Created by Tinderwisp. Used with permission from the author."_s;

// The list below gives the first 14 entries. The remaining ten positions start with empty texts
// and Picture 0 until the code after the list fills them, so a change of HintCount needs a
// matching change there.
std::array<THintEntry, HintCount> MakeHints() {
    std::array<THintEntry, HintCount> hints = {{
        {FirstArtistCredit, {}, 1, CartoonHeader},
        {SecondArtistCredit, {}, 2, CartoonHeader},
        {u"In multiplayer missions, the easiest way to set wares is to use Wares to All. This "
         "gives wares to all the players and saves time. Of course, you can still give one "
         "player extra wares using the normal method."_s,
         {},
         3,
         u"Mission making hints"_s},
        {u"When placing water, ensure that it flows correctly. Turn on Show Flow Direction from "
         "the advanced menu. Then click on the tiles section. By experimenting, you will find "
         "what direction each water tile is."_s,
         u"Some also flow faster than others. Fast water is good for the top and bottom of "
         "waterfalls"_s,
         4, u"Map making hints"_s},
        {u"Originally there was a forester and a woodcutter, in separate houses. The forester "
         "would plant trees, the woodcutter cut them down. The forester used the current "
         "woodcutter image, the woodcutter used the one shown. Why this unit was removed is "
         "unknown."_s,
         u"It could have been because it was seen as stupid to have to build three different "
         "buildings in order to get timber, or maybe you got too much timber and making the "
         "woodcutter the one who planted the trees limited this somewhat."_s,
         5, u"Development information"_s},
        {u"About my mission site? You can play missions made by other people, rate them, leave "
         "comments and upload your own missions. Competitions are sometimes held. It is a great "
         "way to share your missions and campaigns."_s,
         u"Go to https://missions.example.com/ and click Download Missions."_s, 6,
         u"Do you know..."_s},
        {u"If you click on an item in the storehouse, a red triangle will appear. That means that "
         "this type of ware will not be delivered to the storehouse, but it will still be allowed "
         "to leave the storehouse."_s,
         u"This is good for tree trunks, so they go straight to the sawmill and not via the "
         "storehouse. This can help a lot with congestion around the storehouse."_s,
         7, u"Game play hints"_s},
        {u"Did you know iron was originally red? This is almost certainly the reason why the iron "
         "mine symbol (crossed picks) is red. It probably was never changed when they decided to "
         "make iron blue."_s,
         {},
         8,
         u"Development information"_s},
        {u"Created by Brannock. Used with permission from myself. ;-)"_s, {}, 9, CartoonHeader},
        {u"A group of players is working on a community project that keeps Ulvardan running on "
         "today's computers, mends old faults and adds a few things the game always lacked."_s,
         u"Screenshots, the change log and everything else about the project can be found at "
         "https://project.example.org/."_s,
         10, u"Do you know..."_s},
        {u"Created by Brannock. I was unable to contact myself so this image is used without "
         "permission."_s,
         {},
         11,
         CartoonHeader},
        {ThirdArtistCredit, {}, 12, CartoonHeader},
        {u"The fisherman's hut image was originally to be a residential house. There was also a "
         "night time. Units would go to their house during the night, and go back to their "
         "workplace in the day. Night was later removed as nothing happened during this time,"_s,
         u"which made the game rather boring. After that, houses were tried the way another "
         "strategy game uses them, needed for training units, but they used too much space and "
         "were removed. The picture was then reused as the fisherman's hut in HLU."_s,
         13, u"Development information"_s},
        {u"Make sure that you can always see the far side of hills. What I mean is where the far "
         "side of the hill meets the ground, make sure that the top of the hill doesn't cover "
         "it."_s,
         u"If you don't then it will look very strange in Ulvardan, partly due to a rendering "
         "error I think."_s,
         14, u"Map making hints"_s},
    }};
    // Entries 15 to 23 differ only in their number, which is also their picture. Number 15 goes to
    // position 14 and number 23 to position 22, which keeps number and position one apart as
    // HintAt expects.
    for (int number = 15; number <= 23; ++number)
        hints[std::size_t(number - 1)] = {ThirdArtistCredit, {}, number, CartoonHeader};
    // Position 23 is the last one, HintCount - 1.
    hints[23] = {u"Created by Brannock."_s, {}, 24, CartoonHeader};
    return hints;
}

} // namespace

const QString HintNotesText = u"To display this page after loading has completed, click "
                              "Help->Show Last Hint on the main menu"_s;

const std::array<THintEntry, HintCount>& Hints() {
    // Built on the first call, and only once even when threads race for it. References into the
    // table stay valid until the program's static objects are destroyed.
    static const std::array<THintEntry, HintCount> hints = MakeHints();
    return hints;
}

const THintEntry& HintAt(int number) {
    // Number 1 becomes position 0 and number 24 position 23. A number of 0 becomes -1, so the
    // range check has to catch negative positions too.
    return ListAt(Hints(), number - 1);
}

std::optional<QString> HintPictureFile(const QString& programFolder, int picture) {
    const QString path = programFolder + u"Jokes/"_s + QString::number(picture) + u".xpm"_s;
    // isFile is false for a missing path and for a folder. It follows a symbolic link, so a link
    // to a regular file counts as a picture.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    // Qt accepts forward slashes on every platform, so only the returned path is converted to the
    // system's separators.
    return QDir::toNativeSeparators(path);
}

// bounded leaves out its upper limit, which fits the range that TRandomBelow asks for.
THintChooser::THintChooser()
    : THintChooser([](int bound) { return int(QRandomGenerator::global()->bounded(bound)); }) {}

// The function must not be empty: Choose calls it without a test, and an empty std::function
// throws when called.
THintChooser::THintChooser(TRandomBelow random) : random_(std::move(random)) {}

int THintChooser::Choose() {
    // With a last hint, draw among the other HintCount - 1 and step over the last one, so
    // one draw always gives a different hint.
    const bool avoid = last_ >= 1 && last_ <= HintCount;
    // The first choice has last_ at -1 and draws among all 24 numbers; later ones draw among 23.
    const int bound = avoid ? HintCount - 1 : HintCount;
    // The remainder folds a large draw: with a bound of 23, a draw of 25 becomes 2.
    int draw = random_(bound) % bound;
    // In C++ the remainder of a negative number is negative or zero: a draw of -1 stays -1 and
    // becomes 22 here.
    if (draw < 0)
        draw += bound;
    int number = draw + 1;
    // With a last hint of 5, draws 0 to 3 give 1 to 4 and draws 4 to 22 give 6 to 24. Each of the
    // other hints thus belongs to exactly one draw, and an even source stays even.
    if (avoid && number >= last_)
        ++number;
    last_ = number;
    return number;
}

} // namespace ulv
