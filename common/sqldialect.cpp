/*
 * Handles what differs between the engines at run time: which engine a connection uses, RETURNING
 * on PostgreSQL inserts, the program's spelling of result column names, column checks, and the
 * setup of a new connection. On SQLite, prepareConnection registers round and fold as C callbacks
 * on the raw handle, so statements give the same rounding and folding on both engines. It must run
 * before any statement calls them.
 */
#include "sqldialect.h"

#include "money.h"
#include "searchtext.h"
#include "yearschema.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <sqlite3.h>

namespace {

// A null argument gives null. An integer with places of zero or more is returned unchanged,
// because it has no fraction to round.
void sqlRound(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // With one argument, places is 0.
    const int places = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && places >= 0) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return;
    }
    // Halves go away from zero, so round(2.5) gives 3 and round(-2.5) gives -3. An integer with
    // negative places also comes here, so round(1234, -2) gives 1200.
    const double r = roundHalfAwayFromZero(sqlite3_value_double(argv[0]), places);
    // A result without a fraction comes back as an integer while it lies within ±9e15, below 2^53
    // where a double holds every integer exactly; otherwise it comes back as a real.
    if (places <= 0 && r >= -9.0e15 && r <= 9.0e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(r));
    else
        sqlite3_result_double(ctx, r);
}

// fold(text): the text as searches compare it (SearchText::fold); null stays null.
void sqlFold(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // sqlite3_value_text gives UTF-8, converting a non-text value first. The byte count is read
    // after that conversion, so the length matches the text.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const QByteArray folded =
        SearchText::fold(QString::fromUtf8(text, sqlite3_value_bytes(argv[0]))).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because folded is freed when this function
    // returns.
    sqlite3_result_text(ctx, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

namespace SqlDialect {

Engine engineOf(const QSqlDatabase &db)
{
    // Driver names are compared exactly; any other driver gives Other, which isPostgres treats as
    // not PostgreSQL.
    if (db.driverName() == QLatin1String("QSQLITE"))
        return Engine::SQLite;
    if (db.driverName() == QLatin1String("QPSQL"))
        return Engine::PostgreSQL;
    return Engine::Other;
}

bool isPostgres(const QSqlDatabase &db) { return engineOf(db) == Engine::PostgreSQL; }

QString withReturnedKey(const QSqlDatabase &db, const QString &sql, bool *returnsKey)
{
    *returnsKey = false;
    // Only PostgreSQL needs this; SQLite gives the key through lastInsertId.
    if (!isPostgres(db))
        return sql;
    static const QRegularExpression insert(QStringLiteral(R"(^\s*insert\s+into\s+(\w+))"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression returning(QStringLiteral(R"(\breturning\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = insert.match(sql);
    // A statement that is not an insert into a named table, or that already has RETURNING, is left
    // as it is. For "insert into Items (Name) values (?)" the capture is Items.
    if (!m.hasMatch() || returning.match(sql).hasMatch())
        return sql;
    // An empty key means the table has no generated key, and the insert stays unchanged.
    const QString key = YearSchema::autoKeyOf(m.captured(1));
    if (key.isEmpty())
        return sql;
    *returnsKey = true;
    return sql + QStringLiteral(" RETURNING ") + key;
}

QStringList fieldNames(const QSqlDatabase &db, const QSqlRecord &record, const QString &sql,
                       const QString &table)
{
    QStringList names;
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        // SQLite names, and PostgreSQL names with any capital (which only quoting keeps), are used
        // as given.
        if (!isPostgres(db) || name != name.toLower()) {
            names << name; // SQLite's own spelling, or a quoted name
            continue;
        }
        // The statement is searched word-bounded and without regard to case, so for "customerid"
        // and "select CustomerId from ..." the first spelling found, CustomerId, is taken.
        const QRegularExpression written(QStringLiteral("\\b") +
                                             QRegularExpression::escape(name) +
                                             QStringLiteral("\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = written.match(sql);
        QString spelled = m.hasMatch() ? m.captured(0) : QString();
        // Falls back to the schema's spelling, and then to the lower-case name itself.
        if (spelled.isEmpty())
            spelled = YearSchema::columnSpelling(name, table);
        names << (spelled.isEmpty() ? name : spelled);
    }
    return names;
}

bool hasColumn(const QSqlDatabase &db, const QString &table, const QString &column)
{
    // The server keeps unquoted names in lower case, and its driver looks them up as given.
    return db.record(isPostgres(db) ? table.toLower() : table).contains(column);
}

bool streamsRows(const QSqlDatabase &db) { return !isPostgres(db); }

bool prepareConnection(QSqlDatabase &db)
{
    if (isPostgres(db)) {
        // The two settings run in order, and a failed first one skips the second.
        QSqlQuery q(db);
        // The server's notices ("already exists, skipping") are not the clerk's business.
        return q.exec(QStringLiteral("SET client_min_messages = warning")) &&
               q.exec(QStringLiteral("SET search_path = public, pg_catalog"));
    }
    if (engineOf(db) != Engine::SQLite)
        return true;
    const QVariant v = db.driver()->handle();
    // The driver handle is a QVariant holding a sqlite3 pointer. Any other type, or a null handle,
    // returns false, so the connection counts as not ready.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *handle = *static_cast<sqlite3 *const *>(v.constData());
    if (!handle)
        return false;
    // Deterministic functions may be used in expression indexes and evaluated once for constant
    // arguments.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // round is registered twice, for one and for two arguments, and sqlRound tells them apart by
    // argc. The && chain stops at the first failed registration.
    bool ok = sqlite3_create_function(handle, "round", 1, flags, nullptr, sqlRound, nullptr,
                                      nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(handle, "round", 2, flags, nullptr, sqlRound, nullptr,
                                       nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(handle, "fold", 1, flags, nullptr, sqlFold, nullptr,
                                       nullptr) == SQLITE_OK;
    return ok;
}

} // namespace SqlDialect

QString SqlDialect::sameAs(const QSqlDatabase &db, const QString &column)
{
    // For column Price this gives "Price IS ?" or "Price IS NOT DISTINCT FROM ?", and the caller
    // binds the value. A plain '=' would never match a null.
    return isPostgres(db) ? column + QStringLiteral(" IS NOT DISTINCT FROM ?")
                          : column + QStringLiteral(" IS ?");
}
