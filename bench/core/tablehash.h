#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

// A digest of every row of a table in key order, to tell whether two databases hold the same
// rows.
namespace TableHash
{
QByteArray of(const QSqlDatabase &db, const QString &table);
}
