#pragma once

// The Map page's work that needs no widget. The app's handlers call these, then present:
//
//   btnLoadMapClick / a line end in edtMapFile / btnBrowseClick:
//       if (LoadGameMap(*MapData, MissionData, edtMapFile->text(), &prompts)) {
//           status panel 0 := MapWidthText(*MapData); panel 1 := MapHeightText(*MapData);
//           scroll the view to (0, 0) and give it MapData->ContentSize();
//       }
//   a display check box or the palette's team changed (cbTeamChange):
//       MapData->Filters / MapData->PaletteTeam := the boxes; DisplayOptionsChanged(*MissionData);

#include <QString>

namespace ulv {

class TMapData;
class TMissionData;
class TMapPictures;
class TPrompts;

// When no file of that name exists: the error box "Error: Map file does not exist: "<name>""
// and nothing changes. Otherwise reads it as the game map (a refused file keeps the map shown),
// paints the terrain minimap and redraws the mission on it (GridDirty, RefreshMap). True when
// the map was loaded. Loading a map does not mark the mission modified.
bool LoadGameMap(TMapData& map, TMissionData* mission, const QString& name, TPrompts* prompts,
                 const TMapPictures& pictures);

// "Width: 60" and "Height: 40" for the status bar.
QString MapWidthText(const TMapData& map);
QString MapHeightText(const TMapData& map);

// A display filter or the palette's team changed: rebuild and redraw.
void DisplayOptionsChanged(TMissionData& mission);

} // namespace ulv
