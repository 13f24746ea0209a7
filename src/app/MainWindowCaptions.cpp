// The main window's translatable captions.

#include "MainWindow.h"

#include "MapOptions.h"
#include "StatusPanels.h"
#include "forms/ButtonWidth.h"
#include "i18n/Strings.h"
#include "map/MapMouse.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

void SetTabText(QTabWidget* tabs, QWidget* page, const QString& text) {
    tabs->setTabText(tabs->indexOf(page), text);
}

} // namespace

QPushButton* TfrmUlvEd::AutoSizeButton(QPushButton* button) {
    // The width follows the caption; a font that needs more room than the rule gives gets it,
    // so no caption is cut.
    const int rule = AutoSizeButtonWidth(button->objectName(), button->text());
    button->setFixedWidth(std::max(rule, button->sizeHint().width()));
    return button;
}

void TfrmUlvEd::Retranslate() {
    using enum TRs;

    // The Edit menu and the editor's popup.
    mmiEdit->setTitle(Rs(umain_rsmenuedit));
    editLineMenuItem_->setText(Rs(umain_rsmenueditcurrentline));
    mmiUndo->setText(Rs(umain_rsmenueditundo));
    mmiRedo->setText(Rs(umain_rsmenueditredo));
    mmiCut->setText(Rs(umain_rsmenueditcut));
    mmiCopy->setText(Rs(umain_rsmenueditcopy));
    mmiPaste->setText(Rs(umain_rsmenueditpaste));
    mmiSelectAll->setText(Rs(umain_rsmenueditselectall));
    mmiFind->setText(Rs(umain_rsmenueditfind));
    mmiFindNext->setText(Rs(umain_rsmenueditfindnext));
    mmiFindLast->setText(Rs(umain_rsmenueditfindprevious));
    mmiReplace->setText(Rs(umain_rsmenueditreplace));
    editLinePopupItem_->setText(Rs(umain_rsmenueditcurrentline));

    // The palette's pages and buttons.
    const std::array<std::pair<const char*, TRs>, 8> pages = {{
        {"tsMission", umain_rstabmission},
        {"tsTeams", umain_rstabteams},
        {"tsVillage", umain_rstabvillage},
        {"tsTroops", umain_rstabtroops},
        {"tsUnits", umain_rstabunits},
        {"tsWares", umain_rstabwares},
        {"tsAI", umain_rstabai},
        {"tsAIMilitary", umain_rstabaimilirary},
    }};
    for (const auto& [name, caption] : pages)
        SetTabText(pcMissionEditor, pcMissionEditor->findChild<QWidget*>(QString::fromLatin1(name)),
                   Rs(caption));
    const std::span<const TPaletteButtonEntry> defs = PaletteButtonEntries();
    for (std::size_t i = 0; i < defs.size(); ++i)
        PaletteButtons[qsizetype(i)]->setText(Rs(defs[i].Caption));
    // The palette ends on its Mission page.
    pcMissionEditor->setCurrentWidget(tsMission);

    SetTabText(pcMain, tsScript, Rs(umain_rsscript));
    SetTabText(pcMain, tsGUI, Rs(umain_rsmap));

    for (QPushButton* button : PaletteButtons)
        AutoSizeButton(button);

    fileActions_->Retranslate();
    treePanel_->Retranslate();
    mapPage_->Retranslate();
}

} // namespace ulv
