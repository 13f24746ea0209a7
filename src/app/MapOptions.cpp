// The Options and Village pages of the left panel.

#include "MapOptions.h"

#include "ClickableLabel.h"
#include "SlotGuard.h"
#include "WrapCheckBox.h"
#include "art/WindowPictures.h"
#include "i18n/Strings.h"
#include "map/MapPageActions.h"
#include "map/MapScroll.h"
#include "map/Placing.h"
#include "mission/MissionData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>
#include <functional>
#include <string_view>
#include <utility>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

// Builds two scrolling pages of controls whose widgets hold the current choices themselves, with
// no second copy beside them. A user's change goes out as a signal, and the listener reads the
// values back through the getters. Values coming from outside are set with signals blocked, so
// whoever sets them must also pass them on to the map. The palette is laid out from the table
// below, whose order must equal that of VillagePalette, because one index serves both. Captions
// are set again by Retranslate, and a change of width or caption leads to a new arrangement of the
// Display columns.
constexpr std::array<TVillagePictureEntry, 32> VillagePictureTable = {{
    {"imgVPRoad", 0, 0},        {"imgVPPloughfield", 1, 0},
    {"imgVPWineField", 2, 0},   {"imgVPDelete", 4, 0},
    {"imgVPSchool", 0, 1},      {"imgVPInn", 1, 1},
    {"imgVPStonemason", 2, 1},  {"imgVPWoodcutter", 3, 1},
    {"imgVPSawmill", 4, 1},     {"imgVPFarm", 0, 2},
    {"imgVPMill", 1, 2},        {"imgVPBakery", 2, 2},
    {"imgVPSwineFarm", 3, 2},   {"imgVPButchery", 4, 2},
    {"imgVPFisher", 0, 3},      {"imgVPWine", 1, 3},
    {"imgVPGold", 2, 3},        {"imgVPCoal", 3, 3},
    {"imgVPMetelurgist", 4, 3}, {"imgVPWeaponsWorkshop", 0, 4},
    {"imgVPTanery", 1, 4},      {"imgVPArmorWorkshop", 2, 4},
    {"imgVPStables", 3, 4},     {"imgVPIronMine", 4, 4},
    {"imgVPIronSmithy", 0, 5},  {"imgVPWeaponsSmithy", 1, 5},
    {"imgVPArmorSmithy", 2, 5}, {"imgVPBaracks", 3, 5},
    {"imgVPTownHall", 4, 5},    {"imgVPStorehouse", 0, 6},
    {"imgVPWatchtower", 1, 6},  {"imgVPVehicles", 2, 6},
}};

// Where the palette's pictures stand: columns 38 pixels apart, rows as the palette has them.
constexpr int PictureSize = 32;
// Column and Row in the table index these two arrays. The first row step is 45 pixels and the
// later ones 40, so a row's place can't be computed by one multiplication. Example: imgVPInn has
// column 1 and row 1, which gives x 40 and y 45.
constexpr std::array<int, 5> PictureColumns = {2, 40, 78, 116, 154};
constexpr std::array<int, 7> PictureRows = {0, 45, 85, 125, 165, 205, 245};
// The palette's grid starts this far down the Village page.
constexpr int PaletteTop = 71;

// The pictures are the core's Village palette, in its order and at its places.
constexpr bool MatchesVillagePalette() {
    // The sizes are compared first because the loop runs over VillagePalette and indexes the table
    // with the same i.
    if (VillagePictureTable.size() != VillagePalette.size())
        return false;
    for (std::size_t i = 0; i < VillagePalette.size(); ++i) {
        const TVillagePictureEntry& def = VillagePictureTable[i];
        const TVillagePalettePicture& picture = VillagePalette[i];
        // The string_view makes this a comparison of characters, not of pointers. The core's
        // positions count from the top of the page and the table's from the top of the grid, hence
        // PaletteTop: imgVPInn must stand at y 45 + 71 = 116 in the core. A column or row outside
        // the arrays can't be evaluated at compile time and stops the build too.
        if (std::string_view(def.Name) != picture.Name ||
            PictureColumns[std::size_t(def.Column)] != picture.Pos.x() ||
            PictureRows[std::size_t(def.Row)] + PaletteTop != picture.Pos.y())
            return false;
    }
    return true;
}
// PictureClicked sends an index into the table and the Map page uses it on VillagePalette, so an
// entry moved, renamed or added in only one of them has to stop the build.
static_assert(MatchesVillagePalette());

