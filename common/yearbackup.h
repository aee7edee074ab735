#pragma once

#include "connectionstring.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// A backup of the active year: a complete, consistent copy of its database in one file with
// the ".Bak" name the booth knows. An older file of that name stays whole until the new one
// is complete, then is replaced in one step. An SQLite year's backup is an SQLite file; a
// PostgreSQL year's is pg_dump's custom format, so each restores only into its own engine.
namespace YearBackup {
bool backupTo(const QSqlDatabase &db, const QString &file, QString *error = nullptr);
// PostgreSQL: the year database `year` names, through pg_dump.
bool backupTo(const ConnectionString &year, const QString &file, QString *error = nullptr);
// The automatic backup's file: "<folder>/BackUp<day of year>-<hour>.Bak", so one file is
// rewritten at most once per hour of each day.
QString automaticFileName(const QString &folder, const QDateTime &now);
// Puts a backup in place of a year file. Every connection to the year must be closed first. The
// backup is copied beside the year and checked; the year is replaced only by a good, complete
// copy, so a bad backup leaves the year as it was.
bool restoreFrom(const QString &backupFile, const QString &yearFile, QString *error = nullptr);
// Puts a backup in place of the year `year` names, of either engine; a missing year is made. On
// PostgreSQL the backup is restored into a fresh database and checked there; only then are the
// other connections to the year ended and the year replaced, so a bad backup or a server error
// leaves the year as it was.
bool restoreFrom(const QString &backupFile, const ConnectionString &year, QString *error = nullptr);
} // namespace YearBackup
