#include "testengine.h"

#include <QUuid>

namespace TestEngine
{

bool isPostgres()
{
    return qEnvironmentVariable("RIDEDU_TEST_ENGINE").compare(QLatin1String("postgresql"),
                                                              Qt::CaseInsensitive) == 0;
}

ConnectionString server()
{
    ConnectionString cs;
    cs.setValue(QStringLiteral("Provider"), QStringLiteral("PostgreSQL"));
    cs.setValue(QStringLiteral("Host"), qEnvironmentVariable("RIDEDU_TEST_PGHOST"));
    cs.setValue(QStringLiteral("Port"), qEnvironmentVariable("RIDEDU_TEST_PGPORT", "55432"));
    cs.setValue(QStringLiteral("Initial Catalog"), QStringLiteral("postgres"));
    cs.setValue(QStringLiteral("User ID"), qEnvironmentVariable("RIDEDU_TEST_PGUSER", "ridedu"));
    return cs;
}

QString uniqueYearName(const QString &name)
{
    return name + QStringLiteral("_t") +
           QUuid::createUuid().toString(QUuid::Id128).left(12);
}

} // namespace TestEngine