// A widget that runs FirstShown once, just before it is first shown.
class TFirstShowWidget : public QWidget {
  public:
    using QWidget::QWidget;
    // Must be set before the widget is first shown; it is empty again once it has run.
    std::function<void()> FirstShown;

  protected:
    void showEvent(QShowEvent* event) override {
        // The exchange empties the member before the call, so a later show, or one caused by the
        // callback itself, finds nothing to run. The callable lives on in the temporary until the
        // call returns.
        if (FirstShown)
            std::exchange(FirstShown, nullptr)();
        QWidget::showEvent(event);
    }
};

// The page's check boxes wrap their captions: a long translation takes a second line in the
// narrow panel instead of being cut off. A team's box keeps "Team" and its number on one line.
QCheckBox* CheckBox(QWidget* parent, const QString& name, const QString& text, bool checked,
                    bool wrap = true) {
    QCheckBox* box = wrap ? new TWrapCheckBox(text, parent) : new QCheckBox(text, parent);
    box->setObjectName(name);
    // Callers connect toggled only after this function returns, so the initial tick sends no
    // signal of the page.
    box->setChecked(checked);
    return box;
}

// A page of the left panel whose content scrolls when the panel is too short for it (a small
// screen): the content goes into a frameless scroll area that fills the page.
QWidget* ScrollingContent(QWidget* page, const QString& name, Qt::ScrollBarPolicy across) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(page);
    // Drops the three letters "pnl" from the content's name: pnlOptions gives scOptions,
    // pnlVillage gives scVillage. A name passed in needs a prefix of that length.
    scroll->setObjectName(u"sc"_s + name.mid(3));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the viewport's width; captions could not wrap to the panel if the
    // content kept a size of its own.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(across);
    auto* content = new QWidget(scroll);
    content->setObjectName(name);
    // The scroll area takes ownership and makes its viewport the content's parent. The Options
    // page relies on this when it takes content_->parentWidget() for the viewport.
    scroll->setWidget(content);
    layout->addWidget(scroll);
    return content;
}

} // namespace

// The span points at a constant table that lives as long as the program, so callers may keep it.
std::span<const TVillagePictureEntry> VillagePictureEntries() {
    return VillagePictureTable;
}

