/*
 * Sends every data-layer error to one replaceable handler, or logs it as a warning when none is
 * set. The connection-aware overload first classifies the error; a lost connection is marked for
 * reconnecting and reported as an uncoded ConnectionError.
 */
#include "dberrors.h"

#include "dbfaults.h"
#include "reconnect.h"

#include <QDebug>

namespace {
// A function-local static, so it exists on first use whatever the order of static initialisation.
DbErrors::Handler &handler()
{
    static DbErrors::Handler h;
    return h;
}
} // namespace

namespace DbErrors {

void setHandler(Handler h) { handler() = std::move(h); }

void report(const QSqlError &error, const QString &what)
{
    if (handler()) {
        handler()(error, what);
        return;
    }
    qWarning().noquote() << "database error:" << what << error.text();
}

void report(const QSqlError &error, const QString &what, const QSqlDatabase &db)
{
    if (DbFaults::classify(error, db) != DbFaults::Kind::LostConnection) {
        report(error, what);
        return;
    }
    Reconnect::markLost(db);
    // Told as the lost connection it is, whatever words (or none) the driver gave.
    const QString said = error.text().trimmed();
    report(QSqlError(said.isEmpty() ? QStringLiteral("no connection to the server") : said,
                     QString(), QSqlError::ConnectionError),
           what);
}

} // namespace DbErrors
