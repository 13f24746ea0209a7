// The Map page: its widgets and their wiring, the handlers of the map file row, the left panel's
// pages, the minimap and the map's popup, the tree panel's requests to the map, and the map's
// part in the loading display and in Show Last Hint.

#include "MapPage.h"

#include "FormPrompts.h"
#include "HintPanel.h"
#include "MapOptions.h"
#include "MapView.h"
#include "MinimapView.h"
#include "PiecewiseStyle.h"
#include "SlotGuard.h"
#include "StatusPanels.h"
#include "art/ImageList.h"
#include "art/ImageLists.h"
#include "art/WindowPictures.h"
#include "document/MissionDocument.h"
#include "i18n/Strings.h"
#include "map/MapMouse.h"
#include "map/MapPageActions.h"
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
#include <vector>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

// The row of the selection labels above the map. It places its labels itself, side by side at
// the sizes of their texts: with no layout, a label whose text changes asks only the row to
// place it again, not the layouts above it (which would lay the whole window out again, and the
// tab widgets, the map among them, would repaint all of themselves for a new count on a tile).
class TSelectionRow : public QWidget {
  public:
    static constexpr int Spacing = 10;
    explicit TSelectionRow(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    void Add(QLabel* label) {
        label->setParent(this);
        labels_.push_back(label);
        Place();
    }
    // As wide as the labels are; as high as the highest.
    QSize sizeHint() const override {
        QSize size(1, 0);
        for (const QLabel* label : labels_) {
            const QSize fits = label->sizeHint();
            size = QSize(size.width() + fits.width() + Spacing,
                         std::max(size.height(), fits.height()));
        }
        return size;
    }
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

  protected:
    bool event(QEvent* event) override {
        // A label's text changed its size.
        if (event->type() == QEvent::LayoutRequest)
            Place();
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        Place();
    }

  private:
    void Place() {
        int x = 1;
        for (QLabel* label : labels_) {
            const QSize fits = label->sizeHint();
            label->setGeometry(x, 0, fits.width(), height());
            x += fits.width() + Spacing;
        }
    }
    std::vector<QLabel*> labels_;
};

// The application's style with less room beside a tab's text.
class TNarrowTabStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? std::min(value, 10) : value;
    }
};

// The cursor panel's text while no cursor tile has been shown: at the start, and after a new
// mission or map until the pointer moves over the map.
QString NoCursorText() {
    return u"Cursor   X:  Y:"_s;
}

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

