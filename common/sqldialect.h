#pragma once

#include <QSqlDatabase>
#include <QString>

// What differs between the engines lives here. On SQLite the `round` the statements rely on
// (negative places, halves away from zero) is registered on every connection; PostgreSQL's
// numeric round behaves so natively. `fold(text)`, the searches' letter folding
// (SearchText::fold), is registered on SQLite too; the PostgreSQL engine will create it as an
// SQL function (translate) when it comes. Statements use coalesce, never isnull, which SQLite
// reads as an operator.
namespace SqlDialect {
enum class Engine { SQLite, PostgreSQL, Other };
Engine engineOf(const QSqlDatabase &db);
bool registerFunctions(QSqlDatabase &db);
} // namespace SqlDialect
