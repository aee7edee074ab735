#pragma once

#include "loadreportparts.h"

#include <QSqlDatabase>

class RowSet;

// The two printouts of one load from the scale window (A5): the scale sheet of its lines as
// shown, and its settlement by price groups.
namespace ScaleSheetReport
{
// waybill: its current row is the load; lines: the load's lines as the scale window shows
// them; sums: the load sums (fields t, Z, K, SumSafi) on their current row.
ReportDocument build(const RowSet &waybill, const RowSet &lines, const RowSet &sums,
                     const ReportStamp &stamp);
} // namespace ScaleSheetReport

// One price group: the lines of one produce whose price rounds to the same thousand.
struct PriceGroup {
    QString kala;
    double st = 0;  // pieces
    double swz = 0; // gross weight
    double swk = 0; // net weight
    QVariant fi;    // sales over net weight rounded to tens; null when the net weight is 0
    Money sc;       // sales less the discounts charged to the load
};

namespace PriceGroupReport
{
// The groups of one load, dearest first.
QList<PriceGroup> groups(const QSqlDatabase &db, const QVariant &idKamiun);
ReportDocument build(const QSqlDatabase &db, const RowSet &waybill, const RowSet &sums,
                     const ReportStamp &stamp);
} // namespace PriceGroupReport
