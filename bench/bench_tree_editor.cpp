// The tree editor's heavy operations with a tree view and map hooks attached, as in the window:
// Delete All on a category of 10,000 items, Delete Team in a mission of 10,000 commands, and one
// Move Down among 10,000 expanded siblings. Goals: under 100 ms for each delete, under 10 ms
// for the move. Each is timed with the one redraw of the map that the mission document's
// notification of the edit brings (the operations themselves only mark the map's grid dirty);
// the map hooks count the redraws: each delete presents the map once, not once per freed object.

#include "FormPrompts.h"
#include "GeneratedMission.h"
#include "MapOf.h"
#include "MissionTreeModel.h"
#include "map/MapHooks.h"
#include "map/MissionMap.h"
#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/TeamOps.h"
#include "mission/TreeEditHost.h"
#include "mission/TreeOps.h"
#include "ports/Prompts.h"
#include "script/Loader.h"
#include "vocabulary/DialogText.h"

#include <QApplication>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <memory>

using namespace ulv;

namespace {

constexpr int Items = 10'000;

// Every question answered Yes; nothing else is asked.
class TYesPrompts : public TFormPrompts {
  public:
    int MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons) override { return mrYes; }
    void ShowMessage(const QString&) override {}
    std::optional<QString> OpenFileName(const TFileDialogRequest&) override { return {}; }
    std::optional<QString> SaveFileName(const TFileDialogRequest&) override { return {}; }
    std::optional<QString> SelectDirectory(const QString&, const QString&) override { return {}; }
    int ExecModal(QDialog&) override { return mrCancel; }
};

class TBenchHost : public TTreeEditHost {
  public:
    void MarkModified() override {}
    TPrompts& Prompts() override { return prompts_; }
    bool EditObject(TGenericMissionObject&) override { return false; }
    std::optional<QString> EditMapFile(const QString&) override { return {}; }
    QString InputBox(const QString&, const QString&, const QString& text) override { return text; }

  private:
    TYesPrompts prompts_;
};

class TCountingHooks : public TMapHooks {
  public:
    void RefreshMap(TMissionMap&) override { ++Redraws; }
    void ShowSelection(TMissionMap&, TGenericMissionObject*) override {}
    int Redraws = 0;
};

// A mission shown in an expanded tree view, with map hooks.
struct TShownMission {
    // What the document's notification of an edit does to the map: a rebuild and a redraw.
    void Redraw() {
        MapOf(Mission).MarkDirty();
        MapOf(Mission).RefreshMap();
    }

    TShownMission() {
        MapOf(Mission).SetHooks(&Hooks);
        Model.SetTree(&Mission.Tree());
        View.setModel(&Model);
        Model.BindSelection(View.selectionModel());
        View.resize(300, 600);
    }
    ~TShownMission() { Model.SetTree(nullptr); }
    void Load(const QString& script) {
        MapOf(Mission).SetQuiet(true);
        LoadMission(Mission, script, TMissionFileKind::Text);
        MapOf(Mission).SetQuiet(false);
        MapOf(Mission).RefreshMap();
        View.expandAll();
        Hooks.Redraws = 0;
    }

    TMissionData Mission;
    TCountingHooks Hooks;
    TMissionTreeModel Model;
    QTreeView View;
    TBenchHost Host;
};

// "Generic", then a team with one category of `items` houses.
void BuildCategory(TShownMission& shown, int items) {
    TMissionTree& tree = shown.Mission.Tree();
    MapOf(shown.Mission).SetQuiet(true);
    tree.Add(QStringLiteral("Generic"));
    TTreeNode* team = tree.Add(QStringLiteral("Team 1 (Human) // "));
    shown.Mission.AddCurrPlayerObject(team, 0);
    TTreeNode* category = tree.AddChild(team, QStringLiteral("Buildings"));
    auto object = std::make_unique<TGenericMissionObject>(0, category);
    object->SubKind = 5;
    tree.SetData(category, std::move(object));
    for (int i = 0; i < items; ++i) {
        TTreeNode* node = tree.AddChild(category, QStringLiteral("House %1 // ").arg(i));
        auto house = std::make_unique<TGenericMissionObject>(5, node);
        house->X = i % 200;
        house->Y = i / 200;
        tree.SetData(node, std::move(house));
    }
    MapOf(shown.Mission).SetQuiet(false);
    shown.View.expandAll();
    tree.SetSelected(category);
    shown.Hooks.Redraws = 0;
}

void BM_DeleteAll(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<TShownMission>();
        BuildCategory(*shown, Items);
        state.ResumeTiming();
        if (!DeleteAllItems(shown->Mission, shown->Host))
            state.SkipWithError("nothing was deleted");
        shown->Redraw();
        state.PauseTiming();
        if (shown->Mission.Tree().Selected()->ChildCount() != 0 || shown->Hooks.Redraws != 1)
            state.SkipWithError("not deleted in one go");
        shown.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteAll)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DeleteTeam(benchmark::State& state) {
    static const QString script = GeneratedMissionScript(Items, false);
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<TShownMission>();
        shown->Load(script);
        // The second team is an AI team in the generated mission.
        shown->Mission.Tree().SetSelected(shown->Mission.FindTeamNode(1));
        state.ResumeTiming();
        if (!DeleteTeam(shown->Mission, shown->Host))
            state.SkipWithError("the team was not deleted");
        shown->Redraw();
        state.PauseTiming();
        if (shown->Hooks.Redraws != 1)
            state.SkipWithError("the map was redrawn more than once");
        shown.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteTeam)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MoveDown(benchmark::State& state) {
    TShownMission shown;
    BuildCategory(shown, Items);
    TTreeNode* category = shown.Mission.Tree().Selected();
    // The middle item goes down one place at a time.
    TTreeNode* moving = category->Child(Items / 2);
    shown.Mission.Tree().SetSelected(moving);
    for (auto _ : state) {
        if (!MoveNodeDown(shown.Mission, shown.Host)) {
            state.PauseTiming();
            shown.Mission.Tree().Move(moving, 0);
            state.ResumeTiming();
            continue;
        }
        shown.Redraw();
    }
}
BENCHMARK(BM_MoveDown)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogText.LoadTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
