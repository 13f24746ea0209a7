// The Map page: the map file row, the left panel, the map area, the status bar and the hint
// panel; the handlers of the map file row and the left panel's pages, the tree panel's requests
// to the map, and the map's part in the loading display and in Show Last Hint.

#include "MainWindow.h"

#include "AppServices.h"
#include "MapOptions.h"
#include "SlotGuard.h"
#include "StatusPanels.h"
#include "art/ImageList.h"
#include "art/WindowPictures.h"
#include "i18n/Strings.h"
#include "map/MapMouse.h"
#include "map/MapPage.h"
#include "map/MapPictures.h"
#include "map/MapScroll.h"
#include "map/MissionMap.h"
#include "map/Placing.h"
#include "mission/MissionData.h"
#include "mission/TreeOps.h"
#include "platform/GamePath.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

// The application's style with less room beside a tab's text.
class TNarrowTabStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? std::min(value, 10) : value;
    }
};

// Calls back on every mouse move that reaches a watched widget.
class TMouseMoveWatcher : public QObject {
  public:
    TMouseMoveWatcher(std::function<void()> moved, QObject* parent)
        : QObject(parent), moved_(std::move(moved)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove)
            moved_();
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> moved_;
};

} // namespace

QWidget* TfrmUlvEd::BuildMapPage() {
    using enum TRs;
    tsGUI = new QWidget(this);
    tsGUI->setObjectName(u"tsGUI"_s);
    auto* layout = new QVBoxLayout(tsGUI);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(3);

    // The map file row.
    auto* fileRow = new QHBoxLayout;
    fileRow->setSpacing(1);
    edtMapFile = new QLineEdit(tsGUI);
    edtMapFile->setObjectName(u"edtMapFile"_s);
    edtMapFile->setMinimumWidth(464);
    connect(edtMapFile, &QLineEdit::returnPressed, this,
            Guarded(u"Load Map"_s, [this] { btnLoadMapClick(); }));
    btnBrowse = new QPushButton(tsGUI);
    btnBrowse->setObjectName(u"btnBrowse"_s);
    btnBrowse->setIcon(QIcon(QPixmap::fromImage(WindowPicture(u"btnBrowse"))));
    btnBrowse->setMinimumWidth(88);
    connect(btnBrowse, &QPushButton::clicked, this,
            Guarded(u"Browse Map"_s, [this] { btnBrowseClick(); }));
    btnLoadMap = new QPushButton(u"Load Map (invisible)"_s, tsGUI);
    btnLoadMap->setObjectName(u"btnLoadMap"_s);
    btnLoadMap->hide();
    connect(btnLoadMap, &QPushButton::clicked, this,
            Guarded(u"Load Map"_s, [this] { btnLoadMapClick(); }));
    fileRow->addWidget(edtMapFile);
    fileRow->addWidget(btnBrowse);
    fileRow->addWidget(btnLoadMap);
    fileRow->addStretch(1);
    layout->addLayout(fileRow);

    // What is selected on the map.
    auto* selectedRow = new QHBoxLayout;
    selectedRow->setContentsMargins(1, 0, 0, 0);
    selectedRow->setSpacing(10);
    lblSelected = new QLabel(u"Selected: None"_s, tsGUI);
    lblSelected->setObjectName(u"lblSelected"_s);
    itemsOnTileLabel_ = new QLabel(u"0 items on tile"_s, tsGUI);
    itemsOnTileLabel_->setObjectName(u"lblNumObjectsOnSqaure"_s);
    selectedRow->addWidget(lblSelected);
    selectedRow->addWidget(itemsOnTileLabel_);
    selectedRow->addStretch(1);
    layout->addLayout(selectedRow);

    // The left panel, the map and, while loading, the loading and hint labels.
    auto* body = new QHBoxLayout;
    body->setSpacing(3);
    // The panel stays at the left also while the map area is hidden.
    body->addWidget(BuildLeftPanel(), 0, Qt::AlignLeft);

    sbMap = new TMapView(mapData_, tsGUI);
    sbMap->hide();
    connect(sbMap, &TMapView::Scrolled, this, Guarded(u"Map Paint"_s, [this] { sbMapPaint(); }));
    connect(sbMap, &TMapView::Resized, this, Guarded(u"Map Resize"_s, [this] { sbMapResize(); }));
    body->addWidget(sbMap, 1);
    hintPanel_ = new THintPanel(Locations().ProgramFolder, tsGUI);
    body->addWidget(hintPanel_, 1);
    layout->addLayout(body, 1);

    stbGUI = new TStatusPanels(u"stbGUI"_s,
                               {{100, u"Height:"_s},
                                {100, u"Width:"_s},
                                {120, u"Cursor   X:  Y:"_s},
                                {100, u"Modified"_s},
                                {50, u"Location"_s}},
                               tsGUI);
    layout->addWidget(stbGUI);

    BuildMapPopup();
    LinkMapView();
    return tsGUI;
}

