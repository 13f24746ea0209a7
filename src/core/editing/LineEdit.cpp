/*
 * Turns the caret line of a script into a plan for editing it, and the finished dialog back into a
 * line. PlanLineEdit finds the command, and PlanDialog picks a routine by the command's layout.
 * The routines read parameters through TTokens; a bad one throws TRefusal, which PlanLineEdit
 * catches and turns into a message plan. The plan also carries the line's prefix, the text behind
 * the parameters and the line an untouched dialog would write. LineAfterOK and MapFileLineAfterOK
 * rely on these to keep the user's own text, so they must be handed the same plan.
 */
#include "editing/LineEdit.h"

#include "editing/LineWords.h"
#include "i18n/Strings.h"
#include "mission/TextHelpers.h"
#include "vocabulary/Codes.h"
#include "vocabulary/DialogText.h"

#include <initializer_list>

namespace ulv {

using enum TRs;

namespace {

// A check that refused the line; its message is shown and no dialog opens.
struct TRefusal {
    QString Text;
};

// The parameter tokens of the line, read by their number (1 = the first parameter).
class TTokens {
  public:
    explicit TTokens(QStringList tokens) : tokens_(std::move(tokens)) {}

    qsizetype Count() const { return tokens_.size(); }
    // The token as written; empty when the line has no such parameter.
    QString Text(int32_t n) const { return n >= 1 && n <= Count() ? tokens_[n - 1] : QString(); }
    // The parameter as a number; a missing one, or one that is not a decimal 32-bit integer,
    // refuses the line with the range message naming it.
    int32_t Int(int32_t n) const {
        if (const std::optional<int32_t> value = DecimalValue(Text(n)))
            return *value;
        throw TRefusal{RangeMessage(ParameterOrdinal(n), Text(n))};
    }
    // The parameter, which must lie in low..high; otherwise the message made by `refuse`.
    template <class F> int32_t InRange(int32_t n, int32_t low, int32_t high, F refuse) const {
        // Int runs first, so a token that is no number gets the plain range message, whatever
        // `refuse` would say; `refuse` words only numbers outside the bounds.
        const int32_t value = Int(n);
        if (value < low || value > high)
            throw TRefusal{refuse(ParameterOrdinal(n), Text(n))};
        return value;
    }
    int32_t InRange(int32_t n, int32_t low, int32_t high) const {
        return InRange(n, low, high, RangeMessage);
    }
    const QStringList& All() const { return tokens_; }

