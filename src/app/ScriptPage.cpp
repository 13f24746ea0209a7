// The Script page: the command palette, the script editor and the page's status bar.

#include "MainWindow.h"

#include "PaletteStrip.h"
#include "ScriptEditor.h"
#include "StatusPanels.h"
#include "art/WindowPictures.h"
#include "editing/Palette.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

using enum TRs;

constexpr std::array<TPaletteButtonEntry, 45> PaletteButtonTable = {{
    {"tsMission", "btnClearUp", umain_rstabsreveal, uvoClearUp},
    {"tsMission", "btnCentreScreen", umain_rstabscenterscreen, uvoCenterScreen},
    {"tsMission", "btnAddGoal", umain_rstabsaddgoal, uvoGoal},
    {"tsMission", "btnAddLostGoal", umain_rstabsaddlostgoal, uvoLostGoal},
    {"tsMission", "btnDisplayMessage", umain_rstabsdisplaymessage, uvoSendMessage},
    {"tsMission", "btnAllFighting", umain_rstabsallfighting, uvoAllFighting},
    {"tsMission", "btnClearAll", umissionobjects_rsclearentiremap, uvoClearAll},
    {"tsTeams", "btnMaxTeams", umain_rstabsmaxteams, uvoMaxTeams},
    {"tsTeams", "btnCurTeam", umain_rstabssetcurrentteam, uvoCurTeam},
    {"tsTeams", "btnEnableTeam", umain_rstabsenableteam, uvoEnableTeam},
    {"tsTeams", "btnTeamColor", umain_rstabsteamcolor, uvoTeamColor},
    {"tsTeams", "btnTeamMiniColor", umain_rstabsminimapteamcolor, uvoMiniMapColor},
    {"tsTeams", "btnAllied", umain_rstabssetalliance, uvoAlly},
    {"tsTeams", "btnAITeam", umain_rstabsaiteam, uvoAITeam},
    {"tsTeams", "btnHumanTeam", umain_rstabshumanteam, uvoHumanTeam},
    {"tsVillage", "btnAddBuilding", umain_rstabsbuilding, uvoBuilding},
    {"tsVillage", "btnBuildingDamage", umain_rstabssetbuildingdamage, uvoBuildingDamage},
    {"tsVillage", "btnRoad", umain_rstabsroad, uvoRoad},
    {"tsVillage", "btnField", umain_rstabsploughfield, uvoPloughfield},
    {"tsVillage", "btnWineField", umain_rstabswinefield, uvoWineField},
    {"tsVillage", "btnBlockBuilding", umain_rstabsblockbuilding, uvoBlockHouse},
    {"tsVillage", "btnAllowBuilding", umain_rstabspreallowbuilding, uvoAllowHouse},
    {"tsVillage", "btnAllowAllBuildings", umain_rstabsallowallbuildings, uvoAllowAllBuildings},
    {"tsTroops", "btnAddGruop", umain_rstabsaddgroup, uvoTroops},
    {"tsTroops", "btnMoveGroup", umain_rstabsmovegroup, uvoMoveTroops},
    {"tsTroops", "btnGroupAttack", umain_rstabsattack, uvoTroopAttack},
    {"tsTroops", "btnTroopCondition", umain_rstabscondition, uvoTroopFood},
    {"tsUnits", "btnAddUnitByStorehouse", umain_rstabsaddunitatstorehouse, uvoUnitByStoreHouse},
    {"tsUnits", "btnAddUnit", umain_rstabsaddunit, uvoUnit},
    {"tsUnits", "btnAddAnimal", umain_rstabsaddanimal, uvoAnimals},
    {"tsWares", "btnAddWares", umain_rstabswares, uvoWare},
    {"tsWares", "btnAddWaresToSecond", umain_rstabswaressecond, uvoWareToSecond},
    {"tsWares", "btnAddWaresToAll", umain_rstabswaresall, uvoWareToAll},
    {"tsWares", "btnAddWeapons", umain_rstabsweapons, uvoWeapon},
    {"tsAI", "btnAINoBuild", umain_rstabsdontbuild, uvoAINoBuild},
    {"tsAI", "btnAIStartPosition", umain_rstabsstartposition, uvoAIStartPosition},
    {"tsAI", "btnAIRecrutCounter", umain_rstabsrecruttimer, uvoAIRecruitTimer},
    {"tsAI", "btnAIMaxRecruts", umain_rstabsmaxrecruts, uvoAIMaxRecruits},
    {"tsAI", "btnAIMaxSerfs", umain_rstabsmaxserfs, uvoAIMaxSerfs},
    {"tsAI", "btnAIMaxLabours", umain_rstabsmaxlabours, uvoAIMaxLabours},
    {"tsAI", "btnAIMaxTroups", umain_rstabsmaxtroups, uvoAIMaxTroops},
    {"tsAI", "btnAITownDefence", umain_rstabstowndefence, uvoAITownDefence},
    {"tsAIMilitary", "btnAIMDefence", umain_rstabsdefence, uvoAIDefence},
    {"tsAIMilitary", "btnAIMTroupParams", umain_rstabstroupformation, uvoDefenceFormation},
    {"tsAIMilitary", "btnAIMAttack", umain_rstabsattack, uvoAIAttack},
}};

