#pragma once

#include <QString>
#include <QStringList>

// Names of the year databases: "Ridedu" for the first year, then "Ridedu_01", "Ridedu_02", ...
namespace YearNames
{
// The name the next year takes after the given years: one past the highest number in use, with
// at least two digits ("Ridedu" alone gives "Ridedu_01", "Ridedu_99" gives "Ridedu_100").
// Names that are not years (another database that happens to begin with "Ridedu") are ignored.
// An empty list gives the first year's name.
QString next(const QStringList &years);
// Whether the name is one of the years' names.
bool isYearName(const QString &name);
// The year a backup file is named for ("Ridedu_01.Bak", "Ridedu_01-before-restore-….Bak"):
// empty when its name begins with no year's name.
QString ofBackup(const QString &file);
} // namespace YearNames
