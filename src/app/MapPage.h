#pragma once

// The Map page (objectName tsGUI): the map file row, the selection labels, the left panel with
// the minimap and its pages (the Tree View page the window inserts, the Options and Village
// pages), the map view with its popup menu, the hint panel and the status bar. The page owns
// these widgets and wires them to one another. It shows the map of the mission document it is
// given and listens to that document itself (which must outlive the page); it asks the window
// for the services (TMapPageHost) and tells it of the user's choices through signals.

#include "HintPanel.h"
#include "MapView.h"
#include "document/DocumentListener.h"
#include "map/MapMouse.h"
#include "ports/Prompts.h"
#include "settings/Settings.h"

#include <QPoint>
#include <QWidget>

#include <cstddef>
#include <functional>

class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace ulv {

class TErrorSink;
class TFormPrompts;
class TGenericMissionObject;
class TMapData;
class TMapOptionsPage;
class TMapVillagePage;
class TMissionDocument;
class TMinimapView;
class TMissionMap;
class TPrompts;
class TStatusPanels;
struct TTeamPalette;

// What the Map page asks of the window around it.
class TMapPageHost {
  public:
    virtual ~TMapPageHost() = default;
    // The message boxes and modal forms.
    virtual TFormPrompts& Prompts() = 0;
    // Where a failure that escapes a slot is reported.
    virtual TErrorSink& ErrorSink() = 0;
    // The game directory (where Browse looks for maps when none is shown).
    virtual const QString& UlvDir() const = 0;
};

class TMapPage : public QWidget, private TDocumentListener {
    Q_OBJECT
  public:
    // The page draws the document's game map under the map of its mission (a new one after every
    // open); treePage becomes the first page of the left panel; the hint pictures are read from
    // programFolder.
    TMapPage(TMissionDocument& document, TMapPageHost& host, QWidget& treePage,
             const QString& programFolder, QWidget* parent);
    ~TMapPage() override;

    TMapView& View() { return *sbMap; }
    THintPanel& HintPanel() { return *hintPanel_; }

    // Makes the map view paint and present the mission: its map hooks become the view. A new
    // mission starts without a placing mode; with the Village page shown, the palette's choice
    // applies to it as well. DetachMission leaves the view without a mission.
    void AttachMission(TMissionMap& missionMap);
    void DetachMission();
    // The start-up tick reached the map: the view takes the mouse and the minimap follows the
    // view's size from now on.
    void Activate();
    // The map view is shown (it is hidden until the start-up tick shows it).
    void ShowMap();
    // Shows the Tree View page without the placing change a page switch makes, then applies
    // the page once.
    void ShowTreePage();
    // The left panel's pages are usable (a mission is there) or not.
    void EnableLeftPages(bool enabled);

    // Loads the game map at path; messages through prompts (none: quiet). Shows its size in the
    // status bar and its top-left corner; true when the map was loaded.
    bool ShowGameMap(const QString& path, TPrompts* prompts);
    // Shows no game map, with name (the file that could not be shown) in the map file row and
    // in the middle of the map view.
    void ShowNoGameMap(const QString& name);
    // The map file the row names.
    void ShowMapFileName(const QString& name);

    // The General Options as the Options page shows them, and showing stored ones: the left
    // panel and the map view follow them; showing them is no change, so no signal is sent.
    TMapTabOptions Options() const;
    void ApplyOptions(const TMapTabOptions& options);

    // The tree panel's requests: the left panel widened over the map (true) or back at the width
    // of the Options page's choice (false); the map scrolled so that the object is in its middle.
    void SetLeftPanelExpanded(bool expanded);
    void CenterOn(const TGenericMissionObject& object);

    // The map and the left panel give way to the hint panel while the loading display is shown
    // or a hint is: the loading display came (true) or went; an operation's hint was shown (a new
    // one) or hidden; the last hint is shown again, with its close button. Whichever goes last
    // brings the map and the left panel back: an operation that ends before its loading display
    // showed still hides the hint that Show Last Hint put up, and with it the map comes back.
    void SetLoading(bool shown);
    void ShowHint(bool show);
    void ShowLastHint();

