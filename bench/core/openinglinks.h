#pragma once

#include <QSqlDatabase>
#include <QString>

// What the persons and accounts windows do when the clerk saves each person and account once:
// every one without an opening row gets an empty one, linked by TagPar, dated `day`. The
// generator leaves most of them without, and a year end refuses such a year.
namespace OpeningLinks
{
bool link(const QSqlDatabase &db, const QString &day);
} // namespace OpeningLinks
