#pragma once

// The main window's own pictures, drawn in code: button glyphs, menu icons, language flags, the
// village palette, the window icon and the splash picture. Each is looked up by the objectName of
// the control that shows it; each is drawn once, when it is first asked for, and shared (QImage
// copies share their pixels). The app wraps them as it needs:
// QIcon(QPixmap::fromImage(WindowPicture(name))).
//
// | controls                                             | size    | shows                       |
// |------------------------------------------------------|---------|-----------------------------|
// | btnNew, btnOpen, btnSaveAs, btnSave, btnBrowse       | 16 x 16 | new page, folder, disk...   |
// | btnExpandTreeview, btnUnexpandTreeview               | 16 x 16 | arrow right, arrow left     |
// | the 45 palette buttons (btnClearUp ... btnAIMAttack) | 32 x 32 | the command's subject; many |
// |                                                      |         | are the tree icons          |
// | the menu items with an icon (mmiNewFile ... mmiReplace, mmiSetUlvDir, mmiLanguage,         |
// |   mmiHelpBtn, mmiShowLastHint)                       | 16 x 16 | the command                 |
// | mmiEnglish ... mmiRussian                            | 16 x 16 | the language's flag         |
// | imgVPRoad ... imgVPVehicles (32 village palette)     | 32 x 32 | the tree icons 6..37, the   |
// |                                                      |         | delete mark                 |
// | imgPalleteSelection                                  | 32 x 32 | cyan frame, 2 pixels wide   |
// | imMiniMap                                            | 200x200 | black                       |

#include <QImage>
#include <QStringList>
#include <QStringView>

namespace ulv {

// The picture of a control; a null QImage for a name that has none.
QImage WindowPicture(QStringView objectName);
// Every name that has a picture, in a fixed order.
const QStringList& WindowPictureNames();
// The program's window icon, 48 x 48.
QImage WindowIcon();
// The splash form's picture, 450 x 360; its bottom strip is left light for the version label.
QImage SplashPicture();

} // namespace ulv
