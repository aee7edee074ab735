#pragma once

#include <QSqlDatabase>
#include <QString>

// What differs between the engines lives here. On SQLite the `round` the statements rely on
// (negative places, halves away from zero) is registered on every connection; PostgreSQL's
// numeric round behaves so natively. Statements use coalesce, never isnull, which SQLite
// reads as an operator.
namespace SqlDialect {
enum class Engine { SQLite, PostgreSQL, Other };
Engine engineOf(const QSqlDatabase &db);
bool registerFunctions(QSqlDatabase &db);
} // namespace SqlDialect
