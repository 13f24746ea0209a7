// The Script page's commands: the palette buttons insert command lines below the caret, Edit
// Current Line edits the caret line through its command's dialog, and the tree editor edits a
// tree item's object through the same dialogs. The work is done by TScriptCommands (core) over
// the script editor's lines; the window runs the dialogs and marks the document modified.

#include "MainWindow.h"

#include "AppServices.h"
#include "ScriptEditor.h"
#include "commands/TreeEdit.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>

#include <array>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

struct TPaletteHandler {
    const char* Button;
    void (TfrmUlvEd::*Click)();
};

constexpr std::array<TPaletteHandler, 45> PaletteHandlers = {{
    {"btnClearUp", &TfrmUlvEd::btnClearUpClick},
    {"btnCentreScreen", &TfrmUlvEd::btnCentreScreenClick},
    {"btnAddGoal", &TfrmUlvEd::btnAddGoalClick},
    {"btnAddLostGoal", &TfrmUlvEd::btnAddLostGoalClick},
    {"btnDisplayMessage", &TfrmUlvEd::btnDisplayMessageClick},
    {"btnAllFighting", &TfrmUlvEd::btnAllFightingClick},
    {"btnClearAll", &TfrmUlvEd::btnClearAllClick},
    {"btnMaxTeams", &TfrmUlvEd::btnMaxTeamsClick},
    {"btnCurTeam", &TfrmUlvEd::btnCurTeamClick},
    {"btnEnableTeam", &TfrmUlvEd::btnEnableTeamClick},
    {"btnTeamColor", &TfrmUlvEd::btnTeamColorClick},
    {"btnTeamMiniColor", &TfrmUlvEd::btnTeamMiniColorClick},
    {"btnAllied", &TfrmUlvEd::btnAlliedClick},
    {"btnAITeam", &TfrmUlvEd::btnAITeamClick},
    {"btnHumanTeam", &TfrmUlvEd::btnHumanTeamClick},
    {"btnAddBuilding", &TfrmUlvEd::btnAddBuildingClick},
    {"btnBuildingDamage", &TfrmUlvEd::btnBuildingDamageClick},
    {"btnRoad", &TfrmUlvEd::btnRoadClick},
    {"btnField", &TfrmUlvEd::btnFieldClick},
    {"btnWineField", &TfrmUlvEd::btnWineFieldClick},
    {"btnBlockBuilding", &TfrmUlvEd::btnBlockBuildingClick},
    {"btnAllowBuilding", &TfrmUlvEd::btnAllowBuildingClick},
    {"btnAllowAllBuildings", &TfrmUlvEd::btnAllowAllBuildingsClick},
    {"btnAddGruop", &TfrmUlvEd::btnAddGruopClick},
    {"btnMoveGroup", &TfrmUlvEd::btnMoveGroupClick},
    {"btnGroupAttack", &TfrmUlvEd::btnGroupAttackClick},
    {"btnTroopCondition", &TfrmUlvEd::btnTroopConditionClick},
    {"btnAddUnitByStorehouse", &TfrmUlvEd::btnAddUnitByStorehouseClick},
    {"btnAddUnit", &TfrmUlvEd::btnAddUnitClick},
    {"btnAddAnimal", &TfrmUlvEd::btnAddAnimalClick},
    {"btnAddWares", &TfrmUlvEd::btnAddWaresClick},
    {"btnAddWaresToSecond", &TfrmUlvEd::btnAddWaresToSecondClick},
    {"btnAddWaresToAll", &TfrmUlvEd::btnAddWaresToAllClick},
    {"btnAddWeapons", &TfrmUlvEd::btnAddWeaponsClick},
    {"btnAINoBuild", &TfrmUlvEd::btnAINoBuildClick},
    {"btnAIStartPosition", &TfrmUlvEd::btnAIStartPositionClick},
    {"btnAIRecrutCounter", &TfrmUlvEd::btnAIRecrutCounterClick},
    {"btnAIMaxRecruts", &TfrmUlvEd::btnAIMaxRecrutsClick},
    {"btnAIMaxSerfs", &TfrmUlvEd::btnAIMaxSerfsClick},
    {"btnAIMaxLabours", &TfrmUlvEd::btnAIMaxLaboursClick},
    {"btnAIMaxTroups", &TfrmUlvEd::btnAIMaxTroupsClick},
    {"btnAITownDefence", &TfrmUlvEd::btnAITownDefenceClick},
    {"btnAIMDefence", &TfrmUlvEd::btnAIMDefenceClick},
    {"btnAIMTroupParams", &TfrmUlvEd::btnAIMTroupParamsClick},
    {"btnAIMAttack", &TfrmUlvEd::btnAIMAttackClick},
}};

} // namespace

