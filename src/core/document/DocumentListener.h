#pragma once

// How the window follows its mission document (document/MissionDocument.h): the listener told
// of every change, and the frame that does the window's part of replacing the mission.

#include <QString>

namespace ulv {

class TMissionMap;
enum class TMissionFileKind;

// What changed, one bit each; a notification carries the bits of all changes it tells.
enum TDocumentChange : unsigned {
    dcTree = 1u << 0,       // nodes added, removed, moved or changed
    dcMapObjects = 1u << 1, // the mission's objects on the map (a new mission, an edit)
    dcSelection = 1u << 2,  // the selected node
    dcScriptText = 1u << 3, // ScriptText()
    dcFileName = 1u << 4,   // the file name or its folder
    dcModified = 1u << 5,   // the modified mark
};
using TDocumentChanges = unsigned;

class TDocumentListener {
  public:
    virtual ~TDocumentListener();
    // Told after the changes; the document is in its new state. Must not throw: a batch tells
    // its listeners when it ends, also while a failure passes through.
    virtual void DocumentChanged(TDocumentChanges what) = 0;
};

// The window's part of replacing the mission, in the order document/MissionDocument.h gives.
// Null: no views.
class TMissionFrame {
  public:
    virtual ~TMissionFrame();
    // The tree view lets go of the tree before it is emptied and built.
    virtual void DetachTree() = 0;
    // The new mission's map, still empty and quiet, takes the old one's place in the map view.
    virtual void AttachMission(TMissionMap& missionMap) = 0;
    // The game map the new mission names, while "Loading map" shows.
    virtual void ShowMissionMap() = 0;
    // The tree view shows the tree again.
    virtual void AttachTree() = 0;
    // An open goes ahead: the file was not refused, and nothing of the document has changed yet.
    // kind is the open the user chose (not the kind the bytes are read as).
    virtual void OpenAccepted(const QString& fileName, TMissionFileKind kind);
    // Whether the loading display can be seen now; the script made from the tree is then written
    // without it (letting paint events through for a display nobody sees only costs time).
    virtual bool LoadingDisplayVisible() const;
    // The script could not be made from the tree (reported): the Script page has no text to show.
    virtual void ScriptNotMade();
    // An open left lines of the file out of the tree, and the Script page was given the file's
    // own text with those lines in place: the window shows that page, at the first of them
    // (line counted from 1).
    virtual void FileTextShown(int line);
    // Asked when the nodes of the mission just replaced wait to be freed: true when the window
    // calls TMissionDocument::FreeReplacedMission once it has shown the new mission (the next
    // read or replacement of a mission, or the document's end, frees them if it has not); false
    // frees them at once.
    virtual bool FreeReplacedMissionLater();
};

} // namespace ulv
