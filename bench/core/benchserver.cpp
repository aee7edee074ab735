/*
 * Registers the PostgreSQL server options on a bench tool's command-line parser and turns the
 * parsed values into a connection string for one database. addOptions must run before the parser
 * processes the arguments. isGiven checks only --pg-host, because port and user always have
 * defaults.
 */
#include "benchserver.h"

namespace BenchServer
{

void addOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("pg-host"),
                      QStringLiteral("PostgreSQL server: host name or socket folder."),
                      QStringLiteral("HOST")});
    parser.addOption({QStringLiteral("pg-port"), QStringLiteral("PostgreSQL server's port."),
                      QStringLiteral("PORT"), QStringLiteral("5432")});
    parser.addOption({QStringLiteral("pg-user"), QStringLiteral("PostgreSQL role."),
                      QStringLiteral("USER"), QStringLiteral("ridedu")});
}

bool isGiven(const QCommandLineParser &parser)
{
    return parser.isSet(QStringLiteral("pg-host"));
}

// Each option value is passed through as text, so --pg-host may be a host name or a socket folder.
// Port and user fall back to the defaults declared in addOptions.
ConnectionString connection(const QCommandLineParser &parser, const QString &database)
{
    ConnectionString cs;
    cs.setValue(QStringLiteral("Provider"), QStringLiteral("PostgreSQL"));
    cs.setValue(QStringLiteral("Host"), parser.value(QStringLiteral("pg-host")));
    cs.setValue(QStringLiteral("Port"), parser.value(QStringLiteral("pg-port")));
    cs.setValue(QStringLiteral("Initial Catalog"), database);
    cs.setValue(QStringLiteral("User ID"), parser.value(QStringLiteral("pg-user")));
    return cs;
}

QString yearName(const QString &size)
{
    return QStringLiteral("bench_") + size;
}

} // namespace BenchServer
