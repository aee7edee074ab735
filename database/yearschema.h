#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>

namespace YearSchema
{
// The version of the year's tables this program makes and works on. A year is stamped with it
// (PRAGMA user_version on SQLite, the one row of SchemaVersion on a server); years made before
// the stamp read as 0.
constexpr int kVersion = 1;
// The year's stamp; -1 when it cannot be read.
int version(QSqlDatabase db);
// Stamps the year, inside the caller's transaction.
bool stamp(QSqlDatabase db, int version, QString *error = nullptr);
// Brings a year of an older version to this one and stamps it, all in one transaction; a failure
// leaves it as it was.
bool upgrade(QSqlDatabase db, QString *error = nullptr);

// Creates every table, index and reserved row in an empty year database (one transaction).
bool create(QSqlDatabase db, QString *error = nullptr);
// Creates the connection-local scratch tables; called on every new connection.
bool createTempTables(QSqlDatabase db, QString *error = nullptr);
// Adds the indexes of the balance and statement sums when they are missing; a database without
// the year tables is left alone.
bool ensureIndexes(QSqlDatabase db, QString *error = nullptr);
// True when the year tables are present (used to check a restored file).
bool isYearDatabase(QSqlDatabase db);
// A column's name as the schema spells it: of the table when given and known, else of any table
// ("" when no table has it). The server gives names back in lower case.
QString columnSpelling(const QString &column, const QString &table = QString());
// The generated key column of a table ("" when its key is typed by the user or it has none).
QString autoKeyOf(const QString &table);
// Column width limits of a table, field name -> max characters, from the schema (for editors'
// maxLength).
QHash<QString, int> textWidths(const QString &table);
} // namespace YearSchema

namespace TelephoneSchema
{
bool create(QSqlDatabase db, QString *error = nullptr);
}
