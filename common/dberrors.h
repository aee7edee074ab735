#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <functional>

// Every error of the data layer reaches one program-wide handler (the main window installs it).
// Without a handler errors are only logged, which is what command-line tools want.
namespace DbErrors {
using Handler = std::function<void(const QSqlError &error, const QString &what)>;
void setHandler(Handler handler);
void report(const QSqlError &error, const QString &what);
// The same for an error on a known connection: an error without a code on a closed or broken
// server connection is a lost connection (never a typing mistake), and the connection is made
// again at the next action.
void report(const QSqlError &error, const QString &what, const QSqlDatabase &db);
} // namespace DbErrors
