#pragma once

#include <QSqlError>
#include <QString>
#include <functional>

// Every error of the data layer reaches one program-wide handler (the main window installs it).
// Without a handler errors are only logged, which is what command-line tools want.
namespace DbErrors {
using Handler = std::function<void(const QSqlError &error, const QString &what)>;
void setHandler(Handler handler);
void report(const QSqlError &error, const QString &what);
} // namespace DbErrors
