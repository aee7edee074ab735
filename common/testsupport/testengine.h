#pragma once

#include "connectionstring.h"

#include <QSqlDatabase>
#include <QString>

// The engine a test run uses. CTest runs each data test twice: once as it is (SQLite files in
// temporary folders) and once with RIDEDU_TEST_ENGINE=postgresql against the throwaway server
// that scripts/pgcluster starts (RIDEDU_TEST_PGHOST, RIDEDU_TEST_PGPORT).
namespace TestEngine
{
bool isPostgres();
// The server's connection for PostgreSQL runs (catalog "postgres").
ConnectionString server();
// The name a test year takes on the process's own server: the name asked for, unless a year of
// that name is still open; released when the year is dropped.
QString uniqueYearName(const QString &name);
void releaseYearName(const QString &name);

// Faults made on purpose, in each engine's own words.
// Every insert into the table fails ("refused") until allowInserts; with `when`, an SQL condition
// on NEW, only the rows it holds for.
bool refuseInserts(const QSqlDatabase &db, const QString &table, const QString &when = QString());
void allowInserts(const QSqlDatabase &db, const QString &table);
// Rows inserted, updated or deleted so far: by the connection (SQLite), by the open transaction
// (PostgreSQL); a difference of two readings inside one transaction is the same on both.
qint64 rowsWritten(const QSqlDatabase &db);
// Patterns of the driver's warning for a missing table and for a text too long for its column.
QString missingTablePattern();
QString tooLongPattern();
} // namespace TestEngine

// A case that holds only on SQLite's year files (file permissions, a damaged file) says so.
#define SQLITE_ONLY_CASE()                                                                         \
    do {                                                                                           \
        if (TestEngine::isPostgres())                                                              \
            QSKIP("a case of SQLite's year files");                                                \
    } while (false)
