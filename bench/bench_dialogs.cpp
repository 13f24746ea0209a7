// Opening and closing every command dialog through its component, offscreen: building the form,
// loading the object, running the form's modal loop until Cancel closes it, freeing the form.
// Each should take well under 50 ms.

#include "FormPrompts.h"
#include "dialogs/UlvDialogComponents.h"
#include "editing/ParameterObjects.h"
#include "vocabulary/DialogText.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace ulv;

namespace {

// Runs the form's own modal loop and presses Cancel as soon as it runs.
class TClosingPrompts : public TFormPrompts {
  public:
    // No one can answer offscreen, so a message box raised while a dialog opens gets Cancel at
    // once, and the file and folder questions below get an empty result.
    int MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons) override { return mrCancel; }
    void ShowMessage(const QString&) override {}
    std::optional<QString> OpenFileName(const TFileDialogRequest&) override { return {}; }
    std::optional<QString> SaveFileName(const TFileDialogRequest&) override { return {}; }
    std::optional<QString> SelectDirectory(const QString&, const QString&) override { return {}; }
    // The reference cast throws std::bad_cast for a form not derived from TUlvBaseDlgForm.
    int ExecModal(QDialog& form) override {
        auto& dialog = dynamic_cast<TUlvBaseDlgForm&>(form);
        // Queued before exec(), which blocks until the form closes: the zero timer fires only once
        // an event loop runs, so the click lands inside the form's own loop. With the dialog as
        // context, the call is dropped if the dialog goes first.
        QTimer::singleShot(0, &dialog, [&dialog] {
            dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        });
        return dialog.exec();
    }
};

// TObj must be the object type that TDlg's Obj pointer accepts. Prompts and object are made once,
// outside the timed loop, and outlive each dialog; the dialog is built and destroyed within an
// iteration, so both costs count.
template <class TDlg, class TObj>
void OpenAndClose(benchmark::State& state, TUlvObjectType command) {
    TClosingPrompts prompts;
    TObj object(command);
    object.SetMode(uvmEdit);
    for (auto _ : state) {
        TDlg dialog(nullptr, command, prompts);
        dialog.Obj = &object;
        benchmark::DoNotOptimize(dialog.Execute());
    }
}

// Wraps the template in a plain named function, since a benchmark function takes only the state
// and the command has to be bound; the name is also the one reported.
#define ULV_DIALOG_BENCH(name, dlg, obj, command)                                                  \
    void name(benchmark::State& state) {                                                           \
        OpenAndClose<dlg, obj>(state, command);                                                    \
    }                                                                                              \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)

ULV_DIALOG_BENCH(BM_XY, TUlvEditXYDlg, TUlvEditXYObject, uvoRoad);
ULV_DIALOG_BENCH(BM_XYDropDown, TUlvEditXYDropDownDlg, TUlvEditXYDropDownObject, uvoBuilding);
ULV_DIALOG_BENCH(BM_Building, TUlvEditBuildingDlg, TUlvEditBuildingObject, uvoBuilding);
ULV_DIALOG_BENCH(BM_DropDown, TUlvEditDropDownDlg, TUlvEditDropDownObject, uvoTeamColor);
ULV_DIALOG_BENCH(BM_NumDropDown, TUlvEditNumDropDownDlg, TUlvEditNumDropDownObject,
                 uvoMiniMapColor);
ULV_DIALOG_BENCH(BM_Color, TUlvEditColorDlg, TUlvEditColorObject, uvoTeamColor);
ULV_DIALOG_BENCH(BM_Num, TUlvEditNumDlg, TUlvEditNumObject, uvoAIMaxRecruits);
ULV_DIALOG_BENCH(BM_Goal, TUlvEditNumDropDownDropDownDlg, TUlvEditNumDropDownDropDownObject,
                 uvoGoal);
ULV_DIALOG_BENCH(BM_XYNum, TUlvEditXYNumDlg, TUlvEditXYNumObject, uvoClearUp);
ULV_DIALOG_BENCH(BM_XYDir, TUlvEditXYDirDlg, TUlvEditXYDirObject, uvoMoveTroops);
ULV_DIALOG_BENCH(BM_Troop, TUlvEditTroopDlg, TUlvEditTroopObject, uvoTroops);
ULV_DIALOG_BENCH(BM_AIDefence, TUlvEditAIDefenceDlg, TUlvEditAIDefenceObject, uvoAIDefence);
ULV_DIALOG_BENCH(BM_AIAttack, TUlvEditAIAttackDlg, TUlvEditAIAttackObject, uvoAIAttack);

} // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Loaded ahead of the runs, so no iteration pays for it.
    DialogText.LoadTexts();
    // Takes the library's own flags out of argv; whatever remains is reported as unrecognized and
    // ends the program with 1 before anything runs.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
