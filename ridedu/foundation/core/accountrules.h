#pragma once

#include "money.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <functional>

class Prompter;
class RowSet;

// Save rules of the money accounts (`Hesab`): the opening-balance checks and the account's
// opening row in the ledger ("اول دوره حساب ها", linked from Hesab.TagPar). The account row and
// its opening row are written in one transaction, which the rules open only after any message.
class AccountRules : public QObject
{
    Q_OBJECT
public:
    static AccountRules *install(RowSet *hesab, Prompter &prompter,
                                 std::function<QString()> workingDate);
    static AccountRules *of(const RowSet *hesab);

    // The accounts window's tag: 12 when opened from the main menu, 0 otherwise (a picker).
    // New accounts are refused while it is 0.
    void setWindowTag(int tag) { m_windowTag = tag; }
    int windowTag() const { return m_windowTag; }

    static QString bothSidesMessage();
    static QString newAccountRefusedMessage();

signals:
    // Both opening amounts were given: the window puts the focus on the opening-debit box.
    void openingRefused();
    void newAccountRefused();

private:
    AccountRules(RowSet *hesab, Prompter &prompter, std::function<QString()> workingDate);
    bool beforePost(RowSet &rows);
    bool completeWrite(RowSet &rows);
    void onNewRecord(RowSet &rows);
    bool beginTransaction();
    bool commitTransaction();
    void rollbackTransaction();
    void dropStaleTransaction();
    // Writes or rewrites the opening row of the current account; its Auto, or 0 on failure.
    int writeOpeningRow(RowSet &rows, int accountCode);

    RowSet *m_rows;
    Prompter &m_prompter;
    std::function<QString()> m_workingDate;
    QSqlDatabase m_db;
    int m_windowTag = 0;
    bool m_ownTx = false;      // a transaction the rules opened and must end
    bool m_newAccount = false; // the post under way inserts the account
};
