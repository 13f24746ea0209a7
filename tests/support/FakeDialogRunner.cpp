/*
 * Plays the user's part in dialogs from two first-in, first-out queues, one for parameter dialogs
 * and one for the map-file form. Answers must be queued before the tested code asks, in the order
 * its dialogs of that kind appear; the order between the two kinds is not checked. A request is
 * recorded before its answer is looked up, so cancelled dialogs are recorded too. An empty queue
 * acts as Cancel and leaves a line in Unexpected, so the test runs on and can check that list at
 * the end.
 */
#include "FakeDialogRunner.h"

#include <type_traits>
#include <variant>

namespace ulv {

void TFakeDialogRunner::AnswerOK(TChange change) {
    // Calling an empty std::function throws std::bad_function_call, so a function that does
    // nothing takes its place and RunDialog can call every queued OK.
    answers_.push_back(change ? std::move(change) : TChange([](TDialogRequest&) {}));
}

void TFakeDialogRunner::AnswerCancel() {
    // The empty entry still takes a place in the queue, so it cancels exactly one dialog.
    answers_.push_back(std::nullopt);
}

void TFakeDialogRunner::AnswerMapFile(std::optional<QString> file) {
    mapAnswers_.push_back(std::move(file));
}

bool TFakeDialogRunner::RunDialog(TDialogRequest& request) {
    Shown << request;
    if (answers_.empty()) {
        Unexpected << DumpParameters(request.Object);
        return false;
    }
    // The entry leaves the queue before its function is called, so that function may itself queue
    // answers or open another dialog without meeting its own entry again.
    std::optional<TChange> answer = std::move(answers_.front());
    answers_.pop_front();
    if (!answer)
        return false;
    // The stored form has to be made first: values set by the change are then final game codes,
    // where the other order would convert them as if they were list positions.
    ConfirmUnchanged(request);
    (*answer)(request);
    return true;
}

std::optional<QString> TFakeDialogRunner::RunMapFileDialog(const QString& preset) {
    MapPresets << preset;
    if (mapAnswers_.empty()) {
        // Both an empty queue and a queued Cancel return nothing; this line is what tells them
        // apart.
        Unexpected << "map file " + preset;
        return std::nullopt;
    }
    // Taken apart rather than moved as a whole: GCC's optimiser misreads a moved optional
    // QString as maybe uninitialised.
    const bool accepted = mapAnswers_.front().has_value();
    // Copied before pop_front, which destroys the entry. An accepted empty name stays distinct
    // from Cancel because accepted is kept separately.
    const QString file = accepted ? *mapAnswers_.front() : QString();
    mapAnswers_.pop_front();
    if (!accepted)
        return std::nullopt;
    return file;
}

QString DumpParameters(const TParameterObject& object) {
    // The lambda is compiled once for each class the variant can hold, and if constexpr drops the
    // branches that do not fit. An XY object with command 4, X 0 and Y 7 in a mode other than
    // uvmEdit gives "XY 4 add X=0 Y=7".
    return std::visit(
        [](const auto& o) {
            using T = std::decay_t<decltype(o)>;
            QString text;
            // Taking value by copy strips const and references, so the type tests see plain
            // QString or bool. Quotes keep an empty text visible, and without its own branch a
            // bool would print as a number.
            auto field = [&text](const char* name, auto value) {
                text += u' ' + QLatin1String(name) + u'=';
                if constexpr (std::is_same_v<decltype(value), QString>)
                    text += u'"' + value + u'"';
                else if constexpr (std::is_same_v<decltype(value), bool>)
                    text += value ? QStringLiteral("true") : QStringLiteral("false");
                else
                    text += QString::number(value);
            };
            if constexpr (std::is_same_v<T, TUlvEditXYObject>) {
                text = "XY";
            } else if constexpr (std::is_same_v<T, TUlvEditXYDropDownObject>) {
                text = "XYDropDown";
            } else if constexpr (std::is_same_v<T, TUlvEditBuildingObject>) {
                text = "Building";
            } else if constexpr (std::is_same_v<T, TUlvEditDropDownObject>) {
                text = "DropDown";
            } else if constexpr (std::is_same_v<T, TUlvEditNumDropDownObject>) {
                text = "NumDropDown";
            } else if constexpr (std::is_same_v<T, TUlvEditColorObject>) {
                text = "Color";
            } else if constexpr (std::is_same_v<T, TUlvEditNumObject>) {
                text = "Num";
            } else if constexpr (std::is_same_v<T, TUlvEditNumDropDownDropDownObject>) {
                text = "NumDropDownDropDown";
            } else if constexpr (std::is_same_v<T, TUlvEditXYNumObject>) {
                text = "XYNum";
            } else if constexpr (std::is_same_v<T, TUlvEditXYDirObject>) {
                text = "XYDir";
            } else if constexpr (std::is_same_v<T, TUlvEditTroopObject>) {
                text = "Troup";
            } else if constexpr (std::is_same_v<T, TUlvEditAIDefenceObject>) {
                text = "AIDefence";
            } else if constexpr (std::is_same_v<T, TUlvEditAIAttackObject>) {
                text = "AIAttack";
            }
            text += u' ' + QString::number(o.Command) +
                    (o.Mode == uvmEdit ? QStringLiteral(" edit") : QStringLiteral(" add"));
            // The fields are found by member name, not by class, so a new class with these names
            // is printed without a change here. One member vouches for its group: a class with X
            // must also have Y, or this does not compile.
            if constexpr (requires { o.X; }) {
                field("X", o.X);
                field("Y", o.Y);
            }
            if constexpr (requires { o.Item; })
                field("Item", o.Item);
            if constexpr (requires { o.Damage; })
                field("Damage", o.Damage);
            if constexpr (requires { o.Text; })
                field("Text", o.Text);
            if constexpr (requires { o.Num; })
                field("Num", o.Num);
            if constexpr (requires { o.ColorIndex; }) {
                field("ColorIndex", o.ColorIndex);
                field("Remap", o.Remap);
            }
            if constexpr (requires { o.Condition; }) {
                field("Condition", o.Condition);
                field("Status", o.Status);
                field("Player", o.Player);
            }
            if constexpr (requires { o.Radius; })
                field("Radius", o.Radius);
            if constexpr (requires { o.Direction; })
                field("Direction", o.Direction);
            if constexpr (std::is_same_v<T, TUlvEditTroopObject>) {
                field("TroupType", o.TroopType);
                field("Rows", o.Rows);
                field("Men", o.Men);
                field("DirectionAfterMove", o.DirectionAfterMove);
                // Each arg fills the lowest marker left, so the order of the calls matters: 3, 4,
                // 5, 6 gives " MoveTo=3,4 AttackTo=5,6".
                text += QStringLiteral(" MoveTo=%1,%2 AttackTo=%3,%4")
                            .arg(o.MoveToX)
                            .arg(o.MoveToY)
                            .arg(o.AttackToX)
                            .arg(o.AttackToY);
                field("FullCondition", o.FullCondition);
            }
            if constexpr (std::is_same_v<T, TUlvEditAIDefenceObject>) {
                field("Group", o.Group);
                field("Line", o.Line);
            }
            if constexpr (std::is_same_v<T, TUlvEditAIAttackObject>) {
                field("AttackType", o.AttackType);
                field("Target", o.Target);
                field("TotalAmount", o.TotalAmount);
                field("Counter", o.Counter);
                field("Melee", o.Melee);
                field("AntiHorse", o.AntiHorse);
                field("Ranged", o.Ranged);
                field("Mounted", o.Mounted);
            }
            return text;
        },
        object);
}

} // namespace ulv
