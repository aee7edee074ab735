#pragma once

#include <QString>

// Folders of one booth on this computer. Everything lives under the user's data folder
// (XDG_DATA_HOME on Linux, AppData\Local on Windows), so another user or HOME is another booth.
namespace Paths {
QString dataRoot();              // <user data>/Zava
QString defaultDataBasePath();   // year databases, until DataBasePath says otherwise
QString dbgFolder();             // grid layout files (*.dbg)
QString defaultPictureFolder();  // background pictures
QString defaultBackupFolder();   // backups
// Makes the folder when missing; false when it cannot be made.
bool ensureFolder(const QString &path);
} // namespace Paths