// Each control gets its range and default value before it is connected, so building the page emits
// nothing. The labels and the two scroll boxes start without text and stay blank until Retranslate
// is called.
TMapOptionsPage::TMapOptionsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(u"tsOptions"_s);
    // The captions wrap and the Display columns stack when the page is narrow, so the page never
    // needs to scroll sideways.
    content_ = ScrollingContent(this, u"pnlOptions"_s, Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(6);
    pageLayout_ = layout;

    // The two group boxes' captions stay English.
    gbOptions = new QGroupBox(u"General Options"_s, content_);
    gbOptions->setObjectName(u"gbOptions"_s);
    auto* options = new QGridLayout(gbOptions);
    options->setContentsMargins(4, 2, 4, 4);
    options->setHorizontalSpacing(4);
    options->setVerticalSpacing(2);
    lblLeftPnlWidth = new QLabel(gbOptions);
    lblLeftPnlWidth->setObjectName(u"lblLeftPnlWidth"_s);
    lblLeftPnlWidth->setWordWrap(true);
    sePanelWidth = new QSpinBox(gbOptions);
    sePanelWidth->setObjectName(u"sePanelWidth"_s);
    // The range comes before the value because a spin box clamps a value to the range it has at
    // that moment.
    sePanelWidth->setRange(LeftPanelWidthMin, LeftPanelWidthMax);
    sePanelWidth->setValue(TMapTabOptions().LeftPanelWidth);
    lblScrollSpeed = new QLabel(gbOptions);
    lblScrollSpeed->setObjectName(u"lblScrollSpeed"_s);
    lblScrollSpeed->setWordWrap(true);
    seScrollSpeed = new QSpinBox(gbOptions);
    seScrollSpeed->setObjectName(u"seScrollSpeed"_s);
    seScrollSpeed->setRange(ScrollSpeedMin, 100);
    seScrollSpeed->setValue(TMapTabOptions().ScrollSpeed);
    cbAutoScroll = CheckBox(gbOptions, u"cbAutoScroll"_s, QString(), false);
    cbAutoCenter = CheckBox(gbOptions, u"cbAutoCenter"_s, QString(), false);
    options->addWidget(lblLeftPnlWidth, 0, 0, 1, 2);
    options->addWidget(sePanelWidth, 1, 0);
    options->addWidget(lblScrollSpeed, 2, 0, 1, 2);
    options->addWidget(seScrollSpeed, 3, 0);
    options->addWidget(cbAutoScroll, 3, 1, Qt::AlignVCenter);
    options->addWidget(cbAutoCenter, 4, 0, 1, 2);
    options->setColumnStretch(1, 1);
    layout->addWidget(gbOptions);

    connect(sePanelWidth, &QSpinBox::valueChanged, this, [this](int width) {
        if (width >= LeftPanelWidthMin && width <= LeftPanelWidthMax)
            emit PanelWidthChosen(width);
    });
    connect(seScrollSpeed, &QSpinBox::valueChanged, this, [this] { emit ScrollSpeedChosen(); });
    // Both boxes send the state of Auto Scroll, whichever was toggled. Ticking Auto Center with
    // Auto Scroll off therefore emits false, and a listener learns the Auto Center state from
    // Options().
    for (QCheckBox* box : {cbAutoScroll, cbAutoCenter})
        connect(box, &QCheckBox::toggled, this,
                [this] { emit AutoScrollChosen(cbAutoScroll->isChecked()); });

    gbDisplay = new QGroupBox(u"Display"_s, content_);
    gbDisplay->setObjectName(u"gbDisplay"_s);
    // Two columns that lay out their rows apart: a caption that wraps in the second column
    // leaves the teams' rows evenly spaced. Where the page is too narrow for both side by side
    // (a long word of a translation beside the vertical scroll bar), the second column goes
    // below the teams (ArrangeDisplayColumns).
    auto* display = new QBoxLayout(QBoxLayout::LeftToRight, gbDisplay);
    display->setContentsMargins(4, 2, 4, 4);
    display->setSpacing(4);
    displayLayout_ = display;
    auto* teams = new QVBoxLayout;
    teams->setSpacing(0);
    for (std::size_t i = 0; i < cbTeams.size(); ++i) {
        const QString number = QString::number(i + 1);
        cbTeams[i] = CheckBox(gbDisplay, u"cbTeam"_s + number, u"Team "_s + number, true, false);
        teams->addWidget(cbTeams[i]);
    }
    cbBuildings = CheckBox(gbDisplay, u"cbBuildings"_s, u"Buildings"_s, true);
    cbRoads = CheckBox(gbDisplay, u"cbRoads"_s, u"Roads"_s, true);
    cbFields = CheckBox(gbDisplay, u"cbFields"_s, u"Fields"_s, true);
    cbMapObjects = CheckBox(gbDisplay, u"cbMapObjects"_s, u"Map Objects"_s, true);
    cbPlayerNumbers = CheckBox(gbDisplay, u"cbPlayerNumbers"_s, u"Player Numbers"_s, true);
    auto* objects = new QVBoxLayout;
    objects->setSpacing(2);
    objects->addWidget(cbBuildings);
    objects->addWidget(cbRoads);
    objects->addWidget(cbFields);
    // The stretch takes the column's spare height, so the last two boxes stand at the bottom,
    // level with the end of the teams' column.
    objects->addStretch(1);
    objects->addWidget(cbMapObjects);
    objects->addWidget(cbPlayerNumbers);
    display->addLayout(teams);
    display->addLayout(objects, 1);
    // The layouts belong to the group's layout; the pointers are kept only to measure each column
    // by itself.
    teamsColumn_ = teams;
    objectsColumn_ = objects;
    layout->addWidget(gbDisplay);
    for (QCheckBox* box : cbTeams)
        connect(box, &QCheckBox::toggled, this, [this] { emit FiltersChosen(); });
    for (QCheckBox* box : {cbBuildings, cbRoads, cbFields, cbMapObjects, cbPlayerNumbers})
        connect(box, &QCheckBox::toggled, this, [this] { emit FiltersChosen(); });
    layout->addStretch(1);

    // The room changes with the page's width and the vertical scroll bar (the viewport's size);
    // the room needed, with the captions (the group lays out again).
    content_->parentWidget()->installEventFilter(this);
    // The filters are installed last because the handler uses the layouts and columns set above.
    gbDisplay->installEventFilter(this);
    ArrangeDisplayColumns();
}

