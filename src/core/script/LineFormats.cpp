/*
 * Turns mission objects into the exact text of script lines and delivers that text to a save. The
 * Write... formats stream into a TLineWriter, and their counterparts returning TScriptLine or
 * TScriptLines run the same format into a list, so the wording is kept in one place. The writer
 * puts characters straight into a growing text, or gathers them in a buffer and encodes them to
 * bytes. While it compares with an expected text, bytes are stored only once the output departs
 * from it. Flush() has to end a run: before it, characters may still wait in the buffer and the
 * text may be longer than what was written.
 */
#include "script/LineFormats.h"

#include "i18n/Strings.h"
#include "mission/Errors.h"
#include "mission/MissionObject.h"
#include "script/Codec.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandKinds.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/ListAccess.h"
#include "vocabulary/Types.h"

#include <QStringBuilder>

#include <algorithm>

namespace ulv {

using enum TRs;

namespace {

QString Num(int32_t value) {
    return QString::number(value);
}

// Colour row of the colour table, bounds-checked like every other list read.
const TUlvColorInfo& ColorRow(int32_t row) {
    return ListAt(DialogText.ColorInfo, row);
}

// An empty text beside a keyword stands for a command that is left out, as TLineWriter::Skip also
// records it; the formats below rely on that convention.
TScriptLine Line(QString text, QString keyword) {
    TScriptLine line;
    line.Text = std::move(text);
    line.Keyword = std::move(keyword);
    return line;
}

// "<keyword> <x> <y>"
TScriptLine PositionLine(const QString& keyword, const TGenericMissionObject& item) {
    return Line(keyword % u' ' % Num(item.X) % u' ' % Num(item.Y), keyword);
}

// Taking the keyword as a char16_t array fits string literals, whose storage lasts for the whole
// run, so a view of it kept by the writer stays valid.
template <std::size_t N>
void WritePosition(TLineWriter& out, const char16_t (&keyword)[N],
                   const TGenericMissionObject& item) {
    out.Line(keyword) << keyword << u' ' << item.X << u' ' << item.Y;
    out.End();
}

// "<keyword> <ware code> <Amount> // <ware name>"
template <std::size_t N>
void WriteWareAmount(TLineWriter& out, const char16_t (&keyword)[N],
                     const TGenericMissionObject& item) {
    // Code and name are both looked up before the line is begun, so a ware position outside its
    // list leaves no half-written line behind. The other formats keep this order too.
    const int32_t code = CodeAt(WareCodes, item.WareType);
    const QString& name = ListAt(DialogText.WareNames, item.WareType);
    out.Line(keyword) << keyword << u' ' << code << u' ' << item.Amount << u" // " << name;
    out.End();
}

// "<keyword> <house code> // <house name>"
template <std::size_t N>
void WriteHouseName(TLineWriter& out, const char16_t (&keyword)[N],
                    const TGenericMissionObject& item) {
    // The code is the command's one value; the name after the slashes is a comment for people
    // reading the script.
    const int32_t code = CodeAt(BuildingCodes, item.BuildingType);
    const QString& name = ListAt(DialogText.BuildingNames, item.BuildingType);
    out.Line(keyword) << keyword << u' ' << code << u" // " << name;
    out.End();
}

// The goal's values are code, status, a fixed 0 and player. With code 3, status 1 and player 2,
// the line for "!ADD_GOAL" begins "!ADD_GOAL 3 1 0 2 //", and the status name follows the slashes
// without a blank.
template <std::size_t N>
void WriteGoal(TLineWriter& out, const char16_t (&keyword)[N], const TGenericMissionObject& item) {
    // The goal line repeats its values as a name comment, the player as the script counts it.
    const int32_t code = CodeAt(GoalCodes, item.GoalType);
    const QString& status = ListAt(DialogText.GoalStatusNames, item.GoalStatus);
    const QString& goal = ListAt(DialogText.GoalNames, item.GoalType);
    out.Line(keyword) << keyword << u' ' << code << u' ' << item.GoalStatus << u" 0 " << item.Player
                      << u" //" << status << u' ' << goal << u' ' << Rs(umissionobjects_rsofplayer)
                      << u' ' << item.Player;
    out.End();
}

// The lines a Write... format writes, collected.
template <class... Args>
TScriptLines Collected(void (*write)(TLineWriter&, const TGenericMissionObject&, Args...),
                       const TGenericMissionObject& item, Args... args) {
    // The list receives an entry for a skipped command as well as for a written one, so its size
    // can be larger than the number of lines with text.
    TScriptLines lines;
    TLineWriter out(lines);
    write(out, item, args...);
    return lines;
}

// Meant for formats that give a single entry: the first one is moved out and later ones would be
// lost. A format that gives none yields a default line.
TScriptLine CollectedLine(void (*write)(TLineWriter&, const TGenericMissionObject&),
                          const TGenericMissionObject& item) {
    TScriptLines lines = Collected(write, item);
    return lines.empty() ? TScriptLine() : std::move(lines.front());
}

} // namespace

// ---- TLineWriter ------------------------------------------------------------------------------

namespace {

// Appends text in UTF-8 as QString::toUtf8 converts it (a lone surrogate becomes "?"); a
// surrogate pair is never split between two calls: the writer keeps a first half back.
void AppendUtf8(QByteArray& bytes, QStringView text) {
    bytes.append(text.toUtf8());
}

} // namespace

// Writes out everything still pending, a held-back first half of a surrogate pair included. If
// comparing_ is still set afterwards, the output spelled the whole expected text and none of it
// was stored in bytes_; the caller of a comparing writer can rely on that.
void TLineWriter::Flush() {
    SettleLastCommand();
    Put(false);
    // Bytes that spelled only the text's beginning are bytes of their own, all of them.
    if (comparing_ && expectedAt_ != expectedSize_)
        StopComparing();
}

// Makes room for further characters when more is set, else finishes the output. Without bytes_ the
// characters are written in place inside the text and length_ counts all of them; with bytes_ they
// pass through buffer_ and length_ counts just those waiting there.
void TLineWriter::Put(bool more) {
    if (!bytes_) {
        if (!more) {
            Close();
            return;
        }
        // The text is cut to what was written, given room for at least a buffer more (doubling
        // its capacity when it grows, so that a long text is moved a few times only) and opened
        // over all of its capacity: the characters beyond those written are written next.
        QString& text = *text_;
        // Cutting first means that a reallocation moves only the characters written, not the
        // unused tail opened by an earlier call.
        text.resize(length_);
        if (text.capacity() - length_ < Capacity)
            text.reserve(std::max(length_ + Capacity, 2 * text.capacity()));
        // Growing to the capacity does not reallocate, and out_ is taken after it because
        // reserve() may have moved the text. Any pointer from before this call is stale.
        text.resize(text.capacity());
        out_ = reinterpret_cast<char16_t*>(text.data());
        room_ = text.size();
        return;
    }
    // Besides saving work, this keeps the look at the last unit below from reading in front of the
    // buffer.
    if (length_ == 0)
        return;
    // A surrogate pair is one character of the file: a first half waits for its second.
    const bool keepLast = more && QChar::isHighSurrogate(buffer_[length_ - 1]);
    // With ten units waiting and a first half in the last place, nine are encoded now; the tenth
    // moves to the front of the buffer and length_ becomes 1. On the final call nothing is held
    // back, so a first half without a partner is encoded as it stands.
    const qsizetype count = keepLast ? length_ - 1 : length_;
    // Bytes that spell the text are not kept.
    if (!comparing_ || !Compared(QStringView(buffer_, count))) {
        if (utf8_)
            AppendUtf8(*bytes_, QStringView(buffer_, count));
        else
            AppendMissionText(*bytes_, QStringView(buffer_, count));
    }
    if (keepLast)
        buffer_[0] = buffer_[length_ - 1];
    // Leaves 0, or 1 when a first half was moved to the front.
    length_ -= count;
}

// A hint to the processor that changes no result: it asks for the start of the expected text one
// cache line at a time, stopping at ExpectedLead units or at the text's end, whichever comes
// first.
void TLineWriter::AskForFirstExpected() const {
    const qsizetype end = std::min(expectedSize_, ExpectedLead);
    for (qsizetype at = 0; at < end; at += CacheLineUnits)
        __builtin_prefetch(expected_ + at);
}

// Tells whether the piece's bytes spell the next part of the expected text, and moves expectedAt_
// past that part if so. On a mismatch StopComparing() has already put the earlier matching bytes
// into bytes_, so Put() must append this piece itself, after them.
bool TLineWriter::Compared(QStringView piece) {
    const qsizetype rest = expectedSize_ - expectedAt_;
    const char16_t* const text = expected_ + expectedAt_;
    // Nearly always characters of plain ASCII: they are their own bytes.
    if (piece.size() <= rest && IsAsciiOf(piece.utf16(), text, piece.size())) {
        // One ASCII character is one byte, so the piece's length is also the number of bytes
        // matched.
        expectedAt_ += piece.size();
        return true;
    }
    // A character beyond ASCII may still give a byte of ASCII (the "?" of one the code page
    // cannot hold): the piece's bytes are compared.
    QByteArray bytes;
    AppendMissionText(bytes, piece);
    // The size test comes first because the view built after it would otherwise reach past the end
    // of the expected text. A piece longer than the rest is a mismatch.
    if (bytes.size() <= rest && IsAsciiOf(bytes, QStringView(text, bytes.size()))) {
        // Advances by the encoded bytes, not by the piece's characters, since expectedAt_ is a
        // position in bytes.
        expectedAt_ += bytes.size();
        return true;
    }
    StopComparing();
    return false;
}

// Leaves the comparison for good and makes bytes_ hold what it would have held without one. A
// second call does nothing; without that guard the matching start would be appended twice.
void TLineWriter::StopComparing() {
    if (!comparing_)
        return;
    comparing_ = false;
    // The rest is likely about as long as the text; the part of the text the bytes spelled is
    // plain ASCII, the same bytes in every code page.
    bytes_->reserve(bytes_->size() + expectedSize_ + Capacity);
    // Takes the matched start from the expected text, as the pieces that spelled it were not kept.
    AppendMissionText(*bytes_, QStringView(expected_, expectedAt_));
}

// Cuts the text, which Put() opened over its whole capacity, back to the characters written.
// length_ stays as it is, and a room_ of 0 makes the next write go through Put(true), which opens
// the text again and continues where it ended. Writers to bytes, and a text already closed, have
// nothing to cut.
void TLineWriter::Close() {
    if (bytes_ || out_ == buffer_)
        return;
    text_->resize(length_);
    out_ = buffer_;
    room_ = 0;
}

// Copies a run that may not fit into the room left. With room for 10 units and 25 to write, 10 go
// in, Put(true) makes room, and the rest follow in as many steps as needed. The loop depends on
// PutUnits() moving length_ on.
template <class Unit> void TLineWriter::PutUnitsInParts(const Unit* units, qsizetype count) {
    for (qsizetype done = 0; done < count;) {
        if (length_ >= room_)
            Put(true);
        const qsizetype step = std::min(count - done, room_ - length_);
        PutUnits(units + done, step);
        done += step;
    }
}
// The template's body stands in this file, so other files can link against these two unit types
// alone; a further type needs its own line here.
template void TLineWriter::PutUnitsInParts(const char*, qsizetype);
template void TLineWriter::PutUnitsInParts(const char16_t*, qsizetype);

// Ends one gathered line and adds it to the list. Flush() comes first because it closes the open
// text; length_ survives it and gives the number of characters to copy.
void TLineWriter::EndCollected(bool blankAfter) {
    Flush();
    TScriptLine line;
    // A copy of its own: the gathered text keeps its room for the next line.
    line.Text = QString(collected_.constData(), length_);
    line.Keyword = keyword_.toString();
    line.Indented = indented_;
    line.BlankAfter = blankAfter;
    lines_->push_back(std::move(line));
}

// Records a command that the item does not need. A collecting writer gets an entry with the
// keyword and no text; otherwise nothing is written and the keyword just becomes the last command.
// That second case keeps a view, so the keyword's characters must live until SettleLastCommand()
// copies them.
void TLineWriter::Skip(QStringView keyword) {
    if (lines_) {
        TScriptLine line;
        line.Keyword = keyword.toString();
        lines_->push_back(std::move(line));
        return;
    }
    // An empty keyword leaves the command remembered before it in place.
    if (!keyword.isEmpty())
        lastKeyword_ = keyword;
}

// The pending view is dropped first, or a later SettleLastCommand() would overwrite the keyword
// given here with an older one.
void TLineWriter::SetLastCommand(const QString& keyword) {
    lastKeyword_ = {};
    if (lastCommand_)
        *lastCommand_ = keyword;
}

// Copies the pending keyword into the string behind lastCommand_. Keeping a view until now spares
// a string copy for every line; clearing it afterwards makes a repeated call harmless to a value
// set in between.
void TLineWriter::SettleLastCommand() {
    if (lastKeyword_.isNull())
        return;
    if (lastCommand_)
        *lastCommand_ = lastKeyword_.toString();
    lastKeyword_ = {};
}

// For commands without varying values, where the whole text serves as the keyword too.
TScriptLine FixedLine(const QString& text) {
    return Line(text, text);
}

// ---- Mission header and team header -----------------------------------------------------------

TScriptLine SetMapLine(const TGenericMissionObject& mapFileItem) {
    // The quotes keep a file name with blanks together; DroppedText() likewise counts a quoted
    // name on this command as one word.
    return Line("!SET_MAP \"" + mapFileItem.MapFile + u'"', QStringLiteral("!SET_MAP"));
}

// The command has no value: its presence is the setting. The mission type must be the all-fighting
// one of the same mode, so AllFighting with multiplayer set gives an empty text, still under the
// keyword.
TScriptLine SetTacticLine(const TGenericMissionObject& missionTypeItem, bool multiplayer) {
    const TMissionType allFighting =
        multiplayer ? TMissionType::MultiplayerAllFighting : TMissionType::AllFighting;
    const QString keyword = QStringLiteral("!SET_TACTIC");
    return Line(missionTypeItem.MissionType == allFighting ? keyword : QString(), keyword);
}

TScriptLine MaxPlayerLine(int32_t teamCount) {
    return Line("!SET_MAX_PLAYER " % Num(teamCount), QStringLiteral("!SET_MAX_PLAYER"));
}

// The team's comment follows the slashes directly, so a blank in front of it has to be part of the
// comment itself.
TScriptLine CurrPlayerLine(int32_t team, const TGenericMissionObject& teamObject) {
    return Line("!SET_CURR_PLAYER " % Num(team) % " //" % teamObject.Comment,
                QStringLiteral("!SET_CURR_PLAYER"));
}

TScriptLine HumanPlayerLine(int32_t team) {
    return Line("!SET_HUMAN_PLAYER " % Num(team), QStringLiteral("!SET_HUMAN_PLAYER"));
}

TScriptLine EnablePlayerLine(int32_t team) {
    return Line("!ENABLE_PLAYER " % Num(team), QStringLiteral("!ENABLE_PLAYER"));
}

TScriptLine AIPlayerLine() {
    return FixedLine(QStringLiteral("!SET_AI_PLAYER"));
}

// ---- Items of the Generic node ----------------------------------------------------------------

TScriptLine CenterScreenLine(const TGenericMissionObject& item) {
    return PositionLine(QStringLiteral("!CENTER_SCREEN"), item);
}

// Three values, position and radius, which is the number KeptWords() counts for this command when
// its first value is not 255.
void WriteClearUpLine(TLineWriter& out, const TGenericMissionObject& item) {
    const QStringView keyword = u"!CLEAR_UP";
    out.Line(keyword) << keyword << u' ' << item.X << u' ' << item.Y << u' ' << item.Radius
                      << u" //" << item.Comment;
    out.End();
}

TScriptLine ClearUpLine(const TGenericMissionObject& item) {
    return CollectedLine(WriteClearUpLine, item);
}

// Shares its keyword with ClearUpLine() but has 255 as its single value, the case KeptWords()
// tells apart by that number. Without the flag the line is wholly empty, with no keyword either.
TScriptLine ClearAllLine(const TGenericMissionObject& setting) {
    if (!setting.Flag) {
        return {};
    }
    return FixedLine(QStringLiteral("!CLEAR_UP 255"));
}

void WriteGoalLine(TLineWriter& out, const TGenericMissionObject& item) {
    WriteGoal(out, u"!ADD_GOAL", item);
}

void WriteLostGoalLine(TLineWriter& out, const TGenericMissionObject& item) {
    WriteGoal(out, u"!ADD_LOST_GOAL", item);
}

// A message uses the goal command and its four places: 2 and 0 are fixed, then come number and
// delay where a goal has its 0 and player. Message 5 with delay 10 begins "!ADD_GOAL 2 0 5 10 //".
void WriteMessageLine(TLineWriter& out, const TGenericMissionObject& item) {
    out.Line(u"!ADD_GOAL") << u"!ADD_GOAL 2 0 " << item.MessageNumber << u' ' << item.MessageDelay
                           << u" //" << item.Comment;
    out.End();
}

// Animals are placed by the same command as the units of WriteUnitLine(); just the code, taken
// from AnimalCodes here, differs.
void WriteAnimalLine(TLineWriter& out, const TGenericMissionObject& item) {
    const int32_t code = CodeAt(AnimalCodes, item.AnimalType);
    out.Line(u"!SET_UNIT") << u"!SET_UNIT " << code << u' ' << item.X << u' ' << item.Y << u" //"
                           << item.Comment;
    out.End();
}

void WriteWareToAllLine(TLineWriter& out, const TGenericMissionObject& item) {
    WriteWareAmount(out, u"!ADD_WARE_TO_ALL", item);
}

TScriptLine GoalLine(const TGenericMissionObject& item) {
    return CollectedLine(WriteGoalLine, item);
}

TScriptLine LostGoalLine(const TGenericMissionObject& item) {
    return CollectedLine(WriteLostGoalLine, item);
}

TScriptLine MessageLine(const TGenericMissionObject& item) {
    return CollectedLine(WriteMessageLine, item);
}

TScriptLine AnimalLine(const TGenericMissionObject& item) {
    return CollectedLine(WriteAnimalLine, item);
}

TScriptLine WareToAllLine(const TGenericMissionObject& item) {
    return CollectedLine(WriteWareToAllLine, item);
}

// ---- AI settings ------------------------------------------------------------------------------

TScriptLine AIStartPositionLine(const TGenericMissionObject& item) {
    return PositionLine(QStringLiteral("!SET_AI_START_POSITION"), item);
}

TScriptLine AIValueLine(int32_t kind, const TGenericMissionObject* item) {
    const std::optional<TAIValue>& value = CommandKind(kind).AIValue;
    // A kind without a word is a mistake in the calling code, not in the mission, hence an
    // exception instead of an empty line.
    if (!value || value->Word == nullptr)
        throw std::logic_error("AIValueLine: not an AI value kind");
    const QLatin1String word(value->Word);
    // The word belongs to the keyword, so the settings that share "!SET_AI_CHARACTER" stay
    // distinguishable by keyword.
    const QString keyword = QLatin1String("!SET_AI_CHARACTER ") % word;
    // A missing item and an amount of -1 both mean that the setting is left out; 0 is a value and
    // is written.
    if (item == nullptr || item->Amount == -1) {
        return Line(QString(), keyword);
    }
    return Line(keyword % u' ' % Num(item->Amount), keyword);
}

// The group is written as a number and also picks the name for the comment. Group 2 with amount 9
// and 3 rows gives "!SET_AI_CHARACTER TROUP_PARAM 2 9 3 // " and the name; an amount of -1 leaves
// the line out, whatever the rows say.
TScriptLine DefenceFormationLine(int32_t group, const TGenericMissionObject& item) {
    const QString keyword = "!SET_AI_CHARACTER TROUP_PARAM " % Num(group);
    if (item.Amount == -1) {
        return Line(QString(), keyword);
    }
    return Line(keyword % u' ' % Num(item.Amount) % u' ' % Num(item.Rows) % " // " %
                    ListAt(DialogText.AITroopNames, group),
                keyword);
}

// Writes six values in the order position, direction, group, radius, line. Group and line are list
// positions in the item and are turned into script codes first.
void WriteAIDefenceLine(TLineWriter& out, const TGenericMissionObject& item) {
    const int32_t group = CodeAt(AITroopCodes, item.AIGroupType);
    const int32_t line = CodeAt(AILineCodes, item.AILine);
    out.Line(u"!SET_AI_DEFENSE") << u"!SET_AI_DEFENSE " << item.X << u' ' << item.Y << u' '
                                 << item.Direction << u' ' << group << u' ' << item.Radius << u' '
                                 << line << u" //" << item.Comment;
    out.End();
}

TScriptLine AIDefenceLine(const TGenericMissionObject& item) {
    return CollectedLine(WriteAIDefenceLine, item);
}

TScriptLine TownDefenceLine(const TGenericMissionObject& item) {
    const QString keyword = QStringLiteral("!SET_AI_CHARACTER TOWN_DEFENSE");
    return Line(keyword % u' ' % Num(item.Amount), keyword);
}

// Has no keyword in either case, and the blank at the end is part of the saved text: removing it
// would change the bytes of the file.
TScriptLine AINoBuildLine(const TGenericMissionObject& item) {
    return Line(item.Flag ? QStringLiteral("!SET_AI_NO_BUILD ") : QString(), QString());
}

// Writes one attack as a run of lines that ends with "!COPY_AI_ATTACK" and the given position. An
// attack of type uaaOnce on a custom position takes ten lines: type, total, counter, four troop
// amounts, target, position and copy. A take-all attack on another target takes five.
void WriteAIAttackLines(TLineWriter& out, const TGenericMissionObject& item, int32_t position) {
    // Names and codes first, so an attack with a position outside its list writes no line.
    const int32_t typeCode = CodeAt(AIAttackCodes, item.AttackType);
    const QString& typeName = ListAt(DialogText.AIAttackTypeNames, item.AttackType);
    const int32_t targetCode = CodeAt(AIAttackTargetCodes, item.AttackTarget);
    const QString& targetName = ListAt(DialogText.AIAttackTargetNames, item.AttackTarget);

    out.Line(u"!SET_AI_ATTACK TYPE") << u"!SET_AI_ATTACK TYPE " << typeCode << u" //" << typeName;
    out.End();
    out.Line(u"!SET_AI_ATTACK TOTAL_AMOUNT") << u"!SET_AI_ATTACK TOTAL_AMOUNT " << item.Amount;
    out.End();
    // The counter is written for this type alone; for the others the skipped entry still names the
    // command.
    if (item.AttackType == uaaOnce) {
        out.Line(u"!SET_AI_ATTACK COUNTER") << u"!SET_AI_ATTACK COUNTER " << item.AttackCounter;
        out.End();
    } else {
        out.Skip(u"!SET_AI_ATTACK COUNTER");
    }
    // Taking all troops replaces the four amounts, so the two forms never stand in the same
    // attack.
    if (item.AttackType == uaaForeverTakeAll) {
        out.Line({}) << u"!SET_AI_ATTACK TAKEALL";
        out.End();
    } else {
        for (int32_t group = 0; group < 4; ++group) {
            const QString& name = ListAt(DialogText.AITroopNames, group);
            // Group 0 alone passes the keyword; the lines of groups 1 to 3 continue the same
            // command under an empty one.
            out.Line(group == 0 ? u"!SET_AI_ATTACK TROUP_AMOUNT" : QStringView())
                << u"!SET_AI_ATTACK TROUP_AMOUNT " << group << u' '
                << item.TroopAmounts[static_cast<std::size_t>(group)] << u" //" << name;
            out.End();
        }
    }
    out.Line(u"!SET_AI_ATTACK TARGET")
        << u"!SET_AI_ATTACK TARGET " << targetCode << u" //" << targetName;
    out.End();
    // Coordinates are written just for a custom target; with any other target the item's X and Y
    // do not reach the script.
    if (item.AttackTarget == uaatCustomXY) {
        out.Line({}) << u"!SET_AI_ATTACK POSITION " << item.X << u' ' << item.Y;
        out.End();
    }
    out.Line(u"!COPY_AI_ATTACK") << u"!COPY_AI_ATTACK " << position << u" //" << item.Comment;
    // Asks for a blank line after the attack, which sets it apart from what follows.
    out.End(true);
}

TScriptLines AIAttackLines(const TGenericMissionObject& item, int32_t position) {
    return Collected(WriteAIAttackLines, item, position);
}

// ---- Team items -------------------------------------------------------------------------------

TScriptLine TeamColorLine(const TGenericMissionObject& item) {
    const TUlvColorInfo& row = ColorRow(item.ColorIndex);
    // An unknown colour has no usable remap in its table row, so the values kept in the item are
    // written back; the name in the comment still comes from the row.
    const QString& remap = item.ColorIndex == uvcUnknown ? item.CustomRemap : row.Remap;
    return Line("!SET_NEW_REMAP " % remap % " // " % row.Name, QStringLiteral("!SET_NEW_REMAP"));
}

TScriptLine MiniMapColorLine(const TGenericMissionObject& item) {
    const TUlvColorInfo& row = ColorRow(item.ColorIndex);
    // The same choice as for the remap: the item's own palette number is used when the colour is
    // not one of the table's.
    const int32_t palette = item.ColorIndex == uvcUnknown ? item.CustomPalette : row.PaletteIndex;
    return Line("!SET_MAP_COLOR " % Num(palette) % " // " % row.Name,
                QStringLiteral("!SET_MAP_COLOR"));
}

void WriteAllianceLine(TLineWriter& out, const TGenericMissionObject& item) {
    const QStringView keyword = u"!SET_ALLIANCE";
    // Any alliance other than an allied one is expressed by leaving the command out, so the code
    // looked up below is always that of uvalAllied.
    if (item.AllianceType != uvalAllied) {
        out.Skip(keyword);
        return;
    }
    const int32_t code = CodeAt(AllyCodes, item.AllianceType);
    out.Line(keyword) << keyword << u' ' << item.Player << u' ' << code;
    out.End();
}

void WriteBlockHouseLine(TLineWriter& out, const TGenericMissionObject& item) {
    WriteHouseName(out, u"!BLOCK_HOUSE", item);
}

void WriteAllowHouseLine(TLineWriter& out, const TGenericMissionObject& item) {
    WriteHouseName(out, u"!RELEASE_HOUSE", item);
}

TScriptLine AllianceLine(const TGenericMissionObject& item) {
    return CollectedLine(WriteAllianceLine, item);
}

TScriptLine BlockHouseLine(const TGenericMissionObject& item) {
    return CollectedLine(WriteBlockHouseLine, item);
}

TScriptLine AllowHouseLine(const TGenericMissionObject& item) {
    return CollectedLine(WriteAllowHouseLine, item);
}

// The command has no value, so a cleared flag can only be shown by its absence: the result then
// has neither text nor keyword.
TScriptLine AllowAllBuildingsLine(const TGenericMissionObject& setting) {
    if (!setting.Flag) {
        return {};
    }
    return FixedLine(QStringLiteral("!RELEASE_ALL_HOUSES"));
}

// The damage line names no house, so it has to come straight after the line of the house it
// belongs to.
void WriteBuildingLines(TLineWriter& out, const TGenericMissionObject& item) {
    const int32_t code = CodeAt(BuildingCodes, item.BuildingType);
    out.Line(u"!SET_HOUSE") << u"!SET_HOUSE " << code << u' ' << item.X << u' ' << item.Y << u" //"
                            << item.Comment;
    out.End();
    // Zero damage is the state without the command, so it is skipped and not written as 0.
    if (item.Damage != 0) {
        out.Line(u"!SET_HOUSE_DAMAGE", false) << u"!SET_HOUSE_DAMAGE " << item.Damage;
        out.End();
    } else {
        out.Skip(u"!SET_HOUSE_DAMAGE");
    }
}

void WriteRoadLine(TLineWriter& out, const TGenericMissionObject& item) {
    WritePosition(out, u"!SET_STREET", item);
}

void WritePloughfieldLine(TLineWriter& out, const TGenericMissionObject& item) {
    WritePosition(out, u"!SET_FIELD", item);
}

void WriteWineFieldLine(TLineWriter& out, const TGenericMissionObject& item) {
    WritePosition(out, u"!SET_WINEFIELD", item);
}

void WriteUnitLine(TLineWriter& out, const TGenericMissionObject& item) {
    const int32_t code = CodeAt(UnitCodes, item.UnitType);
    out.Line(u"!SET_UNIT") << u"!SET_UNIT " << code << u' ' << item.X << u' ' << item.Y << u" //"
                           << item.Comment;
    out.End();
}

// Gives a unit code without a position, so the comment holds the unit's name and not the item's
// own comment.
void WriteUnitByStoreHouseLine(TLineWriter& out, const TGenericMissionObject& item) {
    const int32_t code = CodeAt(UnitCodes, item.UnitType);
    const QString& name = ListAt(DialogText.UnitNames, item.UnitType);
    out.Line(u"!SET_UNIT_BY_STOCK") << u"!SET_UNIT_BY_STOCK " << code << u" // " << name;
    out.End();
}

void WriteWareLine(TLineWriter& out, const TGenericMissionObject& item) {
    WriteWareAmount(out, u"!ADD_WARE", item);
}

void WriteWareToSecondLine(TLineWriter& out, const TGenericMissionObject& item) {
    WriteWareAmount(out, u"!ADD_WARE_TO_SECOND", item);
}

void WriteWeaponLine(TLineWriter& out, const TGenericMissionObject& item) {
    const int32_t code = CodeAt(WeaponCodes, item.WeaponType);
    const QString& name = ListAt(DialogText.WeaponNames, item.WeaponType);
    out.Line(u"!ADD_WEAPON") << u"!ADD_WEAPON " << code << u' ' << item.Amount << u" // " << name;
    out.End();
}

// The orders after "!SET_GROUP" name no troop, so they must follow its line before another troop
// is written. Moving takes precedence over attacking: a troop with both flags and full condition
// gets "!SET_GROUP", "!SEND_GROUP" and "!SET_GROUP_FOOD", and its attack position is not written.
void WriteTroopLines(TLineWriter& out, const TGenericMissionObject& item) {
    const int32_t code = CodeAt(TroopCodes, item.TroopType);
    out.Line(u"!SET_GROUP") << u"!SET_GROUP " << code << u' ' << item.X << u' ' << item.Y << u' '
                            << item.Direction << u' ' << item.Rows << u' ' << item.Amount << u" //"
                            << item.Comment;
    out.End();
    if (item.Moving) {
        out.Line(u"!SEND_GROUP") << u"!SEND_GROUP " << item.MoveX << u' ' << item.MoveY << u' '
                                 << item.DirectionAfterMove;
        out.End();
    } else if (item.Attacking) {
        out.Line(u"!ATTACK_POSITION")
            << u"!ATTACK_POSITION " << item.AttackX << u' ' << item.AttackY;
        out.End();
    }
    // Independent of the orders above, so it may follow either of them or the group line itself.
    if (item.FullCondition) {
        out.Line(u"!SET_GROUP_FOOD") << u"!SET_GROUP_FOOD";
        out.End();
    }
}

// Gives two entries for a building; with no damage the second has the keyword and an empty text.
TScriptLines BuildingLines(const TGenericMissionObject& item) {
    return Collected(WriteBuildingLines, item);
}

TScriptLine RoadLine(const TGenericMissionObject& item) {
    return CollectedLine(WriteRoadLine, item);
}

TScriptLine PloughfieldLine(const TGenericMissionObject& item) {
    return CollectedLine(WritePloughfieldLine, item);
}

TScriptLine WineFieldLine(const TGenericMissionObject& item) {
    return CollectedLine(WriteWineFieldLine, item);
}

TScriptLine UnitLine(const TGenericMissionObject& item) {
    return CollectedLine(WriteUnitLine, item);
}

TScriptLine UnitByStoreHouseLine(const TGenericMissionObject& item) {
    return CollectedLine(WriteUnitByStoreHouseLine, item);
}

TScriptLine WareLine(const TGenericMissionObject& item) {
    return CollectedLine(WriteWareLine, item);
}

TScriptLine WareToSecondLine(const TGenericMissionObject& item) {
    return CollectedLine(WriteWareToSecondLine, item);
}

TScriptLine WeaponLine(const TGenericMissionObject& item) {
    return CollectedLine(WriteWeaponLine, item);
}

// Gives one to three entries, as orders that do not apply are left out here without a skipped
// entry.
TScriptLines TroopLines(const TGenericMissionObject& item) {
    return Collected(WriteTroopLines, item);
}

} // namespace ulv
