#pragma once

#include "money.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// Statements over the ledger that several windows share: the correction window's filter, the
// statement summary, and the kinds offered in the ledger grids.
namespace LedgerQueries
{

// The correction window's base filter: the date range when a start is given, and always
// without scale cash, opening balances and sent-load freight.
QString editorFilter(const QString &from, const QString &to);

// The kinds of the correction grid's list, in the order the digits 1 to 8 choose them.
QStringList kindList();
// The kind a typed digit stands for; none for anything else.
std::optional<QString> kindForDigit(const QString &typed);

// Statement lines and their total over TempTable, loads received left out.
QString statementLinesSql();
QString statementSumSql();
Money statementSum(const QSqlDatabase &db);
// What the person is left owing: the waybill summary's net total less the ledger total.
Money statementMonde(const Money &safiTotal, const Money &sumPar);

} // namespace LedgerQueries
