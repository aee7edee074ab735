#include "sqlexec.h"

#include "dberrors.h"

#include <QSet>
#include <QSqlError>

bool SqlExec::exec(QSqlQuery &q, const QString &sql, const QVariantList &params, bool report)
{
    bool ok = q.prepare(sql);
    if (ok) {
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, params.at(i));
        ok = q.exec();
    }
    if (ok)
        m_lastInsertId = q.lastInsertId();
    else if (report)
        DbErrors::report(q.lastError(), sql);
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
        DbErrors::report(m_query.lastError(), sql);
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

bool SqlExec::runQuiet(const QString &sql, const QVariantList &params)
{
    QSqlQuery q(m_db);
    return exec(q, sql, params, false);
}

QVariant SqlExec::scalar(const QString &sql, const QVariantList &params, const QVariant &fallback)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!exec(q, sql, params, true) || !q.next())
        return fallback;
    return q.value(0);
}

QSqlQuery SqlExec::select(const QString &sql, const QVariantList &params, bool *ok)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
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

bool begin(QSqlDatabase &db)
{
    if (isOpen(db))
        return false;
    if (!db.transaction()) {
        DbErrors::report(db.lastError(), QStringLiteral("begin transaction"));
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
    if (!db.commit()) {
        DbErrors::report(db.lastError(), QStringLiteral("commit"));
        db.rollback();
        return false;
    }
    return true;
}

bool rollback(QSqlDatabase &db)
{
    if (!isOpen(db))
        return false;
    openTransactions().remove(db.connectionName());
    return db.rollback();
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

TxGuard::TxGuard(QSqlDatabase db) : m_db(db)
{
    m_joined = Transactions::isOpen(m_db);
    if (!m_joined)
        m_active = Transactions::begin(m_db);
}

TxGuard::~TxGuard()
{
    if (m_active)
        Transactions::rollback(m_db);
}

bool TxGuard::commit()
{
    if (m_joined)
        return true;
    if (!m_active)
        return false;
    m_active = false;
    return Transactions::commit(m_db);
}