    // The status bar's document panels: the file's place and the modified mark.
    void ShowFileStatus(const QString& text);
    void ShowModifiedStatus(const QString& text);

    // Where the map view was scrolled to last, and whether the minimap is being dragged.
    QPoint LastScrollPosition() const { return lastScroll_; }
    bool MinimapDragging() const { return minimapDragging_; }

    // The captions that follow the running language.
    void Retranslate();

  signals:
    // The user changed a General Option (the new ones are in Options()).
    void OptionsChanged();

  private:
    // The document changed: the status bar's panels follow its file name and modified mark.
    void DocumentChanged(TDocumentChanges what) override;
    std::function<void()> Guarded(const QString& function, std::function<void()> work);
    QWidget* BuildLeftPanel(QWidget& treePage);
    void BuildPopup();
    void LinkMapView();
    void PushMapViewChoices();
    void ShowTeamPalette(const TTeamPalette& palette);
    void ShowPopup(const TMapPopup& popup, QPoint globalPos);
    void RefreshPopup();

    // Loads the game map the map file row names (a line end typed there does the same); a
    // missing file is said and the map shown stays.
    void LoadMap();
    // Chooses a map file (from the shown map's folder, else the game's map folder) and loads it;
    // the mission's map name stays as it is.
    void BrowseMap();
    // Another page of the left panel: the Village page places roads at first, the others nothing.
    void LeftPageChanged();
    // The mouse moved over the left panel, its pages or the minimap: edge scrolling stops
    // unless an object is dragged.
    void MouseOverLeftPanel();
    void MinimapPressed(QPoint pixel);
    void MinimapMoved(QPoint pixel);
    void PanelWidthChosen(int width);
    void AutoScrollChosen(bool autoScroll);
    void DisplayOptionsChosen();
    // A palette picture (its index in VillagePictureEntries()) was clicked: the frame goes over
    // it and its placing mode is chosen.
    void PalettePictureChosen(std::size_t picture);
    // Moves the palette frame over the mission's choice.
    void MovePaletteFrame();
    void CloseHint();
    // Shows the map and the left panel, or hides them while the loading display or a hint is
    // shown.
    void ShowMapArea();

    TMissionDocument& document_;
    TMapData& mapData_;
    TMapPageHost& host_;
    QWidget& treePage_;
    QLineEdit* edtMapFile = nullptr;
    QPushButton* btnBrowse = nullptr;
    QPushButton* btnLoadMap = nullptr;
    QLabel* lblSelected = nullptr;
    QLabel* itemsOnTileLabel_ = nullptr;
    // The row of the left panel, the map and the hint panel, and its gap between the left panel
    // and the map.
    QHBoxLayout* body_ = nullptr;
    static constexpr int BodySpacing = 3;
    QWidget* pnlLeftTab = nullptr;
    TMinimapView* imMiniMap = nullptr;
    QTabWidget* pcMapItems = nullptr;
    TMapOptionsPage* optionsPage_ = nullptr;
    TMapVillagePage* villagePage_ = nullptr;
    TMapView* sbMap = nullptr;
    THintPanel* hintPanel_ = nullptr;
    TStatusPanels* stbGUI = nullptr;
    QMenu* pmMap = nullptr;
    QAction* mmiProperties = nullptr;
    QAction* mmiDelete = nullptr;
    QAction* mmiCycle = nullptr;
    TFileDialogRequest mapFileDialog_;
    // The tile and items of the popup menu last shown.
    TMapPopup popup_;
    bool active_ = false;
    // The loading display is shown.
    bool loading_ = false;
    bool ignoreLeftPageChange_ = false;
    bool minimapDragging_ = false;
    QPoint lastScroll_;
};

} // namespace ulv