// Only watches: the base call returns false, so the viewport and the group still handle their
// events. A new direction causes another LayoutRequest, but the same direction set again changes
// nothing, so this comes to rest.
bool TMapOptionsPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        ArrangeDisplayColumns();
    return QWidget::eventFilter(watched, event);
}

// Adds up the columns instead of asking the group for its minimum width, which when stacked would
// be that of the wider column only and would send the columns back side by side too early.
// Example: margins and spacing set here make 2 + 2 + 4 + 4 + 4 = 16; with a group frame of 3 on
// each side and columns of 60 and 100 the sum is 182, so a room of 182 keeps them side by side and
// 181 stacks them.
void TMapOptionsPage::ArrangeDisplayColumns() {
    // The width the page's content needs with both columns side by side, against the room the
    // viewport gives it.
    const QMargins page = pageLayout_->contentsMargins();
    const QMargins frame = gbDisplay->contentsMargins();
    const QMargins group = displayLayout_->contentsMargins();
    const int sideBySide = page.left() + page.right() + frame.left() + frame.right() +
                           group.left() + group.right() + teamsColumn_->minimumSize().width() +
                           displayLayout_->spacing() + objectsColumn_->minimumSize().width();
    // The viewport's width already leaves out a vertical scroll bar that takes up room, so the
    // bar's appearing can be what stacks the columns.
    const int room = content_->parentWidget()->width();
    displayLayout_->setDirection(sideBySide <= room ? QBoxLayout::LeftToRight
                                                    : QBoxLayout::TopToBottom);
}

TMapTabOptions TMapOptionsPage::Options() const {
    TMapTabOptions options;
    options.LeftPanelWidth = sePanelWidth->value();
    options.ScrollSpeed = seScrollSpeed->value();
    options.AutoScroll = cbAutoScroll->isChecked();
    options.AutoCenter = cbAutoCenter->isChecked();
    return options;
}

// The spin boxes clamp what they are given, so Options() may afterwards differ from the argument;
// the Map page reads the panel width back from there. With the signals blocked, it also has to
// push the new choices to the map itself.
void TMapOptionsPage::ShowOptions(const TMapTabOptions& options) {
    const QSignalBlocker blockWidth(sePanelWidth);
    const QSignalBlocker blockSpeed(seScrollSpeed);
    const QSignalBlocker blockScroll(cbAutoScroll);
    const QSignalBlocker blockCenter(cbAutoCenter);
    sePanelWidth->setValue(options.LeftPanelWidth);
    seScrollSpeed->setValue(options.ScrollSpeed);
    cbAutoScroll->setChecked(options.AutoScroll);
    cbAutoCenter->setChecked(options.AutoCenter);
}

// A disabled team box still reports its tick. Index 0 is the box captioned Team 1.
TDisplayFilters TMapOptionsPage::Filters() const {
    TDisplayFilters filters;
    for (std::size_t i = 0; i < cbTeams.size(); ++i)
        filters.Teams[i] = cbTeams[i]->isChecked();
    filters.Buildings = cbBuildings->isChecked();
    filters.Roads = cbRoads->isChecked();
    filters.Fields = cbFields->isChecked();
    filters.PlayerNumbers = cbPlayerNumbers->isChecked();
    filters.MapObjects = cbMapObjects->isChecked();
    return filters;
}

