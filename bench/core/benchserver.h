#pragma once

#include "connectionstring.h"

#include <QCommandLineParser>
#include <QString>

// The PostgreSQL server the bench tools write the generated years to and measure them on, as
// given on their command lines: --pg-host (a socket folder or a host name), --pg-port,
// --pg-user. bench/run starts a throwaway server and passes it on.
namespace BenchServer
{
void addOptions(QCommandLineParser &parser);
// Whether a server was given.
bool isGiven(const QCommandLineParser &parser);
// The connection to a database of the given server.
ConnectionString connection(const QCommandLineParser &parser, const QString &database);
// The year database a size is generated into: "bench_year", "bench_3years".
QString yearName(const QString &size);
} // namespace BenchServer
