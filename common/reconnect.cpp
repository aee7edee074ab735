#include "reconnect.h"

#include "dberrors.h"
#include "dbfaults.h"
#include "sqldialect.h"
#include "sqlexec.h"
#include "yeardatabase.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace Reconnect
{

namespace
{
// A server restarting takes a few seconds; the clerk waits at most about this long per action.
constexpr int kTries = 3;
constexpr int kPauseMs = 700;

QHash<QString, Reopener> &reopeners()
{
    static QHash<QString, Reopener> r;
    return r;
}

QSet<QString> &lost()
{
    static QSet<QString> names;
    return names;
}

// A server connection whose server went away still says it is open until a statement fails.
bool answers(QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("select 1")))
        return true;
    // An error with a code came from a server that answered (an aborted transaction, say),
    // unless the code itself says the connection was ended.
    const QSqlError error = q.lastError();
    return !error.nativeErrorCode().isEmpty() &&
           DbFaults::classify(error) != DbFaults::Kind::LostConnection;
}
} // namespace

void setReopener(const QString &connectionName, Reopener reopener)
{
    if (reopener)
        reopeners().insert(connectionName, std::move(reopener));
    else
        reopeners().remove(connectionName);
}

void markLost(const QSqlDatabase &db)
{
    if (SqlDialect::isPostgres(db))
        lost().insert(db.connectionName());
}

bool isLost(const QSqlDatabase &db)
{
    return !lost().isEmpty() && lost().contains(db.connectionName());
}

bool reopenWithRetry(QSqlDatabase &db)
{
    for (int i = 0; i < kTries; ++i) {
        if (i > 0)
            QThread::msleep(kPauseMs);
        if (YearDatabase::reopen(db))
            return true;
    }
    db.close();
    return false;
}

bool ensureOpen(QSqlDatabase &db, bool probe)
{
    // A year file is closed only on purpose (a restore replaces it): never opened behind that,
    // and its statements fail as they always did.
    if (!db.isValid() || !SqlDialect::isPostgres(db))
        return true;
    const Reopener reopener = reopeners().value(db.connectionName());
    const bool lostHere = isLost(db);
    // Closed on purpose (and no owner that keeps it open): its statements fail as they did.
    if (!db.isOpen() && !lostHere && !reopener)
        return true;
    if (db.isOpen() && !lostHere && (!probe || Transactions::isOpen(db) || answers(db)))
        return true;
    if (Transactions::isOpen(db))
        return false;
    const bool ok = reopener ? reopener() : reopenWithRetry(db);
    if (ok) {
        lost().remove(db.connectionName());
        return true;
    }
    lost().insert(db.connectionName());
    DbErrors::report(QSqlError(QStringLiteral("no connection to the server"), QString(),
                               QSqlError::ConnectionError),
                     QStringLiteral("reconnect"), db);
    return false;
}

} // namespace Reconnect