// Ticks are left alone and no toggled signal follows, so a team that comes back has the choice it
// had before.
void TMapOptionsPage::EnableTeams(const std::array<bool, 8>& teamExists) {
    for (std::size_t i = 0; i < cbTeams.size(); ++i)
        cbTeams[i]->setEnabled(teamExists[i]);
}

// Ticks and values stay as they are. Longer or shorter captions make the Display group lay out
// again, which the event filter answers by arranging the columns anew.
void TMapOptionsPage::Retranslate() {
    using enum TRs;
    lblLeftPnlWidth->setText(Rs(umain_rsleftpanelwidth));
    lblScrollSpeed->setText(Rs(umain_rsscrollspeed));
    cbAutoScroll->setText(Rs(umain_rsautoscroll));
    cbAutoCenter->setText(Rs(umain_rsautocenter));
    for (std::size_t i = 0; i < cbTeams.size(); ++i)
        cbTeams[i]->setText(Rs(umissionobjects_rsteam) + u" "_s + QString::number(i + 1));
    cbBuildings->setText(Rs(umissionobjects_rsbuildings));
    cbRoads->setText(Rs(umissionobjects_rsroads));
    cbFields->setText(Rs(umissionobjects_rsploughfields));
    cbMapObjects->setText(Rs(umain_rsmapobjects));
    cbPlayerNumbers->setText(Rs(umain_rsplayernumbers));
}

TMapVillagePage::TMapVillagePage(QWidget* parent) : QWidget(parent) {
    setObjectName(u"tsVillageMap"_s);
    // The palette has a fixed width and can't wrap, so unlike the Options page this one may scroll
    // sideways.
    content_ = ScrollingContent(this, u"pnlVillage"_s, Qt::ScrollBarAsNeeded);
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(3);

    cbTeam = new QComboBox(content_);
    cbTeam->setObjectName(u"cbTeam"_s);
    for (int team = 1; team <= 8; ++team)
        cbTeam->addItem(u"Team "_s + QString::number(team));
    cbTeam->setCurrentIndex(0);
    lblMultiplayerSection = new QLabel(u"Multiplayer Section:"_s, content_);
    lblMultiplayerSection->setWordWrap(true);
    lblMultiplayerSection->setObjectName(u"lblMultiplayerSection"_s);
    cbMultiplayerSection = new QComboBox(content_);
    cbMultiplayerSection->setObjectName(u"cbMultiplayerSection"_s);
    cbMultiplayerSection->addItems({u"None"_s, u"Troops"_s, u"Troops and Buildings"_s});
    cbMultiplayerSection->setCurrentIndex(0);
    // Connected after the lists are filled, so the first items and indexes send nothing. Choosing
    // another team with a different text emits both PaletteChoiceChanged and TeamTextChanged.
    for (QComboBox* list : {cbTeam, cbMultiplayerSection})
        connect(list, &QComboBox::currentIndexChanged, this,
                [this] { emit PaletteChoiceChanged(); });
    connect(cbTeam, &QComboBox::currentTextChanged, this, [this] { emit TeamTextChanged(); });
    layout->addWidget(cbTeam);
    layout->addWidget(lblMultiplayerSection);
    layout->addWidget(cbMultiplayerSection);

    // The palette's pictures are drawn when the page is first shown: a start shows the tree.
    auto* grid = new TFirstShowWidget(content_);
    grid->setObjectName(u"pnlVillagePalette"_s);
    // Runs over imgVP, which is filled further down; the page must not be shown before the
    // constructor is done.
    grid->FirstShown = [this] {
        for (TClickableLabel* picture : imgVP)
            picture->setPixmap(QPixmap::fromImage(WindowPicture(picture->objectName())));
    };
    // The pictures are placed by hand without a layout, so the grid has to state its size: 154 +
    // 32 + 2 = 188 wide and 245 + 32 = 277 high.
    grid->setFixedSize(PictureColumns.back() + PictureSize + 2, PictureRows.back() + PictureSize);
    for (std::size_t i = 0; i < VillagePictureTable.size(); ++i) {
        const TVillagePictureEntry& def = VillagePictureTable[i];
        auto* picture = new TClickableLabel(grid);
        picture->setObjectName(QString::fromLatin1(def.Name));
        picture->setAlignment(Qt::AlignCenter);
        // Positions are relative to the grid, so PaletteTop is not added here.
        picture->setGeometry(PictureColumns[std::size_t(def.Column)],
                             PictureRows[std::size_t(def.Row)], PictureSize, PictureSize);
        imgVP[i] = picture;
        connect(picture, &TClickableLabel::clicked, this, [this, i] { emit PictureClicked(i); });
    }
    // Made after the pictures and raised, so it is drawn over them. It starts exactly on picture
    // 0, since FramedPicture finds the choice by comparing positions.
    paletteFrame_ = new QLabel(grid);
    paletteFrame_->setObjectName(u"imgPalleteSelection"_s);
    paletteFrame_->setPixmap(QPixmap::fromImage(WindowPicture(u"imgPalleteSelection")));
    paletteFrame_->setGeometry(imgVP[0]->geometry());
    paletteFrame_->raise();
    layout->addWidget(grid, 0, Qt::AlignLeft);
    layout->addStretch(1);
}

