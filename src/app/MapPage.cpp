// The Map page: the map file row, the left panel, the map area, the status bar and the loading
// and hint labels; the handlers of the map file row and the left panel's pages.

#include "MainWindow.h"

#include "AppServices.h"
#include "StatusPanels.h"
#include "art/ImageList.h"
#include "art/WindowPictures.h"
#include "i18n/Strings.h"
#include "map/MapPage.h"
#include "map/MapPictures.h"
#include "mission/MissionData.h"
#include "platform/GamePath.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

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
    lblNumObjectsOnSqaure = new QLabel(u"0 items on tile"_s, tsGUI);
    lblNumObjectsOnSqaure->setObjectName(u"lblNumObjectsOnSqaure"_s);
    selectedRow->addWidget(lblSelected);
    selectedRow->addWidget(lblNumObjectsOnSqaure);
    selectedRow->addStretch(1);
    layout->addLayout(selectedRow);

    // The left panel, the map and, while loading, the loading and hint labels.
    auto* body = new QHBoxLayout;
    body->setSpacing(3);
    // The panel stays at the left also while the map area is hidden.
    body->addWidget(BuildLeftPanel(), 0, Qt::AlignLeft);

    sbMap = new TMapView(mapData_, tsGUI);
    sbMap->hide();
    TMapView::TControls controls;
    controls.MiniMap = imMiniMap;
    controls.Selected = lblSelected;
    controls.ItemsOnTile = lblNumObjectsOnSqaure;
    controls.Team = cbTeam;
    controls.TeamBoxes = cbTeams;
    controls.MultiplayerSectionLabel = lblMultiplayerSection;
    controls.MultiplayerSection = cbMultiplayerSection;
    sbMap->SetControls(controls);
    connect(sbMap, &TMapView::Scrolled, this, Guarded(u"Map Paint"_s, [this] { sbMapPaint(); }));
    connect(sbMap, &TMapView::Resized, this, Guarded(u"Map Resize"_s, [this] { sbMapResize(); }));
    body->addWidget(sbMap, 1);
    body->addWidget(BuildHintPanel(), 1);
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
    tmrScroll = new QTimer(this);
    tmrScroll->setObjectName(u"tmrScroll"_s);
    tmrScroll->setInterval(20);
    return tsGUI;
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
    pcMapItems->addTab(BuildOptionsPage(), QString());
    pcMapItems->addTab(BuildVillagePage(), QString());
    pcMapItems->setCurrentWidget(tsTreeView);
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
}

// ---- Handlers --------------------------------------------------------------------------------

void TfrmUlvEd::AttachMapView(TMissionData& mission) {
    mission.MapHooks = sbMap;
    sbMap->SetMission(&mission);
}

void TfrmUlvEd::btnLoadMapClick() {
    if (!LoadGameMap(mapData_, mission_.get(), edtMapFile->text(), &Prompts(), MapPictures()))
        return;
    stbGUI->SetPanelText(0, MapWidthText(mapData_));
    stbGUI->SetPanelText(1, MapHeightText(mapData_));
    sbMap->ShowMapFromStart();
}

void TfrmUlvEd::btnBrowseClick() {
    TFileDialogRequest request = OpenDialogMapFile;
    request.InitialDir = ResolveGamePath(UlvDir(), u"data\\mission\\sMaps"_s).value_or(UlvDir());
    const std::optional<QString> name = Prompts().OpenFileName(request);
    if (!name)
        return;
    edtMapFile->setText(*name);
    btnLoadMapClick();
}

void TfrmUlvEd::pcMapItemsChange() {
    if (IgnoreMapItemsChange)
        return;
    // The map view chooses the placing mode of the shown page here.
    mission_->RefreshMap();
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

} // namespace ulv
