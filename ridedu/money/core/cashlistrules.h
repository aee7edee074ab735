#pragma once

#include "cashlists.h"
#include "pendingspending.h"

#include <QObject>
#include <QString>
#include <functional>

class Prompter;
class RowSet;

// The store checks of the receipt and payment lists, hung on the list's own row set: defaults
// for the dates and the account, the date checks, the amount, the kind, the name that must match
// the code, the cheque date. A payment that passes a received cheque on is stored with its link
// in one transaction, and only while the cheque is still in the box.
class CashListRules : public QObject
{
    Q_OBJECT
public:
    CashListRules(RowSet *rows, CashLists::Side side, Prompter &prompter,
                  std::function<QString()> workingDate);

    // A row whose person code is empty is dropped without a word when it is stored.
    static bool isEmptyRow(const RowSet &rows);

    // The received cheque the current payment row passes on, chosen in the picker.
    void setSpentCheque(qint64 cheque) { m_spending.choose(cheque); }
    qint64 spentCheque() const { return m_spending.cheque(); }

private:
    bool beforeEdit(RowSet &rows);
    bool beforePost(RowSet &rows);
    bool commit(RowSet &rows);
    bool refuse(const QString &message);

    RowSet *m_rows;
    CashLists::Side m_side;
    Prompter &m_prompter;
    std::function<QString()> m_workingDate;
    QString m_editDatec;
    QString m_editDateT;
    PendingSpending m_spending;
};