void TfrmUlvEd::LinkMapView() {
    sbMap->SetErrorSink(services_.get());
    connect(sbMap, &TMapView::MinimapChanged, this, [this](QRect outline) {
        imMiniMap->SetViewOutline(outline);
        imMiniMap->update();
    });
    connect(sbMap, &TMapView::SelectionLabelsChanged, this,
            [this](const QString& selected, const QString& itemsOnTile) {
                lblSelected->setText(selected);
                itemsOnTileLabel_->setText(itemsOnTile);
            });
    connect(sbMap, &TMapView::TeamPaletteChanged, this, &TfrmUlvEd::ShowTeamPalette);
    connect(sbMap, &TMapView::CursorTextChanged, this,
            [this](const QString& text) { stbGUI->SetPanelText(2, text); });
    connect(sbMap, &TMapView::PopupRequested, this, &TfrmUlvEd::ShowMapPopup);
    connect(sbMap, &TMapView::EditRequested, this, [this] { treePanel_->EditSelectedItem(); });
    connect(sbMap, &TMapView::DeleteRequested, this, [this] { treePanel_->DeleteSelectedItem(); });
    connect(sbMap, &TMapView::Modified, this, [this] { SetFileHasSaved(false); });
    connect(sbMap, &TMapView::PlacingModeSwitched, this, [this] { MovePaletteFrame(); });
    // The choices the map's mouse and placing read follow their controls.
    const auto push = [this] { PushMapViewChoices(); };
    connect(optionsPage_, &TMapOptionsPage::ScrollSpeedChosen, this, push);
    connect(optionsPage_, &TMapOptionsPage::AutoScrollChosen, this, push);
    connect(pcMapItems, &QTabWidget::currentChanged, this, push);
    connect(villagePage_, &TMapVillagePage::PaletteChoiceChanged, this, push);
    connect(villagePage_, &TMapVillagePage::TeamTextChanged, this, push);
    sbMap->SetActive(StartupDone);
    PushMapViewChoices();
    sbMap->UpdateMinimap();

    connect(imMiniMap, &TMinimapView::Pressed, this, [this](QPoint pixel) {
        GuardSlot(*services_, u"Minimap Mouse Down"_s, [&] { imMiniMapMouseDown(pixel); });
    });
    connect(imMiniMap, &TMinimapView::Moved, this, [this](QPoint pixel) {
        GuardSlot(*services_, u"Minimap Mouse Move"_s, [&] { imMiniMapMouseMove(pixel); });
    });
    connect(imMiniMap, &TMinimapView::Released, this,
            Guarded(u"Minimap Mouse Up"_s, [this] { imMiniMapMouseUp(); }));

    // Moves over the left panel and its pages stop the edge scrolling.
    auto* watcher = new TMouseMoveWatcher(
        [this] {
            GuardSlot(*services_, u"Left Panel Mouse Move"_s, [this] { pcMapItemsMouseMove(); });
        },
        this);
    const std::array<QWidget*, 7> parts = {pnlLeftTab,
                                           pcMapItems,
                                           treePanel_,
                                           optionsPage_,
                                           villagePage_,
                                           &optionsPage_->Content(),
                                           &villagePage_->Content()};
    for (QWidget* part : parts) {
        part->setMouseTracking(true);
        part->installEventFilter(watcher);
    }
}

