#include "sqlexec.h"

#include "dberrors.h"
#include "dbfaults.h"
#include "reconnect.h"
#include "sqldialect.h"

#include <QSet>
#include <QSqlError>

bool SqlExec::exec(QSqlQuery &q, const QString &sql, const QVariantList &params, bool report)
{
    // A server connection lost earlier is made again before the statement, outside a transaction.
    if (!Reconnect::ensureOpen(m_db)) {
        m_lastError = QSqlError(QStringLiteral("no connection to the server"), QString(),
                                QSqlError::ConnectionError);
        return false;
    }
    bool returnsKey = false;
    const QString text = SqlDialect::withReturnedKey(m_db, sql, &returnsKey);
    // A statement without values runs as it is: PostgreSQL cannot prepare transaction control
    // (SAVEPOINT, RELEASE), and a prepared statement costs it two more round trips.
    bool ok = false;
    if (params.isEmpty()) {
        ok = q.exec(text);
    } else if ((ok = q.prepare(text))) {
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, params.at(i));
        ok = q.exec();
    }
    // PostgreSQL's driver would ask the server for lastval(), whose error aborts the open
    // transaction; there the key comes only from RETURNING.
    m_rowsAffected = ok ? q.numRowsAffected() : -1;
    if (ok && returnsKey)
        m_lastInsertId = q.next() ? q.value(0) : QVariant();
    else if (ok)
        m_lastInsertId = SqlDialect::isPostgres(m_db) ? QVariant() : q.lastInsertId();
    if (!ok) {
        m_lastError = q.lastError();
        if (report)
            DbErrors::report(m_lastError, sql, m_db);
    }
    return ok;
}

bool SqlExec::run(const QString &sql, const QVariantList &params)
{
    QSqlQuery q(m_db);
    return exec(q, sql, params, true);
}

SqlPrepared::SqlPrepared(const QSqlDatabase &db, const QString &sql) : m_query(db), m_sql(sql)
{
    m_prepared = m_query.prepare(sql);
    if (!m_prepared)
        DbErrors::report(m_query.lastError(), sql, db);
}

bool SqlPrepared::run(const QVariantList &params)
{
    if (!m_prepared)
        return false;
    for (int i = 0; i < params.size(); ++i)
        m_query.bindValue(i, params.at(i));
    if (m_query.exec())
        return true;
    DbErrors::report(m_query.lastError(), m_sql);
    return false;
}

bool SqlExec::insert(const QString &table, const QVariantMap &fields, bool writeNulls)
{
    QStringList names, marks;
    QVariantList values;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.value().isNull() && !writeNulls)
            continue;
        names << it.key();
        marks << QStringLiteral("?");
        values << it.value();
    }
    return run(QStringLiteral("Insert Into %1 (%2) Values (%3)")
                   .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
               values);
}

bool SqlExec::runQuiet(const QString &sql, const QVariantList &params)
{
    QSqlQuery q(m_db);
    return exec(q, sql, params, false);
}

QVariant SqlExec::scalar(const QString &sql, const QVariantList &params, const QVariant &fallback)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(SqlDialect::streamsRows(m_db));
    if (!exec(q, sql, params, true) || !q.next())
        return fallback;
    return q.value(0);
}

QSqlQuery SqlExec::select(const QString &sql, const QVariantList &params, bool *ok)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(SqlDialect::streamsRows(m_db));
    const bool done = exec(q, sql, params, true);
    if (ok)
        *ok = done;
    return q;
}

namespace
{
QSet<QString> &openTransactions()
{
    static QSet<QString> names;
    return names;
}
} // namespace

namespace Transactions
{

namespace
{
bool isSqlite(const QSqlDatabase &db)
{
    return SqlDialect::engineOf(db) == SqlDialect::Engine::SQLite;
}

bool runControl(QSqlDatabase &db, const QString &sql, QSqlError *error)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    *error = q.lastError();
    return false;
}

// The key of the year's writer lock on PostgreSQL (advisory locks belong to one database).
constexpr qint64 kWriterLock = 7240912;

// A commit that finds the year busy is tried again a few times (each try waits the busy
// timeout) before the failure is reported.
constexpr int kCommitTries = 3;
} // namespace

