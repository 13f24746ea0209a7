/*
 * Supplies map tests with inputs they can predict and outputs they can compare as text.
 * TMapMission ties a mission, its game map and a recording owner together; its helpers hang
 * objects into the tree, Rebuild brings the grid up to date, and the dump functions then turn the
 * grid into lines. The pictures encode their numbers as colours, so a drawn pixel tells which
 * picture it came from. The prompts, window and owner record what they were asked.
 */
#include "MapTestKit.h"

#include "FakeTreeEditHost.h"

#include "map/MapTables.h"
#include "map/MissionGrid.h"
#include "map/MissionMap.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"
#include "mission/TreeItemEdit.h"
#include "mission/TreeOps.h"
#include "vocabulary/DialogText.h"
#include "vocabulary/Types.h"

#include <QFile>
#include <QTest>

namespace ulv {

// Width and height each go into a single byte, so sizes must lie within 0 to 255; 256 would be
// written as 0. Records follow row by row with x running fastest.
QByteArray MapFileBytes(int width, int height, const std::function<TMapTile(int x, int y)>& tile) {
    QByteArray bytes(MapHeaderSize, '\0');
    bytes[0] = char(width);
    bytes[1] = char(0x5a); // bytes the reader must ignore
    bytes[4] = char(height);
    bytes[6] = char(0xa5);
    int n = 0;
    for (int y = 1; y <= height; ++y) {
        for (int x = 1; x <= width; ++x, ++n) {
            QByteArray record(MapRecordSize, '\0');
            // The filler depends on the record and on the byte, so a reader that takes a wrong
            // offset or record length gets visibly wrong values. Byte 1 of the third record (n =
            // 2) is 14 + 13 = 27. Bytes 0, 3 and 5 are overwritten below.
            for (int i = 0; i < MapRecordSize; ++i)
                record[i] = char((n * 7 + i * 13) & 0xff);
            const TMapTile t = tile(x, y);
            record[0] = char(t.Terrain);
            record[3] = char(t.Rotation);
            record[5] = char(t.MapObject);
            bytes += record;
        }
    }
    return bytes;
}

// By default QFAIL notes the failure and returns from this function alone; the calling test runs
// on.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        QFAIL(qPrintable(QStringLiteral("cannot write ") + path));
}

// ---- Pictures -----------------------------------------------------------------------------

