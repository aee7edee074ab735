#pragma once

#include "money.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class RowSet;

// The receipt and payment list windows: which ledger rows each lists for a date range, their
// total, and which rows cannot be changed there.
namespace CashLists
{

enum class Side { Receipts, Payments };

// Receipts: every receipt dated in the range but the cash buyer's, transfers of person 11 only
// where they touch the cash box, no opening balances; and every received cheque collected into
// the cash box in the range. Payments: the same for payments, without the collected cheques.
void prepare(RowSet &rows, Side side, const QString &from, const QString &to);
// The sum of the listed amounts, each row counted once.
Money total(const QSqlDatabase &db, Side side, const QString &from, const QString &to);

// A received cheque collected in the range (drawn blue on the cash box, red elsewhere).
bool isCollectedInRange(const RowSet &rows, int row, const QString &from, const QString &to);
// A row of a transfer between accounts or between persons, written by the transfer windows.
bool isTransferRow(const RowSet &rows);
// Rows the list windows never change: transfers between accounts and persons, cash taken at the
// scale, and (receipts) cheques collected in the range, (payments) cheques passed on.
bool isLocked(const RowSet &rows, Side side, const QString &from, const QString &to);
// A received cheque whose amount, person and kind must stay: passed on, or returned.
bool isBoundCheque(const RowSet &rows);

} // namespace CashLists
