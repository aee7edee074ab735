/*
 * Keeps one chosen cheque and, from begin() until finish() or abandon(), one open TxGuard. begin()
 * opens it only when a cheque is chosen and still free. finish() links the cheque to the payment
 * and commits, and forgets the cheque only on success, so a failed save can be tried again.
 */
#include "pendingspending.h"

#include "chequespending.h"
#include "sqlexec.h"

PendingSpending::PendingSpending() = default;
PendingSpending::~PendingSpending() = default;

void PendingSpending::clear()
{
    m_tx.reset();
    m_cheque = 0;
}

bool PendingSpending::begin(const QSqlDatabase &db)
{
    if (m_cheque <= 0)
        return false;
    m_tx = std::make_unique<TxGuard>(db);
    if (m_tx->isActive() && ChequeSpending::isFree(db, m_cheque))
        return true;
    m_tx.reset();
    return false;
}

bool PendingSpending::finish(const QSqlDatabase &db, qint64 payment)
{
    if (!m_tx)
        return true;
    const bool committed = ChequeSpending::link(db, m_cheque, payment) && m_tx->commit();
    m_tx.reset();
    if (committed)
        m_cheque = 0;
    return committed;
}

void PendingSpending::abandon()
{
    m_tx.reset();
}
