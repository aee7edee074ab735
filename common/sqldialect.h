#pragma once

#include <QSqlDatabase>
#include <QString>

// What differs between the engines lives here. On SQLite the functions the statements rely on
// (`round` with negative places and halves away from zero, `isnull`) are registered on every
// connection; PostgreSQL has them natively.
namespace SqlDialect {
enum class Engine { SQLite, PostgreSQL, Other };
Engine engineOf(const QSqlDatabase &db);
bool registerFunctions(QSqlDatabase &db);
} // namespace SqlDialect
