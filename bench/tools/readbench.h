#pragma once

#include "balancesgridmodel.h"
#include "personbalance.h"
#include "personledger.h"
#include "rowset.h"
#include "statementgridmodel.h"
#include "statementrows.h"
#include "suiteparts.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// B1 and B3 as the windows do them, on a year of either engine, with the bare SQL of the same
// reads for the engine's own command-line tool.
namespace ReadBench
{

// The date of the middle waybill: the trial list's cutoff and the balances window's day.
QString midDate(const QSqlDatabase &db);

// B1: the balances window's list read into its row set, ordered by name, up to the model
// serving one screen of rows (BalancesWindow::prepare).
class BalancesRead
{
public:
    BalancesRead(const QSqlDatabase &db, const QString &mid);
    Suite::Figures time(int runs);
    QString bareSql() const;

private:
    PersonBalance::Query m_list;
    RowSet m_rows;
    BalancesGridModel m_model;
};

// B3: one person's statement as StatementWindow opens it: opened, counted, and the last screen
// read and formatted, a page at a time.
class StatementRead
{
public:
    StatementRead(const QSqlDatabase &db, int person);
    Suite::Figures time(int runs);
    // Its steps: opening and counting; the last screen of an open statement.
    Suite::Figures timeOpening(int runs);
    Suite::Figures timeLastScreen(int runs);
    // The statement written whole into TempTable, as printouts and the column filter ask.
    Suite::Figures timeWhole(int runs);
    // The five per-person reads of Statement::produce, which read every row of the person.
    QStringList bareReads() const;

private:
    void open();
    Suite::Figures timeSteps(int runs, bool opening, bool lastScreen);

    int m_person;
    PersonLedger m_ledger;
    StatementRows m_rows;
    StatementGridModel m_model;
};

} // namespace ReadBench
