/*
 * Tells a test which engine it runs on and gives helpers that behave alike on both. It builds the
 * PostgreSQL server's connection from environment variables and hands out per-process unique year
 * names, held in a static set until released. It also adds triggers that make inserts fail on
 * demand, counts rows written, and gives patterns of each engine's error texts.
 */
#include "testengine.h"

#include "sqlexec.h"

#include <QSet>
#include <QUuid>

namespace TestEngine
{

bool isPostgres()
{
    // Any other value, or none, means SQLite; case is ignored, so "PostgreSQL" also counts.
    return qEnvironmentVariable("RIDEDU_TEST_ENGINE")
               .compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0;
}

ConnectionString server()
{
    ConnectionString cs;
    cs.setValue(QStringLiteral("Provider"), QStringLiteral("PostgreSQL"));
    cs.setValue(QStringLiteral("Host"), qEnvironmentVariable("RIDEDU_TEST_PGHOST"));
    // Port and user fall back to defaults when their variables are unset; the host has no default
    // and stays empty.
    cs.setValue(QStringLiteral("Port"), qEnvironmentVariable("RIDEDU_TEST_PGPORT", "55432"));
    cs.setValue(QStringLiteral("Initial Catalog"), QStringLiteral("postgres"));
    cs.setValue(QStringLiteral("User ID"), qEnvironmentVariable("RIDEDU_TEST_PGUSER", "ridedu"));
    return cs;
}

namespace
{
QSet<QString> &namesInUse()
{
    // A function-local static: one set for the whole process, made on first use.
    static QSet<QString> names;
    return names;
}
} // namespace

QString uniqueYearName(const QString &name)
{
    // Each test process has a server of its own: a name is taken as it is unless a year of
    // that name is still open in this process.
    QString unique = name;
    // A name already taken gets "_t" plus the first eight hex digits of a new UUID, so asking for
    // "Ridedu" twice gives "Ridedu", then "Ridedu_t" and eight hex digits. The loop retries if
    // that name is taken too.
    while (namesInUse().contains(unique))
        unique = name + QStringLiteral("_t") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    namesInUse().insert(unique);
    return unique;
}

void releaseYearName(const QString &name)
{
    namesInUse().remove(name);
}

bool refuseInserts(const QSqlDatabase &db, const QString &table, const QString &when)
{
    SqlExec sql(db);
    const QString condition = when.isEmpty() ? QString() : QStringLiteral(" when %1").arg(when);
    // On SQLite a temporary trigger on the main schema's table aborts the insert; being temporary,
    // it exists only on this connection.
    if (!isPostgres())
        return sql.run(QStringLiteral("create temp trigger refuse_%1 before insert on main.%1%2 "
                                      "begin select raise(abort, 'refused'); end")
                           .arg(table, condition));
    // On PostgreSQL one shared trigger function is created or replaced first, then a per-row
    // trigger on the table, with its condition wrapped in parentheses as that syntax requires.
    return sql.run(QStringLiteral("create or replace function refuse_insert() returns trigger "
                                  "language plpgsql as $$ begin raise exception 'refused'; "
                                  "end $$")) &&
           sql.run(QStringLiteral("create trigger refuse_%1 before insert on %1 for each row%2 "
                                  "execute function refuse_insert()")
                       .arg(table,
                            when.isEmpty() ? QString() : QStringLiteral(" when (%1)").arg(when)));
}

void allowInserts(const QSqlDatabase &db, const QString &table)
{
    SqlExec(db).run(isPostgres()
                        ? QStringLiteral("drop trigger if exists refuse_%1 on %1").arg(table)
                        : QStringLiteral("drop trigger if exists temp.refuse_%1").arg(table));
}

qint64 rowsWritten(const QSqlDatabase &db)
{
    return SqlExec(db)
        .scalar(isPostgres() ? QStringLiteral("select coalesce(sum(n_tup_ins + n_tup_upd + "
                                              "n_tup_del), 0) from pg_stat_xact_user_tables")
                             : QStringLiteral("select total_changes()"))
        .toLongLong();
}

QString missingTablePattern()
{
    return QStringLiteral("no such table|does not exist");
}

QString tooLongPattern()
{
    return QStringLiteral("CHECK constraint|value too long");
}

} // namespace TestEngine
