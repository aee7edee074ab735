#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// A backup of the active year: a complete, consistent copy of its database in one file with
// the ".Bak" name the booth knows. An existing file of that name is replaced.
namespace YearBackup {
bool backupTo(const QSqlDatabase &db, const QString &file, QString *error = nullptr);
// The automatic backup's file: "<folder>/BackUp<day of year>-<hour>.Bak", so one file is
// rewritten at most once per hour of each day.
QString automaticFileName(const QString &folder, const QDateTime &now);
} // namespace YearBackup
