#pragma once

#include "reportdocument.h"
#include "settlementbreakdown.h"
#include "settlementchecks.h"

#include <QStringList>

class RowSet;

// The settlement sheet handed to a load's owner, and the combined sheet of several loads.
namespace SettlementSheet
{

inline const QString Blue = QStringLiteral("#0000ff");
inline const QString Red = QStringLiteral("#ff0000");

// The waybill values the sheet prints.
struct Load {
    QString typeBar;
    QString nameSaheb;
    QString dateR;
    QString noMachin;
    QString noBarname;
    double weighC = 0;
    double weighM = 0;
    double tedad = 0;
    Money keraye;
    Money takhliye;
    Money anotherCost;
    Money komisiun;
    Money safi;
    QString comment;
    QString driver;

    static Load of(const RowSet &waybill);
};

struct Stamp {
    QStringList boothHeading;
    QString printDate; // the working date
    QString time;
};

// ":كميسيون" for a consignment, ":سود / زيان" for any other type.
QString shareLabel(const QString &typeBar);
// Blue for a commission above 0, red otherwise.
QString commissionColor(Money komisiun);

// Column indexes of both sheets; the combined sheet adds FiSafi.
enum Column { Radif, Kala, Amount, Weighz, Weighk, Fi, Cost, Komisiun, Keraye, Safi, FiSafi };

ReportDocument single(const Load &load, const LoadSums &sums, const QList<SettlementRow> &rows,
                      const Stamp &stamp);

struct Combined {
    QString nameSaheb; // owner of the current waybill
    QString from;      // the date-range dialog's boxes as they stand
    QString to;
    LoadSums sums;
    RegisterTotals totals;
};
ReportDocument combined(const Combined &data, const QList<SettlementRow> &rows, const Stamp &stamp);

} // namespace SettlementSheet
