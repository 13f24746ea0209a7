#pragma once

// Helpers for the map view's tests: game map bytes, plain pictures, a message recorder and a
// mission built in code.
//
//   TMapMission m;                          // a test mission with Generic and its own game map
//   m.House(0, uvbInn, 10, 10);             // team 1's inn at (10, 10)
//   m.Road(0, 9, 10);
//   MapOf(*m).MarkDirty(); MapOf(*m).RefreshMap();
//   QCOMPARE(DumpDisplayList(MapOf(*m).Grid()), ...);

#include "Fakes.h"
#include "FormPrompts.h"

#include "MapOf.h"
#include "document/DocumentListener.h"
#include "map/MapData.h"
#include "map/MapMouse.h"
#include "map/MapPictures.h"
#include "map/MissionMap.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ulv {

class TMissionGrid;
class TTreeNode;

// The bytes of a game map file: the header, then width x height records whose terrain,
// rotation and map-object bytes come from tile(x, y) (counted from 1); the other bytes of a
// record are filled with a pattern that differs from record to record.
QByteArray MapFileBytes(int width, int height, const std::function<TMapTile(int x, int y)>& tile);
// Writes bytes to a file; fails the calling test when it cannot.
void WriteBytes(const QString& path, const QByteArray& bytes);

// Simple, recognisable pictures: tile of terrain t is one colour (t, 255 - t, 128) with the
// rotation drawn as a dark pixel in one corner, minimap colour the same; map-object and tree
// pictures of fixed sizes (houses 120 x 100, 40 x 40 for roads, fields, marks and flags, outlines
// the size of their house's box, 1 x 1 for the blank and the team colours, trees 30 x 40), each
// filled with a colour that encodes its number.
class TPlainMapPictures : public TMapPictures {
  public:
    TPlainMapPictures();
    const QImage& Tile(int32_t terrain, int32_t rotation) const override;
    QRgb MinimapColour(int32_t terrain) const override;
    const QImage& MapObject(int32_t picture) const override;
    const QImage& Tree(int32_t picture) const override;
    static QRgb TileColour(int32_t terrain);
    static QRgb MapObjectColour(int32_t picture);

  private:
    std::vector<QImage> tiles_; // 256 x 4
    std::vector<QImage> mapObjects_;
    std::vector<QImage> trees_;
    QImage none_;
};

// Installs pictures for the life of the object.
class TPicturesScope {
  public:
    explicit TPicturesScope(const TMapPictures& pictures) { SetMapPictures(&pictures); }
    ~TPicturesScope() { SetMapPictures(nullptr); }
    TPicturesScope(const TPicturesScope&) = delete;
    TPicturesScope& operator=(const TPicturesScope&) = delete;
};

// Keeps every message shown; answers OK; fails on file and folder pickers and forms.
class TMessageRecorder : public TFormPrompts {
  public:
    int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override;
    int QuestionDlg(const QString& text, TMsgDlgType type, const QStringList& buttons,
                    int closed) override;
    void ShowMessage(const QString& text) override;
    std::optional<QString> OpenFileName(const TFileDialogRequest& request) override;
    std::optional<QString> SaveFileName(const TFileDialogRequest& request) override;
    std::optional<QString> SelectDirectory(const QString& title,
                                           const QString& initialDir) override;
    int ExecModal(QDialog& form) override;
    QStringList Messages;
};

// The document around a map, without a document: the map redrawn at once when what it shows
// changed, its edits counted, and its requests for the tree's selected node run as the document
// runs them, by the tree editor's operations: a delete is DeleteNode (which marks the map
// edited), an edit EditTreeItem with no dialog answered (so a dialog changes nothing). The texts
// of the nodes asked for are kept (without their comments).
//
//   TFakeMapOwner owner;
//   MapOf(*m).SetOwner(&owner);
class TFakeMapOwner : public TMapOwner {
  public:
    void MapChanged(TMissionMap& missionMap) override { missionMap.RefreshMap(); }
    void MapEdited(TMissionMap& missionMap) override;
    void EditSelectedNode(TMissionMap& missionMap) override;
    void DeleteSelectedNode(TMissionMap& missionMap) override;

    // The map's edits, and what their marks said changed, together.
    int Modified = 0;
    TDocumentChanges ModifiedWhat = 0;
    // The texts of the nodes edited and deleted.
    QStringList Edits;
    QStringList Deletes;
};

// A test mission with a "Generic" node and a game map of its own, its map owned by a fake
// document (Owner), with helpers that add team nodes and items the way the parser lays them out.
class TMapMission : public TTestMission {
  public:
    TMapMission();
    ~TMapMission();

    TMapData Map;
    TFakeMapOwner Owner;

    // "Team <player + 1>" with its team object, made on first use.
    TTreeNode* Team(int player);
    TGenericMissionObject& House(int player, int building, int x, int y, int damage = 0);
    TGenericMissionObject& Road(int player, int x, int y);
    TGenericMissionObject& PloughField(int player, int x, int y);
    TGenericMissionObject& WineField(int player, int x, int y);
    TGenericMissionObject& Unit(int player, int x, int y);
    // An item of any kind below the team's category of that kind.
    TGenericMissionObject& Item(int player, int kind, int x, int y);
    // Marks the grid dirty and redraws.
    void Rebuild();

  private:
    TTreeNode* Category(int player, int kind);
};

// The window as the map's mouse and placing see it: its state, set by the test, and a record of
// what they asked of it.
//
//   TFakeMapWindow window;
//   MapOf(*m).SetHooks(&window);
//   window.VillagePage = true;
class TFakeMapWindow : public TRecordingMapHooks {
  public:
    bool StartupDone() const override { return Started; }
    QPoint ScrollPosition() const override { return Scroll; }
    QSize ViewSize() const override { return View; }
    bool AutoScroll() const override { return Auto; }
    bool VillagePageActive() const override { return VillagePage; }
    std::optional<int32_t> ChosenPlacingTeam(const TMissionMap& missionMap) const override;
    int32_t MultiplayerSection() const override { return Section; }
    void ShowMapPopup(TMissionMap& missionMap, const TMapPopup& popup) override;
    void PlacingModeChanged(TMissionMap& missionMap) override;

    bool Started = true;
    QPoint Scroll;
    QSize View{600, 400};
    bool Auto = false;
    bool VillagePage = false;
    // The chosen team's player; unset: the team palette's choice.
    std::optional<int32_t> Team;
    int32_t Section = 0;

    std::vector<TMapPopup> Popups;
    // The placing modes the palette was told about.
    std::vector<int32_t> PaletteModes;
};

// One line per display item: "<set> <picture> @<x>,<y>", set "obj" or "tree".
QString DumpDisplayList(const TMissionGrid& grid);
// One line per listed object of every cell that lists one, row by row: "x,y: <names>" where a
// name is the object's node text (or "-" for a freed slot), and the cell's flags as "O", "R",
// "E" and "@<overlay node text>".
QString DumpGrid(const TMissionGrid& grid);

} // namespace ulv