// The blocker covers only the team list and ends with the inner block. The caller must read
// TeamIndex and TeamText afterwards, as no signal tells of a changed team.
void TMapVillagePage::ShowTeamPalette(const TTeamPalette& palette) {
    {
        const QSignalBlocker block(cbTeam);
        QStringList items;
        for (int i = 0; i < cbTeam->count(); ++i)
            items << cbTeam->itemText(i);
        // An unchanged list is not rebuilt; only the current item is set.
        if (items != palette.Teams) {
            cbTeam->clear();
            cbTeam->addItems(palette.Teams);
        }
        // A current team that is not in the list gives index -1: nothing is selected, TeamIndex
        // returns -1 and TeamText is empty.
        cbTeam->setCurrentIndex(int(palette.Teams.indexOf(palette.Current)));
    }
    // Hiding the section keeps its chosen index, so MultiplayerSection() goes on returning it.
    lblMultiplayerSection->setVisible(palette.MultiplayerSection);
    cbMultiplayerSection->setVisible(palette.MultiplayerSection);
    cbMultiplayerSection->setEnabled(palette.MultiplayerSection);
}

int TMapVillagePage::TeamIndex() const {
    return cbTeam->currentIndex();
}

QString TMapVillagePage::TeamText() const {
    return cbTeam->currentText();
}

int TMapVillagePage::MultiplayerSection() const {
    return cbMultiplayerSection->currentIndex();
}

// The frame's position is the only record of the choice, which works because no two pictures share
// a place. The fallback 0 is a valid palette index, so callers can use the result without a check.
std::size_t TMapVillagePage::FramedPicture() const {
    for (std::size_t i = 0; i < imgVP.size(); ++i)
        if (imgVP[i]->pos() == paletteFrame_->pos())
            return i;
    return 0;
}

// An index past the end leaves the frame where it is. Nothing is emitted: the caller tells the map
// of the choice, or is following a choice the map has already made.
void TMapVillagePage::FramePicture(std::size_t picture) {
    if (picture < imgVP.size())
        paletteFrame_->move(imgVP[picture]->pos());
}

void TMapVillagePage::Retranslate() {
    using enum TRs;
    // The items are renamed in place, which keeps the chosen index; clearing and refilling the
    // list would reset it and emit PaletteChoiceChanged. The team list's texts come from
    // ShowTeamPalette and are not touched.
    lblMultiplayerSection->setText(Rs(umain_rsmultiplayersection) + u":"_s);
    cbMultiplayerSection->setItemText(0, Rs(umissionobjects_rsnone));
    cbMultiplayerSection->setItemText(1, Rs(umissionobjects_rstroops));
    cbMultiplayerSection->setItemText(2, Rs(umain_rstroopsandbuildings));
}

} // namespace ulv