void TfrmUlvEd::PushMapViewChoices() {
    if (!sbMap)
        return;
    const TMapTabOptions options = optionsPage_->Options();
    sbMap->SetScrollSpeed(options.ScrollSpeed);
    sbMap->SetAutoScroll(options.AutoScroll);
    sbMap->SetAutoCenter(options.AutoCenter);
    sbMap->SetPlacingActive(pcMapItems->currentWidget() == villagePage_);
    sbMap->SetPlacingTeamChoice(villagePage_->TeamIndex(), villagePage_->TeamText());
    sbMap->SetMultiplayerSection(villagePage_->MultiplayerSection());
}

void TfrmUlvEd::ShowTeamPalette(const TTeamPalette& palette) {
    villagePage_->ShowTeamPalette(palette);
    optionsPage_->EnableTeams(palette.TeamExists);
    PushMapViewChoices();
}

QWidget* TfrmUlvEd::BuildLeftPanel() {
    using enum TRs;
    pnlLeftTab = new QWidget(tsGUI);
    pnlLeftTab->setObjectName(u"pnlLeftTab"_s);
    pnlLeftTab->setFixedWidth(TMapTabOptions().LeftPanelWidth);
    // The panel is narrow: its pages use a small font, as the window's 8 point font was.
    QFont small = pnlLeftTab->font();
    if (small.pointSizeF() > 8.0)
        small.setPointSizeF(8.0);
    pnlLeftTab->setFont(small);
    auto* layout = new QVBoxLayout(pnlLeftTab);
    layout->setContentsMargins(0, 0, 0, 1);
    layout->setSpacing(3);

    // The minimap sits at the panel's top-left corner, one pixel per tile.
    imMiniMap = new TMinimapView(mapData_, pnlLeftTab);
    imMiniMap->setObjectName(u"imMiniMap"_s);
    layout->addWidget(imMiniMap, 0, Qt::AlignLeft);

    pcMapItems = new QTabWidget(pnlLeftTab);
    pcMapItems->setObjectName(u"pcMapItems"_s);
    pcMapItems->setUsesScrollButtons(true);
    // Narrow tabs, so that the three pages' tabs fit the panel's width.
    auto* narrowTabs = new TNarrowTabStyle;
    narrowTabs->setParent(pcMapItems);
    pcMapItems->tabBar()->setStyle(narrowTabs);
    pcMapItems->addTab(BuildTreePage(), QString());
    optionsPage_ = new TMapOptionsPage(pnlLeftTab);
    connect(optionsPage_, &TMapOptionsPage::PanelWidthChosen, this, [this](int width) {
        GuardSlot(*services_, u"Panel Width"_s, [&] { sePanelWidthChange(width); });
    });
    connect(optionsPage_, &TMapOptionsPage::ScrollSpeedChosen, this,
            Guarded(u"Scroll Speed"_s, [this] { seScrollSpeedChange(); }));
    connect(optionsPage_, &TMapOptionsPage::AutoScrollChosen, this, [this](bool autoScroll) {
        GuardSlot(*services_, u"Auto Scroll"_s, [&] { cbAutoScrollChange(autoScroll); });
    });
    connect(optionsPage_, &TMapOptionsPage::FiltersChosen, this,
            Guarded(u"Display Options"_s, [this] { cbTeamChange(); }));
    pcMapItems->addTab(optionsPage_, QString());
    villagePage_ = new TMapVillagePage(pnlLeftTab);
    connect(villagePage_, &TMapVillagePage::PaletteChoiceChanged, this,
            Guarded(u"Display Options"_s, [this] { cbTeamChange(); }));
    connect(villagePage_, &TMapVillagePage::PictureClicked, this, [this](std::size_t picture) {
        GuardSlot(*services_, u"Village Palette"_s, [&] { imgVPRoadClick(picture); });
    });
    pcMapItems->addTab(villagePage_, QString());
    pcMapItems->setCurrentWidget(treePanel_);
    connect(pcMapItems, &QTabWidget::currentChanged, this,
            Guarded(u"Map Items Change"_s, [this] { pcMapItemsChange(); }));
    layout->addWidget(pcMapItems, 1);
    return pnlLeftTab;
}

