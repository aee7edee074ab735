#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Runs statements on a connection with bound values. Errors go to the program-wide handler,
// except in the quiet forms, which are for batches whose failure is expected and harmless.
class SqlExec
{
public:
    explicit SqlExec(const QSqlDatabase &db) : m_db(db) {}

    bool run(const QString &sql, const QVariantList &params = {});
    bool runQuiet(const QString &sql, const QVariantList &params = {});
    // One row into a table the program names, its columns from the map; null values are left to
    // the table's defaults unless written as nulls. lastInsertId() then gives the new row's key.
    bool insert(const QString &table, const QVariantMap &fields, bool writeNulls = false);
    // First column of the first row; the fallback when there is no row or on error.
    QVariant scalar(const QString &sql, const QVariantList &params = {},
                    const QVariant &fallback = QVariant());
    // A prepared, executed query positioned before its first row; ok tells whether it ran.
    QSqlQuery select(const QString &sql, const QVariantList &params = {}, bool *ok = nullptr);
    QVariant lastInsertId() const { return m_lastInsertId; }
    // Rows the last update or delete changed (-1 when the engine cannot tell).
    int rowsAffected() const { return m_rowsAffected; }
    // The last failed statement's error, for callers of the quiet forms that pass it on.
    QSqlError lastError() const { return m_lastError; }

private:
    bool exec(QSqlQuery &q, const QString &sql, const QVariantList &params, bool report);

    QSqlDatabase m_db;
    QVariant m_lastInsertId;
    int m_rowsAffected = -1;
    QSqlError m_lastError;
};

// One statement prepared once and run for many rows, as the bulk writes of the statements do;
// errors go to the program-wide handler like SqlExec's.
class SqlPrepared
{
public:
    SqlPrepared(const QSqlDatabase &db, const QString &sql);
    bool run(const QVariantList &params);

private:
    QSqlQuery m_query;
    QString m_sql;
    bool m_prepared = false;
};

// Transactions on a connection. Windows that keep one open across their life (invoice,
// cheque collection) use begin/commit directly; everything else uses TxGuard.
namespace Transactions
{
// Write: takes the year's write lock at once (SQLite: BEGIN IMMEDIATE). Scratch: for work on the
// connection's own scratch tables only, which must not hold up the other desks' saves.
enum class Lock { Write, Scratch };
bool begin(QSqlDatabase &db, Lock lock = Lock::Write);
bool commit(QSqlDatabase &db);
bool rollback(QSqlDatabase &db);
bool isOpen(const QSqlDatabase &db);
// The connection was lost, and its transaction with it.
void forget(const QSqlDatabase &db);
// Commits when one is open; true when nothing was open or the commit worked.
bool commitIfOpen(QSqlDatabase &db);
} // namespace Transactions

// Rolls back unless commit() was called. Inside a transaction that is already open (a window's,
// or an outer guard's) it is a savepoint of that one: commit() keeps its writes for the owner to
// commit, and without commit() only its own writes are undone.
class TxGuard
{
public:
    explicit TxGuard(QSqlDatabase db, Transactions::Lock lock = Transactions::Lock::Write);
    ~TxGuard();
    TxGuard(const TxGuard &) = delete;
    TxGuard &operator=(const TxGuard &) = delete;
    bool isActive() const { return m_active; }
    bool commit();

private:
    QSqlDatabase m_db;
    bool m_active = false;
    bool m_joined = false;
    QString m_savepoint;
};
