#pragma once

#include "money.h"
#include "reportdocument.h"

#include <QSqlDatabase>
#include <QString>

class RowSet;

// Read-only lists of the cheques by state (received, issued, passed on, returned), the booth's
// cheque-book leaves found by a part of their number, and every receipt and payment document of
// a date range.
namespace ChequeReports
{

enum class Tab { Received, Issued, PassedOn, Returned };
// Outstanding cheques by due date, or collected ones by collection date.
enum class State { Outstanding = 0, Collected = 1 };

struct Params {
    QString from = QStringLiteral("00/00/00");
    QString to = QStringLiteral("99/99/99");
    int account = -1; // -1: every account
    State state = State::Outstanding;
};
// The range for the boxes as typed: an empty from-date is every date, whatever the to-date.
Params params(const QString &fromTyped, const QString &toTyped, int account, State state);

// The tab's list, every ParDar column plus NameHesab (the account's name) and Radif (the
// position); the passed-on list adds SpendDate, Payee and PayeeCode from the row that spent it.
// byAmount: the largest amounts first, otherwise by due date.
void prepare(RowSet &rows, Tab tab, const Params &p, bool byAmount = false);
Money total(const QSqlDatabase &db, Tab tab, const Params &p);

// Issued cheques and transfer withdrawals whose number contains the typed text, by number.
void prepareLeaves(RowSet &rows, const QString &fragment);

// Every receipt and payment document of the range but the scale's cash and the opening rows.
void prepareDocuments(RowSet &rows, const QString &fromTyped, const QString &toTyped);

// The printout of the received (first) or issued (second) list as shown.
struct PrintHeading {
    QString state; // the chosen cheque kind's caption
    QString order; // the chosen order's caption
    QString from, to;
    QString workingDate;
    QString time;
};
ReportDocument printout(Tab tab, const RowSet &rows, Money total, const PrintHeading &heading);

} // namespace ChequeReports
