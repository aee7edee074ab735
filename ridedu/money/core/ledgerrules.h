#pragma once

#include "pendingspending.h"

#include <QObject>
#include <QString>

class Prompter;
class RowSet;

// Save rules of the ledger (`ParDar`): the checks run on every post of the shared row set, the
// settlement date that follows the document date, and deletion with the cheque-spending links.
class LedgerRules : public QObject
{
    Q_OBJECT
public:
    static LedgerRules *install(RowSet *parDar, Prompter &prompter);
    static LedgerRules *of(const RowSet *parDar);

    static QString missingPersonMessage();
    static QString badDateMessage();
    static QString badChequeDateMessage();
    static QString badCollectionDateMessage();
    static QString badSettlementDateMessage();
    static QString deleteSpentChequeQuestion();
    static QString deleteQuestion();
    static QString bothDeletedMessage();
    static QString spendingDeletedMessage();
    static QString deletedMessage();

    // Deletes the current row after the question its links call for; a spent cheque takes its
    // spending row with it, a spending row puts its cheque back in the box. True when deleted.
    bool deleteCurrent();

    // The received cheque a new "خرج چك" row passes on; linked when the row is saved.
    void chooseSpentCheque(qint64 cheque) { m_spending.choose(cheque); }
    qint64 spentCheque() const { return m_spending.cheque(); }

private:
    LedgerRules(RowSet *parDar, Prompter &prompter);
    bool beforeEdit(RowSet &rows);
    bool beforePost(RowSet &rows);
    bool dateAccepted(const QString &date);
    void refuse(const QString &message);
    bool ask(const QString &question);

    RowSet *m_rows;
    Prompter &m_prompter;
    QString m_editDatec;
    QString m_editDateT;
    PendingSpending m_spending;
};
