#pragma once

#include "loadreportparts.h"
#include "saletotals.h"

#include <QSqlDatabase>

class RowSet;

// The printouts of the daily sales and of the sales invoice. The table of the daily sales is
// the scale register's sales report (SalesReport).
namespace SalesPrintouts
{
// The balance sentence's figure and side word for a person, in rials or tomans.
struct Balance {
    QString amount;
    QString side;
    bool toman = false;
};
Balance balanceOf(const QSqlDatabase &db, int person, bool toman);

// A buyer's lines of one day, numbered by the first line; withBalance adds the closing
// sentence of the preview (the direct print has none).
ReportDocument dayInvoice(const QSqlDatabase &db, int buyer, const QString &date,
                          const ReportStamp &stamp, bool withBalance, bool toman);

// The filtered lines of one buyer over the range.
ReportDocument netList(const QSqlDatabase &db, const RowSet &lines, const QString &buyerName,
                       int buyer, const QString &from, const QString &to, const ReportStamp &stamp,
                       bool toman);

// A stored invoice, as printed after it was saved.
struct InvoiceHeader {
    int number = 0;
    int buyer = 0;
    QString buyerName;
    QString date;
    QString remark;
};
ReportDocument invoice(const QSqlDatabase &db, const InvoiceHeader &header,
                       const ReportStamp &stamp, bool toman);
// The addressee line of an invoice.
QString invoiceAddressee(const InvoiceHeader &header);
} // namespace SalesPrintouts
