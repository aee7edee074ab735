#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

// A digest of every row of a table in key order, to tell whether two databases hold the same
// rows, on either engine: numbers are written the same way whatever type the engine gives them
// in (a NUMERIC 5 is 5.0000 on the server and 5 in SQLite).
namespace TableHash
{
QByteArray of(const QSqlDatabase &db, const QString &table);
}