TMapPage::TMapPage(TMissionDocument& document, TMapPageHost& host, QWidget& treePage,
                   const QString& programFolder, QWidget* parent)
    : QWidget(parent), document_(document), mapData_(document.GameMap()), host_(host),
      treePage_(treePage) {
    setObjectName(u"tsGUI"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(3);

    // The map file row.
    auto* fileRow = new QHBoxLayout;
    fileRow->setSpacing(1);
    edtMapFile = new QLineEdit(this);
    edtMapFile->setObjectName(u"edtMapFile"_s);
    edtMapFile->setMinimumWidth(464);
    DrawFrameInPieces(*edtMapFile);
    connect(edtMapFile, &QLineEdit::returnPressed, this,
            Guarded(u"Load Map"_s, [this] { LoadMap(); }));
    btnBrowse = new QPushButton(this);
    btnBrowse->setObjectName(u"btnBrowse"_s);
    btnBrowse->setIcon(QIcon(QPixmap::fromImage(WindowPicture(u"btnBrowse"))));
    btnBrowse->setMinimumWidth(88);
    connect(btnBrowse, &QPushButton::clicked, this,
            Guarded(u"Browse Map"_s, [this] { BrowseMap(); }));
    btnLoadMap = new QPushButton(u"Load Map (invisible)"_s, this);
    btnLoadMap->setObjectName(u"btnLoadMap"_s);
    btnLoadMap->hide();
    connect(btnLoadMap, &QPushButton::clicked, this, Guarded(u"Load Map"_s, [this] { LoadMap(); }));
    fileRow->addWidget(edtMapFile);
    fileRow->addWidget(btnBrowse);
    fileRow->addWidget(btnLoadMap);
    fileRow->addStretch(1);
    layout->addLayout(fileRow);

    // What is selected on the map.
    auto* selectedRow = new TSelectionRow(this);
    lblSelected = new QLabel(u"Selected: None"_s, this);
    lblSelected->setObjectName(u"lblSelected"_s);
    itemsOnTileLabel_ = new QLabel(u"0 items on tile"_s, this);
    itemsOnTileLabel_->setObjectName(u"lblNumObjectsOnSqaure"_s);
    selectedRow->Add(lblSelected);
    selectedRow->Add(itemsOnTileLabel_);
    layout->addWidget(selectedRow);

    // The left panel, the map and, while loading, the loading and hint labels.
    auto* body = new QHBoxLayout;
    body->setSpacing(BodySpacing);
    body_ = body;
    // The panel stays at the left also while the map area is hidden.
    body->addWidget(BuildLeftPanel(treePage), 0, Qt::AlignLeft);

    sbMap = new TMapView(mapData_, this);
    DrawScrollBarsInPieces(*sbMap);
    DrawFrameInPieces(*sbMap);
    sbMap->hide();
    connect(sbMap, &TMapView::Scrolled, this, [this] { lastScroll_ = sbMap->ScrollPosition(); });
    connect(sbMap, &TMapView::Resized, this, Guarded(u"Map Resize"_s, [this] {
                if (active_)
                    sbMap->UpdateMinimap();
            }));
    body->addWidget(sbMap, 1);
    hintPanel_ = new THintPanel(programFolder, this);
    connect(hintPanel_, &THintPanel::CloseClicked, this,
            Guarded(u"Close Hint"_s, [this] { CloseHint(); }));
    body->addWidget(hintPanel_, 1);
    layout->addLayout(body, 1);

    stbGUI = new TStatusPanels(u"stbGUI"_s,
                               {{100, u"Height:"_s},
                                {100, u"Width:"_s},
                                {120, NoCursorText()},
                                {100, u"Modified"_s},
                                {50, u"Location"_s}},
                               this);
    layout->addWidget(stbGUI);

    mapFileDialog_.Title = u"Open Ulvardan Mission File"_s;
    mapFileDialog_.Filter = u"Ulvardan Map File (*.map);;All Files (*)"_s;

    BuildPopup();
    LinkMapView();
    document_.AddListener(this);
}

TMapPage::~TMapPage() {
    document_.RemoveListener(this);
}

void TMapPage::DocumentChanged(TDocumentChanges what) {
    if (!(what & (dcFileName | dcModified)))
        return;
    const TDocumentState& state = document_.State();
    ShowFileStatus(state.FilePanelText());
    ShowModifiedStatus(state.ModifiedPanelText());
}

std::function<void()> TMapPage::Guarded(const QString& function, std::function<void()> work) {
    return GuardedBy(host_, function, std::move(work));
}

void TMapPage::LinkMapView() {
    sbMap->SetErrorSink(&host_.ErrorSink());
    connect(sbMap, &TMapView::MinimapChanged, this, [this](QRect outline) {
        imMiniMap->SetViewOutline(outline);
        imMiniMap->update();
    });
    connect(sbMap, &TMapView::SelectionLabelsChanged, this,
            [this](const QString& selected, const QString& itemsOnTile) {
                // A new text repaints the label and its row only (TSelectionRow).
                lblSelected->setText(selected);
                itemsOnTileLabel_->setText(itemsOnTile);
            });
    connect(sbMap, &TMapView::TeamPaletteChanged, this, &TMapPage::ShowTeamPalette);
    connect(sbMap, &TMapView::CursorTextChanged, this, [this](const QString& text) {
        stbGUI->SetPanelText(2, text.isEmpty() ? NoCursorText() : text);
    });
    connect(sbMap, &TMapView::PopupRequested, this, &TMapPage::ShowPopup);
    connect(sbMap, &TMapView::PlacingModeSwitched, this, [this] { MovePaletteFrame(); });
    // The choices the map's mouse and placing read follow their controls.
    const auto push = [this] { PushMapViewChoices(); };
    connect(optionsPage_, &TMapOptionsPage::ScrollSpeedChosen, this, push);
    connect(optionsPage_, &TMapOptionsPage::AutoScrollChosen, this, push);
    connect(pcMapItems, &QTabWidget::currentChanged, this, push);
    connect(villagePage_, &TMapVillagePage::PaletteChoiceChanged, this, push);
    connect(villagePage_, &TMapVillagePage::TeamTextChanged, this, push);
    sbMap->SetActive(active_);
    PushMapViewChoices();
    sbMap->UpdateMinimap();

    connect(imMiniMap, &TMinimapView::Pressed, this, [this](QPoint pixel) {
        GuardSlot(host_.ErrorSink(), u"Minimap Mouse Down"_s, [&] { MinimapPressed(pixel); });
    });
    connect(imMiniMap, &TMinimapView::Moved, this, [this](QPoint pixel) {
        GuardSlot(host_.ErrorSink(), u"Minimap Mouse Move"_s, [&] { MinimapMoved(pixel); });
    });
    connect(imMiniMap, &TMinimapView::Released, this,
            Guarded(u"Minimap Mouse Up"_s, [this] { minimapDragging_ = false; }));

    // Moves over the left panel and its pages stop the edge scrolling.
    auto* watcher = new TMouseMoveWatcher(
        [this] {
            GuardSlot(host_.ErrorSink(), u"Left Panel Mouse Move"_s,
                      [this] { MouseOverLeftPanel(); });
        },
        this);
    const std::array<QWidget*, 7> parts = {pnlLeftTab,
                                           pcMapItems,
                                           &treePage_,
                                           optionsPage_,
                                           villagePage_,
                                           &optionsPage_->Content(),
                                           &villagePage_->Content()};
    for (QWidget* part : parts) {
        part->setMouseTracking(true);
        part->installEventFilter(watcher);
    }
}

void TMapPage::PushMapViewChoices() {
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

void TMapPage::ShowTeamPalette(const TTeamPalette& palette) {
    villagePage_->ShowTeamPalette(palette);
    optionsPage_->EnableTeams(palette.TeamExists);
    PushMapViewChoices();
}

QWidget* TMapPage::BuildLeftPanel(QWidget& treePage) {
    pnlLeftTab = new QWidget(this);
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
    DrawFrameInPieces(*pcMapItems);
    pcMapItems->setUsesScrollButtons(true);
    // Narrow tabs, so that the three pages' tabs fit the panel's width.
    auto* narrowTabs = new TNarrowTabStyle;
    narrowTabs->setParent(pcMapItems);
    pcMapItems->tabBar()->setStyle(narrowTabs);
    pcMapItems->addTab(&treePage, QString());
    optionsPage_ = new TMapOptionsPage(pnlLeftTab);
    connect(optionsPage_, &TMapOptionsPage::PanelWidthChosen, this, [this](int width) {
        GuardSlot(host_.ErrorSink(), u"Panel Width"_s, [&] { PanelWidthChosen(width); });
    });
    connect(optionsPage_, &TMapOptionsPage::ScrollSpeedChosen, this,
            // The scroll timer reads the value itself.
            Guarded(u"Scroll Speed"_s, [this] { emit OptionsChanged(); }));
    connect(optionsPage_, &TMapOptionsPage::AutoScrollChosen, this, [this](bool autoScroll) {
        GuardSlot(host_.ErrorSink(), u"Auto Scroll"_s, [&] { AutoScrollChosen(autoScroll); });
    });
    connect(optionsPage_, &TMapOptionsPage::FiltersChosen, this,
            Guarded(u"Display Options"_s, [this] { DisplayOptionsChosen(); }));
    pcMapItems->addTab(optionsPage_, QString());
    villagePage_ = new TMapVillagePage(pnlLeftTab);
    connect(villagePage_, &TMapVillagePage::PaletteChoiceChanged, this,
            Guarded(u"Display Options"_s, [this] { DisplayOptionsChosen(); }));
    connect(villagePage_, &TMapVillagePage::PictureClicked, this, [this](std::size_t picture) {
        GuardSlot(host_.ErrorSink(), u"Village Palette"_s, [&] { PalettePictureChosen(picture); });
    });
    pcMapItems->addTab(villagePage_, QString());
    pcMapItems->setCurrentWidget(&treePage);
    connect(pcMapItems, &QTabWidget::currentChanged, this,
            Guarded(u"Map Items Change"_s, [this] { LeftPageChanged(); }));
    layout->addWidget(pcMapItems, 1);
    return pnlLeftTab;
}

void TMapPage::BuildPopup() {
    // The map markers' popup; its captions stay English.
    pmMap = new QMenu(this);
    pmMap->setObjectName(u"pmMap"_s);
    const TImageList& icons = ImageList(TImageListId::PM);
    const auto item = [&](QAction*& field, const char* name, const QString& caption, int icon) {
        field = pmMap->addAction(caption);
        field->setObjectName(QString::fromLatin1(name));
        field->setIcon(QIcon(QPixmap::fromImage(icons.Image(icon))));
    };
    item(mmiProperties, "mmiProperties", u"Properties"_s, 8);
    item(mmiDelete, "mmiDelete", u"Delete"_s, 4);
    item(mmiCycle, "mmiCycle", u"Cycle to next item"_s, 10);
    connect(pmMap, &QMenu::aboutToShow, this, Guarded(u"Map Popup"_s, [this] { RefreshPopup(); }));
    connect(mmiProperties, &QAction::triggered, this,
            Guarded(u"Properties"_s, [this] { PopupProperties(document_.MissionMap(), popup_); }));
    connect(mmiDelete, &QAction::triggered, this,
            Guarded(u"Delete"_s, [this] { PopupDelete(document_.MissionMap(), popup_); }));
    connect(mmiCycle, &QAction::triggered, this,
            Guarded(u"Cycle"_s, [this] { PopupCycle(document_.MissionMap(), popup_); }));
}

// ---- The window's requests ---------------------------------------------------------------------

void TMapPage::AttachMission(TMissionMap& missionMap) {
    missionMap.SetHooks(sbMap);
    sbMap->SetMission(&missionMap);
    if (pcMapItems->currentWidget() == villagePage_)
        ChoosePalettePicture(missionMap, VillagePalette[villagePage_->FramedPicture()]);
}

void TMapPage::DetachMission() {
    sbMap->SetMission(nullptr);
}

void TMapPage::Activate() {
    active_ = true;
    sbMap->SetActive(true);
}

void TMapPage::ShowMap() {
    sbMap->show();
    if (active_)
        sbMap->UpdateMinimap();
}

void TMapPage::ShowTreePage() {
    ignoreLeftPageChange_ = true;
    pcMapItems->setCurrentWidget(&treePage_);
    ignoreLeftPageChange_ = false;
    LeftPageChanged();
}

void TMapPage::EnableLeftPages(bool enabled) {
    pcMapItems->setEnabled(enabled);
}

bool TMapPage::ShowGameMap(const QString& path, TPrompts* prompts) {
    if (!LoadGameMap(mapData_, &document_.MissionMap(), path, prompts, MapPictures()))
        return false;
    stbGUI->SetPanelText(0, MapWidthText(mapData_));
    stbGUI->SetPanelText(1, MapHeightText(mapData_));
    sbMap->SetNoMapText(QString());
    sbMap->ShowMapFromStart();
    return true;
}

void TMapPage::ShowNoGameMap(const QString& name) {
    UnloadGameMap(mapData_, &document_.MissionMap());
    edtMapFile->setText(name);
    sbMap->SetNoMapText(NoMapText(name));
    stbGUI->SetPanelText(0, MapWidthText(mapData_));
    stbGUI->SetPanelText(1, MapHeightText(mapData_));
    sbMap->ShowMapFromStart();
}

void TMapPage::ShowMapFileName(const QString& name) {
    edtMapFile->setText(name);
}

TMapTabOptions TMapPage::Options() const {
    return optionsPage_->Options();
}

void TMapPage::ApplyOptions(const TMapTabOptions& options) {
    optionsPage_->ShowOptions(options);
    PushMapViewChoices();
    pnlLeftTab->setFixedWidth(optionsPage_->Options().LeftPanelWidth);
}

void TMapPage::SetLeftPanelExpanded(bool expanded) {
    if (expanded) {
        // The panel takes the map's room and the gap before it (the map shrinks to nothing and
        // needs no gap); the tree pages go over the minimap. The page keeps its width, and so
        // does the window.
        const int width = sbMap->geometry().right() + 1 - pnlLeftTab->x();
        sbMap->setMaximumWidth(0);
        body_->setSpacing(0);
        imMiniMap->hide();
        pnlLeftTab->setFixedWidth(std::max(width, pnlLeftTab->width()));
        return;
    }
    pnlLeftTab->setFixedWidth(optionsPage_->Options().LeftPanelWidth);
    imMiniMap->show();
    body_->setSpacing(BodySpacing);
    sbMap->setMaximumWidth(QWIDGETSIZE_MAX);
}

void TMapPage::CenterOn(const TGenericMissionObject& object) {
    sbMap->SetScrollPosition(CenterScrollPosition(object, sbMap->viewport()->size()));
}

void TMapPage::SetLoading(bool shown) {
    loading_ = shown;
    hintPanel_->SetLoading(shown);
    ShowMapArea();
}

void TMapPage::ShowHint(bool show) {
    hintPanel_->ShowHint(show);
    ShowMapArea();
}

void TMapPage::ShowLastHint() {
    hintPanel_->ShowLastHint();
    ShowMapArea();
}

void TMapPage::ShowMapArea() {
    const bool away = loading_ || hintPanel_->HintShown();
    sbMap->setVisible(!away);
    pnlLeftTab->setVisible(!away);
}

void TMapPage::ShowFileStatus(const QString& text) {
    stbGUI->SetPanelText(4, text);
}

void TMapPage::ShowModifiedStatus(const QString& text) {
    stbGUI->SetPanelText(3, text);
}

void TMapPage::Retranslate() {
    using enum TRs;
    const auto setTabText = [this](QWidget* page, const QString& text) {
        pcMapItems->setTabText(pcMapItems->indexOf(page), text);
    };
    setTabText(&treePage_, Rs(umain_rstreeview));
    setTabText(optionsPage_, Rs(ureplace_rsoptions));
    setTabText(villagePage_, Rs(umissionobjects_rsvillage));
    hintPanel_->Retranslate();
    optionsPage_->Retranslate();
    villagePage_->Retranslate();
    btnBrowse->setText(Rs(uEditMapFile_rsbtnbrowse));
    // The cursor panel holds the largest coordinates in the running language.
    stbGUI->FitPanel(2, WidestCursorStatusText());
}

// ---- Handlers --------------------------------------------------------------------------------

void TMapPage::LoadMap() {
    ShowGameMap(edtMapFile->text(), &host_.Prompts());
}

void TMapPage::BrowseMap() {
    TFileDialogRequest request = mapFileDialog_;
    const QString& ulvDir = host_.UlvDir();
    // The shown map's folder, else the game's map folder. The choice is only shown: the
    // mission's map name stays as it is.
    if (!mapData_.FileName.isEmpty() && QFileInfo(mapData_.FileName).dir().exists())
        request.InitialDir = QDir::toNativeSeparators(QFileInfo(mapData_.FileName).absolutePath());
    else
        request.InitialDir = ResolveGamePath(ulvDir, u"data\\mission\\sMaps"_s).value_or(ulvDir);
    const std::optional<QString> name = host_.Prompts().OpenFileName(request);
    if (!name)
        return;
    edtMapFile->setText(*name);
    LoadMap();
}

void TMapPage::LeftPageChanged() {
    if (ignoreLeftPageChange_)
        return;
    // The Village page places roads at first; the other pages place nothing. Either way the map
    // presents the change (one operation of the map, ChoosePlacing).
    if (pcMapItems->currentWidget() == villagePage_) {
        PalettePictureChosen(0);
        return;
    }
    ChoosePlacing(document_.MissionMap(), nullptr);
}

void TMapPage::MouseOverLeftPanel() {
    StopEdgeScrollOffMap(mapData_, document_.MissionMap());
    sbMap->UpdateScrollTimer();
}

void TMapPage::MinimapPressed(QPoint pixel) {
    minimapDragging_ = true;
    sbMap->SetScrollPosition(
        MinimapPressScroll(mapData_, pixel, sbMap->ScrollPosition(), sbMap->viewport()->size()));
}

void TMapPage::MinimapMoved(QPoint pixel) {
    MouseOverLeftPanel();
    if (minimapDragging_)
        sbMap->SetScrollPosition(
            MinimapDragScroll(mapData_, pixel, sbMap->ScrollPosition(), sbMap->viewport()->size()));
}

void TMapPage::ShowPopup(const TMapPopup& popup, QPoint globalPos) {
    popup_ = popup;
    RefreshPopup();
    // The menu does not wait for a choice: its items act on the popup's tile later.
    pmMap->popup(globalPos);
}

void TMapPage::RefreshPopup() {
    popup_ = MapPopupState(document_.MissionMap(), popup_.X, popup_.Y);
    mmiProperties->setEnabled(popup_.Properties);
    mmiDelete->setEnabled(popup_.Delete);
    mmiCycle->setEnabled(popup_.Cycle);
}

void TMapPage::PanelWidthChosen(int width) {
    pnlLeftTab->setFixedWidth(width);
    emit OptionsChanged();
}

void TMapPage::AutoScrollChosen(bool autoScroll) {
    emit OptionsChanged();
    ApplyAutoScroll(mapData_, autoScroll);
    sbMap->UpdateScrollTimer();
}

void TMapPage::DisplayOptionsChosen() {
    mapData_.Filters = optionsPage_->Filters();
    mapData_.PaletteTeam = villagePage_->TeamText();
    ApplyDisplayOptions(document_.MissionMap());
}

void TMapPage::PalettePictureChosen(std::size_t picture) {
    if (picture >= VillagePalette.size())
        return;
    villagePage_->FramePicture(picture);
    // The preview changes its picture on the cursor tile: one operation of the map, presented as
    // every change of the map is, so that the view repaints where it was and is, and knows it
    // for the next change.
    ChoosePlacing(document_.MissionMap(), &VillagePalette[picture]);
}

void TMapPage::MovePaletteFrame() {
    const TVillagePalettePicture& chosen = ChosenPalettePicture(document_.MissionMap());
    const auto index = std::size_t(&chosen - VillagePalette.data());
    villagePage_->FramePicture(index);
}

void TMapPage::CloseHint() {
    ShowHint(false);
}

} // namespace ulv
