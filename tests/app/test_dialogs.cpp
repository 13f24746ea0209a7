// The command dialogs on the offscreen platform: each component loads its parameter object into
// its form, a scripted user changes controls with key and mouse events and presses OK or
// Cancel, and the object holds what the form stored (or what it held before).

#include "EnglishTexts.h"
#include "FormPrompts.h"
#include "MoWriter.h"
#include "Pictures.h"
#include "WrittenLines.h"

#include "WindowDialogRunner.h"
#include "base/Failure.h"
#include "dialogs/FacingRing.h"
#include "dialogs/UlvDialogComponents.h"
#include "dialogs/UlvEditCommentDlgForm.h"
#include "editing/Palette.h"
#include "editing/TreeEdit.h"
#include "i18n/Catalog.h"
#include "i18n/Strings.h"
#include "mission/MissionObject.h"
#include "mission/TreeOps.h"
#include "vocabulary/DialogText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <QRegularExpression>

#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>

using namespace ulv;
using namespace ulv::test;

namespace {

// Runs every form it is given: shows it, lets the test's answer act on it and returns the
// form's modal result. A form the answer left open is hidden and counted.
class TRunningPrompts : public TFormPrompts {
  public:
    // The scripted user. It runs synchronously inside ExecModal while the form is on screen, so it
    // has to close the form itself. With no answer set, the form counts as left open and the
    // result is mrNone.
    std::function<void(TUlvBaseDlgForm&)> Answer;
    // Raised before the answer runs, so a form whose answer throws is counted as well. It adds up
    // over the runs that share one prompts object.
    int Shown = 0;
    int LeftOpen = 0;
    int Unexpected = 0;
    // Copied while the form still exists, because a component frees its form before Execute
    // returns and a test reads the title after that.
    QString Title;

    // A message box has no scripted user. The call is counted and answered at once with mrCancel,
    // so a dialog that asks something unforeseen does not block the test run.
    int MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons) override {
        ++Unexpected;
        return mrCancel;
    }
    // Gives back the value the caller named for a closed box, as if the user had dismissed the
    // question without choosing a button.
    int QuestionDlg(const QString&, TMsgDlgType, const QStringList&, int closed) override {
        ++Unexpected;
        return closed;
    }
    void ShowMessage(const QString&) override { ++Unexpected; }
    // An empty optional stands for a file dialog left without a choice. The save and folder
    // prompts below answer the same way.
    std::optional<QString> OpenFileName(const TFileDialogRequest&) override {
        ++Unexpected;
        return std::nullopt;
    }
    std::optional<QString> SaveFileName(const TFileDialogRequest&) override {
        ++Unexpected;
        return std::nullopt;
    }
    std::optional<QString> SelectDirectory(const QString&, const QString&) override {
        ++Unexpected;
        return std::nullopt;
    }
    // Takes the place of a real modal loop. The form is shown without blocking, the answer acts on
    // it in the same call, and the modal result is read afterwards. A nested event loop would
    // never return here, since no real user is there to end it.
    int ExecModal(QDialog& form) override {
        ++Shown;
        Title = form.windowTitle();
        form.show();
        // Delivers the pending show and layout events first, so that the answer meets a form that
        // is laid out and visible.
        QCoreApplication::processEvents();
        // The cast in the call is to a reference: a form of another class throws std::bad_cast
        // instead of handing the answer a null form.
        if (Answer)
            Answer(dynamic_cast<TUlvBaseDlgForm&>(form));
        // QDialog hides itself when it is accepted or rejected, so a form that is still visible
        // was closed by neither. It is hidden here, as it would otherwise stay on screen during
        // later steps, and mrNone keeps the caller from taking the run for an OK.
        if (form.isVisible()) {
            ++LeftOpen;
            form.hide();
            return mrNone;
        }
        // The result that accepting or rejecting left in the dialog; hiding a QDialog does not
        // erase it.
        return form.result();
    }
};

// Looks a child up by objectName at any depth and by type, so a name that belongs to another kind
// of control also counts as missing. Failure is an exception because QVERIFY ends a function with
// a plain return, which cannot be used where a reference has to be returned.
template <class T> T& Control(QWidget& form, const QString& name) {
    T* control = form.findChild<T*>(name);
    if (!control)
        throw std::runtime_error("no control " + name.toStdString());
    return *control;
}

QSpinBox& Spin(QWidget& form, const QString& name) {
    return Control<QSpinBox>(form, name);
}
QComboBox& List(QWidget& form, const QString& name) {
    return Control<QComboBox>(form, name);
}
QCheckBox& Check(QWidget& form, const QString& name) {
    return Control<QCheckBox>(form, name);
}
QRadioButton& Radio(QWidget& form, const QString& name) {
    return Control<QRadioButton>(form, name);
}
QLabel& Label(QWidget& form, const QString& name) {
    return Control<QLabel>(form, name);
}
QPushButton& Button(QWidget& form, const QString& name) {
    return Control<QPushButton>(form, name);
}

// The user types a number into a spin.
void TypeInto(QWidget& form, const QString& name, int value) {
    QSpinBox& spin = Spin(form, name);
    // Ctrl+A selects the old text, so the digits replace it. Without it, typing 7 into a spin
    // showing 5 would add a digit to the 5.
    QTest::keyClick(&spin, Qt::Key_A, Qt::ControlModifier);
    // The digits arrive one key at a time, so a form's handler can run for the partial numbers
    // too: 198 passes through 1 and 19. Checks belong after the whole number.
    QTest::keyClicks(&spin, QString::number(value));
}

// The user steps a spin up or down.
void Step(QWidget& form, const QString& name, int steps) {
    QSpinBox& spin = Spin(form, name);
    // The sign selects the key and zero presses nothing. The spin stops at its own limit, so more
    // steps than needed is a way to reach the end: five Down presses from 3 end at -1 when -1 is
    // the minimum.
    for (int i = 0; i < std::abs(steps); ++i)
        QTest::keyClick(&spin, steps > 0 ? Qt::Key_Up : Qt::Key_Down);
}

