#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

// A connection to a database server that went away is made again at the start of the next
// action, never in the middle of a transaction: a transaction's writes are gone with the old
// connection, and the rest of them must not be committed alone on a new one.
namespace Reconnect
{
// Makes the named connection again (with what its owner re-reads); empty: the plain reopen.
using Reopener = std::function<bool()>;
void setReopener(const QString &connectionName, Reopener reopener);

// The connection failed as a lost one; the next action makes it again.
void markLost(const QSqlDatabase &db);
bool isLost(const QSqlDatabase &db);

// At the start of an action: a closed or lost connection is made again, with a few short tries,
// unless a transaction of it is still open. With `probe`, a server connection is first asked
// whether it still answers (a server restarted since the last statement). False, with the
// lost-connection error reported once, while the server cannot be reached. Other engines'
// connections are left as they are (true).
bool ensureOpen(QSqlDatabase &db, bool probe = false);
// The same connection made again, tried a few times a short moment apart.
bool reopenWithRetry(QSqlDatabase &db);
} // namespace Reconnect