namespace {

// The fill writes the raw pixel value. That suits the premultiplied format because callers pass
// either opaque colours or 0, which is fully transparent.
QImage Filled(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// The box counts the house's own column and row besides those to the left and above: ColsLeft 1,
// RowsUp 2 and ExtendsRight give 3 by 3 tiles. The first house with this outline decides, and a
// picture that no house uses gets one tile.
QSize OutlineSize(int32_t picture) {
    for (const THouseInfo& house : Houses) {
        if (house.OutlinePicture == picture) {
            const int cols = house.ColsLeft + 1 + (house.ExtendsRight ? 1 : 0);
            return {cols * TileSize, (house.RowsUp + 1) * TileSize};
        }
    }
    return {TileSize, TileSize};
}

} // namespace

TPlainMapPictures::TPlainMapPictures() {
    // The order of these loops fixes the index that Tile computes, terrain * 4 + rotation, so the
    // two must change together.
    for (int t = 0; t < 256; ++t) {
        for (int r = 0; r < 4; ++r) {
            QImage tile = Filled({TileSize, TileSize}, TileColour(t));
            // The rotation shows as a dark pixel in corner r (clockwise from the top left).
            const QPoint corners[] = {{0, 0}, {39, 0}, {39, 39}, {0, 39}};
            // The corners are written for tiles of 40 pixels; another TileSize would need other
            // coordinates.
            tile.setPixel(corners[r], qRgb(0, 0, 0));
            tiles_.push_back(tile);
        }
    }
    for (int p = 0; p < MapObjectPictureCount; ++p) {
        // The first matching branch decides the size, and a number that no branch claims keeps one
        // tile.
        QSize size(TileSize, TileSize);
        if (p < 28)
            size = {120, 100};
        else if ((p >= 42 && p <= 58) || p == 62 || p == 66)
            size = OutlineSize(p);
        else if (p == DamagePicture)
            size = {62, 81};
        else if (p == BlankPicture || p >= 82)
            size = {1, 1};
        else if (p == DeletePicture)
            size = {38, 38};
        mapObjects_.push_back(Filled(size, MapObjectColour(p)));
    }
    // Numbers without a tree become a transparent single pixel. The green repeats after 100
    // numbers, so pictures 5 and 105 cannot be told apart by colour.
    for (int p = 0; p < TreePictureCount; ++p)
        trees_.push_back(Filled(TreePictureShows(p) ? QSize(30, 40) : QSize(1, 1),
                                TreePictureShows(p) ? qRgb(0, 100 + p % 100, 0) : 0));
}

// The low byte alone counts: terrain 5 gives (5, 250, 128), and so does 261.
QRgb TPlainMapPictures::TileColour(int32_t terrain) {
    return qRgb(terrain & 0xff, 255 - (terrain & 0xff), 128);
}

QRgb TPlainMapPictures::MapObjectColour(int32_t picture) {
    return qRgb(200, picture & 0xff, 50);
}

// A number out of range yields the null image none_, never a neighbouring tile. The reference
// stays valid as long as this object lives.
const QImage& TPlainMapPictures::Tile(int32_t terrain, int32_t rotation) const {
    if (terrain < 0 || terrain > 255 || rotation < 0 || rotation > 3)
        return none_;
    return tiles_[std::size_t(terrain * 4 + rotation)];
}

// Unlike Tile, this has no range check; an odd number is masked to a byte, so -1 gives the colour
// of 255.
QRgb TPlainMapPictures::MinimapColour(int32_t terrain) const {
    return TileColour(terrain);
}

const QImage& TPlainMapPictures::MapObject(int32_t picture) const {
    if (picture < 0 || picture >= int32_t(mapObjects_.size()))
        return none_;
    return mapObjects_[std::size_t(picture)];
}

const QImage& TPlainMapPictures::Tree(int32_t picture) const {
    if (picture < 0 || picture >= int32_t(trees_.size()))
        return none_;
    return trees_[std::size_t(picture)];
}

// ---- Messages -----------------------------------------------------------------------------

int TMessageRecorder::MessageDlg(const QString& text, TMsgDlgType, TMsgDlgButtons) {
    Messages << text;
    return mrOK;
}

int TMessageRecorder::QuestionDlg(const QString& text, TMsgDlgType, const QStringList&,
                                  int closed) {
    Messages << text;
    // Answers as if the box had been closed without choosing a button.
    return closed;
}

void TMessageRecorder::ShowMessage(const QString& text) {
    Messages << text;
}

std::optional<QString> TMessageRecorder::OpenFileName(const TFileDialogRequest&) {
    // qFatal ends the whole test program, so a picker opened by mistake cannot pass unnoticed or
    // hang the run. The same holds for the other pickers and for forms.
    qFatal("unexpected file dialog");
}

std::optional<QString> TMessageRecorder::SaveFileName(const TFileDialogRequest&) {
    qFatal("unexpected file dialog");
}

std::optional<QString> TMessageRecorder::SelectDirectory(const QString&, const QString&) {
    qFatal("unexpected folder dialog");
}

int TMessageRecorder::ExecModal(QDialog&) {
    qFatal("unexpected form");
}

// ---- Window -------------------------------------------------------------------------------

namespace {
QString ItemText(const TTreeNode* node) {
    return node ? node->Text().section(QStringLiteral(" //"), 0, 0) : QStringLiteral("<none>");
}
} // namespace

// The test is whether Team is set, not its value, so player 0 is a valid choice.
std::optional<int32_t> TFakeMapWindow::ChosenPlacingTeam(const TMissionMap& missionMap) const {
    return Team ? Team : TRecordingMapHooks::ChosenPlacingTeam(missionMap);
}

void TFakeMapWindow::ShowMapPopup(TMissionMap&, const TMapPopup& popup) {
    Popups.push_back(popup);
}

void TFakeMapWindow::PlacingModeChanged(TMissionMap& missionMap) {
    // Notes the mode the grid holds at the moment of the call.
    PaletteModes.push_back(missionMap.Grid().PlacingMode);
}

// ---- Owner --------------------------------------------------------------------------------

namespace {
// The tree editor's host of the fake document: its marks are the map's edits; no dialog.
class TMapEditHost : public TFakeTreeEditHost {
  public:
    // Keeps a reference only, so the map must outlive the host; the owner below makes a host for a
    // single operation.
    explicit TMapEditHost(TMissionMap& missionMap) : map_(missionMap) {}
    void MarkModified() override { map_.MarkEdited(); }

