#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace SqlScript {
// Splits a script into statements at ";" outside string literals, $$ bodies, quoted
// names and comments; comments are dropped, empty statements skipped.
QStringList split(const QString &script);

// Runs every statement of the script in order (in PostgreSQL's spelling on that engine) and stops at the first
// failure, whose driver text (with the statement's first line) goes to error.
// The caller owns the transaction.
bool run(QSqlDatabase db, const QString &script, QString *error = nullptr);
}
