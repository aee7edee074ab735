#include "startupbatches.h"

#include "paths.h"
#include "registry.h"
#include "sqldialect.h"
#include "sqlexec.h"
#include "vocabulary.h"

namespace StartupBatches
{

void runEtebar(const QSqlDatabase &db)
{
    // Only a year made before the column existed is written to.
    if (SqlDialect::hasColumn(db, QStringLiteral("Person"), QStringLiteral("Etebar")))
        return;
    SqlExec(db).runQuiet(QStringLiteral("ALTER TABLE Person ADD Etebar NUMERIC(19,4) DEFAULT 0"));
}

bool runRepairs(const QSqlDatabase &db)
{
    SqlExec sql(db);
    // Persons and accounts without an opening row hold a null TagPar; without the "is not null"
    // the NOT IN would be unknown for every row and no orphan would ever be removed.
    bool ok = sql.run(QStringLiteral("delete from ParDar where Auto not in "
                                     "(select TagPar from Person where TagPar is not null) "
                                     "and TypePar = ?"),
                      {Vocab::TypePar::PersonOpening});
    // Rows already at 0 are left alone, so a start that finds nothing to mend writes nothing.
    ok = sql.run(QStringLiteral("update Person set TagPar = 0 "
                                "where TagPar <> 0 and TagPar not in (select Auto from ParDar)")) &&
         ok;
    ok = sql.run(QStringLiteral("delete from ParDar where Auto not in "
                                "(select TagPar from Hesab where TagPar is not null) "
                                "and TypePar = ?"),
                 {Vocab::TypePar::AccountOpening}) &&
         ok;
    ok = sql.run(QStringLiteral("update Hesab set TagPar = 0 "
                                "where TagPar <> 0 and TagPar not in (select Auto from ParDar)")) &&
         ok;
    return ok;
}

void ensureDataBasePath(Registry &configDb)
{
    if (configDb.text(ConfigDB::DataBasePath).trimmed().isEmpty())
        configDb.setValue(ConfigDB::DataBasePath, Paths::defaultDataBasePath());
}

} // namespace StartupBatches