  private:
    QStringList tokens_;
};

auto UseRange(int32_t low, int32_t high, TRs tail) {
    // The bounds and the text key are captured by value, so the returned function stays usable
    // after this call; the tail is translated only when a parameter is refused.
    return [=](const QString& what, const QString& token) {
        return UseRangeMessage(what, token, low, high, Rs(tail));
    };
}

template <class T> T Edited(TUlvObjectType command) {
    // The command given here is final for the object, so a routine that still has to choose
    // between commands must do so before calling this.
    T object(command);
    object.SetMode(uvmEdit);
    return object;
}

// A house code: 0 to 28 and not 26, which no house has.
int32_t HouseCode(const TTokens& p) {
    const int32_t code = p.InRange(1, 0, 28);
    if (code == 26)
        throw TRefusal{RangeMessage(ParameterOrdinal(1), p.Text(1))};
    return code;
}

TParameterObject EditNum(TUlvObjectType command, const TTokens& p) {
    auto object = Edited<TUlvEditNumObject>(command);
    object.Num = p.Int(1);
    return object;
}

TParameterObject EditNumDropDown(TUlvObjectType command, const TTokens& p) {
    auto object = Edited<TUlvEditNumDropDownObject>(command);
    switch (command) {
    case uvoWare:
    case uvoWareToSecond:
    case uvoWareToAll:
        // The line holds codes while the dialog holds list rows, so each code is range-checked and
        // then converted.
        object.Item = WareListIndex(p.InRange(1, 0, 27));
        object.Num = p.Int(2);
        break;
    case uvoWeapon:
        object.Item = WeaponListIndex(p.InRange(1, 16, 26));
        object.Num = p.Int(2);
        break;
    case uvoAlly:
        // The order is reversed for this command: the list code is the second parameter and the
        // number the first.
        object.Item = AllyListIndex(p.InRange(2, 0, 1));
        object.Num = p.Int(1);
        break;
    default:
        break;
    }
    return object;
}

TParameterObject EditDropDown(TUlvObjectType command, const TTokens& p) {
    auto object = Edited<TUlvEditDropDownObject>(command);
    switch (command) {
    case uvoUnitByStoreHouse:
        object.Item = ListIndexOfCode(p.InRange(1, 0, 13), command);
        break;
    case uvoBlockHouse:
    case uvoAllowHouse:
        object.Item = BuildingListIndex(HouseCode(p));
        break;
    case uvoMiniMapColor: {
        // The line's own palette index goes in too, so that "Custom" keeps it.
        const int32_t palette = p.Int(1);
        object.Item = ColourIndexOfPalette(palette);
        object.Text = QString::number(palette);
        break;
    }
    case uvoTeamColor: {
        if (p.Count() < 8)
            throw TRefusal{RemapCountMessage()};
        // Exactly eight tokens form the remap text. Further ones are left out here and stay in the
        // plan's tail, because ParametersRead gives 8 for this command.
        object.Text = p.All().mid(0, 8).join(u' ');
        object.Item = ColourIndexOfRemap(object.Text);
        break;
    }
    default:
        break;
    }
    return object;
}

TParameterObject EditXYDropDown(TUlvObjectType command, const TTokens& p) {
    int32_t code = 0;
    switch (command) {
    case uvoUnit:
    case uvoAnimals: {
        // One keyword serves both: the code says whether a citizen or an animal is meant.
        code = p.Int(1);
        // Code 5 gives uvoUnit, code 24 gives uvoAnimals, and 14 to 23 are refused. The command is
        // settled before the object is made, since both the object and the list lookup below
        // depend on it.
        if (code >= 0 && code <= 13)
            command = uvoUnit;
        else if (code >= 24 && code <= 31)
            command = uvoAnimals;
        else
            throw TRefusal{RangeMessage(ParameterOrdinal(1), p.Text(1))};
        break;
    }
    case uvoBuilding:
        code = HouseCode(p);
        break;
    case uvoDefenceFormation:
        code = p.InRange(1, 0, 3);
        break;
    default:
        break;
    }
    auto object = Edited<TUlvEditXYDropDownObject>(command);
    object.X = p.Int(2);
    object.Y = p.Int(3);
    object.Item =
        command == uvoDefenceFormation ? AITroopListIndex(code) : ListIndexOfCode(code, command);
    return object;
}

TParameterObject EditXY(TUlvObjectType command, const TTokens& p) {
    auto object = Edited<TUlvEditXYObject>(command);
    if (command == uvoSendMessage) {
        // "!ADD_GOAL 2 0 <message> <delay>"
        object.X = p.Int(3);
        object.Y = p.Int(4);
    } else {
        object.X = p.Int(1);
        object.Y = p.Int(2);
    }
    return object;
}

TParameterObject EditXYNum(TUlvObjectType command, const TTokens& p) {
    auto object = Edited<TUlvEditXYNumObject>(command);
    object.X = p.Int(1);
    object.Y = p.Int(2);
    object.Radius = p.Int(3);
    return object;
}

TParameterObject EditGoal(TUlvObjectType command, const TTokens& p) {
    // The condition has to be a number before it is looked up, so a word gets the range message
    // and a number without a row in the goal list gets the goal message.
    const int32_t condition = p.Int(1);
    if (GoalListIndex(condition) == NoPosition)
        throw TRefusal{GoalMessage(ParameterOrdinal(1), p.Text(1))};
    auto object = Edited<TUlvEditNumDropDownDropDownObject>(command);
    object.Status = p.InRange(2, 0, 1, GoalStatusMessage);
    object.Condition = GoalListIndex(condition);
    // The third parameter is not read, but ParametersRead still counts it, so it does not turn up
    // in the tail.
    object.Player = p.Int(4);
    return object;
}

TParameterObject EditXYDir(TUlvObjectType command, const TTokens& p) {
    // The direction is checked before the positions are read, so a line with both wrong is refused
    // for its direction.
    const int32_t direction = p.InRange(3, 0, 7, UseRange(0, 7, umain_rsforfacingdir));
    auto object = Edited<TUlvEditXYDirObject>(command);
    object.X = p.Int(1);
    object.Y = p.Int(2);
    object.Direction = direction;
    return object;
}

TParameterObject EditTroop(TUlvObjectType command, const TTokens& p) {
    const int32_t type = p.InRange(1, 14, 29, UseRange(14, 29, umain_rsfortrooptype));
    const int32_t direction = p.InRange(4, 0, 7, UseRange(0, 7, umain_rsforfacingdir));
    auto object = Edited<TUlvEditTroopObject>(command);
    object.TroopType = TroopListIndex(type);
    object.X = p.Int(2);
    object.Y = p.Int(3);
    object.Direction = direction;
    object.Rows = p.Int(5);
    object.Men = p.Int(6);
    return object;
}

TParameterObject EditAIDefence(TUlvObjectType command, const TTokens& p) {
    // Group, direction and line status are checked in this order, ahead of the positions and the
    // radius; the first one to fail decides the message.
    const int32_t group = p.InRange(4, 0, 3, UseRange(0, 3, umain_rsfortrooptype));
    const int32_t direction = p.InRange(3, 0, 7, UseRange(0, 7, umain_rsforfacingdir));
    const int32_t line = p.InRange(6, 0, 1, LineStatusMessage);
    auto object = Edited<TUlvEditAIDefenceObject>(command);
    object.X = p.Int(1);
    object.Y = p.Int(2);
    object.Direction = direction;
    object.Group = AITroopListIndex(group);
    object.Radius = p.Int(5);
    object.Line = line;
    return object;
}

TLineEditPlan Show(TEditMessage message) {
    TLineEditPlan plan;
    plan.Kind = TLineEditPlan::TKind::Messages;
    plan.Messages << message;
    return plan;
}

// The map file a "!SET_MAP" line names: a name in double quotes whole, blanks included;
// otherwise the word after the keyword without double quotes. End: where the name ends in the
// text (behind its closing quote).
struct TMapFileName {
    QString Name;
    qsizetype End = 0;
};

// With a blank, then "My Map" in quotes, then more text, the start is 1 and the closing quote is
// at 7 of the rest, which gives the name My Map and End 9, the position just behind the quote.
TMapFileName MapFileNamed(const QString& afterKeyword) {
    qsizetype start = 0;
    while (start < afterKeyword.size() && afterKeyword[start] == u' ')
        ++start;
    const QString rest = afterKeyword.mid(start);
    if (rest.startsWith(u'"')) {
        const qsizetype close = rest.indexOf(u'"', 1);
        // Without a closing quote everything up to the end is the name, and no tail is left.
        if (close < 0)
            return {rest.mid(1), afterKeyword.size()};
        return {rest.mid(1, close - 1), start + close + 1};
    }
    const qsizetype blank = rest.indexOf(u' ');
    QString word = blank < 0 ? rest : rest.left(blank);
    // The end is measured before the quotes are removed, because it is a position in the text as
    // written.
    const qsizetype end = start + word.size();
    word.remove(u'"');
    return {word, end};
}

// How many parameters the command's dialog reads from its line; what stands behind them is the
// user's own text.
int32_t ParametersRead(int32_t command) {
    // These counts must match the highest parameter number the layout's routine uses. One too low
    // would repeat a parameter in the tail behind the new values; one too high would drop the
    // user's own text.
    switch (ListAt(DialogText.ObjectInfo, command).Layout) {
    case ulvEditXY:
        return command == uvoSendMessage ? 4 : 2;
    case ulvEditXYDropDown:
    case ulvEditXYNum:
    case ulvEditXYDir:
        return 3;
    case ulvEditDropDown:
        return command == uvoTeamColor ? 8 : 1;
    case ulvEditNumDropDown:
        return 2;
    case ulvEditNum:
        return 1;
    case ulvEditNumDropDownDropDown:
        return 4;
    case ulvEditTroop:
    case ulvEditAIDefence:
        return 6;
    case ulvEditNull:
    case ulvEditNoDlg:
    case ulvEditAIAttack:
    case ulvEditBuilding:
        break;
    }
    return 0;
}

// The dialog of a command's layout with the line's tokens, or the message that refuses them.
// Nothing for a layout without a routine.
std::optional<TLineEditPlan> PlanDialog(TUlvObjectType command, const TTokens& p) {
    TLineEditPlan plan;
    plan.Kind = TLineEditPlan::TKind::Dialog;
    switch (ListAt(DialogText.ObjectInfo, command).Layout) {
    case ulvEditNoDlg:
        // The line is in order and there is just nothing to edit, hence an information message and
        // not a warning.
        return Show({NoDialogMessage(command), TMsgDlgType::Information});
    case ulvEditXY:
        plan.Dialog.Object = EditXY(command, p);
        break;
    case ulvEditDropDown:
        plan.Dialog.Object = EditDropDown(command, p);
        break;
    case ulvEditXYDropDown:
        plan.Dialog.Object = EditXYDropDown(command, p);
        break;
    case ulvEditNumDropDown:
        plan.Dialog.Object = EditNumDropDown(command, p);
        break;
    case ulvEditNum:
        plan.Dialog.Object = EditNum(command, p);
        break;
    case ulvEditXYNum:
        // "!CLEAR_UP 255" clears the whole map: a command without parameters.
        if (p.Text(1) == QLatin1String("255"))
            return Show({NoDialogMessage(uvoClearAll), TMsgDlgType::Information});
        plan.Dialog.Object = EditXYNum(command, p);
        break;
    case ulvEditNumDropDownDropDown:
        plan.Dialog.Object = EditGoal(command, p);
        break;
    case ulvEditXYDir:
        plan.Dialog.Object = EditXYDir(command, p);
        break;
    case ulvEditTroop:
        plan.Dialog.Object = EditTroop(command, p);
        break;
    case ulvEditAIDefence:
        plan.Dialog.Object = EditAIDefence(command, p);
        break;
    case ulvEditAIAttack:
        // No parameter is read for an attack; the kind alone tells the caller what to open.
        plan.Kind = TLineEditPlan::TKind::AIAttackBlock;
        break;
    case ulvEditNull:
    case ulvEditBuilding:
        // PlanLineEdit reports a line without a plan as an unknown command.
        return std::nullopt;
    }
    return plan;
}

} // namespace

int32_t LineCommandIndex(const QString& word) {
    if (word == QLatin1String("!"))
        return uvoNull;
    return CommandIndex(word);
}

TLineEditPlan PlanLineEdit(const QString& caretLine) {
    if (caretLine.isEmpty())
        return {};
    const TLineWords words = ReadLineWords(caretLine);
    if (words.CommandText.size() <= 2)
        return {};

    // Where the parameters start in the command text.
    const qsizetype afterFirst = words.CommandText.size() - words.AfterFirst.size();
    // Positions are worked out from the length of what remains: 20 characters of command text with
    // 12 behind the first word put the parameters at 8.
    qsizetype parameters = afterFirst;
    QString parameterText = words.AfterFirst;
    int32_t command = LineCommandIndex(words.FirstWord);
    // One word is tried first, and the second is joined on only if that finds no command. If the
    // pair is unknown too, the command stays uvoNull.
    if (command == uvoNull && !words.SecondWord.isEmpty()) {
        // The AI character commands have two-word keywords.
        const int32_t twoWords = CommandIndex(words.FirstWord + u' ' + words.SecondWord);
        if (twoWords != uvoNull) {
            command = twoWords;
            parameters = words.CommandText.size() - words.AfterSecond.size();
            parameterText = words.AfterSecond;
        }
    }
    const QStringList tokens = GetParams(parameterText);
    // The caret line from a position of the command text on (tabs as written).
    const auto lineFrom = [&](qsizetype position) {
        // Cutting from the caret line works only while the prefix and the command text match it
        // position for position.
        return caretLine.mid(words.Prefix.size() + position);
    };

    std::optional<TLineEditPlan> plan;
    if (command == uvoSetMap) {
        plan.emplace();
        plan->Kind = TLineEditPlan::TKind::MapFile;
        // The name is taken from the text and not from the tokens, since a quoted name may contain
        // blanks.
        const TMapFileName file = MapFileNamed(words.AfterFirst);
        plan->MapFilePreset = file.Name;
        plan->Tail = lineFrom(afterFirst + file.End);
    } else if (command != uvoNull) {
        // Both clearing commands go through the layout of uvoClearUp, where a first parameter of
        // 255 leads to the message for uvoClearAll.
        if (command == uvoClearAll)
            command = uvoClearUp;
        const TTokens p(tokens);
        // "!ADD_GOAL" with a first parameter other than 2 is a goal, not a message.
        if (command == uvoSendMessage && p.Text(1) != QLatin1String("2"))
            command = uvoGoal;
        try {
            plan = PlanDialog(TUlvObjectType(command), p);
        } catch (const TRefusal& refusal) {
            plan = Show({refusal.Text, TMsgDlgType::Warning});
        }
        if (plan && plan->Kind == TLineEditPlan::TKind::Dialog) {
            // The object is asked for its command because EditXYDropDown may have swapped a unit
            // for an animal or the reverse.
            const int32_t read = ParametersRead(CommandOf(plan->Dialog.Object));
            plan->Tail = lineFrom(parameters + EndOfTokens(parameterText, read));
            // A copy is confirmed, so the dialog in the plan stays as it is to be opened. The
            // resulting line is what LineAfterOK compares with to see whether the user changed
            // anything.
            TDialogRequest unchanged = plan->Dialog;
            ConfirmUnchanged(unchanged);
            plan->UnchangedLine = CommandLineOf(unchanged.Object);
        }
    }

    // This is reached for an unknown command or a layout without a routine. Text without an
    // exclamation mark is not taken for a command and gets no message.
    if (!plan) {
        if (!words.CommandText.contains(u'!'))
            return {};
        return Show({UnknownCommandMessage(words.CommandText), TMsgDlgType::Warning});
    }
    plan->Line = caretLine;
    plan->Prefix = words.Prefix;
    return *plan;
}

TNamedLine SplitReadableName(const QString& line) {
    const qsizetype marker = line.indexOf(QLatin1String(" //"));
    // The first marker splits the line: "5 //Mill" gives the values "5" and the name "Mill", while
    // a line without a marker has an empty name.
    if (marker < 0)
        return {line, QString()};
    return {line.left(marker), line.mid(marker + 3)};
}

QString WithTail(const QString& newLine, const QString& tail, const QString& oldName) {
    const TNamedLine written = SplitReadableName(newLine);
    const qsizetype marker = tail.indexOf(QLatin1String("//"));
    if (marker >= 0) {
        const qsizetype start = marker + 2;
        const QString comment = tail.mid(start);
        // A comment that is more than the old name is the user's own: it stays as written, and the
        // new name is left out.
        if (oldName.isEmpty() || comment.trimmed() != oldName)
            return written.Values + tail;
        // The comment is the old value's name: the new value's name takes its place.
        const qsizetype at = start + comment.indexOf(oldName);
        // With old name Farm, new name Mill and the tail " // Farm", the comment starts at 3 and
        // the name at 4, so the result is the new values followed by " // Mill". The spacing
        // around the name survives.
        return written.Values + tail.left(at) + written.Name + tail.mid(at + oldName.size());
    }
    // A tail of blanks is dropped and the new line is used with its own name.
    if (tail.trimmed().isEmpty())
        return newLine;
    // Text without a comment marker stays directly behind the values, and the name goes after it;
    // in front, it would make that text part of the comment.
    return written.Values + tail +
           (written.Name.isEmpty() ? QString() : QLatin1String(" //") + written.Name);
}

QString LineAfterOK(const TLineEditPlan& plan) {
    const QString line = CommandLineOf(plan.Dialog.Object);
    const TUlvObjectType command = CommandOf(plan.Dialog.Object);
    // A goal's comment is always written from the goal.
    if (command == uvoGoal || command == uvoLostGoal)
        return plan.Prefix + line;
    // The comparison is with the line the untouched dialog would write, not with the caret line,
    // whose spacing may differ. If nothing changed, the user's line comes back character for
    // character.
    if (line == plan.UnchangedLine)
        return plan.Line;
    // The unchanged line supplies the old value's name, which WithTail needs to tell a written
    // name from a user's comment.
    return plan.Prefix + WithTail(line, plan.Tail, SplitReadableName(plan.UnchangedLine).Name);
}

QString MapFileLineAfterOK(const TLineEditPlan& plan, const QString& mapFile) {
    if (mapFile == plan.MapFilePreset)
        return plan.Line;
    // The new name is put in quotes even if the old one had none, and a tail is kept only when it
    // holds more than blanks.
    const QString tail = plan.Tail.trimmed().isEmpty() ? QString() : plan.Tail;
    return plan.Prefix + QLatin1String("!SET_MAP \"") + mapFile + u'"' + tail;
}

} // namespace ulv