// The user opens a list, walks to a row in its popup and picks it with Return: the list
// changes once, to that row (unless the form's own handlers move it on).
void Choose(QWidget& form, const QString& name, int row) {
    // The keys that walk go to the popup's view, not to the closed list. On a closed list each
    // Down would select a row at once and run the form's handlers for the rows in between.
    QComboBox& list = List(form, name);
    QTest::keyClick(&list, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* popup = list.view();
    // Without this check the following keys would go to a hidden view and the list would keep its
    // row, which would show up later as a puzzling wrong value.
    if (!popup->isVisible())
        throw std::runtime_error("the list " + name.toStdString() + " did not open");
    // Home makes the row absolute: row 4 is four Downs from the top, whichever row was current
    // when the popup opened.
    QTest::keyClick(popup, Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
}

// The user presses the space bar on a check box or radio button.
void Press(QWidget& form, const QString& name) {
    // Looked up as QAbstractButton, so one helper serves both kinds. The space bar toggles a check
    // box but only ever checks a radio button, which unchecks its neighbour in the group.
    QTest::keyClick(&Control<QAbstractButton>(form, name), Qt::Key_Space);
}

void PressOK(TUlvBaseDlgForm& form) {
    // A real mouse click, so a disabled OK button ignores it and the form stays open. Several
    // tests pass this function directly as their whole answer.
    QTest::mouseClick(&Button(form, "btnOK"), Qt::LeftButton);
}
void PressCancel(TUlvBaseDlgForm& form) {
    QTest::mouseClick(&Button(form, "btnCancel"), Qt::LeftButton);
}

// Every control a user can reach changes: spins step up, lists move, boxes and buttons toggle.
void ChangeEverything(TUlvBaseDlgForm& form) {
    // Lists are changed before boxes, buttons and spins. Where a list's handler fills spins or
    // enables controls, the later loops then still change the values it left.
    for (QComboBox* list : form.findChildren<QComboBox*>()) {
        // End moves to the last row unless the list is already there, in which case Home moves to
        // the first. A list of 61 rows at row 3 goes to 60, and one at row 60 goes to 0. Empty
        // lists have no row to move to.
        if (list->count() > 0)
            QTest::keyClick(list,
                            list->currentIndex() == list->count() - 1 ? Qt::Key_Home : Qt::Key_End);
    }
    for (QCheckBox* box : form.findChildren<QCheckBox*>())
        QTest::keyClick(box, Qt::Key_Space);
    for (QRadioButton* button : form.findChildren<QRadioButton*>()) {
        // Space leaves a checked radio button as it is, so only unchecked ones are pressed. In a
        // group the presses follow one another, and the last button pressed stays checked.
        if (!button->isChecked())
            QTest::keyClick(button, Qt::Key_Space);
    }
    // A spin at its maximum cannot step up, so it steps down instead and its value still changes.
    for (QSpinBox* spin : form.findChildren<QSpinBox*>())
        QTest::keyClick(spin, spin->value() < spin->maximum() ? Qt::Key_Up : Qt::Key_Down);
    for (QLineEdit* edit : form.findChildren<QLineEdit*>()) {
        // A spin box holds a line edit of its own, and findChildren finds that one too. It is
        // skipped by its parent, because the spins have had their step and take digits rather than
        // an x.
        if (!qobject_cast<QSpinBox*>(edit->parentWidget()))
            QTest::keyClicks(edit, "x");
    }
}

// The values widen to qlonglong, which lets unscoped enum values, ints and bools share one braced
// list. A bool appears as 0 or 1, so true after 30 and 40 gives "30 40 1".
QString Join(std::initializer_list<qlonglong> values) {
    QStringList texts;
    for (const qlonglong value : values)
        texts << QString::number(value);
    return texts.join(u' ');
}

// Every field of an object, for comparisons.
QString Snap(const TUlvEditXYObject& o) {
    // The field order is part of the contract with the tests: they build the expected text with
    // Join in the same order, for example command, mode, 10, 12.
    return Join({o.Command, o.Mode, o.X, o.Y});
}
QString Snap(const TUlvEditXYDropDownObject& o) {
    return Join({o.Command, o.Mode, o.X, o.Y, o.Item});
}
QString Snap(const TUlvEditBuildingObject& o) {
    return Join({o.Command, o.Mode, o.X, o.Y, o.Item, o.Damage});
}
QString Snap(const TUlvEditDropDownObject& o) {
    // The bar separates the free text from the numbers, so that digits at the start of the text
    // cannot be read as part of the item.
    return Join({o.Command, o.Mode, o.Item}) + '|' + o.Text;
}
QString Snap(const TUlvEditNumDropDownObject& o) {
    return Join({o.Command, o.Mode, o.Num, o.Item});
}
QString Snap(const TUlvEditColorObject& o) {
    return Join({o.Command, o.Mode, o.ColorIndex}) + '|' + o.Remap;
}
QString Snap(const TUlvEditNumObject& o) {
    return Join({o.Command, o.Mode, o.Num});
}
QString Snap(const TUlvEditNumDropDownDropDownObject& o) {
    // The player comes first here, then condition and status. A goal stored with player 2,
    // condition 6 and status 1 ends in "2 6 1".
    return Join({o.Command, o.Mode, o.Player, o.Condition, o.Status});
}
QString Snap(const TUlvEditXYNumObject& o) {
    return Join({o.Command, o.Mode, o.X, o.Y, o.Radius});
}
QString Snap(const TUlvEditXYDirObject& o) {
    return Join({o.Command, o.Mode, o.X, o.Y, o.Direction});
}
QString Snap(const TUlvEditTroopObject& o) {
    // A field left out of this list could change on Cancel without the cancel test noticing, so a
    // new field of the object has to be added here as well.
    return Join({o.Command, o.Mode, o.X, o.Y, o.Direction, o.DirectionAfterMove, o.Men, o.Rows,
                 o.TroopType, o.MoveToX, o.MoveToY, o.AttackToX, o.AttackToY, o.FullCondition});
}
QString Snap(const TUlvEditAIDefenceObject& o) {
    return Join({o.Command, o.Mode, o.X, o.Y, o.Direction, o.Radius, o.Group, o.Line});
}
QString Snap(const TUlvEditAIAttackObject& o) {
    // The four group counts close the list in the order melee, ranged, mounted, anti-horse: two
    // melee groups and one mounted group end in "2 0 1 0".
    return Join({o.Command, o.Mode, o.X, o.Y, o.AttackType, o.Target, o.TotalAmount, o.Counter,
                 o.Melee, o.Ranged, o.Mounted, o.AntiHorse});
}

// One run of a component over an object: returns Execute's result.
template <class TDlg, class TObj>
bool Run(TRunningPrompts& prompts, TUlvObjectType command, TObj& object,
         std::function<void(TUlvBaseDlgForm&)> answer, std::function<void(TDlg&)> setup = {}) {
    // Every run makes a new component, while the object belongs to the caller and receives what
    // the form stores. The component type is named at the call and the object type is deduced from
    // the argument.
    TDlg dialog(nullptr, command, prompts);
    dialog.Obj = &object;
    // The component makes its form inside Execute, so options such as AllowDefault or ShowExtra
    // have to be set before that call. The setup also finds Obj already in place.
    if (setup)
        setup(dialog);
    // The new answer replaces that of an earlier run on the same prompts, while the counters carry
    // on.
    prompts.Answer = std::move(answer);
    return dialog.Execute();
}

// The three ways to leave a form without OK.
enum class TCancelWay { Button, Escape, Close };

void Leave(TUlvBaseDlgForm& form, TCancelWay way) {
    // The three cases reach the dialog by different paths: the button's click, the key handling
    // and the close event. The caller expects the same outcome from each.
    switch (way) {
    case TCancelWay::Button:
        PressCancel(form);
        break;
    case TCancelWay::Escape:
        // The key goes to the form itself, not to a field, and QDialog answers Escape with a
        // reject.
        QTest::keyClick(&form, Qt::Key_Escape);
        break;
    case TCancelWay::Close:
        // QDialog turns the close event of a visible dialog into a reject, so closing the window
        // also ends with a cancel result.
        form.close();
        break;
    }
}

// A component whose every control is changed and then left without OK.
template <class TDlg, class TObj>
void VerifyCancelKeeps(TUlvObjectType command, TObj object, TCancelWay way,
                       std::function<void(TDlg&)> setup = {}) {
    // The object came in by value, so this check works on a copy of its own and the caller may
    // pass a temporary.
    TRunningPrompts prompts;
    // The snapshot is text, taken before the form sees the object. It therefore stays as it was
    // even if the form writes to the object.
    const QString before = Snap(object);
    const bool ok = Run<TDlg>(
        prompts, command, object,
        [way](TUlvBaseDlgForm& form) {
            ChangeEverything(form);
            Leave(form, way);
        },
        setup);
    // A failed check inside a helper returns from the helper alone. The calling test goes on with
    // its next component, and Qt Test still marks the test as failed.
    QVERIFY(!ok);
    // Proves that a form really appeared. A component that returned false without showing anything
    // would leave the object unchanged and pass the other checks.
    QCOMPARE(prompts.Shown, 1);
    QCOMPARE(prompts.LeftOpen, 0);
    QCOMPARE(Snap(object), before);
}

template <class T> T With(TUlvObjectType command, std::function<void(T&)> fill) {
    T object(command);
    // Edit mode makes the titles begin with "Edit" and puts uvmEdit second in the snapshots. The
    // mode is set before the fill, so a fill may still choose another one.
    object.SetMode(uvmEdit);
    fill(object);
    return object;
}

// The eight palette indices of the row Red. The 30 stands there twice, so the values must not be
// treated as a set. The same text also serves as a custom remap, which has to stay custom when a
// form loads it.
const QString RedRemap = QStringLiteral("24 25 27 28 29 30 30 31");

// German texts for the screenshots of the second language: longer than the English ones.
QList<TMoEntry> GermanEntries() {
    // The left texts are lookup keys and have to equal the program's English texts letter for
    // letter, ampersands and spelling included. A text without a matching key stays English in the
    // pictures.
    const QList<QPair<const char*, const char*>> texts = {
        {"Add", "Hinzufügen:"},
        {"Edit", "Bearbeiten:"},
        {"&OK", "&OK"},
        {"Cancel", "Abbrechen"},
        {"Position", "Position"},
        {"X (right)", "X (nach rechts)"},
        {"Y (down)", "Y (nach unten)"},
        {"Message Number", "Nummer der Nachricht"},
        {"Send after", "Senden nach"},
        {"Number of Rows", "Anzahl der Reihen"},
        {"Number of Men", "Anzahl der Männer"},
        {"Type", "Typ"},
        {"Health Lost", "Verlorene Gesundheit"},
        {"Unknown", "Unbekannt"},
        {"of player", "von Spieler"},
        {"Amount", "Menge"},
        {"Team", "Mannschaft"},
        {"Color Code", "Farbcode"},
        {"Status", "Zustand"},
        {"Radius", "Radius"},
        {"Facing Direction", "Blickrichtung"},
        {"Facing direction after move", "Blickrichtung nach dem Marsch"},
        {"Attacking To", "Angriff auf"},
        {"On full condition", "Bei voller Verfassung"},
        {"How many times", "Wie oft"},
        {"Custom Target", "Eigenes Ziel"},
        {"Target", "Ziel"},
        {"Number of men needed before they will attack",
         "Anzahl der Männer, die vor dem Angriff bereitstehen müssen"},
        {"Time before attack (once off attacks only)",
         "Zeit bis zum Angriff (nur bei einmaligen Angriffen)"},
        {"Number of Melee Groups", "Anzahl der Nahkampfgruppen"},
        {"Number of Ranged Groups", "Anzahl der Fernkampfgruppen"},
        {"Number of Mounted Groups", "Anzahl der berittenen Gruppen"},
        {"Number of Anti-Horse Groups", "Anzahl der Gruppen gegen Reiter"},
        {"Color", "Farbe"},
        {"Moving to", "Marsch nach"},
        {"Default", "Standard"},
        {"Custom", "Benutzerdefiniert"},
        {"Forever - Take all troops", "Für immer - alle Truppen nehmen"},
        {"Closest Building From Start Position", "Nächstes Gebäude von der Startposition aus"},
        {"Road", "Straße"},
        {"Troops", "Truppen"},
        {"AI Attack", "KI-Angriff"},
        {"Set the X and Y for where you want the sqaure of road. You can read the X and Y off "
         "the title bar of a map editor while you point at the square.",
         "Geben Sie X und Y des Feldes an, auf dem die Straße liegen soll. X und Y lassen sich "
         "in der Titelleiste eines Karteneditors ablesen, während man auf das Feld zeigt."},
    };
    // The header goes in before the texts and names UTF-8, the encoding in which the bytes of the
    // German literals are to be read; with another charset the umlauts would come out wrong.
    QList<TMoEntry> entries = {MoHeader("UTF-8")};
    for (const auto& [english, german] : texts)
        entries.append({QByteArray(english), QByteArray(german)});
    return entries;
}

} // namespace

// Lets the enum travel in a QVariant, which addColumn and QFETCH need. The macro specialises a Qt
// template and therefore has to stand at global scope, which is why the unnamed namespace is
// closed before it and opened again after it.
Q_DECLARE_METATYPE(TCancelWay)

namespace {

// The forms of the keyboard test.
enum class TFormKind {
    // A kind needs a case in RunFormOf, which builds its component and object, and a row in
    // keyboard_data with its expected tab order. A new form has to be added in both places.
    XY,
    XYDropDown,
    Building,
    DropDown,
    Goal,
    Num,
    NumDropDown,
    XYNum,
    XYDir,
    Color,
    Troop,
    AIDefence,
    AIAttack,
    Comment,
};

// Shows the form of a kind (through its component, filled with an edited object) and lets the
// answer act on it; returns the form's modal result.
int RunFormOf(TFormKind kind, std::function<void(TUlvBaseDlgForm&)> answer) {
    TRunningPrompts prompts;
    // Wraps the caller's answer, so that it starts with the keyboard focus already where the form
    // puts it on opening.
    prompts.Answer = [&](TUlvBaseDlgForm& form) {
        // QApplication::focusWidget reports a widget only while its window is active, and the
        // keyboard tests send their keys to that widget.
        form.activateWindow();
        // If the window does not become active, QVERIFY leaves the lambda before the answer runs.
        // ExecModal then finds the form open, hides it and counts it.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        answer(form);
    };
    bool ok = false;
    // Takes component and object as its own parameters: Obj points at the lambda's object, which
    // lives until Execute has returned. What the form stores is dropped afterwards, as only the
    // result matters here.
    const auto run = [&](auto component, auto object) {
        component.Obj = &object;
        ok = component.Execute();
    };
    switch (kind) {
    case TFormKind::XY:
        run(TUlvEditXYDlg(nullptr, uvoRoad, prompts), TUlvEditXYObject(uvoRoad));
        break;
    case TFormKind::XYDropDown:
        run(TUlvEditXYDropDownDlg(nullptr, uvoBuilding, prompts),
            TUlvEditXYDropDownObject(uvoBuilding));
        break;
    case TFormKind::Building:
        run(TUlvEditBuildingDlg(nullptr, uvoBuilding, prompts),
            TUlvEditBuildingObject(uvoBuilding));
        break;
    case TFormKind::DropDown:
        run(TUlvEditDropDownDlg(nullptr, uvoBlockHouse, prompts),
            TUlvEditDropDownObject(uvoBlockHouse));
        break;
    case TFormKind::Goal:
        run(TUlvEditNumDropDownDropDownDlg(nullptr, uvoGoal, prompts),
            TUlvEditNumDropDownDropDownObject(uvoGoal));
        break;
    case TFormKind::Num:
        run(TUlvEditNumDlg(nullptr, uvoAIMaxRecruits, prompts),
            TUlvEditNumObject(uvoAIMaxRecruits));
        break;
    case TFormKind::NumDropDown:
        run(TUlvEditNumDropDownDlg(nullptr, uvoWare, prompts), TUlvEditNumDropDownObject(uvoWare));
        break;
    case TFormKind::XYNum:
        run(TUlvEditXYNumDlg(nullptr, uvoClearUp, prompts), TUlvEditXYNumObject(uvoClearUp));
        break;
    case TFormKind::XYDir: {
        TUlvEditXYDirObject move(uvoMoveTroops);
        // The ring takes part in the tab order with its checked button, so direction 3 makes
        // rbDir3 the stop that keyboard_data expects.
        move.Direction = 3;
        run(TUlvEditXYDirDlg(nullptr, uvoMoveTroops, prompts), move);
        break;
    }
    case TFormKind::Color:
        run(TUlvEditColorDlg(nullptr, uvoTeamColor, prompts), TUlvEditColorObject(uvoTeamColor));
        break;
    case TFormKind::Troop: {
        // Built by hand instead of through run, because ShowExtra has to be set on the component
        // before Execute.
        TUlvEditTroopDlg dialog(nullptr, uvoTroops, prompts);
        dialog.ShowExtra = true;
        TUlvEditTroopObject troop(uvoTroops);
        // Targets other than -1 load with their boxes ticked. That enables the four target spins
        // and the ring for the direction after the move, so Tab visits them too.
        troop.MoveToX = 5;
        troop.AttackToX = 6;
        troop.Direction = 2;
        dialog.Obj = &troop;
        ok = dialog.Execute();
        break;
    }
    case TFormKind::AIDefence:
        run(TUlvEditAIDefenceDlg(nullptr, uvoAIDefence, prompts),
            TUlvEditAIDefenceObject(uvoAIDefence));
        break;
    case TFormKind::AIAttack: {
        TUlvEditAIAttackObject attack(uvoAIAttack);
        // A single attack enables the time spin and the custom target enables X and Y, so this
        // pair puts every field of the expected chain within reach of Tab.
        attack.AttackType = uaaOnce;
        attack.Target = uaatCustomXY;
        run(TUlvEditAIAttackDlg(nullptr, uvoAIAttack, prompts), attack);
        break;
    }
    case TFormKind::Comment: {
        // As the tree's Set comment shows it for an item with a comment.
        TUlvEditCommentDlgForm form(nullptr);
        // This form has no component and no object. Title, prompt and text are set here, and the
        // modal result is returned directly.
        form.setWindowTitle(Rs(TRs::umain_rssetcomment));
        form.SetPrompt(Rs(TRs::umain_rspleasesetcomment));
        form.SetText("main store");
        return prompts.ExecModal(form);
    }
    }
    // Components report just true or false, so a form left open looks like a cancel here. The
    // comment form returns its own result and can also give mrNone.
    return ok ? mrOK : mrCancel;
}

// The objectNames the focus visits from the first field on, with Tab, until it comes back.
QStringList TabChain(QWidget& form) {
    QStringList chain;
    // The walk starts wherever the focus is, so the caller has to have an active window with a
    // focused field. Without a focus the chain stays empty.
    QWidget* first = QApplication::focusWidget();
    // The limit of 60 ends the walk if the focus circles among later widgets and never comes back
    // to the first one.
    for (QWidget* at = first; at && chain.size() < 60;) {
        chain << at->objectName();
        // The key goes to the widget that has the focus now, and the focus is read again
        // afterwards. That follows the real tab order, including which controls are disabled or
        // skipped.
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        // After a full circle the focus is back on the first widget, which is not added a second
        // time. The caller can press its next key there at once.
        if (at == first || !form.isAncestorOf(at))
            break;
    }
    return chain;
}

} // namespace

Q_DECLARE_METATYPE(TFormKind)

namespace {

// The numbers a command line may carry, parameter by parameter.
struct TRange {
    // Both ends belong to the range. They are 64 bits wide, so a written number beyond 32 bits is
    // compared as it stands and found outside, instead of wrapping to a value inside.
    qint64 Min;
    qint64 Max;
};
// For numbers on which the table sets no tighter limit: anything a 32-bit integer can hold,
// negative values included.
constexpr TRange Any{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
constexpr TRange NotNegative{0, std::numeric_limits<int32_t>::max()};
// The -1 that stands for an unset target in the objects lies outside this range, so a line that
// wrote it as a position would be reported.
constexpr TRange Tile{0, 220}; // a map of up to 220 x 220 tiles
constexpr TRange Player{0, 8}; // up to nine teams, counted from 0
constexpr TRange Facing{0, 7};
constexpr TRange PaletteIndex{0, 255};

// The ranges of a line's numbers, by the words in front of them; nothing for a line the table
// does not know.
std::optional<QList<TRange>> CommandRanges(const QString& words, qint64 first) {
    // Built on the first call and kept. A key holds the words before the first number, subcommand
    // included, as in "!SET_AI_CHARACTER TROUP_PARAM". An empty list is a known command without
    // numbers, and a range such as {0, 0} pins a number to one value.
    static const QMap<QString, QList<TRange>> ranges = {
        {"!SET_STREET", {Tile, Tile}},
        {"!SET_WINEFIELD", {Tile, Tile}},
        {"!SET_FIELD", {Tile, Tile}},
        {"!CENTER_SCREEN", {Tile, Tile}},
        {"!SET_AI_START_POSITION", {Tile, Tile}},
        {"!ATTACK_POSITION", {Tile, Tile}},
        {"!SET_STOCK", {Tile, Tile}},
        {"!SET_HOUSE", {Any, Tile, Tile}},
        {"!SET_UNIT", {Any, Tile, Tile}},
        {"!SET_HOUSE_DAMAGE", {NotNegative}},
        {"!SET_UNIT_BY_STOCK", {Any}},
        {"!BLOCK_HOUSE", {Any}},
        {"!RELEASE_HOUSE", {Any}},
        {"!ADD_WARE", {Any, Any}},
        {"!ADD_WARE_TO_SECOND", {Any, Any}},
        {"!ADD_WARE_TO_ALL", {Any, Any}},
        {"!ADD_WEAPON", {Any, Any}},
        {"!SET_ALLIANCE", {Player, {0, 1}}},
        {"!SET_CURR_PLAYER", {Player}},
        {"!ENABLE_PLAYER", {Player}},
        {"!SET_HUMAN_PLAYER", {Player}},
        {"!SET_MAX_PLAYER", {{2, 9}}},
        {"!ADD_LOST_GOAL", {Any, {0, 1}, {0, 0}, Player}},
        {"!CLEAR_UP", {Tile, Tile, NotNegative}},
        {"!SET_AI_CHARACTER RECRUTS", {NotNegative}},
        {"!SET_AI_CHARACTER RECRUT_COUNT", {NotNegative}},
        {"!SET_AI_CHARACTER WORKER_FACTOR", {{1, 9}}},
        {"!SET_AI_CHARACTER CONSTRUCTORS", {{0, 9}}},
        {"!SET_AI_CHARACTER MAX_SOLDIER", {NotNegative}},
        {"!SET_AI_CHARACTER TOWN_DEFENSE", {Any}},
        {"!SET_AI_CHARACTER TROUP_PARAM", {{0, 3}, Any, Any}},
        {"!SEND_GROUP", {Tile, Tile, Facing}},
        {"!SET_GROUP", {Any, Tile, Tile, Facing, Any, Any}},
        {"!SET_GROUP_FOOD", {}},
        {"!SET_AI_DEFENSE", {Tile, Tile, Facing, {0, 3}, Any, {0, 1}}},
        {"!SET_MAP_COLOR", {PaletteIndex}},
        {"!SET_NEW_REMAP", QList<TRange>(8, PaletteIndex)},
        {"!SET_AI_ATTACK TYPE", {{0, 2}}},
        {"!SET_AI_ATTACK TOTAL_AMOUNT", {Any}},
        {"!SET_AI_ATTACK COUNTER", {Any}},
        {"!SET_AI_ATTACK TROUP_AMOUNT", {{0, 3}, NotNegative}},
        {"!SET_AI_ATTACK TARGET", {{0, 3}}},
        {"!SET_AI_ATTACK POSITION", {Tile, Tile}},
        {"!COPY_AI_ATTACK", {{0, 999}}},
    };
    // "!ADD_GOAL" with 2 first is a message; any other first number makes a goal.
    if (words == "!ADD_GOAL")
        return first == 2 ? QList<TRange>{{2, 2}, {0, 0}, Any, Any}
                          : QList<TRange>{Any, {0, 1}, {0, 0}, Player};
    // An unknown command gives no list at all, which the caller reports. It must not be confused
    // with the empty list of a command that takes no numbers.
    const auto found = ranges.constFind(words);
    if (found == ranges.cend())
        return std::nullopt;
    return *found;
}

// Why a line carries a number outside its command's range; empty when it carries none.
QString OutOfRange(const QString& line) {
    // Cuts off the trailing comment first, since a name in it could contain digits. "!SET_HOUSE 13
    // 3 4 //School House" leaves the tokens !SET_HOUSE, 13, 3 and 4.
    QStringList tokens = line.section(" //", 0, 0).split(' ', Qt::SkipEmptyParts);
    QStringList words;
    // Moves the leading tokens to the words until one is a whole integer, with or without a minus
    // sign. What stays in tokens starts with the first number.
    while (!tokens.isEmpty() && !tokens.first().contains(QRegularExpression("^-?[0-9]+$")))
        words << tokens.takeFirst();
    const auto ranges =
        CommandRanges(words.join(' '), tokens.isEmpty() ? 0 : tokens[0].toLongLong());
    // A line the table does not know is a fault as well. A new command therefore has to be given
    // its ranges before the test accepts it.
    if (!ranges)
        return "no ranges for " + line;
    // The counts have to match before the loop, which uses one index for both lists. A missing or
    // an extra number is a fault of its own.
    if (ranges->size() != tokens.size())
        return "not " + QString::number(ranges->size()) + " numbers: " + line;
    for (int i = 0; i < tokens.size(); ++i) {
        const qint64 value = tokens[i].toLongLong();
        // The message counts from 1: in "!SET_FIELD 10 221" it names number 2, as 221 is above the
        // tile limit of 220.
        if (value < (*ranges)[i].Min || value > (*ranges)[i].Max)
            return "number " + QString::number(i + 1) + " outside its range: " + line;
    }
    return {};
}

// Sets every spin of a form to its lowest or highest value, ticks every check box and says OK.
void Extremes(TUlvBaseDlgForm& form, bool highest) {
    // Boxes are ticked before the spins are set, so whatever a tick's handler does to a spin is
    // overwritten by the extreme value. Disabled boxes keep their state, as a user could not tick
    // them.
    for (QCheckBox* box : form.findChildren<QCheckBox*>())
        if (box->isEnabled())
            box->setChecked(true);
    // setValue also works on disabled spins, so values behind a disabled control are driven to the
    // limit too and have to stay within range if they get written.
    for (QSpinBox* spin : form.findChildren<QSpinBox*>())
        spin->setValue(highest ? spin->maximum() : spin->minimum());
    PressOK(form);
}

} // namespace

// Qt Test runs the private slots in order of declaration and takes the rows for a test from the
// slot of the same name with _data added. The tests share the program's loaded texts, while
// prompts and objects are made anew for each check, so no counter or value carries over between
// tests.
class TestDialogs : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { RestoreEnglish(); }
    // Qt Test calls this after every test function and after every data row, passed or failed, so
    // the German texts of a screenshot row do not reach the next one.
    void cleanup() { RestoreEnglish(); }

    // The title joins the mode and the command's name, as in "Edit Road" and "Add Road", and OK
    // without a change must leave the object as it was.
    void titleFontAndUnchangedOK() {
        TRunningPrompts prompts;
        auto road = With<TUlvEditXYObject>(uvoRoad, [](auto& o) {
            o.X = 10;
            o.Y = 12;
        });
        QFont font;
        bool ok = Run<TUlvEditXYDlg>(prompts, uvoRoad, road, [&](TUlvBaseDlgForm& form) {
            // Copied out because the form no longer exists when Run returns.
            font = form.font();
            QVERIFY(!form.isSizeGripEnabled());
            QVERIFY(form.width() >= 375 && form.height() >= 136);
            PressOK(form);
        });
        QVERIFY(ok);
        QCOMPARE(prompts.Title, QString("Edit Road"));
        QVERIFY(font.bold());
        QCOMPARE(font.family(), QApplication::font().family());
        QCOMPARE(Snap(road), Join({uvoRoad, uvmEdit, 10, 12}));

        // The same object goes through a second form with only its mode changed, so the new title
        // has to come from the mode.
        road.SetMode(uvmAdd);
        ok = Run<TUlvEditXYDlg>(prompts, uvoRoad, road, PressOK);
        QVERIFY(ok);
        QCOMPARE(prompts.Title, QString("Add Road"));
        QCOMPARE(prompts.Unexpected, 0);
    }

    // One form serves several commands. For a message it blanks the position caption and relabels
    // the two spins, and the stored X and Y become the last two numbers of the line: 7 and 45 give
    // "!ADD_GOAL 2 0 7 45".
    void xyLabelsByCommand() {
        TRunningPrompts prompts;
        auto message = With<TUlvEditXYObject>(uvoSendMessage, [](auto& o) {
            o.X = 5;
            o.Y = 30;
        });
        QVERIFY(Run<TUlvEditXYDlg>(prompts, uvoSendMessage, message, [](TUlvBaseDlgForm& form) {
            QCOMPARE(Label(form, "lblPosition").text(), QString());
            QCOMPARE(Label(form, "lblX").text(), QString("Message Number"));
            QCOMPARE(Label(form, "lblY").text(), QString("Send after"));
            TypeInto(form, "seX", 7);
            TypeInto(form, "seY", 45);
            PressOK(form);
        }));
        QCOMPARE(message.GetText(), QString("!ADD_GOAL 2 0 7 45"));
    }

    // Item changes its meaning when OK is pressed: it goes in as a position in the list and comes
    // out as the number the script uses. An object that is to be shown again needs a list position
    // first.
    void houseStoresItsCode() {
        TRunningPrompts prompts;
        auto house = With<TUlvEditXYDropDownObject>(uvoBuilding, [](auto& o) {
            o.X = 3;
            o.Y = 4;
            o.Item = uvbSchoolHouse;
        });
        QVERIFY(Run<TUlvEditXYDropDownDlg>(prompts, uvoBuilding, house, [](TUlvBaseDlgForm& f) {
            QComboBox& list = List(f, "cbType");
            QVERIFY(!list.isEditable());
            // The list holds every building in order, so an enum value can serve as the row to
            // show or to choose.
            QCOMPARE(list.count(), int(BuildingCount));
            QCOMPARE(list.currentText(), QString("School House"));
            PressOK(f);
        }));
        QCOMPARE(house.Item, 13);
        QCOMPARE(house.GetText(), QString("!SET_HOUSE 13 3 4 //School House"));
    }

    // The form for a typed position also edits a formation: X holds the men and Y the rows. The
    // line puts the group's number in front of them, so mounted with 10 men in 3 rows is "3 10 3".
    void formationLabelsAndCode() {
        TRunningPrompts prompts;
        auto formation = With<TUlvEditXYDropDownObject>(uvoDefenceFormation, [](auto& o) {
            o.X = 10;
            o.Y = 3;
            o.Item = uatRanged;
        });
        QVERIFY(Run<TUlvEditXYDropDownDlg>(
            prompts, uvoDefenceFormation, formation, [](TUlvBaseDlgForm& f) {
                QCOMPARE(Label(f, "lblX").text(), QString("Number of Men"));
                QCOMPARE(Label(f, "lblY").text(), QString("Number of Rows"));
                QCOMPARE(Label(f, "lblPosition").text(), QString());
                Choose(f, "cbType", uatMounted);
                PressOK(f);
            }));
        QCOMPARE(formation.GetText(), QString("!SET_AI_CHARACTER TROUP_PARAM 3 10 3 //Mounted"));
    }

    // The tree's variant of the building form adds the health lost. The item is stored as code 11,
    // and the typed 120 replaces the loaded 40 without being cut back.
    void buildingFromTheTree() {
        TRunningPrompts prompts;
        auto house = With<TUlvEditBuildingObject>(uvoBuilding, [](auto& o) {
            o.X = 7;
            o.Y = 8;
            o.Item = uvbStorehouse;
            o.Damage = 40;
        });
        QVERIFY(Run<TUlvEditBuildingDlg>(prompts, uvoBuilding, house, [](TUlvBaseDlgForm& f) {
            QCOMPARE(List(f, "cbType").currentText(), QString("Storehouse"));
            QCOMPARE(Spin(f, "seHealthLost").value(), 40);
            TypeInto(f, "seHealthLost", 120);
            PressOK(f);
        }));
        QCOMPARE(Snap(house), Join({uvoBuilding, uvmEdit, 7, 8, 11, 120}));
    }

    // An untouched list is converted as well: OK stores the code 9 for the laborer row although
    // nothing was chosen.
    void storehouseUnitStoresItsCode() {
        TRunningPrompts prompts;
        auto unit =
            With<TUlvEditDropDownObject>(uvoUnitByStoreHouse, [](auto& o) { o.Item = uvuLaborer; });
        QVERIFY(Run<TUlvEditDropDownDlg>(prompts, uvoUnitByStoreHouse, unit, PressOK));
        QCOMPARE(unit.Item, 9);
    }

    // Both lists show the texts of the loaded rows. In the stored snapshot the player stays 2, the
    // condition becomes its code 6 and the status is 1.
    void goalStoresItsCode() {
        TRunningPrompts prompts;
        auto goal = With<TUlvEditNumDropDownDropDownObject>(uvoGoal, [](auto& o) {
            o.Condition = uvgEconomic;
            o.Status = uvgsDestroy;
            o.Player = 2;
        });
        QVERIFY(Run<TUlvEditNumDropDownDropDownDlg>(prompts, uvoGoal, goal, [](auto& f) {
            QCOMPARE(List(f, "cbCondition").currentText(), QString("important economic buildings"));
            QCOMPARE(List(f, "cbStatus").currentText(), QString("Destroy"));
            QCOMPARE(Spin(f, "sePlayer").value(), 2);
            PressOK(f);
        }));
        QCOMPARE(Snap(goal), Join({uvoGoal, uvmEdit, 2, 6, 1}));
    }

    // Here Item goes in as a row and comes out as a palette index. Row 60 is "Custom" and gets its
    // index from Text; the list offers that row only when the object came in with it, hence 61
    // rows in those cases and 60 in the others.
    void minimapThroughDropDown_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("choose"); // -1: leave the list as loaded
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        // The custom row has no index of its own, so 77 has to be taken from the text of the line.
        QTest::newRow("custom keeps the line's palette index")
            << 60 << "77" << -1 << 61 << "Custom" << 77;
        QTest::newRow("custom without a palette index") << 60 << "" << -1 << 61 << "Custom" << 0;
        // Choosing a named row drops the loaded index: row 4 stores its own 43 and not the 77.
        QTest::newRow("custom left for a named row") << 60 << "77" << 4 << 61 << "Custom" << 43;
        QTest::newRow("named row") << 5 << "" << -1 << 60 << "Light Orange" << 44;
        // The text shown is checked before the choice, so it still names row 5, while the stored
        // 229 belongs to row 0.
        QTest::newRow("named row changed") << 5 << "" << 0 << 60 << "Light Orange" << 229;
    }
    void minimapThroughDropDown() {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(int, choose);
        QFETCH(int, rows);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        TRunningPrompts prompts;
        auto colour = With<TUlvEditDropDownObject>(uvoMiniMapColor, [&](auto& o) {
            o.Item = row;
            o.Text = text;
        });
        QVERIFY(Run<TUlvEditDropDownDlg>(prompts, uvoMiniMapColor, colour, [&](auto& f) {
            QCOMPARE(List(f, "cbType").count(), rows);
            QCOMPARE(List(f, "cbType").currentText(), shown);
            // A choice of -1 leaves the list untouched, which tests the path from loading to
            // storing without any change signal from the list.
            if (choose >= 0)
                Choose(f, "cbType", choose);
            PressOK(f);
        }));
        QCOMPARE(colour.Item, stored);
    }

    // For a team colour the result is in Text: a named row stores its eight-value remap there, and
    // the custom row gives back the remap that came with the object.
    void teamColourThroughDropDown_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("choose");
        QTest::addColumn<QString>("stored");
        QTest::newRow("named") << 0 << "" << -1 << RedRemap;
        QTest::newRow("custom keeps the line's remap")
            << 60 << "5 6 7 8 9 10 11 12" << -1 << "5 6 7 8 9 10 11 12";
        QTest::newRow("custom left for a named row") << 60 << "5 6 7 8 9 10 11 12" << 0 << RedRemap;
        // Row 2 replaces the remap of row 0 by its own, 40 to 47.
        QTest::newRow("named changed") << 0 << "" << 2 << "40 41 42 43 44 45 46 47";
    }
    void teamColourThroughDropDown() {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(int, choose);
        QFETCH(QString, stored);
        TRunningPrompts prompts;
        auto colour = With<TUlvEditDropDownObject>(uvoTeamColor, [&](auto& o) {
            o.Item = row;
            o.Text = text;
        });
        QVERIFY(Run<TUlvEditDropDownDlg>(prompts, uvoTeamColor, colour, [&](auto& f) {
            if (choose >= 0)
                Choose(f, "cbType", choose);
            PressOK(f);
        }));
        QCOMPARE(colour.Text, stored);
    }

    // This form keeps the row in Item and the palette index in Num, so the row survives OK and
    // does not turn into a code. Its list always contains "Custom", whatever was loaded.
    void minimapThroughNumDropDown() {
        TRunningPrompts prompts;
        auto colour = With<TUlvEditNumDropDownObject>(uvoMiniMapColor, [](auto& o) {
            o.Item = uvcUnknown;
            o.Num = 77;
        });
        QVERIFY(Run<TUlvEditNumDropDownDlg>(prompts, uvoMiniMapColor, colour, [](auto& f) {
            QCOMPARE(List(f, "cbItem").count(), int(ColorCount));
            QCOMPARE(List(f, "cbItem").currentText(), QString("Custom"));
            QCOMPARE(Spin(f, "seNum").value(), 77);
            QCOMPARE(Label(f, "lblNum").text(), QString("Color Code"));
            QCOMPARE(Label(f, "lblType").text(), QString("Color"));
            PressOK(f);
        }));
        // The snapshot ends with the index 77 and then the row 60, since Snap puts Num before
        // Item.
        QCOMPARE(Snap(colour), Join({uvoMiniMapColor, uvmEdit, 77, 60}));

        colour.Item = uvcRed;
        colour.Num = 229;
        QVERIFY(Run<TUlvEditNumDropDownDlg>(prompts, uvoMiniMapColor, colour, [](auto& f) {
            Choose(f, "cbItem", uvcYellow);
            PressOK(f);
        }));
        // The chosen row puts its index into the spin, so Num changes from 229 to 233 although the
        // spin was never touched.
        QCOMPARE(Snap(colour), Join({uvoMiniMapColor, uvmEdit, 233, uvcYellow}));
    }

    // The list and the palette index follow each other.
    void minimapCoupling() {
        TRunningPrompts prompts;
        // The starting row and code belong together, 229 being the index of Red, so the changes
        // that follow start from a matching pair.
        auto colour = With<TUlvEditNumDropDownObject>(uvoMiniMapColor, [](auto& o) {
            o.Item = uvcRed;
            o.Num = 229;
        });
        QVERIFY(Run<TUlvEditNumDropDownDlg>(prompts, uvoMiniMapColor, colour, [](auto& f) {
            QComboBox& list = List(f, "cbItem");
            TypeInto(f, "seNum", 1);
            // No row has the index 1, so the list falls back to "Custom" while the spin keeps the
            // typed value.
            QCOMPARE(list.currentIndex(), int(uvcUnknown));
            TypeInto(f, "seNum", 198);
            // On the way to 198 the spin may pass through 1 and 19. The final number decides the
            // row, so the partial ones must leave no trace.
            QCOMPARE(list.currentIndex(), int(uvcRedOrange));
            Choose(f, "cbItem", uvcLimeGreen);
            QCOMPARE(Spin(f, "seNum").value(), 108);
            Choose(f, "cbItem", uvcUnknown);
            // Picking "Custom" by hand sets the spin to 0, unlike reaching "Custom" by typing a
            // code, which keeps the code.
            QCOMPARE(Spin(f, "seNum").value(), 0);
            // Two rows share palette index 43: the later one is the row of that index.
            Choose(f, "cbItem", uvcDarkRed);
            QCOMPARE(Spin(f, "seNum").value(), 43);
            // The chosen row fills the spin with 43, and that value selects a row in its turn. The
            // coupling settles on the later row and has to stop there instead of bouncing back.
            QCOMPARE(list.currentIndex(), int(uvcOrangeRed));
            PressOK(f);
        }));
        QCOMPARE(Snap(colour), Join({uvoMiniMapColor, uvmEdit, 43, uvcOrangeRed}));
    }

    // Keys on the colour code or on the list, from a starting row and its code: a typed or
    // stepped code stays as the user made it, whatever row it selects ("Custom" for a code no
    // row has); a row the user picks puts its code in the spin.
    void minimapCodeKeys_data() {
        // A case gives the starting pair, the control that receives the keys, the recorded keys,
        // and the pair expected afterwards. Each start has to be consistent, because the test
        // checks it before any key is sent.
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("startCode");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("row");
        // Records the select-all key before the digits, so that the typed text replaces the start
        // code as it would for a user.
        const auto typed = [](const QString& text) {
            QTestEventList keys;
            keys.addKeyClick(Qt::Key_A, Qt::ControlModifier);
            keys.addKeyClicks(text);
            return keys;
        };
        const auto pressed = [](Qt::Key key, int times = 1) {
            QTestEventList keys;
            for (int i = 0; i < times; ++i)
                keys.addKeyClick(key);
            return keys;
        };
        // Qt Test compares the type of each cell with that of its column, so enum values are
        // turned into int before they go into an int column.
        const int custom = uvcUnknown;
        // The keys 4 and 5 arrive separately. With no row for 45, the end state is "Custom" with
        // 45 kept, not the 0 that picking "Custom" would set.
        QTest::newRow("45 typed, no row has it")
            << int(uvcRed) << 229 << "seNum" << typed("45") << 45 << custom;
        QTest::newRow("36 typed, Light Blue has it")
            << int(uvcRed) << 229 << "seNum" << typed("36") << 36 << int(uvcLightBlue);
        QTest::newRow("43 typed, two rows have it")
            << int(uvcRed) << 229 << "seNum" << typed("43") << 43 << int(uvcOrangeRed);
        QTest::newRow("Up from Light Blue")
            << int(uvcLightBlue) << 36 << "seNum" << pressed(Qt::Key_Up) << 37 << custom;
        QTest::newRow("Down from Light Blue")
            << int(uvcLightBlue) << 36 << "seNum" << pressed(Qt::Key_Down) << 35 << custom;
        QTest::newRow("Up twice from a custom code")
            << custom << 77 << "seNum" << pressed(Qt::Key_Up, 2) << 79 << custom;
        // Stepping counts like typing: from 37, which no row has, one Down reaches 36 and the list
        // leaves "Custom" for Light Blue.
        QTest::newRow("Down to a row's code from a custom code")
            << custom << 37 << "seNum" << pressed(Qt::Key_Down) << 36 << int(uvcLightBlue);
        // On a closed list Down selects the next row at once, so its code 124 replaces the 36.
        QTest::newRow("next row picked") << int(uvcLightBlue) << 36 << "cbItem"
                                         << pressed(Qt::Key_Down) << 124 << int(uvcRichBlue);
        // End goes to the last row, "Custom". A row picked there clears the code to 0.
        QTest::newRow("Custom picked")
            << int(uvcLightBlue) << 36 << "cbItem" << pressed(Qt::Key_End) << 0 << custom;
    }
    void minimapCodeKeys() {
        QFETCH(int, startRow);
        QFETCH(int, startCode);
        QFETCH(QString, control);
        QFETCH(QTestEventList, keys);
        QFETCH(int, code);
        QFETCH(int, row);
        TRunningPrompts prompts;
        auto colour = With<TUlvEditNumDropDownObject>(uvoMiniMapColor, [&](auto& o) {
            o.Item = startRow;
            o.Num = startCode;
        });
        QVERIFY(Run<TUlvEditNumDropDownDlg>(prompts, uvoMiniMapColor, colour, [&](auto& f) {
            // The loaded pair is checked first, so that a fault in loading is not mistaken for a
            // fault in the reaction to the keys.
            QCOMPARE(List(f, "cbItem").currentIndex(), startRow);
            QCOMPARE(Spin(f, "seNum").value(), startCode);
            // The target may be the spin or the list, so it is looked up as a plain QWidget by its
            // name.
            keys.simulate(&Control<QWidget>(f, control));
            QCOMPARE(Spin(f, "seNum").value(), code);
            QCOMPARE(List(f, "cbItem").currentIndex(), row);
            PressOK(f);
        }));
        QCOMPARE(Snap(colour), Join({uvoMiniMapColor, uvmEdit, code, row}));
    }

    // Covers two more commands on the number and list form. For an alliance the team is limited to
    // 8, so ten steps up from 2 stop there and the line reads "8 1".
    void numberDropDowns() {
        TRunningPrompts prompts;
        auto alliance = With<TUlvEditNumDropDownObject>(uvoAlly, [](auto& o) {
            o.Num = 2;
            o.Item = uvalEnemy;
        });
        QVERIFY(Run<TUlvEditNumDropDownDlg>(prompts, uvoAlly, alliance, [](auto& f) {
            QCOMPARE(Spin(f, "seNum").maximum(), 8);
            Choose(f, "cbItem", uvalAllied);
            Step(f, "seNum", 10);
            PressOK(f);
        }));
        QCOMPARE(alliance.GetText(), QString("!SET_ALLIANCE 8 1 //Allied"));

        auto weapon = With<TUlvEditNumDropDownObject>(uvoWeapon, [](auto& o) {
            o.Num = 5;
            o.Item = uvweLance;
        });
        QVERIFY(Run<TUlvEditNumDropDownDlg>(prompts, uvoWeapon, weapon, PressOK));
        // The line writes the weapon's code 22 before the amount 5, the reverse of the order in
        // which Snap lists the two fields.
        QCOMPARE(weapon.GetText(), QString("!ADD_WEAPON 22 5 //Lance"));
    }

    // The columns separate what the spins display from what OK stores. They differ where the
    // stored text cannot be rebuilt from eight numbers.
    void colourForm_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("remap");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("spins");
        QTest::addColumn<QString>("stored");
        QTest::newRow("named row") << 0 << RedRemap << "Red" << RedRemap << RedRemap;
        // A named row wins over the remap text that came with the object: the spins show the row's
        // values, and those are stored.
        QTest::newRow("named row over another remap") << 0 << "5 6 7 8 9 10 11 12"
                                                      << "Red" << RedRemap << RedRemap;
        QTest::newRow("custom") << 60 << "5 6 7 8 9 10 11 12"
                                << "Custom"
                                << "5 6 7 8 9 10 11 12"
                                << "5 6 7 8 9 10 11 12";
        // The six missing values are shown as 1, but without a change the text is stored as it
        // came, with two values.
        QTest::newRow("custom of two values") << 60 << "5 6"
                                              << "Custom"
                                              << "5 6 1 1 1 1 1 1"
                                              << "5 6";
        // Spins drop leading zeros, so writing the text back from them would alter the line. An
        // untouched custom colour therefore has to keep its original text.
        QTest::newRow("custom with leading zeros") << 60 << "05 06 07 08 09 10 11 12"
                                                   << "Custom"
                                                   << "5 6 7 8 9 10 11 12"
                                                   << "05 06 07 08 09 10 11 12";
        // Loading does not search the rows for an equal remap: a colour that came in as custom
        // stays custom, even with the values of Red.
        QTest::newRow("custom equal to a named remap")
            << 60 << RedRemap << "Custom" << RedRemap << RedRemap;
        QTest::newRow("empty custom") << 60 << ""
                                      << "Custom"
                                      << "1 1 1 1 1 1 1 1"
                                      << "";
        // Row 41 carries the same remap. The loaded row has to stay 34, so the search by remap
        // must not run while the form is being filled.
        QTest::newRow("shared remap") << 34 << "161 162 163 164 165 166 167 168"
                                      << "Rich Dark Green"
                                      << "161 162 163 164 165 166 167 168"
                                      << "161 162 163 164 165 166 167 168";
    }
    // OK without a change gives back what came in.
    void colourForm() {
        QFETCH(int, row);
        QFETCH(QString, remap);
        QFETCH(QString, shown);
        QFETCH(QString, spins);
        QFETCH(QString, stored);
        TRunningPrompts prompts;
        auto colour = With<TUlvEditColorObject>(uvoTeamColor, [&](auto& o) {
            o.ColorIndex = row;
            o.Remap = remap;
        });
        QVERIFY(Run<TUlvEditColorDlg>(prompts, uvoTeamColor, colour, [&](auto& f) {
            QCOMPARE(List(f, "cbColor").currentText(), shown);
            // GetRemapText reads the eight spins, so it shows what the user sees, not the text
            // that will be stored.
            QCOMPARE(dynamic_cast<TUlvEditColorDlgForm&>(f).GetRemapText(), spins);
            PressOK(f);
        }));
        QCOMPARE(colour.ColorIndex, row);
        QCOMPARE(colour.Remap, stored);
    }

    // Follows one form through a chain of changes in which each step starts from the state the
    // step before left, so the order of the steps matters.
    void colourCoupling() {
        TRunningPrompts prompts;
        auto colour = With<TUlvEditColorObject>(uvoTeamColor, [](auto& o) {
            o.ColorIndex = uvcUnknown;
            o.Remap = "5 6";
        });
        QVERIFY(Run<TUlvEditColorDlg>(prompts, uvoTeamColor, colour, [](auto& f) {
            auto& form = dynamic_cast<TUlvEditColorDlgForm&>(f);
            QComboBox& list = List(f, "cbColor");
            // A changed spin of a custom colour: still custom, the spins are taken.
            TypeInto(f, "seRemap3", 9);
            QCOMPARE(list.currentIndex(), int(uvcUnknown));
            // Once one spin is changed, the spins count as a whole: the values shown as 1 in place
            // of the missing ones become part of the remap.
            QCOMPARE(form.GetRemapText(), QString("5 6 9 1 1 1 1 1"));
            // A named row fills the spins; changing one of them makes the colour custom,
            // changing it back finds the row again.
            Choose(f, "cbColor", uvcRed);
            // The pick replaces the eight spins together, the 9 typed before included.
            QCOMPARE(form.GetRemapText(), RedRemap);
            TypeInto(f, "seRemap1", 23);
            QCOMPARE(list.currentIndex(), int(uvcUnknown));
            QCOMPARE(form.GetRemapText(), QString("23 25 27 28 29 30 30 31"));
            TypeInto(f, "seRemap1", 24);
            // The row was lost with 23 and is found again with 24, so the form compares the whole
            // remap after each change.
            QCOMPARE(list.currentIndex(), int(uvcRed));
            // Choosing "Custom" keeps the spins.
            Choose(f, "cbColor", uvcUnknown);
            // Here "Custom" keeps the numbers, so a user can start from a named colour and alter
            // it. The minimap form clears its code to 0 in the same situation.
            QCOMPARE(form.GetRemapText(), RedRemap);
            // Rows 34 and 41 share their remap: the later row is the row of that remap.
            Choose(f, "cbColor", uvcRichDarkGreen);
            QCOMPARE(form.GetRemapText(), QString("161 162 163 164 165 166 167 168"));
            // The pick was row 34, but the filled spins select the last row with that remap, as
            // the shared index does in the minimap form.
            QCOMPARE(list.currentIndex(), int(uvcOliveGreen));
            // Spins set to another row's remap find that row.
            const int limeGreen[] = {104, 105, 106, 107, 108, 109, 110, 111};
            // The spin names count from 1 and the array from 0. While the loop runs, the remap is
            // a mix of two rows, so the list is checked only after the eighth number.
            for (int k = 0; k < 8; ++k)
                TypeInto(f, "seRemap" + QString::number(k + 1), limeGreen[k]);
            QCOMPARE(list.currentIndex(), int(uvcLimeGreen));
            // One spin off the row's values makes the colour custom again, and this time OK stores
            // the text built from the spins, ending in 0.
            TypeInto(f, "seRemap8", 0);
            PressOK(f);
        }));
        QCOMPARE(colour.ColorIndex, int(uvcUnknown));
        QCOMPARE(colour.Remap, QString("104 105 106 107 108 109 110 0"));
    }

    // OK stays disabled while a filled list has no current row, because there would be no code to
    // store. Both the mouse and the keyboard are tried against it.
    void okWaitsForAChosenRow() {
        TRunningPrompts prompts;
        auto house = With<TUlvEditXYDropDownObject>(uvoBuilding, [](auto& o) { o.Item = 30; });
        QVERIFY(Run<TUlvEditXYDropDownDlg>(prompts, uvoBuilding, house, [](auto& f) {
            QCOMPARE(List(f, "cbType").currentIndex(), -1);
            QVERIFY(!Button(f, "btnOK").isEnabled());
            // The click lands on a disabled button and has to leave the form open.
            PressOK(f);
            QVERIFY(f.isVisible());
            // Return on the form would press the default button. With OK disabled it must neither
            // accept the form nor fall through to Cancel.
            QTest::keyClick(&f, Qt::Key_Return);
            QVERIFY(f.isVisible());
            // A chosen row lifts the block at once, and OK then stores the code 27 for it.
            Choose(f, "cbType", uvbInn);
            QVERIFY(Button(f, "btnOK").isEnabled());
            PressOK(f);
        }));
        QCOMPARE(house.Item, 27);

        auto blocked = With<TUlvEditDropDownObject>(uvoBlockHouse, [](auto& o) { o.Item = 99; });
        QVERIFY(!Run<TUlvEditDropDownDlg>(prompts, uvoBlockHouse, blocked, [](auto& f) {
            QComboBox& list = List(f, "cbType");
            QCOMPARE(list.currentIndex(), -1);
            // With no current row the list shows its placeholder, so the user sees "Unknown"
            // instead of an empty field.
            QCOMPARE(list.placeholderText(), QString("Unknown"));
            QVERIFY(!Button(f, "btnOK").isEnabled());
            PressCancel(f);
        }));
        // Cancel keeps the unknown value 99, so looking at such a line does not damage it.
        QCOMPARE(blocked.Item, 99);

        // The last row is 60, so 61 is the first index without a row.
        auto colour = With<TUlvEditColorObject>(uvoTeamColor, [](auto& o) { o.ColorIndex = 61; });
        QVERIFY(!Run<TUlvEditColorDlg>(prompts, uvoTeamColor, colour, [](auto& f) {
            QVERIFY(!Button(f, "btnOK").isEnabled());
            PressCancel(f);
        }));
    }

    // A list that the command does not fill does not hold OK back.
    void emptyListsLeaveOKEnabled() {
        TRunningPrompts prompts;
        // The object is paired with a command this form has no lists for, so its lists stay empty.
        // Waiting for a chosen row would then block OK for good.
        auto attack = With<TUlvEditAIAttackObject>(uvoRoad, [](auto& o) { o.TotalAmount = 5; });
        QVERIFY(Run<TUlvEditAIAttackDlg>(prompts, uvoRoad, attack, [](auto& f) {
            QCOMPARE(List(f, "cbAttackType").count(), 0);
            QVERIFY(Button(f, "btnOK").isEnabled());
            PressOK(f);
        }));
        // An empty list has no current row, and that -1 is what gets stored, while the amount
        // passes through unchanged.
        QCOMPARE(attack.AttackType, -1);
        QCOMPARE(attack.TotalAmount, 5);
    }

    // A value the spin's usual range would cut off has to survive an OK without a change. The form
    // therefore makes room for the number it loads, and no clamping takes place on the way in or
    // out.
    void valuesOutsideARangeComeBack() {
        TRunningPrompts prompts;
        auto far = With<TUlvEditXYObject>(uvoCenterScreen, [](auto& o) {
            o.X = 5000000;
            o.Y = -7;
        });
        QVERIFY(Run<TUlvEditXYDlg>(prompts, uvoCenterScreen, far, [](auto& f) {
            QCOMPARE(Spin(f, "seX").value(), 5000000);
            PressOK(f);
        }));
        // The form showed X in full, and the negative Y comes back as well, so both limits of the
        // range give way.
        QCOMPARE(Snap(far), Join({uvoCenterScreen, uvmEdit, 5000000, -7}));

        // Rows normally stop at 1 and men at -1, yet the loaded 0 and -5 are kept.
        auto troop = With<TUlvEditTroopObject>(uvoTroops, [](auto& o) {
            o.X = 250;
            o.Rows = 0;
            o.Men = -5;
        });
        QVERIFY(Run<TUlvEditTroopDlg>(prompts, uvoTroops, troop, PressOK));
        QCOMPARE(troop.X, 250);
        QCOMPARE(troop.Rows, 0);
        QCOMPARE(troop.Men, -5);
    }

    void aiValueDefault_data() {
        // The command travels as a plain int and is cast back in the test, which spares the enum a
        // metatype declaration.
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("allowDefault");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::newRow("default stays")
            << int(uvoAIMaxRecruits) << true << -1 << 0 << "Default" << -1;
        // Five steps down from 3 stop at -1, which the spin shows as "Default". The stored value
        // is still the number -1.
        QTest::newRow("set back to default")
            << int(uvoAIMaxTroops) << true << 3 << -5 << "Default" << -1;
        // Two steps up from -1 pass 0 and end at 1, so 0 is an ordinary value and not part of the
        // default.
        QTest::newRow("default left") << int(uvoAITownDefence) << true << -1 << 2 << "1" << 1;
        // Without AllowDefault the minimum is 0, so the same five steps from 3 end there.
        QTest::newRow("no default on a script line")
            << int(uvoAIMaxRecruits) << false << 3 << -5 << "0" << 0;
        // AllowDefault is set here but has no effect: the human team has no default, and three
        // steps down from 1 stop at 0.
        QTest::newRow("no default for a team") << int(uvoHumanTeam) << true << 1 << -3 << "0" << 0;
        // A loaded -1 is kept even where the default is not offered, but it is shown as the
        // number.
        QTest::newRow("a script line's -1 comes back")
            << int(uvoAITownDefence) << false << -1 << 0 << "-1" << -1;
    }
    void aiValueDefault() {
        QFETCH(int, command);
        QFETCH(bool, allowDefault);
        QFETCH(int, start);
        QFETCH(int, steps);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        TRunningPrompts prompts;
        const auto type = static_cast<TUlvObjectType>(command);
        auto value = With<TUlvEditNumObject>(type, [&](auto& o) { o.Num = start; });
        QVERIFY(Run<TUlvEditNumDlg>(
            prompts, type, value,
            [&](auto& f) {
                Step(f, "seNum", steps);
                // Compares the text and not the value, because "Default" and "-1" stand for the
                // same value.
                QCOMPARE(Spin(f, "seNum").text(), shown);
                PressOK(f);
            },
            [&](TUlvEditNumDlg& dialog) { dialog.AllowDefault = allowDefault; }));
        QCOMPARE(value.Num, stored);
    }

    // Each row is one way to leave a form, and the test runs the components one after another with
    // that way.
    void cancelKeepsTheObject_data() {
        QTest::addColumn<TCancelWay>("way");
        QTest::newRow("Cancel") << TCancelWay::Button;
        QTest::newRow("Esc") << TCancelWay::Escape;
        QTest::newRow("closing the window") << TCancelWay::Close;
    }
    void cancelKeepsTheObject() {
        QFETCH(TCancelWay, way);
        VerifyCancelKeeps<TUlvEditXYDlg>(uvoRoad,
                                         With<TUlvEditXYObject>(uvoRoad,
                                                                [](auto& o) {
                                                                    o.X = 3;
                                                                    o.Y = 4;
                                                                }),
                                         way);
        VerifyCancelKeeps<TUlvEditXYDropDownDlg>(
            uvoUnit, With<TUlvEditXYDropDownObject>(uvoUnit, [](auto& o) { o.Item = 3; }), way);
        VerifyCancelKeeps<TUlvEditBuildingDlg>(
            uvoBuilding, With<TUlvEditBuildingObject>(uvoBuilding, [](auto& o) { o.Damage = 5; }),
            way);
        // The custom row and its text are both in the snapshot, so a handler that writes to the
        // object during editing would be caught in either field.
        VerifyCancelKeeps<TUlvEditDropDownDlg>(uvoTeamColor,
                                               With<TUlvEditDropDownObject>(uvoTeamColor,
                                                                            [](auto& o) {
                                                                                o.Item = 60;
                                                                                o.Text = "5 6";
                                                                            }),
                                               way);
        VerifyCancelKeeps<TUlvEditNumDropDownDlg>(
            uvoMiniMapColor,
            With<TUlvEditNumDropDownObject>(uvoMiniMapColor, [](auto& o) { o.Item = 3; }), way);
        // The leading zero in "05 6" would vanish if the text were rebuilt from the spins, which
        // makes even a harmless-looking write visible.
        VerifyCancelKeeps<TUlvEditColorDlg>(uvoTeamColor,
                                            With<TUlvEditColorObject>(uvoTeamColor,
                                                                      [](auto& o) {
                                                                          o.ColorIndex = 60;
                                                                          o.Remap = "05 6";
                                                                      }),
                                            way);
        // With the default allowed, -1 is the minimum. The scripted step up moves it to 0, and
        // Cancel has to bring nothing of that back.
        VerifyCancelKeeps<TUlvEditNumDlg>(
            uvoAIMaxSerfs, With<TUlvEditNumObject>(uvoAIMaxSerfs, [](auto& o) { o.Num = -1; }), way,
            [](TUlvEditNumDlg& d) { d.AllowDefault = true; });
        VerifyCancelKeeps<TUlvEditNumDropDownDropDownDlg>(
            uvoLostGoal,
            With<TUlvEditNumDropDownDropDownObject>(uvoLostGoal,
                                                    [](auto& o) {
                                                        o.Condition = 1;
                                                        o.Status = 1;
                                                        o.Player = 4;
                                                    }),
            way);
        VerifyCancelKeeps<TUlvEditXYNumDlg>(
            uvoClearUp, With<TUlvEditXYNumObject>(uvoClearUp, [](auto& o) { o.Radius = 9; }), way);
        VerifyCancelKeeps<TUlvEditXYDirDlg>(
            uvoMoveTroops,
            With<TUlvEditXYDirObject>(uvoMoveTroops, [](auto& o) { o.Direction = 2; }), way);
        // ShowExtra makes the move and attack controls usable. The object has one target set and
        // one unset, so both states of the boxes are changed and dropped.
        VerifyCancelKeeps<TUlvEditTroopDlg>(uvoTroops,
                                            With<TUlvEditTroopObject>(uvoTroops,
                                                                      [](auto& o) {
                                                                          o.MoveToX = 12;
                                                                          o.MoveToY = 7;
                                                                          o.AttackToX = -1;
                                                                          o.Men = 6;
                                                                          o.Rows = 2;
                                                                      }),
                                            way, [](TUlvEditTroopDlg& d) { d.ShowExtra = true; });
        VerifyCancelKeeps<TUlvEditAIDefenceDlg>(uvoAIDefence,
                                                With<TUlvEditAIDefenceObject>(uvoAIDefence,
                                                                              [](auto& o) {
                                                                                  o.Group = 2;
                                                                                  o.Line = 1;
                                                                              }),
                                                way);
        VerifyCancelKeeps<TUlvEditAIAttackDlg>(uvoAIAttack,
                                               With<TUlvEditAIAttackObject>(uvoAIAttack,
                                                                            [](auto& o) {
                                                                                o.AttackType = 1;
                                                                                o.Target = 3;
                                                                            }),
                                               way);
    }

    // Directions run from 0 to 7. A loaded 9 matches no button, the ring starts with none checked,
    // and OK then stores 0.
    void facingRing() {
        TRunningPrompts prompts;
        auto move = With<TUlvEditXYDirObject>(uvoMoveTroops, [](auto& o) { o.Direction = 9; });
        QVERIFY(Run<TUlvEditXYDirDlg>(prompts, uvoMoveTroops, move, [](auto& f) {
            for (int i = 0; i < 8; ++i)
                QVERIFY(!Radio(f, "rbDir" + QString::number(i)).isChecked());
            PressOK(f);
        }));
        QCOMPARE(move.Direction, 0);

        move.Direction = 3;
        QVERIFY(Run<TUlvEditXYDirDlg>(prompts, uvoMoveTroops, move, [](auto& f) {
            QVERIFY(Radio(f, "rbDir3").isChecked());
            // The buttons exclude one another: checking 6 has to uncheck 3, and the line ends in
            // 6.
            Press(f, "rbDir6");
            QVERIFY(!Radio(f, "rbDir3").isChecked());
            PressOK(f);
        }));
        QCOMPARE(move.GetText(), QString("!SEND_GROUP 0 0 6"));
    }

    // Without ShowExtra the form stays the same size and keeps the extra controls visible, but
    // disabled and unticked, even though the object carries a target.
    void troopFromAScriptLine() {
        TRunningPrompts prompts;
        auto troop = With<TUlvEditTroopObject>(uvoTroops, [](auto& o) {
            o.TroopType = uvtMilitia;
            o.X = 10;
            o.Y = 11;
            o.Direction = 2;
            o.Men = 6;
            o.Rows = 3;
            o.MoveToX = 12;
            o.MoveToY = 7;
            o.FullCondition = true;
        });
        QVERIFY(Run<TUlvEditTroopDlg>(prompts, uvoTroops, troop, [](auto& f) {
            for (const char* name : {"cbMovingTo", "cbAttackingTo", "cbFullCondition"}) {
                QVERIFY(!Check(f, name).isEnabled());
                QVERIFY(!Check(f, name).isChecked());
                QVERIFY(Check(f, name).isVisible());
            }
            QVERIFY(!Spin(f, "seMoveToX").isEnabled());
            QVERIFY(!Radio(f, "rbAfterMove0").isEnabled());
            PressOK(f);
        }));
        // The line has the rows before the men: code 14, position 10 and 11, direction 2, 3 rows,
        // 6 men.
        QCOMPARE(troop.GetText(), QString("!SET_GROUP 14 10 11 2 3 6 //Militia"));
        // OK clears what this kind of line cannot hold: both targets become -1 and the condition
        // flag 0, whatever the object had before.
        QCOMPARE(Join({troop.MoveToX, troop.MoveToY, troop.AttackToX, troop.AttackToY,
                       troop.FullCondition}),
                 QString("-1 -1 -1 -1 0"));
    }

    void troopFromTheTree() {
        TRunningPrompts prompts;
        const auto showExtra = [](TUlvEditTroopDlg& d) { d.ShowExtra = true; };
        auto troop = With<TUlvEditTroopObject>(uvoTroops, [](auto& o) {
            o.TroopType = uvtBowman;
            o.MoveToX = 12;
            o.MoveToY = 7;
            // The X alone decides whether a target is set. With -1 the box stays unticked although
            // Y is 9, and OK turns that Y into -1 too.
            o.AttackToX = -1;
            o.AttackToY = 9;
            o.DirectionAfterMove = 4;
            o.Rows = 1;
            o.Men = 1;
        });
        QVERIFY(Run<TUlvEditTroopDlg>(
            prompts, uvoTroops, troop,
            [](auto& f) {
                QVERIFY(Check(f, "cbMovingTo").isChecked());
                QCOMPARE(Spin(f, "seMoveToX").value(), 12);
                QCOMPARE(Spin(f, "seMoveToY").value(), 7);
                QVERIFY(Spin(f, "seMoveToX").isEnabled());
                QVERIFY(Radio(f, "rbAfterMove4").isChecked());
                QVERIFY(!Check(f, "cbAttackingTo").isChecked());
                QVERIFY(!Spin(f, "seAttackToY").isEnabled());
                QVERIFY(Check(f, "cbFullCondition").isEnabled());
                // Men go down to -1, rows not below 1.
                Step(f, "seMen", -3);
                // Three steps down from 1 meet different minimums: the men stop at -1, the rows
                // stay at 1.
                Step(f, "seRows", -3);
                QCOMPARE(Spin(f, "seMen").value(), -1);
                QCOMPARE(Spin(f, "seRows").value(), 1);
                // The two rings are separate groups.
                Press(f, "rbDir5");
                Press(f, "rbAfterMove1");
                QVERIFY(Radio(f, "rbDir5").isChecked());
                QVERIFY(Radio(f, "rbAfterMove1").isChecked());
                // Unticking the box makes OK store -1 for both target numbers. The direction after
                // the move is stored all the same, as 1.
                Press(f, "cbMovingTo");
                PressOK(f);
            },
            showExtra));
        QCOMPARE(Join({troop.MoveToX, troop.MoveToY, troop.AttackToX, troop.AttackToY}),
                 QString("-1 -1 -1 -1"));
        QCOMPARE(troop.Direction, 5);
        QCOMPARE(troop.DirectionAfterMove, 1);
        QCOMPARE(troop.Men, -1);
        // The type is now the code 17 and no longer a list position.
        QCOMPARE(troop.TroopType, 17);

        // The second run starts from the stored object with an unset move target, this time to
        // turn the attack on.
        troop.MoveToX = -1;
        troop.MoveToY = 5;
        // The run before replaced the row by its code, so the list position has to be set again
        // before the form can show it.
        troop.TroopType = uvtBowman;
        QVERIFY(Run<TUlvEditTroopDlg>(
            prompts, uvoTroops, troop,
            [](auto& f) {
                QVERIFY(!Check(f, "cbMovingTo").isChecked());
                // The tick comes first because the two target spins are disabled until then and
                // would ignore the typing.
                Press(f, "cbAttackingTo");
                TypeInto(f, "seAttackToX", 30);
                TypeInto(f, "seAttackToY", 40);
                Press(f, "cbFullCondition");
                PressOK(f);
            },
            showExtra));
        QCOMPARE(Join({troop.MoveToX, troop.MoveToY, troop.AttackToX, troop.AttackToY,
                       troop.FullCondition}),
                 QString("-1 -1 30 40 1"));
    }

    // Each box governs its own group of controls, and switching one must not affect the other. The
    // boxes are therefore ticked in turn and checked against both lists.
    void troopEnableStates() {
        TRunningPrompts prompts;
        auto troop = With<TUlvEditTroopObject>(uvoTroops, [](auto& o) {
            o.MoveToX = -1;
            o.AttackToX = -1;
        });
        const QStringList moveParts = {"seMoveToX", "seMoveToY", "lblMoveToX", "lblMoveToY",
                                       "lblFacingAfterMove"};
        const QStringList attackParts = {"seAttackToX", "seAttackToY", "lblAttackToX",
                                         "lblAttackToY"};
        // A failed check leaves just this lambda. The name in the message tells which control of
        // the list had the wrong state.
        const auto enabled = [](QWidget& f, const QStringList& names, bool on) {
            for (const QString& name : names)
                QVERIFY2(Control<QWidget>(f, name).isEnabled() == on, qPrintable(name));
        };
        QVERIFY(Run<TUlvEditTroopDlg>(
            prompts, uvoTroops, troop,
            [&](auto& f) {
                auto& ring = Control<TFacingRing>(f, "pnlAfterMove");
                enabled(f, moveParts, false);
                enabled(f, attackParts, false);
                // The ring widget itself stays enabled and only its buttons are switched, so
                // asking the ring alone would not show the state.
                QVERIFY(ring.isEnabled() && !ring.Button(0)->isEnabled());
                Press(f, "cbAttackingTo");
                enabled(f, attackParts, true);
                enabled(f, moveParts, false);
                Press(f, "cbMovingTo");
                enabled(f, moveParts, true);
                QVERIFY(ring.Button(7)->isEnabled());
                Press(f, "rbAfterMove6");
                Press(f, "cbMovingTo");
                enabled(f, moveParts, false);
                QVERIFY(!ring.Button(6)->isEnabled());
                // Disabling keeps the checked button. The ring still reports direction 6, and OK
                // stores it although no move is set.
                QVERIFY(ring.Button(6)->isChecked());
                QCOMPARE(ring.GetDirection(), 6);
                Press(f, "cbAttackingTo");
                enabled(f, attackParts, false);
                PressOK(f);
            },
            [](TUlvEditTroopDlg& d) { d.ShowExtra = true; }));
        QCOMPARE(troop.DirectionAfterMove, 6);
    }

    void aiDefence() {
        TRunningPrompts prompts;
        auto defence = With<TUlvEditAIDefenceObject>(uvoAIDefence, [](auto& o) {
            o.X = 5;
            o.Y = 6;
            o.Direction = 1;
            o.Group = uatRanged;
            o.Radius = 7;
            o.Line = ualBack;
        });
        QVERIFY(Run<TUlvEditAIDefenceDlg>(prompts, uvoAIDefence, defence, [](auto& f) {
            QCOMPARE(List(f, "cbGroup").currentText(), QString("Ranged"));
            QCOMPARE(List(f, "cbLine").currentIndex(), 1);
            // Ten steps down from 7 stop at -1, which is a valid radius here and not an unset
            // field.
            Step(f, "seRadius", -10);
            QCOMPARE(Spin(f, "seRadius").value(), -1);
            PressOK(f);
        }));
        QCOMPARE(defence.GetText(), QString("!SET_AI_DEFENSE 5 6 1 2 -1 1 //Ranged"));
    }

    // The attack type governs the time and the group counts, and the target governs the position.
    // The men needed stay enabled throughout.
    void aiAttackEnableStates() {
        TRunningPrompts prompts;
        auto attack = With<TUlvEditAIAttackObject>(uvoAIAttack, [](auto& o) {
            o.AttackType = uaaForever;
            o.Target = uaatClosestUnit;
            o.TotalAmount = 20;
            o.Counter = 300;
            o.Melee = 2;
            o.Mounted = 1;
            o.X = 45;
            o.Y = 67;
        });
        const QStringList groups = {"seMelee",  "seRanged",  "seMounted",  "seAntiHorse",
                                    "lblMelee", "lblRanged", "lblMounted", "lblAntiHorse"};
        const QStringList time = {"seTimeBeforeAttack", "lblTimeBeforeAttack"};
        const QStringList custom = {"seX", "seY", "lblX", "lblY", "lblCustomTarget"};
        const auto enabled = [](QWidget& f, const QStringList& names, bool on) {
            for (const QString& name : names)
                QVERIFY2(Control<QWidget>(f, name).isEnabled() == on, qPrintable(name));
        };
        QVERIFY(Run<TUlvEditAIAttackDlg>(prompts, uvoAIAttack, attack, [&](auto& f) {
            // A lasting attack has groups but no start time, and the loaded target is not the
            // custom one, so X and Y start disabled.
            enabled(f, groups, true);
            enabled(f, time, false);
            enabled(f, custom, false);
            QVERIFY(Spin(f, "seMenNeeded").isEnabled());
            // The once-off attack is the type that uses the time, so that spin becomes available
            // while the groups stay as they are.
            Choose(f, "cbAttackType", uaaOnce);
            enabled(f, groups, true);
            enabled(f, time, true);
            // Taking all troops leaves nothing to count, so the groups are disabled together with
            // the time.
            Choose(f, "cbAttackType", uaaForeverTakeAll);
            enabled(f, groups, false);
            enabled(f, time, false);
            Choose(f, "cbTarget", uaatCustomXY);
            enabled(f, custom, true);
            // The position has to follow the target in both directions, so the custom target is
            // left and chosen again.
            Choose(f, "cbTarget", uaatClosestBuildingFromStartPosition);
            enabled(f, custom, false);
            Choose(f, "cbTarget", uaatCustomXY);
            QVERIFY(Spin(f, "seMenNeeded").isEnabled());
            PressOK(f);
        }));
        // Disabled spins keep their values and are stored.
        QCOMPARE(Snap(attack), Join({uvoAIAttack, uvmEdit, 45, 67, 2, 3, 20, 300, 2, 0, 1, 0}));
        // An attack gives a list of lines, and the number passed in appears in the last one.
        QCOMPARE(attack.GetText(4).last(), QString("!COPY_AI_ATTACK 4"));

        // Both list positions are set again before the object goes through a second form, which
        // checks the states for a freshly loaded once-off attack.
        attack.AttackType = uaaOnce;
        attack.Target = uaatClosestBuildingFromArmy;
        QVERIFY(!Run<TUlvEditAIAttackDlg>(prompts, uvoAIAttack, attack, [&](auto& f) {
            enabled(f, groups, true);
            enabled(f, time, true);
            enabled(f, custom, false);
            PressCancel(f);
        }));
    }

    // The comment form takes and returns its text directly, so it is run without a component, and
    // the answer replaces the old text.
    void commentForm() {
        TRunningPrompts prompts;
        TUlvEditCommentDlgForm form(nullptr);
        form.setWindowTitle("Comment");
        form.SetPrompt("Comment of the item:");
        form.SetText("old");
        prompts.Answer = [](TUlvBaseDlgForm& f) {
            QLineEdit& edit = Control<QLineEdit>(f, "edtText");
            QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
            // Of the 120 typed characters the field keeps 100, so the limit works while typing and
            // not when the text is read.
            QTest::keyClicks(&edit, QString(120, u'x'));
            PressOK(f);
        };
        QCOMPARE(prompts.ExecModal(form), mrOK);
        QCOMPARE(form.Text(), QString(100, u'x'));
    }

    // Obj is never set here. Execute has to fail with the program's own error kind before it shows
    // a form, which the counter of 0 confirms.
    void executeWithoutAnObject() {
        TRunningPrompts prompts;
        TUlvEditXYDlg dialog(nullptr, uvoRoad, prompts);
        try {
            dialog.Execute();
            // Reached only if Execute returns normally, which would otherwise let the test pass
            // without a failure having happened.
            QFAIL("expected the access failure");
        } catch (const TUlvError& error) {
            QCOMPARE(error.Kind(), TFailureKind::AccessViolation);
        }
        QCOMPARE(prompts.Shown, 0);
    }

    // The form exists only while Execute runs; a component can run again, and a failure
    // passes on with the form freed.
    void formLifetime() {
        TRunningPrompts prompts;
        TUlvEditXYDlg dialog(nullptr, uvoRoad, prompts);
        TUlvEditXYObject road(uvoRoad);
        dialog.Obj = &road;
        // A QPointer turns null when its object is destroyed, so it can tell afterwards whether
        // the form was freed without touching freed memory.
        QPointer<QDialog> seen;
        prompts.Answer = [&](TUlvBaseDlgForm& f) {
            // While the form is shown, the component's own pointer has to refer to that very form.
            QCOMPARE(static_cast<QDialog*>(dialog.Form), static_cast<QDialog*>(&f));
            seen = &f;
            TypeInto(f, "seX", road.X + 1);
            PressOK(f);
        };
        QVERIFY(dialog.Execute());
        // The second run has to build a new form from the object as the first run left it: X goes
        // from 0 to 1 and then to 2.
        QVERIFY(dialog.Execute());
        QCOMPARE(road.X, 2);
        QVERIFY(!dialog.Form);
        QVERIFY(seen.isNull());

        prompts.Answer = [&](TUlvBaseDlgForm& f) {
            seen = &f;
            // The exception passes through ExecModal and Execute. The form has to be freed on that
            // path too, and the component must not keep a pointer to it.
            throw std::runtime_error("failed while shown");
        };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, dialog.Execute());
        QVERIFY(!dialog.Form);
        QVERIFY(seen.isNull());
        // The failed run must store nothing, so X is still the 2 of the second run.
        QCOMPARE(road.X, 2);
    }

    void centredOnTheParent() {
        QWidget window;
        window.setGeometry(50, 40, 640, 480);
        window.show();
        // Waits until the window is really on screen, as its frame geometry is reliable only then.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TRunningPrompts prompts;
        TUlvEditXYDlg dialog(&window, uvoRoad, prompts);
        TUlvEditXYObject road(uvoRoad);
        dialog.Obj = &road;
        QPoint offset;
        prompts.Answer = [&](TUlvBaseDlgForm& f) {
            // Both centres are taken from the frames in screen coordinates, so the title bars are
            // counted on both sides. The offset is copied out because the form is gone after
            // Execute.
            offset = f.frameGeometry().center() - window.frameGeometry().center();
            PressOK(f);
        };
        QVERIFY(dialog.Execute());
        // The Manhattan length adds both directions, so an offset of 2 and 2 still passes. The
        // tolerance absorbs rounding and differences between the frames.
        QVERIFY2(offset.manhattanLength() <= 4,
                 qPrintable(QString("offset %1, %2").arg(offset.x()).arg(offset.y())));
    }

    // Whatever the dialogs accept, from the palette (script lines) and from the tree (items the
    // writer writes), the lines carry only numbers inside their commands' ranges.
    void acceptedValuesStayInTheCommandsRanges() {
        TRunningPrompts prompts;
        TWindowDialogRunner dialogs(nullptr, prompts, {});
        // Faults are collected rather than checked one by one, so a single run names every button
        // and tree kind that writes a number outside its range.
        QStringList faults;
        // The spins are tried at their lowest and highest values. The lists stay on the rows they
        // were loaded with.
        for (const bool highest : {false, true}) {
            prompts.Answer = [highest](TUlvBaseDlgForm& form) { Extremes(form, highest); };
            for (const TPaletteButton& button : PaletteButtons()) {
                // These two routines are passed over before a request is built, so no dialog is
                // asked for.
                if (button.Routine == TPaletteRoutine::EditNoDlg ||
                    button.Routine == TPaletteRoutine::AddText)
                    continue;
                TDialogRequest request = PaletteDialogRequest(button.Routine, button.Command);
                QVERIFY2(dialogs.RunDialog(request), button.ObjectName);
                // An attack is written as several lines and the other objects as one. Both become
                // a list, so one loop can check them.
                const QStringList lines =
                    std::holds_alternative<TUlvEditAIAttackObject>(request.Object)
                        ? std::get<TUlvEditAIAttackObject>(request.Object).GetText(0)
                        : QStringList{CommandLineOf(request.Object)};
                for (const QString& line : lines)
                    if (const QString fault = OutOfRange(line); !fault.isEmpty())
                        faults << QString("palette %1: %2").arg(button.ObjectName, fault);
            }
            for (int32_t kind = 0; kind < ObjectTypeCount; ++kind) {
                // Kinds without an edit form in the tree are passed over, as there is no dialog
                // whose limits could be tested.
                if (!TreeEditForm(kind))
                    continue;
                TGenericMissionObject item(kind);
                SetNewItemDefaults(item);
                item.AIGroupType = 1;
                // The item is turned into a request, the dialog edits the request, and the result
                // is stored back into the item. The lines are written from the item, so that last
                // step is part of what is tested.
                std::optional<TDialogRequest> request = TreeDialogRequest(item);
                QVERIFY(request);
                QVERIFY(dialogs.RunDialog(*request));
                StoreTreeDialog(*request, item);
                // The troop group's flags follow its targets, as its tree text settles them.
                item.Moving = item.MoveX != -1;
                // At most one flag is set and the move wins: with both targets given, Moving is
                // true and Attacking false.
                item.Attacking = !item.Moving && item.AttackX != -1;
                for (const QString& line : WrittenLines(item))
                    if (const QString fault = OutOfRange(line); !fault.isEmpty())
                        faults << QString("tree kind %1: %2").arg(kind).arg(fault);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // A form whose OK was disabled or refused would be counted here, so the limits were really
        // accepted in every run.
        QCOMPARE(prompts.LeftOpen, 0);
    }

    // A defence formation from the tree shows "Default" for -1 in both its spins; on a script
    // line -1 is a number.
    void formationDefault() {
        // The two spins have to handle -1 separately: one is changed and the other has to keep its
        // default.
        TRunningPrompts prompts;
        auto formation = With<TUlvEditXYObject>(uvoDefenceFormation, [](auto& o) {
            o.X = -1;
            o.Y = -1;
        });
        QVERIFY(Run<TUlvEditXYDlg>(
            prompts, uvoDefenceFormation, formation,
            [](auto& f) {
                QCOMPARE(Spin(f, "seX").text(), QString("Default"));
                QCOMPARE(Spin(f, "seY").text(), QString("Default"));
                // Three steps up from -1 pass 0 and 1 and end at 2.
                Step(f, "seX", 3);
                QCOMPARE(Spin(f, "seX").text(), QString("2"));
                PressOK(f);
            },
            [](TUlvEditXYDlg& d) { d.AllowDefault = true; }));
        QCOMPARE(formation.X, 2);
        QCOMPARE(formation.Y, -1);

        // Without AllowDefault the Y that is still -1 appears as the number, and OK gives it back
        // unchanged.
        QVERIFY(Run<TUlvEditXYDlg>(prompts, uvoDefenceFormation, formation, [](auto& f) {
            QCOMPARE(Spin(f, "seY").text(), QString("-1"));
            PressOK(f);
        }));
        QCOMPARE(formation.Y, -1);
    }

    // A goal's player runs over the nine teams, from 1 on the tree and from 0 on a script line;
    // a script line's own number outside them comes back unchanged.
    void goalPlayerRange() {
        TRunningPrompts prompts;
        auto goal = With<TUlvEditNumDropDownDropDownObject>(uvoGoal, [](auto& o) { o.Player = 1; });
        // The range always holds nine numbers: 1 to 9 when counting starts at 1, and 0 to 8 when
        // it starts at 0.
        for (const int first : {1, 0}) {
            goal.Condition = 0; // a list position again
            QVERIFY(Run<TUlvEditNumDropDownDropDownDlg>(
                prompts, uvoGoal, goal,
                [first](auto& f) {
                    QCOMPARE(Spin(f, "sePlayer").minimum(), first);
                    QCOMPARE(Spin(f, "sePlayer").maximum(), first + 8);
                    // Three steps down from 1 stop at the first player. In the first pass that is
                    // 1 itself, so the second pass starts at 1 again and ends at 0.
                    Step(f, "sePlayer", -3);
                    PressOK(f);
                },
                [first](TUlvEditNumDropDownDropDownDlg& d) { d.FirstPlayer = first; }));
            QCOMPARE(goal.Player, first);
        }
        goal.Condition = 0;
        // Twelve lies above both ranges. The form has to widen its spin for the loaded value
        // instead of clamping it.
        goal.Player = 12;
        QVERIFY(Run<TUlvEditNumDropDownDropDownDlg>(prompts, uvoGoal, goal, PressOK));
        QCOMPARE(goal.Player, 12);
    }

    // Every form opens with the focus in its first field; Tab walks the fields top to bottom,
    // then OK, then Cancel; Return is OK, Escape Cancel, and Return on a focused Cancel is
    // Cancel.
    void keyboard_data() {
        // Each chain lists the stops in the order in which Tab must visit them. The names are the
        // controls' objectNames, so renaming a control breaks its row here.
        QTest::addColumn<TFormKind>("kind");
        QTest::addColumn<QStringList>("chain");
        using K = TFormKind;
        const QStringList buttons{"btnOK", "btnCancel"};
        QTest::newRow("XY") << K::XY << QStringList{"seX", "seY"} + buttons;
        QTest::newRow("XYDropDown")
            << K::XYDropDown << QStringList{"cbType", "seX", "seY"} + buttons;
        // The order goes by the position on the form, row by row, so the health lost stands
        // between X and Y.
        QTest::newRow("Building") << K::Building
                                  << QStringList{"cbType", "seX", "seHealthLost", "seY"} + buttons;
        QTest::newRow("DropDown") << K::DropDown << QStringList{"cbType"} + buttons;
        QTest::newRow("goal") << K::Goal
                              << QStringList{"cbStatus", "cbCondition", "sePlayer"} + buttons;
        QTest::newRow("Num") << K::Num << QStringList{"seNum"} + buttons;
        QTest::newRow("NumDropDown") << K::NumDropDown << QStringList{"cbItem", "seNum"} + buttons;
        QTest::newRow("XYNum") << K::XYNum << QStringList{"seRadius", "seX", "seY"} + buttons;
        // A group of radio buttons is one stop: Tab reaches the checked button 3 and passes over
        // the other seven.
        QTest::newRow("XYDir") << K::XYDir << QStringList{"rbDir3", "seX", "seY"} + buttons;
        QTest::newRow("colour") << K::Color
                                << QStringList{"cbColor",  "seRemap1", "seRemap2",
                                               "seRemap3", "seRemap4", "seRemap5",
                                               "seRemap6", "seRemap7", "seRemap8"} +
                                       buttons;
        // The two rings are separate groups and so give two stops, rbDir2 at the start and
        // rbAfterMove0 just before the buttons.
        QTest::newRow("troop") << K::Troop
                               << QStringList{"rbDir2",          "seX",         "seY",
                                              "cbFullCondition", "cbTroupType", "seMen",
                                              "seRows",          "cbMovingTo",  "cbAttackingTo",
                                              "seMoveToX",       "seMoveToY",   "seAttackToX",
                                              "seAttackToY",     "rbAfterMove0"} +
                                      buttons;
        QTest::newRow("AI defence")
            << K::AIDefence
            << QStringList{"rbDir0", "seX", "seY", "cbGroup", "seRadius", "cbLine"} + buttons;
        QTest::newRow("AI attack")
            << K::AIAttack
            << QStringList{"cbAttackType", "seX",         "seY",
                           "cbTarget",     "seMenNeeded", "seTimeBeforeAttack",
                           "seMelee",      "seRanged",    "seMounted",
                           "seAntiHorse"} +
                   buttons;
        QTest::newRow("comment") << K::Comment << QStringList{"edtText"} + buttons;
    }
    // The form is opened three times, because each way of closing it needs a fresh one.
    void keyboard() {
        QFETCH(TFormKind, kind);
        QFETCH(QStringList, chain);
        // Tab walks the chain and comes back to the first field; Return there is OK.
        QCOMPARE(RunFormOf(kind,
                           [&](TUlvBaseDlgForm& form) {
                               QCOMPARE(QApplication::focusWidget()->objectName(), chain.first());
                               QCOMPARE(TabChain(form), chain);
                               // The walk has to end where it began. Return is then pressed in a
                               // field and not on a button, which shows that OK is the default
                               // there.
                               QCOMPARE(QApplication::focusWidget()->objectName(), chain.first());
                               QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                               QVERIFY(!form.isVisible());
                           }),
                 int(mrOK));
        // Escape in the first field is Cancel.
        QCOMPARE(RunFormOf(kind,
                           [&](TUlvBaseDlgForm&) {
                               QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                           }),
                 int(mrCancel));
        // Return on a focused Cancel is Cancel; Backtab from the first field reaches it.
        QCOMPARE(RunFormOf(kind,
                           [&](TUlvBaseDlgForm& form) {
                               QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
                               // Going backwards from the first field wraps round to the last
                               // stop. That checks the other end of the chain, and it gives Cancel
                               // the focus that the next key needs.
                               QCOMPARE(QApplication::focusWidget(), &Button(form, "btnCancel"));
                               QTest::keyClick(&Button(form, "btnCancel"), Qt::Key_Return);
                           }),
                 int(mrCancel));
    }

    // Typing into a form as it opens replaces its first field's value.
    void typingReplacesTheFirstValue() {
        // Relies on the text of a field being selected when the focus enters it. Otherwise the
        // digits would be added to the old ones, and 17 would not become 25.
        TRunningPrompts prompts;
        auto road = With<TUlvEditXYObject>(uvoRoad, [](auto& o) {
            o.X = 17;
            o.Y = 4;
        });
        QVERIFY(Run<TUlvEditXYDlg>(prompts, uvoRoad, road, [](TUlvBaseDlgForm& f) {
            f.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f));
            QTest::keyClicks(QApplication::focusWidget(), "25");
            // Tab selects the text of the next spin as well, so 9 replaces the 4.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), "9");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }));
        QCOMPARE(road.X, 25);
        QCOMPARE(road.Y, 9);
    }

    // What is typed into the comment prompt replaces its text; a blank is no press of OK.
    void commentFormTakesTheTyping() {
        // Filled inside the answer, because the text has to be read while the form still exists.
        QString typed;
        QCOMPARE(RunFormOf(TFormKind::Comment,
                           [&](TUlvBaseDlgForm& form) {
                               QTest::keyClicks(QApplication::focusWidget(), "north");
                               // The space bar presses a focused button. It has to end up as a
                               // blank in the text here, so the form must still be open
                               // afterwards.
                               QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
                               QTest::keyClicks(QApplication::focusWidget(), "gate");
                               QVERIFY(form.isVisible());
                               typed = form.findChild<QLineEdit*>("edtText")->text();
                               QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                           }),
                 int(mrOK));
        // The text "main store" that the form opened with is gone, so its contents were selected
        // when the typing began.
        QCOMPARE(typed, QString("north gate"));
    }

    // Two forms just after opening, the focus in their first field, as pictures in the build
    // folder.
    void focusScreenshots() {
        ULV_PICTURES_ONLY();
        const QDir folder(QDir::current().filePath("dialog_screens"));
        QVERIFY(folder.mkpath("."));
        for (const auto& [kind, name] : {std::pair{TFormKind::Troop, "focus_troop.png"},
                                         std::pair{TFormKind::Comment, "focus_comment.png"}}) {
            RunFormOf(kind, [&](TUlvBaseDlgForm& form) {
                // Gives the form a moment to draw the focus and the selection before the picture
                // is taken.
                QTest::qWait(50);
                QVERIFY(form.grab().save(folder.filePath(name)));
                // Closes the form after its picture, so that the next kind opens alone.
                PressCancel(form);
            });
        }
    }

    // Every form in English and in a second language, as pictures in the build folder.
    void screenshots_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("German") << "de";
    }
    void screenshots() {
        QFETCH(QString, language);
        if (language == "de") {
            // The catalog is built in memory from the entries and read back through the normal
            // parser, so no translation file is needed beside the test.
            const auto catalog = TCatalog::FromBytes(BuildMo(GermanEntries()));
            QVERIFY(catalog);
            QVERIFY(ApplyCatalog(*catalog) > 0);
            // Comes after the catalog has been applied, so the dialog texts are loaded anew with
            // the German entries in place. The cleanup slot puts the English ones back.
            DialogText.LoadTexts();
        }
        const QDir folder(QDir::current().filePath("dialog_screens"));
        QVERIFY(folder.mkpath("."));
        TRunningPrompts prompts;
        // Shared with the answer through its capture. It has to be set before each form is shown,
        // as the answer builds the file name from it.
        QString name;
        prompts.Answer = [&](TUlvBaseDlgForm& f) {
            QCoreApplication::processEvents();
            const QString path = folder.filePath(name + "_" + language + ".png");
            QVERIFY(f.grab().save(path));
            // Nothing may be cut off: every visible control lies inside the form.
            for (QWidget* child : f.findChildren<QWidget*>()) {
                // Only direct children are checked, since the geometry of a deeper widget is
                // relative to its own parent and cannot be compared with the form's rectangle.
                if (!child->isVisible() || child->parentWidget() != &f)
                    continue;
                const QRect r = child->geometry();
                QVERIFY2(f.rect().contains(r),
                         qPrintable(name + ": " + child->objectName() + " outside the form"));
                // Enlarging the size to the minimum hint changes nothing if both sides are large
                // enough. A control of 80 by 20 with a hint of 95 by 18 would grow to 95 by 20 and
                // be reported as squeezed.
                QVERIFY2(r.size().expandedTo(child->minimumSizeHint()) == r.size(),
                         qPrintable(name + ": " + child->objectName() + " squeezed"));
            }
            PressCancel(f);
        };
        // Sets the name, then the object, then runs the component. Both are taken by reference, so
        // options set on the dialog before the call stay in force.
        const auto shot = [&](const QString& shotName, auto& dialog, auto& object) {
            name = shotName;
            dialog.Obj = &object;
            dialog.Execute();
        };
        {
            TUlvEditXYDlg d(nullptr, uvoRoad, prompts);
            TUlvEditXYObject o(uvoRoad);
            shot("xy_road", d, o);
        }
        {
            TUlvEditXYDlg d(nullptr, uvoSendMessage, prompts);
            TUlvEditXYObject o(uvoSendMessage);
            shot("xy_message", d, o);
        }
        {
            TUlvEditXYDropDownDlg d(nullptr, uvoBuilding, prompts);
            TUlvEditXYDropDownObject o(uvoBuilding);
            o.Item = uvbVehiclesWorkshop;
            shot("xydropdown_house", d, o);
        }
        {
            TUlvEditXYDropDownDlg d(nullptr, uvoDefenceFormation, prompts);
            TUlvEditXYDropDownObject o(uvoDefenceFormation);
            shot("xydropdown_formation", d, o);
        }
        {
            TUlvEditBuildingDlg d(nullptr, uvoBuilding, prompts);
            TUlvEditBuildingObject o(uvoBuilding);
            o.Item = uvbWeaponsWorkshop;
            shot("building", d, o);
        }
        {
            TUlvEditDropDownDlg d(nullptr, uvoBlockHouse, prompts);
            TUlvEditDropDownObject o(uvoBlockHouse);
            // No row has 99, so the picture shows the placeholder and the disabled OK.
            o.Item = 99;
            shot("dropdown_unknown", d, o);
        }
        {
            TUlvEditDropDownDlg d(nullptr, uvoTeamColor, prompts);
            TUlvEditDropDownObject o(uvoTeamColor);
            o.Item = uvcUnknown;
            shot("dropdown_colour", d, o);
        }
        {
            TUlvEditNumDropDownDropDownDlg d(nullptr, uvoGoal, prompts);
            TUlvEditNumDropDownDropDownObject o(uvoGoal);
            o.Condition = uvgEconomic;
            shot("goal", d, o);
        }
        {
            TUlvEditNumDlg d(nullptr, uvoAIMaxRecruits, prompts);
            d.AllowDefault = true;
            TUlvEditNumObject o(uvoAIMaxRecruits);
            // With the default allowed, -1 makes the picture show the word instead of a number,
            // which also has to fit into the spin.
            o.Num = -1;
            shot("num_default", d, o);
        }
        {
            TUlvEditNumDlg d(nullptr, uvoHumanTeam, prompts);
            TUlvEditNumObject o(uvoHumanTeam);
            shot("num_team", d, o);
        }
        {
            TUlvEditNumDropDownDlg d(nullptr, uvoWare, prompts);
            TUlvEditNumDropDownObject o(uvoWare);
            o.Item = uvwLeatherArmor;
            o.Num = 250;
            shot("numdropdown_ware", d, o);
        }
        {
            TUlvEditNumDropDownDlg d(nullptr, uvoMiniMapColor, prompts);
            TUlvEditNumDropDownObject o(uvoMiniMapColor);
            o.Item = uvcUnknown;
            o.Num = 77;
            shot("numdropdown_minimap", d, o);
        }
        {
            TUlvEditXYNumDlg d(nullptr, uvoClearUp, prompts);
            TUlvEditXYNumObject o(uvoClearUp);
            shot("xynum", d, o);
        }
        {
            TUlvEditXYDirDlg d(nullptr, uvoMoveTroops, prompts);
            TUlvEditXYDirObject o(uvoMoveTroops);
            o.Direction = 3;
            shot("xydir", d, o);
        }
        {
            TUlvEditColorDlg d(nullptr, uvoTeamColor, prompts);
            TUlvEditColorObject o(uvoTeamColor);
            o.ColorIndex = uvcRichDarkGreen;
            // The remap is taken from the same row, so the object's index and values agree.
            o.Remap = ColourRemapOfRow(uvcRichDarkGreen);
            shot("colour", d, o);
        }
        {
            TUlvEditTroopDlg d(nullptr, uvoTroops, prompts);
            d.ShowExtra = true;
            TUlvEditTroopObject o(uvoTroops);
            o.MoveToX = 12;
            o.MoveToY = 30;
            // One target is set and the other is not, so enabled and disabled controls appear in
            // one picture.
            o.AttackToX = -1;
            o.TroopType = uvtCrossbowman;
            o.Men = 12;
            o.Rows = 3;
            shot("troop", d, o);
        }
        {
            TUlvEditAIDefenceDlg d(nullptr, uvoAIDefence, prompts);
            TUlvEditAIDefenceObject o(uvoAIDefence);
            o.Group = uatLancePikeMen;
            shot("aidefence", d, o);
        }
        {
            TUlvEditAIAttackDlg d(nullptr, uvoAIAttack, prompts);
            TUlvEditAIAttackObject o(uvoAIAttack);
            // This pair disables the group counts, the time and the custom position, so the
            // picture shows their greyed state beside two long list texts.
            o.AttackType = uaaForeverTakeAll;
            o.Target = uaatClosestBuildingFromStartPosition;
            shot("aiattack", d, o);
        }
        {
            // There is no component for this form, so the name is set by hand and the form goes
            // straight to ExecModal.
            name = "comment";
            TUlvEditCommentDlgForm form(nullptr);
            form.setWindowTitle("Comment");
            form.SetPrompt(Rs(TRs::umissionobjects_rsteam));
            form.SetText("A comment");
            prompts.ExecModal(form);
        }
        // A failed check inside the answer returns before Cancel is pressed and leaves its form
        // open, so such a form is counted here too.
        QCOMPARE(prompts.LeftOpen, 0);
    }
};

// Supplies main with a QApplication, which widgets need. The moc output is included after it
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
