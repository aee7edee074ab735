#pragma once

#include "personbalance.h"
#include "reportdocument.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The two printouts of the person ledger: the horizontal one of the statement rows as shown,
// and the columnar one with counts, weights and prices from TableFactorPrint.
namespace PersonLedgerReport
{

struct Input {
    QStringList heading; // booth heading
    QString name;
    QString printDate;
    QString time;
    QString from; // the window's date boxes
    QString to;
    PersonBalance::Sums all; // the person's balance over all dates
    ReportFont amountFont;
    QString amountColor;
    // The window's column filter: while it is on, the rows it lets through (SQL text over
    // TempTable) and no running balance.
    bool filterOn = false;
    QString filter;
};

ReportDocument horizontal(const QSqlDatabase &db, const Input &input);
// Reads TableFactorPrint as PersonLedger::produceFactor left it.
ReportDocument columnar(const QSqlDatabase &db, const Input &input);

// The order the statement is shown in: carried row first, then as written.
QString shownOrder();

} // namespace PersonLedgerReport
