#pragma once

#include "loadreportparts.h"

class RowSet;

// The sales printout "گــــزارش فـــروش" over a caller's scale lines as shown, with the
// caller's sums: the all-sales view and the daily sales use it.
namespace SalesReport
{
struct Totals {
    double t = 0; // pieces
    double z = 0; // gross weight
    double k = 0; // net weight
    Money s;      // sales less the buyers' discounts
};
// Reads t, Z, K and S from the current row of a sums row set.
Totals totalsFrom(const RowSet &sums);
// lines: fields DateR, NameKharidar, TypeKala, Amount, WeighZ, WeighK, Fi, Cost.
ReportDocument build(const RowSet &lines, const Totals &totals, const ReportStamp &stamp);
} // namespace SalesReport
