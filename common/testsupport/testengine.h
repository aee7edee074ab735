#pragma once

#include "connectionstring.h"

#include <QString>

// The engine a test run uses. CTest runs each data test twice: once as it is (SQLite files in
// temporary folders) and once with RIDEDU_TEST_ENGINE=postgresql against the throwaway server
// that scripts/pgcluster starts (RIDEDU_TEST_PGHOST, RIDEDU_TEST_PGPORT).
namespace TestEngine
{
bool isPostgres();
// The server's connection for PostgreSQL runs (catalog "postgres").
ConnectionString server();
// A year name of this process alone on the shared server: tests run side by side.
QString uniqueYearName(const QString &name);
} // namespace TestEngine

// A case that holds only on SQLite's year files (file permissions, a damaged file) says so.
#define SQLITE_ONLY_CASE()                                                                      \
    do {                                                                                       \
        if (TestEngine::isPostgres())                                                          \
            QSKIP("a case of SQLite's year files");                                            \
    } while (false)
