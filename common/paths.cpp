/*
 * Builds each booth folder path by appending a fixed subfolder to dataRoot(), the user's writable
 * generic data location plus one fixed folder; ensureFolder leaves creation to
 * PrivateFiles::makeFolder so new folders are the owner's alone.
 */
#include "paths.h"

#include "privatefiles.h"

#include <QDir>
#include <QStandardPaths>

namespace Paths
{

QString dataRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Zava");
}

QString defaultDataBasePath()
{
    return dataRoot() + QStringLiteral("/RideduData");
}
QString dbgFolder()
{
    return dataRoot() + QStringLiteral("/DBG");
}
QString defaultPictureFolder()
{
    return dataRoot() + QStringLiteral("/background");
}
QString defaultBackupFolder()
{
    return dataRoot() + QStringLiteral("/BackUp");
}

bool ensureFolder(const QString &path)
{
    return PrivateFiles::makeFolder(path);
}

} // namespace Paths