constexpr int PaletteButtonHeight = 33;
constexpr int PaletteIconSize = 24;

} // namespace

std::span<const TPaletteButtonEntry> PaletteButtonEntries() {
    return PaletteButtonTable;
}

QPushButton* TfrmUlvEd::PaletteButton(QStringView name) const {
    for (QPushButton* button : PaletteButtons)
        if (button->objectName() == name)
            return button;
    return nullptr;
}

QWidget* TfrmUlvEd::BuildScriptPage() {
    tsScript = new QWidget(this);
    tsScript->setObjectName(u"tsScript"_s);
    auto* layout = new QVBoxLayout(tsScript);
    layout->setContentsMargins(1, 2, 3, 0);
    layout->setSpacing(2);

    pcMissionEditor = new QTabWidget(tsScript);
    pcMissionEditor->setObjectName(u"pcMissionEditor"_s);
    pcMissionEditor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (const TPalettePage& palettePage : PalettePages()) {
        auto* page = new QWidget(pcMissionEditor);
        page->setObjectName(QString::fromLatin1(palettePage.ObjectName));
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        auto* buttons = new QWidget;
        auto* row = new QHBoxLayout(buttons);
        // The Mission page's buttons start at its left edge, the others 1 pixel in.
        const bool mission = page->objectName() == u"tsMission";
        row->setContentsMargins(mission ? 0 : 1, 1, 1, 1);
        row->setSpacing(2);
        for (const TPaletteButtonEntry& def : PaletteButtonTable) {
            if (QLatin1StringView(def.Page) != page->objectName())
                continue;
            auto* button = new QPushButton(buttons);
            button->setObjectName(QString::fromLatin1(def.Name));
            button->setIcon(QIcon(QPixmap::fromImage(WindowPicture(button->objectName()))));
            button->setIconSize(QSize(PaletteIconSize, PaletteIconSize));
            button->setFixedHeight(PaletteButtonHeight);
            row->addWidget(button);
            PaletteButtons.push_back(button);
        }
        row->addStretch(1);
        pageLayout->addWidget(new TPaletteStrip(buttons, page));
        pcMissionEditor->addTab(page, QString());
        if (mission)
            tsMission = page;
    }

    editor_ = new TScriptEditor(tsScript);
    connect(Editor(), &TScriptEditor::cursorPositionChanged, this,
            Guarded(u"Caret Position"_s, [this] { ShowCaretPosition(); }));

    pmSynEdit = new QMenu(Editor());
    pmSynEdit->setObjectName(u"pmSynEdit"_s);
    editLinePopupItem_ = pmSynEdit->addAction(QString());
    editLinePopupItem_->setObjectName(u"pmiEditLine"_s);
    pmSynEdit->setDefaultAction(editLinePopupItem_);
    connect(Editor(), &TScriptEditor::customContextMenuRequested, this,
            [this](const QPoint& at) { pmSynEdit->popup(Editor()->mapToGlobal(at)); });

    sbStatusBarScript = new TStatusPanels(
        u"sbStatusBarScript"_s,
        {{100, u"Carrot Location"_s}, {100, u"Modified"_s}, {200, u"File Editing"_s}}, tsScript);

    layout->addWidget(pcMissionEditor);
    layout->addWidget(Editor(), 1);
    layout->addWidget(sbStatusBarScript);
    return tsScript;
}

void TfrmUlvEd::ShowCaretPosition() {
    sbStatusBarScript->SetPanelText(0, QString::number(Editor()->CaretRow()) + u": "_s +
                                           QString::number(Editor()->CaretColumn()));
}

} // namespace ulv
