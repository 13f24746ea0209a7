/*
 * Changes the game map under a mission and words the messages and labels that go with it. The map
 * data is changed first; then the mission map, when there is one, is refreshed inside a
 * TOperation. A load that fails returns before the mission map is touched.
 */
#include "map/MapPageActions.h"

#include "i18n/Strings.h"
#include "map/MapData.h"
#include "map/MissionMap.h"
#include "mission/MissionData.h"
#include "ports/Prompts.h"

#include <QFileInfo>

namespace ulv {

using enum TRs;

namespace {

// Another game map under the mission, as one operation of the map: the grid is rebuilt and the
// map shown anew when it ends.
void GameMapShown(TMissionMap& missionMap) {
    // Named so that it lives to the closing brace and spans both calls; an unnamed temporary would
    // be destroyed at the end of its own statement.
    const TMissionMap::TOperation operation(missionMap);
    missionMap.MarkDirty();
    operation.ShownChanged();
}

} // namespace

bool LoadGameMap(TMapData& map, TMissionMap* missionMap, const QString& name, TPrompts* prompts,
                 const TMapPictures& pictures) {
    if (!QFileInfo::exists(name)) {
        // Without prompts the failure shows only in the return value.
        if (prompts)
            prompts->MessageDlg(Rs(umain_rserrormapfilenotexist) + QLatin1String(": \"") + name +
                                    QLatin1Char('"'),
                                TMsgDlgType::Error, mbOK);
        return false;
    }
    if (!map.LoadMapFile(name, prompts))
        return false;
    // Reached only after a successful load, so a refused file leads to no minimap drawing or
    // mission redraw.
    map.DrawMinimap(pictures);
    if (missionMap)
        GameMapShown(*missionMap);
    return true;
}

void UnloadGameMap(TMapData& map, TMissionMap* missionMap) {
    map.Unload();
    if (missionMap)
        GameMapShown(*missionMap);
}

QString MissionMapNotFoundText(const QString& name) {
    return MissionMapProblemText(TGameFileKind::Missing, name);
}

QString MissionMapProblemText(TGameFileKind kind, const QString& name) {
    // Missing, like any kind without a branch below, keeps this text.
    TRs problem = umain_rsmissionmapnotfound;
    if (kind == TGameFileKind::LeavesGameDir)
        problem = umain_rsmissionmapleavesgamefolder;
    else if (kind == TGameFileKind::NotAFile)
        problem = umain_rsmissionmapnotafile;
    return Rs(problem) + QLatin1String(": \"") + name + QLatin1String("\"\n\n") +
           Rs(umain_rsmissionwithoutmap);
}

QString NoMapText(const QString& name) {
    return Rs(umain_rsnomap) + QLatin1String(": \"") + name + QLatin1Char('"');
}

QString MapWidthText(const TMapData& map) {
    return Rs(umain_rswidth) + QLatin1String(": ") + QString::number(map.MapX);
}

QString MapHeightText(const TMapData& map) {
    return Rs(umain_rsheight) + QLatin1String(": ") + QString::number(map.MapY);
}

void ApplyDisplayOptions(TMissionMap& missionMap) {
    const TMissionMap::TOperation operation(missionMap);
    // The map itself is unchanged here, so the grid is told of the filters instead of being marked
    // dirty as after a load.
    missionMap.Grid().FiltersChanged();
    operation.ShownChanged();
}

} // namespace ulv