void TfrmUlvEd::BuildMapPopup() {
    // The map markers' popup; its captions stay English.
    pmMap = new QMenu(this);
    pmMap->setObjectName(u"pmMap"_s);
    const auto item = [&](QAction*& field, const char* name, const QString& caption, int icon) {
        field = pmMap->addAction(caption);
        field->setObjectName(QString::fromLatin1(name));
        field->setIcon(QIcon(QPixmap::fromImage(ilPM().Image(icon))));
    };
    item(mmiProperties, "mmiProperties", u"Properties"_s, 8);
    item(mmiDelete, "mmiDelete", u"Delete"_s, 4);
    item(mmiCycle, "mmiCycle", u"Cycle to next item"_s, 10);
    connect(pmMap, &QMenu::aboutToShow, this, Guarded(u"Map Popup"_s, [this] { pmMapPopup(); }));
    connect(mmiProperties, &QAction::triggered, this,
            Guarded(u"Properties"_s, [this] { mmiPropertiesClick(); }));
    connect(mmiDelete, &QAction::triggered, this,
            Guarded(u"Delete"_s, [this] { mmiDeleteClick(); }));
    connect(mmiCycle, &QAction::triggered, this, Guarded(u"Cycle"_s, [this] { mmiCycleClick(); }));
}

// ---- Handlers --------------------------------------------------------------------------------

void TfrmUlvEd::AttachMapView(TMissionData& mission) {
    MapOf(mission).MapHooks = sbMap;
    sbMap->SetMission(&mission);
    // A new mission starts without a placing mode; with the Village page shown, the palette's
    // choice applies to it as well.
    if (pcMapItems->currentWidget() == villagePage_)
        ChoosePalettePicture(mission, VillagePalette[villagePage_->FramedPicture()]);
}

void TfrmUlvEd::btnLoadMapClick() {
    ShowGameMap(edtMapFile->text(), &Prompts());
}

bool TfrmUlvEd::ShowGameMap(const QString& path, TPrompts* prompts) {
    if (!LoadGameMap(mapData_, &Mission(), path, prompts, MapPictures()))
        return false;
    stbGUI->SetPanelText(0, MapWidthText(mapData_));
    stbGUI->SetPanelText(1, MapHeightText(mapData_));
    sbMap->SetNoMapText(QString());
    sbMap->ShowMapFromStart();
    return true;
}

void TfrmUlvEd::ShowNoGameMap(const QString& name) {
    UnloadGameMap(mapData_, &Mission());
    edtMapFile->setText(name);
    sbMap->SetNoMapText(NoMapText(name));
    stbGUI->SetPanelText(0, MapWidthText(mapData_));
    stbGUI->SetPanelText(1, MapHeightText(mapData_));
    sbMap->ShowMapFromStart();
}

void TfrmUlvEd::btnBrowseClick() {
    TFileDialogRequest request = OpenDialogMapFile;
    // The shown map's folder, else the game's map folder. The choice is only shown: the
    // mission's map name stays as it is.
    if (!mapData_.FileName.isEmpty() && QFileInfo(mapData_.FileName).dir().exists())
        request.InitialDir = QDir::toNativeSeparators(QFileInfo(mapData_.FileName).absolutePath());
    else
        request.InitialDir =
            ResolveGamePath(UlvDir(), u"data\\mission\\sMaps"_s).value_or(UlvDir());
    const std::optional<QString> name = Prompts().OpenFileName(request);
    if (!name)
        return;
    edtMapFile->setText(*name);
    btnLoadMapClick();
}

void TfrmUlvEd::pcMapItemsChange() {
    if (IgnoreMapItemsChange)
        return;
    // The Village page places roads at first; the other pages place nothing.
    if (pcMapItems->currentWidget() == villagePage_)
        imgVPRoadClick(0);
    else
        SetPlacingMode(Mission(), plNone);
    MapOf(Mission()).RefreshMap();
}