void TfrmUlvEd::BuildScriptCommands() {
    // The services pass every question on to the prompts of the moment (a test's, say).
    TPrompts& prompts = *services_;
    scriptLines_ = std::make_unique<TScriptLineBuffer>(*SynEdit);
    dialogRunner_ = std::make_unique<TWindowDialogRunner>(
        this, prompts, [this](const QString& preset) { return RunMapFileForm(preset); });
    scriptCommands_ = std::make_unique<TScriptCommands>(*scriptLines_, *dialogRunner_, prompts,
                                                        [this] { SetFileHasSaved(false); });

    for (const TPaletteHandler& handler : PaletteHandlers) {
        QPushButton* button = PaletteButton(QString::fromLatin1(handler.Button));
        if (button == nullptr)
            continue;
        connect(button, &QPushButton::clicked, this,
                Guarded(u"Insert Command"_s, [this, click = handler.Click] { (this->*click)(); }));
        button->setEnabled(true);
    }

    connect(mmiEditLine, &QAction::triggered, this,
            Guarded(u"Edit Current Line"_s, [this] { btnEditLineClick(); }));
    connect(pmiEditLine, &QAction::triggered, this,
            Guarded(u"Edit Current Line"_s, [this] { pmiEditLineClick(); }));
    // BuildMenus made the item disabled until its handler was connected. It works while the
    // Edit menu does, on the Script page (its shortcut too).
    mmiEditLine->setEnabled(true);
    pmiEditLine->setEnabled(true);
}

bool TfrmUlvEd::PaletteButtonClick(QStringView objectName) {
    return scriptCommands_->PaletteButtonClick(objectName);
}

void TfrmUlvEd::DisplayEditForm(TPaletteRoutine routine, TUlvObjectType command,
                                TUlvObjectMode mode) {
    scriptCommands_->DisplayEditForm(routine, command, mode);
}

void TfrmUlvEd::DisplayEditXYForm(TUlvObjectType command, TUlvObjectMode mode) {
    DisplayEditForm(TPaletteRoutine::EditXY, command, mode);
}

void TfrmUlvEd::DisplayEditXYNumForm(TUlvObjectType command, TUlvObjectMode mode) {
    DisplayEditForm(TPaletteRoutine::EditXYNum, command, mode);
}

void TfrmUlvEd::DisplayEditXYDirForm(TUlvObjectType command, TUlvObjectMode mode) {
    DisplayEditForm(TPaletteRoutine::EditXYDir, command, mode);
}

void TfrmUlvEd::DisplayEditTroupForm(TUlvObjectType command, TUlvObjectMode mode) {
    DisplayEditForm(TPaletteRoutine::EditTroup, command, mode);
}

void TfrmUlvEd::DisplayEditAIDefenceForm(TUlvObjectType command, TUlvObjectMode mode) {
    DisplayEditForm(TPaletteRoutine::EditAIDefence, command, mode);
}

void TfrmUlvEd::DisplayEditAIAttackForm(TUlvObjectType command, TUlvObjectMode mode) {
    DisplayEditForm(TPaletteRoutine::EditAIAttack, command, mode);
}

void TfrmUlvEd::DisplayEditXYDropDownForm(TUlvObjectType command, TUlvObjectMode mode) {
    DisplayEditForm(TPaletteRoutine::EditXYDropDown, command, mode);
}

void TfrmUlvEd::DisplayEditDropDownForm(TUlvObjectType command, TUlvObjectMode mode) {
    DisplayEditForm(TPaletteRoutine::EditDropDown, command, mode);
}

void TfrmUlvEd::DisplayEditNumDropDownForm(TUlvObjectType command, TUlvObjectMode mode) {
    DisplayEditForm(TPaletteRoutine::EditNumDropDown, command, mode);
}

void TfrmUlvEd::DisplayEditNumDropDownDropDownForm(TUlvObjectType command, TUlvObjectMode mode) {
    DisplayEditForm(TPaletteRoutine::EditNumDropDownDropDown, command, mode);
}

void TfrmUlvEd::DisplayEditNumForm(TUlvObjectType command, TUlvObjectMode mode) {
    DisplayEditForm(TPaletteRoutine::EditNum, command, mode);
}

void TfrmUlvEd::DisplayEditNoDlgForm(TUlvObjectType command, TUlvObjectMode mode) {
    DisplayEditForm(TPaletteRoutine::EditNoDlg, command, mode);
}

void TfrmUlvEd::AddTextAtCurrent(const QString& text) {
    scriptCommands_->AddTextAtCurrent(text);
}

void TfrmUlvEd::btnEditLineClick() {
    scriptCommands_->EditCurrentLine();
}

bool TfrmUlvEd::EditTreeObjectDlg(TGenericMissionObject& object) {
    return EditTreeObject(object, *dialogRunner_);
}

} // namespace ulv

namespace ulv {

std::optional<QString> TfrmUlvEd::RunMapFileForm(const QString& preset) {
    return EditMapFile(preset);
}

} // namespace ulv
