#pragma once

// The Map page's work that needs no widget. The app's handlers call these, then present:
//
//   btnLoadMap clicked / a line end in edtMapFile / a file chosen with btnBrowse:
//       if (LoadGameMap(game map, &mission map, edtMapFile->text(), &prompts)) {
//           status panel 0 := MapWidthText(game map); panel 1 := MapHeightText(game map);
//           scroll the view to (0, 0) and give it game map->ContentSize();
//       }
//   the map a mission names cannot be shown (not found, or refused by LoadGameMap):
//       UnloadGameMap(game map, &mission map); edtMapFile := the name; the size panels and the
//       view as after a load; for a name that names no map file the message
//       MissionMapProblemText(what it names, the name)
//   a display check box or the palette's team changed (cbTeam):
//       game map->Filters / game map->PaletteTeam := the boxes; ApplyDisplayOptions(mission map);

#include "platform/GamePath.h"

#include <QString>

namespace ulv {

class TMapData;
class TMissionMap;
class TMapPictures;
class TPrompts;

// When no file of that name exists: the error box "Error: Map file does not exist: "<name>""
// and nothing changes. Otherwise reads it as the game map (a refused file keeps the map shown),
// paints the terrain minimap and has the mission redrawn on it (its grid rebuilt), as one
// operation of the map. True when the map was loaded. Loading a map does not mark the mission
// modified.
bool LoadGameMap(TMapData& map, TMissionMap* missionMap, const QString& name, TPrompts* prompts,
                 const TMapPictures& pictures);

// Shows no game map (TMapData::Unload) and redraws the mission without the terrain, the trees
// and the minimap of the map shown before; its objects stay as they are. The mission is not
// marked modified.
void UnloadGameMap(TMapData& map, TMissionMap* missionMap);

// The message for a mission whose map file was not found; name is the file looked for (its path
// below the game directory, or the mission's name for it when it has none there).
QString MissionMapNotFoundText(const QString& name);
// The message for a mission whose map cannot be shown, by what its name was found to name
// (platform/GamePath.h): not found as above; a name that leaves the game directory (name is the
// mission's name for the map, as written); something that is no file (name is its path).
QString MissionMapProblemText(TGameFileKind kind, const QString& name);
// What the map view shows while a mission's map cannot be shown: "No map shown: "<name>"".
QString NoMapText(const QString& name);

// "Width: 60" and "Height: 40" for the status bar.
QString MapWidthText(const TMapData& map);
QString MapHeightText(const TMapData& map);

// A display filter or the palette's team changed: the grid filtered again and the map redrawn, as
// one operation of the map.
void ApplyDisplayOptions(TMissionMap& missionMap);

} // namespace ulv
