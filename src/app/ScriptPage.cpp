// The Script page: the command palette, the script editor with its popup menu, the page's
// status bar, the Edit menu and the captions.

#include "ScriptPage.h"

#include "FindForm.h"
#include "MenuItems.h"
#include "PaletteStrip.h"
#include "PiecewiseStyle.h"
#include "ReplaceForm.h"
#include "ScriptEditor.h"
#include "ScriptLineBuffer.h"
#include "SlotGuard.h"
#include "StatusPanels.h"
#include "WindowDialogRunner.h"
#include "art/WindowPictures.h"
#include "document/MissionDocument.h"
#include "editing/Palette.h"
#include "editing/ScriptCommands.h"
#include "forms/ButtonWidth.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

using enum TRs;

// The rows must stay grouped by page, in the order PalettePages() gives the pages, and each Page
// must name one of them: BuildPalette collects the buttons page by page, and Retranslate then
// pairs button i with row i to set its caption. A row placed out of its group would shift the
// captions of other buttons.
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
// Leaves 33 - 24 = 9 pixels of the button's height around the icon.
constexpr int PaletteIconSize = 24;

} // namespace

// The span points at the constant table itself, so it stays valid for the whole run.
std::span<const TPaletteButtonEntry> PaletteButtonEntries() {
    return PaletteButtonTable;
}

// The order of the steps matters. The palette, editor, popup and status bar come first because the
// layout takes them; the Edit menu and popup item must exist before BuildScriptCommands connects
// them, and that call also needs the editor and the palette buttons.
TScriptPage::TScriptPage(TMissionDocument& document, TScriptPageHost& host, TFormPrompts& prompts,
                         QWidget* parent)
    : QWidget(parent), document_(document), host_(host), prompts_(prompts) {
    setObjectName(u"tsScript"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 2, 3, 0);
    layout->setSpacing(2);

    BuildPalette();

    editor_ = new TScriptEditor(this);
    DrawScrollBarsInPieces(*editor_);
    connect(editor_, &TScriptEditor::cursorPositionChanged, this,
            Guarded(u"Caret Position"_s, [this] { ShowCaretPosition(); }));

    pmSynEdit = new QMenu(editor_);
    pmSynEdit->setObjectName(u"pmSynEdit"_s);
    editLinePopupItem_ = pmSynEdit->addAction(QString());
    editLinePopupItem_->setObjectName(u"pmiEditLine"_s);
    pmSynEdit->setDefaultAction(editLinePopupItem_);
    // The signal gives a point relative to the editor, while popup() wants a screen position,
    // hence the mapping.
    connect(editor_, &TScriptEditor::customContextMenuRequested, this,
            [this](const QPoint& at) { pmSynEdit->popup(editor_->mapToGlobal(at)); });

    // The Show functions address these panels by position: 0 is the caret, 1 the modified mark, 2
    // the file. A panel added or moved here needs the same change there.
    sbStatusBarScript = new TStatusPanels(
        u"sbStatusBarScript"_s,
        {{100, u"Carrot Location"_s}, {100, u"Modified"_s}, {200, u"File Editing"_s}}, this);

    layout->addWidget(pcMissionEditor);
    // The stretch of 1 gives the editor the spare height; the palette above it has a fixed
    // vertical size policy.
    layout->addWidget(editor_, 1);
    layout->addWidget(sbStatusBarScript);

    BuildEditMenu();
    WireEditCommands();
    BuildScriptCommands();
    // Registered last, so that a change notice finds the widgets it updates already made.
    document_.AddListener(this);
}

TScriptPage::~TScriptPage() {
    // The document outlives the page, so the page has to leave its listener list before its
    // members and child widgets go.
    document_.RemoveListener(this);
}

// One notice can carry several flags, so the panels and the text are handled independently. Either
// of the two panel flags refreshes both panels; without dcScriptText the editor's text, caret and
// view stay untouched.
void TScriptPage::DocumentChanged(TDocumentChanges what) {
    if (what & (dcFileName | dcModified)) {
        const TDocumentState& state = document_.State();
        ShowFileStatus(state.FilePanelText());
        ShowModifiedStatus(state.ModifiedPanelText());
    }
    if (!(what & dcScriptText))
        return;
    // The checks of a page that holds less than it was given compare it with what it was given.
    const bool whole = document_.ScriptTextSaved() ? ShowSavedScript(document_.ScriptUtf8())
                                                   : editor_->SetScriptUtf8(document_.ScriptUtf8());
    // Passes on whether the editor took the whole text, for the saved and the newly set text
    // alike.
    document_.ScriptShown(whole);
}

// The returned function keeps a reference to host_, so the host must outlive the connections made
// with it. The function name is copied in and appears in the error report if the work fails.
std::function<void()> TScriptPage::Guarded(const QString& function, std::function<void()> work) {
    return GuardedBy(host_, function, std::move(work));
}

// Makes one tab per palette page and fills it with the table rows whose Page equals the tab's
// objectName. Tabs and buttons get no text here; Retranslate supplies it.
void TScriptPage::BuildPalette() {
    pcMissionEditor = new QTabWidget(this);
    pcMissionEditor->setObjectName(u"pcMissionEditor"_s);
    DrawFrameInPieces(*pcMissionEditor);
    pcMissionEditor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (const TPalettePage& palettePage : PalettePages()) {
        auto* page = new QWidget(pcMissionEditor);
        // This name is the key for the rest: it selects the page's table rows below, and
        // Retranslate finds the page by it to set the tab's title.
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
            // The button's objectName also selects its picture, so renaming a button in the table
            // changes which picture is asked for.
            button->setIcon(QIcon(QPixmap::fromImage(WindowPicture(button->objectName()))));
            button->setIconSize(QSize(PaletteIconSize, PaletteIconSize));
            button->setFixedHeight(PaletteButtonHeight);
            row->addWidget(button);
            // Appended in the order of creation, which Retranslate relies on when it indexes this
            // list by table row.
            paletteButtons_.push_back(button);
        }
        // The stretch takes the width left over, so the buttons stay together at the left.
        row->addStretch(1);
        pageLayout->addWidget(new TPaletteStrip(buttons, page));
        pcMissionEditor->addTab(page, QString());
        // Remembered for ShowFirstPalettePage, which selects this page by pointer and not by tab
        // index.
        if (mission)
            tsMission = page;
    }
}

