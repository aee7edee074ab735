/*
 * Maps size names to row counts and fills a fresh year. fill refuses a year that already holds
 * work, runs GeneratorParts in one transaction, adds the opening rows and commits; on PostgreSQL
 * it then vacuums. generateFile makes the SQLite file, opens it under a connection name of its
 * own, fills it and closes that connection whatever the result.
 */
#include "yeargenerator.h"

#include "connectionstring.h"
#include "generatorparts.h"
#include "openinglinks.h"
#include "sqldialect.h"
#include "sqlexec.h"
#include "workingdates.h"
#include "yeardatabase.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QUuid>

namespace YearGenerator
{

Volume volumeOf(Size size)
{
    switch (size) {
    case Size::Small:
        // The values follow Volume's field order: days, persons, waybills, sale lines, ledger
        // rows, sent loads, purchase lines; Small covers 30 days.
        return {30, 750, 1667, 25000, 8333, 167, 1667};
    case Size::Year:
        return {365, 3000, 20000, 300000, 100000, 2000, 20000};
    case Size::ThreeYears:
        return {3 * 365, 4500, 60000, 900000, 300000, 6000, 60000};
    }
    // A Size value outside the enum gives an all-zero Volume.
    return {};
}

bool parseSize(const QString &text, Size *size)
{
    const QString t = text.trimmed().toLower();
    // Case and surrounding spaces are ignored, so " Year " is accepted; for an unknown name *size
    // is left as it was.
    if (t == QLatin1String("small"))
        *size = Size::Small;
    else if (t == QLatin1String("year"))
        *size = Size::Year;
    else if (t == QLatin1String("3years"))
        *size = Size::ThreeYears;
    else
        return false;
    return true;
}

QString sizeName(Size size)
{
    switch (size) {
    case Size::Small:
        return QStringLiteral("small");
    case Size::Year:
        return QStringLiteral("year");
    case Size::ThreeYears:
        return QStringLiteral("3years");
    }
    return QString();
}

QString stamp(const Options &options)
{
    // The default Options give "bench-gen-3 size=small seed=1403 first=03/01/01".
    return QStringLiteral("%1 size=%2 seed=%3 first=%4")
        .arg(kVersion, sizeName(options.size))
        .arg(options.seed)
        .arg(options.firstDate);
}

bool fill(QSqlDatabase db, const Options &options, QString *error)
{
    SqlExec sql(db);
    // Any waybill, sale line or ledger row counts as work.
    const int busy = sql.scalar(QStringLiteral("select (select count(*) from Barnameh) + "
                                               "(select count(*) from Mizan) + "
                                               "(select count(*) from ParDar)"),
                                {}, 0)
                         .toInt();
    if (busy != 0) {
        if (error)
            *error = QStringLiteral("the year already holds work; generate into a fresh year");
        return false;
    }
    // Every failure below returns before tx.commit(), so a failed run commits nothing.
    TxGuard tx(db);
    GeneratorParts parts(db, options);
    if (!parts.run()) {
        if (error)
            *error = parts.error();
        return false;
    }
    // Every person and account saved once in its window has its opening row, as a booth's have.
    const QString first = sql.scalar(QStringLiteral("select min(DateR) from Barnameh")).toString();
    if (!OpeningLinks::link(db, BeforDate(first))) {
        if (error)
            *error = QStringLiteral("the opening rows could not be linked");
        return false;
    }
    // PostgreSQL does not run VACUUM inside a transaction block, so it has to follow the commit.
    if (!tx.commit()) {
        if (error)
            *error = QStringLiteral("the commit failed");
        return false;
    }
    // A server's year is read as autovacuum leaves it after such a load: with its statistics,
    // and its visibility map set so the covering indexes are read without the rows. (SQLite's
    // statistics are made when the year is next opened.)
    if (SqlDialect::isPostgres(db) && !sql.run(QStringLiteral("VACUUM ANALYZE"))) {
        if (error)
            *error = QStringLiteral("VACUUM ANALYZE failed");
        return false;
    }
    return true;
}

bool generateFile(const QString &path, const Options &options, QString *error)
{
    const QFileInfo info(path);
    if (!YearDatabase::createSqliteYear(info.absolutePath(), info.completeBaseName(), error))
        return false;
    // The unique name keeps this connection apart from any other connection open in the process.
    const QString conn = QStringLiteral("generator-") + QUuid::createUuid().toString();
    bool ok = false;
    {
        // The handle lives only inside the braces, so no copy of it remains when
        // YearDatabase::close(conn) runs.
        QSqlDatabase db =
            YearDatabase::open(ConnectionString::forSqliteFile(YearDatabase::sqliteFile(
                                   info.absolutePath(), info.completeBaseName())),
                               conn, error);
        ok = db.isOpen() && fill(db, options, error);
    }
    // Closed after success and after failure alike, including a failed open.
    YearDatabase::close(conn);
    return ok;
}

} // namespace YearGenerator
