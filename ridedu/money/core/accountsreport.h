#pragma once

#include "money.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class RowSet;

// Every money account with its money now, and the statement of one account over a date range,
// written into the connection's own scratch table for the window to show, filter and print.
namespace AccountsReport
{

inline const QString PreviousBalance = QStringLiteral("مانده قبلي");
inline const QString HalfRange = QStringLiteral("!بازه تاريخ را به طور كامل وارد كنيد");
inline const QString Table = QStringLiteral("TempTableHesab");

// Actual: money that moved, a cheque on the day it was collected. Forecast: also the cheques
// still outstanding, on their due dates.
enum class View { Actual, Forecast };
// Which cheques a forecast carries: every one, the collected ones, the outstanding ones.
enum class Cheques { All = 0, Collected = 1, Outstanding = 2 };

// The account list: HesabNo, NameHesab and monde (the money in the account now), highest display
// priority first.
void prepareAccounts(RowSet &rows);
// One account's money, under the same rule.
Money balance(const QSqlDatabase &db, int account);
// The account's money at the end of a day (empty: every day): each row on its own date, a cheque
// on the day it was collected. The last running balance of a statement through that day.
Money balanceThrough(const QSqlDatabase &db, int account, const QString &lastDay);
// What came in (bes) and went out (bed) of the account from..to, on the same days.
struct Flow {
    Money in;
    Money out;
};
Flow flowBetween(const QSqlDatabase &db, int account, const QString &from, const QString &to);

// Replaces the scratch table's lines with the account's statement from..to (inclusive): a first
// line with everything before the range, then one line per movement in date order, each with its
// running balance. False when the statement could not be written.
bool build(QSqlDatabase db, int account, const QString &from, const QString &to, View view,
           Cheques cheques = Cheques::All);

// The range a build covers for the two boxes as typed: both empty is every date; only one filled
// is refused (false).
bool range(const QString &fromTyped, const QString &toTyped, QString &from, QString &to);

struct Totals {
    Money bed; // out of the account
    Money bes; // into the account
    Money balance() const { return bes - bed; }
};
// The statement's totals, over the lines the filter (an SQL condition on the scratch table,
// empty for all) keeps.
Totals totals(const QSqlDatabase &db, const QString &filter = QString());

// A filter condition for the forecast's cheque choice, added to the column filter while it shows
// cheque lines.
QString chequeCondition(Cheques cheques);

} // namespace AccountsReport