bool begin(QSqlDatabase &db, Lock lock)
{
    if (isOpen(db) || !Reconnect::ensureOpen(db))
        return false;
    // SQLite: take the write lock at once, so a transaction never reads and then finds it cannot
    // write; the busy timeout makes the wait, not an immediate "locked".
    QSqlError error;
    bool ok = false;
    if (isSqlite(db)) {
        ok = runControl(
            db, lock == Lock::Write ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"),
            &error);
    } else {
        ok = runControl(db, QStringLiteral("BEGIN"), &error);
        // PostgreSQL: the year's one writer lock, as SQLite's BEGIN IMMEDIATE takes it. Saves
        // of two desks run one after the other, each reading what the other committed, so every
        // rule that reads and then writes gives what one desk after the other would have. Only
        // writers wait for it, for five seconds at most, like SQLite's busy timeout; readers
        // never do.
        if (ok && lock == Lock::Write) {
            ok = runControl(db, QStringLiteral("SET LOCAL lock_timeout = '5s'"), &error) &&
                 runControl(db, QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kWriterLock),
                            &error);
            if (!ok) {
                QSqlError ignored;
                runControl(db, QStringLiteral("ROLLBACK"), &ignored);
            }
        }
    }
    if (!ok) {
        DbErrors::report(error, QStringLiteral("begin transaction"), db);
        return false;
    }
    openTransactions().insert(db.connectionName());
    return true;
}

bool commit(QSqlDatabase &db)
{
    if (!isOpen(db))
        return false;
    openTransactions().remove(db.connectionName());
    QSqlError error;
    bool ok = false;
    if (isSqlite(db)) {
        for (int i = 0; i < kCommitTries && !ok; ++i) {
            ok = runControl(db, QStringLiteral("COMMIT"), &error);
            if (!ok && DbFaults::classify(error) != DbFaults::Kind::Busy)
                break;
        }
    } else {
        ok = db.commit();
        error = db.lastError();
    }
    if (!ok) {
        // Whatever the engine kept of the transaction is undone before the failure is shown.
        QSqlError ignored;
        if (isSqlite(db))
            runControl(db, QStringLiteral("ROLLBACK"), &ignored);
        else
            db.rollback();
        DbErrors::report(error, QStringLiteral("commit"), db);
        return false;
    }
    return true;
}

bool rollback(QSqlDatabase &db)
{
    if (!isOpen(db))
        return false;
    openTransactions().remove(db.connectionName());
    if (isSqlite(db)) {
        QSqlError error;
        return runControl(db, QStringLiteral("ROLLBACK"), &error);
    }
    return db.rollback();
}

void forget(const QSqlDatabase &db)
{
    openTransactions().remove(db.connectionName());
}

bool isOpen(const QSqlDatabase &db)
{
    return openTransactions().contains(db.connectionName());
}

bool commitIfOpen(QSqlDatabase &db)
{
    return !isOpen(db) || commit(db);
}

} // namespace Transactions

TxGuard::TxGuard(QSqlDatabase db, Transactions::Lock lock) : m_db(db)
{
    static quint64 savepoints = 0;
    m_joined = Transactions::isOpen(m_db);
    if (m_joined) {
        m_savepoint = QStringLiteral("part_%1").arg(++savepoints);
        m_active = SqlExec(m_db).run(QStringLiteral("SAVEPOINT ") + m_savepoint);
    } else {
        m_active = Transactions::begin(m_db, lock);
    }
}

TxGuard::~TxGuard()
{
    if (!m_active)
        return;
    if (m_joined) {
        SqlExec sql(m_db);
        sql.runQuiet(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
        sql.runQuiet(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    } else {
        Transactions::rollback(m_db);
    }
}

bool TxGuard::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    if (m_joined)
        return SqlExec(m_db).run(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    return Transactions::commit(m_db);
}
