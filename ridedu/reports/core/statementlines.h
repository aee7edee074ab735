#pragma once

#include "money.h"

#include <QList>
#include <QSqlQuery>
#include <QString>

// One movement of a person as the statement shows it, built from a row of its own table. The
// whole statement and the statement read a page at a time build their lines here, so both show
// the same words and amounts.
namespace StatementLines
{

struct Line {
    QString date;
    int rank = 0; // order of the sources within one day
    qint64 id = 0;
    int autoRef = 0;
    QString typePar;
    QString text;
    Money bed;
    Money bes;
    QString kala;
    double tedad = 0;
    double wz = 0;
    double wk = 0;
    Money fi;
    QList<Line> details; // lines of a load, shown with LoadDetail
};

// Order of the sources within one day.
enum Rank { OpeningRank = 0, WaybillRank = 1, SentLoadRank = 2, SaleRank = 3, PurchaseRank = 4,
            LedgerRank = 5 };

// The selects of each source, followed by the caller's "where ...".
extern const QString LedgerColumns;
extern const QString SaleColumns;
extern const QString PurchaseColumns;
extern const QString WaybillColumns;
extern const QString SentLoadColumns;
// Freight of the loads of one table (Barnameh or Bar).
QString freightColumns(const QString &table);

QString joinWords(const QStringList &parts);

Line ledgerLine(const QSqlQuery &q);
Line saleLine(const QSqlQuery &q);
Line purchaseLine(const QSqlQuery &q);
Line waybillLine(const QSqlQuery &q);
Line sentLoadLine(const QSqlQuery &q);
// A load's freight, costs and labour, owed to the freight pseudo-person; a zero one is no line.
bool freightLine(const QSqlQuery &q, bool sentLoad, Line *out);

// A waybill's column saying whether it was bought, and the buyer's name column of a sale or
// purchase line, for the load detail.
constexpr int WaybillTypeColumn = 11;
constexpr int SaleBuyerColumn = 12;
constexpr int PurchaseBuyerColumn = 10;

} // namespace StatementLines

// A busy person's statement holds tens of thousands of lines: the lists grow by moving memory,
// not by copying every line.
Q_DECLARE_TYPEINFO(StatementLines::Line, Q_RELOCATABLE_TYPE);
