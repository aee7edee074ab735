#pragma once

#include "connectionstring.h"
#include "suiteparts.h"

#include <QStringList>
#include <QTextStream>
#include <optional>

// B1 and B3 on a PostgreSQL server's year, beside the same SQL run by psql.
namespace PgSuite
{

// The statements run `runs` times after a warm-up by psql on the year, each timed by its
// \timing, output thrown away, on a connection set up as the program's (search path, notices);
// each run's figure is the sum of its statements' times. Nothing when psql is missing or fails.
std::optional<Suite::Figures> psqlTool(const ConnectionString &year, const QStringList &statements,
                                       int runs);

// Measures a fresh copy of the size's year (BenchServer::yearName) on the server, dropped
// afterwards, and writes its table.
bool run(const ConnectionString &server, const QString &size, int runs, QTextStream &out);

} // namespace PgSuite
