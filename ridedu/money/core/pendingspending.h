#pragma once

#include <QSqlDatabase>
#include <memory>

class TxGuard;

// A received cheque chosen for a payment row that is being typed. The cheque is held in memory,
// not in a cell; when the row is saved, the save takes the writer lock, checks the cheque is
// still in the box, writes the row and links both rows before it commits, so the payment and
// the cheque's leaving the box are stored together or not at all.
class PendingSpending
{
public:
    PendingSpending();
    ~PendingSpending();

    void choose(qint64 cheque) { m_cheque = cheque; }
    qint64 cheque() const { return m_cheque; }
    void clear();

    // Before the row is written. False, with nothing open, when the cheque left the box.
    bool begin(const QSqlDatabase &db);
    bool isActive() const { return bool(m_tx); }
    // After the row is written under its key: links the two rows and commits.
    bool finish(const QSqlDatabase &db, qint64 payment);
    // The save failed: nothing of it stays.
    void abandon();

private:
    qint64 m_cheque = 0;
    std::unique_ptr<TxGuard> m_tx;
};