void TfrmUlvEd::pcMapItemsMouseMove() {
    LeftPanelMouseMove(mapData_, Mission());
    sbMap->UpdateScrollTimer();
}

void TfrmUlvEd::imMiniMapMouseDown(QPoint pixel) {
    MinimapDragging = true;
    sbMap->SetScrollPosition(
        MinimapPressScroll(mapData_, pixel, sbMap->ScrollPosition(), sbMap->viewport()->size()));
}

void TfrmUlvEd::imMiniMapMouseMove(QPoint pixel) {
    pcMapItemsMouseMove();
    if (MinimapDragging)
        sbMap->SetScrollPosition(
            MinimapDragScroll(mapData_, pixel, sbMap->ScrollPosition(), sbMap->viewport()->size()));
}

void TfrmUlvEd::imMiniMapMouseUp() {
    MinimapDragging = false;
}

void TfrmUlvEd::ShowMapPopup(const TMapPopup& popup, QPoint globalPos) {
    mapPopup_ = popup;
    pmMapPopup();
    // The menu does not wait for a choice: its items act on the popup's tile later.
    pmMap->popup(globalPos);
}

void TfrmUlvEd::pmMapPopup() {
    mapPopup_ = MapPopupState(Mission(), mapPopup_.X, mapPopup_.Y);
    mmiProperties->setEnabled(mapPopup_.Properties);
    mmiDelete->setEnabled(mapPopup_.Delete);
    mmiCycle->setEnabled(mapPopup_.Cycle);
}

void TfrmUlvEd::mmiPropertiesClick() {
    PopupProperties(Mission(), mapPopup_);
}

void TfrmUlvEd::mmiDeleteClick() {
    PopupDelete(Mission(), mapPopup_);
}

void TfrmUlvEd::mmiCycleClick() {
    PopupCycle(Mission(), mapPopup_);
}

void TfrmUlvEd::sbMapPaint() {
    const QPoint scroll = sbMap->ScrollPosition();
    LastScrollLeft = scroll.x();
    LastScrollTop = scroll.y();
}

void TfrmUlvEd::sbMapResize() {
    if (!StartupDone)
        return;
    sbMap->UpdateMinimap();
}

// ---- The tree panel's requests ----------------------------------------------------------------

void TfrmUlvEd::SetLeftPanelExpanded(bool expanded) {
    if (expanded) {
        // The panel takes the map's room; the tree pages go over the minimap.
        const int width = sbMap->geometry().right() + 1 - pnlLeftTab->x();
        sbMap->setMaximumWidth(0);
        imMiniMap->hide();
        pnlLeftTab->setFixedWidth(std::max(width, pnlLeftTab->width()));
        return;
    }
    pnlLeftTab->setFixedWidth(optionsPage_->Options().LeftPanelWidth);
    imMiniMap->show();
    sbMap->setMaximumWidth(QWIDGETSIZE_MAX);
}

void TfrmUlvEd::CenterMapOn(const TGenericMissionObject& object) {
    sbMap->SetScrollPosition(CenterScrollPosition(object, sbMap->viewport()->size()));
}

// ---- The hint panel ---------------------------------------------------------------------------

void TfrmUlvEd::ShowLoadingDisplay(bool shown) {
    sbMap->setVisible(!shown);
    pnlLeftTab->setVisible(!shown);
    hintPanel_->SetLoading(shown);
}

void TfrmUlvEd::mmiShowLastHintClick() {
    pcMain->setCurrentWidget(tsGUI);
    // The user chose to stay on the Script page rather than lose lines of it.
    if (pcMain->currentWidget() != tsGUI)
        return;
    sbMap->hide();
    pnlLeftTab->hide();
    hintPanel_->ShowLastHint();
}

void TfrmUlvEd::btnCloseHintClick() {
    hintPanel_->ShowHint(false);
    sbMap->show();
    pnlLeftTab->show();
}

} // namespace ulv
