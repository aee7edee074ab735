#pragma once

#include "money.h"
#include "reportdocument.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// What went through the booth in a date range, cash (the cash box) beside non-cash (other
// accounts, cheques), and the cash box before, after and over the range. The cash box's figures
// follow the accounts' one rule, so its balance after a range is its balance before the next.
namespace CashBook
{

struct Line {
    QString date;
    QString name;
    QString kind; // the list's type column
    Money amount;
};

struct Book {
    QList<Line> cashReceipts;
    QList<Line> otherReceipts;
    QList<Line> cashPayments;
    QList<Line> otherPayments;

    Money personsReceipts;  // "جمع دريافتي اشخاص"
    Money cashSales;        // "جمع فروش نقدي"
    Money collectedCheques; // "جمع چك هاي وصولي صندوق"
    Money transfersIn;      // "جمع ورودي حساب ها به صندوق"
    Money otherCashIn;      // cash-box receipts of no heading above
    Money cashIn;           // "جمع كل دريافتي نقدي"
    Money otherIn;          // "جمع كل دريافتي غير نقدي"
    Money cashOut;          // "جمع كل پرداختي نقدي"
    Money otherOut;         // "جمع كل پرداختي غير نقدي"
    Money before;           // "مانده قبلي"
    Money chequesInBox;     // "جمع و تعداد چك هاي صندوق"
    int chequesInBoxCount = 0;

    Money allIn() const { return cashIn + otherIn; }
    Money allOut() const { return cashOut + otherOut; }
    Money after() const { return before + cashIn - cashOut; } // "مانده فعلي"
    Money today() const { return after() - before; }          // "صندوق امروز"
};

// The range for the dialog's two boxes: an empty box is the first or the last date.
void range(const QString &fromTyped, const QString &toTyped, QString &from, QString &to);

Book read(const QSqlDatabase &db, const QString &from, const QString &to);

// The book on paper: the four lists under their headings, then every figure.
ReportDocument printout(const Book &book, const QString &from, const QString &to,
                        const QString &workingDate);

} // namespace CashBook