// Only creates the items and their keys. The captions come from Retranslate, and Edit Current Line
// is connected in BuildScriptCommands. Undo and Redo are given no key here.
void TScriptPage::BuildEditMenu() {
    mmiEdit = NamedMenu(this, "mmiEdit");
    editLineMenuItem_ = NamedItem(mmiEdit, "mmiEditLine", QKeySequence(u"Ctrl+E"_s));
    mmiEdit->addSeparator();
    mmiUndo = NamedItem(mmiEdit, "mmiUndo");
    mmiRedo = NamedItem(mmiEdit, "mmiRedo");
    mmiEdit->addSeparator();
    mmiCut = NamedItem(mmiEdit, "mmiCut", QKeySequence(u"Ctrl+X"_s));
    mmiCopy = NamedItem(mmiEdit, "mmiCopy", QKeySequence(u"Ctrl+C"_s));
    mmiPaste = NamedItem(mmiEdit, "mmiPaste", QKeySequence(u"Ctrl+V"_s));
    mmiSelectAll = NamedItem(mmiEdit, "mmiSelectAll", QKeySequence(u"Ctrl+A"_s));
    mmiEdit->addSeparator();
    mmiFind = NamedItem(mmiEdit, "mmiFind", QKeySequence(u"Ctrl+F"_s));
    mmiFindNext = NamedItem(mmiEdit, "mmiFindNext", QKeySequence(u"F3"_s));
    mmiFindLast = NamedItem(mmiEdit, "mmiFindLast", QKeySequence(u"Shift+F3"_s));
    mmiReplace = NamedItem(mmiEdit, "mmiReplace", QKeySequence(u"Ctrl+R"_s));
}

// Switches the menu's own action, its entry in the menu bar, so the enabled state of the single
// items is left as it is.
void TScriptPage::SetEditMenuEnabled(bool enabled) {
    mmiEdit->menuAction()->setEnabled(enabled);
}

// Compares the names exactly, including case, and returns the first match.
QPushButton* TScriptPage::PaletteButton(QStringView name) const {
    for (QPushButton* button : paletteButtons_)
        if (button->objectName() == name)
            return button;
    return nullptr;
}

void TScriptPage::ShowFirstPalettePage() {
    pcMissionEditor->setCurrentWidget(tsMission);
}

// Row 12 and column 5 show as "12: 5".
void TScriptPage::ShowCaretPosition() {
    sbStatusBarScript->SetPanelText(0, QString::number(editor_->CaretRow()) + u": "_s +
                                           QString::number(editor_->CaretColumn()));
}

void TScriptPage::ShowFileStatus(const QString& text) {
    sbStatusBarScript->SetPanelText(2, text);
}

void TScriptPage::ShowModifiedStatus(const QString& text) {
    sbStatusBarScript->SetPanelText(1, text);
}

// The caret and the first visible line are read before the text is replaced, because the new text
// would otherwise lose them, and are put back afterwards.
bool TScriptPage::ShowSavedScript(const QByteArray& savedUtf8) {
    const TTextPos caret = editor_->CaretPos();
    const int firstVisible = editor_->firstVisibleLine();
    const bool whole = editor_->SetScriptUtf8(savedUtf8);
    const TTextPos kept{std::min<qsizetype>(caret.Line, std::max(0, editor_->LineCount() - 1)),
                        caret.Column};
    editor_->setFirstVisibleLine(firstVisible);
    editor_->SelectText(kept, kept);
    // Called directly, so the panel is right even if the editor reports no caret movement.
    ShowCaretPosition();
    return whole;
}

void TScriptPage::ShowLine(qsizetype line) {
    // The same position as start and end selects nothing and just places the caret.
    editor_->SelectText({line, 0}, {line, 0});
    editor_->setFocus();
}

// Must run once after construction for the tabs, buttons and popup item to have any text, and
// again after each language change. The Find and Replace forms must exist by then, since it ends
// by calling both.
void TScriptPage::Retranslate() {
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
    // Pages are looked up by objectName, so the order of this list need not match the order of the
    // tabs.
    for (const auto& [name, caption] : pages) {
        auto* page = pcMissionEditor->findChild<QWidget*>(QString::fromLatin1(name));
        pcMissionEditor->setTabText(pcMissionEditor->indexOf(page), Rs(caption));
    }
    // Row i belongs to button i: row 7, btnMaxTeams, is the first after the seven Mission buttons
    // and so is paletteButtons_[7]. The list needs a button for each table row, as the index is
    // not checked.
    for (std::size_t i = 0; i < PaletteButtonTable.size(); ++i)
        paletteButtons_[qsizetype(i)]->setText(Rs(PaletteButtonTable[i].Caption));
    // The palette ends on its Mission page.
    ShowFirstPalettePage();
    // Runs after the captions are set, because each button is fitted to the text it now has.
    for (QPushButton* button : paletteButtons_)
        FitButtonToCaption(*button);

    frmFind->Retranslate();
    frmReplace->Retranslate();
}

} // namespace ulv
