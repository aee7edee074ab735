#pragma once

#include "money.h"
#include "reportdocument.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <utility>

// The booth's overall position: the profit and loss of a period with each partner's share, and
// the balance sheet as of a date. Read into memory; nothing is written to the database.
namespace WorkSummary
{

// One line of the profit and loss: an income, an expense or a partner's withdrawal.
struct Line {
    int sort = 0; // the fixed lines' negative order, or the person's or account's code
    QString type; // "درآمدي", "هزينه اي" or "شرکا"
    QString name;
    Money cost;
};

struct ProfitAndLoss {
    QList<Line> incomes;  // by sort
    QList<Line> expenses; // by sort
    QList<Line> partners; // by code
    Money incomeTotal, expenseTotal, partnerTotal;
    Money net() const { return incomeTotal - expenseTotal; }
    // The net divided among the partners, rounded half to even to a whole rial, with its sign:
    // a loss is a negative share. Nothing when there are no partners.
    std::optional<Money> share() const;
};

// from..to inclusive; the ledger's cheques count on their due dates. False on a database error
// or a sum out of range.
bool profitAndLoss(const QSqlDatabase &db, const QString &from, const QString &to,
                   ProfitAndLoss *out);
// The period of the boxes: both empty is "00/00/00" to the working date; otherwise as typed.
std::pair<QString, QString> period(const QString &fromTyped, const QString &toTyped,
                                   const QString &workingDate);

struct SheetLine {
    int sort = 0;
    QString name;
    Money bed;
    Money bes;
};
struct BalanceSheet {
    QList<SheetLine> lines; // by sort
    Money bedTotal, besTotal;
};
// The figures behind the lines, by the codes the booth knows them by.
enum Figure {
    OpeningCapital = 12001,
    PostDatedCheques = 12002,
    ChequesReceived = 80001,
    ChequesIssued = 80002,
    UnsettledLoads = 90001,
    BankAndCash = 90002,
};
bool balanceSheet(const QSqlDatabase &db, const QString &date, BalanceSheet *out);
// One figure of the sheet as of the date (for the checks against the other windows).
Money figure(const QSqlDatabase &db, Figure which, const QString &date);

// Splits a sum among n, half to even to a whole rial.
Money divided(Money total, int n);

// The balance sheet's printout: A5 landscape, printed even when empty.
ReportDocument sheetPrintout(const BalanceSheet &sheet, const QString &date, const QString &time);

} // namespace WorkSummary
