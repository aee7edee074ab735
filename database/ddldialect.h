#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The schema scripts are written once, in the SQL both engines read. The few things PostgreSQL
// spells otherwise are rewritten here, statement by statement, when a script runs on it.
namespace DdlDialect
{
bool isPostgres(const QSqlDatabase &db);
// In a CREATE TABLE, INTEGER becomes BIGINT (SQLite's integers are 64-bit), and an
// "INTEGER PRIMARY KEY AUTOINCREMENT" key a serial key with a trigger that moves its sequence
// past explicitly typed keys. Other statements pass unchanged.
QStringList forPostgres(const QStringList &statements);
} // namespace DdlDialect
