#pragma once

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStringList>
#include <QString>

// What differs between the engines at run time lives here (the schema scripts' spelling is
// rewritten by DdlDialect in database/). Both engines give the statements:
//   round(x[, places])  halves away from zero, negative places allowed; SQLite gets it
//                       registered on every connection, PostgreSQL has it as SQL functions of
//                       the year searched before the built-in ones;
//   fold(text)          the searches' letter folding (SearchText::fold), the same way.
// Statements use coalesce, never isnull/ifnull, `||` for text, dates compared as text, and every
// selected column that is not summed in the GROUP BY, which PostgreSQL insists on.
namespace SqlDialect {
enum class Engine { SQLite, PostgreSQL, Other };
Engine engineOf(const QSqlDatabase &db);
bool isPostgres(const QSqlDatabase &db);
// Whether a query may stream its rows (forward only). PostgreSQL's driver streams one row at a
// time and drops the rest of a result when the connection runs another statement, which the
// rules do inside their read loops; there a result is read whole.
bool streamsRows(const QSqlDatabase &db);
// The names of a result's columns as the program spells them. PostgreSQL gives every unquoted
// name back in lower case; the name is then taken as the statement writes it, else as the
// schema spells it (of `table` first), so layouts and maps keyed by names work on both engines.
QStringList fieldNames(const QSqlDatabase &db, const QSqlRecord &record, const QString &sql,
                       const QString &table = QString());
// "column equals ?" where a null equals a null, as the optimistic checks of updates compare
// what a desk read: `IS` on SQLite, `IS NOT DISTINCT FROM` on PostgreSQL.
QString sameAs(const QSqlDatabase &db, const QString &column);
// Whether the table has the column (names in any case).
bool hasColumn(const QSqlDatabase &db, const QString &table, const QString &column);
// Readies a newly opened connection: functions (SQLite) or the search path (PostgreSQL).
bool prepareConnection(QSqlDatabase &db);
// PostgreSQL reports no generated key by itself: an insert into a table with a generated key
// gets "RETURNING <key>" and `returnsKey` is set. Other statements pass unchanged.
QString withReturnedKey(const QSqlDatabase &db, const QString &sql, bool *returnsKey);
} // namespace SqlDialect