  private:
    TMissionMap& map_;
};
} // namespace

void TFakeMapOwner::MapEdited(TMissionMap&) {
    ++Modified;
    ModifiedWhat |= dcMapObjects;
}

void TFakeMapOwner::EditSelectedNode(TMissionMap& missionMap) {
    // The text is taken before the operation runs, since editing may change the node.
    Edits << ItemText(missionMap.Mission().Tree().Selected());
    TMapEditHost host(missionMap);
    EditTreeItem(missionMap.Mission(), host);
}

void TFakeMapOwner::DeleteSelectedNode(TMissionMap& missionMap) {
    // Must come before DeleteNode, after which the selected node may be gone.
    Deletes << ItemText(missionMap.Mission().Tree().Selected());
    TMapEditHost host(missionMap);
    DeleteNode(missionMap.Mission(), host);
}

// ---- Mission ------------------------------------------------------------------------------

TMapMission::TMapMission() {
    DialogText.LoadTexts();
    // The first MapOf call makes and attaches the map, and later calls find the same one. It gets
    // pointers to Map and Owner, which are already built when this body runs.
    MapOf(Data()).SetGameMap(&Map);
    MapOf(Data()).SetOwner(&Owner);
    Data().Tree().Add(QStringLiteral("Generic"));
}

// Owner is a member of this class and dies before the base class frees the mission, so the map has
// to let go of it here.
TMapMission::~TMapMission() {
    // The mission outlives the owner.
    MapOf(Data()).SetOwner(nullptr);
}

TTreeNode* TMapMission::Team(int player) {
    TMissionTree& tree = Data().Tree();
    // Players count from 0 and node texts from 1: player 0 is "Team 1".
    const QString text = QStringLiteral("Team %1").arg(player + 1);
    if (TTreeNode* node = tree.FindNumberedNode(text))
        return node;
    TTreeNode* node = tree.Add(text);
    Data().AddCurrPlayerObject(node, player);
    return node;
}

// Finds or makes the node that groups a team's items of one kind, so a second road lands beside
// the first. The category's object has kind 0 and carries the items' kind in SubKind.
TTreeNode* TMapMission::Category(int player, int kind) {
    TTreeNode* team = Team(player);
    const QString text = QStringLiteral(" Kind %1").arg(kind);
    if (team->HasChildren())
        if (TTreeNode* node = Data().FindNode(text, team))
            return node;
    TTreeNode* node = Data().Tree().AddChild(team, text);
    auto category = std::make_unique<TGenericMissionObject>(0, node);
    category->SubKind = kind;
    Data().Tree().SetData(node, std::move(category));
    return node;
}

TGenericMissionObject& TMapMission::Item(int player, int kind, int x, int y) {
    TTreeNode* node = Data().Tree().AddChild(Category(player, kind), QStringLiteral("new item"));
    auto object = std::make_unique<TGenericMissionObject>(kind, node);
    // The position is set before SetData attaches the object, so it is already in place at that
    // point.
    object->X = x;
    object->Y = y;
    // Taken before the move, which leaves the pointer empty. The object itself stays where it is
    // on the heap, now owned by the tree, and the reference holds until the tree frees it.
    TGenericMissionObject& result = *object;
    Data().Tree().SetData(node, std::move(object));
    return result;
}

TGenericMissionObject& TMapMission::House(int player, int building, int x, int y, int damage) {
    TGenericMissionObject& house = Item(player, uvoBuilding, x, y);
    // Type and damage are filled in after the item has joined the tree, so call Rebuild before
    // reading the grid.
    house.BuildingType = building;
    house.Damage = damage;
    return house;
}

TGenericMissionObject& TMapMission::Road(int player, int x, int y) {
    return Item(player, uvoRoad, x, y);
}

TGenericMissionObject& TMapMission::PloughField(int player, int x, int y) {
    return Item(player, uvoPloughfield, x, y);
}

TGenericMissionObject& TMapMission::WineField(int player, int x, int y) {
    return Item(player, uvoWineField, x, y);
}

TGenericMissionObject& TMapMission::Unit(int player, int x, int y) {
    return Item(player, uvoUnit, x, y);
}

void TMapMission::Rebuild() {
    MapOf(Data()).MarkDirty();
    MapOf(Data()).RefreshMap();
}

// ---- Dumps --------------------------------------------------------------------------------

QString DumpDisplayList(const TMissionGrid& grid) {
    // Lines keep the order of the list, so a comparison checks the order of the items as well as
    // their places. Picture 5 at (40, 80) reads "obj 5 @40,80".
    QString text;
    for (const TDisplayItem& item : grid.DisplayList())
        text += QStringLiteral("%1 %2 @%3,%4\n")
                    .arg(item.Set == TPictureSet::Trees ? QStringLiteral("tree")
                                                        : QStringLiteral("obj"))
                    .arg(item.Picture)
                    .arg(item.Pos.x())
                    .arg(item.Pos.y());
    return text;
}

namespace {
// "-" stands for an empty slot and "?" for an object that has no node.
QString NameOf(const TGenericMissionObject* object) {
    if (!object)
        return QStringLiteral("-");
    return object->Node ? object->Node->Text().section(QStringLiteral(" //"), 0, 0)
                        : QStringLiteral("?");
}
} // namespace

QString DumpGrid(const TMissionGrid& grid) {
    QString text;
    for (int y = TMissionGrid::First; y <= TMissionGrid::Last; ++y) {
        for (int x = TMissionGrid::First; x <= TMissionGrid::Last; ++x) {
            const TTileCell& cell = grid.Cell(x, y);
            const auto objects = grid.Objects(x, y);
            // A cell is left out when it has nothing to tell; a flag or a road link alone is
            // enough to print it, with no names before the brackets.
            if (cell == TTileCell{} && !grid.RoadLink(x, y) && objects.empty())
                continue;
            QStringList parts;
            for (const TGenericMissionObject* object : objects)
                parts << NameOf(object);
            QString flags;
            if (cell.Occupied)
                flags += u'O';
            if (grid.RoadLink(x, y))
                flags += u'R';
            if (cell.HouseEntrance)
                flags += u'E';
            // The overlay comes after the letters with a blank between, as in "[OE @Inn]".
            if (cell.Overlay)
                flags += QStringLiteral(" @") + NameOf(cell.Overlay);
            // Names and flags are filled in by one arg call, so a "%4" inside a node's text is not
            // mistaken for a place to fill.
            text += QStringLiteral("%1,%2: %3 [%4]\n")
                        .arg(x)
                        .arg(y)
                        .arg(parts.join(QStringLiteral(", ")), flags);
        }
    }
    return text;
}

} // namespace ulv
