#pragma once

#include "connectionstring.h"
#include "dbfaults.h"

#include <QSqlDatabase>
#include <QStringList>

// Year databases of the active engine: open one, list them, make the first one.
namespace YearDatabase
{

inline const QString kFirstYearName = QStringLiteral("Ridedu");

// Opens a Qt connection under the given name for the connection text, registers the SQL
// functions and makes the connection's scratch tables. An SQLite year is checked before anything
// is written to it: a missing, empty, foreign, corrupt or read-only file is refused and left as
// it was, with the kind of fault in `fault` and its message in `error`.
QSqlDatabase open(const ConnectionString &cs, const QString &connectionName,
                  QString *error = nullptr, DbFaults::Kind *fault = nullptr);
// The check a year file passes before it is opened for work (or restored from a backup): it is
// there, an SQLite database, passes its quick check and holds the year tables.
DbFaults::Kind checkSqliteYear(const QString &file);
// The same for a database on a PostgreSQL server: it can be reached and holds the year tables.
DbFaults::Kind checkPostgresYear(const ConnectionString &cs);
void close(const QString &connectionName);
// Whether a folder is on a network share (NFS, SMB/CIFS, a UNC path...). SQLite's locks do not
// hold across such a share, so two desks there would corrupt the year: it is refused.
bool isNetworkFolder(const QString &folder);
bool isNetworkFileSystem(const QByteArray &type);
// After a lost server: the same connection made again (its functions, search path and scratch
// tables too). A transaction it had is gone with the old connection. False while the server is
// still away.
bool reopen(QSqlDatabase &db);

// Year names of the engine, oldest first: bare "Ridedu", then by the number after "_".
QStringList listYears(const ConnectionString &cs);
QStringList sortYearNames(QStringList names);

QString sqliteFile(const QString &folder, const QString &name);

// Makes a new SQLite year file with the schema and reserved rows. Refuses an existing file.
bool createSqliteYear(const QString &folder, const QString &name, QString *error = nullptr);

// PostgreSQL: a connection (not yet open) to the database the connection text names. The
// password is never ours to keep: libpq finds it in ~/.pgpass or PGPASSFILE, or the server
// trusts the desk's user.
QSqlDatabase addPostgres(const ConnectionString &cs, const QString &connectionName);
// PostgreSQL: a connection to the server itself (its "postgres" database), for the year list,
// making and dropping years. May come back closed; the caller removes it.
QSqlDatabase openServer(const ConnectionString &cs, const QString &connectionName);
// Every database of the server, and a new empty one.
QStringList listServerDatabases(const ConnectionString &cs);
bool createServerDatabase(const ConnectionString &cs, const QString &name, QString *error = nullptr);
// Makes a new year database on the server of `cs` with the schema and reserved rows; refuses an
// existing one, and drops what it made when a step fails.
bool createPostgresYear(const ConnectionString &cs, const QString &name, QString *error = nullptr);
// Ends every connection to the year and drops it.
bool dropPostgresYear(const ConnectionString &cs, const QString &name, QString *error = nullptr);

} // namespace YearDatabase
